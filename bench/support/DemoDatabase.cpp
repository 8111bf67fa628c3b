#include "bench/support/DemoDatabase.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string_view>

#include "host/demo/DemoBuilder.h"
#include "host/schema/SchemaFiles.h"
#include "platform/core/DateTime.h"

namespace benchsupport {

namespace {

// 64-bit FNV-1a: enough to tell one schema from another, not a guard against anyone.
void mix(uint64_t& hash, std::string_view text) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    // A zero byte ends each part, so "ab" + "c" and "a" + "bc" differ.
    hash *= 1099511628211ULL;
}

// The hash of the host schema's SQL, as it goes into the file names (16 hexadecimal digits).
std::string hostSchemaHash() {
    uint64_t hash = 14695981039346656037ULL;
    for (const host::SchemaFile& file : host::schemaFiles()) {
        mix(hash, file.name);
        mix(hash, file.text);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace

std::string demoDatabase(const std::string& folder, int labels, bool rebuild) {
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/demo-" + std::to_string(labels) + "-" +
                             std::to_string(static_cast<int64_t>(core::Date())) + "-" + hostSchemaHash() + ".db";
    if (rebuild)
        std::filesystem::remove(path);
    if (std::filesystem::exists(path)) {
        std::cout << "reusing " << path << "\n";
        return path;
    }
    host::DemoOptions options;
    options.labels = labels;
    const auto start = std::chrono::steady_clock::now();
    host::buildDemo(path, options);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::cout << "built " << path << " with " << labels << " labels in " << std::fixed << std::setprecision(1)
              << took.count() << " s\n";
    return path;
}

std::unique_ptr<sql::engine::Session> openDemoAsOwner(const std::string& path) {
    auto session = sql::engine::Session::openAsOwner(path);
    session->execute(
        "INSERT INTO KIRVO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) "
        "SELECT USER, D.CODIGO_EMPRESA FROM KIRVO.USUARIO_EMPRESA D WHERE D.USUARIO = 'DEMO' "
        "AND NOT EXISTS (SELECT 1 FROM KIRVO.USUARIO_EMPRESA O "
        "WHERE O.USUARIO = USER AND O.CODIGO_EMPRESA = D.CODIGO_EMPRESA)");
    return session;
}

}  // namespace benchsupport

// The database session of a host written in C: opened with the embedded engine in this module, which the
// host loads with dlopen like a plug-in, and closed when the process ends.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "platform/sql/engine/Session.h"

namespace {

std::unique_ptr<sql::engine::Session> session;

}  // namespace

// The handle of the opened session, which the stock plug-in's DBSync adopts, with the role KIRVO_USER enabled
// from KIRVO_ROLE_PASSWORD as the host does; null, with the reason on standard error, when the session cannot
// be opened.
extern "C" __attribute__((visibility("default"))) const void* openHostSession(const char* path, const char* user,
                                                                              const char* password) {
    try {
        session = sql::engine::Session::open(path, user, password);
        const char* rolePassword = std::getenv("KIRVO_ROLE_PASSWORD");
        session->execute(std::string("SET ROLE KIRVO_USER IDENTIFIED BY \"") + (rolePassword ? rolePassword : "") +
                         "\"");
        return session->handle();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "openHostSession: %s\n", e.what());
        return nullptr;
    }
}

#pragma once

#include <string>

namespace formkit {

// A file written beside its final name and put in place only when complete, so that a failed export
// (missing or read-only folder, full disk, a writer's error) never leaves a half-written file under the
// chosen name, nor spoils a file already there.
//
//     ReplacingFile arquivo(caminho);         // raises when the folder cannot take a file
//     writer(arquivo.temporaryPath());
//     arquivo.commit();                       // replaces `caminho` at once
//
// Without commit() the temporary file is removed. Errors name the chosen file.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    const std::string& target() const { return target_; }
    const std::string& temporaryPath() const { return temporary_; }

    // Puts the written file under the chosen name; a file there before keeps its permissions.
    void commit();

    // "Não foi possível gravar o arquivo "<target>": <reason>".
    static std::string failure(const std::string& target, const std::string& reason);

private:
    std::string target_;
    std::string temporary_;
    bool committed_ = false;
};

}  // namespace formkit

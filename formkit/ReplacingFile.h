#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/PartialFile.h"

namespace formkit {

// A file written beside its final name and put in place only when complete, so that a failed export
// (missing or read-only folder, full disk, a writer's error) never leaves a half-written file under the
// chosen name, nor spoils a file already there.
//
//     ReplacingFile file(caminho);         // raises when the folder cannot take a file
//     writer(file.temporaryPath());
//     file.commit();                       // replaces `caminho` at once
//
// Without commit() the temporary file is removed. Errors name the chosen file. The temporary files that
// a killed run left in the folder are removed first (core::PartialFile names them).
class ReplacingFile {
public:
    explicit ReplacingFile(std::string target);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    const std::string& target() const { return target_; }
    const std::string& temporaryPath() const { return partial_->path(); }
    // The temporary files of ended runs that the constructor removed.
    const std::vector<std::string>& orphansRemoved() const { return orphansRemoved_; }

    // Puts the written file under the chosen name; a file there before keeps its permissions.
    void commit();

    // "Não foi possível gravar o arquivo "<target>": <reason>".
    static std::string failure(const std::string& target, const std::string& reason);

private:
    std::string target_;
    std::optional<core::PartialFile> partial_;
    std::vector<std::string> orphansRemoved_;
};

}  // namespace formkit

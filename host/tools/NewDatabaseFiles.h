#pragma once

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/PartialFile.h"

namespace host {

// A new database and its settings file, made in full beside their targets and moved into place only
// when both are complete: a failure (a full disk, a folder or a link where a file should go) leaves
// neither, and its error names the path. The database is built in buildPath(); the settings file is
// created new (never through a link) with mode 0600. Neither target may exist beforehand. The partial
// files of a run that was killed (core::PartialFile names) are removed from the folder first.
class NewDatabaseFiles {
public:
    using Write = core::WriteCall;

    // withSettings: a settings file DB.settings goes along. write: how the settings bytes are written.
    NewDatabaseFiles(std::string database, bool withSettings, Write write = ::write);
    ~NewDatabaseFiles();  // removes whatever was not put in place
    NewDatabaseFiles(const NewDatabaseFiles&) = delete;
    NewDatabaseFiles& operator=(const NewDatabaseFiles&) = delete;

    const std::string& buildPath() const { return buildPath_; }
    // The partial files of ended runs that the constructor removed.
    const std::vector<std::string>& orphansRemoved() const { return orphansRemoved_; }
    std::string settingsPath() const { return database_ + ".settings"; }

    void writeSettings(const std::string& text);
    // Renames the settings file, then the database, into place, never over an existing file.
    void putInPlace();

private:
    void removeBuild();
    std::string database_;
    bool withSettings_;
    Write write_;
    std::string buildPath_;
    std::optional<std::string> settingsBuild_;
    bool placed_ = false;
    std::vector<std::string> orphansRemoved_;
};

}  // namespace host

/*
 * Checks the chosen path, clears stale partial files from its folder, and reserves a new temporary
 * file beside the target. commit gives that file the target's permissions and then moves it into
 * place through core::PartialFile. Errors from both stages are worded by failure, so each one
 * names the chosen file.
 */
#include "formkit/ReplacingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/core/Exceptions.h"

namespace formkit {

namespace {

constexpr QFileDevice::Permissions kNewFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

}  // namespace

std::string ReplacingFile::failure(const std::string& target, const std::string& reason) {
    return "Não foi possível gravar o arquivo \"" + target + "\": " + reason;
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
    const QFileInfo chosen(QString::fromStdString(target_));
    // A path ending in a separator, such as "dir/", has an empty file name and is refused here.
    if (chosen.fileName().isEmpty())
        throw core::Exception(failure(target_, "falta o nome do arquivo."));
    if (chosen.isDir())
        throw core::Exception(failure(target_, "já existe uma pasta com este nome."));
    const QFileInfo folder(chosen.absolutePath());
    if (!folder.isDir())
        throw core::Exception(failure(target_, "a pasta \"" + folder.filePath().toStdString() + "\" não existe."));

    // This runs before this run's own partial file exists, so that file cannot be counted as an
    // orphan.
    orphansRemoved_ = core::removeOrphanedPartialFiles(folder.filePath().toStdString(), core::kPartialTag);
    // Hidden and beside the chosen name: the rename stays on one file system, so it is atomic.
    partial_.emplace(chosen.absoluteFilePath().toStdString(), core::kPartialTag);
    // O_EXCL fails if the name already exists, and O_NOFOLLOW refuses a symbolic link at that
    // path. The descriptor is closed at once, because the file is only reserved for the writer.
    const int fd = ::open(partial_->path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw core::Exception(
            failure(target_, "sem permissão para gravar na pasta \"" + folder.filePath().toStdString() + "\"."));
    ::close(fd);
}

void ReplacingFile::commit() {
    const QFileInfo before(QString::fromStdString(target_));
    // Permissions are set before the rename, so the file takes its final name with its final mode
    // already in place. A new file gets owner read-write and read for group and others.
    QFile::setPermissions(QString::fromStdString(partial_->path()),
                          before.exists() ? before.permissions() : kNewFilePermissions);
    try {
        partial_->commit();
    } catch (const core::Exception& e) {
        throw core::Exception(failure(target_, e.message() + "."));
    }
}

}  // namespace formkit

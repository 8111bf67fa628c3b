/*
 * Records what each output name held at start, by device and inode, so it can later tell which
 * names this run replaced and let a failed run remove only those. savePicture renders a widget to
 * PNG in memory before handing the bytes to core::replaceFileWith.
 */
#include "host/app/OutputFiles.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QPixmap>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/app/HostOptions.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PartialFile.h"

namespace host {

OutputFiles::OutputFiles(const std::vector<std::pair<std::string, std::string>>& outputs) {
    for (const auto& [option, path] : outputs) {
        if (path.empty())
            continue;
        // A link is followed: the file it names is the one replaced.
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) {
            if (errno != ENOENT)
                throw UsageError(option + " " + path + ": " + std::strerror(errno));
            // nullopt: nothing was there, so any file found under the name later is this run's.
            before_[path] = std::nullopt;
        } else if (S_ISDIR(status.st_mode)) {
            throw UsageError(option + " " + path + " is a folder; give a file name");
        } else if (!S_ISREG(status.st_mode)) {
            throw UsageError(option + " " + path + " is not a regular file");
        } else {
            before_[path] = Identity{status.st_dev, status.st_ino};
        }
    }
}

bool OutputFiles::written(const std::string& path) const {
    struct stat status {};
    // An empty file, or anything but a regular file, does not count as written.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0)
        return false;
    // Whole files are renamed into place: a new one never has the inode of the file it replaced.
    const auto known = before_.find(path);
    // For example, if a.png held inode 5 at start, it holds another inode after a rename into
    // place and counts as written, while an untouched a.png does not.
    return known == before_.end() || !known->second || known->second->device != status.st_dev ||
           known->second->inode != status.st_ino;
}

void OutputFiles::removeWritten() const {
    for (const auto& entry : before_)
        if (written(entry.first))
            std::filesystem::remove(entry.first);
}

void OutputFiles::savePicture(QWidget& widget, const std::string& path) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!widget.grab().save(&buffer, "PNG"))
        throw core::Exception("the picture could not be made");
    core::replaceFileWith(path, png.toStdString());
}

}  // namespace host

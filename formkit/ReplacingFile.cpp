#include "formkit/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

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
    if (chosen.fileName().isEmpty())
        throw core::Exception(failure(target_, "falta o nome do arquivo."));
    if (chosen.isDir())
        throw core::Exception(failure(target_, "já existe uma pasta com este nome."));
    const QFileInfo folder(chosen.absolutePath());
    if (!folder.isDir())
        throw core::Exception(failure(target_, "a pasta \"" + folder.filePath().toStdString() + "\" não existe."));

    // Hidden and beside the chosen name: the rename stays on one file system, so it is atomic.
    QTemporaryFile temporary(chosen.absolutePath() + "/." + chosen.fileName() + ".XXXXXX");
    temporary.setAutoRemove(false);
    if (!temporary.open())
        throw core::Exception(
            failure(target_, "sem permissão para gravar na pasta \"" + folder.filePath().toStdString() + "\"."));
    temporary_ = temporary.fileName().toStdString();
}

ReplacingFile::~ReplacingFile() {
    if (!committed_)
        QFile::remove(QString::fromStdString(temporary_));
}

void ReplacingFile::commit() {
    const QString chosen = QString::fromStdString(target_);
    const QString written = QString::fromStdString(temporary_);
    const QFileInfo before(chosen);
    QFile::setPermissions(written, before.exists() ? before.permissions() : kNewFilePermissions);
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw core::Exception(failure(target_, std::string(std::strerror(errno)) + "."));
    committed_ = true;
}

}  // namespace formkit

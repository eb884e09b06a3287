#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <sys/stat.h>

TempFolder::TempFolder() {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = FilePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file " + path.toStdString());
    return path;
}

QByteArray TempFolder::ReadFile(const QString& name) const {
    QFile file(FilePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TempFolder::MakeLink(const QString& name, const QString& target) const {
    const QString path = FilePath(name);
    if (!QFile::link(target, path))
        throw std::runtime_error("cannot make test link " + path.toStdString());
    return path;
}

const char* EndlessInputName(TEndlessInput kind) {
    switch (kind) {
    case TEndlessInput::pipe:
        return "a named pipe";
    case TEndlessInput::zeroDevice:
        return "a link to /dev/zero";
    case TEndlessInput::randomDevice:
        break;
    }
    return "a link to /dev/urandom";
}

QString TempFolder::MakeEndlessInput(const QString& name, TEndlessInput kind) const {
    switch (kind) {
    case TEndlessInput::pipe:
        return MakePipe(name);
    case TEndlessInput::zeroDevice:
        return MakeLink(name, QStringLiteral("/dev/zero"));
    case TEndlessInput::randomDevice:
        break;
    }
    return MakeLink(name, QStringLiteral("/dev/urandom"));
}

QString TempFolder::MakePipe(const QString& name) const {
    const QString path = FilePath(name);
    if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        throw std::runtime_error("cannot make test pipe " + path.toStdString());
    return path;
}

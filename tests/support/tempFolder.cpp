/*
 * Creates the entries that tests need inside one temporary folder: files, links, pipes, folders
 * and sockets. Each maker turns a name into a full path with FilePath, creates the entry there and
 * returns the path. A refusal by the system becomes a std::runtime_error, so a test stops at its
 * broken setup rather than at a later, puzzling check. The makers that take a kind hand pipes to
 * MakePipe and device links to MakeLink.
 */
#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

void RenameOver(const QString& entry, const QString& path) {
    // std::rename rather than QFile::rename, which refuses when the new name already exists.
    if (std::rename(QFile::encodeName(entry).constData(), QFile::encodeName(path).constData()) != 0)
        throw std::runtime_error("cannot rename over " + path.toStdString());
}

TempFolder::TempFolder() {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = FilePath(name);
    // Missing parent folders are made first, so a name such as "a/b.txt" works; if that fails, the
    // open below fails too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file " + path.toStdString());
    return path;
}

QByteArray TempFolder::ReadFile(const QString& name) const {
    QFile file(FilePath(name));
    // A file that cannot be opened gives the same empty result as a file without content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TempFolder::MakeLink(const QString& name, const QString& target) const {
    const QString path = FilePath(name);
    if (!QFile::link(target, path))
        throw std::runtime_error("cannot make test link " + path.toStdString());
    return path;
}

const char* EndlessInputName(TEndlessInput kind) {
    // No default label, so a compiler that checks enum switches can report a kind added later; the
    // last kind breaks out so that a return ends the function.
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

const char* NoFileEntryName(TNoFileEntry kind) {
    switch (kind) {
    case TNoFileEntry::pipe:
        return "a named pipe";
    case TNoFileEntry::folder:
        return "a folder";
    case TNoFileEntry::socket:
        break;
    }
    return "a socket";
}

QString TempFolder::MakeNoFileEntry(const QString& name, TNoFileEntry kind) const {
    const QString path = FilePath(name);
    switch (kind) {
    case TNoFileEntry::pipe:
        return MakePipe(name);
    case TNoFileEntry::folder:
        if (!QDir().mkpath(path))
            throw std::runtime_error("cannot make test folder " + path.toStdString());
        return path;
    case TNoFileEntry::socket:
        break;
    }
    // A bound socket leaves its entry behind when it is closed.
    const QByteArray encoded = QFile::encodeName(path);
    // Zeroed, so the path copied in below, which brings no terminator of its own, ends in a null
    // byte.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // ">=" keeps one byte for that terminator: where sun_path has 108 bytes, as on Linux, 107 is
    // the longest path that passes.
    if (encoded.size() >= qsizetype(sizeof address.sun_path))
        throw std::runtime_error("test socket path too long " + path.toStdString());
    std::copy(encoded.cbegin(), encoded.cend(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind() is what creates the entry in the folder; it is skipped when there is no descriptor.
    const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr*>(&address),
                                             sizeof address) == 0;
    // Closed before the result is checked, so the descriptor is released on the throwing path too.
    if (socket >= 0)
        ::close(socket);
    if (!bound)
        throw std::runtime_error("cannot make test socket " + path.toStdString());
    return path;
}

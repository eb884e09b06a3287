#pragma once
// The bytes of the small program that stands in for a downloaded one (it reports version
// "7.0.0.0"), copies of it written as runnable files, and the identity a download tells of the
// file it wrote.

#include "foundation/files/fileHelpers.h"
#include "support/tempFolder.h"

#include <QFile>

inline QByteArray ProbeProgram() {
    QFile file(QStringLiteral(VIEWER_UPDATE_PROBE_PROGRAM));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The identity of the file at the path, as the download that wrote it tells it.
inline TFileIdentity IdentityOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? IdentityOfOpenFile(file) : TFileIdentity();
}

// Writes the bytes as a file the owner may run; its full path.
inline QString WriteRunnable(const TempFolder& folder, const QString& name,
                             const QByteArray& bytes) {
    const QString path = folder.WriteFile(name, bytes);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

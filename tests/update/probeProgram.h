#pragma once
// The bytes of the small program that stands in for a downloaded one (it reports version
// "7.0.0.0"), and copies of it written as runnable files.

#include "support/tempFolder.h"

#include <QFile>

inline QByteArray ProbeProgram() {
    QFile file(QStringLiteral(VIEWER_UPDATE_PROBE_PROGRAM));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes as a file the owner may run; its full path.
inline QString WriteRunnable(const TempFolder& folder, const QString& name,
                             const QByteArray& bytes) {
    const QString path = folder.WriteFile(name, bytes);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

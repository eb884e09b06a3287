#pragma once
// A temporary data folder of exchange files, written as the ERP writes them: UTF-8 without
// byte-order mark, every field followed by "#", lines ended by CR LF. Removed with everything in
// it when the test ends.

#include "support/tempFolder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class ExchangeFolder {
public:
    // The data time stamp that the files of one export carry in their names.
    static inline const QString defaultTimestamp = QStringLiteral("20240311061500");

    explicit ExchangeFolder(QString timestamp = defaultTimestamp);

    // The data folder, without a trailing separator.
    QString Path() const { return folder_.Path(); }
    const QString& Timestamp() const { return timestamp_; }
    // Full path of a file in the folder.
    QString FilePath(const QString& name) const { return folder_.FilePath(name); }

    // Writes the rows (a head line is just the first row) to the named file; returns its path.
    QString Write(const QString& name, const QList<QStringList>& rows) const;
    // Writes the rows to "<baseName>.<time stamp>", the name of a kind's file of this export
    // ("AGDATEN", ".C" for a supplementary file: "AGDATEN.C"); returns its path.
    QString WriteStamped(const QString& baseName, const QList<QStringList>& rows) const;
    // Writes raw bytes, for files that are no proper exchange files; returns the path.
    QString WriteBytes(const QString& name, const QByteArray& bytes) const;
    // Makes a symbolic link in the folder that points at target, which need not exist; returns
    // its path.
    QString MakeLink(const QString& name, const QString& target) const {
        return folder_.MakeLink(name, target);
    }
    // Puts an entry that is no file under the name; returns its path.
    QString MakeNoFileEntry(const QString& name, TNoFileEntry kind) const {
        return folder_.MakeNoFileEntry(name, kind);
    }
    // The bytes of a file in the folder; empty when it does not exist.
    QByteArray Read(const QString& name) const { return folder_.ReadFile(name); }

    // One record as the ERP writes it: "a#b#" for the fields a and b, without line break.
    static QString RecordLine(const QStringList& fields);

private:
    TempFolder folder_;
    QString timestamp_;
};

#pragma once
// Reads an archive back for a test: its entries by name with their contents and modification
// times, straight through libzip, so that what an archive holds is checked without writing
// anything.

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

struct ZipEntry {
    QByteArray content;
    QDateTime modified; // invalid when the archive keeps no time for the entry
};

// The entries of the archive by name; fails the test (and gives none) when it cannot be read.
QMap<QString, ZipEntry> ZipEntries(const QString& archive);

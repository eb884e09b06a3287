#pragma once
// Files a program writes for others, compared byte for byte with the files kept in the tests.
// On a difference the written files are copied to a review folder in the build folder, so that
// after an intended change they can be looked at and copied over the kept ones.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

// The files of the folder by name, with their bytes.
inline QMap<QString, QByteArray> FilesOf(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        files.insert(name, file.readAll());
    }
    return files;
}

// The written folder holds the same files as the kept folder, each with the same bytes.
inline void ExpectSameFiles(const QString& written, const QString& kept, const QString& review) {
    const QMap<QString, QByteArray> actual = FilesOf(written);
    const QMap<QString, QByteArray> expected = FilesOf(kept);
    EXPECT_EQ(QStringList(actual.keys()).join(u' ').toStdString(),
              QStringList(expected.keys()).join(u' ').toStdString());
    bool same = actual.keys() == expected.keys();
    for (auto file = actual.begin(); file != actual.end(); ++file) {
        const bool equal = expected.value(file.key()) == file.value();
        EXPECT_TRUE(equal) << file.key().toStdString() << " differs from " << kept.toStdString();
        same = same && equal;
    }
    if (same)
        return;
    QDir(review).removeRecursively();
    QDir().mkpath(review);
    for (auto file = actual.begin(); file != actual.end(); ++file)
        QFile::copy(QDir(written).filePath(file.key()), QDir(review).filePath(file.key()));
    ADD_FAILURE() << "the written files are in " << review.toStdString();
}

#pragma once
// A small file system that is full: a tmpfs mounted on a temporary folder, holding one earlier
// file and a filler that takes every free byte, or all but a little. Mounting needs root (the CI
// runs as root); elsewhere the fixture skips the test with a message. The file system is unmounted
// when the test ends.

#include "support/tmpfsMount.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

class FullFileSystemTest : public ::testing::Test {
protected:
    // The bytes of the file that was written before the disk filled up.
    static inline const QByteArray earlierContent = "earlier complete content\r\n";

    void SetUp() override;

    // The folder of the full file system, and a path inside it.
    QString Path() const { return mount_.Folder().Path(); }
    QString FilePath(const QString& name) const { return mount_.Folder().FilePath(name); }
    // Puts a file with earlierContent there while there is still room; call before Fill.
    QString WriteEarlierFile(const QString& name) const;
    // Takes every free byte but roomLeft: a write of more than that fits in part before the
    // disk refuses the rest.
    void Fill(qint64 roomLeft = 0);
    // The names in the folder other than the filler: a failed write must leave no stray file.
    QStringList FileNames() const;

private:
    TmpfsMount mount_{"256k"};
};

/*
 * Fills the mounted file system through one filler file, to the last byte or up to a given
 * remainder, and leaves that file out of the folder's listing.
 */
#include "support/fullFileSystem.h"

#include <QDir>
#include <QFile>
#include <sys/statvfs.h>

namespace {
const QString fillerName = QStringLiteral("filler");
} // namespace

void FullFileSystemTest::SetUp() {
    if (!mount_.Mounted())
        GTEST_SKIP() << mount_.Failure();
}

QString FullFileSystemTest::WriteEarlierFile(const QString& name) const {
    return mount_.Folder().WriteFile(name, earlierContent);
}

void FullFileSystemTest::Fill(qint64 roomLeft) {
    QFile filler(mount_.Folder().FilePath(fillerName));
    // Unbuffered, so that each write meets the file system at once and its result tells how much
    // fitted.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    if (roomLeft > 0) {
        struct statvfs room {};
        ASSERT_EQ(statvfs(QFile::encodeName(Path()).constData(), &room), 0);
        const qint64 free = static_cast<qint64>(room.f_bavail * room.f_frsize);
        ASSERT_GT(free, roomLeft);
        ASSERT_EQ(filler.write(QByteArray(free - roomLeft, 'x')), free - roomLeft);
        return;
    }
    const QByteArray block(4096, 'x');
    // Anything but a full write ends the loop: with less than 4096 bytes left the block no longer
    // fits, and single bytes take the rest.
    while (filler.write(block) == block.size()) {
    }
    // A last partial page of the file system.
    while (filler.write(block.constData(), 1) == 1) {
    }
}

QStringList FullFileSystemTest::FileNames() const {
    QStringList names = QDir(mount_.Folder().Path()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(fillerName);
    return names;
}

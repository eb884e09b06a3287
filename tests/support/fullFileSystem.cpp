#include "support/fullFileSystem.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace {
const QString fillerName = QStringLiteral("filler");
} // namespace

void FullFileSystemTest::SetUp() {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a full file system needs root; the CI runs this test as root";
    const QByteArray target = QFile::encodeName(folder_.Path());
    if (mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    mounted_ = true;
}

void FullFileSystemTest::TearDown() {
    if (mounted_)
        umount2(QFile::encodeName(folder_.Path()).constData(), MNT_DETACH);
}

QString FullFileSystemTest::WriteEarlierFile(const QString& name) const {
    return folder_.WriteFile(name, earlierContent);
}

void FullFileSystemTest::Fill() {
    QFile filler(folder_.FilePath(fillerName));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    // A last partial page of the file system.
    while (filler.write(block.constData(), 1) == 1) {
    }
}

QStringList FullFileSystemTest::FileNames() const {
    QStringList names = QDir(folder_.Path()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(fillerName);
    return names;
}

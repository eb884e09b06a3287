#include "support/fullFileSystem.h"

#include <QDir>
#include <QFile>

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

void FullFileSystemTest::Fill() {
    QFile filler(mount_.Folder().FilePath(fillerName));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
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

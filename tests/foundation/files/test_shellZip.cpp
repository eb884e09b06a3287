#include "foundation/exceptions.h"
#include "foundation/files/ShellZipTool.h"
#include "support/tempFolder.h"
#include "support/zipEntries.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QByteArray emptyArchive = QByteArray("PK\x05\x06", 4) + QByteArray(20, '\0');

// The entry names of an archive, sorted.
QStringList EntryNames(const QString& zipfile) {
    return ZipEntries(zipfile).keys();
}

class ShellZipTest : public testing::Test {
protected:
    void SetUp() override {
        temp.WriteFile("data/A.20240101.DIS", "first plan");
        temp.WriteFile("data/B.20240102.DIS", "second plan");
        temp.WriteFile("conf/vorlix_viewer.ini", "ERPtype=0");
        zip.Zipfile = temp.FilePath("archive.zip");
    }

    TempFolder temp;
    TShellZip zip;
};

} // namespace

TEST_F(ShellZipTest, NewArchiveStartsAsTheEmptyArchive) {
    zip.Filter = "*.none";
    zip.ZipFolder(temp.FilePath("data"));
    EXPECT_EQ(temp.ReadFile("archive.zip"), emptyArchive);
    EXPECT_EQ(EntryNames(zip.Zipfile), QStringList());
}

TEST_F(ShellZipTest, AddsToExistingArchiveAndReplacesSameName) {
    zip.Filter = "a.*";
    zip.ZipFolder(temp.FilePath("data"));
    EXPECT_EQ(EntryNames(zip.Zipfile), QStringList{"A.20240101.DIS"});

    zip.Filter = "B.*";
    zip.ZipFolder(temp.FilePath("data"));
    temp.WriteFile("data/A.20240101.DIS", "changed plan");
    zip.Filter = "A.*";
    zip.ZipFolder(temp.FilePath("data"));

    const QMap<QString, ZipEntry> entries = ZipEntries(zip.Zipfile);
    EXPECT_EQ(entries.keys(), (QStringList{"A.20240101.DIS", "B.20240102.DIS"}));
    EXPECT_EQ(entries.value("A.20240101.DIS").content, "changed plan");
}

TEST_F(ShellZipTest, UnusableSourceOrArchiveRaises) {
    const QString missing = temp.FilePath("missing");
    EXPECT_THROW(
        {
            try {
                zip.ZipFolder(missing);
            } catch (const EInvalidOperation& error) {
                EXPECT_EQ(error.Message(), "<" + missing + "> invalid source");
                throw;
            }
        },
        EInvalidOperation);
    EXPECT_FALSE(QFileInfo::exists(zip.Zipfile)) << "no archive for an unusable source";

    zip.Zipfile = temp.WriteFile("garbage.zip", "this is no archive at all");
    EXPECT_THROW(zip.ZipFolder(temp.FilePath("data")), EInvalidOperation);
    EXPECT_EQ(temp.ReadFile("garbage.zip"), "this is no archive at all");
}

TEST_F(ShellZipTest, EntriesKeepTheFilesContentAndModificationTime) {
    const QDateTime modified(QDate(2024, 1, 1), QTime(8, 0, 0));
    {
        QFile file(temp.FilePath("data/A.20240101.DIS"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    zip.ZipFolder(temp.FilePath("data"));

    const ZipEntry first = ZipEntries(zip.Zipfile).value("A.20240101.DIS");
    EXPECT_EQ(first.content, "first plan");
    EXPECT_EQ(first.modified, modified);
}

TEST_F(ShellZipTest, ArchiveIsReadByStandardUnzip) {
    if (!QFileInfo::exists("/usr/bin/unzip"))
        GTEST_SKIP() << "no /usr/bin/unzip";
    zip.ZipFolder(temp.FilePath("data"));

    QProcess list;
    list.start("/usr/bin/unzip", {"-l", zip.Zipfile});
    ASSERT_TRUE(list.waitForFinished());
    const QByteArray listing = list.readAllStandardOutput();
    EXPECT_TRUE(listing.contains("A.20240101.DIS")) << listing.toStdString();
    EXPECT_TRUE(listing.contains("B.20240102.DIS")) << listing.toStdString();
    EXPECT_EQ(list.exitCode(), 0);

    QProcess print;
    print.start("/usr/bin/unzip", {"-p", zip.Zipfile, "B.20240102.DIS"});
    ASSERT_TRUE(print.waitForFinished());
    EXPECT_EQ(print.readAllStandardOutput(), "second plan");
}

class ArchiveExchangeFilesTest : public ShellZipTest {
protected:
    void SetUp() override {
        ShellZipTest::SetUp();
        temp.WriteFile("data/Q.20240101.esd", "statement result");
        temp.WriteFile("data/Q.20240101.abasexport", "export");
        temp.WriteFile("conf/statement.sql", "select 1");
    }

    QString Archive(const QString& statementFile) {
        return ArchiveExchangeFiles(zip.Zipfile, temp.FilePath("data"), "20240101",
                                    temp.FilePath("conf/vorlix_viewer.ini"), statementFile);
    }

    bool DataFileExists(const QString& name) const {
        return QFileInfo::exists(temp.FilePath("data/" + name));
    }
};

TEST_F(ArchiveExchangeFilesTest, WithoutStatementFileDeletesNothing) {
    EXPECT_EQ(Archive(""), "");
    EXPECT_EQ(EntryNames(zip.Zipfile), (QStringList{"A.20240101.DIS", "Q.20240101.abasexport",
                                                    "Q.20240101.esd", "vorlix_viewer.ini"}));
    EXPECT_TRUE(DataFileExists("Q.20240101.esd"));
    EXPECT_TRUE(DataFileExists("Q.20240101.abasexport"));
}

TEST_F(ArchiveExchangeFilesTest, WithStatementFileDeletesTheFilesWrittenForTheArchive) {
    EXPECT_EQ(Archive(temp.FilePath("conf/statement.sql")), "");
    EXPECT_EQ(EntryNames(zip.Zipfile),
              (QStringList{"A.20240101.DIS", "Q.20240101.abasexport", "Q.20240101.esd",
                           "statement.sql", "vorlix_viewer.ini"}));
    EXPECT_FALSE(DataFileExists("Q.20240101.esd"));
    EXPECT_FALSE(DataFileExists("Q.20240101.abasexport"));
    EXPECT_TRUE(DataFileExists("A.20240101.DIS"));
    EXPECT_TRUE(DataFileExists("B.20240102.DIS"));
}

TEST_F(ArchiveExchangeFilesTest, FailingFirstStepReturnsItsMessageAndDeletesNothing) {
    zip.Zipfile = temp.WriteFile("broken.zip", "no archive");
    EXPECT_EQ(Archive(temp.FilePath("conf/statement.sql")),
              "<" + zip.Zipfile + "> invalid zipfile");
    EXPECT_EQ(temp.ReadFile("broken.zip"), "no archive");
    EXPECT_TRUE(DataFileExists("Q.20240101.esd"));
    EXPECT_TRUE(DataFileExists("Q.20240101.abasexport"));
}

TEST_F(ArchiveExchangeFilesTest, MissingDataFolderFails) {
    EXPECT_EQ(ArchiveExchangeFiles(zip.Zipfile, temp.FilePath("nodata"), "20240101",
                                   temp.FilePath("conf/vorlix_viewer.ini"), ""),
              "<" + temp.FilePath("nodata") + "> invalid source");
}

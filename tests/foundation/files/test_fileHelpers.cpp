#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/fileMask.h"
#include "foundation/files/folderListing.h"
#include "foundation/settings/config.h"
#include "support/configFolder.h"
#include "support/fullFileSystem.h"
#include "support/raisedMessage.h"
#include "support/tempFolder.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

// The lines as LoadUtf8TextFile gives them; into one text it gives the same lines and tells the
// same end of the text, which end takes when given.
QStringList Load(const QString& fileName, TTextEnd* end = nullptr) {
    QStringList lines;
    const TTextEnd listEnd =
        LoadUtf8TextFile(lines, fileName, unboundedFileSize, TLinkAtName::refuse);
    TTextLines held;
    const TTextEnd heldEnd =
        LoadUtf8TextFile(held, fileName, unboundedFileSize, TLinkAtName::refuse);
    QStringList heldLines;
    for (const QStringView line : held.Lines())
        heldLines.append(line.toString());
    EXPECT_EQ(heldLines, lines) << "held in one text";
    EXPECT_EQ(heldEnd, listEnd) << "held in one text";
    if (end)
        *end = listEnd;
    return lines;
}

// Every reader of a file, links at its name followed or refused as links says: into a list,
// into one text, in the 8-bit code page, and its bytes; each gives what it read as text.
std::vector<std::function<QString()>> FileReaders(const QString& fileName, TLinkAtName links) {
    const auto joined = [](const auto& lines) {
        QStringList texts;
        for (const auto& line : lines)
            texts.append(QStringView(line).toString());
        return texts.join(u'\n');
    };
    return {[=] {
                QStringList lines;
                LoadUtf8TextFile(lines, fileName, unboundedFileSize, links);
                return joined(lines);
            },
            [=] {
                TTextLines lines;
                LoadUtf8TextFile(lines, fileName, unboundedFileSize, links);
                return joined(lines.Lines());
            },
            [=] {
                QStringList lines;
                LoadAnsiTextFile(lines, fileName, unboundedFileSize, links);
                return joined(lines);
            },
            [=] { return QString::fromUtf8(ReadRegularFile(fileName, sideFileMaxBytes, links)); }};
}

void SetModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// The failure of a write into the file that found no room on the disk of its folder.
std::string NoRoomFor(const QString& file) {
    return ("Die Datei \"" + file + "\" kann nicht geschrieben werden. Auf dem Datenträger " +
            "des Ordners " + QFileInfo(file).absolutePath() + " ist kein Platz mehr frei.")
        .toStdString();
}

} // namespace

TEST(FileMask, MatchesLikeWindows) {
    struct Case {
        const char* mask;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "noext", true},
        {"", "anything", true},
        {"*.20240101*", "A.20240101.DIS", true},
        {"*.20240101*", "B.20240102.DIS", false},
        {"*.dis", "B.DIS", true},
        {"ä*", "Äpfel.txt", true},
        {"*20240101.esd", "Q.20240101.ESD", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*a*b", "xaxab", true},
        {"*a*b", "xaxbc", false},
        {"[x].txt", "[x].txt", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFileMask(QString::fromUtf8(c.mask)).Matches(QString::fromUtf8(c.name)),
                  c.matches)
            << c.mask << " / " << c.name;
}

TEST(LoadUtf8TextFile, SplitsLinesSkipsByteOrderMarkAndTellsHowTheTextEnds) {
    using enum TTextEnd;
    struct Case {
        QByteArray bytes;
        QStringList lines;
        TTextEnd end;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "a\r\nb\nc\rd\n",
         {"a", "b", "c", "d"},
         lineBreak},
        {"", {}, lineBreak},
        {"last line without break", {"last line without break"}, noLineBreak},
        {"a\n\n", {"a", ""}, lineBreak},
        {"a#\r", {"a#"}, lineBreak},
        {"a#\n ", {"a#", " "}, noLineBreak},
        {"\xC3\xA4\xE2\x82\xAC\r\n", {QString::fromUtf8("ä€")}, lineBreak},
        // Breaks on both sides of the bounds of the steps in which they are searched.
        {"1234567\r\n12345678\n123456789\r123456789012345\r\n1234567890123456\r\r\n",
         {"1234567", "12345678", "123456789", "123456789012345", "1234567890123456", ""},
         lineBreak},
    };
    TempFolder temp;
    for (const Case& c : cases) {
        TTextEnd end{};
        EXPECT_EQ(Load(temp.WriteFile("file.txt", c.bytes), &end), c.lines)
            << c.bytes.toStdString();
        EXPECT_EQ(end, c.end) << c.bytes.toStdString();
    }
}

// Line ends that straddle the chunks in which the file is read (128 KB), a line longer than
// one chunk, and the end of the text at the end of a chunk or in the next one.
TEST(LoadUtf8TextFile, CutsLinesAcrossTheChunksOfTheRead) {
    const qsizetype chunk = 131072;
    const QByteArray longLine(3 * chunk + 5, 'x');
    QByteArray bytes = QByteArray(chunk - 1, 'a') + "\r\nb\r" + longLine + "\r";
    TempFolder temp;
    const QStringList lines = Load(temp.WriteFile("file.txt", bytes));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), chunk - 1);
    EXPECT_EQ(lines[1], QStringLiteral("b"));
    EXPECT_EQ(lines[2], QString::fromLatin1(longLine));

    const struct {
        QByteArray bytes;
        TTextEnd end;
    } ends[] = {{QByteArray(chunk - 1, 'a') + "\n", TTextEnd::lineBreak},
                {QByteArray(chunk - 2, 'a') + "\r\nb", TTextEnd::noLineBreak},
                {QByteArray(chunk - 1, 'a') + "\r\n", TTextEnd::lineBreak}};
    for (const auto& [endBytes, expected] : ends) {
        TTextEnd end{};
        Load(temp.WriteFile("file.txt", endBytes), &end);
        EXPECT_EQ(end, expected) << endBytes.size();
    }
}

TEST(LoadUtf8TextFile, RefusesAnOverlongLineNamingFileAndLine) {
    TempFolder temp;
    const QByteArray longest(MaxTextLineLength, 'x');
    EXPECT_EQ(Load(temp.WriteFile("longest.txt", "a\r\n" + longest + "\r\n")).at(1).size(),
              MaxTextLineLength);
    const QString fileName = temp.WriteFile("endless.txt", "a\r\n" + longest + "y");
    std::vector<std::function<QString()>> readers = FileReaders(fileName, TLinkAtName::refuse);
    readers.pop_back(); // the bytes have no lines
    for (const auto& load : readers) {
        try {
            load();
            FAIL() << "an endless line was read";
        } catch (const EFileError& error) {
            EXPECT_EQ(error.Message(), "Die Datei \"" + fileName +
                                           "\" kann nicht gelesen werden: Zeile 2 ist länger "
                                           "als 1048576 Zeichen.");
        }
    }
}

TEST(LoadUtf8TextFile, RefusesOtherUnicodeEncodingsNamingFileAndEncoding) {
    const struct {
        QByteArray bytes;
        const char* encoding;
    } cases[] = {
        {QByteArray("\xFF\xFE"
                    "A\0#\0",
                    6),
         "UTF-16LE"},
        {QByteArray("\xFE\xFF\0A\0#", 6), "UTF-16BE"},
        {QByteArray("\xFF\xFE\0\0"
                    "A\0\0\0",
                    8),
         "UTF-32LE"},
    };
    TempFolder temp;
    for (const auto& [bytes, encoding] : cases) {
        const QString fileName = temp.WriteFile("AGDATEN.20250303060000", bytes);
        try {
            Load(fileName);
            FAIL() << encoding << " was read as UTF-8";
        } catch (const EFileError& error) {
            EXPECT_EQ(error.Message(), "Die Datei \"" + fileName +
                                           "\" kann nicht gelesen werden: sie ist in der "
                                           "Kodierung " +
                                           encoding + " gespeichert, gelesen wird nur UTF-8.");
        }
    }
}

TEST(LoadUtf8TextFile, AcceptsWindowsStyleNames) {
    TempFolder temp;
    temp.WriteFile("file.txt", "x\r\n");
    const QString windowsName = "C:" + temp.FilePath("file.txt").replace('/', '\\');
    EXPECT_EQ(Load(windowsName), QStringList{"x"});
}

TEST(LoadUtf8TextFile, RaisesForMissingOrUnreadableFiles) {
    TempFolder temp;
    try {
        Load(temp.FilePath("missing.txt"));
        FAIL() << "no error for a missing file";
    } catch (const EFileError& error) {
        EXPECT_TRUE(error.Message().contains("missing.txt")) << error.what();
    }
    // Reading the process's memory file at offset 0 fails with EIO (5) on every Linux.
    if (!QFileInfo::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc";
    try {
        Load("/proc/self/mem");
        FAIL() << "no error for an unreadable file";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Message(), "A Windows error occured. Error code: 5");
    }
}

TEST(TStringListNoBOM, WritesEncodingWithMarkOnlyWhenAsked) {
    struct Case {
        std::optional<TTextEncoding> encoding;
        bool writeBOM;
        QByteArray bytes;
    };
    const Case cases[] = {
        {std::nullopt, false, "a\r\n\xE4\x80\r\n"},
        {TTextEncoding::Ansi, true, "a\r\n\xE4\x80\r\n"},
        {TTextEncoding::UTF8, false, "a\r\n\xC3\xA4\xE2\x82\xAC\r\n"},
        {TTextEncoding::UTF8, true,
         "\xEF\xBB\xBF"
         "a\r\n\xC3\xA4\xE2\x82\xAC\r\n"},
        {TTextEncoding::Unicode, true,
         QByteArray("\xFF\xFE"
                    "a\0\r\0\n\0\xE4\0\xAC\x20\r\0\n\0",
                    16)},
    };
    TempFolder temp;
    const TStringListNoBOM lines({"a", QString::fromUtf8("ä€")});
    for (const Case& c : cases) {
        lines.SaveToFile(temp.FilePath("out.txt"), c.encoding, c.writeBOM);
        EXPECT_EQ(temp.ReadFile("out.txt").toHex(' '), c.bytes.toHex(' '));
    }
}

TEST(TStringListNoBOM, EmptyListWritesOnlyTheMarkAndFailureRaises) {
    TempFolder temp;
    const TStringListNoBOM empty;
    empty.SaveToFile(temp.FilePath("empty.txt"), TTextEncoding::UTF8, true);
    EXPECT_EQ(temp.ReadFile("empty.txt"), QByteArray("\xEF\xBB\xBF"));
    EXPECT_THROW(empty.SaveToFile(temp.FilePath("no/such/folder/x.txt")), EFileError);
}

TEST(Utf8Streams, WriteAtPositionReadBackAndEmpty) {
    QBuffer buffer;
    TextToUtf8Stream(QString::fromUtf8("ä€"), buffer);
    EXPECT_EQ(buffer.data(), QByteArray("\xC3\xA4\xE2\x82\xAC"));
    buffer.seek(0);
    EXPECT_EQ(Utf8StreamToText(buffer), QString::fromUtf8("ä€"));

    buffer.buffer() = "abcdef";
    buffer.seek(2);
    TextToUtf8Stream("X", buffer);
    EXPECT_EQ(buffer.data(), QByteArray("abXdef"));

    TextToUtf8Stream(QString(), buffer);
    EXPECT_TRUE(buffer.data().isEmpty());
    EXPECT_EQ(buffer.pos(), 0);
}

TEST(Utf8Streams, ReadOnlyBufferRaisesInsteadOfLosingText) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_THROW(TextToUtf8Stream("text", buffer), EFileError);
}

TEST(FileSizeByName, NameMaskAndSizesBeyond32Bits) {
    TempFolder temp;
    temp.WriteFile("b.bin", "bbb");
    temp.WriteFile("a.bin", "aa");
    EXPECT_EQ(FileSizeByName(temp.FilePath("b.bin")), 3);
    EXPECT_EQ(FileSizeByName(temp.FilePath("*.BIN")), 2);
    EXPECT_EQ(FileSizeByName(temp.FilePath("missing.bin")), 0);
    EXPECT_EQ(FileSizeByName(temp.FilePath("*.none")), 0);

    const qint64 bigSize = (qint64(1) << 32) + 5;
    QFile big(temp.FilePath("big.dat"));
    if (!big.open(QIODevice::WriteOnly) || !big.resize(bigSize))
        GTEST_SKIP() << "no sparse file of 4 GiB here";
    big.close();
    EXPECT_EQ(FileSizeByName(temp.FilePath("big.dat")), bigSize);
}

TEST(FindNewestFile, SkipsHiddenExtensionlessAndCFiles) {
    TempFolder temp;
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
    const struct {
        const char* name;
        int minutes;
    } files[] = {{"a.txt", 0}, {"b.txt", 10}, {"x.c.txt", 20}, {"noext", 30}, {".hidden.txt", 40}};
    for (const auto& file : files)
        SetModified(temp.WriteFile(file.name, "x"), base.addSecs(file.minutes * 60));
    temp.WriteFile("folder.txt/inside", "x");

    TDateTime date = -1;
    QString name;
    FindNewestFile(temp.Path(), "*.*", date, name, true);
    EXPECT_EQ(name, "b.txt");
    EXPECT_NEAR(date, DateTimeFromQDateTime(base.addSecs(600)), OneMillisecond);

    FindNewestFile(temp.Path(), "*.*", date, name, false);
    EXPECT_EQ(name, "x.c.txt");

    FindNewestFile(temp.Path(), "*.log", date, name, false);
    EXPECT_EQ(name, "");
    EXPECT_EQ(date, 0);
}

TEST(DeleteFilesByMask, DeletesMatchingFilesOnly) {
    TempFolder temp;
    for (const char* name : {"x.20240101.esd", "Y.20240101.ESD", "x.20240102.esd"})
        temp.WriteFile(name, "x");
    temp.WriteFile("d.20240101.esd/inside", "x");

    DeleteFilesByMask(temp.Path(), "*20240101.esd");
    EXPECT_FALSE(QFileInfo::exists(temp.FilePath("x.20240101.esd")));
    EXPECT_FALSE(QFileInfo::exists(temp.FilePath("Y.20240101.ESD")));
    EXPECT_TRUE(QFileInfo::exists(temp.FilePath("x.20240102.esd")));
    EXPECT_TRUE(QFileInfo::exists(temp.FilePath("d.20240101.esd/inside")));
    EXPECT_NO_THROW(DeleteFilesByMask(temp.FilePath("missing"), "*"));
}

TEST(MoveIDHeaderToTop, MovesTrailingHeadLineAndLeavesOtherFilesAlone) {
    TempFolder temp;
    const QString moved = temp.WriteFile("moved.txt", "\xEF\xBB\xBF"
                                                      "1#a\n2#b\nID#NR#NAME\n");
    MoveIDHeaderToTop(moved);
    EXPECT_EQ(temp.ReadFile("moved.txt"), QByteArray("ID#NR#NAME\r\n1#a\r\n2#b\r\n"));

    const QByteArray headFirst = "ID#NR#NAME\n1#a\n";
    MoveIDHeaderToTop(temp.WriteFile("kept.txt", headFirst));
    EXPECT_EQ(temp.ReadFile("kept.txt"), headFirst);

    EXPECT_NO_THROW(MoveIDHeaderToTop(temp.FilePath("missing.txt")));
}

// A lookup in one listing of the folder finds what a lookup of its own finds.
TEST(FindFileIgnoringCase, ExactNameFirstThenAnyCaseInTheFolder) {
    TempFolder temp;
    const QString exact = temp.WriteFile("AGDATEN.1", "exact");
    const QString otherCase = temp.WriteFile("agdaten.1", "other case");
    const QString lower = temp.WriteFile("audaten.1", "lower");
    const QString mixed = temp.WriteFile("AuDaten.1", "mixed case");
    QDir(temp.Path()).mkdir("RSDATEN.1");
    const TFolderListing listing(temp.Path());

    const struct {
        const char* name;
        std::optional<QString> found;
        const char* why;
    } cases[] = {
        {"AGDATEN.1", exact, "the exact name"},
        {"agdaten.1", otherCase, "the exact name"},
        {"audaten.1", lower, "the exact name"},
        {"AUDATEN.1", mixed, "first in name order"},
        {"rsdaten.1", std::nullopt, "a folder"},
        {"KDSTAMM.1", std::nullopt, "missing"},
        {"missing/AGDATEN.1", std::nullopt, "in a missing folder"},
    };
    for (const auto& [name, found, why] : cases) {
        const QString path = temp.FilePath(QString::fromLatin1(name));
        EXPECT_EQ(FindFileIgnoringCase(path), found) << name << ": " << why;
        EXPECT_EQ(listing.FindIgnoringCase(path), found) << name << ": " << why << ", listed";
    }
}

// A link planted under the name of a file the program writes for others is never written
// through, dangling or not: the write fails naming the file, and the link, the file it points to
// and the folder stay as they were.
TEST(TAtomicFileWriter, RefusesALinkAtTheTargetAndLeavesItsTargetAlone) {
    TempFolder elsewhere;
    const QString victim = elsewhere.WriteFile(QStringLiteral("victim"), "keep");
    const QString missing = elsewhere.FilePath(QStringLiteral("created"));
    for (const QString& target : {victim, missing}) {
        TempFolder temp;
        const QString link = temp.MakeLink(QStringLiteral("AUOUT.20250303060000.MAN"), target);
        try {
            WriteFileAtomically(link, "1#2#\r\n");
            ADD_FAILURE() << "written through the link to " << target.toStdString();
        } catch (const EFileError& error) {
            EXPECT_TRUE(error.Message().contains(link)) << error.what();
            EXPECT_TRUE(error.Message().contains(QStringLiteral("symbolischer Verweis")))
                << error.what();
        }
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
        EXPECT_EQ(
            QDir(temp.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList{QStringLiteral("AUOUT.20250303060000.MAN")})
            << "no temporary file stays";
    }
    EXPECT_EQ(elsewhere.ReadFile(QStringLiteral("victim")), "keep");
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// The writer's temporary file is created anew and replaces the target by name: a file's
// permissions stay, and a new file gets those the umask leaves, not the temporary file's.
TEST(TAtomicFileWriter, KeepsTheTargetsPermissionsAndGivesNewFilesTheUsualOnes) {
    const auto mode = [](const QString& path) {
        struct stat status {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        return status.st_mode & 0777;
    };
    TempFolder temp;
    const QString kept = temp.WriteFile(QStringLiteral("kept.txt"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    WriteFileAtomically(kept, "new");
    EXPECT_EQ(temp.ReadFile(QStringLiteral("kept.txt")), "new");
    EXPECT_EQ(mode(kept), 0640u);

    const mode_t umask = ::umask(0);
    ::umask(umask);
    const QString fresh = temp.FilePath(QStringLiteral("fresh.txt"));
    WriteFileAtomically(fresh, "new");
    EXPECT_EQ(mode(fresh), 0666u & ~umask);
}

// A file that may not be written is not replaced behind its owner's back by the rename: the
// write fails naming it, as a write into it would, and the file stays as it was.
TEST(TAtomicFileWriter, RefusesAWriteProtectedTarget) {
    TempFolder temp;
    const QString target = temp.WriteFile(QStringLiteral("AUOUT.20250303060000.MAN"), "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    const QString message = RaisedMessage([&] { WriteFileAtomically(target, "neu"); });
    EXPECT_TRUE(message.contains(target)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("schreibgeschützt"))) << message.toStdString();
    EXPECT_EQ(temp.ReadFile(QStringLiteral("AUOUT.20250303060000.MAN")), "alt");
}

// A reader of a folder matches the names of a set (AGOUT.<stamp>.<n>.MAN); a writer killed
// before its commit must leave nothing such a reader takes, and nothing for good: its
// temporary file is hidden, and the next clean-up of the folder removes it, while a writer at
// work keeps its own and other hidden files, links among them, stay. So do the temporary files
// of names the clean-up is not told of: another program's, made the same way.
TEST(TAtomicFileWriter, TemporaryFilesAreHiddenAndAKilledWritersAreRemovedLater) {
    TempFolder temp;
    const QDir folder(temp.Path());
    const auto hidden = [&folder] {
        return folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    };
    // What a writer killed with kill -9 leaves: its temporary file, with nobody's lock on it.
    const QString leftover = QStringLiteral(".AGOUT.20250303060000.1.MAN.0123456789abc.tmp");
    temp.WriteFile(leftover, "AGOUT cut");
    TempFolder elsewhere;
    const QString victim = elsewhere.WriteFile(QStringLiteral("victim"), "keep");
    const QString planted = QStringLiteral(".AUOUT.20250303060000.1.MAN.zzzzzzzzzzzzz.tmp");
    temp.MakeLink(planted, victim);
    temp.WriteFile(QStringLiteral(".other.tmp"), "not ours");
    const QString foreign = QStringLiteral(".notes.txt.0123456789abc.tmp");
    temp.WriteFile(foreign, "another program's");

    TAtomicFileWriter atWork(temp.FilePath(QStringLiteral("AGOUT.20250303060000.2.MAN")));
    atWork.Write("1#\r\n");
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty()) << "a set's reader sees nothing";
    const QStringList before = hidden();
    ASSERT_EQ(before.size(), 5);
    const QString own = before.filter(QStringLiteral(".AGOUT.20250303060000.2.MAN.")).value(0);
    EXPECT_TRUE(own.endsWith(QStringLiteral(".tmp"))) << own.toStdString();

    RemoveStaleTemporaryFiles(temp.Path(), {QStringLiteral("AGOUT.*"), QStringLiteral("AUOUT.*")});
    EXPECT_EQ(hidden(), (QStringList{own, planted, foreign, QStringLiteral(".other.tmp")}));
    EXPECT_EQ(elsewhere.ReadFile(QStringLiteral("victim")), "keep");
    atWork.Commit();
    EXPECT_EQ(temp.ReadFile(QStringLiteral("AGOUT.20250303060000.2.MAN")), "1#\r\n");
}

// A link under a file's name is read only where the caller says follow; a reader that refuses
// says so, naming the file, for a link to a regular file and a dangling one alike.
TEST(ReadRegularFile, ALinkIsFollowedOnlyWhereTheCallerSaysSo) {
    TempFolder temp;
    TempFolder elsewhere;
    const QString target = elsewhere.WriteFile(QStringLiteral("secret.txt"), "geheim\r\n");
    const QString link = temp.MakeLink(QStringLiteral("link.txt"), target);
    const QString dangling = temp.MakeLink(QStringLiteral("dangling.txt"),
                                           elsewhere.FilePath(QStringLiteral("missing.txt")));
    for (const auto& read : FileReaders(link, TLinkAtName::follow))
        EXPECT_TRUE(read().startsWith(QStringLiteral("geheim")));
    for (const QString& name : {link, dangling}) {
        for (const auto& read : FileReaders(name, TLinkAtName::refuse))
            EXPECT_EQ(RaisedMessage([&read] { read(); }),
                      "Die Datei \"" + name +
                          "\" kann nicht gelesen werden: sie ist ein symbolischer Verweis und "
                          "keine gewöhnliche Datei.");
    }
}

// A file opened again by the identity it had when it was written: only while its name still
// leads to it. Whatever was renamed over the name since is refused naming the file, a link to
// the very file written included, and a named pipe is refused at once, never waited on.
TEST(OpenIdentifiedFile, OpensOnlyTheFileThatWasWritten) {
    struct Case {
        const char* name;
        std::function<QString(const TempFolder&, const QString& written)> plant; // what it puts
        const char* reason;                                                      // empty: opened
    };
    const Case cases[] = {
        {"nothing", [](const TempFolder&, const QString&) { return QString(); }, ""},
        {"a link to the file written",
         [](const TempFolder& temp, const QString& written) {
             const QString kept = temp.FilePath(QStringLiteral("kept"));
             EXPECT_TRUE(QFile::rename(written, kept));
             return temp.MakeLink(QStringLiteral("planted"), kept);
         },
         "kann nicht gelesen werden: sie ist ein symbolischer Verweis und keine gewöhnliche "
         "Datei."},
        {"another file",
         [](const TempFolder& temp, const QString&) {
             return temp.WriteFile(QStringLiteral("planted"), "written");
         },
         "kann nicht geöffnet werden. Unter diesem Namen liegt inzwischen eine andere Datei."},
        {"a named pipe",
         [](const TempFolder& temp, const QString&) {
             return temp.MakePipe(QStringLiteral("planted"));
         },
         "kann nicht gelesen werden: sie ist keine gewöhnliche Datei."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const QString name = temp.WriteFile(QStringLiteral("update"), "written");
        TFileIdentity written;
        {
            QFile file;
            OpenRegularFile(file, name, TFileAccess::read, TLinkAtName::refuse);
            written = IdentityOfOpenFile(file);
        }
        if (const QString planted = c.plant(temp, name); !planted.isEmpty())
            RenameOver(planted, name);
        QFile file;
        const QString refusal = RaisedMessage([&] { OpenIdentifiedFile(file, name, written); });
        if (!*c.reason) {
            EXPECT_EQ(refusal, QString());
            EXPECT_EQ(file.readAll(), "written");
            continue;
        }
        EXPECT_EQ(refusal, "Die Datei \"" + name + "\" " + QString::fromUtf8(c.reason));
        EXPECT_FALSE(file.isOpen());
    }
}

// Permissions set through the opened file reach that file alone: a link renamed over its name
// since leaves the file it points to as it was.
TEST(SetOpenFilePermissions, ChangesTheOpenedFileNotWhatItsNameLeadsTo) {
    const auto mode = [](int descriptor) {
        struct stat status {};
        EXPECT_EQ(::fstat(descriptor, &status), 0);
        return status.st_mode & 0777;
    };
    TempFolder elsewhere;
    const QString victim = elsewhere.WriteFile(QStringLiteral("private"), "geheim");
    ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0600), 0);
    TempFolder temp;
    const QString name = temp.WriteFile(QStringLiteral("update"), "written");
    QFile file;
    OpenRegularFile(file, name, TFileAccess::read, TLinkAtName::refuse);
    RenameOver(temp.MakeLink(QStringLiteral("planted"), victim), name);

    SetOpenFilePermissions(file, name,
                           QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                               QFile::ExeOther);

    EXPECT_EQ(mode(file.handle()), 0755u);
    QFile victimFile(victim);
    ASSERT_TRUE(victimFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(mode(victimFile.handle()), 0600u);
    EXPECT_EQ(victimFile.readAll(), "geheim");
}

TEST(FileNameTaken, EveryEntryAndEveryLinkTakesTheName) {
    TempFolder temp;
    temp.WriteFile(QStringLiteral("file"), "x");
    QDir(temp.Path()).mkdir(QStringLiteral("folder"));
    temp.MakeLink(QStringLiteral("link"), temp.FilePath(QStringLiteral("file")));
    temp.MakeLink(QStringLiteral("dangling"), temp.FilePath(QStringLiteral("missing")));
    temp.MakePipe(QStringLiteral("pipe"));
    for (const char* name : {"file", "folder", "link", "dangling", "pipe"})
        EXPECT_TRUE(FileNameTaken(temp.FilePath(QString::fromLatin1(name)))) << name;
    EXPECT_FALSE(FileNameTaken(temp.FilePath(QStringLiteral("missing"))));
}

// A named pipe or a device in place of a file is refused at once, naming the file, by every
// reader of text files; a regular file above the bound is refused before it is read whole.
TEST(ReadRegularFile, RefusesEndlessInputsAndFilesAboveTheBound) {
    TempFolder temp;
    for (const TEndlessInput kind : endlessInputs) {
        const QString name =
            temp.MakeEndlessInput(QStringLiteral("input%1").arg(static_cast<int>(kind)), kind);
        // Followed, a link to a device still leads to no regular file.
        for (const auto& read : FileReaders(name, TLinkAtName::follow)) {
            try {
                read();
                ADD_FAILURE() << EndlessInputName(kind) << " was read";
            } catch (const EFileError& error) {
                EXPECT_EQ(error.Message(),
                          QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: sie ist "
                                         "keine gewöhnliche Datei.")
                              .arg(name))
                    << EndlessInputName(kind);
            }
        }
    }
    const QString large = temp.WriteFile(QStringLiteral("large.txt"), QByteArray(1001, 'x'));
    EXPECT_EQ(ReadRegularFile(large, 1001, TLinkAtName::refuse).size(), 1001);
    try {
        ReadRegularFile(large, 1000, TLinkAtName::refuse);
        ADD_FAILURE() << "a file above the bound was read";
    } catch (const EFileError& error) {
        EXPECT_TRUE(error.Message().contains(large)) << error.what();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("größer als 1000 Bytes")))
            << error.what();
    }
}

// A full disk: every file written whole fails, saying that no room is left in the folder, and
// leaves the earlier file as it was, whether its bytes still sit in the write buffer (the small
// files) or reach the disk at once.
TEST_F(FullFileSystemTest, AWriteThatDoesNotFitRaisesAndKeepsTheEarlierFile) {
    ConfigFolder settings;
    const QString target = WriteEarlierFile(QStringLiteral("AGOUT.20250303060000.1.MAN"));
    Fill();
    const struct {
        const char* name;
        std::function<void()> write;
    } writers[] = {
        {"a few bytes", [&] { WriteFileAtomically(target, "1#2#\r\n"); }},
        {"more than the disk", [&] { WriteFileAtomically(target, QByteArray(1 << 20, 'x')); }},
        {"a list", [&] { TStringListNoBOM({QStringLiteral("A#B#")}).SaveToFile(target); }},
        {"the settings", [&] { TConfig().SaveToFileAs(target); }},
    };
    for (const auto& [name, write] : writers) {
        EXPECT_EQ(RaisedMessage(write).toStdString(), NoRoomFor(target)) << name;
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), earlierContent) << name;
        EXPECT_EQ(FileNames(), QStringList{QFileInfo(target).fileName()})
            << name << ": no temporary file stays";
    }
}

// A disk with a little room left takes what fits of a file before it refuses the rest, and Qt
// tells no reason for a write cut short so. The failure says that no room is left, naming the
// folder, for bytes written at once and for bytes that wait in the write buffer until the commit.
TEST_F(FullFileSystemTest, AWriteThatFillsTheLastRoomSaysSoNamingTheFolder) {
    const QString target = FilePath(QStringLiteral("AGOUT.20250303060000.1.MAN"));
    Fill(8192);
    const QByteArray atOnce(64 << 10, 'x');
    EXPECT_EQ(RaisedMessage([&] { WriteFileAtomically(target, atOnce); }).toStdString(),
              NoRoomFor(target));
    const QStringList buffered(12, QString(1000, u'x')); // under the write buffer's 16 KiB
    EXPECT_EQ(RaisedMessage([&] { TStringListNoBOM(buffered).SaveToFile(target); }).toStdString(),
              NoRoomFor(target));
    EXPECT_TRUE(FileNames().isEmpty()) << FileNames().join(u' ').toStdString();
}

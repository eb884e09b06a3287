/*
 * Tests the reading of .mo catalogues, the lookup of texts through the current catalogue, and the
 * switch of Qt's own translations. MoBytes builds catalogues in memory in either byte order, and
 * SpoiltCatalogue damages one at a known position, so each refusal can be traced to a single
 * cause. Other tests read the catalogue built for the program or put special files in its place.
 * The translation language is state shared by the whole program, so tests that depend on it switch
 * it first.
 */
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/text/moCatalogue.h"
#include "foundation/text/translate.h"
#include "support/tempFolder.h"
#include "support/uiLanguageScope.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace std::string_view_literals;

namespace {

// Message ids and translations as byte strings that may hold NULs.
using TMessages = std::vector<std::pair<std::string_view, std::string_view>>;

// A .mo file in the given byte order: head, the two string tables, then the NUL-terminated
// strings, as msgfmt lays it out (without the optional hash table).
QByteArray MoBytes(const TMessages& messages, QSysInfo::Endian order) {
    // Gives a number as four bytes in the chosen order. The magic number goes through it too,
    // which is how a reader can tell the order of the file.
    auto word = [order](quint32 value) {
        QByteArray bytes(4, '\0');
        if (order == QSysInfo::BigEndian)
            qToBigEndian(value, bytes.data());
        else
            qToLittleEndian(value, bytes.data());
        return bytes;
    };
    const auto count = quint32(messages.size());
    // The head is seven words of 4 bytes, and each table entry takes 8 bytes, a length and an
    // offset. With one message the tables start at 28 and 36 and the strings at 44.
    const quint32 originals = 28;
    const quint32 translations = originals + 8 * count;
    QByteArray tables;
    QByteArray strings;
    quint32 next = translations + 8 * count;
    auto addString = [&](std::string_view text) {
        // The length leaves out the closing NUL, but next must step over it. "Schließen" has 10
        // bytes in UTF-8, so at offset 44 it pushes the following string to 55.
        tables += word(quint32(text.size())) + word(next);
        strings += QByteArray(text.data(), qsizetype(text.size())) + '\0';
        next += quint32(text.size()) + 1;
    };
    for (const auto& message : messages)
        addString(message.first);
    // All ids must be added before the first translation: both tables grow in one buffer, and the
    // second is expected right after count entries.
    for (const auto& message : messages)
        addString(message.second);
    // The two zero words before the tables are the size and offset of the hash table, which is
    // left out.
    return word(0x950412de) + word(0) + word(count) + word(originals) + word(translations) +
           word(0) + word(0) + tables + strings;
}

// Writes little-endian whatever the catalogue's order, so it suits only bytes built that way.
void PatchWord(QByteArray& bytes, qsizetype offset, quint32 value) {
    qToLittleEndian(value, bytes.data() + offset);
}

// A valid little-endian catalogue of one message, spoilt by `spoil`.
QByteArray SpoiltCatalogue(void (*spoil)(QByteArray&)) {
    QByteArray bytes = MoBytes({{"Schließen"sv, "Close"sv}}, QSysInfo::LittleEndian);
    spoil(bytes);
    return bytes;
}

// Positions in a one-message catalogue: head, then the entries of the two tables.
constexpr qsizetype CountAt = 8;
constexpr qsizetype OriginalLengthAt = 28;
constexpr qsizetype OriginalOffsetAt = 32;
// The length of the translation is at 36 and its offset at 40. This holds for one message only,
// since each further one moves the second table by 8 bytes.
constexpr qsizetype TranslationOffsetAt = 40;

// Gives empty bytes if the file cannot be opened. FromBytes refuses those, so a missing catalogue
// fails the caller's first assertion.
QByteArray ReadCatalogueFile(const QString& languageCode) {
    QFile file(TranslationCatalogueFile(languageCode));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TranslateWithBuiltCatalogues : public testing::Test {
protected:
    UiLanguageScope scope{QStringLiteral(VIEWER_PROGRAM_FOLDER)};
};

} // namespace

TEST_F(TranslateWithBuiltCatalogues, EnglishCatalogueTranslatesAndGermanPassesThrough) {
    ASSERT_TRUE(SwitchTranslationCatalogue(QStringLiteral("en")));
    EXPECT_EQ(TranslationLanguage(), QStringLiteral("en"));
    EXPECT_EQ(Translate(QStringLiteral("Abbrechen")), QStringLiteral("Cancel"));
    EXPECT_EQ(Translate(QStringLiteral("Automatisch schließen")),
              QStringLiteral("Close automatically"));
    EXPECT_EQ(Translate(QStringLiteral("Kein Text im Katalog")),
              QStringLiteral("Kein Text im Katalog"));
    // The empty id holds the catalogue's header, which is no translation.
    EXPECT_EQ(Translate(QString()), QString());

    // False means here that no catalogue was loaded, not that the switch was ignored: the language
    // is German afterwards and the English texts are gone.
    EXPECT_FALSE(SwitchTranslationCatalogue(QStringLiteral("de")));
    EXPECT_EQ(TranslationLanguage(), QStringLiteral("de"));
    EXPECT_EQ(Translate(QStringLiteral("Abbrechen")), QStringLiteral("Abbrechen"));
}

TEST_F(TranslateWithBuiltCatalogues, CodesLeadingOutOfTheLocaleFolderHaveNoCatalogue) {
    // "en/../en" ends in a folder that exists and is refused all the same, so checking only
    // whether the resolved file exists would not be enough.
    for (const char* code : {"", "..", "../locale/en", "en/../en", "en\\..\\en"}) {
        EXPECT_FALSE(SwitchTranslationCatalogue(QString::fromLatin1(code))) << code;
        EXPECT_EQ(Translate(QStringLiteral("Abbrechen")), QStringLiteral("Abbrechen")) << code;
    }
}

TEST(MoCatalogue, ReadsBothByteOrders) {
    const TMessages messages{
        {"Schließen"sv, "Close"sv},
        {"Datei\x04Öffnen"sv, "Open file"sv},              // in a context: not used
        {"%u Datei\0%u Dateien"sv, "%u file\0%u files"sv}, // plural: the first form
        {"Leer"sv, ""sv},                                  // untranslated
    };
    for (const QSysInfo::Endian order : {QSysInfo::LittleEndian, QSysInfo::BigEndian}) {
        const std::optional<TMoCatalogue> catalogue =
            TMoCatalogue::FromBytes(MoBytes(messages, order));
        ASSERT_TRUE(catalogue) << order;
        // Two of the four messages count: the one with a context and the one without a translation
        // are dropped. The plural message is found under the part of its id before the NUL.
        EXPECT_EQ(catalogue->Count(), 2);
        EXPECT_EQ(catalogue->Lookup(QStringLiteral("Schließen")), QStringLiteral("Close"));
        EXPECT_EQ(catalogue->Lookup(QStringLiteral("%u Datei")), QStringLiteral("%u file"));
        EXPECT_FALSE(catalogue->Lookup(QStringLiteral("Öffnen")));
        EXPECT_FALSE(catalogue->Lookup(QStringLiteral("Leer")));
    }
}

TEST(MoCatalogue, RefusesCorruptBytes) {
    // Each case breaks one rule and leaves the rest valid. The major revision is the upper half of
    // the second word, hence the shift by 16. Cutting the id's length to 3 leaves "Sch", followed
    // by "l" where the NUL has to be.
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"empty", QByteArray()},
        {"too short for the head", QByteArray::fromHex("de120495000000")},
        {"wrong magic", SpoiltCatalogue([](QByteArray& b) { PatchWord(b, 0, 0x12345678); })},
        {"unknown major revision",
         SpoiltCatalogue([](QByteArray& b) { PatchWord(b, 4, 2u << 16); })},
        {"tables beyond the end",
         SpoiltCatalogue([](QByteArray& b) { PatchWord(b, CountAt, 0xFFFFFFFF); })},
        {"string beyond the end",
         SpoiltCatalogue([](QByteArray& b) { PatchWord(b, OriginalOffsetAt, 0x7FFFFFF0); })},
        {"offset plus length beyond 32 bits", SpoiltCatalogue([](QByteArray& b) {
             // In 32 bits, 0xFFFFFFF0 plus 0x20 wraps to 0x10, which lies inside the file. The
             // bounds check has to calculate wider or avoid the sum.
             PatchWord(b, OriginalOffsetAt, 0xFFFFFFF0);
             PatchWord(b, OriginalLengthAt, 0x20);
         })},
        {"string without its NUL",
         SpoiltCatalogue([](QByteArray& b) { PatchWord(b, OriginalLengthAt, 3); })},
        {"translation no UTF-8", SpoiltCatalogue([](QByteArray& b) {
             // The offset read here is 55, the "C" of "Close".
             const qsizetype at = qFromLittleEndian<quint32>(b.constData() + TranslationOffsetAt);
             b[at] = char(0xC3); // a lead byte followed by an ASCII letter
         })},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(TMoCatalogue::FromBytes(bytes)) << name;
    EXPECT_FALSE(TMoCatalogue::FromFile(QStringLiteral("/nonexistent/vorlix_viewer.mo")));
}

TEST_F(TranslateWithBuiltCatalogues, TruncatedCatalogueFromMsgfmtIsRefused) {
    const QByteArray bytes = ReadCatalogueFile(QStringLiteral("en"));
    ASSERT_TRUE(TMoCatalogue::FromBytes(bytes));
    // 27 bytes are one short of the head, half the file cuts into its contents, and the last size
    // lacks just the final byte.
    for (const qsizetype size : {qsizetype(27), bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(TMoCatalogue::FromBytes(bytes.first(size))) << size;
}

TEST(MoCatalogue, EveryTruncationIsRefusedAndNoDamagedByteReadsOutside) {
    const TMessages messages{{"Schließen"sv, "Close"sv}, {"Abbrechen"sv, "Cancel"sv}};
    for (const QSysInfo::Endian order : {QSysInfo::LittleEndian, QSysInfo::BigEndian}) {
        const QByteArray bytes = MoBytes(messages, order);
        ASSERT_TRUE(TMoCatalogue::FromBytes(bytes));
        // Goes from no bytes up to all but the last, where only the closing NUL of the last
        // translation is missing.
        for (qsizetype size = 0; size < bytes.size(); ++size)
            EXPECT_FALSE(TMoCatalogue::FromBytes(bytes.first(size))) << size;
        // Under the address sanitizer: no damaged word leads a read outside the bytes.
        for (qsizetype at = 0; at < bytes.size(); ++at)
            for (const char damage : {'\x00', '\x7F', '\xFF'}) {
                // A fresh copy each time keeps the damage to one byte. The result is not checked,
                // because a changed letter can still leave a valid catalogue.
                QByteArray damaged = bytes;
                damaged[at] = damage;
                (void)TMoCatalogue::FromBytes(damaged);
            }
    }
}

// A named pipe or a device in the catalogue's place must neither hold the start nor fill the
// memory: only a regular file up to the bound is read, a link to one followed. A read held by a
// pipe is freed by a writer, so that the test ends either way.
TEST(MoCatalogue, OnlyARegularFileUpToTheBoundIsReadFromAFile) {
    const TempFolder temp;
    for (const TEndlessInput kind : endlessInputs) {
        const QString name = temp.MakeEndlessInput(QStringLiteral("in%1.mo").arg(int(kind)), kind);
        // The read runs in its own thread so that the wait can time out. name is declared before
        // the future and outlives the thread that refers to it.
        auto read = std::async(std::launch::async,
                               [&name] { return TMoCatalogue::FromFile(name).has_value(); });
        if (read.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << EndlessInputName(kind) << " holds the read";
            // With O_NONBLOCK the open returns at once, and on a pipe it fails if nobody is
            // reading. Opening and closing the writing end gives the held reader its end of file.
            const int writer = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        // get() waits without a limit, so a held read must have been released before this point.
        EXPECT_FALSE(read.get()) << EndlessInputName(kind);
    }
    QByteArray bytes = MoBytes({{"Schließen"sv, "Close"sv}}, QSysInfo::LittleEndian);
    const QString file = temp.WriteFile(QStringLiteral("de.mo"), bytes);
    EXPECT_TRUE(TMoCatalogue::FromFile(temp.MakeLink(QStringLiteral("link.mo"), file)));
    // Zeros behind the last string do no harm, since strings are found by their offsets. A file of
    // exactly the bound is accepted, and one byte more is refused.
    bytes.resize(TMoCatalogue::maxFileBytes, '\0');
    EXPECT_TRUE(TMoCatalogue::FromFile(temp.WriteFile(QStringLiteral("full.mo"), bytes)));
    bytes.append('\0');
    EXPECT_FALSE(TMoCatalogue::FromFile(temp.WriteFile(QStringLiteral("over.mo"), bytes)));
}

TEST(QtTranslations, QtsOwnTextsAndTheSystemsFileErrorsSpeakTheProgramsLanguage) {
    ASSERT_TRUE(SwitchQtTranslations(QStringLiteral("de")))
        << "Qt's German translations (qt6-translations-l10n) are missing";
    // Fetches Qt's German wording instead of spelling it out, so the expected message below fits
    // whatever the installed translation says. The check after it makes sure that it is not just
    // the English source.
    const QString missing = QCoreApplication::translate("QIODevice", "No such file or directory");
    EXPECT_NE(missing, "No such file or directory");
    TempFolder folder;
    try {
        // The folder "fehlt" is never created, so the write has to fail with the system's "No such
        // file or directory".
        WriteFileAtomically(folder.FilePath("fehlt/AGOUT.20250303060000"), "x");
        ADD_FAILURE() << "a file in a missing folder was written";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Message().toStdString(),
                  ("Die Datei \"" + folder.FilePath("fehlt/AGOUT.20250303060000") +
                   "\" kann nicht geschrieben werden. " + missing)
                      .toStdString());
    }
    // A refused code also removes the German texts loaded before, so Qt is back to its English
    // source.
    EXPECT_FALSE(SwitchQtTranslations(QStringLiteral("../de")));
    EXPECT_EQ(QCoreApplication::translate("QIODevice", "No such file or directory"),
              "No such file or directory");
}

/*
 * Checks reading of INI data, from lines already split and from files in three encodings. Both
 * ways give a TIniFile that is queried through ReadString with section, key and default. The
 * default comes back only when nothing is found; a key with an empty value yields the empty text.
 */
#include "foundation/exceptions.h"
#include "foundation/settings/iniFile.h"
#include "support/tempFolder.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

TEST(IniFile, LooksUpAsWindowsDoes) {
    // The first definition of server wins over the second, and late under the repeated section is
    // not found. One matching pair of quotes is removed, an unbalanced one stays, and a section
    // line without its closing bracket still opens the section.
    const TIniFile ini(QStringList{
        "orphan=before any section",
        "[Wineks]",
        "; server=commented out",
        "  Server  =  s1 s2  ",
        "server=second definition",
        "no equals sign",
        "quoted=\"C:\\abas\\\"",
        "single='x'",
        "unbalanced=\"x'",
        "empty=",
        "[ wineks ]",
        "late=in a repeated section",
        "[theme.Blue",
        "colorToolBar1=255,0,0",
    });
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[]{
        {"wineks", "server", "s1 s2"},      {"WINEKS", "SERVER", "s1 s2"},
        {"wineks", "quoted", "C:\\abas\\"}, {"wineks", "single", "x"},
        {"wineks", "unbalanced", "\"x'"},   {"wineks", "empty", ""},
        {"wineks", "late", "<default>"},    {"wineks", "no equals sign", "<default>"},
        {"", "orphan", "<default>"},        {"theme.blue", "colortoolbar1", "255,0,0"},
        {"missing", "server", "<default>"},
    };
    for (const auto& [section, key, value] : cases)
        EXPECT_EQ(ini.ReadString(section, key, "<default>"), value) << section << " " << key;
    EXPECT_EQ(ini.ReadString("missing", "server"), "");
}

TEST(IniFile, FileEncodingFollowsTheByteOrderMarkElseTheCodePage) {
    const TempFolder folder;
    const QString umlauts = QStringLiteral("M\u00fcller \u20ac");
    QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray utf16 = toUtf16(QStringLiteral("[a]\r\nname=") + umlauts);
    const struct {
        const char* file;
        QByteArray bytes;
    } cases[]{
        {"cp1252.ini", QByteArray("[a]\r\nname=M\xFCller \x80")},
        {"utf8.ini", QByteArray("\xEF\xBB\xBF[a]\nname=") + umlauts.toUtf8()},
        {"utf16.ini", utf16},
    };
    for (const auto& [file, bytes] : cases) {
        // A byte order mark taken for text would spoil the line [a], and the lookup would then
        // give an empty name.
        const TIniFile ini = TIniFile::FromFile(folder.WriteFile(file, bytes));
        EXPECT_EQ(ini.ReadString("A", "NAME"), umlauts) << file;
    }
}

// A missing file is an error to the caller, not an empty set of settings.
TEST(IniFile, MissingFileRaises) {
    const TempFolder folder;
    EXPECT_THROW(TIniFile::FromFile(folder.FilePath("missing.ini")), EFileError);
}

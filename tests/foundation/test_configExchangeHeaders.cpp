/*
 * Checks how TConfig takes its settings from two "#"-separated header files, an INIT line read by
 * ReadStd30INIT and a SADDATEN line read by ReadStd30SAD. A helper builds the line, the fixture
 * writes it to its temporary folder, and the returned path goes to the reader, whose effects are
 * then compared field by field. One config serves all reads of a test and keeps its values between
 * them, so loops preset what they are about to check.
 */
#include "foundation/config.h"
#include "foundation/dateTime.h"
#include "support/tempFolder.h"
#include "support/uiLanguageScope.h"
#include "support/warningCapture.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// A line of "#"-separated fields.
QByteArray HeaderLine(const QStringList& fields) {
    // Nothing is escaped, so a "#" inside a field would shift the fields after it. Empty fields
    // stay visible: "a", "", "b" gives "a##b".
    return fields.join(u'#').toUtf8();
}

// An INIT line of `count` fields with the abas installation in fields 0 to 7 and the client's
// show and edit commands in fields 17 and 18 (where the count reaches them).
QStringList InitFields(int count) {
    QStringList fields{"AP3.12", "4711", "M\u00fcller", "ABASDDE", "/abas/win/bin/", "", "", "en"};
    // The list must be long enough before fields 17 and 18 are assigned, because indexing a
    // QStringList does not extend it.
    while (fields.size() < count)
        fields << QString();
    if (count > 17)
        fields[17] = "Ansehen";
    if (count > 18)
        fields[18] = "Bearbeiten";
    // Cuts the line when count is below the eight preset fields.
    return fields.mid(0, count);
}

// A simulation-administration line: eight fields, all "0" but those given.
QByteArray SadLine(std::initializer_list<std::pair<int, const char*>> setFields) {
    // Indexes must lie in 0 to 7. Setting field 2 to "x" gives "0#0#x#0#0#0#0#0".
    QStringList fields(8, "0");
    for (const auto& [index, value] : setFields)
        fields[index] = value;
    return HeaderLine(fields);
}

class ExchangeHeaders : public testing::Test {
protected:
    // Counts the translation runs that a language change in config triggers.
    ExchangeHeaders() {
        config.TranslateWindows.Add(&window, [this] { ++translations; });
    }

    QString WriteInit(const QByteArray& bytes) const {
        return folder.WriteFile("INIT.20240515103000", bytes);
    }
    QString WriteSad(const QByteArray& bytes) const {
        return folder.WriteFile("SADDATEN.20240515103000", bytes);
    }

    // The order of these members matters: languageScope is built from the path of folder, so
    // folder comes first and is destroyed after it.
    TempFolder folder;
    UiLanguageScope languageScope{folder.Path()};
    WarningCapture warnings;
    TConfig config;
    QObject window;
    int translations = 0;
};

} // namespace

// Only an upper-case "AP" marks the AP interface, and numbers count only when there is a dot: "3"
// gives 0 and 0. A part that is not a whole number reads as 0, so "ap3.1" keeps its letters in the
// major part and gives 0 and 1.
TEST_F(ExchangeHeaders, InitVersionField) {
    const struct {
        const char* field;
        bool isAP;
        int major;
        int minor;
    } cases[]{{"AP3.12", true, 3, 12}, {"3", false, 0, 0},     {"AP", true, 0, 0},
              {"2.7", false, 2, 7},    {"x.5", false, 0, 5},   {"ap3.1", false, 0, 1},
              {"", false, 0, 0},       {"AP4.1.2", true, 4, 0}};
    for (const auto& [field, isAP, major, minor] : cases) {
        const TConfig::TStd30InterfaceVersion version =
            config.ReadStd30INIT(WriteInit(HeaderLine({field, "", "", "", "", "", "", "default"})));
        EXPECT_EQ(version.isAPinterface, isAP) << field;
        EXPECT_EQ(version.majorVersion, major) << field;
        EXPECT_EQ(version.minorVersion, minor) << field;
    }
}

TEST_F(ExchangeHeaders, InitTakesTheInstallationFromTheFirstLine) {
    config.ERPtype = TviewerERPType::erpNavision;
    // The second line carries different values in the same fields, so reading past the first line
    // would show up below.
    config.ReadStd30INIT(WriteInit(HeaderLine(InitFields(19)) + "\nAP9.9#other#x#y#z#####"));
    EXPECT_EQ(config.abasInstallationNo, "4711");
    EXPECT_EQ(config.abasRunguiMandant, "M\u00fcller"); // decoded as UTF-8
    EXPECT_EQ(config.abasRunguiServer, "ABASDDE");
    // The slashes of the path in the INIT line arrive as backslashes.
    EXPECT_EQ(config.abasRunguiPath, "\\abas\\win\\bin\\");
    EXPECT_EQ(config.LanguageCode, "en");
    // The commands are stored in angle brackets, which the line itself does not contain.
    EXPECT_EQ(config.abasRunguiShow, "<Ansehen>");
    EXPECT_EQ(config.abasRunguiEdit, "<Bearbeiten>");
    EXPECT_EQ(config.ERPtype, TviewerERPType::erpAbas);
}

// With 18 fields the show command is present in field 17 but the edit command is missing, and then
// neither is taken over. The defaults also stay when both fields exist but are empty.
TEST_F(ExchangeHeaders, ShowAndEditCommandsNeedNineteenNonEmptyFields) {
    const TConfig defaults;
    QStringList emptyCommands = InitFields(19);
    emptyCommands[17] = emptyCommands[18] = "";
    for (const QStringList& fields : {InitFields(18), emptyCommands, InitFields(8)}) {
        config.ReadStd30INIT(WriteInit(HeaderLine(fields)));
        EXPECT_EQ(config.abasRunguiShow, defaults.abasRunguiShow) << fields.size();
        EXPECT_EQ(config.abasRunguiEdit, defaults.abasRunguiEdit) << fields.size();
    }
}

TEST_F(ExchangeHeaders, InitMakesAbasTheErpOnlyWithPathClientAndServer) {
    const struct {
        const char* mandant;
        const char* server;
        const char* path;
        TviewerERPType erpType;
    } cases[]{{"m", "s", "p", TviewerERPType::erpAbas},
              {"", "s", "p", TviewerERPType::erpNavision},
              {"m", "", "p", TviewerERPType::erpNavision},
              {"m", "s", "", TviewerERPType::erpNavision}};
    for (const auto& [mandant, server, path, erpType] : cases) {
        // The first row leaves erpAbas behind, so without this reset the later rows could not show
        // that an incomplete line leaves the type alone.
        config.ERPtype = TviewerERPType::erpNavision;
        config.ReadStd30INIT(
            WriteInit(HeaderLine({"3.1", "", mandant, server, path, "", "", "en"})));
        EXPECT_EQ(config.ERPtype, erpType) << mandant << server << path;
    }
}

// The line ends after field 1. The client therefore changes from "old" to empty and the path loses
// its default, while the ERP type stays because client, server and path are not all given.
TEST_F(ExchangeHeaders, ShortInitLineReadsItsMissingFieldsAsEmpty) {
    config.abasRunguiMandant = "old";
    config.ERPtype = TviewerERPType::erpNavision;
    const TConfig::TStd30InterfaceVersion version = config.ReadStd30INIT(WriteInit("AP3.2#4711"));
    EXPECT_TRUE(version.isAPinterface);
    EXPECT_EQ(version.minorVersion, 2);
    EXPECT_EQ(config.abasInstallationNo, "4711");
    EXPECT_EQ(config.abasRunguiMandant, "");
    EXPECT_EQ(config.abasRunguiPath, "");
    EXPECT_EQ(config.ERPtype, TviewerERPType::erpNavision);
}

TEST_F(ExchangeHeaders, InitSwitchesTheLanguageOnlyWhenItChanges) {
    // The counts below hold only if the config starts with "default", since naming the current
    // language must not trigger a translation.
    ASSERT_EQ(config.LanguageCode, "default");
    config.ReadStd30INIT(folder.FilePath("INIT.missing"));
    config.ReadStd30INIT(WriteInit(HeaderLine({"3.1", "", "", "", "", "", "", "default"})));
    EXPECT_EQ(translations, 0);

    config.ReadStd30INIT(WriteInit(HeaderLine({"3.1", "", "", "", "", "", "", "en"})));
    EXPECT_EQ(translations, 1);
    EXPECT_EQ(TranslationLanguage(), "en");

    // Only the version differs from the previous line, so the count stays at 1.
    config.ReadStd30INIT(WriteInit(HeaderLine({"3.2", "", "", "", "", "", "", "en"})));
    EXPECT_EQ(translations, 1);

    // A short line names no language and keeps the current one.
    config.ReadStd30INIT(WriteInit(HeaderLine({"3.2", "", ""})));
    EXPECT_EQ(translations, 1);
    EXPECT_EQ(config.LanguageCode, "en");
}

TEST_F(ExchangeHeaders, MissingInitChangesNothing) {
    const TConfig::TStd30InterfaceVersion version =
        config.ReadStd30INIT(folder.FilePath("INIT.missing"));
    EXPECT_FALSE(version.isAPinterface);
    EXPECT_EQ(version.majorVersion, 0);
    EXPECT_EQ(config.abasRunguiPath, TConfig().abasRunguiPath);
}

// Field 0 selects vpsSollEnde, field 4 vpsFruehesterTermin and field 5 vpsWunschtermin. Field 5
// yields to either of the others when both are "1".
TEST_F(ExchangeHeaders, SadOrderDatePreference) {
    using enum TviewerOrderDatePreference;
    const struct {
        std::initializer_list<std::pair<int, const char*>> set;
        TviewerOrderDatePreference expected;
    } cases[]{{{{0, "1"}}, vpsSollEnde},
              {{{0, "1"}, {5, "1"}}, vpsSollEnde},
              {{{4, "1"}, {5, "1"}}, vpsFruehesterTermin},
              {{{5, "1"}}, vpsWunschtermin},
              {{{0, "yes"}, {4, " 1"}}, vpsFruehesterTermin}, // fields are trimmed
              {{}, vpsFruehesterTermin}};                     // none set: unchanged
    for (const auto& [set, expected] : cases) {
        config.simOrderDatePrefDelivery = vpsFruehesterTermin;
        // The two preferences start out different on purpose of the last row: with no field set,
        // delivery keeps vpsFruehesterTermin and compare still changes to match it.
        config.simOrderDatePrefCompare = vpsWunschtermin;
        config.ReadStd30SAD(WriteSad(SadLine(set)));
        EXPECT_EQ(config.simOrderDatePrefDelivery, expected);
        EXPECT_EQ(config.simOrderDatePrefCompare, expected);
    }
}

// Field 1 drives simPAUFPrio, which becomes 1000 or 0, and field 7 drives the three manual
// switches together. The text must be exactly "1", so "11" counts as not set.
TEST_F(ExchangeHeaders, SadPrioritySwitchesAreSetOnlyByOne) {
    const struct {
        const char* value;
        bool set;
    } cases[]{{"1", true}, {"0", false}, {"", false}, {"11", false}, {"ja", false}};
    for (const auto& [value, set] : cases) {
        // Neither 5 nor the inverted switches match an expected result, so each row passes only if
        // the read writes the values.
        config.simPAUFPrio = 5;
        config.simManualPrioOrder = config.simManualPrioCustomer = config.simManualPrioArticle =
            !set;
        config.ReadStd30SAD(WriteSad(SadLine({{1, value}, {7, value}})));
        EXPECT_EQ(config.simPAUFPrio, set ? 1000 : 0) << value;
        EXPECT_EQ(config.simManualPrioOrder, set) << value;
        EXPECT_EQ(config.simManualPrioCustomer, set) << value;
        EXPECT_EQ(config.simManualPrioArticle, set) << value;
    }
}

// Field 2 holds year, month, day, hour, minute and second without separators. An empty field
// resets the start to 0 and is not worth a warning.
TEST_F(ExchangeHeaders, SadSimulationStart) {
    config.ReadStd30SAD(WriteSad(SadLine({{2, "20240515103000"}})));
    EXPECT_EQ(config.abasSimStart, EncodeDate(2024, 5, 15) + EncodeTime(10, 30, 0));
    config.ReadStd30SAD(WriteSad(SadLine({{2, ""}})));
    EXPECT_EQ(config.abasSimStart, 0);
    EXPECT_EQ(warnings.list.Count(), 0);
}

// Month 13 makes the timestamp invalid. The old start of 45000 is kept, one warning names the file
// and the rejected text, and fields 0, 1 and 7 are applied regardless.
TEST_F(ExchangeHeaders, BadSimulationStartIsWarnedAndTheOtherFieldsStillApply) {
    config.abasSimStart = 45000;
    const QString fileName = WriteSad(SadLine({{0, "1"}, {1, "1"}, {2, "20241301000000"}}));
    config.simOrderDatePrefDelivery = TviewerOrderDatePreference::vpsWunschtermin;
    config.ReadStd30SAD(fileName);
    EXPECT_EQ(config.abasSimStart, 45000);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {fileName, "20241301000000"}));
    EXPECT_EQ(config.simOrderDatePrefDelivery, TviewerOrderDatePreference::vpsSollEnde);
    EXPECT_EQ(config.simPAUFPrio, 1000);
    EXPECT_FALSE(config.simManualPrioOrder);
}

TEST_F(ExchangeHeaders, ShortSadLineReadsItsMissingFieldsAsEmpty) {
    config.abasSimStart = 45000;
    // The first line ends after field 1, so the start becomes 0 and the manual switch false. Had
    // the second line been used, its last field would have turned the switch on.
    config.ReadStd30SAD(WriteSad("1#1\n0#0#0#0#0#0#0#1"));
    EXPECT_EQ(config.simOrderDatePrefDelivery, TviewerOrderDatePreference::vpsSollEnde);
    EXPECT_EQ(config.simPAUFPrio, 1000);
    EXPECT_EQ(config.abasSimStart, 0);
    EXPECT_FALSE(config.simManualPrioOrder);
}

TEST_F(ExchangeHeaders, MissingSadChangesNothing) {
    config.simPAUFPrio = 5;
    config.ReadStd30SAD(folder.FilePath("SADDATEN.missing"));
    EXPECT_EQ(config.simPAUFPrio, 5);
    // The switch was not set in this test, so this relies on TConfig starting with true. Reading
    // an empty field 7 would have cleared it.
    EXPECT_TRUE(config.simManualPrioOrder);
}

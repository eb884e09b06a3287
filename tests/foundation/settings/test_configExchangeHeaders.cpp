/*
 * Checks how the two "#"-separated header files of an abas export, INIT and SADDATEN, are read and
 * how their values take precedence over the configured settings. A test builds a line with
 * HeaderLine, InitFields or SadLine, and the fixture writes it to a file in its own folder and
 * hands the path to ReadStd30INIT or ReadStd30SAD. The result is then checked directly, or placed
 * in a TviewerPlanSettings and resolved against a TConfig through functions such as ActiveERPType
 * and OrderDatePrefDelivery. The fixture's warning capture shows whether reading complained.
 */
#include "foundation/dateTime.h"
#include "foundation/settings/config.h"
#include "foundation/settings/planSettings.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

// A line of "#"-separated fields.
QByteArray HeaderLine(const QStringList& fields) {
    // Nothing is escaped, so a "#" inside a value would shift the fields behind it.
    return fields.join(u'#').toUtf8();
}

// An INIT line of `count` fields with the abas installation in fields 0 to 7 and the client's
// show and edit commands in fields 17 and 18 (where the count reaches them).
QStringList InitFields(int count) {
    // The path has forward slashes on purpose: the reader is expected to turn them into
    // backslashes.
    QStringList fields{"AP3.12", "4711", "M\u00fcller", "ABASDDE", "/abas/win/bin/", "", "", "en"};
    // Padding reaches only up to `count`, so the two writes below stay within the list: with 18
    // fields index 17 exists and index 18 does not.
    while (fields.size() < count)
        fields << QString();
    if (count > 17)
        fields[17] = "Ansehen";
    if (count > 18)
        fields[18] = "Bearbeiten";
    // Cuts the eight fixed fields when a caller asks for fewer; otherwise the list already has the
    // wanted length.
    return fields.mid(0, count);
}

// A simulation-administration line: eight fields, all "0" but those given.
QByteArray SadLine(std::initializer_list<std::pair<int, const char*>> setFields) {
    QStringList fields(8, "0");
    for (const auto& [index, value] : setFields)
        fields[index] = value;
    return HeaderLine(fields);
}

class ExchangeHeaders : public testing::Test {
protected:
    TviewerAbasInstallation Init(const QByteArray& bytes) const {
        // A failed read is reported without ending the test, and value_or then supplies an empty
        // installation, so callers can go on without testing an optional.
        const auto installation = ReadStd30INIT(folder.WriteFile("INIT.20240515103000", bytes));
        EXPECT_TRUE(installation.has_value());
        return installation.value_or(TviewerAbasInstallation{});
    }
    TviewerSimAdministration Sad(const QByteArray& bytes) const {
        const auto administration = ReadStd30SAD(SadFile(bytes));
        EXPECT_TRUE(administration.has_value());
        return administration.value_or(TviewerSimAdministration{});
    }
    QString SadFile(const QByteArray& bytes) const {
        return folder.WriteFile("SADDATEN.20240515103000", bytes);
    }

    TempFolder folder;
    WarningCapture warnings;
};

} // namespace

TEST_F(ExchangeHeaders, InitVersionField) {
    // The "AP" prefix is case-sensitive, and a number that cannot be read becomes 0 without
    // spoiling the other: "x.5" still gives minor 5, "3" without a point gives 0.0, and "AP4.1.2"
    // keeps major 4 but loses its minor number.
    const struct {
        const char* field;
        bool isAP;
        int major;
        int minor;
    } cases[]{{"AP3.12", true, 3, 12}, {"3", false, 0, 0},     {"AP", true, 0, 0},
              {"2.7", false, 2, 7},    {"x.5", false, 0, 5},   {"ap3.1", false, 0, 1},
              {"", false, 0, 0},       {"AP4.1.2", true, 4, 0}};
    for (const auto& [field, isAP, major, minor] : cases) {
        const TviewerAbasInstallation version =
            Init(HeaderLine({field, "", "", "", "", "", "", "default"}));
        EXPECT_EQ(version.isAPinterface, isAP) << field;
        EXPECT_EQ(version.majorVersion, major) << field;
        EXPECT_EQ(version.minorVersion, minor) << field;
    }
}

TEST_F(ExchangeHeaders, InitTakesTheInstallationFromTheFirstLine) {
    // The second line is a complete contradiction of the first, so a reader that went on past the
    // line end would show up in the values below.
    const TviewerAbasInstallation installation =
        Init(HeaderLine(InitFields(19)) + "\nAP9.9#other#x#y#z#####");
    EXPECT_EQ(installation.abasInstallationNo, "4711");
    EXPECT_EQ(installation.mandant, "M\u00fcller"); // decoded as UTF-8
    EXPECT_EQ(installation.server, "ABASDDE");
    EXPECT_EQ(installation.path, "\\abas\\win\\bin\\");
    EXPECT_EQ(installation.languageCode, "en");
    // The commands come back in angle brackets, which the line itself does not contain.
    EXPECT_EQ(installation.showCommand, "<Ansehen>");
    EXPECT_EQ(installation.editCommand, "<Bearbeiten>");
    EXPECT_TRUE(installation.Complete());
}

// The plan's installation counts over the settings where it names a value, and makes abas the
// ERP only with path, client and server; the settings object itself stays as it was.
TEST_F(ExchangeHeaders, ThePlansInstallationCountsOverTheSettings) {
    TConfig config;
    config.ERPtype = TviewerERPType::erpNavision;
    config.abasRunguiMandant = "configured";
    TviewerPlanSettings plan;
    EXPECT_EQ(ActiveERPType(config, plan), TviewerERPType::erpNavision);
    EXPECT_EQ(AbasClientCall(config, plan).mandant, "configured");

    const struct {
        const char* mandant;
        const char* server;
        const char* path;
        TviewerERPType erpType;
    } cases[]{{"m", "s", "p", TviewerERPType::erpAbas},
              {"", "s", "p", TviewerERPType::erpNavision},
              {"m", "", "p", TviewerERPType::erpNavision},
              {"m", "s", "", TviewerERPType::erpNavision}};
    // The first case is complete; the other three lack one of client, server and path, and each
    // lack alone must leave Navision as the ERP.
    for (const auto& [mandant, server, path, erpType] : cases) {
        plan.abasInstallation = Init(HeaderLine({"3.1", "", mandant, server, path, "", "", "en"}));
        EXPECT_EQ(ActiveERPType(config, plan), erpType) << mandant << server << path;
        // The client counts independently of completeness: "m" without a server still replaces
        // "configured", while an empty client falls back to it.
        EXPECT_EQ(AbasClientCall(config, plan).mandant, *mandant ? mandant : "configured");
        // The line has eight fields and so no show command, which leaves the configured one in
        // force.
        EXPECT_EQ(AbasClientCall(config, plan).showCommand, config.abasRunguiShow);
    }
    EXPECT_EQ(config.ERPtype, TviewerERPType::erpNavision);
    EXPECT_EQ(config.abasRunguiMandant, "configured");
}

TEST_F(ExchangeHeaders, ShowAndEditCommandsNeedNineteenNonEmptyFields) {
    // Field count and content are tested apart: here all 19 fields exist but the commands are
    // empty, while InitFields(18) has "Ansehen" in field 17 and must still give no show command.
    QStringList emptyCommands = InitFields(19);
    emptyCommands[17] = emptyCommands[18] = "";
    for (const QStringList& fields : {InitFields(18), emptyCommands, InitFields(8)}) {
        const TviewerAbasInstallation installation = Init(HeaderLine(fields));
        EXPECT_EQ(installation.showCommand, "") << fields.size();
        EXPECT_EQ(installation.editCommand, "") << fields.size();
    }
}

TEST_F(ExchangeHeaders, ShortInitLineReadsItsMissingFieldsAsEmpty) {
    const TviewerAbasInstallation installation = Init("AP3.2#4711");
    EXPECT_TRUE(installation.isAPinterface);
    EXPECT_EQ(installation.minorVersion, 2);
    EXPECT_EQ(installation.abasInstallationNo, "4711");
    EXPECT_EQ(installation.mandant, "");
    EXPECT_EQ(installation.languageCode, "");
    EXPECT_FALSE(installation.Complete());
}

TEST_F(ExchangeHeaders, MissingHeaderFilesBringNothing) {
    EXPECT_FALSE(ReadStd30INIT(folder.FilePath("INIT.missing")));
    EXPECT_FALSE(ReadStd30SAD(folder.FilePath("SADDATEN.missing")));
}

TEST_F(ExchangeHeaders, SadOrderDatePreference) {
    using enum TviewerOrderDatePreference;
    // Field 0 wins over field 5, and field 4 over field 5. A value other than "1" does not count,
    // so "yes" in field 0 lets " 1" in field 4 decide.
    const struct {
        std::initializer_list<std::pair<int, const char*>> set;
        std::optional<TviewerOrderDatePreference> expected;
    } cases[]{{{{0, "1"}}, vpsSollEnde},
              {{{0, "1"}, {5, "1"}}, vpsSollEnde},
              {{{4, "1"}, {5, "1"}}, vpsFruehesterTermin},
              {{{5, "1"}}, vpsWunschtermin},
              {{{0, "yes"}, {4, " 1"}}, vpsFruehesterTermin}, // fields are trimmed
              {{}, std::nullopt}};                            // none set: the configured one
    TConfig config;
    // The two configured preferences differ, so that the comparison below can tell whether the
    // delivery's one replaced the other.
    config.simOrderDatePrefDelivery = vpsFruehesterTermin;
    config.simOrderDatePrefCompare = vpsWunschtermin;
    for (const auto& [set, expected] : cases) {
        TviewerPlanSettings plan;
        plan.simAdministration = Sad(SadLine(set));
        EXPECT_EQ(plan.simAdministration->orderDatePreference, expected);
        // Read, the file makes both preferences equal: the one it names, else the delivery's.
        const TviewerOrderDatePreference both = expected.value_or(vpsFruehesterTermin);
        EXPECT_EQ(OrderDatePrefDelivery(config, plan), both);
        EXPECT_EQ(OrderDatePrefCompare(config, plan), both);
    }
    // Without a simulation administration in the plan, the comparison keeps its own configured
    // preference.
    EXPECT_EQ(OrderDatePrefCompare(config, TviewerPlanSettings{}), vpsWunschtermin);
    EXPECT_EQ(config.simOrderDatePrefDelivery, vpsFruehesterTermin);
}

TEST_F(ExchangeHeaders, SadPrioritySwitchesAreSetOnlyByOne) {
    const struct {
        const char* value;
        bool set;
    } cases[]{{"1", true}, {"0", false}, {"", false}, {"11", false}, {"ja", false}};
    for (const auto& [value, set] : cases) {
        // The same value goes into field 1, the source of PAUFprio, and field 7, the source of
        // manualPrio.
        const TviewerSimAdministration administration = Sad(SadLine({{1, value}, {7, value}}));
        EXPECT_EQ(administration.PAUFprio, set ? 1000 : 0) << value;
        EXPECT_EQ(administration.manualPrio, set) << value;
    }
}

TEST_F(ExchangeHeaders, SadSimulationStart) {
    EXPECT_EQ(Sad(SadLine({{2, "20240515103000"}})).abasSimStart,
              EncodeDate(2024, 5, 15) + EncodeTime(10, 30, 0));
    // An empty start is a legal "not given": it reads as 0 and, as the next check shows, raises no
    // warning.
    EXPECT_EQ(Sad(SadLine({{2, ""}})).abasSimStart, 0);
    EXPECT_EQ(warnings.list.Count(), 0);
}

TEST_F(ExchangeHeaders, BadSimulationStartIsWarnedAndTheOtherFieldsStillApply) {
    // Month 13 makes the start invalid, while fields 0 and 1 around it are good and must still be
    // applied.
    const QString fileName = SadFile(SadLine({{0, "1"}, {1, "1"}, {2, "20241301000000"}}));
    const TviewerSimAdministration administration = *ReadStd30SAD(fileName);
    EXPECT_EQ(administration.abasSimStart, 0);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {fileName, "20241301000000"}));
    EXPECT_EQ(administration.orderDatePreference, TviewerOrderDatePreference::vpsSollEnde);
    EXPECT_EQ(administration.PAUFprio, 1000);
    EXPECT_FALSE(administration.manualPrio);
}

TEST_F(ExchangeHeaders, ShortSadLineReadsItsMissingFieldsAsEmpty) {
    // The second line sets field 7; manualPrio staying false shows that missing fields are not
    // filled from there.
    const TviewerSimAdministration administration = Sad("1#1\n0#0#0#0#0#0#0#1");
    EXPECT_EQ(administration.orderDatePreference, TviewerOrderDatePreference::vpsSollEnde);
    EXPECT_EQ(administration.PAUFprio, 1000);
    EXPECT_EQ(administration.abasSimStart, 0);
    EXPECT_FALSE(administration.manualPrio);
}

/*
 * Tests the helpers that reach outside the program: DDE requests, local time against UTC, version
 * and machine identity, and the start of external programs. The DDE tests install a recording
 * client for one scope, then compare the answers with the requests it noted. The start tests put
 * small scripts into a temporary folder and run them through one shared starter, so they need a
 * system with /bin/sh.
 */
#include "foundation/exceptions.h"
#include "foundation/files/systemHelpers.h"
#include "support/recordingDdeClient.h"
#include "support/scopedTimeZone.h"
#include "support/tempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Puts the shell line in front, so body holds commands only, and adds the owner's execute right to
// the rights the file already has. Without that right the start would raise, as it does for
// plain.txt below.
QString WriteScript(const TempFolder& temp, const QString& name, const QByteArray& body) {
    const QString path = temp.WriteFile(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

} // namespace

TEST(AbasDde, BuildsItemTextAndAsksTheClient) {
    RecordingDdeClient client;
    client.reply = "42";
    const ScopedDdeClient scoped(client);
    QString answer;
    EXPECT_TRUE(AbasDdeRequest("ABAS", "COMMAND", "<Kunde>", "4711", answer));
    // With the third argument empty the item is just "4711", without a leading space.
    EXPECT_TRUE(AbasDdeRequest("ABAS", "COMMAND", "", "4711", answer));
    EXPECT_EQ(answer, "42");
    const QList<QStringList> expected{{"ABAS", "COMMAND", "<Kunde> 4711"},
                                      {"ABAS", "COMMAND", "4711"}};
    EXPECT_EQ(client.requests, expected);

    // The reply is still "42", but a request that fails must empty the answer left by the one
    // before.
    client.answers = false;
    EXPECT_FALSE(AbasDdeRequest("ABAS", "COMMAND", "", "4711", answer));
    EXPECT_EQ(answer, "");
}

TEST(AbasDde, StandInAnswersFalseAtOnce) {
    QString answer = "stale";
    EXPECT_FALSE(AbasDdeRequest("ABAS", "SYSTEM", "", "ONETIMEPASSWD", answer));
    EXPECT_EQ(answer, "");
}

TEST(AbasDde, OneTimePasswordKeepsAnswerOnlyOnSuccess) {
    RecordingDdeClient client;
    client.reply = "42";
    const ScopedDdeClient scoped(client);
    bool success = false;
    QString password;
    AbasDdeOneTimePassword("ABAS", success, password);
    EXPECT_TRUE(success);
    EXPECT_EQ(password, "42");
    EXPECT_EQ(client.requests.value(0), (QStringList{"ABAS", "SYSTEM", "ONETIMEPASSWD"}));

    // Unlike AbasDdeRequest, which clears its answer on failure, this call leaves the earlier
    // password in place and reports the failure through success alone.
    client.answers = false;
    AbasDdeOneTimePassword("ABAS", success, password);
    EXPECT_FALSE(success);
    EXPECT_EQ(password, "42");
}

TEST(LocalTime, ConvertsWithDaylightSavingOfTheDate) {
    if (!QFileInfo::exists("/usr/share/zoneinfo/Europe/Berlin"))
        GTEST_SKIP() << "no time-zone data";
    const ScopedTimeZone berlin("Europe/Berlin");
    // A TDateTime counts days, so 2.0 / 24 is two hours: noon in Berlin is 10:00 UTC in July and
    // 11:00 UTC in January.
    const TDateTime summerNoon = EncodeDate(2024, 7, 1) + EncodeTime(12, 0, 0);
    const TDateTime winterNoon = EncodeDate(2024, 1, 15) + EncodeTime(12, 0, 0);
    EXPECT_NEAR(LocalTimeToUtc(summerNoon), summerNoon - 2.0 / 24, OneMillisecond);
    EXPECT_NEAR(LocalTimeToUtc(winterNoon), winterNoon - 1.0 / 24, OneMillisecond);
    EXPECT_NEAR(UtcToLocalTime(summerNoon - 2.0 / 24), summerNoon, OneMillisecond);
    EXPECT_NEAR(UtcToLocalTime(winterNoon - 1.0 / 24), winterNoon, OneMillisecond);
    // 02:30 does not exist on the day the clocks go forward.
    const TDateTime inGap = EncodeDate(2024, 3, 31) + EncodeTime(2, 30, 0);
    // Such a time has no UTC counterpart and comes back unchanged, hence the exact comparison.
    EXPECT_EQ(LocalTimeToUtc(inGap), inGap);
}

TEST(SystemIdentity, VersionAndNames) {
    EXPECT_TRUE(
        QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(ExeFileVersion()).hasMatch())
        << ExeFileVersion().toStdString();

    const QString computer = ComputerNameText();
    EXPECT_LE(computer.size(), 15);
    EXPECT_EQ(computer, computer.toUpper());
    EXPECT_FALSE(computer.contains('.'));

    // The stale entry would fail the pattern below, so the loop also proves that the list is
    // replaced, not extended.
    QStringList addresses{"stale"};
    ASSERT_TRUE(LocalIPAddresses(addresses));
    const QRegularExpression ipv4("^\\d+\\.\\d+\\.\\d+\\.\\d+$");
    for (const QString& address : addresses) {
        EXPECT_TRUE(ipv4.match(address).hasMatch()) << address.toStdString();
        EXPECT_FALSE(address.startsWith("127.")) << address.toStdString();
    }
    // On a machine without a suitable address value(0) gives an empty string, and the helper must
    // then return one too.
    EXPECT_EQ(FirstLocalIPAddress(true), QString(addresses.value(0)).replace('.', '_'));
}

namespace {
TviewerSystemProcessStarter systemProcesses;
} // namespace

TEST(RunExternalProgram, QuotesThePartsForTheLog) {
    TempFolder temp;
    const QString program = WriteScript(temp, "noop.sh", "exit 0\n");
    struct Case {
        const char *second, *third, *prefix, *first, *parameters;
    };
    // Prefix and first share one pair of quotes, which stays even when both are empty. An empty
    // second part drops the third as well, so "Server" is missing from the second case.
    const Case cases[] = {
        {"Mandant", "Server", "edp", "Befehl", R"("edp Befehl" "Mandant" "Server")"},
        {"", "Server", "", "Befehl", R"("Befehl")"},
        {"Mandant", "", "", "", R"("" "Mandant")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunExternalProgram(systemProcesses, temp.Path(), "noop.sh", c.second, c.third,
                                     c.prefix, c.first),
                  program + " " + c.parameters);
}

TEST(RunExternalProgram, MissingProgramStartsNothing) {
    TempFolder temp;
    EXPECT_EQ(RunExternalProgram(systemProcesses, temp.Path(), "missing.sh", "b", "c", "p", "a"),
              "");
    // An empty name leaves the path of the folder itself, which exists, so a check for existence
    // alone would not do.
    EXPECT_EQ(RunExternalProgram(systemProcesses, temp.Path(), "", "b", "c", "p", "a"), "")
        << "a folder is no program";
}

TEST(RunExternalProgram, AProgramThatCannotStartRaises) {
    TempFolder temp;
    temp.WriteFile("plain.txt", "not a program\n"); // exists, but is not executable
    EXPECT_THROW(RunExternalProgram(systemProcesses, temp.Path(), "plain.txt", "", "", "", "x"),
                 EInvalidOperation);
}

TEST(RunExternalProgram, StartsWithoutShellInTheFolder) {
    TempFolder temp;
    // Writes one argument per line into a pipe in the working folder; reading the pipe waits
    // for the program.
    temp.MakePipe("args.txt");
    WriteScript(temp, "args.sh", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n");
    const QString logged = RunExternalProgram(systemProcesses, temp.Path(), "args.sh", "Mandant",
                                              "two words", "edp", "say \"hi\" $HOME");
    // Must come before the read: if nothing was started, no writer would open the pipe and the
    // read would wait.
    ASSERT_FALSE(logged.isEmpty());
    // The inner quotes and $HOME arrive untouched, and "two words" stays one argument.
    EXPECT_EQ(temp.ReadFile("args.txt"), "edp say \"hi\" $HOME\nMandant\ntwo words\n");
}

#include "foundation/exceptions.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/log/log.h"
#include "foundation/text/formatSettings.h"
#include "support/consoleCapture.h"
#include "support/fixedClock.h"
#include "support/manualTimers.h"
#include "support/programFolderScope.h"
#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// Log lines carry this time: 05.03.2024 14:07:09.
TDateTime LogTime() {
    return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9);
}

class LogTest : public testing::Test {
protected:
    LogTest() {
        settings.MessageLogName = folder.FilePath(QStringLiteral("message.log"));
        log.BindSettings(&settings);
        log.BindMemLogList(&memLog);
        QObject::connect(&log, &Tviewer_log::lineAdded,
                         [this](const QString& line) { lines.append(line); });
    }

    QByteArray File(const char* name) const { return folder.ReadFile(QString::fromLatin1(name)); }
    void UseImportLogs() {
        log.SetWarnlogName(folder.FilePath(QStringLiteral("warn.log")));
        log.SetErrorlogName(folder.FilePath(QStringLiteral("error.log")));
    }
    // Adds warnings "from" to "to" (inclusive), numbered as their text, each of its own kind.
    void Warn(int from, int to) {
        for (int i = from; i <= to; ++i)
            log.AddMessageWarn(QString::number(i), TviewerLogComponent::vlcLager,
                               QStringLiteral("Nr. %1").arg(i));
    }

    FixedClock clock{LogTime()};
    TempFolder folder;
    TviewerLogSettings settings;
    TviewerMemLogList memLog;
    QStringList lines;
    Tviewer_log log;
};

TEST_F(LogTest, DefaultLevelsReachListMessageLogImportLogsAndWarningList) {
    UseImportLogs();
    log.AddMessageInfo(QStringLiteral("Lese Daten"));
    log.AddMessageWarn(QStringLiteral("Lager Süd fehlt"), TviewerLogComponent::vlcImport);
    log.AddMessageFail(QStringLiteral("Abbruch"));

    // With LogWarning off the warning is neither in the list nor in message.log.
    EXPECT_EQ(lines, QStringList({QStringLiteral("Lese Daten"), QStringLiteral("Abbruch")}));
    EXPECT_EQ(File("message.log"), QByteArray("- [05.03.2024 14:07:09] Lese Daten\r\n"
                                              "! [05.03.2024 14:07:09] Abbruch\r\n"));
    // UTF-8 without byte-order mark, CR LF.
    EXPECT_EQ(File("warn.log"), QByteArray("* [05.03.2024 14:07:09] Lager S\xc3\xbc"
                                           "d fehlt\r\n"));
    EXPECT_EQ(File("error.log"), QByteArray("! [05.03.2024 14:07:09] Abbruch\r\n"));
    ASSERT_EQ(memLog.Count(), 1);
    EXPECT_EQ(memLog[0].logMessage, QStringLiteral("Lager Süd fehlt"));
    EXPECT_EQ(memLog[0].component, TviewerLogComponent::vlcImport);
    EXPECT_DOUBLE_EQ(memLog[0].time, LogTime());
}

TEST_F(LogTest, ImportLogsReceiveWarningsAndFailuresWhateverTheLevelSwitches) {
    UseImportLogs();
    settings.LogInfo = false;
    settings.LogWarning = true;
    settings.LogFailure = false;
    settings.useMemLog = false;
    log.AddMessageInfo(QStringLiteral("Info"));
    log.AddMessageWarn(QStringLiteral("Warnung"), TviewerLogComponent::vlcSim);
    log.AddMessageFail(QStringLiteral("Fehler"));

    EXPECT_EQ(lines, QStringList(QStringLiteral("Warnung")));
    EXPECT_EQ(File("message.log"), QByteArray("* [05.03.2024 14:07:09] Warnung\r\n"));
    EXPECT_EQ(File("warn.log"), QByteArray("* [05.03.2024 14:07:09] Warnung\r\n"));
    EXPECT_EQ(File("error.log"), QByteArray("! [05.03.2024 14:07:09] Fehler\r\n"));
    EXPECT_EQ(memLog.Count(), 0);
}

TEST_F(LogTest, MessageLogIsAppendedLinePerLineAndCanBeSwitchedOff) {
    log.AddMessageInfo(QStringLiteral("eins"));
    clock.Advance(OneSecond);
    log.AddMessageInfo(QStringLiteral("zwei"));
    settings.useMessageLog = false;
    log.AddMessageInfo(QStringLiteral("ohne Datei"));
    settings.useMessageLog = true;
    settings.MessageLogName.clear();
    log.AddMessageInfo(QStringLiteral("ohne Namen"));

    EXPECT_EQ(File("message.log"), QByteArray("- [05.03.2024 14:07:09] eins\r\n"
                                              "- [05.03.2024 14:07:10] zwei\r\n"));
    EXPECT_EQ(lines.size(), 4);
}

// Lines of one instant share their stamp until the date or the time format changes.
TEST_F(LogTest, StampOfOneInstantFollowsEachFormat) {
    const TFormatSettings saved = FormatSettings();
    log.AddMessageInfo(QStringLiteral("eins"));
    FormatSettings().ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    log.AddMessageInfo(QStringLiteral("zwei"));
    FormatSettings().LongTimeFormat = QStringLiteral("hh.nn");
    log.AddMessageInfo(QStringLiteral("drei"));
    FormatSettings() = saved;

    EXPECT_EQ(File("message.log"), QByteArray("- [05.03.2024 14:07:09] eins\r\n"
                                              "- [2024-03-05 14:07:09] zwei\r\n"
                                              "- [2024-03-05 14.07] drei\r\n"));
}

TEST_F(LogTest, BareMessageLogNameLiesInTheProgramFolder) {
    const ProgramFolderScope programFolder(folder.Path());
    settings.MessageLogName = QStringLiteral("message.log");
    log.AddMessageInfo(QStringLiteral("neben dem Programm"));
    EXPECT_EQ(File("message.log"), QByteArray("- [05.03.2024 14:07:09] neben dem Programm\r\n"));
}

TEST_F(LogTest, AnUnwritableLogFileIsSaidOnceInTheListAndOnStandardError) {
    ConsoleCapture console(log);
    const QString missingFolder = folder.FilePath(QStringLiteral("fehlt"));
    settings.MessageLogName = missingFolder + QStringLiteral("/message.log");
    log.AddMessageInfo(QStringLiteral("erste"));
    log.AddMessageFail(QStringLiteral("zweite"));
    log.AddMessageInfo(QStringLiteral("dritte"));

    const QString error = QStringLiteral("FEHLER: In die Log-Datei ") + settings.MessageLogName +
                          QStringLiteral(" konnte nicht geschrieben werden. Fehlermeldung: ");
    ASSERT_EQ(lines.size(), 4) << "each message, and the failure once";
    EXPECT_EQ(lines[0], QStringLiteral("erste"));
    EXPECT_TRUE(lines[1].startsWith(error)) << lines[1].toStdString();
    EXPECT_GT(lines[1].size(), error.size()) << "the reason is missing";
    EXPECT_EQ(lines[2], QStringLiteral("zweite"));
    EXPECT_EQ(lines[3], QStringLiteral("dritte"));
    EXPECT_EQ(console.lines, QStringList{lines[1]});

    // Once the file takes lines again, a new failure is said again.
    QDir().mkpath(missingFolder);
    log.AddMessageInfo(QStringLiteral("vierte"));
    QDir(missingFolder).removeRecursively();
    log.AddMessageInfo(QStringLiteral("fünfte"));
    EXPECT_EQ(console.lines.size(), 2);
}

// A file that opens but takes no bytes: the system's reason is said, and the line is not tried
// again (a second try could append the part the first one wrote).
TEST_F(LogTest, AFileThatTakesNoBytesIsSaidWithTheSystemsReason) {
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        GTEST_SKIP() << "no /dev/full here";
    settings.MessageLogName = QStringLiteral("/dev/full");
    log.AddMessageInfo(QStringLiteral("eins"));

    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], QStringLiteral("FEHLER: In die Log-Datei /dev/full konnte nicht "
                                       "geschrieben werden. Fehlermeldung: ") +
                            qt_error_string(ENOSPC));
}

TEST_F(LogTest, AnAlertReachesListLogFilesAndStandardErrorWhateverTheSwitches) {
    ConsoleCapture console(log);
    UseImportLogs();
    settings.LogFailure = false;
    int attentions = 0;
    QObject::connect(&log, &Tviewer_log::attentionNeeded, [&attentions] { ++attentions; });
    log.AddMessageAlert(QStringLiteral("Einstellungen unvollständig"));

    EXPECT_EQ(lines, QStringList{QStringLiteral("Einstellungen unvollständig")});
    EXPECT_EQ(console.lines, lines);
    EXPECT_EQ(File("message.log"),
              QByteArray("! [05.03.2024 14:07:09] Einstellungen unvollst\xc3\xa4ndig\r\n"));
    EXPECT_EQ(File("error.log"), File("message.log"));
    EXPECT_EQ(attentions, 1);
}

// A peer's text (a server's answer, a driver's message) may hold any byte: its control
// characters reach the log files and the standard error escaped, so that a NUL or a terminal's
// escape sequence hides nothing. Tabs and line breaks stay.
TEST_F(LogTest, ControlCharactersOfAPeersTextAreEscapedInLogFilesAndOnStandardError) {
    ConsoleCapture console(log);
    UseImportLogs();
    log.AddMessageAlert(QStringLiteral("Server: a") + QChar(0) +
                        QStringLiteral("b\x1b[2Jc\td\x7f\u0085e"));
    const QString escaped = QStringLiteral("Server: a\\x00b\\x1B[2Jc\td\\x7F\\x85e");
    EXPECT_EQ(console.lines, QStringList{escaped});
    EXPECT_EQ(File("message.log"), "! [05.03.2024 14:07:09] " + escaped.toUtf8() + "\r\n");
    EXPECT_EQ(File("error.log"), File("message.log"));
}

// A log in a shared folder is never written through a link planted under its name: the failure
// is said as for any log that takes no line, and the file the link points to stays as it was.
TEST_F(LogTest, ALinkUnderTheLogsNameIsNotWrittenThrough) {
    TempFolder elsewhere;
    const QString victim = elsewhere.WriteFile(QStringLiteral("victim"), "keep");
    settings.MessageLogName = folder.MakeLink(QStringLiteral("linked.log"), victim);
    log.AddMessageInfo(QStringLiteral("eins"));
    EXPECT_EQ(elsewhere.ReadFile(QStringLiteral("victim")), "keep");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(
        lines[1].startsWith(QStringLiteral("FEHLER: In die Log-Datei ") + settings.MessageLogName))
        << lines[1].toStdString();
}

// Whoever may write the exchange folder can switch the warning log's name between a folder and
// a link while an import warns: a line that finds a folder is said as lost with the system's
// reason, and no line ever reaches the file a link points to, whichever the name holds.
TEST_F(LogTest, AWarningLogSwitchedBetweenAFolderAndALinkIsNeverWrittenThrough) {
    TempFolder elsewhere;
    const QString victim = elsewhere.WriteFile(QStringLiteral("victim"), "keep");
    const QString warnlog = folder.FilePath(QStringLiteral("WARNLOG.20250303060000"));
    log.SetWarnlogName(warnlog);
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(QDir().mkdir(warnlog));
        log.AddMessageWarn(QStringLiteral("x;id>PWNED;"), TviewerLogComponent::vlcImport);
        ASSERT_TRUE(QDir().rmdir(warnlog));
        folder.MakeLink(QStringLiteral("WARNLOG.20250303060000"), victim);
        log.AddMessageWarn(QStringLiteral("x;id>PWNED;"), TviewerLogComponent::vlcImport);
        ASSERT_TRUE(QFile::remove(warnlog));
    }
    EXPECT_EQ(elsewhere.ReadFile(QStringLiteral("victim")), "keep");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("FEHLER: In die Log-Datei ") + warnlog))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(qt_error_string(EISDIR))) << lines[0].toStdString();
}

// A file of a million duplicates must not write a million lines: within a cap each kind writes
// its first warnings, and the cap's end says per kind how many more there were. Warnings of
// other kinds, of an outer cap's source or outside any cap are written as ever.
TEST_F(LogTest, RepeatedWarningsOfAKindAreCappedPerSourceAndTheRestCounted) {
    UseImportLogs();
    const auto duplicate = [this](int number) {
        log.AddMessageWarn(QStringLiteral("ID K%1 doppelt").arg(number),
                           TviewerLogComponent::vlcImport, u"doppelt");
    };
    const int perKind = TviewerWarningCap::warningsPerKind;
    {
        const TviewerWarningCap file(log, QStringLiteral("AUDATEN.1"));
        for (int number = 1; number <= perKind + 150; ++number)
            duplicate(number);
        log.AddMessageWarn(QStringLiteral("Kunde fehlt"), TviewerLogComponent::vlcImport, u"fehlt");
        {
            const TviewerWarningCap inner(log, QStringLiteral("AUDATEN.C.1"));
            duplicate(0);
        }
    }
    duplicate(-1);

    const QList<QByteArray> written = File("warn.log").split('\n');
    ASSERT_EQ(written.size(), perKind + 5) << "the written ones, the count, and the final break";
    EXPECT_TRUE(written[perKind - 1].endsWith("ID K100 doppelt\r"));
    EXPECT_TRUE(written[perKind].endsWith("Kunde fehlt\r"));
    EXPECT_TRUE(written[perKind + 1].endsWith("ID K0 doppelt\r")) << "the inner cap's own count";
    EXPECT_TRUE(written[perKind + 2].endsWith("AUDATEN.1: 150 weitere Warnungen dieser Art wurden "
                                              "ausgelassen; die erste lautete: ID K1 doppelt\r"))
        << written[perKind + 2].toStdString();
    EXPECT_TRUE(written[perKind + 3].endsWith("ID K-1 doppelt\r"));
    EXPECT_EQ(log.WarningCount(), perKind + 150 + 3 + 1) << "every warning, and the count";
}

// No caller passes the cap: a warning that names no kind is of the kind of its text without its
// digits, and outside any cap the log counts it itself and says what it left out when the job
// ends, naming the component, as a cap without source does.
TEST_F(LogTest, WarningsWithoutKindOrCapAreCappedTooAndCountedWhenTheJobEnds) {
    UseImportLogs();
    const int perKind = TviewerWarningCap::warningsPerKind;
    for (int number = 1; number <= perKind + 20; ++number) {
        log.AddMessageWarn(QStringLiteral("Arbeitsgang %1 ohne Auftrag").arg(number),
                           TviewerLogComponent::vlcSim);
        log.AddMessageWarn(QStringLiteral("Lager %1 fehlt").arg(number),
                           TviewerLogComponent::vlcLager);
    }
    EXPECT_EQ(File("warn.log").count('\n'), 2 * perKind);

    log.HideLog();
    const QList<QByteArray> written = File("warn.log").split('\n');
    ASSERT_EQ(written.size(), 2 * perKind + 3) << "the written ones, two counts, the final break";
    EXPECT_TRUE(written[2 * perKind].endsWith(
        "Simulation: 20 weitere Warnungen dieser Art wurden ausgelassen; die erste lautete: "
        "Arbeitsgang 1 ohne Auftrag\r"))
        << written[2 * perKind].toStdString();
    EXPECT_TRUE(written[2 * perKind + 1].endsWith(
        "Lager: 20 weitere Warnungen dieser Art wurden ausgelassen; die erste lautete: Lager 1 "
        "fehlt\r"));
    // The next job counts anew.
    log.AddMessageWarn(QStringLiteral("Lager 999 fehlt"), TviewerLogComponent::vlcLager);
    EXPECT_TRUE(File("warn.log").endsWith("Lager 999 fehlt\r\n"));
}

// Warnings of one text that differ in the letters of their values (keys such as "AAA/BAA")
// are one kind as much as those that differ in a number: the place that logs them is their kind.
TEST_F(LogTest, WarningsOfOneTextAreOneKindWhateverLettersTheirValuesHave) {
    UseImportLogs();
    const int perKind = TviewerWarningCap::warningsPerKind;
    QStringList orders;
    for (const char first : {'A', 'B', 'C'})
        for (char second = 'A'; second <= 'Z'; ++second)
            for (const char third : {'A', 'B', 'C', 'D'})
                orders.append(QString(first) + second + third);
    {
        const TviewerWarningCap file(log, QStringLiteral("AUDATEN.1"));
        for (const QString& order : orders.first(300))
            log.AddMessageWarn(QStringLiteral("Auftrag %1 ohne Artikel").arg(order),
                               TviewerLogComponent::vlcImport);
    }
    const QList<QByteArray> written = File("warn.log").split('\n');
    ASSERT_EQ(written.size(), perKind + 2) << "the written ones, the count, the final break";
    EXPECT_TRUE(written[perKind].endsWith("AUDATEN.1: 200 weitere Warnungen dieser Art wurden "
                                          "ausgelassen; die erste lautete: Auftrag AAA ohne "
                                          "Artikel\r"))
        << written[perKind].toStdString();
}

TEST_F(LogTest, WarningListKeepsTheNewestEntriesUpToItsCap) {
    Warn(1, 1001);
    ASSERT_EQ(memLog.Count(), 1000);
    EXPECT_EQ(memLog[0].logMessage, QStringLiteral("2"));
    EXPECT_EQ(memLog[999].logMessage, QStringLiteral("1001"));

    // A lowered cap is reached one entry per new warning; the newest warnings stay.
    settings.MemLogMax = 998;
    Warn(1002, 1002);
    EXPECT_EQ(memLog.Count(), 999);
    Warn(1003, 1004);
    ASSERT_EQ(memLog.Count(), 998);
    EXPECT_EQ(memLog[0].logMessage, QStringLiteral("7"));
    EXPECT_EQ(memLog[997].logMessage, QStringLiteral("1004"));
}

TEST_F(LogTest, EDPprogressCountsRecordsAndTimesAcrossQueries) {
    const TviewerEDPprogress& edp = log.EDPprogress();
    log.ShowEDPprogress(5000, 90 * OneSecond);
    const TDateTime importStart = clock.Now();
    EXPECT_EQ(log.ImportStartTime(), importStart);
    EXPECT_EQ(edp.all.lastTime, QStringLiteral("5000"));
    EXPECT_EQ(edp.all.expectedTime, QStringLiteral("1:30"));
    EXPECT_EQ(edp.all.maximum, 5000);

    log.InitEDPquery(1000, 30 * OneSecond);
    EXPECT_EQ(edp.current.lastTime, QStringLiteral("1000"));
    EXPECT_EQ(edp.current.expectedTime, QStringLiteral("0:30"));
    EXPECT_EQ(edp.current.maximum, 1000);
    clock.Advance(15 * OneSecond);
    log.SetProgressEDP(400);
    EXPECT_EQ(edp.current.count, QStringLiteral("400"));
    EXPECT_EQ(edp.all.count, QStringLiteral("400"));
    EXPECT_EQ(edp.current.time, QStringLiteral("0:15"));
    EXPECT_EQ(edp.current.position, 400);
    EXPECT_EQ(edp.all.position, 400);
    log.CloseEDPquery(1200);
    EXPECT_EQ(log.lastTotalCount(), 1200);
    EXPECT_EQ(edp.current.count, QStringLiteral("1200"));

    // The second query counts on top of the first; a query expected empty has no bar.
    clock.Advance(5 * OneSecond);
    log.InitEDPquery(0, 0);
    EXPECT_EQ(log.QueryStartTime(), clock.Now());
    EXPECT_EQ(log.ImportStartTime(), importStart);
    EXPECT_EQ(log.TotalCountPrevQueries(), 1200);
    EXPECT_EQ(edp.current.lastTime, QString());
    EXPECT_EQ(edp.current.expectedTime, QString());
    clock.Advance(10 * OneSecond);
    log.SetProgressEDP(1500);
    EXPECT_EQ(edp.all.count, QStringLiteral("2700"));
    EXPECT_EQ(edp.current.time, QStringLiteral("0:10"));
    EXPECT_EQ(edp.all.time, QStringLiteral("0:30"));
    EXPECT_EQ(edp.current.position, 0);
    EXPECT_EQ(edp.all.position, 2700);

    // A query that was never closed does not count its predecessor twice; bars stop at
    // their maximum.
    log.InitEDPquery(10, 0);
    EXPECT_EQ(log.TotalCountPrevQueries(), 1200);
    log.SetProgressEDP(4000);
    EXPECT_EQ(edp.current.position, 10);
    EXPECT_EQ(edp.all.position, 5000);

    // The next import starts from zero.
    log.CloseEDPquery(4000);
    log.ShowEDPprogress(1, 0);
    EXPECT_EQ(log.TotalCountPrevQueries(), 0);
    EXPECT_EQ(log.lastTotalCount(), 0);
    EXPECT_EQ(edp.current.count, QString());
}

TEST_F(LogTest, EDPprogressWithoutExpectedValuesChangesOnlyLabels) {
    const TviewerEDPprogress& edp = log.EDPprogress();
    log.ShowEDPprogress(0, 0);
    log.InitEDPquery(-5, -OneSecond);
    EXPECT_EQ(edp.all.lastTime, QString());
    EXPECT_EQ(edp.all.expectedTime, QString());
    EXPECT_EQ(edp.current.lastTime, QString());
    EXPECT_EQ(edp.current.expectedTime, QString());
    EXPECT_EQ(edp.all.maximum, 0);
    EXPECT_EQ(edp.current.maximum, 0);

    log.SetProgressEDP(300);
    EXPECT_EQ(edp.current.count, QStringLiteral("300"));
    EXPECT_EQ(edp.all.count, QStringLiteral("300"));
    EXPECT_EQ(edp.current.position, 0);
    EXPECT_EQ(edp.all.position, 0);
}

TEST_F(LogTest, AutoCloseClickSavesTheSettingsExceptInABatchRunWhichKeepsItsOwnChoice) {
    int saves = 0;
    log.SetSaveSettingsHook([&saves] { ++saves; });
    log.SetRunSettings({.closeStatus = false});
    EXPECT_FALSE(log.CloseStatus()) << "the batch run's choice wins over the setting";
    log.CheckAutoCloseClick(true);
    EXPECT_TRUE(log.CloseStatus());
    EXPECT_TRUE(settings.closeStatus);
    log.CheckAutoCloseClick(false);
    EXPECT_FALSE(log.CloseStatus());
    EXPECT_TRUE(settings.closeStatus) << "a batch run's click never reaches the setting";
    EXPECT_EQ(saves, 0);

    log.SetRunSettings({});
    log.CheckAutoCloseClick(false);
    EXPECT_FALSE(settings.closeStatus);
    EXPECT_EQ(saves, 1);

    // A settings file that cannot be written is logged, not thrown into the event loop.
    log.SetSaveSettingsHook([] { throw EFileError(QStringLiteral("nicht gespeichert")); });
    EXPECT_NO_THROW(log.CheckAutoCloseClick(false));
    EXPECT_EQ(lines, QStringList(QStringLiteral("nicht gespeichert")));
}

TEST_F(LogTest, CancelClickOnlySetsTheFlagOfTheBoundToken) {
    QList<bool> cancelShown;
    int otherSignals = 0;
    QObject::connect(&log, &Tviewer_log::cancelAvailableChanged,
                     [&cancelShown](bool available) { cancelShown.append(available); });
    QObject::connect(&log, &Tviewer_log::jobEnded, [&otherSignals] { ++otherSignals; });
    QObject::connect(&log, &Tviewer_log::refreshRequested, [&otherSignals] { ++otherSignals; });

    log.ButtonCancelClick(); // nothing bound: nothing happens
    TviewerCancelToken token;
    {
        TviewerCancelBinding binding(log, token);
        EXPECT_EQ(log.procCancel(), &token);
        log.ButtonCancelClick();
        EXPECT_TRUE(token.IsCancelled());
    }
    EXPECT_EQ(log.procCancel(), nullptr);
    EXPECT_EQ(cancelShown, QList<bool>({true, false}));
    EXPECT_EQ(otherSignals, 0);
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(LogTest, ManyMessagesRefreshTheViewOnlyOncePerInterval) {
    ManualSteadyClock steady;
    settings.useMessageLog = false;
    int refreshes = 0;
    QObject::connect(&log, &Tviewer_log::refreshRequested, [&refreshes] { ++refreshes; });
    for (int i = 0; i < 2000; ++i)
        log.AddMessageInfo(QStringLiteral("Zeile"));
    EXPECT_EQ(lines.size(), 2000);
    EXPECT_EQ(refreshes, 1);
    steady.Advance(Tviewer_log::DefaultRefreshIntervalMs - 1);
    log.AddMessageInfo(QStringLiteral("Zeile"));
    EXPECT_EQ(refreshes, 1);
    steady.Advance(1);
    log.AddMessageInfo(QStringLiteral("Zeile"));
    log.AddMessageInfo(QStringLiteral("Zeile"));
    EXPECT_EQ(refreshes, 2);
}

TEST_F(LogTest, ThinnedProgressReachesTheViewAtTheNextRefresh) {
    QList<int> shown, moved;
    QObject::connect(&log, &Tviewer_log::progressShown, [&shown](int max) { shown.append(max); });
    QObject::connect(&log, &Tviewer_log::progressMoved, [&moved](int pos) { moved.append(pos); });
    log.SetRefreshInterval(3600 * 1000);
    log.ShowProgress(100);
    log.SetProgress(10);
    log.SetProgress(20);
    EXPECT_EQ(shown, QList<int>({100}));
    EXPECT_TRUE(moved.isEmpty());

    log.SetRefreshInterval(0);
    log.AddMessageInfo(QStringLiteral("weiter"));
    EXPECT_EQ(moved, QList<int>({20}));
}

TEST(LogComponentName, GermanDisplayNames) {
    const std::pair<TviewerLogComponent, const char*> cases[] = {
        {TviewerLogComponent::vlcAll, "Alle"},
        {TviewerLogComponent::vlcLager, "Lager"},
        {TviewerLogComponent::vlcImport, "Daten-Import"},
        {TviewerLogComponent::vlcSim, "Simulation"},
        {TviewerLogComponent::vlcMBL, "Maschinenbelegung"},
        {TviewerLogComponent::vlcRemain, "Sonstiges"},
    };
    for (const auto& [component, name] : cases)
        EXPECT_EQ(LogComponentName(component), QString::fromUtf8(name));
}

} // namespace

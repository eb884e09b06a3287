/*
 * Tests TviewerImportEDP against a loopback server that answers queries from record tables. A test
 * defines the queries and tables it needs, may put files of an earlier import into the folder,
 * connects, and then opens, reads and closes a kind of record; FinishImport ends the whole import.
 * Two sorts of files link one import to the next: a differential file per kind, which supplies
 * unchanged records, and lastCount.qmf with record counts and durations. The tests follow both
 * through success, cancellation and failure.
 */
#include "edpRecordTables.h"
#include "exchange/import/abasedp/importEDP.h"
#include "foundation/erp/configAbas.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/tempFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using enum TviewerImportQuery;
using enum TviewerDiffImportState;

const TDateTime importDay = EncodeDate(2026, 3, 10) + EncodeTime(6, 0, 0);

// The reader against a loopback server that serves tables of records, in a working folder of
// its own, at a fixed time.
struct EdpReaderFixture : testing::Test {
    // The reader has already been built when this body runs, so these settings have to take effect
    // at Connect. Tests that change connection settings must do so before calling it.
    EdpReaderFixture() {
        TConfig& config = settings.config;
        config.abasEDPserver = QStringLiteral("127.0.0.1");
        config.abasEDPport = server.Port();
        config.abasEDPNeverUseOnetimePassword = true;
        config.abasEDPlogfile = folder.FilePath("edp.log");
        // Starts without query definitions, so a test sees just those it sets up itself.
        config.abasEDPconfig->ResetAllQueries();
    }
    TviewerConfigEDPQuery& Definition(TviewerImportQuery kind) {
        return *settings.config.abasEDPconfig->GetQuery(kind);
    }
    // A definition of field lines whose first field is the ID.
    TviewerConfigEDPQuery& FieldDefinition(TviewerImportQuery kind, const QStringList& fields,
                                           bool diff = false) {
        TviewerConfigEDPQuery& query = Definition(kind);
        // The first three values form the start of the query text, "4:5,limge<>0;", so the tests
        // serve their records as table "4:5". The first field of the list must be the ID, because
        // a differential import matches records by it.
        query.SetValues("4", "5", "limge<>0", "", true, false, diff);
        for (const QString& field : fields)
            query.AddLine(TviewerEDPLineType::velField, field.toUpper(), field, true);
        return query;
    }
    // ASSERT_TRUE leaves this helper only, not the test that called it; a test goes on after a
    // failed connection.
    void Connect() { ASSERT_TRUE(reader.InitImport(false, folder.Path(), QString())); }
    // Reads one kind to its end. A kind that cannot be opened gives an empty list and is not
    // closed. When this returns, the differential file of the kind has been written, without
    // waiting for FinishImport.
    QList<QStringList> ReadKind(TviewerImportQuery kind) {
        QList<QStringList> records;
        if (reader.OpenImport(kind)) {
            while (reader.GetNextLine())
                records.append(reader.Fields);
            reader.CloseImport();
        }
        return records;
    }
    QString DiffFile(const QString& name) const { return folder.FilePath(name + ".diff"); }
    // Keeps the commands that open a query and drops the login and the GNR requests, so an empty
    // list means that nothing was asked for.
    QStringList QueriesSent() const {
        return server.ReceivedLines().filter(QRegularExpression("^EXQ"));
    }

    // The order is needed: the clock is fixed before anything else is built, the server takes its
    // handler from the tables, and the reader takes the configuration. Destruction runs backwards,
    // so the reader goes before the server, and the server before the tables it reads from.
    FixedClock clock{importDay};
    TestSettings settings;
    TempFolder folder;
    TEdpRecordTables tables;
    TLoopbackEdpServer server{tables.Handler()};
    TviewerImportEDP reader{settings.config, NewEdpTcpTransport()};
};

TEST_F(EdpReaderFixture, MapsFieldsConstantsAndExpressionsOfTheMachineDefinition) {
    settings.config.abasEDPconfig->InitAbasStandard();
    tables.SetTable("8:2", {{"id", "nummer", "such", "name", "abtlg(ref)", "manz", "leist",
                             "nschicht", "azpt", "feinplan"},
                            {{"(1,2,3)", "M1", "DREH", "Dreh\\|bank", "(8,1,1)", "2", "100", "3",
                              "1.5", "1"}}});
    Connect();
    ASSERT_TRUE(reader.OpenImport(viqMachines));
    // QStringList(12) is a list of twelve empty strings, so the headlines have an entry per
    // delivered field but no text.
    EXPECT_EQ(reader.Headlines, QStringList(12)); // 13 lines, one of them only feeds
    ASSERT_TRUE(reader.GetNextLine());
    // "MGR" is a constant that the server does not send. The tenth field is computed from azpt,
    // 1.5*3600=5400, and azpt itself is the line that only feeds. The name is served with an
    // escaped bar, and both the backslash and the bar are gone from the field.
    EXPECT_EQ(reader.Fields, (QStringList{"(1,2,3)", "MGR", "M1", "DREH", "Drehbank", "(8,1,1)",
                                          "2", "100", "3", "5400", "1", "1"}));
    EXPECT_FALSE(reader.GetNextLine());
    reader.CloseImport();
    // The field list names the ten columns that come from the server; constants and computed
    // fields are not asked for.
    EXPECT_EQ(QueriesSent(), QStringList{"EXQ|1|8:2,@richt=vorwärts;@verkn=und;@zeilen=nein|id,"
                                         "nummer,such,name,abtlg(ref),manz,leist,nschicht,azpt,"
                                         "feinplan|100|"});
    reader.FinishImport();
    // The figures of the import are kept for the next one's progress display.
    QStringList statistics;
    LoadAnsiTextFile(statistics, folder.FilePath("lastCount.qmf"), unboundedFileSize,
                     TLinkAtName::refuse);
    // The figures are the record count and the seconds taken: one machine, and 0 seconds because
    // the clock stands still. A kind that was not read gets -1 for both.
    EXPECT_TRUE(statistics.contains("viqMachines=1=0"));
    EXPECT_TRUE(statistics.contains("viqTools=-1=-1"));
}

TEST_F(EdpReaderFixture, RecordFiguresOfTheLastImportSkipBadLines) {
    // Two lines count: 120+7=127 records and 30+2=32 seconds. A line whose count is no number is
    // dropped as a whole, so the 3 seconds of viqItems are missing from the sum too, and an
    // unknown kind is passed over.
    TStringListNoBOM({"viqOrders=120=30", "viqItems=viele=3", "viqNoSuchKind=5=5",
                      "viqMachines=7=2", "viqPartsList=1000=1000"})
        .SaveToFile(folder.FilePath("lastCount.qmf"));
    QList<std::pair<int, int>> init;
    // Set before Connect because the totals are reported while the import is being initialised.
    reader.procStatusInit = [&](int count, int seconds) { init.append({count, seconds}); };
    Connect();
    // Kinds after viqSimOrders keep no figures.
    EXPECT_EQ(init, (QList<std::pair<int, int>>{{127, 32}}));
}

QStringList TenRecords() {
    QStringList lines;
    // Both %1 are replaced by the id, so id 3 gives "3#alt 3#": two values, each closed by the
    // separator of the differential file.
    for (int id = 1; id <= 10; ++id)
        lines.append(QStringLiteral("%1#alt %1#").arg(id));
    return lines;
}

TEST_F(EdpReaderFixture, DifferentialImportTakesChangedRecordsFromAbasAndTheRestFromTheFile) {
    TviewerConfigEDPQuery& query = FieldDefinition(viqOrders, {"id", "name"}, true);
    // The file has to carry the date of the current definition; with another date the reader makes
    // a full import instead.
    const QString configDate = DateTimeToTimestamp(query.ConfigDate);
    const TDateTime lastDiff = importDay - 1;
    TStringListNoBOM(QStringList{"LastDiff=" + DateTimeToTimestamp(lastDiff),
                                 "LastFullDiff=" + DateTimeToTimestamp(importDay - 3),
                                 "ConfigDate=" + configDate, "BeginData"} +
                     TenRecords())
        .SaveToFile(DiffFile("AUDATEN"), TTextEncoding::UTF8, true);
    // Ids 5 and 2 replace records of the file and 11 is new. The "#" in its name is also the
    // separator in the file, so the value has to survive being written and read back.
    tables.SetTable("4:5", {{"id", "name"}, {{"5", "neu 5"}, {"11", "neu #11"}, {"2", "neu 2"}}});
    Connect();

    const QList<QStringList> records = ReadKind(viqOrders);
    EXPECT_EQ(reader.DiffState(), vdsReadFromFile);
    QList<QStringList> expected = {{"5", "neu 5"}, {"11", "neu #11"}, {"2", "neu 2"}};
    // The server's records come first in the order served, then those of the file whose ids were
    // not among them, which makes 3+8=11.
    for (const int id : {1, 3, 4, 6, 7, 8, 9, 10})
        expected.append({QString::number(id), "alt " + QString::number(id)});
    EXPECT_EQ(records, expected);
    // The time stamp in the file is local time, while the query asks for changes since that moment
    // in UTC.
    EXPECT_EQ(QueriesSent().first().section('|', 2, 2),
              "4:5,limge<>0;versionn=" + DateTimeToTimestamp(LocalTimeToUtc(lastDiff)) +
                  "!;@richt=vorwärts;@verkn=und;@zeilen=nein");

    // The file now holds the same records, and the next differential import reads them back.
    const std::optional<TEdpDiffFile> file = TEdpDiffFile::Load(DiffFile("AUDATEN"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->LastDiff, importDay);
    // A differential import moves LastDiff but leaves LastFullDiff alone. If it moved both, the
    // last full import would never become too old and deleted records would stay for good.
    EXPECT_EQ(file->LastFullDiff, importDay - 3);
    EXPECT_EQ(file->ConfigDate, configDate);
    QList<QStringList> reread;
    // RecordValues undoes the escaping, so the comparison covers the values and not their form in
    // the file.
    for (const QString& line : file->records)
        reread.append(TEdpDiffFile::RecordValues(line));
    EXPECT_EQ(reread, expected);
    EXPECT_TRUE(QFile(DiffFile("AUDATEN")).open(QIODevice::ReadOnly));
}

TEST_F(EdpReaderFixture, FullImportWhenTheFileCannotServe) {
    struct Case {
        const char* name;
        TDateTime lastDiff;
        TDateTime lastFullDiff;
        bool sameDefinition;
        bool beginData;
    };
    // Each row breaks one condition and keeps the others, so a full import can be traced to that
    // condition: the definition date, the age of the last full import, a last import at 0, or the
    // missing BeginData line.
    const Case cases[] = {
        {"DefinitionChanged", importDay - 1, importDay - 1, false, true},
        {"LastFullImportTooOld", importDay - 1, importDay - 7.5, true, true},
        {"NoEarlierImport", 0, importDay - 1, true, true},
        {"NoData", importDay - 1, importDay - 1, true, false},
    };
    TviewerConfigEDPQuery& query = FieldDefinition(viqOrders, {"id", "name"}, true);
    tables.SetTable("4:5", {{"id", "name"}, {{"5", "neu 5"}}});
    Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = {"LastDiff=" + DateTimeToTimestamp(c.lastDiff),
                             "LastFullDiff=" + DateTimeToTimestamp(c.lastFullDiff),
                             "ConfigDate=" + DateTimeToTimestamp(c.sameDefinition
                                                                     ? query.ConfigDate
                                                                     : query.ConfigDate - 1)};
        if (c.beginData)
            lines += QStringList{"BeginData"} + TenRecords();
        // Written anew for each case, because the full import of the case before has replaced the
        // file.
        TStringListNoBOM(lines).SaveToFile(DiffFile("AUDATEN"), TTextEncoding::UTF8, true);
        // The one served record is the whole result; a record from the file would show as "alt".
        EXPECT_EQ(ReadKind(viqOrders), (QList<QStringList>{{"5", "neu 5"}}));
        EXPECT_EQ(reader.DiffState(), vdsFullImport);
        // The list of queries grows from case to case, so the last one belongs to this case.
        // Without a condition on versionn the server delivers all records of the table.
        EXPECT_FALSE(QueriesSent().last().contains("versionn"));
        EXPECT_EQ(TEdpDiffFile::Load(DiffFile("AUDATEN"))->LastFullDiff, importDay);
    }
}

TEST_F(EdpReaderFixture, CancelWritesNeitherTheDifferentialNorTheStatisticsFile) {
    FieldDefinition(viqOrders, {"id", "name"}, true);
    tables.SetTable("4:5", {{"id", "name"}, {{"5", "neu 5"}, {"6", "neu 6"}}});
    Connect();
    ASSERT_TRUE(reader.OpenImport(viqOrders));
    reader.CancelImport();
    // Two records are served, but after the cancellation none is handed out.
    EXPECT_FALSE(reader.GetNextLine());
    reader.CloseImport();
    // Closing and finishing are still called as usual and must not write. A file from a partly
    // read kind would make the next differential import lose the records that were not read.
    reader.FinishImport();
    EXPECT_FALSE(QFile::exists(DiffFile("AUDATEN")));
    EXPECT_FALSE(QFile::exists(folder.FilePath("lastCount.qmf")));
}

TEST_F(EdpReaderFixture, ShiftStandardWithoutFileGivesTheFourBuiltInShifts) {
    Connect();
    // The test serves no table and stores no file for this kind, so the rows come from the reader
    // itself.
    EXPECT_EQ(ReadKind(viqShiftsStandard),
              (QList<QStringList>{{"Normal", "6:00", "14:00", "1111100"},
                                  {"Früh", "6:00", "14:00", "1111100"},
                                  {"Spät", "14:00", "22:00", "1111100"},
                                  {"Nacht", "22:00", "6:00", "1111100"}}));
}

TEST_F(EdpReaderFixture, ADefinitionWithoutFieldsAsksNothingAndDeliversNothing) {
    TviewerConfigEDPQuery& query = Definition(viqCustomers);
    query.SetValues("0", "1", "", "", true, false, false);
    // A constant alone gives the server nothing to deliver. The kind then yields no record at all,
    // not one made up of constants.
    query.AddLine(TviewerEDPLineType::velConstant, "A", "x", true);
    Connect();
    EXPECT_TRUE(ReadKind(viqCustomers).isEmpty());
    EXPECT_TRUE(QueriesSent().isEmpty());
}

// A query that fails, at its start or on the way, ends the import unless the settings say to
// go on; its differential file stays as it was, so no record is lost from it.
TEST_F(EdpReaderFixture, AFailedQueryEndsTheImportOrIsLogged) {
    struct Case {
        const char* name;
        const char* tag;
        TEdpServerReply reply;
        const char* reason;
    };
    // The two faults strike at different moments: the refusal answers the opening EXQ, while the
    // drop comes with the second block, after the first was delivered in full.
    const Case cases[] = {
        {"Refused", "EXQ", {.lines = {"NAK|1|Tabelle gesperrt|"}}, "NAK|1|Tabelle gesperrt|"},
        {"Dropped",
         "GNR",
         {.lines = {"BOD|1|", "D|1|7|neu|"}, .action = TEdpServerReply::TAction::drop},
         "Die Verbindung zum EDP-Server wurde unterbrochen."},
    };
    const QStringList oldFile =
        QStringList{"LastDiff=20260309060000", "LastFullDiff=20260309060000", "ConfigDate=0",
                    "BeginData"} +
        TenRecords();
    FieldDefinition(viqOrders, {"id", "name"}, true);
    tables.SetTable("4:5", {{"id", "name"}, {{"5", "neu 5"}}});
    for (const Case& c : cases) {
        for (const bool cancelOnError : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (cancelOnError ? " cancel" : " go on"));
            TStringListNoBOM(oldFile).SaveToFile(DiffFile("AUDATEN"), TTextEncoding::UTF8, true);
            tables.SetFault("4:5", c.tag, c.reply);
            settings.config.abasEDPcancelOnError = cancelOnError;
            // Connects again in each round, because the drop has ended the session of the round
            // before.
            Connect();
            // Opening succeeds even where the server refuses the query. The failure comes out at
            // CloseImport, after the reading loop has simply ended, so a caller that skips closing
            // would take the records for complete.
            ASSERT_TRUE(reader.OpenImport(viqOrders));
            while (reader.GetNextLine()) {
            }
            const QString failure =
                "Bei der EDP-Abfrage ist ein Fehler aufgetreten: " + QString::fromUtf8(c.reason);
            if (cancelOnError)
                EXPECT_EQ(RaisedMessage([&] { reader.CloseImport(); }), failure);
            else
                EXPECT_NO_THROW(reader.CloseImport());
            // LastError holds the bare reason in both modes, without the introduction that the
            // raised message puts before it.
            EXPECT_EQ(reader.LastError(), QString::fromUtf8(c.reason));
            if (c.reply.action == TEdpServerReply::TAction::drop) {
                // The kinds after a lost connection do not go missing silently.
                const QString lost = "EDP-Verbindung wurde getrennt.";
                // OpenImport on the lost connection raises or returns false, depending on the same
                // setting that governs CloseImport.
                if (cancelOnError)
                    EXPECT_EQ(RaisedMessage([&] { reader.OpenImport(viqOrders); }),
                              "Bei der EDP-Abfrage ist ein Fehler aufgetreten: " + lost);
                else
                    EXPECT_FALSE(reader.OpenImport(viqOrders));
                EXPECT_EQ(reader.LastError(), lost);
            }
            reader.FinishImport();
            QStringList kept;
            LoadUtf8TextFile(kept, DiffFile("AUDATEN"), unboundedFileSize, TLinkAtName::refuse);
            // The file is compared line by line with its old content, after FinishImport, so
            // neither closing nor finishing may have touched it.
            EXPECT_EQ(kept, oldFile);
            // The rounds with the drop need EXQ answered from the table again, so the refusal must
            // not outlast its own rounds.
            tables.ClearFaults();
        }
    }
}

} // namespace

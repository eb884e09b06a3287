// A small IVS plant end to end: its recorded query results (written by hand after the set's
// statements, in tests/erp/ivs/plant) load through the central loader without any database, the
// plan simulates and shows in the resource chart (left as a picture in the build folder), and
// its write-back sends the statement ExportAG with the bound values of every operation in one
// transaction, through a connection that records instead of sending (and, where a commit's
// answer is lost, to the test's PostgreSQL server).
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "erp/ivs/exportIVS.h"
#include "erp/postgresOdbc.h"
#include "erp/sql/mssqlConnection.h"
#include "erp/sql/transactionWrite.h"
#include "erp/sqlERPDatabasePaths.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "session/headlessHost.h"
#include "session/mainObjects.h"
#include "session/runs/simRunControl.h"
#include "session/session.h"
#include "support/erp/recordingConnection.h"
#include "support/fixedClock.h"
#include "support/scriptedDialogs.h"
#include "support/scriptedLoginPrompt.h"
#include "support/sessionFixture.h"
#include "support/views/chartPicture.h"
#include "support/views/recordingPaintDevice.h"
#include "views/resource/chartRessource.h"

#include <QDir>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

using Kind = TSqlRecordedCall::Kind;

// Passes every call on to a connection the test keeps, so that it can be read after the
// export has let go of its connection.
class Forwarding final : public TSqlConnection {
public:
    explicit Forwarding(TSqlConnection& target) : target_(target) {}
    std::unique_ptr<TSqlRows> Query(const QString& sql, const TSqlParams& params) override {
        return target_.Query(sql, params);
    }
    void Execute(const QString& sql, const TSqlParams& params) override {
        target_.Execute(sql, params);
    }
    void ExecuteBatch(const QString& sql, std::span<const TSqlParams> rows) override {
        target_.ExecuteBatch(sql, rows);
    }
    void BeginTransaction() override { target_.BeginTransaction(); }
    void Commit() override { target_.Commit(); }
    void Rollback() override { target_.Rollback(); }

private:
    TSqlConnection& target_;
};

class RecordingConnector final : public TSqlConnector {
public:
    explicit RecordingConnector(TSqlRecordingConnection& connection, QString failure = {})
        : connection_(connection), failure_(std::move(failure)) {}
    std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin& login) override {
        logins.push_back(login);
        if (!failure_.isEmpty())
            throw ESqlError(failure_);
        return std::make_unique<Forwarding>(connection_);
    }
    std::vector<TOdbcLogin> logins;

private:
    TSqlRecordingConnection& connection_;
    QString failure_;
};

std::vector<Kind> Kinds(const TSqlRecordingConnection& connection) {
    std::vector<Kind> kinds;
    for (const TSqlRecordedCall& call : connection.Calls())
        kinds.push_back(call.kind);
    return kinds;
}

double Minutes(double days) {
    return std::round(days * 1440 * 1000) / 1000;
}

class IVSPlant : public testing::Test {
protected:
    IVSPlant() {
        TConfig& config = session.objects().mutableConfig();
        config.ERPtype = TviewerERPType::erpIVS;
        config.ERPIVSSQL->ServerName = "ivs-sql";
        config.ERPIVSSQL->DatabaseName = "IVS.Werk";
        config.ERPIVSSQL->Password = "kobalt7";
        auto connector = std::make_unique<RecordingConnector>(database);
        connector_ = connector.get();
        auto prompt = std::make_unique<ScriptedLoginPrompt>();
        prompt_ = prompt.get();
        session.objects().BindERPDatabasePaths(
            std::make_unique<TviewerSqlERPDatabasePaths>(std::move(prompt), std::move(connector)));
    }

    // The plant replayed from its recordings.
    TviewerLoadOutcome Load() {
        TviewerOpenDataSetArgs args;
        args.importType = TviewerImportType::vitIVS;
        args.mode = int(TviewerSQLDebugMode::vsdDebugImport);
        args.fileName = QStringLiteral(VIEWER_IVS_PLANT_FOLDER) + "/Orders.20250303060000.esd";
        args.silent = true;
        return session.OpenDataSet(args);
    }

    TviewerData& data() { return session.objects().data(); }
    TConfig& config() { return session.objects().mutableConfig(); }
    TviewerDataAG& Operation(const char* key) {
        TviewerDataAG* operation = data().Arbeitsgaenge->GetItemByOrigID(key);
        EXPECT_TRUE(operation) << key;
        return *operation;
    }

    TestProgramFolder program;
    TviewerHeadlessHost host;
    TviewerSession session{program.SettingsFile(), host, nullptr};
    TSqlRecordingConnection database;
    RecordingConnector* connector_ = nullptr;
    ScriptedLoginPrompt* prompt_ = nullptr;
};

// The operations whose bars the resource chart paints within a resource's line, by operation:
// the resource's key.
std::map<QString, QString> OperationsPaintedOnLines(TviewerChartRessource& chart) {
    RecordingPaintDevice bars;
    RecordingPaintDevice titles;
    {
        QPainter chartPainter(&bars);
        QPainter infoPainter(&titles);
        TviewerPagePainters page{chartPainter, infoPainter};
        chart.PaintPage(page);
    }
    const std::vector<PaintCall> rects = bars.Calls(PaintCall::Kind::Rect);
    std::map<QString, QString> shown;
    for (const TviewerChartLine* line : chart.lines) {
        const int top = line->StartY - chart.startY;
        for (const TviewerChartAG* bar : line->AGs) {
            const bool painted = std::ranges::any_of(rects, [&](const PaintCall& call) {
                return std::abs(call.rect.left() - (bar->StartX - chart.startX)) <= 1 &&
                       call.rect.top() >= top && call.rect.bottom() <= top + line->Height;
            });
            if (painted)
                shown[bar->origAG->originalID] =
                    static_cast<const TviewerChartLineRessource*>(line)->origRessource->originalID;
        }
    }
    return shown;
}

} // namespace

TEST_F(IVSPlant, LoadsFromItsRecordingsWithoutADatabase) {
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    EXPECT_TRUE(connector_->logins.empty());
    EXPECT_EQ(data().Kunden->Count(), 3);
    // The operation of an order not read is left out; the order without operations goes.
    EXPECT_EQ(data().Arbeitsgaenge->Count(), 4);
    EXPECT_EQ(data().Auftraege->Count(), 2);
    EXPECT_FALSE(data().Auftraege->GetItemByOrigID("102"));

    // Two orders of one item share it, and the item list issues its IDs without a gap.
    const TviewerDataAuftrag* first = data().Auftraege->GetItemByOrigID("100");
    const TviewerDataAuftrag* second = data().Auftraege->GetItemByOrigID("101");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Artikel, second->Artikel);
    EXPECT_EQ(first->Artikel->Einheit, "Stk");
    EXPECT_EQ(data().Artikel->GetItemByOrigID("B-2")->ID, first->Artikel->ID + 1);
    EXPECT_EQ(first->Kunde->name, "Müller GmbH");
    EXPECT_EQ(first->Liefertermin, EncodeDate(2025, 3, 10) + EncodeTime(16, 0, 0));

    // Target 90 minutes for 3 units on 10 units: 30 minutes each, 300 in all.
    const TviewerDataAG& turning = Operation("1000");
    EXPECT_EQ(Minutes(turning.Einzelzeit), 30);
    EXPECT_EQ(Minutes(turning.t_e), 300);
    EXPECT_EQ(Minutes(turning.t_r), 30);
    EXPECT_EQ(Minutes(Operation("1001").t_e), 10 * 2 * 60);       // hours
    EXPECT_EQ(Minutes(Operation("1002").Einzelzeit), 50 * 0.6);   // hundredths of an hour
    EXPECT_EQ(Minutes(Operation("1003").Einzelzeit), 0.5 * 1440); // days
    EXPECT_EQ(Operation("1001").TimingExtras().Angestempelt,
              EncodeDate(2025, 3, 3) + EncodeTime(7, 0, 0));
    EXPECT_EQ(Operation("1002").TimingExtras().Angestempelt, 0); // a booking before 1982 is none

    // The unknown machine 99 leaves its operation on the pseudo resource.
    const TviewerDataRessource* pseudo = data().Ressourcen->pseudoResource;
    ASSERT_TRUE(pseudo);
    EXPECT_EQ(pseudo->originalID, "VORLIX_PSEUDO");
    EXPECT_EQ(pseudo->capaType, TRessourceCapacityType::rctUnlimitedCapacity);
    EXPECT_EQ(Operation("1002").MainResource(), pseudo);
    EXPECT_EQ(data().Ressourcen->GetItemByOrigID("20")->Anzahl, 2);
    EXPECT_EQ(data().Ressourcen->GetItemByOrigID("20")->DisplayLine, 3);
    EXPECT_EQ(first->AGs().size(), 2);
    EXPECT_EQ(first->AGs()[0]->originalID, "1000");
}

TEST_F(IVSPlant, TheResourceChartShowsEveryOperationOnItsResource) {
    // Planned from the morning the plant was recorded, so that the page shows its days.
    const FixedClock clock(EncodeDate(2025, 3, 3) + EncodeTime(6, 0, 0));
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    ASSERT_TRUE(session.RunSimulation(simRunMode::full, true));
    TviewerChartRessource chart(data(), TviewerChartStyle::FromConfig(config()), nullptr, 100);
    // The whole plan on one page.
    chart.ReCreate(1800 / std::max(1.0, data().maxAGEnd - data().minAGStart));
    chart.SetSegmentLevel();
    chart.CreateLines();

    EXPECT_EQ(OperationsPaintedOnLines(chart),
              (std::map<QString, QString>{
                  {"1000", "10"}, {"1001", "20"}, {"1002", "VORLIX_PSEUDO"}, {"1003", "10"}}));
    chart.DrawChart();
    chart.DrawInfoHead(-1);
    QDir(VIEWER_ERP_OUTPUT_FOLDER).mkpath(".");
    EXPECT_TRUE(ComposeChartPicture(chart).save(QStringLiteral(VIEWER_ERP_OUTPUT_FOLDER) +
                                                "/ivsPlantResourceChart.png"));
}

TEST_F(IVSPlant, ALoginAskedAtEveryConnectionIsUsedOrEndsTheWorkWhenCancelled) {
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    config().ERPIVSSQL->authType = TviewerAuthType::vatAlwaysAsk;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    // Cancelled: the plan stays, nothing is sent, and the write-back says why in one box.
    TviewerOpenDataSetArgs args;
    args.importType = TviewerImportType::vitIVS;
    args.silent = true;
    EXPECT_EQ(session.OpenDataSet(args), TviewerLoadOutcome::cancelled);
    EXPECT_EQ(data().Arbeitsgaenge->Count(), 4);
    EXPECT_FALSE(session.ExportIVS());
    EXPECT_EQ(prompt_->shown, 2);
    EXPECT_TRUE(connector_->logins.empty());
    EXPECT_TRUE(database.Calls().empty());
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Die Anmeldung am Datenbank-Server ivs-sql wurde abgebrochen.");
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtInformation);

    // Entered: the connection logs in as entered, not as stored.
    prompt_->answers.push_back(TviewerCredentials{"planer", "geheim"});
    EXPECT_TRUE(session.ExportIVS());
    ASSERT_EQ(connector_->logins.size(), 1u);
    EXPECT_EQ(connector_->logins[0].username, "planer");
    EXPECT_EQ(connector_->logins[0].password, "geheim");
}

TEST_F(IVSPlant, SwitchesDecideThePseudoResourceEmptyOrdersAndTheReadBack) {
    config().ERPIVSusePseudoResource = false;
    config().ERPIVSdelEmptyOrders = false;
    config().ERPIVSupdateAG = true;
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    EXPECT_FALSE(data().Ressourcen->pseudoResource);
    EXPECT_EQ(data().Ressourcen->Count(), 2);
    EXPECT_TRUE(data().Auftraege->GetItemByOrigID("102"));
    // UpdateAG moved the operation without machine onto machine 20 alone, with its times.
    const TviewerDataAG& moved = Operation("1002");
    ASSERT_EQ(moved.RessourceMaschine().size(), 1);
    EXPECT_EQ(moved.MainResource()->originalID, "20");
    EXPECT_EQ(Minutes(moved.t_e), 120);
    EXPECT_EQ(Minutes(moved.t_r), 10);
}

TEST_F(IVSPlant, SimulatesAndWritesEveryOperationBackInOneTransaction) {
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    ASSERT_TRUE(session.RunSimulation(simRunMode::full, true));
    config().ERPIVSclearExportTable = true;
    ASSERT_TRUE(session.ExportIVS());

    ASSERT_EQ(connector_->logins.size(), 1u);
    EXPECT_EQ(connector_->logins[0].server, "ivs-sql");
    EXPECT_EQ(Kinds(database), (std::vector<Kind>{Kind::execute, Kind::begin, Kind::execute,
                                                  Kind::batch, Kind::commit}));
    EXPECT_EQ(database.Calls()[0].sql, "USE [IVS_Werk]");
    EXPECT_EQ(database.Calls()[2].sql, "DELETE FROM [IVS_Werk].[dbo].[VORLIX_RESULT]");
    const TSqlRecordedCall& batch = database.Calls()[3];
    EXPECT_EQ(batch.sql, "SET DATEFORMAT ymd\n"
                         "INSERT INTO [IVS_Werk].[dbo].[VORLIX_RESULT]\n"
                         "(OPSEQUENCEID, ABASID, START, END,\n"
                         "MACHINEID, ABASMACHINEID, MACHINEGROUPATTERN,\n"
                         "TARGETTIME, SETUPTIME)\n"
                         "VALUES (:originalID, :erpID, :startTime, :stopTime,\n"
                         ":resID, :erpResID, :resGroupID,\n"
                         ":procTime, :setupTime)");
    ASSERT_EQ(batch.rows.size(), 4u);
    const TviewerDataAG& turning = Operation("1000");
    EXPECT_EQ(batch.rows[0], (TSqlParams{{"originalID", TSqlValue::Integer(1000)},
                                         {"erpID", TSqlValue::Text("")},
                                         {"startTime", TSqlValue::DateTime(turning.StartIst)},
                                         {"stopTime", TSqlValue::DateTime(turning.resultEndTime)},
                                         {"resID", TSqlValue::Integer(10)},
                                         {"erpResID", TSqlValue::Text("")},
                                         {"resGroupID", TSqlValue::Text("")},
                                         {"procTime", TSqlValue::Float(turning.t_e * 1440)},
                                         {"setupTime", TSqlValue::Float(turning.t_r * 1440)}}));
    EXPECT_GT(turning.StartIst, 0);
    // The pseudo resource's key is no number.
    EXPECT_EQ(batch.rows[2][4].value, TSqlValue::Integer(0));
}

TEST_F(IVSPlant, ALongWriteBackShowsTheProgressBarForItsRows) {
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    for (int added = 0; added < rowsPerWriteStep; ++added)
        data().Arbeitsgaenge->AppendUnsorted(
            std::make_unique<TviewerDataAG>(data().Arbeitsgaenge.get()));
    // The bar's maxima, and whether it is hidden at the end; heard while watcher lives. Its
    // moves reach the display throttled, by time: the steps are checked with the write.
    QList<int> maxima;
    bool shown = false;
    const QObject watcher;
    QObject::connect(&viewerLog(), &Tviewer_log::progressShown, &watcher, [&](int max) {
        maxima << max;
        shown = true;
    });
    QObject::connect(&viewerLog(), &Tviewer_log::progressHidden, &watcher, [&] { shown = false; });

    ASSERT_TRUE(session.ExportIVS());
    EXPECT_EQ(maxima, QList<int>{rowsPerWriteStep + 4});
    EXPECT_FALSE(shown);
}

TEST_F(IVSPlant, AFailedRowWritesNothingNamesTheOperationAndKeepsTheMarks) {
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    config().ERPIVSexportManualOnly = true;
    Operation("1001").manualEdit = true;
    Operation("1003").manualEdit = true;
    database.FailWhere("originalID", TSqlValue::Integer(1003),
                       "Verletzung der PRIMARY KEY-Einschränkung");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_FALSE(session.ExportIVS());
    EXPECT_EQ(Kinds(database),
              (std::vector<Kind>{Kind::execute, Kind::begin, Kind::batch, Kind::rollback}));
    EXPECT_EQ(database.Calls()[2].rows.size(), 2u); // the marked operations only
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Beim Export in die IVS/ISGUS-Datenbank ist ein Fehler aufgetreten.\n\r\r\r"
              "Fehlermeldung\n\rArbeitsgang 1003: Verletzung der PRIMARY KEY-Einschränkung");
    EXPECT_TRUE(Operation("1001").manualEdit);

    database.FailWhere("originalID", TSqlValue::Integer(-1), "");
    EXPECT_TRUE(session.ExportIVS());
    EXPECT_FALSE(Operation("1001").manualEdit);
}

// A commit whose answer is lost may have stayed: against the test's PostgreSQL server behind a
// proxy that lets the commit through and loses its answer, the planner's cancel ends the wait,
// the box says that whether IVS holds the operations is unknown, the server holds them all the
// same, and the marks stay for the next write-back.
TEST_F(IVSPlant, ACommitWhoseAnswerIsLostIsReportedAsUnknownAndKeepsTheMarks) {
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    ASSERT_TRUE(ScratchServer());
    const std::unique_ptr<TPgDatabase> direct = ConnectToScratchServer();
    direct->Query("CREATE TABLE ivs_commit_lost (opsequenceid integer, abasid text, start_time "
                  "timestamp, end_time timestamp, machineid integer, abasmachineid text, "
                  "machinegroup text, targettime double precision, setuptime double precision)",
                  {}, {});
    // The set's statement in the server's language, as a planner may configure it.
    config().ERPIVSSQL->DatabaseName = "IVS";
    config().ERPIVSSQL->ExportAG.SetLines(
        {"INSERT INTO ivs_commit_lost VALUES (:originalID, :erpID, :startTime, :stopTime, "
         ":resID, :erpResID, :resGroupID, :procTime, :setupTime)"});
    CommitAnswerLost server;
    session.objects().BindERPDatabasePaths(std::make_unique<TviewerSqlERPDatabasePaths>(
        std::make_unique<ScriptedLoginPrompt>(),
        std::make_unique<CommitAnswerLostConnector>(server)));
    config().ERPIVSexportManualOnly = true;
    Operation("1001").manualEdit = true;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_FALSE(session.ExportIVS());
    EXPECT_GT(server.HeldBack(), 0) << "the commit's answer came back";
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.endsWith(
        "Ob die Arbeitsgänge in die IVS/ISGUS-Datenbank geschrieben wurden, ist unbekannt: Die "
        "Antwort der Datenbank auf das Festschreiben ist nicht angekommen. Fehler: Das Warten auf "
        "den Datenbank-Server wurde abgebrochen."))
        << dialogs.Questions()[0].text.toStdString();
    EXPECT_TRUE(Operation("1001").manualEdit);
    EXPECT_EQ(direct->Query("SELECT opsequenceid FROM ivs_commit_lost", {}, {})->Value(0, 0),
              "1001");
}

TEST_F(IVSPlant, AnUnreachableServerLeavesAnEmptyPlanAndOneBoxWithoutThePassword) {
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    session.objects().BindERPDatabasePaths(std::make_unique<TviewerSqlERPDatabasePaths>(
        std::make_unique<ScriptedLoginPrompt>(),
        std::make_unique<RecordingConnector>(
            database, "Unable to connect: Adaptive Server is unavailable or does not exist")));
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    TviewerOpenDataSetArgs args;
    args.importType = TviewerImportType::vitIVS;
    args.silent = true;
    EXPECT_EQ(session.OpenDataSet(args), TviewerLoadOutcome::failed);
    EXPECT_EQ(data().Arbeitsgaenge->Count(), 0);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    const QString box = dialogs.Questions()[0].text;
    EXPECT_TRUE(box.contains("Es konnte keine Verbindung zum MSSQL-Server ivs-sql"))
        << box.toStdString();
    EXPECT_TRUE(box.contains("Adaptive Server is unavailable"));
    EXPECT_FALSE(box.contains("kobalt7"));
}

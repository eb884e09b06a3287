// A small NAV plant of two companies end to end: its recorded query results (written by hand
// after the set's statements, in tests/erp/nav/plant) load through the central loader without
// a database, the plan simulates and its resource chart is left as a picture; the import's
// modes, an unreachable company and failures that name their statement and row.
#include "data/calendar/dataCalendar.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataAltRes.h"
#include "data/resource/dataResource.h"
#include "erp/nav/import/navJobImport.h"
#include "erp/nav/import/navJobRelation.h"
#include "erp/nav/import/navPurchases.h"
#include "erp/nav/navRows.h"
#include "erp/nav/requests/navOrderUpdate.h"
#include "erp/nav/writeBack/navExportStatements.h"
#include "erp/postgresOdbc.h"
#include "erp/sql/mssqlConnection.h"
#include "erp/sql/rowsetFile.h"
#include "erp/sql/vorlixADOQuery.h"
#include "erp/sqlERPDatabasePaths.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "session/headlessHost.h"
#include "session/mainObjects.h"
#include "session/runs/simRunControl.h"
#include "session/session.h"
#include "support/erp/recordingConnection.h"
#include "support/exchange/goldenFiles.h"
#include "support/fixedClock.h"
#include "support/inProcessNavQueues.h"
#include "support/logLineCapture.h"
#include "support/loopbackHttpServer.h"
#include "support/manualTimers.h"
#include "support/memoryRows.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"
#include "support/tempFolder.h"
#include "support/views/chartPicture.h"
#include "support/warningCapture.h"
#include "views/resource/chartRessource.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <tuple>

namespace {

const QString plantFolder = QStringLiteral(VIEWER_NAV_PLANT_FOLDER);
const QString stamp = QStringLiteral("20261214060000");

QString PlantFile(const QString& name) {
    return plantFolder + u'/' + name + u'.' + stamp + QStringLiteral(".esd");
}

// The record names a full import reads in order with the plant's settings.
const QStringList fullImportFiles{"Calendar",
                                  "Holiday",
                                  "Departments",
                                  "ResourceWorkCenters",
                                  "ResourceMachineCenters",
                                  "CalendarEntries",
                                  "Customers",
                                  "SetupCode",
                                  "ItemCategories",
                                  "Orders",
                                  "Operations",
                                  "PurchaseProposal",
                                  "PurchaseOrders",
                                  "SalesOrders",
                                  "OrderDependency"};

// A NAV server that answers the statements of one company with the plant's recorded results,
// in the order the import asks, and keeps what it was sent.
class PlantServer final : public TSqlConnection {
public:
    PlantServer(QStringList files, QStringList& sent) : files_(std::move(files)), sent_(sent) {}
    std::unique_ptr<TSqlRows> Query(const QString& sql, const TSqlParams&) override {
        sent_.append(sql);
        // The company has the table of job relations.
        if (sql.contains("INFORMATION_SCHEMA.TABLES"))
            return std::make_unique<TMemoryRows>(std::vector<TSqlColumn>{{"TABLE_NAME"}},
                                                 std::vector<std::vector<TSqlValue>>{{{}}});
        return std::make_unique<TRowsetFileRows>(files_.value(next_++));
    }
    void Execute(const QString& sql, const TSqlParams&) override { sent_.append(sql); }
    void ExecuteBatch(const QString&, std::span<const TSqlParams>) override {}
    void BeginTransaction() override {}
    void Commit() override {}
    void Rollback() override {}

private:
    QStringList files_;
    int next_ = 0;
    QStringList& sent_;
};

// The connection of a write-back: every call goes to the recording connection the test reads.
class WriteBackServer final : public TSqlConnection {
public:
    explicit WriteBackServer(TSqlRecordingConnection& recorded) : recorded_(recorded) {}
    std::unique_ptr<TSqlRows> Query(const QString& sql, const TSqlParams& params) override {
        return recorded_.Query(sql, params);
    }
    void Execute(const QString& sql, const TSqlParams& params) override {
        recorded_.Execute(sql, params);
    }
    void ExecuteBatch(const QString& sql, std::span<const TSqlParams> rows) override {
        recorded_.ExecuteBatch(sql, rows);
    }
    void BeginTransaction() override { recorded_.BeginTransaction(); }
    void Commit() override { recorded_.Commit(); }
    void Rollback() override { recorded_.Rollback(); }

private:
    TSqlRecordingConnection& recorded_;
};

class PlantConnector final : public TSqlConnector {
public:
    std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin& login) override {
        servers.append(login.server);
        if (login.server == unreachable)
            throw ESqlError("Adaptive Server is unavailable or does not exist");
        if (const TRealServer real = realServerOf.value(login.server))
            return real(WaitRules());
        if (TSqlRecordingConnection* own = writeBackOf.value(login.server))
            return std::make_unique<WriteBackServer>(*own);
        if (writeBack)
            return std::make_unique<WriteBackServer>(*writeBack);
        return std::make_unique<PlantServer>(files, sent);
    }
    // A connection to a real server, waiting by the job's rules.
    using TRealServer = std::function<std::unique_ptr<TSqlConnection>(TSqlWaitRules)>;
    TSqlRecordingConnection* writeBack = nullptr;        // set: connections write back into it
    QMap<QString, TSqlRecordingConnection*> writeBackOf; // a server's own, before writeBack
    QMap<QString, TRealServer> realServerOf;             // before both
    QString unreachable;
    QStringList files; // the results of the company that answers
    QStringList servers;
    QStringList sent;
};

// A schedule is feasible when no resource of limited capacity runs more operations at once than
// it has units, and every successor starts and ends no earlier than its predecessor (a successor
// may overlap its predecessor by the send-ahead quantity).
void ExpectFeasible(const TviewerData& data) {
    for (const TviewerDataRessource* resource : *data.Ressourcen) {
        if (resource->capaType != TRessourceCapacityType::rctLimitedCapacity)
            continue;
        std::vector<std::pair<TDateTime, int>> changes;
        for (const TviewerDataAG* operation : resource->AGs())
            if (operation->MainResource() == resource &&
                operation->resultEndTime > operation->StartIst) {
                changes.emplace_back(operation->StartIst, 1);
                changes.emplace_back(operation->resultEndTime, -1);
            }
        std::sort(changes.begin(), changes.end());
        int running = 0;
        for (const auto& [at, change] : changes) {
            running += change;
            EXPECT_LE(running, std::max(1, resource->Anzahl))
                << resource->originalID.toStdString() << " at " << at;
        }
    }
    for (const TviewerDataAG* operation : *data.Arbeitsgaenge)
        for (const TviewerDataAG* successor : operation->succAGList()) {
            EXPECT_GE(successor->StartIst, operation->StartIst)
                << successor->originalID.toStdString();
            EXPECT_GE(successor->resultEndTime, operation->resultEndTime)
                << successor->originalID.toStdString();
        }
}

class NavPlant : public testing::Test {
protected:
    NavPlant() {
        TConfig& c = config();
        c.ERPtype = TviewerERPType::erpNavision;
        TviewerNavisionSQLs& set = *c.navisionSQL;
        set.ServerName = "nav-zentrale";
        set.DatabaseName = "NAV";
        set.MandantName = "Zentrale";
        set.useMultimandant = true;
        set.altMandantList.AddFromString("serverName:nav-nord;databaseName:NAV;mandantName:Nord");
        set.altMandantList.AddFromString("serverName:nav-sued;databaseName:NAV;mandantName:Sued");
        auto connector = std::make_unique<PlantConnector>();
        connector_ = connector.get();
        for (const QString& name : fullImportFiles)
            connector_->files << PlantFile(name + "__0");
        session.objects().BindERPDatabasePaths(std::make_unique<TviewerSqlERPDatabasePaths>(
            std::make_unique<TviewerDeclinedLoginPrompt>(), std::move(connector)));
    }

    TviewerLoadOutcome Load(TviewerOpenDataSetArgs args = {}) {
        args.importType = args.importType == TviewerImportType::vitStandard30
                              ? TviewerImportType::vitNavision
                              : args.importType;
        if (args.fileName.isEmpty()) {
            args.mode = int(TviewerSQLDebugMode::vsdDebugImport);
            args.fileName = PlantFile("Operations");
        }
        args.silent = true;
        return session.OpenDataSet(args);
    }

    TviewerData& data() { return session.objects().data(); }
    TConfig& config() { return session.objects().mutableConfig(); }
    // The plant read live from the plant server instead of its recordings.
    TviewerLoadOutcome LoadLive() {
        TviewerOpenDataSetArgs live;
        live.fileName = "-";
        live.mode = 0;
        return Load(live);
    }
    TviewerDataAG& Operation(const QString& key) {
        TviewerDataAG* operation = data().Arbeitsgaenge->GetItemByOrigID(key);
        EXPECT_TRUE(operation) << key.toStdString();
        return *operation;
    }
    TviewerDataRessource& Resource(const QString& key) {
        TviewerDataRessource* resource = data().Ressourcen->GetItemByOrigID(key);
        EXPECT_TRUE(resource) << key.toStdString();
        return *resource;
    }

    FixedClock clock{EncodeDate(2026, 12, 14) + EncodeTime(6, 0, 0)};
    TestProgramFolder program;
    TviewerHeadlessHost host;
    TviewerSession session{program.SettingsFile(), host, nullptr};
    PlantConnector* connector_ = nullptr;
};

TEST_F(NavPlant, TwoCompaniesLoadFromTheirRecordingsWithoutADatabase) {
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    EXPECT_TRUE(connector_->servers.isEmpty());
    // The simulated order of company 0 is not read.
    EXPECT_EQ(data().Auftraege->Count(), 20);
    EXPECT_EQ(data().Arbeitsgaenge->Count(), 46);
    EXPECT_EQ(data().Ressourcen->Count(), 10);
    EXPECT_FALSE(data().Auftraege->GetItemByOrigID("0__FA-012__10000__0"));

    // The same NAV numbers in both companies, told apart by the company index.
    TviewerDataRessource& north = Resource("1__M-110__0");
    TviewerDataRessource& south = Resource("1__M-110__1");
    EXPECT_EQ(north.name, "Drehmaschine 1");
    EXPECT_EQ(south.name, "Drehautomat");
    EXPECT_EQ(north.mandantIdx, 0);
    EXPECT_EQ(south.mandantIdx, 1);
    EXPECT_EQ(north.upperRes(), &Resource("0__100__0"));
    EXPECT_EQ(Resource("0__100__0").lowerResList().size(), 2);
    EXPECT_EQ(Resource("1__M-210__0").Anzahl, 2); // 2.5 units, halves to even

    // Shift plans per company, the holiday of company 0, the night entry of M-110.
    EXPECT_EQ(data().Perioden->Count(), 3);
    ASSERT_EQ(north.Perioden.Count(), 1);
    EXPECT_EQ(north.Perioden[0]->Intervalls.Count(), 10);
    ASSERT_EQ(data().Betriebskalender->Count(), 1);
    const TviewerDataZuAbschlag& holiday = *(*data().Betriebskalender)[0];
    EXPECT_EQ(holiday.from, EncodeDate(2026, 12, 24) + EncodeTime(6, 0, 0));
    EXPECT_EQ(holiday.till, EncodeDate(2026, 12, 24) + EncodeTime(22, 0, 0));
    EXPECT_FALSE(holiday.aktiv);
    EXPECT_GT(north.ZuAbSchlaege.Count(), 0);
    EXPECT_EQ(Resource("1__M-120__0").ZuAbSchlaege.Count(), 0);

    // One order: three routing lines linked by their next operation, with setup, transport
    // and the send-ahead quantity of the first.
    const TviewerDataAuftrag& order = *data().Auftraege->GetItemByOrigID("2__FA-001__10000__0");
    ASSERT_EQ(order.AGs().size(), 3);
    EXPECT_EQ(order.Kunde->name, "Müller GmbH");
    EXPECT_EQ(order.Artikel->originalID, "A-1000__0");
    const TviewerDataAG& first = Operation("2__FA-001__10000__R-A-1000__10__0");
    const TviewerDataAG& second = Operation("2__FA-001__10000__R-A-1000__20__0");
    EXPECT_EQ(first.MainResource(), &north);
    EXPECT_EQ(second.MainResource()->originalID, "1__M-120__0");
    EXPECT_EQ(first.succAGList(), QList<TviewerDataAG*>{const_cast<TviewerDataAG*>(&second)});
    EXPECT_EQ(NavMinutes(first.t_r), 30);
    EXPECT_EQ(NavMinutes(first.t_e), 60);
    EXPECT_EQ(NavMinutes(first.TransportLiegezeit), 60);
    EXPECT_EQ(first.Seldom().Uebergabemenge, 5);
    EXPECT_EQ(first.StartIst, EncodeDate(2026, 12, 14) + EncodeTime(6, 0, 0));
    EXPECT_EQ(first.mandantIdx, 0);
    // Partly done: 13 of 15 pieces open, setup counts as done.
    const TviewerDataAG& started = Operation("3__FA-002__10000__R-A-2000__10__0");
    EXPECT_EQ(started.offeneMenge, 13);
    EXPECT_EQ(NavMinutes(started.t_e), 13 * 7);
    EXPECT_EQ(started.t_r, 0);
    // A column of the routing lines that the program does not know is a user-defined property,
    // declared once for both companies.
    const TviewerDataAGList& operations = *data().Arbeitsgaenge;
    EXPECT_EQ(operations.additionalPropertyName, QStringList{"Schicht"});
    const TviewerDataAG& southern = Operation("2__FA-001__10000__R-A-1000__10__1");
    EXPECT_EQ(southern.additionalProperty(), QStringList{"Süd"});
    // Purchases find the item of the orders or bring their own.
    ASSERT_EQ(data().Bestellungen->Count(), 3);
    const TviewerDataBestellung& steel =
        *data().Bestellungen->GetItemByOrigID("39__1__EK-100__10000__0");
    EXPECT_EQ(steel.Artikel, order.Artikel);
    EXPECT_EQ(steel.offeneMenge, 30);
    EXPECT_EQ(steel.StopSoll, EncodeDate(2026, 12, 16));
    EXPECT_EQ(data().Bestellungen->GetItemByOrigID("39__1__EK-101__10000__0")->Artikel->name,
              "Rohling");
    // Built-in order statuses, keyed without company.
    EXPECT_EQ(order.Status->originalID, "2");
    EXPECT_EQ(data().Auftragsstati->Count(), 4);
}

TEST_F(NavPlant, ReservationsLinkSuppliesToTheirConsumers) {
    WarningCapture warnings;
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    TviewerData& plan = data();
    const auto order = [&](const char* key) { return plan.Auftraege->GetItemByOrigID(key); };
    const auto purchase = [&](const char* key) { return plan.Bestellungen->GetItemByOrigID(key); };
    // The customer line is served by two orders, each covering its share.
    TviewerDataKundenAuftrag& line = *plan.Kundenauftraege->GetItemByOrigID("1__VK-1__10000__0");
    EXPECT_EQ(line.Kunde->name, "Müller GmbH");
    EXPECT_EQ(line.SubProcesses(), (QList<TviewerDataProzess*>{order("2__FA-001__10000__0"),
                                                               order("2__FA-004__10000__0")}));
    ASSERT_EQ(line.BedarfList.Count(), 1);
    const TviewerDataBedarf& demand = *line.BedarfList[0];
    EXPECT_EQ(demand.menge, 35);
    EXPECT_EQ(demand.BedarfsdeckerMenge()[0], 10);
    EXPECT_EQ(demand.BedarfsdeckerMenge()[1], 25);
    // A purchase and a proposal cover the requirements of the first operations of two orders.
    TviewerDataBestellung& castings = *purchase("39__1__EK-101__10000__0");
    TviewerDataBestellung& proposal = *purchase("246__BV__STD__10000__0");
    EXPECT_EQ(proposal.Beschaffungsstatus, 0);
    EXPECT_EQ(proposal.Artikel, castings.Artikel);
    EXPECT_EQ(Operation("3__FA-002__10000__R-A-2000__10__0").SubProcesses(),
              QList<TviewerDataProzess*>{&castings});
    EXPECT_EQ(Operation("3__FA-003__10000__R-A-3000__10__0").SubProcesses(),
              QList<TviewerDataProzess*>{&proposal});
    EXPECT_EQ(Operation("3__FA-002__10000__R-A-2000__10__0").BedarfList[0]->originalID,
              "3__FA-002__10000__0__10000");
    // An order supplies the operation of another order that its routing link code names.
    EXPECT_EQ(Operation("3__FA-005__10000__R-A-2000__20__0").SubProcesses(),
              QList<TviewerDataProzess*>{order("3__FA-006__10000__0")});
    EXPECT_TRUE(Operation("3__FA-005__10000__R-A-2000__10__0").SubProcesses().isEmpty());
    // A reservation of a purchase the plan does not hold links nothing and says so.
    EXPECT_TRUE(Operation("2__FA-007__10000__R-A-1000__10__0").SubProcesses().isEmpty());
    bool warned = false;
    for (int i = 0; i < warnings.list.Count(); ++i)
        warned = warned || (warnings.list[i].logMessage.contains("2__FA-007__10000__0") &&
                            warnings.list[i].logMessage.contains("39__1__EK-999__10000__0"));
    EXPECT_TRUE(warned);
}

TEST_F(NavPlant, ToolsByProductsAlternativesAndSetupTimesReachTheLoadedPlan) {
    config().NavisionQueryFM = true;
    config().NavisionQueryByProducts = true;
    config().NavisionQueryAltRes = true;
    config().NavisionQuerySetupMatrix = true;
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    // An active tool joins the operation, an inactive one is only offered.
    TviewerDataRessource& testing = Resource("0__400__0");
    EXPECT_TRUE(
        Operation("2__FA-001__10000__R-A-1000__10__0").RessourceMaschine().contains(&testing));
    EXPECT_TRUE(testing.AGs().contains(&Operation("2__FA-001__10000__R-A-1000__10__0")));
    const TviewerDataAG& inactive = Operation("3__FA-002__10000__R-A-2000__10__0");
    EXPECT_EQ(inactive.Seldom().alternativeTools,
              QList<TviewerDataRessource*>{&Resource("0__300__0")});
    // The alternative resource with its own run time: 3 minutes a piece, 25 pieces.
    const TviewerDataAG& offered = Operation("2__FA-004__10000__R-A-1000__10__0");
    ASSERT_TRUE(offered.alternativeRes());
    ASSERT_EQ(offered.alternativeRes()->Count(), 1);
    const TviewerDataAltRes& alternative = *(*offered.alternativeRes())[0];
    EXPECT_EQ(alternative.Resources, QList<TviewerDataRessource*>{&testing});
    EXPECT_EQ(NavMinutes(alternative.t_e), 75);
    EXPECT_EQ(NavMinutes(alternative.t_r), 20);
    EXPECT_EQ(offered.allowChangeResource, TviewerChangeResource::vcrAltResList);
    EXPECT_TRUE(data().altResHavingAltTimes);
    // The setup matrix statement gives a machine its setup time.
    EXPECT_EQ(NavMinutes(Resource("1__M-120__0").Ruestzeit), 15);
    // The second line of production order FA-008 (company 1) is the by-product of its first.
    TviewerDataAuftrag* main = data().Auftraege->GetItemByOrigID("3__FA-008__10000__1");
    TviewerDataAuftrag* byProduct = data().Auftraege->GetItemByOrigID("3__FA-008__20000__1");
    ASSERT_TRUE(main);
    ASSERT_TRUE(byProduct);
    EXPECT_EQ(main->OrderSeldom().Kuppelprodukte, QList<TviewerDataAuftrag*>{byProduct});
    EXPECT_EQ(main->OrderSeldom().byProductOrderOrigIDList, QStringList{"3__FA-008__20000__1"});
    EXPECT_TRUE(byProduct->OrderSeldom().Kuppelprodukte.isEmpty());
    ASSERT_TRUE(session.RunSimulation(simRunMode::full, true));
    ExpectFeasible(data());
}

TEST_F(NavPlant, AJobHandsItsStructureOverToTheProductionThatServesIt) {
    config().navisionReadJobs = true;
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    TviewerData& plan = data();
    TviewerDataAuftrag* job = plan.Auftraege->GetItemByOrigID("J__J-1");
    TviewerDataAuftrag* head = plan.Auftraege->GetItemByOrigID("JSH__JS-1");
    ASSERT_TRUE(job);
    ASSERT_TRUE(head);
    EXPECT_TRUE(job->isProject);
    EXPECT_EQ(job->SubProcesses(), QList<TviewerDataProzess*>{head});
    // The structure line that production order FA-003 serves handed its consumer over to it
    // and left the plan.
    TviewerDataAuftrag* serving = plan.Auftraege->GetItemByOrigID("3__FA-003__10000__0");
    ASSERT_TRUE(serving);
    EXPECT_TRUE(head->IsSubProcess(serving));
    EXPECT_FALSE(plan.Auftraege->GetItemByOrigID("JSL__10__0"));
    EXPECT_EQ(config().isME6SP3(), TviewerIsME6SP3::vmeFalse);
    ASSERT_TRUE(session.RunSimulation(simRunMode::full, true));
    ExpectFeasible(plan);
}

TEST_F(NavPlant, FormCombinationsAreNotReadInAPlanOfSeveralCompanies) {
    config().NavisionImportFormcombination = true;
    WarningCapture warnings;
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    // The order carries its combination, but the keys of form combinations know no company.
    EXPECT_EQ(
        data().Auftraege->GetItemByOrigID("2__FA-001__10000__0")->OrderSeldom().FormCombination,
        "H12 A/K7 B");
    EXPECT_TRUE(
        Operation("2__FA-001__10000__R-A-1000__10__0").Seldom().activeFormcombination.isEmpty());
    bool warned = false;
    for (int i = 0; i < warnings.list.Count(); ++i)
        warned = warned || warnings.list[i].logMessage.contains("Formkombination");
    EXPECT_TRUE(warned);
}

// Tools are work centres of a plant without machine centres: company 0 read live with a
// clamping fixture among its work centres, used by an operation that passes it on.
TEST_F(NavPlant, AToolIsPassedOnToTheSuccessorOfAnOperationThatKeepsIt) {
    config().navisionSQL->useMultimandant = false;
    config().NavisionNoMachineCenter = true;
    config().NavisionQueryFM = true;
    connector_->files.clear();
    for (const QString& name : fullImportFiles)
        if (name == "ResourceWorkCenters")
            connector_->files << PlantFile("ToolWorkCenters__0");
        else if (name != "ResourceMachineCenters")
            connector_->files << PlantFile(name + "__0");
    connector_->files << PlantFile("ToolHandover__0");
    ASSERT_EQ(LoadLive(), TviewerLoadOutcome::loaded);
    TviewerDataRessource& fixture = Resource("0__WZ-1");
    EXPECT_EQ(fixture.ResType, TviewerResourceType::vrtTool);
    const TviewerDataAG& keeping = Operation("3__FA-003__10000__R-A-3000__20");
    const TviewerDataAG& successor = Operation("3__FA-003__10000__R-A-3000__30");
    EXPECT_TRUE(keeping.dontReleaseTool);
    EXPECT_EQ(keeping.RessourceMaschine(),
              (QList<TviewerDataRessource*>{&Resource("0__300"), &fixture}));
    EXPECT_EQ(successor.RessourceMaschine(),
              (QList<TviewerDataRessource*>{&Resource("0__400"), &fixture}));
    EXPECT_EQ(successor.Seldom().ToolContinuedFromOpNo, "20");
    ASSERT_TRUE(session.RunSimulation(simRunMode::full, true));
    ExpectFeasible(data());
}

// Form combinations are read in a plan of one company: company 0 of the plant, read live.
TEST_F(NavPlant, AFormCombinationGivesItsOperationsFormResourcesGroupAndSetupValue) {
    config().NavisionImportFormcombination = true;
    config().navisionSQL->useMultimandant = false;
    for (const char* name :
         {"FormCombinationResource", "FormCombinationAlternative",
          "FormCombinationMachinePermission", "FormCombinationAlternativeMachine"})
        connector_->files << PlantFile(QLatin1String(name) + QLatin1String("__0"));
    ASSERT_EQ(LoadLive(), TviewerLoadOutcome::loaded);
    // "H12 A/K7 B": the core part's entry names work centre 300; the hood part names the group.
    TviewerDataRessource& core = Resource("0__300");
    const TviewerDataAuftrag& order = *data().Auftraege->GetItemByOrigID("2__FA-001__10000");
    ASSERT_EQ(order.AGs().size(), 3);
    for (const TviewerDataAG* operation : order.AGs()) {
        EXPECT_EQ(operation->Seldom().activeFormcombination, "H12 A/K7 B");
        EXPECT_EQ(operation->allowChangeResource, TviewerChangeResource::vcrFormCombination);
        EXPECT_TRUE(operation->RessourceMaschine().contains(&core));
        EXPECT_EQ(operation->LinkKeys().groupID, "H12");
        ASSERT_EQ(operation->SetupData().fSetupValueList.Count(), 1);
        const TviewerDataSetupValue& setup = *operation->SetupData().fSetupValueList[0];
        EXPECT_EQ(setup.SetupProperty->originalID, "Formkombination");
        EXPECT_EQ(setup.SetupValue->originalID, "H12 A/K7 B");
    }
    // An order without a combination is left as it was.
    EXPECT_TRUE(
        Operation("2__FA-004__10000__R-A-1000__10").Seldom().activeFormcombination.isEmpty());
    EXPECT_TRUE(data().useGroupForSetupOpt);
    EXPECT_EQ(Resource("1__M-110").setupOptMode, TviewerSetupOptMode::vsoOptimalGroupWithMatrix);
    ASSERT_TRUE(session.RunSimulation(simRunMode::full, true));
    ExpectFeasible(data());
}

TEST_F(NavPlant, SimulatesAndShowsTheResourceChart) {
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    ASSERT_TRUE(session.RunSimulation(simRunMode::full, true));
    for (const TviewerDataAG* operation : *data().Arbeitsgaenge)
        EXPECT_GE(operation->StartIst, EncodeDate(2026, 12, 14))
            << operation->originalID.toStdString();
    // A consumer starts after its supply: the operation after the order that supplies it,
    // the operation after the purchase's receipt.
    EXPECT_GE(Operation("3__FA-005__10000__R-A-2000__20__0").StartIst,
              data().Auftraege->GetItemByOrigID("3__FA-006__10000__0")->resultEndTime);
    EXPECT_GE(Operation("3__FA-002__10000__R-A-2000__10__0").StartIst,
              data().Bestellungen->GetItemByOrigID("39__1__EK-101__10000__0")->resultEndTime);
    ExpectFeasible(data());

    TviewerChartRessource chart(data(), TviewerChartStyle::FromConfig(config()), nullptr, 100);
    chart.ReCreate(1800 / std::max(1.0, data().maxAGEnd - data().minAGStart));
    chart.SetSegmentLevel();
    chart.CreateLines();
    chart.DrawChart();
    chart.DrawInfoHead(-1);
    // A line for every shown machine centre and work centre without members.
    QStringList shown;
    int bars = 0;
    for (const TviewerChartLine* line : chart.lines) {
        const auto* resourceLine = static_cast<const TviewerChartLineRessource*>(line);
        shown << resourceLine->OrigRessource()->originalID;
        bars += line->AGs.Count();
    }
    for (const char* key : {"1__M-110__0", "1__M-120__0", "1__M-210__0", "0__300__0", "0__400__0",
                            "1__M-110__1", "0__500__1"})
        EXPECT_TRUE(shown.contains(key)) << key;
    EXPECT_EQ(bars, 46);
    // The first bar of M-110 is painted where its operation starts.
    const TviewerDataAG& first = Operation("2__FA-001__10000__R-A-1000__10__0");
    const int line = int(shown.indexOf("1__M-110__0"));
    const TviewerChartLine& row = *chart.lines[line];
    const int x = chart.DateTimeToX(first.StartIst) + 2;
    const int y = row.StartY + row.Height / 2;
    EXPECT_NE(chart.calcChart->Image().pixelColor(x, y),
              chart.calcChart->Image().pixelColor(x - 4, y));
    QDir(VIEWER_ERP_OUTPUT_FOLDER).mkpath(".");
    EXPECT_TRUE(ComposeChartPicture(chart).save(QString(VIEWER_ERP_OUTPUT_FOLDER) +
                                                "/navPlantResourceChart.png"));
}

TEST_F(NavPlant, MovementOnlyKeepsTheMasterDataAndJobOnlyReadsNoOrders) {
    ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
    TviewerDataRessource* machine = &Resource("1__M-110__0");
    const int machineID = machine->ID;
    const int machineOperations = int(machine->AGs().size());
    TviewerDataArtikel* item = data().Artikel->GetItemByOrigID("A-1000__0");
    const int lastOperationID = data().Arbeitsgaenge->LastUsedID;

    TviewerOpenDataSetArgs movement;
    movement.movementOnly = true;
    ASSERT_EQ(Load(movement), TviewerLoadOutcome::loaded);
    EXPECT_EQ(&Resource("1__M-110__0"), machine);
    EXPECT_EQ(machine->ID, machineID);
    EXPECT_EQ(int(machine->AGs().size()), machineOperations);
    EXPECT_EQ(data().Artikel->GetItemByOrigID("A-1000__0"), item);
    EXPECT_EQ(data().Arbeitsgaenge->Count(), 46);
    EXPECT_GT(Operation("2__FA-001__10000__R-A-1000__10__0").ID, lastOperationID);

    TviewerOpenDataSetArgs job;
    job.importType = TviewerImportType::vitNavisionJobOnly;
    job.jobStructNo = "JS-1";
    ASSERT_EQ(Load(job), TviewerLoadOutcome::loaded);
    EXPECT_EQ(data().Ressourcen->Count(), 10);
    EXPECT_EQ(data().Auftraege->Count(), 0);
    EXPECT_EQ(data().Kunden->Count(), 0);
    EXPECT_EQ(data().Bestellungen->Count(), 2);
    // The plant has no job relations: the answer is kept, the set is back on its own company.
    EXPECT_EQ(config().isME6SP3(), TviewerIsME6SP3::vmeFalse);
    EXPECT_EQ(config().navisionSQL->ServerName, "nav-zentrale");
    EXPECT_EQ(config().navisionSQL->MandantName, "Zentrale");
}

TEST_F(NavPlant, AnUnreachableCompanyIsSkippedAndTheOtherLoads) {
    connector_->unreachable = "nav-sued";
    LogLineCapture log;
    ASSERT_EQ(LoadLive(), TviewerLoadOutcome::loaded);
    EXPECT_EQ(connector_->servers, (QStringList{"nav-nord", "nav-sued"}));
    EXPECT_EQ(data().Auftraege->Count(), 11);
    EXPECT_FALSE(data().Ressourcen->GetItemByOrigID("1__M-110__1"));
    EXPECT_TRUE(log.HasLine({"Verbindung konnte nicht hergestellt werden", "Adaptive Server"}));
    // Machine centres are read: the calendar entries lose their filter on work centres.
    ASSERT_EQ(connector_->sent.size(), fullImportFiles.size());
    const QString entries = connector_->sent[fullImportFiles.indexOf("CalendarEntries")];
    EXPECT_TRUE(entries.contains("[Nord$Calendar Entry]"));
    EXPECT_FALSE(entries.contains("[Capacity Type]=0"));
    EXPECT_TRUE(entries.contains("ORDER BY [Capacity Type],[No_]"));
    EXPECT_EQ(config().navisionSQL->ServerName, "nav-zentrale");
}

// Not one company reached: the load fails with the reason, instead of ending as an empty plan
// that looks like one without orders.
TEST_F(NavPlant, ALoadThatReachesNoCompanyFailsWithTheReason) {
    config().navisionSQL->useMultimandant = false;
    connector_->unreachable = "nav-zentrale";
    EXPECT_EQ(LoadLive(), TviewerLoadOutcome::failed);
    EXPECT_EQ(session.LastLoadFailure(), "Verbindung konnte nicht hergestellt werden. Fehler: "
                                         "Adaptive Server is unavailable or does not exist");
    EXPECT_EQ(data().Ressourcen->Count(), 0);
}

TEST_F(NavPlant, AJobOnlyImportAsksForThePurchasesOfItsJobStructure) {
    connector_->unreachable = "nav-sued";
    connector_->files.clear();
    for (const char* name : {"Calendar", "Holiday", "Departments", "ResourceWorkCenters",
                             "ResourceMachineCenters", "CalendarEntries", "PurchaseOrders"})
        connector_->files << PlantFile(QString::fromLatin1(name) + "__0");
    TviewerOpenDataSetArgs job;
    job.importType = TviewerImportType::vitNavisionJobOnly;
    job.jobStructNo = "JS-1";
    job.fileName = "-";
    ASSERT_EQ(Load(job), TviewerLoadOutcome::loaded);
    EXPECT_EQ(config().isME6SP3(), TviewerIsME6SP3::vmeTrue);
    EXPECT_EQ(data().Bestellungen->Count(), 2);
    const QString purchases = connector_->sent.last();
    EXPECT_TRUE(purchases.contains("LEFT JOIN dbo.[Nord$Job Relation] jr"))
        << purchases.toStdString();
    EXPECT_TRUE(purchases.contains("jr.[Job Structure No_]='JS-1'"));
}

TEST_F(NavPlant, NoOperationsGiveAnEmptyPlanAndABadValueNamesStatementAndRow) {
    TempFolder folder;
    TRowsetFileWriter(folder.FilePath("none.esd"), {{"Status", TSqlFieldType::ftInteger}}).Finish();
    connector_->unreachable = "nav-sued";
    connector_->files[fullImportFiles.indexOf("Operations")] = folder.FilePath("none.esd");
    ScriptedDialogs dialogs;
    TviewerOpenDataSetArgs live;
    live.fileName = "-";
    EXPECT_EQ(Load(live), TviewerLoadOutcome::loaded);
    EXPECT_EQ(data().Ressourcen->Count(), 0);
    EXPECT_TRUE(dialogs.Questions().empty());

    // A quantity that is no number in the fourth order row.
    QFile orders(PlantFile("Orders__0"));
    ASSERT_TRUE(orders.open(QIODevice::ReadOnly));
    QByteArray text = orders.readAll();
    const qsizetype fourth = text.indexOf("FA-004");
    text.replace(text.indexOf("c5=\"", fourth), 4, "c5=\"x");
    connector_->files = {};
    for (const QString& name : fullImportFiles)
        connector_->files << PlantFile(name + "__0");
    connector_->files[fullImportFiles.indexOf("Orders")] = folder.WriteFile("orders.esd", text);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_EQ(Load(live), TviewerLoadOutcome::failed);
    EXPECT_EQ(data().Arbeitsgaenge->Count(), 0);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.contains("Orders__0, Zeile 4"))
        << dialogs.Questions()[0].text.toStdString();
}

TEST(NavJobOnlyPurchases, TheStatementJoinsTheJobRelationsOfTheStructure) {
    TviewerNavisionSQLs set;
    set.Init();
    set.DatabaseName = "NAV";
    set.MandantName = "Werk.Süd";
    QStringList lines;
    set.PurchaseOrder.ReplaceExport(lines);
    const qsizetype from = lines.indexOf("FROM [NAV].[dbo].[Werk_Süd$Purchase Line] pl");
    ASSERT_GT(from, 0);
    AddJobRelationToPurchases(lines, set.MandantNameForSQL(), "JS-1'x");
    EXPECT_EQ(lines[2], ",pl.[Line No_]");
    EXPECT_EQ(lines[from + 1], "LEFT JOIN dbo.[Werk_Süd$Job Relation] jr ON (jr.[Source Type]=39) "
                               "and (jr.[Source Subtype]=pl.[Document Type]) and "
                               "(jr.[Source ID]=pl.[Document No_])");
    EXPECT_TRUE(lines.join('\n').contains("jr.[Job Structure No_]='JS-1''x'"))
        << lines.join('\n').toStdString();
    // A statement without two lines after its FROM line takes the join at its end.
    QStringList shortStatement{"SELECT [Document Type]", ",[Line No_]", "FROM x pl"};
    AddJobRelationToPurchases(shortStatement, "W", "1");
    EXPECT_TRUE(shortStatement[3].startsWith("LEFT JOIN dbo.[W$Job Relation]"));
}

// --- The job-relation probe ----------------------------------------------------------------

// Answers the table question with one row or none.
class TableList final : public TSqlConnection {
public:
    explicit TableList(bool hasTable) : hasTable_(hasTable) {}
    std::unique_ptr<TSqlRows> Query(const QString&, const TSqlParams& params) override {
        asked = params.at(0).value.AsString();
        std::vector<std::vector<TSqlValue>> rows;
        if (hasTable_)
            rows.push_back({TSqlValue::Text(asked)});
        return std::make_unique<TMemoryRows>(std::vector<TSqlColumn>{{"TABLE_NAME"}},
                                             std::move(rows));
    }
    void Execute(const QString&, const TSqlParams&) override {}
    void ExecuteBatch(const QString&, std::span<const TSqlParams>) override {}
    void BeginTransaction() override {}
    void Commit() override {}
    void Rollback() override {}
    QString asked;

private:
    bool hasTable_;
};

TEST(NavJobRelationProbe, StoredAnswerServerTablesOrRecordFile) {
    TempFolder folder;
    folder.WriteFile("JobRelation__1.7.esd", "");
    TviewerNavisionSQLs set;
    set.MandantName = "Werk.Süd";
    TvorlixADOQuery replay(nullptr);
    replay.SetDebugMode(TviewerSQLDebugMode::vsdDebugImport, folder.Path(), "esd", "7");
    using Me = TviewerIsME6SP3;
    struct Case {
        Me stored;
        bool useStored;
        int source; // 0 server without the table, 1 server with it, 2 replay
        QString suffix;
        bool present;
        bool toStore;
    } cases[] = {
        {Me::vmeTrue, true, 0, "", true, false},      {Me::vmeFalse, true, 1, "", false, false},
        {Me::vmeTrue, false, 0, "", false, true},     {Me::vmeUnknown, true, 1, "", true, true},
        {Me::vmeUnknown, true, 2, "__1", true, true}, {Me::vmeUnknown, true, 2, "__0", false, true},
    };
    for (const Case& c : cases) {
        TableList server(c.source == 1);
        const TNavJobRelationProbe probe = ProbeNavJobRelationTable(
            replay, c.source == 2 ? nullptr : &server, set, c.stored, c.useStored, c.suffix);
        EXPECT_EQ(probe.present, c.present);
        EXPECT_EQ(probe.toStore, c.toStore);
        if (c.toStore && c.source != 2) {
            EXPECT_EQ(server.asked, "Werk_Süd$Job Relation");
        }
    }
}

// --- One order read again from NAV into the loaded plant ------------------------------------

// The recorded rows of a statement whose order number is number, each changed by edit (which
// drops a row by returning false), written where the plant server reads them.
QString PlantRowsOf(const TempFolder& folder, const QString& name, const QString& number,
                    const std::function<bool(std::vector<TSqlValue>&)>& edit) {
    TRowsetFileRows recorded(PlantFile(name + "__0"));
    std::vector<std::vector<TSqlValue>> rows;
    while (recorded.Next()) {
        std::vector<TSqlValue> row;
        for (int column = 0; column < int(recorded.Columns().size()); ++column)
            row.push_back(recorded.Value(column));
        if (row[1].AsString() == number && edit(row))
            rows.push_back(std::move(row));
    }
    TMemoryRows result(recorded.Columns(), std::move(rows));
    const QString file = folder.FilePath(name + ".esd");
    RecordRows(result, file);
    return file;
}

// A snapshot of what the update must leave alone.
struct OperationState {
    QString key;
    TDateTime start;
    double setup;
    double run;
    TviewerDataRessource* resource;
    friend bool operator==(const OperationState&, const OperationState&) = default;
};
std::vector<OperationState> StatesOutside(const TviewerData& data, const QString& orderKey) {
    std::vector<OperationState> states;
    for (const TviewerDataAG* operation : *data.Arbeitsgaenge)
        if (operation->Auftrag()->originalID != orderKey)
            states.push_back({operation->originalID, operation->StartIst, operation->t_r,
                              operation->t_e, operation->MainResource()});
    return states;
}

class NavPlantOrderUpdate : public NavPlant {
protected:
    // The single-order update serves a plan of one company: company 0 of the plant, read
    // live from the plant server; what it was sent is forgotten.
    void LoadOneCompany() {
        config().navisionSQL->useMultimandant = false;
        ASSERT_EQ(LoadLive(), TviewerLoadOutcome::loaded);
        connector_->sent.clear();
    }
    void Update(TviewerDataAuftrag& order) {
        session.objects().erpDatabasePaths()->UpdateFromNavQuery(data(), config(), order);
    }
    // The SQL paths bound to a fresh plant server and to in-process queues on which NAV answers
    // every request with the new order FA-100; the queue request mode set.
    struct NavPeers {
        InProcessNavQueues& nav;
        PlantConnector& server;
    };
    NavPeers BindNavAnsweringWithNewOrder() {
        auto queues = std::make_unique<InProcessNavQueues>();
        InProcessNavQueues& nav = *queues;
        auto connector = std::make_unique<PlantConnector>();
        PlantConnector& server = *connector;
        session.objects().BindERPDatabasePaths(std::make_unique<TviewerSqlERPDatabasePaths>(
            std::make_unique<TviewerDeclinedLoginPrompt>(), std::move(connector),
            std::move(queues)));
        config().navisionInteractiveMode = TviewerNAVinteractiveMode::vniMSMQ;
        config().navisionQueueSend = "nav-in";
        config().navisionQueueRcv = "nav-out";
        nav.Create("nav-in");
        nav.Create("nav-out");
        nav.answerSent = [&nav](const QString&, const QByteArray&) {
            nav.Post("nav-out", "<VORLIX_NAV><COMMAND>NEWPRODORDER</COMMAND><DATA><PRODORDERNO>"
                                "FA-100</PRODORDERNO><ERROR/></DATA></VORLIX_NAV>");
        };
        return {nav, server};
    }
    TempFolder folder;
};

TEST_F(NavPlantOrderUpdate, RefreshesAddsAndDeletesOperationsOfOneOrderOnly) {
    LoadOneCompany();
    TviewerDataAuftrag& order = *data().Auftraege->GetItemByOrigID("2__FA-001__10000");
    const std::vector<OperationState> others = StatesOutside(data(), order.originalID);
    TviewerDataRessource& m210 = Resource("1__M-210");
    const int m210Operations = m210.AGs().size();
    connector_->files = {
        PlantRowsOf(folder, "Orders", "FA-001",
                    [](std::vector<TSqlValue>& row) {
                        row[5] = TSqlValue::Float(12); // quantity
                        return true;
                    }),
        PlantRowsOf(folder, "Operations", "FA-001", [](std::vector<TSqlValue>& row) {
            const QString position = row[4].AsString();
            if (position == "30")
                return false; // NAV no longer has it
            if (position == "20") {
                row[5] = TSqlValue::Text("25");
                row[8] = TSqlValue::Text("M-210");
                row[10] = TSqlValue::Float(45);
            }
            return true;
        })};
    // A new line 25 after 20: a copy of 20 under its own number.
    {
        TRowsetFileRows changed(connector_->files[1]);
        std::vector<std::vector<TSqlValue>> rows;
        while (changed.Next()) {
            std::vector<TSqlValue> row;
            for (int column = 0; column < int(changed.Columns().size()); ++column)
                row.push_back(changed.Value(column));
            rows.push_back(row);
            if (row[4].AsString() == "20") {
                row[4] = TSqlValue::Text("25");
                row[5] = TSqlValue::Text("");
                row[8] = TSqlValue::Text("M-120");
                rows.push_back(row);
            }
        }
        TMemoryRows all(changed.Columns(), std::move(rows));
        RecordRows(all, folder.FilePath("Operations2.esd"));
        connector_->files[1] = folder.FilePath("Operations2.esd");
    }

    Update(order);

    // The statements asked for this order only.
    ASSERT_EQ(connector_->sent.size(), 2);
    EXPECT_TRUE(connector_->sent[0].endsWith(
        "\n    AND ([Prod_ Order No_]='FA-001') AND (pol.Status=2) AND (pol.[Line No_]=10000)"))
        << connector_->sent[0].toStdString();
    EXPECT_TRUE(connector_->sent[1].endsWith(
        "\nWHERE (porl.[Prod_ Order No_]='FA-001') AND (pol.Status=2) AND "
        "(pol.[Line No_]=10000)"))
        << connector_->sent[1].toStdString();

    EXPECT_EQ(order.menge, 12);
    QStringList keys;
    for (const TviewerDataAG* operation : order.AGs())
        keys << operation->Positionsnr;
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"10", "20", "25"}));
    TviewerDataAG& second = Operation("2__FA-001__10000__R-A-1000__20");
    TviewerDataAG& added = Operation("2__FA-001__10000__R-A-1000__25");
    EXPECT_EQ(second.MainResource(), &m210);
    EXPECT_EQ(NavMinutes(second.t_r), 45);
    // Linked again by the successors NAV names now.
    EXPECT_EQ(second.succAGList(), QList<TviewerDataAG*>{&added});
    EXPECT_EQ(second.predAGList(),
              QList<TviewerDataAG*>{&Operation("2__FA-001__10000__R-A-1000__10")});
    EXPECT_EQ(added.MainResource(), &Resource("1__M-120"));
    EXPECT_FALSE(data().Arbeitsgaenge->GetItemByOrigID("2__FA-001__10000__R-A-1000__30"));
    // Operation 30 left M-210, operation 20 joined it.
    EXPECT_EQ(m210.AGs().size(), m210Operations);
    EXPECT_TRUE(m210.AGs().contains(&second));
    // Added in place: the list stays in key order, every other order as it was.
    EXPECT_TRUE(data().Arbeitsgaenge->IsKeyOrdered());
    EXPECT_EQ(StatesOutside(data(), order.originalID), others);
}

TEST_F(NavPlantOrderUpdate, AProjectOrderIsLeftAloneAndAnUnreachableServerIsReported) {
    LoadOneCompany();
    TviewerDataAuftrag& order = *data().Auftraege->GetItemByOrigID("2__FA-001__10000");
    order.isProject = true;
    connector_->files.clear();
    Update(order);
    EXPECT_TRUE(connector_->sent.isEmpty());
    EXPECT_EQ(order.AGs().size(), 3);

    order.isProject = false;
    connector_->unreachable = "nav-zentrale";
    try {
        Update(order);
        ADD_FAILURE() << "no failure";
    } catch (const EViewerError& error) {
        EXPECT_TRUE(error.Message().startsWith("Verbindung konnte nicht hergestellt werden."));
    }
    EXPECT_EQ(order.AGs().size(), 3);
}

// NAV creates order FA-100 (the plant's FA-001 under a new number) when asked through its
// queues; the board reads it with its operations into the loaded plan.
TEST_F(NavPlantOrderUpdate, ANewOrderNavNamesIsReadIntoThePlan) {
    LoadOneCompany();
    auto [nav, server] = BindNavAnsweringWithNewOrder();
    const auto renumber = [](std::vector<TSqlValue>& row) {
        row[1] = TSqlValue::Text("FA-100");
        return true;
    };
    server.files = {PlantRowsOf(folder, "Orders", "FA-001", renumber),
                    PlantRowsOf(folder, "Operations", "FA-001", renumber)};
    ManualTimers timers;
    timers.expiresOnEventLoop = true;
    const int operationsBefore = data().Arbeitsgaenge->Count();

    const TviewerNavNewOrderOutcome outcome = session.objects().erpDatabasePaths()->CreateNavOrder(
        data(), config(), {.itemNo = "A-1000", .quantity = 10, .routingNo = {}, .bomNo = {}});

    ASSERT_TRUE(outcome.ok) << outcome.text.toStdString();
    EXPECT_EQ(outcome.text, "FA-100");
    ASSERT_EQ(outcome.newOrderList.size(), 1);
    const TviewerDataAuftrag& order = *outcome.newOrderList[0];
    EXPECT_EQ(order.originalID, "2__FA-100__10000");
    EXPECT_TRUE(order.addedByVorlix);
    EXPECT_EQ(order.AGs().size(), 3);
    EXPECT_EQ(data().Arbeitsgaenge->Count(), operationsBefore + 3);
    EXPECT_TRUE(data().Arbeitsgaenge->IsKeyOrdered());
    EXPECT_TRUE(data().Auftraege->IsKeyOrdered());
    ASSERT_EQ(nav.Sent("nav-in").size(), 1);
    EXPECT_TRUE(nav.Sent("nav-in")[0].contains("<ITEMNO>A-1000</ITEMNO>"));
    ASSERT_EQ(server.sent.size(), 2);
    EXPECT_TRUE(
        server.sent[0].endsWith("\n    AND ([Prod_ Order No_]='FA-100') AND (pol.Status=2)"));
    EXPECT_TRUE(
        server.sent[1].endsWith("\n    AND (porl.[Prod_ Order No_]='FA-100') AND (porl.Status=2)"));
}

// A result of the given columns and rows, recorded into the folder under the name.
QString RowsFile(const TempFolder& folder, const QString& name, std::vector<TSqlColumn> columns,
                 std::vector<std::vector<TSqlValue>> rows) {
    TMemoryRows result(std::move(columns), std::move(rows));
    const QString file = folder.FilePath(name + ".esd");
    RecordRows(result, file);
    return file;
}

// With output rates, tools and priority numbers asked for, a new order reads its own: the
// statements are narrowed to it, its operations get their tool and its priority sum.
TEST_F(NavPlantOrderUpdate, ANewOrderReadsItsOutputRatesToolsAndPriorityNumbers) {
    LoadOneCompany();
    auto [nav, server] = BindNavAnsweringWithNewOrder();
    config().NavisionQueryOutput = true;
    config().NavisionQueryFM = true;
    config().NavisionQueryPrio = true;
    const auto renumber = [](std::vector<TSqlValue>& row) {
        row[1] = TSqlValue::Text("FA-100");
        return true;
    };
    using V = TSqlValue;
    const auto prioRow = [](double weight) {
        return std::vector<TSqlValue>{V::Text("P"), V::Text("2"), V::Text("FA-100"),
                                      V::Text("10000"), V::Float(weight)};
    };
    server.files = {PlantRowsOf(folder, "Orders", "FA-001", renumber),
                    PlantRowsOf(folder, "Operations", "FA-001", renumber),
                    RowsFile(folder, "Output", {{"Item No_"}, {"Item Category Code"}}, {}),
                    PlantRowsOf(folder, "ToolUsage", "FA-001", renumber),
                    RowsFile(folder, "PrioNumbers", {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}},
                             {prioRow(5), prioRow(2.5)})};
    ManualTimers timers;
    timers.expiresOnEventLoop = true;
    TviewerDataRessource& tool = Resource("0__400");

    const TviewerNavNewOrderOutcome outcome = session.objects().erpDatabasePaths()->CreateNavOrder(
        data(), config(), {.itemNo = "A-1000", .quantity = 10, .routingNo = {}, .bomNo = {}});

    ASSERT_TRUE(outcome.ok) << outcome.text.toStdString();
    ASSERT_EQ(server.sent.size(), 5);
    EXPECT_TRUE(server.sent[2].contains("(([Item No_]='A-1000')")) << server.sent[2].toStdString();
    EXPECT_TRUE(server.sent[3].contains("([Prod_ Order No_]='FA-100')"))
        << server.sent[3].toStdString();
    EXPECT_TRUE(server.sent[4].endsWith("\n  AND ([Document No_]='FA-100')"))
        << server.sent[4].toStdString();
    const TviewerDataAG& first = Operation("2__FA-100__10000__R-A-1000__10");
    EXPECT_TRUE(first.RessourceMaschine().contains(&tool));
    EXPECT_TRUE(tool.AGs().contains(&first));
    EXPECT_EQ(first.TimingExtras().RessourceOrderPrio, 7.5);
    EXPECT_FALSE(outcome.newOrderList[0]->bottleneckAGs);
}

// With tools asked for, an order read again drops its tools and takes those NAV names now.
TEST_F(NavPlantOrderUpdate, AnOrderReadAgainTakesTheToolsNavNamesNow) {
    LoadOneCompany();
    config().NavisionQueryFM = true;
    TviewerDataAuftrag& order = *data().Auftraege->GetItemByOrigID("2__FA-001__10000");
    TviewerDataRessource& tool = Resource("0__400");
    tool.ResType = TviewerResourceType::vrtTool; // only tools are dropped before the reading
    const TviewerDataAG& first = Operation("2__FA-001__10000__R-A-1000__10");
    const auto keep = [](std::vector<TSqlValue>&) { return true; };
    for (const bool navNamesTheTool : {true, false}) {
        connector_->sent.clear();
        connector_->files = {PlantRowsOf(folder, "Orders", "FA-001", keep),
                             PlantRowsOf(folder, "Operations", "FA-001", keep),
                             PlantRowsOf(folder, "ToolUsage", "FA-001",
                                         [&](std::vector<TSqlValue>&) { return navNamesTheTool; })};
        Update(order);
        ASSERT_EQ(connector_->sent.size(), 3);
        EXPECT_TRUE(connector_->sent[2].contains("([Prod_ Order No_]='FA-001') AND (Status=2)"))
            << connector_->sent[2].toStdString();
        EXPECT_EQ(first.RessourceMaschine().count(&tool), navNamesTheTool ? 1 : 0);
        EXPECT_EQ(tool.AGs().count(&first), navNamesTheTool ? 1 : 0);
    }
}

TEST(NavOrderStatements, TheOrderConditionGoesBeforeOrderByAndKeysAreQuoted) {
    struct Case {
        QStringList lines;
        QStringList expected;
    } cases[] = {
        {{"SELECT a", "FROM t", "WHERE x=1"}, {"SELECT a", "FROM t", "WHERE x=1", "  AND y"}},
        {{"SELECT a", "WHERE x=1", "ORDER BY a", ""},
         {"SELECT a", "WHERE x=1", "  AND y", "ORDER BY a", ""}},
    };
    for (Case& c : cases) {
        AppendToCondition(c.lines, "  AND y");
        EXPECT_EQ(c.lines, c.expected);
    }
    QStringList routing{"SELECT a", "FROM porl", " WHERE porl.Status>0", "   AND b", "ORDER BY a"};
    RestrictRoutingLinesToOrder(routing, "(c)");
    EXPECT_EQ(routing, (QStringList{"SELECT a", "FROM porl", "WHERE (c)"}));
    EXPECT_EQ(NavSqlText("FA-'1"), "'FA-''1'");
}

} // namespace

// The simulated plant written back into NAV's import tables, which have every optional column,
// through a recording connection: the statements and the values bound per row.
class NavWriteBack : public NavPlant {
protected:
    NavWriteBack() {
        connector_->writeBack = &recorded;
        AnswerColumns(recorded);
    }
    // Both companies' import tables have every optional column.
    static void AnswerColumns(TSqlRecordingConnection& connection) {
        std::vector<std::vector<TSqlValue>> columns;
        for (const QString company : {"Nord", "Sued"}) {
            for (const char* column :
                 {"Routing No_", "Vorlix Data Order Rtg_ Line", "Source Type", "Manually Planned",
                  "Formkombi", "ReihenfolgePlaner", "Reihenfolgeposition", "Run Time (Sec_)"})
                columns.push_back(
                    {TSqlValue::Text(company + "$Adv_ Planning Import"), TSqlValue::Text(column)});
            columns.push_back({TSqlValue::Text(company + "$Adv_ Plan_ Update Doc_ Dates"),
                               TSqlValue::Text("Manually Planned")});
        }
        connection.AnswerQueries("INFORMATION_SCHEMA.COLUMNS", {{"TABLE_NAME"}, {"COLUMN_NAME"}},
                                 columns);
    }
    void SetUp() override {
        ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
        ASSERT_TRUE(session.RunSimulation(simRunMode::full, true));
    }

    bool Export() {
        return session.ExportNavision(
            {.selectedOnly = false, .manualOnly = false, .silent = true, .ranSim = true});
    }

    std::vector<TSqlRecordedCall::Kind> Kinds() const {
        std::vector<TSqlRecordedCall::Kind> kinds;
        for (const TSqlRecordedCall& call : recorded.Calls())
            kinds.push_back(call.kind);
        return kinds;
    }
    // The rows of the first batch whose statement starts with the text.
    std::vector<TSqlParams> Rows(const QString& start) const {
        std::vector<TSqlParams> rows;
        for (const TSqlRecordedCall& call : recorded.Calls())
            if (call.kind == TSqlRecordedCall::Kind::batch && call.sql.startsWith(start))
                rows.insert(rows.end(), call.rows.begin(), call.rows.end());
        return rows;
    }
    static TSqlValue Value(const TSqlParams& row, const QString& name) {
        for (const TSqlParam& param : row)
            if (param.name == name)
                return param.value;
        ADD_FAILURE() << "no parameter " << name.toStdString();
        return {};
    }
    // The operation-table row of a routing line by its operation number and routing.
    TSqlParams OperationRow(const QString& prodOrder, const QString& opNo) const {
        for (const TSqlParams& row : Rows("INSERT INTO [NAV].[dbo].[Nord$Adv_ Planning Import]"))
            if (Value(row, "ProdOrderNo") == TSqlValue::Text(prodOrder) &&
                Value(row, "OpNo") == TSqlValue::Text(opNo))
                return row;
        ADD_FAILURE() << "no row of " << prodOrder.toStdString() << " " << opNo.toStdString();
        return {};
    }

    TSqlRecordingConnection recorded;
    LogLineCapture log;
};

TEST_F(NavWriteBack, WritesEveryOperationAndOrderInOneTransactionWithItsValues) {
    TviewerDataAG& first = Operation("2__FA-001__10000__R-A-1000__10__0");
    TviewerDataAG& second = Operation("2__FA-001__10000__R-A-1000__20__0");
    second.procTimeSetDueToZeroTime = true;
    // An operation merged into the first one is written in its place with its own key.
    first.EditSeldom().deleteAGIDlist = {"2__FA-001__10000__R-A-1000__15__0"};
    first.EditSeldom().deleteAGResIDList = {"1__M-120__0"};
    first.manualEdit = true;

    ASSERT_TRUE(Export());
    using Kind = TSqlRecordedCall::Kind;
    const std::vector<Kind> kinds = Kinds();
    ASSERT_GE(kinds.size(), 5u);
    // Both companies' tables are probed, then each company's rows go in a transaction of its own.
    EXPECT_EQ(kinds[0], Kind::query);
    EXPECT_EQ(kinds[1], Kind::query);
    EXPECT_EQ(kinds[2], Kind::begin);
    EXPECT_EQ(recorded.Calls()[3].sql, "SET DATEFORMAT ymd");
    EXPECT_EQ(kinds.back(), Kind::commit);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::commit), 2);
    EXPECT_EQ(connector_->servers.mid(connector_->servers.size() - 2),
              (QStringList{"nav-nord", "nav-sued"}));

    const TSqlParams row = OperationRow("FA-001", "10");
    const TSqlParams expected{
        {"routingNo", TSqlValue::Text("R-A-1000")},
        {"routingRefNo", TSqlValue::Text("10000")},
        {"OpNo", TSqlValue::Text("10")},
        {"Type", TSqlValue::Integer(1)},
        {"No", TSqlValue::Text("M-110")},
        {"StartDateTime", TSqlValue::Text(NavUtcText(first.StartIst))},
        {"EndDateTime", TSqlValue::Text(NavUtcText(first.resultEndTimeTL))},
        {"Status", TSqlValue::Integer(2)},
        {"ProdOrderNo", TSqlValue::Text("FA-001")},
        {"Prio", TSqlValue::Integer(int(std::nearbyint(first.Auftrag()->prioZuschlag)))},
        {"SourceType", TSqlValue::Integer(0)},
        {"ManuallyPlanned", TSqlValue::Integer(1)},
        {"Formcombination", TSqlValue::Text("")},
        {"SeqManuallySet", TSqlValue::Integer(0)},
        {"ResSeqNo", TSqlValue::Integer(first.ReihenfolgeHauptres)},
        {"ProcessTime", TSqlValue::Integer(3600)},
        {"SetupTime", TSqlValue::Integer(1800)},
    };
    EXPECT_EQ(row, expected);
    EXPECT_TRUE(Value(row, "StartDateTime").AsString().endsWith(".000"));

    const TSqlParams merged = OperationRow("FA-001", "15");
    EXPECT_EQ(Value(merged, "No"), TSqlValue::Text("M-120"));
    EXPECT_EQ(Value(merged, "StartDateTime"), Value(row, "StartDateTime"));
    EXPECT_EQ(Value(OperationRow("FA-001", "20"), "ProcessTime"), TSqlValue::Integer(0));

    // Each company's tables take every unfinished operation, the merged key (company 0), and a
    // row per production order of that company.
    for (const auto& [company, name] : {std::pair{0, "Nord"}, std::pair{1, "Sued"}}) {
        SCOPED_TRACE(name);
        int rows = company == 0 ? 1 : 0;
        for (const TviewerDataAG* operation : *data().Arbeitsgaenge)
            rows += operation->mandantIdx == company && !operation->isFinished ? 1 : 0;
        for (const TviewerDataAuftrag* order : *data().Auftraege)
            if (order->mandantIdx == company && !order->isProject)
                rows += 1 + int(order->OrderSeldom().byProductOrderOrigIDList.size());
        const QString tables = QStringLiteral("INSERT INTO [NAV].[dbo].[%1$Adv_ ").arg(name);
        EXPECT_EQ(Rows(tables + "Planning Import]").size(), size_t(rows));
        EXPECT_FALSE(Rows(tables + "Plan_ Update Doc_ Dates]").empty());
        for (const TSqlParams& dates : Rows(tables + "Plan_ Update Doc_ Dates]"))
            EXPECT_FALSE(Value(dates, "sourceKey").AsString().isEmpty());
    }
    // The marks go once the rows stayed.
    EXPECT_FALSE(first.manualEdit);
}

TEST_F(NavWriteBack, AFailingRowLeavesNothingWrittenAndNamesItsOperation) {
    TviewerDataAG& second = Operation("2__FA-001__10000__R-A-1000__20__0");
    second.manualEdit = true;
    const int operations = data().Arbeitsgaenge->Count();
    recorded.FailWhere("OpNo", TSqlValue::Text("20"), "Konvertierungsfehler");

    EXPECT_FALSE(Export());
    EXPECT_EQ(Kinds().back(), TSqlRecordedCall::Kind::rollback);
    for (const TSqlRecordedCall& call : recorded.Calls())
        EXPECT_NE(call.kind, TSqlRecordedCall::Kind::commit);
    EXPECT_TRUE(log.HasLine({"Fehler beim Export der Daten. Fehler beim AG mit der ID "
                             "2__FA-001__10000__R-A-1000__20__0.",
                             "Konvertierungsfehler"}));
    EXPECT_TRUE(second.manualEdit);
    EXPECT_EQ(data().Arbeitsgaenge->Count(), operations);
}

// The second company's server refuses a row after the first company's rows were sent: neither
// company's rows stay.
TEST_F(NavWriteBack, AFailureInTheSecondCompanyLeavesTheFirstUnwritten) {
    TSqlRecordingConnection south;
    AnswerColumns(south);
    connector_->writeBackOf.insert("nav-sued", &south);
    south.FailWhere("OpNo", TSqlValue::Text("20"), "Konvertierungsfehler");
    TviewerDataAG& northern = Operation("2__FA-001__10000__R-A-1000__20__0");
    northern.manualEdit = true;

    EXPECT_FALSE(Export());
    using Kind = TSqlRecordedCall::Kind;
    const std::vector<Kind> north = Kinds();
    EXPECT_EQ(std::count(north.begin(), north.end(), Kind::batch), 2); // operations and dates
    EXPECT_EQ(north.back(), Kind::rollback);
    EXPECT_EQ(std::count(north.begin(), north.end(), Kind::commit), 0);
    EXPECT_EQ(south.Calls().back().kind, Kind::rollback);
    for (const TSqlRecordedCall& call : south.Calls())
        EXPECT_NE(call.kind, Kind::commit);
    EXPECT_TRUE(log.HasLine({"Fehler beim Export der Daten. Fehler beim AG mit der ID "
                             "2__FA-001__10000__R-A-1000__20__1.",
                             "Konvertierungsfehler"}));
    EXPECT_TRUE(northern.manualEdit);
}

// A commit that fails: refused by the server, nothing of its companies stays; its answer lost,
// whether they stayed is unknown. The log says which companies were written, which not and
// which may have been, and the marks stay either way.
TEST_F(NavWriteBack, AFailedCommitSaysWhatWasWrittenWhatNotAndWhatMayHaveBeen) {
    class FailingCommit final : public TSqlRecordingConnection {
    public:
        explicit FailingCommit(bool answerLost) : answerLost_(answerLost) {}
        void Commit() override {
            throw ESqlError(answerLost_ ? "Verbindung getrennt" : "Festschreiben abgelehnt",
                            answerLost_);
        }

    private:
        bool answerLost_;
    };
    const QString unknown = "in Dynamics NAV geschrieben wurden, ist unbekannt: Die Antwort der "
                            "Datenbank auf das Festschreiben ist nicht angekommen.";
    const struct {
        const char* server; // whose commit fails
        bool answerLost;
        QStringList line;
    } cases[] = {
        {"nav-sued",
         false,
         {"Der Export ist unvollständig: Die Daten der Mandanten Nord wurden in Dynamics NAV "
          "geschrieben, die der Mandanten Sued nicht.",
          "Festschreiben abgelehnt"}},
        {"nav-sued",
         true,
         {"Die Daten der Mandanten Nord wurden in Dynamics NAV geschrieben. Ob die Daten der "
          "Mandanten Sued " +
              unknown,
          "Verbindung getrennt"}},
        {"nav-nord",
         true,
         {"Ob die Daten der Mandanten Nord " + unknown +
              " Die Daten der Mandanten Sued wurden nicht geschrieben.",
          "Verbindung getrennt"}},
    };
    TviewerDataAG& northern = Operation("2__FA-001__10000__R-A-1000__20__0");
    for (const auto& c : cases) {
        const std::string what = c.server + std::string(c.answerLost ? ", answer lost" : "");
        FailingCommit failing(c.answerLost);
        AnswerColumns(failing);
        connector_->writeBackOf.insert(c.server, &failing);
        northern.manualEdit = true;

        EXPECT_FALSE(Export()) << what;
        EXPECT_EQ(failing.Calls().back().kind, TSqlRecordedCall::Kind::rollback) << what;
        EXPECT_TRUE(log.HasLine(c.line)) << what;
        EXPECT_TRUE(northern.manualEdit) << what;
        connector_->writeBackOf.clear();
    }
}

// The same against the test's PostgreSQL server for the first company, behind a proxy that lets
// the commit through and loses its answer: the planner's cancel ends the wait, the log says that
// whether the first company's rows stayed is unknown and that the second's were not written, the
// server holds the first company's rows all the same, and the marks stay.
TEST_F(NavWriteBack, ACommitWhoseAnswerIsLostOnTheServerIsReportedAsUnknown) {
    ASSERT_TRUE(ScratchServer());
    const std::unique_ptr<TPgDatabase> direct = ConnectToScratchServer();
    direct->Query("CREATE SCHEMA dbo", {}, {});
    QStringList columns;
    for (const char* column : {"Routing No_", "Routing Reference No_", "Operation No_", "Type",
                               "No_", "Starting Date-Time", "Ending Date-Time", "Status",
                               "Prod_ Order No_", "Priority", "Setup Time (Sec_)"})
        columns << u'"' + QString::fromLatin1(column) + QStringLiteral("\" text");
    direct->Query("CREATE TABLE dbo.\"Nord$Adv_ Planning Import\" (" + columns.join(u',') + u')',
                  {}, {});
    CommitAnswerLost server;
    connector_->realServerOf.insert("nav-nord", [&server](TSqlWaitRules rules) {
        return std::make_unique<TsqlOnPostgres>(server.Connect(std::move(rules)), "NAV");
    });
    TviewerDataAG& northern = Operation("2__FA-001__10000__R-A-1000__20__0");
    northern.manualEdit = true;

    EXPECT_FALSE(Export());
    EXPECT_GT(server.HeldBack(), 0) << "the commit's answer came back";
    EXPECT_TRUE(log.HasLine({"Ob die Daten der Mandanten Nord in Dynamics NAV geschrieben wurden, "
                             "ist unbekannt: Die Antwort der Datenbank auf das Festschreiben ist "
                             "nicht angekommen. Die Daten der Mandanten Sued wurden nicht "
                             "geschrieben.",
                             "Das Warten auf den Datenbank-Server wurde abgebrochen."}))
        << log.lines.join('\n').toStdString();
    EXPECT_EQ(recorded.Calls().back().kind, TSqlRecordedCall::Kind::rollback);
    EXPECT_TRUE(northern.manualEdit);
    EXPECT_EQ(direct
                  ->Query("SELECT count(*) FROM dbo.\"Nord$Adv_ Planning Import\" WHERE "
                          "\"Prod_ Order No_\" = 'FA-001' AND \"Operation No_\" = '20'",
                          {}, {})
                  ->Value(0, 0),
              "1");
}

// Companies in one database go over one connection in one transaction.
TEST_F(NavWriteBack, TwoCompaniesInOneDatabaseAreWrittenInOneTransaction) {
    config().navisionSQL->altMandantList.Items(1).ServerName = "nav-nord";
    const int connections = int(connector_->servers.size());

    ASSERT_TRUE(Export());
    EXPECT_EQ(connector_->servers.mid(connections), QStringList{"nav-nord"});
    using Kind = TSqlRecordedCall::Kind;
    const std::vector<Kind> kinds = Kinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::begin), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::commit), 1);
    EXPECT_EQ(kinds.back(), Kind::commit);
    for (const QString company : {"Nord", "Sued"})
        EXPECT_FALSE(
            Rows(QStringLiteral("INSERT INTO [NAV].[dbo].[%1$Adv_ Planning Import]").arg(company))
                .empty())
            << company.toStdString();
}

TEST_F(NavWriteBack, AResourceKeyWithoutTypeStopsTheWriteBeforeItBegins) {
    TviewerDataAG& first = Operation("2__FA-001__10000__R-A-1000__10__0");
    first.EditSeldom().deleteAGIDlist = {"2__FA-001__10000__R-A-1000__15__0"};
    first.EditSeldom().deleteAGResIDList = {"W__X__0"};

    EXPECT_FALSE(Export());
    for (const TSqlRecordedCall& call : recorded.Calls())
        EXPECT_EQ(call.kind, TSqlRecordedCall::Kind::query);
    EXPECT_TRUE(
        log.HasLine({"Fehler beim AG mit der ID 2__FA-001__10000__R-A-1000__10__0",
                     "Der Ressourcenschlüssel W__X__0 beginnt nicht mit einer Zahl oder „R“."}));
}

// After the rows, NAV is told through its web service; an answer of false is a warning only.
TEST_F(NavWriteBack, TheWebServiceIsCalledAfterTheRowsStayed) {
    const auto answer = [](const char* value) {
        return LoopbackHttpServer::Answer::SoapResult(
            QByteArray("<RunAdvPlanningUpdate_Result "
                       "xmlns=\"urn:microsoft-dynamics-schemas/codeunit/Bookmark\">"
                       "<return_value>") +
            value + "</return_value></RunAdvPlanningUpdate_Result>");
    };
    LoopbackHttpServer server;
    server.Script({answer("false"), answer("true")});
    config().navisionInteractiveMode = TviewerNAVinteractiveMode::vniWebService;
    config().navisionWSDLlocation = server.Url("/WS/Zentrale/Codeunit/Bookmark").toString();

    ASSERT_TRUE(Export());
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].headers.value("soapaction"),
              "\"urn:microsoft-dynamics-schemas/codeunit/Bookmark:RunAdvPlanningUpdate\"");
    EXPECT_FALSE(log.HasLine({"Der Web Service wurde erfolgreich aufgerufen."}));
    EXPECT_FALSE(log.HasLine({"Der Web Service konnte nicht aufgerufen werden."}));

    ASSERT_TRUE(Export());
    EXPECT_TRUE(log.HasLine({"Der Web Service wurde erfolgreich aufgerufen."}));
}

// Without a reachable message queue a run nobody watches goes on in table mode and sends nothing.
TEST_F(NavWriteBack, AnUnreachableQueueSwitchesASilentRunToTableMode) {
    config().navisionInteractiveMode = TviewerNAVinteractiveMode::vniMSMQ;
    config().navisionQueueSend = "vorlix_out";
    ASSERT_TRUE(Export());
    EXPECT_TRUE(log.HasLine({"Verbindung mit Message Queue vorlix_out wird hergestellt..."}));
    EXPECT_TRUE(log.HasLine({"Die Verbindung konnte nicht hergestellt werden."}));
    EXPECT_FALSE(log.HasLine({"Schreibe Nachricht für NAV"}));
}

// The plant with its job: production order FA-003 serves structure line 10, and a structure
// line 11 that nothing produces stays with the job's purchase (12) and information line (13)
// below it; purchase EK-100 serves line 12 as well.
class NavWriteBackJobs : public NavWriteBack {
protected:
    NavWriteBackJobs() { config().navisionReadJobs = true; }
    void SetUp() override {
        ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
        TviewerDataAuftrag& line = TPlanBuilder(data()).Order("JSL__11__0");
        line.isProject = true;
        line.jobOrderType = TviewerOrderType::votJobStructure;
        line.Projektnr = "J-1";
        line.SetOrderSeldom(&TviewerDataAuftragSeldom::jobStructureNo, "JS-1");
        line.Artikel = data().Auftraege->GetItemByOrigID("3__FA-003__10000__0")->Artikel;
        line.SetStartSoll(EncodeDate(2026, 12, 15));
        line.StopSoll = EncodeDate(2026, 12, 21);
        data().Auftraege->SortByOriginalID();
        LinkPlainRequirement(line, *data().Bestellungen->GetItemByOrigID("JSL__12"));
        LinkPlainRequirement(line, *data().Projektinfos->GetItemByOrigID("JSL__13__0"));
        TviewerDataBestellung& purchase = Purchase("39__1__EK-100__10000__0");
        purchase.jobOriginalIDList = {"JSL__12"};
        purchase.jobOriginalStopSollArray = {EncodeDate(2026, 12, 19)};
        ASSERT_TRUE(session.RunSimulation(simRunMode::full, true));
    }

    TviewerDataBestellung& Purchase(const QString& key) {
        TviewerDataBestellung* purchase = data().Bestellungen->GetItemByOrigID(key);
        EXPECT_TRUE(purchase) << key.toStdString();
        return *purchase;
    }
    // A row as "name=value" texts, readable in a failure.
    static std::vector<std::string> Described(const TSqlParams& row) {
        std::vector<std::string> texts;
        for (const TSqlParam& param : row)
            texts.push_back((param.name + u'=' + param.value.AsString()).toStdString());
        return texts;
    }
    std::vector<std::vector<std::string>> StructureRows() const {
        std::vector<std::vector<std::string>> rows;
        for (const TSqlParams& row : Rows("INSERT INTO [NAV].[dbo].[Nord$Adv_ Planning Import]"))
            if (Value(row, "SourceType") == TSqlValue::Integer(1))
                rows.push_back(Described(row));
        return rows;
    }
    std::vector<TSqlParams> DateRows() const {
        return Rows("INSERT INTO [NAV].[dbo].[Nord$Adv_ Plan_ Update Doc_ Dates]");
    }
    // The order-dates rows of a job-structure line's key, in the order written: the table, the
    // new date and the former one, as NAV reads them.
    std::vector<std::tuple<int, QString, QString>> JobLinkRows(const QString& sourceKey) const {
        std::vector<std::tuple<int, QString, QString>> rows;
        for (const TSqlParams& row : DateRows())
            if (Value(row, "sourceKey") == TSqlValue::Text(sourceKey))
                rows.emplace_back(int(Value(row, "sourceTable").AsInteger()),
                                  Value(row, "DocDate").AsString(),
                                  Value(row, "OrigDocDate").AsString());
        return rows;
    }
};

TEST_F(NavWriteBackJobs, WritesTheStructureLinesUnderTheirOrderAndTheLinesTheySupply) {
    TviewerDataAuftrag& line = *data().Auftraege->GetItemByOrigID("JSL__11__0");
    const TviewerDataBestellung& jobPurchase = Purchase("JSL__12");
    line.manualEdit = true;
    ASSERT_TRUE(Export());

    // The structure line first, then the job's purchase and information line under it.
    const auto structureRow = [](const QString& entry, int type, const QString& item,
                                 TDateTime start, TDateTime end, int planned) {
        return Described(TSqlParams{
            {"routingNo", TSqlValue::Text("J-1")},
            {"routingRefNo", TSqlValue::Text(entry)},
            {"OpNo", TSqlValue::Text("")},
            {"Type", TSqlValue::Integer(type)},
            {"No", TSqlValue::Text(item)},
            {"StartDateTime", TSqlValue::Text(NavUtcText(start))},
            {"EndDateTime", TSqlValue::Text(NavUtcText(end))},
            {"Status", TSqlValue::Integer(0)},
            {"ProdOrderNo", TSqlValue::Text("JS-1")},
            {"Prio", TSqlValue::Integer(0)},
            {"SourceType", TSqlValue::Integer(1)},
            {"ManuallyPlanned", TSqlValue::Integer(planned)},
            {"Formcombination", TSqlValue::Text("")},
            {"SeqManuallySet", TSqlValue::Integer(0)},
            {"ResSeqNo", TSqlValue::Integer(0)},
            {"ProcessTime", TSqlValue::Integer(0)},
            {"SetupTime", TSqlValue::Integer(0)},
        });
    };
    const TviewerDataProzessJobInfo& info = *data().Projektinfos->GetItemByOrigID("JSL__13__0");
    ASSERT_FALSE(line.Artikel->Nummer.isEmpty());
    EXPECT_EQ(
        StructureRows(),
        (std::vector<std::vector<std::string>>{
            structureRow("11", 4, line.Artikel->Nummer, line.GetEarliestStartProcAndSubProcs(),
                         line.resultEndTime, 1),
            structureRow("12", 4, "K-500", jobPurchase.StartIst, jobPurchase.resultEndTime, 0),
            structureRow("13", 5, "", info.StartIst, info.resultEndTime, 4)}));
    EXPECT_LT(line.GetEarliestStartProcAndSubProcs(), line.StartIst);

    // The production order and the purchase serving structure lines move the line and its
    // entry among the head's lines; the former date of the entry is the line's target end,
    // which the order took over with the line.
    const TviewerDataAuftrag& serving = *data().Auftraege->GetItemByOrigID("3__FA-003__10000__0");
    const TviewerDataBestellung& purchase = Purchase("39__1__EK-100__10000__0");
    const TDateTime lineEnd = serving.OrderSeldom().jobOriginalStopSoll;
    EXPECT_GT(lineEnd, 0);
    EXPECT_EQ(lineEnd, serving.StopSoll);
    const QString due = NavUtcText(serving.OrderSeldom().Faelligkeitsdatum);
    EXPECT_EQ(JobLinkRows("Lfd. Nr.=CONST(10)"), (std::vector<std::tuple<int, QString, QString>>{
                                                     {5130117, due, NavUtcText(serving.StopSoll)},
                                                     {5130116, due, NavUtcText(lineEnd)}}));
    const QString end = NavUtcText(purchase.StopIst());
    EXPECT_EQ(JobLinkRows("Lfd. Nr.=CONST(12)"),
              (std::vector<std::tuple<int, QString, QString>>{
                  {5130117, end, NavUtcText(purchase.StopSoll)},
                  {5130116, end, NavUtcText(EncodeDate(2026, 12, 19))}}));
    // No row carries NAV's zero date.
    for (const TSqlParams& row : DateRows())
        for (const char* date : {"DocDate", "OrigDocDate"})
            EXPECT_NE(Value(row, date), TSqlValue::Text(NavUtcText(0))) << Described(row)[1];
    // The rows take the line's key; the order and purchase keep theirs and stay where a
    // search by key finds them.
    EXPECT_EQ(serving.originalID, "3__FA-003__10000__0");
    EXPECT_FALSE(serving.isProject);
    EXPECT_EQ(data().Auftraege->GetItemByOrigID("3__FA-003__10000__0"), &serving);
    EXPECT_EQ(purchase.originalID, "39__1__EK-100__10000__0");
    EXPECT_FALSE(purchase.isProject);
}

// A job line whose former end is not known writes no row with the zero date: NAV keeps its
// value, and the log says which process it is.
TEST_F(NavWriteBackJobs, ARowWithoutADateIsLeftOutAndNavKeepsItsDate) {
    Purchase("39__1__EK-100__10000__0").jobOriginalStopSollArray.clear();
    WarningCapture warnings;
    ASSERT_TRUE(Export());

    const auto rows = JobLinkRows("Lfd. Nr.=CONST(12)");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<0>(rows[0]), 5130117);
    QStringList warned;
    for (const TviewerMemLog& warning : warnings.list)
        warned << warning.logMessage;
    EXPECT_TRUE(warned.contains("Für Prozess mit der ID 39__1__EK-100__10000__0 ist kein Termin "
                                "bekannt; die Zeile wird nicht exportiert, Dynamics NAV behält "
                                "seinen Wert."))
        << warned.join(u'\n').toStdString();
}

// A failing structure-line row names its process: in a run with a window in a box, in a batch
// run only in the log; nothing is written either way.
TEST_F(NavWriteBackJobs, AFailingStructureLineIsNamedInABoxOnlyWhenSomeoneWatches) {
    recorded.FailWhere("routingRefNo", TSqlValue::Text("12"), "Konvertierungsfehler");
    const QString failure = "Fehler beim Export der Daten. Fehler beim Prozess mit der ID JSL__12.";
    {
        ScriptedDialogs silentRun; // a box would find no scripted answer and fail the test
        EXPECT_FALSE(Export());
        EXPECT_TRUE(silentRun.Questions().empty());
        EXPECT_TRUE(log.HasLine({failure, "Konvertierungsfehler"}));
    }
    ScriptedDialogs windowRun;
    windowRun.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_FALSE(session.ExportNavision(
        {.selectedOnly = false, .manualOnly = false, .silent = false, .ranSim = true}));
    ASSERT_EQ(windowRun.Questions().size(), 1u);
    EXPECT_TRUE(windowRun.Questions()[0].text.startsWith(failure + " Fehlermeldung:\n\r\n\r"));
    EXPECT_TRUE(windowRun.Questions()[0].text.endsWith("Konvertierungsfehler"));
    for (const TSqlRecordedCall& call : recorded.Calls())
        EXPECT_NE(call.kind, TSqlRecordedCall::Kind::commit);
}

// Three operations of different orders coupled after the import, as NAV's coupling numbers
// would couple them; no other company has operations of their orders and numbers.
class NavWriteBackCoupled : public NavWriteBack {
protected:
    void SetUp() override {
        ASSERT_EQ(Load(), TviewerLoadOutcome::loaded);
        for (const QString& key : members) {
            Operation(key).EditSeldom().Kupplungsnr = "K-1";
            Operation(key).EditSeldom().mainAGID = "1";
        }
        data().Arbeitsgaenge->SetKuppelAGs(TviewerCoupleOperationTimeMode::vcmMaxTimes);
        ASSERT_TRUE(session.RunSimulation(simRunMode::full, true));
    }
    TviewerDataAG& Coupled() {
        for (TviewerDataAG* operation : *data().Arbeitsgaenge)
            if (operation->istKuppelAG)
                return *operation;
        throw std::logic_error("no coupled operation");
    }
    // The operation-table rows written for the members from the call with that index on, by
    // their production order.
    std::map<QString, TSqlParams> MemberRows(size_t fromCall = 0) const {
        std::map<QString, TSqlParams> rows;
        std::vector<TSqlParams> written;
        for (size_t call = fromCall; call < recorded.Calls().size(); ++call)
            if (recorded.Calls()[call].sql.startsWith(
                    "INSERT INTO [NAV].[dbo].[Nord$Adv_ Planning Import]"))
                written.insert(written.end(), recorded.Calls()[call].rows.begin(),
                               recorded.Calls()[call].rows.end());
        for (const TSqlParams& row : written) {
            const QString order = Value(row, "ProdOrderNo").AsString();
            const QString opNo = Value(row, "OpNo").AsString();
            if (opNo == "30" && (order == "FA-001" || order == "FA-003" || order == "FA-005"))
                rows.emplace(order, row);
        }
        return rows;
    }

    const QStringList members{"2__FA-001__10000__R-A-1000__30__0",
                              "3__FA-003__10000__R-A-3000__30__0",
                              "3__FA-005__10000__R-A-2000__30__0"};
};

// Each member is written with the coupled operation's times under its own key; written once,
// the coupled operation is its first member.
TEST_F(NavWriteBackCoupled, ACoupledOperationIsWrittenAsItsMembersOrOnceAsItsFirst) {
    TviewerDataAG& coupled = Coupled();
    ASSERT_EQ(coupled.KuppelAGlist()->Count(), 3);
    const QString firstOrder = (*coupled.KuppelAGlist())[0]->originalID.section("__", 1, 1);

    config().navisionExportCoupleOpOnce = false;
    ASSERT_TRUE(Export());
    const std::map<QString, TSqlParams> rows = MemberRows();
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& [order, row] : rows) {
        SCOPED_TRACE(order.toStdString());
        EXPECT_EQ(Value(row, "StartDateTime"), TSqlValue::Text(NavUtcText(coupled.StartIst)));
        EXPECT_EQ(Value(row, "EndDateTime"), TSqlValue::Text(NavUtcText(coupled.resultEndTimeTL)));
    }
    // The coupled operation's own key ("kuppel_" and the first member's) would give status 0.
    for (const TSqlParams& row : Rows("INSERT INTO [NAV].[dbo].[Nord$Adv_ Planning Import]"))
        EXPECT_NE(Value(row, "Status"), TSqlValue::Integer(0));

    const size_t secondRun = recorded.Calls().size();
    config().navisionExportCoupleOpOnce = true;
    ASSERT_TRUE(Export());
    const std::map<QString, TSqlParams> once = MemberRows(secondRun);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_EQ(once.begin()->first, firstOrder);
}

// With the delayed sales lines' file switched on, a sales line whose goods issue moves later is
// listed in it; a file that cannot be written is reported and leaves the write-back standing.
TEST_F(NavWriteBack, TheDelayedSalesLinesFileListsTheLinesThatMoveLater) {
    TviewerDataKundenAuftrag& line = *data().Kundenauftraege->GetItemByOrigID("1__VK-1__10000__0");
    line.originalShipmentDate = EncodeDate(2026, 12, 14);
    TempFolder folder;
    config().navisionExportCustomerOrderDatesCSV = true;
    config().navisionExportCustomerorderDatesFilename =
        folder.FilePath("fehlt/SalesOrderDelay.csv");
    ASSERT_TRUE(Export());
    EXPECT_TRUE(log.HasLine({"Fehler beim Export CSV-Datei für die neuen Termine der "
                             "Verkaufsaufträge. Fehlermeldung:"}));

    config().navisionExportCustomerorderDatesFilename = folder.FilePath("SalesOrderDelay.csv");
    ASSERT_TRUE(Export());
    ExpectSameFiles(folder.Path(), QStringLiteral(VIEWER_NAV_GOLDEN_FOLDER "/salesOrderDelay"),
                    QStringLiteral(VIEWER_ERP_OUTPUT_FOLDER "/salesOrderDelay"));
}

// With both free texts on, a structure line's text columns hold a blank, except the order text
// of a structure line that is its own production order.
TEST_F(NavWriteBackJobs, StructureLinesCarryABlankTextOrTheirOwnOrderText) {
    config().exportUseFreeAGtext = true;
    config().exportUseFreeOrdertext = true;
    config().exportFreeOrder->Clear();
    config().exportFreeOrder->AddFromString("columnProperty:vepOrderOriginalID;headline:k");
    ASSERT_TRUE(Export());
    std::map<QString, std::pair<TSqlValue, TSqlValue>> texts;
    for (const TSqlParams& row : Rows("INSERT INTO [NAV].[dbo].[Nord$Adv_ Planning Import]"))
        if (Value(row, "SourceType") == TSqlValue::Integer(1))
            texts.emplace(Value(row, "routingRefNo").AsString(),
                          std::pair{Value(row, "vorlixStream"), Value(row, "vorlixStreamOrder")});
    const TSqlValue blank = TSqlValue::Blob(" ");
    EXPECT_EQ(texts, (std::map<QString, std::pair<TSqlValue, TSqlValue>>{
                         {"11", {blank, TSqlValue::Blob("k=JSL__11__0")}},
                         {"12", {blank, blank}},
                         {"13", {blank, blank}}}));
}

// A subcontracted operation with purchase lines is planned in NAV through them: it is written
// only when the settings ask for it; one without purchase lines is always written.
TEST_F(NavWriteBack, ASubcontractedOperationWithPurchaseLinesIsLeftToThemAsTheSettingsSay) {
    TPlanBuilder build(data());
    TviewerDataAuftrag& order = *data().Auftraege->GetItemByOrigID("2__FA-001__10000__0");
    TviewerDataAGLohnfertigung& withPurchase =
        build.SubcontractOperation("2__FA-001__10000__R-A-1000__40__0", order, {});
    build.SubcontractPurchase("39__1__EK-900__10000__0", withPurchase);
    build.SubcontractOperation("2__FA-001__10000__R-A-1000__50__0", order, {});
    data().Arbeitsgaenge->SortByOriginalID();
    const auto written = [this](size_t fromCall) {
        QStringList opNos;
        for (size_t call = fromCall; call < recorded.Calls().size(); ++call) {
            if (!recorded.Calls()[call].sql.contains("$Adv_ Planning Import]"))
                continue;
            for (const TSqlParams& row : recorded.Calls()[call].rows)
                if (Value(row, "ProdOrderNo") == TSqlValue::Text("FA-001") &&
                    Value(row, "OpNo").AsString().toInt() >= 40)
                    opNos.append(Value(row, "OpNo").AsString());
        }
        return opNos;
    };

    config().navisionDontExportLFwithPurchaseOrder = true;
    ASSERT_TRUE(Export());
    EXPECT_EQ(written(0), QStringList{"50"});
    const size_t secondRun = recorded.Calls().size();
    config().navisionDontExportLFwithPurchaseOrder = false;
    ASSERT_TRUE(Export());
    EXPECT_EQ(written(secondRun), (QStringList{"40", "50"}));
}

// A run that names its NAV connection on the command line writes back where it read from; the
// settings keep their own.
TEST_F(NavWriteBack, ARunWritesBackToTheConnectionItsCommandLineNames) {
    config().navisionSQL->useMultimandant = false;
    data().navConnectionOverrides = {.server = "nav-lauf", .database = {}, .mandant = "Lauf"};
    ASSERT_TRUE(Export());
    EXPECT_EQ(connector_->servers.last(), "nav-lauf");
    EXPECT_FALSE(Rows("INSERT INTO [NAV].[dbo].[Lauf$Adv_ Planning Import]").empty());
    EXPECT_EQ(config().navisionSQL->ServerName, "nav-zentrale");
    EXPECT_EQ(config().navisionSQL->MandantName, "Zentrale");
}

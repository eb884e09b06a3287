// The ERP show and edit commands: which object each opens and how, the material-requirement
// search, and the feedback of an operation to abas.
#include "session/external/erpCommands.h"

#include "data/erpCallSettings.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "session/commands.h"
#include "session/external/abasStamp.h"
#include "session/external/exportSteps.h"
#include "session/external/externalFakes.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/recordingERPClient.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Throws for an unknown id, so a mistyped id in a test table fails the test instead of passing for
// a command that does nothing.
const TviewerErpCommand& Command(const char* id) {
    for (const TviewerErpCommand& command : ErpCommands())
        if (QLatin1String(command.id) == QLatin1String(id))
            return command;
    throw std::invalid_argument(id);
}

// An order with a customer and an item, an operation and a subcontracted operation with its
// purchase, on one machine; abas is the ERP.
struct ErpPlan : PlanFixture {
    // The members declared below are already built when this body runs, so it can link the order
    // with its customer and item and the subcontracted operation with its purchase.
    ErpPlan() {
        TConfig& config = settings.config;
        config.ERPtype = TviewerERPType::erpAbas;
        // Different texts for show and edit let the recorded call reveal the mode: "abas:M1
        // <(View)>" is a show, "abas:K1 <(Edit)>" an edit.
        config.abasRunguiShow = QStringLiteral("<(View)>");
        config.abasRunguiEdit = QStringLiteral("<(Edit)>");
        order.Kunde = &build.Customer(QStringLiteral("K1"));
        order.Artikel = &build.Item(QStringLiteral("I1"));
        // The purchase has its own key, B1, so the table can tell whether a command opened the
        // purchase or the operation A1-20.
        build.SubcontractPurchase(QStringLiteral("B1"), subcontract);
    }

    // Members are built in the order of declaration: the machine and the order must stand before
    // the operations that refer to them.
    TviewerDataRessource& machine = build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = build.Order(QStringLiteral("A1"));
    TviewerDataAG& operation = build.Operation(QStringLiteral("A1-10"), order, {&machine});
    TviewerDataAGLohnfertigung& subcontract =
        build.SubcontractOperation(QStringLiteral("A1-20"), order, {&machine});
    // RunErpCommand is given no client, yet its calls are recorded here, so this object must exist
    // before a command runs.
    RecordingERPClient client;
};

} // namespace

TEST(ErpCommands, EachCommandOpensItsObject) {
    struct Case {
        const char* id;
        // What lies under the mouse.
        bool resourceLine = false;
        bool orderLine = false;
        bool bar = false;
        bool subcontractBar = false;
        bool simOrder = false;
        // Empty means that the command has no object here: it must not apply, must return false
        // and must call nothing.
        QStringList expected;
    };
    const Case cases[] = {
        {"MenuItemERPResShow", true, false, false, false, false, {"abas:M1 <(View)>"}},
        {"MenuItemERPResEdit", false, false, false, false, false, {}},
        {"MenuItemERPOrderEdit", false, true, false, false, false, {"abas:A1 <(Edit)>"}},
        {"MenuItemERPOrderCustomEdit", false, true, false, false, false, {"abas:K1 <(Edit)>"}},
        // The simulation list's customer item opens the customer for editing, as the order
        // views do.
        {"MenuItemERPSimCustomerEdit", false, false, false, false, true, {"abas:K1 <(Edit)>"}},
        {"MenuItemERPSimOrderShow", false, false, false, false, true, {"abas:A1 <(View)>"}},
        {"MenuItemERPOrderArticleShow", false, true, false, false, false, {"abas:I1 <(View)>"}},
        {"MenuItemERPOrderArticlePlanChart",
         false,
         true,
         false,
         false,
         false,
         {"abas:Infosystem PLANKARTE ?kart=I1|bstart="}},
        // Beside the bars the operation commands do nothing.
        {"MenuItemERPResAGShow", true, false, false, false, false, {}},
        {"MenuItemERPResAGEdit", false, false, true, false, false, {"abas:A1-10 <(Edit)>"}},
        {"MenuItemERPResAGOrderShow", false, false, true, false, false, {"abas:A1 <(View)>"}},
        {"MenuItemERPresLFshow", false, false, true, false, false, {}},
        {"MenuItemERPresLFedit", false, false, false, true, false, {"abas:B1 <(Edit)>"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.id);
        // Each row gets a fresh plan because the client collects its calls; a shared one would
        // carry the calls of earlier rows along.
        ErpPlan plan;
        FakePopup popup;
        if (row.resourceLine)
            popup.lineResource = &plan.machine;
        if (row.orderLine)
            popup.lineProcess = &plan.order;
        if (row.bar)
            popup.operation = &plan.operation;
        // Both bar flags fill the same popup field, so a row sets at most one of them. The
        // subcontract commands look at the kind of the operation: with the plain one under the
        // mouse, MenuItemERPresLFshow stays without an object.
        if (row.subcontractBar)
            popup.operation = &plan.subcontract;
        if (row.simOrder)
            popup.simOrder = &plan.order;
        // The menus offer the command enabled exactly when it has an object to open.
        EXPECT_EQ(ErpCommandApplies(Command(row.id), popup), !row.expected.isEmpty());
        // The result of the run must agree with ErpCommandApplies above; otherwise a menu could
        // offer an enabled item that opens nothing.
        EXPECT_EQ(RunErpCommand(Command(row.id), popup,
                                TviewerERPCallSettings::FromSettings(plan.settings.config, {})),
                  !row.expected.isEmpty());
        EXPECT_EQ(plan.client.calls, row.expected);
    }
}

// Every command has its own id, and its caption names the ERP.
TEST(ErpCommands, IdsAreUniqueAndCaptionsNameTheErp) {
    QStringList ids;
    for (const TviewerErpCommand& command : ErpCommands()) {
        EXPECT_FALSE(ids.contains(QLatin1String(command.id))) << command.id;
        ids << QLatin1String(command.id);
    }
    // The caption alone is enough for this call; the ERP's name is put in when the caption is
    // asked for, so one command can serve different ERPs.
    const TviewerCommand shown{.caption = Command("MenuItemERPResShow").caption};
    EXPECT_EQ(CommandCaption(shown, ErpName(TviewerERPType::erpAbas)),
              "Ressource in abas anzeigen");
}

// The sub-process S covers a requirement of Q and then one of P; U lies above Q.
class MaterialRequirement : public ::testing::Test {
protected:
    // Supply takes the consumer first. The order of the first two calls matters: S covers Q's
    // requirement before P's, and Q is what the search falls back on when nothing points to P.
    MaterialRequirement() {
        plan.build.Supply(q, s);
        plan.build.Supply(p, s);
        plan.build.Supply(u, q);
        plan.settings.config.ERPtype = TviewerERPType::erpAbas;
    }

    // The key of the found requirement's consumer; empty when none was found.
    QString Found(const TviewerRequirementContext& context) {
        // The search returns null when nothing fits. The null text returned then compares equal to
        // the "" in the table.
        const TviewerDataBedarf* requirement = FindMaterialRequirement(context);
        return requirement ? requirement->owner->originalID : QString();
    }

    // Declared before the orders because they are references to objects built in this plan.
    PlanFixture plan;
    TviewerDataAuftrag& p = plan.build.Order(QStringLiteral("P"));
    TviewerDataAuftrag& q = plan.build.Order(QStringLiteral("Q"));
    TviewerDataAuftrag& s = plan.build.Order(QStringLiteral("S"));
    TviewerDataAuftrag& u = plan.build.Order(QStringLiteral("U"));
};

TEST_F(MaterialRequirement, FindsTheRequirementOfWhatThePlannerLooksAt) {
    // U has no direct requirement covered by S. With integrated sub-orders the search goes through
    // Q below U and finds Q's requirement; without them it finds none. When line and sub-process
    // are both S, the upper line passed on the way or the chart's customer order picks P; with
    // neither, the first requirement, Q's, is taken.
    const struct {
        const char* what;
        TviewerRequirementContext context;
        const char* expected;
    } cases[] = {
        {"sub-process of the line", {.lineProcess = &p, .subProcess = &s}, "P"},
        {"sub-order below an integrating line",
         {.lineProcess = &u, .subProcess = &s, .lineIntegratesSubOrders = true},
         "Q"},
        {"sub-order below a line that does not integrate",
         {.lineProcess = &u, .subProcess = &s},
         ""},
        {"own line, upper line passed",
         {.lineProcess = &s, .subProcess = &s, .passedUpperLineProcess = &p},
         "P"},
        {"own line in the customer sub-order chart",
         {.lineProcess = &s, .subProcess = &s, .chartCustomerOrder = &p},
         "P"},
        {"own line in another chart", {.lineProcess = &s, .subProcess = &s}, "Q"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(Found(row.context), QString::fromUtf8(row.expected)) << row.what;
}

TEST_F(MaterialRequirement, NoneFoundIsShownAndLoggedWithTheProcessKey) {
    RecordingERPClient client;
    ScriptedDialogs dialogs;
    // The capture has to exist before the command runs in order to see its log line.
    LogLineCapture log;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    FakePopup popup;
    popup.lineProcess = &u;
    popup.supplyProcess = &s;
    // The same line and sub-process as in the table's failing case: U does not integrate its
    // sub-orders, so no requirement is found. The log then names the sub-process S, not the line
    // U.
    popup.requirement = {.lineProcess = &u, .subProcess = &s};
    EXPECT_FALSE(RunErpCommand(Command("MenuItemReservationERPshow"), popup,
                               TviewerERPCallSettings::FromSettings(TConfigValues(), {})));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, "Es konnte keine passende Materialreservierung "
                                           "gefunden werden, die angezeigt werden kann.");
    EXPECT_TRUE(log.HasLine({"Für den Prozess S konnte keine passende Materialreservierung "
                             "gefunden werden, die im ERP-System angezeigt werden kann."}));
    // The failed search must end the command before the ERP is reached.
    EXPECT_TRUE(client.calls.isEmpty());
}

namespace {

// Export steps with a scripted folder choice; records the waits.
class FakeExportSteps final : public TviewerExportSteps {
public:
    bool ChooseExportDirectory(QString& folder) override {
        // The folder is overwritten even on a cancel, with an empty text; callers have to go by
        // the returned flag.
        folder = chosenFolder;
        return !chosenFolder.isEmpty();
    }
    // A fixed time stamp keeps the expected call text the same in each run; other placeholders
    // stay as they are.
    QString ReplaceExportPlaceholders(const QString& text) const override {
        return QString(text).replace(QStringLiteral("%ts"), QStringLiteral("20250303060000"));
    }
    // Counts the request and returns at once, so the test does not depend on new data arriving.
    void WaitForUpdatedAGTimes() override { ++waits; }

    QString chosenFolder; // empty: the choice is cancelled
    int waits = 0;
};

} // namespace

class AbasFeedback : public ::testing::Test {
protected:
    // File export and waiting are both switched on, so one click passes through all stages:
    // writing the record, calling abas and waiting for new data.
    AbasFeedback() {
        TConfig& config = plan.settings.config;
        config.abasCallInfosysStampParameter = QStringLiteral("RÜCKMELDUNG %ts");
        config.abasCallInfosysStampExportAGtoFile = true;
        config.abasCallInfosysStampWaitForNewData = true;
        plan.data.dataTimestamp = QStringLiteral("20250303060000");
        // Each start of a job adds one and each end takes one away, so 0 after the click means
        // that the starts and ends balance. The count alone does not prove that the window was
        // ever shown.
        started = QObject::connect(&viewerLog(), &Tviewer_log::jobStarted,
                                   [this](bool) { ++statusWindowShown; });
        ended = QObject::connect(&viewerLog(), &Tviewer_log::jobEnded,
                                 [this](bool) { --statusWindowShown; });
    }
    // The log object outlives the fixture, and the lambdas hold this; without disconnecting, a
    // later job would write into a destroyed counter.
    ~AbasFeedback() override {
        QObject::disconnect(started);
        QObject::disconnect(ended);
    }

    ErpPlan plan;
    FakeExportSteps steps;
    TempFolder folder;
    LogLineCapture log;
    int statusWindowShown = 0; // shows less hides
    // Kept because the connections are made without a receiver object, so Qt cannot end them when
    // the fixture goes away.
    QMetaObject::Connection started;
    QMetaObject::Connection ended;
};

TEST_F(AbasFeedback, WritesTheRecordCallsAbasAndWaits) {
    steps.chosenFolder = folder.Path();
    // Adds the amount as an extra export column; it comes last in the expected record, after the
    // built-in operation columns.
    plan.settings.config.exportAG->AddFromString(
        QStringLiteral("columnProperty:vepAGamount;userIndex:-1"));
    // A value above a thousand with one decimal shows the number format: written as 1234.50, with
    // two decimals and no thousands separator.
    plan.operation.menge = 1234.5;
    EXPECT_TRUE(
        MenuItemResMainCallAbasStampClick(&plan.operation, plan.settings.config, plan.data, steps));
    const QStringList files = QDir(folder.Path()).entryList(QDir::Files);
    // Must stop the test on failure, as the next line reads the first entry.
    ASSERT_EQ(files.size(), 1);
    // The file's name is left open; it is simply the one file in the folder. The operation has no
    // dates, so both date fields hold 18991230000000, day zero of TDateTime.
    const QByteArray bytes = folder.ReadFile(files[0]);
    // The operation columns of the export, UTF-8 without byte-order mark, "." as decimal
    // separator.
    EXPECT_EQ(bytes.toStdString(), "A1#A1-10#M1#18991230000000#18991230000000#0#1234.50#\r\n");
    EXPECT_TRUE(log.HasLine({"Schreibe rückzumeldenden AG mit der ID A1-10 in die Datei"}));
    // The configured parameter reaches abas with %ts already replaced by the steps object.
    EXPECT_EQ(plan.client.calls, QStringList{"abas:RÜCKMELDUNG 20250303060000"});
    EXPECT_EQ(steps.waits, 1);
    EXPECT_EQ(statusWindowShown, 0);
}

// The status window locks the other windows: a cancelled folder choice must hide it too.
TEST_F(AbasFeedback, CancelledFolderChoiceCallsNothingAndHidesTheStatusWindow) {
    // The chosen folder is left empty, so the choice reports a cancel and the click returns false.
    EXPECT_FALSE(
        MenuItemResMainCallAbasStampClick(&plan.operation, plan.settings.config, plan.data, steps));
    // Without the file there is nothing for abas to read, so the call and the wait must both be
    // skipped.
    EXPECT_TRUE(plan.client.calls.isEmpty());
    EXPECT_EQ(steps.waits, 0);
    EXPECT_EQ(statusWindowShown, 0);
}

// The NAV order commands through the command layer against a fake NAV: their enabling rules,
// NAV's own form only with the message queues, the dialog's order shown in the views or the
// plan read again after NAV planned anew (unless the planner declines), the quantity change,
// and the single-order re-import with its refusals.
#include "session/orders/navOrderCommands.h"

#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/settings/config.h"
#include "session/commands.h"
#include "session/erpDatabasePaths.h"
#include "session/orders/navCreateOrderForm.h"
#include "support/erpPathsStub.h"
#include "support/orderChain.h"
#include "support/scriptedDialogs.h"
#include "support/scriptedValueDialogs.h"

#include <gtest/gtest.h>

namespace {

// NAV answering the requests as the test sets it; the requests are kept.
class ScriptedNav final : public TviewerNoERPDatabasePaths {
public:
    // Keeps the address alone and leaves the order as it is, so a test can check by identity which
    // order was asked for.
    void UpdateFromNavQuery(TviewerData&, const TConfig&, TviewerDataAuftrag& order) override {
        updated.append(&order);
    }
    // The request is copied before the answer goes back, so a test can still read what was sent
    // after the command has finished. The answer is whatever the test last put in newOrder, and it
    // stays in force for later requests until it is replaced.
    TviewerNavNewOrderOutcome CreateNavOrder(TviewerData&, const TConfig&,
                                             const TviewerNavNewOrderRequest& request) override {
        requests.push_back(request);
        return newOrder;
    }
    // Success follows from quantityError: an empty text accepts the change, any other text refuses
    // it and is handed back as the error. The quantity is recorded before that choice, so the list
    // counts attempts, refused ones included.
    bool ChangeNavOrderQuantity(const TConfig&, const TviewerDataAuftrag&, double quantity,
                                QString& error) override {
        quantities.append(quantity);
        error = quantityError;
        return quantityError.isEmpty();
    }

    TviewerNavNewOrderOutcome newOrder;
    QString quantityError;
    std::vector<TviewerNavNewOrderRequest> requests;
    QList<double> quantities;
    QList<TviewerDataAuftrag*> updated;
};

// The window the commands talk to. Calls that matter to a test go into told as short words in the
// order they arrive, so comparing the whole list checks both the sequence and that nothing else
// was called. Requests to NAV are not in told; nav keeps them.
class NavWindow final : public TviewerNavOrderCommandHost {
public:
    // Sets the state the tests start from: NAV as the ERP system, interactive use on, the viewer's
    // own dialog instead of NAV's form, and a plan of one company. Each test then changes just the
    // setting it is about, so a new default here shifts the meaning of several tests.
    explicit NavWindow(TviewerData& data) : data_(data) {
        config.ERPtype = TviewerERPType::erpNavision;
        config.navisionUseInteractive = true;
        config.navisionNewFAinNAV = false;
        config.navisionSQL->useMultimandant = false;
    }
    TviewerData& Data() override { return data_; }
    const TConfig& Config() override { return config; }
    TviewerERPDatabasePaths* ERPPaths() override { return &nav; }
    TviewerDataProzess* PopupLineProcess() const override { return line; }
    // Fills in the item number even when the dialog is to count as cancelled, so the command has
    // to go by the return value and not by whether the request holds entries.
    bool AskNewNavOrder(TviewerNavNewOrderRequest& request) override {
        told << "dialog";
        request.itemNo = "A-1";
        return dialogConfirmed;
    }
    void OpenNavNewOrderForm(const QString& form) override { told << "form " + form; }
    bool WaitForNavPlanning() override {
        told << "wait";
        return navPlanned;
    }
    void ShowNewOrders(const QList<TviewerDataAuftrag*>& orders) override {
        told << QStringLiteral("show %1").arg(orders.size());
    }
    void ReimportFromNav() override { told << "reimport"; }
    void RedrawPopupFrame() override { told << "redraw"; }

    TConfig config;
    ScriptedNav nav;
    // Null stands for a popup without a clicked line; tests point it at the chain's order.
    TviewerDataProzess* line = nullptr;
    bool dialogConfirmed = true;
    bool navPlanned = true;
    QStringList told;

private:
    TviewerData& data_;
};

class NoRefreshes final : public TviewerCommandHost {
public:
    void SetWaitCursor(bool) override {}
    void RefreshAfterCommand(TviewerViewRefresh) override {}
    void CommandStatesChanged() override {}
};

// The commands are registered in the constructor body, once the members exist. The members' order
// matters: window takes the plan's data from chain, and runner keeps to the registry, busy state
// and refreshes declared before it. A test scripts the answer to a message box before it runs the
// command that shows the box.
struct NavOrderCommands : ::testing::Test {
    NavOrderCommands() { RegisterNavOrderCommands(registry, window); }
    // The result of Find is dereferenced straight away, so the id has to be a registered one.
    bool Enabled(const char* id) const {
        return runner.Enabled(*registry.Find(QString::fromLatin1(id)));
    }
    TviewerCommandOutcome Run(const char* id) { return runner.Run(QString::fromLatin1(id)); }

    OrderChain chain;
    NavWindow window{chain.plan.data};
    TviewerCommandRegistry registry;
    TviewerBusyState busy;
    NoRefreshes refreshes;
    TviewerCommandRunner runner{registry, busy, refreshes};
    ScriptedDialogs dialogs;
};

// The states build on each other: the line stays clicked and the order stays a project from the
// step that sets them to the end. Creating an order needs no line, just NAV with interactive use;
// the quantity change needs a line that is not a project; the re-import needs a line and NAV,
// project or not.
TEST_F(NavOrderCommands, EnablingRules) {
    EXPECT_TRUE(Enabled(navCreateOrderId));
    EXPECT_FALSE(Enabled(navChangeAmountId));
    EXPECT_FALSE(Enabled(erpOrderReimportId));
    window.line = &chain.order;
    EXPECT_TRUE(Enabled(navChangeAmountId));
    EXPECT_TRUE(Enabled(erpOrderReimportId));
    chain.order.isProject = true;
    EXPECT_FALSE(Enabled(navChangeAmountId));
    EXPECT_TRUE(Enabled(erpOrderReimportId)); // it tells why it does nothing
    window.config.navisionUseInteractive = false;
    EXPECT_FALSE(Enabled(navCreateOrderId));
    // Interactive use goes back on first, so the refusals that follow come from the ERP type
    // alone.
    window.config.navisionUseInteractive = true;
    window.config.ERPtype = TviewerERPType::erpNone;
    EXPECT_FALSE(Enabled(navCreateOrderId));
    EXPECT_FALSE(Enabled(erpOrderReimportId));
}

TEST_F(NavOrderCommands, NavsOwnFormNeedsTheMessageQueues) {
    window.config.navisionNewFAinNAV = true;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_EQ(Run(navCreateOrderId), TviewerCommandOutcome::done);
    // Nothing was told to the window: without the queues the command stops at the message and does
    // not fall back to the viewer's own dialog. It still counts as done, not as refused.
    EXPECT_TRUE(window.told.isEmpty());
    EXPECT_EQ(dialogs.Questions().at(0).text,
              "Um diese Funktion nutzen zu können, muss die Anbindung an MSMQ aktiviert und "
              "eingerichtet sein.");

    window.config.navisionInteractiveMode = TviewerNAVinteractiveMode::vniMSMQ;
    window.config.navisionQueueRcv = "nav-out";
    // With the question before the re-import switched off, the second run needs no scripted
    // answer.
    window.config.navisionaskBeforeReimport = false;
    EXPECT_EQ(Run(navCreateOrderId), TviewerCommandOutcome::done);
    // The list is in parentheses because the preprocessor would take the commas between the braces
    // as separators of macro arguments. The order is the point here: the plan is read again after
    // the wait for NAV's planning, not before it.
    EXPECT_EQ(window.told, (QStringList{"form 78033", "wait", "reimport"}));
}

// Four passes through one window: an order created, NAV planned anew, NAV refusing, and the dialog
// cancelled. told is cleared between them, while the requests add up over the whole test.
TEST_F(NavOrderCommands, TheDialogsOrderIsShownOrThePlanReadAgain) {
    TviewerDataAuftrag created(nullptr);
    window.nav.newOrder = {.ok = true, .text = "FA-100", .newOrderList = {&created}};
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_EQ(Run(navCreateOrderId), TviewerCommandOutcome::done);
    EXPECT_EQ(window.told, (QStringList{"dialog", "show 1"}));
    // The number was written by the window's dialog, so finding it here shows that the dialog's
    // entries reach NAV.
    EXPECT_EQ(window.nav.requests.at(0).itemNo, "A-1");
    EXPECT_EQ(dialogs.Questions().back().text,
              "Der neue Auftrag wurde erfolgreich angelegt. Er hat die Auftragsnr. FA-100.");

    // NAV planned anew; the planner declines the re-import.
    window.told.clear();
    // No order comes back in the list this time; isPlannedNew leads to the question about reading
    // the plan again. Answered with No, the pass ends with the dialog: neither "show" nor
    // "reimport" follows.
    window.nav.newOrder = {.ok = true, .text = {}, .newOrderList = {}, .isPlannedNew = true};
    dialogs.AnswerMessageDlg(TModalResult::mrNo);
    Run(navCreateOrderId);
    EXPECT_EQ(window.told, QStringList{"dialog"});
    EXPECT_TRUE(
        dialogs.Questions().back().text.endsWith("haben\n\r\n\rWollen Sie wirklich weitermachen?"));

    window.told.clear();
    // The same text field that carried the new order's number on success now carries NAV's reason,
    // which the message puts after its own sentence.
    window.nav.newOrder = {.ok = false, .text = "Artikel gesperrt", .newOrderList = {}};
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Run(navCreateOrderId);
    EXPECT_EQ(dialogs.Questions().back().text,
              "Es konnte kein neuer Auftrag angelegt werden. Folgender Fehler ist "
              "aufgetreten:\n\r\n\rArtikel gesperrt");

    window.told.clear();
    window.dialogConfirmed = false;
    Run(navCreateOrderId);
    EXPECT_EQ(window.told, QStringList{"dialog"});
    // One request each from the three confirmed passes; the cancelled fourth adds none.
    EXPECT_EQ(window.nav.requests.size(), 3u);
}

// Three entries against a quantity of 10: the same value sends nothing, 12.5 is accepted, 13 is
// refused by NAV. 13 differs from both earlier values, so it is a change whichever of them the
// order holds by then.
TEST_F(NavOrderCommands, AnUnchangedQuantitySendsNothing) {
    window.line = &chain.order;
    chain.order.menge = 10;
    ScriptedValueDialogs values;
    values.Answer(10.0);
    Run(navChangeAmountId);
    EXPECT_TRUE(window.nav.quantities.isEmpty());
    EXPECT_EQ(values.Questions().at(0).caption, "Auftragsmenge in Dynamics NAV ändern");

    values.Answer(12.5);
    // Yes answers the question after the accepted change, and the re-import follows from it.
    dialogs.AnswerMessageDlg(TModalResult::mrYes);
    Run(navChangeAmountId);
    EXPECT_EQ(window.nav.quantities, QList<double>{12.5});
    // told was not cleared after the first entry, so the single word also shows that the unchanged
    // quantity led to no re-import.
    EXPECT_EQ(window.told, QStringList{"reimport"});

    values.Answer(13.0);
    window.nav.quantityError = "gesperrt";
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Run(navChangeAmountId);
    EXPECT_EQ(dialogs.Questions().back().text,
              "Die Auftragsmenge konnte nicht geändert werden. Folgender Fehler ist "
              "aufgetreten:\n\r\n\rgesperrt");
}

// For a plain order NAV is asked for that one order and just the popup frame is redrawn; the plan
// as a whole is not read again. The two refusals follow on the same window.
TEST_F(NavOrderCommands, TheReimportRefusesProjectsAndPlansOfSeveralCompanies) {
    window.line = &chain.order;
    EXPECT_EQ(Run(erpOrderReimportId), TviewerCommandOutcome::done);
    EXPECT_EQ(window.nav.updated, QList<TviewerDataAuftrag*>{&chain.order});
    EXPECT_EQ(window.told, QStringList{"redraw"});

    chain.order.isProject = true;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Run(erpOrderReimportId);
    EXPECT_EQ(dialogs.Questions().back().text,
              "Diese Funktion steht nur für Fertigungsaufträge zur Verfügung.");

    // The order is still a project here, yet the message is the one about several companies: that
    // refusal takes precedence.
    window.config.navisionSQL->useMultimandant = true;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Run(erpOrderReimportId);
    EXPECT_EQ(dialogs.Questions().back().text,
              "Diese Funktion steht bei mandantenübergreifender Planung nicht zur Verfügung.");
    // Still the one update of the first run: both refusals come before NAV is asked.
    EXPECT_EQ(window.nav.updated.size(), 1);
}

} // namespace

namespace {

// The quantity may be written with a comma or a point, and has to be a number above zero. An
// unknown item is a question to the user, an empty one a refusal.
TEST(NavCreateOrderForm, OkChecksTheQuantityThenTheItem) {
    using R = TviewerNavOrderEntryCheck::Result;
    const struct {
        const char* item;
        bool known;
        const char* quantity;
        R result;
        // 0 in a refused row means that no quantity is compared.
        double value;
        const char* message;
    } cases[] = {
        {"A-1", true, "12,5", R::accept, 12.5, ""},
        {"A-1", true, "12.5", R::accept, 12.5, ""},
        {"A-1", true, "zwölf", R::refuse, 0,
         "zwölf ist keine gültige Mengenangabe. Bitte geben Sie eine gültige Menge an."},
        {"A-1", true, "0", R::refuse, 0,
         "0 ist keine gültige Mengenangabe. Bitte geben Sie eine gültige Menge an."},
        {"X-9", false, "3", R::askUnknownItem, 3,
         "Für die angegebene Artikelnr. ist im vorlix viewer kein Artikel bekannt. Soll die "
         "Nummer dennoch an Dynamics NAV gesendet werden, um einen Fertigungsauftrag anzulegen?"},
        {" ", false, "3", R::refuse, 3,
         "Sie müssen eine Artikelnr. eingeben, um die Anfrage an Dynamics NAV starten zu "
         "können."},
    };
    for (const auto& c : cases) {
        const TviewerNavOrderEntryCheck check = CheckNavOrderEntries(c.item, c.known, c.quantity);
        EXPECT_EQ(check.result, c.result) << c.quantity;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.quantity;
        // Skips the rows refused for their quantity, "zwölf" and "0". The row with the blank item
        // is refused too, but its 3 is compared: the quantity had been read before the item was
        // looked at.
        if (c.result != R::refuse || c.value > 0) {
            EXPECT_EQ(check.quantity, c.value) << c.quantity;
        }
    }
}

// "Wel" finds "Welle" by its name but not "welle"; "-1" finds A-1 and B-1 by their numbers.
TEST(NavCreateOrderForm, TheSearchListFiltersByNumberOrNameCaseSensitively) {
    OrderChain chain;
    TviewerDataArtikelList& items = *chain.plan.data.Artikel;
    // The first entry alone names std::pair; the others take their type from it.
    for (const auto& [key, name] :
         {std::pair{"A-1", "Welle"}, {"A-2", "Flansch"}, {"B-1", "welle"}}) {
        auto item = std::make_unique<TviewerDataArtikel>(&items);
        item->originalID = key;
        item->name = name;
        items.AddIfNotExists(item);
    }
    QStringList shown;
    for (const TviewerNavItemRow& row : FilterNavItems(items, "Wel"))
        shown << QString::number(row.number) + " " + row.item->originalID;
    EXPECT_EQ(shown, QStringList{"1 A-1"});
    shown.clear();
    for (const TviewerNavItemRow& row : FilterNavItems(items, "-1"))
        shown << QString::number(row.number) + " " + row.item->originalID;
    // Rows are numbered after filtering: B-1 gets 2 because A-2 has dropped out.
    EXPECT_EQ(shown, (QStringList{"1 A-1", "2 B-1"}));
    // An empty filter lets the whole list through. The size is compared with the list's own count,
    // so items the chain may bring along do no harm.
    EXPECT_EQ(FilterNavItems(items, "").size(), items.Count());
}

} // namespace

// The registered order commands: which order each finds, their enabled and checked states, and
// what they tell the window.

#include "session/orders/orderCommandRegistry.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "foundation/settings/config.h"
#include "session/commands.h"
#include "support/orderChain.h"
#include "support/scriptedDialogs.h"
#include "support/scriptedValueDialogs.h"

#include <gtest/gtest.h>

namespace {

// What the popup was opened on, one pointer per source. A fresh object has them all null, which
// stands for no click, so assigning FakePopup() resets the sources at once.
class FakePopup final : public TviewerPopupObjects {
public:
    TviewerDataAG* PopupOperation() const override { return operation; }
    TviewerDataProzess* PopupLineProcess() const override { return line; }
    TviewerDataRessource* PopupLineResource() const override { return nullptr; }
    TviewerDataAG* PopupPrioOperation() const override { return prioOperation; }
    TviewerDataAuftrag* SelectedSimOrder() const override { return simOrder; }

    TviewerDataAG* operation = nullptr;
    TviewerDataProzess* line = nullptr;
    TviewerDataAG* prioOperation = nullptr;
    TviewerDataAuftrag* simOrder = nullptr;
};

// Stands in for the main window and logs what the commands tell it, in order, in told. The
// allocation tab's operation is a field of its own outside popup, so resetting popup does not
// clear it.
class FakeHost final : public TviewerOrderCommandHost {
public:
    explicit FakeHost(TviewerData& data) : data_(data) {}

    TviewerData& Data() override { return data_; }
    const TConfigValues& Settings() const override { return settings; }
    const TviewerPopupObjects& Popup() const override { return popup; }
    TviewerDataAG* AllocationPopupOperation() const override { return allocationOperation; }
    // Handed out as a copy: a command sees the lines as they are when it asks, and a test changes
    // them between two calls.
    TviewerOrderMoveLines MoveLines() const override { return lines; }
    void FixationsChanged() override { told << "fixations"; }
    void PrioritiesChanged() override { told << "priorities"; }
    void UpdateSimOrderRow() override { told << "simRow"; }
    void RemoveFromAllocation(TviewerDataAG&) override { told << "allocation"; }
    // Just the number of moved lines goes into the log; which lines moved is left to the tests of
    // the move itself.
    void OrdersMoved(const QList<TviewerDataProzess*>& moved) override {
        told << QStringLiteral("moved %1").arg(moved.size());
    }

    TConfig settings;
    FakePopup popup;
    TviewerDataAG* allocationOperation = nullptr;
    TviewerOrderMoveLines lines;
    QStringList told;

private:
    TviewerData& data_;
};

class Refreshes final : public TviewerCommandHost {
public:
    void SetWaitCursor(bool) override {}
    // A refresh of kind none is recorded like any other, so the list's length also tells how many
    // commands reported back.
    void RefreshAfterCommand(TviewerViewRefresh what) override { refreshed.append(what); }
    void CommandStatesChanged() override {}
    QList<TviewerViewRefresh> refreshed;
};

// Registration runs in the constructor body because it needs registry and host fully built. The
// host works on the chain's data and the runner on the registry, which is why they are declared
// after what they refer to.
struct OrderCommandsFixture : ::testing::Test {
    OrderCommandsFixture() { RegisterOrderCommands(registry, host); }

    bool Enabled(const char* id) const {
        return runner.Enabled(*registry.Find(QString::fromLatin1(id)));
    }
    // For ids of commands that carry a checked state; the result of Find is used without a null
    // test, so the id must be registered.
    bool Checked(const char* id) const { return registry.Find(QString::fromLatin1(id))->checked(); }
    TviewerCommandOutcome Run(const char* id) { return runner.Run(QString::fromLatin1(id)); }

    OrderChain chain;
    FakeHost host{chain.plan.data};
    TviewerCommandRegistry registry;
    TviewerBusyState busy;
    Refreshes window;
    TviewerCommandRunner runner{registry, busy, window};
};

} // namespace

// Gathers the ids from the menus themselves, over each menu target and the simulation list, so an
// entry added to a menu without a registered command fails here with its name.
TEST_F(OrderCommandsFixture, EveryMenuEntryIsARegisteredCommand) {
    QStringList ids{QString::fromLatin1(allocationFixOrderId)};
    for (int target = 0; target < menuTargetCount; ++target)
        ids << OrderMenuEntries(TviewerMenuTarget(target));
    ids << OrderCommandIds(TviewerPopupKind::simulationList);
    // The separators stand among the ids as entries of their own but are no commands, so they go
    // before the lookup.
    ids.removeAll(QString::fromLatin1(TviewerContextMenus::separator));
    for (const QString& id : ids)
        EXPECT_NE(registry.Find(id), nullptr) << id.toStdString();
}

TEST_F(OrderCommandsFixture, EachSourceFindsItsOrder) {
    // Each row pairs a command with the one click that should lead it to the order. Clicks on
    // operations a, b and c and on the order's own line all have to end at the same order.
    const struct {
        const char* id;
        void (*click)(FakeHost&, OrderChain&);
    } sources[] = {
        {"Auftragfixieren1", [](FakeHost& h, OrderChain& c) { h.popup.operation = &c.b; }},
        {"Auftragfixieren2", [](FakeHost& h, OrderChain& c) { h.popup.line = &c.order; }},
        {"Auftragfixieren3", [](FakeHost& h, OrderChain& c) { h.popup.simOrder = &c.order; }},
        {"MenuItemPrioFixOrder", [](FakeHost& h, OrderChain& c) { h.popup.prioOperation = &c.c; }},
        {allocationFixOrderId, [](FakeHost& h, OrderChain& c) { h.allocationOperation = &c.a; }},
    };
    for (const auto& source : sources) {
        // Both places are cleared, so a click left by the previous row cannot enable this one and
        // the check without a click means something.
        host.popup = FakePopup();
        host.allocationOperation = nullptr;
        EXPECT_FALSE(Enabled(source.id)) << source.id << " without a click";
        source.click(host, chain);
        EXPECT_TRUE(Enabled(source.id)) << source.id;
        // The five commands toggle the same order one after another, so its state alternates from
        // row to row. Hence the comparison with the state before the run instead of a fixed value.
        const bool before = chain.order.fixiert;
        EXPECT_EQ(Run(source.id), TviewerCommandOutcome::done) << source.id;
        EXPECT_NE(chain.order.fixiert, before) << source.id;
        EXPECT_EQ(Checked(source.id), chain.order.fixiert) << source.id;
    }
}

// With read rights the commands are disabled although a line is clicked. Run checks this as well:
// it reports refused and the order is not hidden, so a caller that skips the enabled state changes
// nothing.
TEST_F(OrderCommandsFixture, OrderCommandsNeedWriteRightsOnTheOrder) {
    host.popup.line = &chain.order;
    chain.order.userRights = TviewerUserRights::vurRead;
    for (const char* id :
         {"Auftragfixieren2", "MenuItemOrderPrio", "MenuItemOrderHide", "MenuItemMainOrdersMove"})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Run("MenuItemOrderHide"), TviewerCommandOutcome::refused);
    EXPECT_FALSE(chain.order.hideOrder);
}

// A customer order can be the clicked line too. The two commands made for production orders are
// disabled on it, while comment and priority can be edited.
TEST_F(OrderCommandsFixture, ProductionOrderCommandsStayOffACustomerOrderLine) {
    TviewerDataKundenAuftrag& customerOrder = chain.plan.build.CustomerOrder(QStringLiteral("K1"));
    host.popup.line = &customerOrder;
    EXPECT_FALSE(Enabled("MenuItenOrderTitleFixOrder"));
    EXPECT_FALSE(Enabled("MenuItemOrderRoughPlanningDone"));
    EXPECT_TRUE(Enabled("MenuItemOrderEditOrderComment"));
    EXPECT_TRUE(Enabled("MenuItemCustomerorderEditOrderPrio"));
}

// Runs three commands on the list's order: toggling the fixation, the customer's priority without
// a customer, and the order's priority. The row is rewritten after each, even where nothing
// changed; the fixation also reports itself, and does so before the row.
TEST_F(OrderCommandsFixture, TheSimulationListRowIsRewrittenAfterItsCommands) {
    host.popup.simOrder = &chain.order;
    ScriptedValueDialogs values;
    Run("Auftragfixieren3");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk); // the order has no customer
    Run("Kundenpriorittndern1");
    // "Abbrechen" leaves the order's priority unchanged: nothing waits for an export.
    Run("Auftragspriorittndern1");
    EXPECT_EQ(host.told, (QStringList{"fixations", "simRow", "simRow", "simRow"}));
    // The list's row is all the simulation list redraws.
    EXPECT_EQ(window.refreshed, QList<TviewerViewRefresh>(3, TviewerViewRefresh::none));
}

// Both menu entries, the popup's and the main menu's, read their tick from the order, so one run
// ticks them together. Taking the overlap away from the operations clears the tick again. Each of
// the two runs reports a refresh of kind none.
TEST_F(OrderCommandsFixture, DynamicOverlapTicksByTheOrdersStateWithoutRedraw) {
    host.popup.line = &chain.order;
    Run("MenuItemOrderUseDynamic");
    EXPECT_TRUE(chain.order.dynamicOverlap);
    EXPECT_TRUE(Checked("MenuItemOrderUseDynamic"));
    EXPECT_TRUE(Checked("MenuItemOrderUseDynamicMain"));
    Run("MenuItemOrderUnUseDynamicAllAG");
    EXPECT_FALSE(Checked("MenuItemOrderUseDynamic"));
    EXPECT_EQ(window.refreshed,
              (QList<TviewerViewRefresh>{TviewerViewRefresh::none, TviewerViewRefresh::none}));
}

// The customerOrders flag decides which of the two move commands is enabled: a production order's
// line leaves it off and gets the one, a customer order's line sets it and gets the other.
TEST_F(OrderCommandsFixture, EachMoveCommandBelongsToItsChart) {
    TviewerDataKundenAuftrag& customerOrder = chain.plan.build.CustomerOrder(QStringLiteral("K1"));
    host.lines = {.clicked = &chain.order};
    EXPECT_TRUE(Enabled("MenuItemOrdersMove"));
    EXPECT_FALSE(Enabled("FertigungsauftrgedesKundenauftragsverschieben1"));
    host.lines = {.clicked = &customerOrder, .customerOrders = true};
    EXPECT_FALSE(Enabled("MenuItemOrdersMove"));
    EXPECT_TRUE(Enabled("FertigungsauftrgedesKundenauftragsverschieben1"));
    // Clears the clicked line and the flag of the step before. The main menu's command is then
    // off, and an active filter alone turns it on without any clicked line.
    host.lines = {};
    EXPECT_FALSE(Enabled("MenuItemMainOrdersMove"));
    host.lines.filterActive = true;
    EXPECT_TRUE(Enabled("MenuItemMainOrdersMove"));
}

// Two runs, the first answered with 1 day, the second cancelled. One entry in the log means that
// the cancelled move tells the window nothing.
TEST_F(OrderCommandsFixture, AMoveTellsTheWindowWhatMoved) {
    host.lines = {.clicked = &chain.order};
    ScriptedDialogs dialogs;
    dialogs.AnswerInputQuery(true, QStringLiteral("1"));
    dialogs.AnswerInputQuery(false);
    Run("MenuItemOrdersMove");
    Run("MenuItemOrdersMove");
    EXPECT_EQ(host.told, QStringList{"moved 1"});
}

TEST_F(OrderCommandsFixture, RemovingAllFixationsFromMenuDaten) {
    // Fixes the order directly instead of through a command, so the log holds just what the tested
    // command tells. Nothing is clicked: the command works on the whole plan.
    ToggleOrderFixation(chain.order, *Config);
    EXPECT_TRUE(Enabled("AlleFixierungenaufheben1"));
    Run("AlleFixierungenaufheben1");
    EXPECT_FALSE(chain.order.fixiert);
    EXPECT_FALSE(chain.a.Fixiert);
    EXPECT_EQ(host.told, QStringList{"fixations"});
}

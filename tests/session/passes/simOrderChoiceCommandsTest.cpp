// The context items of "Simulationsaufträge auswählen" run through the runner: they act on the
// selected order only, and the ERP is not called while work holds the plan.
#include "session/passes/simOrderChoiceCommands.h"

#include "data/order/dataCustomerOrder.h"
#include "foundation/settings/config.h"
#include "session/commands.h"
#include "support/planBuilder.h"
#include "support/recordingERPClient.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the window with the order list. ChoiceShowOrderInfo returns the address of the
// member, so a test that sets showOrderInfo to nullptr leaves a valid pointer to an empty
// function, and the commands notice this without being registered again.
struct ChoiceHost final : TviewerSimOrderChoiceHost {
    TviewerDataKundenAuftrag* ChoiceSelectedOrder() const override { return selected; }
    const FviewerShowOrderInfo* ChoiceShowOrderInfo() const override { return &showOrderInfo; }

    TviewerDataKundenAuftrag* selected = nullptr;
    QList<TviewerDataProzessKeinAG*> shown;
    // The callback captures this and appends to the list of the host it was made in, so the host
    // has to stay where it was built.
    FviewerShowOrderInfo showOrderInfo = [this](TviewerDataProzessKeinAG& order) {
        shown.append(&order);
    };
};

struct NoWindow final : TviewerCommandHost {
    void SetWaitCursor(bool) override {}
    void RefreshAfterCommand(TviewerViewRefresh) override {}
    void CommandStatesChanged() override {}
};

// A customer order K1 with abas as the ERP, and the commands with their runner.
struct ChoiceCommands : ::testing::Test {
    ChoiceCommands() {
        // The ERP is set before registration, but registration does not freeze it: the visibility
        // test changes ERPtype later and expects the registered items to follow.
        plan.settings.config.ERPtype = TviewerERPType::erpAbas;
        RegisterSimOrderChoiceCommands(registry, host, plan.settings.config);
    }

    // Members are built in the order of declaration. The order comes from the plan's builder, and
    // the runner is handed registry, busy state and window, so these have to stand before their
    // users.
    PlanFixture plan;
    TviewerDataKundenAuftrag& order = plan.build.CustomerOrder(QStringLiteral("K1"));
    RecordingERPClient client;
    ChoiceHost host;
    TviewerCommandRegistry registry;
    TviewerBusyState busy;
    NoWindow window;
    TviewerCommandRunner runner{registry, busy, window};
};

} // namespace

TEST_F(ChoiceCommands, TheErpItemIsRefusedWhileThePlanIsBusyAndWithoutASelection) {
    EXPECT_EQ(runner.Run(simOrderChoiceErpShowId), TviewerCommandOutcome::refused);
    host.selected = &order;
    {
        // The busy state lasts as long as this object. The inner block ends it, which the
        // successful runs further down depend on.
        const TviewerBusyScope held(busy, TviewerBusyWork::outsideRequest);
        for (const QString& id : SimOrderChoiceCommandIds())
            EXPECT_EQ(runner.Run(id), TviewerCommandOutcome::refused) << id.toStdString();
    }
    EXPECT_TRUE(client.calls.isEmpty());
    EXPECT_TRUE(host.shown.isEmpty());

    // Same selection, plan free again. The recordings are not cleared in between, so exactly one
    // ERP call and one shown order also prove that the refused runs left nothing behind.
    EXPECT_EQ(runner.Run(simOrderChoiceErpShowId), TviewerCommandOutcome::done);
    EXPECT_EQ(runner.Run(simOrderChoiceInfoId), TviewerCommandOutcome::done);
    EXPECT_EQ(client.calls.size(), 1);
    EXPECT_EQ(host.shown, QList<TviewerDataProzessKeinAG*>{&order});
}

TEST_F(ChoiceCommands, TheInformationIsOfferedOnlyWhileTheListCanShowIt) {
    // With an order selected and the plan idle, the empty callback is the one remaining reason for
    // the refusal.
    host.selected = &order;
    host.showOrderInfo = nullptr;
    EXPECT_EQ(runner.Run(simOrderChoiceInfoId), TviewerCommandOutcome::refused);
    EXPECT_TRUE(host.shown.isEmpty());
}

TEST_F(ChoiceCommands, TheErpItemsShowAsTheConfiguredErpSays) {
    struct Case {
        TviewerERPType erp;
        bool showVisible, editVisible;
    };
    for (const Case& c :
         {Case{TviewerERPType::erpAbas, true, true}, Case{TviewerERPType::erpNavision, true, false},
          Case{TviewerERPType::erpNone, false, false}}) {
        // The registry is asked afresh after each change of the ERP. Navision is the mixed case:
        // the order can be shown but not edited.
        plan.settings.config.ERPtype = c.erp;
        EXPECT_EQ(CommandVisible(*registry.Find(simOrderChoiceErpShowId)), c.showVisible);
        EXPECT_EQ(CommandVisible(*registry.Find(simOrderChoiceErpEditId)), c.editVisible);
    }
    plan.settings.config.ERPtype = TviewerERPType::erpAbas;
    EXPECT_EQ(CommandCaption(*registry.Find(simOrderChoiceErpEditId), QString()),
              "Auftrag in abas bearbeiten");
}

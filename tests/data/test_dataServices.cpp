// The doors of the data model to the layers above: their defaults, the binding of test doubles
// and the ERP call of the base entity through the bound ERP client.
#include "data/erpCallSettings.h"
#include "foundation/clock.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/recordingERPClient.h"

#include <gmock/gmock.h>

TEST(DataServices, DefaultsNeverBlockAndAnswerNotAvailable) {
    PlanFixture plan;
    TviewerDataAG& ag = plan.build.Operation("A1-10", plan.build.Order("A1"), {});
    // Starts as false, so that the true checked below must have been written by the filter.
    bool notAffected = false;
    EXPECT_FALSE(DataFilter().active());
    EXPECT_TRUE(DataFilter().FilterAG(ag, plan.settings.config));
    EXPECT_TRUE(DataFilter().FilterOrder(ag, notAffected, plan.settings.config));
    EXPECT_TRUE(notAffected);

    // Filled beforehand to show that a dialog that is not available leaves the caller's text as it
    // was.
    QString prioText = QStringLiteral("5");
    EXPECT_FALSE(DataDialogs().EditOrderPrio(QStringLiteral("A1"), QStringLiteral("1"), prioText));
    EXPECT_EQ(prioText, "5");
    TviewerTimeValueDialogValues values;
    EXPECT_FALSE(DataDialogs().EditTimeValue(values));

    EXPECT_TRUE(ERPClient().GetNavPrimaryKeyFilter(18, -1, {}).isEmpty());
    EXPECT_EQ(ERPClient().GetNavProdOrderDueDate(QStringLiteral("I1"), {}, {}, 45000, {}), 0);
}

// A double binds itself when constructed and gives the service back when destroyed, so doubles
// have to be nested by scope.
TEST(DataServices, ADoubleBoundInsideAnotherHandsTheServiceBackToTheOuterOne) {
    RecordingERPClient outer;
    const FixedClock outerClock(45000);
    {
        RecordingERPClient inner;
        const FixedClock innerClock(46000);
        ERPClient().CallAbasERP(QString(), QStringLiteral("inner"), {});
        EXPECT_EQ(Now(), 46000);
    }
    ERPClient().CallAbasERP(QString(), QStringLiteral("outer"), {});
    // The inner call is missing here: while the inner double was bound, the outer one received
    // nothing.
    EXPECT_EQ(outer.calls, QStringList{"abas:outer"});
    EXPECT_EQ(Now(), 45000);
}

TEST(DataServices, BaseEntityShowsItsKeyInTheAbasClientOnly) {
    PlanFixture plan;
    RecordingERPClient client;
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("K-4711"));
    plan.settings.config.abasRunguiShow = QStringLiteral("<(View)>");
    plan.settings.config.abasRunguiEdit = QStringLiteral("<(Edit)>");

    // Builds the settings anew for each call, so that the change of ERPtype further down takes
    // effect.
    const auto erp = [&plan] {
        return TviewerERPCallSettings::FromSettings(plan.settings.config, {});
    };
    // The qualified name calls the base entity's version even if the order overrides it; false
    // takes the show command, true the edit command.
    order.TviewerDataERPObject::CallERP(false, erp());
    order.TviewerDataERPObject::CallERP(true, erp());
    // From here on the base entity makes no call, which is why three calls leave only two entries.
    plan.settings.config.ERPtype = TviewerERPType::erpNavision;
    order.TviewerDataERPObject::CallERP(false, erp());

    EXPECT_EQ(client.calls, QStringList({"abas:K-4711 <(View)>", "abas:K-4711 <(Edit)>"}));
}

// The doors of the data model to the layers above: their defaults and the ERP call of the base
// entity through the bound ERP client.
#include "data/data.h"
#include "support/planBuilder.h"

#include <gmock/gmock.h>

namespace {

class RecordingERPClient final : public TviewerERPClient {
public:
    RecordingERPClient() { BindERPClient(this); }
    ~RecordingERPClient() override { BindERPClient(nullptr); }

    void CallAbasERP(const QString& command, const QString& item) override {
        calls.append(command + QLatin1Char('|') + item);
    }

    QStringList calls;
};

} // namespace

TEST(DataServices, DefaultsNeverBlockAndAnswerNotAvailable) {
    PlanFixture plan;
    TviewerDataAG& ag = plan.build.Operation("A1-10", plan.build.Order("A1"), {});
    bool notAffected = false;
    EXPECT_FALSE(DataFilter().active());
    EXPECT_TRUE(DataFilter().FilterAG(ag));
    EXPECT_TRUE(DataFilter().FilterOrder(ag, notAffected));
    EXPECT_TRUE(notAffected);

    QString prioText = QStringLiteral("5");
    EXPECT_FALSE(DataDialogs().EditOrderPrio(QStringLiteral("A1"), QStringLiteral("1"), prioText));
    EXPECT_EQ(prioText, "5");
    TviewerTimeValueDialogValues values;
    EXPECT_FALSE(DataDialogs().EditTimeValue(values));

    EXPECT_TRUE(ERPClient().GetNavPrimaryKeyFilter(18, -1).isEmpty());
    EXPECT_EQ(ERPClient().GetNavProdOrderDueDate(QStringLiteral("I1"), {}, {}, 45000), 0);
}

TEST(DataServices, BaseEntityShowsItsKeyInTheAbasClientOnly) {
    PlanFixture plan;
    RecordingERPClient client;
    TviewerDataKunde& customer = *plan.data.Kunden->AppendUnsorted(
        std::make_unique<TviewerDataKunde>(plan.data.Kunden.get()));
    customer.originalID = QStringLiteral("K-4711");
    plan.settings.config.abasRunguiShow = QStringLiteral("<(View)>");
    plan.settings.config.abasRunguiEdit = QStringLiteral("<(Edit)>");

    customer.CallERP(false);
    customer.CallERP(true);
    plan.settings.config.ERPtype = TviewerERPType::erpNavision;
    customer.CallERP(false);

    EXPECT_EQ(client.calls, QStringList({"K-4711|<(View)>", "K-4711|<(Edit)>"}));
}

// The orders selected for an export of selected orders only, by hand and through the view
// filter.
#include "data/dataServices.h"
#include "exchange/export/exportSelection.h"
#include "support/planBuilder.h"
#include "support/serviceBinding.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// A view filter that matches the processes and operations of the keys it is given.
class KeyFilter final : public TviewerDataFilterService {
public:
    explicit KeyFilter(bool active) : active_(active) {}

    bool active() const override { return active_; }
    bool FilterAG(const TviewerDataAG& ag, const TviewerWindowSettings& /*settings*/) override {
        return keys.contains(ag.originalID);
    }
    bool FilterOrder(const TviewerDataProzess& proc, bool& NotAffected,
                     const TviewerWindowSettings& /*settings*/) override {
        // The caller reads this out parameter too, so it gets a value whether or not the key
        // matches.
        NotAffected = false;
        return keys.contains(proc.originalID);
    }

    QSet<QString> keys;

private:
    bool active_;
    // Binds the filter as the service for as long as the object lives, so a test picks the filter
    // in force by the scope of its KeyFilter.
    ServiceBinding<TviewerDataFilterService, BindDataFilter> binding_{this};
};

// The plan has order S supplying order P, an unrelated order U, a customer order K and a purchase
// B. U shows whether a selection spreads beyond the tree of P and S.
class ExportSelection : public ::testing::Test {
protected:
    ExportSelection() {
        TPlanBuilder& build = plan.build;
        primary = &build.Order(QStringLiteral("P"));
        sub = &build.Order(QStringLiteral("S"));
        other = &build.Order(QStringLiteral("U"));
        build.Operation(QStringLiteral("P-10"), *primary, {});
        build.Operation(QStringLiteral("S-10"), *sub, {});
        build.Operation(QStringLiteral("U-10"), *other, {});
        build.Supply(*primary, *sub);
        sub->primaryOrders = {primary};
        line = &build.CustomerOrder(QStringLiteral("K"));
        purchase = &build.Purchase(QStringLiteral("B"));
    }

    // The keys of the selected order-like processes.
    QStringList Selected() const {
        QStringList keys;
        // The expected lists must name the keys in this fixed order: P, S, U, K, B. The casts give
        // the list elements one common type.
        for (const TviewerDataAuftragBase* process :
             {static_cast<TviewerDataAuftragBase*>(primary),
              static_cast<TviewerDataAuftragBase*>(sub),
              static_cast<TviewerDataAuftragBase*>(other),
              static_cast<TviewerDataAuftragBase*>(line),
              static_cast<TviewerDataAuftragBase*>(purchase)})
            if (process->ExportSelect)
                keys.append(process->originalID);
        return keys;
    }

    PlanFixture plan;
    TviewerDataAuftrag* primary = nullptr;
    TviewerDataAuftrag* sub = nullptr;
    TviewerDataAuftrag* other = nullptr;
    TviewerDataKundenAuftrag* line = nullptr;
    TviewerDataBestellung* purchase = nullptr;
};

TEST_F(ExportSelection, AllAndNoneCoverOrdersCustomerOrdersAndPurchases) {
    ExportSelectAll(plan.data);
    EXPECT_EQ(Selected(), QStringList({"P", "S", "U", "K", "B"}));
    ExportUnselectAll(plan.data);
    EXPECT_EQ(Selected(), QStringList());
}

TEST_F(ExportSelection, FromTheFilterOnlyWhileItIsActive) {
    KeyFilter inactive(false);
    // These keys would match, so an empty selection can only come from the filter being inactive.
    inactive.keys = {"U", "K"};
    ExportSetFromFilter(plan.data, true, plan.settings.config);
    EXPECT_EQ(Selected(), QStringList());

    KeyFilter filter(true);
    filter.keys = {"U", "K", "B"};
    ExportSetFromFilter(plan.data, true, plan.settings.config);
    EXPECT_EQ(Selected(), QStringList({"U", "K", "B"}));
    // The call with false clears the flag of what matches: K goes, while U and B stay selected
    // from the step before.
    filter.keys = {"K"};
    ExportSetFromFilter(plan.data, false, plan.settings.config);
    EXPECT_EQ(Selected(), QStringList({"U", "B"})) << "the unmatched keep their flag";
}

TEST_F(ExportSelection, OrderNetOfFilteredOperationsSelectsTheWholePrimaryTree) {
    // Selected beforehand to show that the call clears old flags even when the filter is inactive
    // and selects nothing.
    other->ExportSelect = true;
    {
        KeyFilter inactive(false);
        SetExportSelectOrderNetForFilteredAG(plan.data, plan.settings.config);
        EXPECT_EQ(Selected(), QStringList()) << "every production order unselected";
    }
    other->ExportSelect = true;
    KeyFilter filter(true);
    // Only the operation of the supplying order matches. The selection climbs from S to its
    // primary order P and takes both, although P-10 does not match; U loses its flag.
    filter.keys = {"S-10"};
    SetExportSelectOrderNetForFilteredAG(plan.data, plan.settings.config);
    EXPECT_EQ(Selected(), QStringList({"P", "S"}));
}

} // namespace

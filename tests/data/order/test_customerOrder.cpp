// Customer-order lines and purchases: the dates a line takes and hands to its suppliers, the
// buffer time of a purchase, the moves of purchases, the critical-supply marks and the NAV
// record filters.

#include "data/erpCallSettings.h"
#include "data/propertyFormat.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

constexpr TDateTime monday = 46000; // 2025-12-08, a Monday
// The two dates differ by two days, so a result shows which of them was taken. Whole numbers are
// days in a TDateTime.
constexpr TDateTime desired = monday + 10;
constexpr TDateTime promised = monday + 12;

// One row of the table. expectedDate stands for both the delivery and the comparison date, since
// the test gives both settings the same preference.
struct SetDatesCase {
    const char* name;
    TviewerCustomerDatePreference preference;
    TDateTime wunschtermin;
    TDateTime zusagetermin;
    TDateTime alternativ;
    TDateTime expectedDate;
    double expectedMenge;
    bool warns;
};

class CustomerOrderSetDates : public testing::TestWithParam<SetDatesCase> {};

// The quantity follows the date that is chosen: 3 belongs to the desired date and 5 to the
// promised one. The line starts with menge 1, which no row expects, so a quantity that was not
// taken over shows up.
TEST_P(CustomerOrderSetDates, ChoosesDateAndQuantity) {
    const SetDatesCase& c = GetParam();
    PlanFixture plan;
    plan.settings.config.simCustomerDatePrefDelivery = c.preference;
    plan.settings.config.simCustomerDatePrefCompare = c.preference;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    line.Wunschtermin = c.wunschtermin;
    line.Wunschmenge = 3;
    line.Zusagetermin = c.zusagetermin;
    // A promised quantity exists only together with a promised date, so the rows without one must
    // fall back to the desired quantity of 3.
    line.Zusagemenge = c.zusagetermin > 0 ? 5 : 0;
    line.AlternativTermin = c.alternativ;
    line.menge = 1;
    // Has to exist before SetDates runs, or the warning would not be captured.
    WarningCapture warnings;

    line.SetDates(*Config);

    EXPECT_EQ(line.Liefertermin, c.expectedDate);
    EXPECT_EQ(line.Vergleichstermin, c.expectedDate);
    EXPECT_EQ(line.menge, c.expectedMenge);
    EXPECT_EQ(line.offeneMenge, c.expectedMenge);
    EXPECT_EQ(warnings.OneWarning(TviewerLogComponent::vlcImport, {"K1", "weder einen Zusage-"}),
              c.warns);
    // Together with the check above this asks for exactly one warning where one is due, and for
    // none of another kind in the other rows.
    EXPECT_EQ(warnings.list.Count(), c.warns ? 1 : 0);
}

using enum TviewerCustomerDatePreference;
// The preferred date wins if it is set, otherwise the other one steps in. With neither, a positive
// alternative date is used; -5 is not accepted, so the date stays 0 and the warning appears. In
// both of these rows the desired quantity of 3 still applies.
INSTANTIATE_TEST_SUITE_P(
    Table, CustomerOrderSetDates,
    testing::Values(
        SetDatesCase{"ConfirmedBoth", vcdConfirmedDate, desired, promised, 0, promised, 5, false},
        SetDatesCase{"DesiredBoth", vcdDesiredDate, desired, promised, 0, desired, 3, false},
        SetDatesCase{"DesiredOnlyPromised", vcdDesiredDate, 0, promised, 0, promised, 5, false},
        SetDatesCase{"ConfirmedOnlyDesired", vcdConfirmedDate, desired, 0, 0, desired, 3, false},
        SetDatesCase{"NoneTakesDesired", vcdNone, desired, promised, 0, desired, 3, false},
        SetDatesCase{"NeitherAlternative", vcdConfirmedDate, 0, 0, monday, monday, 3, false},
        SetDatesCase{"NeitherNegativeAlternative", vcdConfirmedDate, 0, 0, -5, 0, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the two flags the promised date and its quantity of 5 would replace the values below.
// With them the dates and menge stay, yet offeneMenge is still set to menge, here 2.
TEST(CustomerOrder, SetDatesKeepsDatesSetByHandButOpensTheQuantity) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    line.Zusagetermin = promised;
    line.Zusagemenge = 5;
    line.Liefertermin = monday;
    line.Vergleichstermin = monday + 1;
    line.menge = 2;
    line.deliverySetManually = true;
    line.compareSetManually = true;

    line.SetDates(*Config);

    EXPECT_EQ(line.Liefertermin, monday);
    EXPECT_EQ(line.Vergleichstermin, monday + 1);
    EXPECT_EQ(line.menge, 2);
    EXPECT_EQ(line.offeneMenge, 2);
}

// Two lines share a sub-order; the sub-order of the sub-order is one level too deep.
struct SharedSupplyFixture : testing::Test {
    PlanFixture plan;
    TviewerDataKundenAuftrag& early = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& late = plan.build.CustomerOrder("K2");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAuftrag& deeper = plan.build.Order("A2");

    // Supply takes the consumer first and its supplier second. All dates differ, so each
    // expectation can be traced to one source: the early line gives +5 and +4, the late line +9
    // and +8, and the order starts with its own +20.
    SharedSupplyFixture() {
        plan.build.Supply(early, order);
        plan.build.Supply(late, order);
        plan.build.Supply(order, deeper);
        early.Liefertermin = monday + 5;
        early.Vergleichstermin = monday + 4;
        late.Liefertermin = monday + 9;
        late.Vergleichstermin = monday + 8;
        order.Liefertermin = monday + 20;
    }
};

// The late line is handled second and must not move the order back to +9 or +8. The order's own
// +20 is kept in Liefertermin_vorKundenauftrag, and deeper gets no dates because only direct
// suppliers are reached.
TEST_F(SharedSupplyFixture, SetDatesSubProcOneLevelAndEarlierLineWins) {
    early.SetDatesSubProc(TviewerDataKundenAuftrag::TSupplierOrders::All, *Config);
    late.SetDatesSubProc(TviewerDataKundenAuftrag::TSupplierOrders::All, *Config);

    EXPECT_EQ(order.Liefertermin, monday + 5);
    EXPECT_EQ(order.Liefertermin_vorKundenauftrag, monday + 20);
    EXPECT_EQ(order.Vergleichstermin, monday + 4);
    EXPECT_TRUE(order.deliverySetByUpper);
    EXPECT_TRUE(order.compareSetByUpper);
    EXPECT_EQ(deeper.Liefertermin, 0);
    EXPECT_FALSE(deeper.compareSetByUpper);
}

// The setting together with the manual flag protects the delivery date only; the comparison date
// still comes from the line as +4.
TEST_F(SharedSupplyFixture, SetDatesSubProcProtectsManualDatesAndNonPrimaries) {
    plan.settings.config.simDontOverwriteManualDelivery = true;
    order.deliverySetManually = true;
    early.SetDatesSubProc(TviewerDataKundenAuftrag::TSupplierOrders::All, *Config);
    EXPECT_EQ(order.Liefertermin, monday + 20);
    EXPECT_EQ(order.Vergleichstermin, monday + 4);

    // A comparison date of +1 is earlier than the order's +4 and would win under the rule of the
    // earlier line. PrimaryOnly skips the order because it is no longer a primary one.
    late.Vergleichstermin = monday + 1;
    order.isPrimaryOrder = false;
    late.SetDatesSubProc(TviewerDataKundenAuftrag::TSupplierOrders::PrimaryOnly, *Config);
    EXPECT_EQ(order.Vergleichstermin, monday + 4);
}

// The line takes the latest end among its suppliers: the order ends at +3, the purchase at +6, so
// the line gets +6 as start, end and actual end. The same +6 outweighs the order's due date of +2.
TEST_F(SharedSupplyFixture, ActualDateAndLatestDueDate) {
    FixedClock clock(monday);
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    plan.build.Supply(early, purchase);
    order.SetStopIst(monday + 3);
    order.SetOrderSeldom(&TviewerDataAuftragSeldom::Faelligkeitsdatum, monday + 2);
    purchase.SetStopIst(monday + 6);

    early.SetActualDate(*Config);
    early.SetLatestDueDate();
    EXPECT_EQ(early.actualStopTime, monday + 6);
    EXPECT_EQ(early.StartIst, monday + 6);
    EXPECT_EQ(early.StopIst(), monday + 6);
    EXPECT_EQ(early.latestDueDate, monday + 6);

    // Without suppliers there is no actual end, so it stays 0, while the latest due date falls
    // back to the day of the fixed clock.
    TviewerDataKundenAuftrag& alone = plan.build.CustomerOrder("K3");
    alone.SetActualDate(*Config);
    alone.SetLatestDueDate();
    EXPECT_EQ(alone.actualStopTime, 0);
    EXPECT_EQ(alone.latestDueDate, monday);
    // The settings handed in decide, whatever the settings object says.
    TConfigValues actStopToday = *Config;
    // Changed on a copy only, so the end can become today's date just if SetActualDate reads its
    // argument and not the global settings.
    actStopToday.simCustomerOrderSetActStopToday = true;
    alone.SetActualDate(actStopToday);
    EXPECT_EQ(alone.StopIst(), monday);
}

// The properties are declared before the line is built, and the new line then has one slot for
// each: "0" for the R__ property and an empty text for the S__ one.
TEST(CustomerOrder, AddAdditionalPropertyByNameAfterPrefix) {
    PlanFixture plan;
    plan.data.Kundenauftraege->DeclareAdditionalProperty(QStringLiteral("R__Gewicht"));
    plan.data.Kundenauftraege->DeclareAdditionalProperty(QStringLiteral("S__Farbe"));
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    ASSERT_EQ(line.additionalProperty(), QStringList({"0", ""}));

    line.AddAdditionalProperty(QStringLiteral("S__Farbe"), QStringLiteral("rot"));
    // The name is found without its prefix as well as with it. The unknown name in the next call
    // adds no slot and changes no value.
    line.AddAdditionalProperty(QStringLiteral("Gewicht"), QStringLiteral("2.5"));
    line.AddAdditionalProperty(QStringLiteral("S__Unbekannt"), QStringLiteral("x"));
    EXPECT_EQ(line.additionalProperty(), QStringList({"2.5", "rot"}));
}

// A line without a known actual end beside a finished one: the line answers its own columns
// and hands the others to the order levels below.
TEST(CustomerOrder, ColumnsOfTheLineAndThoseHandedDown) {
    PlanFixture plan;
    plan.settings.config.DecimalPlacesDuration = 2;
    TviewerDataKundenAuftrag& open = plan.build.CustomerOrder("K1");
    // The end of the line itself is set but actualStopTime is not, so the columns for stop time
    // and delay have to stay empty for this line.
    open.SetStopIst(monday + 3);
    open.confirmed = false;
    open.orderType = TviewerCustomerOrderType::vcoOffer;
    open.kopfID = QStringLiteral("KK1");
    open.prioZuschlag = 1.5;
    TviewerDataKundenAuftrag& finished = plan.build.CustomerOrder("K2");
    // The delay is counted from the comparison date to this value: 6.5 - 4 = 2.5 days, shown as
    // "2,50" with two decimal places. The line's own end at +9 would give 5 days instead.
    finished.actualStopTime = monday + 6.5;
    finished.SetStopIst(monday + 9);
    finished.Vergleichstermin = monday + 4;

    TviewerPropertyFormat decimalComma =
        TviewerPropertyFormat::FromSettings(plan.settings.config, TFormatSettings());
    decimalComma.numberFormat.DecimalSeparator = u',';
    // Exports one column of a line as text. The mode makes booleans come out as "0" and "1", which
    // the table relies on.
    const auto text = [&](const TviewerDataKundenAuftrag& line, auto property) {
        TviewerExportColOrder column;
        column.booleanMode = TviewerExportBooleanMode::vebmZeroOne;
        column.columnProperty = property;
        return line.ExportProperty(column, decimalComma);
    };
    struct Case {
        TviewerExportPropertyOrder property;
        QString open;
        QString finished;
    };
    using enum TviewerExportPropertyOrder;
    const Case cases[] = {
        // The actual end of the supply, not the line's own end.
        {vepOrderStopTime, "", DateTimeToTimestamp(monday + 6.5)},
        {vepOrderDelay, "", "2,50"},
        {vepOrderIsConfirmed, "0", "1"},
        {vepOrderIsOffer, "1", "0"},
        {vepOrderHeadID, "KK1", ""},
        {vepOrderOriginalID, "K1", "K2"},
        {vepOrderManualPrio, "1,5", "0"},
    };
    for (const Case& c : cases) {
        const std::string name = EnumName(c.property).toStdString();
        EXPECT_EQ(text(open, c.property), c.open) << name;
        EXPECT_EQ(text(finished, c.property), c.finished) << name;
    }
    // A column from the catalogue of operations has no meaning for a customer-order line, and the
    // answer is an empty text.
    TviewerExportColAG agColumn;
    agColumn.columnProperty = TviewerExportPropertyAG::vepAGoriginalID;
    EXPECT_EQ(finished.ExportProperty(agColumn, decimalComma), "") << "another catalogue";
}

// --- Purchases ----------------------------------------------------------------------------

TEST(Purchase, BufferTimeTwiceKeepsTheOriginalValues) {
    PlanFixture plan;
    // The clock stands at a quarter of the day, so the expected start also shows that the time of
    // day is kept and not cut to the date.
    FixedClock clock(monday + 0.25);
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    purchase.Beschaffungsstatus = 1;
    purchase.StartIst = monday + 3;
    purchase.SetStopIst(monday + 7);
    purchase.Dauer = 4;

    // The purchase now starts at the current time and lasts the given 2 days, to monday + 2.25. It
    // also stops being firm while it serves as a buffer.
    purchase.ConvertPurchaseOrderIntoBufferTime(2, *Config);
    EXPECT_EQ(purchase.StartIst, monday + 0.25);
    EXPECT_DOUBLE_EQ(purchase.StopIst(), monday + 2.25);
    EXPECT_FALSE(purchase.IsFirm());
    EXPECT_TRUE(purchase.BufferOnly);

    // This second conversion must not save the buffer's dates over the original ones. The negative
    // value then restores what was there before the first conversion: dates, duration and the firm
    // status.
    purchase.ConvertPurchaseOrderIntoBufferTime(1, *Config);
    purchase.ConvertPurchaseOrderIntoBufferTime(-1, *Config);
    EXPECT_EQ(purchase.StartIst, monday + 3);
    EXPECT_EQ(purchase.StopIst(), monday + 7);
    EXPECT_EQ(purchase.Dauer, 4);
    EXPECT_TRUE(purchase.IsFirm());
    EXPECT_FALSE(purchase.BufferOnly);

    purchase.ConvertPurchaseOrderIntoBufferTime(-1, *Config); // nothing saved: nothing changes
    EXPECT_EQ(purchase.StartIst, monday + 3);
    EXPECT_TRUE(purchase.IsFirm());
}

// A purchase between an upper customer-order line and a sub-proposal, on plain days.
struct PurchaseMoveFixture : testing::Test {
    PlanFixture plan;
    // The clock stands 30 days before the plan, so that none of the processes lies in the past.
    FixedClock clock{monday - 30};
    TviewerDataKundenAuftrag& upper = plan.build.CustomerOrder("K1");
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    TviewerDataBestellung& sub = plan.build.Purchase("B2");

    // The three processes follow each other without a gap: sub from 0 to 2, purchase from 2 to 5,
    // upper from 5 to 6, counted in days from monday. Any shift of one therefore touches its
    // neighbour. With working days switched off the differences are plain calendar days.
    PurchaseMoveFixture() {
        plan.settings.config.simPastBlockMove = false;
        plan.settings.config.simMilestoneBlockMove = false;
        plan.settings.config.simProcUseWorkingDays = false;
        plan.build.Supply(upper, purchase);
        plan.build.Supply(purchase, sub);
        Place(sub, monday, 2);
        Place(purchase, monday + 2, 3);
        Place(upper, monday + 5, 1);
    }
    // Sets start, duration and end together, so that the three values agree before a move.
    static void Place(TviewerDataProzess& process, TDateTime start, double days) {
        process.StartIst = start;
        process.Dauer = days;
        process.SetStopIst(start + days);
    }
    TviewerMoveArgs By(TDateTime diff) const {
        return {.settings = plan.settings.config, .diffTime = diff};
    }
};

// The purchase has no firm status here. Moved by one day it ends at +6, which is where its
// consumer must now start.
TEST_F(PurchaseMoveFixture, ProposalMovesAndPushesItsConsumer) {
    purchase.Move(By(1));
    EXPECT_EQ(purchase.StartIst, monday + 3);
    EXPECT_EQ(upper.StartIst, monday + 6);
}

// The firm purchase keeps its own dates but passes the full 2 days on, so the upper line moves
// from +5 to +7. The sub-proposal is not touched.
TEST_F(PurchaseMoveFixture, FirmPurchaseStaysAndPushesTheUpperProcessesWithoutBlock) {
    plan.settings.config.simPurchaseBlockMove = false;
    purchase.Beschaffungsstatus = 1;
    purchase.Move(By(2));
    EXPECT_EQ(purchase.StartIst, monday + 2);
    EXPECT_EQ(purchase.StopIst(), monday + 5);
    EXPECT_EQ(upper.StartIst, monday + 7);
    EXPECT_EQ(sub.StartIst, monday);
}

// The purchase block is left at its default here, whereas the test above has to switch it off. The
// upper line stays at +5, and the sub-proposal, which ends at +3, is pulled back by one day to end
// when the purchase starts at +2.
TEST_F(PurchaseMoveFixture, PurchaseBlockTurnsALaterMoveIntoPullingLateSubProcesses) {
    purchase.Beschaffungsstatus = 1;
    Place(sub, monday + 1, 2); // ends one day after the purchase starts
    purchase.Move(By(2));
    EXPECT_EQ(purchase.StartIst, monday + 2);
    EXPECT_EQ(upper.StartIst, monday + 5);
    EXPECT_EQ(sub.StopIst(), monday + 2);
    EXPECT_EQ(sub.StartIst, monday);
}

// The firm purchase stays while the proposal below it moves from 0..2 to 1..3. It then ends after
// the purchase starts at +2, and this call does not pull it back.
TEST_F(PurchaseMoveFixture, MoveByDaysShiftsProposalsOnly) {
    purchase.Beschaffungsstatus = 1;
    purchase.MoveByDays(1, *Config);
    EXPECT_EQ(purchase.StopIst(), monday + 5);
    EXPECT_EQ(sub.StopIst(), monday + 3);
    EXPECT_EQ(sub.StartIst, monday + 1);
}

// The order ends at +8, 5 days after its comparison date and beyond the tolerance of 1. The
// purchase is marked and entered both on the order and on the customer-order line above it.
TEST(Purchase, CriticalForPrimaryOrderAndCustomerOrders) {
    PlanFixture plan;
    plan.settings.config.simCriticalSupplyToleranceDays = 1;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    plan.build.Supply(line, order);
    plan.build.Supply(order, purchase);
    order.isPrimaryOrder = true;
    order.arbeitsInhaltMitTL = 2;
    order.Vergleichstermin = monday + 3;
    order.SetStopIst(monday + 8);
    line.Vergleichstermin = monday + 4;
    line.delayByCriticalSupply = 0.5;

    // Called once without an order and once with it; the lists checked below must still hold the
    // purchase a single time.
    purchase.SetCriticalForOrders(nullptr, monday,
                                  plan.settings.config.simCriticalSupplyToleranceDays);
    purchase.SetCriticalForOrders(&order, monday,
                                  plan.settings.config.simCriticalSupplyToleranceDays);

    EXPECT_TRUE(purchase.isCritical);
    EXPECT_EQ(order.CriticalSupplies, QList<TviewerDataBestellung*>({&purchase}));
    EXPECT_EQ(line.CriticalSupplies, QList<TviewerDataBestellung*>({&purchase}));
    // The larger delay replaces the 0.5 set before: 8 - 4 = 4 days.
    EXPECT_EQ(line.delayByCriticalSupply, 4); // the order ends 4 days after the line's date
}

// The order ends at +8, again 5 days after its comparison date of +3. That equals the tolerance of
// 5, and the purchase is not marked.
TEST(Purchase, NotCriticalWithinTolerance) {
    PlanFixture plan;
    plan.settings.config.simCriticalSupplyToleranceDays = 5;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    plan.build.Supply(order, purchase);
    order.isPrimaryOrder = true;
    order.Vergleichstermin = monday + 3;
    order.SetStopIst(monday + 8);

    purchase.SetCriticalForOrders(&order, monday,
                                  plan.settings.config.simCriticalSupplyToleranceDays);
    EXPECT_FALSE(purchase.isCritical);
    EXPECT_TRUE(order.CriticalSupplies.isEmpty());
}

struct NavIDCase {
    const char* name;
    bool project;
    quint8 status;
    const char* key;
    const char* expected;
};

class PurchaseNavID : public testing::TestWithParam<NavIDCase> {};

// The key is split at "__" and its parts fill the filter. For an order the second part, B100, is
// left out and the third and fourth are used; a proposal uses the second to fourth. Too few parts,
// or a status other than 0 or 1, give an empty text.
TEST_P(PurchaseNavID, FillsTheTemplateOfItsKind) {
    const NavIDCase& c = GetParam();
    PlanFixture plan;
    TviewerDataBestellung& purchase = plan.build.Purchase(QString::fromUtf8(c.key));
    // The project flag selects the job filter, which needs only the number after the first
    // separator, even though the status in that row is 1.
    purchase.isProject = c.project;
    purchase.Beschaffungsstatus = c.status;
    EXPECT_EQ(purchase.GetNavID(false, TviewerNavCallSettings::FromSettings(plan.settings.config)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PurchaseNavID,
    testing::Values(NavIDCase{"Order", false, 1, "1__B100__10000__20000",
                              "Belegart=CONST(Order),Belegnr.=CONST(10000),Zeilennr.=CONST(20000)"},
                    NavIDCase{"Proposal", false, 0, "0__VORL__BLATT__30000",
                              "Vorschlagsvorlagenname=CONST(VORL),Buch.-Blattname=CONST(BLATT),"
                              "Zeilennr.=CONST(30000)"},
                    NavIDCase{"ProposalThreeParts", false, 0, "0__VORL__BLATT", ""},
                    NavIDCase{"OtherStatus", false, 2, "1__B100__10000__20000", ""},
                    NavIDCase{"Job", true, 1, "JSL__77", "Lfd. Nr.=CONST(77)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the second part is the document number and the third the line number, unlike the purchase
// order, which skips its second part. With only two parts the result is empty, not a filter with a
// gap.
TEST(CustomerOrder, NavIDNeedsThreeParts) {
    PlanFixture plan;
    const TviewerNavCallSettings nav = TviewerNavCallSettings::FromSettings(plan.settings.config);
    EXPECT_EQ(plan.build.CustomerOrder("1__AU100__10000").GetNavID(false, nav),
              "Belegart=CONST(Order),Belegnr.=CONST(AU100),Zeilennr.=CONST(10000)");
    EXPECT_EQ(plan.build.CustomerOrder("1__AU100").GetNavID(false, nav), "");
}

} // namespace

// Requirement links between processes, the walks of the base process along them, and the
// requirement towards columns, exports and NAV.
#include "data/erpCallSettings.h"
#include "data/propertyFormat.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/text/formatSettings.h"
#include "support/planBuilder.h"
#include "support/recordingERPClient.h"
#include "support/warningCapture.h"

#include <functional>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Links supplier to the consumer's requirement of the item under the keys.
void Link(TviewerDataProzess& consumer, TviewerDataProzess& supplier, TviewerDataArtikel* item,
          double coverage, const QString& location = QString(), double openQuantity = -1) {
    // The quantity 10, the set ID S1 and the date 45000 are the same in each call, so two calls
    // with one consumer, item and location name the same requirement. The location is the key the
    // tests vary to get a second one.
    consumer.SetSubProcess(&supplier, item, 10, coverage, nullptr, QStringLiteral("S1"), 45000,
                           openQuantity, false, QString(), location);
}

} // namespace

// The link is made on the operation alone. Its order gets a requirement of its own from that, and
// the purchase lists both, so one link leaves three places that have to agree.
TEST(RequirementLinks, AreKeptOnBothSidesAndMirroredOnTheOrder) {
    PlanFixture plan;
    TviewerDataArtikel& item = plan.build.Item("I1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag = plan.build.Operation("A1-10", order, {});
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");

    Link(ag, purchase, &item, 4, QStringLiteral("L1"));

    // ASSERT ends the test here if the list is empty, because the next line indexes into it.
    ASSERT_EQ(ag.BedarfList.Count(), 1);
    const TviewerDataBedarf& own = *ag.BedarfList[0];
    EXPECT_EQ(own.owner, &ag);
    EXPECT_EQ(own.RequirementSeldom().Lagerort, "L1");
    EXPECT_EQ(own.offeneMenge, 10) << "open quantity -1 means the demanded quantity";
    EXPECT_TRUE(own.UsedInReservation);
    // The coverage of 4 is kept per supplier and apart from the demanded 10, so 6 pieces of the
    // requirement remain without a supplier.
    EXPECT_THAT(own.BedarfsdeckerMenge(), ElementsAre(4));
    ASSERT_EQ(order.BedarfList.Count(), 1);
    const TviewerDataBedarf& mirror = *order.BedarfList[0];
    EXPECT_EQ(mirror.originalID, "S1");
    EXPECT_EQ(mirror.RequirementSeldom().Lagerort, "")
        << "the order's requirement has no location or variant";
    // Compared by address and in order: the supplier points at the consumers' requirement objects
    // themselves, the operation's first and the order's mirror after it.
    EXPECT_THAT(purchase.DecktBedarfList(), ElementsAre(&own, &mirror));
    // Runs parallel to the list above. The mirror repeats the operation's 4, so adding the entries
    // up gives 8 for a link that covers 4.
    EXPECT_THAT(purchase.DecktBedarfMenge(), ElementsAre(4, 4));
    EXPECT_EQ(purchase.GetUpperProcess(0), &ag);
    // The purchase has two entries, at 0 and 1. The first index past them gives null instead of
    // failing, so a caller can walk upward until null.
    EXPECT_EQ(purchase.GetUpperProcess(2), nullptr);
}

// A repeated link with equal keys adds to the existing one: 1 and then 2 become one entry of 3 on
// both sides. A different location opens another requirement, which has its own supplier.
TEST(RequirementLinks, ASupplierLinkedTwiceIsOneLinkThatCoversTheSum) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAuftrag& other = plan.build.Order("A2");
    Link(line, order, nullptr, 1);
    Link(line, order, nullptr, 2);
    Link(line, other, nullptr, 3, QStringLiteral("L2")); // another location: another requirement

    // Three calls leave two requirements: the one without a location, supplied twice by A1, and
    // the one at L2, supplied by A2.
    EXPECT_EQ(line.BedarfList.Count(), 2);
    EXPECT_EQ(line.CountSubProc(), 2);
    EXPECT_EQ(line.GetSubProcess(1), &other);
    // An index past the last supplier gives null, as it does in the upward direction.
    EXPECT_EQ(line.GetSubProcess(2), nullptr);
    EXPECT_THAT(line.BedarfList[0]->BedarfsdeckerMenge(), ElementsAre(3));
    EXPECT_THAT(order.DecktBedarfMenge(), ElementsAre(3));

    // One call takes away the whole summed link of 3, not just the part added last. The supplier
    // A2 of the other requirement stays.
    line.RemoveSubProcess(&order, true);
    EXPECT_EQ(line.CountSubProc(), 1);
    EXPECT_THAT(order.DecktBedarfList(), IsEmpty());
}

// Each case removes the sole supplier of a requirement and then counts what is left on the
// consumer and on the supplier.
TEST(RequirementLinks, ARequirementWithoutSuppliersStaysOnlyWhenTheSettingsSaySo) {
    struct Case {
        bool dontRemoveDemand;
        bool removeLinkSubToUp;
        int requirementsLeft;
        int coveredLeft;
    };
    // In the first case both ends go. In the second the emptied requirement stays on the line as
    // demand without a supplier. In the third the supplier's side is left alone, so the
    // requirement it still lists has to stay too, although dontRemoveDemand is off.
    for (const Case c :
         {Case{false, true, 0, 0}, Case{true, true, 1, 0}, Case{false, false, 1, 1}}) {
        PlanFixture plan;
        // The flag has to be set before ClearForLoad, which is handed the configuration, and both
        // come before the processes of the case are built.
        plan.settings.config.Std30DontRemoveDemandWhenDeletingSubProc = c.dontRemoveDemand;
        plan.data.ClearForLoad(plan.settings.config);
        TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
        TviewerDataAuftrag& order = plan.build.Order("A1");
        Link(line, order, nullptr, 1);
        line.RemoveSubProcess(&order, c.removeLinkSubToUp);
        EXPECT_EQ(line.BedarfList.Count(), c.requirementsLeft) << c.dontRemoveDemand;
        EXPECT_EQ(order.DecktBedarfList().size(), c.coveredLeft) << c.removeLinkSubToUp;
    }
}

// The middle order has two consumers and one supplier. A single call on it has to clean the lists
// of its neighbours as well, or they would keep links to a process that no longer knows them.
TEST(RequirementLinks, RemoveAllSubUpProcsDropsEveryLinkInBothDirections) {
    PlanFixture plan;
    TviewerDataAuftrag& upper = plan.build.Order("A1");
    TviewerDataAG& upperAG = plan.build.Operation("A1-10", upper, {});
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataAuftrag& middle = plan.build.Order("A2");
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    // The consumer is an operation, so this link also puts a mirror on the order A1, which the
    // removal has to find without being given A1.
    plan.build.Supply(upperAG, middle);
    plan.build.Supply(line, middle);
    plan.build.Supply(middle, purchase);

    middle.RemoveAllSubUpProcs();

    EXPECT_THAT(middle.DecktBedarfList(), IsEmpty());
    EXPECT_EQ(middle.CountSubProc(), 0);
    EXPECT_EQ(upperAG.CountSubProc(), 0);
    EXPECT_EQ(upper.CountSubProc(), 0) << "the mirror goes with the operation's link";
    EXPECT_EQ(line.CountSubProc(), 0);
    EXPECT_THAT(purchase.DecktBedarfList(), IsEmpty());
}

// --- Walks of the base process --------------------------------------------------------------

TEST(ProcessWalks, ManualPlanStateOfTheBaseKnowsOnlySimulationOnlyMode) {
    PlanFixture plan;
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    // The purchase is left untouched between the calls, so the mode alone makes the difference: 0
    // without it, whatever the argument could add, and 2 or 3 with it, where true gives the higher
    // state.
    EXPECT_EQ(purchase.GetManualPlanState(true), 0);
    plan.data.simOnlyMode = true;
    EXPECT_EQ(purchase.GetManualPlanState(false), 2);
    EXPECT_EQ(purchase.GetManualPlanState(true), 3);
}

// The line K1 supplies itself from A1 and A2. A1 also serves the plain line K2 and so stays a
// normal order, while A2 serves K1 alone and turns into a call order.
TEST(ProcessWalks, CallOrdersReachOnlySubOrdersWhoseUpperOrdersAreAllCallOrders) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& callLine = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& plainLine = plan.build.CustomerOrder("K2");
    TviewerDataAuftrag& shared = plan.build.Order("A1");
    TviewerDataAuftrag& own = plan.build.Order("A2");
    TviewerDataAuftrag& below = plan.build.Order("A3");
    // An order is judged by the CallOrder flags of its upper processes, so the line carries its
    // own flag before the walk starts.
    callLine.CallOrder = true;
    plan.build.Supply(callLine, shared);
    plan.build.Supply(plainLine, shared);
    plan.build.Supply(callLine, own);
    // A3 hangs below the shared order only, so it shows whether the walk goes on past an order it
    // did not mark.
    plan.build.Supply(shared, below);

    callLine.SetCallOrderSubOrder(true);

    EXPECT_FALSE(shared.CallOrder);
    EXPECT_TRUE(own.CallOrder);
    EXPECT_FALSE(below.CallOrder) << "the branch ends at an order that stays a normal order";
}

// The walk starts with a customer given as an argument. It goes through a purchase to the order
// beneath it, and stops short of an order that a line of another customer needs as well.
TEST(ProcessWalks, CustomerPassesDownUnlessAnotherUpperOrderHasItsOwn) {
    PlanFixture plan;
    // With overwriting switched off, the customer of another upper process counts as an objection.
    // The contested order depends on this setting.
    plan.settings.config.Std30OverwriteSubCustomer = false;
    auto& customers = *plan.data.Kunden;
    // The plan's list takes ownership of both customers, so the test holds plain references and
    // the plan has to outlive them.
    TviewerDataKunde& customer =
        *customers.AppendUnsorted(std::make_unique<TviewerDataKunde>(&customers));
    TviewerDataKunde& stranger =
        *customers.AppendUnsorted(std::make_unique<TviewerDataKunde>(&customers));
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& otherLine = plan.build.CustomerOrder("K2");
    // The second line has its customer before the walk, since that is what makes A2 contested.
    otherLine.Kunde = &stranger;
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    TviewerDataAuftrag& viaPurchase = plan.build.Order("A1");
    TviewerDataAuftrag& contested = plan.build.Order("A2");
    plan.build.Supply(line, purchase);
    plan.build.Supply(purchase, viaPurchase);
    plan.build.Supply(line, contested);
    plan.build.Supply(otherLine, contested);

    line.SetCustomerSubOrder(&customer, plan.settings.config);

    EXPECT_EQ(purchase.Kunde, &customer);
    EXPECT_EQ(viaPurchase.Kunde, &customer);
    // Neither customer wins: the order keeps the null it started with instead of taking the one
    // that came first.
    EXPECT_EQ(contested.Kunde, nullptr);
}

// The date of an upper process is a limit, so the earliest one counts. The test sends a later date
// and then an earlier one down the same chain.
TEST(ProcessWalks, CompareDatePassesDownToEarlierDatesOnly) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag = plan.build.Operation("A1-10", order, {});
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    plan.build.Supply(line, order);
    // The purchase supplies the operation, not the order. The walk comes down to the order and
    // gets from there to the purchase because the order carries the mirror of this requirement.
    plan.build.Supply(ag, purchase);
    // The flag marks 45100 as a date that an upper process has already set. Without it the order
    // would not show how two upper dates are weighed against each other.
    order.compareSetByUpper = true;
    order.Vergleichstermin = 45100;

    line.SetDatesSubProc(45200);
    EXPECT_EQ(order.Vergleichstermin, 45100) << "a later date does not replace an upper one";

    // 45050 lies before 45100 and so replaces it, and the purchase below receives the same value
    // in this walk.
    line.SetDatesSubProc(45050);
    EXPECT_EQ(order.Vergleichstermin, 45050);
    EXPECT_EQ(purchase.Vergleichstermin, 45050) << "reached through the order's mirror requirement";
    EXPECT_TRUE(purchase.compareSetByUpper);
}

// Switching the block on marks the processes that move together and stores the distances between
// them; switching it off has to undo both.
TEST(ProcessWalks, EnblocMarksTheNetAndSavesTheGaps) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataBestellung& proposal = plan.build.Purchase("B1");
    TviewerDataBestellung& firm = plan.build.Purchase("B2");
    TviewerDataBestellung& belowFirm = plan.build.Purchase("B3");
    // This status makes the purchase firm. The walk then neither marks it nor goes on to B3 below
    // it.
    firm.Beschaffungsstatus = 1;
    // A gap runs from the supplier's end to the consumer's start: 100 - 90 = 10 for the proposal
    // and 100 - 95 = 5 for the firm purchase. The line's own end of 110 plays no part.
    line.StartIst = 100;
    line.resultEndTime = 110;
    proposal.resultEndTime = 90;
    firm.resultEndTime = 95;
    plan.build.Supply(line, proposal);
    plan.build.Supply(line, firm);
    plan.build.Supply(firm, belowFirm);

    line.SetEnblocMove(true);
    EXPECT_TRUE(line.blockMove && proposal.blockMove);
    EXPECT_FALSE(firm.blockMove || belowFirm.blockMove) << "a firm purchase keeps its times";
    // The list follows the order of the links and holds an entry for the firm purchase too,
    // although that one is not marked. Skipping it would shift the entries against the suppliers.
    EXPECT_THAT(line.BlockGaps().subProcGaps, ElementsAre(10, 5));
    EXPECT_THAT(proposal.BlockGaps().upperProcGaps, ElementsAre(10));

    line.SetEnblocMove(false);
    EXPECT_FALSE(line.blockMove || proposal.blockMove);
    EXPECT_THAT(line.BlockGaps().subProcGaps, IsEmpty());
}

TEST(ProcessWalks, SearchForLimitedResourcesMarksEveryUpperProcessOnce) {
    PlanFixture plan;
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    TviewerDataKundenAuftrag& first = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& second = plan.build.CustomerOrder("K2");
    plan.build.Supply(first, purchase);
    plan.build.Supply(second, purchase);
    // Called with null as the first argument, so nothing is collected and just the visited marks
    // are left to look at. The starting purchase is marked along with both upper lines.
    purchase.AddFirstOpInUpperOrderOnLimitedResToList(nullptr,
                                                      TviewerDataUnlimitedZeroizeTimes::vztKeep);
    EXPECT_TRUE(purchase.SearchFirstLimitedVisited);
    EXPECT_TRUE(first.SearchFirstLimitedVisited && second.SearchFirstLimitedVisited);
}

// --- The requirement towards columns, exports and NAV -----------------------------------------

namespace {

// ExportProperty takes a column, not a bare property, so this sets up a column with nothing but
// the property chosen.
struct RequirementColumn : TviewerExportColAG {
    explicit RequirementColumn(TviewerExportPropertyAG property) { columnProperty = property; }
};

// A requirement of 2.5 screws of operation A1-10, needed a quarter day before its consumer
// starts (2024-03-15 18:00); a customer-order line starting at the same time.
struct RequirementColumns : PlanFixture {
    // The members are built from top to bottom after the PlanFixture base, and each initialiser
    // uses earlier ones: the operation needs the order, the requirement needs the operation and
    // the item. Changing their order would use references that are not bound yet.
    TviewerDataArtikel& item = build.Item("I1");
    TviewerDataAuftrag& order = build.Order("A1");
    TviewerDataAG& operation = build.Operation("A1-10", order, {});
    TviewerDataKundenAuftrag& line = build.CustomerOrder("K1");
    TviewerDataBedarf& requirement = *operation.CreateRequirementObject(
        &item, 2.5, QStringLiteral("S__20000"), QString(), QString());
    TviewerPropertyFormat decimalComma =
        TviewerPropertyFormat::FromSettings(settings.config, FormatSettings());

    RequirementColumns() {
        item.name = QStringLiteral("Schraube");
        item.kurzname = QStringLiteral("SCH");
        // Differs from the demanded 2.5 on purpose of the check: a column that took the open
        // quantity would show 1,00 and not 2,50.
        requirement.offeneMenge = 1;
        // A quarter of a day is six hours, so the requirement is due at 18:00 - 6:00 = 12:00, the
        // time the start and stop columns give.
        requirement.SetRequirementSeldom(&TviewerDataBedarfSeldom::mat_transportLiegezeit, 0.25);
        operation.StartIst = line.StartIst = EncodeDate(2024, 3, 15) + EncodeTime(18, 0, 0);
        // Set on the operation and not on the customer-order line, so the same column gives 1 for
        // one consumer and stays empty for the other.
        operation.manualEdit = true;
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::spaetesterTheoretischerStart,
                                 EncodeDate(2024, 3, 14) + EncodeTime(8, 0, 0));
        // A separator the expected texts can be told by: the amounts must come out as 2,50, which
        // proves that the format passed in is the one used.
        decimalComma.numberFormat.DecimalSeparator = u',';
    }
};

} // namespace

// The requirement is shown in a column made for operations. Name and short name come from its
// item, the amounts from itself, and the times and flags from the consumer passed in.
TEST(RequirementColumns, AnOperationColumnAsSeenFromTheConsumer) {
    using enum TviewerExportPropertyAG;
    RequirementColumns fixture;
    const TviewerDataProzess* operation = &fixture.operation;
    const TviewerDataProzess* line = &fixture.line;
    struct Case {
        TviewerExportPropertyAG property;
        const TviewerDataProzess* consumer;
        const char* text;
    };
    // Start and stop give the same moment, since a requirement has no duration. Without a consumer
    // there is no time to count back from, so the text is empty. The latest start is the
    // operation's own value at 08:00, without the six hours taken off, and a setup-time column has
    // nothing to show.
    const Case cases[] = {
        {vepAGoriginalID, operation, "S__20000"},
        {vepAGname, operation, "Schraube"},
        {vepAGshortName, line, "SCH"},
        {vepAGstartTime, operation, "20240315120000"},
        {vepAGstopTime, line, "20240315120000"},
        {vepAGstartTime, nullptr, ""},
        {vepAGmanualEdit, operation, "1"},
        {vepAGmanualEdit, line, ""},
        {vepAGamount, operation, "2,50"},
        {vepAGremainAmount, operation, "2,50"}, // the demanded quantity, not the open one
        {vepAGTheoreticalLatestStart, operation, "20240314080000"},
        {vepAGTheoreticalLatestStart, line, ""},
        {vepAGtr, operation, ""},
    };
    for (const Case& c : cases) {
        const RequirementColumn column(c.property);
        EXPECT_EQ(fixture.requirement.ExportProperty(column, c.consumer, fixture.decimalComma),
                  c.text)
            << EnumName(c.property).toStdString();
    }
    // The item is optional: a name column without one gives an empty text and must not reach
    // through the null pointer.
    fixture.requirement.Artikel = nullptr;
    EXPECT_EQ(fixture.requirement.ExportProperty(RequirementColumn(vepAGname), operation,
                                                 fixture.decimalComma),
              "");
}

// The first case fulfils all conditions, and each further one breaks a single condition, so a
// wrong result points at the condition that failed.
TEST(RequirementColumns, FileExportTakesOnlyWritableRequirementsOfProduction) {
    struct Case {
        const char* name;
        // A function and not a process, because the owner can be built only once the case has its
        // own plan.
        std::function<TviewerDataProzess&(TPlanBuilder&)> owner;
        const char* setID;
        bool allowWriteBack;
        bool exported;
    };
    // Stands outside the loop because it is not made by the plan builder; the last case hands out
    // a reference to it.
    TviewerDataUmlagerung transfer;
    // The return type has to be written out. A deduced one would drop the reference and return the
    // order by value.
    const auto order = [](TPlanBuilder& build) -> TviewerDataProzess& { return build.Order("A1"); };
    const Case cases[] = {
        {"production order", order, "S1", true, true},
        {"no set ID", order, "", true, false},
        {"no write-back", order, "S1", false, false},
        {"stock transfer", [&transfer](TPlanBuilder&) -> TviewerDataProzess& { return transfer; },
         "S1", true, false},
    };
    for (const Case& c : cases) {
        PlanFixture plan;
        TviewerDataBedarf& requirement =
            *c.owner(plan.build)
                 .CreateRequirementObject(nullptr, 1, QString::fromUtf8(c.setID), QString(),
                                          QString());
        requirement.allowWriteBack = c.allowWriteBack;
        EXPECT_EQ(requirement.CheckDoFileExport(plan.settings.config), c.exported) << c.name;
    }
}

namespace {

enum class OwnerKind { operationOfOrder, order, purchase, customerOrderLine };

// How the plan's settings say NAV records are keyed.
TviewerNavCallSettings NavOf(const PlanFixture& plan) {
    // Reads the configuration anew at each call, so a test can change a setting on the plan and
    // see it in the next GetNavID.
    return TviewerNavCallSettings::FromSettings(plan.settings.config);
}

// The owner of a requirement: an operation of an order with the key, or a process with it.
TviewerDataProzess& OwnerOf(TPlanBuilder& build, OwnerKind kind, const QString& key) {
    switch (kind) {
    case OwnerKind::operationOfOrder:
        // The operation's own key ends in -10, which is no part of a NAV key. The expected links
        // show that the order's key is the one used.
        return build.Operation(key + QStringLiteral("-10"), build.Order(key), {});
    case OwnerKind::order:
        return build.Order(key);
    case OwnerKind::purchase:
        return build.Purchase(key);
    case OwnerKind::customerOrderLine:
        // Leaves the switch for the return below it, so the function returns a process on every
        // path.
        break;
    }
    return build.CustomerOrder(key);
}

} // namespace

// The owner's key gives the order's fields and the set ID gives the component line. The table also
// separates owners that have no such record, which give an empty link silently, from malformed
// keys, which give an empty link and a warning.
TEST(RequirementNavID, TheComponentLineOrTheJobStructureLineOfTheOwner) {
    using enum OwnerKind;
    using enum TviewerOrderType;
    struct Case {
        OwnerKind owner;
        const char* ownerKey;
        bool isProject;
        TviewerOrderType orderType;
        const char* setID;
        const char* filter;
        bool warns;
    };
    const Case cases[] = {
        {operationOfOrder, "1__A100__10000", false, votOrder, "X__20000",
         "Status=CONST(Planned),FA-Nr.=CONST(A100),FA-Zeilennr.=CONST(10000),"
         "Zeilennr.=CONST(20000)",
         false},
        {order, "3__A100__10000", false, votOrder, "20000",
         "Status=CONST(Released),FA-Nr.=CONST(A100),FA-Zeilennr.=CONST(10000),"
         "Zeilennr.=CONST(20000)",
         false},
        {order, "A100", false, votOrder, "20000", "", true},
        {order, "3__A100__10000", false, votOrder, "", "", true},
        {customerOrderLine, "1__K1__10000", false, votOrder, "20000", "", false},
        {purchase, "JSL__7", true, votOrder, "20000", "Lfd. Nr.=CONST(7)", false},
        {order, "JSL__8", true, votJobStructure, "20000", "Lfd. Nr.=CONST(8)", false},
        {order, "J__1", true, votJob, "20000", "", false},
        {purchase, "JSL", true, votOrder, "20000", "", true},
    };
    for (const Case& c : cases) {
        PlanFixture plan;
        TviewerDataProzess& owner = OwnerOf(plan.build, c.owner, QString::fromUtf8(c.ownerKey));
        owner.isProject = c.isProject;
        // Only production orders carry this type. For a purchase, isProject together with the key
        // decides.
        if (TviewerDataAuftrag* order = owner.AsProductionOrder())
            order->jobOrderType = c.orderType;
        const TviewerDataBedarf& requirement = *owner.CreateRequirementObject(
            nullptr, 1, QString::fromUtf8(c.setID), QString(), QString());
        // Starts after the owner and the requirement are built, so the count covers GetNavID
        // alone.
        WarningCapture warnings;
        EXPECT_EQ(requirement.GetNavID(false, NavOf(plan)), c.filter)
            << c.ownerKey << " " << c.setID;
        EXPECT_EQ(warnings.list.Count(), c.warns ? 1 : 0) << c.ownerKey << " " << c.setID;
    }
}

TEST(RequirementNavID, TheWebServiceGivesTheTemplateOnlyWhenAskedAndConfigured) {
    PlanFixture plan;
    // Is not handed to anything: the key requests made inside GetNavID reach it while it exists,
    // and it records them.
    RecordingERPClient erp;
    // The placeholders are filled from left to right with status, order number, order line and
    // component line, so a=Planned and d=20000.
    erp.keyFilter = QStringLiteral("a=%s,b=%s,c=%s,d=%s");
    TviewerDataProzess& operation =
        OwnerOf(plan.build, OwnerKind::operationOfOrder, QStringLiteral("1__A100__10000"));
    const TviewerDataBedarf& component =
        *operation.CreateRequirementObject(nullptr, 1, QStringLiteral("20000"), {}, {});
    TviewerDataBestellung& jobLine = plan.build.Purchase("JSL__7");
    jobLine.isProject = true;
    const TviewerDataBedarf& ofJobLine =
        *jobLine.CreateRequirementObject(nullptr, 1, QStringLiteral("1"), {}, {});

    // The web service is still off in the settings, so asking for its form changes nothing.
    EXPECT_EQ(component.GetNavID(true, NavOf(plan)), component.GetNavID(false, NavOf(plan)))
        << "not configured";
    plan.settings.config.navisionUseWS = true;
    // Now the setting is on but the argument is false, and the result stays the CONST form. Both
    // are needed, and the empty call list after it shows that the client is not even asked.
    EXPECT_EQ(component.GetNavID(false, NavOf(plan)),
              "Status=CONST(Planned),FA-Nr.=CONST(A100),FA-Zeilennr.=CONST(10000),"
              "Zeilennr.=CONST(20000)");
    EXPECT_THAT(erp.calls, IsEmpty());
    EXPECT_EQ(component.GetNavID(true, NavOf(plan)), "a=Planned,b=A100,c=10000,d=20000");
    // A job structure line is identified by one number, so its template has a single placeholder,
    // filled with the 7 of JSL__7.
    erp.keyFilter = QStringLiteral("Entry=%s");
    EXPECT_EQ(ofJobLine.GetNavID(true, NavOf(plan)), "Entry=7");
    // Exactly two entries: the calls that met just one of the two conditions left none, and the
    // two kinds of record ask for their key under different numbers.
    EXPECT_THAT(erp.calls, ElementsAre("key:5407:-1", "key:5130116:-1"));
}

// In a plan over several companies the keys of most records end in the separator and the
// company's index; NAV's link is made of the key fields before it.
TEST(NavID, AKeyWithTheCompanySuffixGivesTheLinkOfItsRecord) {
    using enum OwnerKind;
    using enum TviewerOrderType;
    struct Case {
        OwnerKind kind; // operationOfOrder: a component of the order's operation
        const char* key;
        int company;
        TviewerOrderType orderType;
        const char* link;
    };
    // With company 1 the last field of 2__A1__3__1 equals the index and is dropped, leaving 2, A1
    // and 3. Under company 0 the key 2__A1__3 loses nothing, as 3 is not 0. A key whose last field
    // belongs to another company keeps four fields and gives no link.
    const Case cases[] = {
        {order, "2__A1__3", 0, votOrder,
         "Status=CONST(Firm Planned),FA-Nr.=CONST(A1),Zeilennr.=CONST(3)"},
        {order, "2__A1__3__1", 1, votOrder,
         "Status=CONST(Firm Planned),FA-Nr.=CONST(A1),Zeilennr.=CONST(3)"},
        {order, "2__A1__3__0", 0, votOrder,
         "Status=CONST(Firm Planned),FA-Nr.=CONST(A1),Zeilennr.=CONST(3)"},
        // Another company's index is no suffix: the key has a field too many.
        {order, "2__A1__3__2", 1, votOrder, ""},
        {order, "JSL__7__1", 1, votJobStructure, "Lfd. Nr.=CONST(7)"},
        // Jobs carry no suffix, even when their number is the company's index.
        {order, "J__1", 1, votJob, "Nr.=CONST(1)"},
        {operationOfOrder, "1__A100__10000__1", 1, votOrder,
         "Status=CONST(Planned),FA-Nr.=CONST(A100),FA-Zeilennr.=CONST(10000),"
         "Zeilennr.=CONST(20000)"},
        {customerOrderLine, "1__K1__10000__1", 1, votOrder,
         "Belegart=CONST(Order),Belegnr.=CONST(K1),Zeilennr.=CONST(10000)"},
        {customerOrderLine, "1__K1__10000", 1, votOrder,
         "Belegart=CONST(Order),Belegnr.=CONST(K1),Zeilennr.=CONST(10000)"},
        {customerOrderLine, "1__K1__10000__2", 1, votOrder, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlanFixture plan;
        const QString key = QString::fromUtf8(c.key);
        TviewerDataProzess& process = OwnerOf(plan.build, c.kind, key);
        WarningCapture warnings; // the keys without a link warn
        if (TviewerDataAG* operation = process.AsOperation()) {
            // The company is set on the order, because the order's key is the one that carries the
            // suffix.
            operation->Auftrag()->mandantIdx = c.company;
            // The set ID becomes 1__A100__10000__1__20000: the suffix sits in the middle and the
            // component line still comes last.
            const TviewerDataBedarf& component = *operation->CreateRequirementObject(
                nullptr, 1, key + QStringLiteral("__20000"), QString(), QString());
            EXPECT_EQ(component.GetNavID(false, NavOf(plan)), c.link);
            continue;
        }
        process.mandantIdx = c.company;
        if (TviewerDataAuftrag* order = process.AsProductionOrder()) {
            // Derived from the type, so the table needs no column of its own for it: the JSL and J
            // rows become projects.
            order->isProject = c.orderType != votOrder;
            order->jobOrderType = c.orderType;
            EXPECT_EQ(order->GetNavID(false, NavOf(plan)), c.link);
        } else {
            EXPECT_EQ(process.AsCustomerOrderLine()->GetNavID(false, NavOf(plan)), c.link);
        }
    }
}

// The order's own link, in contrast to that of its components: the third field of the key is the
// line number itself, and jobs and job structure heads have links as well.
TEST(OrderNavID, TheProductionOrderLineOrTheJobRecordOfItsKind) {
    using enum TviewerOrderType;
    struct Case {
        bool isProject;
        TviewerOrderType orderType;
        const char* key;
        const char* filter;
        bool warns;
    };
    // An unknown status such as 9 gives an empty CONST() without a warning, while a wrong number
    // of fields gives no link at all. For projects the prefix has to fit the type: JSL__5 under
    // votJob is refused. A project left at votOrder is read as a job structure line.
    const Case cases[] = {
        {false, votOrder, "2__A1__3",
         "Status=CONST(Firm Planned),FA-Nr.=CONST(A1),Zeilennr.=CONST(3)", false},
        {false, votOrder, "0__A1__3", "Status=CONST(Simulated),FA-Nr.=CONST(A1),Zeilennr.=CONST(3)",
         false},
        {false, votOrder, "9__A1__3", "Status=CONST(),FA-Nr.=CONST(A1),Zeilennr.=CONST(3)", false},
        {false, votOrder, "2__A1", "", true},
        {false, votOrder, "2__A1__3__4", "", true},
        {true, votJob, "J__5", "Nr.=CONST(5)", false},
        {true, votJobStructureHead, "JSH__6", "Nr.=CONST(6)", false},
        {true, votOrder, "JSL__7", "Lfd. Nr.=CONST(7)", false},
        {true, votJob, "JSL__5", "", true},
        {true, votJobStructure, "JSL__1__2", "", true},
    };
    for (const Case& c : cases) {
        PlanFixture plan;
        TviewerDataAuftrag& order = plan.build.Order(QString::fromUtf8(c.key));
        order.isProject = c.isProject;
        order.jobOrderType = c.orderType;
        WarningCapture warnings;
        EXPECT_EQ(order.GetNavID(false, NavOf(plan)), c.filter) << c.key;
        EXPECT_EQ(warnings.list.Count(), c.warns ? 1 : 0) << c.key;
    }

    // A fresh plan for the web service, as those of the loop are gone. The texts returned below
    // are ignored; what counts is which number each record asks its key under.
    PlanFixture plan;
    RecordingERPClient erp;
    plan.settings.config.navisionUseWS = true;
    TviewerDataAuftrag& job = plan.build.Order("J__5");
    job.isProject = true;
    job.jobOrderType = votJob;
    TviewerDataAuftrag& order = plan.build.Order("2__A1__3");
    job.GetNavID(true, NavOf(plan));
    order.GetNavID(true, NavOf(plan));
    // The same order through the overload with a second flag: it asks under 5407 instead of 5406,
    // the number a component's requirement uses too.
    order.GetNavID(true, true, NavOf(plan));
    EXPECT_THAT(erp.calls, ElementsAre("key:167:-1", "key:5406:-1", "key:5407:-1"));
}

// A process's own requirements: the first lies in the list itself, further ones in a block;
// taking one out or freeing it keeps the others in their order on either side of that change.
TEST(RequirementLinks, OwnListKeepsItsOrderAcrossOneAndSeveral) {
    // Goes up from empty to three entries and back down to none, so the list passes through both
    // ways of holding its entries in each direction.
    TviewerDataBedarfList list;
    // Copies the pointers by iterating, so the order is checked through begin and end and not
    // through the index operator.
    const auto held = [&list] { return std::vector<TviewerDataBedarf*>(list.begin(), list.end()); };
    // The list takes ownership, and the pointer that comes back is valid until the entry is
    // deleted or the list is cleared.
    const auto add = [&list] { return list.Add(std::make_unique<TviewerDataBedarf>()); };
    TviewerDataBedarf* first = add();
    EXPECT_EQ(list.IndexOf(first), 0);
    TviewerDataBedarf* second = add();
    TviewerDataBedarf* third = add();
    EXPECT_THAT(held(), ElementsAre(first, second, third));

    // Frees the middle entry, so second must not be followed after this line.
    list.Delete(1);
    EXPECT_THAT(held(), ElementsAre(first, third));
    // Hands ownership back instead of freeing. Holding it in taken keeps first valid for the
    // comparisons below, where the list no longer finds it and answers -1.
    const std::unique_ptr<TviewerDataBedarf> taken = list.Extract(0);
    EXPECT_EQ(taken.get(), first);
    EXPECT_THAT(held(), ElementsAre(third));
    EXPECT_EQ(list.IndexOf(first), -1);
    // One entry is left, at index 0, so 1 is the first index out of range; it throws instead of
    // reading past the end.
    EXPECT_THROW(list[1], std::out_of_range);

    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    // After clearing, even index 0 has to throw, although the place for a first entry is part of
    // the list itself.
    EXPECT_THROW(list[0], std::out_of_range);
}

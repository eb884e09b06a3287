// The orders made ready after the import read them: the order of their operations, the
// operations and orders that go, the simple chains and the dates and span they leave.
#include "data/data.h"
#include "exchange/import/records/readStarts.h"
#include "exchange/import/standard/orderPostProcessing.h"
#include "support/entityKeys.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// Holds one plan with a single order, A1, for the tests that need one starting state. Tests whose
// table rows must not affect one another build a local PlanFixture per row instead.
class OrderPostProcessingTest : public ::testing::Test {
protected:
    // An operation that needs work: ten pieces open, an hour of processing from start.
    TviewerDataAG& Operation(const char* key, TviewerDataAuftrag& order, TDateTime start = 10) {
        TviewerDataAG& operation = plan.build.Operation(QString::fromUtf8(key), order, {});
        operation.offeneMenge = 10;
        // Times are counted in days, so 1.0 / 24 is the hour. With the default start of 10 the
        // operation ends at about 10.042, and both end times begin equal until a test moves one.
        operation.t_e = 1.0 / 24;
        operation.StartIst = start;
        operation.resultEndTime = operation.resultEndTimeTL = start + operation.t_e;
        return operation;
    }
    // Passes an empty set of read starts, so a sort by time here falls back on StartIst. A test
    // that needs noted starts calls PostProcessImportedOrders itself.
    bool PostProcess(bool productionListMode = false) {
        return PostProcessImportedOrders(plan.data, settings, productionListMode,
                                         TviewerReadStarts());
    }

    // Must stay declared before settings and order: members are initialised in declaration order,
    // and both references are taken from this plan.
    PlanFixture plan;
    TConfig& settings = plan.settings.config;
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
};

TEST_F(OrderPostProcessingTest, OperationsAreSortedByTheFirstRuleThatApplies) {
    using enum TviewerSortAGImport;
    // X, Y, Z in creation order; Y runs on the shop floor.
    TviewerDataAG& x = Operation("X", order, 3);
    TviewerDataAG& y = Operation("Y", order, 1);
    TviewerDataAG& z = Operation("Z", order, 2);
    // The keys are chosen to disagree, so the result shows which rule was used: creation gives X Y
    // Z, start Y Z X, position X Z Y and job ticket Z X Y.
    x.Positionsnr = "10", y.Positionsnr = "30", z.Positionsnr = "20";
    x.Arbeitsscheinnr = "b", y.Arbeitsscheinnr = "c", z.Arbeitsscheinnr = "a";
    y.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, 1);
    struct Case {
        const char* name;
        bool fixed;
        TviewerSortAGImport sort;
        bool byJobTicket; // Std30AlwaysSortBAbyASno for a production order
        bool offer;
        std::vector<const char*> expected;
    };
    // The fixed rows ignore that Y is running; the others expect it in front, with the remaining
    // two sorted behind it. The job ticket setting beats the chosen sort: with vsaPosNr it gives Y
    // Z X, not Y X Z. The quotation is set to vsaTime yet expects Y X Z, the order by position.
    const Case cases[] = {
        {"fixed, by job ticket", true, vsaTime, true, false, {"Z", "X", "Y"}},
        {"fixed, by start", true, vsaTime, false, false, {"Y", "Z", "X"}},
        {"fixed, by position", true, vsaPosNr, false, false, {"X", "Z", "Y"}},
        {"fixed, unsorted", true, vsaNone, false, false, {"X", "Y", "Z"}},
        {"running first, by job ticket", false, vsaPosNr, true, false, {"Y", "Z", "X"}},
        {"running first, by position", false, vsaPosNr, false, false, {"Y", "X", "Z"}},
        {"quotation by position", false, vsaTime, false, true, {"Y", "X", "Z"}},
        {"running first, unsorted", false, vsaNone, false, false, {"Y", "X", "Z"}},
        {"running first, by start", false, vsaTime, false, false, {"Y", "Z", "X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one order, so the sequence left by the previous row is undone first.
        // Ascending IDs restore the creation order, which the unsorted rows rely on. The plus
        // turns the lambda into a plain function pointer.
        order.SortAGs(
            +[](const TviewerDataAG* a, const TviewerDataAG* b) { return a->ID - b->ID; });
        order.fixiert = c.fixed;
        order.isOffer = c.offer;
        order.istBA = true;
        settings.Std30SortOrderAG = c.sort;
        settings.Std30AlwaysSortBAbyASno = c.byJobTicket;
        order.complexAGsquence = true; // no chain: the sort alone is looked at

        PostProcess();

        EXPECT_THAT(OriginalIDs(order.AGs()), ElementsAreArray(c.expected));
    }
}

// Laid over their calendars, the operations start in another order than their records gave.
// By time the routing follows the starts as read, equal ones by position number; an order that is
// not fixed still puts a running operation first.
TEST_F(OrderPostProcessingTest, ByTimeTheRoutingFollowsTheStartsAsReadEqualOnesByPosition) {
    settings.Std30SortOrderAG = TviewerSortAGImport::vsaTime;
    TviewerReadStarts readStarts;
    // Read starts and laid starts give different results. As read, Q and R tie at 1 and positions
    // 20 and 30 put R before Q, then come P at 2 and S at 3: R Q P S. The laid starts would give S
    // P R Q.
    const struct {
        const char* key;
        TDateTime read;
        TDateTime laid;
        const char* position;
    } operations[] = {{"P", 2, 5, "10"}, {"Q", 1, 9, "30"}, {"R", 1, 6, "20"}, {"S", 3, 4, "40"}};
    // Points to the operation of the newest row, so after the loop it is S, which the cases below
    // switch between running and not running.
    TviewerDataAG* last = nullptr; // S
    for (const auto& [key, read, laid, position] : operations) {
        last = &Operation(key, order, laid);
        last->Positionsnr = QString::fromUtf8(position);
        readStarts.Note(*last, read);
    }
    // When S runs and the order is not fixed, it moves to the front although its read start of 3
    // is the latest; the other three keep their sequence R Q P.
    const struct {
        bool fixed;
        bool sRunning;
        std::vector<const char*> expected;
    } cases[] = {{true, false, {"R", "Q", "P", "S"}},
                 {false, false, {"R", "Q", "P", "S"}},
                 {false, true, {"S", "R", "Q", "P"}}};
    // The order is not reset between rows: start and position together leave no ties, so the
    // sequence from the row before cannot influence the result.
    for (const auto& [fixed, sRunning, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "fixed " << fixed << ", S running " << sRunning);
        order.fixiert = fixed;
        // The 0 takes the running state away again. Any leftover value would put S first in a row
        // that expects it last.
        last->SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, sRunning ? 4 : 0);
        order.complexAGsquence = true; // no chain: the sort alone is looked at

        PostProcessImportedOrders(plan.data, settings, false, readStarts);

        EXPECT_THAT(OriginalIDs(order.AGs()), ElementsAreArray(expected));
    }
}

// An operation without open quantity goes silently if Std30DelQuantity0 is set. One with open
// quantity but neither setup nor processing time is handled by Std30AGDeleteType: marked with a
// warning, given a minute of setup with a warning, or left alone.
TEST_F(OrderPostProcessingTest, OperationsWithoutQuantityOrWorkGoAsTheSettingsSay) {
    using enum TviewerAGDeleteType;
    struct Case {
        const char* name;
        double open;
        double processing;
        bool deleteQuantity0;
        TviewerAGDeleteType deleteType;
        bool deleted;
        const char* warning; // nullptr: none
        double setup;
    };
    const double minute = 60 * OneSecond;
    const Case cases[] = {
        {"no open quantity", 0, 1, true, vadDelete, true, nullptr, 0},
        {"no open quantity kept", 0, 1, false, vadDelete, false, nullptr, 0},
        {"no work", 5, 0, true, vadDelete, true, "und wird gelöscht", 0},
        {"no work, a minute of setup", 5, 0, true, vadSetMinute, false, "auf eine Minute", minute},
        {"no work kept", 5, 0, true, vadKeepUnchanged, false, nullptr, 0},
        {"work", 5, 1, true, vadDelete, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new plan per row, because a deletion mark or a changed setup time would otherwise
        // carry over into the next row.
        PlanFixture local;
        TviewerDataAuftrag& own = local.build.Order(QStringLiteral("A"));
        own.Nummer = "4711";
        TviewerDataAG& operation = local.build.Operation(QStringLiteral("AG"), own, {});
        operation.Positionsnr = "20";
        operation.offeneMenge = c.open;
        operation.t_e = c.processing;
        local.settings.config.Std30DelQuantity0 = c.deleteQuantity0;
        local.settings.config.Std30AGDeleteType = c.deleteType;
        WarningCapture warnings;

        PostProcessImportedOrders(local.data, local.settings.config, false, TviewerReadStarts());

        EXPECT_EQ(operation.doDelete, c.deleted);
        EXPECT_EQ(own.AGs().size(), 1) << "a marked operation stays until the end of the import";
        EXPECT_EQ(local.data.Auftraege->Count(), 1) << "an order with marked operations stays";
        // The setup time starts at 0 and becomes one minute just in the vadSetMinute row, so this
        // also checks that the other rows leave it untouched.
        EXPECT_DOUBLE_EQ(operation.t_r, c.setup);
        if (c.warning) {
            // ASSERT ends the test here if the count is wrong, so the access to the first warning
            // below never reads from an empty list.
            ASSERT_EQ(warnings.list.Count(), 1);
            EXPECT_THAT(warnings.list[0].logMessage.toStdString(),
                        AllOf(HasSubstr(c.warning), HasSubstr("AG (Auftragsnr. 4711, "
                                                              "Positionsnr. 20)")));
        } else {
            EXPECT_EQ(warnings.list.Count(), 0);
        }
    }
}

TEST_F(OrderPostProcessingTest, AnOrderWithoutOperationsIsDeletedMarkedOrKept) {
    struct Case {
        const char* name;
        bool deleteEmpty;
        bool productionListMode;
        int ordersLeft;
        bool marked;
    };
    // The plan holds two orders, A with an operation and E without. One order left therefore means
    // that E was removed during the call, while two means it was marked or kept.
    const Case cases[] = {
        {"deleted at once", true, false, 1, false},
        {"marked in production-list mode", true, true, 2, true},
        {"kept", false, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanFixture local;
        TviewerDataAG& operation =
            local.build.Operation(QStringLiteral("AG"), local.build.Order(QStringLiteral("A")), {});
        // Quantity and work are both set so that the operation of order A gives no cause for
        // deletion or a warning, and what is counted below comes from E alone.
        operation.offeneMenge = operation.t_e = 1;
        TviewerDataAuftrag& empty = local.build.Order(QStringLiteral("E"));
        empty.Nummer = "77";
        local.settings.config.Std30DelEmptyOrders = c.deleteEmpty;
        WarningCapture warnings;

        // The return value is expected to be true just when the empty order was marked and still
        // has to be removed, not when it was deleted at once or kept.
        EXPECT_EQ(PostProcessImportedOrders(local.data, local.settings.config, c.productionListMode,
                                            TviewerReadStarts()),
                  c.marked);

        EXPECT_EQ(local.data.Auftraege->Count(), c.ordersLeft);
        // Deleting at once and marking both give one warning; keeping the order gives none.
        EXPECT_EQ(warnings.list.Count(), c.deleteEmpty ? 1 : 0);
        if (c.deleteEmpty) {
            EXPECT_THAT(warnings.list[0].logMessage.toStdString(),
                        HasSubstr("Original-ID E (Nr. 77) hat keine AGs"));
        }
        // Where the order was deleted at once, the reference no longer refers to a living object,
        // so the mark is read only if both orders are still there.
        if (c.ordersLeft == 2) {
            EXPECT_EQ(empty.DeleteByData, c.marked);
        }
    }
}

TEST_F(OrderPostProcessingTest, AnEmptyOrderKeptSpansToday) {
    settings.Std30DelEmptyOrders = false;

    PostProcess();

    // DateOf cuts off the time of day, so the expected span is one whole day, from midnight to the
    // next midnight.
    const TDateTime today = DateOf(Now());
    EXPECT_EQ(order.StartIst, today);
    EXPECT_EQ(order.resultEndTime, today + 1);
}

TEST_F(OrderPostProcessingTest, TheOperationsChainAndDateTheOrderAndWidenThePlanSpan) {
    TviewerDataAG& first = Operation("AG1", order, 5);
    TviewerDataAG& second = Operation("AG2", order, 6);
    // AG2 ends at about 6.042, and the half day moves its resultEndTimeTL to about 6.542. The two
    // ends must differ to show that the order takes the later one.
    second.resultEndTimeTL = second.resultEndTime + 0.5; // with transport and lay time
    plan.data.maxAGEnd = 100;                            // a purchase ends later
    order.autoPrioZuschlag = 2;

    PostProcess();

    EXPECT_THAT(first.succAGList(), ElementsAre(&second));
    EXPECT_EQ(order.StartIst, 5);
    EXPECT_EQ(order.StartIstNachEinlesen, 5);
    EXPECT_EQ(order.StartSoll(), 5);
    EXPECT_DOUBLE_EQ(order.resultEndTime, second.resultEndTimeTL);
    EXPECT_DOUBLE_EQ(order.prioZuschlag, 2);
    // The earliest operation start, 5, becomes the start of the plan's span, while the end stays
    // at 100 because 6.542 lies below it.
    EXPECT_EQ(plan.data.minAGStart, 5);
    EXPECT_EQ(plan.data.maxAGEnd, 100) << "an operation never lowers the plan's end";
}

// Operations are chained when the sequence is not complex and, in production-list mode, the order
// is also current. Outside that mode isAktuell does not matter, as the first row shows.
TEST_F(OrderPostProcessingTest,
       OrdersWithAComplexSequenceOrNotCurrentInAProductionListKeepTheirLinks) {
    struct Case {
        const char* name;
        bool complex;
        bool productionListMode;
        bool current;
        bool chained;
    };
    const Case cases[] = {
        {"simple", false, false, false, true},
        {"complex", true, false, false, false},
        {"production list, not current", false, true, false, false},
        {"production list, current", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanFixture local;
        TviewerDataAuftrag& own = local.build.Order(QStringLiteral("A"));
        TviewerDataAG& first = local.build.Operation(QStringLiteral("AG1"), own, {});
        TviewerDataAG& second = local.build.Operation(QStringLiteral("AG2"), own, {});
        // Gives both operations quantity and work, so that neither is marked for deletion and the
        // link depends on the row's flags alone.
        for (TviewerDataAG* operation : {&first, &second}) {
            operation->offeneMenge = 1;
            operation->t_e = 1;
        }
        own.complexAGsquence = c.complex;
        own.isAktuell = c.current;

        PostProcessImportedOrders(local.data, local.settings.config, c.productionListMode,
                                  TviewerReadStarts());

        EXPECT_EQ(first.succAGList().contains(&second), c.chained);
    }
}

TEST_F(OrderPostProcessingTest, TheResourcesReadStayAChoiceAmongTheAlternatives) {
    settings.Std30AddCurrentResToAltList = true;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataAG& onM1 = plan.build.Operation(QStringLiteral("AG1"), order, {&m1});
    TviewerDataAG& onM2 = plan.build.Operation(QStringLiteral("AG2"), order, {&m2});
    // Both share a list that offers M2 only.
    TviewerDataAltResListStandAlone& shared =
        plan.build.SharedAltRes(QStringLiteral("L1"), {&onM1, &onM2});
    auto m2Only = std::make_unique<TviewerDataAltRes>();
    // The resources are filled in before the move, since m2Only is empty once the shared list has
    // taken ownership.
    m2Only->Resources = {&m2};
    shared.AltResList.Add(std::move(m2Only));
    for (TviewerDataAG* operation : {&onM1, &onM2}) {
        operation->offeneMenge = 1;
        // Setup and processing time differ, so the checks on the added alternative show that each
        // was taken from the operation's matching field.
        operation->t_r = 0.25;
        operation->t_e = 1;
        operation->allowChangeResource = TviewerChangeResource::vcrAltResList;
    }

    PostProcess();

    // AG1 runs on M1, which the shared list lacks, so it ends up with a list of its own: M2 at
    // index 0 and the added M1 at index 1. The ASSERT guards the access to index 1.
    ASSERT_EQ(onM1.alternativeRes()->Count(), 2);
    const TviewerDataAltRes& added = *(*onM1.alternativeRes())[1];
    EXPECT_THAT(added.Resources, ElementsAre(&m1));
    EXPECT_EQ(added.prioDiff, 0);
    EXPECT_EQ(added.t_r, 0.25);
    EXPECT_EQ(added.t_e, 1);
    // Compares addresses, not contents: AG2 must still use the shared list itself and not an equal
    // copy.
    EXPECT_EQ(onM2.alternativeRes(), &shared.AltResList) << "M2 is among the choices already";
    EXPECT_EQ(shared.AltResList.Count(), 1) << "the shared list stays as it was";
}

} // namespace

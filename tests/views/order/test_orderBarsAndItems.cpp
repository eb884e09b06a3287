// What order lines draw: bar texts, purchases, relocations, the line background and the title
// cells' decisions, and the sample plan's order chart left as a picture.

#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/sim/scheduledSamplePlan.h"
#include "support/views/chartPicture.h"
#include "support/views/recordingPaintDevice.h"
#include "views/order/chartOrder.h"
#include "views/order/orderTitleCells.h"
#include "views/paintStyle.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// --- Texts and shapes -----------------------------------------------------------------------

TEST(OrderBarText, JoinsTheShownPartsWithABlankAfterAOneCharacterSeparator) {
    // The empty middle part is skipped, so no doubled separator appears. The three separators show
    // the rule: "/" gets a blank after it, ", " is used as it stands, and an empty separator still
    // leaves one blank between the parts.
    const QStringList parts{"10", "", "Drehen"};
    EXPECT_EQ(JoinAGTextParts(parts, "/"), "10/ Drehen");
    EXPECT_EQ(JoinAGTextParts(parts, ", "), "10, Drehen");
    EXPECT_EQ(JoinAGTextParts(parts, ""), "10 Drehen");
    // Two decimals at most: 1.239 is rounded to 1.24, while 12.5 and 3 get no trailing zeros.
    EXPECT_EQ(AmountWithUnit(12.5, "kg"), "12.5 kg");
    EXPECT_EQ(AmountWithUnit(3, "Stück"), "3 Stück");
    EXPECT_EQ(AmountWithUnit(1.239, "m"), "1.24 m");
}

TEST(OrderQuadShape, AShortItemIsOneSquareALongOneTwoJoined) {
    // With the third argument held at 15, the distance between the first two decides. A distance
    // of 16 (100 to 116) still gives one square, 17 gives two.
    const TviewerQuadShape shortOne = QuadShape(100, 110, 15);
    EXPECT_EQ(shortOne.a, 8);
    EXPECT_EQ(shortOne.b, 4);
    EXPECT_FALSE(shortOne.twoSquares);
    EXPECT_FALSE(QuadShape(100, 116, 15).twoSquares);
    EXPECT_TRUE(QuadShape(100, 117, 15).twoSquares);
}

TEST(OrderTitleCells, DatesAndDelaysShowNotAvailableAndLateness) {
    const QString na = "n/a";
    // A zero date and a set flag lead to the same cell, in the colour passed in. The second case
    // has a valid date, so the flag alone must be enough.
    EXPECT_EQ(DateCell(0, false, 0, clRed), (TviewerTitleCellText{na, clRed}));
    EXPECT_EQ(DateCell(Day0, true, 0, clRed), (TviewerTitleCellText{na, clRed}));
    // With 2 as third argument the cell takes its late font: white for LateColor(clRed), red for
    // LateColor(clYellow). With 0 the font is green, although red is passed in.
    EXPECT_EQ(DateCell(Day0, false, 2, LateColor(clRed)).font, clWhite);
    EXPECT_EQ(DateCell(Day0, false, 2, LateColor(clYellow)).font, clRed);
    EXPECT_EQ(DateCell(Day0, false, 0, clRed).font, clGreen);
    EXPECT_EQ(DateCell(Day0, false, 0, clRed).text, TitleDateText(Day0));
    EXPECT_FALSE(TitleDateText(Day0).contains("2023")) << "two-digit years";
    // The flag wins over the number: 5 is not shown and the font is green. Without it the number
    // is printed, 5 in the colour passed in and -1 in green.
    EXPECT_EQ(DelayCell(true, 5, clRed), (TviewerTitleCellText{na, clGreen}));
    EXPECT_EQ(DelayCell(false, 5, clWhite), (TviewerTitleCellText{"5", clWhite}));
    EXPECT_EQ(DelayCell(false, -1, clRed), (TviewerTitleCellText{"-1", clGreen}));
}

// --- Purchases ------------------------------------------------------------------------------

TEST(OrderSupply, ABufferOnlyPurchaseIsDrawnAtItsPurchaseTimesAsAProposal) {
    PlanFixture plan;
    TviewerDataBestellung& purchase = plan.build.Purchase("P");
    // The two pairs of times do not overlap (days 0 to 2 and 5 to 7), so a returned date tells
    // which pair it came from.
    purchase.StartIst = Day0;
    purchase.resultEndTime = Day0 + 2;
    purchase.Beschaffungsstatus = 1;
    purchase.purchaseStart = Day0 + 5;
    purchase.purchaseStop = Day0 + 7;

    const TviewerSupplyTimes plain = SupplyDrawTimes(purchase, false);
    EXPECT_EQ(plain.start, Day0);
    EXPECT_EQ(plain.status, 1);
    purchase.BufferOnly = true;
    // BufferOnly switches to the second pair and also reports status 0, although the purchase
    // itself still holds 1.
    const TviewerSupplyTimes kept = SupplyDrawTimes(purchase, false);
    EXPECT_EQ(kept.start, Day0 + 5);
    EXPECT_EQ(kept.stop, Day0 + 7);
    EXPECT_EQ(kept.status, 0);
    // BufferOnly is still set here. Passing true as second argument overrides it, and the end
    // comes from resultEndTime again.
    EXPECT_EQ(SupplyDrawTimes(purchase, true).stop, Day0 + 2);
}

TEST(OrderSupply, ColourTakesTheFirstMatchingState) {
    PlanFixture plan;
    const TConfig& config = plan.settings.config;
    const TviewerChartStyle style = TviewerChartStyle::FromConfig(config);
    TviewerDataBestellung& purchase = plan.build.Purchase("P");
    // The flags pile up and are not reset between the checks, so each check also proves a
    // precedence: the state set last beats those set before it. A project job therefore ranks
    // above buffer, critical and not movable, in that order.
    EXPECT_EQ(SupplyColor(style, purchase), config.SupplyColor);
    purchase.notMovable = true;
    EXPECT_EQ(SupplyColor(style, purchase), config.SupplyNotMovableColor);
    purchase.isCritical = true;
    EXPECT_EQ(SupplyColor(style, purchase), config.CriticalSupplyColor);
    purchase.BufferOnly = true;
    EXPECT_EQ(SupplyColor(style, purchase), config.SupplyBuffertimeColor);
    purchase.isProject = true;
    purchase.jobStructureType = TviewerDataJobStructureSupplyType::vjsJob;
    EXPECT_EQ(SupplyColor(style, purchase), config.JobSupplyColor);
}

// An order whose operation is supplied by purchase P, on a chart at 96 pixels per day.
class OrderDrawingTest : public ::testing::Test {
protected:
    // The lines are created last because the order, its operation and the supply link must exist
    // before CreateLines turns them into chart items. The purchase is the only supply, so it is
    // expected as entry 0 of the line's subProcList.
    OrderDrawingTest() {
        order = &plan.build.Order("A");
        ag = &plan.build.Operation("A10", *order, {&plan.build.Resource("M")});
        // The operation lasts half a day, from day 1 to day 1.5, which is 48 pixels at this scale.
        // The text position test builds on the end at 1.5.
        ag->StartIst = Day0 + 1;
        ag->resultEndTime = Day0 + 1.5;
        purchase = &plan.build.Purchase("P");
        purchase->StartIst = Day0 - 2;
        purchase->resultEndTime = Day0 + 0.5;
        plan.build.Supply(*ag, *purchase);
        chart.CreateLines();
        line = &OrderLineOf(chart.lines[0]);
        supply = static_cast<TviewerChartSupply*>(line->subProcList.at(0));
    }

    // Prepares and paints the supply again on a fresh device, so a test can change the purchase
    // and call this a second time without seeing earlier calls. Prepare has to come before
    // StartWBZ is read for the scroll position, which puts StartWBZ at x = 50 in the picture.
    std::vector<PaintCall> DrawSupply() {
        supply->Prepare();
        chart.startX = supply->StartWBZ - 50; // the purchase lies before the plan's first day
        RecordingPaintDevice device;
        QPainter painter(&device);
        supply->Draw(painter, 10, false);
        // The painter would otherwise stay active on the device until the scope closes, after the
        // calls have been read.
        painter.end();
        return device.Calls();
    }

    // Must stay declared before chart: members are initialised in declaration order, and chart's
    // initialiser reads plan.data and plan.settings.config. Destruction runs the other way, so the
    // chart goes before its plan.
    PlanFixture plan;
    TviewerDataAuftrag* order = nullptr;
    TviewerDataAG* ag = nullptr;
    TviewerDataBestellung* purchase = nullptr;
    TviewerChartOrder chart{plan.data, TviewerChartStyle::FromConfig(plan.settings.config), nullptr,
                            96};
    TviewerChartLineOrder* line = nullptr;
    TviewerChartSupply* supply = nullptr;
};

TEST_F(OrderDrawingTest, AnOrderedPurchaseIsAFilledTriangleAProposalAddsItsReplenishment) {
    purchase->Beschaffungsstatus = 1;
    std::vector<PaintCall> calls = DrawSupply();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, PaintCall::Kind::Polygon);
    EXPECT_EQ(calls[0].brushStyle, Qt::SolidPattern);
    // Item positions count from the chart's origin and painted ones from the scroll position, so
    // startX is subtracted before comparing.
    EXPECT_EQ(calls[0].rect.right(), supply->stopX - chart.startX);

    // The same purchase turned into a proposal: the triangle loses its solid fill and gets a pen
    // of width 2, then a line and a tick follow. The tick's left edge lies at 50, the margin
    // DrawSupply leaves.
    purchase->Beschaffungsstatus = 0;
    calls = DrawSupply();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NE(calls[0].brushStyle, Qt::SolidPattern);
    EXPECT_EQ(calls[0].penWidth, 2);
    EXPECT_EQ(calls[1].kind, PaintCall::Kind::Line);
    EXPECT_EQ(calls[2].rect.left(), supply->StartWBZ - chart.startX) << "the tick";
}

TEST_F(OrderDrawingTest, TheBarTextStartsAfterTransportTimeElseBufferElseBesideTheBar) {
    TviewerChartAGOrder& bar = *line->shownAGs[0];
    bar.PrepareAG();
    // The three cases go from the lowest rank to the highest without clearing anything. PrepareAG
    // runs just once, so TextStartX has to read the buffer and transport values from the operation
    // at the time of the call.
    EXPECT_EQ(bar.TextStartX(), bar.StopX + 8);
    // The operation ends at day 1.5, and half a day of buffer puts the text at day 2, plus 3
    // pixels.
    ag->SetSeldom(&TviewerDataAGSeldom::Pufferzeit, 0.5);
    EXPECT_EQ(bar.TextStartX(), chart.DateTimeToX(Day0 + 2) + 3);
    // The text follows resultEndTimeTL, day 3, and not the end plus the transport time, which
    // would be day 1.75. The buffer is still set and loses.
    ag->TransportLiegezeit = 0.25;
    ag->resultEndTimeTL = Day0 + 3;
    EXPECT_EQ(bar.TextStartX(), chart.DateTimeToX(Day0 + 3) + 3);
}

TEST_F(OrderDrawingTest, CriticalOnlyShowsTheSupplyThatSetsTheOrdersEarliestStart) {
    chart.showCriticalSupplyOnly = true;
    EXPECT_FALSE(line->IsSupplyShown(*supply));
    // The reason and the process it refers to are set together, yet the supply stays hidden until
    // its status becomes 1.
    order->fruehesterStartGrund = TviewerEarliestExeReason::veeSupply;
    order->SetProcessSeldom(&TviewerDataProzessSeldom::spaetesterFesterProzess, purchase);
    EXPECT_FALSE(line->IsSupplyShown(*supply)) << "a proposal without simDontMoveOrderProposal";
    purchase->Beschaffungsstatus = 1;
    EXPECT_TRUE(line->IsSupplyShown(*supply));
    // IsSupplyShown ignores showOrderProposal here. Hiding proposals takes effect in IsItemShown,
    // which is why both are asked about the same supply.
    chart.showCriticalSupplyOnly = false;
    purchase->Beschaffungsstatus = 0;
    chart.showOrderProposal = false;
    EXPECT_TRUE(line->IsSupplyShown(*supply));
    EXPECT_FALSE(line->IsItemShown(*supply)) << "proposals hidden";
}

TEST_F(OrderDrawingTest, DraggingAnItemMovesItsProcessByTheDaysThePixelsMean) {
    // The transfer is added after the fixture has created its lines, so its item is made by hand
    // through the factory, which must pick the class from the kind of process.
    TviewerDataUmlagerung& transfer = plan.build.Transfer("R");
    transfer.StartIst = Day0 - 1;
    transfer.resultEndTime = Day0;
    transfer.Dauer = 1;
    auto item = TviewerChartOrder::CreateProcessItem(transfer, *line);
    ASSERT_NE(dynamic_cast<TviewerChartRelocation*>(item.get()), nullptr);

    item->Move(48, plan.settings.config); // half a day at 96 pixels per day

    // 48 / 96 = 0.5 days. Start and end move by the same amount, so the transfer keeps its length
    // of one day; the tolerance allows for rounding in floating-point dates.
    EXPECT_NEAR(transfer.StartIst, Day0 - 0.5, 1e-9);
    EXPECT_NEAR(transfer.resultEndTime, Day0 + 0.5, 1e-9);
}

TEST_F(OrderDrawingTest, TheCustomerCellIsABoxInTheCustomersColourOrNotAvailable) {
    // Paints the info cell on a new device and returns how many rectangles are filled with the
    // given colour, together with the texts drawn. The new device keeps counts of separate calls
    // from adding up.
    const auto boxes = [&](TColor color) {
        RecordingPaintDevice device;
        QPainter painter(&device);
        line->DrawInfo(painter, clWhite);
        painter.end();
        QStringList texts;
        int count = 0;
        for (const PaintCall& call : device.Calls()) {
            if (call.kind == PaintCall::Kind::Rect && call.brush == ToQColor(color))
                ++count;
            if (call.kind == PaintCall::Kind::Text)
                texts << call.text;
        }
        return std::pair{count, texts};
    };
    TviewerDataKunde& customer = plan.build.Customer("K");
    customer.name = "Kunde";
    customer.Farbcode = clYellow;
    // The customer is attached after the lines were created, so DrawInfo must look it up through
    // the order while painting.
    order->Kunde = &customer;
    EXPECT_EQ(boxes(clYellow).first, 1);
    EXPECT_TRUE(boxes(clYellow).second.contains("Kunde"));

    order->Kunde = nullptr;
    const TColor unknown = plan.settings.config.UnknownCustomerColor;
    // Without a customer, no box in the unknown colour appears until the option is switched on.
    // The switch works without creating the lines again.
    EXPECT_EQ(boxes(unknown).first, 0);
    plan.settings.config.orderShowNAunknownCustomer = true;
    EXPECT_EQ(boxes(unknown).first, 1);
    EXPECT_TRUE(boxes(unknown).second.contains("n/a"));
}

TEST_F(OrderDrawingTest, TheBackgroundTellsTheOrdersStateByTheFirstMatch) {
    const TConfig& config = plan.settings.config;
    // As with the supply colours, earlier states stay set, so each step outranks the ones before:
    // offer, started, conflict, hidden, and finally a line that does not stand for an order.
    EXPECT_EQ(OrderLineBackground(*line), config.DefaultBackgroundColor);
    order->isOffer = true;
    EXPECT_EQ(OrderLineBackground(*line), config.OfferOrdersColor);
    chart.markStarted = true;
    order->istAngestempelt = true;
    EXPECT_EQ(OrderLineBackground(*line), config.UnlimitedCapaColor);
    order->dataConflict = TviewerDataConflict::vbcTooLate;
    EXPECT_EQ(OrderLineBackground(*line), config.BackwardConflictColor);
    order->hideOrder = true;
    EXPECT_EQ(OrderLineBackground(*line), config.HiddenOrderColor);
    line->lineType = TviewerChartLineOrderType::vcoSupply;
    EXPECT_EQ(OrderLineBackground(*line), config.NonOrderLinesColor);
}

// --- The sample plan ------------------------------------------------------------------------

TEST(OrderChartSamplePlan, ShowsEveryOrderAndLeavesAPicture) {
    TempFolder folder;
    PlanFixture plan;
    ImportAndScheduleSamplePlan(plan, folder);
    TviewerChartOrder chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config), nullptr,
                            100);
    // Fits the whole plan into about 1800 pixels: a span of 30 days gives 60 pixels per day. The
    // lower bound of one day prevents a division by zero and an extreme scale for a very short
    // plan.
    chart.ReCreate(1800 / std::max(1.0, plan.data.maxAGEnd - plan.data.minAGStart));
    chart.SetSegmentLevel();

    chart.CreateLines();
    // The first two lines expanded, to show bars row by row with their sub-orders.
    for (int i = 0; i < std::min(2, chart.firstLevelLines); ++i)
        chart.ExpandLine(i, false, TviewerExpandStatus::vesExpanded);
    chart.DrawChart();
    chart.DrawInfoHead(-1);

    // Without orders the loop below would pass while checking nothing.
    ASSERT_GT(plan.data.Auftraege->Count(), 0);
    for (const TviewerDataAuftrag* order : *plan.data.Auftraege)
        EXPECT_GE(chart.GetLineIndexByOrigProc(order), 0) << order->originalID.toStdString();
    // Saving does not create missing folders.
    QDir(VIEWER_VIEWS_OUTPUT_FOLDER).mkpath(".");
    EXPECT_TRUE(ComposeChartPicture(chart).save(QString(VIEWER_VIEWS_OUTPUT_FOLDER) +
                                                "/orderChartSamplePlan.png"));
}

} // namespace

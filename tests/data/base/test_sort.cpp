// The orders of the data model's lists: each checked both ways (Item1 first, then swapped) so
// that an order that is not antisymmetric fails, with its tie-break and the edge cases that
// decide between two plausible readings.
#include "data/base/dataSort.h"
#include "support/planBuilder.h"

#include <functional>
#include <gmock/gmock.h>

using testing::UnorderedElementsAreArray;

namespace {

// Times are counted in days, so this is half of one 86,400,000th of a day. Comparisons at whole
// milliseconds treat such a difference as level, while those on plain numbers see it, and the
// tests below use it to tell the two apart.
constexpr double HalfMillisecond = 0.5 / 86'400'000.0;

// One row: `first` sorts before `second` (or level with it when `equal`).
template <class T> struct OrderCase {
    const char* what;
    // A std::function takes the plain comparison functions as well as the lambdas of
    // StockMoveFixture::By, which carry settings with them.
    std::function<int(const T*, const T*)> compare;
    // The row does not own the two objects. They must outlive the ExpectOrders call that reads
    // them.
    const T* first;
    const T* second;
    bool equal = false;
};

// Only the sign of a result counts, not its size. A level row must give 0 in both directions; any
// other row must be negative one way and positive the other. The trace names the row in a failure
// message, since all rows share the same four checks.
template <class T> void ExpectOrders(const std::vector<OrderCase<T>>& cases) {
    for (const OrderCase<T>& row : cases) {
        SCOPED_TRACE(row.what);
        if (row.equal) {
            EXPECT_EQ(row.compare(row.first, row.second), 0);
            EXPECT_EQ(row.compare(row.second, row.first), 0);
        } else {
            EXPECT_LT(row.compare(row.first, row.second), 0);
            EXPECT_GT(row.compare(row.second, row.first), 0);
        }
    }
}

} // namespace

TEST(SortOrders, ProcessesAndOrdersEndInTheirTieBreaks) {
    PlanFixture plan;
    TviewerDataAuftrag& a = plan.build.Order("A");
    TviewerDataAuftrag& b = plan.build.Order("B"); // the higher ID
    // The fields that the comparisons read first are made equal for A and B, so each row of this
    // pair has to reach its last step. IDs follow the order of creation here, which puts A first.
    a.Nummer = b.Nummer = QStringLiteral("100");
    a.StartIst = 45000 + HalfMillisecond; // level with b at whole milliseconds
    b.StartIst = 45000;
    a.resultEndTime = b.resultEndTime = 45010;
    a.Dauer = b.Dauer = 2;
    a.Liefertermin = b.Liefertermin = 45020;
    for (TviewerDataAuftrag* order : {&a, &b})
        order->SetOrderSeldom(&TviewerDataAuftragSeldom::jobStructureNo, QStringLiteral("J1"));
    TviewerDataAuftrag& numbered = plan.build.Order("C");
    numbered.Nummer = QStringLiteral("99"); // "100" < "99" as text
    numbered.resultEndTime = 45010;
    TviewerDataAuftrag& later = plan.build.Order("D");
    later.StartIst = 45000 + 0.002 / 86400; // two milliseconds later
    // D has a higher ID and a later start than A but is due a day earlier, so only the delivery
    // date can put it first.
    later.Liefertermin = 45019;

    // The three lists differ in the type their comparison functions share. The row type is named
    // explicitly, and the pointers to orders convert to that base.
    ExpectOrders<TviewerDataProzess>({
        {"start at whole ms, then ID", CompareProcByStartIst, &a, &b},
        {"start differs by 2 ms", CompareProcByStartIst, &b, &later},
        {"end level, then Nummer as text", CompareProcByEndTime, &a, &numbered},
        {"Nummer level, then ID", CompareProcByNummer, &a, &b},
        {"Dauer level, then Nummer", CompareProcByDauer, &a, &b},
        {"open quantity level, then Nummer", CompareProcByOpenQuantity, &a, &b},
    });
    ExpectOrders<TviewerDataAuftrag>({
        {"end level, then ID", CompareOrderByEndTime, &a, &b},
        {"job structure level, then ID", CompareOrderByJobStructureNo, &a, &b},
    });
    ExpectOrders<TviewerDataAuftragBase>({
        {"delivery level, then ID", CompareOrderByLiefertermin, &a, &b},
        {"earlier delivery first", CompareOrderByLiefertermin, &later, &a},
        {"Disponent level, then Nummer", CompareProcByDisponent, &a, &b},
    });
}

TEST(SortOrders, TextsCompareOrdinallyWithEmptyFirst) {
    PlanFixture plan;
    TviewerDataRessource& empty = plan.build.Resource("R1");
    TviewerDataRessource& upper = plan.build.Resource("R2");
    TviewerDataRessource& lower = plan.build.Resource("R3");
    // A null text has to behave like an empty one and sort before any other name.
    empty.name = QString();
    upper.name = QStringLiteral("Zange");
    // Comparison goes by character code, where "Z" is 90 and "a" is 97. An order by the rules of a
    // language would put "abkanten" before "Zange".
    lower.name = QStringLiteral("abkanten"); // 'Z' < 'a'
    empty.Nummer = upper.Nummer = QStringLiteral("M1");
    empty.DisplayLine = upper.DisplayLine = 2;
    // The highest ID gets the lowest display line, so this row fails if the ID is compared before
    // the line.
    lower.DisplayLine = 1;

    ExpectOrders<TviewerDataRessource>({
        {"empty name first", CompareResByName, &empty, &upper},
        {"case-sensitive code order", CompareResByName, &upper, &lower},
        {"Nummer level, then ID", CompareResByNummer, &empty, &upper},
        {"display line", CompareResByDisplayLine, &lower, &empty},
        {"display line level, then ID", CompareResByDisplayLine, &empty, &upper},
    });
}

TEST(SortOrders, SuppliesSortByStatusSupplierAndItem) {
    PlanFixture plan;
    TviewerDataBestellung& proposal = plan.build.Purchase("B1");
    TviewerDataBestellung& ordered = plan.build.Purchase("B2");
    TviewerDataBestellung& sameStatus = plan.build.Purchase("B3");
    // The status sorts downwards: 2 comes before 0, although the Nummer "1" of the status 0
    // purchase is the lower one. Only at equal status does the Nummer decide, here "2" before "3".
    proposal.Beschaffungsstatus = 0;
    ordered.Beschaffungsstatus = 2;
    sameStatus.Beschaffungsstatus = 2;
    proposal.Nummer = QStringLiteral("1");
    ordered.Nummer = QStringLiteral("2");
    sameStatus.Nummer = QStringLiteral("3");
    ordered.Lieferantennr = sameStatus.Lieferantennr = QStringLiteral("L7");
    ordered.Lieferantenname = sameStatus.Lieferantenname = QStringLiteral("Müller");
    TviewerDataArtikel& item = plan.build.Item("I1");
    item.Nummer = QStringLiteral("4711");
    item.name = QStringLiteral("Welle");
    item.kurzname = QStringLiteral("W");
    // Only B3 has an item. B1 and B2 keep a null pointer, which the item comparisons must read as
    // empty number, name and short name. They therefore sort before "4711", "Welle" and "W", and
    // between the two of them the Nummer decides.
    sameStatus.Artikel = &item;

    ExpectOrders<TviewerDataProzessKeinAG>({
        {"status 2 before status 0", CompareProcByBeschaffungsstatus, &ordered, &proposal},
        {"equal status by Nummer", CompareProcByBeschaffungsstatus, &ordered, &sameStatus},
        {"no item sorts as empty number", CompareProcByArtikelNummer, &ordered, &sameStatus},
        {"no item sorts as empty name", CompareProcByArtikelName, &ordered, &sameStatus},
        {"no item sorts as empty short name", CompareProcByArtikelKurzname, &ordered, &sameStatus},
        {"both without item by Nummer", CompareProcByArtikelNummer, &proposal, &ordered},
    });
    ExpectOrders<TviewerDataBestellung>({
        {"supplier number, then Nummer", CompareSupplyByLieferantennr, &ordered, &sameStatus},
        {"supplier name, then Nummer", CompareSupplyByLieferantenname, &ordered, &sameStatus},
        {"empty supplier first", CompareSupplyByLieferantennr, &proposal, &ordered},
    });
}

TEST(SortOrders, CustomerOrderLinesWithEqualStopGoByID) {
    PlanFixture plan;
    // K2 is created before K1 and so has the lower ID but the higher key. With the stops half a
    // millisecond apart and thus level, the row shows that the ID breaks the tie and not the key.
    TviewerDataKundenAuftrag& first = plan.build.CustomerOrder("K2");
    TviewerDataKundenAuftrag& second = plan.build.CustomerOrder("K1");
    first.actualStopTime = 45100;
    second.actualStopTime = 45100 + HalfMillisecond;
    TviewerDataKundenAuftrag& earlier = plan.build.CustomerOrder("K3");
    // The last one created has the highest ID, so it can come first only through its stop time.
    earlier.actualStopTime = 45099;
    ExpectOrders<TviewerDataKundenAuftrag>({
        {"equal stop, then ID", CompareCustomerOrderByActualStop, &first, &second},
        {"earlier stop first", CompareCustomerOrderByActualStop, &earlier, &first},
    });
}

TEST(SortOrders, LinkCodeGoesOnToTheJobStructureOfTheOrder) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    order.SetOrderSeldom(&TviewerDataAuftragSeldom::jobStructureNo, QStringLiteral("J2"));
    TviewerDataAG& operation = plan.build.Operation("A1-10", order, {});
    TviewerDataAuftrag& otherOrder = plan.build.Order("A2");
    otherOrder.SetOrderSeldom(&TviewerDataAuftragSeldom::jobStructureNo, QStringLiteral("J1"));
    TviewerDataBestellung& purchase = plan.build.Purchase("B1"); // no job structure
    // All four processes get the same link code, so each row is decided by a later step. The casts
    // give the braced list one common pointer type, which the different classes would not deduce
    // by themselves.
    for (TviewerDataProzess* process :
         {static_cast<TviewerDataProzess*>(&order), static_cast<TviewerDataProzess*>(&operation),
          static_cast<TviewerDataProzess*>(&otherOrder),
          static_cast<TviewerDataProzess*>(&purchase)})
        process->SetProcessSeldom(&TviewerDataProzessSeldom::Verbindungscode, QStringLiteral("V1"));
    // The operation was created after its order and has the higher ID, yet 1 against 2 puts it
    // first once both carry the job structure "J2".
    operation.SetProcessSeldom(&TviewerDataProzessSeldom::jobSortNo, 1);
    order.SetProcessSeldom(&TviewerDataProzessSeldom::jobSortNo, 2);

    // The operation has no job structure of its own. If it were read as empty, it would sort
    // before "J1"; through its order it has "J2" and sorts after. The purchase has nothing to take
    // one from and does sort as empty, before "J1".
    ExpectOrders<TviewerDataProzess>({
        {"order's own job structure", CompareProcByLinkCode, &otherOrder, &order},
        {"operation takes its order's", CompareProcByLinkCode, &otherOrder, &operation},
        {"same structure, then jobSortNo", CompareProcByLinkCode, &operation, &order},
        {"other processes carry none", CompareProcByLinkCode, &purchase, &otherOrder},
    });
}

TEST(SortOrders, OperationsRunningFirstAndTheirTieBreaks) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& early = plan.build.Operation("A1-10", order, {});
    TviewerDataAG& running = plan.build.Operation("A1-20", order, {});
    TviewerDataAG& runningLonger = plan.build.Operation("A1-30", order, {});
    TviewerDataAG& interrupted = plan.build.Operation("A1-40", order, {});
    // The start times rise against the running state: the operation that is not running starts
    // first, at 45000, and the two running ones start at 45003 and 45005. Sorting by start alone
    // would put it in front of both.
    early.StartIst = 45000;
    running.StartIst = 45005;
    running.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, 45002);
    runningLonger.StartIst = 45003;
    runningLonger.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, 45001);
    interrupted.StartIst = 45001;
    interrupted.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, 45000);
    // An operation counts as running when it is stamped on and not interrupted. This one has the
    // earliest stamp, 45000 against 45002, so without the interruption it would come before the
    // running one instead of after it.
    interrupted.SetSeldom(&TviewerDataAGSeldom::AngestempeltUnterbrochen, 45000.5);
    early.Positionsnr = QStringLiteral("10");
    running.Positionsnr = QStringLiteral("20");
    interrupted.Positionsnr = QStringLiteral("40");
    // The running operation has the higher sheet number, "9" against "1", just as it has the
    // higher position and ID. Each of those rows therefore proves that running is compared first.
    running.Arbeitsscheinnr = QStringLiteral("9");
    early.Arbeitsscheinnr = QStringLiteral("1");

    // The last row uses the comparison without the running step. Neither of its two operations has
    // a sheet number, so they are level as empty texts and the lower ID comes first.
    ExpectOrders<TviewerDataAG>({
        {"running before an earlier start", CompareAGRunningThenStart, &running, &early},
        {"two running by stamp time", CompareAGRunningThenStart, &runningLonger, &running},
        {"interrupted is not running", CompareAGRunningThenStart, &running, &interrupted},
        {"not running by start", CompareAGRunningThenStart, &early, &interrupted},
        {"running before a lower position", CompareAGRunningThenPositionsnr, &running, &early},
        {"not running by position", CompareAGRunningThenPositionsnr, &early, &interrupted},
        {"running before a lower ID", CompareAGRunningThenID, &running, &early},
        {"not running by ID", CompareAGRunningThenID, &early, &interrupted},
        {"running before a lower sheet", CompareAGRunningThenArbeitsscheinnr, &running, &early},
        {"sheet level, then ID", CompareAGByArbeitsscheinnr, &runningLonger, &interrupted},
    });
}

TEST(SortOrders, OperationsByResourceCountOrderAndCoupling) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAuftrag& order1 = plan.build.Order("A1");
    TviewerDataAuftrag& order2 = plan.build.Order("A2");
    TviewerDataAG& one = plan.build.Operation("A1-10", order1, {&m1});
    // The number of resources sorts downwards, so this operation with two comes before those with
    // one, and those before the ones with none. At equal count the first resource's ID decides,
    // and then the start.
    TviewerDataAG& two = plan.build.Operation("A1-20", order1, {&m2, &m1});
    TviewerDataAG& oneLater = plan.build.Operation("A2-10", order2, {&m1});
    TviewerDataAG& oneOther = plan.build.Operation("A2-20", order2, {&m2});
    TviewerDataAG& none = plan.build.Operation("A2-30", order2, {});
    TviewerDataAG& noneEither = plan.build.Operation("A2-40", order2, {});
    one.StartIst = 45000;
    oneLater.StartIst = 45001;
    // The earliest start of all goes to an operation on M2 under the second order. It must still
    // come after an operation on M1 and after one of the first order, which start later, so
    // resource and order are compared before time.
    oneOther.StartIst = 44000;
    two.StartIst = 46000;
    one.AuftragReihenfolgezahl = 2;
    two.AuftragReihenfolgezahl = 1;
    oneLater.AuftragReihenfolgezahl = oneOther.AuftragReihenfolgezahl = 3;
    // With the coupling number level, the main operation's ID decides as text: "A" before "B".
    // That puts the later operation first, against both start and ID.
    one.EditSeldom().Kupplungsnr = oneLater.EditSeldom().Kupplungsnr = QStringLiteral("K1");
    one.EditSeldom().mainAGID = QStringLiteral("B");
    oneLater.EditSeldom().mainAGID = QStringLiteral("A");
    // Two operations in one group compare as level, in spite of their different IDs. A sort by
    // this comparison alone does not fix the order inside a group.
    none.EditLinkKeys().groupID = QStringLiteral("G1");
    noneEither.EditLinkKeys().groupID = QStringLiteral("G1");
    one.EditSeldom().parallelStartID = oneLater.EditSeldom().parallelStartID = QStringLiteral("P");
    one.resultEndTimeTD = oneLater.resultEndTimeTD = 45002;
    none.SetResultSetupEndTime(45000);
    // Half a millisecond later than the other, which is level at whole milliseconds. No further
    // step follows, so the result is 0 and not the order of the IDs; two milliseconds, as set
    // below, are enough to sort after.
    noneEither.SetResultSetupEndTime(45000 + HalfMillisecond);
    one.SetResultSetupEndTime(45000 + 2 * OneMillisecond);

    // In the last row the operation with two resources has had no setup end set. It sorts before
    // 45000, so operations that are not laid yet gather at the front.
    ExpectOrders<TviewerDataAG>({
        {"two resources before one", CompareAGByResourceCount, &two, &one},
        {"none are level", CompareAGByResourceCount, &none, &noneEither, true},
        {"one before none", CompareAGByResourceCount, &one, &none},
        {"same count, first resource's ID", CompareAGByResourceCount, &oneLater, &oneOther},
        {"same resource, then start", CompareAGByResourceCount, &one, &oneLater},
        {"order ID before start", CompareAGByOrderAndStart, &two, &oneOther},
        {"same order by start", CompareAGByOrderAndStart, &oneOther, &oneLater},
        {"sequence number", CompareAGByAuftragReihenfolgezahl, &two, &one},
        {"sequence level, then start", CompareAGByAuftragReihenfolgezahl, &oneOther, &oneLater},
        {"coupling, then main operation", CompareAGByKupplungsnr, &oneLater, &one},
        {"group ID has no tie-break", CompareAGByGroupID, &none, &noneEither, true},
        {"parallel start, then ID", CompareAGByParallelStartID, &one, &oneLater},
        {"end with teardown, then ID", CompareAGByEndTimeTD, &one, &oneLater},
        {"setup end at whole ms, no tie-break", CompareAGBySetupEnd, &none, &noneEither, true},
        {"setup end ascending", CompareAGBySetupEnd, &noneEither, &one},
        {"not laid yet first", CompareAGBySetupEnd, &two, &none},
    });
}

TEST(SortOrders, GroupMembersByTheirOrders) {
    PlanFixture plan;
    TviewerDataAuftrag& ba9 = plan.build.Order("X");
    TviewerDataAuftrag& ba10 = plan.build.Order("Y");
    TviewerDataAuftrag& plannedA = plan.build.Order("A");
    TviewerDataAuftrag& plannedB = plan.build.Order("B");
    // istBA marks the released orders. Their keys "X" and "Y" come after "A" and "B", so a
    // comparison by key alone would put the planned ones first.
    ba9.istBA = ba10.istBA = true;
    ba9.Nummer = QStringLiteral("9");
    // As text "10" comes before "9", although this order was created second and its number is the
    // larger one. Neither the ID nor the numeric value may decide between released orders.
    ba10.Nummer = QStringLiteral("10");
    TviewerDataAG& onBa9 = plan.build.Operation("X-10", ba9, {});
    TviewerDataAG& onBa10 = plan.build.Operation("Y-10", ba10, {});
    TviewerDataAG& onA = plan.build.Operation("A-10", plannedA, {});
    TviewerDataAG& onB = plan.build.Operation("B-10", plannedB, {});
    TviewerDataAG& onBSecond = plan.build.Operation("B-20", plannedB, {});
    // Inside one order the position decides, and only there: operations of different orders are
    // separated by their orders first.
    onB.Positionsnr = QStringLiteral("10");
    onBSecond.Positionsnr = QStringLiteral("20");

    ExpectOrders<TviewerDataAG>({
        {"released orders by number as text", CompareGroupMember, &onBa10, &onBa9},
        {"released before planned", CompareGroupMember, &onBa9, &onA},
        {"planned orders by key", CompareGroupMember, &onA, &onB},
        {"same order by position", CompareGroupMember, &onB, &onBSecond},
    });
}

// The setting selects a function, and the test compares the addresses, not the results. All three
// choices put running operations first, vsaNone included, which then falls back to the ID.
TEST(SortOrders, ImportOrderFollowsTheSetting) {
    EXPECT_EQ(AGImportOrder(TviewerSortAGImport::vsaTime), &CompareAGRunningThenStart);
    EXPECT_EQ(AGImportOrder(TviewerSortAGImport::vsaPosNr), &CompareAGRunningThenPositionsnr);
    EXPECT_EQ(AGImportOrder(TviewerSortAGImport::vsaNone), &CompareAGRunningThenID);
}

TEST(SortOrders, CalendarOrdersPlainNumbersOrWholeMilliseconds) {
    TTimeIntervall shift1, shift2;
    // The first interval keeps its default start. Half a millisecond must already count here,
    // whereas the same difference between two periods further down is level.
    shift2.StartTime = HalfMillisecond; // plain numbers: any difference counts
    ExpectOrders<TTimeIntervall>({{"plain numbers", CompareIntervalByStartTime, &shift1, &shift2}});

    TviewerDataZuAbschlag exception1, exception2;
    exception2.from = HalfMillisecond;
    ExpectOrders<TviewerDataZuAbschlag>(
        {{"plain numbers", CompareZuAbschlagByFrom, &exception1, &exception2}});

    TviewerDataPeriode plan1, plan2, plan3;
    plan2.validFrom = HalfMillisecond;
    // Two milliseconds against a half: far enough apart to differ after the reduction to whole
    // milliseconds.
    plan3.validFrom = 2 * OneMillisecond;
    ExpectOrders<TviewerDataPeriode>({
        {"whole milliseconds", ComparePeriodeByValidFrom, &plan1, &plan2, true},
        {"valid from ascending", ComparePeriodeByValidFrom, &plan2, &plan3},
    });

    TviewerDataRecentActiveGroups group1, group2;
    group1.EndTime = 45000;
    group2.EndTime = 45001;
    ExpectOrders<TviewerDataRecentActiveGroups>(
        {{"end", CompareRecentGroupByEnd, &group1, &group2}});

    // Capacity entries are compared through their base TviewerDataTimeValue, which is why the row
    // type differs from the type of the objects.
    TviewerDataCapa value1(nullptr), value2(nullptr);
    value1.start = 45000;
    value2.start = 45000 + 0.002 / 86400;
    ExpectOrders<TviewerDataTimeValue>({{"start", CompareTimeValueByStart, &value1, &value2}});

    TviewerDataStammFLelem step10(nullptr), step20(nullptr);
    step10.Reihenfolge = 10;
    step20.Reihenfolge = 20;
    ExpectOrders<TviewerDataStammFLelem>(
        {{"sequence", CompareStammFLelemByReihenfolge, &step10, &step20}});
}

TEST(SortOrders, SetupRecordsByPropertyAndValueKeys) {
    TviewerDataGeneric colour, width, red, blue;
    colour.originalID = QStringLiteral("Farbe");
    width.originalID = QStringLiteral("Breite");
    // The IDs run against the keys: "Farbe" has 1 and "Breite" has 2. Setup records sort by the
    // ID, so colour comes first; the matrices below sort by the key, so width does. Mixing up the
    // two would turn a row round.
    colour.ID = 1;
    width.ID = 2;
    red.originalID = QStringLiteral("rot");
    blue.originalID = QStringLiteral("blau");

    TviewerDataSetupTime byColour, byWidth;
    byColour.SetupProperty = &colour;
    byWidth.SetupProperty = &width;
    ExpectOrders<TviewerDataSetupBase>(
        {{"property ID", CompareSetupByPropertyID, &byColour, &byWidth}});

    // A null value means that none is given on that side, and the comparison must accept it on
    // either side. The from-value is compared first, so an absent one precedes "blau"; with both
    // from "blau", the absent to-value precedes "rot".
    TviewerDataSetupMatrixElem anyToRed, blueToAny, blueToRed;
    anyToRed.toSetupValue = &red;
    blueToAny.fromSetupValue = &blue;
    blueToRed.fromSetupValue = &blue;
    blueToRed.toSetupValue = &red;
    ExpectOrders<TviewerDataSetupMatrixElem>({
        {"absent from-value first", CompareSetupMatrixElem, &anyToRed, &blueToAny},
        {"then the to-value", CompareSetupMatrixElem, &blueToAny, &blueToRed},
    });

    // The third matrix has no property at all and must sort in front without its key being read.
    TviewerDataSetupMatrixForProperty widthMatrix, colourMatrix, noPropertyMatrix;
    widthMatrix.SetupProperty = &width;
    colourMatrix.SetupProperty = &colour;
    ExpectOrders<TviewerDataSetupMatrixForProperty>({
        {"property key", CompareSetupMatrixByProperty, &widthMatrix, &colourMatrix},
        {"absent property first", CompareSetupMatrixByProperty, &noPropertyMatrix, &widthMatrix},
    });
}

TEST(SortOrders, LedgersAndConnections) {
    PlanFixture plan;
    TviewerDataArtikel& itemA = plan.build.Item("A");
    TviewerDataArtikel& itemB = plan.build.Item("B");
    TviewerDataLager atA1, atA2, atA2variant, atB;
    atA1.Artikel = atA2.Artikel = atA2variant.Artikel = &itemA;
    atB.Artikel = &itemB;
    atA1.Lagerort = QStringLiteral("1");
    atA2.Lagerort = atA2variant.Lagerort = QStringLiteral("2");
    atA2variant.Variantencode = QStringLiteral("V");
    // Item B lies at the lowest location, "0", and must still come after item A at "2": the
    // location counts only within one item. At the same location the empty variant comes before
    // "V".
    atB.Lagerort = QStringLiteral("0");
    ExpectOrders<TviewerDataLager>({
        {"item key first", CompareLagerByItemLocationVariant, &atA2, &atB},
        {"then location", CompareLagerByItemLocationVariant, &atA1, &atA2},
        {"then variant", CompareLagerByItemLocationVariant, &atA2, &atA2variant},
    });

    TviewerDataAuftrag& upper1 = plan.build.Order("U1");
    TviewerDataAuftrag& upper2 = plan.build.Order("U2");
    // The connection without an item hangs on the second order. It sorts after one that has an
    // item but a lower upper process, because the item's ID is compared only under the same
    // process.
    TviewerDataConnection fromStock, firstItem, secondItem;
    fromStock.OberProzess = &upper2;
    firstItem.OberProzess = secondItem.OberProzess = &upper1;
    firstItem.Artikel = &itemA;
    secondItem.Artikel = &itemB;
    ExpectOrders<TviewerDataConnection>({
        {"upper process ID", CompareConnectionByProcAndItem, &secondItem, &fromStock},
        {"then item ID", CompareConnectionByProcAndItem, &firstItem, &secondItem},
    });
}

// --- Stock moves --------------------------------------------------------------------------

namespace {

// Moves of processes of every kind, all at the same instant unless a test changes it.
struct StockMoveFixture : PlanFixture {
    // The members declared below are initialised before this body runs, and the base PlanFixture
    // before them. That is why they can use build, and why the body can already link the moves to
    // their processes.
    StockMoveFixture() {
        releasedOrder.istBA = true;
        offer.orderType = TviewerCustomerOrderType::vcoOffer;
        unconfirmedLine.confirmed = false;
        for (TviewerDataZuAbgang* move : {&ofPlannedOrder, &ofReleasedOrder, &ofPurchase, &ofLine,
                                          &ofUnconfirmedLine, &ofOffer})
            move->Zeit = 45000;
        ofPlannedOrder.Auftrag = &plannedOrder;
        ofReleasedOrder.Auftrag = &releasedOrder;
        ofPurchase.Auftrag = &purchase;
        ofLine.Auftrag = &line;
        ofUnconfirmedLine.Auftrag = &unconfirmedLine;
        ofOffer.Auftrag = &offer;
    }

    // The keys are chosen against the expected ranks: the planned order "P9" comes after the
    // released "P1", and the confirmed line "K3" after the unconfirmed "K2" and the offer "K1".
    // Where kind or workload should win, the key would say the opposite.
    TviewerDataAuftrag& plannedOrder = build.Order("P9");
    TviewerDataAuftrag& releasedOrder = build.Order("P1");
    TviewerDataBestellung& purchase = build.Purchase("B1");
    TviewerDataKundenAuftrag& line = build.CustomerOrder("K3");
    TviewerDataKundenAuftrag& unconfirmedLine = build.CustomerOrder("K2");
    TviewerDataKundenAuftrag& offer = build.CustomerOrder("K1");
    TviewerDataZuAbgang ofPlannedOrder, ofReleasedOrder, ofPurchase, ofLine, ofUnconfirmedLine,
        ofOffer;

    // The order as it follows the fixture's settings at the time of each comparison.
    std::function<int(const TviewerDataZuAbgang*, const TviewerDataZuAbgang*)>
    By(TStockMoveCompare compare) const {
        // The settings are read through the fixture on each call, so a test may change them
        // between two lists of cases. The returned function holds a pointer to the fixture and
        // must not outlive it.
        return [compare, this](const TviewerDataZuAbgang* a, const TviewerDataZuAbgang* b) {
            return compare(a, b, settings.config);
        };
    }
};

} // namespace

TEST(StockMoveOrders, ByTimePutsProductionOrdersFirstWithoutTheWorkloadSetting) {
    StockMoveFixture stock;
    stock.settings.config.Std30SortStockProgressUseWorkload = false;
    // The released order has more workload, 5 against 3, but the lower key, "P1" against "P9".
    // Workload and key therefore give opposite answers, and the two lists of this test expect one
    // each.
    stock.releasedOrder.arbeitsInhalt = 5;
    stock.plannedOrder.arbeitsInhalt = 3;
    TviewerDataZuAbgang earlier;
    // A purchase one day earlier still comes before a production order: the preference for
    // production orders applies only at the same time.
    earlier.Zeit = 44999;
    earlier.Auftrag = &stock.purchase;
    ExpectOrders<TviewerDataZuAbgang>({
        {"earlier first", stock.By(CompareStockMoveByTime), &earlier, &stock.ofPlannedOrder},
        {"production order before purchase", stock.By(CompareStockMoveByTime),
         &stock.ofReleasedOrder, &stock.ofPurchase},
        {"two production orders by workload", stock.By(CompareStockMoveByTime),
         &stock.ofPlannedOrder, &stock.ofReleasedOrder},
        {"others by the process key", stock.By(CompareStockMoveByTime), &stock.ofPurchase,
         &stock.ofOffer},
    });

    // Switching the setting on takes both the preference for production orders and the workload
    // out of this comparison. At equal time only the key is left: "B1" before "P1", and "P1"
    // before "P9" in spite of its larger workload.
    stock.settings.config.Std30SortStockProgressUseWorkload = true;
    ExpectOrders<TviewerDataZuAbgang>({
        {"with workload setting, key only", stock.By(CompareStockMoveByTime), &stock.ofPurchase,
         &stock.ofReleasedOrder},
        {"key only for orders too", stock.By(CompareStockMoveByTime), &stock.ofReleasedOrder,
         &stock.ofPlannedOrder},
    });
}

TEST(StockMoveOrders, ByQuantityThenTime) {
    StockMoveFixture stock;
    stock.ofPurchase.Menge = 1;
    // No tolerance is applied to quantities, so even a billionth more sorts later. Only exactly
    // equal quantities go on to the time order, where purchase and line are level in time and the
    // keys "B1" and "K3" decide.
    stock.ofOffer.Menge = 1 + 1e-9; // plain numbers
    stock.ofLine.Menge = 1;
    ExpectOrders<TviewerDataZuAbgang>({
        {"smaller quantity", stock.By(CompareStockMoveByQuantity), &stock.ofPurchase,
         &stock.ofOffer},
        {"same quantity by time order", stock.By(CompareStockMoveByQuantity), &stock.ofPurchase,
         &stock.ofLine},
    });
}

TEST(StockMoveOrders, ByKindRanksCustomerOrderStatesAndProductionOrders) {
    StockMoveFixture stock;
    stock.settings.config.Std30SortStockProgressUseWorkload = true; // the keys decide the time step
    // The planned order has the lower status but the higher key, so the row for two production
    // orders shows that the status comes before the key.
    stock.plannedOrder.SAPstatus = 1;
    stock.releasedOrder.SAPstatus = 2;
    // "K0" is the lowest of the customer order keys. If the order type were not compared, this
    // confirmed offer would come before the confirmed line "K3".
    TviewerDataKundenAuftrag& confirmedOffer = stock.build.CustomerOrder("K0");
    confirmedOffer.orderType = TviewerCustomerOrderType::vcoOffer;
    TviewerDataZuAbgang ofConfirmedOffer;
    ofConfirmedOffer.Zeit = 45000;
    ofConfirmedOffer.Auftrag = &confirmedOffer;

    ExpectOrders<TviewerDataZuAbgang>({
        {"confirmed line before unconfirmed", stock.By(CompareStockMoveByKind), &stock.ofLine,
         &stock.ofUnconfirmedLine},
        {"confirmed order before confirmed offer", stock.By(CompareStockMoveByKind), &stock.ofLine,
         &ofConfirmedOffer},
        {"production order before unconfirmed line", stock.By(CompareStockMoveByKind),
         &stock.ofPlannedOrder, &stock.ofUnconfirmedLine},
        {"production order before offer", stock.By(CompareStockMoveByKind), &stock.ofReleasedOrder,
         &stock.ofOffer},
        {"firm line level, then planned order last", stock.By(CompareStockMoveByKind),
         &stock.ofLine, &stock.ofPlannedOrder},
        {"two production orders by status", stock.By(CompareStockMoveByKind), &stock.ofPlannedOrder,
         &stock.ofReleasedOrder},
        {"planned order after a purchase", stock.By(CompareStockMoveByKind), &stock.ofPurchase,
         &stock.ofPlannedOrder},
        {"released order against purchase by time", stock.By(CompareStockMoveByKind),
         &stock.ofPurchase, &stock.ofReleasedOrder},
    });
}

TEST(StockMoveOrders, ByProgressComparesReleasedOrdersOnly) {
    StockMoveFixture stock;
    TviewerDataAuftrag& otherReleased = stock.build.Order("P0");
    otherReleased.istBA = true;
    TviewerDataZuAbgang ofOtherReleased;
    ofOtherReleased.Zeit = 45000;
    ofOtherReleased.Auftrag = &otherReleased;
    // Workload and open operations point in opposite directions: 1 and 5 for this order, 2 and 4
    // for the other. The setting chooses which of them is compared, so changing it must swap the
    // result.
    stock.releasedOrder.arbeitsInhalt = 1;
    stock.releasedOrder.AnzahlOffeneAG = 5;
    otherReleased.arbeitsInhalt = 2;
    otherReleased.AnzahlOffeneAG = 4;

    stock.settings.config.Std30SortStockProgressUseWorkload = true;
    // The second row has no pair of released orders, so progress is not compared and the order by
    // kind decides: the planned order goes after the purchase.
    ExpectOrders<TviewerDataZuAbgang>({
        {"workload", stock.By(CompareStockMoveByProgress), &stock.ofReleasedOrder,
         &ofOtherReleased},
        {"otherwise by kind", stock.By(CompareStockMoveByProgress), &stock.ofPurchase,
         &stock.ofPlannedOrder},
    });
    stock.settings.config.Std30SortStockProgressUseWorkload = false;
    ExpectOrders<TviewerDataZuAbgang>({{"open operations", stock.By(CompareStockMoveByProgress),
                                        &ofOtherReleased, &stock.ofReleasedOrder}});
}

TEST(StockMoveOrders, ChainingRanksThenProgressThenTime) {
    StockMoveFixture stock;
    // A reference into the fixture, not a copy: what is set here is what the functions made by By
    // read in their next comparison.
    TConfig& config = stock.settings.config;
    // These values give the confirmed purchase, the released order and the confirmed line the same
    // front rank. Within it the status decides, which puts the line with 1 before the released
    // order with 3.
    stock.purchase.Beschaffungsstatus = 1;
    stock.releasedOrder.SAPstatus = 3;
    stock.line.SAPstatus = 1;

    config.Std30SortStockProgress = false;
    ExpectOrders<TviewerDataZuAbgang>({
        {"rank 1 confirmed line, SAP status", stock.By(CompareStockIssue), &stock.ofLine,
         &stock.ofReleasedOrder},
        {"rank 1 confirmed purchase before rank 2 planned order", stock.By(CompareStockReceipt),
         &stock.ofPurchase, &stock.ofPlannedOrder},
        {"rank 3 confirmed offer before rank 4 unconfirmed line", stock.By(CompareStockIssue),
         &stock.ofOffer, &stock.ofUnconfirmedLine},
    });

    // Issues by when they are due: a line five days before its delivery.
    config.Std30OrderStockStatus = false;
    config.Std30SortStockProgress = true;
    // The raw delivery dates would give another result: the line has the latest one, 45010. Five
    // days are taken off for a line, which makes 45005, and the workload is added for a production
    // order, 45003 + 2.5 = 45005.5. The purchase is taken at its date, 45006, so the line is due
    // first in both rows.
    stock.line.Liefertermin = 45010;
    stock.purchase.Liefertermin = 45006;
    stock.plannedOrder.Liefertermin = 45003;
    stock.plannedOrder.arbeitsInhalt = 2.5;
    ExpectOrders<TviewerDataZuAbgang>({
        {"line due at 45005", stock.By(CompareStockIssue), &stock.ofLine, &stock.ofPurchase},
        {"order due at 45005.5", stock.By(CompareStockIssue), &stock.ofLine, &stock.ofPlannedOrder},
    });

    // Receipts: workload, then time, then open operations, then key.
    config.Std30SortStockProgressUseWorkload = true;
    // The workload is now level with the planned order's 2.5, and the times are still both 45000.
    // That leaves the open operations, 1 against 2, to decide.
    stock.releasedOrder.arbeitsInhalt = 2.5;
    stock.releasedOrder.AnzahlOffeneAG = 1;
    stock.plannedOrder.AnzahlOffeneAG = 2;
    ExpectOrders<TviewerDataZuAbgang>({{"open operations after time", stock.By(CompareStockReceipt),
                                        &stock.ofReleasedOrder, &stock.ofPlannedOrder}});
    // One day later is enough to turn the pair round, although this order still has fewer open
    // operations: time is compared before them.
    stock.ofReleasedOrder.Zeit = 45001;
    ExpectOrders<TviewerDataZuAbgang>(
        {{"time before open operations", stock.By(CompareStockReceipt), &stock.ofPlannedOrder,
          &stock.ofReleasedOrder}});
}

TEST(StockMoveOrders, SortingByAnIntransitiveOrderStaysSafe) {
    // An unconfirmed line sorts after a production order without istBA, which sorts after a
    // purchase, which sorts after the line when the line is earlier: a cycle, repeated.
    StockMoveFixture stock;
    // The earlier time closes the cycle, because it puts the line before the purchase, whose key
    // "B1" would otherwise come first.
    stock.ofUnconfirmedLine.Zeit = 44999;
    // The three assertions establish the cycle planned order, line, purchase, planned order. They
    // abort the test if one link fails, since sorting would then prove nothing about a cycle.
    ASSERT_LT(CompareStockMoveByKind(&stock.ofPlannedOrder, &stock.ofUnconfirmedLine,
                                     stock.settings.config),
              0);
    ASSERT_LT(
        CompareStockMoveByKind(&stock.ofUnconfirmedLine, &stock.ofPurchase, stock.settings.config),
        0);
    ASSERT_LT(
        CompareStockMoveByKind(&stock.ofPurchase, &stock.ofPlannedOrder, stock.settings.config), 0);

    // The ledger owns the moves, and the batch holds only the pointers that Add returns. The
    // ledger must therefore stay alive as long as the batch is used.
    TviewerDataZuAbgangList ledger;
    QList<TviewerDataZuAbgang*> batch;
    const TviewerDataZuAbgang* cycle[] = {&stock.ofPlannedOrder, &stock.ofUnconfirmedLine,
                                          &stock.ofPurchase};
    for (int index = 0; index < 300; ++index) {
        // As 7 leaves a remainder of 1 when divided by 3, the factor does not change the sequence:
        // indexes 0, 1, 2 and 3 give 0, 1, 2 and 0. Each of the three models is used a hundred
        // times.
        const TviewerDataZuAbgang& model = *cycle[(index * 7) % 3];
        auto move = std::make_unique<TviewerDataZuAbgang>();
        move->Auftrag = model.Auftrag;
        move->Zeit = model.Zeit;
        move->Menge = index;
        batch.append(ledger.Add(std::move(move)));
    }
    // A copy of the list made before sorting keeps the original pointers in their original order,
    // because QList detaches when the batch is changed.
    const QList<TviewerDataZuAbgang*> before = batch;

    // Both overloads are exercised, the one on the owning ledger and the one on a plain list of
    // pointers. With a comparison like this std::sort has undefined behaviour and may read outside
    // the range, so neither may rely on the order being consistent.
    SortStockMoves(ledger, CompareStockMoveByKind, stock.settings.config);
    SortStockMoves(batch, CompareStockMoveByKind, stock.settings.config);

    // No arrangement can satisfy a cycle, so the sequence itself is not checked. What must hold is
    // that the same 300 pointers are still there, none lost and none doubled.
    EXPECT_THAT(batch, UnorderedElementsAreArray(before));
    QList<TviewerDataZuAbgang*> ledgerOrder(ledger.begin(), ledger.end());
    EXPECT_THAT(ledgerOrder, UnorderedElementsAreArray(before));
}

// The data set: its state after creation, what Clear empties and keeps, the lists built across
// kinds, the user-defined property catalogue and the import progress.
#include "data/data.h"
#include "foundation/helpFunctions.h"
#include "support/planBuilder.h"
#include "support/progressCapture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Every list of the data set that Clear empties, by name, with its count.
std::vector<std::pair<const char*, int>> ListCounts(const TviewerData& data) {
    // Counts are paired with names so that a failing check can say which list it is. The last
    // three lists are read through Items().size(), cast to int to fit the pair. MDEflags is left
    // out on purpose, since Clear keeps it. A list missing here goes unchecked in all tests that
    // use ExpectAllListsEmpty.
    return {
        {"Arbeitsgaenge", data.Arbeitsgaenge->Count()},
        {"Auftraege", data.Auftraege->Count()},
        {"Kundenauftraege", data.Kundenauftraege->Count()},
        {"Bestellungen", data.Bestellungen->Count()},
        {"Ressourcen", data.Ressourcen->Count()},
        {"Artikel", data.Artikel->Count()},
        {"Perioden", data.Perioden->Count()},
        {"Betriebskalender", data.Betriebskalender->Count()},
        {"Kunden", data.Kunden->Count()},
        {"Abteilungen", data.Abteilungen->Count()},
        {"Pakete", data.Pakete->Count()},
        {"StammAGs", data.StammAGs->Count()},
        {"Kundenauftragskoepfe", data.Kundenauftragskoepfe->Count()},
        {"ArtikelPakete", data.ArtikelPakete->Count()},
        {"ArtikelAbteilungen", data.ArtikelAbteilungen->Count()},
        {"Auftragsstati", data.Auftragsstati->Count()},
        {"Umlagerungen", data.Umlagerungen->Count()},
        {"Lohnfertigung", data.Lohnfertigung->Count()},
        {"Projektinfos", data.Projektinfos->Count()},
        {"setupPropertyList", data.setupPropertyList->Count()},
        {"setupValueList", data.setupValueList->Count()},
        {"setupValueCombinationList", data.setupValueCombinationList->Count()},
        {"Gruppen", data.Gruppen->Count()},
        {"Lager", data.Lager->Count()},
        {"parallelStartAGlist", data.parallelStartAGlist->Count()},
        {"FormkombinationRessourcenZuordnung", data.FormkombinationRessourcenZuordnung->Count()},
        {"Ruestmatrizen", data.Ruestmatrizen->Count()},
        {"AlternativeRessourcen", data.AlternativeRessourcen->Count()},
        {"enblocVisitedList", static_cast<int>(data.enblocVisitedList.Items().size())},
        {"parallelStartVisitedList",
         static_cast<int>(data.parallelStartVisitedList.Items().size())},
        {"recalcSetupTimesResourceList",
         static_cast<int>(data.recalcSetupTimesResourceList.Items().size())}};
}

// Uses EXPECT and not ASSERT, so one run reports every list that still holds something, each by
// its name.
void ExpectAllListsEmpty(const TviewerData& data) {
    for (const auto& [name, count] : ListCounts(data))
        EXPECT_EQ(count, 0) << name;
}

// A plan with an entity in every list and every kind of link between them.
void BuildLinkedPlan(TviewerData& data, TPlanBuilder& build) {
    // The tool hangs below M1 and is also the list's pseudoResource, which gives Clear two more
    // pointers between resources to deal with.
    TviewerDataRessource& m1 = build.Resource("M1");
    TviewerDataRessource& tool = build.Resource("W1");
    tool.SetUpperRes(&m1);
    data.Ressourcen->pseudoResource = &tool;
    // Times are days, with the time of day as the fraction, so 0.25 to 0.75 is 06:00 to 18:00. One
    // shift plan and one exception belong to M1, and the others name no resource, so both ways of
    // attaching a calendar are in the plan.
    build.Shift(build.ShiftPlan("S1", 45292, 45657, &m1), 0.25, 0.75);
    build.Shift(build.ShiftPlan("STD", 45292, 45657), 0.25, 0.75);
    build.Exception(45300, 45301, false, &m1);
    build.Exception(45310, 45311, false);

    TviewerDataArtikel& item = build.Item("I1");
    build.StockLedger(item);
    TviewerDataAuftrag& order = build.Order("A1");
    // Item and order point at each other, and both directions are set by hand here.
    order.Artikel = &item;
    item.Auftraege.append(&order);
    TviewerDataAG& ag10 = build.Operation("A1-10", order, {&m1, &tool});
    TviewerDataAG& ag20 = build.Operation("A1-20", order, {&m1});
    build.Chain(ag10, ag20);
    TviewerDataAuftrag& subOrder = build.Order("A2");
    TviewerDataAG& sub10 = build.Operation("A2-10", subOrder, {&m1});
    // Three kinds of supply: an operation supplied by an order, an operation supplied by a
    // purchase, and a customer-order line supplied by an order.
    build.Supply(ag10, subOrder);
    build.Supply(ag20, build.Purchase("B1"));
    TviewerDataKundenAuftrag& line = build.CustomerOrder("K1");
    build.Supply(line, order);
    build.CustomerOrderHead("KK1", {&line});

    // The groupings overlap on purpose. sub10 is in the group, the package, the parallel start and
    // the shared alternatives at once, so freeing it concerns four holders.
    build.Group("G1", {&ag20, &sub10});
    build.Package("P1", {&ag10, &sub10});
    build.ParallelStart({&ag10, &sub10});
    build.SharedAltRes("ALT1", {&ag20, &sub10});
    data.setupValueList->GetItemByOrigID("rot", true);
    data.setupPropertyList->GetItemByOrigID("Farbe", true);
    // These three lists refer to entities that other lists hold, so they must be filled last:
    // element 0 of parallelStartAGlist exists only after the ParallelStart call above.
    data.enblocVisitedList.Add(&ag10);
    data.parallelStartVisitedList.Add(data.parallelStartAGlist->operator[](0));
    data.recalcSetupTimesResourceList.Add(&m1);
}

} // namespace

TEST(DataSet, StartsEmptyWithTheStateDefaults) {
    PlanFixture plan;
    ExpectAllListsEmpty(plan.data);
    EXPECT_EQ(plan.data.dataDir, ExeFolder());
    EXPECT_TRUE(plan.data.dataDir.endsWith(QLatin1Char('/')));
    EXPECT_EQ(plan.data.fUsedImportFormat, TviewerAbasImportFormat::vaiFile);
    // These two objects are not there after creation. The Clear test below has to make them itself
    // before it can check them.
    EXPECT_EQ(plan.data.AllHaubenLists, nullptr);
    EXPECT_EQ(plan.data.ResetMovedProcesses, nullptr);
    // The two built-in periods exist although the count of Perioden was just checked to be 0, so
    // they are not counted as entries of the list.
    EXPECT_NE(plan.data.Perioden->standardPeriode, nullptr);
    EXPECT_NE(plan.data.Perioden->TLPeriode, nullptr);
    EXPECT_EQ(plan.data.Ruestmatrizen->ownerData, &plan.data);
}

// Runs under AddressSanitizer: a reference left to a freed entity fails the test when the
// rebuilt plan or the data set's destruction touches it.
TEST(DataSet, ClearEmptiesEveryListAndLeavesNoReferenceBehind) {
    PlanFixture plan;
    BuildLinkedPlan(plan.data, plan.build);
    // Both objects are null in a new data set, so they are created here. Clear must empty them but
    // keep the objects themselves, because the checks after it go through the same pointers.
    plan.data.AllHaubenLists = std::make_unique<TviewerDataResourceSubListList>(&plan.data);
    plan.data.ResetMovedProcesses = std::make_unique<TviewerProcessCollection>();
    // The collection now points at an operation that Clear is about to free, so an entry left in
    // it would dangle.
    plan.data.ResetMovedProcesses->Add(plan.data.Arbeitsgaenge->Item(0));

    plan.data.Clear();

    ExpectAllListsEmpty(plan.data);
    EXPECT_EQ(plan.data.Ressourcen->pseudoResource, nullptr);
    EXPECT_EQ(plan.data.AllHaubenLists->Count(), 0);
    EXPECT_THAT(plan.data.ResetMovedProcesses->Items(), IsEmpty());

    // The second round puts the same IDs into the emptied data set. Anything that Clear left
    // pointing at the first plan would be met while the links are built again, or in the second
    // Clear.
    BuildLinkedPlan(plan.data, plan.build);
    plan.data.Clear();
    ExpectAllListsEmpty(plan.data);

    // Only the whole plan goes without unlinking: an operation deleted alone afterwards still
    // leaves its order and resource.
    BuildLinkedPlan(plan.data, plan.build);
    // Order and machine are fetched before the operation goes, because they are what is inspected
    // afterwards.
    TviewerDataAuftrag& order = *plan.data.Auftraege->GetItemByOrigID("A1");
    TviewerDataRessource& machine = *plan.data.Ressourcen->GetItemByOrigID("M1");
    TviewerDataAG* leaving = plan.data.Arbeitsgaenge->GetItemByOrigID("A1-20");
    // After this call the pointer serves only as an address to search for: contains compares
    // pointers, and the operation itself is not touched again.
    plan.data.Arbeitsgaenge->Delete(plan.data.Arbeitsgaenge->IndexOf(leaving));
    EXPECT_FALSE(order.AGs().contains(leaving));
    EXPECT_FALSE(machine.AGs().contains(leaving));
}

// Under AddressSanitizer: freeing the data set with the plan in it touches no freed entity,
// parts of a divided operation included.
TEST(DataSet, ALinkedPlanGoesWithTheDataSet) {
    // Held by pointer so that the destruction happens at a chosen place inside the test, at the
    // reset below, and not at the end of the scope.
    auto plan = std::make_unique<PlanFixture>();
    BuildLinkedPlan(plan->data, plan->build);
    // ASSERT and not EXPECT: without the divided part the reset would no longer cover the case
    // this test is for.
    ASSERT_NE(plan->data.Arbeitsgaenge->GetItemByOrigID("A1-10")->Divide(2, false, 0, *Config),
              nullptr);
    plan.reset();
}

TEST(DataSet, ClearResetsTheImportStateAndKeepsTheRest) {
    PlanFixture plan;
    TviewerData& data = plan.data;
    // Every value differs from what is expected after Clear, so a member that Clear skips cannot
    // pass by chance.
    data.minAGStart = 45000;
    data.maxAGEnd = 45100;
    data.externalNonSimCount = 4;
    data.externalNonSimTime = 0.5;
    data.simImport = data.usingLeitstandFormat = data.backwardMode = data.manualSetResForPrint =
        true;
    data.LeitstandDBdir = "/daten";
    // From here on come the members that must survive: time stamp, mode, sequence number and,
    // further down, the machine states.
    data.dataTimestamp = "20240515103000";
    data.aktuellMode = true;
    data.lastSeqNo = 7;
    // The resource points at a machine state. Clear removes the resource but keeps the state, so
    // the two must be able to part.
    plan.build.Resource("M1").MDEflag =
        data.MDEflags->AppendUnsorted(std::make_unique<TviewerDataMDEflag>(data.MDEflags.get()));

    data.Clear();

    EXPECT_EQ(data.minAGStart, 0);
    EXPECT_EQ(data.maxAGEnd, 0);
    EXPECT_EQ(data.externalNonSimCount, 0);
    EXPECT_EQ(data.externalNonSimTime, 0);
    // The four flags are checked as one expression, so a single flag left true fails it without
    // saying which one.
    EXPECT_FALSE(data.simImport || data.usingLeitstandFormat || data.backwardMode ||
                 data.manualSetResForPrint);
    EXPECT_TRUE(data.LeitstandDBdir.isEmpty());
    EXPECT_EQ(data.dataTimestamp, "20240515103000");
    EXPECT_TRUE(data.aktuellMode);
    EXPECT_EQ(data.lastSeqNo, 7);
    EXPECT_EQ(data.MDEflags->Count(), 1) << "machine states survive a re-import";
}

TEST(DataSet, NonOperationProcessesInKeyOrder) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("C");
    // The operation is there to be left out: it may appear in neither result of
    // CreateNonAGprocList, and it comes last in CreateAllProcList, behind all other kinds,
    // although its key C-10 would sort between C and D.
    plan.build.Operation("C-10", order, {});
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("A");
    TviewerDataBestellung& purchase = plan.build.Purchase("D");
    TviewerDataUmlagerung& transfer = *plan.data.Umlagerungen->AppendUnsorted(
        std::make_unique<TviewerDataUmlagerung>(plan.data.Umlagerungen.get()));
    transfer.originalID = "B";
    // Appended out of key order: its kind's list is sorted before it is merged.
    TviewerDataUmlagerung& earlierTransfer = *plan.data.Umlagerungen->AppendUnsorted(
        std::make_unique<TviewerDataUmlagerung>(plan.data.Umlagerungen.get()));
    earlierTransfer.originalID = "AB";
    TviewerDataProzessJobInfo& info = *plan.data.Projektinfos->AppendUnsorted(
        std::make_unique<TviewerDataProzessJobInfo>(plan.data.Projektinfos.get()));
    info.originalID = "E";
    // This entry is expected in none of the three results below, so Lohnfertigung is a list that
    // the merge does not take in.
    plan.data.Lohnfertigung->AppendUnsorted(
        std::make_unique<TviewerDataBestellung>(plan.data.Lohnfertigung.get()));

    // With false, the customer-order line A and the order C are missing, which leaves AB, B, D, E.
    // With true they take their places by key: A, AB, B, C, D, E.
    EXPECT_THAT(plan.data.CreateNonAGprocList(false),
                ElementsAre(&earlierTransfer, &transfer, &purchase, &info));
    EXPECT_THAT(plan.data.CreateNonAGprocList(true),
                ElementsAre(&line, &earlierTransfer, &transfer, &order, &purchase, &info));
    EXPECT_THAT(plan.data.CreateAllProcList(),
                ElementsAre(&line, &earlierTransfer, &transfer, &order, &purchase, &info,
                            plan.data.Arbeitsgaenge->Item(0)));
}

// Keys alike in their first eight units are ordered by the units behind them; the same key in
// two kinds is ordered by the processes' IDs (the purchase is the first of its list, the order
// the second of its).
TEST(DataSet, NonOperationProcessesOfLongAndEqualKeysInKeyOrder) {
    PlanFixture plan;
    // The first eight units of the long keys are "(100001," and thus equal. What follows decides:
    // "3" comes before "3,4)", then "3,5)", then "3,6)". A key that is the beginning of another
    // comes first, and "(9,3,5)" follows them all because 9 is greater than 1.
    TviewerDataAuftrag& longer = plan.build.Order("(100001,3,5)");
    TviewerDataAuftrag& same = plan.build.Order("(9,3,5)");
    TviewerDataKundenAuftrag& shorter = plan.build.CustomerOrder("(100001,3");
    TviewerDataKundenAuftrag& between = plan.build.CustomerOrder("(100001,3,4)");
    TviewerDataBestellung& sameKey = plan.build.Purchase("(9,3,5)");
    TviewerDataBestellung& last = plan.build.Purchase("(100001,3,6)");

    EXPECT_THAT(plan.data.CreateNonAGprocList(true),
                ElementsAre(&shorter, &between, &longer, &last, &sameKey, &same));
}

TEST(DataSet, NamesUserDefinedPropertiesOfItsCatalogues) {
    PlanFixture plan;
    TviewerData& data = plan.data;
    // The index counts from 0 but the default name counts from 1, so index 2 gives the number 3.
    // The generic filter has no word for its kind, which leaves two spaces in its name.
    EXPECT_EQ(data.GetAdditionalPropertyName(TviewerPropType::ptOrder, 2),
              "Zusatzeigenschaft Auftrag 3");
    EXPECT_EQ(data.GetAdditionalPropertyName(TviewerPropType::ptFilterGeneric, 0),
              "Zusatzeigenschaft  1");
    EXPECT_TRUE(data.IsAdditionalPropertyDefault(TviewerPropType::ptAG));

    data.Ressourcen->additionalPropertyName = {"Halle", "Gewicht"};
    data.Ressourcen->additionalPropertyType = {TviewerAdditionalPropertyType::vapString,
                                               TviewerAdditionalPropertyType::vapReal};
    EXPECT_EQ(data.GetAdditionalPropertyName(TviewerPropType::ptResource, 1), "Gewicht");
    // An index behind the end of the catalogue is no error: index 2 of two entries falls back to
    // the default name, and index 5 falls back to the string type.
    EXPECT_EQ(data.GetAdditionalPropertyName(TviewerPropType::ptResource, 2),
              "Zusatzeigenschaft Ressource 3");
    EXPECT_EQ(data.GetAdditionalPropertyType(TviewerPropType::ptResource, 1),
              TviewerAdditionalPropertyType::vapReal);
    EXPECT_EQ(data.GetAdditionalPropertyType(TviewerPropType::ptResource, 5),
              TviewerAdditionalPropertyType::vapString);
    EXPECT_EQ(data.GetAdditionalPropertyCount(TviewerPropType::ptResource), 2);
    EXPECT_FALSE(data.IsAdditionalPropertyDefault(TviewerPropType::ptResource));

    // The global hooks now answer from this data set, so they must give the same count as the
    // direct call.
    data.BindAdditionalPropertyHooks();
    EXPECT_EQ(OnGetAdditionalPropertyCount(TviewerPropType::ptResource), 2);

    data.Clear();
    for (TviewerPropType kind : {TviewerPropType::ptAG, TviewerPropType::ptOrder,
                                 TviewerPropType::ptResource, TviewerPropType::ptFilterGeneric}) {
        EXPECT_EQ(data.GetAdditionalPropertyCount(kind), 0);
        EXPECT_TRUE(data.IsAdditionalPropertyDefault(kind));
    }
}

TEST(DataSet, UnbindsThePropertyHooksWhenDestroyed) {
    TestSettings settings;
    {
        // The inner scope destroys the data set before the checks. A hook that stayed bound would
        // call into a data set that no longer exists.
        TviewerData data;
        data.BindAdditionalPropertyHooks();
    }
    EXPECT_FALSE(OnGetAdditionalPropertyName);
    EXPECT_FALSE(OnGetAdditionalPropertyCount);
}

class ImportProgress : public testing::Test {
protected:
    // Begin, every record from 1 to count, close.
    void Import(int count) {
        plan.data.ImportProgressBegin(count);
        for (int record = 1; record <= count; ++record)
            plan.data.ImportProgressUpdate(record);
        plan.data.ImportProgressClose();
    }

    PlanFixture plan;
    ProgressCapture progress;
    // Only another name for the list inside progress, so it must be declared after it.
    const QStringList& events = progress.events;
};

// 3000 is the last count without a bar, and the next test takes 3001, the first count with one.
// Together they pin the limit from both sides.
TEST_F(ImportProgress, ShowsNoBarUpToThreeThousandRecords) {
    Import(3000);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(plan.data.showingImportProgress);
}

TEST_F(ImportProgress, MovesTheBarEveryTwoHundredRecords) {
    Import(3001);
    // One "show", fifteen steps from 200 to 3000 and one "hide" make 17. The event at index n is
    // therefore record 200 * n, as for 15 and 3000. Record 3001 is no multiple of 200 and moves
    // nothing.
    ASSERT_EQ(events.size(), 17);
    EXPECT_EQ(events.first(), "show 3001");
    EXPECT_EQ(events[1], "200");
    EXPECT_EQ(events[15], "3000");
    EXPECT_EQ(events.last(), "hide");
    EXPECT_FALSE(plan.data.showingImportProgress);
}

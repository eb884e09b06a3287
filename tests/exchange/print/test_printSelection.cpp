// Which operations, resources and files the allocation-list prints take, and the print runs
// over many resources and orders seen through a recording print service.

#include "data/data.h"
#include "data/dataServices.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "exchange/print/printRuns.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/settings/config.h"
#include "foundation/user.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/serviceBinding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <span>

namespace {

using ::testing::ElementsAre;

// Wednesday, 5 March 2025, 12:00.
const TDateTime wednesdayNoon = EncodeDate(2025, 3, 5) + 0.5;

// Both overloads reduce pointers to their originalID in the order given, so one comparison tests
// which entries were taken and how they were sorted, and a failure shows readable keys. Entries
// are dereferenced unchecked, so a list must not hold null.
QStringList Keys(std::span<TviewerDataAG* const> operations) {
    QStringList keys;
    for (const TviewerDataAG* operation : operations)
        keys.append(operation->originalID);
    return keys;
}

QStringList Keys(std::span<TviewerDataRessource* const> resources) {
    QStringList keys;
    for (const TviewerDataRessource* resource : resources)
        keys.append(resource->originalID);
    return keys;
}

// Every list handed to the print service: its heading, its operations and its arguments.
class RecordingPrint : public TviewerPrintAGListService {
public:
    // PrintAGList fills this by position, so the order of the members here has to match its
    // braces. The profile is kept as an address for identity checks only, while the operations are
    // stored as keys and stay readable whatever happens to the plan later.
    struct Call {
        const TviewerPrintMBL* profile;
        QStringList operations;
        QString title;
        bool printAllRes;
        TviewerPrintSepRes sepResType;
        bool isOrderList;
        int greyDays;
    };

    // The two unnamed parameters, an int and the range type, are not recorded, so no expectation
    // in these tests covers them. The limits of a range show only through the operations that
    // arrive.
    void PrintAGList(const TviewerPrintMBL& profile, const QList<TviewerDataAG*>& AGList,
                     const QString& titleString, int, TviewerRangeType, int greyDays,
                     bool printAllRes, TviewerPrintSepRes sepResType, bool isOrderList) override {
        calls.append(
            {&profile, Keys(AGList), titleString, printAllRes, sepResType, isOrderList, greyDays});
    }

    QList<Call> calls;

private:
    // Declared after calls, so it is constructed once calls exists and destroyed before it; a
    // print can then not reach a list that is already gone.
    ServiceBinding<TviewerPrintAGListService, BindPrintAGListService> binding_{this};
};

// Two machines with operations from Monday 3 March 2025 on: M1 has 12 operations at 06:00 of
// each day from 1 March (before the week), M2 three on Wednesday.
class PrintSelection : public ::testing::Test {
protected:
    // M1-00 starts on Saturday 1 March at 06:00, M1-02 on Monday the 3rd, M1-04 on the Wednesday
    // of the clock and M1-11 on 12 March. The key is padded to two digits so that sorting by text
    // and sorting by time agree.
    PrintSelection() {
        TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
        for (int d = 0; d < 12; ++d)
            AddOperation(QStringLiteral("M1-%1").arg(d, 2, 10, QChar(u'0')), order, m1,
                         EncodeDate(2025, 3, 1) + d + 0.25);
        AddOperation(QStringLiteral("M2-b"), order, m2, wednesdayNoon);
        AddOperation(QStringLiteral("M2-a"), order, m2, wednesdayNoon); // same start, lower ID
        // Starts at 06:00, six hours before the other two, so sorting by start must bring it to
        // the front although it was added last.
        AddOperation(QStringLiteral("M2-c"), order, m2, wednesdayNoon - 0.25);
    }

    // Sets only the start, the value by which these tests expect operations to be sorted and cut
    // off. The returned reference is to the operation held by the plan.
    TviewerDataAG& AddOperation(const QString& key, TviewerDataAuftrag& order,
                                TviewerDataRessource& resource, TDateTime start) {
        TviewerDataAG& operation = plan.build.Operation(key, order, {&resource});
        operation.StartIst = start;
        return operation;
    }

    // Has to stay ahead of m1 and m2, which are initialised from plan.build in declaration order.
    // The constructor body runs after all members, so it can already use both machines.
    PlanFixture plan;
    FixedClock clock{wednesdayNoon};
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
};

// Each case runs against M1's twelve operations. The line cases show that the larger of lines and
// minLines counts: 10 against 3 gives ten, 2 against 4 gives four. The M2 check at the end covers
// sorting: M2-c comes first by its earlier start, and the two at noon follow as M2-b, M2-a, the
// order in which the fixture added them.
TEST_F(PrintSelection, OperationsAreTakenByRangeFromTheStartSortedList) {
    const TDateTime monday = MondayOfWeek(wednesdayNoon);
    // For the time ranges the end is exclusive. 24 hours from Wednesday noon end on 6 March at
    // 12:00, so M1-05 (6 March, 06:00) is in and M1-06 is out. The week is given by its last day,
    // monday + 6 = 9 March, and that day counts in full: M1-08 at 06:00 on the 9th is in, M1-09 on
    // the 10th is out.
    const struct {
        const char* name;
        TviewerPrintRange range;
        QStringList resourceM1;
    } cases[] = {
        {"lines 10, minimum 3: the first 10",
         {.rangeType = TviewerRangeType::vrtLines, .lines = 10, .minLines = 3},
         {"M1-00", "M1-01", "M1-02", "M1-03", "M1-04", "M1-05", "M1-06", "M1-07", "M1-08",
          "M1-09"}},
        {"lines 2, minimum 4: the minimum wins",
         {.rangeType = TviewerRangeType::vrtLines, .lines = 2, .minLines = 4},
         {"M1-00", "M1-01", "M1-02", "M1-03"}},
        {"24 hours: everything before tomorrow noon, the past included",
         HoursRange(24, 3, wednesdayNoon),
         {"M1-00", "M1-01", "M1-02", "M1-03", "M1-04", "M1-05"}},
        {"Monday to Sunday: from Monday 0:00 to before the next Monday, no minimum",
         DateRange(monday, monday + 6),
         {"M1-02", "M1-03", "M1-04", "M1-05", "M1-06", "M1-07", "M1-08"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Keys(SelectOperationsForPrint({&m1}, c.range)), c.resourceM1) << c.name;
    // Equal starts keep the order of their IDs.
    EXPECT_THAT(Keys(SelectOperationsForPrint({&m2}, {.lines = 10})),
                ElementsAre("M2-c", "M2-b", "M2-a"));
}

// The time of day must be dropped as well, since the result is compared with a whole day. The late
// Sunday, 9 March + 0.99, still belongs to the week of 3 March, which fixes Monday as the first
// day; the following Monday maps to itself.
TEST(PrintWeek, MondayOfTheWeekOfAnyDay) {
    const TDateTime monday = EncodeDate(2025, 3, 3);
    for (const TDateTime day :
         {monday + 0.9, EncodeDate(2025, 3, 5) + 0.5, EncodeDate(2025, 3, 9) + 0.99})
        EXPECT_EQ(MondayOfWeek(day), monday) << day;
    EXPECT_EQ(MondayOfWeek(EncodeDate(2025, 3, 10)), EncodeDate(2025, 3, 10));
}

// The characters are removed, not replaced, so "A/B" closes up to "AB" and "[1]" to "1", while
// spaces stay. The second argument and the mbl ending are then joined on with dots. The backslash
// has its own check because it would otherwise read as a folder separator.
TEST(MBLFileName, RemovesTheCharactersFileNamesMayNotHold) {
    EXPECT_EQ(
        MBLFileName(QStringLiteral("Gruppe A/B: \"x\"?*[1]|"), QStringLiteral("20250303060000")),
        QStringLiteral("Gruppe AB x1.20250303060000.mbl"));
    EXPECT_EQ(MBLFileName(QStringLiteral("M1\\2"), QStringLiteral("1")),
              QStringLiteral("M12.1.mbl"));
}

// Six resources, each standing for one reason to be offered or left out, go through
// ClassifyResourcesForPrint with three filters. A resource may land in the list of resources, in
// that of groups, in both, as R4 does, or in neither, as R5 does without rights.
TEST(PrintResourceChoice, ResourcesAndGroupsByVisibilityCapacityAndRights) {
    PlanFixture plan;
    TviewerDataRessource& hidden = plan.build.Resource(QStringLiteral("R1-hidden"));
    TviewerDataRessource& unlimited = plan.build.Resource(QStringLiteral("R2-unlimited"));
    TviewerDataRessource& members = plan.build.Resource(QStringLiteral("R3-members"));
    TviewerDataRessource& alternatives = plan.build.Resource(QStringLiteral("R4-alternatives"));
    TviewerDataRessource& noRights = plan.build.Resource(QStringLiteral("R5-norights"));
    TviewerDataRessource& member = plan.build.Resource(QStringLiteral("R6-member"));
    // R1 is left out on purpose. The numbers given next run from 9 for R1 down to 4 for R6, so a
    // result sorted by number cannot be mistaken for one sorted by key; single digits also sort
    // alike as text and as numbers.
    for (TviewerDataRessource* r : {&unlimited, &members, &alternatives, &noRights, &member})
        r->DisplayLine = 1;
    // Numbers sort the other way round than keys.
    for (int i = 0; i < plan.data.Ressourcen->Count(); ++i)
        (*plan.data.Ressourcen)[i]->Nummer = QString::number(9 - i);
    unlimited.capaType = TRessourceCapacityType::rctUnlimitedCapacity;
    noRights.userRights = TviewerUserRights::vurNone;
    // Having a member makes R3 a group, and it then no longer appears among the resources, not
    // even with both restrictions off.
    member.SetUpperRes(&members);
    members.DisplayLine = 0; // a hidden group is still offered
    hidden.DisplayLine = 0;
    // An entry in its list of alternatives also makes R4 a group, but unlike R3 it stays a
    // printable resource. The list takes over ownership of the entry, which only points to the
    // member.
    auto alternative = std::make_unique<TviewerAltResPossibleElem>();
    alternative->Resource = &member;
    alternatives.AltResList.Add(std::move(alternative));

    QList<TviewerDataRessource*> all;
    for (int i = 0; i < plan.data.Ressourcen->Count(); ++i)
        all.append((*plan.data.Ressourcen)[i]);
    // The empty filter leaves out R1 (hidden) and R2 (unlimited), which shows that both
    // restrictions are on by default. By number R6 (4) comes before R4 (6) and R4 before R3 (7);
    // sorting by name turns both lists round. Switching the restrictions off adds R2 and R1 but
    // not R5, as missing rights are not a matter of the filter.
    const struct {
        TviewerPrintResourceFilter filter;
        QStringList resources;
        QStringList groups;
    } cases[] = {
        {{}, {"R6-member", "R4-alternatives"}, {"R4-alternatives", "R3-members"}},
        {{.nonHiddenOnly = false, .limitedOnly = false},
         {"R6-member", "R4-alternatives", "R2-unlimited", "R1-hidden"},
         {"R4-alternatives", "R3-members"}},
        {{.sort = TviewerPrintSortList::vplResName},
         {"R4-alternatives", "R6-member"},
         {"R3-members", "R4-alternatives"}},
    };
    for (const auto& c : cases) {
        const TviewerPrintResourceChoice choice = ClassifyResourcesForPrint(all, c.filter);
        EXPECT_EQ(Keys(choice.resources), c.resources);
        EXPECT_EQ(Keys(choice.groups), c.groups);
    }
    // Rows start ticked by the stored selection once it was set, else when shown.
    hidden.selectedForPrinting = true;
    member.selectedForPrinting = false;
    // The second argument tells whether a stored selection exists. If it does, selectedForPrinting
    // alone decides, even for a hidden resource. If not, the stored flags are ignored: the shown
    // member is ticked despite its false, and the hidden one only when the third argument is true.
    EXPECT_TRUE(PrintRowTicked(hidden, true, false));
    EXPECT_FALSE(PrintRowTicked(member, true, false));
    EXPECT_FALSE(PrintRowTicked(hidden, false, false));
    EXPECT_TRUE(PrintRowTicked(hidden, false, true));
    EXPECT_TRUE(PrintRowTicked(member, false, false));
}

// The same request is planned twice, and only printAllSepRes in the settings differs. It is read
// while planning, so it has to be set before PlanAllocationLists is called.
TEST_F(PrintSelection, PrintAllMakesOneListPerResourceOrOneForAll) {
    RecordingPrint printer;
    TConfig& config = plan.settings.config;
    config.printMBL->headlineFormat = QStringLiteral("Belegung %rname");
    config.printMBL->printAllHeadline = QStringLiteral("Alle Maschinen");
    // minLines is 0 so that the limit of two lines is not raised by a minimum.
    const TviewerPrintAllRequest request{
        .rows = {{&m1, true}, {&m2, true}},
        .range = {.rangeType = TviewerRangeType::vrtLines, .lines = 2, .minLines = 0}};

    config.printMBL->printAllSepRes = TviewerPrintSepRes::vsrNewPage;
    EXPECT_EQ(PrintAllocationLists(PlanAllocationLists(config, request)), 2);
    ASSERT_EQ(printer.calls.size(), 2);
    EXPECT_EQ(printer.calls[0].title, QStringLiteral("Belegung M1"));
    EXPECT_THAT(printer.calls[0].operations, ElementsAre("M1-00", "M1-01"));
    EXPECT_EQ(printer.calls[1].title, QStringLiteral("Belegung M2"));
    // A list of a single resource has nothing to separate, so the print service gets no separator
    // and no all-resources flag although the settings ask for new pages.
    EXPECT_FALSE(printer.calls[1].printAllRes);
    EXPECT_EQ(printer.calls[1].sepResType, TviewerPrintSepRes::vsrNone);

    // Emptied so that the size and index checks below see the second run only.
    printer.calls.clear();
    config.printMBL->printAllSepRes = TviewerPrintSepRes::vsrLine;
    EXPECT_EQ(PrintAllocationLists(PlanAllocationLists(config, request)), 1);
    ASSERT_EQ(printer.calls.size(), 1);
    EXPECT_EQ(printer.calls[0].title, QStringLiteral("Alle Maschinen"));
    // The limit of two applies to each resource, not to the whole list, which therefore holds four
    // operations. They follow the order of the rows and are not merged by start: M2-c comes after
    // M1-01 because M2 is the second row.
    EXPECT_THAT(printer.calls[0].operations, ElementsAre("M1-00", "M1-01", "M2-c", "M2-b"));
    EXPECT_TRUE(printer.calls[0].printAllRes);
    EXPECT_EQ(printer.calls[0].sepResType, TviewerPrintSepRes::vsrLine);
}

// Only the plan is examined here, so no recording print service is needed. The empty week, monday
// + 28 to monday + 34, is 31 March to 6 April and lies after M1's last operation on 12 March; both
// resources then drop out instead of giving lists with a heading and no lines.
TEST_F(PrintSelection, HeadingsNameTheResourceAndTheDaysAndAnEmptyRangePlansNoList) {
    TConfig& config = plan.settings.config;
    config.printMBL->headlineFormat = QStringLiteral("Belegung %rname");
    const TDateTime monday = MondayOfWeek(wednesdayNoon);
    // Each call sets the separation itself, so the expectations do not depend on their order. The
    // loop runs over a member of the temporary plan, which keeps the whole plan alive until the
    // loop ends; an accessor returning a reference would not do that before C++23.
    const auto titles = [&](TviewerPrintSepRes separation, const TviewerPrintRange& range) {
        config.printMBL->printAllSepRes = separation;
        QStringList result;
        for (const TviewerPlannedPrintList& list :
             PlanAllocationLists(config, {.rows = {{&m1, true}, {&m2, true}}, .range = range})
                 .lists)
            result.append(list.titleString);
        return result;
    };
    const TviewerPrintRange week = DateRange(monday, monday + 6);
    EXPECT_THAT(titles(TviewerPrintSepRes::vsrNewPage, week),
                ElementsAre("Belegung M1 vom 03.03.2025 bis 09.03.2025",
                            "Belegung M2 vom 03.03.2025 bis 09.03.2025"));
    // Without a print-all heading of its own the list of all resources still says what it is.
    EXPECT_THAT(titles(TviewerPrintSepRes::vsrLine, week),
                ElementsAre("Beleglisten für alle Ressourcen vom 03.03.2025 bis 09.03.2025"));
    // A range in hours has no first day to name, so the heading gives only its end: 12:00 plus 6
    // hours is 18:00.
    EXPECT_THAT(titles(TviewerPrintSepRes::vsrLine, HoursRange(6, 0, wednesdayNoon)),
                ElementsAre("Beleglisten für alle Ressourcen bis 05.03.2025 18:00"));
    // A week without operations, and a range ending before it starts, print nothing.
    EXPECT_THAT(titles(TviewerPrintSepRes::vsrNewPage, DateRange(monday + 28, monday + 34)),
                testing::IsEmpty());
    EXPECT_THAT(titles(TviewerPrintSepRes::vsrLine, DateRange(monday + 6, monday)),
                testing::IsEmpty());
}

// Planning and printing write each row's tick back to its resource, for ticked and unticked rows
// alike. The range names no type, and M2-c alone arriving shows that the default counts lines.
TEST_F(PrintSelection, UntickedRowsAreMarkedAndLeftOutAUserProfileHeadsWithItsOwnFormat) {
    RecordingPrint printer;
    TConfig& config = plan.settings.config;
    TviewerPrintMBL own;
    own.headlineFormat = QStringLiteral("Eigene Liste");
    PrintAllocationLists(PlanAllocationLists(config, {.rows = {{&m1, false}, {&m2, true}},
                                                      .profile = &own,
                                                      .range = {.lines = 1, .minLines = 0}}));
    EXPECT_FALSE(m1.selectedForPrinting);
    EXPECT_TRUE(m2.selectedForPrinting);
    ASSERT_EQ(printer.calls.size(), 1);
    // The plan passes on the caller's profile itself, not a copy, so own has to live until
    // printing is done.
    EXPECT_EQ(printer.calls[0].profile, &own);
    EXPECT_EQ(printer.calls[0].title, QStringLiteral("Eigene Liste"));
    EXPECT_THAT(printer.calls[0].operations, ElementsAre("M2-c"));
    // The combo's entries: 0 the built-in allocation list, 1 the order list, then own ones.
    EXPECT_EQ(&ProfileOfComboEntry(config, 0, nullptr), config.printMBL.get());
    // The built-in entries ignore the profile argument, which may be null for them; entry 2 gives
    // back the one handed in.
    EXPECT_EQ(&ProfileOfComboEntry(config, 1, nullptr), config.printOrder.get());
    EXPECT_EQ(&ProfileOfComboEntry(config, 2, &own), &own);
}

// Two orders are marked, A2 with one operation and A3 with none. A1 is not marked, so its
// operations on the same machine must not show up.
TEST_F(PrintSelection, OrderListsPrintTheMarkedOrdersAndClearTheirMarks) {
    RecordingPrint printer;
    TConfig& config = plan.settings.config;
    TviewerDataAuftrag& a2 = plan.build.Order(QStringLiteral("A2"));
    a2.Nummer = QStringLiteral("4711");
    AddOperation(QStringLiteral("A2-10"), a2, m1, wednesdayNoon);
    TviewerDataAuftrag& empty = plan.build.Order(QStringLiteral("A3"));
    empty.PrintSelect = true;
    a2.PrintSelect = true;
    config.printOrder->headlineFormat = QStringLiteral("Auftrag %anr");
    config.printOrder->greyText = 2;

    config.printOrder->printAllSepRes = TviewerPrintSepRes::vsrNewPage;
    config.printOrderRemoveFlag = false;
    // The result tells whether marks were cleared: false here, where printOrderRemoveFlag is off
    // and A2 stays marked, true in the second run. The single call shows that A3 is skipped
    // without an empty list.
    EXPECT_FALSE(PrintOrderLists(config, plan.data));
    ASSERT_EQ(printer.calls.size(), 1);
    EXPECT_EQ(printer.calls[0].title, QStringLiteral("Auftrag 4711"));
    EXPECT_THAT(printer.calls[0].operations, ElementsAre("A2-10"));
    EXPECT_TRUE(printer.calls[0].isOrderList);
    EXPECT_EQ(printer.calls[0].greyDays, 2);
    EXPECT_TRUE(a2.PrintSelect);

    printer.calls.clear();
    config.printOrder->printAllSepRes = TviewerPrintSepRes::vsrLine;
    config.printOrderRemoveFlag = true;
    EXPECT_TRUE(PrintOrderLists(config, plan.data));
    ASSERT_EQ(printer.calls.size(), 1);
    // One list for all orders has no single order to name, so the placeholder stays as written,
    // even though only A2 has operations to print.
    EXPECT_EQ(printer.calls[0].title, QStringLiteral("Auftrag %anr"));
    EXPECT_FALSE(a2.PrintSelect);
    EXPECT_TRUE(empty.PrintSelect); // an order without operations is not printed
}

TEST(PrintDays, ANumberOfDaysOrNothing) {
    const struct {
        const char* text;
        std::optional<TDateTime> days;
    } cases[] = {{"3", 3.0},           {" 1,5 ", 1.5},         {"0.25", 0.25},
                 {"", std::nullopt},   {"drei", std::nullopt}, {"-1", std::nullopt},
                 {"1e9", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(PrintDaysFromText(QString::fromUtf8(c.text)), c.days) << c.text;
}

// One answer is scripted because one message is expected, the one for M2. The return value counts
// the lists printed, so the refused list does not add to it and does not stop the other member's
// print.
TEST_F(PrintSelection, TheChosenAllocationPrintsPerMemberAndWarnsAboutEmptyLists) {
    RecordingPrint printer;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    TviewerDataRessource& group = plan.build.Resource(QStringLiteral("G1"));
    m1.SetUpperRes(&group);
    m2.SetUpperRes(&group);
    // What counts here is the allocation list an operation has joined, not just the resource it is
    // assigned to. M2 has three operations, but none of them joined, so its list is empty.
    for (TviewerDataAG* operation : m1.AGs())
        operation->JoinAllocationList(m1);
    const TviewerPrintMBLOptions options{.rangeType = TviewerRangeType::vrtLines, .lines = 3};
    // The group's members: M1 prints its first three, M2's empty list is refused.
    EXPECT_EQ(PrintChosenAllocation(group, true, *plan.settings.config.printMBL, options), 1);
    ASSERT_EQ(printer.calls.size(), 1);
    EXPECT_THAT(printer.calls[0].operations, ElementsAre("M1-00", "M1-01", "M1-02"));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(
        QStringLiteral("Der Maschinenbelegung wurden noch keine Arbeitsgänge hinzugefügt.")));
    // With false the resource itself is printed and not its members, which gives one list for M1.
    EXPECT_EQ(PrintChosenAllocation(m1, false, *plan.settings.config.printMBL, options), 1);
}

} // namespace

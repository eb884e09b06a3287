// The operation list without widgets: sorting by column values, the drop rules within a list,
// in the group dialog and across resources, group rows and the centring formula.
#include "data/operation/dataGroup.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "foundation/colors.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "session/opList/agListModel.h"
#include "support/backToBackArrange.h"
#include "support/calendarWeek.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/setupDataBuilder.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Ops = std::vector<TviewerDataAG*>;

// Copies the pointers, so the result is a snapshot that later sorting or refilling of the list
// does not change.
Ops OpsOf(const QList<TviewerDataAG*>& list) {
    return Ops(list.cbegin(), list.cend());
}

// Columns: 1 name (text), 2 start (date), 3 processing time (number), 4 first time planned
// today (date, empty while unset). Three operations on M1 and one on M2, an hour each apart
// from b.
struct ListPlan {
    // The columns are replaced in the fixture's own settings, which the model was already given as
    // a reference. Column numbers in the tests start at 1 for the first of these, because column 0
    // is the running number.
    ListPlan() {
        TviewerAllocTableInfoList& columns = *plan.settings.config.resourceAllocTableInfos;
        columns.Clear();
        for (const char* column :
             {"columnProperty:vepAGname;headline:Name", "columnProperty:vepAGstartTime",
              "columnProperty:vepAGte", "columnProperty:vepAGFirstTimePlannedToday"})
            columns.AddFromString(QString::fromUtf8(column));
        order.ignoreShifts = true;
        Place(a, "xa", 6, 2);
        Place(b, "Zb", 9, 10);
        Place(c, "yc", 12, 2);
        Place(x, "xx", 6, 1);
        list = {&a, &b, &c};
        model.showAGlist = &list;
    }

    void Place(TviewerDataAG& operation, const char* name, int hour, double hours) {
        operation.name = QString::fromUtf8(name);
        operation.t_e = Hours(hours);
        Lay(operation, At(1, hour));
    }

    // The order of these members matters: the resources, the order and the operations are made by
    // plan, and the model refers to its settings, so plan has to be constructed first and
    // destroyed last. The model also keeps a pointer to list, so a copied ListPlan would still
    // work on the original's rows.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& a = plan.build.Operation(QStringLiteral("a"), order, {&m1});
    TviewerDataAG& b = plan.build.Operation(QStringLiteral("b"), order, {&m1});
    TviewerDataAG& c = plan.build.Operation(QStringLiteral("c"), order, {&m1});
    TviewerDataAG& x = plan.build.Operation(QStringLiteral("x"), order, {&m2});
    QList<TviewerDataAG*> list;
    TviewerAGListModel model{plan.settings.config, *plan.settings.config.resourceAllocTableInfos};
};

TEST(AGListSort, ClicksSortByTheColumnsValuesStablyAndTurnOnTheSameColumn) {
    ListPlan p;
    const TDateTime now = At(1, 0);
    // A TDateTime counts days, so a gets yesterday and c tomorrow. b stays unset and, counting as
    // now, falls between them.
    p.a.SetSeldom(&TviewerDataAGSeldom::FirstTimePlannedToday, now - 1);
    p.c.SetSeldom(&TviewerDataAGSeldom::FirstTimePlannedToday, now + 1);
    const struct {
        int column;
        int tag;
        Ops rows;
    } clicks[] = {
        // 2 h, 2 h, 10 h: by number, not by the text "10,00"; a stays before c
        {3, 4, {&p.a, &p.c, &p.b}},
        {3, -4, {&p.b, &p.a, &p.c}},
        {1, 2, {&p.b, &p.a, &p.c}}, // ordinal: "Zb" < "xa" < "yc"
        {4, 5, {&p.a, &p.b, &p.c}}, // b has no date and counts as now
        {4, -5, {&p.c, &p.b, &p.a}},
        {0, -5, {&p.c, &p.b, &p.a}}, // the running number does not sort
    };
    // The clicks build on each other, so the rows of the table cannot be reordered. The tag is the
    // column plus one, negative for descending: column 3 gives 4, then -4 on the second click.
    // Equal values keep their order when descending too, which is why a stays before c in b, a, c
    // instead of the list simply being reversed. A click on column 0 leaves both tag and rows
    // alone.
    for (const auto& click : clicks) {
        p.model.ColumnClick(click.column, now);
        EXPECT_EQ(p.model.SortTag(), click.tag) << click.column;
        EXPECT_EQ(OpsOf(p.list), click.rows) << click.column;
    }
    EXPECT_EQ(OpsOf(p.m1.AGs()), (Ops{&p.a, &p.b, &p.c})) << "the resource's sequence stays";
    EXPECT_EQ(p.b.StartIst, At(1, 9)) << "no re-planning with resourceAllocMoveAGonSort off";
}

TEST(AGListSort, WithMoveOnSortTheSortedOperationsAreLaidFromTheFormerFirstStart) {
    ListPlan p;
    BackToBackArrange arrange;
    p.plan.settings.config.resourceAllocMoveAGonSort = true;
    p.model.allocResource = &p.m1;
    int redraws = 0;
    TviewerDataRessource* reExpanded = nullptr;
    p.model.procStartShow = [&redraws] { ++redraws; };
    p.model.procReExpandLine = [&reExpanded](TviewerDataRessource& res) { reExpanded = &res; };

    // By name the order is b, a, c. The chain begins at 6, where a used to start as the first: b
    // takes 10 hours to 16, a 2 hours to 18, then c follows. The redraw is expected once for the
    // whole move, not once per operation.
    p.model.ColumnClick(1, At(1, 0)); // b, a, c
    EXPECT_EQ(p.b.StartIst, At(1, 6));
    EXPECT_EQ(p.a.StartIst, At(1, 16));
    EXPECT_EQ(p.c.StartIst, At(1, 18));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(reExpanded, &p.m1);
}

// The list's owner decides what its moves follow: the program's settings keep moving on sort
// off here.
TEST(AGListSort, TheMovesFollowTheSettingsTheListIsHanded) {
    ListPlan p;
    BackToBackArrange arrange;
    // A copy, so switching the move on here leaves the fixture's settings off. The times below can
    // then only be right if the model follows the settings it was handed.
    TConfigValues handed = p.plan.settings.config;
    handed.resourceAllocMoveAGonSort = true;
    TviewerAGListModel model{handed, *p.plan.settings.config.resourceAllocTableInfos};
    model.showAGlist = &p.list;
    model.allocResource = &p.m1;

    model.ColumnClick(1, At(1, 0)); // b, a, c
    EXPECT_EQ(p.b.StartIst, At(1, 6));
    EXPECT_EQ(p.a.StartIst, At(1, 16));
    EXPECT_EQ(p.c.StartIst, At(1, 18));
}

TEST(AGListDrop, ASequenceFixedOperationIsRefusedAndNothingChanges) {
    ListPlan p;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    p.c.Fixiert = p.c.FixiertReihenfolge = true;
    // DropAGs takes the source list, the dragged rows and the target row, and returns the rows to
    // select afterwards. An empty result means that the drop was refused. Source and target are
    // the same model here.
    EXPECT_TRUE(p.model.DropAGs(p.model, {2}, 0).isEmpty());
    EXPECT_EQ(OpsOf(p.list), (Ops{&p.a, &p.b, &p.c}));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.contains(QStringLiteral("Reihenfolge-Fixiert")));

    p.c.FixiertReihenfolge = false; // fixed alone does not hold the sequence
    EXPECT_FALSE(p.model.DropAGs(p.model, {2}, 0).isEmpty());
}

TEST(AGListDrop, InTheGroupDialogTheDraggedGoBeforeTheTargetAndAreMarkedAsSequencedByHand) {
    ListPlan p;
    TviewerDataAG& d = p.plan.build.Operation(QStringLiteral("d"), p.order, {&p.m1});
    p.list.append(&d);
    // a, b, c, d: a and d dropped with c onto c -> c keeps its place, a and d before it
    const QList<int> selected = p.model.DropAGs(p.model, {3, 0, 2}, 2);
    // The dragged operations keep their list order whatever order the rows are given in: 3, 0, 2
    // is taken as a, c, d. The selection follows the same order, with a now in row 1, c in 3 and d
    // in 2.
    EXPECT_EQ(OpsOf(p.list), (Ops{&p.b, &p.a, &d, &p.c}));
    EXPECT_EQ(selected, (QList<int>{1, 3, 2}));
    EXPECT_TRUE(p.a.GroupSequenceSetManually() && d.GroupSequenceSetManually());
    // c was dropped onto itself and b was not dragged, so neither counts as sequenced by hand.
    EXPECT_FALSE(p.b.GroupSequenceSetManually() || p.c.GroupSequenceSetManually());

    p.model.DropAGs(p.model, {0}, -1); // no target: appended
    EXPECT_EQ(OpsOf(p.list), (Ops{&p.a, &d, &p.c, &p.b}));
}

// a is red, b blue; changing from blue to red takes 2 hours on the plant's matrix.
TEST(AGListDrop, InTheGroupDialogTheSetupTimesFollowTheNewOrderOnAMatrixResource) {
    // The matrix has an entry for blue to red only. In the order a, b nothing changes from blue to
    // red; after the drop b comes first and the 2 hours fall to a, the operation that follows the
    // change.
    ListPlan p;
    BackToBackArrange arrange;
    TSetupDataBuilder setup{p.plan.data};
    setup.AddValue(p.a.EditSetupData().fSetupValueList, QStringLiteral("Farbe"),
                   QStringLiteral("Rot"));
    setup.AddValue(p.b.EditSetupData().fSetupValueList, QStringLiteral("Farbe"),
                   QStringLiteral("Blau"));
    setup.AddMatrixTime(*p.plan.data.Ruestmatrizen, QStringLiteral("Farbe"), QStringLiteral("Blau"),
                        QStringLiteral("Rot"), 2);
    p.m1.setupOptMode = TviewerSetupOptMode::vsoMinSetupChainWithMatrix;
    p.plan.build.Group(QStringLiteral("G"), {&p.a, &p.b});
    // The list holds the members of the group alone, as the group dialog would show them; c is not
    // part of it.
    p.list = {&p.a, &p.b};

    p.model.DropAGs(p.model, {1}, 0);
    EXPECT_EQ(OpsOf(p.list), (Ops{&p.b, &p.a}));
    EXPECT_NEAR(p.a.t_r, Hours(2), 1e-9);
}

// M1's page shows a, b (grouped) and c; M2's page shows x.
struct TwoPages : ListPlan {
    // Both models have a resource here, which makes them resource lists and not group dialogs. The
    // handlers capture this, so a TwoPages has to stay where it was constructed.
    TwoPages() {
        plan.build.Group(QStringLiteral("G"), {&a, &b});
        model.allocResource = &m1;
        target.showAGlist = &targetRows;
        target.allocResource = &m2;
        targetRows = {&x};
        // The filter handlers refill the rows from the resources. Without them the lists would
        // still show the old operations after a change of resource.
        model.procFilter = [this] { list = QList<TviewerDataAG*>(m1.AGs()); };
        target.procFilter = [this] { targetRows = QList<TviewerDataAG*>(m2.AGs()); };
        // The handler does nothing but has to be set: a target list without one takes no
        // operations from another list.
        target.procContextPopup = [] {};
        target.procAGListChangeRes = [this](TviewerDataRessource& from, TviewerDataRessource& to,
                                            const QList<TviewerDataAG*>& operations) {
            // Recorded before the change is carried out, and as a copy, so the entry shows what
            // the drop asked for. The real change has to follow, because the tests look at the
            // resources afterwards.
            changes.push_back({&from, &to, OpsOf(operations)});
            plan.data.ChangeResourceAGlist(&from, &to, operations, false, *Config);
        };
        model.procContextPopup = [this] { ++sourcePopups; };
    }

    struct Change {
        TviewerDataRessource* from;
        TviewerDataRessource* to;
        Ops operations;
    };
    QList<TviewerDataAG*> targetRows;
    TviewerAGListModel target{plan.settings.config, *plan.settings.config.resourceAllocTableInfos};
    std::vector<Change> changes;
    int sourcePopups = 0;
};

TEST(AGListDrop, OntoAnotherResourcesListTheWholeGroupChangesItsResource) {
    for (const bool moveOnDrop : {false, true}) {
        SCOPED_TRACE(moveOnDrop);
        TwoPages p;
        BackToBackArrange arrange;
        p.plan.settings.config.resourceAllocMoveAGonDragDrop = moveOnDrop;
        p.plan.settings.config.simGroupMultiChangeRes = true;
        const TDateTime aStart = p.a.StartIst;

        // Only row 0, a, is dragged, onto x. M1 keeps c alone, M2 ends with x, a and b, and the
        // two that moved are returned as selected.
        const QList<int> selected = p.target.DropAGs(p.model, {0}, 0);
        ASSERT_EQ(p.changes.size(), 1u);
        EXPECT_EQ(p.changes[0].from, &p.m1);
        EXPECT_EQ(p.changes[0].to, &p.m2);
        EXPECT_EQ(p.changes[0].operations, (Ops{&p.a, &p.b})) << "b comes with its group";
        EXPECT_EQ(p.sourcePopups, 1) << "the owner learns the source list of a multiple drag";
        EXPECT_EQ(OpsOf(p.list), (Ops{&p.c}));
        EXPECT_EQ(p.targetRows.size(), 3);
        EXPECT_EQ(selected.size(), 2);
        // a and x both start at 6. With the move on, a has to come out ahead of x; with it off, a
        // keeps the start it had on M1.
        if (moveOnDrop)
            EXPECT_EQ(OpsOf(p.m2.AGs()).front(), &p.a) << "placed at x, the target";
        else
            EXPECT_EQ(p.a.StartIst, aStart) << "the times are the resource change's";
    }
}

TEST(AGListDrop, AGroupMemberWithAFixedSequenceHoldsTheGroupBack) {
    TwoPages p;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // The fixed operation is b, though a is dragged. The check has to cover the members that would
    // come along, or b would lose its place through its group.
    p.b.Fixiert = p.b.FixiertReihenfolge = true;
    EXPECT_TRUE(p.target.DropAGs(p.model, {0}, 0).isEmpty());
    EXPECT_TRUE(p.changes.empty());
    EXPECT_EQ(dialogs.Questions().size(), 1u);
}

TEST(AGListDrop, OtherCombinationsOfListsChangeNothing) {
    TwoPages p;
    p.target.procContextPopup = nullptr; // a list the owner does not follow
    // Row 2 is c, which is in no group and not fixed, so neither of those can be the reason for
    // the refusal.
    EXPECT_TRUE(p.target.DropAGs(p.model, {2}, -1).isEmpty());
    TviewerAGListModel dialogList{p.plan.settings.config,
                                  *p.plan.settings.config.resourceAllocTableInfos}; // no resource
    QList<TviewerDataAG*> members{&p.x};
    dialogList.showAGlist = &members;
    // The lists differ and the target has no resource, so there is nothing the operation could
    // change to.
    EXPECT_TRUE(dialogList.DropAGs(p.model, {2}, -1).isEmpty());
    EXPECT_TRUE(p.changes.empty());
    EXPECT_EQ(p.c.MainResource(), &p.m1);
}

TEST(AGListDrop, WithinAResourcesListTheResourcePlacesTheOperationsAtTheTarget) {
    TwoPages p;
    BackToBackArrange arrange;
    int redraws = 0;
    p.model.procStartShow = [&redraws] { ++redraws; };
    // Source and target are the same resource list, so the operations get new times as well as a
    // new order: c started at 12 and has to begin before a. The rows follow when the filter
    // handler refills them.
    p.model.DropAGs(p.model, {2}, 0); // c onto a
    EXPECT_EQ(OpsOf(p.list).front(), &p.c);
    EXPECT_LT(p.c.StartIst, p.a.StartIst);
    EXPECT_EQ(redraws, 1);
}

TEST(AGListRows, GroupRowsTheEarliestSelectedAndTheCentringOffset) {
    TwoPages p;
    // Row 1 is b, and its group brings in row 0. c has no group and gives its own row alone.
    EXPECT_EQ(p.model.GroupRows(1), (QList<int>{0, 1})) << "a resource's list picks the group";
    EXPECT_EQ(p.model.GroupRows(2), (QList<int>{2}));
    EXPECT_EQ(p.model.EarliestRow({2, 1, 0}), 0);
    p.c.StartIst = p.a.StartIst;
    // Both start at 6 now, and the row named first in the selection wins, not the upper one in the
    // list.
    EXPECT_EQ(p.model.EarliestRow({2, 0}), 2) << "the first on ties";
    p.model.allocResource = nullptr;
    EXPECT_EQ(p.model.GroupRows(1), (QList<int>{1})) << "not in the group dialog";

    // The expected offset is (row + 1) * rowHeight - listHeight / 2. Row 9 gives 200 - 50 = 150
    // and row 0 gives 20 - 50 = -30; negative values are not cut off. The division drops the
    // remainder: 301 / 2 is 150, so row 4 gives 90 - 150 = -60.
    const struct {
        int row, rowHeight, listHeight, offset;
    } centring[] = {{0, 20, 100, -30}, {9, 20, 100, 150}, {4, 18, 301, -60}};
    for (const auto& c : centring)
        EXPECT_EQ(TviewerAGListModel::CenterScrollOffset(c.row, c.rowHeight, c.listHeight),
                  c.offset);
}

TEST(AGListRows, CellsShowTheRunningNumberAndTheStockStatusColours) {
    ListPlan p;
    TviewerAllocTableInfoList& columns = *p.plan.settings.config.resourceAllocTableInfos;
    columns.AddFromString(QStringLiteral("columnProperty:vepAGRequirementsOnStock"));
    // The running number takes column 0, so the column added last has the index Count(), here 5.
    // The model was built before it was added, so it has to read the columns afresh.
    const int stock = columns.Count();
    EXPECT_EQ(p.model.columnCount(), 1 + columns.Count());
    EXPECT_EQ(p.model.data(p.model.index(2, 0), Qt::DisplayRole).toInt(), 3);
    EXPECT_EQ(p.model.data(p.model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("xa"));
    using S = TviewerDataRequirementOnStockStatus;
    const std::pair<S, TColor> colours[] = {
        {S::vmsOnStock, clGreen}, {S::vmsOtherLocation, clYellow}, {S::vmsShortage, clRed}};
    const int role = TviewerAGListModel::TextColorRole;
    for (const auto& [status, colour] : colours) {
        // Set on the operation directly, without telling the model: the colour is worked out on
        // each request and not kept.
        p.a.BedarfAusLagerGedeckt = status;
        EXPECT_EQ(p.model.data(p.model.index(0, stock), role).value<TColor>(), colour);
    }
    EXPECT_FALSE(p.model.data(p.model.index(0, 1), role).isValid());
    // GetPropText counts the properties from 0 without the running number, so Count() is one past
    // the last and gives an empty text.
    EXPECT_TRUE(p.model.GetPropText(p.a, columns.Count(), TviewerPropertyFormat()).isEmpty());
}

} // namespace

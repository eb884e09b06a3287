// The operation-list frame and the group dialog offscreen: a click on a column head sorts,
// rows picked with the mouse are dropped to re-sequence, a grouped row picks its group, a
// rebuild keeps the column widths, stock-status cells show their colour, and the group dialog takes
// a member out by the Delete key and closes on "Abbrechen". Both leave a picture of themselves in
// the build folder.
#include "ui/opList/listAGsFrame.h"

#include "data/operation/dataGroup.h"
#include "data/resource/dataResource.h"
#include "foundation/properties/columnSpec.h"
#include "session/opList/agListModel.h"
#include "support/backToBackArrange.h"
#include "support/calendarWeek.h"
#include "support/planBuilder.h"
#include "ui/opList/groupEditDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Ops = std::vector<TviewerDataAG*>;

// Four operations of M1 (one order each), d to a from 6:00 on, so that the names sort the
// other way round.
struct FramePlan {
    FramePlan() {
        plan.settings.config.resourceAllocTableInfos->SetDefault();
        int hour = 6;
        // Each operation lasts an hour and starts when the one before it ends: d at 6:00, c at
        // 7:00, b at 8:00 and a at 9:00.
        for (const char* name : {"d", "c", "b", "a"}) {
            TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A-") + name);
            order.ignoreShifts = true;
            TviewerDataAG& operation = plan.build.Operation(QString::fromUtf8(name), order, {&m1});
            operation.name = QStringLiteral("AG ") + name;
            operation.t_e = Hours(1);
            Lay(operation, At(1, hour++));
            ops.push_back(&operation);
        }
        // The model gets a pointer to this list, not a copy, so sorting and dropping in the frame
        // can be read back through Rows(). The list has to live as long as the model uses it.
        rows = QList<TviewerDataAG*>(m1.AGs());
        model.showAGlist = &rows;
    }
    Ops Rows() const { return Ops(rows.cbegin(), rows.cend()); }

    // Declared first because m1 and model are initialised from it, and members are initialised in
    // the order of their declaration.
    PlanFixture plan;
    BackToBackArrange arrange;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    // Keeps the order of creation while rows is rearranged, so the tests can name an operation by
    // a fixed index: 0 is d, 3 is a.
    std::vector<TviewerDataAG*> ops; // d, c, b, a
    QList<TviewerDataAG*> rows;
    TviewerAGListModel model{plan.settings.config, *plan.settings.config.resourceAllocTableInfos};
};

// visualRect gives viewport coordinates, so the click goes to the viewport, not to the table. The
// row has to be in view.
void ClickRow(Tviewer_frame_ListAGs& frame, int row, Qt::KeyboardModifiers keys = {}) {
    const QRect cell = frame.ListAGs->visualRect(frame.ListAGs->model()->index(row, 1));
    QTest::mouseClick(frame.ListAGs->viewport(), Qt::LeftButton, keys, cell.center());
}

// Clicks the middle of the section, away from its edges, where a press would start resizing the
// column.
void ClickHead(Tviewer_frame_ListAGs& frame, int column) {
    QHeaderView* head = frame.ListAGs->horizontalHeader();
    const int x = head->sectionViewportPosition(column) + head->sectionSize(column) / 2;
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, QPoint(x, head->height() / 2));
}

void SavePicture(QWidget& widget, const char* name) {
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(widget.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/") + name));
}

TEST(ListAGsFrame, AHeadClickSortsAndPickedRowsDropBeforeTheTarget) {
    FramePlan p;
    Tviewer_frame_ListAGs frame(p.model);
    frame.resize(1200, 300);
    frame.show();
    // Lets the shown frame lay itself out, since the clicks are aimed by its geometry.
    QCoreApplication::processEvents();
    const Ops& o = p.ops; // d, c, b, a

    ClickHead(frame, 9); // "Arbeitsgang"
    EXPECT_EQ(p.Rows(), (Ops{o[3], o[2], o[1], o[0]}));
    EXPECT_EQ(frame.ListAGs->horizontalHeader()->sortIndicatorSection(), 9);
    EXPECT_EQ(frame.ListAGs->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("lfd. Nr."));

    // Sorted by name the rows are a, b, c, d, so rows 0 and 2 are a and c; Ctrl adds the second to
    // the first.
    ClickRow(frame, 0);
    ClickRow(frame, 2, Qt::ControlModifier);
    EXPECT_EQ(frame.SelectedRows(), (QList<int>{0, 2}));
    // The frame is source and target at once. Taking a and c out of a, b, c, d and putting them
    // before d gives b, a, c, d, so they now stand in rows 1 and 2.
    frame.DropFrom(frame, 3); // a and c before d
    EXPECT_EQ(p.Rows(), (Ops{o[2], o[3], o[1], o[0]}));
    EXPECT_EQ(frame.SelectedRows(), (QList<int>{1, 2})) << "the dropped rows stay picked";
    SavePicture(frame, "operationList.png");
}

TEST(ListAGsFrame, InAResourcesListAGroupedRowPicksItsWholeGroup) {
    FramePlan p;
    // Set before the frame is made; it turns the list into that of a resource, where a click picks
    // the whole group.
    p.model.allocResource = &p.m1;
    p.plan.build.Group(QStringLiteral("G"), {p.ops[1], p.ops[3]});
    Tviewer_frame_ListAGs frame(p.model);
    frame.resize(900, 300);
    frame.show();
    // The list is unsorted: d, c, b, a. Row 1 is c, whose group also holds a in row 3. Row 2 is b,
    // which has no group and is picked alone.
    ClickRow(frame, 1);
    EXPECT_EQ(frame.SelectedRows(), (QList<int>{1, 3}));
    ClickRow(frame, 2);
    EXPECT_EQ(frame.SelectedRows(), (QList<int>{2}));

    frame.ListAGs->setColumnWidth(2, 200);
    p.model.BuildAGlist();
    EXPECT_EQ(frame.ListAGs->columnWidth(2), 200) << "a rebuild keeps the planner's widths";
}

TEST(ListAGsFrame, StockStatusCellsShowTheModelsColourAndOtherCellsTheDefault) {
    FramePlan p;
    TviewerAllocTableInfoList& columns = *p.plan.settings.config.resourceAllocTableInfos;
    columns.AddFromString(QStringLiteral("columnProperty:vepAGRequirementsOnStock"));
    // Column 0 holds the running number, so entry n of the list, counted from 0, is table column n
    // + 1, and the entry just added is column Count().
    const int stock = columns.Count();
    Tviewer_frame_ListAGs frame(p.model);
    const auto* delegate = dynamic_cast<TviewerTextColorDelegate*>(frame.ListAGs->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // Asks the delegate for the colour it would paint with, so no pixels have to be compared.
    const auto textColour = [&](int column) {
        QStyleOptionViewItem option;
        delegate->initStyleOption(&option, p.model.index(0, column));
        return option.palette.color(QPalette::Text);
    };
    p.rows[0]->BedarfAusLagerGedeckt = TviewerDataRequirementOnStockStatus::vmsOnStock;
    EXPECT_EQ(textColour(stock), QColor(Qt::darkGreen));
    EXPECT_EQ(textColour(1), QStyleOptionViewItem().palette.color(QPalette::Text));
}

TEST(GroupEditDialog, DeleteTakesTheSelectedMemberOutAndCancelCloses) {
    FramePlan p;
    TviewerDataGroup& group =
        p.plan.build.Group(QStringLiteral("G"), {p.ops[0], p.ops[1], p.ops[2]});
    Tviewer_groupEdit dialog(group, p.plan.settings.config,
                             *p.plan.settings.config.resourceAllocTableInfos);
    dialog.show();
    // isVisible() says something only because the dialog has been shown; before that it would be
    // false for any control.
    EXPECT_FALSE(dialog.CheckOptSequenceMinSetup->isVisible()) << "no setup optimisation by groups";
    // Three operations of one hour are 180 minutes; with one taken out 120 are left.
    EXPECT_EQ(dialog.LabelProcessingSum->text(), QStringLiteral("180,00"));

    ClickRow(*dialog.frameList, 0);
    QTest::keyClick(dialog.frameList->ListAGs, Qt::Key_Delete);
    EXPECT_EQ(dialog.frameList->ListAGs->model()->rowCount(), 2);
    // The operation itself lives on in the plan; it has only lost its group.
    EXPECT_EQ(p.ops[0]->Group(), nullptr);
    EXPECT_EQ(dialog.LabelProcessingSum->text(), QStringLiteral("120,00")) << "the figures follow";
    QTest::keyClick(dialog.frameList->ListAGs, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialog.frameList->ListAGs->model()->rowCount(), 2) << "not with a shift key";
    SavePicture(dialog, "groupEdit.png");

    QTest::mouseClick(dialog.ButtonCancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace

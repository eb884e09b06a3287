// The group commands in the main window on the sample plan: rows picked in the allocation
// table's list are grouped and stay picked there, and the group is dissolved again from the
// list's first picked row; a click into the resource view makes its selection count again.
#include "data/operation/dataGroup.h"
#include "session/commands.h"
#include "ui/allocation/allocTableWindow.h"
#include "ui/mainwindow/tabs/mainAllocTable.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/opList/listAGsFrame.h"
#include "ui/sampleMainWindow.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

void ClickRow(Tviewer_frame_ListAGs& frame, int row, Qt::KeyboardModifiers keys = {}) {
    const QRect cell = frame.ListAGs->visualRect(frame.ListAGs->model()->index(row, 1));
    QTest::mouseClick(frame.ListAGs->viewport(), Qt::LeftButton, keys, cell.center());
}

TEST(GroupCommandsWindow, RowsPickedInTheAllocationTableAreGroupedAndDissolvedAgain) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    sample.window.resize(1600, 900);
    sample.window.show();
    Tviewer_Anzeige_generic& resources = sample.window.viewTabs().resourceFrame();
    const TviewerChartLine* line = nullptr;
    for (int index = 0; index < resources.Chart()->lines.Count() && !line; ++index) {
        const auto* candidate =
            static_cast<const TviewerChartLineRessource*>(resources.Chart()->lines[index]);
        if (candidate->origRessource && candidate->origRessource->AGs().size() >= 3)
            line = candidate;
    }
    ASSERT_TRUE(line);
    ASSERT_TRUE(sample.window.allocTable().TitleDoubleClick(resources, *line));
    Tviewer_formAllocTable& table = *sample.window.allocTable().form();
    Tviewer_frame_ListAGs& list = *table.Frame(table.PageResources->currentIndex()).frameListAGs;
    ASSERT_GE(list.ListAGs->model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        ASSERT_EQ(list.Model().Operation(row)->Group(), nullptr) << "a plan without groups here";
    const int groups = sample.window.objects().data().Gruppen->Count();

    ClickRow(list, 1);
    ClickRow(list, 2, Qt::ControlModifier);
    EXPECT_EQ(sample.window.commandRunner().Run(QStringLiteral("MenuItemResGroupAG")),
              TviewerCommandOutcome::done);
    ASSERT_EQ(sample.window.objects().data().Gruppen->Count(), groups + 1);
    const TviewerDataGroup* group = list.Model().Operation(1)->Group();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->members().size(), 2);
    EXPECT_EQ(list.SelectedRows(), list.Model().SelectItemsForGroup(*group));

    EXPECT_EQ(sample.window.commandRunner().Run(QStringLiteral("MenuItemResGroupRemoveAG")),
              TviewerCommandOutcome::done);
    EXPECT_EQ(sample.window.objects().data().Gruppen->Count(), groups) << "a group of two goes";

    // A click into the resource view makes its (empty) selection the one the commands use.
    ClickRow(list, 0);
    QTest::mousePress(resources.PaintMain(), Qt::RightButton, {}, QPoint(2, 2));
    QTest::mouseRelease(resources.PaintMain(), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(sample.window.commandRunner().Run(QStringLiteral("MenuItemResGroupAG")),
              TviewerCommandOutcome::refused);
}

} // namespace

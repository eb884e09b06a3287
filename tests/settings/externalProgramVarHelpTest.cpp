// The window of the variables an external program's parameters may use: its groups, and the
// double click that hands a variable back.

#include "settings/externalProgramVarHelp.h"

#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(ExternalProgramVarHelpTest, FiveGroupsWithoutTheUserDefinedValues) {
    const std::vector<TviewerProgramVariableGroup> groups = ProgramVariableGroups();
    std::vector<std::size_t> counts;
    for (const TviewerProgramVariableGroup& group : groups)
        counts.push_back(group.variables.size());
    // The last three counts equal those of the property dialog's lists: 60 for operations, 77 for
    // orders and 25 for resources.
    EXPECT_EQ(counts, (std::vector<std::size_t>{8, 3, 60, 77, 25}));
    EXPECT_EQ(groups[0].caption, u"Konfigurations-Variablen");
    EXPECT_EQ(groups[1].variables.front().name, u"vepAG_<name>");
    for (const TviewerProgramVariableGroup& group : groups)
        for (const TviewerProgramVariable& variable : group.variables) {
            // Without its first letter the word matches both "UserDefined" and "userDefined".
            EXPECT_FALSE(variable.name.contains(u"serDefined")) << variable.name.toStdString();
            EXPECT_FALSE(variable.description.isEmpty()) << variable.name.toStdString();
        }
}

TEST(ExternalProgramVarHelpTest, ADoubleClickOnAVariableHandsItBackAndOnAGroupDoesNothing) {
    Tviewer_ExternalProgramVarHelp window;
    window.show();
    QTreeWidget& list = *window.ListVars;
    ASSERT_EQ(list.topLevelItemCount(), 5);

    QTreeWidgetItem* group = list.topLevelItem(1);
    list.setCurrentItem(group);
    // The signal is emitted directly, so no mouse position is needed; the current item is set
    // first, as a real double click would do.
    Q_EMIT list.itemDoubleClicked(group, 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.selectedVarName.isEmpty());

    QTreeWidgetItem* variable = group->child(0);
    list.setCurrentItem(variable);
    Q_EMIT list.itemDoubleClicked(variable, 0);
    // The percent sign is put in front on the way back; the variable's own name does not have it.
    EXPECT_EQ(window.selectedVarName, u"%vepAG_<name>");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());

    // Accepting has hidden the window. It is shown again for the picture, and closing it by the
    // button must then replace the earlier Accepted by Rejected.
    window.show();
    QDir().mkpath(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER));
    window.grab().save(QDir(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER)).filePath(
        QStringLiteral("externalProgramVarHelp.png")));
    window.ButtonClose->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

} // namespace

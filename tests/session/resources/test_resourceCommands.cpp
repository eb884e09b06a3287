// The registered commands on resources: what they act on, when they are offered, and that they
// run through the runner.

#include "data/resource/dataResource.h"
#include "resourcePlan.h"
#include "session/commands.h"
#include "session/resources/resourceCommands.h"

#include <gtest/gtest.h>

namespace {

// Takes the place of the window behind the command runner. It keeps the refreshes in the order
// they were asked for, so a test can see what a command wants redrawn and how often; cursor and
// state changes are ignored.
class NoWindow final : public TviewerCommandHost {
public:
    void SetWaitCursor(bool) override {}
    void RefreshAfterCommand(TviewerViewRefresh what) override { refreshes.append(what); }
    void CommandStatesChanged() override {}
    QList<TviewerViewRefresh> refreshes;
};

// Adds the real commands, registry and runner to the resource plan. The member order matters: the
// runner is built from the registry, the busy state and the view and must come after them, and the
// constructor body registers the commands once the members exist.
struct CommandPlan : ResourcePlan {
    CommandPlan() { commands.Register(registry); }

    // The result of Find is dereferenced unchecked, so a mistyped id crashes the test instead of
    // failing it. Use registered ids only.
    bool Enabled(const char* id) { return runner.Enabled(*registry.Find(id)); }

    // The resource list is fetched through a function at the time a command needs it, so the
    // commands do not hold on to a pointer of their own.
    TviewerResourceCommands commands{window, [this] { return fixture.data.Ressourcen.get(); }};
    TviewerCommandRegistry registry;
    TviewerBusyState busy;
    NoWindow view;
    TviewerCommandRunner runner{registry, busy, view};
};

} // namespace

TEST(ResourceCommands, EveryMenuIdIsRegisteredAndTheSubmenusHoldAllButTheOverlap) {
    CommandPlan p;
    const QStringList contextIds =
        TviewerResourceCommands::TitleMenuIds() + TviewerResourceCommands::DayMenuIds();
    for (const QString& id : contextIds)
        EXPECT_TRUE(p.registry.Find(id)) << id.toStdString();
    QStringList ungrouped = contextIds;
    // Removing an id must yield exactly 1: a second submenu with the same id would find nothing
    // left and yield 0, and an id listed twice in the menus would yield 2. What remains afterwards
    // belongs to no submenu.
    for (const TviewerContextSubmenu& submenu : TviewerResourceCommands::Submenus())
        for (const QString& id : submenu.ids)
            EXPECT_EQ(ungrouped.removeAll(id), 1) << id.toStdString();
    EXPECT_EQ(ungrouped, QStringList({"Zulssigeberlappungndern1"}));
}

// A date of 0 stands for no day under the mouse and switches off the day commands alone. A missing
// line or mere read rights switch off both kinds, even with a valid day.
TEST(ResourceCommands, ResourceCommandsNeedALineAndWriteRightsDayCommandsADayToo) {
    const struct {
        const char* name;
        bool line;
        TviewerUserRights rights;
        TDateTime day;
        bool resourceCommands, dayCommands;
    } cases[] = {
        {"a writable line on a day", true, TviewerUserRights::vurWrite, At(0, 9), true, true},
        {"no day under the mouse", true, TviewerUserRights::vurWrite, 0, true, false},
        {"read rights only", true, TviewerUserRights::vurRead, At(0, 9), false, false},
        {"no line", false, TviewerUserRights::vurWrite, At(0, 9), false, false},
    };
    for (const auto& c : cases) {
        CommandPlan p;
        p.m1.userRights = c.rights;
        p.window.popupResource = c.line ? &p.m1 : nullptr;
        p.window.popupMouseDate = c.day;
        for (const QString& id : TviewerResourceCommands::TitleMenuIds())
            EXPECT_EQ(p.Enabled(qPrintable(id)), c.resourceCommands)
                << c.name << " " << qPrintable(id);
        EXPECT_EQ(p.Enabled("ZeitlicheVerfgbarkeitsetzen1"), c.dayCommands) << c.name;
        EXPECT_EQ(p.Enabled("VolumenKapazittsstellensetzen1"), c.dayCommands) << c.name;
    }
}

TEST(ResourceCommands, VolumeTakeOverIsOfferedForVolumeResourcesOnly) {
    CommandPlan p;
    // The day is set first, so the missing offer can only be due to the kind of capacity.
    p.window.popupMouseDate = At(0, 9);
    EXPECT_FALSE(p.Enabled("VolumenKapazittsstellenvonanderenRessourcenbernehmen1"));
    p.m1.capaType = TRessourceCapacityType::rctVolumeBased;
    EXPECT_TRUE(p.Enabled("VolumenKapazittsstellenvonanderenRessourcenbernehmen1"));
}

TEST(ResourceCommands, CapacityKindActsOnThePopupLineAndShowsItsKind) {
    CommandPlan p;
    const TviewerCommand& volume = *p.registry.Find("MenuItemCapaTypeVolume");
    EXPECT_FALSE(volume.checked());

    EXPECT_EQ(p.runner.Run("MenuItemCapaTypeVolume"), TviewerCommandOutcome::done);

    EXPECT_EQ(p.m1.capaType, TRessourceCapacityType::rctVolumeBased);
    // M2 keeps its kind, which shows that the command reaches the popup line and not the other
    // lines in view.
    EXPECT_EQ(p.m2.capaType, TRessourceCapacityType::rctLimitedCapacity);
    EXPECT_TRUE(volume.checked());
    // Here the function itself is tested, not its result: this command has none, so there is
    // nothing to call for a check mark.
    EXPECT_FALSE(p.registry.Find("MenuItemCapaTypeOriginal")->checked) << "no check mark";
    EXPECT_EQ(p.view.refreshes, QList<TviewerViewRefresh>({TviewerViewRefresh::views}));
}

TEST(ResourceCommands, AllResourcesUnlimitedTogglesAndRestoresTheImportedKinds) {
    CommandPlan p;
    // M2 was imported as volume-based, while M1 gets that kind by hand and keeps its limited
    // imported one. The two look alike now and differ only in what switching back restores.
    p.m2.importedCapaType = p.m2.capaType = TRessourceCapacityType::rctVolumeBased;
    p.m1.capaType = TRessourceCapacityType::rctVolumeBased; // changed by hand before

    p.runner.Run("MenuItemAllResourcesUnlimited");
    EXPECT_TRUE(p.registry.Find("MenuItemAllResourcesUnlimited")->checked());
    for (const TviewerDataRessource* resource : *p.fixture.data.Ressourcen)
        EXPECT_EQ(resource->capaType, TRessourceCapacityType::rctUnlimitedCapacity);

    p.runner.Run("MenuItemAllResourcesUnlimited");
    EXPECT_FALSE(p.registry.Find("MenuItemAllResourcesUnlimited")->checked());
    // Switching back returns to the imported kind, not to the one before the command, so the
    // change made by hand on M1 is lost.
    EXPECT_EQ(p.m1.capaType, TRessourceCapacityType::rctLimitedCapacity);
    EXPECT_EQ(p.m2.capaType, TRessourceCapacityType::rctVolumeBased);
}

TEST(ResourceCommands, GroupAssignmentRebuildsTheResourceLinesWhateverTheAnswer) {
    CommandPlan p;
    // No answer is scripted, so the dialog counts as cancelled. The lines are rebuilt all the
    // same, and M1 stays under G1.
    p.runner.Run("MenuItemChnageResGroup"); // "Abbrechen"
    EXPECT_EQ(p.window.rebuilds, 1);
    EXPECT_EQ(p.m1.upperRes(), &p.g1);
}

TEST(ResourceCommands, DayCommandsActOnThePopupDate) {
    CommandPlan p;
    ScriptedDialogs dialogs;
    // The popup date is Tuesday and the entry one hour, so Tuesday goes from 8 to 9 hours while
    // Monday keeps its 8.
    p.window.popupMouseDate = At(1, 9);
    dialogs.AnswerInputQuery(true, "1");

    p.runner.Run("ZeitlicheVerfgbarkeitsetzen1");

    EXPECT_NEAR(p.DayHours(p.m1, At(1, 0)), 9, 1e-6);
    EXPECT_NEAR(p.DayHours(p.m1, At(0, 0)), 8, 1e-6);
}

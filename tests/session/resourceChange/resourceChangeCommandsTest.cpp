// The resource-change commands on the operation under the context menu: the permission radio
// items, and the rights that every command asks for, so that a shortcut cannot bypass them.
#include "session/resourceChange/resourceChangeCommands.h"

#include "session/busyState.h"
#include "session/commands.h"
#include "session/external/popupObjects.h"
#include "session/resourceChange/resourceChangePlan.h"

#include <gtest/gtest.h>

namespace {

struct NoWindow final : TviewerCommandHost {
    void SetWaitCursor(bool) override {}
    void RefreshAfterCommand(TviewerViewRefresh) override {}
    void CommandStatesChanged() override {}
};

// Plays the context menu's target. It starts without an operation, and tests set one after the
// commands are registered, so the commands have to ask for it each time and not remember it.
struct ClickedOperation final : TviewerPopupObjects {
    TviewerDataAG* PopupOperation() const override { return operation; }
    TviewerDataProzess* PopupLineProcess() const override { return nullptr; }
    TviewerDataRessource* PopupLineResource() const override { return nullptr; }
    TviewerDataAG* operation = nullptr;
};

struct CommandsFixture : ResourceChangePlan {
    // The base class is complete at this point, and registry and popup are built before the body
    // runs, so the commands can be bound to all three.
    CommandsFixture() { RegisterResourceChangeCommands(registry, change, popup); }

    ClickedOperation popup;
    TviewerCommandRegistry registry;
    TviewerBusyState busy;
    NoWindow window;
    TviewerCommandRunner runner{registry, busy, window};
};

TEST(ResourceChangeCommands, EachPermissionItemSetsItsValueAndShowsIt) {
    CommandsFixture f;
    f.popup.operation = &f.a;
    using enum TviewerChangeResource;
    // Matched to the ids by position, so the order here has to be that of
    // ResourceChangePermissionIds. The operation starts with vcrRelatedResources, so the first run
    // sets the value it already has and must still report done.
    const TviewerChangeResource values[] = {vcrRelatedResources, vcrNever, vcrAlways,
                                            vcrRelatedManualOnly, vcrAltResList};
    const QStringList ids = ResourceChangePermissionIds();
    ASSERT_EQ(ids.size(), 5);
    for (int index = 0; index < ids.size(); ++index) {
        EXPECT_EQ(f.runner.Run(ids[index]), TviewerCommandOutcome::done);
        EXPECT_EQ(f.a.allowChangeResource, values[index]) << ids[index].toStdString();
        // All five items are looked at after each run, because setting one must also take the mark
        // off the one before.
        for (const QString& id : ids)
            EXPECT_EQ(f.registry.Find(id)->checked(), id == ids[index]) << id.toStdString();
    }
}

TEST(ResourceChangeCommands, NeedAnOperationTheUserMayChange) {
    CommandsFixture f;
    QStringList ids = ResourceChangePermissionIds();
    ids << showAllAltResourcesId << orderShowAltResourcesId;
    // Captures by reference and asks the runner anew at each call, so the same lambda measures the
    // effect of every change to the popup and the rights below.
    const auto enabledCount = [&f, &ids] {
        return std::count_if(ids.begin(), ids.end(), [&f](const QString& id) {
            return f.runner.Enabled(*f.registry.Find(id));
        });
    };
    EXPECT_EQ(enabledCount(), 0) << "no operation under the menu";
    f.popup.operation = &f.a;
    EXPECT_EQ(enabledCount(), ids.size());
    f.a.userRights = TviewerUserRights::vurRead;
    EXPECT_EQ(enabledCount(), 0);
    // Run is called directly, as a shortcut would do it. This item would set vcrNever; the value
    // staying at vcrRelatedResources shows that the refusal comes before the change.
    EXPECT_EQ(f.runner.Run(ResourceChangePermissionIds().at(1)), TviewerCommandOutcome::refused);
    EXPECT_EQ(f.a.allowChangeResource, TviewerChangeResource::vcrRelatedResources);
}

TEST(ResourceChangeCommands, FormcombinationsOnlyForAnOperationThatChangesByThem) {
    CommandsFixture f;
    f.popup.operation = &f.a;
    // The operation is there and may be changed, but it still has vcrRelatedResources, so its kind
    // of change alone keeps the command disabled.
    const TviewerCommand& command = *f.registry.Find(showFormcombinationsId);
    EXPECT_FALSE(f.runner.Enabled(command));
    f.a.allowChangeResource = TviewerChangeResource::vcrFormCombination;
    EXPECT_TRUE(f.runner.Enabled(command));
    EXPECT_EQ(f.runner.Run(showFormcombinationsId), TviewerCommandOutcome::done);
    // The host answers without a choice, so the command counts as done after the question and no
    // redraw follows.
    EXPECT_EQ(f.host.calls, (QStringList{"choose form combination"}));
}

} // namespace

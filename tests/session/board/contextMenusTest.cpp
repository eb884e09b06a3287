/*
 * Checks how a context menu is built from three sources: the entries listed for a spot, the
 * registered commands, and the state of the runner. A fixture sets up a registry and two small
 * menus, and the menu is written as a list of short strings to compare with a table. Rights decide
 * whether an entry appears at all; running work only disables what appears.
 */
#include "session/board/contextMenus.h"

#include "session/busyState.h"

#include <gtest/gtest.h>

namespace {

// The runner needs a host, but these tests only build menus and never look at what the host is
// told, so the callbacks do nothing.
struct NoHost final : TviewerCommandHost {
    void SetWaitCursor(bool) override {}
    void RefreshAfterCommand(TviewerViewRefresh) override {}
    void CommandStatesChanged() override {}
};

// A registry with a reading command, a writing one, one with a check mark, and the menus of a
// bar and a title.
struct MenuFixture {
    TviewerCommandRegistry registry;
    TviewerBusyState busy;
    NoHost host;
    // Built from the three members above, so it has to be declared after them.
    TviewerCommandRunner runner{registry, busy, host};
    TviewerContextMenus menus;

    MenuFixture() {
        registry.Register(
            {.id = "Info", .caption = "Alle Informationen zum Arbeitsgang anzeigen", .run = [] {}});
        registry.Register(
            {.id = "Fix", .caption = "AG fixieren", .checked = [] { return true; }, .run = [] {}});
        registry.Register({.id = "Today", .caption = "heute", .run = [] {}});
        menus.Add(TviewerMenuTarget::resourceBar, "Info");
        // The write right hides the entry from everyone else: with vurRead and also with
        // vurBlockWrite, "Fix" is missing from the menu.
        menus.Add(TviewerMenuTarget::resourceBar, "Fix", TviewerMenuRight::write);
        menus.AddSeparator(TviewerMenuTarget::resourceBar);
        menus.Add(TviewerMenuTarget::resourceBar, "Today");
        // No command has this id. The entry is left out without an error, so a menu may name a
        // command that is not registered.
        menus.Add(TviewerMenuTarget::resourceBar, "NotRegistered");
        // The title's only command stands between two separators, and both have to vanish from the
        // menu.
        menus.AddSeparator(TviewerMenuTarget::resourceTitle);
        menus.Add(TviewerMenuTarget::resourceTitle, "Today");
        menus.AddSeparator(TviewerMenuTarget::resourceTitle);
    }

    // The menu as "id" or "-", with "!" for a disabled and "*" for a checked item.
    QStringList Menu(TviewerMenuTarget target, TviewerUserRights rights) const {
        QStringList shown;
        for (const TviewerMenuItem& item :
             BuildContextMenu(menus, target, registry, runner, rights, QString())) {
            if (item.IsSeparator()) {
                shown << "-";
                continue;
            }
            shown << item.commandId + (item.enabled ? "" : "!") + (item.checked ? "*" : "");
        }
        return shown;
    }
};

} // namespace

TEST(ContextMenus, EntriesFollowTheSpotTheRightsAndTheBusyState) {
    // In the busy row all commands stay listed but disabled, and the check mark is kept. A spot
    // without entries gives an empty list.
    const struct {
        const char* name;
        TviewerMenuTarget target;
        TviewerUserRights rights;
        bool busy;
        QStringList menu;
    } cases[] = {
        {"bar, write, idle",
         TviewerMenuTarget::resourceBar,
         TviewerUserRights::vurWrite,
         false,
         {"Info", "Fix*", "-", "Today"}},
        {"bar, read only",
         TviewerMenuTarget::resourceBar,
         TviewerUserRights::vurRead,
         false,
         {"Info", "-", "Today"}},
        {"bar, block write",
         TviewerMenuTarget::resourceBar,
         TviewerUserRights::vurBlockWrite,
         false,
         {"Info", "-", "Today"}},
        {"bar, busy",
         TviewerMenuTarget::resourceBar,
         TviewerUserRights::vurWrite,
         true,
         {"Info!", "Fix!*", "-", "Today!"}},
        // Separators never lead, trail or double.
        {"title", TviewerMenuTarget::resourceTitle, TviewerUserRights::vurWrite, false, {"Today"}},
        {"nothing listed", TviewerMenuTarget::orderEmpty, TviewerUserRights::vurWrite, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFixture fixture;
        // The scope exists only in the busy row. It is declared after the fixture, so it ends
        // before the busy state it refers to is destroyed.
        std::optional<TviewerBusyScope> work;
        if (c.busy)
            work.emplace(fixture.busy, TviewerBusyWork::simulationRun);
        EXPECT_EQ(fixture.Menu(c.target, c.rights), c.menu);
    }
}

TEST(ContextMenus, AnotherPartAddsItsCommandWithOneLineAndTheErpNameFillsItsCaption) {
    MenuFixture fixture;
    // Registered after the fixture is complete. The menu is put together at the call, so the late
    // entry is found, and it comes last because entries keep the order in which they were added.
    fixture.registry.Register(
        {.id = "ShowInERP", .caption = "Arbeitsgang in %1 anzeigen", .run = [] {}});
    fixture.menus.Add(TviewerMenuTarget::resourceBar, "ShowInERP");
    const QList<TviewerMenuItem> items =
        BuildContextMenu(fixture.menus, TviewerMenuTarget::resourceBar, fixture.registry,
                         fixture.runner, TviewerUserRights::vurWrite, QStringLiteral("abas"));
    // first() and last() must not be called on an empty list, so the test stops here if nothing
    // was built.
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.last().commandId, "ShowInERP");
    EXPECT_EQ(items.last().caption, "Arbeitsgang in abas anzeigen");
    // Captions without a place for the name stay as they are.
    EXPECT_EQ(items.first().caption, "Alle Informationen zum Arbeitsgang anzeigen");
}

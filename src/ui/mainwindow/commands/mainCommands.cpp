// The main window's commands: each registered once with its id, caption, shortcut and enabled
// rule; the menus, the tool bar and the shortcuts are built from them, and every one runs
// through the command runner.

#include "data/data.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/mainObjects.h"
#include "settings/settingsCommand.h"
#include "ui/board/board.h"
#include "ui/display/mainDisplay.h"
#include "ui/filter/mainFilter.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/commands/mainPasses.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/mainwindow/tabs/zoomBack.h"
#include "ui/menus/mainMenus.h"
#include "ui/print/printCommands.h"
#include "ui/print/printerChoice.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/customerTab.h"
#include "views/resource/chartRessource.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

// Has to run before CreateMenus, because CommandAction looks up each id in the registry and
// asserts that it is there. Registering only stores functions: the lambdas capture the window and
// reach its members when a command runs.
void Tviewer_main::RegisterCommands() {
    TviewerCommandRegistry& r = commands_;
    r.Register({.id = "Importieren1", .caption = TranslateLater("Öffnen..."), .run = [this] {
                    Importieren1Click();
                }});
    r.Register({.id = "MenuItemImportNavision",
                .caption = TranslateLater("Dynamics NAV-Datenbank-Import"),
                .run = [this] { MenuItemImportNavisionClick(); }});
    r.Register({.id = "Schlieen1", .caption = TranslateLater("Schließen"), .run = [this] {
                    Schlieen1Click();
                }});
    // The full export, the NAV write-back and the export of the orders chosen for it.
    const struct {
        const char* id;
        const char* caption;
        TviewerExportCommand command;
    } exports[] = {
        {"MenuItemStandardExport", TranslateLater("Exportieren"),
         TviewerExportCommand::MenuItemStandardExport},
        {"MenuItemExportNavision", TranslateLater("Dynamics NAV-Datenbank-Export"),
         TviewerExportCommand::MenuItemExportNavision},
        {"MenuItemExportSelect", TranslateLater("Export durchführen..."),
         TviewerExportCommand::MenuItemExportSelect},
    };
    for (const auto& entry : exports) {
        // The command value is copied into the lambda because the table is a local array that is
        // gone by the time a command runs. The row "MenuItemExportNavision", for example, leaves
        // behind a lambda holding TviewerExportCommand::MenuItemExportNavision, and the three rows
        // share one handler that tells them apart by this value.
        const TviewerExportCommand command = entry.command;
        r.Register({.id = QString::fromLatin1(entry.id),
                    .caption = entry.caption,
                    .run = [this, command] { session_->MenuItemStandardExportClick(command); }});
    }
    r.Register({.id = "MenuItemChangeUser",
                .caption = TranslateLater("Benutzer wechseln..."),
                .run = [this] { MenuItemChangeUserClick(); }});
    // QWidget::close() sends the window a close event instead of ending the program outright, so a
    // handler that ignores the event keeps the window open.
    r.Register({.id = "Programmbeenden1",
                .caption = TranslateLater("Programm beenden"),
                .run = [this] { close(); }});

    tabs_->RegisterCommands(r);
    tabs_->chartTabs().RegisterCommands(r);
    tabs_->customerTab().RegisterCommands(r);
    simulation_->RegisterCommands(r);
    zoom_->RegisterCommands(r);
    RegisterWorkCancelCommand(r);
    mainFilter_->RegisterCommands(r);
    mainDisplay_->RegisterCommands(r);
    externalLinks_->RegisterCommands();
    passes_->RegisterCommands();
    // The print commands get functions instead of objects, so the data, configuration and
    // allocation choice are fetched when asked for. The written return types matter: without them
    // the lambdas would return copies of the data and the configuration instead of references.
    RegisterPrintCommands(
        r, {.data = [this]() -> TviewerData& { return objects().data(); },
            .config = [this]() -> const TConfig& { return objects().config(); },
            .window = this,
            .choosePrinter = [this] { return ChoosePrinter(this); },
            .allocationChoice =
                [this] { return tabs_->chartTabs().allocationTab().AllocationChoice(); },
            .simulationStart =
                [this] { return tabs_->chartTabs().allocationTab().SimulationStart(); }});
    // The settings command gets the mutable configuration, where printing gets a const one. Its
    // menu functions dereference menus_, which CreateMenus fills after registration, so they must
    // not be called before the menus exist.
    RegisterSettingsCommand(
        r, {.config = [this]() -> TConfig& { return objects().mutableConfig(); },
            .viewerConfigProperties = [this]() -> TviewerConfigProperties& {
                return objects().viewerConfigProperties();
            },
            .menus = {.list = [this]() -> TviewerConfigMenuList& { return menus_->menuConfig(); },
                      .reservedShortCuts = [this] { return menus_->ReservedShortCuts(); },
                      .stored = [this] { ApplyMenuConfig(); }},
            .window = this,
            .applySettings =
                [this](const TviewerSettingsChanges& changes) { ApplySettings(changes); }});
    // The extension is optional; when there is one, it registers after the window's own parts.
    if (extension_)
        extension_->RegisterCommands(r);
}

// Build comes before the Bind calls, since these fetch their menus by id from what was built. The
// closing loop makes an action for every command with a shortcut; one that a menu has already
// asked for is simply found again in actions_.
void Tviewer_main::CreateMenus() {
    menus_ = std::make_unique<TviewerMainMenus>(TviewerMainMenusContext{
        .registry = &commands_,
        .config = &objects().config(),
        .actionFor = [this](const QString& id) { return CommandAction(id); },
        .aboutToShow = [this] { UpdateCommandStates(); }});
    menus_->Build(*menuBar(), mainDisplay_->MenuIdLists());
    mainFilter_->BindTemplateMenu(*menus_->Menu(QStringLiteral("MenuFilterVorlage")));
    mainDisplay_->BindHighlightMenu(menus_->Menu(QStringLiteral("MenuItemHighlight")));
    externalLinks_->BindSchemeMenu(*menus_->Menu(QStringLiteral("MenuExportScheme")));
    // The commands reached only by their shortcut.
    for (const TviewerCommand& command : commands_.commands())
        if (!command.shortcut.isEmpty())
            CommandAction(command.id);
}

// Keeps one action per command id, made on the first request. A menu and a tool bar asking for
// "Importieren1" therefore get the same QAction and share its enabled state, check mark and
// shortcut.
QAction* Tviewer_main::CommandAction(const QString& id) {
    if (const auto found = actions_.find(id); found != actions_.end())
        return found->second;
    const TviewerCommand* command = commands_.Find(id);
    Q_ASSERT(command);
    auto* action = new QAction(Translate(QString::fromUtf8(command->caption)), this);
    action->setObjectName(id);
    action->setShortcut(QKeySequence(command->shortcut, QKeySequence::PortableText));
    // A command is checkable exactly when it has a checked function; UpdateCommandStates tests for
    // the same function before calling it.
    action->setCheckable(bool(command->checked));
    // The lambda keeps the id and not the command pointer, so the action does not depend on where
    // the registry stores the entry.
    connect(action, &QAction::triggered, this, [this, id] { runner_->Run(id); });
    // Attaching the action to the window lets its shortcut work even when no menu or tool bar
    // contains it.
    addAction(action);
    // The action has to be in the map before the update below, which walks the map and so gives
    // the new action its first enabled and checked state.
    actions_.emplace(id, action);
    UpdateCommandStates();
    return action;
}

void Tviewer_main::UpdateCommandStates() {
    for (const auto& [id, action] : actions_) {
        // Dereferenced without a test because CommandAction lets an id into the map only after
        // finding its command; a registered command must therefore stay in the registry.
        const TviewerCommand& command = *commands_.Find(id);
        action->setEnabled(runner_->Enabled(command));
        // setChecked does not emit triggered, so bringing the check mark up to date does not run
        // the command.
        if (command.checked)
            action->setChecked(command.checked());
    }
}

// Tabs and zoom are switched as a whole, while the actions are not: each one gets its state from
// the runner, which decides command by command.
void Tviewer_main::BusyChanged(bool busy) {
    tabs_->setEnabled(!busy);
    zoom_->SetEnabled(!busy);
    UpdateCommandStates();
}

void Tviewer_main::SetWaitCursor(bool on) {
    // Qt keeps override cursors on a stack, so each call with true needs its own call with false:
    // after two with true, a single false still leaves the wait cursor showing.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Tviewer_main::RefreshAfterCommand(TviewerViewRefresh what) {
    if (what == TviewerViewRefresh::views)
        tabs_->RefreshViews();
    // Whatever the command changed, the information areas show the plan as it is now.
    tabs_->RefreshInfoAreas();
}

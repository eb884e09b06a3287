#pragma once
// The program's commands. Every menu item, tool-bar button, shortcut and context-menu entry is a
// command registered here with a stable id (the program's own name of the menu item or
// handler; the menu customisation stores these ids), a caption (a translation message id), an
// optional shortcut and an enabled rule. The windows build their menus, tool bars and shortcuts
// from the registry, and every command runs through the one TviewerCommandRunner.
//
// The runner owns what every command has in common: it refuses a command while work holds the
// plan (the busy state) unless the command cancels that work, shows the wait cursor and the
// status window as one scope, catches the program's failures at the command's boundary (a
// message box through the dialog service and a log line; the plan stays as the failure left
// it) and refreshes the views the command names.

#include "session/busyState.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

// The views a command brings up to date after it ran.
enum class TviewerViewRefresh { none, views };

struct TviewerCommand {
    QString id{};
    const char* caption = nullptr; // message id, shown through Translate
    QString shortcut{};            // portable key text such as "Ctrl+R"; empty: none
    // The command's own rule; empty: always enabled. The busy state is checked by the runner.
    std::function<bool()> enabled{};
    // For a command shown with a check mark: whether it is checked; empty: no check mark.
    std::function<bool()> checked{};
    std::function<void()> run{};
    // Cancelling the running work: the one kind of command open while the plan is busy.
    bool cancelsWork = false;
    bool waitCursor = false;
    bool statusWindow = false; // the status window shows while the command runs
    TviewerViewRefresh refresh = TviewerViewRefresh::none;
    // A caption made each time it shows (a property's name in the planner's language); empty:
    // the caption's translation.
    std::function<QString()> captionText{};
    // Whether the program shows the command in its menus and tool bars by the settings (the
    // ERP in use, the debug mode); empty: always. The window's action of a hidden command
    // takes no shortcut either.
    std::function<bool()> visible{};
};

// The caption as it shows now: captionText's, else the caption's translation, with the ERP's
// name in place of "%1".
QString CommandCaption(const TviewerCommand& command, const QString& erpName);
// Whether menus show the command.
inline bool CommandVisible(const TviewerCommand& command) {
    return !command.visible || command.visible();
}

class TviewerCommandRegistry {
public:
    // Raises EInvalidOperation when the id is empty or taken, or the command has no run
    // function.
    void Register(TviewerCommand command);
    // nullptr when no command has the id. O(1): the windows look a command up for every menu
    // item and action they make and for every state update.
    const TviewerCommand* Find(const QString& id) const;
    // Gives a registered command its visibility rule; nothing when no command has the id.
    void SetVisibleRule(const QString& id, std::function<bool()> visible);
    // In the order of registration.
    const std::vector<TviewerCommand>& commands() const { return commands_; }

private:
    std::vector<TviewerCommand> commands_;
    QHash<QString, std::size_t> indexById_; // commands_ is only appended to
};

// Registers "Abbrechen" (ButtonCancel), the status window's cancel button: the one command
// open while work holds the plan; it cancels the work the status window shows.
void RegisterWorkCancelCommand(TviewerCommandRegistry& registry);

// What the runner needs of the window.
class TviewerCommandHost {
public:
    virtual ~TviewerCommandHost() = default;
    virtual void SetWaitCursor(bool on) = 0;
    virtual void RefreshAfterCommand(TviewerViewRefresh what) = 0;
    // The commands' enabled and checked states may have changed.
    virtual void CommandStatesChanged() = 0;
};

enum class TviewerCommandOutcome { done, refused, failed };

class TviewerCommandRunner {
public:
    TviewerCommandRunner(const TviewerCommandRegistry& registry, const TviewerBusyState& busy,
                         TviewerCommandHost& host)
        : registry_(registry), busy_(busy), host_(host) {}

    // Refused while the plan is busy, unless the command cancels the work; else its own rule.
    bool Enabled(const TviewerCommand& command) const;
    // Runs the command with the id; refused when there is none or it is not enabled.
    TviewerCommandOutcome Run(const QString& id);

private:
    // The command and the views' refresh after it between the wait cursor and the status
    // window; the failure's text, if any (the views are then left as they are).
    std::optional<QString> RunGuarded(const TviewerCommand& command);

    const TviewerCommandRegistry& registry_;
    const TviewerBusyState& busy_;
    TviewerCommandHost& host_;
};

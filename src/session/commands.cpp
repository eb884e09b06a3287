/*
 * Stores the commands, finds them by id and runs them under common rules. A run looks the command
 * up, checks the busy state and the command's own rule, executes it and refreshes the views inside
 * one guarded scope, then reports a failure and lets the host update the command states. The
 * runner only reads the busy state; the work itself has to set it.
 */
#include "session/commands.h"

#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <utility>

void TviewerCommandRegistry::Register(TviewerCommand command) {
    if (command.id.isEmpty() || !command.run || Find(command.id))
        throw EInvalidOperation(
            QStringLiteral("The command \"%1\" is registered twice or incomplete.")
                .arg(command.id));
    // The size before the append is the new command's position, so the index must be stored before
    // push_back.
    indexById_.insert(command.id, commands_.size());
    commands_.push_back(std::move(command));
}

const TviewerCommand* TviewerCommandRegistry::Find(const QString& id) const {
    const auto found = indexById_.constFind(id);
    // The pointer leads into the vector, and a later Register may move its elements. Don't keep it
    // across registrations, and don't register commands from within a running one.
    return found == indexById_.cend() ? nullptr : &commands_[*found];
}

void TviewerCommandRegistry::SetVisibleRule(const QString& id, std::function<bool()> visible) {
    if (const auto found = indexById_.constFind(id); found != indexById_.cend())
        commands_[*found].visible = std::move(visible);
}

QString CommandCaption(const TviewerCommand& command, const QString& erpName) {
    QString caption =
        command.captionText ? command.captionText() : Translate(QString::fromUtf8(command.caption));
    // Qt's arg() warns when the text has no place marker, hence the check.
    if (caption.contains(QLatin1String("%1")))
        caption = caption.arg(erpName);
    return caption;
}

bool TviewerCommandRunner::Enabled(const TviewerCommand& command) const {
    // While work is running, the command's own rule is not even asked unless the command cancels
    // that work.
    if (busy_.busy() && !command.cancelsWork)
        return false;
    return !command.enabled || command.enabled();
}

TviewerCommandOutcome TviewerCommandRunner::Run(const QString& id) {
    const TviewerCommand* command = registry_.Find(id);
    // The rule is checked again at the moment of running, whatever state a menu or button still
    // shows.
    if (!command || !Enabled(*command))
        return TviewerCommandOutcome::refused;
    const std::optional<QString> failure = RunGuarded(*command);
    if (failure) {
        // The box comes after the status window and the wait cursor are gone, so that it can
        // be answered; the plan stays as the failure left it.
        viewerLog().AddMessageFail(*failure);
        ShowErrorMessage(*failure);
    }
    // Also reached after a failure, because the command may have changed something before it
    // failed; a refused command skips it.
    host_.CommandStatesChanged();
    return failure ? TviewerCommandOutcome::failed : TviewerCommandOutcome::done;
}

namespace {
// The wait cursor and the status window for the lifetime of a command, also when it fails.
class TCommandScope {
public:
    TCommandScope(const TviewerCommand& command, TviewerCommandHost& host)
        : command_(command), host_(host) {
        if (command_.waitCursor)
            host_.SetWaitCursor(true);
        if (command_.statusWindow)
            viewerLog().ShowLog();
    }
    // Undoes the constructor's steps in reverse order, testing the same flags, so only what was
    // switched on is switched off.
    ~TCommandScope() {
        if (command_.statusWindow)
            viewerLog().HideLog();
        if (command_.waitCursor)
            host_.SetWaitCursor(false);
    }
    TCommandScope(const TCommandScope&) = delete;
    TCommandScope& operator=(const TCommandScope&) = delete;

private:
    const TviewerCommand& command_;
    TviewerCommandHost& host_;
};
} // namespace

std::optional<QString> TviewerCommandRunner::RunGuarded(const TviewerCommand& command) {
    try {
        // Declared inside the try block so that unwinding closes the status window and resets the
        // cursor before a handler runs. An exception from the refresh counts as a failure of the
        // command too.
        const TCommandScope scope(command, host_);
        command.run();
        // The views follow while the wait cursor is still shown: on a large plan, laying them
        // out again is part of the wait.
        host_.RefreshAfterCommand(command.refresh);
    } catch (const EViewerError& error) {
        return error.Message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

void RegisterWorkCancelCommand(TviewerCommandRegistry& registry) {
    // Two gates must open: cancelsWork passes the busy check, and the enabled rule requires that
    // the log currently has something to cancel.
    registry.Register({.id = "ButtonCancel",
                       .caption = TranslateLater("Abbrechen"),
                       .enabled = [] { return viewerLog().procCancel() != nullptr; },
                       .run = [] { viewerLog().ButtonCancelClick(); },
                       .cancelsWork = true});
}

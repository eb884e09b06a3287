/*
 * Stores the command ids of each kind of clicked spot in the order they were added, and turns one
 * such list into menu items. Building looks each id up in the registry, filters it by visibility
 * and rights, and asks the runner whether it is enabled; the stored lists stay unchanged.
 */
#include "session/board/contextMenus.h"

#include "foundation/text/translate.h"

void TviewerContextMenus::Add(TviewerMenuTarget target, const QString& commandId,
                              TviewerMenuRight right) {
    entries_[std::size_t(target)].append({commandId, right});
}

void TviewerContextMenus::AddSeparator(TviewerMenuTarget target) {
    Add(target, QString::fromLatin1(separator));
}

void TviewerContextMenus::AddSection(TviewerMenuTarget target, const QStringList& commandIds,
                                     TviewerMenuRight right) {
    AddSeparator(target);
    for (const QString& id : commandIds)
        Add(target, id, right);
}

QList<TviewerMenuItem> BuildContextMenu(const TviewerContextMenus& menus, TviewerMenuTarget target,
                                        const TviewerCommandRegistry& registry,
                                        const TviewerCommandRunner& runner,
                                        TviewerUserRights rights, const QString& erpName) {
    QList<TviewerMenuItem> items;
    bool separatorPending = false;
    for (const TviewerContextMenus::Entry& entry : menus.Entries(target)) {
        if (entry.commandId == QLatin1String(TviewerContextMenus::separator)) {
            // A separator is only remembered here and written before the next item that passes the
            // filters, so leading, trailing and doubled ones vanish.
            separatorPending = !items.isEmpty();
            continue;
        }
        const TviewerCommand* command = registry.Find(entry.commandId);
        if (!command)
            continue;
        if (!CommandVisible(*command) ||
            (entry.right == TviewerMenuRight::write && rights != TviewerUserRights::vurWrite))
            continue;
        if (separatorPending)
            items.append(TviewerMenuItem{});
        separatorPending = false;
        // The checked callback may be unset; its presence makes the item checkable and must be
        // tested before the call.
        const bool checkable = bool(command->checked);
        items.append({command->id, CommandCaption(*command, erpName), runner.Enabled(*command),
                      checkable, checkable && command->checked()});
    }
    return items;
}

/*
 * Fills a menu with items that show the state of their commands at the time of the call; nothing
 * here updates them later, so the menu is made anew for each showing.
 */
#include "ui/menus/commandItems.h"

#include "session/commands.h"

#include <QAction>
#include <QMenu>

void AddCommandItems(QMenu& menu, const QStringList& ids, const TviewerCommandRegistry& registry,
                     TviewerCommandRunner& runner, const QString& erpName) {
    for (const QString& id : ids) {
        if (id == QLatin1String("-")) {
            menu.addSeparator();
            continue;
        }
        const TviewerCommand* command = registry.Find(id);
        if (!command || !CommandVisible(*command))
            continue;
        QAction* action = menu.addAction(CommandCaption(*command, erpName));
        action->setObjectName(id);
        action->setEnabled(runner.Enabled(*command));
        // A command without a checked function gives a plain item; the && keeps the missing
        // function from being called.
        action->setCheckable(bool(command->checked));
        action->setChecked(command->checked && command->checked());
        // The id is copied because the item fires after the loop has ended, whereas the runner is
        // referenced and must outlive the menu.
        QObject::connect(action, &QAction::triggered, &menu, [&runner, id] { runner.Run(id); });
    }
}

#pragma once
// Reading a context menu in window tests: its items go by their command ids.

#include <QAction>
#include <QMenu>
#include <QStringList>

// The item of the command id; nullptr when the menu does not offer it.
inline QAction* MenuItem(const QMenu& menu, const QString& id) {
    for (QAction* action : menu.actions())
        if (action->objectName() == id)
            return action;
    return nullptr;
}

// The menu's items by command id, "-" for a separator.
inline QStringList MenuItemIds(const QMenu& menu) {
    QStringList ids;
    for (const QAction* action : menu.actions())
        ids << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return ids;
}

/*
 * Rebuilds menu sections from lists that can change while the program runs. Both functions first
 * take the old entries out and then ask `actionFor` for one action per item, setting the caption
 * themselves. The program section shares its popup with other entries and is recognised by object
 * name, whereas the scheme menus are emptied completely.
 */
#include "ui/external/externalMenus.h"

#include "exchange/export/exportScheme.h"
#include "session/external/externalPrograms.h"
#include "session/external/furtherExports.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

void CreateExternalProgramMenus(QMenu& popup, TviewerPropType kind,
                                const TviewerConfigExternalProgramList& programs,
                                const TviewerItemAction& actionFor) {
    const QString prefix = ExternalProgramItemPrefix(kind);
    const QList<QAction*> actions = popup.actions();
    // Going by object name leaves foreign entries alone. An action from `actionFor` is found on
    // the next rebuild only if its object name starts with this prefix; the separators get theirs
    // below.
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        if (!actions[i]->objectName().startsWith(prefix))
            continue;
        popup.removeAction(actions[i]);
        // Separators belong to the menu; command actions to the window.
        if (actions[i]->isSeparator())
            delete actions[i];
    }
    for (const TviewerExternalProgramItem& item : ExternalProgramMenuItems(programs, kind)) {
        if (item.separator) {
            popup.addSeparator()->setObjectName(item.name);
            continue;
        }
        QAction* action = actionFor(item.name, item.tag);
        action->setText(item.caption);
        popup.addAction(action);
    }
}

void BuildExportSchemeMenus(QMenu& menu, QMenu* popup, QWidget* popupButton,
                            const TviewerExportSchemeList& schemes,
                            const TviewerItemAction& actionFor) {
    menu.clear();
    if (popup)
        popup->clear();
    const std::vector<TviewerExportSchemeItem> items = ExportSchemeMenuItems(schemes);
    // The item list must never be empty, as `front()` is read unchecked. A negative tag on the
    // first item marks the placeholder that stands for "no schemes".
    const bool any = items.front().tag >= 0;
    if (popupButton)
        popupButton->setEnabled(any);
    for (const TviewerExportSchemeItem& item : items) {
        if (!any) {
            // The placeholder keeps whatever caption `actionFor` gave it.
            menu.addAction(actionFor(QString(), item.tag));
            continue;
        }
        // The same action object goes into both menus, so its text and enabled state agree in
        // both.
        QAction* action = actionFor(QString(), item.tag);
        action->setText(item.caption);
        menu.addAction(action);
        if (popup)
            popup->addAction(action);
    }
}

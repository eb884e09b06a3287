/*
 * Connects the capacity tab and context menus to the command registry. Commands are registered
 * once under an id with a caption and a handler; a menu keeps just ids and looks them up each time
 * it opens, so caption and visibility follow the current settings.
 */
#include "ui/views/chartTabCommand.h"

#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/external/erpCommands.h"
#include "ui/views/capacityTab.h"

#include <QMenu>
#include <QWidget>

// The handlers hold the tab by reference, so it has to live as long as the commands can be run.
void RegisterCapacityTabCommands(TviewerCommandRegistry& registry, TviewerCapacityTab& tab) {
    registry.Register({.id = "ButtonCapaRunAnalysis",
                       .caption = TranslateLater("Aktualisieren"),
                       .run = [&tab] { tab.RunAnalysis(); },
                       .waitCursor = true});
    registry.Register({.id = "AlleZeilenausklappen1",
                       .caption = TranslateLater("Alle Zeilen ausklappen"),
                       .run = [&tab] { tab.ExpandAll(); }});
    registry.Register({.id = "AlleZeileneinklappen1",
                       .caption = TranslateLater("Alle Zeilen einklappen"),
                       .run = [&tab] { tab.ExpandNone(); }});
}

// Each id has to match one registered in RegisterCapacityTabCommands, or its entry is left out of
// the menu.
QStringList CapacityChartMenuIds() {
    return {QStringLiteral("AlleZeilenausklappen1"), QStringLiteral("AlleZeileneinklappen1")};
}

// Ids and access are copied into the handler, but config and the registry behind access are
// referenced and must outlive the widget.
void AddCommandContextMenu(QWidget& widget, const QStringList& ids,
                           const TviewerCommandAccess& access, const TConfig& config) {
    widget.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&widget, &QWidget::customContextMenuRequested, &widget,
                     [&widget, ids, access, &config](const QPoint& pos) {
                         QMenu menu;
                         for (const QString& id : ids) {
                             const TviewerCommand* command =
                                 access.registry ? access.registry->Find(id) : nullptr;
                             // An unknown id, a hidden command or a missing registry drops the
                             // entry without a message.
                             if (!command || !CommandVisible(*command))
                                 continue;
                             QAction* action =
                                 menu.addAction(CommandCaption(*command, ErpName(config.ERPtype)));
                             QObject::connect(action, &QAction::triggered, &widget,
                                              [access, id] { access.run(id); });
                         }
                         // With no entry left no empty popup appears. exec blocks until the menu
                         // closes, so the local menu outlives the choice.
                         if (!menu.isEmpty())
                             menu.exec(widget.mapToGlobal(pos));
                     });
}

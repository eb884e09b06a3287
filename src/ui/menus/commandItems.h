#pragma once
// Menus made on the spot from registered commands (the context menus of lists and charts that
// are not the board's): one item per command the settings show, captioned as it shows now,
// enabled and checked as the runner and the command say, run through the runner.

#include <QStringList>

class QMenu;
class TviewerCommandRegistry;
class TviewerCommandRunner;

// Appends the items of the ids; "-" stands for a separator. Ids of commands that are not
// registered are left out.
void AddCommandItems(QMenu& menu, const QStringList& ids, const TviewerCommandRegistry& registry,
                     TviewerCommandRunner& runner, const QString& erpName);

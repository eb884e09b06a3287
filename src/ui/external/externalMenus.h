#pragma once
// The menu parts that follow lists the planner edits: the external programs of a context menu
// and the export-scheme menus. Each item runs a registered command; the action for an item is
// made by the caller, so that the command runner stays the one way in.

#include "foundation/settings/config.h"

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TviewerExportSchemeList;

// The action of an item: the command of that name and tag, captioned by the caller.
using TviewerItemAction = std::function<QAction*(const QString& itemName, int tag)>;

// `CreateExternalProgramMenus`: removes the popup's items of the kind (the last first), then
// appends a separator and one item per program of the kind.
void CreateExternalProgramMenus(QMenu& popup, TviewerPropType kind,
                                const TviewerConfigExternalProgramList& programs,
                                const TviewerItemAction& actionFor);

// `BuildExportSchemeMenu`: both menus emptied and filled with one item per scheme; without
// schemes the menu gets the placeholder (the action for tag -1, a command that is never
// enabled), the popup nothing and its button is disabled.
// The popup and the button may be absent.
void BuildExportSchemeMenus(QMenu& menu, QMenu* popup, QWidget* popupButton,
                            const TviewerExportSchemeList& schemes,
                            const TviewerItemAction& actionFor);

#pragma once
// Lays out one page of the settings window from its binding table: a labelled control per row
// that binds a setting, a heading per frame, and a column-list editor across the page's width. A
// page taller than the window scrolls.

#include "settings/form/settingsBinding.h"
#include "settings/settingControls.h"

#include <memory>
#include <vector>

class QWidget;

// The controls of a page by row; none for a row that binds no setting.
using TviewerPageControls = std::vector<std::unique_ptr<TviewerSettingControl>>;

// The page's widget, child of `parent`; its controls are appended to `controls`.
QWidget* BuildSettingsPageWidget(const TviewerSettingsPage& page, TviewerPageControls& controls,
                                 const TviewerSettingControlContext& context, QWidget* parent);

// The name of the label that shows the font of the font button named `buttonName`.
QString FontLabelName(const QString& buttonName);

// A picker's entries (a drop-down list or a list box), the first one selected.
void SetPickerEntries(QWidget& picker, const QStringList& entries);
// The entry of a picker selected now; -1 with none.
int PickedEntry(const QWidget& picker);

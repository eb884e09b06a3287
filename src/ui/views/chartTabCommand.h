#pragma once
// How the chart tabs reach the main window's commands: they run them by id through its runner
// and take their captions from its registry.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TConfig;
class TviewerCommandRegistry;
class TviewerCapacityTab;

struct TviewerCommandAccess {
    std::function<void(const QString& id)> run;
    const TviewerCommandRegistry* registry = nullptr;
};

// The commands of the capacity tab: "Aktualisieren" and the chart's context menu.
void RegisterCapacityTabCommands(TviewerCommandRegistry& registry, TviewerCapacityTab& tab);
// The capacity chart's context menu, in menu order.
QStringList CapacityChartMenuIds();
// A context menu on the widget with the commands of the ids the settings show, captioned with
// the ERP's name of config (not owned) where they name it, each run through access.
void AddCommandContextMenu(QWidget& widget, const QStringList& ids,
                           const TviewerCommandAccess& access, const TConfig& config);

#pragma once
// What the program itself shows of its menus, by the settings: the items that depend on the
// ERP system and its import format, the debug and live-viewer items, the "Daten" menu, the
// project items, the order commands the settings allow, and the tabs of the licensed modules. Pure
// functions over the settings, so that every combination can be tested by table; the window applies
// them.

#include "foundation/settings/configTypes.h"

#include <QString>
#include <array>

struct TviewerWindowSettings;
struct TConfigValues;

// The commands of the context menus that open an object in the ERP's client (and their
// separators). With any ERP an item whose name holds "N1" or "Edit" (letter case counting)
// shows, the others only with abas; without an ERP none shows.
bool IsErpMenuItem(const QString& name);
bool ErpMenuItemVisible(const QString& name, TviewerERPType erp);

// Whether the program shows the item (command, separator or menu) by the settings; true for
// every item no rule speaks of.
bool ProgramShowsMenuItem(const QString& name, const TConfigValues& config);

class TviewerCommandRegistry;
// Gives every registered command a rule speaks of that rule over the settings object, so that
// menus, tool bars and context menus leave it out while the settings hide it.
void BindMenuRules(TviewerCommandRegistry& registry, const TConfigValues& config);

// The tabs of the modules, in tab order.
enum class TviewerModuleTab : quint8 {
    resources,
    orders,
    customerOrders,
    queues,
    capacity,
    allocation,
    simulation,
    warnings,
};
inline constexpr int moduleTabCount = int(TviewerModuleTab::warnings) + 1;

struct TviewerModuleTabs {
    std::array<bool, moduleTabCount> visible{};
    int minVisibleTabIndex = 0; // the first visible tab: the start view
    // No module was on: the resource tab was switched on; the settings need saving.
    bool repairedNoModule = false;
};

// The customer-order tab shows with its module when no production order is loaded or at least
// one customer order is.
TviewerModuleTabs ModuleTabVisibility(const TviewerWindowSettings& config, int productionOrders,
                                      int customerOrders);

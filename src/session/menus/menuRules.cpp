/*
 * Decides from the settings which menu items and module tabs the program itself shows.
 * ProgramShowsMenuItem is the centre: ERP items follow the type of the ERP, other names are looked
 * up in a table of rules, and a name without a rule is shown. BindMenuRules attaches that decision
 * to the registered commands, to be evaluated whenever the registry asks. ModuleTabVisibility
 * works apart from this and makes sure that at least one tab remains.
 */
#include "session/menus/menuRules.h"

#include "foundation/settings/config.h"
#include "session/commands.h"
#include "session/external/erpCommands.h"

#include <functional>

namespace {

// The ERP items of the context menus by the names the settings and older menu files know.
constexpr const char* erpItemNames[] = {
    "MenuItemERPResN1",
    "MenuItemERPResEdit",
    "MenuItemERPResShow",
    "MenuItemERPOrderN1",
    "MenuItemERPOrderN2",
    "MenuItemERPOrderN3",
    "MenuItemERPOrderShow",
    "MenuItemERPOrderEdit",
    "MenuItemERPOrderCustomShow",
    "MenuItemERPOrderCustomEdit",
    "MenuItemERPOrderArticleShow",
    "MenuItemERPOrderArticleEdit",
    "MenuItemERPCustomerOrderN1",
    "MenuItemERPCustomerOrderN2",
    "MenuItemERPCustomerOrderN3",
    "MenuItemERPCustomerOrderShow",
    "MenuItemERPCustomerOrderEdit",
    "MenuItemERPCustomerOrderCustomerShow",
    "MenuItemERPCustomerOrderCustomerEdit",
    "MenuItemERPCustomerOrderArticleShow",
    "MenuItemERPCustomerOrderArticleEdit",
    "MenuItemERPSimN1",
    "MenuItemERPSimN2",
    "MenuItemERPSimOrderShow",
    "MenuItemERPSimOrderEdit",
    "MenuItemERPSimCustomerShow",
    "MenuItemERPSimCustomerEdit",
    "MenuItemERPQueueN1",
    "MenuItemERPQueueResShow",
    "MenuItemERPQueueResEdit",
    "MenuItemERPAnalyseN1",
    "MenuItemERPAnalyseResShow",
    "MenuItemERPAnalyseResEdit",
    "MenuItemERPResAGN1",
    "MenuItemERPResAGShow",
    "MenuItemERPResAGEdit",
    "MenuItemERPResAGOrderShow",
    "MenuItemERPResAGOrderEdit",
    "MenuItemERPResAGToolEdit",
    "MenuItemERPOrderAGN1",
    "MenuItemERPOrderAGShow",
    "MenuItemERPOrderAGEdit",
    "MenuItemPrioEditAGerp",
    "MenuItemPrioShowAGerp",
    "MenuItemPrioMainAGerpEdit",
    "MenuItemPrioMainAGerpShow",
    "MenuItemResOrderERPOrderShow",
    "MenuItemResOrderERPOrderEdit",
    "MenuItemResOrderN1",
    "MenuItemOrderResERPResShow",
    "MenuItemOrderResERPResEdit",
    "MenuItemOrderResN1",
    "MenuItemERPorderLFshow",
    "MenuItemERPorderLFedit",
    "MenuItemERPorderAGToolEdit",
    "MenuItemERPresLFshow",
    "MenuItemERPresLFedit",
    "MenuItemNonOrderERPshow",
    "MenuItemNonOrderERPedit",
    "MenuItemNonOrderMainERPshow",
    "MenuItemNonOrderMainERPedit",
    "MenuItemReservationERPshow",
    "MenuItemReservationERPedt",
    "MenuItemNonOrderAbasShowPlankarte",
    "MenuItemERPorderPlankarte",
    "MenuItemERPorderProdlist",
    "MenuItemERPcustomerorderPlankarte",
    "MenuItemERPcustomerorderProdlist",
};

// Ties an item's name to the condition under which it shows; the condition gets the settings at
// each call and keeps none of them.
struct TRule {
    const char* name;
    std::function<bool(const TConfigValues&)> shows;
};

// Both parts are needed: the import format may still hold a value while another ERP is configured,
// and must not count then.
bool IsAbasWith(const TConfigValues& config, TviewerAbasImportFormat format) {
    return config.ERPtype == TviewerERPType::erpAbas && config.abasImportFormat == format;
}

// Shared by the rules of MenuItemNavCreateOrder and of the MenuItemData menu around it, so that
// the menu is there whenever this command is.
bool NavInteractive(const TConfigValues& config) {
    return config.ERPtype == TviewerERPType::erpNavision && config.navisionUseInteractive;
}

// A name should stand in the table once, because the lookup stops at the first match. Names listed
// as ERP items never get as far as this table in ProgramShowsMenuItem.
const std::vector<TRule>& Rules() {
    // The inner lambda captures the ERP type by value, as it lives on in the table after this call
    // has ended.
    const auto erpIs = [](TviewerERPType erp) {
        return [erp](const TConfigValues& config) { return config.ERPtype == erp; };
    };
    const auto debug = [](const TConfigValues& config) { return config.debugMode; };
    const auto projects = [](const TConfigValues& config) { return config.projectsActive; };
    // Built on the first call and kept from then on. That is possible because the settings are
    // passed to each rule instead of being captured, so one table serves changing settings.
    static const std::vector<TRule> rules = {
        {"MenuItemShowNonSim", erpIs(TviewerERPType::erpAbas)},
        {"MenuItemImportNavision", erpIs(TviewerERPType::erpNavision)},
        {"MenuItemExportNavision", erpIs(TviewerERPType::erpNavision)},
        {"MenuItemERPOrderReimport", erpIs(TviewerERPType::erpNavision)},
        {"MenuItemImportIVS", erpIs(TviewerERPType::erpIVS)},
        {"MenuItemExportIVS", erpIs(TviewerERPType::erpIVS)},
        {"MenuItemImportAbasEDP",
         [](const TConfigValues& c) { return IsAbasWith(c, TviewerAbasImportFormat::vaiEDP); }},
        {"MenuItemImportAbasSQL",
         [](const TConfigValues& c) {
             return IsAbasWith(c, TviewerAbasImportFormat::vaiPostgreSQL);
         }},
        {"MenuItemUseLiveViewer", [](const TConfigValues& c) { return c.configLiveViewer; }},
        {"DebugResExport", debug},
        {"DebugOrderExport", debug},
        {"MenuItemEffectiveToDeliveryDate", debug},
        {"MenuItemEffectiveToDeliveryDateAll", debug},
        {"menuItemDebugCustomerExport", debug},
        {"MenuItemData",
         [](const TConfigValues& c) { return c.debugMode || c.showDataMenu || NavInteractive(c); }},
        {"MenuItemNavCreateOrder", NavInteractive},
        {"MenuItemNavOrderChangeAmount", [](const TConfigValues&) { return false; }},
        {"MenuItemResShowMilestones", projects},
        {"MenuItemOrderShowMilestones", projects},
        {"MenuItemResProjectOff", projects},
        {"MenuItemResProjectInfoOnly", projects},
        {"MenuItemResProjectHalfMilestone", projects},
        {"MenuItemResProjectFullMilestone", projects},
        {"MenuItemOrderProjectOff", projects},
        {"MenuItemOrderProjectInfoOnly", projects},
        {"MenuItemOrderProjectHalfMilestone", projects},
        {"MenuItemOrderProjectFullMilestone", projects},
        // The order commands the settings allow the planner.
        {"MenuItemOrderBlockMove", [](const TConfigValues& c) { return c.orderAllowSetBlockMove; }},
        {"MenuItemOrderRoughPlanningDone",
         [](const TConfigValues& c) { return c.orderAllowSetRoughPlanning; }},
        {"MenuItemOrderIgnoreMoveBlocks",
         [](const TConfigValues& c) { return c.orderAllowIgnoreMoveBlock; }},
        {"MenuItemArrangePermanent",
         [](const TConfigValues& c) {
             // Every setting other than vsapNever shows the command.
             return c.simArrangePermanent != TviewerSimArrangePermanent::vsapNever;
         }},
    };
    return rules;
}

} // namespace

// A name counts as an ERP item when it is in the fixed list above or is the id of a command from
// ErpCommands. The comparison is exact, including case.
bool IsErpMenuItem(const QString& name) {
    for (const char* erpName : erpItemNames)
        if (name == QLatin1String(erpName))
            return true;
    for (const TviewerErpCommand& command : ErpCommands())
        if (name == QLatin1String(command.id))
            return true;
    return false;
}

// Without an ERP nothing shows, with abas everything does. With any other ERP the name decides:
// under erpNavision, MenuItemERPResN1 and MenuItemERPResEdit show, while MenuItemERPResShow and
// MenuItemERPOrderN2 do not. A new ERP item's name therefore affects where it appears.
bool ErpMenuItemVisible(const QString& name, TviewerERPType erp) {
    if (erp == TviewerERPType::erpNone)
        return false;
    return erp == TviewerERPType::erpAbas || name.contains(QLatin1String("N1")) ||
           name.contains(QLatin1String("Edit"));
}

// The ERP test comes first and is final for such items. The config is read afresh on each call, so
// the answer follows the current settings.
bool ProgramShowsMenuItem(const QString& name, const TConfigValues& config) {
    if (IsErpMenuItem(name)) {
        // These two items need resourceShowOrderInERP in addition to the ERP test. Under
        // erpNavision, MenuItemERPResAGOrderEdit passes the name test and then depends on the
        // setting, whereas MenuItemERPResAGOrderShow fails the name test already.
        const bool byOrderSetting = name == QLatin1String("MenuItemERPResAGOrderShow") ||
                                    name == QLatin1String("MenuItemERPResAGOrderEdit");
        return ErpMenuItemVisible(name, config.ERPtype) &&
               (!byOrderSetting || config.resourceShowOrderInERP);
    }
    for (const TRule& rule : Rules())
        if (name == QLatin1String(rule.name))
            return rule.shows(config);
    // Items are shown by default, so a misspelt name in the table would leave its item visible
    // instead of raising an error.
    return true;
}

// The rules keep a reference to config, so it must outlive them in the registry; in return, later
// changes to the settings take effect without binding again. The id is captured by value, because
// the local one is gone after the loop step.
void BindMenuRules(TviewerCommandRegistry& registry, const TConfigValues& config) {
    for (const TviewerCommand& command : registry.commands()) {
        const QString id = command.id;
        bool governed = IsErpMenuItem(id);
        for (const TRule& rule : Rules())
            governed = governed || id == QLatin1String(rule.name);
        // Commands that no rule concerns are left alone, so the registry keeps whatever visibility
        // they had.
        if (governed)
            registry.SetVisibleRule(id, [id, &config] { return ProgramShowsMenuItem(id, config); });
    }
}

// The customer orders tab disappears only when there are production orders but no customer orders:
// 50 and 0 hide it, 0 and 0 keep it, 50 and 3 keep it. The module must be switched on in all
// cases.
TviewerModuleTabs ModuleTabVisibility(const TviewerWindowSettings& config, int productionOrders,
                                      int customerOrders) {
    using Tab = TviewerModuleTab;
    TviewerModuleTabs tabs;
    const auto set = [&tabs](Tab tab, bool on) { tabs.visible[std::size_t(tab)] = on; };
    set(Tab::resources, config.moduleResource);
    set(Tab::orders, config.moduleOrders);
    set(Tab::customerOrders,
        config.moduleCustomerOrders && (productionOrders == 0 || customerOrders > 0));
    set(Tab::queues, config.moduleQueues);
    set(Tab::capacity, config.moduleCapaview);
    set(Tab::allocation, config.moduleMBL);
    set(Tab::simulation, config.moduleSim);
    set(Tab::warnings, config.moduleWarnings);
    // The first visible tab in enum order ends the search, so the repair below runs only when no
    // tab is visible.
    for (int index = 0; index < moduleTabCount; ++index)
        if (tabs.visible[std::size_t(index)]) {
            tabs.minVisibleTabIndex = index;
            return tabs;
        }
    // Reached when every module is off, or when customer orders is the only one on and its tab was
    // hidden by the counts. The resources tab is then forced on and the flag tells the caller so.
    tabs.repairedNoModule = true;
    set(Tab::resources, true);
    // The fixed 0 relies on resources being the first value of TviewerModuleTab.
    tabs.minVisibleTabIndex = 0;
    return tabs;
}

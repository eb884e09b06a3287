/*
 * Checks which menu items and module tabs the program shows for given settings, and that the menu
 * tree is named consistently. The rules are asked as plain functions over a TConfigValues, without
 * a window: ErpMenuItemVisible judges by item name and ERP, ProgramShowsMenuItem by the whole
 * settings, and ModuleTabVisibility by the module switches together with the numbers of loaded
 * orders. Most tests are tables, so a new rule usually means a new row. Each test starts from a
 * default TConfigValues and sets what it needs, which makes the defaults part of what is expected.
 */
#include "session/menus/menuRules.h"

#include "foundation/settings/config.h"
#include "session/menus/mainMenuTree.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using Erp = TviewerERPType;

TEST(MenuRules, ErpItemsShowByNameAndErp) {
    // The rule reads the item's name, and its spelling counts. Under NAV "MenuItemERPResEdit"
    // shows, but the names ending in lower-case "edit" stay hidden, so renaming an item can change
    // when it shows. Without an ERP even the separator "MenuItemERPResN1" goes.
    const struct {
        const char* name;
        Erp erp;
        bool visible;
    } cases[] = {
        {"MenuItemERPResEdit", Erp::erpNavision, true},
        {"MenuItemERPResShow", Erp::erpNavision, false},
        {"MenuItemERPResShow", Erp::erpAbas, true},
        {"MenuItemReservationERPedt", Erp::erpNavision, false}, // "edt": no "Edit"
        {"MenuItemReservationERPedit", Erp::erpNavision, false},
        {"MenuItemERPorderLFedit", Erp::erpNavision, false},
        {"MenuItemERPorderLFedit", Erp::erpAbas, true},
        {"MenuItemERPOrderN2", Erp::erpNavision, false},
        {"MenuItemERPOrderN1", Erp::erpIVS, true},
        {"MenuItemERPResEdit", Erp::erpNone, false},
        {"MenuItemERPResN1", Erp::erpNone, false},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(IsErpMenuItem(c.name)) << c.name;
        EXPECT_EQ(ErpMenuItemVisible(c.name, c.erp), c.visible) << c.name << " " << int(c.erp);
    }
    EXPECT_FALSE(IsErpMenuItem("Importieren1"));
}

// The program's own showing of items, for each ERP (abas with each import format) and the
// switches that decide.
TEST(MenuRules, ItemsShowByErpAndSettings) {
    // Members left out of a row keep these defaults, so a row lists its switches only as far as
    // the last one that differs. The order of the members is therefore fixed by the rows below.
    struct TSetup {
        const char* label;
        Erp erp;
        TviewerAbasImportFormat format = TviewerAbasImportFormat::vaiFile;
        bool debug = false;
        bool liveViewer = false;
        bool navInteractive = false;
        bool showDataMenu = true;
        bool showOrderInErp = false;
    };
    // The last two rows switch showDataMenu off and "MenuItemData" is still expected in both, so
    // that switch alone does not hide the menu. Live viewer and interactive mode are on in the NAV
    // row only, and showOrderInErp in the abas SQL row only.
    const TSetup setups[] = {
        {"none", Erp::erpNone},
        {"abas files", Erp::erpAbas},
        {"abas EDP", Erp::erpAbas, TviewerAbasImportFormat::vaiEDP},
        {"abas SQL", Erp::erpAbas, TviewerAbasImportFormat::vaiPostgreSQL, false, false, false,
         true, true},
        {"NAV", Erp::erpNavision, TviewerAbasImportFormat::vaiFile, false, true, true, false},
        {"IVS debug", Erp::erpIVS, TviewerAbasImportFormat::vaiFile, true, false, false, false},
    };
    // Per item the setups (by label) in which it shows.
    const struct {
        // The labels have to match those of the setups letter for letter. A mistyped one is no
        // error in itself: it reads as "not shown" for that setup. An empty set means hidden in
        // all six.
        const char* name;
        QSet<QString> shownIn;
    } items[] = {
        {"Importieren1", {"none", "abas files", "abas EDP", "abas SQL", "NAV", "IVS debug"}},
        {"MenuItemStandardExport",
         {"none", "abas files", "abas EDP", "abas SQL", "NAV", "IVS debug"}},
        {"MenuItemShowNonSim", {"abas files", "abas EDP", "abas SQL"}},
        {"MenuItemImportNavision", {"NAV"}},
        {"MenuItemERPOrderReimport", {"NAV"}},
        {"MenuItemExportIVS", {"IVS debug"}},
        {"MenuItemImportAbasEDP", {"abas EDP"}},
        {"MenuItemImportAbasSQL", {"abas SQL"}},
        {"MenuItemUseLiveViewer", {"NAV"}},
        {"DebugOrderExport", {"IVS debug"}},
        {"MenuItemData", {"none", "abas files", "abas EDP", "abas SQL", "NAV", "IVS debug"}},
        {"MenuItemNavCreateOrder", {"NAV"}},
        {"MenuItemNavOrderChangeAmount", {}},
        {"MenuItemERPResAGOrderShow", {"abas SQL"}},
        {"MenuItemERPResAGOrderEdit", {"abas SQL"}},
        {"MenuItemERPResAGEdit", {"abas files", "abas EDP", "abas SQL", "NAV", "IVS debug"}},
        {"MenuItemERPSimCustomerShow", {"abas files", "abas EDP", "abas SQL"}},
    };
    for (const TSetup& setup : setups) {
        // A new object for each setup, so no switch carries over from the row before.
        TConfigValues config;
        config.ERPtype = setup.erp;
        config.abasImportFormat = setup.format;
        config.debugMode = setup.debug;
        config.configLiveViewer = setup.liveViewer;
        config.navisionUseInteractive = setup.navInteractive;
        config.showDataMenu = setup.showDataMenu;
        config.resourceShowOrderInERP = setup.showOrderInErp;
        for (const auto& item : items)
            EXPECT_EQ(ProgramShowsMenuItem(item.name, config), item.shownIn.contains(setup.label))
                << item.name << " with " << setup.label;
    }
}

// With every switch on, each item shows; its own switch off hides it.
TEST(MenuRules, SwitchesOfTheSettingsShowTheirItemsOnly) {
    using Switch = bool TConfigValues::*;
    const struct {
        const char* name;
        Switch on;
    } items[] = {
        {"MenuItemOrderBlockMove", &TConfigValues::orderAllowSetBlockMove},
        {"MenuItemOrderRoughPlanningDone", &TConfigValues::orderAllowSetRoughPlanning},
        {"MenuItemOrderIgnoreMoveBlocks", &TConfigValues::orderAllowIgnoreMoveBlock},
        {"MenuItemResProjectOff", &TConfigValues::projectsActive},
        {"MenuItemOrderProjectFullMilestone", &TConfigValues::projectsActive},
    };
    for (const auto& item : items) {
        // All switches start on and a single one goes off, so the item can only vanish through its
        // own switch. Two items share projectsActive.
        TConfigValues config;
        config.orderAllowSetBlockMove = config.orderAllowSetRoughPlanning =
            config.orderAllowIgnoreMoveBlock = config.projectsActive = true;
        EXPECT_TRUE(ProgramShowsMenuItem(item.name, config)) << item.name;
        // The member access binds tighter than ".*", so this reads config.*(item.on) and clears
        // the member the row points to.
        config.*item.on = false;
        EXPECT_FALSE(ProgramShowsMenuItem(item.name, config)) << item.name;
    }
}

TEST(MenuRules, TheDataMenuHidesOnlyWithoutAnyReasonToShow) {
    TConfigValues config;
    config.showDataMenu = false;
    config.ERPtype = Erp::erpNavision;
    EXPECT_FALSE(ProgramShowsMenuItem("MenuItemData", config));
    // With showDataMenu still off, interactive NAV use alone is reason enough to show the menu.
    config.navisionUseInteractive = true;
    EXPECT_TRUE(ProgramShowsMenuItem("MenuItemData", config));
}

using Tab = TviewerModuleTab;

TEST(ModuleTabs, EachTabFollowsItsModuleAndTheFirstIsTheStartView) {
    TConfigValues config;
    config.moduleResource = false;
    config.moduleOrders = false;
    config.moduleQueues = true;
    // The two numbers are the loaded production orders and customer orders. Queues are on as well,
    // but the customer tab comes earlier in the tab order and so becomes the first visible one.
    const TviewerModuleTabs tabs = ModuleTabVisibility(config, 0, 0);
    EXPECT_FALSE(tabs.visible[std::size_t(Tab::resources)]);
    EXPECT_TRUE(tabs.visible[std::size_t(Tab::customerOrders)]); // no production orders
    EXPECT_FALSE(tabs.visible[std::size_t(Tab::allocation)]);    // off by default
    EXPECT_EQ(tabs.minVisibleTabIndex, int(Tab::customerOrders));
    EXPECT_FALSE(tabs.repairedNoModule);
}

TEST(ModuleTabs, TheCustomerTabNeedsCustomerOrdersWhenProductionOrdersAreLoaded) {
    TConfigValues config;
    // Twelve production orders and no customer order hide the tab; one customer order brings it
    // back. The module switch goes first: with it off, even three customer orders do not show the
    // tab.
    EXPECT_FALSE(ModuleTabVisibility(config, 12, 0).visible[std::size_t(Tab::customerOrders)]);
    EXPECT_TRUE(ModuleTabVisibility(config, 12, 1).visible[std::size_t(Tab::customerOrders)]);
    config.moduleCustomerOrders = false;
    EXPECT_FALSE(ModuleTabVisibility(config, 0, 3).visible[std::size_t(Tab::customerOrders)]);
}

TEST(ModuleTabs, NoModuleSwitchesTheResourceTabOn) {
    TConfigValues config;
    // All eight switches have to be off for the repair. A module that is added and on by default
    // would keep this case from arising until it is switched off here too.
    config.moduleResource = config.moduleOrders = config.moduleCustomerOrders = false;
    config.moduleQueues = config.moduleCapaview = config.moduleMBL = false;
    config.moduleSim = config.moduleWarnings = false;
    const TviewerModuleTabs tabs = ModuleTabVisibility(config, 0, 0);
    EXPECT_TRUE(tabs.repairedNoModule);
    EXPECT_TRUE(tabs.visible[std::size_t(Tab::resources)]);
    EXPECT_EQ(tabs.minVisibleTabIndex, 0);
}

TEST(MainMenuTree, NamesEveryItemOnceAndItsSeparatorsAfterTheirMenu) {
    TviewerMenuIdLists lists;
    // This id is handed in at run time and must come out as an item name unchanged, as the last
    // check shows.
    lists.orderSorts = QStringList{"SortOrderAuswahl.A"};
    const std::vector<TviewerMenuNode> menus = MainMenuTree(lists);
    QStringList menuNames;
    for (const TviewerMenuNode& menu : menus)
        menuNames << menu.name;
    EXPECT_EQ(menuNames,
              (QStringList{"Datei1", "Ansicht1", "Filter1", "MenuItemData", "ERP1", "Extras1"}));
    QSet<QString> names;
    for (const TviewerMenuNode* node : WalkMenuTree(menus)) {
        // Choice nodes are exempt: they may lack a name or repeat one. All other nodes need a
        // unique name, since the menu configuration finds its entries by it.
        if (node->kind == TviewerMenuNode::Kind::choice)
            continue;
        EXPECT_FALSE(node->name.isEmpty());
        EXPECT_FALSE(names.contains(node->name)) << node->name.toStdString();
        names.insert(node->name);
    }
    EXPECT_TRUE(names.contains("Datei1N1"));
    EXPECT_TRUE(names.contains("MenuItemSelectionExportN1"));
    EXPECT_TRUE(names.contains("SortOrderAuswahl.A"));
}

} // namespace

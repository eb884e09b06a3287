#!/usr/bin/env bash
# Copies the pictures the window tests leave in the build folder into docs/images/, under the
# names the user guide uses, each only when its content changed. Run the tests first
# (scripts/test.sh); BUILD_DIR chooses the build (default: build). A picture the build folder
# lacks is named at the end, the old copy stays, and the script fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pictures=${BUILD_DIR:-$root/build}/tests
images=$root/docs/images

# <picture below build/tests/>         <name in docs/images/>
copies=(
    ui/mainWindow.png                  main-window.png
    ui/mainWindow_XGA.png              main-window-small-screen.png
    ui/mainWindowSimulated.png         main-window-simulated.png
    ui/resourceSplitOrders.png         tab-resources-orders-below.png
    ui/resourceSplitCapacity.png       tab-resources-capacity-below.png
    ui/resViewSwitch.png               resources-lower-view-switch.png
    ui/resViewSwitchCapacity.png       resources-lower-view-switched.png
    ui/resourceDragTargets.png         resources-drag-targets.png
    ui/toolsOfClicked.png              resources-tools-of-clicked.png
    ui/orderTab.png                    tab-orders.png
    ui/dividedOrderTab.png             tab-orders-divided.png
    ui/customerTab.png                 tab-customer-orders.png
    ui/queueTab.png                    tab-queues.png
    ui/capacityTab.png                 tab-capacity.png
    ui/allocationTab.png               tab-allocation.png
    ui/allocationTabLists.png          tab-allocation-lists.png
    ui/allocationTabPriority.png       tab-allocation-priority.png
    ui/simulationTab.png               tab-simulation.png
    ui/mainMenu_Datei1.png             menu-datei.png
    ui/mainMenu_MenuItemData.png       menu-daten.png
    ui/mainMenu_Ansicht1.png           menu-ansicht.png
    ui/mainMenu_Filter1.png            menu-filter.png
    ui/mainMenu_ERP1.png               menu-erp.png
    ui/liveViewer.png                  live-viewer.png
    ui/orderTitleMenu.png              menu-order-title.png
    ui/orderMovedByDays.png            order-moved-by-days.png
    ui/operationFixed.png              operation-fixed.png
    ui/operationSplit.png              operation-split.png
    ui/resourceCapacityKindMenu.png    menu-resource-capacity-kind.png
    ui/configMenuEditor.png            window-menu-editor.png
    ui/configMenuEditorButtons.png     window-menu-editor-buttons.png
    ui/abasPanel.png                   abas-panel.png
    ui/filterWindow.png                window-filter.png
    ui/allocTable.png                  window-alloc-table.png
    ui/operationList.png               window-operation-list.png
    ui/groupEdit.png                   window-group.png
    ui/altResources.png                window-alternative-resources.png
    ui/formcombinationAlternatives.png window-form-combinations.png
    ui/supplyList.png                  window-critical-supplies.png
    ui/simOrderSelection.png           window-sim-orders.png
    ui/allInfos.png                    window-all-infos.png
    ui/changeOverlap.png               window-change-overlap.png
    ui/redistributeValue.png           window-redistribute.png
    ui/removalList.png                 window-removal-list.png
    ui/pickList.png                    window-pick-list.png
    ui/customerOrderList.png           window-customer-order-list.png
    ui/byProductList.png               window-by-product-list.png
    ui/requirementStockStatus.png      window-stock-status.png
    ui/konfiguration_00.png            window-settings.png
    ui/konfiguration_04.png            window-settings-group.png
    ui/konfiguration_12.png            window-settings-info-area.png
    print/printProfileEditor.png       window-print-profile-editor.png
    ui/edpQueryEditor.png              window-edp-query-editor.png
)

mkdir -p "$images"
missing=()
for ((i = 0; i < ${#copies[@]}; i += 2)); do
    source=$pictures/${copies[i]}
    target=$images/${copies[i + 1]}
    if [[ ! -f $source ]]; then
        missing+=("${copies[i]}")
    elif ! cmp -s "$source" "$target"; then
        cp "$source" "$target"
        echo "updated docs/images/${copies[i + 1]}"
    fi
done
if ((${#missing[@]})); then
    printf 'not in %s (did its test run?): %s\n' "$pictures" "${missing[*]}" >&2
    exit 1
fi

/*
 * Puts the commands of other parts of the window into the board's context menus. The fixed entries
 * are added once, by command id and kind of spot, while the external programs are appended
 * whenever a menu has been built. Two switch functions decide what belongs where: one maps the
 * source of an ERP command to spots, the other maps a spot to the kind of external program.
 */
#include "ui/mainwindow/commands/mainContextMenus.h"

#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "foundation/text/translate.h"
#include "session/external/erpCommands.h"
#include "ui/board/board.h"
#include "ui/external/framePopupObjects.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"

#include <optional>

namespace {

using T = TviewerMenuTarget;
using Source = TviewerErpSource;

// Null when there is no process under the menu; the result of AsProductionOrder is passed on as it
// is, so callers test for null in either case.
TviewerDataAuftrag* PopupLineOrder(const TviewerFramePopupObjects& popup) {
    TviewerDataProzess* process = popup.PopupLineProcess();
    return process ? process->AsProductionOrder() : nullptr;
}

// The spots whose menus offer the ERP commands on an object from that source: the operation
// commands on bars, the resource's on resource titles, the order's on order titles, and the
// commands on a sub-process of an order line on the line's empty stretch (where the supply
// bars are), the priority line's operation on the priority chart's titles. The simulation list
// has a menu of its own.
QList<T> ErpCommandTargets(Source source) {
    // There is no default branch, so a compiler that checks enum switches can point out a new
    // source that is not handled. An empty list means that the command goes into none of these
    // menus.
    switch (source) {
    case Source::barOperation:
        return {T::resourceBar, T::orderBar};
    case Source::lineResource:
        return {T::resourceTitle};
    case Source::lineProcess:
        return {T::orderTitle, T::customerOrder};
    case Source::supplyProcess:
        return {T::orderEmpty};
    case Source::prioOperation:
        return {T::priorityTitle};
    case Source::simOrder:
        break;
    }
    return {};
}

void Add(TviewerContextMenus& menus, T target, std::initializer_list<const char*> ids) {
    for (const char* id : ids)
        menus.Add(target, QString::fromLatin1(id));
}

// An empty result means that no external programs are added for the spot. The spots without a kind
// are listed one by one, so a new one calls for a decision here.
std::optional<TviewerPropType> ExternalProgramKind(T target) {
    switch (target) {
    case T::resourceBar:
    case T::orderBar:
        return TviewerPropType::ptAG;
    case T::orderTitle:
        return TviewerPropType::ptOrder;
    case T::resourceTitle:
        return TviewerPropType::ptResource;
    case T::resourceEmpty:
    case T::orderEmpty:
    case T::customerOrder:
    case T::priorityTitle:
    case T::priorityChart:
    case T::orderViewTitle:
    case T::resourceViewTitle:
    case T::queueTitle:
    case T::analyseTitle:
        break;
    }
    return std::nullopt;
}

// The lambdas hold popup by reference, so it must live as long as the registered command can be
// used. Each of them looks the order up again, because the line under the menu changes from one
// opening to the next.
void RegisterOrderPrintMark(TviewerCommandRegistry& registry,
                            const TviewerFramePopupObjects& popup) {
    registry.Register({.id = "PopMenuItemPrintSelectOrder",
                       .caption = TranslateLater("Auftrag für den Druck auswählen"),
                       .enabled = [&popup] { return PopupLineOrder(popup) != nullptr; },
                       .checked =
                           [&popup] {
                               const TviewerDataAuftrag* order = PopupLineOrder(popup);
                               return order && order->PrintSelect;
                           },
                       .run =
                           [&popup] {
                               // Flips the mark: an order with PrintSelect false becomes true, and
                               // the next query of checked then reports it as set. The null test
                               // stands on its own and does not rely on enabled having been asked
                               // first.
                               if (TviewerDataAuftrag* order = PopupLineOrder(popup))
                                   order->PrintSelect = !order->PrintSelect;
                           },
                       .refresh = TviewerViewRefresh::views});
}

// The order of the calls is the order of the entries. A resource bar gets a separator, the
// barOperation commands, the abas entry, a second separator and then the three filter entries.
void AddCommandsToContextMenus(TviewerContextMenus& menus) {
    for (T target : {T::resourceBar, T::resourceTitle, T::orderBar, T::orderTitle, T::orderEmpty,
                     T::customerOrder, T::priorityTitle})
        menus.AddSeparator(target);
    // A command is added once for each spot of its source: one with barOperation goes to both
    // resourceBar and orderBar, one with simOrder nowhere.
    for (const TviewerErpCommand& command : ErpCommands())
        for (T target : ErpCommandTargets(command.source))
            menus.Add(target, QString::fromLatin1(command.id));
    // Feeding an operation back to abas is offered in the resource view only.
    Add(menus, T::resourceBar, {"MenuItemResMainCallAbasStamp"});
    for (T target : {T::resourceBar, T::resourceEmpty, T::orderBar, T::orderEmpty})
        menus.AddSeparator(target);
    Add(menus, T::resourceBar,
        {"MenuItemSetOrderFilter", "MenuItemSetResFilter", "MenuItemResClearAGFilter"});
    // An empty stretch is offered only the clearing of the filter; the entries that set one are
    // kept to the bars.
    Add(menus, T::resourceEmpty, {"MenuItemResClearAGFilter"});
    Add(menus, T::orderBar,
        {"MenuItemSetOrderFilter", "MenuItemSetResFilter", "MenuItemOrderClearAGFilter"});
    Add(menus, T::orderEmpty, {"MenuItemOrderClearAGFilter"});
    menus.AddSeparator(T::orderTitle);
    Add(menus, T::orderTitle,
        {"PopMenuItemSelectOrder", "PopMenuItemSelectOrderNet", "PopMenuItemPrintSelectOrder"});
    menus.AddSeparator(T::customerOrder);
    Add(menus, T::customerOrder,
        {"MenuItemCustomerOrderSelectExport", "MenuItemCustomerorderSelectExportNet"});
}

} // namespace

// The print mark is registered before its id is put into a menu. Both the command and the board's
// callback refer to links or its popup objects, so links must outlive their use.
void WireContextMenus(TviewerBoard& board, TviewerCommandRegistry& registry,
                      TviewerMainExternalLinks& links) {
    RegisterOrderPrintMark(registry, links.popupObjects());
    AddCommandsToContextMenus(board.contextMenus());
    board.OnMenuBuilt([&links](QMenu& menu, TviewerMenuTarget target) {
        if (const std::optional<TviewerPropType> kind = ExternalProgramKind(target))
            links.CreateExternalProgramMenus(menu, *kind);
    });
}

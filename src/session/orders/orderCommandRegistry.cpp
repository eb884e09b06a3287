/*
 * Builds the menu commands that act on orders and tells which of them each context menu shows.
 * Most come from one table, orderEntries: a row names where the order is found, which kind of
 * order it accepts, the function to run and what is refreshed afterwards, and RegisterOrderEntry
 * turns the row into a command. Moving orders with their lines and clearing fixations across the
 * plan are registered apart, since they do not act on a single order. Commands and menus are tied
 * together only by id strings, so an id must be spelled alike in the table and in the lists at the
 * end. The order is looked up again at each call, because the place last clicked changes between
 * calls.
 */
#include "session/orders/orderCommandRegistry.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"

namespace {

// Where a command finds its order.
enum class Source {
    line,        // the process of the line under the context menu
    resourceBar, // the order of the bar under the resource view's menu
    simList,     // the simulation list's selected order
    prioLine,    // the order of the priority line's first operation
    allocation,  // the order of the operation under the allocation chart's popup
};

// Which orders a command applies to.
enum class Applies { productionOrder, orderLike };

// What follows a command besides its own change.
enum class After { redraw, simRow, nothing };

using Host = TviewerOrderCommandHost;

// One row of the command table. A row whose run function calls Production, or that has a checked
// function, must apply to productionOrder, since both dereference the result of AsProductionOrder;
// orderLike rows may use only what the base class offers. A null checked leaves the item without a
// check mark function.
struct OrderEntry {
    const char* id;
    const char* twinId; // the item's id in a second menu; nullptr: none
    const char* caption;
    Source source;
    Applies applies;
    void (*run)(TviewerDataAuftragBase&, Host&);
    bool (*checked)(const TviewerDataAuftrag&);
    After after;
};

// No null check: it relies on OrderOf having dropped other kinds of order for productionOrder
// rows. Calling it from an orderLike row could dereference nullptr.
TviewerDataAuftrag& Production(TviewerDataAuftragBase& order) {
    return *order.AsProductionOrder();
}

// The host is told after the toggle, so that it sees the new state. The row's After only refreshes
// the views; what else hangs on fixations is the host's to update through FixationsChanged.
void Fix(TviewerDataAuftragBase& order, Host& host) {
    ToggleOrderFixation(Production(order), host.Settings());
    host.FixationsChanged();
}
bool Fixed(const TviewerDataAuftrag& order) {
    return order.fixiert;
}
// Frees the operations, not the order's own fixation, which Fix toggles. The callback lets the
// order code take an operation out of the host's allocation lists without knowing them, and the
// setting allocRemoveWhenUnfixed is handed over beside it.
void UnfixOperations(TviewerDataAuftragBase& order, Host& host) {
    UnfixAllAGs(Production(order), host.Settings().allocRemoveWhenUnfixed,
                [&host](TviewerDataAG& ag) { host.RemoveFromAllocation(ag); });
    host.FixationsChanged();
}
void SoftFix(TviewerDataAuftragBase& order, Host& host) {
    TviewerDataAuftrag& production = Production(order);
    // Toggled through the setter with the negated current value, as the three flags further down
    // are; those setters also take the settings.
    production.SetSoftFix(!production.softFix);
    host.FixationsChanged();
}
// Only a changed priority waits for an export: a cancelled or unchanged dialog marks nothing.
void OrderPrio(TviewerDataAuftragBase& order, Host& host) {
    if (order.EditPrio())
        host.PrioritiesChanged();
}
// The supplements of customers and items are master data that no export writes: closing
// the window need not ask for them.
void CustomerPrio(TviewerDataAuftragBase& order, Host&) {
    // The unnamed host parameter is there only to fit the signature of the table's run pointer.
    EditOwnerPriority(order, TviewerPrioOwner::customer);
}
void ItemPrio(TviewerDataAuftragBase& order, Host&) {
    EditOwnerPriority(order, TviewerPrioOwner::item);
}
void SetStart(TviewerDataAuftragBase& order, Host& host) {
    // Start and end share SetOrderEdge and differ only in the edge passed.
    SetOrderEdge(Production(order), TviewerOrderEdge::start, host.Settings());
}
void SetEnd(TviewerDataAuftragBase& order, Host& host) {
    SetOrderEdge(Production(order), TviewerOrderEdge::end, host.Settings());
}
void Hide(TviewerDataAuftragBase& order, Host& host) {
    TviewerDataAuftrag& production = Production(order);
    production.SetHideOrder(!production.hideOrder, host.Settings());
}
void IgnoreShifts(TviewerDataAuftragBase& order, Host& host) {
    TviewerDataAuftrag& production = Production(order);
    production.SetIgnoreShifts(!production.ignoreShifts, host.Settings());
}
void DynamicOverlap(TviewerDataAuftragBase& order, Host& host) {
    TviewerDataAuftrag& production = Production(order);
    production.SetDynamicOverlap(!production.dynamicOverlap, host.Settings());
}

// Short names for the table's rows. With P, run is reached only by an order for which
// IsProductionOrder holds; with O, by whatever OrderAt finds, such as the customer order of a
// clicked line.
constexpr Applies P = Applies::productionOrder;
constexpr Applies O = Applies::orderLike;

// Every command on one order. Where one item stands in two menus it has an id in each.
const OrderEntry orderEntries[] = {
    {"Auftragfixieren1", nullptr, TranslateLater("Auftrag fixieren"), Source::resourceBar, P, Fix,
     Fixed, After::redraw},
    {"Auftragfixieren2", "MenuItenOrderTitleFixOrder", TranslateLater("Auftrag fixieren"),
     Source::line, P, Fix, Fixed, After::redraw},
    {"Auftragfixieren3", nullptr, TranslateLater("Auftrag fixieren"), Source::simList, P, Fix,
     Fixed, After::simRow},
    {"MenuItemPrioFixOrder", "MenuItemPrioMainFixOrder", TranslateLater("Auftrag fixieren"),
     Source::prioLine, P, Fix, Fixed, After::redraw},
    {allocationFixOrderId, nullptr, TranslateLater("Auftrag fixieren"), Source::allocation, P, Fix,
     Fixed, After::redraw},
    {"MenuItemOrderUnfixAllAG", "MenuItemOrderTitleUnfixAllAG",
     TranslateLater("Alle AG-Fixierungen eines Auftrags aufheben"), Source::line, P,
     UnfixOperations, nullptr, After::redraw},
    {"MenuItenOrderTitleSoftFixOrder", nullptr,
     TranslateLater("Weiche Fixierung für diesen Auftrag"), Source::line, P, SoftFix,
     [](const TviewerDataAuftrag& o) { return o.softFix; }, After::redraw},
    {"MenuItemOrderPrio", "MenuItemCustomerorderEditOrderPrio",
     TranslateLater("Auftragspriorität ändern"), Source::line, O, OrderPrio, nullptr,
     After::nothing},
    {"Auftragspriorittndern1", nullptr, TranslateLater("Auftragspriorität ändern"), Source::simList,
     P, OrderPrio, nullptr, After::simRow},
    {"MenuItemCustomerPrio", "MenuItemCustomerorderEditCustomerPrio",
     TranslateLater("Kundenpriorität ändern"), Source::line, O, CustomerPrio, nullptr,
     After::nothing},
    {"Kundenpriorittndern1", nullptr, TranslateLater("Kundenpriorität ändern"), Source::simList, P,
     CustomerPrio, nullptr, After::simRow},
    {"MenuItemArticlePrio", "MenuItemCustomerorderEditArticlePrio",
     TranslateLater("Artikelpriorität ändern"), Source::line, O, ItemPrio, nullptr, After::nothing},
    {"Artikelpriorittndern1", nullptr, TranslateLater("Artikelpriorität ändern"), Source::simList,
     P, ItemPrio, nullptr, After::simRow},
    {"ManuellenfrhestenAuftragsstartbearbeiten1", nullptr,
     TranslateLater("Manuelle Auftragsfreigabe bearbeiten"), Source::line, P,
     [](TviewerDataAuftragBase& o, Host&) { EditManualRelease(Production(o)); }, nullptr,
     After::redraw},
    {"MenuItemDeleteManualOrderStart", nullptr,
     TranslateLater("Manuelle Auftragsfreigabe entfernen"), Source::line, P,
     [](TviewerDataAuftragBase& o, Host&) { RemoveManualRelease(Production(o)); }, nullptr,
     After::redraw},
    {"Auftragsstartfestlegen1", nullptr, TranslateLater("Auftragsstart festlegen"), Source::line, P,
     SetStart, nullptr, After::redraw},
    {"Auftragsendefestlegen1", nullptr, TranslateLater("Auftragsende festlegen"), Source::line, P,
     SetEnd, nullptr, After::redraw},
    {"MenuItemOrderBlockMove", nullptr, TranslateLater("Auftrag im Block verschieben"),
     Source::line, P, [](TviewerDataAuftragBase& o, Host&) { ToggleBlockMove(Production(o)); },
     [](const TviewerDataAuftrag& o) { return o.blockMove; }, After::redraw},
    {"MenuItemOrderEditOrderComment", "MenuItemCustomerorderEditComment",
     TranslateLater("Kommentar bearbeiten"), Source::line, O,
     [](TviewerDataAuftragBase& o, Host&) { EditOrderComment(o); }, nullptr, After::redraw},
    {"MenuItemOrderRoughPlanningDone", nullptr,
     TranslateLater("Status \"Grobplanung erledigt\" setzen"), Source::line, P,
     [](TviewerDataAuftragBase& o, Host&) { ToggleRoughPlanning(Production(o)); },
     [](const TviewerDataAuftrag& o) { return o.roughPlanningDone; }, After::redraw},
    {"MenuItemOrderHide", nullptr, TranslateLater("Auftrag ausblenden und ignorieren"),
     Source::line, P, Hide, [](const TviewerDataAuftrag& o) { return o.hideOrder; }, After::redraw},
    {"MenuItemOrderIgnoreShifts", "MenuItemOrderMainIgnoreShiftOrder",
     TranslateLater("Schichtplan für Auftrag ignorieren"), Source::line, P, IgnoreShifts,
     [](const TviewerDataAuftrag& o) { return o.ignoreShifts; }, After::redraw},
    {"MenuItemOrderUnIgnoreShifts", "MenuItemOrderMainUnIgnoreShiftAllAG",
     TranslateLater("\"Schichtplan ignorieren\" für alle AG des Auftrags aufheben"), Source::line,
     P,
     [](TviewerDataAuftragBase& o, Host& host) {
         // Passes false whatever the order's own flag says, unlike the toggle above. The call is
         // therefore made even when the order's flag is already off, which matters because the
         // command is meant for the flags of its operations.
         Production(o).SetIgnoreShifts(false, host.Settings());
     },
     nullptr, After::redraw},
    // The overlap shows in the next run only: no redraw.
    {"MenuItemOrderUseDynamic", "MenuItemOrderUseDynamicMain",
     TranslateLater("Dynamische Überlappung für Auftrag benutzen"), Source::line, P, DynamicOverlap,
     [](const TviewerDataAuftrag& o) { return o.dynamicOverlap; }, After::nothing},
    {"MenuItemOrderUnUseDynamicAllAG", "MenuItemOrderUnUseDynamicOverlapAllAGMain",
     TranslateLater("Dynamische Überlappung für alle AGs wieder abschalten"), Source::line, P,
     [](TviewerDataAuftragBase& o, Host& host) {
         // As with the shifts, switched off without looking at the order's flag. The row asks for
         // no redraw, for the reason given above its toggle.
         Production(o).SetDynamicOverlap(false, host.Settings());
     },
     nullptr, After::nothing},
    {"MenuItemOrderIgnoreMoveBlocks", nullptr,
     TranslateLater("Grenzen für manuelles Verschieben ignorieren"), Source::line, P,
     [](TviewerDataAuftragBase& o, Host&) { ToggleIgnoreMoveLimits(Production(o)); },
     [](const TviewerDataAuftrag& o) { return o.IgnoreBlocksByData; }, After::redraw},
};

// Passes nullptr through, so a menu opened beside a bar leads to "no order" and not to a crash.
TviewerDataAuftrag* OrderOfOperation(const TviewerDataAG* operation) {
    return operation ? operation->Auftrag() : nullptr;
}

// Maps a source to the host's current selection. Three sources reach the order through an
// operation, the line through its process, and the simulation list gives it directly. Each can be
// empty, so callers must expect nullptr.
TviewerDataAuftragBase* OrderAt(Source source, const Host& host) {
    switch (source) {
    case Source::line: {
        // A line may have no process, or one that is not order-like; both end as nullptr.
        TviewerDataProzess* process = host.Popup().PopupLineProcess();
        return process ? process->AsOrderLike() : nullptr;
    }
    case Source::resourceBar:
        return OrderOfOperation(host.Popup().PopupOperation());
    case Source::simList:
        return host.Popup().SelectedSimOrder();
    case Source::prioLine:
        return OrderOfOperation(host.Popup().PopupPrioOperation());
    case Source::allocation:
        return OrderOfOperation(host.AllocationPopupOperation());
    }
    // Each enumerator returns above. Without a default case, compilers that check switches can
    // point out a Source added later but not handled.
    return nullptr;
}

// The order the entry acts on now; nullptr when there is none of its kind.
TviewerDataAuftragBase* OrderOf(const OrderEntry& entry, const Host& host) {
    // The filter that Production and the checked functions rely on. Example: the line holds an
    // order-like process that is no production order; "MenuItemOrderHide" (P) gets nullptr and
    // stays disabled, while "MenuItemOrderPrio" (O) gets the order.
    TviewerDataAuftragBase* order = OrderAt(entry.source, host);
    if (order && entry.applies == Applies::productionOrder && !order->IsProductionOrder())
        return nullptr;
    return order;
}

// Makes one command from a row under the given id. The id is passed apart from the row because a
// row with a twin is registered twice.
void RegisterOrderEntry(TviewerCommandRegistry& registry, Host& host, const char* id,
                        const OrderEntry& entry) {
    // The lambdas outlive this call and keep this pointer, so the entry must live as long as the
    // commands. The rows of orderEntries do, having static storage; a temporary entry would leave
    // the pointer dangling.
    const OrderEntry* e = &entry;
    TviewerCommand command{.id = QString::fromLatin1(id),
                           .caption = entry.caption,
                           .enabled =
                               [&host, e] {
                                   // Evaluated when the menu asks, not at registration, so it
                                   // follows the line or bar clicked last. The item needs both an
                                   // order of the row's kind and the right to change it.
                                   const TviewerDataAuftragBase* order = OrderOf(*e, host);
                                   return order && MayChangeOrder(*order);
                               },
                           .run =
                               [&host, e] {
                                   // Looked up afresh rather than kept from the enabled test, as
                                   // the selection may be gone by now; then the command does
                                   // nothing.
                                   TviewerDataAuftragBase* order = OrderOf(*e, host);
                                   if (!order)
                                       return;
                                   e->run(*order, host);
                                   // The simulation list is updated by its one row, and such a row
                                   // of the table asks for no view refresh below. This runs after
                                   // each call, even when a dialog was left without a change.
                                   if (e->after == After::simRow)
                                       host.UpdateSimOrderRow();
                               },
                           .refresh = entry.after == After::redraw ? TviewerViewRefresh::views
                                                                   : TviewerViewRefresh::none};
    // Set only for rows with a state to show, so that commands without one do not get a function
    // that would call a null pointer.
    if (entry.checked)
        command.checked = [&host, e] {
            // Without an order the item is unchecked. The dereference holds because the rows with
            // a checked function all apply to productionOrder, which OrderOf enforces.
            const TviewerDataAuftragBase* order = OrderOf(*e, host);
            return order && e->checked(*order->AsProductionOrder());
        };
    registry.Register(std::move(command));
}

void RegisterOrderEntries(TviewerCommandRegistry& registry, Host& host) {
    // Registers each row under its id and, if present, its twin. Example: "Auftragfixieren2" and
    // "MenuItenOrderTitleFixOrder" become two commands with the same behaviour, one for the bar
    // menu and one for the title menu; "Auftragfixieren1" has no twin and becomes one.
    for (const OrderEntry& entry : orderEntries)
        for (const char* id : {entry.id, entry.twinId})
            if (id)
                RegisterOrderEntry(registry, host, id, entry);
}

// "Auftrag und Unteraufträge verschieben" (primary lines only) and its customer-order twin.
void RegisterMoveCommands(TviewerCommandRegistry& registry, Host& host) {
    // Two ids with the same caption and behaviour serve two menus. The flag primaryOnly separates
    // them from the customer-order command and is also handed to MoveOrdersByDays.
    const struct {
        const char* id;
        const char* caption;
        bool primaryOnly;
    } moves[] = {
        {"MenuItemOrdersMove", TranslateLater("Auftrag und Unteraufträge verschieben"), true},
        {"MenuItemMainOrdersMove", TranslateLater("Auftrag und Unteraufträge verschieben"), true},
        {"FertigungsauftrgedesKundenauftragsverschieben1",
         TranslateLater("Fertigungsaufträge des Kundenauftrags verschieben"), false},
    };
    for (const auto& move : moves) {
        // Copied out because the array is local and gone when the command runs; a lambda holding a
        // reference to move would dangle. The table rows above can be kept by pointer only because
        // they are static.
        const bool primaryOnly = move.primaryOnly;
        registry.Register({.id = QString::fromLatin1(move.id),
                           .caption = move.caption,
                           .enabled =
                               [&host, primaryOnly] {
                                   // The customer-order twin is the command of the customer-order
                                   // chart.
                                   const TviewerOrderMoveLines lines = host.MoveLines();
                                   // Equal values mean the wrong chart. For primaryOnly true and
                                   // customerOrders true the item is off; for true and false it
                                   // goes on to the next test. The customer-order command, with
                                   // primaryOnly false, is the reverse and needs customerOrders
                                   // true.
                                   if (lines.customerOrders == primaryOnly)
                                       return false;
                                   const TviewerDataAuftragBase* order =
                                       lines.clicked ? lines.clicked->AsOrderLike() : nullptr;
                                   // With an active filter the clicked line does not matter, so
                                   // the item is enabled even without an order under the menu.
                                   // Without one, the clicked line must hold an order the user may
                                   // change.
                                   return lines.filterActive || (order && MayChangeOrder(*order));
                               },
                           .run =
                               [&host, primaryOnly] {
                                   // The lines are asked for again here, so the move works on
                                   // those current when the command starts.
                                   const TviewerOrderMoveOutcome outcome = MoveOrdersByDays(
                                       host.MoveLines(), primaryOnly, host.Settings());
                                   // The host hears of moved orders only when the move was carried
                                   // out; the views are refreshed in either case.
                                   if (outcome.done)
                                       host.OrdersMoved(outcome.moved);
                               },
                           .waitCursor = true,
                           .refresh = TviewerViewRefresh::views});
    }
}

void RegisterDataMenuCommands(TviewerCommandRegistry& registry, Host& host) {
    // A single function signature for both rows. RemoveAllSoftFixations takes no settings, so a
    // lambda without captures, which converts to a plain function pointer, drops them.
    const struct {
        const char* id;
        const char* caption;
        void (*clear)(TviewerData&, const TConfigValues&);
    } clears[] = {
        {"AlleFixierungenaufheben1", TranslateLater("Alle Fixierungen aufheben"),
         RemoveAllFixations},
        {"AlleweichenFixierungenaufheben1", TranslateLater("Alle weichen Fixierungen aufheben"),
         [](TviewerData& data, const TConfigValues&) { RemoveAllSoftFixations(data); }},
    };
    for (const auto& entry : clears) {
        // The pointer is copied for the lambda, since the array ends with this function.
        const auto clear = entry.clear;
        registry.Register({.id = QString::fromLatin1(entry.id),
                           .caption = entry.caption,
                           .run =
                               [&host, clear] {
                                   // The host is told once, after the whole plan is cleared, not
                                   // once per order. No enabled function is given, because the
                                   // command depends on no selection.
                                   clear(host.Data(), host.Settings());
                                   host.FixationsChanged();
                               },
                           .waitCursor = true,
                           .refresh = TviewerViewRefresh::views});
    }
}

} // namespace

// The host is captured by reference in the commands and must outlive them. The three groups do not
// depend on one another, so their order is free.
void RegisterOrderCommands(TviewerCommandRegistry& registry, TviewerOrderCommandHost& host) {
    RegisterOrderEntries(registry, host);
    RegisterMoveCommands(registry, host);
    RegisterDataMenuCommands(registry, host);
}

// The ids in the order the menu shows them. An id must match a registered one letter by letter, as
// nothing here checks it; where a command has a twin, each menu has to name its own id.
QStringList OrderMenuEntries(TviewerMenuTarget target) {
    const char* sep = TviewerContextMenus::separator;
    switch (target) {
    case TviewerMenuTarget::orderTitle:
        // Each list that is not empty starts with a separator, setting the order commands apart
        // from whatever entries come before them.
        return {sep,
                "MenuItenOrderTitleFixOrder",
                "MenuItemOrderTitleUnfixAllAG",
                "MenuItenOrderTitleSoftFixOrder",
                sep,
                "MenuItemOrderPrio",
                "MenuItemCustomerPrio",
                "MenuItemArticlePrio",
                "ManuellenfrhestenAuftragsstartbearbeiten1",
                "MenuItemDeleteManualOrderStart",
                "Auftragsstartfestlegen1",
                "Auftragsendefestlegen1",
                "MenuItemOrdersMove",
                sep,
                "MenuItemOrderBlockMove",
                "MenuItemOrderEditOrderComment",
                "MenuItemOrderRoughPlanningDone",
                "MenuItemOrderHide",
                "MenuItemOrderIgnoreShifts",
                "MenuItemOrderUnIgnoreShifts",
                "MenuItemOrderUseDynamic",
                "MenuItemOrderUnUseDynamicAllAG",
                "MenuItemOrderIgnoreMoveBlocks"};
    case TviewerMenuTarget::orderBar:
    case TviewerMenuTarget::orderEmpty:
        // A click on a bar and one beside it in the order view give the same list, as both act on
        // the order of the line and not on an operation.
        return {sep,
                "Auftragfixieren2",
                "MenuItemOrderUnfixAllAG",
                "MenuItemMainOrdersMove",
                "MenuItemOrderMainIgnoreShiftOrder",
                "MenuItemOrderMainUnIgnoreShiftAllAG",
                "MenuItemOrderUseDynamicMain",
                "MenuItemOrderUnUseDynamicOverlapAllAGMain"};
    case TviewerMenuTarget::resourceBar:
        return {sep, "Auftragfixieren1"};
    case TviewerMenuTarget::priorityTitle:
        return {sep, "MenuItemPrioFixOrder"};
    case TviewerMenuTarget::priorityChart:
        return {sep, "MenuItemPrioMainFixOrder"};
    case TviewerMenuTarget::customerOrder:
        return {sep,
                "MenuItemCustomerorderEditOrderPrio",
                "MenuItemCustomerorderEditCustomerPrio",
                "MenuItemCustomerorderEditArticlePrio",
                "FertigungsauftrgedesKundenauftragsverschieben1",
                "MenuItemCustomerorderEditComment"};
    // Targets without order commands are named one by one instead of by a default, so that a new
    // target can be noticed by the compiler. They get an empty list, without even a separator.
    case TviewerMenuTarget::resourceTitle:
    case TviewerMenuTarget::resourceEmpty:
    case TviewerMenuTarget::orderViewTitle:
    case TviewerMenuTarget::resourceViewTitle:
    case TviewerMenuTarget::queueTitle:
    case TviewerMenuTarget::analyseTitle:
        break;
    }
    return {};
}

// The counterpart for popups chosen by kind. Only the simulation list gets order commands here:
// the four rows with source simList, which all work on its selected order and afterwards update
// its row. Other kinds get an empty list.
QStringList OrderCommandIds(TviewerPopupKind kind) {
    switch (kind) {
    case TviewerPopupKind::simulationList:
        return {"Auftragfixieren3", "Auftragspriorittndern1", "Kundenpriorittndern1",
                "Artikelpriorittndern1"};
    case TviewerPopupKind::priority:
    case TviewerPopupKind::operation:
    case TviewerPopupKind::order:
    case TviewerPopupKind::resource:
        break;
    }
    return {};
}

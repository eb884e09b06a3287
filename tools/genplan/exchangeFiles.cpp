// One record layout per file kind. A layout lists the columns in file order: first the fixed
// columns that the reader takes by position (unnamed), then the named columns; to change a
// file, change its table.

#include "exchangeFiles.h"

#include "foundation/helpFunctions.h"

#include <functional>
#include <ranges>

namespace {

using enum TviewerImportQuery;

// --- Field texts ---------------------------------------------------------------------------

QString Stamp(TDateTime value) {
    return value > 0 ? DateTimeToTimestamp(value) : QString();
}

QString Number(int value) {
    return QString::number(value);
}

QString NumberIfSet(int value) {
    return value != 0 ? QString::number(value) : QString();
}

QString Flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString Hhnnss(int secondsOfDay) {
    return TimeToHhnnss(secondsOfDay / 86400.0);
}

template <class Row> QString Empty(const Row&) {
    return {};
}

// Any kind but a purchase "(66)" or a purchase of subcontracted work "(76)" makes a stock
// transfer.
QString SupplyKindText(const TGenPurchase& purchase) {
    return purchase.kind == TGenSupplyKind::Transfer ? QStringLiteral("(30)")
                                                     : QStringLiteral("(66)");
}

bool IsTransfer(const TGenPurchase& purchase) {
    return purchase.kind == TGenSupplyKind::Transfer;
}

bool IsProposal(const TGenPurchase& purchase) {
    return purchase.kind == TGenSupplyKind::Proposal;
}

// Tools are "FM"; any other type text makes a machine, which is also what the groups are.
QString ResourceType(const TGenResource& resource) {
    switch (resource.kind) {
    case TGenResourceKind::Tool:
        return QStringLiteral("FM");
    case TGenResourceKind::Machine:
        return QStringLiteral("MA");
    default:
        return QStringLiteral("MG");
    }
}

// --- Master data ---------------------------------------------------------------------------

constexpr TGenColumn<TGenCustomer> customerColumns[] = {
    {"", [](const TGenCustomer& c) { return c.key; }},
    {"", [](const TGenCustomer& c) { return c.number; }},
    {"", [](const TGenCustomer& c) { return c.shortName; }},
    {"", [](const TGenCustomer& c) { return c.name; }},
    {"", Empty<TGenCustomer>}, // colour
};

constexpr TGenColumn<TGenItem> itemColumns[] = {
    {"", [](const TGenItem& i) { return i.key; }},
    {"", [](const TGenItem& i) { return i.number; }},
    {"", [](const TGenItem& i) { return i.shortName; }},
    {"", [](const TGenItem& i) { return i.name; }},
    {"", Empty<TGenItem>}, // colour
    {"", [](const TGenItem& i) { return i.unit; }},
    {"Beschaffungsart",
     [](const TGenItem& i) { return i.bought ? QStringLiteral("(66)") : QStringLiteral("(69)"); }},
    {"Wiederbeschaffungszeit", [](const TGenItem& i) { return NumberIfSet(i.replenishmentDays); }},
};

constexpr TGenColumn<TGenMasterOperation> masterOperationColumns[] = {
    {"", [](const TGenMasterOperation& o) { return o.key; }},
    {"", [](const TGenMasterOperation& o) { return o.number; }},
    {"", [](const TGenMasterOperation& o) { return o.shortName; }},
    {"", [](const TGenMasterOperation& o) { return o.name; }},
};

// Machines, their groups and areas, and tools. A group's capacity values follow from its
// members, so they stay empty.
constexpr TGenColumn<TGenResource> resourceColumns[] = {
    {"", [](const TGenResource& r) { return r.key; }},
    {"", ResourceType},
    {"", [](const TGenResource& r) { return r.number; }},
    {"", [](const TGenResource& r) { return r.shortName; }},
    {"", [](const TGenResource& r) { return r.name; }},
    {"", Empty<TGenResource>}, // department
    {"", [](const TGenResource& r) { return r.shifts ? Number(r.capacity) : QString(); }},
    {"", [](const TGenResource& r) { return r.shifts ? Number(r.efficiency) : QString(); }},
    {"", [](const TGenResource& r) { return NumberIfSet(r.shifts); }},
    {"", [](const TGenResource& r) { return r.shifts ? Number(8 * 3600) : QString(); }},
    {"", [](const TGenResource&) { return QStringLiteral("1"); }}, // limited capacity
    {"", [](const TGenResource& r) { return NumberIfSet(r.displayLine); }},
    {"Pmgr", [](const TGenResource& r) { return r.upperKey; }},
};

// --- Calendars ------------------------------------------------------------------------------

constexpr TGenColumn<TGenShift> shiftColumns[] = {
    {"", [](const TGenShift& s) { return s.planKey; }},
    {"", [](const TGenShift& s) { return s.name; }},
    {"", [](const TGenShift& s) { return Number(s.day); }},
    {"", [](const TGenShift& s) { return Hhnnss(s.from); }},
    {"", [](const TGenShift& s) { return Hhnnss(s.till); }},
    {"", [](const TGenShift& s) { return Hhnnss(s.pauses[0].from); }},
    {"", [](const TGenShift& s) { return Hhnnss(s.pauses[0].till); }},
    {"", [](const TGenShift& s) { return Hhnnss(s.pauses[1].from); }},
    {"", [](const TGenShift& s) { return Hhnnss(s.pauses[1].till); }},
};

constexpr TGenColumn<TGenShiftAssignment> shiftAssignmentColumns[] = {
    {"", [](const TGenShiftAssignment& a) { return a.resourceKey; }},
    {"", [](const TGenShiftAssignment& a) { return a.planKey; }},
    {"", [](const TGenShiftAssignment& a) { return Stamp(a.validFrom); }},
    {"", [](const TGenShiftAssignment& a) { return Stamp(a.validTill); }},
    {"", [](const TGenShiftAssignment& a) { return Number(a.efficiency); }},
    {"", Empty<TGenShiftAssignment>}, // capacity in the period: the resource's own
    {"", [](const TGenShiftAssignment& a) { return Number(a.cycleDays); }},
};

constexpr TGenColumn<TGenClosedDays> closedDaysColumns[] = {
    {"", [](const TGenClosedDays& d) { return d.name; }},
    {"", [](const TGenClosedDays& d) { return Stamp(d.from); }},
    {"", [](const TGenClosedDays& d) { return Stamp(d.till); }},
};

// --- Orders and operations ------------------------------------------------------------------

// The reader counts an order's fixed columns up to the first named head-line column, so the
// priority surcharge and the free list (columns 15, 16) are read only because they stay
// unnamed here.
constexpr TGenColumn<TGenOrder> orderColumns[] = {
    {"", [](const TGenOrder& o) { return o.key; }},
    {"",
     [](const TGenOrder& o) { return o.released ? QStringLiteral("BA") : QStringLiteral("FV"); }},
    {"", Empty<TGenOrder>},
    {"", [](const TGenOrder& o) { return o.number; }},
    {"", [](const TGenOrder& o) { return Stamp(o.delivery); }},
    {"", [](const TGenOrder& o) { return Stamp(o.desired); }},
    {"", [](const TGenOrder& o) { return Stamp(o.earliest); }},
    {"", [](const TGenOrder& o) { return Stamp(o.provision); }},
    {"", [](const TGenOrder& o) { return o.customerKey; }},
    {"", Empty<TGenOrder>},
    {"", [](const TGenOrder& o) { return o.primaryNumber; }},
    {"", [](const TGenOrder& o) { return o.customerOrderLineKey; }},
    {"", [](const TGenOrder& o) { return o.itemKey; }},
    {"", [](const TGenOrder& o) { return Number(o.quantity); }},
    {"", [](const TGenOrder& o) { return Number(o.openQuantity); }},
    {"", Empty<TGenOrder>}, // priority surcharge
    {"", Empty<TGenOrder>}, // free list
    {"Auftragsbeschreibung", [](const TGenOrder& o) { return o.description; }},
    {"Disponent", [](const TGenOrder& o) { return o.planner; }},
};

constexpr TGenColumn<TGenOperation> operationColumns[] = {
    {"", [](const TGenOperation& o) { return o.key; }},
    {"", [](const TGenOperation& o) { return o.masterKey; }},
    {"", [](const TGenOperation& o) { return o.orderKey; }},
    {"", [](const TGenOperation& o) { return o.resourceKey; }},
    {"", [](const TGenOperation& o) { return Number(o.setupSeconds); }},
    {"", [](const TGenOperation& o) { return Number(o.quantity); }},
    {"", [](const TGenOperation& o) { return Number(o.openQuantity); }},
    {"", [](const TGenOperation& o) { return Number(o.timeSeconds); }},
    {"", [](const TGenOperation& o) { return o.gapKind; }},
    {"", [](const TGenOperation& o) { return NumberIfSet(o.gapSeconds); }},
    {"",
     [](const TGenOperation& o) { return o.gapInWorkingTime ? QStringLiteral("A") : QString(); }},
    {"", [](const TGenOperation& o) { return Stamp(o.start); }},
    {"", [](const TGenOperation& o) { return Stamp(o.earliestStart); }},
    {"", [](const TGenOperation& o) { return Number(o.position); }},
    {"", Empty<TGenOperation>},
    {"", [](const TGenOperation& o) { return o.jobTicket; }},
    {"", Empty<TGenOperation>}, // priority figure
    {"", Empty<TGenOperation>}, // free list
    {"vorgaengerID", [](const TGenOperation& o) { return o.predecessorKey; }},
};

// The supplementary file: the key, then the customised columns of the operation.
constexpr TGenColumn<TGenOperation> operationSupplementColumns[] = {
    {"ID", [](const TGenOperation& o) { return o.key; }},
    {"ptext", [](const TGenOperation& o) { return o.text; }},
    {"Kommentar", [](const TGenOperation& o) { return o.comment; }},
};

constexpr TGenColumn<TGenToolAllocation> toolAllocationColumns[] = {
    {"", [](const TGenToolAllocation& a) { return a.key; }},
    {"", [](const TGenToolAllocation& a) { return a.toolKey; }},
    {"", [](const TGenToolAllocation& a) { return a.operationKey; }},
};

constexpr TGenColumn<TGenOrderLink> orderLinkColumns[] = {
    {"", [](const TGenOrderLink& l) { return l.upperOrderKey; }},
    {"", [](const TGenOrderLink& l) { return l.subOrderKey; }},
    {"", [](const TGenOrderLink& l) { return l.operationKey; }},
    {"", [](const TGenOrderLink& l) { return Number(l.quantity); }},
};

// --- Customer orders and purchases ----------------------------------------------------------

constexpr TGenColumn<TGenCustomerOrderLine> customerOrderColumns[] = {
    {"", [](const TGenCustomerOrderLine& l) { return l.key; }},
    {"", [](const TGenCustomerOrderLine& l) { return l.number; }},
    {"", [](const TGenCustomerOrderLine& l) { return l.itemKey; }},
    {"", [](const TGenCustomerOrderLine& l) { return l.customerKey; }},
    {"", [](const TGenCustomerOrderLine& l) { return Stamp(l.desired); }},
    {"", [](const TGenCustomerOrderLine& l) { return Number(l.quantity); }},
    {"", [](const TGenCustomerOrderLine& l) { return Stamp(l.promised); }},
    {"",
     [](const TGenCustomerOrderLine& l) { return l.confirmed ? Number(l.quantity) : QString(); }},
    {"", Empty<TGenCustomerOrderLine>},
    {"", Empty<TGenCustomerOrderLine>},
    {"", [](const TGenCustomerOrderLine&) { return QStringLiteral("2"); }}, // external order
    {"", [](const TGenCustomerOrderLine& l) { return Flag(l.confirmed); }},
    {"", Empty<TGenCustomerOrderLine>},                             // priority surcharge
    {"", [](const TGenCustomerOrderLine&) { return Flag(false); }}, // call-off order
    {"", [](const TGenCustomerOrderLine& l) { return Stamp(l.created); }},
    {"Zeilennr", [](const TGenCustomerOrderLine& l) { return Number(l.lineNumber); }},
    {"Disponent", [](const TGenCustomerOrderLine& l) { return l.planner; }},
};

constexpr TGenColumn<TGenCustomerOrderLine> customerOrderLinkColumns[] = {
    {"", [](const TGenCustomerOrderLine& l) { return l.key; }},
    {"", [](const TGenCustomerOrderLine& l) { return l.orderKey; }},
};

constexpr TGenColumn<TGenPurchase> purchaseColumns[] = {
    {"", [](const TGenPurchase& p) { return p.key; }},
    {"", [](const TGenPurchase& p) { return Number(p.status); }},
    {"", SupplyKindText},
    {"", [](const TGenPurchase& p) { return Stamp(p.created); }},
    {"", [](const TGenPurchase& p) { return Stamp(p.start); }},
    {"", [](const TGenPurchase& p) { return Stamp(p.end); }},
    {"", [](const TGenPurchase& p) { return Stamp(p.desired); }},
    {"", [](const TGenPurchase& p) { return Stamp(p.promised); }},
    {"", Empty<TGenPurchase>}, // duration: the start stands
    {"", [](const TGenPurchase& p) { return p.itemKey; }},
    {"", [](const TGenPurchase& p) { return p.supplierNumber; }},
    {"", [](const TGenPurchase& p) { return p.supplierName; }},
    {"", [](const TGenPurchase& p) { return Number(p.quantity); }},
    {"", [](const TGenPurchase& p) { return Number(p.openQuantity); }},
    {"", Empty<TGenPurchase>},
    {"", [](const TGenPurchase& p) { return p.fromLocation; }},
    {"", [](const TGenPurchase& p) { return p.toLocation; }},
    {"Bestellnr", [](const TGenPurchase& p) { return p.orderNumber; }},
    {"Zeilennr", [](const TGenPurchase& p) { return NumberIfSet(p.lineNumber); }},
    {"Disponent", [](const TGenPurchase& p) { return p.planner; }},
};

constexpr TGenColumn<TGenPurchase> purchaseLinkColumns[] = {
    {"", [](const TGenPurchase& p) { return p.consumerOrderKey; }},
    {"", [](const TGenPurchase& p) { return p.key; }},
    {"", [](const TGenPurchase& p) { return p.consumerOperationKey; }},
};

// The INIT line: the interface version, the installation number, and empty fields for the
// client, its server and program path, the language and the client's commands, which would
// change the settings of the program that reads the plan.
QStringList InitFields(const TGenInterfaceInfo& interface) {
    constexpr int initFields = 19;
    QStringList fields(initFields);
    fields[0] = interface.version;
    fields[1] = interface.installationNumber;
    return fields;
}

} // namespace

std::vector<TGenWrittenFile> WriteExchangeFiles(const TGenPlan& plan, const QString& folder) {
    TGenExchangeFolder files(folder, DateTimeToTimestamp(plan.timestamp));
    files.WriteInit(InitFields(plan.interface));
    files.Write(viqCustomers, customerColumns, plan.customers);
    files.Write(viqItems, itemColumns, plan.items);
    files.Write(viqOperationMaster, masterOperationColumns, plan.masterOperations);
    files.Write(viqMachines, resourceColumns, plan.resources);
    files.Write(viqTools, resourceColumns, plan.tools);
    files.Write(viqShiftsVorlix, shiftColumns, plan.shifts);
    files.Write(viqShiftResourceAssignment, shiftAssignmentColumns, plan.shiftAssignments);
    files.Write(viqOperationsCalendar, closedDaysColumns, plan.closedDays);
    files.Write(viqOrders, orderColumns, plan.orders);
    files.Write(viqOperations, operationColumns, plan.operations);
    files.WriteSupplementary(
        viqOperations, operationSupplementColumns,
        plan.operations | std::views::filter([](const TGenOperation& operation) {
            return !operation.text.isEmpty() || !operation.comment.isEmpty();
        }));
    files.Write(viqToolOperationAlloc, toolAllocationColumns, plan.toolAllocations);
    files.Write(viqOrderAssignments, orderLinkColumns, plan.orderLinks);
    files.Write(viqSalesOrders, customerOrderColumns, plan.customerOrderLines);
    files.Write(viqSalesOrderAssignments, customerOrderLinkColumns, plan.customerOrderLines);
    files.Write(viqPurchase, purchaseColumns,
                plan.purchases | std::views::filter(std::not_fn(IsProposal)));
    files.Write(viqPurchaseProposal, purchaseColumns,
                plan.purchases | std::views::filter(IsProposal));
    files.Write(viqPurchaseOrderAssignments, purchaseLinkColumns,
                plan.purchases | std::views::filter(std::not_fn(IsTransfer)));
    return files.Files();
}

// One record layout per file kind. A layout lists the columns in file order: first the fixed
// columns that the reader takes by position (unnamed), then the named columns; to change a
// file, change its table.

#include "exchangeFiles.h"

#include "foundation/helpFunctions.h"
#include "productionListFiles.h"

#include <functional>
#include <ranges>

namespace {

using enum TviewerImportQuery;

using namespace genField;

// TimeToHhnnss is given a fraction of a day, so 21600 seconds (six in the morning) become 0.25.
// The divisor is a floating-point number on purpose of the arithmetic: with an integer one, every
// time before the end of the day would become 0.
QString Hhnnss(int secondsOfDay) {
    return TimeToHhnnss(secondsOfDay / 86400.0);
}

// Any kind but a purchase "(66)" or a purchase of subcontracted work "(76)" makes a stock
// transfer; a proposal is a purchase not ordered yet.
QString SupplyKindText(const TGenPurchase& purchase) {
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when a kind is added. Until the new kind has a case its text is empty, which by the
    // rule above the reader takes as a stock transfer.
    switch (purchase.kind) {
    case TGenSupplyKind::Purchase:
    case TGenSupplyKind::Proposal:
        return QStringLiteral("(66)");
    case TGenSupplyKind::Subcontract:
        return QStringLiteral("(76)");
    case TGenSupplyKind::Transfer:
        return QStringLiteral("(30)");
    }
    return {};
}

// WriteExchangeFiles filters with this test and with its negation. Each purchase therefore falls
// into exactly one of the two groups, and purchases, proposals and subcontracted work all count as
// bought.
bool IsTransfer(const TGenPurchase& purchase) {
    return purchase.kind == TGenSupplyKind::Transfer;
}

// Decides which supplies stay out of the real orders. In the Purchases form proposals get a file
// of their own; in the other form neither they nor their links to consumers are written.
bool IsProposal(const TGenPurchase& purchase) {
    return purchase.kind == TGenSupplyKind::Proposal;
}

// Tools are "FM"; any other type text makes a machine, which is also what the groups are.
QString ResourceType(const TGenResource& resource) {
    // The kind of the record decides the text, not the list it comes from. Machines, groups and
    // tools all pass through resourceColumns, so a tool placed among plan.resources would still be
    // written as "FM".
    switch (resource.kind) {
    case TGenResourceKind::Tool:
        return QStringLiteral("FM");
    case TGenResourceKind::Machine:
        return QStringLiteral("MA");
    case TGenResourceKind::Group:
        return QStringLiteral("MG");
    }
    return {};
}

// Gives the three parts with single spaces between them, so 255, 128 and 0 become "255 128 0". The
// values are not checked for a range. Chaining arg() works here because a number that has been
// filled in cannot contain another place marker.
QString Colour(int red, int green, int blue) {
    return QStringLiteral("%1 %2 %3").arg(red).arg(green).arg(blue);
}

// --- Master data ---------------------------------------------------------------------------

constexpr TGenColumn<TGenCustomer> customerColumns[] = {
    {"", [](const TGenCustomer& c) { return c.key; }},
    {"", [](const TGenCustomer& c) { return c.number; }},
    {"", [](const TGenCustomer& c) { return c.shortName; }},
    {"", [](const TGenCustomer& c) { return c.name; }},
    {"", Empty<TGenCustomer>}, // colour
};

// The empty colour column has to stay, since the unnamed columns are read by position and the unit
// would otherwise move into its place. A bought item carries the same "(66)" that SupplyKindText
// writes for a purchase.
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

// Key, number, short name and name stand in the same order in which customers, items and master
// operations begin. As none of the columns is named, a new one can go only at the end without
// shifting the others.
constexpr TGenColumn<TGenDepartment> departmentColumns[] = {
    {"", [](const TGenDepartment& d) { return d.key; }},
    {"", [](const TGenDepartment& d) { return d.number; }},
    {"", [](const TGenDepartment& d) { return d.shortName; }},
    {"", [](const TGenDepartment& d) { return d.name; }},
};

constexpr TGenColumn<TGenMasterOperation> masterOperationColumns[] = {
    {"", [](const TGenMasterOperation& o) { return o.key; }},
    {"", [](const TGenMasterOperation& o) { return o.number; }},
    {"", [](const TGenMasterOperation& o) { return o.shortName; }},
    {"", [](const TGenMasterOperation& o) { return o.name; }},
};

// Machines and their groups, and tools. A group's capacity values follow from its members, so
// they stay empty.
constexpr TGenColumn<TGenResource> resourceColumns[] = {
    {"", [](const TGenResource& r) { return r.key; }},
    {"", ResourceType},
    {"", [](const TGenResource& r) { return r.number; }},
    {"", [](const TGenResource& r) { return r.shortName; }},
    {"", [](const TGenResource& r) { return r.name; }},
    {"", [](const TGenResource& r) { return r.departmentKey; }},
    {"", [](const TGenResource& r) { return r.shifts ? Number(r.capacity) : QString(); }},
    {"", [](const TGenResource& r) { return r.shifts ? Number(r.efficiency) : QString(); }},
    {"", [](const TGenResource& r) { return NumberIfSet(r.shifts); }},
    {"", [](const TGenResource& r) { return r.shifts ? Number(8 * 3600) : QString(); }},
    {"", [](const TGenResource&) { return QStringLiteral("1"); }}, // limited capacity
    {"", [](const TGenResource& r) { return NumberIfSet(r.displayLine); }},
    {"Pmgr", [](const TGenResource& r) { return r.upperKey; }},
};

// The record grows with the group, which a fixed column table cannot express, so WriteFields calls
// this function instead. A group with two members gives four fields, and a group without members
// just its key and name.
QStringList ResourceGroupFields(const TGenResourceGroup& group) {
    QStringList fields{group.key, group.name};
    for (const QString& member : group.memberKeys)
        fields << member;
    return fields;
}

constexpr TGenColumn<TGenVolume> volumeColumns[] = {
    {"", [](const TGenVolume& v) { return v.resourceKey; }},
    {"", [](const TGenVolume& v) { return Stamp(v.from); }},
    {"", [](const TGenVolume& v) { return Stamp(v.till); }},
    {"", [](const TGenVolume& v) { return Number(v.volume); }},
    {"", [](const TGenVolume& v) { return v.unit; }},
};

// The flag stands before the list so that its place does not depend on how many alternatives
// follow. A resource with three alternatives gives five fields; one with none still gives a record
// of two.
QStringList ResourceAlternativesFields(const TGenResourceAlternatives& alternatives) {
    QStringList fields{alternatives.resourceKey, Flag(alternatives.manualOnly)};
    for (const QString& alternative : alternatives.alternativeKeys)
        fields << alternative;
    return fields;
}

// The own table of alternatives: the list's key, a resource, and how much less urgent the
// operation becomes on it.
constexpr TGenColumn<TGenAlternative> alternativeColumns[] = {
    {"", [](const TGenAlternative& a) { return a.listKey; }},
    {"", [](const TGenAlternative& a) { return a.resourceKey; }},
    {"", [](const TGenAlternative& a) { return Number(a.priorityDifference); }},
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

// The plan key in the second column refers to the shifts that carry the same key in the first
// column of shiftColumns, so both must be written with identical text. The empty sixth column
// keeps the cycle length in seventh place.
constexpr TGenColumn<TGenShiftAssignment> shiftAssignmentColumns[] = {
    {"", [](const TGenShiftAssignment& a) { return a.resourceKey; }},
    {"", [](const TGenShiftAssignment& a) { return a.planKey; }},
    {"", [](const TGenShiftAssignment& a) { return Stamp(a.validFrom); }},
    {"", [](const TGenShiftAssignment& a) { return Stamp(a.validTill); }},
    {"", [](const TGenShiftAssignment& a) { return Number(a.efficiency); }},
    {"", Empty<TGenShiftAssignment>}, // capacity in the period: the resource's own
    {"", [](const TGenShiftAssignment& a) { return Number(a.cycleDays); }},
};

// The sixth column says the opposite of the plan's field: an amendment with workingDaysOnly set is
// written as Flag(false). Dropping the negation would swap the two meanings for every record. The
// fifth column is in hours, unlike the shifts, which give times of day.
constexpr TGenColumn<TGenCapacityAmendment> capacityAmendmentColumns[] = {
    {"", [](const TGenCapacityAmendment& a) { return a.resourceKey; }},
    {"", [](const TGenCapacityAmendment& a) { return Stamp(a.firstDay); }},
    {"", [](const TGenCapacityAmendment& a) { return Stamp(a.lastDay); }},
    {"", [](const TGenCapacityAmendment& a) { return Number(a.everyNthDay); }},
    {"", [](const TGenCapacityAmendment& a) { return Number(a.hours); }},
    {"", [](const TGenCapacityAmendment& a) { return Flag(!a.workingDaysOnly); }},
    {"", [](const TGenCapacityAmendment& a) { return a.comment; }},
};

// The record names no resource, so closed days are not tied to one. Shift assignments and capacity
// amendments differ in this: their first column is the resource key.
constexpr TGenColumn<TGenClosedDays> closedDaysColumns[] = {
    {"", [](const TGenClosedDays& d) { return d.name; }},
    {"", [](const TGenClosedDays& d) { return Stamp(d.from); }},
    {"", [](const TGenClosedDays& d) { return Stamp(d.till); }},
};

// --- Orders and operations ------------------------------------------------------------------

constexpr TGenColumn<TGenOrderState> orderStateColumns[] = {
    {"", [](const TGenOrderState& s) { return s.key; }},
    {"", [](const TGenOrderState& s) { return s.shortName; }},
    {"", [](const TGenOrderState& s) { return s.name; }},
    {"", [](const TGenOrderState& s) { return Colour(s.red, s.green, s.blue); }},
};

// These records go out under the kind viqSetupGroups. An operation refers to its package by key in
// the named column "paketID" of operationColumns, so a package key must be written the same way in
// both places.
constexpr TGenColumn<TGenPackage> packageColumns[] = {
    {"", [](const TGenPackage& p) { return p.key; }},
    {"", [](const TGenPackage& p) { return p.name; }},
};

// An item's production list: the type "(1)" marks a component item, "(2)" an operation; lay
// times are hours in shift time ("(3)").
constexpr TGenColumn<TGenProductionListStep> productionListColumns[] = {
    {"", [](const TGenProductionListStep& s) { return s.itemKey; }},
    {"",
     [](const TGenProductionListStep& s) {
         // The type tells the reader what the object key in the next column refers to, an item or
         // an operation. A step whose component flag does not fit its objectKey would have the key
         // looked up among the wrong objects.
         return s.component ? QStringLiteral("(1)") : QStringLiteral("(2)");
     }},
    {"", [](const TGenProductionListStep& s) { return s.objectKey; }},
    {"", [](const TGenProductionListStep& s) { return Number(s.position); }},
    {"", [](const TGenProductionListStep& s) { return NumberIfSet(s.setupSeconds); }},
    {"", [](const TGenProductionListStep& s) { return NumberIfSet(s.pieceSeconds); }},
    {"", Empty<TGenProductionListStep>}, // lay time from the start
    {"", [](const TGenProductionListStep& s) { return NumberIfSet(s.layHours); }},
    {"", [](const TGenProductionListStep& s) { return Number(s.quantity); }},
    {"", Empty<TGenProductionListStep>}, // transfer quantity
    {"",
     [](const TGenProductionListStep& s) {
         // A step without a resource gets the key "(0,0,0)" instead of an empty field, so this
         // column always has a text.
         return s.resourceKey.isEmpty() ? QStringLiteral("(0,0,0)") : s.resourceKey;
     }},
    {"", [](const TGenProductionListStep&) { return QStringLiteral("(3)"); }},
};

// The alternatives of a production list's operations: the item and position, a resource.
std::vector<QStringList>
ProductionListAlternatives(const std::vector<TGenProductionListStep>& steps) {
    // Gives one record per alternative, so a step with two alternatives yields two records that
    // both begin with the item key, a semicolon and the position. Steps without alternatives add
    // nothing, and the result may be empty. The position goes through Number as it does in
    // productionListColumns, because item and position together are what lead back to the step.
    std::vector<QStringList> records;
    for (const TGenProductionListStep& step : steps)
        for (const QString& alternative : step.alternativeKeys)
            records.push_back({step.itemKey + u';' + Number(step.position), alternative});
    return records;
}

// Holds only the head of a quotation. Its operations go to a separate file that uses
// operationColumns, the layout of the order operations.
constexpr TGenColumn<TGenQuotation> quotationColumns[] = {
    {"", [](const TGenQuotation& q) { return q.key; }},
    {"", [](const TGenQuotation& q) { return q.customerKey; }},
    {"", [](const TGenQuotation& q) { return q.number; }},
    {"", [](const TGenQuotation& q) { return q.itemKey; }},
    {"", [](const TGenQuotation& q) { return Number(q.quantity); }},
};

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
    {"statusID", [](const TGenOrder& o) { return o.stateKey; }},
};

// Orders and quotations share this layout, so a change here changes both operation files. The
// empty columns 15, 17 and 18 are place holders; without the one at 15, the job ticket would move
// from the sixteenth to the fifteenth place. The last three columns are named and are not counted
// by position.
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
    {"paketID", [](const TGenOperation& o) { return o.packageKey; }},
    {"AlternativeRessourcen", [](const TGenOperation& o) { return o.alternativesKey; }},
};

// The supplementary file: the key, then the customised columns of the operation.
constexpr TGenColumn<TGenOperation> operationSupplementColumns[] = {
    {"ID", [](const TGenOperation& o) { return o.key; }},
    {"ptext", [](const TGenOperation& o) { return o.text; }},
    {"Kommentar", [](const TGenOperation& o) { return o.comment; }},
};

// One record joins one tool to one operation, so an operation that uses two tools needs two
// records with different keys of their own. The layout is used only when operations are written as
// operation files, not in the ProductionList form.
constexpr TGenColumn<TGenToolAllocation> toolAllocationColumns[] = {
    {"", [](const TGenToolAllocation& a) { return a.key; }},
    {"", [](const TGenToolAllocation& a) { return a.toolKey; }},
    {"", [](const TGenToolAllocation& a) { return a.operationKey; }},
};

// The upper order comes before the sub-order, and exchanging the two would turn the link around.
// The quantity belongs to the link and not to an order, so a sub-order can appear in several
// records, each with its own share.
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

// A second, narrow view of the same lines that customerOrderColumns describes. No filter is
// applied when it is written, so a line whose orderKey is empty is passed on as well.
constexpr TGenColumn<TGenCustomerOrderLine> customerOrderLinkColumns[] = {
    {"", [](const TGenCustomerOrderLine& l) { return l.key; }},
    {"", [](const TGenCustomerOrderLine& l) { return l.orderKey; }},
};

// One layout serves purchases, subcontracted work, transfers and proposals, and the third column
// tells them apart except that a proposal reads like a purchase; only its separate file marks it.
// The ninth column stays empty but must remain, or the item key would be read as the duration.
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

// Purchases as the ERP's purchase orders: all of the quantity is open.
constexpr TGenColumn<TGenPurchase> purchaseOrderColumns[] = {
    {"", [](const TGenPurchase& p) { return p.key; }},
    {"", [](const TGenPurchase& p) { return Number(p.status); }},
    {"", [](const TGenPurchase& p) { return Stamp(p.created); }},
    {"", [](const TGenPurchase& p) { return p.supplierNumber; }},
    {"", [](const TGenPurchase& p) { return p.supplierName; }},
    {"", [](const TGenPurchase& p) { return p.itemKey; }},
    {"", [](const TGenPurchase& p) { return Number(p.quantity); }},
    {"", [](const TGenPurchase& p) { return Number(p.openQuantity); }},
    {"", [](const TGenPurchase& p) { return Stamp(p.desired); }},
    {"", [](const TGenPurchase& p) { return Stamp(p.promised); }},
    {"", Empty<TGenPurchase>}, // batch
    {"", [](const TGenPurchase& p) { return QString::number(p.end - p.start, 'f', 2); }},
};

// Stock transfers as the ERP's relocations.
constexpr TGenColumn<TGenPurchase> relocationColumns[] = {
    {"", [](const TGenPurchase& p) { return p.key; }},
    {"", Empty<TGenPurchase>},
    {"", [](const TGenPurchase& p) { return Stamp(p.end); }},
    {"", [](const TGenPurchase& p) { return Stamp(p.start); }},
    {"", [](const TGenPurchase& p) { return p.itemKey; }},
    {"", [](const TGenPurchase& p) { return p.fromLocation; }},
    {"", [](const TGenPurchase& p) { return p.toLocation; }},
    {"", [](const TGenPurchase& p) { return Number(p.openQuantity); }},
};

// A purchase link and a relocation link name the consumer the same way: its order, the
// supply, the consuming operation.
constexpr TGenColumn<TGenPurchase> supplyLinkColumns[] = {
    {"", [](const TGenPurchase& p) { return p.consumerOrderKey; }},
    {"", [](const TGenPurchase& p) { return p.key; }},
    {"", [](const TGenPurchase& p) { return p.consumerOperationKey; }},
};

// The INIT line: the interface version, the installation number, and empty fields for the
// client, its server and program path, the language and the client's commands, which would
// change the settings of the program that reads the plan.
QStringList InitFields(const TGenInterfaceInfo& interface) {
    // The list starts with all 19 fields empty, so the line has its full length although only the
    // first two are filled. The indexes count from 0.
    constexpr int initFields = 19;
    QStringList fields(initFields);
    fields[0] = interface.version;
    fields[1] = interface.installationNumber;
    return fields;
}

// The simulation administration line: the simulation start as a time stamp, and the manual
// priority supplements switched on ("1" in the eighth field); the order-date preferences and the
// start delay of planned orders stay empty and keep the reader's settings.
QStringList SimulationAdministrationFields(TDateTime simulationStart) {
    // Index 2 is the third field and index 7 the eighth and last, so the list cannot be shorter
    // than eight. The untouched fields are empty strings.
    constexpr int sadFields = 8;
    QStringList fields(sadFields);
    fields[2] = DateTimeToTimestamp(simulationStart);
    fields[7] = QStringLiteral("1");
    return fields;
}

} // namespace

// Writes the plan kind by kind through one TGenExchangeFolder and returns the list of files it
// reports at the end. The forms change only how operations and purchases are given; the other
// kinds are written the same way in each case. The plan is only read, and the filters select
// records without copying them.
std::vector<TGenWrittenFile> WriteExchangeFiles(const TGenPlan& plan, const QString& folder,
                                                TGenFileForms forms) {
    using std::views::filter;
    TGenExchangeFolder files(folder, DateTimeToTimestamp(plan.timestamp));
    files.WriteInit(InitFields(plan.interface));
    // A start of zero or below counts as not set. The administration file is then left out
    // altogether, instead of being written with a time stamp for day zero.
    if (plan.simulationStart > 0)
        files.WriteSimulationAdministration(SimulationAdministrationFields(plan.simulationStart));
    // Customers go out twice with the same layout, here without the prospects and in the next call
    // with them. A prospect is therefore found only under viqAllCustomers, and any other customer
    // under both kinds.
    files.Write(viqCustomers, customerColumns,
                plan.customers | filter([](const TGenCustomer& c) { return !c.prospect; }));
    files.Write(viqAllCustomers, customerColumns, plan.customers);
    files.Write(viqItems, itemColumns, plan.items);
    files.Write(viqOperationMaster, masterOperationColumns, plan.masterOperations);
    files.Write(viqDepartments, departmentColumns, plan.departments);
    files.Write(viqMachines, resourceColumns, plan.resources);
    // Tools use the layout of the machines, so a column changed in resourceColumns changes both
    // files.
    files.Write(viqTools, resourceColumns, plan.tools);
    files.WriteFields(viqResourceGroups, plan.resourceGroups, ResourceGroupFields);
    files.Write(viqResourceVolumes, volumeColumns, plan.volumes);
    // Each shift is written with two pauses, whether it uses them or not. A pause that is not
    // needed still goes out with the times it holds, and a third one has no column.
    files.Write(viqShiftsVorlix, shiftColumns, plan.shifts);
    files.Write(viqShiftResourceAssignment, shiftAssignmentColumns, plan.shiftAssignments);
    files.Write(viqOperationsCalendar, closedDaysColumns, plan.closedDays);
    files.Write(viqCapacityAmendment, capacityAmendmentColumns, plan.capacityAmendments);
    // These alternatives belong to a resource and stand in one record per resource. The next file
    // instead holds one record per alternative, under a list key and with a priority difference.
    files.WriteFields(viqAlternativeResource, plan.resourceAlternatives,
                      ResourceAlternativesFields);
    files.Write(viqAlternativeResOperationOwnDB, alternativeColumns, plan.alternatives);
    files.Write(viqSetupGroups, packageColumns, plan.packages);
    files.Write(viqOrderStatus, orderStateColumns, plan.orderStates);
    files.Write(viqItemProductionList, productionListColumns, plan.productionList);
    // The records are already complete, so the function passed along returns them unchanged. The
    // vector is a temporary that lives until this statement ends; WriteFields can read it but must
    // not keep a reference to it.
    files.WriteFields(viqAltResItemProdList, ProductionListAlternatives(plan.productionList),
                      [](const QStringList& fields) { return fields; });
    files.Write(viqQuotations, quotationColumns, plan.quotations);
    files.Write(viqQuotationOperations, operationColumns, plan.quotationOperations);
    files.Write(viqOrders, orderColumns, plan.orders);
    // A current order appears in both files with the same columns, because the full file above is
    // not filtered.
    files.Write(viqOrdersAKTUELL, orderColumns,
                plan.orders | filter([](const TGenOrder& o) { return o.current; }));
    // The two branches exclude each other. In the ProductionList form the operation file, its
    // supplement and the tool allocations are not written here, and WriteProductionLists receives
    // the folder and the whole plan instead. The quotation operations above do not depend on the
    // form.
    if (forms.operations == TGenOperationForm::ProductionList) {
        WriteProductionLists(files, plan);
    } else {
        files.Write(viqOperations, operationColumns, plan.operations);
        // The supplement repeats the operation's key in its "ID" column, which ties its record to
        // the one in the main file. It must therefore be drawn from the same plan.operations.
        files.WriteSupplementary(viqOperations, operationSupplementColumns,
                                 plan.operations | filter([](const TGenOperation& operation) {
                                     // One of the two texts is enough. An operation with a comment
                                     // but no text gets a record with an empty "ptext", while one
                                     // with neither is left out of the supplement and stands only
                                     // in the main file.
                                     return !operation.text.isEmpty() ||
                                            !operation.comment.isEmpty();
                                 }));
        files.Write(viqToolOperationAlloc, toolAllocationColumns, plan.toolAllocations);
    }
    files.Write(viqOrderAssignments, orderLinkColumns, plan.orderLinks);
    files.Write(viqSalesOrders, customerOrderColumns, plan.customerOrderLines);
    // Simulated order lines share the layout of the real ones, but the link file that follows is
    // written from plan.customerOrderLines alone, so their orderKey is not passed on.
    files.Write(viqSimOrders, customerOrderColumns, plan.simulationOrderLines);
    files.Write(viqSalesOrderAssignments, customerOrderLinkColumns, plan.customerOrderLines);
    // Both views refer to plan.purchases and test each record anew when they are read. They are
    // not declared const because a filter view can be iterated only through a non-const object.
    auto transfers = plan.purchases | filter(IsTransfer);
    auto bought = plan.purchases | filter(std::not_fn(IsTransfer));
    if (forms.purchases == TGenPurchaseForm::Purchases) {
        // Everything but the proposals goes into this file, transfers included; their "(30)" in
        // the third column sets them apart.
        files.Write(viqPurchase, purchaseColumns, plan.purchases | filter(std::not_fn(IsProposal)));
        files.Write(viqPurchaseProposal, purchaseColumns, plan.purchases | filter(IsProposal));
        // Proposals are part of bought, so their links are written too. That fits this form, since
        // the proposals themselves have just been written and each link finds its supply.
        files.Write(viqPurchaseOrderAssignments, supplyLinkColumns, bought);
    } else {
        // Proposals are no orders yet.
        auto ordered = bought | filter(std::not_fn(IsProposal));
        // This layout has no column for the kind, so purchases and subcontracted work look alike
        // here. Its last column gives the duration in days with two decimals: an end three and a
        // half days after the start gives "3.50".
        files.Write(viqPurchaseOrders, purchaseOrderColumns, ordered);
        files.Write(viqRelocation, relocationColumns, transfers);
        // The links come from the same filtered view as the orders. Taking bought instead would
        // write links to proposals, which no file of this form contains.
        files.Write(viqPurchaseOrderAssignments, supplyLinkColumns, ordered);
    }
    // Stands after the branch because transfers are written in both forms, as purchases in one and
    // as relocations in the other. Both layouts begin with the same key, so the same links fit
    // either.
    files.Write(viqRelocationOrderAssignment, supplyLinkColumns, transfers);
    return files.Files();
}

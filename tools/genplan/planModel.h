#pragma once
// The generated plan as the ERP holds it before it writes its exchange files: one plain record
// per entity, its keys and texts already decided. The record writers only format these values;
// every decision about the plan is taken by the builder. Keys follow the ERP's "(number,db,group)"
// form; an empty text or a time of 0 is written as an empty field.

#include "foundation/dateTime.h"

#include <QString>
#include <vector>

struct TGenCustomer {
    QString key;
    QString number;
    QString shortName;
    QString name;
    bool prospect = false; // only in the full list of customers, without orders yet
};

struct TGenItem {
    QString key;
    QString number;
    QString shortName;
    QString name;
    QString unit;
    bool bought = false;       // bought from a supplier, else made in an order
    int replenishmentDays = 0; // bought items only
};

// A department: the ERP's cost centre, which the reader also takes as a resource group.
struct TGenDepartment {
    QString key;
    QString number;
    QString shortName;
    QString name;
};

// A work kind's operation master record.
struct TGenMasterOperation {
    QString key;
    QString number;
    QString shortName;
    QString name;
};

enum class TGenResourceKind { Group, Machine, Tool };

struct TGenResource {
    QString key;
    TGenResourceKind kind = TGenResourceKind::Machine;
    QString number;
    QString shortName;
    QString name;
    QString upperKey;      // the group above it ("Pmgr"); empty at the top and for tools
    QString departmentKey; // the department that holds it as a group
    int capacity = 1;
    int efficiency = 100;
    int shifts = 0;      // machines and tools only
    int displayLine = 0; // 0: the reader's default
};

// A resource group of its own record: a work centre and its members.
struct TGenResourceGroup {
    QString key;
    QString name;
    std::vector<QString> memberKeys;
};

// The volume a resource holds from one time to another, in its own unit.
struct TGenVolume {
    QString resourceKey;
    TDateTime from = 0;
    TDateTime till = 0;
    int volume = 0;
    QString unit;
};

// More or less working time of a resource, day by day: hours a day (negative: less) on every
// n-th day from the first to the last day, on every day or on working days only.
struct TGenCapacityAmendment {
    QString resourceKey;
    TDateTime firstDay = 0;
    TDateTime lastDay = 0; // 0: the first day only
    int everyNthDay = 1;
    int hours = 0;
    bool workingDaysOnly = false;
    QString comment;
};

// The resources that may take over any operation of a resource.
struct TGenResourceAlternatives {
    QString resourceKey;
    bool manualOnly = false;
    std::vector<QString> alternativeKeys;
};

// One resource of a list of alternatives that operations name by the list's key.
struct TGenAlternative {
    QString listKey;
    QString resourceKey;
    int priorityDifference = 0;
};

// Operations done together in one setup, such as painting in one colour.
struct TGenPackage {
    QString key;
    QString name;
};

struct TGenOrderState {
    QString key;
    QString shortName;
    QString name;
    int red = 0;
    int green = 0;
    int blue = 0;
};

// One position of an item's production list: an operation on a resource, or a component item.
struct TGenProductionListStep {
    QString itemKey;
    bool component = false; // a component item, else an operation
    QString objectKey;      // the component item or the operation master record
    int position = 0;
    int setupSeconds = 0;
    int pieceSeconds = 0;
    int layHours = 0; // lay time after the operation, in shift time
    int quantity = 1;
    QString resourceKey;
    std::vector<QString> alternativeKeys; // further resources for the operation
};

struct TGenOperation {
    QString key;
    QString masterKey;
    QString orderKey;
    QString resourceKey;
    QString predecessorKey; // empty for the first operation of its order
    int setupSeconds = 0;
    int quantity = 0;
    int openQuantity = 0;
    // Setup plus processing for the whole quantity; only the remaining processing for an
    // operation that has begun (open quantity below the quantity), as the ERP reports it.
    int timeSeconds = 0;
    // Time after the operation: "E" transport and lay time, "U" overlap, empty none.
    QString gapKind;
    int gapSeconds = 0;
    bool gapInWorkingTime = false;
    TDateTime start = 0;
    TDateTime earliestStart = 0;
    int position = 0;
    QString jobTicket;
    QString text; // position text, written to the supplementary file when not empty
    QString comment;
    QString packageKey;
    QString alternativesKey; // the list of alternatives of the operation's resource
};

struct TGenOrder {
    QString key;
    QString number;
    bool released = true; // a released production order ("BA"), else a proposal
    TDateTime delivery = 0;
    TDateTime desired = 0;
    TDateTime earliest = 0;
    TDateTime provision = 0;
    QString customerKey;
    QString primaryNumber;
    QString customerOrderLineKey;
    QString itemKey;
    int quantity = 0;
    int openQuantity = 0;
    QString description;
    QString planner;
    QString stateKey;
    bool current = false; // under way: also in the file of the current orders
};

// A quotation: the ERP plans it as an order of its own, far behind every real order.
struct TGenQuotation {
    QString key;
    QString customerKey;
    QString number;
    QString itemKey;
    int quantity = 0;
};

// A sub-order supplies an operation of its upper order.
struct TGenOrderLink {
    QString upperOrderKey;
    QString subOrderKey;
    QString operationKey;
    int quantity = 0;
};

struct TGenCustomerOrderLine {
    QString key;
    QString number; // shared by the lines of one customer order
    int lineNumber = 0;
    QString itemKey;
    QString customerKey;
    TDateTime desired = 0;
    int quantity = 0;
    TDateTime promised = 0;
    bool confirmed = false;
    TDateTime created = 0;
    QString planner;
    QString orderKey; // the production order that supplies the line
};

// What a procurement record brings: a purchase order, a purchase of subcontracted work (a
// supplier works on the plant's material), a purchase proposal (which the ERP writes into a file
// of its own) or a stock transfer from the main store to the production store (written beside
// the purchases, without supplier; a relocation link names its consumer).
enum class TGenSupplyKind { Purchase, Subcontract, Proposal, Transfer };

struct TGenPurchase {
    QString key;
    TGenSupplyKind kind = TGenSupplyKind::Purchase;
    int status = 1; // 0 for a proposal
    TDateTime created = 0;
    TDateTime start = 0;
    TDateTime end = 0;
    TDateTime desired = 0;
    TDateTime promised = 0;
    QString itemKey;
    QString supplierNumber;
    QString supplierName;
    int quantity = 0;
    int openQuantity = 0;
    QString orderNumber;
    int lineNumber = 0; // 0: none
    QString planner;
    QString fromLocation; // transfers only
    QString toLocation;
    QString consumerOrderKey;
    QString consumerOperationKey;
};

struct TGenToolAllocation {
    QString key;
    QString toolKey;
    QString operationKey;
};

// A closed day or span of days of the factory calendar.
struct TGenClosedDays {
    QString name;
    TDateTime from = 0;
    TDateTime till = 0; // 0: the first day only
};

struct TGenPause {
    int from = 0; // seconds after midnight
    int till = 0;
};

// One shift of one day of a weekly shift plan; a shift that ends before it starts runs past
// midnight.
struct TGenShift {
    QString planKey;
    QString name;
    int day = 0;  // 1 = the first day of the cycle, a Monday
    int from = 0; // seconds after midnight
    int till = 0;
    TGenPause pauses[2];
};

struct TGenShiftAssignment {
    QString resourceKey;
    QString planKey;
    TDateTime validFrom = 0;
    TDateTime validTill = 0; // the last day
    int efficiency = 100;
    int cycleDays = 7;
};

// The INIT file's line: the interface version and the installation that wrote the files.
struct TGenInterfaceInfo {
    QString version;
    QString installationNumber;
};

struct TGenPlan {
    TDateTime baseDate = 0;  // midnight of the day around which the plan lies
    TDateTime timestamp = 0; // the data time stamp: when the ERP wrote the files
    TGenInterfaceInfo interface;
    // The simulation start the ERP's simulation administration file gives the plan; 0: no file.
    TDateTime simulationStart = 0;
    std::vector<TGenCustomer> customers;
    std::vector<TGenItem> items;
    std::vector<TGenMasterOperation> masterOperations;
    std::vector<TGenDepartment> departments;
    std::vector<TGenResource> resources; // groups and machines
    std::vector<TGenResource> tools;
    std::vector<TGenResourceGroup> resourceGroups;
    std::vector<TGenVolume> volumes;
    std::vector<TGenShift> shifts;
    std::vector<TGenShiftAssignment> shiftAssignments;
    std::vector<TGenClosedDays> closedDays;
    std::vector<TGenCapacityAmendment> capacityAmendments;
    std::vector<TGenResourceAlternatives> resourceAlternatives;
    std::vector<TGenAlternative> alternatives;
    std::vector<TGenPackage> packages;
    std::vector<TGenOrderState> orderStates;
    std::vector<TGenProductionListStep> productionList;
    std::vector<TGenQuotation> quotations;
    std::vector<TGenOperation> quotationOperations;
    std::vector<TGenOrder> orders;
    std::vector<TGenOperation> operations;
    std::vector<TGenOrderLink> orderLinks;
    std::vector<TGenCustomerOrderLine> customerOrderLines;
    std::vector<TGenCustomerOrderLine> simulationOrderLines; // planned demand, no orders yet
    std::vector<TGenPurchase> purchases; // purchases, then proposals, then transfers
    std::vector<TGenToolAllocation> toolAllocations;
};

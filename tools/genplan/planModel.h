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

// A work kind's operation master record.
struct TGenMasterOperation {
    QString key;
    QString number;
    QString shortName;
    QString name;
};

enum class TGenResourceKind { Area, Group, Machine, Tool };

struct TGenResource {
    QString key;
    TGenResourceKind kind = TGenResourceKind::Machine;
    QString number;
    QString shortName;
    QString name;
    QString upperKey; // the group above it ("Pmgr"); empty at the top and for tools
    int capacity = 1;
    int efficiency = 100;
    int shifts = 0;      // machines and tools only
    int displayLine = 0; // 0: the reader's default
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

// What a procurement record brings: a purchase order, a purchase proposal (which the ERP
// writes into a file of its own) or a stock transfer from the main store to the production
// store (written beside the purchases, without supplier and without link).
enum class TGenSupplyKind { Purchase, Proposal, Transfer };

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
    std::vector<TGenCustomer> customers;
    std::vector<TGenItem> items;
    std::vector<TGenMasterOperation> masterOperations;
    std::vector<TGenResource> resources; // areas, groups and machines
    std::vector<TGenResource> tools;
    std::vector<TGenShift> shifts;
    std::vector<TGenShiftAssignment> shiftAssignments;
    std::vector<TGenClosedDays> closedDays;
    std::vector<TGenOrder> orders;
    std::vector<TGenOperation> operations;
    std::vector<TGenOrderLink> orderLinks;
    std::vector<TGenCustomerOrderLine> customerOrderLines;
    std::vector<TGenPurchase> purchases; // purchases, then proposals, then transfers
    std::vector<TGenToolAllocation> toolAllocations;
};

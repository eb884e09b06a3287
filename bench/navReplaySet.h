/*
 * Turns a TGenPlan into one ".esd" record file per statement, all named with the same stamp. Two
 * entry points at the end run the Write functions in turn: one puts the orders into production
 * orders and routing lines, the other into the structure lines of a job. Each function first
 * builds hashes from plan keys to numbers or records, since the plan links its parts by key while
 * most rows carry numbers, then hands rows of typed values to a TStatementFile. Values are placed
 * by position, so their order in each row is the column order of the statement. A statement
 * without rows still gets its file, through Finish alone.
 */
#pragma once
// A generated plan as a NAV replay set: the recorded results of the NAV statements that a full
// import of one company reads (shift plans, factory calendar, departments, work and machine
// centres, calendar entries, customers, setup groups, item categories, production orders,
// routing lines and purchase orders; proposals, customer-order lines and reservations without
// rows), with the columns of the built-in statements, so that the NAV import reads the
// same plan as the standard interface does from the plan's exchange files.

#include "erp/sql/rowsetFile.h"
#include "foundation/dateTime.h"
#include "planModel.h"

#include <QDir>
#include <QHash>
#include <cmath>
#include <memory>
#include <vector>

namespace navReplaySet {

using F = TSqlFieldType;

// One row handed to the record writer.
class TRow final : public TSqlRows {
public:
    explicit TRow(const std::vector<TSqlColumn>& columns) : columns_(columns) {}
    const std::vector<TSqlColumn>& Columns() const override { return columns_; }
    // There is nothing to step through: the row is set from outside through values and passed
    // straight to WriteRow.
    bool Next() override { return false; }
    // The lookup is range-checked, so values must hold an entry for each column that is read;
    // TStatementFile::Add sees to that by padding the row.
    const TSqlValue& Value(int column) const override { return values.at(size_t(column)); }
    std::vector<TSqlValue> values;

private:
    // A reference to the column list of the owning TStatementFile, which must outlive the row and
    // stay at its address.
    const std::vector<TSqlColumn>& columns_;
};

// Writes the rows of one statement into its record file. The columns take the types of the
// first row's values, as a server's result has typed columns.
class TStatementFile {
public:
    // Only the file name and the column names are kept here. The writer is made later, because the
    // column types are not known before the first row. The length of columnNames sets the width of
    // every row.
    TStatementFile(const QString& folder, const QString& name, const QString& stamp,
                   std::vector<QString> columnNames)
        : fileName_(QDir(folder).filePath(name + u'.' + stamp + QStringLiteral(".esd"))),
          names_(std::move(columnNames)) {}
    // Takes one row, opening the file if it is the first. Rows may be shorter than the column
    // list: the job head passes 13 values for 25 columns, and the other 12 are filled with default
    // values.
    void Add(std::vector<TSqlValue> values) {
        // This has to come before Open, which reads a value for each column name and would run
        // past the end of a short first row. Values beyond the last column are dropped.
        values.resize(names_.size());
        if (!writer_)
            Open(values);
        // The same row object is used again for each row; only its values change.
        row_->values = std::move(values);
        writer_->WriteRow(*row_);
    }
    // Ends the file, to be called once after the last Add.
    void Finish() {
        // With no row added, a row of default values supplies the column types, so the file is
        // made with its columns and no rows. The row itself is not written.
        if (!writer_)
            Open(std::vector<TSqlValue>(names_.size()));
        writer_->Finish();
    }

private:
    // Runs once per file, from the first Add or from Finish, whichever comes first; a set writer_
    // is the mark that it has run.
    void Open(const std::vector<TSqlValue>& first) {
        for (size_t i = 0; i < names_.size(); ++i)
            columns_.push_back({names_[i], first[i].Type()});
        // The columns must be complete before this line, as the writer is made from them and the
        // row refers to them.
        writer_ = std::make_unique<TRowsetFileWriter>(fileName_, columns_);
        row_ = std::make_unique<TRow>(columns_);
    }

    QString fileName_;
    std::vector<QString> names_;
    std::vector<TSqlColumn> columns_;
    // Null until the file is opened.
    std::unique_ptr<TRowsetFileWriter> writer_;
    std::unique_ptr<TRow> row_;
};

// The names of a statement's columns: none but the named ones at their places.
inline std::vector<QString> Unnamed(int count) {
    // The strings are empty, and their number alone matters: it fixes the width of the statement's
    // rows. A caller can append named columns, as the machine centres do.
    return std::vector<QString>(size_t(count));
}

inline TSqlValue Text(const QString& text) {
    return TSqlValue::Text(text);
}
inline TSqlValue Number(double value) {
    return TSqlValue::Float(value);
}
inline TSqlValue Integer(int value) {
    return TSqlValue::Integer(value);
}
// A NAV date: the day at midnight.
inline TSqlValue Date(TDateTime value) {
    // 45299.75 becomes 45299.0; where the hour matters, the row carries it in a separate column
    // made by ClockOf.
    return TSqlValue::DateTime(std::floor(value));
}
// A NAV time: the time of day on NAV's base date.
inline TSqlValue Clock(int seconds) {
    // Seconds are capped at 86399, because QTime wraps round at the end of the day: 86400 would
    // come out as 00:00 and turn the end of a day into its start.
    return TSqlValue::DateTime(QDate(1754, 1, 1), QTime(0, 0).addSecs(std::min(seconds, 86399)));
}
// The fraction of the day is rounded to whole seconds, as a double seldom holds it exactly and
// cutting it off could lose a second: 45299.75 gives 64800, which is 18:00. A value just before
// midnight may round to 86400, which Clock holds at 23:59:59.
inline TSqlValue ClockOf(TDateTime value) {
    return Clock(int(std::lround((value - std::floor(value)) * 86400)));
}

// Writes the weekly shifts and the closed days. Shift days count from 1 in the plan and from 0 in
// the file, hence day - 1.
void WriteCalendar(const TGenPlan& plan, const QString& folder, const QString& stamp) {
    TStatementFile file(folder, "Calendar", stamp, Unnamed(5));
    for (const TGenShift& shift : plan.shifts) {
        // A shift that ends later than it starts lies within one day and needs one row. An end
        // equal to the start or before it falls through to the night shift below.
        if (shift.till > shift.from) {
            file.Add({Text(shift.planKey), Integer(shift.day - 1), Clock(shift.from),
                      Clock(shift.till == 86400 ? 86399 : shift.till), Text(shift.name)});
            continue;
        }
        // A night shift: up to midnight, then on the next day.
        file.Add({Text(shift.planKey), Integer(shift.day - 1), Clock(shift.from), Clock(86399),
                  Text(shift.name)});
        // An end at 0 is midnight itself, so the first row already covers the shift. Otherwise the
        // rest goes to the next day, where day % 7 is both the step to the next day and the change
        // to counting from 0. Day 7 from 22:00 to 06:00 gives day 6 from 22:00 to 23:59:59 and day
        // 0 from 00:00 to 06:00.
        if (shift.till > 0)
            file.Add({Text(shift.planKey), Integer(shift.day % 7), Clock(0), Clock(shift.till),
                      Text(shift.name)});
    }
    file.Finish();
    // One row per closed day, both ends included. An end before the start counts as the start, so
    // such an entry still closes its one day.
    TStatementFile holidays(folder, "Holiday", stamp, Unnamed(5));
    for (const TGenClosedDays& closed : plan.closedDays)
        for (TDateTime day = closed.from; day <= std::max(closed.from, closed.till); day += 1)
            holidays.Add({Text(""), Date(day), Clock(0), Clock(86399), Text(closed.name)});
    holidays.Finish();
}

// Writes departments, then splits the resources: groups become work centres and all other kinds
// machine centres, each with its own column order.
void WriteResources(const TGenPlan& plan, const QString& folder, const QString& stamp) {
    // A resource has room for one shift plan in its row, so the first assignment in the plan's
    // order is kept and later ones for the same resource are passed over.
    QHash<QString, QString> shiftPlanOf;
    for (const TGenShiftAssignment& assignment : plan.shiftAssignments)
        if (!shiftPlanOf.contains(assignment.resourceKey))
            shiftPlanOf.insert(assignment.resourceKey, assignment.planKey);
    // Filled for all resources before any is written, so that a machine finds the number of its
    // upper resource even if that one comes later in the plan.
    QHash<QString, QString> numberOf;
    for (const TGenResource& resource : plan.resources)
        numberOf.insert(resource.key, resource.number);
    QHash<QString, QString> departmentOf;
    TStatementFile departments(folder, "Departments", stamp, Unnamed(2));
    for (const TGenDepartment& department : plan.departments) {
        departmentOf.insert(department.key, department.number);
        departments.Add({Text(department.number), Text(department.name)});
    }
    departments.Finish();

    TStatementFile centres(folder, "ResourceWorkCenters", stamp, Unnamed(14));
    // Eleven unnamed columns and a named twelfth, which takes the display line. The name must stay
    // at the last place, matching the last value of the machine row.
    std::vector<QString> machineColumns = Unnamed(11);
    machineColumns.push_back(QStringLiteral("Sequence Planning Table"));
    TStatementFile machines(folder, "ResourceMachineCenters", stamp, machineColumns);
    for (const TGenResource& resource : plan.resources) {
        // Empty for a resource without an assignment; the lookups of department and upper resource
        // likewise give an empty text for an unknown key. A display line that is not positive
        // becomes -1 for a group but 1 for a machine.
        const QString shiftPlan = shiftPlanOf.value(resource.key);
        if (resource.kind == TGenResourceKind::Group)
            centres.Add({Text(resource.number), Text(resource.name), Text(resource.shortName),
                         Text(departmentOf.value(resource.departmentKey)), Number(0), Text(""),
                         Number(resource.capacity), Number(resource.efficiency), Integer(0),
                         Text(shiftPlan), Integer(0), Text("0"), Integer(2),
                         Integer(resource.displayLine > 0 ? resource.displayLine : -1)});
        else
            machines.Add({Text(resource.number), Text(resource.name), Text(resource.shortName),
                          Text(numberOf.value(resource.upperKey)), Number(0), Text(""),
                          Number(resource.capacity), Number(resource.efficiency), Text(shiftPlan),
                          Text(departmentOf.value(resource.departmentKey)), Text("0"),
                          Integer(std::max(resource.displayLine, 1))});
    }
    centres.Finish();
    machines.Finish();
    TStatementFile(folder, "CalendarEntries", stamp, Unnamed(7)).Finish();
}

// Customers are identified by their number, as the order rows refer to them, while setup groups
// keep their plan key.
void WriteMasterRecords(const TGenPlan& plan, const QString& folder, const QString& stamp) {
    TStatementFile customers(folder, "Customers", stamp, Unnamed(4));
    for (const TGenCustomer& customer : plan.customers)
        customers.Add({Text(customer.number), Text(customer.name), Text(customer.shortName),
                       Integer(0)});
    customers.Finish();
    TStatementFile packages(folder, "SetupCode", stamp, Unnamed(2));
    for (const TGenPackage& package : plan.packages)
        packages.Add({Text(package.key), Text(package.name)});
    packages.Finish();
    TStatementFile(folder, "ItemCategories", stamp, Unnamed(2)).Finish();
}

void WriteOrders(const TGenPlan& plan, const QString& folder, const QString& stamp) {
    // Pointers into the plan's own lists, valid as long as the plan is unchanged; the same holds
    // for the orders below.
    QHash<QString, const TGenItem*> items;
    for (const TGenItem& item : plan.items)
        items.insert(item.key, &item);
    QHash<QString, QString> customers;
    for (const TGenCustomer& customer : plan.customers)
        customers.insert(customer.key, customer.number);
    QHash<QString, const TGenOrder*> orders;
    TStatementFile file(folder, "Orders", stamp, Unnamed(25));
    for (const TGenOrder& order : plan.orders) {
        orders.insert(order.key, &order);
        // Null when the order names no known item. The row is still written, with empty item texts
        // and "0" in the second item number column.
        const TGenItem* item = items.value(order.itemKey);
        // An order without an earliest start begins at the plan's base date. Date and time of day
        // then go into two neighbouring columns.
        const TDateTime start = order.earliest > 0 ? order.earliest : plan.baseDate;
        file.Add({Integer(order.released ? 3 : 2), Text(order.number), Integer(10000),
                  Text(item ? item->number : QString()), Integer(10000), Number(order.quantity),
                  Number(order.openQuantity), Date(order.desired), Integer(0), Date(start),
                  ClockOf(start), Date(order.delivery), ClockOf(order.delivery),
                  Text(customers.value(order.customerKey)), Text(item ? item->number : "0"),
                  Text(item ? item->name : QString()), Text(item ? item->shortName : QString()),
                  Text(item ? item->unit : QString()), Text(""), Text(""), Text(order.description),
                  Text(""), Text(""), Text(""), Text("")});
    }
    file.Finish();

    // Kind "0" marks a group and "1" any other resource; a routing line whose resource is unknown
    // gets "1" and an empty number.
    QHash<QString, QString> resourceKind;
    QHash<QString, QString> resourceNumber;
    for (const TGenResource& resource : plan.resources) {
        resourceKind.insert(resource.key, resource.kind == TGenResourceKind::Group ? "0" : "1");
        resourceNumber.insert(resource.key, resource.number);
    }
    // The plan links an operation to its predecessor, the routing line to its successor, so the
    // links are turned round here before any line is written. With positions 10, 20 and 30 in a
    // chain, the operation at 10 gets 20, the one at 20 gets 30 and the last has no entry. If two
    // operations name the same predecessor, the later one in the plan stays.
    QHash<QString, int> successorPosition;
    QHash<QString, int> positionOf;
    for (const TGenOperation& operation : plan.operations)
        positionOf.insert(operation.key, operation.position);
    for (const TGenOperation& operation : plan.operations)
        if (!operation.predecessorKey.isEmpty())
            successorPosition.insert(operation.predecessorKey, operation.position);
    TStatementFile routing(folder, "Operations", stamp, Unnamed(39));
    for (const TGenOperation& operation : plan.operations) {
        const TGenOrder* order = orders.value(operation.orderKey);
        // An operation of an unknown order gets no line, since status, number and item come from
        // the order.
        if (!order)
            continue;
        const TGenItem* item = items.value(order->itemKey);
        // The plan holds a total time, the routing line setup and time per piece. With 3900 s in
        // all, 300 s of setup and 12 pieces open, run is 3600 and perPiece 300. Setup longer than
        // the total leaves a run of 0, and with nothing open the divisor is 1, so the whole run
        // stands as the time of one piece.
        const int run = std::max(0, operation.timeSeconds - operation.setupSeconds);
        const double perPiece = double(run) / std::max(1, operation.openQuantity);
        // 0 stands for no successor and is written as an empty text.
        const int next = successorPosition.value(operation.key, 0);
        // The gap is passed on only for the kind "E"; any other kind gives 0. The planned start
        // fills both pairs of date and time, and the quantity near the end is the part no longer
        // open. WriteJobStructure repeats the columns from the resource number on, so a change of
        // their order here concerns it too.
        routing.Add({Integer(order->released ? 3 : 2), Text(order->number), Integer(10000),
                     Text(item ? item->number : QString()),
                     Text(QString::number(operation.position)),
                     Text(next ? QString::number(next) : QString()), Text(""),
                     Integer(resourceKind.value(operation.resourceKey, "1").toInt()),
                     Text(resourceNumber.value(operation.resourceKey)), Text(operation.text),
                     Number(operation.setupSeconds), Number(perPiece), Number(0),
                     Number(operation.gapKind == QLatin1String("E") ? operation.gapSeconds : 0),
                     Number(1), Integer(1), Integer(1), Integer(1), Integer(1), Number(0),
                     Integer(0), Integer(0), Integer(0), Date(operation.start),
                     ClockOf(operation.start), Date(operation.start), ClockOf(operation.start),
                     Text(""), Integer(0), Text("4"), Number(0), Number(0), Integer(10000),
                     Text(""), Number(operation.quantity - operation.openQuantity), Integer(0),
                     Number(operation.setupSeconds), Text(""), Text("")});
    }
    routing.Finish();
}

// Writes only the entries of kind Purchase; other supply kinds are left out.
void WritePurchases(const TGenPlan& plan, const QString& folder, const QString& stamp) {
    QHash<QString, const TGenItem*> items;
    for (const TGenItem& item : plan.items)
        items.insert(item.key, &item);
    TStatementFile file(folder, "PurchaseOrders", stamp, Unnamed(21));
    // Numbers the purchases that have no line number of their own. It runs through the whole file
    // and not per order, and moves only when used: line numbers 0, 5 and 0 become 1, 5 and 2.
    int line = 0;
    for (const TGenPurchase& purchase : plan.purchases) {
        if (purchase.kind != TGenSupplyKind::Purchase)
            continue;
        const TGenItem* item = items.value(purchase.itemKey);
        file.Add({Integer(1), Text(purchase.orderNumber.isEmpty() ? purchase.key
                                                                   : purchase.orderNumber),
                  Integer(purchase.lineNumber > 0 ? purchase.lineNumber : ++line),
                  Text(purchase.supplierNumber), Text(item ? item->number : "0"),
                  Text(purchase.supplierName), Text(item ? item->name : QString()),
                  Text(item ? item->shortName : QString()), Text(item ? item->unit : QString()),
                  Date(purchase.end), Number(purchase.quantity), Number(purchase.openQuantity),
                  Date(purchase.desired), Date(purchase.promised), Text(""),
                  Date(purchase.created), Integer(3), Text(""), Integer(0), Text(""), Text("")});
    }
    file.Finish();
}

// The statements every import reads that the generated plan has no rows for: proposals,
// customer-order lines and reservations.
void WriteEmptyMovementData(const QString& folder, const QString& stamp) {
    // The widths must match those of the statements, even with no rows to fill them.
    TStatementFile(folder, "PurchaseProposal", stamp, Unnamed(14)).Finish();
    TStatementFile(folder, "SalesOrders", stamp, Unnamed(11)).Finish();
    TStatementFile(folder, "OrderDependency", stamp, Unnamed(30)).Finish();
}

// The plan's orders as the structure lines of one job "J-1" with the head "JS-1": each order a
// line on level 1 with its operations as capacity lines on level 2 below it, in the columns of
// the built-in structure-line statement (the routing columns three places further on). Every
// other job statement has no rows, and there is no table of job relations.
void WriteJobStructure(const TGenPlan& plan, const QString& folder, const QString& stamp) {
    // A resource key that is not found reads as false, so its operation is written with the type
    // of a group, 16.
    QHash<QString, bool> machineCentre;
    QHash<QString, QString> resourceNumber;
    for (const TGenResource& resource : plan.resources) {
        machineCentre.insert(resource.key, resource.kind != TGenResourceKind::Group);
        resourceNumber.insert(resource.key, resource.number);
    }
    // Gathers the operations under their order, in plan order, because the lines below need an
    // order's operations directly after it and their number beforehand. Operations of an unknown
    // order are never looked up and get no line.
    QHash<QString, QList<const TGenOperation*>> operationsOf;
    for (const TGenOperation& operation : plan.operations)
        operationsOf[operation.orderKey].append(&operation);
    // The one head row, for a span of 30 days from the base date.
    TStatementFile heads(folder, "JobStructureHeaders", stamp, Unnamed(25));
    heads.Add({Integer(0), Text("JS-1"), Text("J-1"), Text(""), Text(""), Number(1), Number(1),
               Date(plan.baseDate + 30), Integer(0), Date(plan.baseDate), Clock(0),
               Date(plan.baseDate + 30), Clock(0)});
    heads.Finish();
    TStatementFile lines(folder, "JobStructureLines", stamp, Unnamed(42));
    // The number of the last line made, counted on by the lambda through its reference. Orders and
    // operations share the count: an order with 5 operations takes entry 1, its operations 2 to 6,
    // and the next order 7.
    int entry = 0;
    // The columns every line has: entry, level, sort number, job, structure, attached-to
    // entry, status, attached lines, quantity, replenishment, type.
    const auto line = [&entry](int level, int attachedTo, int attached, double quantity,
                               int type) {
        // Must come before the values are built, as the new number serves as both entry and sort
        // number. The 11 values returned are the start of a row that the caller fills up to 42.
        ++entry;
        return std::vector<TSqlValue>{Integer(entry), Integer(level), Integer(entry), Text("J-1"),
                                      Text("JS-1"), Integer(attachedTo), Text(""),
                                      Integer(attached), Number(quantity), Integer(0),
                                      Integer(type)};
    };
    for (const TGenOrder& order : plan.orders) {
        // Empty for an order without operations, which then gets a line with 0 attached lines.
        const QList<const TGenOperation*>& operations = operationsOf.value(order.key);
        std::vector<TSqlValue> head = line(1, 0, int(operations.size()), order.quantity, 2);
        // Kept now, because each operation line moves entry on, while all of them must point back
        // to the order's line.
        const int orderEntry = entry;
        // Widened to the full row first, so that the places 12, 26 and 28 can be set. They are the
        // places where an operation line has its text and its two dates.
        head.resize(42, Text(""));
        head[12] = Text(order.description);
        head[26] = Date(order.earliest > 0 ? order.earliest : plan.baseDate);
        head[28] = Date(order.delivery);
        lines.Add(std::move(head));
        for (const TGenOperation* operation : operations) {
            std::vector<TSqlValue> v = line(2, orderEntry, 0, operation->quantity,
                                            machineCentre.value(operation->resourceKey) ? 13 : 16);
            // Setup and time per piece are split as in the routing lines of WriteOrders.
            const int run = std::max(0, operation->timeSeconds - operation->setupSeconds);
            const double perPiece = double(run) / std::max(1, operation->openQuantity);
            // Routing columns 8 to 38.
            const std::vector<TSqlValue> routing{
                Text(resourceNumber.value(operation->resourceKey)), Text(operation->text),
                Number(operation->setupSeconds), Number(perPiece), Number(0), Number(0),
                Number(1), Integer(1), Integer(1), Integer(1), Integer(1), Number(0), Integer(0),
                Integer(0), Integer(0), Date(operation->start), Clock(0), Date(operation->start),
                Clock(0), Text(""), Integer(0), Text("4"), Number(0), Number(0), Integer(entry),
                Text(""), Number(0), Integer(0), Number(operation->setupSeconds), Text(""),
                Text("")};
            // 11 leading values and 31 routing values make the 42 columns. That puts the resource
            // number, column 8 of a routing line, at 11. The dates here stand with a clock of 0,
            // so the hour of the start is not passed on, and the column that holds 10000 in a
            // routing line holds the line's own entry.
            v.insert(v.end(), routing.begin(), routing.end());
            lines.Add(std::move(v));
        }
    }
    lines.Finish();
    // The remaining job statements, each a file with columns and no rows.
    for (const char* name : {"JobResourceGroup", "JobResource", "JobStatus"})
        TStatementFile(folder, name, stamp, Unnamed(3)).Finish();
    TStatementFile(folder, "JobCalendarEntry", stamp, Unnamed(7)).Finish();
    TStatementFile(folder, "Jobs", stamp, Unnamed(25)).Finish();
    TStatementFile(folder, "JobRelateFA", stamp, Unnamed(4)).Finish();
    TStatementFile(folder, "JobRelateSalesSupply", stamp, Unnamed(13)).Finish();
}

} // namespace navReplaySet

// Writes the replay set of the plan as one job: the master data, no production orders or
// purchases, and the plan's orders and operations as the job's structure lines.
inline void WriteNavJobReplaySet(const TGenPlan& plan, const QString& folder,
                                 const QString& stamp) {
    navReplaySet::WriteCalendar(plan, folder, stamp);
    navReplaySet::WriteResources(plan, folder, stamp);
    navReplaySet::WriteMasterRecords(plan, folder, stamp);
    // An empty plan makes WriteOrders and WritePurchases produce their files without rows. Passing
    // the real plan would bring each order in twice, as a production order and as a structure
    // line.
    TGenPlan withoutOrders;
    navReplaySet::WriteOrders(withoutOrders, folder, stamp);
    navReplaySet::WritePurchases(withoutOrders, folder, stamp);
    navReplaySet::WriteEmptyMovementData(folder, stamp);
    navReplaySet::WriteJobStructure(plan, folder, stamp);
}

// Writes the replay set of the plan into the folder, with the time stamp in every file's name.
inline void WriteNavReplaySet(const TGenPlan& plan, const QString& folder, const QString& stamp) {
    // The calls do not depend on each other's files, but all need the same stamp, which is part of
    // every file name. No job files are written here.
    navReplaySet::WriteCalendar(plan, folder, stamp);
    navReplaySet::WriteResources(plan, folder, stamp);
    navReplaySet::WriteMasterRecords(plan, folder, stamp);
    navReplaySet::WriteOrders(plan, folder, stamp);
    navReplaySet::WritePurchases(plan, folder, stamp);
    navReplaySet::WriteEmptyMovementData(folder, stamp);
}

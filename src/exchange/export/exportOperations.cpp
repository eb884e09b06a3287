/*
 * Turns scheduled operations and material requirements into lines of a TviewerExportLines, either
 * as table lines or as keyed batch records; IsTable() of the shared context decides which.
 * ExportAgOut walks the production orders, lets OperationsWrittenFor replace a coupled operation
 * by its members of that order, and passes the result to ExportInfosToStrList, which adds the free
 * text, the setup sub-operations and, on request, the requirements. In batch form the records of
 * an order lie between OpenBlock and CloseBlock. Setup sub-operations use up the beginning of the
 * operation's time, so its own record shows a later start and a shorter setup time.
 */
#include "exchange/export/exportOperations.h"

#include "data/base/dataColumnFormat.h"
#include "data/base/dataWorkdays.h"
#include "data/data.h"
#include "exchange/export/exportFormat.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/progressSteps.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"

#include <algorithm>
#include <cmath>

namespace {

// The operation column's property; nullopt for an order or resource column.
std::optional<TviewerExportPropertyAG> OperationProperty(const TviewerExportColGeneric& column) {
    if (column.PropType() != TviewerPropType::ptAG)
        return std::nullopt;
    // The type tag tested above is what makes this downcast valid: an order or resource column is
    // an object of another class.
    return static_cast<const TviewerExportColAG&>(column).columnProperty;
}

// Stores the address of each column, not a copy, so the column list must outlive the result and
// stay unchanged while it is in use. The order of the list is kept, since it is the order of the
// fields in a table line.
std::vector<TviewerOperationColumn> OperationColumns(const TviewerFileExport& columns) {
    std::vector<TviewerOperationColumn> operationColumns;
    operationColumns.reserve(columns.Count());
    for (int index = 0; index < columns.Count(); ++index) {
        const TviewerExportColFile& column = columns.Items(index);
        operationColumns.push_back({&column, OperationProperty(column)});
    }
    return operationColumns;
}

// The end of a setup period from start on the operation's main resource, at 100 % and by the
// rules of layout; plain time without a resource.
TDateTime EndOfSetup(const TviewerDataAG& operation, TDateTime start, double period,
                     const TviewerLayoutOptions& layout) {
    // Dates and periods are both counted in days: without a resource, a start of 45000.25 (06:00)
    // and a period of 0.5 give 45000.75 (18:00 of the same day).
    TviewerDataRessource* resource = operation.MainResource();
    if (!resource)
        return start + period;
    return resource->CalcEndWithStartTimeAndPeriod(start, 0, period,
                                                   /*aDontUseResEfficency=*/true, layout);
}

// ExportInfosToStrList works this sum out once per operation and hands it down, so that the
// columns need not walk the list again. An empty list gives 0.
double SetupSubDuration(const TviewerDataAG& operation) {
    double sum = 0;
    for (const TviewerDataSetupSubAG* sub : operation.SetupData().setupSubAGlist)
        sum += sub->Dauer;
    return sum;
}

// The instant that a time column of the operation shows; nullopt for every other column. With
// setup sub-operations the start is the start after them, as the ERP books the sub-operations
// on their own.
std::optional<TDateTime> OperationInstant(const TviewerDataAG& operation,
                                          const TviewerOperationColumn& column,
                                          double setupSubDuration,
                                          const TviewerLayoutOptions& layout) {
    const auto property = column.property;
    if (!property)
        return std::nullopt;
    // Sub-operations of 0.25 and 0.5 days on an operation that starts at 45000.0 without a main
    // resource make this column show 45000.75. The time before that belongs to the lines of
    // WriteSetupSubOperations.
    if (*property == TviewerExportPropertyAG::vepAGstartTime &&
        !operation.SetupData().setupSubAGlist.IsEmpty())
        return EndOfSetup(operation, operation.StartIst, setupSubDuration, layout);
    return operation.ColumnInstant(*property);
}

// A column value of the operation that is no instant; with setup sub-operations the setup time
// is what is left of it.
QString NonInstantValue(const TviewerDataAG& operation, const TviewerOperationColumn& column,
                        const TviewerPropertyFormat& propertyFormat, double setupSubDuration) {
    // With t_r = 0.5 and sub-operations of 0.2 the column shows 0.3; with sub-operations of 0.6
    // the limit gives 0 instead of a negative duration. A column without an operation property
    // compares unequal here and takes the general path below.
    if (!operation.SetupData().setupSubAGlist.IsEmpty() &&
        column.property == TviewerExportPropertyAG::vepAGtr)
        return TColumnFormat(*column.column, propertyFormat)
            .Duration(std::max(operation.t_r - setupSubDuration, 0.0));
    return ExportColumnValue(operation, *column.column, propertyFormat);
}

// A column value of the operation.
QString OperationValue(const TviewerDataAG& operation, const TviewerOperationColumn& column,
                       const TviewerPropertyFormat& propertyFormat, double setupSubDuration) {
    // The batch counterpart of AddOperationField. Both ask OperationInstant first and fall back to
    // NonInstantValue, so a change to the value of a column belongs in those two functions, or the
    // two file forms drift apart.
    if (const auto instant =
            OperationInstant(operation, column, setupSubDuration, propertyFormat.layout))
        return TColumnFormat(*column.column, propertyFormat).Time(*instant);
    return NonInstantValue(operation, column, propertyFormat, setupSubDuration);
}

// The field of a column of the operation in a table line. Instants go to the line without a
// text of their own: most columns of the file are times.
void AddOperationField(const TviewerDataAG& operation, const TviewerOperationColumn& column,
                       const TviewerPropertyFormat& propertyFormat, double setupSubDuration,
                       TviewerExportLines& lines) {
    if (const auto instant =
            OperationInstant(operation, column, setupSubDuration, propertyFormat.layout))
        lines.AddTimeField(column.column->timeMode, *instant);
    else
        lines.AddField(NonInstantValue(operation, column, propertyFormat, setupSubDuration));
}

// A column value of a setup sub-operation running from start to end.
QString SetupSubValue(const TviewerDataAG& operation, const TviewerDataSetupSubAG& sub,
                      const TviewerOperationColumn& column,
                      const TviewerPropertyFormat& propertyFormat, TDateTime start, TDateTime end) {
    const TColumnFormat format(*column.column, propertyFormat);
    switch (column.property.value_or(TviewerExportPropertyAG::vepAGuserDefined)) {
        using enum TviewerExportPropertyAG;
    case vepAGoriginalID:
        return sub.originalID;
    // Start and end come from the caller, which lays the sub-operations out in sequence; the
    // operation's own times would be the same for all of them.
    case vepAGstartTime:
        return format.Time(start);
    case vepAGstopTime:
        return format.Time(end);
    // A sub-operation consists of setup alone: its whole duration goes into the vepAGtr column,
    // and this one stays at zero.
    case vepAGte:
        return QStringLiteral("0");
    case vepAGtr:
        return format.Duration(sub.Dauer);
    // Everything else, order and resource columns included, is taken from the operation that the
    // sub-operation belongs to.
    default:
        return ExportColumnValue(operation, *column.column, propertyFormat);
    }
}

bool IsFirstOperation(const TviewerDataAG& operation, const TviewerDataAuftrag& order) {
    // The search compares addresses, so the operation must be the very object that the order
    // holds; a copy with the same ID would not be found.
    const TviewerSmallPointerList<TviewerDataAG>& first = order.firstAGs();
    return std::find(first.begin(), first.end(), &operation) != first.end();
}

// The records that tell a work order's ERP side when an operation was first planned for today:
// the time stamp of today when it is, the clearing record when it is no longer.
class TFirstTimeTodayRecords {
public:
    // Keeps references only, so config, days and lines must outlive the object.
    // ExportInfosToStrList makes one as a temporary for a single Write.
    TFirstTimeTodayRecords(const TConfig& config, const TviewerFirstTimeDays& days,
                           TviewerExportLines& lines)
        : config_(config), days_(days), lines_(lines) {}

    void Write(const TviewerDataAG& operation, const TviewerDataAuftrag& order) {
        // The whole part of a date is its day, so 45000.75 becomes 45000. days_.today is cut the
        // same way, which makes the exact comparison on the next line valid.
        const TDateTime startDay = std::trunc(operation.StartIst);
        const bool startsToday = startDay == days_.today;
        // The first day of the limit counts already. With the option off this stays false, and
        // distance alone clears no mark.
        const bool farAhead = config_.exportAGFirstTimeDeleteFuture && startDay >= days_.deleteFrom;
        const QString& key = operation.originalID;
        if (config_.exportAGFirstTimeToday) {
            const QString& field = config_.exportAGFirstTimeTodayFieldname;
            // A stamp is written only where none exists, so the day of the first planning is not
            // overwritten later. With today at 45000 and deleteFrom at 45010, a marked operation
            // moved to 45003 keeps its mark, and one moved to 45010 loses it.
            if (operation.Seldom().FirstTimePlannedToday == 0 && startsToday)
                Stamp(key, field);
            else if (operation.Seldom().FirstTimePlannedToday > 0 && farAhead)
                Clear(key, field);
        }
        if (config_.exportAGFirstTimeTodayNoPred) {
            const QString& field = config_.exportAGFirstTimeTodayNoPredFieldname;
            // The second mark also needs an operation that nothing precedes: it must be among the
            // first of its order and have no sub-processes.
            const bool startsChain = IsFirstOperation(operation, order) && !operation.HasSubProcs();
            if (operation.Seldom().FirstTimeTodayNoPred == 0 && startsToday && startsChain)
                Stamp(key, field);
            else if (operation.Seldom().FirstTimeTodayNoPred > 0 && (!startsChain || farAhead))
                Clear(key, field);
        }
    }

private:
    // Writes the day without a time of day, because days_.today holds whole days only.
    void Stamp(const QString& key, const QString& field) {
        lines_.AddRecord(key, field, DateTimeToTimestamp(days_.today));
    }
    // The empty value is the message itself, so it goes out by AddRecord and not by
    // AddRecordIfSet, which the column values use.
    void Clear(const QString& key, const QString& field) { lines_.AddRecord(key, field, {}); }

    const TConfig& config_;
    const TviewerFirstTimeDays& days_;
    TviewerExportLines& lines_;
};

TviewerFirstTimeDays FirstTimeDaysOf(const TConfig& config) {
    // The clock is read once, when the export object is constructed. A run that passes midnight
    // therefore judges its operations by one and the same day, and an export object that is kept
    // longer keeps its day too.
    const TDateTime today = std::trunc(Now());
    return {today, AddTLTime(today, config.exportAGFirstTimeDeleteFutureDays)};
}

// The key of the order's block in batch form: its first operation's, or for a coupled first
// operation the key of the member of this order; empty when there is none.
QString BlockKey(const TviewerDataAuftrag& order) {
    // The order must have at least one operation, as first() is used unchecked. ExportAgOut sees
    // to this with CheckHasAGfileExport before it asks for the key.
    const TviewerDataAG* first = order.AGs().first();
    if (!first->istKuppelAG || !first->KuppelAGlist())
        return first->originalID;
    // A coupled operation stands for members of several orders, so its own ID would not tell which
    // order the block belongs to.
    const TviewerDataAG* member = first->KuppelAGlist()->GetAGbyOrder(&order);
    return member ? member->originalID : QString();
}

} // namespace

// --- Operation file -----------------------------------------------------------------------------

TviewerOperationExport::TviewerOperationExport(TviewerExportContext& context,
                                               const TviewerFileExport& columns, bool includeItems)
    : context_(context), columns_(columns), operationColumns_(OperationColumns(columns)),
      includeItems_(includeItems), firstTimeDays_(FirstTimeDaysOf(context.config)) {}

void TviewerOperationExport::ExportAgOut(const QString& fileName) {
    TviewerData& data = context_.data;
    TviewerExportLines lines(context_, columns_.columnSeparator);
    lines.StreamInto(fileName);
    TviewerProgressSteps progress(data.Arbeitsgaenge->Count(), 30000, 2000);
    for (TviewerDataAuftrag* order : *data.Auftraege) {
        // Counted before the tests below, so that skipped orders move the bar as well; the total
        // given above covers all operations.
        progress.Advance(static_cast<int>(order->AGs().size()));
        // An order without operations never has one to export; its material, when included,
        // is written with the processes without operations below.
        if (!order->CheckDoFileExport(context_.selectionOnly, context_.config) ||
            !order->CheckHasAGfileExport(context_.selectionOnly, context_.config))
            continue;
        if (!context_.IsTable()) {
            const QString blockKey = BlockKey(*order);
            // Tested before the block is opened: leaving the loop body after OpenBlock would skip
            // the matching CloseBlock.
            if (blockKey.isEmpty())
                continue;
            lines.OpenBlock(blockKey);
        }
        for (TviewerDataAG* operation : order->AGs()) {
            // The test is made on the operation that the order lists. The members that may replace
            // it below are written without a test of their own.
            if (!operation->CheckDoFileExport(context_.selectionOnly, context_.config))
                continue;
            for (const TviewerDataAG* written : OperationsWrittenFor(*operation, *order))
                ExportInfosToStrList(*written, lines);
        }
        if (!context_.IsTable())
            lines.CloseBlock();
    }
    // These processes open blocks of their own, so they come after the last order block is closed.
    // An export of the selection leaves them out.
    if (includeItems_ && !context_.selectionOnly)
        ExportMatOutNonAG(context_, *context_.config.exportItems, lines);
    lines.SaveToFile(fileName);
}

// Opens no block itself: in batch form that is up to the caller, as in ExportAgOut. Sub-operations
// and requirements follow the operation's own line or records.
void TviewerOperationExport::ExportInfosToStrList(const TviewerDataAG& operation,
                                                  TviewerExportLines& lines) {
    const TviewerPropertyFormat& propertyFormat = context_.propertyFormat;
    const QString& key = operation.originalID;
    const double setupSubDuration = SetupSubDuration(operation);

    lines.BeginLine(key);
    for (const TviewerOperationColumn& column : operationColumns_) {
        // A table line gets a field for every column, even an empty one, because the position
        // alone tells what a field means. A batch record names its column by headLine, so an unset
        // value can be left out.
        if (context_.IsTable())
            AddOperationField(operation, column, propertyFormat, setupSubDuration, lines);
        else
            lines.AddRecordIfSet(
                key, column.column->headLine,
                OperationValue(operation, column, propertyFormat, setupSubDuration));
    }
    WriteFreeText(operation, lines);
    if (context_.IsTable())
        lines.EndLine();

    const TviewerDataAuftrag* order = operation.Auftrag();
    if (!context_.IsTable()) {
        // An operation without an order gets no first-time records, but may still get the "fix"
        // record below.
        if (order && order->istBA)
            TFirstTimeTodayRecords(context_.config, firstTimeDays_, lines).Write(operation, *order);
        if (context_.config.exportEDPsetFix0AFL && !operation.IsSubcontractOperation())
            lines.AddRecord(key, QStringLiteral("fix"), QStringLiteral("0"));
    }
    // Comes after EndLine, since each sub-operation starts a line of its own under its own key.
    WriteSetupSubOperations(operation, lines);
    // The requirements use the column list exportItems, not columns_. ExportFileLine is called
    // directly and not through ExportRequirementBlock, because in batch form the records belong to
    // the block that is already open.
    if (includeItems_) {
        for (const TviewerDataBedarf* requirement : operation.BedarfList)
            if (requirement->CheckDoFileExport(context_.config))
                ExportFileLine(*requirement, *context_.config.exportItems, operation, lines);
    }
}

void TviewerOperationExport::WriteFreeText(const TviewerDataAG& operation,
                                           TviewerExportLines& lines) {
    // With free texts switched off, batch form writes nothing. A table line gets an empty field
    // only if the operation has no Owner or the data has a free-text column; otherwise the line
    // has no such field at all.
    if (!context_.config.exportUseFreeAGtext) {
        if (context_.IsTable() && (!operation.Owner || HasFreeTextColumn(context_.data)))
            lines.AddEmptyField();
        return;
    }
    lines.AddFreeText(
        operation.originalID,
        operation.GenerateFreeText(*context_.config.exportFreeAG, context_.propertyFormat),
        context_.FreeAGtooLong);
}

void TviewerOperationExport::WriteSetupSubOperations(const TviewerDataAG& operation,
                                                     TviewerExportLines& lines) {
    const TviewerPropertyFormat& propertyFormat = context_.propertyFormat;
    TDateTime start = operation.StartIst;
    // For a list with durations 0.1 and 0.2, a start of 45000.0 and no main resource, the second
    // entry runs from 45000.0 to 45000.2 and the first from there to 45000.3. That is also where
    // OperationInstant lets the operation itself start.
    for (int subIndex = operation.SetupData().setupSubAGlist.Count() - 1; subIndex >= 0;
         --subIndex) {
        const TviewerDataSetupSubAG& sub = *operation.SetupData().setupSubAGlist[subIndex];
        const TDateTime end = EndOfSetup(operation, start, sub.Dauer, propertyFormat.layout);
        lines.BeginLine(sub.originalID);
        for (const TviewerOperationColumn& column : operationColumns_) {
            const QString value = SetupSubValue(operation, sub, column, propertyFormat, start, end);
            // Times arrive here already formatted by SetupSubValue, so a plain field is enough for
            // every column.
            if (context_.IsTable())
                lines.AddField(value);
            else
                lines.AddRecordIfSet(sub.originalID, column.column->headLine, value);
        }
        if (context_.IsTable()) {
            // The ERP's sub-operation lines end with one empty column more. (The lines take
            // the separator of the operation file: the only column list written in table form.)
            lines.AddEmptyField();
            lines.EndLine();
        }
        // Must stay the last step, as the values above still need the old start. Without it all
        // sub-operations would begin together.
        start = end;
    }
}

QVarLengthArray<TviewerDataAG*, 1> OperationsWrittenFor(TviewerDataAG& operation,
                                                        const TviewerDataAuftrag& order) {
    // An operation flagged as coupled but without a list is treated as a single one.
    if (!operation.istKuppelAG || !operation.KuppelAGlist())
        return {&operation};
    // Changes the times of the data, which is why the operation is not const, and must run before
    // a caller reads the start or end of a member. If no member belongs to the order, the result
    // is empty and the callers write nothing.
    operation.SetStartStopKuppelList();
    QVarLengthArray<TviewerDataAG*, 1> members;
    for (TviewerDataAG* member : *operation.KuppelAGlist())
        if (member->Auftrag() == &order)
            members.append(member);
    return members;
}

// --- Material lines -----------------------------------------------------------------------------

namespace {

// A column value of a requirement consumed by consumer.
QString RequirementValue(const TviewerDataBedarf& requirement,
                         const TviewerExportColGeneric& column, const TviewerDataProzess& consumer,
                         const TviewerPropertyFormat& propertyFormat) {
    switch (column.PropType()) {
    case TviewerPropType::ptAG:
        return requirement.ExportProperty(static_cast<const TviewerExportColAG&>(column), &consumer,
                                          propertyFormat);
    case TviewerPropType::ptOrder: {
        // Of the order columns only the order's ID has a value here; the others yield an empty
        // text, which still fills their place in a table line.
        if (static_cast<const TviewerExportColOrder&>(column).columnProperty !=
            TviewerExportPropertyOrder::vepOrderOriginalID)
            return QString();
        // A consumer that belongs to no order, as a process without operations may be, gives its
        // own ID instead.
        const TviewerDataAuftrag* order = consumer.OrderOfOperation();
        return order ? order->originalID : consumer.originalID;
    }
    default:
        return QString();
    }
}

} // namespace

void ExportFileLine(const TviewerDataBedarf& requirement, const TviewerFileExport& columns,
                    const TviewerDataProzess& consumer, TviewerExportLines& lines) {
    // The context is taken from the lines themselves, so the form of this entry cannot differ from
    // that of the lines it is added to.
    const TviewerExportContext& context = lines.Context();
    lines.BeginLine(requirement.originalID);
    for (int index = 0; index < columns.Count(); ++index) {
        const TviewerExportColFile& column = columns.Items(index);
        const QString value =
            RequirementValue(requirement, column, consumer, context.propertyFormat);
        if (context.IsTable())
            lines.AddField(value);
        else
            lines.AddRecordIfSet(requirement.originalID, column.headLine, value);
    }
    if (context.IsTable())
        lines.EndLine();
}

void ExportRequirementBlock(const TviewerDataBedarf& requirement, const TviewerFileExport& columns,
                            const TviewerDataProzess& consumer, TviewerExportLines& lines) {
    // ExportFileLine does not handle blocks, so OpenBlock and CloseBlock are paired here. The
    // caller must have no block open in batch form.
    const bool batch = !lines.Context().IsTable();
    if (batch)
        lines.OpenBlock(requirement.originalID);
    ExportFileLine(requirement, columns, consumer, lines);
    if (batch)
        lines.CloseBlock();
}

void ExportMatOutNonAG(TviewerExportContext& context, const TviewerFileExport& columns,
                       TviewerExportLines& lines) {
    for (TviewerDataProzessKeinAG* process : context.data.CreateNonAGprocList(true)) {
        // Such an order is passed over here; ExportInfosToStrList writes the requirements that
        // hang on its operations.
        if (process->IsProductionOrderWithOperations())
            continue;
        // Has to happen before the requirements are written, because the line is handed to their
        // ExportProperty as the consumer. It changes the customer-order line in the data.
        if (TviewerDataKundenAuftrag* line = process->AsCustomerOrderLine())
            line->SetActualDate(context.config);
        for (const TviewerDataBedarf* requirement : process->BedarfList) {
            if (!requirement->CheckDoFileExport(context.config))
                continue;
            ExportRequirementBlock(*requirement, columns, *process, lines);
        }
    }
}

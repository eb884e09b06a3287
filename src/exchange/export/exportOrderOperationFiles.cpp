// The two files of fixed "#"-terminated fields: the divided operations and the
// order/operation/material file.

#include "data/base/dataColumnFormat.h"
#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "exchange/export/exportFormat.h"
#include "exchange/export/exportOperations.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <cmath>

namespace {

const QString orderFileFieldSeparator = QStringLiteral("#");

// Rounds instead of cutting off, because a whole number of seconds held as a fraction of a day may
// come out slightly too small. Half a day gives 43200.
QString WholeSeconds(double days) {
    return QString::number(static_cast<qint64>(std::nearbyint(days * SecsPerDay)));
}

// Only the mark of the order itself counts for a selection. Operations and requirements are not
// asked, unlike in ExportAgOut, which uses CheckDoFileExport.
bool OrderExported(const TviewerDataAuftrag& order, const TviewerExportContext& context) {
    return !context.selectionOnly || order.ExportSelect;
}

bool IsWritablePart(const TviewerDataAG& operation) {
    // Both conditions are needed: upperAG() is null for an operation that is no part of a divided
    // one, and other user rights do not allow writing it back.
    return operation.upperAG() && (operation.userRights == TviewerUserRights::vurBlockWrite ||
                                   operation.userRights == TviewerUserRights::vurWrite);
}

void AddSplitLine(const TviewerDataAuftrag& order, const TviewerDataAG& part,
                  TviewerExportLines& lines) {
    const TviewerExportContext& context = lines.Context();
    const TviewerPropertyFormat& propertyFormat = context.propertyFormat;
    // A part without quantity gets the ratio 0 instead of a division by zero.
    const double orderToPart = part.menge != 0 ? order.menge / part.menge : 0;
    // Nothing in the file names these fields, so their sequence is the format. A field added or
    // left out in the middle shifts all that follow.
    lines.BeginLine(part.originalID);
    lines.AddField(order.originalID);
    lines.AddField(part.originalID);
    lines.AddField(QString::number(part.subID()));
    lines.AddField(OriginalIDOf(part.MainResource()));
    lines.AddField(DateTimeToTimestamp(part.StartIst));
    lines.AddField(DateTimeToTimestamp(part.resultEndTime));
    // This total includes the setup time that the next field repeats alone: t_e = 0.25 and t_r =
    // 0.125 give 32400 and 10800.
    lines.AddField(WholeSeconds(part.t_e + part.t_r));
    lines.AddField(WholeSeconds(part.t_r));
    lines.AddField(FixedText(part.offeneMenge, 4, propertyFormat.numberFormat));
    // An order quantity of 100 and a part quantity of 25 give the ratio 4.
    lines.AddField(FixedText(orderToPart, 4, propertyFormat.numberFormat));
    // Only the first predecessor and, below, the first successor are named, however many there
    // are; value(0) does not require the list to have an entry.
    lines.AddField(OriginalIDOf(part.predAGList().value(0)));
    lines.AddField(OriginalIDOf(part.succAGList().value(0)));
    lines.AddField(part.GenerateFreeText(*context.config.exportFreeAG, propertyFormat));
    // An overlap of 0 counts as one and gives "1"; only a negative value gives "0".
    lines.AddField(OneOrZero(part.TimingExtras().Ueberlappung >= 0));
    lines.EndLine();
}

// Numbers of the order/operation/material file: "." as decimal separator.
QString OrderFileNumber(double value) {
    return FloatToGeneralText(value);
}

void AddOrderLine(const TviewerDataAuftrag& order, TviewerExportLines& lines) {
    lines.BeginLine(order.originalID);
    lines.AddField(order.originalID);
    // The second field tells the kind of line: "0" for an order, "1" for an operation and "2" for
    // a requirement. It is what lets the three layouts share one file.
    lines.AddField(QStringLiteral("0"));
    lines.AddField(OneOrZero(order.istBA));
    lines.AddField(DateTimeToTimestamp(order.StartIst));
    lines.AddField(DateTimeToTimestamp(order.resultEndTime));
    lines.AddField(OrderFileNumber(order.prioZuschlag));
    lines.AddField(order.GenerateFreeOrderText(*lines.Context().config.exportFreeOrder,
                                               lines.Context().propertyFormat));
    lines.AddField(OrderFileNumber(order.menge));
    lines.AddField(OrderFileNumber(order.offeneMenge));
    lines.AddField(DateTimeToTimestamp(order.FStartSoll));
    lines.AddField(DateTimeToTimestamp(order.StopSoll));
    lines.EndLine();
}

void AddOperationLine(const TviewerDataAuftrag& order, const TviewerDataAG& operation,
                      TviewerExportLines& lines) {
    lines.BeginLine(operation.originalID);
    lines.AddField(order.originalID);
    lines.AddField(QStringLiteral("1"));
    lines.AddField(operation.originalID);
    lines.AddField(DateTimeToTimestamp(operation.StartIst));
    lines.AddField(DateTimeToTimestamp(operation.resultEndTime));
    lines.AddField(DateTimeToTimestamp(operation.StartIst));
    lines.AddField(operation.GenerateFreeText(*lines.Context().config.exportFreeAG,
                                              lines.Context().propertyFormat));
    lines.AddField(OriginalIDOf(operation.MainResource()));
    lines.AddField(OriginalIDOf(operation.RessourcePreSim.value(0)));
    lines.AddField(OrderFileNumber(operation.menge));
    lines.AddField(OrderFileNumber(operation.offeneMenge));
    // Brings the operation line to twelve fields, the same number as a requirement line.
    lines.AddEmptyField();
    lines.EndLine();
}

void AddRequirementLine(const TviewerDataAuftrag& order, const TviewerDataAG& operation,
                        const TviewerDataBedarf& requirement, TviewerExportLines& lines) {
    // The ERP reads the quantities of requirement lines with the regional decimal separator,
    // unlike every other number of the file.
    const QString quantity =
        FloatToGeneralText(requirement.menge, FormatSettings().DecimalSeparator);
    lines.BeginLine(requirement.originalID);
    lines.AddField(order.originalID);
    lines.AddField(QStringLiteral("2"));
    lines.AddField(requirement.originalID);
    // A requirement line carries the start of the operation that consumes it, followed by the
    // requirement's own original date.
    lines.AddField(DateTimeToTimestamp(operation.StartIst));
    lines.AddField(DateTimeToTimestamp(requirement.originalBedarfDatum));
    lines.AddField(quantity);
    lines.AddField(quantity);
    // Seven fields are filled above, and these five make twelve, as in an operation line.
    for (int empty = 0; empty < 5; ++empty)
        lines.AddEmptyField();
    lines.EndLine();
}

// The operation's line and the lines of its requirements.
void ExportAFLoutToList(const TviewerDataAuftrag& order, const TviewerDataAG& operation,
                        TviewerExportLines& lines) {
    // The operation comes before its requirements. They are added without CheckDoFileExport, so
    // this file lists them all.
    AddOperationLine(order, operation, lines);
    for (const TviewerDataBedarf* requirement : operation.BedarfList)
        AddRequirementLine(order, operation, *requirement, lines);
}

} // namespace

void ExportAGSplits(TviewerExportContext& context, const QString& fileName) {
    TviewerExportLines lines(context, orderFileFieldSeparator);
    for (const TviewerDataAuftrag* order : *context.data.Auftraege) {
        if (!OrderExported(*order, context))
            continue;
        // The parts are found among the operations of the order itself. Coupled operations are not
        // replaced by their members here, as they are in ExportAFLout.
        for (const TviewerDataAG* operation : order->AGs())
            if (IsWritablePart(*operation))
                AddSplitLine(*order, *operation, lines);
    }
    // Without a line the target is not touched, so a file from an earlier run stays as it was.
    if (!lines.IsEmpty())
        lines.SaveToFile(fileName);
}

void ExportAFLout(TviewerExportContext& context, const QString& fileName) {
    TviewerExportLines lines(context, orderFileFieldSeparator);
    for (const TviewerDataAuftrag* order : *context.data.Auftraege) {
        if (!OrderExported(*order, context))
            continue;
        AddOrderLine(*order, lines);
        for (TviewerDataAG* operation : order->AGs()) {
            // OperationsWrittenFor brings the times of coupled members up to date before their
            // lines read them. Every operation of the order is written, with no export test of its
            // own.
            for (const TviewerDataAG* written : OperationsWrittenFor(*operation, *order))
                ExportAFLoutToList(*order, *written, lines);
        }
    }
    // Saved in any case, so without a matching order the file is still written, unlike in
    // ExportAGSplits.
    lines.SaveToFile(fileName);
}

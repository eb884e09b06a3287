/*
 * Writes the files that hand planning results to the ERP: orders, customer-order lines, material
 * requirements and transfers. Each export gathers its text in a TviewerExportLines and saves it
 * once at the end. The context supplies the data, the configuration, the selection mode and the
 * choice between two forms: a table with one line per entity, or batch blocks of records addressed
 * by key. A file error is handled here only for transfers; the other exports leave it to their
 * caller.
 */
#include "exchange/export/orderFiles.h"

#include "data/data.h"
#include "data/order/dataMaster.h"
#include "exchange/export/exportFiles.h"
#include "exchange/export/exportFormat.h"
#include "exchange/export/exportOperations.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/log/progressSteps.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyText.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString one = QStringLiteral("1");

// --- Order file -------------------------------------------------------------------------------

class TOrderFileWriter {
public:
    TOrderFileWriter(TviewerExportContext& context, const TviewerFileExport& columns)
        : context_(context), config_(context.config), columns_(columns),
          lines_(context, columns.columnSeparator) {}

    // Makes one pass over the orders and, in batch form, a second one for the work-order fields,
    // both into the same lines_. The file is saved even when no order qualified, unlike the
    // customer-order and transfer files.
    void Write(const QString& fileName) {
        const TviewerDataAuftragList& orders = *context_.data.Auftraege;
        {
            // The bar from 7001 orders on, moved every 1000.
            TviewerProgressSteps progress(orders.Count(), 7000, 1000);
            for (const TviewerDataAuftrag* order : orders) {
                // Counted before the export check, so that skipped orders move the bar too and it
                // reaches the full order count.
                progress.Advance(1);
                if (order->CheckDoFileExport(context_.selectionOnly, context_.config))
                    AddOrder(*order);
            }
        }
        if (!context_.IsTable() && config_.exportEDPwriteToBA)
            AddWorkOrderBlocks();
        lines_.SaveToFile(fileName);
    }

private:
    // Builds one table line or one batch block. The free text follows the configured columns in
    // both forms, so in a table it is the last field.
    void AddOrder(const TviewerDataAuftrag& order) {
        const QString& key = order.originalID;
        if (context_.IsTable())
            lines_.BeginLine(key);
        else
            OpenOrderBlock(key);
        for (int index = 0; index < columns_.Count(); ++index)
            AddColumn(order, columns_.Items(index));
        AddFreeText(order);
        if (context_.IsTable()) {
            lines_.EndLine();
            return;
        }
        // The ERP side reads this record without the closing "|" that every other one has;
        // it is written so for compatibility.
        if (!order.istBA)
            lines_.AddVerbatim(QStringLiteral("SFV|1|") + key + QStringLiteral("|fix|") +
                               OneOrZero(order.erpFix));
        lines_.CloseBlock();
    }

    void OpenOrderBlock(const QString& key) {
        lines_.OpenBlock(key);
        if (config_.exportEDPsetFixterm)
            lines_.AddRecord(key, QStringLiteral("fixterm"), one);
    }

    // A value is written also when it is empty: the ERP then clears the field. Instants go to
    // a table line without a text of their own.
    void AddColumn(const TviewerDataAuftrag& order, const TviewerExportColFile& column) {
        // Empty for a column that is not a time of the order; its text then comes from
        // ExportProperty. Batch records need the instant as text, so there it is formatted with
        // the column's time mode.
        const std::optional<TDateTime> instant = ColumnInstant(order, column);
        if (context_.IsTable() && instant) {
            lines_.AddTimeField(column.timeMode, *instant);
            return;
        }
        const QString value = instant ? PropertyTimeText(column.timeMode, *instant)
                                      : order.ExportProperty(column, context_.propertyFormat);
        if (context_.IsTable())
            lines_.AddField(value);
        else
            lines_.AddRecord(order.originalID, column.headLine, value);
    }

    // The instant of a time column of the order; the stop earlier by the configured minutes.
    std::optional<TDateTime> ColumnInstant(const TviewerDataAuftrag& order,
                                           const TviewerExportColFile& column) const {
        // This test has to come before the cast below, which is valid only for order columns.
        if (column.PropType() != TviewerPropType::ptOrder)
            return std::nullopt;
        const TviewerExportPropertyOrder property =
            static_cast<const TviewerExportColOrder&>(column).columnProperty;
        // An order without end keeps the empty field rather than a time before day 0.
        if (property == TviewerExportPropertyOrder::vepOrderStopTime &&
            config_.exportSubtractOrderStopTime && config_.exportSubtractOrderStopTimeMinutes > 0 &&
            order.resultEndTime > 0) {
            // Times count in days, so minutes are divided by 1440: with 90 minutes an end of
            // 45000.5 becomes 45000.4375. Holding the minutes as a double keeps the fraction; an
            // integer division would turn 90 minutes into 0.
            const double minutes = config_.exportSubtractOrderStopTimeMinutes;
            return order.resultEndTime - minutes / (24 * 60);
        }
        return order.ColumnInstant(property);
    }

    void AddFreeText(const TviewerDataAuftrag& order) {
        // With free text switched off, a table line still gets an empty field when the data has a
        // free-text column, so the field keeps its place. Batch form has no positions to keep and
        // simply omits the record.
        if (!config_.exportUseFreeOrdertext) {
            if (context_.IsTable() && HasFreeTextColumn(context_.data))
                lines_.AddEmptyField();
            return;
        }
        lines_.AddFreeText(
            order.originalID,
            order.GenerateFreeOrderText(*context_.config.exportFreeOrder, context_.propertyFormat),
            context_.FreeOrderTooLong);
    }

    // Work orders also carry fields of their own, addressed by the order number.
    void AddWorkOrderBlocks() {
        viewerLog().AddMessageInfo(Translate(
            QStringLiteral("Zusätzliche Informationen für Betriebsaufträge werden exportiert...")));
        // These columns come from exportBA, not from the columns passed to the writer. They go
        // straight to ExportProperty, so the shortened stop time of ColumnInstant does not apply
        // to them.
        const TviewerFileExport& fields = *config_.exportBA;
        for (const TviewerDataAuftrag* order : *context_.data.Auftraege) {
            // The block is opened with the order number, so a work order without one cannot be
            // addressed and is skipped.
            if (!order->istBA || order->Nummer.isEmpty() ||
                !order->CheckDoFileExport(context_.selectionOnly, context_.config))
                continue;
            lines_.OpenWorkOrderBlock(order->Nummer);
            for (int index = 0; index < fields.Count(); ++index) {
                const TviewerExportColFile& column = fields.Items(index);
                // The record key stays empty because the block opened above already names the
                // order.
                lines_.AddRecord(QString(), column.headLine,
                                 order->ExportProperty(column, context_.propertyFormat));
            }
            lines_.CloseBlock();
        }
    }

    TviewerExportContext& context_;
    const TConfig& config_;
    const TviewerFileExport& columns_;
    TviewerExportLines lines_;
};

// --- Customer-order file ----------------------------------------------------------------------

// A line takes part when it, or a production order right below it, is selected.
bool TakesPart(const TviewerDataKundenAuftrag& line, bool selectionOnly) {
    // The line's own flag is tested first; the list of sub-orders is built only when that flag
    // does not settle the matter.
    if (!selectionOnly || line.ExportSelect)
        return true;
    const QList<TviewerDataAuftrag*> orders = line.CreateSubOrderList(false);
    return std::any_of(orders.begin(), orders.end(),
                       [](const TviewerDataAuftrag* order) { return order->ExportSelect; });
}

// Customer-order lines by head, in batch form; a head is addressed by its key, or by its
// number when it has none.
void AddCustomerHeadBlocks(TviewerExportContext& context, TviewerExportLines& lines) {
    for (const TviewerDataKundenauftragKopf* head : *context.data.Kundenauftragskoepfe) {
        // Records are collected apart from the file's lines first, so that a head whose lines
        // yield nothing leaves no empty block behind. A head with three lines, none of them
        // selected, adds nothing in a selection export.
        TviewerExportLines records(context, QString());
        for (TviewerDataKundenAuftrag* line : head->Zeilen)
            ExportToStringList(context, *line, records);
        if (records.IsEmpty())
            continue;
        if (head->originalID.isEmpty())
            lines.OpenCustomerHeadBlock(head->nummer);
        else
            lines.OpenBlock(head->originalID);
        // The records were already formatted by ExportToStringList and must not be formatted a
        // second time.
        for (const QString& record : records.Lines())
            lines.AddVerbatim(record);
        lines.CloseBlock();
    }
}

// --- Material file ----------------------------------------------------------------------------

// The fixed columns of the material file, whatever exportItems says: the requirement's key and
// the time at which the material is needed as a time stamp, separated by "#".
const TviewerFileExport& MaterialColumns() {
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid for callers.
    static const std::unique_ptr<TviewerFileExport> columns = [] {
        auto defaults = std::make_unique<TviewerFileExport>();
        defaults->SetDefaultItems();
        return defaults;
    }();
    return *columns;
}

// Proposals for far ahead are left to a later export, when exportUseFVrange asks so: an order
// that is no work order and starts, now and at the import, more than exportFVrange days after
// today.
bool BeyondReleaseRange(const TviewerDataAuftrag& order, const TConfig& config) {
    if (!config.exportUseFVrange || order.istBA)
        return false;
    // Both sides are cut to whole days. With today at 45000 and a range of 10, a start at 45010.9
    // is still exported and one at 45011.0 is beyond the range. Both starts must lie beyond it;
    // one within the range is enough to export the order's material.
    const double lastDay = std::trunc(Now()) + config.exportFVrange;
    return std::trunc(order.StartIst) > lastDay && std::trunc(order.StartIstNachEinlesen) > lastDay;
}

// An operation without an order is exported in a full export, where the release range cannot hold
// it back, but never in a selection export, since it has no order that could be selected.
bool ExportsMaterialOf(const TviewerDataAG& operation, const TviewerExportContext& context) {
    const TviewerDataAuftrag* order = operation.OrderOfOperation();
    if (context.selectionOnly && !(order && order->ExportSelect))
        return false;
    return !(order && BeyondReleaseRange(*order, context.config));
}

// --- Transfer file -------------------------------------------------------------------------------

void AddTransfer(const TviewerDataUmlagerung& transfer, TviewerExportContext& context,
                 TviewerExportLines& lines) {
    const QString& key = transfer.originalID;
    const QString start = DateTimeToTimestamp(transfer.StartIst);
    const QString end = DateTimeToTimestamp(transfer.resultEndTime);
    const QString roughPlanned = OneOrZero(transfer.roughPlanningDone);
    if (context.IsTable()) {
        // The table line holds key, start, end and rough-planning mark in this fixed order. The
        // batch block below names its fields instead and adds two records with the constant 1 that
        // the table does not have.
        lines.BeginLine(key);
        for (const QString& value : {key, start, end, roughPlanned})
            lines.AddField(value);
        lines.EndLine();
        return;
    }
    lines.OpenBlock(key);
    lines.AddRecord(key, QStringLiteral("fixterm"), one);
    lines.AddRecord(key, QStringLiteral("psterm"), start);
    lines.AddRecord(key, QStringLiteral("pterm"), end);
    lines.AddRecord(key, QStringLiteral("yvorlixfrei"), roughPlanned);
    lines.AddRecord(key, QStringLiteral("fix"), one);
    lines.CloseBlock();
}

} // namespace

void ExportAuOut(TviewerExportContext& context, const QString& fileName,
                 const TviewerFileExport& columns) {
    TOrderFileWriter(context, columns).Write(fileName);
}

// Adds one customer-order line. In batch form it writes bare records only, so the caller has to
// open and close the block around them, as AddCustomerHeadBlocks does.
void ExportToStringList(TviewerExportContext& context, TviewerDataKundenAuftrag& line,
                        TviewerExportLines& lines) {
    if (!TakesPart(line, context.selectionOnly))
        return;
    // Must run before the stop time is tested and the columns are read. It works on the line
    // itself, which is why the line is not const. A line without a positive stop time is left out.
    line.SetActualDate(context.config);
    if (line.actualStopTime <= 0)
        return;
    const TviewerFileExport& columns = *context.config.exportSales;
    const QString& key = line.originalID;
    if (context.IsTable())
        lines.BeginLine(key);
    for (int index = 0; index < columns.Count(); ++index) {
        const TviewerExportColFile& column = columns.Items(index);
        const QString value = line.ExportProperty(column, context.propertyFormat);
        if (context.IsTable())
            lines.AddField(value);
        else
            lines.AddRecord(key, column.headLine, value);
    }
    if (context.IsTable())
        lines.EndLine();
}

// The table form walks all customer-order lines, the batch form only those reached through a head.
// When nothing was collected no file is written, and a file already present under that name is not
// touched here.
void ExportKdOut(TviewerExportContext& context, const QString& fileName) {
    TviewerExportLines lines(context, context.config.exportSales->columnSeparator);
    if (context.IsTable()) {
        for (TviewerDataKundenAuftrag* line : *context.data.Kundenauftraege)
            ExportToStringList(context, *line, lines);
    } else {
        AddCustomerHeadBlocks(context, lines);
    }
    if (!lines.IsEmpty())
        lines.SaveToFile(fileName);
}

void ExportMatOut(TviewerExportContext& context, const QString& fileName) {
    const TviewerFileExport& columns = MaterialColumns();
    TviewerExportLines lines(context, columns.columnSeparator);
    for (const TviewerDataAG* operation : *context.data.Arbeitsgaenge) {
        if (!ExportsMaterialOf(*operation, context))
            continue;
        for (const TviewerDataBedarf* requirement : operation->BedarfList) {
            // A requirement needs a key to be addressed by and must permit writing back; otherwise
            // it is passed over without a message.
            if (requirement->originalID.isEmpty() || !requirement->allowWriteBack)
                continue;
            ExportRequirementBlock(*requirement, columns, *operation, lines);
        }
    }
    // These further requirements are added only in a full export; a selection export stays limited
    // to operations whose order is selected.
    if (!context.selectionOnly)
        ExportMatOutNonAG(context, columns, lines);
    lines.SaveToFile(fileName);
}

void ExportTransfers(TviewerExportContext& context, const QString& fileName) {
    TviewerExportLines lines(context, QStringLiteral("#"));
    for (const TviewerDataUmlagerung* transfer : *context.data.Umlagerungen) {
        if (!context.selectionOnly || transfer->HasSelectedProc())
            AddTransfer(*transfer, context, lines);
    }
    if (lines.IsEmpty())
        return;
    // Only the save is guarded. A file error is logged and shown, and the function then returns
    // normally, so the caller carries on and does not learn of the failure.
    try {
        lines.SaveToFile(fileName);
    } catch (const EFileError&) {
        const QString message = FormatPlaceholders(
            Translate(QStringLiteral(
                "Die Umlagerungen konnten nicht in die Datei %s exportiert werden.")),
            {fileName});
        viewerLog().AddMessageFail(message);
        DialogService().MessageDlg(message, TMsgDlgType::mtError, TMsgDlgBtn::mbOK,
                                   TMsgDlgBtn::mbOK);
    }
}

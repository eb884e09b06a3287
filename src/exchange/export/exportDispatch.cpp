/*
 * Runs a whole export: it brings queues and sequence numbers up to date, fixes the file names,
 * calls the writer of each enabled file kind in a set order and finally clears manual-edit marks.
 * One export context goes through the ERP writers; it carries the data, settings and selection to
 * them and gathers the too-long flags and the field guard's findings for the end. The two
 * supplement files are written here, the others by their own modules. Nothing here catches an
 * exception, so a writer that raises ends the run and the files after it are not written.
 */
#include "exchange/export/exportDispatch.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "exchange/export/exportFiles.h"
#include "exchange/export/exportFormat.h"
#include "exchange/export/exportOperations.h"
#include "exchange/export/orderFiles.h"
#include "exchange/export/plantoraFiles.h"
#include "exchange/export/purchaseFile.h"
#include "foundation/log/log.h"
#include "foundation/log/progressSteps.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <algorithm>

namespace {

using enum TviewerExportFileKind;

// The text is translated while it still holds its %s, and the value is filled in afterwards, so
// the lookup works on a constant text.
void LogInfo(const char* germanText, const QString& value) {
    viewerLog().AddMessageInfo(
        FormatPlaceholders(Translate(QString::fromUtf8(germanText)), {value}));
}

// The operation supplement: the columns of exportAGC for every operation that is written back,
// in the order of the data set's operation list.
void ExportOperationSupplement(TviewerExportContext& context, const QString& fileName) {
    const TviewerFileExport& columns = *context.config.exportAGC;
    TviewerExportLines lines(context, columns.columnSeparator);
    TviewerProgressSteps progress(context.data.Arbeitsgaenge->Count(), 30000, 2000);
    for (const TviewerDataAG* operation : *context.data.Arbeitsgaenge) {
        // Counted before the filter, because the total comes from the full list; skipped
        // operations must move the progress on too.
        progress.Advance(1);
        const TviewerDataAuftrag* order = operation->Auftrag();
        // The order is tested for null first, as the next check calls it. Order and operation must
        // both pass: an operation that qualifies is still left out when its order does not.
        if (!order || !order->CheckDoFileExport(context.selectionOnly, context.config) ||
            !operation->CheckDoFileExport(context.selectionOnly, context.config))
            continue;
        // The line opens with the operation's original ID, ahead of the configured columns.
        lines.BeginLine(operation->originalID);
        for (int index = 0; index < columns.Count(); ++index)
            lines.AddField(
                ExportColumnValue(*operation, columns.Items(index), context.propertyFormat));
        lines.EndLine();
    }
    // Reached even when no operation passed the filter.
    lines.SaveToFile(fileName);
}

// The order supplement: the columns of exportAUC for every production order that is written
// back. Its fields end with "#" whatever the list's separator says, as the ERP reads them.
void ExportOrderSupplement(TviewerExportContext& context, const QString& fileName) {
    const TviewerFileExport& columns = *context.config.exportAUC;
    TviewerExportLines lines(context, QStringLiteral("#"));
    TviewerProgressSteps progress(context.data.Auftraege->Count(), 7000, 1000);
    for (const TviewerDataAuftrag* order : *context.data.Auftraege) {
        progress.Advance(1);
        if (!order->CheckDoFileExport(context.selectionOnly, context.config))
            continue;
        lines.BeginLine(order->originalID);
        // The order formats its own columns through ExportProperty, whereas the operation
        // supplement goes through ExportColumnValue.
        for (int index = 0; index < columns.Count(); ++index)
            lines.AddField(order->ExportProperty(columns.Items(index), context.propertyFormat));
        lines.EndLine();
    }
    lines.SaveToFile(fileName);
}

// Clears the manual-edit marks that the export has written back: of every production order
// with aResetOrders, of every operation with aResetAG.
void ResetManualEdit(TviewerData& data, bool aResetOrders, bool aResetAG) {
    if (aResetOrders)
        for (TviewerDataAuftrag* order : *data.Auftraege)
            order->manualEdit = false;
    if (aResetAG)
        for (TviewerDataAG* operation : *data.Arbeitsgaenge)
            operation->manualEdit = false;
}

// Whether some operation is subcontracted.
bool HasSubcontracting(const TviewerData& data) {
    const TviewerDataAGList& operations = *data.Arbeitsgaenge;
    // Stops at the first subcontracted operation; an empty list gives false.
    return std::any_of(operations.begin(), operations.end(), [](const TviewerDataAG* operation) {
        return operation->AsSubcontractOperation() != nullptr;
    });
}

} // namespace

void ExportToFile(TviewerData& data, const TConfig& config, const QString& filedir,
                  bool selectionOnly, bool& FreeAGtooLong, bool& FreeOrderTooLong) {
    // The caller's flags are cleared at once and set from the context at the very end, so they
    // stay false when the export is broken off by an exception.
    FreeAGtooLong = false;
    FreeOrderTooLong = false;
    TviewerExportContext context(data, config, selectionOnly);

    viewerLog().AddMessageInfo(
        Translate(QStringLiteral("Warteschlangen und Reihenfolgezahlen werden neu berechnet...")));
    // Both steps come before the first writer, so that all files of this run are based on the same
    // queues and sequence numbers.
    data.CreateQueuedAGs(config);
    data.Ressourcen->SetAllSeqNo();

    // The names are made once, so the files share one folder and one sequence number. The number
    // is stored in the data before anything is written and therefore stays there even when a
    // writer fails later.
    const TviewerExportFileNames names = MakeExportFileName(filedir, data.dataTimestamp, config);
    data.lastSeqNo = names.SeqNo();
    LogInfo("Schreibe in Verzeichnis %s...", names.Folder());
    const auto enabled = [&config](TviewerExportFileKind kind) {
        return ExportFileEnabled(kind, config);
    };

    if (enabled(operations)) {
        LogInfo("Schreibe AG-Daten nach %s...", names.ShortName(operations));
        TviewerOperationExport(context, *config.exportAG, config.exportAGincludeItems)
            .ExportAgOut(names.Name(operations));
    }
    if (enabled(operationSupplement)) {
        LogInfo("Schreibe AG-Zusatz-Daten nach %s...", names.ShortName(operationSupplement));
        ExportOperationSupplement(context, names.Name(operationSupplement));
    }
    if (enabled(orders)) {
        LogInfo("Schreibe Auftragsdaten nach %s...", names.ShortName(orders));
        ExportAuOut(context, names.Name(orders), *config.exportAU);
    }
    if (enabled(orderSupplement)) {
        LogInfo("Schreibe Auftragszusatzdaten nach %s...", names.ShortName(orderSupplement));
        ExportOrderSupplement(context, names.Name(orderSupplement));
    }
    if (enabled(dividedOperations)) {
        LogInfo("Schreibe geteilte AGs nach %s...", names.ShortName(dividedOperations));
        ExportAGSplits(context, names.Name(dividedOperations));
    }
    // With no transfers in the data, neither the log line nor the writer runs, even though the
    // file is enabled.
    if (enabled(transfers) && !data.Umlagerungen->IsEmpty()) {
        LogInfo("Schreibe Umlagerungen nach %s...", names.ShortName(transfers));
        ExportTransfers(context, names.Name(transfers));
    }
    // An empty purchase list is not enough to skip this file: a single subcontracted operation
    // still calls for it.
    if (enabled(purchases) && (!data.Bestellungen->IsEmpty() || HasSubcontracting(data))) {
        LogInfo("Schreibe Bestellvorschläge nach %s...", names.ShortName(purchases));
        ExportPurchases(context, names.Name(purchases));
    }
    if (enabled(material)) {
        LogInfo("Schreibe neue Zeiten für Materialreservierungen nach %s...",
                names.ShortName(material));
        ExportMatOut(context, names.Name(material));
    }
    if (enabled(customerOrders)) {
        LogInfo("Schreibe neue Zeiten für Kundenaufträge nach %s...",
                names.ShortName(customerOrders));
        ExportKdOut(context, names.Name(customerOrders));
    }
    // The display program's files join the batch files, never in place of one of them.
    if (!context.IsTable() && config.exportPlantora) {
        // Names the operation and order files as far as they are enabled. Both were written
        // further up, so the display export must stay behind those steps.
        QStringList erpFiles;
        for (const TviewerExportFileKind kind : {operations, orders})
            if (enabled(kind))
                erpFiles.append(names.Name(kind));
        ExportPlantora(data, config, names.Folder(), names.SeqNo(), selectionOnly, erpFiles);
    }
    // Written after the display program's files and not among the names handed to them.
    if (enabled(orderOperationMaterial)) {
        LogInfo("Schreibe Aufträge/AG/Material nach %s...",
                names.ShortName(orderOperationMaterial));
        ExportAFLout(context, names.Name(orderOperationMaterial));
    }

    // Marks are cleared for orders or operations only where the settings limit that file to manual
    // edits. This has to follow the last writer: the marks are still set while files are being
    // written, and they survive a failed export, so that the edits can go out with the next one.
    ResetManualEdit(data, config.exportAU->exportManualOnly, config.exportAG->exportManualOnly);
    // Asked once after all the writers, since they share the context's guard.
    context.fieldGuard.WarnIfCleaned();
    FreeAGtooLong = context.FreeAGtooLong;
    FreeOrderTooLong = context.FreeOrderTooLong;
    viewerLog().AddMessageInfo(Translate(QStringLiteral("Export beendet.")));
}

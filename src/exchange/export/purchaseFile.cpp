#include "exchange/export/purchaseFile.h"

#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "exchange/export/exportFiles.h"
#include "exchange/export/exportFormat.h"
#include "foundation/helpFunctions.h"

namespace {

// A subcontracted operation whose purchases go to the ERP: one the planner may write, that
// allows the write-back, and with selectionOnly of an order selected for export.
bool MayWriteBack(const TviewerDataAGLohnfertigung& operation, bool selectionOnly) {
    if (operation.userRights != TviewerUserRights::vurBlockWrite &&
        operation.userRights != TviewerUserRights::vurWrite)
        return false;
    if (!operation.allowWriteBack)
        return false;
    const TviewerDataAuftrag* order = operation.OrderOfOperation();
    return !selectionOnly || (order && order->ExportSelect);
}

} // namespace

void ExportPurchases(TviewerExportContext& context, const QString& fileName) {
    // A purchase key holds neither "#" nor "|", as the exchange files and the abas records it
    // came from cannot carry them.
    QStringList lines;
    context.data.Bestellungen->WriteToStringList(lines, context.selectionOnly, context.textFormat);
    for (const TviewerDataAG* operation : *context.data.Arbeitsgaenge) {
        const TviewerDataAGLohnfertigung* subcontracted = operation->AsSubcontractOperation();
        if (!subcontracted || !MayWriteBack(*subcontracted, context.selectionOnly))
            continue;
        // Whatever their status: the ERP plans the subcontracted work by these purchases.
        for (const TviewerDataBestellung* purchase : subcontracted->BestellungList)
            purchase->SetFileExportLine(lines, context.textFormat);
    }
    SaveExportFile(fileName, lines);
}

/*
 * Binds the two kinds of supply list to the shared row template and reports how a CSV export
 * ended. Each constructor hands over its kind's functions for columns, texts, comparers and CSV,
 * and ExportList reaches the right writer through the virtual WriteCsv. The caller's list is
 * sorted in place, so an export follows the order the rows have at that moment.
 */
#include "session/passes/supplyListRows.h"

#include "data/base/dataGeneric.h"
#include "data/order/dataCustomerOrder.h"
#include "exchange/export/csvLists.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"

namespace {

// Line breaks of the program's message texts: line feed, then carriage return.
const QString messageBreak = QStringLiteral("\n\r");

// The purchase list writes no value that depends on the settings.
void WritePurchaseCsv(const QString& fileName, const QList<TviewerDataBestellung*>& purchases,
                      const TviewerDrawingSettings& /*settings*/) {
    // The settings parameter stays although unused, because the function must have the type of
    // TKind::writeCsv.
    ExportSupplyListToCSV(fileName, purchases);
}

} // namespace

void TviewerSupplyListRows::ExportList(const QString& fileName) const {
    QString reason;
    try {
        WriteCsv(fileName);
        DialogService().MessageDlg(
            Translate(QStringLiteral("Die Daten wurden erfolgreich exportiert.")),
            TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        // Only success leaves here; both handlers fall through to the one error message below,
        // which needs nothing from them but the reason.
        return;
    } catch (const EViewerError& error) {
        reason = error.Message();
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
    }
    ShowErrorMessage(
        FormatPlaceholders(
            Translate(QStringLiteral("Die Daten konnten nicht in die Datei %s exportiert werden.")),
            {fileName}) +
        messageBreak + messageBreak + Translate(QStringLiteral("Fehlermeldung:")) + messageBreak +
        reason);
}

TviewerSupplyRows::TviewerSupplyRows(QList<TviewerDataBestellung*>& list, const TConfig& settings)
    : TviewerSupplyRowsOf(
          list, {SupplyListColumns, SupplyRowTexts, SupplyComparer, WritePurchaseCsv}, settings) {}

TviewerDataBestellung* TviewerSupplyRows::Purchase(int row) const {
    return At(row);
}

TviewerCustomerSupplyRows::TviewerCustomerSupplyRows(
    QList<TviewerDataCriticalCustomerSupplyElem*>& list, const TConfig& settings)
    : TviewerSupplyRowsOf(list,
                          {CustomerSupplyListColumns, CustomerSupplyRowTexts,
                           CustomerSupplyComparer, ExportSupplyListToCSV},
                          settings) {
    // Runs once the base class holds the list and before a caller can read or sort a row.
    PrepareCustomerSupplyRows(list, settings);
}

TviewerDataBestellung* TviewerCustomerSupplyRows::Purchase(int row) const {
    // At gives nullptr for an index outside the list, so the pair is tested before its purchase is
    // read.
    const TviewerDataCriticalCustomerSupplyElem* pair = At(row);
    return pair ? pair->Supply : nullptr;
}

TviewerDataKundenAuftrag* TviewerCustomerSupplyRows::CustomerOrder(int row) const {
    const TviewerDataCriticalCustomerSupplyElem* pair = At(row);
    return pair ? pair->CustomerOrder : nullptr;
}

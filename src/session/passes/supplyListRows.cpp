#include "session/passes/supplyListRows.h"

#include "data/base/dataGeneric.h"
#include "data/order/dataCustomerOrder.h"
#include "exchange/export/csvLists.h"
#include "foundation/config.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"

namespace {

// Line breaks of the program's message texts: line feed, then carriage return.
const QString messageBreak = QStringLiteral("\n\r");

} // namespace

void TviewerSupplyListRows::ExportList(const QString& fileName) const {
    QString reason;
    try {
        WriteCsv(fileName);
        DialogService().MessageDlg(Translate(QStringLiteral("Die Daten wurden erfolgreich exportiert.")),
                                   TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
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

const QList<TviewerSupplyListColumn>& TviewerSupplyRows::Columns() const {
    return SupplyListColumns();
}

QStringList TviewerSupplyRows::Texts(int row) const {
    const TviewerDataBestellung* purchase = list_.value(row);
    return purchase ? SupplyRowTexts(*purchase, row, *Config) : QStringList();
}

bool TviewerSupplyRows::ColumnClick(int tag) {
    if (!sort_.ColumnClick(tag, SupplyComparer(tag)))
        return false;
    sort_.Sort(list_);
    return true;
}

void TviewerSupplyRows::WriteCsv(const QString& fileName) const {
    ExportSupplyListToCSV(fileName, list_);
}

TviewerCustomerSupplyRows::TviewerCustomerSupplyRows(
    QList<TviewerDataCriticalCustomerSupplyElem*>& list)
    : list_(list) {
    PrepareCustomerSupplyRows(list_);
}

const QList<TviewerSupplyListColumn>& TviewerCustomerSupplyRows::Columns() const {
    return CustomerSupplyListColumns();
}

QStringList TviewerCustomerSupplyRows::Texts(int row) const {
    const TviewerDataCriticalCustomerSupplyElem* pair = list_.value(row);
    return pair ? CustomerSupplyRowTexts(*pair, row, *Config) : QStringList();
}

bool TviewerCustomerSupplyRows::ColumnClick(int tag) {
    if (!sort_.ColumnClick(tag, CustomerSupplyComparer(tag)))
        return false;
    sort_.Sort(list_);
    return true;
}

TviewerDataBestellung* TviewerCustomerSupplyRows::Purchase(int row) const {
    const TviewerDataCriticalCustomerSupplyElem* pair = list_.value(row);
    return pair ? pair->Supply : nullptr;
}

TviewerDataKundenAuftrag* TviewerCustomerSupplyRows::CustomerOrder(int row) const {
    const TviewerDataCriticalCustomerSupplyElem* pair = list_.value(row);
    return pair ? pair->CustomerOrder : nullptr;
}

void TviewerCustomerSupplyRows::WriteCsv(const QString& fileName) const {
    ExportSupplyListToCSV(fileName, list_);
}

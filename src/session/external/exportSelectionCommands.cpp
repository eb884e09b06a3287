/*
 * Changes and reads the export mark that orders carry themselves, so the selection needs no list
 * of its own. One order is toggled from its line, while changes to the whole plan are passed on to
 * the export selection functions and then confirmed in a dialog.
 */
#include "session/external/exportSelectionCommands.h"

#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "exchange/export/exportSelection.h"
#include "foundation/dialogService.h"
#include "foundation/text/translate.h"

bool ToggleExportSelection(TviewerDataProzess* lineProcess, bool wholeNet, TviewerERPType erp) {
    TviewerDataAuftragBase* order = lineProcess ? lineProcess->AsOrderLike() : nullptr;
    if (!order)
        return false;
    // The order's own mark decides for the whole net: if it is off while some sub-orders are
    // already on, the net is switched on rather than each mark being flipped.
    const bool select = !order->ExportSelect;
    // An order from NAV is exported with its net: NAV plans the net as one.
    if (wholeNet || (erp == TviewerERPType::erpNavision && order->AsProductionOrder()))
        order->SetExportNet(select);
    else
        order->ExportSelect = select;
    return true;
}

bool ExportSelected(const TviewerDataProzess* lineProcess) {
    const TviewerDataAuftragBase* order = lineProcess ? lineProcess->AsOrderLike() : nullptr;
    return order && order->ExportSelect;
}

void ChangeExportSelection(TviewerData& data, TviewerExportSelectionChange change,
                           const TConfigValues& settings) {
    switch (change) {
    case TviewerExportSelectionChange::selectAll:
        ExportSelectAll(data);
        break;
    case TviewerExportSelectionChange::unselectAll:
        ExportUnselectAll(data);
        break;
    case TviewerExportSelectionChange::addFiltered:
        ExportSetFromFilter(data, true, settings);
        break;
    case TviewerExportSelectionChange::removeFiltered:
        ExportSetFromFilter(data, false, settings);
        break;
    case TviewerExportSelectionChange::netOfFilteredOperations:
        SetExportSelectOrderNetForFilteredAG(data, settings);
        break;
    }
    // Shown after each kind of change, even if no order's mark turned out different.
    DialogService().MessageDlg(Translate(QStringLiteral("Die Auswahl wurde geändert.")),
                               TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

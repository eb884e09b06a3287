/*
 * Lists the operations coupled with one operation and offers a menu for the one clicked. The list
 * is filled once, at the end of construction, with rows_ holding the operation of each line at the
 * same position. A click opens the menu at the mouse pointer, and its entries find their operation
 * through SelectedAG. The all-information window is borrowed from the caller and filled again for
 * each use.
 */
#include "ui/info/coupledOperations.h"

#include "data/loadedPlan.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "ui/dialogs/listColumns.h"
#include "ui/info/allInfos.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The single time in the standard duration unit.
QString SingleTime(const TviewerDataAG& ag, const TviewerPropertyFormat& propertyFormat) {
    // The export column serves only as a request for one property and its unit, so the value is
    // formatted by the same code as an exported one.
    TviewerExportColAG column;
    column.columnProperty = TviewerExportPropertyAG::vepAGsingleTime;
    column.durationMode = propertyFormat.standardDurationUnit;
    return ag.ExportProperty(column, propertyFormat);
}

} // namespace

// The operation, the settings and the information window are kept as references and must outlive
// the dialog.
Tviewer_listKuppelAG::Tviewer_listKuppelAG(TviewerDataAG& showAG, const TConfig& config,
                                           Tviewer_AllInfos& allInfos, QWidget* parent)
    : QDialog(parent), showAG_(showAG), config_(config), allInfos_(allInfos) {
    setWindowTitle(Translate(TranslateLater("Informationen zu Kuppel-AG")));
    resize(780, 360);
    auto* layout = new QVBoxLayout(this);
    ListAG = new QTreeWidget;
    ListAG->setRootIsDecorated(false);
    SetListColumns(*ListAG, {{TranslateLater("lfd. Nr."), 50},
                             {TranslateLater("Original-ID"), 100},
                             {TranslateLater("Zyklus-Anzahl"), 100},
                             {TranslateLater("offene Menge"), 100},
                             {TranslateLater("Einzelzeit"), 100},
                             {TranslateLater("Auftragsnr."), 100},
                             {TranslateLater("Auftragsbeschreibung"), 150}});
    layout->addWidget(ListAG);
    auto* note = new QLabel(
        Translate(TranslateLater("Durch einen Klick auf einen Arbeitsgang können Sie sich alle "
                                 "Informationen oder diesen im ERP-System anzeigen lassen.")));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Translate(TranslateLater("Schließen")), QDialogButtonBox::RejectRole)
        ->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    popupAG_ = new QMenu(this);
    popupAG_->addAction(Translate(TranslateLater("Alle Informationen zum Arbeitsgang anzeigen")),
                        this, [this] {
                            // The selection is read when the entry is chosen, not when the menu
                            // opens; without one nothing happens.
                            if (TviewerDataAG* ag = SelectedAG()) {
                                // The rows must be filled in before exec, as closing that window
                                // clears them. exec returns only after it has been closed.
                                allInfos_.AddAGOrderResToAllInfos(*ag);
                                allInfos_.exec();
                            }
                        });
    popupAG_->addAction(Translate(TranslateLater("Arbeitsgang im ERP-System anzeigen")), this,
                        [this] {
                            // The first argument separates the two ERP entries: false here to show
                            // the operation, true below to edit it. The call settings are taken
                            // from the configuration at each call.
                            if (TviewerDataAG* ag = SelectedAG())
                                ag->CallERP(false, LoadedERPCallSettings(config_));
                        });
    QAction* edit = popupAG_->addAction(
        Translate(TranslateLater("Arbeitsgang im ERP-System bearbeiten")), this, [this] {
            if (TviewerDataAG* ag = SelectedAG())
                ag->CallERP(true, LoadedERPCallSettings(config_));
        });
    // The entry is made in any case but shown for one ERP type only. This is decided at
    // construction, so a changed setting takes effect with the next dialog.
    edit->setVisible(config.ERPtype == TviewerERPType::erpAbas);
    // popup takes screen coordinates, which QCursor::pos supplies, and returns at once; the chosen
    // entry runs later through its own connection.
    connect(ListAG, &QTreeWidget::itemClicked, this, [this] {
        if (SelectedAG())
            popupAG_->popup(QCursor::pos());
    });
    FillList();
}

// Without a current item the index is -1 and the result is nullptr. The position in the tree
// serves as the index into rows_, so the list must not be sorted or rearranged without doing the
// same to rows_.
TviewerDataAG* Tviewer_listKuppelAG::SelectedAG() const {
    const int index = ListAG->indexOfTopLevelItem(ListAG->currentItem());
    return index >= 0 && index < rows_.size() ? rows_.at(index) : nullptr;
}

void Tviewer_listKuppelAG::FillList() {
    ListAG->clear();
    rows_.clear();
    // An operation without a coupling list leaves the table empty.
    if (!showAG_.KuppelAGlist())
        return;
    const int decimals = config_.DecimalPlacesGeneric;
    const TviewerPropertyFormat propertyFormat = TviewerPropertyFormat::ForScreen(config_);
    for (TviewerDataAG* ag : *showAG_.KuppelAGlist()) {
        const TviewerDataAuftrag* order = ag->Auftrag();
        // The running number is the count of rows so far plus one, so it starts at 1; this relies
        // on the operation being appended to rows_ only after its item is built. An operation
        // without an order gets empty cells in the last two columns.
        auto* item = new QTreeWidgetItem(
            {QString::number(rows_.size() + 1), ag->originalID,
             TrimmedText(ag->Seldom().KupplungZyklusanzahl, decimals, DisplayFormatSettings()),
             FixedText(ag->offeneMenge, decimals, DisplayFormatSettings()),
             SingleTime(*ag, propertyFormat), order ? order->Nummer : QString(),
             order ? order->name : QString()});
        // Columns 2 to 4 hold the cycle count, the open quantity and the single time, aligned
        // right as figures.
        for (int column = 2; column <= 4; ++column)
            item->setTextAlignment(column, Qt::AlignRight);
        ListAG->addTopLevelItem(item);
        rows_.append(ag);
    }
}

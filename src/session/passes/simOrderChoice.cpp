/*
 * Holds the logic behind the choice of simulation orders, apart from any widget. The filter picks
 * the customer orders to list, Fill takes these rows with their starting ticks, SetRow and SetAll
 * change the ticks, and CreateSelectedOrderList returns the ticked rows. The ticks are held beside
 * the rows, matched by index, so ticking leaves the orders themselves untouched.
 */
#include "session/passes/simOrderChoice.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "foundation/properties/propertyText.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "session/external/erpCommands.h"

namespace {

// The shortest general form with at most 10 significant digits, with the screen's separator.
QString QuantityText(double value) {
    // With a comma as separator 2.5 becomes "2,5". Beyond ten digits the exponent form appears:
    // 12345678901 becomes "1,23456789e+10".
    return QString::number(value, 'g', 10).replace(u'.', DisplayFormatSettings().DecimalSeparator);
}

} // namespace

// Built on the first call and kept, so the returned reference stays valid. The ten columns must
// stay in step with the ten texts of SimOrderRowTexts.
const QList<TviewerSimOrderColumn>& SimOrderColumns() {
    static const QList<TviewerSimOrderColumn> columns{
        {TranslateLater("lfd. Nr."), 0, false},
        {TranslateLater("Auftragsnr."), 90, false},
        {TranslateLater("Artikelnr."), 80, false},
        {TranslateLater("Artikelname"), 170, false},
        {TranslateLater("Kundennr."), 80, false},
        {TranslateLater("Kundenname"), 150, false},
        {TranslateLater("Termin"), 100, false},
        {TranslateLater("Menge"), 0, true},
        {TranslateLater("Angebot"), 60, false},
        {TranslateLater("Abruf-/Rahmenauftrag"), 125, false},
    };
    return columns;
}

// An order without a simulation process is never listed. An offer that is also a call order needs
// both switches on.
bool SimOrderListed(const TviewerDataKundenAuftrag& line, const TviewerSimOrderFilter& filter) {
    return line.Simulationsprozess &&
           (filter.showOffers || line.orderType != TviewerCustomerOrderType::vcoOffer) &&
           (filter.showCallOrders || !line.CallOrder);
}

// Keeps the plan's order; the pointers still belong to the plan.
QList<TviewerDataKundenAuftrag*> ListedSimOrders(const TviewerData& data,
                                                 const TviewerSimOrderFilter& filter) {
    QList<TviewerDataKundenAuftrag*> listed;
    for (TviewerDataKundenAuftrag* line : *data.Kundenauftraege)
        if (SimOrderListed(*line, filter))
            listed.append(line);
    return listed;
}

QStringList SimOrderRowTexts(const TviewerDataKundenAuftrag& line, int rowIndex) {
    const TviewerDataArtikel* item = line.Artikel;
    const TviewerDataKunde* customer = line.Kunde;
    // A missing item or customer gives empty texts instead of fewer cells, so the later texts stay
    // under their columns.
    return {QString::number(rowIndex + 1),
            line.Nummer,
            item ? item->Nummer : QString(),
            item ? item->name : QString(),
            customer ? customer->Nummer : QString(),
            customer ? customer->name : QString(),
            PropertyTimeText(TviewerExportTimeMode::vetmDateOnly, line.Liefertermin),
            QuantityText(line.menge),
            YesNoText(line.orderType == TviewerCustomerOrderType::vcoOffer),
            YesNoText(line.CallOrder)};
}

void TviewerSimOrderTicks::Fill(const QList<TviewerDataKundenAuftrag*>& rows) {
    rows_ = rows;
    // Emptied first, so that a second Fill does not append to old ticks; afterwards there is
    // exactly one tick per row.
    ticks_.clear();
    for (const TviewerDataKundenAuftrag* line : rows)
        ticks_.push_back(line->simulationsprozessAktiv);
}

void TviewerSimOrderTicks::SetAll(bool checked) {
    all_ = checked ? TAllState::checked : TAllState::unchecked;
    // Keeps the number of ticks and overwrites each one.
    ticks_.assign(ticks_.size(), checked);
}

void TviewerSimOrderTicks::SetRow(int row, bool checked) {
    // The index is not checked, so row must lie between 0 and the number of rows less one.
    ticks_[std::size_t(row)] = checked;
    // A single change makes the overall state partial without looking at the other rows.
    all_ = TAllState::partial;
}

// The result follows the order of the rows, not the order of ticking, and is empty when nothing is
// ticked.
QList<TviewerDataKundenAuftrag*> TviewerSimOrderTicks::CreateSelectedOrderList() const {
    QList<TviewerDataKundenAuftrag*> selected;
    for (qsizetype row = 0; row < rows_.size(); ++row)
        if (ticks_[std::size_t(row)])
            selected.append(rows_[row]);
    return selected;
}

TviewerSimOrderErpItems SimOrderErpItems(TviewerERPType erp) {
    TviewerSimOrderErpItems items;
    // Without an ERP both items stay hidden; editing is offered for one ERP only, showing for each
    // of them.
    items.showVisible = erp != TviewerERPType::erpNone;
    items.editVisible = erp == TviewerERPType::erpAbas;
    // Every ERP that shows the item is named in its caption, so that no bare "%s" shows.
    items.showCaption =
        FormatPlaceholders(Translate(QStringLiteral("Auftrag in %s anzeigen")), {ErpName(erp)});
    items.editCaption =
        FormatPlaceholders(Translate(QStringLiteral("Auftrag in %s bearbeiten")), {ErpName(erp)});
    return items;
}

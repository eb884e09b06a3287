/*
 * Judges the entries of a new-order dialog without touching a widget. FilterNavItems builds the
 * rows of the item search for one filter text, and CheckNavOrderEntries turns the typed entries
 * into a verdict with its message, which the caller has to show and act on.
 */
#include "session/orders/navCreateOrderForm.h"

#include "data/base/dataGeneric.h"
#include "data/order/dataMaster.h"
#include "foundation/text/translate.h"
#include "session/board/valueDialogService.h"

QList<TviewerNavItemRow> FilterNavItems(const TviewerDataArtikelList& items,
                                        const QString& filter) {
    // The number counts the rows kept, not the items seen: if only the first and third of three
    // items match, they get 1 and 2.
    QList<TviewerNavItemRow> rows;
    for (TviewerDataArtikel* item : items)
        if (item->originalID.contains(filter) || item->name.contains(filter))
            rows.append({int(rows.size()) + 1, item});
    return rows;
}

TviewerNavOrderEntryCheck CheckNavOrderEntries(const QString& itemNo, bool itemKnown,
                                               const QString& quantityText) {
    using Result = TviewerNavOrderEntryCheck::Result;
    // The quantity is judged before the item, so entries wrong in both get only the quantity's
    // message; that refusal leaves the result's quantity at 0.
    const std::optional<double> quantity = ParseFloatEntry(quantityText);
    if (!quantity || *quantity <= 0)
        return {Result::refuse,
                FormatPlaceholders(Translate(QStringLiteral(
                                       "%s ist keine gültige Mengenangabe. Bitte geben Sie eine "
                                       "gültige Menge an.")),
                                   {quantityText})};
    if (itemKnown)
        return {Result::accept, {}, *quantity};
    // Trimmed, so blanks alone count as empty and do not lead to the question below.
    if (itemNo.trimmed().isEmpty())
        return {Result::refuse,
                Translate(QStringLiteral("Sie müssen eine Artikelnr. eingeben, "
                                         "um die Anfrage an Dynamics NAV starten "
                                         "zu können.")),
                *quantity};
    return {Result::askUnknownItem,
            Translate(QStringLiteral(
                "Für die angegebene Artikelnr. ist im vorlix viewer kein Artikel bekannt. Soll "
                "die Nummer dennoch an Dynamics NAV gesendet werden, um einen Fertigungsauftrag "
                "anzulegen?")),
            *quantity};
}

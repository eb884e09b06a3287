/*
 * Turns customer orders, by-products and material requirements into rows of formatted text cells,
 * and works out where a popup list goes. Cells are told apart by position alone, so a missing
 * item, customer or delivery date becomes an empty cell and the ones after it keep their columns.
 */
#include "session/board/orderListRows.h"

#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <algorithm>

namespace {

QStringList OrderListItemCells(const TviewerDataArtikel* item) {
    if (!item)
        return {QString(), QString(), QString()};
    return {item->Nummer, item->kurzname, item->name};
}

QString RequirementStatusText(TviewerDataRequirementOnStockStatus status) {
    switch (status) {
    case TviewerDataRequirementOnStockStatus::vmsOnStock:
        return Translate(TranslateLater("auf Lager"));
    case TviewerDataRequirementOnStockStatus::vmsOtherLocation:
        return Translate(TranslateLater("an anderem Ort auf Lager"));
    case TviewerDataRequirementOnStockStatus::vmsShortage:
    // Both shortage states, like a value outside the named ones, end at the text after the switch.
    case TviewerDataRequirementOnStockStatus::vmsShortagePred:
        break;
    }
    return Translate(TranslateLater("nicht auf Lager"));
}

} // namespace

QList<TviewerCustomerOrderRow> CustomerOrderRows(const TviewerDataProzess& process, int decimals) {
    QList<TviewerCustomerOrderRow> rows;
    for (TviewerDataKundenAuftrag* order : process.CreateDirectCustomerOrderList()) {
        const int link = process.GetUpperProcessIndex(order);
        // A negative index means there is no link to this order; it must not reach at(), so the
        // covered quantity shows as 0.
        const double covered = link >= 0 ? process.DecktBedarfMenge().at(link) : 0;
        rows.append(
            {{FixedText(covered, decimals, DisplayFormatSettings()), order->Nummer,
              // An order without a delivery date shows none, not the calendar's origin.
              order->Liefertermin > 0 ? FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"),
                                                       order->Liefertermin, DisplayFormatSettings())
                                      : QString(),
              TrimmedText(order->menge, decimals, DisplayFormatSettings()),
              order->Kunde ? order->Kunde->name : QString()},
             order});
    }
    return rows;
}

QList<QStringList> ByProductRows(const TviewerDataAuftrag& order) {
    QList<const TviewerDataArtikel*> items{order.Artikel};
    // A null by-product still takes a row with empty item cells: with the order's own item first,
    // two by-products give rows 1 to 3.
    for (const TviewerDataAuftrag* byProduct : order.OrderSeldom().Kuppelprodukte)
        items.append(byProduct ? byProduct->Artikel : nullptr);
    QList<QStringList> rows;
    for (const TviewerDataArtikel* item : items)
        rows.append(QStringList{QString::number(rows.size() + 1)} + OrderListItemCells(item));
    return rows;
}

QList<QStringList> RequirementStatusRows(const TviewerDataProzess& process, int decimals) {
    QList<QStringList> rows;
    for (int index = 0; index < process.BedarfList.Count(); ++index) {
        const TviewerDataBedarf* requirement = process.BedarfList[index];
        const TviewerDataArtikel* item = requirement->Artikel;
        // The full name comes before the short name here, the other way round than in
        // OrderListItemCells.
        rows.append({QString::number(rows.size() + 1), item ? item->Nummer : QString(),
                     item ? item->name : QString(), item ? item->kurzname : QString(),
                     TrimmedText(requirement->menge, decimals, DisplayFormatSettings()),
                     requirement->RequirementSeldom().Lagerort,
                     requirement->RequirementSeldom().Variantencode,
                     RequirementStatusText(requirement->GedecktAusLager)});
    }
    return rows;
}

QPoint PopupListPosition(QPoint mouse, int height, const QRect& screen) {
    // QRect's bottom() is top plus height minus 1, hence the 1 added. On a screen from 0 to 1079,
    // a list 300 high opened at y 900 moves up to 780; one 1200 high would get -120 and is held at
    // 0.
    const int lowestTop = screen.bottom() + 1 - height;
    return {mouse.x(), std::max(screen.top(), std::min(mouse.y(), lowestTop))};
}

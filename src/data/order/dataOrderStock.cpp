// The stock movements that order-like processes contribute to automatic order chaining: a
// production order's receipt of its item and its component issues, a purchase's receipt and a
// customer-order line's issue, each in the ledger of its item and, with a batch, in that
// batch's stock.

#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataStock.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <memory>

namespace {

enum class TStockSide { Receipt, Issue };

// A movement of the process whose whole quantity is still open.
std::unique_ptr<TviewerDataZuAbgang> Movement(TviewerDataAuftragBase& process, double quantity,
                                              TDateTime time, const QString& batch = QString()) {
    auto movement = std::make_unique<TviewerDataZuAbgang>();
    movement->Auftrag = &process;
    movement->Menge = quantity;
    movement->offeneMenge = quantity;
    movement->Zeit = time;
    movement->chargenID = batch;
    return movement;
}

// Books the movement in the item's ledger, which owns it, and, with a batch, in that batch's
// stock too. An item without a ledger takes part in no chaining and books nothing.
void Book(const TviewerDataArtikel& item, TStockSide side,
          std::unique_ptr<TviewerDataZuAbgang> movement) {
    if (!item.Lager)
        return;
    TviewerDataLager& ledger = *item.Lager;
    TviewerDataZuAbgang* booked =
        (side == TStockSide::Receipt ? ledger.Zugaenge : ledger.Abgaenge).Add(std::move(movement));
    if (booked->chargenID.isEmpty())
        return;
    TviewerDataChargenLager* batch = ledger.Chargen.AddIfNotExists(booked->chargenID);
    (side == TStockSide::Receipt ? batch->Zugaenge : batch->Abgaenge).append(booked);
}

// A BA order chains through its own bill of materials, every other order through its item's.
const TviewerDataStLElem* BillOfMaterials(const TviewerDataAuftrag& order) {
    if (order.istBA)
        return order.Stueckliste;
    return order.Artikel->StueckListe;
}

// The receipt of the order's item (open quantity less scrap, at the planned end) and an issue
// per component (the open quantity times the factor, when the material is needed).
void BookProductionOrder(TviewerDataAuftrag& order, const TviewerImportSettings& settings) {
    Book(*order.Artikel, TStockSide::Receipt,
         Movement(order, order.offeneMenge - order.Ausschussmenge, order.StopSoll,
                  order.OrderSeldom().chargenID));
    const TviewerDataStLElem* bill = BillOfMaterials(order);
    if (!bill)
        return;
    const TDateTime neededAt = settings.Std30BedarfLiefertermin || order.AGs().isEmpty()
                                   ? order.Liefertermin
                                   : order.StartIst;
    for (const TviewerDataStLSubElem* component : bill->UnterArtikel) {
        if (component->Artikel)
            Book(*component->Artikel, TStockSide::Issue,
                 Movement(order, order.offeneMenge * component->Faktor, neededAt,
                          component->ChargenID));
    }
}

} // namespace

void TviewerDataAuftragBase::ErstelleLagerZuAbgang(const TviewerImportSettings& settings) {
    if (!Artikel) {
        viewerLog().AddMessageWarnOf(
            TranslateLater("Automatische Auftragsverknüpfung: Dem Auftrag %s ist kein Artikel "
                           "zugeordnet, Verknüpfung nicht möglich."),
            {originalID}, TviewerLogComponent::vlcLager);
        return;
    }
    if (TviewerDataAuftrag* order = AsProductionOrder())
        BookProductionOrder(*order, settings);
    else if (IsPurchase())
        Book(*Artikel, TStockSide::Receipt, Movement(*this, menge, Liefertermin));
    else if (IsCustomerOrderLine())
        Book(*Artikel, TStockSide::Issue, Movement(*this, menge, Liefertermin));
}

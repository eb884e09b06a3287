/*
 * Looks up item ledgers and batch stocks by binary search, records how much of an upper process's
 * need a lower one covers, and carries these coverings back to the orders. CreateElem fills the
 * connection list one covering at a time; SetConnectInfosToOrders then sorts it, writes the
 * quantities to the process links and derives each order's covered quantity. The searches rely on
 * sorted lists: batch stocks are inserted in place, while ledgers need SortByItem before a lookup.
 * Bills of material and ledgers clear the pointers leading back to them when they are destroyed.
 */
#include "data/order/dataStock.h"

#include "data/base/dataSort.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"

#include <QHash>
#include <algorithm>
#include <tuple>

TviewerDataStLElem::~TviewerDataStLElem() {
    // The item's pointer is cleared only while it still leads here; if the item has meanwhile been
    // given another bill, that one must stay.
    if (OberArtikel && OberArtikel->StueckListe == this)
        OberArtikel->StueckListe = nullptr;
}

TviewerDataAuftragsStLElem::~TviewerDataAuftragsStLElem() {
    if (Auftrag && Auftrag->Stueckliste == this)
        Auftrag->Stueckliste = nullptr;
}

TviewerDataLager::~TviewerDataLager() {
    // A ledger without ItemPointsToStock leaves the item's pointer alone.
    if (ItemPointsToStock && Artikel && Artikel->Lager == this)
        Artikel->Lager = nullptr;
}

// Returns the stock of the batch, creating it at its sorted place if needed. The list owns the
// stocks through unique_ptr, so a returned pointer stays good when later insertions shift the
// entries.
TviewerDataChargenLager* TviewerDataChargenLagerList::AddIfNotExists(const QString& newChargenID) {
    // Ordinal order of the batch IDs, as the batch stocks are kept.
    const auto position = std::lower_bound(
        items_.begin(), items_.end(), newChargenID,
        [](const std::unique_ptr<TviewerDataChargenLager>& batch, const QString& key) {
            return QString::compare(batch->chargenID, key, Qt::CaseSensitive) < 0;
        });
    // The search yields the first ID not less than the wanted one, which may be a different one:
    // looking for B3 among B1 and B5 stops at B5, and B3 is inserted before it.
    if (position != items_.end() && (*position)->chargenID == newChargenID)
        return position->get();
    auto batch = std::make_unique<TviewerDataChargenLager>();
    batch->chargenID = newChargenID;
    return items_.insert(position, std::move(batch))->get();
}

// --- Ledgers ------------------------------------------------------------------------------

void TviewerDataLagerList::SortByItem() {
    Sort(CompareLagerByItemLocationVariant);
}

// Needs the list sorted by SortByItem; ledgers added since then can make the search miss. Item,
// location and variant must all match, otherwise the result is null.
TviewerDataLager* TviewerDataLagerList::GetLagerByArtikelID(const QString& artikelID,
                                                            const QString& aLocation,
                                                            const QString& aVariant) const {
    // Ordinal comparisons, the order SortByItem keeps.
    const auto keyOf = [](const TviewerDataLager& ledger) {
        // A ledger without an item sorts and compares as one with an empty item ID.
        return std::tuple(ledger.Artikel ? ledger.Artikel->originalID : QString(), ledger.Lagerort,
                          ledger.Variantencode);
    };
    const auto wanted = std::tuple(artikelID, aLocation, aVariant);
    const auto position = std::lower_bound(items_.begin(), items_.end(), wanted,
                                           [&](const std::unique_ptr<TviewerDataLager>& ledger,
                                               const auto& key) { return keyOf(*ledger) < key; });
    if (position == items_.end() || keyOf(**position) != wanted)
        return nullptr;
    return position->get();
}

// Index of the last move with exactly this quantity, or -1. The moves must be sorted by ascending
// Menge. For 2, 5, 5, 8 and a search for 5, the bound stops at index 3 and the result is 2; a
// search for 6 stops there too, but finds 5 before it and gives -1.
qsizetype GetLatestIDbyAmount(const QList<TviewerDataZuAbgang*>& moves, double searchAmount) {
    const auto behind = std::upper_bound(
        moves.begin(), moves.end(), searchAmount,
        [](double amount, const TviewerDataZuAbgang* move) { return amount < move->Menge; });
    return behind != moves.begin() && (*(behind - 1))->Menge == searchAmount
               ? behind - moves.begin() - 1
               : -1;
}

// --- Connections --------------------------------------------------------------------------

TviewerDataProzess* StockConsumerOf(TviewerDataAuftragBase& order) {
    // The first operation stands for a production order that has operations; every other order
    // stands for itself.
    if (const TviewerDataAuftrag* production = order.AsProductionOrder();
        production && !production->AGs().isEmpty())
        return production->AGs().first();
    return &order;
}

TviewerDataConnection* TviewerDataConnectionList::CreateElem(TviewerDataAuftragBase* setOberAuf,
                                                             TviewerDataAuftragBase* setUnterAuf,
                                                             TviewerDataArtikel* setArtikel,
                                                             const QString& setCharge,
                                                             double mengeBedarf, double mengeUnter,
                                                             double mengeOberGesamt) {
    // The covering is the smaller of need and offer: a need of 10 and an offer of 4 cover 4. If
    // nothing is covered, no entry is made and the caller gets null.
    const double covered = std::min(mengeUnter, mengeBedarf);
    if (covered <= 0)
        return nullptr;
    auto connection = std::make_unique<TviewerDataConnection>();
    connection->OberProzess = setOberAuf;
    connection->UnterProzess = setUnterAuf;
    connection->Artikel = setArtikel;
    connection->chargenID = setCharge;
    connection->Deckungsmenge = covered;
    connection->gesamtbedarfOber = mengeOberGesamt;
    connection->gesamtangebotUnte = mengeUnter;
    connection->owner = this;
    return Add(std::move(connection));
}

namespace {

// The share of its whole need that the coverings of one upper process and item cover: their
// sum over the whole need of the last of them; 0 without a need.
double CoveredShare(const QList<const TviewerDataConnection*>& group) {
    // Each connection carries the whole need, so it is read once and not summed. Coverings of 4
    // and 3 for a need of 10 give 0.7.
    const double need = group.last()->gesamtbedarfOber;
    if (need <= 0)
        return 0;
    double covered = 0;
    for (const TviewerDataConnection* connection : group)
        covered += connection->Deckungsmenge;
    return covered / need;
}

} // namespace

// Works in two passes over the sorted list: first each covered quantity goes to the link between
// the two processes, then the shares per upper process and item are reduced to one covered
// quantity per order.
void TviewerDataConnectionList::SetConnectInfosToOrders() {
    Sort(CompareConnectionByProcAndItem);
    for (const TviewerDataConnection* connection : *this) {
        TviewerDataProzess* lower = connection->UnterProzess;
        // Without a lower process there is no link to write to, but the covering still counts in
        // the shares below.
        if (!lower)
            continue;
        // The order's requirement, and the one of its operation that carries the link, so
        // that the relation files written from the links see the quantity.
        TviewerDataProzess* consumer = StockConsumerOf(*connection->OberProzess->AsOrderLike());
        for (TviewerDataProzess* upper : {connection->OberProzess, consumer}) {
            // A negative index means that the lower process has no link to this upper one. For an
            // order without operations both entries are the same process, and the same value is
            // set twice.
            const int index = lower->GetUpperProcessIndex(upper);
            if (index >= 0)
                lower->SetCoveredQuantity(index, connection->Deckungsmenge);
        }
    }
    // The list is sorted, so each upper process and each of its items is one run of entries.
    QHash<TviewerDataProzess*, double> leastShare;
    QList<const TviewerDataConnection*> group;
    const auto closeGroup = [&] {
        if (group.isEmpty())
            return;
        TviewerDataProzess* upper = group.first()->OberProzess;
        const double share = CoveredShare(group);
        const auto known = leastShare.constFind(upper);
        // An order is only as well covered as its worst item: shares of 1 and 0.7 leave 0.7.
        leastShare.insert(upper, known == leastShare.constEnd() ? share : std::min(*known, share));
        group.clear();
    };
    for (const TviewerDataConnection* connection : *this) {
        if (!group.isEmpty() && (group.first()->OberProzess != connection->OberProzess ||
                                 group.first()->Artikel != connection->Artikel))
            closeGroup();
        group.append(connection);
    }
    // The loop closes a run when the next one begins, so the last run has to be closed here; with
    // an empty list this does nothing.
    closeGroup();
    for (auto entry = leastShare.constBegin(); entry != leastShare.constEnd(); ++entry) {
        // A least share of 0.7 and an open quantity of 50 give 35. Orders that are the upper
        // process of no connection are not touched and keep their earlier value.
        if (TviewerDataAuftragBase* order = entry.key()->AsOrderLike())
            order->gedeckteMenge = entry.value() * order->offeneMenge;
    }
}

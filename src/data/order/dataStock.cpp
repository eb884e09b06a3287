#include "data/order/dataStock.h"

#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"

#include <algorithm>

TviewerDataStLElem::~TviewerDataStLElem() {
    if (OberArtikel && OberArtikel->StueckListe == this)
        OberArtikel->StueckListe = nullptr;
}

TviewerDataAuftragsStLElem::~TviewerDataAuftragsStLElem() {
    if (Auftrag && Auftrag->Stueckliste == this)
        Auftrag->Stueckliste = nullptr;
}

TviewerDataLager::~TviewerDataLager() {
    if (ItemPointsToStock && Artikel && Artikel->Lager == this)
        Artikel->Lager = nullptr;
}

TviewerDataChargenLager* TviewerDataChargenLagerList::AddIfNotExists(const QString& newChargenID) {
    // Ordinal order of the batch IDs, as the batch stocks are kept.
    const auto position = std::lower_bound(
        items_.begin(), items_.end(), newChargenID,
        [](const std::unique_ptr<TviewerDataChargenLager>& batch, const QString& key) {
            return QString::compare(batch->chargenID, key, Qt::CaseSensitive) < 0;
        });
    if (position != items_.end() && (*position)->chargenID == newChargenID)
        return position->get();
    auto batch = std::make_unique<TviewerDataChargenLager>();
    batch->chargenID = newChargenID;
    return items_.insert(position, std::move(batch))->get();
}

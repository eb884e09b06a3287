#pragma once
// The stock records of automatic order chaining that items and orders point to: bills of
// materials, stock ledgers per item, location and variant, batch stocks and the movements
// (receipts and issues) in them. The exchange layer fills and matches them; the data set owns
// its own list of ledgers.

#include "data/base/ownedList.h"
#include "foundation/dateTime.h"

#include <QList>
#include <QString>

class TviewerDataArtikel;
class TviewerDataAuftrag;
class TviewerDataAuftragBase;
class TviewerDataBedarf;
class TviewerDataConnectionList;
class TviewerDataProzess;

// One component of a bill of materials.
class TviewerDataStLSubElem {
public:
    TviewerDataArtikel* Artikel = nullptr;
    double Faktor = 0; // quantity per unit of the upper item
    QString ChargenID;
};

// The components of a bill of materials, owned.
class TviewerDataStLSubElemList : public TviewerOwnedList<TviewerDataStLSubElem> {};

// The master bill of materials of an item; while it exists the item's StueckListe points to it.
class TviewerDataStLElem {
public:
    TviewerDataStLElem() = default;
    TviewerDataStLElem(const TviewerDataStLElem&) = delete;
    TviewerDataStLElem& operator=(const TviewerDataStLElem&) = delete;
    // The upper item forgets its bill of materials.
    virtual ~TviewerDataStLElem();

    TviewerDataArtikel* OberArtikel = nullptr;
    TviewerDataStLSubElemList UnterArtikel;
    bool cycleFinished = false;
    bool cycleVisited = false;
};

// The bill of materials of one production order; the order's Stueckliste points to it.
class TviewerDataAuftragsStLElem : public TviewerDataStLElem {
public:
    // The order forgets its bill of materials (the item's is not touched).
    ~TviewerDataAuftragsStLElem() override;

    TviewerDataAuftrag* Auftrag = nullptr;
};

// One stock receipt or issue.
class TviewerDataZuAbgang {
public:
    TviewerDataAuftragBase* Auftrag = nullptr; // the order-like process it belongs to
    TviewerDataBedarf* Bedarf = nullptr;
    double Menge = 0;
    double offeneMenge = 0; // not yet matched
    TDateTime Zeit = 0;
    double prio = 0;
    QString chargenID;
};

class TviewerDataZuAbgangList : public TviewerOwnedList<TviewerDataZuAbgang> {};

// On movements sorted by Menge ascending: the index of the last one whose Menge equals
// searchAmount exactly; -1 when there is none. O(log n).
qsizetype GetLatestIDbyAmount(const QList<TviewerDataZuAbgang*>& moves, double searchAmount);

// The stock of one batch of an item; its movements also stand in the item's ledger, which owns
// them.
class TviewerDataChargenLager {
public:
    QString chargenID;
    double Anfangsbestand = 0;
    QList<TviewerDataZuAbgang*> Abgaenge;
    QList<TviewerDataZuAbgang*> Zugaenge;
};

// Batch stocks sorted by batch ID.
class TviewerDataChargenLagerList : public TviewerOwnedList<TviewerDataChargenLager> {
public:
    // The batch stock of that ID, created at its sorted place when the list has none.
    // O(log n) to find, O(n) to insert.
    TviewerDataChargenLager* AddIfNotExists(const QString& newChargenID);
};

// The stock ledger of one item, location and variant.
class TviewerDataLager {
public:
    TviewerDataLager() = default;
    TviewerDataLager(const TviewerDataLager&) = delete;
    TviewerDataLager& operator=(const TviewerDataLager&) = delete;
    // With ItemPointsToStock the item forgets its ledger.
    ~TviewerDataLager();

    bool ItemPointsToStock = true;
    TviewerDataArtikel* Artikel = nullptr;
    QString Lagerort;
    QString Variantencode;
    double Anfangsbestand = 0;
    TviewerDataZuAbgangList Zugaenge;
    TviewerDataZuAbgangList Abgaenge;
    TviewerDataChargenLagerList Chargen;
};

// The process that consumes an order's issues in order chaining: a production order's first
// operation when it has operations, else the order itself.
TviewerDataProzess* StockConsumerOf(TviewerDataAuftragBase& order);

// A covering made by order chaining: the lower process (none: the opening stock) covers an
// issue of the upper process.
class TviewerDataConnection {
public:
    TviewerDataProzess* OberProzess = nullptr;
    TviewerDataProzess* UnterProzess = nullptr;
    TviewerDataArtikel* Artikel = nullptr;
    QString chargenID; // the batch in batch matching, else empty
    double Deckungsmenge = 0;
    double gesamtbedarfOber = 0;  // the whole open quantity
    double gesamtangebotUnte = 0; // what the source offered when the link was made
    TviewerDataConnectionList* owner = nullptr;
};

class TviewerDataConnectionList : public TviewerOwnedList<TviewerDataConnection> {
public:
    // Appends the covering of the issue of setOberAuf (mengeBedarf still needed of its whole
    // open quantity mengeOberGesamt) by setUnterAuf (none: the opening stock), which offers
    // mengeUnter. It covers the smaller of the two; a covering of 0 or less is not made and
    // none is returned.
    TviewerDataConnection* CreateElem(TviewerDataAuftragBase* setOberAuf,
                                      TviewerDataAuftragBase* setUnterAuf,
                                      TviewerDataArtikel* setArtikel, const QString& setCharge,
                                      double mengeBedarf, double mengeUnter,
                                      double mengeOberGesamt);
    // Writes the coverings into the orders: each lower order's link to the upper order, and to
    // the operation consuming for it, takes the covered quantity (several coverings of one
    // pair: the last sorted one wins), and each
    // upper order's gedeckteMenge becomes its open quantity times the least covered share of
    // its items. Sorts the list by upper process and item.
    void SetConnectInfosToOrders();
};

// Ledgers sorted by item key, location and variant.
class TviewerDataLagerList : public TviewerOwnedList<TviewerDataLager> {
public:
    // Restores the order by item key, location and variant. O(n log n).
    void SortByItem();
    // The ledger of exactly that item key, location and variant; nullptr when there is none.
    // The list must be sorted by SortByItem. O(log n).
    TviewerDataLager* GetLagerByArtikelID(const QString& artikelID, const QString& aLocation,
                                          const QString& aVariant) const;
};

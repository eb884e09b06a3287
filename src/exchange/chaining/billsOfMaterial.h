#pragma once
// The bills of materials that order chaining reads: the master bills of the items (STDATEN:
// upper item#component#[factor]) and the bills of single production orders (FAUFSTDATEN:
// order#upper item#component#batch#quantity), both UTF-8 with "." decimals. An element makes
// itself the item's StueckListe or the order's Stueckliste while it lives.

#include "data/data.h"

#include <QString>

// The master bills sorted by the upper item's key (ordinal).
class TviewerDataStLElemList : public TviewerOwnedList<TviewerDataStLElem> {
public:
    // Reads the file; an upper item or component missing in the items is warned about and its
    // line passed over. Raises EFileError when the file cannot be read and EConvertError for
    // a factor that is no number.
    void ReadFromFile(const QString& filename, TviewerDataArtikelList& ArtikelListe);
    // The bill of the item of that key, created at its sorted place when there is none yet;
    // nullptr when the item does not exist. O(log n) to find.
    TviewerDataStLElem* AddIfNotExists(const QString& searchOriginalID,
                                       TviewerDataArtikelList& ArtikelListe);
    // Whether the bills, followed through the components' own master bills, form a cycle;
    // cycleElem is the element that closed it. Depth-first over every element, each element
    // visited once: O(elements + components).
    bool FindCycle(TviewerDataStLElem*& cycleElem);
};

// The bills of single production orders, sorted by upper item key, then order key.
class TviewerDataAuftragsStLElemList : public TviewerOwnedList<TviewerDataAuftragsStLElem> {
public:
    // Reads the file against the production orders; an item, order or component not found is
    // warned about and its line passed over. Raises EFileError when the file cannot be read
    // and EConvertError for a quantity that is no number.
    void ReadFromFile(const QString& filename, TviewerDataArtikelList& ArtikelListe,
                      TviewerDataAuftragList& AuftragListe);
    // The bill of that item and order, created at its sorted place when there is none yet;
    // nullptr when the item or the order does not exist. O(log n) to find.
    TviewerDataAuftragsStLElem* AddIfNotExists(const QString& searchOriginalID,
                                               TviewerDataArtikelList& ArtikelListe,
                                               const QString& searchAuftragID,
                                               TviewerDataAuftragList& AuftragListe);
};

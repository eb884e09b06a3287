/*
 * Builds the bills of materials from "#"-separated records and checks the master bills for cycles.
 * Both ReadFromFile methods split a file into records, find or create the bill of each record's
 * keys through AddIfNotExists and append the component with a factor per unit. FindOrInsert keeps
 * both lists sorted, so a lookup is a binary search and a key has one bill at most. A new bill
 * also enters itself in its item or order. FindCycle follows the items' pointers from component to
 * bill, so it has to run after the master file has been read.
 */
#include "exchange/chaining/billsOfMaterial.h"

#include "data/base/dataGeneric.h"
#include "exchange/chaining/chainingFiles.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <tuple>

namespace {

// A warning of a line, as the import's warnings are: keys cut, capped per kind and file.
void WarnOfLine(const QString& pattern, const QStringList& values, TviewerLogComponent component) {
    LogImportWarning(pattern, values, component);
}

// The lines of a UTF-8 file with their fields, empty lines left out.
QList<QStringList> ReadRecords(const QString& filename) {
    QStringList lines;
    LoadUtf8TextFile(lines, filename, unboundedFileSize, TLinkAtName::refuse);
    QList<QStringList> records;
    for (const QString& line : lines) {
        // A line of blanks counts as empty too; the trimming serves only this test, and the line
        // is split as it was read.
        if (!line.trimmed().isEmpty())
            records.append(ChainingFields(line));
    }
    return records;
}

// The element of the sort key in the list sorted by keyOf, created by make at its place when
// it is missing (make may refuse with nullptr). O(log n) to find, O(n) to insert.
template <class Elem, class Key, class KeyOf, class Make>
Elem* FindOrInsert(std::vector<std::unique_ptr<Elem>>& items, const Key& key, KeyOf keyOf,
                   Make make) {
    // One search yields both a match and the place for a new element, provided the list is already
    // sorted by keyOf. With the keys A, C and D, a search for B stops at C, and the new element
    // goes in before C.
    const auto position = std::lower_bound(
        items.begin(), items.end(), key, [&](const std::unique_ptr<Elem>& elem, const Key& wanted) {
            return keyOf(*elem) < wanted;
        });
    if (position != items.end() && keyOf(**position) == key)
        return position->get();
    // make must not add to or remove from items, or position would no longer be valid for the
    // insert below.
    std::unique_ptr<Elem> created = make();
    if (!created)
        return nullptr;
    // Only the owning pointers shift when an element goes in, so raw pointers to elements handed
    // out earlier stay good.
    return items.insert(position, std::move(created))->get();
}

void AppendComponent(TviewerDataStLElem& bill, TviewerDataArtikel* component, double factor,
                     const QString& batch) {
    bill.UnterArtikel.Add(
        std::make_unique<TviewerDataStLSubElem>(TviewerDataStLSubElem{component, factor, batch}));
}

// Depth-first visit of the bill and the master bills of its components: true with cycleElem
// when it reaches an element still being visited.
bool VisitForCycle(TviewerDataStLElem& bill, TviewerDataStLElem*& cycleElem) {
    // A finished bill still has its visited flag set, so this test must come before the next one.
    // When A needs B and C and both need D, D is finished by way of B, and meeting it again by way
    // of C is no cycle.
    if (bill.cycleFinished)
        return false;
    // Visited but not finished means that the bill lies on the path now being followed. With A
    // over B and B over A, a visit that starts at A comes back to A through B and reports A.
    if (bill.cycleVisited) {
        cycleElem = &bill;
        return true;
    }
    bill.cycleVisited = true;
    for (const TviewerDataStLSubElem* component : bill.UnterArtikel) {
        TviewerDataStLElem* below = component->Artikel ? component->Artikel->StueckListe : nullptr;
        if (below && VisitForCycle(*below, cycleElem))
            return true;
    }
    // Reached only when nothing below led back. After a cycle the flags of the path stay half set,
    // which is why FindCycle clears them before it starts.
    bill.cycleFinished = true;
    return false;
}

} // namespace

// --- Master bills -------------------------------------------------------------------------

TviewerDataStLElem* TviewerDataStLElemList::AddIfNotExists(const QString& searchOriginalID,
                                                           TviewerDataArtikelList& ArtikelListe) {
    return FindOrInsert(
        items_, searchOriginalID,
        [](const TviewerDataStLElem& bill) { return OriginalIDOf(bill.OberArtikel); },
        [&]() -> std::unique_ptr<TviewerDataStLElem> {
            TviewerDataArtikel* item = ArtikelListe.GetItemByOrigID(searchOriginalID);
            if (!item)
                return nullptr;
            auto bill = std::make_unique<TviewerDataStLElem>();
            bill->OberArtikel = item;
            item->StueckListe = bill.get();
            return bill;
        });
}

void TviewerDataStLElemList::ReadFromFile(const QString& filename,
                                          TviewerDataArtikelList& ArtikelListe) {
    const TviewerWarningCap warningCap(viewerLog(), filename);
    for (const QStringList& fields : ReadRecords(filename)) {
        // value() gives an empty string for a field the line does not have, so a short line still
        // goes through the lookups instead of reading past the end of the list.
        const QString upperKey = fields.value(0);
        TviewerDataStLElem* bill = AddIfNotExists(upperKey, ArtikelListe);
        if (!bill) {
            WarnOfLine(QStringLiteral(
                           "Warnung: Stücklisten-Daten: Übergeordneten Artikel nicht gefunden: %s"),
                       {upperKey}, TviewerLogComponent::vlcImport);
            continue;
        }
        // A line whose component is missing leaves its element, empty perhaps: it does no harm.
        TviewerDataArtikel* component = ArtikelListe.GetItemByOrigID(fields.value(1));
        if (!component) {
            WarnOfLine(
                QStringLiteral(
                    "Warnung: Stücklisten-Daten: Untergeordneten Artikel nicht gefunden: %s"),
                {fields.value(1)}, TviewerLogComponent::vlcImport);
            continue;
        }
        // "A#B#2.5" puts B under A with the factor 2.5; a line with any number of fields but three
        // gets the factor 1.
        const double factor = fields.size() == 3 ? ChainingNumber(fields[2]) : 1;
        AppendComponent(*bill, component, factor, QString());
    }
}

bool TviewerDataStLElemList::FindCycle(TviewerDataStLElem*& cycleElem) {
    // Every flag is cleared before the first visit, since a visit runs on into other bills of the
    // list.
    for (TviewerDataStLElem* bill : *this) {
        bill->cycleFinished = false;
        bill->cycleVisited = false;
    }
    for (TviewerDataStLElem* bill : *this) {
        if (VisitForCycle(*bill, cycleElem))
            return true;
    }
    return false;
}

// --- Bills of single orders ---------------------------------------------------------------

TviewerDataAuftragsStLElem* TviewerDataAuftragsStLElemList::AddIfNotExists(
    const QString& searchOriginalID, TviewerDataArtikelList& ArtikelListe,
    const QString& searchAuftragID, TviewerDataAuftragList& AuftragListe) {
    return FindOrInsert(
        items_, std::tuple(searchOriginalID, searchAuftragID),
        [](const TviewerDataAuftragsStLElem& bill) {
            return std::tuple(OriginalIDOf(bill.OberArtikel), OriginalIDOf(bill.Auftrag));
        },
        [&]() -> std::unique_ptr<TviewerDataAuftragsStLElem> {
            TviewerDataArtikel* item = ArtikelListe.GetItemByOrigID(searchOriginalID);
            // Both lookups must succeed before anything is created, so a failed one leaves the
            // list and the order as they were.
            TviewerDataAuftrag* order = AuftragListe.GetItemByOrigID(searchAuftragID);
            if (!item || !order)
                return nullptr;
            auto bill = std::make_unique<TviewerDataAuftragsStLElem>();
            bill->OberArtikel = item;
            bill->Auftrag = order;
            // Only the order is pointed at this bill; the item's StueckListe is left to its master
            // bill.
            order->Stueckliste = bill.get();
            return bill;
        });
}

void TviewerDataAuftragsStLElemList::ReadFromFile(const QString& filename,
                                                  TviewerDataArtikelList& ArtikelListe,
                                                  TviewerDataAuftragList& AuftragListe) {
    const TviewerWarningCap warningCap(viewerLog(), filename);
    for (const QStringList& fields : ReadRecords(filename)) {
        // The record has the order in front and the item second, the other way round from the
        // parameters.
        TviewerDataAuftragsStLElem* bill =
            AddIfNotExists(fields.value(1), ArtikelListe, fields.value(0), AuftragListe);
        if (!bill) {
            WarnOfLine(QStringLiteral(
                           "Warnung: Stücklisten-Daten: Auftrag für Artikel %s nicht gefunden: %s"),
                       {fields.value(1), fields.value(0)}, TviewerLogComponent::vlcRemain);
            continue;
        }
        TviewerDataArtikel* component = ArtikelListe.GetItemByOrigID(fields.value(2));
        if (!component) {
            WarnOfLine(
                QStringLiteral(
                    "Warnung: Stücklisten-Daten: Untergeordneten Artikel nicht gefunden: %s"),
                {fields.value(2)}, TviewerLogComponent::vlcRemain);
            continue;
        }
        // The line's quantity is for the whole order: per unit of what is still open.
        const double openQuantity = bill->Auftrag->offeneMenge;
        // A line quantity of 100 for an order with 50 still open gives a factor of 2 per unit.
        // Without a quantity field, or with nothing open, the factor is 1, which also avoids a
        // division by zero.
        const double factor =
            fields.size() < 5 || openQuantity == 0 ? 1 : ChainingNumber(fields[4]) / openQuantity;
        AppendComponent(*bill, component, factor, fields.value(3));
    }
}

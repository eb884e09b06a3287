#pragma once
// The reader of NAV production-order rows (statement Order; also jobs and job-structure heads by
// their key kind): keys, status, quantities, dates, customer and item, and the optional named
// columns from column 23.

#include "data/base/dataTypes.h"
#include "erp/nav/navContext.h"

#include <QHash>
#include <memory>

class TNavRow;
class TviewerDataArtikel;
class TviewerDataAuftrag;

// The items of the data set by key while one statement reads: found in constant time, the new
// ones appended and the list put in key order once when the statement is done, so that a large
// import does not insert every new item at its sorted place.
class TNavItemCatalogue {
public:
    explicit TNavItemCatalogue(TNavReadContext& context);

    TviewerDataArtikel* Find(const QString& key) const { return byKey_.value(key); }
    TviewerDataArtikel& Add(std::unique_ptr<TviewerDataArtikel> item);
    // Puts the item list in key order when items were added.
    void Finish();

private:
    TNavReadContext& context_;
    QHash<QString, TviewerDataArtikel*> byKey_;
    bool added_ = false;
};

// Fills an order of the kind votOrder, votJob or votJobStructureHead from the row. Without
// NavisionQueryItem an unknown item number makes the item.
void ReadInfosFromNavQuery(TNavReadContext& context, const TNavRow& row, TviewerDataAuftrag& order,
                           bool firstRead, TviewerOrderType kind, TNavItemCatalogue& items);

// Reads the named columns from startColumn on into the order; unknown names become user-defined
// properties when withProperties is set.
void ReadCustomizedInfosFromNavQuery(TNavReadContext& context, const TNavRow& row,
                                     TviewerDataAuftrag& order, int startColumn, bool firstRead,
                                     bool withProperties);

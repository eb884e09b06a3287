#pragma once
// What the new-order dialog for Dynamics NAV decides without its widgets: the item found for a
// typed number, the search list's rows, and whether "OK" may close the dialog.

#include "data/data.h"

#include <QList>
#include <QString>

class TviewerDataArtikel;

// A row of the item search: running number from 1, the item's number and name.
struct TviewerNavItemRow {
    int number = 0;
    TviewerDataArtikel* item = nullptr;
};

// The items whose number or name holds the filter (case-sensitive; an empty filter holds all).
QList<TviewerNavItemRow> FilterNavItems(const TviewerDataArtikelList& items, const QString& filter);

// What "OK" does with the entries.
struct TviewerNavOrderEntryCheck {
    enum class Result { accept, askUnknownItem, refuse };
    Result result = Result::refuse;
    QString message = {}; // the box's text: the refusal or the question
    double quantity = 0;
};

// The quantity must be a number above 0 (German or "." decimal); then a known item closes the
// dialog, an unknown number asks first, an empty one is refused.
TviewerNavOrderEntryCheck CheckNavOrderEntries(const QString& itemNo, bool itemKnown,
                                               const QString& quantityText);

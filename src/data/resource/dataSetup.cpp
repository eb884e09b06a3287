/*
 * Looks up how long a resource needs to change over from one setup value to another. A query first
 * finds the matrix of its property by halving search, then that matrix tries the exact value pair
 * and falls back step by step to wildcard entries and the caller's default. Both levels search by
 * the current names of the referenced entries, so the lists must already be in name order, and
 * renaming an entry can break that order.
 */
#include "data/resource/dataSetup.h"

#include "data/base/dataSort.h"
#include "data/data.h"

#include <algorithm>
#include <memory>

namespace {

// The key of a setup value: its name; an absent value (any value) has the empty name.
QString ValueName(const TviewerDataGeneric* value) {
    return value ? value->originalID : QString();
}

QString PropertyName(const TviewerDataSetupMatrixForProperty* matrix) {
    return matrix->SetupProperty ? matrix->SetupProperty->originalID : QString();
}

// Orders (from, to) pairs: by from name, then to name, ordinally. Negative, 0 or positive.
int ComparePair(const QString& fromA, const QString& toA, const QString& fromB,
                const QString& toB) {
    // The from name decides alone unless it ties: ("A", "C") against ("B", "A") is negative, while
    // ("A", "C") against ("A", "B") falls through to the to names and is positive.
    const int byFrom = QString::compare(fromA, fromB, Qt::CaseSensitive);
    return byFrom != 0 ? byFrom : QString::compare(toA, toB, Qt::CaseSensitive);
}

// The time of an element, -1 when it is missing (so a missing wildcard never wins).
double TimeOrMinusOne(const TviewerDataSetupMatrixElem* element) {
    return element ? element->t_r : -1;
}

} // namespace

// --- Matrix of one property ---------------------------------------------------------------

TviewerDataSetupMatrixElem*
TviewerDataSetupMatrixForProperty::GetSetupElemByToFrom(const QString& aFromValue,
                                                        const QString& aToValue) const {
    bool exists = false;
    // The callback returns the sign of the wanted pair relative to the probed element, negative
    // meaning that the search goes on towards the front. The index is used only on a match.
    const int index = HalvingSearch(
        SetupMatrx.Count(),
        [&](int at) {
            const TviewerDataSetupMatrixElem* element = SetupMatrx[at];
            return ComparePair(aFromValue, aToValue, ValueName(element->fromSetupValue),
                               ValueName(element->toSetupValue));
        },
        exists);
    return exists ? SetupMatrx[index] : nullptr;
}

double TviewerDataSetupMatrixForProperty::GetSetupTimeForValues(const QString& aFromValue,
                                                                const QString& aToValue,
                                                                double aDefaultTime) const {
    // This runs before the equality test, so an explicit entry from a value to itself overrides
    // the zero below. Two empty names skip it and get 0, even if an any-to-any entry exists.
    if (!aFromValue.isEmpty() || !aToValue.isEmpty()) {
        if (const TviewerDataSetupMatrixElem* exact = GetSetupElemByToFrom(aFromValue, aToValue))
            return exact->t_r;
    }
    if (aFromValue == aToValue)
        return 0; // staying on a value needs no setup
    const double intoValue = TimeOrMinusOne(GetSetupElemByToFrom(QString(), aToValue));
    const double outOfValue = TimeOrMinusOne(GetSetupElemByToFrom(aFromValue, QString()));
    // An entry of 0 counts as present, since only a missing one yields -1. With 0.5 days into the
    // value and no entry out of it, the result is max(0.5, -1) = 0.5.
    if (intoValue >= 0 || outOfValue >= 0)
        return std::max(intoValue, outOfValue);
    if (const TviewerDataSetupMatrixElem* any = GetSetupElemByToFrom(QString(), QString()))
        return any->t_r;
    return aDefaultTime;
}

// Without this order a halving search can miss an existing pair, and the lookup would quietly
// return a wildcard or default time instead.
void TviewerDataSetupMatrixForProperty::SortElements() {
    SetupMatrx.Sort(CompareSetupMatrixElem);
}

// --- Matrices of a resource or of the plant -----------------------------------------------

int TviewerDataSetupMatrices::SearchProperty(const QString& aSetupProperty, bool& exists) const {
    return HalvingSearch(
        Count(),
        [&](int at) {
            return QString::compare(aSetupProperty, PropertyName((*this)[at]), Qt::CaseSensitive);
        },
        exists);
}

TviewerDataSetupMatrixForProperty*
TviewerDataSetupMatrices::GetSetupMatrixByProperty(const QString& aSetupProperty,
                                                   bool aCreateIfNotExist) {
    bool exists = false;
    const int index = SearchProperty(aSetupProperty, exists);
    if (exists)
        return (*this)[index];
    if (!aCreateIfNotExist || !ownerData)
        return nullptr;
    TviewerDataGeneric* property = ownerData->setupPropertyList->GetItemByOrigID(aSetupProperty);
    if (!property)
        return nullptr;
    auto matrix = std::make_unique<TviewerDataSetupMatrixForProperty>();
    matrix->SetupProperty = property;
    // An empty list reports -1, which becomes position 0. Inserting at the search position keeps
    // the list sorted without a new sort; the list takes ownership and the caller gets a plain
    // pointer.
    return Insert(index < 0 ? Count() : index, std::move(matrix));
}

double TviewerDataSetupMatrices::GetSetupTimeForValue(const QString& aSetupPropery,
                                                      const QString& aFromValue,
                                                      const QString& aToValue,
                                                      double aDefaultTime) const {
    bool exists = false;
    const int index = SearchProperty(aSetupPropery, exists);
    // The zero for an unchanged value is decided inside a matrix, so without one even an unchanged
    // value gets the default.
    if (!exists)
        return aDefaultTime;
    return (*this)[index]->GetSetupTimeForValues(aFromValue, aToValue, aDefaultTime);
}

double TviewerDataSetupMatrices::GetSetupTimeForValue(const QString& aFromValue,
                                                      const QString& aToValue,
                                                      double aDefaultTime) const {
    if (IsEmpty())
        return aDefaultTime;
    // In a sorted list this is the matrix whose property name comes first.
    return (*this)[0]->GetSetupTimeForValues(aFromValue, aToValue, aDefaultTime);
}

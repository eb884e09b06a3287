#pragma once
// Sequence-dependent setups and form combinations. Setup properties and setup values exist only
// as keys: bare entities (TviewerDataGeneric) in the data set's setupPropertyList and
// setupValueList, which the records below refer to. A setup matrix gives, per property, the
// setup time for changing from one value to another; a form combination names the forms an
// item is made with, and each form part the resources that can take it.

#include "data/base/dataGeneric.h"

#include <QList>
#include <QString>

class TviewerDataRessource;

// A record that names a setup property.
class TviewerDataSetupBase {
public:
    TviewerDataSetupBase() = default;
    TviewerDataSetupBase(const TviewerDataSetupBase&) = delete;
    TviewerDataSetupBase& operator=(const TviewerDataSetupBase&) = delete;
    virtual ~TviewerDataSetupBase() = default;

    // The property entry's internal ID, 0 when none.
    qint32 propertyID() const { return SetupProperty ? SetupProperty->ID : 0; }

    TviewerDataGeneric* SetupProperty = nullptr;
};

// The setup time of a resource for one property.
class TviewerDataSetupTime : public TviewerDataSetupBase {
public:
    double t_r = 0; // days
};

// A setup value of one property.
class TviewerDataSetupValue : public TviewerDataSetupBase {
public:
    // The value entry's internal ID; 0 without a value.
    qint32 valueID() const { return SetupValue ? SetupValue->ID : 0; }

    TviewerDataGeneric* SetupValue = nullptr;
};

using TviewerDataSetupValueList = TviewerOwnedList<TviewerDataSetupValue>;

// A set of setup values that several operations share.
class TviewerDataSetupValueCombination : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    TviewerDataSetupValueList setupValues;
};

// The setup time from one value to another; an absent value stands for any value.
class TviewerDataSetupMatrixElem {
public:
    TviewerDataGeneric* fromSetupValue = nullptr;
    TviewerDataGeneric* toSetupValue = nullptr;
    double t_r = 0; // days
};

// The matrix of one setup property, its elements sorted by from value, then to value (value
// names compared ordinally, an absent value as the empty name, so the entries for any value
// come first).
class TviewerDataSetupMatrixForProperty {
public:
    // The element for exactly these value names, an empty name meaning an absent value (any
    // value); nullptr when none. With the same pair twice, either may be found. O(log n).
    TviewerDataSetupMatrixElem* GetSetupElemByToFrom(const QString& aFromValue,
                                                     const QString& aToValue) const;
    // The setup time of the change from aFromValue to aToValue, by precedence: the exact pair
    // (unless both names are empty); 0 for an unchanged value; the larger of the entries from
    // any value to aToValue and from aFromValue to any value; the entry from any value to any
    // value; aDefaultTime.
    double GetSetupTimeForValues(const QString& aFromValue, const QString& aToValue,
                                 double aDefaultTime) const;
    // Puts the elements into the order the searches need; the importers call it once after
    // filling the matrix. O(n log n).
    void SortElements();

    TviewerDataGeneric* SetupProperty = nullptr;
    TviewerOwnedList<TviewerDataSetupMatrixElem> SetupMatrx;
};

// The setup matrices of a resource or of the whole plant, one per property, in ascending
// order of the property's key.
class TviewerDataSetupMatrices : public TviewerOwnedList<TviewerDataSetupMatrixForProperty> {
public:
    // Bound to the data set whose setupPropertyList supplies properties for new matrices;
    // without one no matrix is created on demand.
    explicit TviewerDataSetupMatrices(TviewerData* aOwnerData = nullptr) : ownerData(aOwnerData) {}

    // The matrix of the property (halving search by name). A missing one is created with
    // aCreateIfNotExist when the data set knows the property (its setupPropertyList is not
    // extended), and inserted at its sorted place; nullptr otherwise.
    TviewerDataSetupMatrixForProperty* GetSetupMatrixByProperty(const QString& aSetupProperty,
                                                                bool aCreateIfNotExist);
    // The setup time of the change in the property's matrix; aDefaultTime without a matrix.
    double GetSetupTimeForValue(const QString& aSetupPropery, const QString& aFromValue,
                                const QString& aToValue, double aDefaultTime) const;
    // The same with the first matrix, whatever its property; aDefaultTime without any.
    double GetSetupTimeForValue(const QString& aFromValue, const QString& aToValue,
                                double aDefaultTime) const;

    TviewerData* ownerData = nullptr;

private:
    // Halving search by property name: the position of a match (`exists`) or the insertion
    // position, -1 for an empty list.
    int SearchProperty(const QString& aSetupProperty, bool& exists) const;
};

// The resources permitted for one part of a form combination.
class TviewerDataFormcombinationResource : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    QList<TviewerDataRessource*> Resources; // not owned
    bool Locked = false;
};

// An alternative form combination of an item.
class TviewerDataFormCombinationAlternative {
public:
    bool allAvailSet = false; // the cached availability is valid
    bool fIsAllAvail = false;
    QString Formcombination; // "/"-separated parts
    bool IsPrimary = false;
};

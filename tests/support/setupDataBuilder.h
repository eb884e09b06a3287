#pragma once
// Setup properties, setup values, matrix entries and resource setup times of a data set, named
// by text: a property or value named for the first time is created.

#include "data/data.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataSetup.h"

#include <memory>

class TSetupDataBuilder {
public:
    explicit TSetupDataBuilder(TviewerData& data) : data_(data) {}

    TviewerDataGeneric* Property(const QString& name) {
        return data_.setupPropertyList->GetItemByOrigID(name, true);
    }
    TviewerDataGeneric* Value(const QString& name) {
        return data_.setupValueList->GetItemByOrigID(name, true);
    }

    // Appends "property = value" to the list.
    void AddValue(TviewerDataSetupValueList& list, const QString& property, const QString& value) {
        auto entry = std::make_unique<TviewerDataSetupValue>();
        entry->SetupProperty = Property(property);
        entry->SetupValue = Value(value);
        list.Add(std::move(entry));
    }

    // The change from one value of the property to another takes that many hours.
    void AddMatrixTime(TviewerDataSetupMatrices& matrices, const QString& property,
                       const QString& from, const QString& to, double hours) {
        Property(property);
        TviewerDataSetupMatrixForProperty& matrix =
            *matrices.GetSetupMatrixByProperty(property, true);
        auto element = std::make_unique<TviewerDataSetupMatrixElem>();
        element->fromSetupValue = Value(from);
        element->toSetupValue = Value(to);
        element->t_r = hours / 24;
        matrix.SetupMatrx.Add(std::move(element));
        matrix.SortElements();
    }

    // A change of the property costs that many hours on the resource.
    void AddResourceSetupTime(TviewerDataRessource& resource, const QString& property,
                              double hours) {
        auto time = std::make_unique<TviewerDataSetupTime>();
        time->SetupProperty = Property(property);
        time->t_r = hours / 24;
        resource.setupTimeList.Add(std::move(time));
    }

private:
    TviewerData& data_;
};

#pragma once
// Setup properties, setup values, matrix entries and resource setup times of a data set, named
// by text: a property or value named for the first time is created.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataSetup.h"

#include <memory>
#include <utility>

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

    // The "Farbe" values A, B, C on a, b, c and D on before, and a matrix in which, from D,
    // the least setup order is b, c, a (3.5 h) while the nearest neighbour goes a, c, b (6 h).
    // With uniform every change takes an hour.
    void GroupSequenceScene(TviewerDataAG& a, TviewerDataAG& b, TviewerDataAG& c,
                            TviewerDataAG& before, bool uniform = false) {
        const struct {
            const char* from;
            const char* to;
            double hours;
        } matrix[] = {{"D", "A", 1}, {"D", "B", 1.5}, {"D", "C", 3}, {"A", "B", 2}, {"A", "C", 1},
                      {"B", "A", 3}, {"B", "C", 1},   {"C", "A", 1}, {"C", "B", 4}};
        const QString farbe = QStringLiteral("Farbe");
        for (const auto& entry : matrix)
            AddMatrixTime(*data_.Ruestmatrizen, farbe, entry.from, entry.to,
                          uniform ? 1 : entry.hours);
        for (const auto& [operation, value] :
             {std::pair{&a, "A"}, std::pair{&b, "B"}, std::pair{&c, "C"}, std::pair{&before, "D"}})
            AddValue(operation->EditSetupData().fSetupValueList, farbe, value);
    }

private:
    TviewerData& data_;
};

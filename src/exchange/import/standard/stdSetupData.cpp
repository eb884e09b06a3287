/*
 * Reads the setup data of an import into the data set, in four steps that Import runs in a fixed
 * order. The steps share the data set's lists of setup properties and setup values: the first
 * three create entries there while attaching setup times to resources and setup values to
 * operations and combinations, and the matrices, read last, look their values up without creating
 * any. Records refer to everything by key; Property, Value and MatrixSet turn the keys into
 * entries. Each step takes in its records first and sorts afterwards, since the records of one
 * owner may lie apart.
 */
#include "exchange/import/standard/stdSetupData.h"

#include "data/base/dataSort.h"
#include "data/data.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/text/translate.h"

#include <QHash>

namespace {

using enum TviewerImportQuery;

// The pair refers to entries that stay in the data set's lists; the caller hands the pair itself
// over to the list that keeps it.
std::unique_ptr<TviewerDataSetupValue> SetupValue(TviewerDataGeneric* property,
                                                  TviewerDataGeneric* value) {
    auto setupValue = std::make_unique<TviewerDataSetupValue>();
    setupValue->SetupProperty = property;
    setupValue->SetupValue = value;
    return setupValue;
}

void SortElements(TviewerDataSetupMatrices& matrices) {
    for (TviewerDataSetupMatrixForProperty* matrix : matrices)
        matrix->SortElements();
}

} // namespace

TviewerStdSetupData::TviewerStdSetupData(TviewerData& data, TviewerImportAbas& reader,
                                         const TFormatSettings& convertSettings)
    : data_(data), reader_(reader), convertSettings_(convertSettings) {}

void TviewerStdSetupData::Import() {
    const bool withValues = reader_.WantImport(viqSetupPropertyOperations) ||
                            reader_.WantImport(viqListAllSetupProperties);
    // Passed on to the steps as well: without matrices, operations and combinations look
    // properties up instead of creating them, so a value whose property has no entry is left out.
    const bool withMatrices = reader_.WantImport(viqSetupMatrix);
    if (!withValues || !(withMatrices || reader_.WantImport(viqSetupPropertyResources)))
        return;
    // Resources come first because their records create the properties that the next two steps
    // merely look up when there are no matrices. Matrices come last because they accept just the
    // values that exist by then.
    ImportResourceSetupTimes();
    ImportOperationSetupValues(withMatrices);
    ImportCombinations(withMatrices);
    ImportMatrices();
}

// --- Properties of resources and operations -----------------------------------------------

void TviewerStdSetupData::ImportResourceSetupTimes() {
    TviewerRecordLoop loop(reader_, viqSetupPropertyResources, convertSettings_);
    if (!loop.Open())
        return;
    loop.ForEach([this](const TviewerRecordFields& record) {
        TviewerDataRessource* resource = data_.Ressourcen->GetItemByOrigID(record.Text(0));
        // Columns go in pairs, and a last property key without its time is ignored: with 6 columns
        // the pairs 1-2 and 3-4 are read, and column 5 is left.
        for (int column = 1; column + 1 < record.Count(); column += 2) {
            // The property is created before the resource is checked, so a record of an unknown
            // resource still makes its property known to the later steps.
            TviewerDataGeneric* property = Property(record.Text(column), true);
            if (!property || !resource)
                continue;
            auto setupTime = std::make_unique<TviewerDataSetupTime>();
            setupTime->SetupProperty = property;
            setupTime->t_r = record.Seconds(column + 1);
            resource->setupTimeList.Add(std::move(setupTime));
        }
    });
    for (TviewerDataRessource* resource : *data_.Ressourcen)
        SortByCompare(resource->setupTimeList, CompareSetupByPropertyID);
}

void TviewerStdSetupData::ImportOperationSetupValues(bool withMatrices) {
    TviewerRecordLoop loop(reader_, viqSetupPropertyOperations, convertSettings_);
    if (!loop.Open())
        return;
    loop.ForEach([&](const TviewerRecordFields& record) {
        TviewerDataAG* operation = data_.Arbeitsgaenge->GetItemByOrigID(record.Text(0));
        // Columns go in triples, and an incomplete last one is ignored: with 8 columns 1-3 and 4-6
        // are read, and column 7 is left.
        for (int column = 1; column + 2 < record.Count(); column += 3) {
            const QString& valueKey = record.Text(column + 2);
            if (TviewerRecordFields::IsEmptyKey(record.Text(column)) ||
                TviewerRecordFields::IsEmptyKey(valueKey))
                continue;
            TviewerDataGeneric* property = Property(record.Text(column), withMatrices);
            // Created even if the operation is unknown or the property has no entry, so that a
            // matrix record naming this value still finds it.
            TviewerDataGeneric* value = Value(valueKey, true);
            if (operation && property)
                operation->EditSetupData().fSetupValueList.Add(SetupValue(property, value));
        }
    });
    for (TviewerDataAG* operation : *data_.Arbeitsgaenge)
        if (!operation->SetupData().fSetupValueList.IsEmpty())
            SortByCompare(operation->EditSetupData().fSetupValueList, CompareSetupByPropertyID);
}

// --- Combinations -------------------------------------------------------------------------

void TviewerStdSetupData::ImportCombinations(bool withMatrices) {
    TviewerRecordLoop loop(reader_, viqListAllSetupProperties, convertSettings_);
    if (!loop.Open())
        return;
    TviewerDataSetupValueCombinationList& combinations = *data_.setupValueCombinationList;
    // The first combination of a key stays; appended, and put in key order once at the end.
    QHash<QString, TviewerDataSetupValueCombination*> byKey;
    for (TviewerDataSetupValueCombination* combination : combinations)
        byKey.insert(combination->originalID, combination);
    loop.ForEach([&](const TviewerRecordFields& record) {
        // For a new key the hash makes an empty slot, and the assignment below fills it through
        // this reference. Nothing may be inserted into byKey while the reference is in use, as a
        // growing hash moves its slots.
        TviewerDataSetupValueCombination*& combination = byKey[record.Text(0)];
        if (!combination) {
            auto created = std::make_unique<TviewerDataSetupValueCombination>(&combinations);
            created->originalID = record.Text(0);
            combination = combinations.AppendUnsorted(std::move(created));
        }
        // The combination exists by now even if its property or value is dropped, so an operation
        // can refer to a combination without values.
        TviewerDataGeneric* property = Property(record.Text(1), withMatrices);
        TviewerDataGeneric* value = Value(record.Text(3), true);
        // The value is checked too, because an empty value key gets this far; the operations' step
        // skips such keys beforehand.
        if (property && value)
            combination->setupValues.Add(SetupValue(property, value));
    });
    combinations.SortByOriginalID();
    for (TviewerDataSetupValueCombination* combination : combinations)
        SortByCompare(combination->setupValues, CompareSetupByPropertyID);
    // Linked after the sort, when every combination of the import is in the list. When the query
    // cannot be opened, this step returns early and the links stay as they were.
    for (TviewerDataAG* operation : *data_.Arbeitsgaenge)
        if (!operation->Seldom().LinkedSetupValueOrigID.isEmpty())
            operation->EditSetupData().fLinkedSetupValueList =
                combinations.GetItemByOrigID(operation->Seldom().LinkedSetupValueOrigID);
}

// --- Matrices -----------------------------------------------------------------------------

void TviewerStdSetupData::ImportMatrices() {
    TviewerRecordLoop loop(reader_, viqSetupMatrix, convertSettings_);
    if (!loop.Open())
        return;
    loop.ForEach([this](const TviewerRecordFields& record) { AddMatrixElement(record); });
    SortElements(*data_.Ruestmatrizen);
    for (TviewerDataRessource* resource : *data_.Ressourcen)
        SortElements(resource->setupMatrices);
}

// All checks come before the matrix is fetched, so a record that is passed over leaves no empty
// matrix behind.
void TviewerStdSetupData::AddMatrixElement(const TviewerRecordFields& record) {
    const QString& propertyKey = record.Text(1);
    if (TviewerRecordFields::IsEmptyKey(propertyKey))
        return;
    TviewerDataSetupMatrices* matrices = MatrixSet(record.Text(0));
    if (!matrices)
        return;
    // An empty value key stands for any value; one that names no value makes the element
    // meaningless.
    TviewerDataGeneric* values[2] = {nullptr, nullptr};
    for (int side = 0; side < 2; ++side) {
        const QString& valueKey = record.Text(2 + side);
        // Side 0 reads the from-value in column 2, side 1 the to-value in column 3. A null entry
        // has two meanings that the key tells apart: with an empty key it stands for any value,
        // with another key the value is unknown.
        values[side] = Value(valueKey, false);
        if (!values[side] && !TviewerRecordFields::IsEmptyKey(valueKey)) {
            LogImportWarning(TranslateLater("Die Rüstmatrix für die Rüsteigenschaft %s nennt in "
                                            "Zeile %s den unbekannten Rüstwert %s; der Eintrag "
                                            "wird übergangen."),
                             {propertyKey, QString::number(record.Number()), valueKey});
            return;
        }
    }
    // Matrices are made only for properties the setup values named.
    TviewerDataSetupMatrixForProperty* matrix =
        matrices->GetSetupMatrixByProperty(propertyKey, true);
    if (!matrix)
        return;
    auto element = std::make_unique<TviewerDataSetupMatrixElem>();
    element->fromSetupValue = values[0];
    element->toSetupValue = values[1];
    // The whole seconds become a fraction of a day: 21600 s give 0.25.
    element->t_r = record.Integer(4) / SecsPerDay;
    matrix->SetupMatrx.Add(std::move(element));
}

// --- Keys ---------------------------------------------------------------------------------

TviewerDataGeneric* TviewerStdSetupData::Property(const QString& key, bool create) const {
    return TviewerRecordFields::IsEmptyKey(key)
               ? nullptr
               : data_.setupPropertyList->GetItemByOrigID(key, create);
}

TviewerDataGeneric* TviewerStdSetupData::Value(const QString& key, bool create) const {
    return TviewerRecordFields::IsEmptyKey(key)
               ? nullptr
               : data_.setupValueList->GetItemByOrigID(key, create);
}

TviewerDataSetupMatrices* TviewerStdSetupData::MatrixSet(const QString& resourceKey) const {
    if (TviewerRecordFields::IsEmptyKey(resourceKey))
        return data_.Ruestmatrizen.get();
    // An unknown resource makes AddMatrixElement drop the record without a warning, unlike an
    // unknown value.
    TviewerDataRessource* resource = data_.Ressourcen->GetItemByOrigID(resourceKey);
    return resource ? &resource->setupMatrices : nullptr;
}

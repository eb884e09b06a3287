#pragma once
// The setup data of the standard interface: the setup properties of resources and operations,
// named combinations of setup values, and the setup matrices setup times are computed from.
//
//   resource properties  viqSetupPropertyResources   0 resource key, then pairs: property key,
//                                                    setup time s
//   operation properties viqSetupPropertyOperations  0 operation key, then triples: property
//                                                    key, (not read), value key
//   combinations         viqListAllSetupProperties   0 combination key  1 property key
//                                                    2 (not read)  3 value key
//   matrices             viqSetupMatrix              0 resource key (empty or "(0,0,0)": the
//                                                    plant's matrices)  1 property key
//                                                    2 from-value key  3 to-value key
//                                                    4 setup time s (whole number)
//
// Properties and values exist only as keys. Values are created as the records name them;
// properties named by operations and combinations only when there are matrices to give them
// meaning. The setup times and values of each owner are kept in order of property, as the
// setup-time computation walks them.

#include "foundation/text/formatSettings.h"

#include <QString>

class TviewerData;
class TviewerDataGeneric;
class TviewerDataSetupMatrices;
class TviewerImportAbas;
class TviewerRecordFields;

class TviewerStdSetupData {
public:
    // The data set to fill and the reader to read from; both must outlive this object.
    TviewerStdSetupData(TviewerData& data, TviewerImportAbas& reader,
                        const TFormatSettings& convertSettings);

    // Reads the four kinds, when there are setup values (of operations or of combinations)
    // and something to compute setup times from (matrices or the resources' setup times).
    void Import();

private:
    void ImportResourceSetupTimes();
    void ImportOperationSetupValues(bool withMatrices);
    // Operations that name a combination refer to it afterwards.
    void ImportCombinations(bool withMatrices);
    // The matrices are sorted afterwards.
    void ImportMatrices();
    void AddMatrixElement(const TviewerRecordFields& record);

    // The entry of the property or value key; nullptr for an empty key, or for a missing
    // entry without create.
    TviewerDataGeneric* Property(const QString& key, bool create) const;
    TviewerDataGeneric* Value(const QString& key, bool create) const;
    // The resource's matrices or, for an empty key, the plant's; nullptr for an unknown
    // resource.
    TviewerDataSetupMatrices* MatrixSet(const QString& resourceKey) const;

    TviewerData& data_;
    TviewerImportAbas& reader_;
    const TFormatSettings& convertSettings_;
};

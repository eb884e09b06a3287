#pragma once
// The alternative resources of the standard interface, read once all operations exist: which
// other resources may take over an operation.
//
//   per operation       viqAlternativeResourceForOperation  0 operation key  1 resource key,
//                       then the columns of a combination (altResRecords.h)
//   per resource        viqAlternativeResource  0 resource key  1 "1" manual only or "0", the
//                       alternative keys from 2 on; without that flag the keys from 1 on
//   per item operation  the STAMMFLALT file of the data folder (altResRecords.h)
//
// An operation that gains alternatives of its own stops sharing a list of alternatives with
// other operations: it adds to a copy of that list.

#include "foundation/text/formatSettings.h"

#include <QString>

class TviewerData;
class TviewerImportAbas;
class TviewerRecordFields;

class TviewerStdAlternatives {
public:
    // The data set to fill and the reader to read from; both must outlive this object.
    TviewerStdAlternatives(TviewerData& data, TviewerImportAbas& reader,
                           const TFormatSettings& convertSettings);

    // Each record gives its operation a combination on the record's resource and lets it
    // change resources through its list (unless it never may). With overwriteTimes a
    // combination on the operation's own main resource also gives the operation its times,
    // and the operation is laid again. An unknown operation or resource gives a warning.
    void ImportOperationAlternatives(bool overwriteTimes);
    // Each record offers its resource the resources it names (unknown keys are skipped). When
    // there were records, the operations without a list of their own then get one from the
    // alternatives of their planning groups.
    void ImportResourceAlternatives();
    // The file fileName of the data folder, when there is one: an operation made from a master
    // operation for an item, that has no list of its own yet, gets the alternatives of that
    // item operation, fitted to the operation.
    void ImportItemOperationAlternatives(const QString& fileName);

private:
    void AddOperationAlternative(const TviewerRecordFields& record, bool overwriteTimes);
    void AddResourceAlternatives(const TviewerRecordFields& record);

    TviewerData& data_;
    TviewerImportAbas& reader_;
    const TFormatSettings& convertSettings_;
};

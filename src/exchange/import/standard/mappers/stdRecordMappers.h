#pragma once
// The record mappers of the standard interface for the master data: resources, the abas shift
// model, stand-alone alternative-resource lists, customers and items. Each opens its query
// through the reader, turns every record into entities of the data set through the record
// readers of its kind, and closes the query (the common loop, TviewerRecordLoop). The import
// driver calls them in its order of steps on a data set it has emptied.
//
// The record readers (field arrays to entities) live beside the mappers in the exchange layer,
// not in the entities: the record layouts are the exchange files' format, and the data model
// stays free of it.

#include "data/data.h"
#include "exchange/import/importAbas.h"
#include "exchange/import/records/recordLoop.h"

class TviewerStdRecordMappers {
public:
    // The data set to fill and the reader to read from; both must outlive the mappers.
    TviewerStdRecordMappers(TviewerData& data, TviewerImportAbas& reader,
                            const TFormatSettings& convertSettings);

    // viqCustomers: every record becomes a customer with its named columns; a record that
    // cannot be read ends the import through the customers' failure handler, and so does a
    // failure the reader reports (files always, the ERP readers with abasEDPcancelOnError).
    // Warns when there are no customers.
    void ImportStdCustomers();
    // viqAllCustomers: customers not known yet, fixed columns only.
    void ImportStdAllCustomers();
    // viqItems with their named columns; warns when there are no items.
    void ImportStdItems();
    // viqMachines or viqTools; oWantConnectRes: the head line has a group column ("Pmgr"), so
    // that the driver builds the hierarchy. Missing machines end the import unless the reader
    // was cancelled; missing tools are no failure. Duplicate keys are removed, the first
    // kept.
    void ImportStdResources(TviewerImportQuery aImportType, bool& oWantConnectRes);
    // The abas shift model: day schedules, their pauses, weekly plans and the assignments of
    // plans to resources, each step only when the step before could open its query. Every
    // assignment to a known resource reads its capacity change and, when its plan is known
    // (or with Std30CreateEmptyPeriod), appends a period with the plan's intervals moved to
    // the period's weekday and at the assignment's efficiency.
    void ImportStdShiftsAbas();
    // viqAlternativeResOperationOwnDB: the records of one key form one list, continued when
    // the key comes again; each record naming a known resource adds a combination.
    void ImportStdAltResStandAlone();

private:
    // Maps the loop's records into the list; a record of a key the list already has is turned
    // away as it is read (TviewerDuplicateKeys), and the list is put in key order.
    template <class Entity>
    void MapFirstOfEachKey(TviewerRecordLoop& loop, TviewerEntitySteps<Entity> steps,
                           TviewerDataGenericList& list, const QString& objectTypeText);

    TviewerData& data_;
    TviewerImportAbas& reader_;
    const TFormatSettings& convertSettings_;
};

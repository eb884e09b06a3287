/*
 * Turns the master-data queries into customers, items, resources, shift periods and
 * alternative-resource lists of the data set. Customers, items and resources go through
 * MapFirstOfEachKey, which filters repeated keys while reading; the other imports look up or
 * create their targets themselves. The order of calls matters: items are read against the Kunden
 * and Abteilungen lists, and shift assignments and alternative lists find their resources by key,
 * so those lists have to be filled beforehand.
 */
#include "exchange/import/standard/mappers/stdRecordMappers.h"

#include "data/calendar/dataAbasShiftPlans.h"
#include "exchange/import/records/altResRecords.h"
#include "exchange/import/records/masterRecords.h"
#include "exchange/import/records/recordLoop.h"
#include "exchange/import/records/resourceRecords.h"
#include "exchange/import/records/shiftRecords.h"
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QHash>
#include <QSet>

namespace {

using TviewerDataAbasSchichtplanList = TviewerDataGenericListOf<TviewerDataAbasSchichtplan>;

// The entity of the list with the key, created and added when there is none yet: the first of
// a key stays.
template <class Entity, class List> Entity& FindOrAdd(List& list, const QString& key) {
    if (Entity* known = list.GetItemByOrigID(key))
        return *known;
    auto entity = std::make_unique<Entity>(&list);
    // The key has to be set before the entity goes into the list, since the next record with this
    // key finds the entity by it.
    entity->originalID = key;
    return *list.AddIfNotExists(entity);
}

} // namespace

template <class Entity>
void TviewerStdRecordMappers::MapFirstOfEachKey(TviewerRecordLoop& loop,
                                                TviewerEntitySteps<Entity> steps,
                                                TviewerDataGenericList& list,
                                                const QString& objectTypeText) {
    // steps is a copy, so hanging the duplicate filter on it leaves the caller's steps as they
    // were. The filter has to be in place before MapEntities runs, because a repeated key is
    // turned away during reading and not by the sort afterwards.
    TviewerDuplicateKeys duplicates(list, objectTypeText);
    steps.keep = duplicates.KeepStep<Entity>();
    loop.MapEntities(steps, data_);
    list.SortByOriginalID();
}

// All three arguments are kept as references, so convertSettings has to outlive the mappers just
// as the data set and the reader do.
TviewerStdRecordMappers::TviewerStdRecordMappers(TviewerData& data, TviewerImportAbas& reader,
                                                 const TFormatSettings& convertSettings)
    : data_(data), reader_(reader), convertSettings_(convertSettings) {}

// --- Customers and items ------------------------------------------------------------------

void TviewerStdRecordMappers::ImportStdCustomers() {
    TviewerDataKundeList& customers = *data_.Kunden;
    TviewerRecordLoop loop(reader_, TviewerImportQuery::viqCustomers, convertSettings_,
                           &customerFailureTexts);
    // The result is kept instead of returning at once, because the reader's error has to be
    // checked in both cases: after a failed open and after the records were read.
    const bool opened = loop.Open();
    if (opened) {
        const TviewerCustomerRecordReader records(loop.Headlines());
        MapFirstOfEachKey(loop, AppendedTo<TviewerDataKunde>(customers, records), customers,
                          Translate(QStringLiteral("Kunde")));
    }
    // A file that cannot be read fails already when it is opened.
    if (!reader_.LastError().isEmpty()) {
        const QString failure = FormatPlaceholders(
            Translate(QStringLiteral("FEHLER beim Lesen der Kundendaten. Fehlermeldung: %s.")),
            {reader_.LastError()});
        viewerLog().AddMessageFail(failure);
        // When neither condition holds, the failure is only logged and the customers read so far
        // stay. If the query did not open either, the warning about missing customers follows the
        // failure line.
        if (data_.fUsedImportFormat == TviewerAbasImportFormat::vaiFile ||
            reader_.settings().abasEDPcancelOnError)
            throw EViewerError(failure);
    }
    if (!opened)
        LogImportWarningText(Translate(QStringLiteral("Warnung: Kundendaten nicht vorhanden")));
}

void TviewerStdRecordMappers::ImportStdAllCustomers() {
    TviewerDataKundeList& customers = *data_.Kunden;
    TviewerRecordLoop loop(reader_, TviewerImportQuery::viqAllCustomers, convertSettings_);
    if (!loop.Open())
        return;
    // Holds the keys of the customers loaded earlier and grows with each new one, so it turns away
    // both known customers and repeats within this query. The list itself is unsorted while
    // records are appended, so the check does not search it.
    QSet<QString> known;
    for (const TviewerDataKunde* customer : customers)
        known.insert(customer->originalID);
    loop.ForEach([&](const TviewerRecordFields& record) {
        if (known.contains(record.Text(0)))
            return;
        auto customer = std::make_unique<TviewerDataKunde>(&customers);
        ReadInfosFromStdArray(*customer, record);
        // The check above uses the raw first field, while this stores the key the record reader
        // gave the customer. Repeats are recognised only as long as both are the same text.
        known.insert(customer->originalID);
        customers.AppendUnsorted(std::move(customer));
    });
    customers.SortByOriginalID();
}

void TviewerStdRecordMappers::ImportStdItems() {
    TviewerDataArtikelList& items = *data_.Artikel;
    TviewerRecordLoop loop(reader_, TviewerImportQuery::viqItems, convertSettings_);
    if (!loop.Open()) {
        LogImportWarningText(Translate(QStringLiteral("Warnung: Artikeldaten nicht vorhanden")));
        return;
    }
    const TviewerItemRecordReader records(loop.Headlines(), *data_.Kunden, *data_.Abteilungen);
    MapFirstOfEachKey(loop, AppendedTo<TviewerDataArtikel>(items, records), items,
                      Translate(QStringLiteral("Artikel")));
}

// --- Resources ----------------------------------------------------------------------------

void TviewerStdRecordMappers::ImportStdResources(TviewerImportQuery aImportType,
                                                 bool& oWantConnectRes) {
    const bool machines = aImportType == TviewerImportQuery::viqMachines;
    TviewerDataRessourceList& resources = *data_.Ressourcen;
    TviewerRecordLoop loop(reader_, aImportType, convertSettings_);
    if (!loop.Open()) {
        // Tools may be absent without a message. For machines the failure is logged even after a
        // cancel, but then the method returns instead of throwing.
        if (!machines)
            return;
        viewerLog().AddMessageFail(
            Translate(QStringLiteral("FEHLER: Ressourcen-Daten nicht vorhanden")));
        if (!reader_.isCancelled())
            throw EViewerError(Translate(QStringLiteral("Ressourcen-Daten nicht gefunden.")));
        return;
    }
    // Set only once the query is open; on the returns above the caller's value stays as it was. If
    // one variable is passed for machines and then for tools, the last query that opened decides.
    oWantConnectRes = loop.Headlines().contains(QStringLiteral("Pmgr"));
    const TviewerResourceRecordReader records(data_, loop.Settings(), loop.Headlines(),
                                              reader_.isVersionAP(), machines);
    MapFirstOfEachKey(loop, AppendedTo<TviewerDataRessource>(resources, records), resources,
                      Translate(QStringLiteral("Ressource")));
}

// --- abas shift model ---------------------------------------------------------------------

void TviewerStdRecordMappers::ImportStdShiftsAbas() {
    // The schedules, and the plans further down, live only as long as this method. What stays in
    // the data set are the capacity changes and the periods of the resources, whose intervals are
    // copies. The pauses are added to the schedules before the weekly plans are built from them.
    TviewerDataAbasTagesplanList schedules;
    TviewerRecordLoop scheduleLoop(reader_, TviewerImportQuery::viqShiftsDaylySchedule,
                                   convertSettings_);
    if (!scheduleLoop.Open())
        return;
    scheduleLoop.ForEach([&schedules](const TviewerRecordFields& record) {
        auto schedule = std::make_unique<TviewerDataAbasTagesplan>(&schedules);
        ReadDaySchedule(*schedule, record);
        schedules.AddIfNotExists(schedule);
    });

    TviewerRecordLoop pauseLoop(reader_, TviewerImportQuery::viqShiftsDaylySchedulePause,
                                convertSettings_);
    if (!pauseLoop.Open())
        return;
    pauseLoop.ForEach([&schedules](const TviewerRecordFields& record) {
        // A pause whose day schedule is unknown is dropped without a message; several pauses of
        // one schedule add up.
        if (TviewerDataAbasTagesplan* schedule = schedules.GetItemByOrigID(record.Text(0)))
            schedule->PauseList.Add(ReadPause(record));
    });

    TviewerDataAbasSchichtplanList plans;
    TviewerRecordLoop planLoop(reader_, TviewerImportQuery::viqShiftplanAbas, convertSettings_);
    if (!planLoop.Open())
        return;
    planLoop.ForEach([&](const TviewerRecordFields& record) {
        // Records with the same plan key all go into one plan: the first creates it, the later
        // ones add to it.
        AddWeekFromStdArray(FindOrAdd<TviewerDataAbasSchichtplan>(plans, record.Text(0)), record,
                            schedules);
    });

    TviewerRecordLoop assignmentLoop(reader_, TviewerImportQuery::viqShiftResourceAssignment,
                                     convertSettings_);
    if (!assignmentLoop.Open())
        return;
    assignmentLoop.ForEach([&](const TviewerRecordFields& record) {
        TviewerDataRessource* resource = data_.Ressourcen->GetItemByOrigID(record.Text(0));
        if (!resource)
            return;
        // Read before the plan is looked up, so the capacity change also reaches a resource whose
        // assignment names an unknown plan and yields no period.
        ReadCapaChangeFromStdArray(*resource, record);
        const TviewerDataAbasSchichtplan* plan = plans.GetItemByOrigID(record.Text(1));
        if (!plan && !reader_.settings().Std30CreateEmptyPeriod)
            return;
        auto period = std::make_unique<TviewerDataPeriode>(&resource->Perioden);
        // The period is read before the intervals are copied, because it supplies the offsetDays
        // and the efficiency each copy is made with. Without a plan there is nothing to copy, and
        // the period is appended as read.
        const double efficiency = ReadFromStdArray(*period, record);
        if (plan)
            for (const TTimeIntervall* interval : plan->Intervals)
                period->Intervalls.Add(interval->Copy(period->offsetDays, efficiency));
        resource->Perioden.AppendUnsorted(std::move(period));
    });
}

// --- Stand-alone alternative resources ----------------------------------------------------

void TviewerStdRecordMappers::ImportStdAltResStandAlone() {
    TviewerDataAltResListStandAloneList& lists = *data_.AlternativeRessourcen;
    TviewerRecordLoop loop(reader_, TviewerImportQuery::viqAlternativeResOperationOwnDB,
                           convertSettings_);
    if (!loop.Open())
        return;
    // New lists are appended and found through the table; the list is sorted once at the end.
    QHash<QString, TviewerDataAltResListStandAlone*> listOfKey;
    // Of lists that already share a key, the first is kept in the table; insert alone would let
    // the last one replace it.
    for (TviewerDataAltResListStandAlone* list : lists)
        if (!listOfKey.contains(list->originalID))
            listOfKey.insert(list->originalID, list);
    loop.ForEach([&](const TviewerRecordFields& record) {
        const QString& key = record.Text(0);
        // operator[] creates a null entry for a key not seen yet, and the reference lets the new
        // list be stored in that entry. Nothing else may be inserted into the table while the
        // reference is in use, as that could move the entry.
        TviewerDataAltResListStandAlone*& list = listOfKey[key];
        if (!list) {
            auto created = std::make_unique<TviewerDataAltResListStandAlone>(&lists);
            created->originalID = key;
            list = lists.AppendUnsorted(std::move(created));
        }
        // The list is created before the resource is checked, so a key whose resources are all
        // unknown still gets an empty list.
        TviewerDataRessource* resource = data_.Ressourcen->GetItemByOrigID(record.Text(1));
        if (!resource)
            return;
        auto altRes = std::make_unique<TviewerDataAltRes>();
        // These combinations belong to no operation, hence the nullptr where the import per
        // operation passes one.
        ReadFromStdArray(*altRes, record, resource, *data_.Ressourcen, nullptr, reader_.settings());
        list->AltResList.Add(std::move(altRes));
    });
    lists.SortByOriginalID();
}

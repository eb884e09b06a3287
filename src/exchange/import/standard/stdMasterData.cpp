/*
 * Fills the master data lists of the data set, one query per import step, and builds the resource
 * groups on top of the resources. A step whose query delivers nothing ends there, for master
 * operations and the calendar with a warning. New entries are appended unsorted and the list is
 * put in order once after the last record. Volumes, resource groups and department groups look
 * resources up by key, so the resources have to be in the data set before these steps run. Group
 * links are gathered first and handed over in one call; only then do the groups take values from
 * their members.
 */
#include "exchange/import/standard/stdMasterData.h"

#include "data/data.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QSet>
#include <cmath>

namespace {

using TUpperLink = TviewerDataRessourceList::TUpperLink;

// The columns of a record of keyed names that hold the short name and the name; the key is in
// column 0.
struct TNameColumns {
    int kurzname;
    int name;
};

// What a record of keyed names holds besides them: nothing.
struct TNothingMore {
    template <class Entity> void operator()(Entity&, const TviewerRecordFields&) const {}
};

// Entities of a key and its names, appended and sorted by key once; of a key given twice the
// first stays and the later ones go with a warning naming the entity word. readMore(entity,
// record) reads what else a record holds. False when the query delivers nothing.
template <class Entity, class List, class ReadMore = TNothingMore>
bool ImportKeyedNames(TviewerRecordLoop& loop, List& list, const char* entityWord,
                      TNameColumns columns, ReadMore readMore = {}) {
    if (!loop.Open())
        return false;
    loop.ForEach([&](const TviewerRecordFields& record) {
        auto entity = std::make_unique<Entity>(&list);
        entity->originalID = record.Text(0);
        entity->kurzname = record.Text(columns.kurzname);
        entity->name = record.Text(columns.name);
        // Must come before the append below, which moves the entity away and leaves the pointer
        // empty.
        readMore(*entity, record);
        list.AppendUnsorted(std::move(entity));
    });
    list.FindAndDeleteDoubleOrigID(Translate(QString::fromUtf8(entityWord)), false);
    return true;
}

bool HasTimeOfDay(TDateTime value) {
    // Measured against the nearest midnight, so that a rounding error on either side still counts
    // as midnight: 9.9999999999 gives false, 9.75 gives true.
    return std::abs(value - std::round(value)) >= OneMillisecond;
}

// The day a closure ending at `till` closes last: the day before the midnight it ends at.
TDateTime LastClosedDay(TDateTime till) {
    // An end of 10.0 gives day 9, and so does 9.75. Taking off a millisecond keeps an end that
    // lies a rounding error past midnight, such as 10.000000001, from counting as day 10.
    return std::ceil(till - OneMillisecond) - 1;
}

} // namespace

TviewerStdMasterData::TviewerStdMasterData(TviewerData& data, TviewerImportAbas& reader,
                                           const TFormatSettings& convertSettings)
    : data_(data), reader_(reader), convertSettings_(convertSettings) {}

void TviewerStdMasterData::ImportMasterOperations() {
    TviewerRecordLoop loop(reader_, TviewerImportQuery::viqOperationMaster, convertSettings_);
    if (!ImportKeyedNames<TviewerDataGenericKurzname>(
            loop, *data_.StammAGs, TranslateLater("AG-Stammsatz"), {.kurzname = 2, .name = 3}))
        LogImportWarningText(Translate(QStringLiteral("Warnung: AG-Stammdaten nicht vorhanden")));
}

void TviewerStdMasterData::ImportDepartments() {
    TviewerRecordLoop loop(reader_, TviewerImportQuery::viqDepartments, convertSettings_);
    ImportKeyedNames<TviewerDataDepartment>(loop, *data_.Abteilungen, TranslateLater("Abteilung"),
                                            {.kurzname = 2, .name = 3});
}

void TviewerStdMasterData::ImportPackages() {
    TviewerRecordLoop loop(reader_, TviewerImportQuery::viqSetupGroups, convertSettings_);
    ImportKeyedNames<TviewerDataPaket>(loop, *data_.Pakete, TranslateLater("Paket"),
                                       {.kurzname = 1, .name = 1});
}

void TviewerStdMasterData::ImportOrderStates() {
    TviewerRecordLoop loop(reader_, TviewerImportQuery::viqOrderStatus, convertSettings_);
    ImportKeyedNames<TviewerDataAuftragsstatus>(
        loop, *data_.Auftragsstati, TranslateLater("Auftragsstatus"), {.kurzname = 1, .name = 2},
        [](TviewerDataAuftragsstatus& state, const TviewerRecordFields& record) {
            state.Farbe = record.Colour(3);
        });
}

// --- Factory calendar ---------------------------------------------------------------------

void TviewerStdMasterData::ImportFactoryCalendar(TDateTime closureStart, TDateTime closureStop) {
    TviewerDataZuAbschlagList& calendar = *data_.Betriebskalender;
    TviewerRecordLoop loop(reader_, TviewerImportQuery::viqOperationsCalendar, convertSettings_);
    if (!loop.Open()) {
        LogImportWarningText(
            Translate(QStringLiteral("Warnung: Betriebskalender nicht vorhanden")));
        return;
    }
    loop.ForEach([&calendar](const TviewerRecordFields& record) {
        const TDateTime from = record.Timestamp(1);
        // An empty second column makes a closure of one day. A record from the 24th to the 26th
        // ends at 0:00 on the 27th.
        const TDateTime lastDay = record.IsSet(2) ? record.Timestamp(2) : from;
        // The closure ends at the midnight after its last day: an end at 23:59:59 would leave a
        // working second before midnight.
        const TDateTime till = lastDay + 1;
        // For whole days this catches a last day before the first: first day 10 and last day 9
        // give an end of 10, which is not after the start. The warning shows the last day as it
        // was read, not the shifted end.
        if (till <= from) {
            LogImportWarningText(FormatPlaceholders(
                Translate(QStringLiteral("Ungültiger Eintrag für Betriebskalender in Zeile %d. "
                                         "Enddatum %s ist kleiner als Startdatum %s."))
                    .replace(QStringLiteral("%d"), QString::number(record.Number())),
                {FormatDateTime(QStringLiteral("c"), lastDay),
                 FormatDateTime(QStringLiteral("c"), from)}));
            return;
        }
        auto closure = std::make_unique<TviewerDataZuAbschlag>(&calendar);
        closure->from = from;
        closure->till = till;
        closure->aktiv = false;
        closure->leistungsgrad = 0;
        calendar.AppendUnsorted(std::move(closure));
    });
    // AdjustClosureTimes judges each closure by its neighbours in the list, so the order by start
    // has to stand before it runs.
    calendar.SortByFrom();
    AdjustClosureTimes(calendar, closureStart, closureStop);
}

// Goes through the closures once and decides each border by the gap to the neighbour on that side.
// The end of the previous closure may already be widened at that point, while the start of the
// next one is still as it was read. With a start of 22:00 and a stop of 6:00, a lone closure from
// Saturday 0:00 to Monday 0:00 becomes Friday 22:00 to Monday 6:00.
void AdjustClosureTimes(TviewerDataZuAbschlagList& calendar, TDateTime closureStart,
                        TDateTime closureStop) {
    if (closureStart + closureStop <= 0)
        return;
    const int count = calendar.Count();
    for (int index = 0; index < count; ++index) {
        TviewerDataZuAbschlag& closure = *calendar[index];
        const TviewerDataZuAbschlag* previous = index > 0 ? calendar[index - 1] : nullptr;
        const TviewerDataZuAbschlag* next = index + 1 < count ? calendar[index + 1] : nullptr;
        // A closure begins at closureStart unless it carries on from the one before.
        if (!previous || (closure.from - 0.5 > previous->till && !HasTimeOfDay(closure.from))) {
            // Times of day are fractions of a day. 22:00 is about 0.917, so Saturday 0:00 first
            // becomes Saturday 22:00 and then, being past noon, goes back a day to Friday 22:00.
            closure.from += closureStart;
            if (closureStart > 0.5)
                closure.from -= 1; // the closure begins on the evening before
        }
        // A closure ends at closureStop unless the next one carries it on.
        const bool carriedOn = next && closure.till + 0.5 >= next->from;
        // With a next closure and a stop at midnight the end stays untouched. The last closure
        // does come through here, and a stop of 0 gives its last closed day plus one, which is the
        // midnight after that day.
        if (!(next && (carriedOn || closureStop == 0))) {
            // Goes back to the last closed day before adding the time: an end at Monday 0:00 gives
            // Sunday, so a stop of 18:00 ends the closure on Sunday evening, while 6:00 is moved
            // on by a day to Monday morning.
            closure.till = LastClosedDay(closure.till) + closureStop;
            if (closureStop <= 0.5)
                closure.till += 1; // the closure ends on the following morning
        }
    }
}

// --- Resources ----------------------------------------------------------------------------

void TviewerStdMasterData::AddDepartmentsAsGroups() {
    // The departments and the Department of each resource must be set by now. All work centres are
    // added before the first link is looked up, so that the search by department key runs on the
    // finished list.
    TviewerDataRessourceList& resources = *data_.Ressourcen;
    for (const TviewerDataDepartment* department : *data_.Abteilungen)
        resources.AddWorkCenter(department->originalID, department->name, department->kurzname);
    QList<TUpperLink> links;
    for (TviewerDataRessource* resource : resources)
        if (resource->Department)
            if (TviewerDataRessource* group =
                    resources.GetItemByOrigID(resource->Department->originalID))
                links.append(TUpperLink{resource, group});
    resources.LinkUpperResources(links);
    // Covers each resource that has members, not just the work centres added here, so groups that
    // had members before this step take their values again.
    for (TviewerDataRessource* resource : resources)
        if (!resource->lowerResList().isEmpty())
            resource->SetGroupValuesFromLowerRes();
}

void TviewerStdMasterData::ImportVolumes() {
    TviewerRecordLoop loop(reader_, TviewerImportQuery::viqResourceVolumes, convertSettings_);
    if (!loop.Open())
        return;
    // Remembers the resources touched, so that each one's volumes are sorted once at the end and
    // not after every record.
    QSet<TviewerDataRessource*> withVolumes;
    loop.ForEach([&](const TviewerRecordFields& record) {
        TviewerDataRessource* resource = data_.Ressourcen->GetItemByOrigID(record.Text(0));
        if (!resource) {
            LogImportWarning(TranslateLater("Warnung: Volumen-Info zu nicht vorhandener Ressource "
                                            "mit der Original-ID %s"),
                             {record.Text(0)});
            return;
        }
        auto volume = std::make_unique<TviewerDataVolume>(&resource->Volumen);
        volume->start = record.Timestamp(1);
        volume->stop = record.Timestamp(2);
        volume->volume = record.Decimal(3);
        // A missing efficiency counts as 100, and a given one is ignored for a resource with
        // volumeAsMultiCapa.
        volume->leistungsgrad =
            record.HasValue(5) && !resource->volumeAsMultiCapa ? record.Decimal(5) : 100;
        // The first unit that is not empty stays with the resource; units in its later records are
        // not read.
        if (resource->VolumenEinheit.isEmpty())
            resource->VolumenEinheit = record.TextIfPresent(4);
        resource->Volumen.Add(std::move(volume));
        withVolumes.insert(resource);
    });
    for (TviewerDataRessource* resource : withVolumes)
        resource->Volumen.SortByStart();
}

void TviewerStdMasterData::ImportResourceGroups() {
    TviewerDataRessourceList& resources = *data_.Ressourcen;
    TviewerRecordLoop loop(reader_, TviewerImportQuery::viqResourceGroups, convertSettings_);
    if (!loop.Open())
        return;
    QList<TviewerDataRessource*> groups;
    QList<TUpperLink> links;
    loop.ForEach([&](const TviewerRecordFields& record) {
        const QString& key = record.Text(0);
        TviewerDataRessource& group = resources.AddWorkCenter(key, record.Text(1), QString());
        groups.append(&group);
        for (int column = 2; record.HasValue(column); ++column) {
            // Members are looked up while the records are still being read, so a group can be a
            // member of another group only if it exists by then, for instance from an earlier
            // record.
            const QString& memberKey = record.Text(column);
            if (TviewerDataRessource* member = resources.GetItemByOrigID(memberKey))
                links.append(TUpperLink{member, &group});
            else
                LogImportWarning(TranslateLater("Warnung: Ressourcengruppe %s beinhaltet nicht "
                                                "vorhandener Ressource mit der Original-ID %s"),
                                 {key, memberKey});
        }
    });
    // Linked once, so that a cycle of groups shows on the complete picture.
    resources.LinkUpperResources(links);
    // Has to follow the linking, because the values come from the members that the links attach.
    for (TviewerDataRessource* group : groups)
        group->SetGroupValuesFromLowerRes();
}

/*
 * Turns records already split into fields into plan data: shift plans, calendar, resources with
 * their exceptions and display values, fixations and order relations. Each reader runs its records
 * through ForEachLeitstandRecord with a point or comma number format and fills or changes the
 * lists of the one TviewerData. The order of calls matters: exceptions and display data look up
 * resources, fixations look up operations, and relations look up orders and operations, so these
 * must be loaded before. A record whose target is not found is skipped, with a warning except for
 * display data.
 */
#include "exchange/import/leitstand/leitstandCompanions.h"

#include "data/base/dataGeneric.h"
#include "data/calendar/dataCalendar.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "exchange/export/records/agfDaten.h"
#include "exchange/import/leitstand/leitstandText.h"
#include "exchange/import/records/recordFields.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

void WarnLeitstandRecord(const char* messageId, const QStringList& values,
                         TviewerLogComponent component = TviewerLogComponent::vlcImport) {
    LogImportWarning(messageId, values, component);
}

// --- Shift plans --------------------------------------------------------------------------

// Reads plan by plan: a plan is finished when the next one starts and after the last line.
class TShiftPlanReader {
public:
    TShiftPlanReader(TviewerData& data, bool createWeekendShifts)
        : data_(data), createWeekendShifts_(createWeekendShifts) {}

    void Read(const TviewerRecordFields& record);
    void Finish();

private:
    void StartPlan(const TviewerRecordFields& record);
    void AddShift(const TviewerRecordFields& record);

    TviewerData& data_;
    const bool createWeekendShifts_;
    // The plan being filled, owned by data_.Perioden; null before the first plan and after Finish.
    TviewerDataPeriode* plan_ = nullptr;
    int lastWeek_ = 0; // the latest week of the plan's cycle that has a shift
};

void TShiftPlanReader::Read(const TviewerRecordFields& record) {
    // A line of less than two characters holds neither a plan nor a shift.
    if (record.All().join(u'#').size() < 2)
        return;
    // The record that brings a new ID only opens the plan: its fields 2 and 3 are dates of
    // validity, while in the following records of the same ID they are the times of a shift. The
    // records of a plan must therefore stand together.
    if (!plan_ || record.Text(0) != plan_->originalID) {
        // Has to come before StartPlan, which replaces plan_ and sets lastWeek_ back.
        Finish();
        StartPlan(record);
    } else {
        AddShift(record);
    }
}

// The cycle counts from the Monday of the week in which the plan becomes valid.
void TShiftPlanReader::StartPlan(const TviewerRecordFields& record) {
    auto plan = std::make_unique<TviewerDataPeriode>(data_.Perioden.get());
    plan->originalID = record.Text(0);
    if (record.HasValue(2))
        plan->validFrom = DateOf(LeitstandDateTime(record.Text(2)));
    if (record.HasValue(3))
        plan->validTill = DateOf(LeitstandDateTime(record.Text(3)));
    // Days between that Monday and the first valid day: 2 for a plan valid from a Wednesday.
    // AddShift subtracts them, so shift times count from validFrom and can be negative in the
    // first week.
    plan->offsetDays = DayOfTheWeek(plan->validFrom) - 1;
    // A provisional length; Finish sets the real one from the shifts.
    plan->LengthDays = 7;
    // The list takes ownership here, and plan_ only points to the plan from now on.
    plan_ = data_.Perioden->AppendUnsorted(std::move(plan));
    lastWeek_ = 0;
}

void TShiftPlanReader::AddShift(const TviewerRecordFields& record) {
    const int dayCode = record.Integer(1);
    // The last digit is the day, counted from 1 for Monday, and the digits before it are the week,
    // counted from 0. Code 10 would thus have a week but no day.
    if (dayCode <= 0 || dayCode % 10 == 0) {
        WarnLeitstandRecord(
            "Warnung: Der Tagescode %s im Schichtplan %s nennt keinen Tag; die Schicht wird "
            "übergangen.",
            {record.Text(1), plan_->originalID});
        return;
    }
    const int week = dayCode / 10;
    const int day = dayCode % 10 - 1;
    const double from = LeitstandTimeOfDay(record.Text(2));
    const double till = LeitstandTimeOfDay(record.Text(3));
    // A shift that ends at or before its start runs into the next day: 22:00 to 06:00 lasts eight
    // hours, 00:00 to 00:00 a full day. Comparing by milliseconds keeps rounding in the day
    // fractions from deciding this.
    const int tillDay = CompareDateTimeMillisecond(till, from) <= 0 ? day + 1 : day;
    TTimeIntervall shift;
    // Code 13 from 06:00 to 14:00 is week 1, day 2: with an offset of 0 it runs from 7 + 2 + 0.25
    // = 9.25 to about 9.58.
    shift.StartTime = week * 7 + day + from - plan_->offsetDays;
    shift.EndTime = week * 7 + tillDay + till - plan_->offsetDays;
    shift.aktiv = true;
    shift.leistungsgrad = 100;
    plan_->Intervalls.Add(std::move(shift));
    lastWeek_ = std::max(lastWeek_, week);
}

void TShiftPlanReader::Finish() {
    if (!plan_)
        return;
    TviewerDataPeriode& plan = *plan_;
    // Cleared first because the plan may be deleted below; a second call then does nothing.
    plan_ = nullptr;
    if (plan.Intervalls.IsEmpty()) {
        WarnLeitstandRecord(
            "Dem Schichtplan mit der ID %s sind keine Schichten zugeordnet und er wird "
            "gelöscht.",
            {plan.originalID});
        // The reference plan is dead after this, so its ID is logged before and the function
        // returns at once.
        data_.Perioden->Delete(data_.Perioden->IndexOf(&plan));
        return;
    }
    // The cycle reaches to the end of the latest week with a shift, wherever that shift stands
    // in the file, so that no shift lies beyond the cycle.
    plan.LengthDays = lastWeek_ * 7 + 7;
    plan.Intervalls.SortByStartTime();
    // The start of the first shift in the next cycle, for instance 7 + 0.25 = 7.25 in a one-week
    // plan that begins at 06:00. It needs the sorting above, which puts the earliest shift at
    // index 0.
    plan.PeriodSwitch = plan.LengthDays + plan.Intervalls[0]->StartTime;
    if (createWeekendShifts_)
        plan.CreateWeekendShifts();
}

// --- Resource exceptions ------------------------------------------------------------------

std::unique_ptr<TviewerDataZuAbschlag> NewException(TviewerDataZuAbschlagList& list, TDateTime from,
                                                    TDateTime till, bool active) {
    // Passing the list does not add the exception to it; the caller appends the result.
    auto exception = std::make_unique<TviewerDataZuAbschlag>(&list);
    exception->from = from;
    exception->till = till;
    exception->aktiv = active;
    exception->leistungsgrad = active ? 100 : 0;
    return exception;
}

// A series from the date of field 1 to the date of field 3 every field-5 days, or ("0") one
// exception from field 1 + 2 to field 3 + 4; field 7 "1" adds working time.
void ReadDatedException(TviewerDataRessource& resource, const TviewerRecordFields& record) {
    TviewerDataZuAbschlagList& exceptions = resource.ZuAbSchlaege;
    const bool active = record.Text(7) == u"1";
    const double fromTime = LeitstandTimeOfDay(record.Text(2));
    const double tillTime = LeitstandTimeOfDay(record.Text(4));
    const TDateTime firstDay = LeitstandDate(record.Text(1));
    const TDateTime lastDay = LeitstandDate(record.Text(3));
    if (record.Text(5) == u"0") {
        exceptions.AppendUnsorted(
            NewException(exceptions, firstDay + fromTime, lastDay + tillTime, active));
        return;
    }
    const int step = record.Integer(5);
    if (step <= 0) {
        // It would never reach its last day.
        WarnLeitstandRecord(
            "Warnung: Die Serie der Ressourcen-Zu-/Abschläge von %s hat die Schrittweite %s "
            "und wird übergangen.",
            {resource.originalID, record.Text(5)});
        return;
    }
    // A daily span such as 22:00 to 06:00 ends on the following day. Equal times get no extra day
    // here, unlike in AddShift.
    const double tillOffset = tillTime < fromTime ? 1 : 0;
    // The last day is included: from the 1st to the 10th with a step of 3, exceptions arise on the
    // 1st, 4th, 7th and 10th.
    for (TDateTime day = firstDay; day <= lastDay; day += step)
        exceptions.AppendUnsorted(
            NewException(exceptions, day + fromTime, day + tillOffset + tillTime, active));
}

// Hours on the day of field 1: positive ones add working time from 06:00, negative ones take
// it away. A day or more starts at 22:00 the day before. The whole hours count, of any length.
void ReadHoursException(TviewerDataRessource& resource, const TviewerRecordFields& record) {
    const double hours = record.Decimal(2);
    const double wholeHours = std::trunc(std::abs(hours));
    const TDateTime day = LeitstandDate(record.Text(1));
    // 0.25 of a day is 06:00. A value of 8.5 counts as 8 hours and gives 06:00 to 14:00; 30 hours
    // run from 22:00 the day before to 04:00 the day after.
    const TDateTime from = wholeHours >= 24 ? day - 1 + EncodeTime(22, 0, 0) : day + 0.25;
    TviewerDataZuAbschlagList& exceptions = resource.ZuAbSchlaege;
    exceptions.AppendUnsorted(NewException(exceptions, from, from + wholeHours / 24, hours > 0));
}

// --- Fixation files -----------------------------------------------------------------------

// The part gets the quantity and the matching share of the divided operation's processing
// time (all of it when that operation has no quantity).
void SetPartQuantity(TviewerDataAG& part, double quantity, const TviewerDataAG& whole) {
    part.menge = quantity;
    part.offeneMenge = quantity;
    // 30 pieces out of 100 with a t_e of 50 get 0.3 * 50 = 15. The test also keeps a quantity of
    // zero from being a divisor.
    part.t_e = whole.menge > 0 ? quantity / whole.menge * whole.t_e : whole.t_e;
}

// A further record for the operation in one file makes it a divided operation (its upper one
// when it is a part: divisions stay one level deep), with a new part that takes the record.
void DivideByRecord(TviewerDataAG& operation, const QStringList& fields, int fileNo,
                    const TConfigValues& settings) {
    // Shorter records have no field 11, so it must not be read before this is known.
    const bool partField = fields.size() > 11;
    if (operation.upperAG() && partField && fields[11] == u"0") {
        // The record is for the divided operation as a whole: its parts go.
        TviewerDataAG& divided = *operation.upperAG();
        // The operation passed in is itself one of these parts, so from here on only divided may
        // be used.
        if (divided.SubAGlist())
            divided.SubAGlist()->Clear();
        divided.SetSeldom(&TviewerDataAGSeldom::lastAGFID, fileNo);
        ReadAGFDATENRecord(divided, fields, fileNo, settings);
        return;
    }
    TviewerDataAG& divided = operation.upperAG() ? *operation.upperAG() : operation;
    TviewerDataGenericKurznameListOf<TviewerDataAG>& parts = divided.Parts();
    // At the first division the quantity read from the earlier record moves into a part of its
    // own, so that it stands beside the new one. If the operation holds 100 pieces with a t_e of
    // 50, records of 40 and 60 lead to parts with 20 and 30.
    if (!operation.upperAG() && parts.IsEmpty() && (!partField || fields[11] == u"1")) {
        std::unique_ptr<TviewerDataAG> first = operation.CopyAG(&parts, false);
        first->SetUpperAG(&divided);
        SetPartQuantity(*first, operation.Seldom().agfReadAmount, operation);
        parts.AppendUnsorted(std::move(first));
    }
    std::unique_ptr<TviewerDataAG> part = operation.CopyAG(&parts, false);
    part->SetUpperAG(&divided);
    part->SetSeldom(&TviewerDataAGSeldom::lastAGFID, fileNo);
    // The record is read before the quantity is set, since that comes from the agfReadAmount of
    // the part. The share is measured against the operation found for the record, which may be a
    // part itself.
    ReadAGFDATENRecord(*part, fields, fileNo, settings);
    SetPartQuantity(*part, part->Seldom().agfReadAmount, operation);
    parts.AppendUnsorted(std::move(part));
}

// With the prefix "F.T", the name "F.T" gives 0 and "F.T.3" gives 3, while "F.T2", "F.T.3.bak" and
// "F.T.-1" give none.
std::optional<int> FixationFileNo(const QString& fileName, const QString& prefix) {
    if (fileName == prefix)
        return 0;
    if (!fileName.startsWith(prefix + u'.'))
        return std::nullopt;
    bool ok = false;
    const int number = fileName.mid(prefix.size() + 1).toInt(&ok);
    return ok && number >= 0 ? std::optional<int>(number) : std::nullopt;
}

} // namespace

void ReadLeitstandShiftPlans(TviewerData& data, const QList<QStringList>& records,
                             bool createWeekendShifts) {
    TShiftPlanReader reader(data, createWeekendShifts);
    ForEachLeitstandRecord(records, LeitstandPointFormat(),
                           [&](const TviewerRecordFields& record) { reader.Read(record); });
    reader.Finish();
}

void ReadLeitstandFactoryCalendar(TviewerData& data, const QList<QStringList>& records) {
    TviewerDataZuAbschlagList& calendar = *data.Betriebskalender;
    ForEachLeitstandRecord(records, LeitstandPointFormat(), [&](const TviewerRecordFields& record) {
        // Each record takes out one whole day, from midnight to 23:59:59.
        const TDateTime day = LeitstandDate(record.Text(0));
        calendar.AppendUnsorted(NewException(calendar, day, day + EncodeTime(23, 59, 59), false));
    });
}

bool ReadLeitstandResources(TviewerData& data, const QList<QStringList>& records) {
    std::optional<bool> oldLayout;
    ForEachLeitstandRecord(records, LeitstandCommaFormat(), [&](const TviewerRecordFields& record) {
        if (record.Text(0) != u"MGR")
            return;
        // The first MGR record settles the layout for the whole file: up to 13 fields mean the old
        // one. Without any MGR record the result is the old layout too.
        if (!oldLayout)
            oldLayout = record.Count() <= 13;
        auto resource = std::make_unique<TviewerDataRessource>(data.Ressourcen.get());
        resource->originalID = record.Text(1);
        resource->kurzname = record.Text(1);
        resource->name = record.Text(2);
        resource->Anzahl = record.Integer(3);
        resource->originalPeriodeID = record.Text(4);
        resource->Leistungsgrad = record.Decimal(6);
        // Field 14 is read below, so a record of exactly 14 fields counts as the new layout but
        // brings no display values.
        if (!*oldLayout && record.Count() > 14) {
            resource->DisplayLine = record.Integer(12);
            if (record.IsSet(13))
                resource->backgroundColor = LeitstandColour(record.Text(13));
            resource->MGr = record.Text(14);
        }
        data.Ressourcen->AppendUnsorted(std::move(resource));
    });
    // The resources were appended in file order; one sort at the end replaces one per record.
    data.Ressourcen->SortByOriginalID();
    return oldLayout.value_or(true);
}

void ReadLeitstandExceptions(TviewerData& data, const QList<QStringList>& records) {
    ForEachLeitstandRecord(records, LeitstandPointFormat(), [&](const TviewerRecordFields& record) {
        TviewerDataRessource* resource = data.Ressourcen->GetItemByOrigID(record.Text(0));
        if (!resource) {
            WarnLeitstandRecord(
                "Warnung: Die Ressource %s der Ressourcen-Zu-/Abschläge wurde nicht gefunden.",
                {record.Text(0)});
            return;
        }
        // The dated form needs at least nine fields; shorter records hold a day and a number of
        // hours.
        if (record.Count() > 8)
            ReadDatedException(*resource, record);
        else
            ReadHoursException(*resource, record);
    });
}

void ReadLeitstandDisplayData(TviewerData& data, const QList<QStringList>& records) {
    // Comes before the records, as it would otherwise undo the values they set.
    data.Ressourcen->ResetDisplay();
    ForEachLeitstandRecord(records, LeitstandPointFormat(), [&](const TviewerRecordFields& record) {
        TviewerDataRessource* resource = data.Ressourcen->GetItemByOrigID(record.Text(0));
        if (!resource)
            return;
        resource->name = record.Text(1);
        resource->DisplayLine = record.Integer(2);
        resource->backgroundColor = record.IsSet(3) ? LeitstandColour(record.Text(3)) : clNone;
        resource->MGr = record.Text(4);
    });
}

QStringList LeitstandFixationFiles(const QString& folder, const QString& baseName,
                                   const QString& timestamp) {
    const QString prefix = baseName + u'.' + timestamp;
    QList<std::pair<int, QString>> numbered;
    // The pattern is wider than needed and also matches a longer stamp with the same beginning;
    // FixationFileNo sorts those names out.
    const QStringList names =
        QDir(folder).entryList({prefix + QStringLiteral("*")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        if (const std::optional<int> number = FixationFileNo(name, prefix))
            numbered.append({*number, QDir(folder).filePath(name)});
    // Sorted by number because by name ".10" would come before ".9". Files with the same number,
    // such as ".3" and ".03", keep their name order.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList files;
    for (const auto& [number, file] : numbered)
        files.append(file);
    return files;
}

int LeitstandFixationFileNo(const QString& fileName) {
    const QStringList parts = QFileInfo(fileName).fileName().split(u'.');
    // Takes the third part between dots: "F.T.3" gives 3, "F.T" gives 0, and so does a part that
    // is no number. This holds only while neither the base name nor the time stamp contains a dot.
    return parts.size() < 3 ? 0 : parts[2].toInt();
}

void ReadLeitstandFixations(TviewerData& data, const QList<QStringList>& records, int fileNo,
                            const TConfigValues& settings) {
    ForEachLeitstandRecord(records, LeitstandPointFormat(), [&](const TviewerRecordFields& record) {
        const QString& key = record.Text(0);
        // A set field 11 picks the item by key and number, otherwise the key alone decides.
        TviewerDataAG* operation =
            record.Count() > 11 && record.IsSet(11)
                ? data.Arbeitsgaenge->GetItemByOrigID(key, record.Integer(11))
                : data.Arbeitsgaenge->GetItemByOrigID(key);
        if (!operation) {
            WarnLeitstandRecord(
                "Für den Arbeitsgang %s gibt es Informationen in den Fixierungsdaten, aber der "
                "AG existiert nicht.",
                {key});
            return;
        }
        // The file number marks which file an operation was last read from. In file 2 the first
        // record is read into the operation itself and a second one divides it; file 3 has another
        // number, so its first record goes into the operation again. Each file therefore needs its
        // own number. Records of up to ten fields never divide.
        if (operation->Seldom().lastAGFID != fileNo || record.Count() <= 10) {
            operation->SetSeldom(&TviewerDataAGSeldom::lastAGFID, fileNo);
            ReadAGFDATENRecord(*operation, record.All(), fileNo, settings);
        } else {
            DivideByRecord(*operation, record.All(), fileNo, settings);
        }
    });
}

void ReadLeitstandOrderRelations(TviewerData& data, const QList<QStringList>& records) {
    ForEachLeitstandRecord(records, LeitstandPointFormat(), [&](const TviewerRecordFields& record) {
        TviewerDataAuftrag* upper = data.Auftraege->GetItemByOrigID(record.Text(2));
        TviewerDataAuftrag* sub = data.Auftraege->GetItemByOrigID(record.Text(4));
        if (!upper || !sub) {
            WarnLeitstandRecord(
                "Warnung: Für die Auftragsbeziehung von %s und %s können die Aufträge nicht "
                "vollständig gefunden werden.",
                {record.Text(2), record.Text(4)});
            return;
        }
        TviewerDataProzess* consumer =
            record.HasValue(6) ? data.Arbeitsgaenge->GetItemByOrigID(record.Text(6)) : nullptr;
        // Without a named operation, or when the named one is not found, the first operation of
        // the upper order takes the sub-order, and the order itself does if it has no operations.
        // The cast gives both branches a common pointer type.
        if (!consumer)
            consumer = upper->AGs().isEmpty() ? static_cast<TviewerDataProzess*>(upper)
                                              : upper->AGs().first();
        consumer->SetSubProcess(sub, nullptr, 0, 0, nullptr, QString(), 0, -1, false, QString(),
                                QString());
    });
}

// The capacity amendments of the resources: the choice of the format and its four readers.
#include "data/base/dataGeneric.h"
#include "data/calendar/dataCalendar.h"
#include "data/data.h"
#include "data/resource/dataResource.h"
#include "exchange/import/records/recordLoop.h"
#include "exchange/import/standard/importWorkingTime.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

constexpr TviewerFailureTexts amendmentFailureTexts{
    TranslateLater("FEHLER beim Lesen der Ressourcen-Zu-/Abschläge. Fehler in Zeile: %d. "
                   "Fehlermeldung: %s."),
    TranslateLater("Beim Import der Ressourcen-Zu-/Abschläge ist ein Fehler aufgetreten."),
    TranslateLater("Fehler beim Importieren der Ressourcen-Zu-/Abschläge")};

constexpr double OneHour = 1.0 / 24;

void WarnAmendment(const QString& messageId, const QString& resourceKey) {
    LogImportWarning(messageId, {resourceKey});
}

// The resource of the record's field 0; nullptr, with a warning, when there is none.
TviewerDataRessource* AmendedResource(TviewerData& data, const TviewerRecordFields& record) {
    const QString& key = record.Text(0);
    TviewerDataRessource* resource = data.Ressourcen->GetItemByOrigID(key);
    if (!resource)
        WarnAmendment(QStringLiteral("Warnung: Ressourcen-Zuschlag zu nicht vorhandener "
                                     "Ressource mit der Original-ID %s"),
                      key);
    return resource;
}

// Whether amounts can be scaled by the resource's efficiency and capacity count: both must not
// be 0, which the scaling divides by. Warns when they are.
bool CanScaleAmounts(const TviewerDataRessource& resource) {
    if (resource.Leistungsgrad != 0 && resource.Anzahl != 0)
        return true;
    WarnAmendment(QStringLiteral("Warnung: Ressourcen-Zuschlag zur Ressource mit der Original-ID "
                                 "%s wird übergangen, da ihr Leistungsgrad oder ihre Anzahl 0 "
                                 "ist."),
                  resource.originalID);
    return false;
}

// An amendment of the resource: active ones work at the resource's efficiency, inactive ones
// at none.
std::unique_ptr<TviewerDataZuAbschlag> NewAmendment(TviewerDataRessource& resource, TDateTime from,
                                                    TDateTime till, bool aktiv) {
    auto amendment = std::make_unique<TviewerDataZuAbschlag>(&resource.ZuAbSchlaege);
    amendment->from = from;
    amendment->till = till;
    amendment->aktiv = aktiv;
    amendment->leistungsgrad = aktiv ? resource.Leistungsgrad : 0;
    return amendment;
}

// Whether the factory calendar closes the instant: an inactive entry holds it, its end not
// included, so that a closed day, which ends at the next midnight, leaves that midnight open.
bool FactoryClosedAt(TviewerData& data, TDateTime instant) {
    const TviewerDataZuAbschlag* entry = data.Betriebskalender->GetElementAt(instant);
    return entry && !entry->aktiv;
}

// --- The resources' shift days -----------------------------------------------------------

// The shift days the records ask for, each walked once for all resources whose plans have the
// same states: the resources hold copies of a few plans, which amendments leave alone, and the
// records of different resources name the same days.
class TShiftDays {
public:
    TDateTime EarliestShiftStart(TviewerDataRessource& resource, TDateTime searchDay) {
        const TDayKey key{CalendarOf(resource), DateOf(searchDay)};
        auto found = earliestStarts_.find(key);
        if (found == earliestStarts_.end())
            found =
                earliestStarts_.emplace(key, resource.GetEarliestShiftStartForDay(searchDay)).first;
        return found->second;
    }

    // TviewerDataRessource::GetLatestShiftEndForDay's answer.
    TDateTime LatestShiftEnd(TviewerDataRessource& resource, TDateTime searchDay,
                             TDateTime duration, double percentDuration, TDateTime newDayTime,
                             TDateTime& pauseTime, TDateTime& activeTime) {
        const TDateTime dayStart = TviewerDataRessource::ShiftDayStart(searchDay, newDayTime);
        const TDayKey key{CalendarOf(resource), dayStart};
        auto found = shiftDays_.find(key);
        if (found == shiftDays_.end())
            found = shiftDays_.emplace(key, resource.ShiftDayFrom(dayStart, true)).first;
        return found->second.LatestShiftEnd(duration, percentDuration, pauseTime, activeTime);
    }

private:
    using TDayKey = std::pair<int, TDateTime>; // the calendar's number and the day's start

    int CalendarOf(TviewerDataRessource& resource) {
        auto found = calendarOf_.find(&resource);
        if (found == calendarOf_.end()) {
            const int next = static_cast<int>(calendars_.size());
            const int calendar =
                calendars_.emplace(resource.Perioden.StatesKey(), next).first->second;
            found = calendarOf_.emplace(&resource, calendar).first;
        }
        return found->second;
    }

    std::unordered_map<std::string, int> calendars_;
    std::unordered_map<const TviewerDataRessource*, int> calendarOf_;
    std::map<TDayKey, TDateTime> earliestStarts_;
    std::map<TDayKey, TviewerShiftDay> shiftDays_;
};

// --- Start and end ------------------------------------------------------------------------

// Appended: the import sorts the amendments at its end.
void ReadStartEndAmendment(TviewerDataRessource& resource, const TviewerRecordFields& record) {
    resource.ZuAbSchlaege.AppendUnsorted(
        NewAmendment(resource, record.Timestamp(1), record.Timestamp(2), record.Flag(3)));
}

// --- Day by day ---------------------------------------------------------------------------

// The hours of the column, at most a day's either way. Raises EConvertError for any other
// value: the amount is walked over the shift plan, which a far larger one would never end.
double HoursOfADay(const TviewerRecordFields& record, int column) {
    const double hours = record.Decimal(column);
    if (std::abs(hours) > 24)
        throw EConvertError(Translate(QStringLiteral("'%1' sind mehr Stunden, als ein Tag hat."))
                                .arg(record.Text(column)));
    return hours;
}

// One record of the day-by-day format: the same working time added to, or taken from, every
// n-th day of a span. Where an amendment of the resource already covers a day's working
// window, the record lengthens or shortens it, so that amendments never overlap; beyond what
// it can absorb (an amendment that vanishes), a new amendment follows the day's last shift.
class TDayByDayAmendment {
public:
    // The working days are those of the settings' standard week.
    TDayByDayAmendment(TviewerData& data, TviewerDataRessource& resource,
                       const TviewerRecordFields& record, const TConfigValues& settings,
                       TShiftDays& shiftDays);

    void Apply();

private:
    bool Skips(TDateTime day) const;
    // The amount left after merging into the amendment that covers the day's window.
    double MergeIntoExisting(TDateTime day, double remaining);
    // The amendment of the day's window: the first starting after the day's anchor, or the one
    // before it when that one starts after the window or there is none. -1 when there is none.
    int CandidateIndex(TDateTime day);
    void AddForDay(TDateTime day, double remaining);

    TviewerData& data_;
    TviewerDataRessource& resource_;
    const TConfigValues& settings_;
    TShiftDays& shiftDays_;
    TviewerDataZuAbschlagList& amendments_;
    TDateTime firstDay_ = 0;
    TDateTime lastDay_ = 0;
    int everyNthDay_ = 1;
    double amount_ = 0;
    bool workingDaysOnly_ = false;
    QString comment_;
    // Where the resource's working day begins: the time of day of its first shift, found on a
    // Monday; the window of day D runs from D + shiftStart_ for a day.
    TDateTime shiftStart_ = 0;
    // From which time of day on a shift belongs to the day: an hour after the first shift for
    // resources with three or more shifts, whose night shift ends in the next morning.
    TDateTime dayAnchor_ = 0;
};

TDayByDayAmendment::TDayByDayAmendment(TviewerData& data, TviewerDataRessource& resource,
                                       const TviewerRecordFields& record,
                                       const TConfigValues& settings, TShiftDays& shiftDays)
    : data_(data), resource_(resource), settings_(settings), shiftDays_(shiftDays),
      amendments_(resource.ZuAbSchlaege) {
    firstDay_ = DateOf(record.Timestamp(1));
    lastDay_ = record.IsSet(2) ? DateOf(record.Timestamp(2)) : firstDay_;
    everyNthDay_ = std::max(record.Integer(3), 1);
    amount_ = HoursOfADay(record, 4) * OneHour * 100 / resource.Leistungsgrad;
    const QString everyDay = record.TextIfPresent(5);
    workingDaysOnly_ = !everyDay.isEmpty() && everyDay != u"1";
    comment_ = record.TextIfPresent(6);

    const int daysToMonday = (8 - DayOfTheWeek(firstDay_)) % 7;
    shiftStart_ = TimeOf(shiftDays.EarliestShiftStart(resource, firstDay_ + daysToMonday));
    dayAnchor_ = resource.SchichtAnzahl >= 3 ? shiftStart_ + OneHour : 0;
}

void TDayByDayAmendment::Apply() {
    for (TDateTime day = firstDay_; day <= lastDay_; day += everyNthDay_) {
        if (Skips(day))
            continue;
        const double remaining = MergeIntoExisting(day, amount_);
        if (remaining != 0)
            AddForDay(day, remaining);
    }
}

bool TDayByDayAmendment::Skips(TDateTime day) const {
    return workingDaysOnly_ &&
           (!settings_.StandardWorkdays.test(static_cast<std::size_t>(DayOfTheWeek(day))) ||
            FactoryClosedAt(data_, day));
}

int TDayByDayAmendment::CandidateIndex(TDateTime day) {
    int index = amendments_.GetNextIndexByTime(day + dayAnchor_);
    const bool afterWindow = index >= 0 && CompareDateTimeMillisecond(amendments_[index]->from,
                                                                      day + 1 + shiftStart_) >= 0;
    if (index < 0 || afterWindow)
        index = (index < 0 ? amendments_.Count() : index) - 1;
    return index;
}

// Extra time grows or shrinks at its end, time off at its start, by the amount and the pauses
// of the shift plan met on the way. An amendment that would shrink by all it stands for, or
// more, is removed (none is left without length), and the rest of the amount remains.
double TDayByDayAmendment::MergeIntoExisting(TDateTime day, double remaining) {
    const int index = CandidateIndex(day);
    if (index < 0)
        return remaining;
    TviewerDataZuAbschlag& existing = *amendments_[index];
    const bool overlapsWindow =
        existing.till > day + shiftStart_ && existing.from < day + 1 + shiftStart_;
    if (!overlapsWindow)
        return remaining;
    const bool vanishes = existing.aktiv ? remaining < 0 && remaining <= -existing.origDiiftime
                                         : remaining > 0 && remaining >= -existing.origDiiftime;
    if (vanishes) {
        remaining += existing.origDiiftime;
        amendments_.Delete(index);
        return remaining;
    }
    existing.origDiiftime += remaining;
    if (existing.aktiv) {
        existing.till += remaining + resource_.GetPauseTime(existing.till, remaining);
    } else {
        existing.from += remaining + resource_.GetPauseTime(existing.from, remaining);
        amendments_.SortByFrom();
        if (existing.Kommentar.isEmpty())
            existing.Kommentar = comment_;
    }
    return 0;
}

// The new amendment follows the day's last shift; on a closed factory day, or a day without
// shifts, it lies at the start of the working window instead.
void TDayByDayAmendment::AddForDay(TDateTime day, double remaining) {
    TDateTime pauseTime = 0;
    TDateTime activeTime = 0;
    const TDateTime shiftEnd =
        shiftDays_.LatestShiftEnd(resource_, day, remaining, 0, dayAnchor_, pauseTime, activeTime);
    TDateTime start = 0;
    if (shiftEnd != 0 && !FactoryClosedAt(data_, day + dayAnchor_))
        start = shiftEnd;
    else
        start = day + shiftStart_ + (remaining > 0 ? 0 : -remaining);
    std::unique_ptr<TviewerDataZuAbschlag> amendment =
        remaining > 0 ? NewAmendment(resource_, start, start + remaining, true)
                      : NewAmendment(resource_, start + remaining - pauseTime, start, false);
    amendment->Kommentar = comment_;
    amendment->origDiiftime = remaining;
    amendments_.AddInOrder(std::move(amendment));
}

// --- Percent and classic ------------------------------------------------------------------

enum class TDayCapacityFormat { percent, classic };

// A record of the percent or the classic format: the working time of a day, in seconds, for
// one capacity unit at the resource's efficiency.
class TDayCapacityRecord {
public:
    TDayCapacityRecord(TviewerDataRessource& resource, const TviewerRecordFields& record,
                       TShiftDays& shiftDays);

    // With standard shift models: the amount is extra time from the record's instant on, and
    // the rest of that shift day is closed; the day ends as the settings say.
    void CloseRestOfShiftDay(const TConfigValues& settings) const;
    // Without: the difference to the day's working time (percent: the amount, or a share of
    // the day's working time; classic: the amount less the resource's standard capacity)
    // follows the day's last shift.
    void AmendDay(TDayCapacityFormat format) const;

private:
    void Append(TDateTime from, TDateTime till, bool aktiv) const;

    TviewerDataRessource& resource_;
    const TviewerRecordFields& record_;
    TShiftDays& shiftDays_;
    TDateTime at_ = 0;
    double amount_ = 0; // days
};

TDayCapacityRecord::TDayCapacityRecord(TviewerDataRessource& resource,
                                       const TviewerRecordFields& record, TShiftDays& shiftDays)
    : resource_(resource), record_(record), shiftDays_(shiftDays), at_(record.Timestamp(1)),
      amount_(record.Integer(2) / SecsPerDay / (resource.Leistungsgrad / 100) / resource.Anzahl) {}

// Appended: the import sorts the amendments at its end.
void TDayCapacityRecord::Append(TDateTime from, TDateTime till, bool aktiv) const {
    resource_.ZuAbSchlaege.AppendUnsorted(NewAmendment(resource_, from, till, aktiv));
}

void TDayCapacityRecord::CloseRestOfShiftDay(const TConfigValues& settings) const {
    TDateTime mark = at_;
    if (amount_ > 0) {
        mark = at_ + amount_;
        Append(at_, mark, true);
    }
    TDateTime dayEnd = 0;
    if (settings.Std30ZPMGRuseLatestShiftEnd) {
        const TDateTime anchor = resource_.SchichtAnzahl >= 3 ? TimeOf(at_) + OneHour : 0;
        TDateTime pauseTime = 0;
        TDateTime activeTime = 0;
        dayEnd =
            shiftDays_.LatestShiftEnd(resource_, mark, amount_, 0, anchor, pauseTime, activeTime);
    } else {
        dayEnd = at_ + resource_.SchichtAnzahl * resource_.SchichtLaenge;
    }
    if (dayEnd > mark)
        Append(mark, dayEnd, false);
}

// A difference of nothing adds no amendment.
void TDayCapacityRecord::AmendDay(TDayCapacityFormat format) const {
    const double efficiencyShare = resource_.Leistungsgrad / 100;
    double remaining = 0;
    double percent = 0;
    if (format == TDayCapacityFormat::percent) {
        remaining = amount_ * efficiencyShare;
        percent = record_.HasValue(3) ? record_.Decimal(3) : 0;
    } else {
        remaining = amount_ - resource_.abasGeskapa / efficiencyShare / resource_.Anzahl;
    }
    TDateTime pauseTime = 0;
    TDateTime activeTime = 0;
    TDateTime end =
        shiftDays_.LatestShiftEnd(resource_, at_, remaining, percent, 0, pauseTime, activeTime);
    if (percent != 0)
        remaining = percent / 100 * activeTime;
    if (remaining < 0)
        remaining -= pauseTime;
    if (end == 0)
        end = at_;
    if (remaining > 0)
        Append(end, end + remaining, true);
    else if (remaining < 0)
        Append(end + remaining, end, false);
}

// --- The choice of the format -------------------------------------------------------------

// Reads the records of the kind; each of a known resource goes to readAmendment.
template <class ReadAmendment>
void ReadAmendments(TviewerData& data, TviewerImportAbas& reader, TviewerImportQuery kind,
                    const TFormatSettings& convertSettings, ReadAmendment readAmendment) {
    TviewerRecordLoop amendments(reader, kind, convertSettings, &amendmentFailureTexts);
    if (!amendments.Open())
        return;
    amendments.ForEach([&](const TviewerRecordFields& record) {
        if (TviewerDataRessource* resource = AmendedResource(data, record))
            readAmendment(*resource, record);
    });
}

} // namespace

void ImportStdCapacityAmendments(TviewerData& data, TviewerImportAbas& reader,
                                 const TFormatSettings& convertSettings, bool standardShiftsRead) {
    using enum TviewerImportQuery;
    TShiftDays shiftDays;
    if (reader.WantImport(viqCapacityAmendmentOldVorlix)) {
        ReadAmendments(data, reader, viqCapacityAmendmentOldVorlix, convertSettings,
                       ReadStartEndAmendment);
    } else if (reader.WantImport(viqCapacityAmendment)) {
        ReadAmendments(data, reader, viqCapacityAmendment, convertSettings,
                       [&](TviewerDataRessource& resource, const TviewerRecordFields& record) {
                           if (CanScaleAmounts(resource))
                               TDayByDayAmendment(data, resource, record, reader.settings(),
                                                  shiftDays)
                                   .Apply();
                       });
    } else {
        const bool percent = !standardShiftsRead && reader.WantImport(viqCapacityAmendmentPercent);
        const TDayCapacityFormat format =
            percent ? TDayCapacityFormat::percent : TDayCapacityFormat::classic;
        ReadAmendments(data, reader,
                       percent ? viqCapacityAmendmentPercent : viqCapacityAmendmentClassic,
                       convertSettings,
                       [&](TviewerDataRessource& resource, const TviewerRecordFields& record) {
                           if (!CanScaleAmounts(resource))
                               return;
                           const TDayCapacityRecord capacity(resource, record, shiftDays);
                           if (standardShiftsRead)
                               capacity.CloseRestOfShiftDay(reader.settings());
                           else
                               capacity.AmendDay(format);
                       });
    }
}

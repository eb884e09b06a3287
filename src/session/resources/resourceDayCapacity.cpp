#include "session/resources/resourceDayCapacity.h"

#include "data/base/dataGeneric.h"
#include "data/resource/dataResource.h"
#include "foundation/dateTime.h"
#include "foundation/dialogService.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "session/board/redistribution.h"
#include "session/board/valueDialogService.h"
#include "session/resources/resourceCommandHost.h"
#include "session/resources/resourceEditing.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// A capacity left below zero by less than this is the rounding of typed numbers, no overdraw.
constexpr double capacityTolerance = 1e-9;

QString DayText(TDateTime day) {
    const TFormatSettings& format = DisplayFormatSettings();
    return FormatDateTime(format.ShortDateFormat, day, format);
}

// The volume record covering the day; none on a resource that is not volume-based.
std::optional<double> DayVolume(const TviewerDataRessource& resource, TDateTime day) {
    if (resource.capaType != TRessourceCapacityType::rctVolumeBased)
        return std::nullopt;
    const TviewerDataVolume* record = resource.Volumen.GetVolumeByDate(day);
    return record ? std::optional<double>(record->volume) : std::nullopt;
}

// The working time of the day in hours, at 100 %.
double DayHours(TviewerDataRessource& resource, TDateTime day) {
    return resource.CalcAnalysisTotalTime(day, day + 1) * HoursPerDay;
}

// The refusal of a change that would take more capacity from the resource than it has.
void ShowOverdrawn(const TviewerDataRessource& resource) {
    ShowErrorMessage(Translate(QStringLiteral("Der Ressource %s kann an diesem Tag nicht mehr "
                                              "Kapazität abgezogen werden, als sie hat."))
                         .replace(QStringLiteral("%s"), resource.name));
}

// Working time added beyond midnight would run on into the following days, which the planner
// never asked to change: such a change is refused. True when the hours fit into the day.
bool FitsIntoDay(TviewerDataRessource& resource, TDateTime day, double addedHours,
                 int durationDecimals) {
    const double roomHours = resource.ZuAbSchlaege.DayRoomToLengthen(day) * HoursPerDay;
    if (addedHours <= roomHours + capacityTolerance)
        return true;
    ShowErrorMessage(FormatPlaceholders(
        Translate(QStringLiteral("Die Kapazität der Ressource %s kann an diesem Tag um höchstens "
                                 "%s Stunden erhöht werden, weil die zusätzliche Zeit sonst in "
                                 "den nächsten Tag hineinreichen würde.")),
        {resource.name, FixedText(roomHours, durationDecimals, DisplayFormatSettings())}));
    return false;
}

// What a take-over moves: the capacity of a resource on the day in the window's unit (none: the
// resource has none to give), the unit's label, the factor from that unit to the data's, whether
// what the receiver gets must fit into the day, and the move itself.
struct TakeOverKind {
    std::function<std::optional<double>(TviewerDataRessource&, TDateTime day)> capacity;
    const char* unit;
    double toData;
    bool withinDay;
    std::function<void(TviewerDataRessource& target, TDateTime day,
                       const TviewerDataRedistributeValueList& changes)>
        move;
};

// What the sources give together (negative: they give).
double SumOfDiffs(const TviewerDataRedistributeValueList& changes) {
    double sum = 0;
    for (const TviewerDataRedistributeValue* change : changes)
        sum += change->Diff;
    return sum;
}

// The first resource the changes would leave with less than no capacity on the day; nullptr
// when none goes below zero. The target takes what the sources give.
const TviewerDataRessource* OverdrawnResource(TviewerDataRessource& target, TDateTime day,
                                              const TviewerDataRedistributeValueList& changes,
                                              const TakeOverKind& kind) {
    for (const TviewerDataRedistributeValue* change : changes)
        if (kind.capacity(*change->sourceRes, day).value_or(0) + change->Diff < -capacityTolerance)
            return change->sourceRes;
    if (kind.capacity(target, day).value_or(0) - SumOfDiffs(changes) < -capacityTolerance)
        return &target;
    return nullptr;
}

// A row for every candidate other than the target with capacity on the day, once each, in
// candidate order, each capacity with durationDecimals; the records go into `offered`.
QList<TviewerRedistributionRow> OfferRows(const TviewerDataRessource& target, TDateTime day,
                                          const QList<TviewerDataRessource*>& candidates,
                                          const TakeOverKind& kind, int durationDecimals,
                                          TviewerDataRedistributeValueList& offered) {
    QList<TviewerRedistributionRow> rows;
    for (TviewerDataRessource* candidate : candidates) {
        const bool listed = std::any_of(rows.cbegin(), rows.cend(), [&](const auto& row) {
            return row.value->sourceRes == candidate;
        });
        if (candidate == &target || listed)
            continue;
        const std::optional<double> capacity = kind.capacity(*candidate, day);
        if (!capacity || *capacity <= 0)
            continue;
        auto value = std::make_unique<TviewerDataRedistributeValue>();
        value->sourceRes = candidate;
        rows.append({offered.Add(std::move(value)),
                     FixedText(*capacity, durationDecimals, DisplayFormatSettings())});
    }
    return rows;
}

// The records with a change, taken out of `offered` in their order; the others stay there.
std::unique_ptr<TviewerDataRedistributeValueList>
TakeChangedRows(TviewerDataRedistributeValueList& offered) {
    auto changes = std::make_unique<TviewerDataRedistributeValueList>();
    for (int index = offered.Count() - 1; index >= 0; --index)
        if (offered[index]->Diff != 0)
            changes->Insert(0, offered.Extract(index));
    return changes;
}

bool TakeOver(TviewerDataRessource& target, TDateTime mouseDate,
              const QList<TviewerDataRessource*>& candidates, TviewerResourceCommandHost& host,
              const TakeOverKind& kind) {
    const TDateTime day = DateOf(mouseDate);
    const int decimals = host.Settings().DecimalPlacesDuration;
    TviewerDataRedistributeValueList offered;
    const QList<TviewerRedistributionRow> rows =
        OfferRows(target, day, candidates, kind, decimals, offered);
    const std::optional<double> own = kind.capacity(target, day);
    const TviewerRedistributionLabels labels{
        .date = DayText(day),
        .resourceName = target.name,
        .capacity = own ? FixedText(*own, decimals, DisplayFormatSettings()) : QStringLiteral("0"),
        .unit = Translate(QString::fromUtf8(kind.unit))};
    if (!host.EditRedistribution(labels, rows))
        return false;

    const std::unique_ptr<TviewerDataRedistributeValueList> changes = TakeChangedRows(offered);
    if (changes->Count() == 0)
        return false;
    if (const TviewerDataRessource* overdrawn = OverdrawnResource(target, day, *changes, kind)) {
        ShowOverdrawn(*overdrawn);
        return false;
    }
    if (kind.withinDay && !FitsIntoDay(target, day, -SumOfDiffs(*changes), decimals))
        return false;
    for (TviewerDataRedistributeValue* change : *changes)
        change->Diff *= kind.toData;
    kind.move(target, mouseDate, *changes);
    return true;
}

} // namespace

bool SetDayVolume(TviewerDataRessource& resource, TDateTime mouseDate) {
    const TviewerDataVolume* covering = resource.Volumen.GetVolumeByDate(mouseDate);
    // The day's record is edited on its own and goes into the list only with OK: "Abbrechen"
    // leaves the list as it was, no record split around the day and none marked as changed.
    TviewerDataVolume day(nullptr);
    day.start = DateOf(mouseDate);
    day.stop = day.start + 1;
    day.SetFigures(covering ? covering->Figures()
                            : TviewerTimeValueFigures{0, resource.Leistungsgrad});
    if (!day.Edit(TviewerTimeValueDates::fixed))
        return false;
    resource.Volumen.InsertNewElemForDay(day.start)->SetFigures(day.Figures());
    resource.ResetStatusPeriodBuffers();
    return true;
}

bool TakeOverDayVolume(TviewerDataRessource& resource, TDateTime mouseDate,
                       const QList<TviewerDataRessource*>& candidates,
                       TviewerResourceCommandHost& host) {
    if (resource.capaType != TRessourceCapacityType::rctVolumeBased)
        return false;
    const TakeOverKind volume{.capacity = DayVolume,
                              .unit = TranslateLater("(Volumen)"),
                              .toData = 1,
                              .withinDay = false,
                              .move = [](TviewerDataRessource& target, TDateTime day,
                                         const TviewerDataRedistributeValueList& changes) {
                                  target.RedistributeVolumeFrom(day, changes);
                                  target.ResetStatusPeriodBuffers();
                                  for (TviewerDataRedistributeValue* change : changes)
                                      change->sourceRes->ResetStatusPeriodBuffers();
                              }};
    return TakeOver(resource, mouseDate, candidates, host, volume);
}

bool SetDayWorkingTime(TviewerDataRessource& resource, TDateTime mouseDate,
                       const TConfigValues& settings) {
    const TDateTime day = DateOf(mouseDate);
    const double available = DayHours(resource, day);
    const QString prompt =
        Translate(QStringLiteral(
            "Bitte geben Sie an, um wie viele Stunden die Kapazität geändert werden soll.")) +
        QStringLiteral("\r\n\r\n") + Translate(QStringLiteral("Datum: ")) + DayText(day) +
        QStringLiteral("\r\n") + Translate(QStringLiteral("Ressource: ")) + resource.name +
        QStringLiteral("\r\n") + Translate(QStringLiteral("Bisherige Kapazität: ")) +
        FixedText(available, settings.DecimalPlacesDuration, DisplayFormatSettings());
    QString entry;
    if (!DialogService().InputQuery(Translate(QStringLiteral("Zeitliche Verfügbarkeit ändern")),
                                    prompt, entry))
        return false;
    const std::optional<double> hours = ParseFloatEntry(entry);
    if (!hours || *hours == 0) {
        ShowErrorMessage(Translate(QStringLiteral("Bitte geben Sie gültige Zahlen ein.")));
        return false;
    }
    if (available + *hours < -capacityTolerance) {
        ShowOverdrawn(resource);
        return false;
    }
    if (!FitsIntoDay(resource, day, *hours, settings.DecimalPlacesDuration))
        return false;
    resource.ZuAbSchlaege.ChangeZuAbschlagForDay(mouseDate, *hours / HoursPerDay);
    resource.ResetStatusPeriodBuffers();
    RelayResource(resource, settings);
    return true;
}

bool TakeOverDayWorkingTime(TviewerDataRessource& resource, TDateTime mouseDate,
                            const QList<TviewerDataRessource*>& candidates,
                            TviewerResourceCommandHost& host) {
    const TakeOverKind workingTime{
        .capacity = [](TviewerDataRessource& candidate, TDateTime day) -> std::optional<double> {
            return DayHours(candidate, day);
        },
        .unit = TranslateLater("(Stunden)"),
        .toData = 1 / HoursPerDay,
        .withinDay = true,
        .move =
            [&settings = host.Settings()](TviewerDataRessource& target, TDateTime day,
                                          const TviewerDataRedistributeValueList& changes) {
                target.RedistributeActiveTimeFrom(day, changes);
                for (TviewerDataRedistributeValue* change : changes) {
                    change->sourceRes->ResetStatusPeriodBuffers();
                    RelayResource(*change->sourceRes, settings);
                }
                target.ResetStatusPeriodBuffers();
                RelayResource(target, settings);
            }};
    return TakeOver(resource, mouseDate, candidates, host, workingTime);
}

// The shift plans of the resources: the choice of the format, the own format and the standard
// shift models.
#include "data/base/dataGeneric.h"
#include "data/calendar/dataCalendar.h"
#include "data/data.h"
#include "data/resource/dataResource.h"
#include "exchange/import/records/recordLoop.h"
#include "exchange/import/records/shiftRecords.h"
#include "exchange/import/standard/importWorkingTime.h"
#include "exchange/import/standard/mappers/stdRecordMappers.h"
#include "foundation/clock.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr TviewerFailureTexts shiftPlanFailureTexts{
    TranslateLater("FEHLER beim Lesen der Schichtpläne. Fehler in Zeile: %d. Fehlermeldung: %s."),
    TranslateLater("Beim Import der Schichtpläne ist ein Fehler aufgetreten."),
    TranslateLater("Fehler beim Importieren der Schichtpläne")};

void WarnShiftPlans(const QString& messageId, const QStringList& values) {
    LogImportWarning(messageId, values, TviewerLogComponent::vlcRemain);
}

// --- Own format ---------------------------------------------------------------------------

struct TOwnShiftPause {
    double from = 0; // times of day
    double till = 0;
};

// A shift row of the own format.
struct TOwnShiftRow {
    QString planKey;
    QString name;
    int dayNo = 0; // day of the plan, counted from 1
    double from = 0;
    double till = 0;
    QList<TOwnShiftPause> pauses;
};

// The pause pairs run from column 5 to the first pair without end. Raises EConvertError for a
// value that is none of its column's.
TOwnShiftRow ReadOwnShiftRow(const TviewerRecordFields& record) {
    TOwnShiftRow row;
    row.planKey = record.Text(0);
    row.name = record.Text(1);
    row.dayNo = record.Integer(2);
    if (row.dayNo < 1)
        throw EConvertError(
            Translate(QStringLiteral("'%1' ist kein Tag des Schichtplans; die Tage zählen ab 1."))
                .arg(record.Text(2)));
    row.from = HhnnssToTime(record.Text(3));
    row.till = HhnnssToTime(record.Text(4));
    for (int column = 5; record.HasValue(column + 1); column += 2)
        row.pauses.append(
            {HhnnssToTime(record.Text(column)), HhnnssToTime(record.Text(column + 1))});
    return row;
}

// The own format: a table of shift rows, then one period per assignment of a plan to a
// resource, filled with the plan's rows at the assignment's efficiency.
class TOwnShiftPlans {
public:
    TOwnShiftPlans(TviewerData& data, const TConfigValues& settings)
        : data_(data), settings_(settings) {}

    void ReadShift(const TviewerRecordFields& record);
    // Gives the resource of the assignment its period and capacity change. Returns the message
    // that ends the import when the plan's shifts span more days than its cycle has.
    std::optional<QString> ReadAssignment(const TviewerRecordFields& record);

private:
    // What a period gets of its plan: the intervals with their pauses and weekend shifts, and
    // the switch point. They follow from the plan's rows and the assignment's validity,
    // efficiency and cycle alone, so that the resources of one plan share one build.
    struct TBuiltShifts {
        std::vector<TTimeIntervall> intervals;
        TDateTime periodSwitch = 0;
    };
    // Plan key, valid from, valid till, efficiency, cycle days.
    using TBuildKey = std::tuple<QString, TDateTime, TDateTime, double, int>;

    // Gives the period the plan's shifts from the first row on: a copy of an earlier period's
    // when it was built alike, else built here.
    void LayOutShifts(TviewerDataPeriode& period, int firstRow, double efficiency);
    void AddShifts(TviewerDataPeriode& period, int firstRow, double efficiency) const;
    void ArrangeShifts(TviewerDataPeriode& period) const;
    std::optional<QString> CycleOverrun(const TviewerDataPeriode& period) const;

    TviewerData& data_;
    const TConfigValues& settings_;
    // The builds that warned of nothing; one that warned is repeated, so that each of its
    // assignments warns as it would alone.
    std::map<TBuildKey, TBuiltShifts> builds_;
    QList<TOwnShiftRow> rows_;
    // The first row of each plan: the rows of a plan stand together, and only that first run
    // of them counts.
    QHash<QString, int> firstRowOfPlan_;
    QSet<QString> shiftKeys_;   // plan, day and start of every row read
    QSet<QString> assignments_; // every assignment record read, its fields joined
};

// A row repeating the plan, day and start of an earlier one is left out with a warning: it
// would only overlap that shift, and each repeat would make every assignment of the plan
// longer to build.
void TOwnShiftPlans::ReadShift(const TviewerRecordFields& record) {
    TOwnShiftRow row = ReadOwnShiftRow(record);
    const QString shiftKey =
        QStringList{row.planKey, QString::number(row.dayNo), TimeToHhnnss(row.from)}.join(u'\x1f');
    if (shiftKeys_.contains(shiftKey)) {
        WarnShiftPlans(QStringLiteral("Die Schicht %s am Tag %s des Schichtplans %s ist mehrfach "
                                      "vorhanden. Der spätere Eintrag wird ignoriert."),
                       {row.name, QString::number(row.dayNo), row.planKey});
        return;
    }
    shiftKeys_.insert(shiftKey);
    rows_.append(std::move(row));
    const QString& planKey = rows_.last().planKey;
    if (!firstRowOfPlan_.contains(planKey))
        firstRowOfPlan_.insert(planKey, static_cast<int>(rows_.size()) - 1);
}

// A record repeating an earlier one is left out with a warning before it costs anything: each
// repeat would give its resource one more copy of the whole plan.
std::optional<QString> TOwnShiftPlans::ReadAssignment(const TviewerRecordFields& record) {
    const QString& resourceKey = record.Text(0);
    const QString& planKey = record.Text(1);
    const QString assignment = record.All().join(u'\x1f');
    if (assignments_.contains(assignment)) {
        WarnShiftPlans(QStringLiteral("Die Zuordnung des Schichtplans %s zur Ressource %s ab %s "
                                      "ist mehrfach vorhanden. Der spätere Eintrag wird "
                                      "ignoriert."),
                       {planKey, resourceKey, record.Text(2)});
        return std::nullopt;
    }
    assignments_.insert(assignment);
    TviewerDataRessource* resource = data_.Ressourcen->GetItemByOrigID(resourceKey);
    if (!resource) {
        WarnShiftPlans(QStringLiteral("Ressource mit Original-ID %s für Schichtplan %s nicht "
                                      "gefunden."),
                       {resourceKey, planKey});
        return std::nullopt;
    }
    ReadCapaChangeFromStdArray(*resource, record);
    const auto firstRow = firstRowOfPlan_.constFind(planKey);
    if (firstRow == firstRowOfPlan_.cend() && !settings_.Std30CreateEmptyPeriod) {
        WarnShiftPlans(QStringLiteral("Schichtplan mit der Original-ID %s nicht gefunden."),
                       {planKey});
        return std::nullopt;
    }
    auto period = std::make_unique<TviewerDataPeriode>(&resource->Perioden);
    const double efficiency = ReadFromStdArray(*period, record);
    TviewerDataPeriode& added = *resource->Perioden.AppendUnsorted(std::move(period));
    if (firstRow == firstRowOfPlan_.cend())
        return std::nullopt; // an empty period
    LayOutShifts(added, *firstRow, efficiency);
    return CycleOverrun(added);
}

void TOwnShiftPlans::LayOutShifts(TviewerDataPeriode& period, int firstRow, double efficiency) {
    const TBuildKey key{rows_[firstRow].planKey, period.validFrom, period.validTill, efficiency,
                        period.LengthDays};
    if (const auto built = builds_.find(key); built != builds_.end()) {
        for (const TTimeIntervall& interval : built->second.intervals)
            period.Intervalls.Add(interval);
        period.PeriodSwitch = built->second.periodSwitch;
        return;
    }
    const int warningsBefore = viewerLog().WarningCount();
    AddShifts(period, firstRow, efficiency);
    ArrangeShifts(period);
    if (viewerLog().WarningCount() != warningsBefore)
        return;
    TBuiltShifts& built = builds_[key];
    built.intervals.reserve(static_cast<std::size_t>(period.Intervalls.Count()));
    for (const TTimeIntervall* interval : period.Intervalls)
        built.intervals.push_back(*interval);
    built.periodSwitch = period.PeriodSwitch;
}

// A day of the plan counts from the period's validFrom, which lies offsetDays after Monday.
void TOwnShiftPlans::AddShifts(TviewerDataPeriode& period, int firstRow, double efficiency) const {
    const QString& planKey = rows_[firstRow].planKey;
    for (int index = firstRow; index < rows_.size() && rows_[index].planKey == planKey; ++index) {
        const TOwnShiftRow& row = rows_[index];
        const int day = row.dayNo - period.offsetDays - 1;
        // A pause is cut out of its shift, so a shift that was not made has none.
        if (!period.Intervalls.CreateWorkingInterval(row.name, day, row.from, row.till, efficiency,
                                                     false))
            continue;
        for (const TOwnShiftPause& pause : row.pauses)
            period.Intervalls.CreatePauseInterval(day, pause.from, pause.till, day + row.from);
    }
}

void TOwnShiftPlans::ArrangeShifts(TviewerDataPeriode& period) const {
    TTimeIntervallList& intervals = period.Intervalls;
    intervals.SortByStartTime();
    if (intervals.IsEmpty())
        return;
    period.PeriodSwitch = period.LengthDays + intervals[0]->StartTime;
    if (settings_.Std30CreateWeekendShift && period.LengthDays > 6)
        period.CreateWeekendShifts();
}

std::optional<QString> TOwnShiftPlans::CycleOverrun(const TviewerDataPeriode& period) const {
    const TTimeIntervallList& intervals = period.Intervalls;
    if (intervals.IsEmpty())
        return std::nullopt;
    const double span = intervals[intervals.Count() - 1]->EndTime - intervals[0]->StartTime;
    if (CompareDateTimeMillisecond(span, period.LengthDays) <= 0)
        return std::nullopt;
    return FormatPlaceholders(
        Translate(QStringLiteral("Für den Schichtplan %s ist eine Länge von %d Tagen angegeben, "
                                 "obwohl die angegebenen Schichten mindestens %g Tage lang sind."))
            .replace(QStringLiteral("%d"), QString::number(period.LengthDays))
            .replace(QStringLiteral("%g"), FloatToGeneralText(span)),
        {period.originalID});
}

void ImportOwnShiftPlans(TviewerData& data, TviewerImportAbas& reader,
                         const TFormatSettings& convertSettings) {
    TOwnShiftPlans plans(data, reader.settings());
    TviewerRecordLoop shifts(reader, TviewerImportQuery::viqShiftsVorlix, convertSettings,
                             &shiftPlanFailureTexts);
    if (shifts.Open())
        shifts.ForEach([&](const TviewerRecordFields& record) { plans.ReadShift(record); });
    TviewerRecordLoop assignments(reader, TviewerImportQuery::viqShiftResourceAssignment,
                                  convertSettings, &shiftPlanFailureTexts);
    if (!assignments.Open())
        return;
    // A plan longer than its cycle ends the import with its own message, after which no
    // further assignment is read.
    std::optional<QString> abort;
    assignments.ForEach([&](const TviewerRecordFields& record) {
        if (!abort)
            abort = plans.ReadAssignment(record);
    });
    if (abort)
        throw EViewerError(*abort);
}

// --- Standard shift models ----------------------------------------------------------------

// The models a row of the standard format joins: 1 the normal shift, 2 early and late shift,
// 3 early, late and night shift.
constexpr int ShiftModelCount = 3;
using TShiftModelMembership = std::array<bool, ShiftModelCount>;

std::optional<TShiftModelMembership> ShiftModelsOf(const QString& name) {
    if (name == u"Normal")
        return TShiftModelMembership{true, false, false};
    if (name == u"Früh" || name == u"Spät")
        return TShiftModelMembership{false, true, true};
    if (name == u"Nacht")
        return TShiftModelMembership{false, false, true};
    return std::nullopt;
}

// The standard format: three shift models and one plan per further key, all owned by the data
// set, from which every resource gets a copy of the plan it names or of the model its shift
// count chooses.
class TStandardShiftModels {
public:
    TStandardShiftModels(TviewerData& data, const TConfigValues& settings,
                         const TFormatSettings& convertSettings);

    void ReadShift(const TviewerRecordFields& record);
    // Orders the plans' shifts and adds their weekend shifts and switch points.
    void Finish();
    void AssignToResources() const;

private:
    TviewerDataPeriode& NewPlan(const QString& key);
    const TviewerDataPeriode* PlanOf(const TviewerDataRessource& resource) const;

    TviewerData& data_;
    const TConfigValues& settings_;
    const TFormatSettings& convertSettings_;
    std::array<TviewerDataPeriode*, ShiftModelCount> models_{};
    QHash<QString, TviewerDataPeriode*> plansByKey_;
};

TStandardShiftModels::TStandardShiftModels(TviewerData& data, const TConfigValues& settings,
                                           const TFormatSettings& convertSettings)
    : data_(data), settings_(settings), convertSettings_(convertSettings) {
    // The models are the first plans of the data set, in their order.
    for (TviewerDataPeriode*& model : models_)
        model = &NewPlan(QString());
}

// Valid from 22 February 1982 for 10,000 days from now, in weekly cycles.
TviewerDataPeriode& TStandardShiftModels::NewPlan(const QString& key) {
    constexpr TDateTime modelValidFrom = 30004.0;
    constexpr double modelValidityDays = 10000;
    auto plan = std::make_unique<TviewerDataPeriode>(data_.Perioden.get());
    plan->originalID = key;
    plan->validFrom = modelValidFrom;
    plan->validTill = Now() + modelValidityDays;
    plan->LengthDays = 7;
    return *data_.Perioden->AppendUnsorted(std::move(plan));
}

void TStandardShiftModels::ReadShift(const TviewerRecordFields& record) {
    const QString& key = record.Text(0);
    if (const std::optional<TShiftModelMembership> membership = ShiftModelsOf(key)) {
        for (int model = 0; model < ShiftModelCount; ++model)
            if ((*membership)[model])
                models_[model]->AddShiftFromFields(record.All(), convertSettings_);
        return;
    }
    TviewerDataPeriode*& plan = plansByKey_[key];
    if (!plan)
        plan = &NewPlan(key);
    plan->AddShiftFromFields(record.All(), convertSettings_);
}

// A plan whose last shift reaches into the next cycle hands over at that shift's end.
void TStandardShiftModels::Finish() {
    for (TviewerDataPeriode* plan : *data_.Perioden) {
        TTimeIntervallList& intervals = plan->Intervalls;
        intervals.SortByStartTime();
        if (settings_.Std30CreateWeekendShift)
            plan->CreateWeekendShifts();
        if (!intervals.IsEmpty() && intervals[intervals.Count() - 1]->EndTime > plan->LengthDays)
            plan->PeriodSwitch = intervals[intervals.Count() - 1]->EndTime;
    }
}

// A resource that names a plan gets that one or none; otherwise its shift count chooses the
// model: 1 the normal shift, 2 early and late shift, any other count all three.
const TviewerDataPeriode* TStandardShiftModels::PlanOf(const TviewerDataRessource& resource) const {
    if (!resource.originalPeriodeID.isEmpty())
        return plansByKey_.value(resource.originalPeriodeID);
    switch (resource.SchichtAnzahl) {
    case 1:
        return models_[0];
    case 2:
        return models_[1];
    default:
        return models_[2];
    }
}

// Each resource owns a copy of its plan, as it owns the plans of the other formats, so that a
// change to one resource's plan never reaches another resource.
void TStandardShiftModels::AssignToResources() const {
    for (TviewerDataRessource* resource : *data_.Ressourcen) {
        resource->Perioden.Clear();
        resource->ResetStatusPeriodBuffers();
        if (const TviewerDataPeriode* plan = PlanOf(*resource))
            resource->Perioden.AppendUnsorted(plan->CopyFor(&resource->Perioden));
    }
}

bool ImportStandardShiftModels(TviewerData& data, TviewerImportAbas& reader,
                               const TFormatSettings& convertSettings) {
    TviewerRecordLoop shifts(reader, TviewerImportQuery::viqShiftsStandard, convertSettings,
                             &shiftPlanFailureTexts);
    if (!shifts.Open()) {
        WarnShiftPlans(QStringLiteral("Kein Schichtplan vorhanden"), {});
        return false;
    }
    TStandardShiftModels models(data, reader.settings(), convertSettings);
    shifts.ForEach([&](const TviewerRecordFields& record) { models.ReadShift(record); });
    models.Finish();
    models.AssignToResources();
    return true;
}

} // namespace

bool ImportStdShiftPlans(TviewerData& data, TviewerImportAbas& reader,
                         const TFormatSettings& convertSettings) {
    using enum TviewerImportQuery;
    const bool assignments = reader.WantImport(viqShiftResourceAssignment);
    if (assignments && reader.WantImport(viqShiftsDaylySchedule) &&
        reader.WantImport(viqShiftsDaylySchedulePause)) {
        TviewerStdRecordMappers(data, reader, convertSettings).ImportStdShiftsAbas();
        return false;
    }
    const bool ownShifts = reader.WantImport(viqShiftsVorlix);
    if (ownShifts && assignments)
        ImportOwnShiftPlans(data, reader, convertSettings);
    else if (ownShifts)
        WarnShiftPlans(QStringLiteral("vorlix-Schichtplanformat kann nicht gelesen werden, da "
                                      "zwar Schichten, aber keine Zuordnungen zu Ressourcen "
                                      "vorhanden sind."),
                       {});
    else if (assignments)
        WarnShiftPlans(QStringLiteral("vorlix-Schichtplanformat kann nicht gelesen werden, da "
                                      "zwar Zuordnungen zu Ressourcen, aber keine Schichten "
                                      "vorhanden sind."),
                       {});
    else
        return ImportStandardShiftModels(data, reader, convertSettings);
    return false;
}

#include "views/lines/lineBackground.h"

#include "data/calendar/dataCalendar.h"
#include "data/data.h"
#include "data/resource/dataResource.h"
#include "views/chart/chartStyle.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Below this scale (pixels per day) the shift-based head draws no shift marks; up to the
// second one, with hideShifts, only the first shift start of each day.
constexpr double ShiftMarkMinScale = 7;
constexpr double ShiftMarkAllScale = 19.5;

// Collects the bands and marks of one line; each step of the background is one function.
class TLineBackgroundBuilder {
public:
    TLineBackgroundBuilder(const TviewerChartStyle& style, const TviewerLineBackgroundArgs& args)
        : style_(style), args_(args) {}

    TviewerLineBackground Build() {
        AddBaseBands(args_.minTime, args_.maxTime);
        AddShiftPlan();
        if (!args_.shiftBasedHead) {
            AddSegmentMarks(args_.headLevels.lower, false);
            AddSegmentMarks(args_.headLevels.upper, true);
        }
        if (args_.data && args_.data->Betriebskalender)
            AddExceptions(*args_.data->Betriebskalender, TviewerBandKind::vbkInactive);
        if (args_.resource)
            AddExceptions(args_.resource->ZuAbSchlaege, TviewerBandKind::vbkAmendment);
        return std::move(result_);
    }

private:
    // Adds a band clipped to the window; nothing when the clip leaves nothing.
    void AddBand(TDateTime from, TDateTime till, TviewerBandKind kind) {
        from = std::max(from, args_.minTime);
        till = std::min(till, args_.maxTime);
        if (from < till)
            result_.bands.append(
                {from, till, kind, BandColor(style_, kind, args_.backgroundColor)});
    }

    // Working-time fill, frozen zone and weekends over from..till: the whole window first, and
    // again inside an active exception that gives working time back.
    void AddBaseBands(TDateTime from, TDateTime till) {
        AddBand(from, till, TviewerBandKind::vbkBackground);
        AddFrozenZone(from, till);
        AddWeekends(from, till);
    }

    void AddFrozenZone(TDateTime from, TDateTime till) {
        if (!args_.resource || !style_->resourceDrawFrozenZone)
            return;
        const double frozen =
            args_.resource->frozenDays > 0 ? args_.resource->frozenDays : args_.frozenHours / 24.0;
        if (frozen > 0)
            AddBand(from, std::min(till, args_.simStart + frozen), TviewerBandKind::vbkFrozenZone);
    }

    void AddWeekends(TDateTime from, TDateTime till) {
        for (TDateTime day = std::floor(from); day < till; ++day)
            if (style_->Weekend.test(static_cast<std::size_t>(DayOfTheWeek(day))))
                AddBand(std::max(day, from), std::min(day + 1, till), TviewerBandKind::vbkWeekend);
    }

    // Walks the shift plan over the window: gaps and inactive intervals become bands, and in
    // the shift-based head the interval bounds become shift marks.
    void AddShiftPlan() {
        TviewerDataPeriodeList* plans = args_.resource ? &args_.resource->Perioden
                                        : args_.data   ? args_.data->Perioden.get()
                                                       : nullptr;
        if (!plans)
            return;
        TviewerRunThrough walk;
        TviewerDataPeriodeList::InitRunThrough(walk);
        walk.currStopTime = args_.minTime;
        const TviewerDataPeriode* previousPlan = nullptr;
        const TTimeIntervall* previous = nullptr;
        std::optional<TDateTime> previousStart;
        while (true) {
            plans->RunThroughIntervals(!args_.resource, walk, false);
            // A walk that no longer moves forward would loop for ever.
            if (previousStart && walk.currStartTime <= *previousStart)
                break;
            previousStart = walk.currStartTime;
            if (walk.currIntervall) {
                AddInterval(walk, previous);
                previous = walk.currIntervall;
            }
            const TDateTime gapFrom = walk.currStopTime;
            const TDateTime gapTill = walk.endOfPeriod ? args_.maxTime : walk.nextStartTime;
            const bool newPlanBegins = previousPlan && previousPlan != walk.workPeriode;
            if (gapFrom < gapTill) {
                if (walk.currIntervall)
                    AddMark(gapFrom, false);
                if (args_.showInactiveShiftCalendar || newPlanBegins)
                    AddBand(gapFrom, gapTill, TviewerBandKind::vbkInactive);
            }
            previousPlan = walk.workPeriode;
            if (walk.endOfPeriod || gapTill >= args_.maxTime)
                break;
        }
    }

    void AddInterval(const TviewerRunThrough& walk, const TTimeIntervall* previous) {
        const TTimeIntervall& interval = *walk.currIntervall;
        const bool isPause = interval.PauseType != TviewerPauseType::vptNone;
        if (!interval.aktiv) {
            if (isPause && args_.showPauseShiftCalendar)
                AddBand(walk.currStartTime, walk.currStopTime, TviewerBandKind::vbkPause);
            else if (args_.showInactiveShiftCalendar)
                AddBand(walk.currStartTime, walk.currStopTime, TviewerBandKind::vbkInactive);
        }
        const bool startsShift = interval.PauseType == TviewerPauseType::vptNone ||
                                 interval.PauseType == TviewerPauseType::vptBegin;
        const bool continuesShift =
            previous && (previous->PauseType == TviewerPauseType::vptMiddle ||
                         previous->PauseType == TviewerPauseType::vptBegin);
        if (startsShift && !continuesShift && walk.currStartTime >= args_.minTime) {
            const bool firstOfDay =
                !lastShiftStart_ || std::floor(walk.currStartTime) > std::floor(*lastShiftStart_);
            lastShiftStart_ = walk.currStartTime;
            AddMark(walk.currStartTime, firstOfDay);
        }
    }

    // A mark of the shift plan; only the shift-based head shows them.
    void AddMark(TDateTime at, bool firstOfDay) {
        if (args_.shiftBasedHead && args_.scale >= ShiftMarkMinScale)
            AddVisibleMark(at, firstOfDay);
    }

    void AddVisibleMark(TDateTime at, bool firstOfDay) {
        if (at < args_.minTime || at > args_.maxTime)
            return;
        if (!firstOfDay && style_->hideShifts && args_.scale <= ShiftMarkAllScale)
            return;
        result_.marks.append({at, firstOfDay});
    }

    // The bounds of the head's segments of one row across the window.
    void AddSegmentMarks(TviewerCalendarLevel level, bool upper) {
        for (TDateTime at = CalcStartOfSegment(level, args_.minTime); at <= args_.maxTime;
             at = CalcEndOfSegment(level, at))
            AddVisibleMark(at, upper);
    }

    // The exceptions of a calendar that reach into the window: working time is filled again,
    // time off drawn as `inactiveKind`. O(log n) to find the first, then one step each.
    void AddExceptions(TviewerDataZuAbschlagList& exceptions, TviewerBandKind inactiveKind) {
        int index = exceptions.GetNextIndexByTime(args_.minTime);
        if (index < 0)
            index = exceptions.Count();
        if (index > 0 && exceptions.Item(index - 1)->till > args_.minTime)
            --index;
        for (; index < exceptions.Count() && exceptions.Item(index)->from < args_.maxTime;
             ++index) {
            const TviewerDataZuAbschlag& exception = *exceptions.Item(index);
            if (exception.till <= args_.minTime)
                continue;
            if (exception.aktiv)
                AddBaseBands(std::max(exception.from, args_.minTime),
                             std::min(exception.till, args_.maxTime));
            else
                AddBand(exception.from, exception.till, inactiveKind);
        }
    }

    const TviewerChartStyle& style_;
    const TviewerLineBackgroundArgs& args_;
    TviewerLineBackground result_;
    std::optional<TDateTime> lastShiftStart_;
};

} // namespace

TviewerLineBackground BuildLineBackground(const TviewerChartStyle& style,
                                          const TviewerLineBackgroundArgs& args) {
    if (args.maxTime <= args.minTime)
        return {};
    return TLineBackgroundBuilder(style, args).Build();
}

TviewerSimulationTimes& SimulationTimes() {
    static TviewerSimulationTimes times;
    return times;
}

TColor BandColor(const TviewerChartStyle& style, TviewerBandKind kind, TColor backgroundColor) {
    switch (kind) {
    case TviewerBandKind::vbkBackground:
        return backgroundColor == clNone ? style->DefaultBackgroundColor : backgroundColor;
    case TviewerBandKind::vbkFrozenZone:
        return style->FrozenZoneColor;
    case TviewerBandKind::vbkWeekend:
        return style->WeekendColor;
    case TviewerBandKind::vbkInactive:
        return style->InactiveColor;
    case TviewerBandKind::vbkPause:
        return style->ShiftPauseColor;
    case TviewerBandKind::vbkAmendment:
        return style->ShiftHighlightResAmendment ? style->ShiftResAmendmentColor
                                                 : style->InactiveColor;
    }
    return backgroundColor;
}

#include "data/base/dataWorkdays.h"

#include "data/calendar/dataLayoutWalk.h"
#include "data/data.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <QDate>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

// --- Working-day calendar -----------------------------------------------------------------

namespace {

// One stretch of a walk over a plan: from the walk's instant to `reach`, in the walk's
// direction, all working time or none.
struct TStretch {
    TDateTime reach = 0;
    bool aktiv = false;
};

// The stretch the plan's state at `at` gives in the direction; empty beyond the plan's
// validity, where the plan holds no working time any more. O(log intervals).
std::optional<TStretch> StretchFrom(TviewerDataPeriode& plan, TDateTime at, bool forward) {
    if (forward ? CompareDateTimeMillisecond(at, plan.validTill) >= 0
                : CompareDateTimeMillisecond(at, plan.validFrom) <= 0)
        return std::nullopt;
    const TviewerPeriodeState state = plan.StateAt(at, forward);
    const TDateTime reach = forward ? state.till : state.from;
    // A state that does not lead past the instant would stall the walk.
    if (forward ? reach <= at : reach >= at)
        return std::nullopt;
    return TStretch{reach, state.aktiv};
}

// The instant `work` days of working time away from `at` (work >= 0), walking the plan's
// states one after the other: linear in the states spanned, two per week of the working-day
// plan. The plan works at full rate; beyond its validity the rest counts as plain time.
TDateTime WalkWorkingTime(TviewerDataPeriode& plan, TDateTime at, double work, bool forward) {
    const double direction = forward ? 1 : -1;
    while (work > 0) {
        const std::optional<TStretch> stretch = StretchFrom(plan, at, forward);
        if (!stretch)
            break;
        if (stretch->aktiv) {
            const double available = std::abs(stretch->reach - at);
            if (work <= available)
                return at + direction * work;
            work -= available;
        }
        at = stretch->reach;
    }
    return at + direction * work;
}

// The working time from `from` to `till` (from <= till), linear in the states spanned.
double WorkingTimeWithin(TviewerDataPeriode& plan, TDateTime from, TDateTime till) {
    double work = 0;
    for (TDateTime at = from; at < till;) {
        const std::optional<TStretch> stretch = StretchFrom(plan, at, true);
        if (!stretch)
            break;
        const TDateTime reach = std::min(stretch->reach, till);
        if (stretch->aktiv)
            work += reach - at;
        at = reach;
    }
    return work;
}

TviewerDataPeriode& BuiltInWorkingDayPlan() {
    static const std::unique_ptr<TviewerDataPeriode> plan = [] {
        auto workingDays = std::make_unique<TviewerDataPeriode>();
        workingDays->CreateTLIntervall();
        return workingDays;
    }();
    return *plan;
}

} // namespace

TviewerDataPeriode& WorkingDayCalendar() {
    if (viewerData && viewerData->Perioden && viewerData->Perioden->TLPeriode)
        return *viewerData->Perioden->TLPeriode;
    return BuiltInWorkingDayPlan();
}

TDateTime AddTLTime(TDateTime start, double period) {
    return WalkWorkingTime(WorkingDayCalendar(), start, std::abs(period), period >= 0);
}

TDateTime SubtractTLTime(TDateTime end, double period) {
    return AddTLTime(end, -period);
}

double TLTimeBetween(TDateTime start, TDateTime stop) {
    if (stop < start)
        return -WorkingTimeWithin(WorkingDayCalendar(), stop, start);
    return WorkingTimeWithin(WorkingDayCalendar(), start, stop);
}

// --- Date formulas ------------------------------------------------------------------------

namespace {

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void RaiseBadFormula(const QString& formula) {
    throw EConvertError(FormatPlaceholders(
        Translate(QStringLiteral("Die Datumsformel '%s' ist ungültig.")), {formula}));
}

// A term runs from its first character up to the next "+" or "-" that is not its first.
QList<QStringView> FormulaTerms(QStringView formula) {
    QList<QStringView> terms;
    qsizetype termStart = 0;
    for (qsizetype i = 1; i < formula.size(); ++i) {
        if (formula[i] == u'+' || formula[i] == u'-') {
            terms.append(formula.mid(termStart, i - termStart));
            termStart = i;
        }
    }
    if (termStart < formula.size())
        terms.append(formula.mid(termStart));
    return terms;
}

// "<n><unit>": the period in days. The digits run as far as they go; n is read as a real
// number, so that no count of digits overflows.
double PeriodDays(QStringView term) {
    double count = 0;
    qsizetype i = 0;
    for (; i < term.size() && IsAsciiDigit(term[i]); ++i)
        count = count * 10 + term[i].digitValue();
    const QChar unit = i < term.size() ? term[i] : QChar(u'T');
    switch (unit.unicode()) {
    case u'W':
        return count * 7;
    case u'M':
        return count * 30;
    case u'Q':
        return count * 91;
    case u'J':
        return count * 365;
    default:
        return count;
    }
}

// 23:59:59.999 as a time of day.
constexpr TDateTime LastMillisecond = (MSecsPerDay - 1) / MSecsPerDay;

TDateTime EndOfDay(int year, int month, int day) {
    return EncodeDate(year, month, day) + LastMillisecond;
}

// "L<unit>": the running date moved to the end of its day, week, month, quarter or year; any
// other unit leaves it. Ends are the last millisecond of their last day, the day's end is the
// next midnight.
TDateTime EndOfPeriod(QChar unit, TDateTime running) {
    const QDate date = QDateFromDateTime(running);
    switch (unit.unicode()) {
    case u'T':
        return DateOf(running) + 1;
    case u'W':
        return DateOf(running) + (7 - DayOfTheWeek(running)) + LastMillisecond;
    case u'M':
        return EndOfDay(date.year(), date.month(), date.daysInMonth());
    case u'Q': {
        const int lastMonth = (date.month() + 2) / 3 * 3;
        return EndOfDay(date.year(), lastMonth, QDate(date.year(), lastMonth, 1).daysInMonth());
    }
    case u'J':
        return EndOfDay(date.year(), 12, 31);
    default:
        return running;
    }
}

// The number of a day term: from `from` on, non-digits are skipped and the rest must be
// digits; 1 when nothing is left. Empty when the rest is not a number.
std::optional<int> DayTermNumber(QStringView term, qsizetype from) {
    while (from < term.size() && !IsAsciiDigit(term[from]))
        ++from;
    const QStringView digits = term.mid(from);
    if (digits.isEmpty())
        return 1;
    bool ok = false;
    const int number = digits.toInt(&ok);
    const bool allDigits = std::all_of(digits.begin(), digits.end(), IsAsciiDigit);
    return ok && allDigits ? std::optional<int>(number) : std::nullopt;
}

// "TW<k>": the next day with weekday k strictly after the running date, or the last one
// strictly before it; the time of day stays.
std::optional<TDateTime> MoveToWeekday(TDateTime running, int weekday, bool backward) {
    if (weekday < 1 || weekday > 7)
        return std::nullopt;
    const int today = DayOfTheWeek(running);
    int days = backward ? (today - weekday + 7) % 7 : (weekday - today + 7) % 7;
    if (days == 0)
        days = 7;
    return running + (backward ? -days : days);
}

// "T<k>": day k of the running month when it still lies ahead (behind, backward), else of the
// next (previous) month; the time of day stays. Empty when that month has no day k.
std::optional<TDateTime> MoveToMonthDay(TDateTime running, int day, bool backward) {
    const QDate date = QDateFromDateTime(running);
    const bool thisMonth = backward ? date.day() > day : date.day() < day;
    const int monthStep = thisMonth ? 0 : (backward ? -1 : 1);
    const QDate month = QDate(date.year(), date.month(), 1).addMonths(monthStep);
    TDateTime target = 0;
    if (!TryEncodeDate(month.year(), month.month(), day, target))
        return std::nullopt;
    return running + (target - DateOf(running));
}

// Any other term: "<u><v><k>" or "<u><k>"; only u = "T" moves the running date.
std::optional<TDateTime> ApplyDayTerm(QStringView term, bool backward, TDateTime running) {
    const bool secondIsLetter = term.size() > 1 && !IsAsciiDigit(term[1]);
    const std::optional<int> number = DayTermNumber(term, secondIsLetter ? 2 : 1);
    if (!number)
        return std::nullopt;
    if (!term.startsWith(u'T'))
        return running;
    if (secondIsLetter && term[1] == u'W')
        return MoveToWeekday(running, *number, backward);
    return MoveToMonthDay(running, *number, backward);
}

} // namespace

TDateTime EvalDateFormula(const QString& formula, TDateTime base) {
    const QString upper = formula.toUpper();
    TDateTime running = DateOf(base);
    double periodSum = 0;
    for (QStringView term : FormulaTerms(upper)) {
        const bool negative = term.startsWith(u'-');
        if (negative || term.startsWith(u'+'))
            term = term.mid(1);
        if (!term.isEmpty() && IsAsciiDigit(term[0])) {
            periodSum += negative ? -PeriodDays(term) : PeriodDays(term);
        } else if (running <= 0) {
            continue; // ends and days need a date
        } else if (term.startsWith(u'L')) {
            running = EndOfPeriod(term.size() > 1 ? term[1] : QChar(u'W'), running);
        } else {
            const std::optional<TDateTime> moved = ApplyDayTerm(term, negative, running);
            if (!moved)
                RaiseBadFormula(formula);
            running = *moved;
        }
    }
    if (running <= 0)
        return periodSum;
    return periodSum < 0 ? SubtractTLTime(running, -periodSum) : AddTLTime(running, periodSum);
}

TDateTime EvalDateFormulaOrBase(const QString& formula, TDateTime base) {
    try {
        return EvalDateFormula(formula, base);
    } catch (const EConvertError& error) {
        viewerLog().AddMessageWarn(error.Message(), TviewerLogComponent::vlcImport);
        return base;
    }
}

QString ReplaceDateTimePlaceholders(const QString& text) {
    const TDateTime now = Now();
    const TFormatSettings& format = FormatSettings();
    QString result = text;
    result.replace(QStringLiteral("%d "), FormatDateTime(format.ShortDateFormat, now) + u' ');
    result.replace(QStringLiteral("%t "), FormatDateTime(format.LongTimeFormat, now) + u' ');
    result.replace(QStringLiteral("%dt"), FormatDateTime(QStringLiteral("c"), now));
    return result;
}

// --- Time modes ---------------------------------------------------------------------------

TDateTime EndOfWork(TviewerDataRessource* resource, TDateTime start, double processing,
                    double setup, const TviewerLayoutOptions& options) {
    return resource
               ? resource->CalcEndWithStartTimeAndPeriod(start, processing, setup, true, options)
               : start + setup + processing;
}

TDateTime StartOfWork(TviewerDataRessource* resource, TDateTime end, double processing,
                      double setup, const TviewerLayoutOptions& options) {
    return resource ? resource->CalcStartWithEndTimeAndPeriod(
                          end, processing, setup,
                          {.timeIsEndTime = true, .dontUseResEfficency = true}, options)
                    : end - setup - processing;
}

namespace {

// The guard of the search for a start checked forward. A step moves the start by what the work
// laid forward misses or leaves, steps over a gap, or halves the span between the latest start
// found that keeps the side and the earliest later one that misses it; most searches settle at
// once, the others within a few steps per calendar piece and some twenty halvings of a day.
constexpr int StartSearchSteps = 64;

// +1 where a later start keeps the side more tightly (notAfter), -1 where an earlier one does.
double Tighter(TviewerForwardEnd keep) {
    return keep == TviewerForwardEnd::notAfter ? 1 : -1;
}

// The start, moved no tighter than the bound (none when 0).
TDateTime WithinBound(TDateTime start, double tighter, TDateTime startBound) {
    if (startBound == 0)
        return start;
    return tighter > 0 ? std::min(start, startBound) : std::max(start, startBound);
}

// The search of StartCheckedForward on a resource's calendar.
class TStartSearch {
public:
    TStartSearch(TviewerDataRessource& resource, TDateTime end, double processing, double setup,
                 TviewerForwardEnd keep, const TviewerLayoutOptions& options, TDateTime startBound)
        : resource_(resource), end_(end), processing_(processing), setup_(setup),
          tighter_(Tighter(keep)), latest_(keep == TviewerForwardEnd::notAfter), options_(options),
          startBound_(startBound) {}

    std::optional<TDateTime> Run() {
        TDateTime start = FirstStart();
        std::optional<double> previousRoom;
        for (int step = 0; step < StartSearchSteps; ++step) {
            const double room = RoomFrom(start);
            if (room >= -OneMillisecond) {
                kept_ = start;
                if (!latest_ || room <= OneSecond || start == startBound_)
                    return start;
            } else {
                missed_ = start;
            }
            if (kept_ && missed_ && tighter_ * (*missed_ - *kept_) <= OneSecond)
                return kept_;
            const bool inGap = previousRoom && std::abs(room - *previousRoom) < OneMillisecond;
            start = WithinBound(NextStart(start, room, inGap), tighter_, startBound_);
            previousRoom = room;
        }
        return kept_;
    }

private:
    // The latest start there may be is the bound, where the search for it begins without the
    // layout backward; else the work laid backward from `end` mostly starts where, laid forward
    // again, it ends at `end`.
    TDateTime FirstStart() const {
        if (latest_ && startBound_ != 0)
            return startBound_;
        return WithinBound(resource_.CalcStartWithEndTimeAndPeriod(
                               end_, processing_, setup_, {.timeIsEndTime = true}, options_),
                           tighter_, startBound_);
    }

    // How far before `end`, on the side kept, the work laid forward from start ends; negative
    // where it ends beyond it.
    double RoomFrom(TDateTime start) const {
        return tighter_ * (end_ - resource_.CalcEndWithStartTimeAndPeriod(start, processing_,
                                                                          setup_, false, options_));
    }

    // Within a run of the calendar the work laid forward mostly ends as much later as it starts
    // later: the start moves by the room, tighter where the work leaves some and looser where it
    // misses. A start whose room is that of the one before lies in the same gap, where every
    // start lays the work from the gap's end: a second of work laid from there in the way of
    // the move reaches the working time beyond the gap. Once a kept and a missed start are known,
    // a move that leaves the span between them halves it instead: where a run changes
    // efficiency, the work laid from a later start may end earlier.
    TDateTime NextStart(TDateTime start, double room, bool inGap) const {
        const bool bracketed = kept_ && missed_;
        if (inGap && !bracketed)
            return tighter_ * room > 0
                       ? resource_.CalcEndWithStartTimeAndPeriod(start, OneSecond, 0, false,
                                                                 options_)
                       : resource_.CalcStartWithEndTimeAndPeriod(start, OneSecond, 0,
                                                                 {.timeIsEndTime = true}, options_);
        const TDateTime moved = start + tighter_ * room;
        if (!bracketed || (tighter_ * (moved - *kept_) > 0 && tighter_ * (*missed_ - moved) > 0))
            return moved;
        return (*kept_ + *missed_) / 2;
    }

    TviewerDataRessource& resource_;
    TDateTime end_;
    double processing_;
    double setup_;
    double tighter_;
    bool latest_; // searches on from a kept start for the latest one (notAfter)
    const TviewerLayoutOptions& options_;
    TDateTime startBound_;
    std::optional<TDateTime> kept_;   // the tightest start found that keeps the side
    std::optional<TDateTime> missed_; // the loosest start found, tighter than kept_, that misses
};

} // namespace

std::optional<TDateTime> StartCheckedForward(TviewerDataRessource* resource, TDateTime end,
                                             double processing, double setup,
                                             TviewerForwardEnd keep,
                                             const TviewerLayoutOptions& options,
                                             TDateTime startBound) {
    if (!resource)
        return WithinBound(end - setup - processing, Tighter(keep), startBound);
    return TStartSearch(*resource, end, processing, setup, keep, options, startBound).Run();
}

TDateTime AddTimeByMode(TviewerDataRessource* resource, TviewerCalcTimeMode mode, TDateTime start,
                        double period, const TviewerLayoutOptions& options) {
    switch (mode) {
    case TviewerCalcTimeMode::vctWorkingDays:
        return AddTLTime(start, period);
    case TviewerCalcTimeMode::vctShift:
        return period >= 0 ? EndOfWork(resource, start, period, 0, options)
                           : StartOfWork(resource, start, -period, 0, options);
    case TviewerCalcTimeMode::vctCalendar:
        break;
    }
    return start + period;
}

TDateTime SubtractTimeByMode(TviewerDataRessource* resource, TviewerCalcTimeMode mode,
                             TDateTime end, double period, const TviewerLayoutOptions& options) {
    if (mode == TviewerCalcTimeMode::vctWorkingDays)
        return SubtractTLTime(end, period);
    return AddTimeByMode(resource, mode, end, -period, options);
}

TDateTime CalcEndOfWorkOnResource(TviewerDataRessource* resource, TDateTime start, double length,
                                  const TviewerLayoutOptions& options) {
    if (length <= 0)
        return start;
    return LaidWorkBound(resource, start, 0, length, {}, options);
}

// The calendar queries of a resource: whether and until when it works, its capacity units at
// an instant, the bounds of its working day, the pauses in a span, its load in a window, and
// the redistribution of a day's volume or working time between resources.
#include "data/calendar/dataCalendarReader.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// An efficiency to divide by: 0 (or less) counts as the neutral 100 %, so that a load never
// becomes infinite.
double Ratio(double efficiency) {
    return efficiency > 0 ? efficiency : 100;
}

// --- The calendar at an instant -----------------------------------------------------------

// The states of the plans that govern the resource (GetWorkPeriode), each cut to the span in
// which its plan governs, read one after the other moving forward over the ordinary shifts:
// a walk over a day, which changes nothing while it reads. bufferCurrentPeriode keeps the span;
// each read moves on over the plan's table that the last one kept.
class TForwardPlanStates {
public:
    explicit TForwardPlanStates(TviewerDataRessource& resource) : resource_(resource) {}

    const TviewerPeriodeState& At(TDateTime t) {
        resource_.Perioden.WalkedStateAt(t, true, resource_.bufferCurrentPeriode, false, table_,
                                         state_);
        return state_;
    }

private:
    TviewerDataRessource& resource_;
    TPlanTableView table_;
    TviewerPeriodeState state_;
};

// A forward reader of the resource's calendar whose cursors are the resource's buffers.
TCalendarReader BufferedReader(TviewerDataRessource& resource, bool aUseDauertaktung) {
    return TCalendarReader(resource, aUseDauertaktung, true, resource.bufferNextRZindex,
                           resource.bufferNextBKindex);
}

// --- Dated capacity records ---------------------------------------------------------------

bool Holds(const TviewerDataTimeValue& record, TDateTime t) {
    return CompareDateTimeMillisecond(record.start, t) <= 0 &&
           CompareDateTimeMillisecond(t, record.stop) < 0;
}

// The cached record when it still stands at its index in the list; nullptr otherwise. Only
// addresses are compared: a record the list freed since is never read.
template <class T> T* StillListed(const TviewerDataTimeValueList& list, T* cached, int index) {
    const bool listed = cached && index >= 0 && index < list.Count() &&
                        static_cast<const void*>(list[index]) == static_cast<const void*>(cached);
    return listed ? cached : nullptr;
}

// The record at the instant, from the cache when it holds the instant, else by a halving
// search whose result becomes the cache.
template <class T>
T* RecordAt(const TviewerDataTimeValueList& list, T*& cached, int& cachedIndex, TDateTime t) {
    T* record = StillListed(list, cached, cachedIndex);
    if (record && Holds(*record, t))
        return record;
    cached = static_cast<T*>(list.GetElemByDate(t, cachedIndex));
    return cached;
}

// --- Operations ----------------------------------------------------------------------------

// An operation's share of a window's load.
struct TBusyShare {
    double processing = 0; // processing time inside the window, at the operation's rate
    double setup = 0;      // setup time inside the window
    double setupRatio = 100;
    double Load() const { return processing + setup * 100 / setupRatio; }
};

} // namespace

// --- Status -------------------------------------------------------------------------------

TviewerDataPeriode& TviewerDataRessource::GetWorkPeriode(TDateTime aSearchTime) const {
    return Perioden.WorkPeriodeAt(aSearchTime);
}

bool TviewerDataRessource::GetStatusByTime(TDateTime aSearchTime, TDateTime& oEndShift) {
    const TviewerCalendarStatus status = StatusAt(aSearchTime);
    oEndShift = status.end;
    return status.working;
}

TviewerCalendarStatus TviewerDataRessource::StatusAt(TDateTime aSearchTime) {
    const TCalendarPiece piece = BufferedReader(*this, false).StatusAt(aSearchTime);
    return {piece.active, piece.boundary, piece.standsUntil};
}

void TviewerDataRessource::ResetStatusPeriodBuffers() {
    bufferCurrentPeriode = TviewerPeriodeSpan();
    bufferPreviousPeriode = TviewerPeriodeSpan();
    bufferNextBKindex = -1;
    bufferNextRZindex = -1;
    lastAnzahl = nullptr;
    lastAnzahlIndex = -1;
    lastVolume = nullptr;
    lastVolumeIndex = -1;
}

// --- Capacity units -----------------------------------------------------------------------

int TviewerDataRessource::GetQuantityForTime(TDateTime searchTime) {
    if (capaType == TRessourceCapacityType::rctVolumeBased) {
        if (!volumeAsMultiCapa || Volumen.IsEmpty())
            return Anzahl;
        const TviewerDataVolume* volume =
            RecordAt(Volumen, lastVolume, lastVolumeIndex, searchTime);
        return volume ? static_cast<int>(std::nearbyint(volume->volume)) : Anzahl;
    }
    if (AnzahlListe.IsEmpty())
        return Anzahl;
    const TviewerDataCapa* capa = RecordAt(AnzahlListe, lastAnzahl, lastAnzahlIndex, searchTime);
    if (!capa) {
        // A record that begins with the day's first shift covers the day from its start.
        const TDateTime firstShift = GetEarliestShiftStartForDay(searchTime);
        if (firstShift > 0)
            capa = RecordAt(AnzahlListe, lastAnzahl, lastAnzahlIndex, firstShift);
    }
    return capa ? capa->Anzahl : Anzahl;
}

TDateTime TviewerDataRessource::GetEndOfCurrentQuantity() const {
    const TviewerDataTimeValue* record =
        capaType == TRessourceCapacityType::rctVolumeBased
            ? static_cast<const TviewerDataTimeValue*>(
                  StillListed(Volumen, lastVolume, lastVolumeIndex))
            : StillListed(AnzahlListe, lastAnzahl, lastAnzahlIndex);
    return record ? record->stop : 0;
}

// --- The working day ----------------------------------------------------------------------

TDateTime TviewerDataRessource::GetEarliestShiftStartForDay(TDateTime searchDay) {
    const TDateTime day = DateOf(searchDay);
    TForwardPlanStates states(*this);
    for (TDateTime at = day;;) {
        const TviewerPeriodeState& state = states.At(at);
        if (state.aktiv && CompareDateTimeMillisecond(day, state.from) <= 0 &&
            CompareDateTimeMillisecond(state.from, day + 1) < 0)
            return state.from;
        if (CompareDateTimeMillisecond(state.till, day + 1) > 0)
            return 0;
        at = state.till;
    }
}

TDateTime TviewerDataRessource::GetLatestShiftEndForDay(TDateTime searchDay, TDateTime duration,
                                                        double percentDuration,
                                                        TDateTime aNewDayTime, TDateTime& PauseTime,
                                                        TDateTime& sumActiveTime) {
    return ShiftDayFrom(ShiftDayStart(searchDay, aNewDayTime), LooksBack(duration, percentDuration))
        .LatestShiftEnd(duration, percentDuration, PauseTime, sumActiveTime);
}

TDateTime TviewerDataRessource::ShiftDayStart(TDateTime searchDay, TDateTime aNewDayTime) {
    return DateOf(searchDay) + TimeOf(aNewDayTime);
}

TviewerShiftDay TviewerDataRessource::ShiftDayFrom(TDateTime dayStart, bool withPauses) {
    const TDateTime dayEnd = dayStart + 1;
    TviewerShiftDay day;
    TForwardPlanStates states(*this);
    for (TDateTime at = dayStart;;) {
        const TviewerPeriodeState& state = states.At(at);
        if (state.aktiv && CompareDateTimeMillisecond(state.till, dayEnd) <= 0) {
            day.activeTime += state.till - state.from;
            day.lastEnd = std::max(day.lastEnd, state.till);
        }
        if (withPauses && state.pause)
            day.pauses.push_back({state.from, state.till});
        if (CompareDateTimeMillisecond(state.till, dayEnd) > 0)
            return day;
        at = state.till;
    }
}

TDateTime TviewerShiftDay::LatestShiftEnd(TDateTime duration, double percentDuration,
                                          TDateTime& PauseTime, TDateTime& sumActiveTime) const {
    PauseTime = 0;
    sumActiveTime = activeTime;
    if (percentDuration != 0)
        duration = percentDuration / 100 * activeTime;
    if (duration < 0) {
        for (auto pause = pauses.rbegin(); pause != pauses.rend(); ++pause) {
            if (CompareDateTimeMillisecond(pause->till, lastEnd + duration) <= 0)
                continue;
            const TDateTime length = pause->till - pause->from;
            PauseTime += length;
            duration -= length;
        }
    }
    return lastEnd;
}

// The walk counts only the part of a pause on its own side of the start; a walk of no length
// meets no pause.
TDateTime TviewerDataRessource::GetPauseTime(TDateTime aStartSearch, TDateTime aDuration) {
    if (aDuration == 0)
        return 0;
    const bool forward = aDuration > 0;
    TviewerDataPeriode& plan = GetWorkPeriode(aStartSearch);
    TDateTime pauseTime = 0;
    TDateTime span = aDuration;
    for (TDateTime at = aStartSearch;;) {
        const TviewerPeriodeState state = plan.StateAt(at, forward);
        if (state.pause) {
            const TDateTime length = forward ? state.till - std::max(state.from, aStartSearch)
                                             : state.from - std::min(state.till, aStartSearch);
            pauseTime += length;
            span += length;
        }
        const TDateTime target = aStartSearch + span;
        const TDateTime next = forward ? state.till : state.from;
        const bool reached = forward ? CompareDateTimeMillisecond(next, target) >= 0
                                     : CompareDateTimeMillisecond(next, target) <= 0;
        // A state that does not lead on (before the first plan's validity) ends the walk.
        if (reached || (forward ? next <= at : next >= at))
            return pauseTime;
        at = next;
    }
}

// --- Load in a window ---------------------------------------------------------------------

TDateTime TviewerDataRessource::CalcAnalysisBusyTime(TDateTime calcStart, TDateTime calcStop,
                                                     TDateTime& busy_tr, int& StartIndex,
                                                     double& usedVolume, TDateTime& busyFV,
                                                     TDateTime& busyOffer,
                                                     const TConfigValues& settings) {
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    busy_tr = 0;
    usedVolume = 0;
    busyFV = 0;
    busyOffer = 0;
    double busy = 0;
    int firstCounted = -1;
    const bool volumeBased = capaType == TRessourceCapacityType::rctVolumeBased;
    int index = std::max(StartIndex, 0);
    while (index < AGs_.count() && AGs_[index]->resultEndTime < calcStart)
        ++index;
    // Every operation before this one ends before the window, so before every later window.
    const int skippedTo = index;
    for (; index < AGs_.count() && AGs_[index]->StartIst < calcStop; ++index) {
        TviewerDataAG& operation = *AGs_[index];
        const double rate = Ratio(operation.usedLeistungsgrad);
        // The operation's span; in its corridor its processing lies in the middle of it.
        const bool inCorridor = operation.hasCorridor && settings.analyseUseKorridor;
        const double processing = inCorridor ? operation.Seldom().t_e_inKorridor : operation.t_e;
        const double fullSetup = inCorridor ? 0 : operation.t_r;
        const TDateTime spanStart =
            inCorridor ? (operation.StartIst + operation.resultEndTime - processing) / 2
                       : operation.StartIst;
        const TDateTime spanEnd = inCorridor ? spanStart + processing : operation.resultEndTime;
        if (spanEnd <= calcStart)
            continue;
        if (firstCounted < 0)
            firstCounted = index;

        // The working time of the span outside the window, as the operation's layout counts it:
        // setup is laid first, so the part before the window uses up setup before processing,
        // the part after it the reverse.
        const double setupRate = layout.ratioSetup ? 100 : rate;
        double setup = fullSetup;
        double outside = 0;
        if (spanStart < calcStart) {
            const double before =
                operation.NetWorkingTime(this, spanStart, calcStart, true, layout);
            if (before * 100 / setupRate > setup) {
                outside = (before * 100 / setupRate - setup) * setupRate / 100;
                setup = 0;
            } else {
                setup -= before * 100 / setupRate;
            }
        }
        if (spanEnd > calcStop)
            outside += operation.NetWorkingTime(this, calcStop, spanEnd, true, layout);
        if (outside > processing) {
            setup = std::max(0.0, setup - (outside - processing) * 100 / setupRate);
            outside = processing;
        }

        TBusyShare share;
        share.processing = (processing - outside) * 100 / rate;
        share.setup = setup;
        share.setupRatio = layout.ratioSetup ? rate : 100;
        if (volumeBased && volumeAsMultiCapa) {
            share.processing *= operation.TimingExtras().VolumeNeed;
            share.setup *= operation.TimingExtras().VolumeNeed;
        } else if (operation.dauertaktungAktiv && processing > 0) {
            share.processing = operation.TimingExtras().VolumeNeed / processing * share.processing;
            share.setup = 0;
        }
        if (isPerson && !operation.SetupData().setupSubAGlist.IsEmpty()) {
            // A setup person carries the setup only, every other person the processing only.
            if (operation.IsSetupPersonResource(this))
                share.processing = 0;
            else
                share.setup = 0;
        }

        busy += share.Load();
        busy_tr += share.setup;
        if (const TviewerDataAuftrag* order = operation.Auftrag(); order && order->isOffer)
            busyOffer += share.Load();
        else if (!order || !order->istBA)
            busyFV += share.Load();

        if (!volumeBased)
            continue;
        if (volumeAsMultiCapa) {
            usedVolume += operation.TimingExtras().VolumeNeed;
        } else if (settings.analyseVolumeMode == TviewerAnalyseVolumeMode::vavVolumeAtStart) {
            if (operation.StartIst >= calcStart)
                usedVolume += operation.TimingExtras().VolumeNeed;
        } else if (processing + fullSetup > 0) {
            const double whole = processing * 100 / rate + fullSetup * 100 / share.setupRatio;
            usedVolume += operation.TimingExtras().VolumeNeed * share.Load() / whole;
        }
    }
    StartIndex = firstCounted >= 0 ? firstCounted : skippedTo;
    return busy;
}

// --- Redistribution -----------------------------------------------------------------------

void TviewerDataRessource::RedistributeVolumeFrom(
    TDateTime searchDay, const TviewerDataRedistributeValueList& sourceList) {
    const TDateTime day = DateOf(searchDay);
    // A new record for the day with the volume and efficiency of the one it replaces.
    const auto setDayVolume = [day](TviewerDataRessource& resource, double volume,
                                    double efficiency) {
        auto* record = static_cast<TviewerDataVolume*>(resource.Volumen.InsertNewElemForDay(day));
        record->volume = volume;
        record->leistungsgrad = efficiency;
    };
    double sum = 0;
    for (const TviewerDataRedistributeValue* line : sourceList) {
        TviewerDataRessource* source = line->sourceRes;
        const TviewerDataVolume* old = source ? source->Volumen.GetVolumeByDate(day) : nullptr;
        if (!old)
            continue;
        setDayVolume(*source, old->volume + line->Diff, old->leistungsgrad);
        sum += line->Diff;
    }
    if (sum == 0)
        return;
    const TviewerDataVolume* own = Volumen.GetVolumeByDate(day);
    setDayVolume(*this, (own ? own->volume : 0) - sum, own ? own->leistungsgrad : 100);
}

void TviewerDataRessource::RedistributeActiveTimeFrom(
    TDateTime searchDay, const TviewerDataRedistributeValueList& sourceList) {
    const TDateTime day = DateOf(searchDay);
    double sum = 0;
    for (const TviewerDataRedistributeValue* line : sourceList) {
        if (!line->sourceRes)
            continue;
        line->sourceRes->ZuAbSchlaege.ChangeZuAbschlagForDay(day, line->Diff);
        sum += line->Diff;
    }
    if (sum != 0)
        ZuAbSchlaege.ChangeZuAbschlagForDay(day, -sum);
}

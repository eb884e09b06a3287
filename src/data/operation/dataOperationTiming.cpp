// An operation's timing over its resource's calendar: the layout of setup and processing into
// positions (forward, backward, or as a net working-time query), the layout that ignores
// shifts, the transport, lay and waiting times that follow an operation, and continuous
// cycling.
#include "data/base/dataWorkdays.h"
#include "data/calendar/dataLayoutWalk.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Whether a net-mode query counts at the efficiency in force.
bool NetAtEfficiency(const TviewerLayoutArgs& args) {
    return args.calcUseLeistungsgrad && !args.aNeverUseEfficency;
}

// The efficiency of the layout that ignores shifts: the shift's at t0 when it has one or there
// is no resource, else the resource's; 0 counts as 100. Plans count as valid at both ends of
// their validity.
double IgnoreShiftEfficiency(TviewerDataRessource* resource, TviewerData* data, TDateTime t0) {
    TviewerDataPeriode* plan = nullptr;
    if (resource) {
        for (int i = 0; i < resource->Perioden.Count() && !plan; ++i) {
            TviewerDataPeriode* candidate = resource->Perioden.Item(i);
            if (CompareDateTimeMillisecond(candidate->validFrom, t0) <= 0 &&
                CompareDateTimeMillisecond(t0, candidate->validTill) <= 0)
                plan = candidate;
        }
        if (!plan)
            plan = &resource->Perioden.FallbackPeriode();
    } else if (data && data->Perioden) {
        plan = data->Perioden->standardPeriode.get();
    }
    if (!plan)
        return 100;
    const TviewerPeriodeState state = plan->StateAt(t0, true);
    const double efficiency =
        state.leistungsgradSet || !resource ? state.leistungsgrad : resource->Leistungsgrad;
    return efficiency != 0 ? efficiency : 100; // 0 would never end the work
}

// The operation's setup and processing laid from start over a calendar: in its continuous cycle
// where it runs in one, and without setup positions when it is subcontracted.
TLayoutWork OperationLayoutWork(const TviewerDataAG& operation, TDateTime start, double setup,
                                double processing) {
    TLayoutWork work;
    work.data = operation.OwnerData();
    work.start = start;
    work.setup = setup;
    work.processing = processing;
    work.continuousCycle = operation.dauertaktungAktiv;
    work.subcontracted = operation.IsSubcontractOperation();
    return work;
}

// How long setup and processing take when laid straight through non-working time at the
// efficiency: the setup at its own length unless options stretch it like the processing.
struct TStraightLengths {
    double setup;
    double processing;
};
TStraightLengths StraightLengths(double setup, double processing, double efficiency,
                                 const TviewerLayoutOptions& options) {
    return {options.ratioSetup ? setup * 100 / efficiency : setup, processing * 100 / efficiency};
}

// The resource a follow-on time of the operation counts on in the mode: aUseRes, else its main
// resource. Only the shift mode reads a calendar, so in the other modes the operation's
// resource list is not looked at (nullptr).
TviewerDataRessource* ResourceOfMode(const TviewerDataAG& ag, TviewerCalcTimeMode mode,
                                     TviewerDataRessource* aUseRes) {
    if (mode != TviewerCalcTimeMode::vctShift)
        return nullptr;
    return aUseRes ? aUseRes : ag.MainResource();
}

} // namespace

// --- Layout -------------------------------------------------------------------------------

TviewerLayoutOptions TviewerLayoutOptions::FromSettings(const TviewerSimulationSettings& settings) {
    return {.ratioSetup = settings.simOpRatioSetup,
            .removeShortBeginEnd = settings.simRemoveShortBeginEnd,
            .shortEndDays = settings.simShortEndDays,
            .removeInactiveBeginEnd = settings.simRemoveInactiveBeginEnd,
            .fixShiftIgnore = settings.simFixShiftIgnore};
}

TDateTime TviewerDataAG::PreparePositionList(TDateTime setStop,
                                             const TviewerLayoutOptions& options) {
    return PreparePositionList(
        TviewerLayoutArgs{.Ressource = MainResource(), .setStop = setStop, .options = options});
}

void TviewerDataAG::LayAgainWhereItWas(TDateTime start, TDateTime end,
                                       const TviewerLayoutOptions& options) {
    StartIst = start;
    const TDateTime forwardEnd = PreparePositionList(0, options);
    if (end <= start || std::abs(forwardEnd - end) <= OneSecond)
        return;
    // Laid back to its end, a run counts at the efficiency of its last piece.
    PreparePositionList(end, options);
    if (forwardEnd < end && std::abs(StartIst - start) > OneSecond) {
        // Not laid back to its end before either: as laid forward from its start.
        StartIst = start;
        PreparePositionList(0, options);
    }
}

TDateTime TviewerDataAG::PreparePositionList(const TviewerLayoutArgs& args) {
    const TviewerLayoutOptions& options = args.options;
    if (args.NetMode())
        return NetWorkingTime(args.Ressource, args.calcNettoStart, args.calcNettoStop,
                              NetAtEfficiency(args), options);
    const TDateTime result = IgnoresShifts(options)
                                 ? CalcIgnoreShiftPositions(args.Ressource, args.setStop, options)
                                 : CalcPositionList(args);
    resultEndTimeTL = CalcEndOfTL(0, nullptr, options);
    const double tearDown = Seldom().Abruestzeit;
    if (SchichtplanTDzeit && args.Ressource && tearDown > 0)
        resultEndTimeTD = args.Ressource->CalcEndWithStartTimeAndPeriod(resultEndTime, 0, tearDown,
                                                                        true, options);
    else
        resultEndTimeTD = resultEndTime + tearDown;
    return result;
}

double TviewerDataAG::CalcPositionList(const TviewerLayoutArgs& args) {
    if (args.NetMode())
        return WorkingTimeOnCalendar(
            OwnerData(), args.Ressource, args.calcNettoStart, args.calcNettoStop,
            {.continuousCycle = dauertaktungAktiv, .useEfficiency = NetAtEfficiency(args)});
    const TLayoutResult laid = LayOutWork(OperationLayoutWork(*this, StartIst, t_r, t_e), args);
    Positions.Assign(laid.positions);
    StartIst = laid.start;
    resultEndTime = laid.end;
    if (!laid.positions.empty())
        StopSoll = laid.end;
    SetResultSetupEndTime(laid.setupEnd);
    if (laid.usedLeistungsgrad)
        usedLeistungsgrad = *laid.usedLeistungsgrad;
    if (t_r == 0)
        SetResultSetupEndTime(StartIst);
    return args.setStop == 0 ? resultEndTime : StartIst;
}

double TviewerDataAG::NetWorkingTime(TviewerDataRessource* Ressource, TDateTime from,
                                     TDateTime till, bool calcUseLeistungsgrad,
                                     const TviewerLayoutOptions& options) const {
    if (!IgnoresShifts(options))
        return WorkingTimeOnCalendar(
            OwnerData(), Ressource, from, till,
            {.continuousCycle = dauertaktungAktiv, .useEfficiency = calcUseLeistungsgrad});
    if (till <= from)
        return 0;
    // Laid straight through: all time works, at the efficiency of the shift at the start.
    const double efficiency =
        calcUseLeistungsgrad ? IgnoreShiftEfficiency(Ressource, OwnerData(), from) : 100;
    return (till - from) * efficiency / 100;
}

bool TviewerDataAG::IgnoresShifts(const TviewerLayoutOptions& options) const {
    const TviewerDataAuftrag* order = Auftrag();
    if (ignoreShifts || (order && order->ignoreShifts))
        return true;
    switch (options.fixShiftIgnore) {
    case TviewerFixShiftIgnore::fsiAG:
        return Fixiert;
    case TviewerFixShiftIgnore::fsiOrder:
        return order && order->fixiert;
    case TviewerFixShiftIgnore::fsiNever:
        break;
    }
    return false;
}

TDateTime TviewerDataAG::CalcIgnoreShiftPositions(TviewerDataRessource* Ressource,
                                                  TDateTime setStop,
                                                  const TviewerLayoutOptions& options) {
    const TDateTime t0 = setStop != 0 ? setStop : StartIst;
    Positions.Clear();
    const auto [setupLength, processingLength] =
        StraightLengths(t_r, t_e, IgnoreShiftEfficiency(Ressource, OwnerData(), t0), options);
    const bool setupFlag = !IsSubcontractOperation();
    const auto position = [&](TDateTime from, TDateTime till, bool setup) {
        return TviewerDataAGPosition{
            .leftTime = from, .rightTime = till, .active = true, .setUp = setup && setupFlag};
    };
    if (setStop == 0) {
        TDateTime at = StartIst;
        if (t_r > 0) {
            Positions.Add(position(at, at + setupLength, true));
            at += setupLength;
        }
        SetResultSetupEndTime(at);
        if (t_e > 0) {
            Positions.Add(position(at, at + processingLength, false));
            at += processingLength;
        }
        resultEndTime = at;
        return at;
    }
    TDateTime at = setStop;
    if (t_e > 0) {
        Positions.Add(position(at - processingLength, at, false));
        at -= processingLength;
    }
    SetResultSetupEndTime(at);
    if (t_r > 0) {
        Positions.Insert(0, position(at - setupLength, at, true));
        at -= setupLength;
    }
    return at;
}

TDateTime TviewerDataAG::EndLaidAsItRuns(TDateTime from, double setup, double processing,
                                         const TviewerLayoutOptions& options) const {
    if (IgnoresShifts(options)) {
        const TStraightLengths lengths = StraightLengths(
            setup, processing, IgnoreShiftEfficiency(MainResource(), OwnerData(), from), options);
        return from + lengths.setup + lengths.processing;
    }
    return LayOutWork(OperationLayoutWork(*this, from, setup, processing),
                      {.Ressource = MainResource(), .options = options})
        .end;
}

// --- Follow-on times ----------------------------------------------------------------------

TDateTime TviewerDataAG::CalcEndOfTL(TDateTime aStartCalc, TviewerDataRessource* aUseRes,
                                     const TviewerLayoutOptions& options) {
    const TDateTime start = aStartCalc != 0 ? aStartCalc : resultEndTime;
    const TDateTime layShare = Seldom().TLAnteilLiegezeit;
    TDateTime end = start;
    if (layShare > 0)
        end = AddTimeByMode(ResourceOfMode(*this, ZeitmodusLiegezeit, aUseRes), ZeitmodusLiegezeit,
                            end, layShare, options);
    end = AddTimeByMode(ResourceOfMode(*this, ZeitmodusTransportzeit, aUseRes),
                        ZeitmodusTransportzeit, end, TransportLiegezeit - layShare, options);
    if (start == resultEndTime)
        resultEndTimeTL = end;
    return end;
}

TDateTime TviewerDataAG::CalcStartOfTL(TDateTime aEndCalc, TviewerDataRessource* aUseRes,
                                       const TviewerLayoutOptions& options) {
    const TDateTime layShare = Seldom().TLAnteilLiegezeit;
    TDateTime start = SubtractTimeByMode(
        ResourceOfMode(*this, ZeitmodusTransportzeit, aUseRes), ZeitmodusTransportzeit,
        aEndCalc != 0 ? aEndCalc : resultEndTimeTL, TransportLiegezeit - layShare, options);
    if (layShare > 0)
        start = SubtractTimeByMode(ResourceOfMode(*this, ZeitmodusLiegezeit, aUseRes),
                                   ZeitmodusLiegezeit, start, layShare, options);
    return start;
}

TDateTime TviewerDataAG::CalcEndOfWaitTime(TDateTime aStartCalc, TviewerDataRessource* aUseRes,
                                           const TviewerLayoutOptions& options) {
    return AddTimeByMode(ResourceOfMode(*this, ZeitmodusWartezeit, aUseRes), ZeitmodusWartezeit,
                         aStartCalc, TimingExtras().Wartezeit, options);
}

TDateTime TviewerDataAG::CalcStartOfWaitTime(TDateTime aEndCalc, TviewerDataRessource* aUseRes,
                                             const TviewerLayoutOptions& options) {
    return SubtractTimeByMode(ResourceOfMode(*this, ZeitmodusWartezeit, aUseRes),
                              ZeitmodusWartezeit, aEndCalc != 0 ? aEndCalc : StartIst,
                              TimingExtras().Wartezeit, options);
}

double TviewerDataAG::PercentByTime(TDateTime divideTime) const {
    double total = 0;
    double done = 0;
    for (const TviewerDataAGPosition* position : Positions) {
        if (!position->active || position->setUp)
            continue;
        total += position->rightTime - position->leftTime;
        if (position->leftTime < divideTime)
            done += std::min(divideTime, position->rightTime) - position->leftTime;
    }
    return total > 0 ? done / total * 100 : 0;
}

// --- Continuous cycling -------------------------------------------------------------------

// The setup and processing time are kept as VolumeNeed (their sum) and dauertaktungOrigTr (the
// setup in force), the setup before any matrix change in dauertaktungOrigTrOriginal, so that
// switching off gives back all three as they were.
void TviewerDataAG::DauertaktungActivate(const TConfigValues& settings) {
    if (!dauertaktungData || Seldom().dauertaktungZeit <= 0) {
        dauertaktungData = false;
        return;
    }
    if (dauertaktungAktiv)
        return;
    TviewerDataAGSeldom& cycling = EditSeldom();
    cycling.dauertaktungOrigTr = t_r;
    cycling.dauertaktungOrigTrOriginal = t_r_original;
    SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, t_r + t_e);
    t_r = t_r_original = 0;
    t_e = cycling.dauertaktungZeit;
    dauertaktungOrigZeitmodusWartezeit = ZeitmodusWartezeit;
    dauertaktungOrigZeitmodusLiegezeit = ZeitmodusLiegezeit;
    dauertaktungOrigZeitmodusTransportzeit = ZeitmodusTransportzeit;
    ZeitmodusWartezeit = ZeitmodusLiegezeit = ZeitmodusTransportzeit =
        TviewerCalcTimeMode::vctCalendar;
    dauertaktungAktiv = true;
    StartIst = DateOf(StartIst);
    PreparePositionList(0, TviewerLayoutOptions::FromSettings(settings));
}

void TviewerDataAG::DauertaktungDeactivate(const TConfigValues& settings) {
    if (!dauertaktungAktiv)
        return;
    dauertaktungAktiv = false;
    t_r = Seldom().dauertaktungOrigTr;
    t_r_original = Seldom().dauertaktungOrigTrOriginal;
    t_e = TimingExtras().VolumeNeed - t_r;
    SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, 0);
    ZeitmodusWartezeit = dauertaktungOrigZeitmodusWartezeit;
    ZeitmodusLiegezeit = dauertaktungOrigZeitmodusLiegezeit;
    ZeitmodusTransportzeit = dauertaktungOrigZeitmodusTransportzeit;
    PreparePositionList(0, TviewerLayoutOptions::FromSettings(settings));
}

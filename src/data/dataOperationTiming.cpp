// An operation's timing over its resource's calendar: the layout of setup and processing into
// positions (forward, backward, or as a net working-time query), the layout that ignores
// shifts, and the transport, lay and waiting times that follow an operation.
#include "data/data.h"
#include "data/dataCalendarReader.h"
#include "data/dataMaster.h"
#include "data/dataOperation.h"
#include "data/dataOrder.h"
#include "data/dataResource.h"
#include "data/dataWorkdays.h"
#include "foundation/config.h"
#include "foundation/helpFunctions.h"
#include "foundation/log.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Remaining setup or processing time counts as used up at or below this (about a second).
constexpr double UsedUp = 1.1574E-5;
// A calendar that gives no working time within this many days of the start ends the walk.
constexpr double WalkHorizonDays = 3653;

int CompareMs(TDateTime a, TDateTime b) {
    return CompareDateTimeMillisecond(a, b);
}

TviewerData* DataOf(const TviewerDataRessource* resource) {
    return resource ? resource->OwnerData() : nullptr;
}

TviewerDataRessource* MainResourceOf(const TviewerDataAG& operation) {
    return operation.RessourceMaschine.isEmpty() ? nullptr : operation.RessourceMaschine.first();
}

bool WalkBeyond(TDateTime g, TDateTime limit, bool forward) {
    return forward ? CompareMs(g, limit) > 0 : CompareMs(g, limit) < 0;
}

void WarnCalendarNeverActive(const TviewerDataRessource* resource, TDateTime from) {
    viewerLog().AddMessageWarn(
        QStringLiteral("Kalender ohne Arbeitszeit: %1 ab %2")
            .arg(resource ? resource->originalID : QString(), DateTimeToTimestamp(from)),
        TviewerLogComponent::vlcSim);
}

enum class TPhase { setup, processing };

// A run of consecutive pieces of the same kind and phase: one position of the layout.
struct TRun {
    TDateTime start = 0;
    bool active = false;
    bool pause = false;
    double efficiency = 100; // of the run's first piece; never 0 when active
    TPhase phase = TPhase::processing;
};

// The calendar layout of one operation. Forward the setup is laid before the processing,
// backward the processing before (earlier than its end) the setup; in net mode only working
// time is summed up to calcNettoStop. A run is counted at the efficiency of its first piece.
class TLayoutWalk {
public:
    // The initialisers build on one another: start_ needs net_, and calendar_ needs forward_, so
    // the order of the fields at the end of the class must stay as it is. A set stop turns the
    // walk backward and rules out net mode, even when both net times are given.
    TLayoutWalk(TviewerDataAG& operation, const TviewerLayoutArgs& args)
        : op_(operation), args_(args),
          net_(args.setStop == 0 && args.calcNettoStart != 0 && args.calcNettoStop != 0),
          forward_(args.setStop == 0), start_(args.setStop != 0 ? args.setStop
                                              : net_            ? args.calcNettoStart
                                                                : op_.StartIst),
          calendar_(args.Ressource,
                    operation.dauertaktungAktiv && DataOf(args.Ressource) &&
                        DataOf(args.Ressource)->dauertaktungIntervals,
                    forward_),
          setup_(net_ ? 0 : operation.t_r), processing_(operation.t_e),
          subcontracted_(dynamic_cast<TviewerDataAGLohnfertigung*>(&operation) != nullptr) {}

    double Run() {
        efficiencyInForce_ = calendar_.PlanEfficiencyAt(start_);
        // A phase without any amount is not entered first; it would otherwise get a position of
        // zero length, or an inactive stretch at the start would be laid under the wrong phase.
        TPhase phase = forward_ ? (setup_ > 0 ? TPhase::setup : TPhase::processing)
                                : (processing_ > 0 ? TPhase::processing : TPhase::setup);
        TDateTime at = start_; // where the current piece begins
        TDateTime boundary = StartRun(start_, phase);
        const TDateTime horizon = start_ + (forward_ ? WalkHorizonDays : -WalkHorizonDays);
        while (!Finished()) {
            // The net stop is tested first, so that a piece reaching past it is counted just up to
            // the stop: from 08:00 to 10:00 in a shift ending at 16:00, two hours at 100 per cent.
            if (net_ && CompareMs(boundary, args_.calcNettoStop) >= 0) {
                Close(args_.calcNettoStop);
                break;
            }
            // A boundary that does not move on would keep the loop spinning, so it ends the walk
            // just like the horizon. The open run is then dropped, and what was laid or summed
            // before it is the result.
            if (WalkBeyond(boundary, horizon, forward_) || !WalkBeyond(boundary, at, forward_)) {
                WarnCalendarNeverActive(args_.Ressource, start_);
                break;
            }
            // Inactive runs consume nothing, so a phase can end in an active run only. Afterwards
            // the piece is read again from the phase's end, because the rest of the same shift
            // belongs to the next phase.
            if (!net_ && run_.active && PhaseEndsBy(boundary)) {
                at = run_.start;
                boundary = calendar_.PieceAt(at).boundary;
                continue;
            }
            at = boundary;
            const TCalendarPiece next = calendar_.PieceAt(at);
            if (next.active != run_.active) {
                Close(at);
                boundary = StartRun(at, run_.phase, next);
            } else {
                // The new efficiency is noted for the next run, while the open one keeps its own.
                // A shift going from 100 to 50 per cent without a gap is counted at 100
                // throughout, unless a change of phase begins a new run in it.
                TakeEfficiency(next);
                boundary = next.boundary;
            }
        }
        return net_ ? netSum_ : Finish();
    }

private:
    bool Finished() const {
        if (net_)
            return CompareMs(run_.start, args_.calcNettoStop) >= 0;
        return setup_ <= UsedUp && processing_ <= UsedUp;
    }

    double Remaining() const { return run_.phase == TPhase::setup ? setup_ : processing_; }
    double& RemainingRef() { return run_.phase == TPhase::setup ? setup_ : processing_; }
    // The rate at which the run's phase consumes its amount, in per cent.
    double Rate() const {
        if (run_.phase == TPhase::setup && !Config->simOpRatioSetup)
            return 100;
        return run_.efficiency;
    }

    // An unset piece leaves the value alone, so an efficiency carries over breaks and shifts until
    // another piece sets one; inactive pieces can set it too.
    void TakeEfficiency(const TCalendarPiece& piece) {
        if (piece.efficiencySet)
            efficiencyInForce_ = piece.efficiency;
    }

    TDateTime StartRun(TDateTime at, TPhase phase) {
        return StartRun(at, phase, calendar_.PieceAt(at));
    }

    // Begins a run at the piece; returns the piece's boundary.
    TDateTime StartRun(TDateTime at, TPhase phase, const TCalendarPiece& piece) {
        TakeEfficiency(piece);
        double efficiency = args_.aNeverUseEfficency ? 100 : efficiencyInForce_;
        if (piece.active && efficiency <= 0)
            efficiency = applied_; // an active piece of efficiency 0 would never end the work
        run_ = {at, piece.active, piece.pause, efficiency, phase};
        return piece.boundary;
    }

    // When the active run's phase runs out before the boundary, lays the run up to that end,
    // switches the phase and begins the next run there.
    bool PhaseEndsBy(TDateTime boundary) {
        // Turns work into elapsed time: 0.125 days of processing at 50 per cent need 0.125 * 100 /
        // 50 = 0.25 days. Rate() cannot be 0 here, as StartRun replaces an efficiency of 0 or
        // below in active runs.
        const double length = Remaining() * 100 / Rate();
        const TDateTime end = run_.start + (forward_ ? length : -length);
        if (WalkBeyond(end, boundary, forward_))
            return false;
        Close(end);
        // Close has already subtracted the work, but rounding may leave a trace; the zero makes
        // sure that Finished sees the phase as done.
        RemainingRef() = 0;
        const TPhase next = forward_ ? TPhase::processing : TPhase::setup;
        // After the last phase no run begins: Close has moved the run's start to the end, and
        // Finished ends the loop. Where the phases meet, the point is the end of the setup in both
        // directions, as backward the processing begins there.
        if (run_.phase != next) {
            op_.resultSetupEndTime = end;
            StartRun(end, next);
        }
        return true;
    }

    // Lays the run [start, at] (backward [at, start]) and counts its working time.
    void Close(TDateTime at) {
        const double length = std::abs(at - run_.start);
        if (!net_) {
            TviewerDataAGPosition position;
            position.leftTime = std::min(at, run_.start);
            position.rightTime = std::max(at, run_.start);
            position.active = run_.active;
            position.pause = run_.pause;
            // Setup of a subcontracted operation is not marked as such, so PercentByTime counts it
            // with the processing.
            position.setUp = run_.phase == TPhase::setup && !subcontracted_;
            laid_.push_back(position);
        }
        if (run_.active) {
            if (net_)
                netSum_ += length * (args_.calcUseLeistungsgrad ? run_.efficiency : 100) / 100;
            else
                RemainingRef() -= length * Rate() / 100;
            op_.usedLeistungsgrad = applied_ = run_.efficiency;
        }
        run_.start = at;
    }

    // Trims the ends as the settings ask and stores the positions and the operation's times.
    double Finish() {
        if (!forward_)
            std::reverse(laid_.begin(), laid_.end());
        if (!args_.aNeverCutInactive)
            TrimEnds();
        op_.Positions.Clear();
        for (const TviewerDataAGPosition& position : laid_)
            op_.Positions.Add(std::make_unique<TviewerDataAGPosition>(position));
        double result;
        // Nothing was laid: there was no amount, or the walk gave up before a run was closed. The
        // operation then has no length, and StopSoll keeps its old value.
        if (laid_.empty()) {
            if (!forward_)
                op_.StartIst = args_.setStop;
            op_.resultEndTime = op_.StartIst;
            result = op_.resultEndTime;
        } else {
            // The times are read from the trimmed list, so a start at night moves to the beginning
            // of the shift when the inactive first position was cut.
            op_.resultEndTime = op_.StopSoll = laid_.back().rightTime;
            op_.StartIst = laid_.front().leftTime;
            result = forward_ ? op_.resultEndTime : op_.StartIst;
        }
        if (op_.t_r == 0)
            op_.resultSetupEndTime = op_.StartIst;
        return result;
    }

    // Short working ends go first, because that exposes the inactive position next to them to the
    // second step: five minutes, a night and a full shift shrink to the full shift if five minutes
    // are within simShortEndDays and both settings are on. The size tests keep at least one
    // position. The time cut off is not laid elsewhere.
    void TrimEnds() {
        const auto isShortActive = [](const TviewerDataAGPosition& p) {
            return p.active && p.rightTime - p.leftTime <= Config->simShortEndDays;
        };
        if (Config->simRemoveShortBeginEnd) {
            if (laid_.size() > 2 && isShortActive(laid_.front()) && !laid_[1].active)
                laid_.erase(laid_.begin());
            if (laid_.size() > 2 && isShortActive(laid_.back()) && !laid_[laid_.size() - 2].active)
                laid_.pop_back();
        }
        if (Config->simRemoveInactiveBeginEnd) {
            if (laid_.size() > 1 && !laid_.front().active)
                laid_.erase(laid_.begin());
            if (laid_.size() > 1 && !laid_.back().active)
                laid_.pop_back();
        }
    }

    TviewerDataAG& op_;
    const TviewerLayoutArgs& args_;
    const bool net_;
    const bool forward_;
    const TDateTime start_;
    TCalendarReader calendar_;
    // What is left of the setup and, below, of the processing, as work at 100 per cent; Close
    // reduces it by the work done, not by the elapsed time.
    double setup_;
    double processing_;
    const bool subcontracted_;
    double efficiencyInForce_ = 100;
    double applied_ = 100; // the last efficiency a working run was counted at
    double netSum_ = 0;
    TRun run_;
    std::vector<TviewerDataAGPosition> laid_; // in walk order
};

// The efficiency of the layout that ignores shifts: the shift's at t0 when it has one or there
// is no resource, else the resource's. Plans count as valid at both ends of their validity.
double IgnoreShiftEfficiency(TviewerDataRessource* resource, TviewerData* data, TDateTime t0) {
    TviewerDataPeriode* plan = nullptr;
    if (resource) {
        for (int i = 0; i < resource->Perioden.Count() && !plan; ++i) {
            TviewerDataPeriode* candidate = resource->Perioden.Item(i);
            if (CompareMs(candidate->validFrom, t0) <= 0 &&
                CompareMs(t0, candidate->validTill) <= 0)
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
    return state.leistungsgradSet || !resource ? state.leistungsgrad : resource->Leistungsgrad;
}

} // namespace

// Moves a time by an amount of working time, backward for a negative period; efficiency plays no
// part. Three hours from 16:00, with the shift ending at 17:00 and the next beginning at 08:00,
// lead to 10:00 the next day. A period of 0 returns the start unchanged, even outside working
// time.
TDateTime LayWorkingTime(TviewerDataRessource* resource, TDateTime start, double period) {
    const bool forward = period >= 0;
    TCalendarReader calendar(resource, false, forward);
    double remaining = std::abs(period);
    const TDateTime horizon = start + (forward ? WalkHorizonDays : -WalkHorizonDays);
    for (TDateTime at = start; remaining > 0;) {
        const TCalendarPiece piece = calendar.PieceAt(at);
        const TDateTime end = at + (forward ? remaining : -remaining);
        // A remainder that ends exactly on the boundary stays at the end of the shift and does not
        // jump to the next one.
        if (piece.active && !WalkBeyond(end, piece.boundary, forward))
            return end;
        if (piece.active)
            remaining -= std::abs(piece.boundary - at);
        if (WalkBeyond(piece.boundary, horizon, forward) ||
            !WalkBeyond(piece.boundary, at, forward)) {
            WarnCalendarNeverActive(resource, start);
            return piece.boundary;
        }
        at = piece.boundary;
    }
    return start;
}

// --- Layout -------------------------------------------------------------------------------

TDateTime TviewerDataAG::PreparePositionList(TDateTime setStop, bool aNeverUseEfficency) {
    TviewerLayoutArgs args;
    args.Ressource = MainResourceOf(*this);
    args.setStop = setStop;
    args.aNeverUseEfficency = aNeverUseEfficency;
    return PreparePositionList(args);
}

// The result is the end of a forward layout, the start of a backward one, or in net mode an amount
// of working time in days. The follow-on times come last because they begin at resultEndTime,
// which a layout may have changed.
TDateTime TviewerDataAG::PreparePositionList(const TviewerLayoutArgs& args) {
    TDateTime result;
    if (!IgnoresShifts())
        result = CalcPositionList(args);
    else if (args.setStop == 0 && args.calcNettoStart != 0 && args.calcNettoStop != 0)
        result = args.calcNettoStop - args.calcNettoStart; // no calendar: all time works
    else
        result = CalcIgnoreShiftPositions(args.Ressource, args.setStop);
    resultEndTimeTL = CalcEndOfTL(0, nullptr);
    // Abruestzeit begins at resultEndTime and not at resultEndTimeTL, so it runs side by side with
    // the transport and lay time.
    if (SchichtplanTDzeit && args.Ressource && Abruestzeit > 0)
        resultEndTimeTD = LayWorkingTime(args.Ressource, resultEndTime, Abruestzeit);
    else
        resultEndTimeTD = resultEndTime + Abruestzeit;
    return result;
}

double TviewerDataAG::CalcPositionList(const TviewerLayoutArgs& args) {
    return TLayoutWalk(*this, args).Run();
}

// A flag on the operation or on its order decides at once. Otherwise the setting can do the same
// for fixed operations or for operations of fixed orders; under fsiOrder an operation without an
// order keeps its shifts.
bool TviewerDataAG::IgnoresShifts() const {
    const TviewerDataAuftrag* order = Auftrag();
    if (ignoreShifts || (order && order->ignoreShifts))
        return true;
    switch (Config->simFixShiftIgnore) {
    case TviewerFixShiftIgnore::fsiAG:
        return Fixiert;
    case TviewerFixShiftIgnore::fsiOrder:
        return order && order->fixiert;
    case TviewerFixShiftIgnore::fsiNever:
        break;
    }
    return false;
}

// A phase becomes one unbroken active position, and a phase without time gets none. Processing of
// 0.2 days at 80 per cent takes 0.25 days. The efficiency is read once, at t0, and holds for the
// whole layout.
TDateTime TviewerDataAG::CalcIgnoreShiftPositions(TviewerDataRessource* Ressource,
                                                  TDateTime setStop) {
    const TDateTime t0 = setStop != 0 ? setStop : StartIst;
    Positions.Clear();
    double efficiency = IgnoreShiftEfficiency(Ressource, OwnerData(), t0);
    if (efficiency == 0)
        efficiency = 100;
    const double setupLength = Config->simOpRatioSetup ? t_r * 100 / efficiency : t_r;
    const double processingLength = t_e * 100 / efficiency;
    const bool setupFlag = dynamic_cast<TviewerDataAGLohnfertigung*>(this) == nullptr;
    const auto position = [&](TDateTime from, TDateTime till, bool setup) {
        auto laid = std::make_unique<TviewerDataAGPosition>();
        laid->leftTime = from;
        laid->rightTime = till;
        laid->active = true;
        laid->setUp = setup && setupFlag;
        return laid;
    };
    if (setStop == 0) {
        TDateTime at = StartIst;
        if (t_r > 0) {
            Positions.Add(position(at, at + setupLength, true));
            at += setupLength;
        }
        resultSetupEndTime = at;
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
    resultSetupEndTime = at;
    if (t_r > 0) {
        // Backward the setup is laid last but comes first in time; inserting it at the front keeps
        // Positions in time order.
        Positions.Insert(0, position(at - setupLength, at, true));
        at -= setupLength;
    }
    return at;
}

// --- Follow-on times ----------------------------------------------------------------------

TDateTime TviewerDataAG::CalcEndOfTL(TDateTime aStartCalc, TviewerDataRessource* aUseRes) {
    // TransportLiegezeit includes the lay share: of 5 with a share of 2, the 2 are added first in
    // the lay mode, then the other 3 in the transport mode.
    const TDateTime start = aStartCalc != 0 ? aStartCalc : resultEndTime;
    TviewerDataRessource* resource = aUseRes ? aUseRes : MainResourceOf(*this);
    TDateTime end = start;
    if (TLAnteilLiegezeit > 0)
        end = AddTimeByMode(resource, ZeitmodusLiegezeit, end, TLAnteilLiegezeit);
    end = AddTimeByMode(resource, ZeitmodusTransportzeit, end,
                        TransportLiegezeit - TLAnteilLiegezeit);
    // A calculation from the operation's own end is stored; a trial from another start leaves the
    // operation unchanged.
    if (start == resultEndTime)
        resultEndTimeTL = end;
    return end;
}

// Undoes the steps of CalcEndOfTL in reverse order, the transport part first and the lay share
// last, and stores nothing.
TDateTime TviewerDataAG::CalcStartOfTL(TDateTime aEndCalc, TviewerDataRessource* aUseRes) {
    TviewerDataRessource* resource = aUseRes ? aUseRes : MainResourceOf(*this);
    TDateTime start = SubtractTimeByMode(resource, ZeitmodusTransportzeit,
                                         aEndCalc != 0 ? aEndCalc : resultEndTimeTL,
                                         TransportLiegezeit - TLAnteilLiegezeit);
    if (TLAnteilLiegezeit > 0)
        start = SubtractTimeByMode(resource, ZeitmodusLiegezeit, start, TLAnteilLiegezeit);
    return start;
}

// A start of 0 is not replaced here, unlike the end in CalcStartOfWaitTime, so the caller has to
// pass a real time.
TDateTime TviewerDataAG::CalcEndOfWaitTime(TDateTime aStartCalc, TviewerDataRessource* aUseRes) {
    return AddTimeByMode(aUseRes ? aUseRes : MainResourceOf(*this), ZeitmodusWartezeit, aStartCalc,
                         Wartezeit);
}

TDateTime TviewerDataAG::CalcStartOfWaitTime(TDateTime aEndCalc, TviewerDataRessource* aUseRes) {
    return SubtractTimeByMode(aUseRes ? aUseRes : MainResourceOf(*this), ZeitmodusWartezeit,
                              aEndCalc != 0 ? aEndCalc : StartIst, Wartezeit);
}

// The share of processing time before divideTime, by elapsed time and without regard to
// efficiency. Positions from 08:00 to 12:00 and 13:00 to 17:00 divided at 14:00 give 5 of 8 hours,
// so 62.5. Without processing positions the result is 0.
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

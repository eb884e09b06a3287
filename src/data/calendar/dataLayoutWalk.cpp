#include "data/calendar/dataLayoutWalk.h"

#include "data/calendar/dataCalendarReader.h"
#include "data/data.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Remaining setup or processing time counts as used up at or below this (about a second).
constexpr double UsedUp = 1.1574E-5;
// A calendar that gives no working time within this many days of the start ends the walk.
constexpr double WalkHorizonDays = 3653;
// Room for the positions of most layouts (a shift or two with their pauses), made at once.
constexpr std::size_t UsualPositions = 8;

// The positions of the thread's layouts: each layout clears it and lays into it, so that its
// room is made once.
std::vector<TviewerDataAGPosition>& LayoutBuffer() {
    thread_local std::vector<TviewerDataAGPosition> buffer = [] {
        std::vector<TviewerDataAGPosition> made;
        made.reserve(UsualPositions);
        return made;
    }();
    buffer.clear();
    return buffer;
}

bool WalkBeyond(TDateTime g, TDateTime limit, bool forward) {
    return forward ? CompareDateTimeMillisecond(g, limit) > 0
                   : CompareDateTimeMillisecond(g, limit) < 0;
}

// The data set whose factory calendar and continuous-cycle switch apply: the resource's, else
// the operation's. Without a resource only the resource's exceptions drop out.
TviewerData* CalendarData(const TLayoutWork& work, const TviewerLayoutArgs& args) {
    return args.Ressource ? args.Ressource->OwnerData() : work.data;
}

bool ReadsContinuousCycle(const TLayoutWork& work, const TviewerLayoutArgs& args) {
    const TviewerData* data = CalendarData(work, args);
    return work.continuousCycle && data && data->dauertaktungIntervals;
}

void WarnCalendarNeverActive(const TviewerDataRessource* resource, TDateTime from) {
    const QString pattern = QStringLiteral("Kalender ohne Arbeitszeit: %1 ab %2");
    viewerLog().AddMessageWarn(
        pattern.arg(resource ? resource->originalID : QString(), DateTimeToTimestamp(from)),
        TviewerLogComponent::vlcSim, pattern);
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

// The walk over the calendar. Forward the setup is laid before the processing, backward the
// processing before (earlier than its end) the setup; in net mode only working time is summed
// up to the stop. A run is counted at the efficiency of its first piece.
class TLayoutWalk {
public:
    // The layout of the work (forward or backward by args.setStop) into the empty `positions`.
    TLayoutWalk(const TLayoutWork& work, const TviewerLayoutArgs& args,
                std::vector<TviewerDataAGPosition>& positions)
        : TLayoutWalk(work, args, false, args.setStop != 0 ? args.setStop : work.start,
                      &positions) {}

    // The net mode from args.calcNettoStart to args.calcNettoStop over the calendar the work
    // names; it lays none of it.
    TLayoutWalk(const TLayoutWork& netWork, const TviewerLayoutArgs& args)
        : TLayoutWalk(netWork, args, true, args.calcNettoStart, nullptr) {}

    TLayoutResult Lay() {
        Walk();
        return Finish();
    }

    double NetSum() {
        Walk();
        return netSum_;
    }

private:
    TLayoutWalk(const TLayoutWork& work, const TviewerLayoutArgs& args, bool net, TDateTime start,
                std::vector<TviewerDataAGPosition>* positions)
        : work_(work), args_(args), options_(args.options), net_(net),
          forward_(net || args.setStop == 0), start_(start),
          calendar_(Calendar(work, args, forward_)), setup_(net ? 0 : work.setup),
          processing_(work.processing), positions_(positions) {}

    // The resource's calendar with the resource's cursors into its entry lists, so that a walk
    // near the last one on the resource finds its first entries without a search of the lists.
    static TCalendarReader Calendar(const TLayoutWork& work, const TviewerLayoutArgs& args,
                                    bool forward) {
        if (args.Ressource)
            return TCalendarReader(*args.Ressource, ReadsContinuousCycle(work, args), forward,
                                   args.Ressource->bufferNextRZindex,
                                   args.Ressource->bufferNextBKindex, work.ownExceptions);
        return TCalendarReader(work.data, nullptr, ReadsContinuousCycle(work, args), forward);
    }

    void Walk() {
        // The piece at the start is read in the walk's direction: backward, the one that ends
        // at the stop. A first piece without efficiency of its own takes that of the layers
        // beneath it; those are read only then, as most pieces bring their own.
        const TCalendarPiece first = ReadPiece(start_);
        if (!first.efficiencySet)
            efficiencyInForce_ = calendar_.EfficiencyBeneath(start_);
        TPhase phase = forward_ ? (setup_ > 0 ? TPhase::setup : TPhase::processing)
                                : (processing_ > 0 ? TPhase::processing : TPhase::setup);
        TDateTime at = start_; // where the current piece begins
        TDateTime boundary = StartRun(start_, phase, first);
        // A net walk is bounded by its stop; a layout by the horizon.
        const TDateTime horizon = start_ + (forward_ ? WalkHorizonDays : -WalkHorizonDays);
        while (!Finished()) {
            if (net_ && CompareDateTimeMillisecond(boundary, args_.calcNettoStop) >= 0) {
                Close(args_.calcNettoStop);
                break;
            }
            if ((!net_ && WalkBeyond(boundary, horizon, forward_)) ||
                !WalkBeyond(boundary, at, forward_)) {
                WarnCalendarNeverActive(args_.Ressource, start_);
                break;
            }
            if (!net_ && run_.active) {
                if (const std::optional<TDateTime> runBoundary = PhaseEndsBy(boundary)) {
                    at = run_.start;
                    boundary = *runBoundary;
                    continue;
                }
            }
            at = boundary;
            const TCalendarPiece next = ReadPiece(at);
            if (next.active != run_.active) {
                Close(at);
                boundary = StartRun(at, run_.phase, next);
            } else {
                TakeEfficiency(next);
                boundary = next.boundary;
            }
        }
    }

    bool Finished() const {
        if (net_)
            return CompareDateTimeMillisecond(run_.start, args_.calcNettoStop) >= 0;
        return setup_ <= UsedUp && processing_ <= UsedUp;
    }

    double Remaining() const { return run_.phase == TPhase::setup ? setup_ : processing_; }
    double& RemainingRef() { return run_.phase == TPhase::setup ? setup_ : processing_; }
    // The rate at which the run's phase consumes its amount, in per cent.
    double Rate() const {
        if (run_.phase == TPhase::setup && !options_.ratioSetup)
            return 100;
        return run_.efficiency;
    }

    void TakeEfficiency(const TCalendarPiece& piece) {
        if (piece.efficiencySet)
            efficiencyInForce_ = piece.efficiency;
    }

    // Reads the piece at the instant and keeps it as the last one read.
    const TCalendarPiece& ReadPiece(TDateTime at) {
        pieceReadAt_ = at;
        piece_ = calendar_.PieceAt(at);
        return piece_;
    }

    // The piece at an instant the walk reached within the last piece read: that piece when the
    // instant lies a millisecond or more inside both of its ends, where a read answers it
    // again (the same plan state and entries hold there); else read.
    const TCalendarPiece& PieceWithin(TDateTime at) {
        if (WalkBeyond(at, pieceReadAt_, forward_) && WalkBeyond(piece_.boundary, at, forward_))
            return piece_;
        return ReadPiece(at);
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
    // switches the phase and begins the next run there; returns the boundary of the piece the
    // run from that end lies in, or the end when the work is done there. Empty while the phase
    // lasts beyond the boundary.
    std::optional<TDateTime> PhaseEndsBy(TDateTime boundary) {
        const double length = Remaining() * 100 / Rate();
        const TDateTime end = run_.start + (forward_ ? length : -length);
        if (WalkBeyond(end, boundary, forward_))
            return std::nullopt;
        Close(end);
        RemainingRef() = 0;
        const TPhase next = forward_ ? TPhase::processing : TPhase::setup;
        if (run_.phase != next) {
            laid_.setupEnd = end;
            return StartRun(end, next, PieceWithin(end));
        }
        return end;
    }

    // Lays the run [start, at] (backward [at, start]) and counts its working time. Inline in
    // the walk's loop, which closes a run or two per piece.
    [[gnu::always_inline]] void Close(TDateTime at) {
        const double length = std::abs(at - run_.start);
        if (!net_) {
            TviewerDataAGPosition position;
            position.leftTime = std::min(at, run_.start);
            position.rightTime = std::max(at, run_.start);
            position.active = run_.active;
            position.pause = run_.pause;
            position.setUp = run_.phase == TPhase::setup && !work_.subcontracted;
            positions_->push_back(position);
        }
        if (run_.active) {
            if (net_)
                netSum_ += length * (args_.calcUseLeistungsgrad ? run_.efficiency : 100) / 100;
            else
                RemainingRef() -= length * Rate() / 100;
            laid_.usedLeistungsgrad = applied_ = run_.efficiency;
        }
        run_.start = at;
    }

    // Trims the ends as the settings ask and sets the bounds of the work.
    TLayoutResult Finish() {
        std::vector<TviewerDataAGPosition>& positions = *positions_;
        if (!forward_)
            std::reverse(positions.begin(), positions.end());
        if (!args_.aNeverCutInactive)
            TrimEnds(positions);
        if (positions.empty()) {
            laid_.start = laid_.end = start_;
        } else {
            laid_.start = positions.front().leftTime;
            laid_.end = positions.back().rightTime;
        }
        laid_.positions = positions;
        // Without processing the setup gives way where the work ends (forward the phase switch
        // found that already).
        if (!laid_.setupEnd && work_.setup > 0 && work_.processing <= 0 && Finished())
            laid_.setupEnd = laid_.end;
        return laid_;
    }

    void TrimEnds(std::vector<TviewerDataAGPosition>& positions) const {
        const auto isShortActive = [this](const TviewerDataAGPosition& p) {
            return p.active && p.rightTime - p.leftTime <= options_.shortEndDays;
        };
        if (options_.removeShortBeginEnd) {
            if (positions.size() > 2 && isShortActive(positions.front()) && !positions[1].active)
                positions.erase(positions.begin());
            if (positions.size() > 2 && isShortActive(positions.back()) &&
                !positions[positions.size() - 2].active)
                positions.pop_back();
        }
        if (options_.removeInactiveBeginEnd) {
            if (positions.size() > 1 && !positions.front().active)
                positions.erase(positions.begin());
            if (positions.size() > 1 && !positions.back().active)
                positions.pop_back();
        }
    }

    const TLayoutWork work_;
    const TviewerLayoutArgs& args_;
    const TviewerLayoutOptions options_;
    const bool net_;
    const bool forward_;
    const TDateTime start_;
    TCalendarReader calendar_;
    double setup_;
    double processing_;
    double efficiencyInForce_ = 100;
    double applied_ = 100; // the last efficiency a working run was counted at
    double netSum_ = 0;
    TRun run_;
    TCalendarPiece piece_; // the last piece read, at pieceReadAt_
    TDateTime pieceReadAt_ = 0;
    std::vector<TviewerDataAGPosition>* positions_; // in walk order until Finish; none in net mode
    TLayoutResult laid_;
};

} // namespace

TLayoutResult LayOutWork(const TLayoutWork& work, const TviewerLayoutArgs& args) {
    return TLayoutWalk(work, args, LayoutBuffer()).Lay();
}

TDateTime LaidWorkBound(TviewerDataRessource* resource, TDateTime at, double setup,
                        double processing, TviewerWorkLayout layout,
                        const TviewerLayoutOptions& options) {
    TLayoutWork work;
    work.start = at;
    work.setup = setup;
    work.processing = processing;
    TviewerLayoutArgs args;
    args.Ressource = resource;
    args.setStop = layout.timeIsEndTime ? at : 0;
    args.aNeverUseEfficency = layout.dontUseResEfficency;
    args.options = options;
    const TLayoutResult laid = LayOutWork(work, args);
    return layout.timeIsEndTime ? laid.start : laid.end;
}

namespace {

// A net sum lays no setup and trims no ends: no layout rule applies. Nor does it lay work, so
// that the working time between two instants does not depend on the length of the operation
// that asks: no run is cut where its work would run out.
double NetWorkingTime(TviewerData* data, TviewerDataRessource* resource, TDateTime from,
                      TDateTime till, TviewerWorkingTimeMode mode, bool ownExceptions) {
    TLayoutWork work;
    work.data = data;
    work.continuousCycle = mode.continuousCycle;
    work.ownExceptions = ownExceptions;
    TviewerLayoutArgs args;
    args.Ressource = resource;
    args.calcNettoStart = from;
    args.calcNettoStop = till;
    args.calcUseLeistungsgrad = mode.useEfficiency;
    return TLayoutWalk(work, args).NetSum();
}

} // namespace

double WorkingTimeOnCalendar(TviewerData* data, TviewerDataRessource* resource, TDateTime from,
                             TDateTime till, TviewerWorkingTimeMode mode) {
    return NetWorkingTime(data, resource, from, till, mode, true);
}

double PlanWorkingTimeOnCalendar(TviewerDataRessource& resource, TDateTime from, TDateTime till) {
    return NetWorkingTime(resource.OwnerData(), &resource, from, till, {}, false);
}

#pragma once
// A simulated resource: its calendar, capacity and volume as a run sees them, the capacity
// lanes of the special planning, and the selection of the operation it takes next.

#include "data/base/ownedList.h"
#include "data/resource/dataResource.h"
#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"
#include "foundation/settings/configTypes.h"
#include "sim/events/simQueue.h"
#include "sim/model/simRequirement.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

class TviewerDataAG;
class TviewerDataAltRes;
class TviewerDataAltResList;
class TviewerDataPaket;
class TviewerDataParallelAG;
class TviewerDataVolume;
class TviewerSim;
class TviewerSimAG;

// What a start books on a volume-based resource: volume held until the operation ends, and
// volume reserved for its first day only (freed by an etAGVolumeClear event).
struct TviewerSimVolumeBooking {
    double untilEnd = 0;
    std::optional<double> forOneDay;
};

struct TviewerSimResourceRun {
    TviewerSimAG* workingAG = nullptr; // last operation started on it
    bool Available = true;
    TDateTime EarliestExeTime = 0;
    int usedCapa = 0;
    TviewerDataVolume* currentVolume = nullptr;
    double usedVolume = 0;
    double carryover = 0;
    TviewerDataPaket* currentAGGroup = nullptr;
    QList<TviewerDataPaket*> activeAGGroups;
    QList<TviewerDataPaket*> nextAGGroups; // one per capacity unit
    QList<TviewerDataPaket*> recentAGgroups;
    bool prevIsSetup = false;
    QList<bool> prevIsSetupList; // one per capacity unit
    TviewerSimAG* currentCompareAG = nullptr;
    QList<TviewerSimAG*> nextCompareAGList; // one per capacity unit
    QList<TDateTime> setupChainStartList;
    // Setup times after setupTimeCacheOf, by operation, while it stays the compare operation.
    const TviewerSimAG* setupTimeCacheOf = nullptr;
    QHash<const TviewerSimAG*, TDateTime> setupTimeCache;
    bool frozenZoneActive = false;
    TviewerFrozenMode frozenMode = TviewerFrozenMode::vfmKeepComplete;
    TDateTime lastAGdoneTime = 0; // 0: none
    double lastLeistungsgrad = 0;
    TDateTime lastCheckRemainTime = 0;
    bool lastCheckRemainIsActive = true;
    TDateTime nextActiveTime = 0;
    TDateTime lastEventNextActiveTime = 0;
    bool calendarEnded = false; // its calendar gives no more working time (reported once)
    // The calendar's last answer (statusKnown), asked at statusAskedAt: it stands for the
    // checks that follow until the calendar turns, as the calendar does not change during a
    // run.
    bool statusKnown = false;
    TDateTime statusAskedAt = 0;
    TviewerCalendarStatus status;
    TDateTime nextAGdone = 0;
    int nextAGdoneCount = 1;
    double nextAGdoneVolumeNeed = 0;
    int usedFixedCapa = 0;
    double usedFixedVolume = 0;
    QList<TviewerDataAG*> allowOnlyAGList; // capacity held for these (tools kept for successors)
    TDateTime usedCapaListStart = 0;       // time and limit usedCapaList was computed for
    TDateTime usedCapaListStop = 0;
    bool usedCapaListValid = false;            // false once running or fixed operations changed
    TviewerSimQueueSetupList setupQueue;       // queue positions by setup time
    TviewerSimAGdoneList AGdoneList;           // running operations by end
    TviewerSimPackageStartList AGgroupsStarts; // start of each running package
    // The combination of a shared alternative list that takes this resource (nullptr: none),
    // by list: operations share a few lists, which do not change during a run. Most resources
    // meet one list and the busiest a few dozen, so a short list searched in place serves them
    // in a fraction of a hash's memory (its first block alone holds 48 entries).
    mutable std::vector<std::pair<const TviewerDataAltResList*, const TviewerDataAltRes*>>
        altTimesByList;

    bool operator==(const TviewerSimResourceRun&) const VIEWER_DEFAULTED_COMPARISON;
};

// A simulated resource, one per data resource (in an arrange run only for the resources to
// arrange).
class TviewerSimResource : public TviewerSimResourceRun {
public:
    TviewerSimResource(TviewerDataRessource* aOrigResource, TviewerSim* aOwnerSim);
    // Leaves RessourceInSim of its data resource.
    ~TviewerSimResource();
    TviewerSimResource(const TviewerSimResource&) = delete;
    TviewerSimResource& operator=(const TviewerSimResource&) = delete;

    TviewerDataRessource* origResource = nullptr; // cleared when the data resource is destroyed
    TviewerSim* ownerSim = nullptr;
    TDateTime frozenDays = 0;               // length of its frozen zone
    TviewerDataParallelAGList usedCapaList; // lanes of the running operations, emptied by a reset
    TviewerSimQueue Queue{*this};           // owns its positions, emptied by a reset
    // This resource alone: the choice of every requirement that can take only this one, so
    // that the model build allocates nothing for each of them.
    const TviewerSimResourceChoice alone{this};

    // --- Calendar, capacity and volume (simResource.cpp) ------------------------------------

    // Whether it works at searchTime, and in endShift until when. A resource that keeps a
    // remaining working time or wants operations within one working period does not start
    // work too close to the end of the period.
    bool GetStatusByTime(TDateTime& endShift, TDateTime searchTime);
    // Whether at least `window` days (0: Restarbeitszeit plus a day at the efficiency) of the
    // working period at searchTime remain after Restarbeitszeit; recomputes the period
    // (lastCheckRemainTime, nextActiveTime) when searchTime leaves it.
    bool CheckRemainTime(TDateTime window, TDateTime searchTime);
    // Whether the operation, started at aSearchTime, fits into the working period (within its
    // tolerance, then ignoring shifts). Sets its data operation's ignoreShifts and
    // completeTooLong.
    bool CheckCompleteAGactive(TviewerSimAG& aCheckAG, bool aUseSetupTime, TDateTime aSearchTime);
    // The longest setup plus processing time among the queued operations, at the efficiency.
    TDateTime GetMaxProcessTimeInQueue() const;
    // Whether aVolumeNeed fits beside the volume in use (less aSubVolume) under a hard limit.
    bool CheckVolumeHardLimit(double aSubVolume, double aVolumeNeed) const;
    // Whether CheckVolumeHardLimit limits anything now.
    bool HasVolumeHardLimit() const;
    // Books the volume of an operation starting now on a volume-based resource: as capacity,
    // spread over its days, or its whole need for one day as far as the period gives it (the
    // rest carried over).
    TviewerSimVolumeBooking BookVolume(const TviewerDataAG& data, TDateTime currTime);
    // A day's reservation ends: its volume is freed and as much carry-over as the period takes
    // is booked (the part booked for one day, if any); a check when volume is free.
    std::optional<double> ClearReservation(double reservedVolume, TDateTime currTime);
    // Makes currentVolume the volume period at searchDate.
    void UpdateCurrentVolume(TDateTime searchDate);
    // The units (or with aWantVolume the volume) that fixed operations not yet started need
    // in [searchStart, searchStop] beyond what is counted already at currTime (0: nothing).
    double GetMaxFixParallelByTime(bool aWantVolume, TDateTime searchStart, TDateTime searchStop,
                                   TDateTime currTime) const;
    // A fixed operation started: its own entry leaves the data resource's fixed list.
    void RemoveStartedFixedAG(const TviewerDataAG& startedAG);
    // A start that failed hands back the unit and the volume it held; the resource is checked
    // again at once, so that it does not stay idle with work waiting.
    void HandBackCapacity(double heldVolume, TDateTime currTime);
    // A resource check of this resource at the time.
    void AddCheck(TDateTime at);
    // A check where the calendar turns (endShift) for a resource that does not work at
    // currTime. A calendar that turns no more after currTime, or only beyond the run's horizon,
    // gives no working time any more: no check then, so that the run ends, and the log says so
    // once; the queued operations stay unplanned.
    void CheckAtCalendarTurn(TDateTime endShift, TDateTime currTime);

    // --- Capacity lanes of the special planning (simCapaLanes.cpp) ---------------------------
    // usedCapaList holds the lanes of the running operations and of the fixed ones not started
    // yet. It is computed for a time and a limit and kept while neither list changes, so that
    // the planners of one resource check share it.

    // Computes the lanes of the operations that do not end before `at` and (limit not 0) do
    // not start after limit; an unlimited resource has none.
    void RecalcUsedCapaList(TDateTime at, TDateTime limit);
    // Recomputes the lanes unless they hold at least what RecalcUsedCapaList(at, limit) gives.
    void EnsureUsedCapaList(TDateTime at, TDateTime limit);
    // The running or fixed operations changed: the lanes must be computed again.
    void InvalidateUsedCapaList() { usedCapaListValid = false; }
    // The end of the first stretch of full lanes that does not end before `at` (a gap between
    // lanes ends it); 0 when there is none.
    TDateTime GetFreeCapaEnd(TDateTime at);
    // The start of the first full lane after `at` that starts no later than limit; 0 when none
    // (always with limit 0).
    TDateTime GetNextFullCapaStart(TDateTime limit, TDateTime at);
    // The earliest start h >= start at which AG, laid over this resource's calendar, meets no
    // lane that `placed` more operations would fill, and (latest not 0) h <= latest. AG is
    // left laid at the start found. False when there is none.
    bool FitAGInCapa(TviewerSimAG& AG, int placed, TDateTime latest, TDateTime start);
    // Joins the data operation to the fixed operations of the data resource, in start order,
    // and computes their lanes again.
    void AddFixedAG(TviewerDataAG& ag);
    // Lays the data operation forward from start over this resource's calendar.
    void LayFrom(TviewerDataAG& ag, TDateTime start);
    // Whether the operation, as laid, meets a lane that is full without it (lanes at `at`).
    bool MeetsFullLane(const TviewerDataAG& ag, TDateTime at);

    // --- Selection of the next operation (simSelection.cpp) --------------------------------

    // The operation the resource offers next at searchTime, skipping `skip` candidates: the
    // queue head, or under setup optimisation the next of its package or of its chain of
    // smallest setup times. index receives its queue index, or -1 for an open setup operation.
    // skip may be reset to 0 when a setup chain starts again.
    TviewerSimAG* SelectNextAG(int& skip, int& index, TDateTime searchTime);
    // The queue position with the smallest setup time after compareAG; nullptr for an empty
    // queue. rebuild fills setupQueue anew, ordered by setup time.
    TviewerSimQueuePos* BuildSetupQueue(TviewerSimAG* compareAG, bool rebuild);
    // The setup time of AG after previous by the setup matrices (previous nullptr: after the
    // resource's start values), in days.
    double CalcMatrixSetupTime(TviewerSimAG& AG, TviewerSimAG* previous);
    // Gives AG the setup time it has after compareAG on this resource.
    void SetSetupTimeForCompare(TviewerSimAG& AG, TviewerSimAG* compareAG);
    // The operation that opens AG's package: an open setup operation of the package (index
    // := -1), else AG with the setup time of a package start.
    TviewerSimAG* OpenPackage(TviewerSimAG& AG, int& index);
    // Binds a finished package to the resource for simSetupOptRecentDays.
    void AddRecentGroup(TviewerDataPaket* package, TDateTime time);
    // Whether every selection round at searchTime takes the candidate at its index and gives
    // it the same times whatever resource ran before (SelectPlain without matrices, setup
    // optimisation, working-period fit, reserved capacity or hard volume limit): a refused
    // candidate whose times a round left unchanged is then refused again in the same way.
    bool SelectsPlainly(TDateTime searchTime) const;
    // The combination whose times a selection round on this resource gives AG; nullptr when
    // none. Kept at the queue position.
    const TviewerDataAltRes* AltTimesAt(TviewerSimQueuePos& pos) const;
    // Whether the operation at pos still holds the times a round on this resource gives it.
    bool HoldsPlainTimes(TviewerSimQueuePos& pos) const;
    // The round at pos was refused at the free-resource search: its operation holds the times
    // a round gives it here.
    void RememberPlainTimes(TviewerSimQueuePos& pos) const;

private:
    // The first lane from index `from` on that ag, as laid, meets and that `placed` more
    // operations fill (capacity q); nullptr when none.
    const TviewerDataParallelAG* FirstFullMeeting(int from, int placed, int q,
                                                  const TviewerDataAG& ag) const;
    // The steps of SelectNextAG.
    bool HoldsCapacityForReserved(TDateTime searchTime) const;
    TviewerSimAG* FirstReservedAG(int& index, TDateTime searchTime);
    bool SetupOptimisationApplies() const;
    double HeadPrio() const;
    TviewerSimAG* SelectInSetupChain(int& skip, int& index, TDateTime searchTime);
    TviewerSimAG* SelectInPackage(int& skip, int& index, bool& resetSetup, TDateTime searchTime);
    TviewerSimAG* SelectPlain(int skip, int& index, TDateTime searchTime);
    // The queue index of the wanted-th operation of the package that may join it; -1 when none.
    int FindPackageCandidate(const TviewerDataPaket& package, int wanted, bool withinMinimum,
                             TDateTime searchTime);
    // The first queued operation from `from` on that fits the working period when the resource
    // asks for it; index receives its queue index.
    TviewerSimAG* FirstStartableFrom(int from, int& index, TDateTime searchTime);
    // Whether the chosen setup time goes into SetupCostsFromSim instead of t_r.
    bool KeepsSetupTimeOfItsOwn(const TviewerSimAG& AG) const;
    void StartSetupChain(TDateTime searchTime);
    // Gives AG (at the queue index, or -1) the times of its combination on this resource.
    void GiveAlternativeTimes(TviewerSimAG& AG, int index, bool resetSetup);
    const TviewerDataAltRes* AltTimesOf(const TviewerDataAG& data) const;
    // The setup time of AG after compareAG as the setup mode counts it; `unchanged` in modes
    // without setup times.
    TDateTime SetupTimeAfter(TviewerSimAG* compareAG, TviewerSimAG& AG, TDateTime unchanged);
    // Lays `window` days of work from searchTime over the calendar and keeps where the working
    // period ends (lastCheckRemainTime, lastCheckRemainIsActive) and where work begins again.
    void MeasureWorkingPeriod(TDateTime window, TDateTime searchTime);
};

// Bounds the selection loop of a resource check: a setup chain that starts again resets the
// skip counter, so the loop counts its rounds and stops after twice the queue length (and at
// least a few rounds) with an error line in the log.
class TviewerSimSelectionCap {
public:
    explicit TviewerSimSelectionCap(const TviewerSimResource& resource);
    // Counts a round; false, after the error line, when the loop has had its rounds. Inline:
    // a selection loop counts a round for every queued operation it passes over.
    bool NextRound() {
        if (roundsLeft_ <= 0)
            return Exhausted();
        --roundsLeft_;
        return true;
    }
    // Whether NextRound would count another round without the error line.
    bool HasRoundsLeft() const { return roundsLeft_ > 0; }

private:
    // A round past the cap: the error line, the first time.
    bool Exhausted();

    const TviewerSimResource& resource_;
    int roundsLeft_;
};

class TviewerSimResourceList : public TviewerOwnedList<TviewerSimResource> {};

// Resources as often as each was taken, owning none: the resources the members of a common
// start were placed on so far.
class TviewerSimResourceCountList : public QList<TviewerSimResource*> {
public:
    // How often the resource already stands in the list. O(n): a common start has few members.
    int CountResource(const TviewerSimResource* aResource) const {
        return static_cast<int>(std::count(cbegin(), cend(), aResource));
    }
};

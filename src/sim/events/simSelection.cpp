// The choice of the operation a free resource offers next: the head of its queue, or under
// setup optimisation the next operation of the running package or of the chain of smallest
// setup times; and the rules that keep a package on one resource.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <algorithm>

namespace {

// A selection loop may take this many rounds at least, however short the queue.
constexpr int MinSelectionRounds = 4;

bool IsPackageMode(const TviewerDataRessource& resource) {
    return resource.setupOptMode == TviewerSetupOptMode::vsoPackages;
}

} // namespace

// --- Selection ------------------------------------------------------------------------------

TviewerSimAG* TviewerSimResource::SelectNextAG(int& skip, int& index, TDateTime searchTime) {
    // Order of choice: operations reserved for this resource come first once their number fills
    // the free capacity, then setup optimisation, then the plain queue. The branches report
    // through index where the chosen operation stands in the queue, or -1 for a setup operation
    // that OpenPackage puts before it. An empty queue leaves here, so the code below may read
    // position 0.
    index = 0;
    if (Queue.Positions.IsEmpty())
        return nullptr;
    // Passed on with the alternative times. Under optimisation it turns false because the
    // selection has set t_r itself; SelectInPackage turns it back to true when the package ends
    // and another operation is taken.
    bool resetSetup = true;
    TviewerSimAG* chosen = nullptr;
    if (HoldsCapacityForReserved(searchTime)) {
        chosen = FirstReservedAG(index, searchTime);
    } else if (SetupOptimisationApplies()) {
        resetSetup = false;
        chosen = IsPackageMode(*origResource) ? SelectInPackage(skip, index, resetSetup, searchTime)
                                              : SelectInSetupChain(skip, index, searchTime);
    } else {
        chosen = SelectPlain(skip, index, searchTime);
    }
    if (chosen)
        GiveAlternativeTimes(*chosen, index, resetSetup);
    // SelectInPackage reads prevIsSetup during the selection, so it is cleared only afterwards and
    // affects a single selection from a queue that is not empty.
    prevIsSetup = false;
    return chosen;
}

// True when the reserved operations need all the capacity that is left. With a quantity of 3 and 1
// in use, two reserved operations give 2 + 1 >= 3 and shut out the others; one reserved operation
// gives 2 and does not.
bool TviewerSimResource::HoldsCapacityForReserved(TDateTime searchTime) const {
    return !allowOnlyAGList.isEmpty() &&
           allowOnlyAGList.count() + usedCapa >= origResource->GetQuantityForTime(searchTime);
}

// Takes the first reserved operation in queue order that passes CheckCompleteAGactive. When none
// does, the result is nullptr even if other operations wait, so the capacity stays held; index
// then equals the queue length.
TviewerSimAG* TviewerSimResource::FirstReservedAG(int& index, TDateTime searchTime) {
    const TviewerSimQueuePosObjectList& positions = Queue.Positions;
    for (index = 0; index < positions.Count(); ++index) {
        TviewerSimAG& candidate = *positions[index]->AG;
        if (allowOnlyAGList.contains(candidate.origAG()) &&
            CheckCompleteAGactive(candidate, true, searchTime))
            return &candidate;
    }
    return nullptr;
}

bool TviewerSimResource::SetupOptimisationApplies() const {
    const TviewerDataRessource& resource = *origResource;
    // Optimisation needs something to continue: a running package in package mode, or a compare
    // operation in chain mode. Until then SelectPlain chooses and opens the package or records the
    // chain start. A Paketbildungfrist of 0 switches the optimisation off for the resource.
    return ownerSim->settings().SetupOpt && (!IsPackageMode(resource) || currentAGGroup) &&
           (resource.setupOptMode != TviewerSetupOptMode::vsoMinSetupChain || currentCompareAG) &&
           resource.Paketbildungfrist != 0;
}

// The queue must not be empty; SelectNextAG makes sure of that before it calls a selection that
// reads the head.
double TviewerSimResource::HeadPrio() const {
    return Queue.Positions[0]->prio;
}

TviewerSimAG* TviewerSimResource::SelectInSetupChain(int& skip, int& index, TDateTime searchTime) {
    TviewerDataRessource& resource = *origResource;
    TviewerSimQueuePos* candidate = nullptr;
    // The first try needs only the smallest setup time, which a scan can find. A repeated try
    // needs the operation at place skip in setup order, so the sorted list is built if it is still
    // empty. A skip past its end yields no candidate and leads to the head of the queue below.
    if (skip > 0) {
        BuildSetupQueue(currentCompareAG, setupQueue.isEmpty());
        candidate = setupQueue.value(skip);
    } else {
        candidate = BuildSetupQueue(currentCompareAG, false);
    }
    // 0 means that no chain has been started yet.
    const TDateTime chainStart = setupChainStartList.value(0, 0);
    // The limits apply only after the minimum length and only to a candidate that would overtake
    // the head. With a chain start of 100, a Mindestpaketlaenge of 2 and a Maximalpaketlaenge of
    // 5, the candidate stands up to 102 whatever its prio; from then on the prio window counts,
    // and after 105 the chain ends in any case.
    if (candidate && candidate->AG != Queue.Positions[0]->AG && chainStart != 0 &&
        searchTime > chainStart + resource.Mindestpaketlaenge) {
        // With a head prio of 10 and a Paketbildungfrist of 3, a candidate of prio 13 may still
        // overtake the head, one of prio 14 may not.
        const bool beyondWindow = HeadPrio() + resource.Paketbildungfrist < candidate->prio;
        const bool chainTooLong = resource.Maximalpaketlaenge > 0 &&
                                  searchTime > chainStart + resource.Maximalpaketlaenge;
        if (beyondWindow || chainTooLong)
            candidate = nullptr;
    }
    TviewerSimAG* chosen = nullptr;
    bool newChain = false;
    if (candidate) {
        chosen = candidate->AG;
        index = candidate->realQueuePos;
        TviewerDataAG& data = *chosen->origAG();
        // An operation that keeps its own t_r still gets the calculated time recorded, but as
        // setup costs only.
        if (KeepsSetupTimeOfItsOwn(*chosen))
            data.SetSeldom(&TviewerDataAGSeldom::SetupCostsFromSim, candidate->t_r);
        else
            data.t_r = candidate->t_r;
        if (resource.AGcompleteActiveTime && !CheckCompleteAGactive(*chosen, true, searchTime))
            chosen = nullptr;
        // A running chain goes on with its old start time, since the length limits are measured
        // from it. Only the first operation chosen without a chain starts one.
        newChain = chainStart == 0 && chosen;
    } else {
        // The chain is broken or has no candidate: the head of the queue is taken, and skip
        // returns to 0 so that counting begins again with the new chain.
        index = 0;
        skip = 0;
        chosen = Queue.Positions[0]->AG;
        // The head was not necessarily the one measured for the choice, so its setup time after
        // the compare operation is worked out here, before the check of the working period.
        if (!KeepsSetupTimeOfItsOwn(*chosen) && currentCompareAG)
            chosen->origAG()->t_r =
                resource.CalcSetupTime(*currentCompareAG->origAG(), *chosen->origAG());
        if (resource.AGcompleteActiveTime && !CheckCompleteAGactive(*chosen, true, searchTime))
            chosen = nullptr;
        // Taking the head by this path restarts the chain, even if one was running; a head that
        // fails the check leaves the old start in place.
        newChain = chosen;
    }
    if (newChain)
        StartSetupChain(searchTime);
    return chosen;
}

// Such an operation is ranked by the calculated setup time, but its t_r must not be overwritten
// with it.
bool TviewerSimResource::KeepsSetupTimeOfItsOwn(const TviewerSimAG& AG) const {
    return origResource->UseSetupMatrixForOptOnly || AG.TimeZeroized;
}

// Replaces the oldest start instead of adding one, so a list that is not empty keeps its length:
// [10, 12] becomes [12, 15] at time 15. SelectPlain is what lets the list grow, up to Anzahl
// entries.
void TviewerSimResource::StartSetupChain(TDateTime searchTime) {
    if (!setupChainStartList.isEmpty())
        setupChainStartList.removeFirst();
    setupChainStartList.append(searchTime);
}

TviewerSimAG* TviewerSimResource::SelectInPackage(int& skip, int& index, bool& resetSetup,
                                                  TDateTime searchTime) {
    TviewerDataRessource& resource = *origResource;
    TviewerDataPaket* package = currentAGGroup;
    // Starts are looked up and deleted only when a length limit is set; without one, start stays
    // nullptr and the package is bounded by the prio window alone.
    const bool usesLengths = resource.Mindestpaketlaenge + resource.Maximalpaketlaenge > 0;
    const TviewerSimPackageStart* start =
        usesLengths ? AGgroupsStarts.GetByPackage(package) : nullptr;
    // With a start at 100, a minimum of 1 and a maximum of 4, members are taken regardless of prio
    // up to 101, within the prio window up to 104, and not at all after that.
    const bool closed = resource.Maximalpaketlaenge > 0 && start &&
                        searchTime > start->startTime + resource.Maximalpaketlaenge;
    if (!closed) {
        // Directly after a setup operation the package counts as within its minimum even without a
        // recorded start, so the setup is not wasted on a distant prio.
        const bool withinMinimum =
            prevIsSetup || (start && searchTime <= start->startTime + resource.Mindestpaketlaenge);
        // skip counts members already passed over, while the search counts matches from 1: skip 0
        // asks for the first match, skip 2 for the third.
        index = FindPackageCandidate(*package, skip + 1, withinMinimum, searchTime);
        if (index >= 0) {
            TviewerDataAG& data = *Queue.Positions[index]->AG->origAG();
            const bool smallSetup = !SimSettings().simSetupOptAlwaysKeepTr || prevIsSetup;
            // The member follows its own package, so the small setup time replaces its t_r. The
            // settings can prevent this: one for operations with t_e of 0, the other unless a
            // setup operation came just before.
            if ((data.t_e > 0 || !SimSettings().simSetupOptKeepTr) && smallSetup)
                data.t_r = resource.KleinesRuesten;
            return Queue.Positions[index]->AG;
        }
    }
    // The package ends; the next operation opens a package of its own.
    AddRecentGroup(package, searchTime);
    if (usesLengths)
        AGgroupsStarts.DeletePackage(package);
    // Without a current package the next selection in package mode goes through SelectPlain until
    // a package is set again.
    currentAGGroup = nullptr;
    skip = 0;
    resetSetup = true;
    // The search starts at the head again and is open to operations of any package or none. If
    // nothing can start, the package has ended all the same.
    TviewerSimAG* chosen = FirstStartableFrom(0, index, searchTime);
    return chosen ? OpenPackage(*chosen, index) : nullptr;
}

int TviewerSimResource::FindPackageCandidate(const TviewerDataPaket& package, int wanted,
                                             bool withinMinimum, TDateTime searchTime) {
    // The window is measured from the head of the queue, not from the package: with a head prio of
    // 10 and a Paketbildungfrist of 5, members up to prio 15 qualify.
    const double lastPrio = HeadPrio() + origResource->Paketbildungfrist;
    int found = 0;
    for (int i = 0; i < Queue.Positions.Count(); ++i) {
        const TviewerSimQueuePos& pos = *Queue.Positions[i];
        TviewerSimAG& AG = *pos.AG;
        AG.usedPrio = pos.prio;
        // The counter stands last in the condition, so only a member that passes the other tests
        // counts towards wanted.
        if (AG.origAG()->Paket() == &package && (withinMinimum || lastPrio >= AG.usedPrio) &&
            CheckCompleteAGactive(AG, SimSettings().simSetupOptAlwaysKeepTr, searchTime) &&
            ++found == wanted)
            return i;
        // Ending here relies on the queue being in ascending order of prio. Within the minimum
        // length the whole queue is searched, as the window does not count then.
        if (!withinMinimum && AG.usedPrio > lastPrio)
            break;
    }
    return -1;
}

// On failure index equals the queue length, which is no valid position; callers must look at the
// returned pointer first.
TviewerSimAG* TviewerSimResource::FirstStartableFrom(int from, int& index, TDateTime searchTime) {
    const bool mustFitPeriod = origResource->AGcompleteActiveTime;
    for (index = from; index < Queue.Positions.Count(); ++index) {
        TviewerSimAG& AG = *Queue.Positions[index]->AG;
        if (!mustFitPeriod || CheckCompleteAGactive(AG, true, searchTime))
            return &AG;
    }
    return nullptr;
}

// Here skip is a queue position to start from, not a count of matches as in SelectInPackage.
TviewerSimAG* TviewerSimResource::SelectPlain(int skip, int& index, TDateTime searchTime) {
    TviewerSimAG* chosen = nullptr;
    const bool mustFitPeriod = origResource->AGcompleteActiveTime;
    for (index = skip; index < Queue.Positions.Count(); ++index) {
        TviewerSimAG& AG = *Queue.Positions[index]->AG;
        // Set before the check, so that CheckCompleteAGactive sees the operation with the t_r it
        // would run with. Operations that are then passed over keep this t_r as well.
        SetSetupTimeForCompare(AG, currentCompareAG);
        if (!mustFitPeriod || CheckCompleteAGactive(AG, true, searchTime)) {
            chosen = &AG;
            break;
        }
    }
    if (!chosen)
        return nullptr;
    chosen->usedPrio = Queue.Positions[index]->prio;
    if (!ownerSim->settings().SetupOpt)
        return chosen;
    const TviewerDataRessource& resource = *origResource;
    // Opening a package may exchange the operation for the package's setup operation and set index
    // to -1.
    if (IsPackageMode(resource) && chosen->origAG()->Paket())
        return OpenPackage(*chosen, index);
    // One start is recorded for each unit of the resource, until Anzahl is reached; later starts
    // go through StartSetupChain.
    if (resource.setupOptMode == TviewerSetupOptMode::vsoMinSetupChain &&
        setupChainStartList.count() < resource.Anzahl)
        setupChainStartList.append(searchTime);
    return chosen;
}

void TviewerSimResource::GiveAlternativeTimes(TviewerSimAG& AG, int index, bool resetSetup) {
    // The times are about to change, so the mark that the operation holds its plain times must go
    // first.
    AG.ForgetPlainTimes();
    // The position's stored entry may be used only if index really points at this operation. A
    // setup operation comes with index -1, and its entry is looked up directly.
    const bool queued =
        index >= 0 && index < Queue.Positions.Count() && Queue.Positions[index]->AG == &AG;
    if (const TviewerDataAltRes* entry =
            queued ? AltTimesAt(*Queue.Positions[index]) : AltTimesOf(*AG.origAG()))
        entry->SetAltTimesToAGInRun(*AG.origAG(), resetSetup);
}

const TviewerDataAltRes* TviewerSimResource::AltTimesOf(const TviewerDataAG& data) const {
    const TviewerDataAltResList* list = data.alternativeRes();
    // nullptr means that the operation keeps the times it has.
    if (data.allowChangeResource != TviewerChangeResource::vcrAltResList || !list)
        return nullptr;
    // A list of the operation's own combines with its other resources, which may change.
    if (list->ownedByAG)
        return list->getByResource(origResource);
    const auto known = std::find_if(altTimesByList.cbegin(), altTimesByList.cend(),
                                    [list](const auto& entry) { return entry.first == list; });
    if (known != altTimesByList.cend())
        return known->second;
    // A missing entry is stored as nullptr too, so a shared list without this resource is searched
    // only once. The key is the list's address, so the cache holds only as long as the lists stay
    // in place.
    return altTimesByList.emplace_back(list, list->getByResource(origResource)).second;
}

const TviewerDataAltRes* TviewerSimResource::AltTimesAt(TviewerSimQueuePos& pos) const {
    // The operation's combinations and other resources stay as they are while it waits.
    if (!pos.altTimesKnown) {
        pos.altTimes = AltTimesOf(*pos.AG->origAG());
        pos.altTimesKnown = true;
    }
    return pos.altTimes;
}

// --- Refusals that repeat -------------------------------------------------------------------

namespace {

// Whether the two combinations give an operation the same times.
bool SameAltTimes(const TviewerDataAltRes* a, const TviewerDataAltRes* b) {
    return a == b || (a && b && a->t_r == b->t_r && a->t_e == b->t_e && a->Nutzen == b->Nutzen);
}

} // namespace

// True when SelectNextAG would end in SelectPlain and take the operation at skip without any
// check, with a setup time that does not depend on the operation before it. A new condition in
// those methods that can change the choice or the times belongs here too.
bool TviewerSimResource::SelectsPlainly(TDateTime searchTime) const {
    const TviewerDataRessource& resource = *origResource;
    return !ownerSim->settings().SetupOpt && !resource.AGcompleteActiveTime &&
           !HasVolumeHardLimit() &&
           (resource.UseSetupMatrixForOptOnly || !resource.SequencesSetupsByMatrix()) &&
           !HoldsCapacityForReserved(searchTime);
}

// Compares the values of the entries, not just their addresses: two resources whose entries agree
// in t_r, t_e and Nutzen leave the operation with the same times, and so do two without an entry.
bool TviewerSimResource::HoldsPlainTimes(TviewerSimQueuePos& pos) const {
    return pos.AG->plainTimesSet && SameAltTimes(AltTimesAt(pos), pos.AG->PlainTimesEntry());
}

// Counterpart of HoldsPlainTimes. The mark lasts until ForgetPlainTimes is called, as
// SetSetupTimeForCompare and GiveAlternativeTimes do before they change times.
void TviewerSimResource::RememberPlainTimes(TviewerSimQueuePos& pos) const {
    pos.AG->SetPlainTimesEntry(AltTimesAt(pos));
    pos.AG->plainTimesSet = true;
}

// --- Setup times ------------------------------------------------------------------------------

TviewerSimQueuePos* TviewerSimResource::BuildSetupQueue(TviewerSimAG* compareAG, bool rebuild) {
    // With fixed operations on the resource the sorted list is built at once, even if the caller
    // needs only the smallest.
    rebuild = rebuild || (setupQueue.isEmpty() && !origResource->FixedAGs.isEmpty());
    TviewerSimQueuePos* smallest = nullptr;
    if (rebuild || setupQueue.isEmpty()) {
        if (rebuild)
            setupQueue.clear();
        for (int i = 0; i < Queue.Positions.Count(); ++i) {
            TviewerSimQueuePos& pos = *Queue.Positions[i];
            // Sorting loses the queue order, so each entry keeps its place there;
            // SelectInSetupChain returns it as index.
            pos.realQueuePos = i;
            pos.t_r = SetupTimeAfter(compareAG, *pos.AG, pos.t_r);
            // The strict comparison leaves equal setup times to the operation further ahead in the
            // queue.
            if (!smallest || pos.t_r < smallest->t_r)
                smallest = &pos;
            if (rebuild)
                setupQueue.AddInOrder(pos);
        }
    }
    // A list that is already filled is used as it stands, without measuring again. The scan result
    // counts only while no list was built, and is nullptr for an empty queue.
    return setupQueue.isEmpty() ? smallest : setupQueue.first();
}

TDateTime TviewerSimResource::SetupTimeAfter(TviewerSimAG* compareAG, TviewerSimAG& AG,
                                             TDateTime unchanged) {
    const TviewerDataRessource& resource = *origResource;
    const bool byTable = resource.setupOptMode == TviewerSetupOptMode::vsoMinSetupChain;
    if (!(byTable && compareAG) && !resource.SequencesSetupsByMatrix())
        return unchanged;
    // The setup time depends only on the pair; a new compare operation starts a new cache.
    if (setupTimeCacheOf != compareAG) {
        setupTimeCache.clear();
        setupTimeCacheOf = compareAG;
    }
    const auto cached = setupTimeCache.constFind(&AG);
    if (cached != setupTimeCache.cend())
        return *cached;
    const TDateTime setupTime = byTable ? resource.CalcSetupTime(*compareAG->origAG(), *AG.origAG())
                                        : CalcMatrixSetupTime(AG, compareAG);
    // Keyed by the operation alone, which suffices because the cache is emptied whenever the
    // compare operation changes.
    setupTimeCache.insert(&AG, setupTime);
    return setupTime;
}

double TviewerSimResource::CalcMatrixSetupTime(TviewerSimAG& AG, TviewerSimAG* previous) {
    TviewerDataAG& data = *AG.origAG();
    if (previous)
        return data.CalcSetupTimeByMatrix(previous->origAG(), SimSettings());
    // A running operation that was not interrupted is set up already.
    if (data.TimingExtras().Angestempelt != 0 && !(data.Seldom().AngestempeltUnterbrochen > 0))
        return 0;
    // Without a previous operation the resource's start values take its place in the matrix.
    return data.CalcSetupTimeByMatrix(&origResource->setupStartValues,
                                      origResource->setupStartFormcombination, SimSettings());
}

void TviewerSimResource::SetSetupTimeForCompare(TviewerSimAG& AG, TviewerSimAG* compareAG) {
    AG.ForgetPlainTimes();
    // A zeroized operation keeps its times; they must not be restored from t_r_original.
    if (AG.TimeZeroized)
        return;
    TviewerDataAG& data = *AG.origAG();
    if (origResource->UseSetupMatrixForOptOnly || !origResource->SequencesSetupsByMatrix()) {
        // Undoes a t_r left by an earlier selection or another resource, so the time does not
        // depend on what was tried before.
        data.t_r = data.t_r_original;
        return;
    }
    // The matrix time overwrites t_r, so the original is saved first; a value other than 0 counts
    // as saved already.
    if (data.t_r_original == 0)
        data.t_r_original = data.t_r;
    data.t_r = CalcMatrixSetupTime(AG, compareAG);
}

// --- Packages -------------------------------------------------------------------------------

TviewerSimAG* TviewerSimResource::OpenPackage(TviewerSimAG& AG, int& index) {
    TviewerDataAG& data = *AG.origAG();
    const TviewerSimOpenSetupAGList& openSetups = ownerSim->OpenSetupAGs;
    if (data.Paket() && !openSetups.isEmpty()) {
        // The package's setup operation runs first.
        if (TviewerSimAG* setupAG = openSetups.GetEarliestAGbyPackage(data.Paket()->originalID)) {
            // The setup operation comes from OpenSetupAGs, not from this queue. An index of -1
            // says so, and MultiCapaPlanning and ChainPlanning take it as the sign to remove the
            // operation from that list.
            index = -1;
            return setupAG;
        }
    }
    if (!AG.TimeZeroized)
        data.t_r = SimSettings().simSetupOptUseResTr ? origResource->Ruestzeit : data.t_r_original;
    return &AG;
}

// Each entry gets its own removal event: a package that ends at 100 with simSetupOptRecentDays of
// 2 is due for removal at 102. Without the event the package would stay tied to this resource.
void TviewerSimResource::AddRecentGroup(TviewerDataPaket* package, TDateTime time) {
    if (!SimSettings().simSetupOptNotParallel || SimSettings().simSetupOptRecentDays <= 0)
        return;
    recentAGgroups.append(package);
    ownerSim->Events.AddInOrder(TviewerSimEvent(time + SimSettings().simSetupOptRecentDays,
                                                TEventType::etRemoveRecentGroup, this));
}

TviewerSimAG* TviewerSimOpenSetupAGList::GetEarliestAGbyPackage(const QString& aPackageID) const {
    // Operations with a package come first, ordered by its ID.
    const auto before = [](const TviewerSimAG* AG, const QString& id) {
        const TviewerDataPaket* package = AG->origAG()->Paket();
        return package && QString::compare(package->originalID, id, Qt::CaseSensitive) < 0;
    };
    const auto found = std::lower_bound(cbegin(), cend(), aPackageID, before);
    if (found == cend())
        return nullptr;
    const TviewerDataPaket* package = (*found)->origAG()->Paket();
    // The search stops at the first ID that is not smaller, which need not be the one wanted:
    // looking for B among A and C stops at C. Hence the comparison.
    return package && package->originalID == aPackageID ? *found : nullptr;
}

// Decides whether the package rules let the operation run on Resource; without setup optimisation
// or without a package they do not apply.
bool TviewerSim::PerformAGPackageTests(const TviewerSimAG& AG, TviewerSimResource& Resource) {
    if (!settings_.SetupOpt)
        return true;
    const TviewerDataPaket* package = AG.origAG()->Paket();
    if (!package)
        return true;
    if (Resource.activeAGGroups.contains(package))
        return false;
    // The rule across resources covers only operations with a single requirement, since only that
    // one's group is examined.
    if (!SimSettings().simSetupOptNotParallel || AG.requiredResources.Count() != 1)
        return true;
    // A package runs on one resource of the group at a time and stays with the resource that
    // ran it recently.
    const QList<TviewerSimResource*>& group = AG.requiredResources[0]->possibleResources;
    if (group.count() < 2)
        return true;
    const bool keepsRecent = SimSettings().simSetupOptRecentDays > 0;
    // A package active on any resource of the group refuses the operation. A recent one refuses it
    // only if another resource ran it, so the resource that had the package last may continue it.
    return std::none_of(group.begin(), group.end(), [&](const TviewerSimResource* other) {
        return other->activeAGGroups.contains(package) ||
               (keepsRecent && other != &Resource && other->recentAGgroups.contains(package));
    });
}

// --- Selection cap -----------------------------------------------------------------------------

TviewerSimSelectionCap::TviewerSimSelectionCap(const TviewerSimResource& resource)
    : resource_(resource),
      roundsLeft_(std::max(2 * resource.Queue.Positions.Count(), MinSelectionRounds)) {}

bool TviewerSimSelectionCap::Exhausted() {
    if (roundsLeft_-- == 0)
        viewerLog().AddMessageWarnOf(
            TranslateLater("FEHLER: Die Auswahl des nächsten Arbeitsgangs auf der Ressource %s "
                           "wurde nach zu vielen Durchläufen abgebrochen."),
            {resource_.origResource->originalID}, TviewerLogComponent::vlcSim);
    return false;
}

// Operation groups at work: admission of members, laying the block back to back, moving it,
// uniting groups and putting the members into the order with the least matrix setup time.

#include "data/base/dataRoutines.h"
#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/dataServices.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The longest group searched exhaustively: 10! orderings at most.
constexpr int MaxExhaustiveMembers = 10;

// An operation without an order never counts as a start-order member.
bool IsStartOrderMember(const TviewerDataAG& operation) {
    const TviewerDataAuftrag* order = operation.Auftrag();
    return order && order->setupoptStartOrder;
}

int CompareByStartIst(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return CompareProcByStartIst(Item1, Item2);
}

// The key of a group made by hand: this computer's address and the time stamp; groups made
// within the same second get a suffix, so that keys stay unique in the list.
QString UniqueGeneratedKey(TviewerDataGroupList& list) {
    const QString base = FirstLocalIPAddress(true) + "_" + DateTimeToTimestamp(Now());
    QString key = base;
    bool exists = false;
    // The lookup is called for its output argument: the comma operator drops its result and lets
    // exists decide. If base is taken, base_2 is tried, then base_3, until a key is free.
    for (int suffix = 2; list.GetNextIDbyOrigID(key, exists), exists; ++suffix)
        key = base + "_" + QString::number(suffix);
    return key;
}

} // namespace

TviewerDataGroup::TviewerDataGroup(const QList<TviewerDataAG*>& aMemberList,
                                   TviewerDataGroupList* OwnerList, bool KeepChronologicalOrder,
                                   bool aFirstResOnly, const QString& aSetOrigID,
                                   const TConfigValues& settings)
    : TviewerDataGeneric(OwnerList), firstResOnly(aFirstResOnly),
      basedOnFirstResOnly(aFirstResOnly) {
    // Without an owner list there is nothing to be unique in, so an empty aSetOrigID then stays
    // empty.
    originalID = !aSetOrigID.isEmpty() || !OwnerList ? aSetOrigID : UniqueGeneratedKey(*OwnerList);
    // Each candidate is measured against the first of the list handed in, not against the members
    // joined so far. first() is evaluated only inside the loop, so an empty list is no problem
    // here.
    for (TviewerDataAG* candidate : aMemberList)
        if (Admits(*candidate, *aMemberList.first()))
            candidate->JoinGroup(*this);
    // One member sequenced by hand is enough to keep the whole group in order of start times,
    // whatever the caller asked for.
    if (SequenceSetManually())
        KeepChronologicalOrder = true;
    CalcParallelsOfFirstMember();
    Sort(KeepChronologicalOrder ? CompareByStartIst : CompareGroupMember, settings);
    // Sort has already laid the block, but the matrix setup times depend on the order it produced,
    // so they are computed afterwards and the block is laid again with them.
    if (UsesGroupForSetupOpt())
        CalcSetupTimesByMatrix({.settings = settings, .aCalcParallels = true});
    // Repeated because the sorting can have put another member first, with other resources than
    // those calculated above.
    CalcParallelsOfFirstMember();
    ResetCachedValues();
}

// With firstResOnly, two operations match when they share the same main resource object, and an
// operation without a main resource is refused. Otherwise the whole resource assignment has to
// match by IsExactlySameResource.
bool TviewerDataGroup::Admits(const TviewerDataAG& aAG, const TviewerDataAG& reference) const {
    if (!firstResOnly)
        return aAG.IsExactlySameResource(reference);
    const TviewerDataRessource* resource = aAG.MainResource();
    return resource && resource == reference.MainResource();
}

// A group outside a data set never uses the matrix setup times on its own account.
bool TviewerDataGroup::UsesGroupForSetupOpt() const {
    const TviewerData* data = OwnerData();
    return data && data->useGroupForSetupOpt;
}

void TviewerDataGroup::CalcParallelsOfFirstMember() const {
    if (const TviewerDataAG* first = firstAG())
        for (TviewerDataRessource* resource : first->RessourceMaschine())
            resource->CalcParallels({.sortAGList = true});
}

void TviewerDataGroup::ResetCachedValues() {
    fSetupSum.reset();
    fProcessSum.reset();
    fPrio.reset();
}

// --- Properties ----------------------------------------------------------------------------

TDateTime TviewerDataGroup::StartIst() const {
    return members_.isEmpty() ? 0 : members_.first()->StartIst;
}

TDateTime TviewerDataGroup::StopIst() const {
    return members_.isEmpty() ? 0 : members_.last()->resultEndTimeTD;
}

double TviewerDataGroup::t_r() {
    if (!fSetupSum)
        fSetupSum =
            std::accumulate(members_.cbegin(), members_.cend(), 0.0,
                            [](double sum, const TviewerDataAG* ag) { return sum + ag->t_r; });
    return *fSetupSum;
}

double TviewerDataGroup::t_e() {
    if (!fProcessSum)
        fProcessSum =
            std::accumulate(members_.cbegin(), members_.cend(), 0.0,
                            [](double sum, const TviewerDataAG* ag) { return sum + ag->t_e; });
    return *fProcessSum;
}

// A figure of 0 means the member has no priority: it neither wins nor resets the scan. A
// group without priorities is looked at again on the next call.
double TviewerDataGroup::Prio() {
    if (fPrio)
        return *fPrio;
    double smallest = 0;
    // With the figures 0, 30 and 10 the scan passes over the 0, takes 30 and then replaces it with
    // 10.
    for (const TviewerDataAG* member : members_)
        if (member->prioKennzahl > 0 && (smallest == 0 || member->prioKennzahl < smallest))
            smallest = member->prioKennzahl;
    if (smallest > 0)
        fPrio = smallest;
    return smallest;
}

bool TviewerDataGroup::hasStartOrder() {
    if (!fHasStartOrder)
        fHasStartOrder =
            std::any_of(members_.cbegin(), members_.cend(),
                        [](const TviewerDataAG* ag) { return IsStartOrderMember(*ag); });
    return *fHasStartOrder;
}

bool TviewerDataGroup::SequenceSetManually() {
    if (!fSequenceSetManually)
        fSequenceSetManually =
            std::any_of(members_.cbegin(), members_.cend(),
                        [](const TviewerDataAG* ag) { return ag->GroupSequenceSetManually(); });
    return *fSequenceSetManually;
}

// Searches relative to the current first member's start, so a caller about to reorder members_ has
// to ask before doing so. The cached sums and the priority are dropped as a side effect. The
// result is nullptr for an empty group or a first member without a main resource.
TviewerDataAG* TviewerDataGroup::LatestAGbeforeGroup() {
    ResetCachedValues();
    const TviewerDataAG* first = firstAG();
    const TviewerDataRessource* resource = first ? first->MainResource() : nullptr;
    return resource ? resource->GetAGwithLatestStopTillTime(StartIst()) : nullptr;
}

TviewerDataAG* TviewerDataGroup::GetNextAG(const TviewerDataAG* aPredAG) const {
    const qsizetype index = members_.indexOf(aPredAG);
    // indexOf gives -1 for an operation outside the group, which must be ruled out first: -1 + 1
    // would otherwise lead to the first member.
    return index >= 0 && index + 1 < members_.size() ? members_[index + 1] : nullptr;
}

// --- Membership and layout -----------------------------------------------------------------

void TviewerDataGroup::AddAG(TviewerDataAG* aAG, const TConfigValues& settings) {
    // An empty group takes any operation, and that operation then sets the resource for those that
    // follow. A refused operation is dropped without notice, so a caller that needs to know has to
    // check its Group afterwards.
    if (!members_.isEmpty() && !Admits(*aAG, *members_.first()))
        return;
    aAG->JoinGroup(*this);
    if (UsesGroupForSetupOpt())
        CalcSetupTimesByMatrix({.settings = settings, .aCalcParallels = true});
    Arrange(StartIst(), {.settings = settings, .aMoveStartTime = true, .aCalcParallels = true});
    ResetCachedValues();
}

void TviewerDataGroup::RemoveAG(TviewerDataAG* aAG, const TConfigValues& settings) {
    // Guards against taking an operation out of some other group it belongs to.
    if (aAG->Group() != this)
        return;
    aAG->LeaveGroup();
    // StartIst() is read after the member has left. If the first member was removed, the block
    // therefore begins at the start of the one that followed it.
    if (UsesGroupForSetupOpt())
        CalcSetupTimesByMatrix({.settings = settings,
                                .aDrawRes = true,
                                .aArrangeStartTime = StartIst(),
                                .aCalcParallels = true});
    else
        Arrange(StartIst(), {.settings = settings,
                             .aDrawRes = true,
                             .aMoveStartTime = true,
                             .aCalcParallels = true});
    ResetCachedValues();
}

// The members are laid themselves (ignoring their group), without stopping at a gap.
void TviewerDataGroup::Arrange(TDateTime aStartTime, TviewerArrangeArgs args) {
    ArrangeService().ArrangeAGList(aStartTime, members_,
                                   {.settings = args.settings,
                                    .aDrawRes = args.aDrawRes,
                                    .aMoveStartTime = args.aMoveStartTime,
                                    .aIgnoreGroup = true,
                                    .aCalcParallels = args.aCalcParallels});
    // The neighbours are pulled only once all members have their new places, since they have to
    // follow the final layout.
    DrawOnPredSucc(args.aDrawRes, args.settings);
}

void TviewerDataGroup::DrawOnPredSucc(bool aDrawRes, const TConfigValues& settings) {
    if (settings.simGroupCloseGaps == TviewerSimMoveCloseGaps::vcgNever)
        return;
    for (TviewerDataAG* member : members_)
        member->DrawOnPredSucc(aDrawRes, settings);
}

void TviewerDataGroup::ChangeResource(TviewerDataRessource* aOldRes, TviewerDataRessource* aNewRes,
                                      bool aDrawLine, const TConfigValues& settings) {
    TviewerData* data = OwnerData();
    if (members_.isEmpty() || !data)
        return;
    data->ChangeResourceAGlist(aOldRes, aNewRes, members_, aDrawLine, settings);
    Arrange(StartIst(), {.settings = settings,
                         .aDrawRes = aDrawLine,
                         .aMoveStartTime = true,
                         .aCalcParallels = true});
    ResetCachedValues();
}

void TviewerDataGroup::CalcSetupTimesByMatrix(const TviewerCalcSetupTimesByMatrixArgs& args) {
    if (members_.isEmpty())
        return;
    // Fixed before the setup times are recalculated, so that the block is laid from the start it
    // had on entry.
    const TDateTime arrangeStart =
        args.aArrangeStartTime == 0 ? StartIst() : args.aArrangeStartTime;
    // The operation before the group determines the setup time of the first member, and each
    // member that of the next. A caller that has just changed the order passes the operation found
    // beforehand, because the search here would start from the new first member's time.
    RecalcSetupChain(members_,
                     args.aLatestAGbeforeGroup ? args.aLatestAGbeforeGroup : LatestAGbeforeGroup(),
                     args.settings);
    // New setup times change how long the members take, so the block has to be laid again to stay
    // back to back.
    Arrange(arrangeStart, {.settings = args.settings,
                           .aDrawRes = args.aDrawRes,
                           .aMoveStartTime = true,
                           .aCalcParallels = args.aCalcParallels});
    ResetCachedValues();
}

void TviewerDataGroup::Move(double aDiffTime, bool aDrawRes, const TConfigValues& settings) {
    if (members_.isEmpty())
        return;
    const bool later = aDiffTime >= 0;
    // A block from 10.0 to 12.0 moved by 1.5 is laid forward from 11.5; moved by -1.5 it is laid
    // backward so that its last member ends at 10.5. A shift of 0 counts as later and lays the
    // block again from its present start.
    Arrange((later ? StartIst() : StopIst()) + aDiffTime, {.settings = settings,
                                                           .aDrawRes = aDrawRes,
                                                           .aMoveStartTime = later,
                                                           .aCalcParallels = true});
}

// The block starts at the earliest start among the members; a member without a start (0)
// gives none.
void TviewerDataGroup::Sort(int (*Compare)(const TviewerDataAG*, const TviewerDataAG*),
                            const TConfigValues& settings) {
    SortByCompare(members_, Compare);
    TDateTime start = 0;
    // The first member after sorting need not be the earliest one, so the minimum is searched over
    // all of them. Starts of 5.0, 0 and 3.0 give 3.0; if no member has a start, Arrange receives
    // 0.
    for (const TviewerDataAG* member : members_)
        if (member->StartIst > 0 && (start == 0 || member->StartIst < start))
            start = member->StartIst;
    Arrange(start, {.settings = settings, .aMoveStartTime = true, .aCalcParallels = true});
}

// The members taken over leave the second group (JoinGroup), so that dissolving it releases
// only the operations it kept.
void TviewerDataGroup::Unite(TviewerDataGroup& aSecondGroup, bool aFreeSecGroup,
                             const TConfigValues& settings) {
    // Taken once, before anyone joins: if this group is empty, reference stays nullptr and every
    // member of the second group is taken over, whatever its resource.
    const TviewerDataAG* reference = firstAG();
    // Runs over a copy, because each JoinGroup takes the candidate out of the list being read.
    for (TviewerDataAG* candidate : QList<TviewerDataAG*>(aSecondGroup.members_))
        if (!reference || reference->IsSameResource(*candidate, settings))
            candidate->JoinGroup(*this);
    aSecondGroup.ResetCachedValues();
    if (!members_.isEmpty())
        Arrange(StartIst(), {.settings = settings, .aMoveStartTime = true, .aCalcParallels = true});
    // Extract takes the second group out of this group's list and reset() destroys it, so both
    // have to be in the same list and the caller must not use aSecondGroup afterwards. Without an
    // owner the second group stays as it is.
    if (aFreeSecGroup && Owner)
        static_cast<TviewerDataGroupList*>(Owner)->Extract(&aSecondGroup).reset();
    ResetCachedValues();
}

// The dialog may change the group while it is open (a member taken out, members sequenced by
// hand, the setup-optimal order); "Abbrechen" gives the group its members, their order and
// their marks back before the setup times and the block are computed again.
void TviewerDataGroup::EditSequence(const TConfigValues& settings) {
    const QList<TviewerDataAG*> before = members_;
    // Runs parallel to before: entry i is the mark of before[i].
    QList<bool> manualBefore;
    for (const TviewerDataAG* member : before)
        manualBefore.append(member->GroupSequenceSetManually());
    // Goes into the dialog as the present order and comes back as the chosen one.
    QList<TviewerDataAG*> memberOrder = members_;
    if (DataDialogs().EditGroupSequence(*this, settings, memberOrder)) {
        // A member missing from the order that came back is treated as taken out of the group.
        for (TviewerDataAG* member : before)
            if (!memberOrder.contains(member))
                member->LeaveGroup();
        // The reverse case: an operation still listed whose Group is no longer this one, for
        // instance because it left while the dialog was open, must not return to members_.
        memberOrder.removeIf([this](const TviewerDataAG* ag) { return ag->Group() != this; });
        // Start and predecessor are read while members_ still has its old order. If A starts at
        // 8.0 and B at 9.0 and the new order is B, A, the block still begins at 8.0; read after
        // the assignment it would begin at 9.0.
        const TDateTime start = StartIst();
        TviewerDataAG* latestBefore = LatestAGbeforeGroup();
        members_ = memberOrder;
        if (UsesGroupForSetupOpt())
            CalcSetupTimesByMatrix({.settings = settings,
                                    .aLatestAGbeforeGroup = latestBefore,
                                    .aArrangeStartTime = start,
                                    .aCalcParallels = true});
        else
            Arrange(start, {.settings = settings, .aMoveStartTime = true, .aCalcParallels = true});
    } else {
        // Joining restores the link from each operation to the group, but not necessarily the
        // order; the assignment after the loop does that.
        for (TviewerDataAG* member : before)
            member->JoinGroup(*this);
        members_ = before;
        for (qsizetype i = 0; i < before.size(); ++i)
            before[i]->SetGroupSequenceSetManually(manualBefore[i]);
        CalcSetupTimesByMatrix({.settings = settings, .aCalcParallels = true});
    }
    ResetCachedValues();
}

// --- Setup-optimal order --------------------------------------------------------------------

void TviewerDataGroup::SetSetupOptimalSequence(int aOptMaxAGcount,
                                               TviewerDataAG* aLastAGbeforeGroup,
                                               bool aCalcParallels, const TConfigValues& settings) {
    if (members_.size() < 2)
        return;
    // Block start and predecessor are taken before the reordering, since both depend on which
    // member is first.
    const TDateTime blockStart = StartIst();
    fHasStartOrder = false;
    if (!aLastAGbeforeGroup)
        aLastAGbeforeGroup = LatestAGbeforeGroup();
    // The order is about to be computed, so marks of a manual sequence no longer apply; left
    // standing, they would make the group count as sequenced by hand.
    for (TviewerDataAG* member : members_)
        member->SetGroupSequenceSetManually(false);
    // The caller's limit can only lower the built-in one: 15 becomes 10, while 6 stays 6.
    aOptMaxAGcount = std::min(aOptMaxAGcount, MaxExhaustiveMembers);

    // Searches from the back, so with several start-order members the last one in the present
    // order is chosen to lead the sequence. The others are placed like ordinary members.
    const auto startIt =
        std::find_if(members_.crbegin(), members_.crend(),
                     [](const TviewerDataAG* ag) { return IsStartOrderMember(*ag); });
    TviewerDataAG* startMember = startIt == members_.crend() ? nullptr : *startIt;
    fHasStartOrder = startMember != nullptr;

    if (members_.size() <= aOptMaxAGcount) {
        SetSetupOptimalSequenceExhaustive(startMember, aLastAGbeforeGroup, settings);
        // The search compares many predecessors for each member, so the setup times are computed
        // once more along the order it settled on. The predecessor is passed on explicitly because
        // the first member may have changed.
        CalcSetupTimesByMatrix({.settings = settings,
                                .aLatestAGbeforeGroup = aLastAGbeforeGroup,
                                .aArrangeStartTime = blockStart,
                                .aCalcParallels = aCalcParallels});
    } else {
        SetSetupOptimalSequenceGreedy(startMember, aLastAGbeforeGroup, settings);
        Arrange(blockStart,
                {.settings = settings, .aMoveStartTime = true, .aCalcParallels = aCalcParallels});
        ResetCachedValues();
    }
}

// Every ordering of the members but the start member, in lexicographic order of their
// indexes (the members' current order first); std::next_permutation yields them one at a
// time. A sequence's cost stops accumulating once it reaches the best; ties keep the earlier.
void TviewerDataGroup::SetSetupOptimalSequenceExhaustive(TviewerDataAG* startMember,
                                                         TviewerDataAG* aLastAGbeforeGroup,
                                                         const TConfigValues& settings) {
    // The indexes are entered in ascending order, which next_permutation needs to run through
    // every ordering before it returns false. Four members with a start member leave three indexes
    // and so 3! = 6 orderings.
    std::vector<qsizetype> ordering;
    for (qsizetype i = 0; i < members_.size(); ++i)
        if (members_[i] != startMember)
            ordering.push_back(i);
    // The indexes refer to this copy, which keeps its order while members_ is rebuilt below.
    const QList<TviewerDataAG*> original = members_;

    // Empty means that no ordering has been rated yet. This is unambiguous because the caller
    // ensures at least two members, so that ordering holds at least one index even beside a start
    // member.
    std::vector<qsizetype> best;
    double bestCost = 0;
    do {
        TviewerDataAG* predecessor = aLastAGbeforeGroup;
        double cost = 0;
        bool cut = false;
        auto add = [&](TviewerDataAG* member) {
            cost += member->CalcSetupTimeByMatrix(predecessor, settings);
            predecessor = member;
            // With a best of 30, a sequence that costs 20 and then 15 stops at 35 and its
            // remaining members are not calculated. This is correct only as long as no setup time
            // is negative. The first ordering is never cut, so there is always a result.
            cut = !best.empty() && cost >= bestCost;
        };
        // The start member stands outside the permutation but is still added, because it is the
        // predecessor of the first permuted member.
        if (startMember)
            add(startMember);
        for (auto it = ordering.cbegin(); !cut && it != ordering.cend(); ++it)
            add(original[*it]);
        if (!cut && (best.empty() || cost < bestCost)) {
            best = ordering;
            bestCost = cost;
        }
    } while (std::next_permutation(ordering.begin(), ordering.end()));

    members_.clear();
    if (startMember)
        members_.append(startMember);
    for (const qsizetype index : best)
        members_.append(original[index]);
}

// Nearest neighbour: from the start member (or the operation before the group), the next
// member is always the first one with the least setup time after the one chosen last.
void TviewerDataGroup::SetSetupOptimalSequenceGreedy(TviewerDataAG* startMember,
                                                     TviewerDataAG* aLastAGbeforeGroup,
                                                     const TConfigValues& settings) {
    const QList<TviewerDataAG*> candidates = members_;
    std::vector<bool> visited(static_cast<std::size_t>(candidates.size()), false);
    // An index into candidates; -1 means that no member has been chosen yet.
    qsizetype chosen = -1;
    if (startMember)
        chosen = candidates.indexOf(startMember);
    else if (!aLastAGbeforeGroup)
        chosen = 0;
    members_.clear();
    while (members_.size() < candidates.size()) {
        // Skipped only in the first round, when the group follows aLastAGbeforeGroup: that round
        // appends nobody and just looks for the first member. Each later round appends the member
        // chosen in the round before, so the loop ends once all are placed.
        if (chosen >= 0) {
            members_.append(candidates[chosen]);
            visited[static_cast<std::size_t>(chosen)] = true;
        }
        TviewerDataAG* const predecessor = chosen >= 0 ? candidates[chosen] : aLastAGbeforeGroup;
        chosen = -1;
        double least = 0;
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            if (visited[static_cast<std::size_t>(i)])
                continue;
            const double setup = candidates[i]->CalcSetupTimeByMatrix(predecessor, settings);
            // The strict comparison keeps the earlier candidate on a tie: if B costs 20, C 5 and D
            // 5 after the member placed last, C is chosen. The test for chosen < 0 lets the first
            // unvisited candidate in, whatever its setup time.
            if (chosen < 0 || setup < least) {
                chosen = i;
                least = setup;
            }
        }
    }
}

/*
 * Restructures a plan's list of operations: it forms groups from group IDs, deletes marked
 * operations, lifts fixations and merges coupled operations into one. Grouping and coupling both
 * sort their candidates so that equal keys are adjacent, cut the sequence into runs and drop runs
 * of one. Deletion first prepares each marked operation, passing on its keys, requirements and
 * earliest start while its links still exist, and removes the operations afterwards in one sweep.
 * Coupling keeps one operation in the list, moves ownership of the others into its member list and
 * then rebuilds times, orders, links and resource lanes.
 */
#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/loadedPlan.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"

#include <algorithm>

namespace {

// --- Groups -------------------------------------------------------------------------------

bool TakesPartInGroup(const TviewerDataAG& operation, bool forSetupOptimisation) {
    if (operation.LinkKeys().groupID.isEmpty())
        return false;
    if (!forSetupOptimisation)
        return true;
    // Only the first machine resource is asked; an operation without one is not held back by this
    // test. For setup optimisation, a fixed operation or one with a non-zero Angestempelt stays
    // out of the group as well.
    const bool resourceAllows = operation.RessourceMaschine().isEmpty() ||
                                operation.RessourceMaschine().first()->allowGroupsForSetupOpt;
    return resourceAllows && !operation.Fixiert && operation.TimingExtras().Angestempelt == 0;
}

// --- Deletion -----------------------------------------------------------------------------

// Who takes over from a deleted operation: its first successor; without one, another
// operation of its order (the second when it is the first, else the first). Its place in the
// order is looked up by identity: a stored index goes stale once other operations of the
// order were deleted or divided.
TviewerDataAG* HeirOf(const TviewerDataAG& operation) {
    if (!operation.succAGList().isEmpty())
        return operation.succAGList().first();
    const TviewerDataAuftrag* order = operation.Auftrag();
    if (!order || order->AGs().size() < 2)
        return nullptr;
    // With the order A, B, C, deleting A yields B and deleting C yields A. The size test above
    // guarantees that index 1 exists.
    return order->AGs().indexOf(&operation) <= 0 ? order->AGs()[1] : order->AGs().first();
}

// The receiver (first predecessor, else the heir) records the deleted operation's key and main
// resource, followed by those the deleted operation had collected, for the write-back.
void HandOnDeletedKeys(const TviewerDataAG& operation, TviewerDataAG* heir) {
    TviewerDataAG* receiver =
        operation.predAGList().isEmpty() ? heir : operation.predAGList().first();
    if (!receiver)
        return;
    TviewerDataAGSeldom& kept = receiver->EditSeldom();
    // The key list and the resource list run in parallel, so an operation without a machine
    // resource still adds an empty resource ID; otherwise later entries would pair with the wrong
    // key. Keys collected from earlier deletions follow, so a chain of deletions loses none of
    // them.
    kept.deleteAGIDlist.append(operation.originalID);
    kept.deleteAGResIDList.append(operation.RessourceMaschine().isEmpty()
                                      ? QString()
                                      : operation.RessourceMaschine().first()->originalID);
    kept.deleteAGIDlist.append(operation.Seldom().deleteAGIDlist);
    kept.deleteAGResIDList.append(operation.Seldom().deleteAGResIDList);
}

// The requirements move to the heir, last to first; without an heir they are freed with the
// operation, whose unlinking lets their suppliers forget them.
void HandOnRequirements(TviewerDataAG& operation, TviewerDataAG& heir) {
    // Extract shortens the list, so counting down keeps the remaining indexes valid.
    for (int index = operation.BedarfList.Count() - 1; index >= 0; --index)
        heir.TakeOverRequirement(operation.BedarfList.Extract(index));
}

void InheritEarliestStart(const TviewerDataAG& operation, TviewerDataAG& heir) {
    // Zero or less means there is no limit to pass on, and a start set by hand on the heir is left
    // alone. Otherwise the earlier limit wins: 40 replaces the heir's 45, but 50 does not. An heir
    // at 0 has no limit yet and takes the value as it is.
    if (operation.TimingExtras().fruehesterStart <= 0 || heir.fruehesterStartIstManuell)
        return;
    if (heir.TimingExtras().fruehesterStart == 0 ||
        heir.TimingExtras().fruehesterStart > operation.TimingExtras().fruehesterStart)
        heir.SetTimingExtra(&TviewerDataAGTimingExtras::fruehesterStart,
                            operation.TimingExtras().fruehesterStart);
}

// Whether an entity of the operation list is one of the operations.
auto AmongOperations(const QSet<const TviewerDataAG*>& operations) {
    // The predicate holds the set by reference, so the set must outlive it. The cast relies on the
    // list holding nothing but operations; the comparison is by address.
    return [&operations](const TviewerDataGeneric* entity) {
        return operations.contains(static_cast<const TviewerDataAG*>(entity));
    };
}

bool DeletesEmptyOrders(const TConfig& settings) {
    return ActiveERPType(settings, LoadedPlanSettings()) == TviewerERPType::erpNavision
               ? settings.navisionDelEmptyOrders
               : settings.Std30DelEmptyOrders;
}

// --- Coupling -----------------------------------------------------------------------------

bool SameCoupling(const TviewerDataAG& a, const TviewerDataAG& b) {
    return a.Seldom().Kupplungsnr == b.Seldom().Kupplungsnr &&
           a.Seldom().mainAGID == b.Seldom().mainAGID;
}

// The members of each coupling, in collecting order: the one latest in coupling order first.
QList<QList<TviewerDataAG*>> CollectCouplings(const TviewerDataAGList& operations) {
    QList<TviewerDataAG*> candidates;
    for (TviewerDataAG* operation : operations)
        if (!operation->Seldom().Kupplungsnr.isEmpty() && !operation->Seldom().mainAGID.isEmpty())
            candidates.append(operation);
    // The backward walk below compares neighbours only, so it needs the members of a coupling to
    // stand side by side after this sort.
    std::sort(candidates.begin(), candidates.end(),
              [](const TviewerDataAG* a, const TviewerDataAG* b) {
                  return CompareAGByKupplungsnr(a, b) < 0;
              });
    QList<QList<TviewerDataAG*>> couplings;
    QList<TviewerDataAG*> collected;
    // Sorted candidates a1, a2, b1 are read from the end: b1 forms a run of one and is dropped,
    // then a2 and a1 form the coupling [a2, a1]. SetKuppelAGs keeps the first entry in the plan,
    // so this order decides which operation survives.
    for (qsizetype index = candidates.size() - 1; index >= 0; --index) {
        collected.append(candidates[index]);
        if (index > 0 && SameCoupling(*candidates[index - 1], *candidates[index]))
            continue;
        if (collected.size() > 1)
            couplings.append(collected);
        collected.clear();
    }
    return couplings;
}

// The coupled operation's setup and processing time from its members (its own copy first).
void SetCoupledTimes(TviewerDataAG& coupled, const TviewerDataAGCoupleList& members,
                     TviewerCoupleOperationTimeMode mode) {
    using Mode = TviewerCoupleOperationTimeMode;
    // Each member's demand is scaled by its share of the total cycles, and the largest demand
    // counts. With 10 of 30 cycles, an Einzelzeit of 2 and 5 pieces open, a member needs 30 / 10 *
    // 2 * 5 = 30. A member without cycles uses its own t_e, which also avoids dividing by zero.
    if (mode == Mode::vcmCycleNo) {
        double cycles = 0;
        for (const TviewerDataAG* member : members)
            cycles += member->Seldom().KupplungZyklusanzahl;
        double setup = 0;
        double processing = 0;
        for (const TviewerDataAG* member : members) {
            setup = std::max(setup, member->t_r);
            const double demand = member->Seldom().KupplungZyklusanzahl > 0
                                      ? cycles / member->Seldom().KupplungZyklusanzahl *
                                            member->Einzelzeit * member->offeneMenge
                                      : member->t_e;
            processing = std::max(processing, demand);
        }
        coupled.t_r = setup;
        coupled.t_e = processing;
        coupled.Einzelzeit = processing;
        return;
    }
    // The main operation is the member whose own key equals the coupling's mainAGID; if none
    // matches, the first member supplies the times.
    if (mode == Mode::vcmMainAG) {
        const auto main = std::find_if(members.begin(), members.end(), [](const TviewerDataAG* m) {
            return m->originalID == m->Seldom().mainAGID;
        });
        const TviewerDataAG* source = main != members.end() ? *main : members.Item(0);
        coupled.t_r = source->t_r;
        coupled.t_e = source->t_e;
    } else {
        const bool takeMax = mode == Mode::vcmMaxTimes;
        const auto pick = [takeMax](double a, double b) {
            return takeMax ? std::max(a, b) : std::min(a, b);
        };
        // Starting from the first member matters for the minimum: starting from zero would always
        // yield zero. Setup and processing are picked separately, so they may come from different
        // members.
        coupled.t_r = members.Item(0)->t_r;
        coupled.t_e = members.Item(0)->t_e;
        for (const TviewerDataAG* member : members) {
            coupled.t_r = pick(coupled.t_r, member->t_r);
            coupled.t_e = pick(coupled.t_e, member->t_e);
        }
    }
    // With nothing open the time per piece cannot be derived, so it keeps its previous value.
    if (coupled.offeneMenge > 0)
        coupled.Einzelzeit = coupled.t_e / coupled.offeneMenge;
}

// The member's neighbours become the coupled operation's; the member keeps no links.
void HandOnNeighbours(TviewerDataAG& coupled, TviewerDataAG& member) {
    member.HandPredecessorsTo(coupled);
    // The loop runs over a list taken beforehand, because RemoveSuccessor changes the member's own
    // successors on the way.
    for (TviewerDataAG* successor : member.succAGList().ToList()) {
        member.RemoveSuccessor(successor);
        coupled.AddSuccessor(successor);
    }
}

} // namespace

// --- Look-up ------------------------------------------------------------------------------

TviewerDataAG* TviewerDataAGList::GetItemByOrigID(const QString& originalID, int subID) {
    TviewerDataAG* operation = GetItemByOrigID(originalID);
    if (!operation || !operation->SubAGlist())
        return operation;
    // A subID that no part carries falls back to the undivided operation, so null means only that
    // the key itself is unknown.
    for (TviewerDataAG* part : *operation->SubAGlist())
        if (part->subID() == subID)
            return part;
    return operation;
}

// --- Groups -------------------------------------------------------------------------------

void TviewerDataAGList::CreateGroupsFromGroupID(const TConfigValues& settings) {
    TviewerData* data = owner();
    if (!data)
        return;
    // Groups are rebuilt from scratch, so the old ones go first; without an owning plan there is
    // nowhere to put them.
    TviewerDataGroupList& groups = *data->Gruppen;
    groups.Clear();
    // The taking operations by groupID, each run in key order; the list itself keeps its
    // key order.
    QList<TviewerDataAG*> taking;
    for (TviewerDataAG* operation : *this)
        if (TakesPartInGroup(*operation, data->useGroupForSetupOpt))
            taking.append(operation);
    // The sort must be stable, since that is what preserves the key order inside each run. It
    // works on a separate list of pointers.
    std::stable_sort(taking.begin(), taking.end(),
                     [](const TviewerDataAG* a, const TviewerDataAG* b) {
                         return CompareAGByGroupID(a, b) < 0;
                     });
    // Each pass handles one run of equal group IDs: for A, A, B the first pass forms a group from
    // positions 0 and 1, and the second finds B alone and forms none.
    for (qsizetype begin = 0; begin < taking.size();) {
        qsizetype end = begin + 1;
        while (end < taking.size() &&
               taking[end]->LinkKeys().groupID == taking[begin]->LinkKeys().groupID)
            ++end;
        if (end - begin > 1)
            groups.AppendUnsorted(std::make_unique<TviewerDataGroup>(
                taking.mid(begin, end - begin), &groups, true, data->useGroupForSetupOpt,
                taking[begin]->LinkKeys().groupID, settings));
        begin = end;
    }
}

// --- Deletion -----------------------------------------------------------------------------

void TviewerDataAGList::DoAGdeletion(const TConfig& settings) {
    // Works in two phases: every marked operation is prepared while all of them still exist, since
    // preparing one may touch neighbours that are marked too. Only then are they released from
    // whatever holds them and deleted together.
    QList<TviewerDataAG*> doomed;
    for (int index = Count() - 1; index >= 0; --index) {
        TviewerDataAG* operation = Item(index);
        if (!operation->doDelete)
            continue;
        PrepareDeletion(*operation, settings);
        doomed.append(operation);
    }
    if (doomed.isEmpty())
        return;
    const QSet<const TviewerDataAG*> leaving = ReleaseFromHolders(doomed);
    DeleteIf(AmongOperations(leaving));
}

void TviewerDataAGList::PrepareDeletion(TviewerDataAG& operation, const TConfig& settings) {
    // The parts stand in the operation's place; united, it stands there itself again.
    if (operation.SubAGlist() && !operation.SubAGlist()->IsEmpty())
        operation.Unite(false, nullptr, nullptr, settings);
    TviewerDataAuftrag* order = operation.Auftrag();
    if (order)
        operation.LeaveOrderEnds(*order);
    // The heir and the receiver of the deleted keys are found through the predecessor and
    // successor links, so both steps must come before ConnectPredSuccAG joins the neighbours
    // directly.
    TviewerDataAG* heir = HeirOf(operation);
    if (settings.navisionSaveDelAGID)
        HandOnDeletedKeys(operation, heir);
    operation.SetToolToSuccessor();
    operation.ConnectPredSuccAG(false);
    if (heir) {
        HandOnRequirements(operation, *heir);
        InheritEarliestStart(operation, *heir);
    }
    // Must run before the withdrawal below, while the operation still counts as the order's last
    // one. If all three operations of an order are marked, the first two find others left and only
    // the third marks the order. The order is merely flagged here, not removed.
    if (order && DeletesEmptyOrders(settings) && order->AGs().size() == 1 &&
        order->AGs().first() == &operation && !order->HasSubOrders())
        order->DeleteByData = true;
    // Out of its orders now, so that no later deletion of the walk takes it for an heir.
    operation.WithdrawFromOrders();
}

// --- Fixing -------------------------------------------------------------------------------

void TviewerDataAGList::RemoveAllFixation() {
    for (TviewerDataAG* operation : *this) {
        // Operations that were not fixed are skipped, so they are not marked as edited; manualEdit
        // lets an operation pass the difference tests in CheckDoFileExport.
        if (!operation->Fixiert)
            continue;
        operation->Fixiert = false;
        operation->agfChangeFix = true;
        operation->manualEdit = true;
    }
}

// --- Coupling -----------------------------------------------------------------------------

void TviewerDataAGList::SetKuppelAGs(TviewerCoupleOperationTimeMode aCoupleTimeMode) {
    // The first operation of each coupling stays in the list and becomes the coupled one; the rest
    // become its members.
    const QList<QList<TviewerDataAG*>> couplings = CollectCouplings(*this);
    if (couplings.isEmpty())
        return;
    QSet<const TviewerDataAG*> leaving;
    for (const QList<TviewerDataAG*>& coupling : couplings)
        for (qsizetype index = 1; index < coupling.size(); ++index)
            leaving.insert(coupling[index]);
    // Ownership leaves the list before the members are rearranged; the raw pointers in the
    // couplings stay valid because the map now owns the operations.
    std::unordered_map<const TviewerDataAG*, std::unique_ptr<TviewerDataAG>> extracted =
        ExtractAll(leaving);

    QSet<TviewerDataRessource*> leftResources;
    for (const QList<TviewerDataAG*>& coupling : couplings) {
        TviewerDataAG& coupled = *coupling.first();
        TviewerDataAGCoupleList& members = coupled.KuppelMembers();
        members.Clear();
        // The coupled operation enters its own member list as a copy, made before its times,
        // orders and key are overwritten, so that its individual values still count in
        // SetCoupledTimes.
        members.AppendUnsorted(coupled.CopyAG(&members, true));
        for (qsizetype index = 1; index < coupling.size(); ++index)
            members.AppendUnsorted(std::move(extracted[coupling[index]]));

        SetCoupledTimes(coupled, members, aCoupleTimeMode);
        coupled.t_r_original = coupled.t_r;
        // The alternative resource combinations carry times of their own and would otherwise keep
        // those of the single operation.
        for (TviewerDataAltRes* combination : *coupled.alternativeRes()) {
            combination->t_r = coupled.t_r;
            combination->t_e = coupled.t_e;
        }

        // Rebuilt from the members, beginning with the copy's order, so that the coupled operation
        // belongs to the order of each member that has one.
        coupled.AuftragList_.clear();
        bool allFixed = true;
        for (int index = 0; index < members.Count(); ++index) {
            TviewerDataAG& member = *members[index];
            allFixed = allFixed && member.Fixiert;
            TviewerDataAuftrag* order = member.Auftrag();
            if (order)
                coupled.AuftragList_.append(order);
            // Index 0 is the copy. The coupled operation itself already holds that order place,
            // those neighbours and those resources, so there is nothing to hand over.
            if (index == 0)
                continue;
            if (order)
                coupled.TakeOrderPlaceOf(member, *order);
            HandOnNeighbours(coupled, member);
            for (TviewerDataRessource* resource : member.RessourceMaschine())
                leftResources.insert(resource);
        }
        for (TviewerDataAG* member : members)
            member->RemoveAllSubUpProcs();
        // One member that is not fixed is enough to leave the coupled operation movable.
        coupled.Fixiert = allFixed;
        coupled.istKuppelAG = true;
        // The prefix sets the coupled operation apart from its copy among the members: 4711
        // becomes kuppel_4711. It also changes the sort key, which is why the list is sorted again
        // at the end.
        coupled.originalID = QStringLiteral("kuppel_") + coupled.originalID;
    }
    // Each resource purged of its leaving members once, then its lanes laid again.
    for (TviewerDataRessource* resource : leftResources) {
        // The leaving operations are still alive here, owned by the member lists, so the resources
        // can be searched for them. Collecting the resources in a set avoids laying the lanes
        // again for every member.
        TviewerDataAG::WithdrawFromResource(*resource, leaving);
        resource->CalcParallels({.sortAGList = true});
    }
    SortByOriginalID();
}

std::unordered_map<const TviewerDataAG*, std::unique_ptr<TviewerDataAG>>
TviewerDataAGList::ExtractAll(const QSet<const TviewerDataAG*>& leaving) {
    std::unordered_map<const TviewerDataAG*, std::unique_ptr<TviewerDataAG>> extracted;
    extracted.reserve(leaving.size());
    for (std::unique_ptr<TviewerDataGeneric>& entity : ExtractIf(AmongOperations(leaving))) {
        // The generic owner gives up the pointer and a typed owner takes it over at once. The
        // address serves as the key, so the caller finds each owner by the pointer it already has;
        // entries it does not move out are destroyed with the map.
        auto* operation = static_cast<TviewerDataAG*>(entity.release());
        extracted.emplace(operation, std::unique_ptr<TviewerDataAG>(operation));
    }
    return extracted;
}

/*
 * Keeps operations and the lists that refer to them in step: joining or leaving an order,
 * resource, neighbour or grouping changes the operation's own pointer and the other side's list
 * together. Leaving the plan runs one walk over the lists that hold an operation. A single
 * operation walks with a filter that matches itself, the operation list with a set of all leaving
 * operations, so that a shared list is purged once. The walk finds those lists through the
 * operation's own pointers, which is why they are cleared last. The operation's destructor and the
 * list's Clear skip the unlinking while a whole plan is dissolved. Beside this stand the storage
 * of layout stretches and the records made on first use.
 */
#include "data/operation/dataOperation.h"

#include "data/base/planDissolution.h"
#include "data/entitySettings.h"
#include "data/operation/dataGroup.h"
#include "data/operation/resourceChangeBatch.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <utility>

// A plan holds one per operation, the better part of the loaded plan's memory: a field added
// here costs every operation, so the size is checked. Fields that few operations set belong in
// one of the records made when set.
static_assert(sizeof(TviewerDataAG) <= 720 || sizeof(void*) != 8);

namespace {
// The serial of the next operation made; atomic, as worker threads may make operations too.
std::atomic<quint64> nextOperationSerial{1};

// Removes the operation from a neighbour list together with its gap at the same index in the
// gap list of the recorded gaps, if any.
void RemoveNeighbour(TviewerSmallPointerList<TviewerDataAG>& neighbours, TviewerBlockGaps* recorded,
                     TRealArray TviewerBlockGaps::*gapList, const TviewerDataAG* operation) {
    // Runs from the back, so a removal shifts only entries already looked at. The gap list may be
    // shorter than the neighbour list, hence the size check. With neighbours A, B, C and gaps g0,
    // g1, g2, removing B takes g1 too, and C and g2 both move to index 1; with g0 alone the gaps
    // stay as they are.
    for (qsizetype index = neighbours.size() - 1; index >= 0; --index) {
        if (neighbours[index] != operation)
            continue;
        neighbours.removeAt(index);
        if (recorded && index < (recorded->*gapList).size())
            (recorded->*gapList).removeAt(index);
    }
}

// A setup operation folded into another of its orders is recorded there by a plain pointer;
// when it goes, the records no longer name it.
void ForgetFoldedRecords(const TviewerDataAG& operation) {
    // The records are reached through the orders the operation still names, so this has to run
    // before AuftragList_ is emptied.
    for (const TviewerDataAuftrag* order : operation.AuftragList())
        for (const TviewerDataAG* held : order->AGs())
            for (TviewerDataSetupSubAG* folded : held->SetupData().setupSubAGlist)
                if (folded->origAG == &operation)
                    folded->origAG = nullptr;
}

} // namespace

// --- Operation base -----------------------------------------------------------------------

TviewerDataAGBase::TviewerDataAGBase(TviewerProcessKind kind, TviewerDataGenericList* OwnerList)
    : TviewerDataProzess(kind, OwnerList), color(EntitySettingsOf(OwnerData()).operationColor) {}

void TviewerDataAGBase::SetAuftrag(TviewerDataAuftrag* order) {
    if (!order) {
        // The list is swapped out first: the operation already names no order while the former
        // ones drop it, and the loop walks a list that nothing else can change.
        for (TviewerDataAuftrag* former : std::exchange(AuftragList_, {}))
            WithdrawFrom(*former);
    } else if (AuftragList_.isEmpty()) {
        AuftragList_.append(order);
    } else {
        TviewerDataAuftrag* former = AuftragList_.first();
        AuftragList_.replace(0, order);
        // The former first order may still be named: setting A on the list A, B leaves A, B, and A
        // must go on listing the operation. Setting C gives C, B, and A drops it.
        if (!AuftragList_.contains(former))
            WithdrawFrom(*former);
    }
}

// Changes the order's side only. AuftragList_ is left to the caller, which either has updated it
// already (SetAuftrag) or does so next (LeaveOrder).
void TviewerDataAGBase::WithdrawFrom(TviewerDataAuftrag& order) {
    const auto isThis = [this](const TviewerDataAG* held) { return held == this; };
    // The milestone and bottleneck lists exist only once made, so their pointers may be null.
    for (QList<TviewerDataAG*>* list :
         {&order.AGs_, order.milestoneAGs.get(), order.bottleneckAGs.get()})
        if (list)
            list->removeIf(isThis);
    order.firstAGs_.removeIf(isThis);
    order.lastAGs_.removeIf(isThis);
    if (order.firstAG == this)
        order.firstAG = nullptr;
}

// --- Layout stretches -----------------------------------------------------------------------

void TviewerDataAGPositionList::Insert(int index, const TviewerDataAGPosition& position) {
    // The index must lie between 0 and count_; it is not checked here. The copy runs backward
    // because source and target overlap: inserting at 0 into a list of one moves that stretch from
    // 0 to 1 before slot 0 is overwritten.
    if (count_ < inlineCount) {
        std::copy_backward(inline_.begin() + index, inline_.begin() + count_,
                           inline_.begin() + count_ + 1);
        inline_[index] = position;
    } else {
        // The stretches move into the block when the list first outgrows itself.
        const bool spilling = count_ == inlineCount;
        // While spilling, the stretches still lie in inline_, so nothing in the block is worth
        // keeping. The third stretch asks for room for 3 with 0 kept and then copies both inline
        // ones over; the fourth asks for room for 4 with 3 kept, as those exist nowhere but in the
        // block.
        TviewerDataAGPosition* block = SpilledFor(count_ + 1, spilling ? 0 : count_);
        if (spilling)
            std::copy(inline_.begin(), inline_.end(), block);
        std::copy_backward(block + index, block + count_, block + count_ + 1);
        block[index] = position;
    }
    // Raised last, because Data() chooses between inline_ and the block by this count: from here
    // on it must describe stretches that are already in place.
    ++count_;
}

// The span must not point into this list's own block, which may be freed or replaced before the
// copy. The assignment operator skips self-assignment, so it keeps to this.
void TviewerDataAGPositionList::Assign(std::span<const TviewerDataAGPosition> positions) {
    const int count = static_cast<int>(positions.size());
    // A short layout gives the block of a former long one back: most operations laid long once
    // (across a pause, before the run moved them) lie short from then on, and the blocks they
    // kept were the better part of a plan's layout memory.
    if (count <= inlineCount && spilled_) {
        // The block and its capacity go together: with a capacity left over, SpilledFor would
        // return the null pointer as a block that is large enough.
        spilled_.reset();
        spilledCapacity_ = 0;
    }
    std::copy(positions.begin(), positions.end(),
              count <= inlineCount ? inline_.data() : SpilledFor(count, 0));
    count_ = count;
}

// Returns the present block when it is large enough, and then its contents stay whatever kept
// says. Adding stretch by stretch gives capacities 3, 4, 6 and 9: the fifth stretch finds room for
// 4 and gets max(5, 4 + 2) = 6, the seventh gets max(7, 6 + 3) = 9.
TviewerDataAGPosition* TviewerDataAGPositionList::SpilledFor(int count, int kept) {
    if (count <= spilledCapacity_)
        return spilled_.get();
    // Growing by half again keeps a layout that grows stretch by stretch linear.
    const int capacity = std::max(count, spilledCapacity_ + spilledCapacity_ / 2);
    auto grown =
        std::make_unique_for_overwrite<TviewerDataAGPosition[]>(static_cast<std::size_t>(capacity));
    // Copied before the move below, which frees the old block.
    if (kept > 0)
        std::copy(spilled_.get(), spilled_.get() + kept, grown.get());
    spilled_ = std::move(grown);
    spilledCapacity_ = capacity;
    return spilled_.get();
}

// --- Diagnosis ----------------------------------------------------------------------------

namespace {

QByteArray Quoted(const QString& field) {
    return '"' + field.toUtf8() + "\";";
}

QByteArray Quoted(bool flag) {
    return Quoted(flag ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

void TviewerDataAG::DebugExportPositionsToFile(const QString& aFilename) const {
    // The text is built whole before the file is touched, so that a layout goes out in a single
    // append. As the file is appended to, each call adds a heading line of its own.
    QByteArray text = "Start;Stop;Aktiv;Setup;Pause\r\n";
    for (const TviewerDataAGPosition* position : Positions) {
        text += Quoted(FormatDateTime(QStringLiteral("c"), position->leftTime)) +
                Quoted(FormatDateTime(QStringLiteral("c"), position->rightTime)) +
                Quoted(position->active) + Quoted(position->setUp) + Quoted(position->pause) +
                "\r\n";
    }
    QString reason;
    if (!AppendToFile(LocalPath(aFilename), text, reason))
        throw FileWriteError(aFilename, reason);
}

// --- Queue entry --------------------------------------------------------------------------

TviewerDataAGQueue::~TviewerDataAGQueue() {
    // Done in the body, while views still exists; the members are destroyed only after it.
    views.NotifyGone();
}

// --- Operation: life cycle ----------------------------------------------------------------

TviewerDataAG::TviewerDataAG(TviewerProcessKind kind, TviewerDataGenericList* OwnerList)
    : TviewerDataAGBase(kind, OwnerList), serial_(nextOperationSerial++) {
    const TviewerEntitySettings& defaults = EntitySettingsOf(OwnerData());
    // Each time mode and the copy kept for continuous cycling start out equal, so the copies hold
    // valid modes even before cycling has saved any.
    ZeitmodusWartezeit = dauertaktungOrigZeitmodusWartezeit = defaults.timeModeWait;
    ZeitmodusLiegezeit = dauertaktungOrigZeitmodusLiegezeit = defaults.timeModeWaitAfter;
    ZeitmodusTransportzeit = dauertaktungOrigZeitmodusTransportzeit = defaults.timeModeTransport;
}

TviewerDataGenericKurznameListOf<TviewerDataAG>& TviewerDataAG::Parts() {
    // Asking here makes the record and the list even if nothing is added. To find out whether
    // there are parts, use SubAGlist(), which makes neither.
    auto& parts = partLinks_.Edit().parts;
    if (!parts)
        parts = std::make_unique<TviewerDataGenericKurznameListOf<TviewerDataAG>>(OwnerData());
    return *parts;
}

TviewerDataAGOwnTimes& TviewerDataAG::OwnTimes() {
    // The call itself turns HasOwnTimes() true. A fresh record holds NaN as the given times, which
    // compares unequal to every time, so the operation's present times count as its own.
    if (!ownTimes_)
        ownTimes_ = std::make_unique<TviewerDataAGOwnTimes>();
    return *ownTimes_;
}

const QList<TviewerDataRessource*>& TviewerDataAG::FurtherUpperResources() const {
    return furtherUpperResources_.Get();
}

void TviewerDataAG::AddFurtherUpperResources(const QList<TviewerDataRessource*>& groups) {
    if (!groups.isEmpty())
        furtherUpperResources_.Edit().append(groups);
}

void TviewerDataAG::RemoveFurtherUpperResource(const TviewerDataRessource* group) {
    // Edit() would make the record just to search an empty list, so an unmade one is left alone.
    if (furtherUpperResources_.IsMade())
        furtherUpperResources_.Edit().removeAll(group);
}

void TviewerDataAG::ForgetNeighbourKeys() {
    // Returns early because EditLinkKeys() below would make the very record this function is meant
    // to get rid of.
    if (!linkKeys_.IsMade())
        return;
    if (LinkKeys().groupID.isEmpty()) {
        linkKeys_.Release();
        return;
    }
    TviewerDataAGLinkKeys& keys = EditLinkKeys();
    keys.prevPos.clear();
    keys.nextPos.clear();
}

TviewerDataAGCoupleList& TviewerDataAG::KuppelMembers() {
    auto& couples = partLinks_.Edit().couples;
    if (!couples)
        couples = std::make_unique<TviewerDataAGCoupleList>(OwnerData());
    return *couples;
}

// No pointer to a freed operation may stay behind, so the operation unlinks itself whoever
// frees it, unless its whole plan goes with it. The data set frees its operations before the
// orders, resources and groups they refer to; the parts, coupled members and booking
// sub-operations it owns unlink themselves when its members are freed after this body.
TviewerDataAG::~TviewerDataAG() {
    // Named with its class because a virtual call from a destructor cannot reach an override
    // further down: the derived part is already gone.
    if (!TviewerPlanDissolution::Active())
        TviewerDataAG::UnlinkFromPlan();
}

// The operation's own lists are walked as const: a list still shared with a simulation model
// would otherwise be copied by the walk.
template <class Visit> void TviewerDataAG::ForEachListHoldingIt(Visit visit) {
    // Every list is reached through a pointer the operation still holds, so this works only before
    // those pointers are cleared. Neighbour lists are not among them, as their gaps must go along;
    // UnlinkNeighbours handles those.
    for (TviewerDataAuftrag* order : std::as_const(AuftragList_)) {
        visit(order->AGs_);
        visit(order->firstAGs_);
        visit(order->lastAGs_);
        for (QList<TviewerDataAG*>* made : {order->bottleneckAGs.get(), order->milestoneAGs.get()})
            if (made)
                visit(*made);
    }
    for (TviewerDataRessource* resource : std::as_const(RessourceMaschine_)) {
        visit(resource->AGs_);
        visit(resource->AllocatedAGs_);
        visit(resource->FixedAGs);
    }
    const TviewerDataAGMemberships& memberships = memberships_.Get();
    // Both pointers may name the same package. Its list is then visited twice, and the second
    // visit finds nothing left to remove.
    for (TviewerDataPaket* package : {memberships.paket, memberships.dataPaket})
        if (package)
            visit(package->members_);
    if (memberships.group)
        visit(memberships.group->members_);
    if (memberships.parallelStartList)
        visit(memberships.parallelStartList->members_);
    if (alternativeRes_)
        visit(alternativeRes_->usedbyAGList_);
}

template <class Leaves, class FirstVisit>
void TviewerDataAG::DropFromHolders(Leaves leaves, FirstVisit firstVisit) {
    // For a purge on behalf of many operations, leaves must match all of them at once. If it
    // matched just the current one, a resource listing A and B would be purged of A, count as
    // visited, and keep B when B's turn comes.
    ForEachListHoldingIt([&](auto& holder) {
        if (firstVisit(&holder))
            holder.removeIf(leaves);
    });
    // A queue entry stands for the time its operation waits; one whose operation is gone
    // stands for nothing, and names no order, until the queues are built again.
    for (TviewerDataRessource* resource : std::as_const(RessourceMaschine_)) {
        if (!firstVisit(&resource->QueuedAGs))
            continue;
        for (TviewerDataAGQueue* entry : resource->QueuedAGs)
            if (entry->origAG && leaves(entry->origAG)) {
                entry->origAG = nullptr;
                entry->SetAuftrag(nullptr);
            }
    }
}

void TviewerDataAG::UnlinkFromPlan() {
    // The requirement links first: removing them also removes their mirrors on the order.
    // Covered requirements that the requirement walk leaves (those of production orders with
    // operations, which it takes for mirrors) drop the operation as supplier here.
    TviewerDataAGBase::UnlinkFromPlan();
    // Needs the operation's other links intact, so it too comes before the holders are purged and
    // the pointers cleared.
    LeaveCoveredRequirements();

    DropFromHolders([this](const TviewerDataAG* held) { return held == this; },
                    [](const void*) { return true; });
    // firstAG is a single pointer and not a list, so the purge above does not reach it.
    for (TviewerDataAuftrag* order : std::as_const(AuftragList_))
        if (order->firstAG == this)
            order->firstAG = nullptr;
    ForgetFoldedRecords(*this);
    UnlinkNeighbours();

    // Cleared only now, as the steps above find orders, resources and groupings through these
    // members. Running the function again then finds no holders and changes nothing in them.
    AuftragList_.clear();
    RessourceMaschine_.clear();
    memberships_.Release();
    alternativeRes_ = nullptr;
    // With no shared list the flag goes back to true, so alternativeRes() gives the own
    // combinations, as for a new operation.
    usesOwnAlternativeRes_ = true;
}

void TviewerDataAG::UnlinkNeighbours() {
    // The loops change the neighbours' lists and not the ones walked here, since AddSuccessor
    // refuses to link an operation to itself.
    for (TviewerDataAG* predecessor : predAGList_)
        RemoveNeighbour(predecessor->succAGList_, predecessor->RecordedBlockGaps(),
                        &TviewerBlockGaps::succAGgaps, this);
    for (TviewerDataAG* successor : succAGList_)
        RemoveNeighbour(successor->predAGList_, successor->RecordedBlockGaps(),
                        &TviewerBlockGaps::predAGgaps, this);
    predAGList_.clear();
    succAGList_.clear();
    if (TviewerBlockGaps* gaps = RecordedBlockGaps()) {
        gaps->predAGgaps.clear();
        gaps->succAGgaps.clear();
    }
}

// --- Operation: neighbours ----------------------------------------------------------------

bool TviewerDataAG::AddSuccessor(TviewerDataAG* aSuccessor) {
    // Looking through this side is enough to find an existing link, because both sides change
    // together.
    if (!aSuccessor || aSuccessor == this || succAGList_.contains(aSuccessor))
        return false;
    // No gap is recorded for the new link, so a recorded gap list can be shorter than its
    // neighbour list; RemoveNeighbour allows for that.
    succAGList_.append(aSuccessor);
    aSuccessor->predAGList_.append(this);
    return true;
}

void TviewerDataAG::RemoveSuccessor(TviewerDataAG* aSuccessor) {
    if (!aSuccessor)
        return;
    RemoveNeighbour(succAGList_, RecordedBlockGaps(), &TviewerBlockGaps::succAGgaps, aSuccessor);
    RemoveNeighbour(aSuccessor->predAGList_, aSuccessor->RecordedBlockGaps(),
                    &TviewerBlockGaps::predAGgaps, this);
}

void TviewerDataAG::HandPredecessorsTo(TviewerDataAG& heir) {
    // Walks a copy, as RemoveSuccessor takes the predecessor out of predAGList_. Where a
    // predecessor already runs before heir, or is heir itself, AddSuccessor refuses and the old
    // link simply goes.
    for (TviewerDataAG* predecessor : predAGList_.ToList()) {
        predecessor->RemoveSuccessor(this);
        predecessor->AddSuccessor(&heir);
    }
}

// --- Operation: orders --------------------------------------------------------------------

// An order lists only operations that name it, so only an order named already may list the
// operation: a new one is joined without a search through its list.
void TviewerDataAG::JoinOrder(TviewerDataAuftrag& order) {
    JoinOrderAt(order, order.AGs_.size());
}

void TviewerDataAG::JoinOrderAtFront(TviewerDataAuftrag& order) {
    JoinOrderAt(order, 0);
}

void TviewerDataAG::JoinOrderAt(TviewerDataAuftrag& order, qsizetype position) {
    // An order not named yet is named and gets the operation without a search. One that is named
    // and lists it stays unchanged, and the operation is not moved to the new position. One that
    // is only named, as after SetAuftrag, gets it inserted.
    if (!AuftragList_.contains(&order))
        AuftragList_.append(&order);
    else if (order.AGs_.contains(this))
        return;
    order.AGs_.insert(position, this);
}

void TviewerDataAG::LeaveOrder(TviewerDataAuftrag& order) {
    WithdrawFrom(order);
    AuftragList_.removeAll(&order);
}

void TviewerDataAG::WithdrawFromOrders() {
    // Only the operation list is touched: firstAGs_, lastAGs_ and firstAG of the order keep their
    // entries, and LeaveOrderEnds clears the two end lists.
    for (TviewerDataAuftrag* order : AuftragList_)
        order->AGs_.removeAll(this);
}

void TviewerDataAG::LeaveOrderEnds(TviewerDataAuftrag& order) {
    order.lastAGs_.removeAll(this);
    order.firstAGs_.removeAll(this);
}

void TviewerDataAG::TakeOrderPlaceOf(const TviewerDataAG& member, TviewerDataAuftrag& order) {
    // Keeps the member's position and lists this operation once. For a coupled operation K and its
    // member M, the list M, X becomes K, X, while K, M becomes K.
    const auto takePlace = [&](auto& list) {
        const qsizetype at = list.indexOf(&member);
        if (at < 0)
            return;
        if (list.contains(this))
            list.removeAt(at);
        else
            list.replace(at, this);
    };
    takePlace(order.AGs_);
    takePlace(order.firstAGs_);
    takePlace(order.lastAGs_);
    if (order.firstAG == &member)
        order.firstAG = this;
}

// --- Operation: resources -----------------------------------------------------------------

void TviewerDataAG::AddResource(TviewerDataRessource& resource) {
    // Neither side is searched first, so the caller must know that the resource is not among the
    // operation's resources yet; a second call would list both twice.
    RessourceMaschine_.append(&resource);
    resource.AGs_.append(this);
}

void TviewerDataAG::LeaveResource(TviewerDataRessource& resource) {
    resource.AGs_.removeAll(this);
    resource.AllocatedAGs_.removeAll(this);
    resource.FixedAGs.removeAll(this);
    RessourceMaschine_.removeAll(&resource);
}

void TviewerDataAG::JoinAllocationList(TviewerDataRessource& resource) {
    if (RessourceMaschine_.contains(&resource) && !resource.AllocatedAGs_.contains(this))
        resource.AllocatedAGs_.append(this);
}

void TviewerDataAG::LeaveAllocationList(TviewerDataRessource& resource) {
    resource.AllocatedAGs_.removeAll(this);
}

void TviewerDataAG::JoinAllocationLists(const QList<TviewerDataAG*>& operations) {
    // Each allocation list is read into a set once, when its resource first turns up, and later
    // membership questions go to the set.
    QHash<TviewerDataRessource*, QSet<const TviewerDataAG*>> listed;
    for (TviewerDataAG* operation : operations)
        for (TviewerDataRessource* resource : operation->RessourceMaschine_) {
            auto members = listed.find(resource);
            if (members == listed.end())
                members = listed.insert(
                    resource, {resource->AllocatedAGs_.cbegin(), resource->AllocatedAGs_.cend()});
            if (!members->contains(operation)) {
                // Set and list grow together, so an operation given twice, or naming the resource
                // twice, still joins once. With R listing A, the operations A, B, B add one B.
                members->insert(operation);
                resource->AllocatedAGs_.append(operation);
            }
        }
}

void TviewerDataAG::LeaveAllocationLists(const QList<TviewerDataAG*>& operations) {
    const QSet<const TviewerDataAG*> leaving(operations.cbegin(), operations.cend());
    QSet<TviewerDataRessource*> resources;
    // Resources are collected first so that each allocation list is scanned once for all leaving
    // operations. The operations go on naming the resources, and no lanes are recomputed here.
    for (const TviewerDataAG* operation : operations)
        for (TviewerDataRessource* resource : operation->RessourceMaschine_)
            resources.insert(resource);
    for (TviewerDataRessource* resource : resources)
        resource->AllocatedAGs_.removeIf(
            [&leaving](const TviewerDataAG* listed) { return leaving.contains(listed); });
}

void TviewerDataAG::LeaveUnusedResource(TviewerDataRessource& resource,
                                        TviewerResourceChangeBatch* batch) {
    // To have any effect, this must be called after the resource has been taken out of
    // RessourceMaschine_.
    if (RessourceMaschine_.contains(&resource))
        return;
    if (batch)
        return batch->LeaveUnused(resource, *this);
    resource.FixedAGs.removeAll(this);
    // The lanes are worked out again only if the allocation list really lost the operation.
    if (resource.AllocatedAGs_.removeAll(this) > 0)
        resource.CalcAllocParallels();
}

void TviewerDataAG::WithdrawFromResource(TviewerDataRessource& resource,
                                         const QSet<const TviewerDataAG*>& leaving) {
    resource.AGs_.removeIf(
        [&leaving](const TviewerDataAG* held) { return leaving.contains(held); });
}

// --- Operation: groupings -----------------------------------------------------------------

void TviewerDataAG::JoinGroup(TviewerDataGroup& group) {
    if (Group() == &group)
        return;
    // Leaving finds the former group through the membership pointer, so it has to come before that
    // pointer is set to the new group.
    LeaveGroup();
    group.members_.append(this);
    memberships_.Set(&TviewerDataAGMemberships::group, &group);
}

void TviewerDataAG::LeaveGroup() {
    TviewerDataGroup* group = Group();
    if (!group)
        return;
    group->members_.removeOne(this);
    // Reset after the removal, so that nothing worked out from now on still counts this operation.
    group->ResetCachedValues();
    memberships_.Set(&TviewerDataAGMemberships::group, nullptr);
}

void TviewerDataAG::SetPaket(TviewerDataPaket* package) {
    ChangePackage(&TviewerDataAGMemberships::paket, package, dataPaket());
}

void TviewerDataAG::SetDataPaket(TviewerDataPaket* package) {
    ChangePackage(&TviewerDataAGMemberships::dataPaket, package, Paket());
}

// A package lists the operation once while either pointer names it.
void TviewerDataAG::ChangePackage(TviewerDataPaket* TviewerDataAGMemberships::*pointer,
                                  TviewerDataPaket* package, const TviewerDataPaket* other) {
    // Suppose both pointers name P, which lists the operation once. SetPaket(Q) keeps it in P,
    // since dataPaket still names P, and adds it to Q. SetDataPaket(Q) then takes it out of P and
    // does not add it to Q again.
    TviewerDataPaket* former = memberships_.Get().*pointer;
    // Returning here also keeps a call with nullptr on an operation without a package from making
    // the memberships record.
    if (former == package)
        return;
    memberships_.Edit().*pointer = package;
    if (former && former != other)
        former->members_.removeAll(this);
    if (package && package != other)
        package->members_.append(this);
}

void TviewerDataAG::SetParallelStartList(TviewerDataParallelStartAGlist* list) {
    TviewerDataParallelStartAGlist* former = parallelStartList();
    if (list == former)
        return;
    if (former)
        former->members_.removeAll(this);
    memberships_.Set(&TviewerDataAGMemberships::parallelStartList, list);
    if (list)
        list->members_.append(this);
}

void TviewerDataAG::SetAlternativeRes(TviewerDataAltResList* list) {
    // The test for nullptr is needed because ownAlternativeRes_ is itself nullptr until made:
    // without it, asking for no list would be taken for asking for the own one.
    const bool own = list && list == ownAlternativeRes_.get();
    // Nothing changes when the own list is in use and asked for again, or when the same shared
    // list, or none, is. A switch between own and none goes on, although alternativeRes_ is
    // nullptr in both states.
    if (own == usesOwnAlternativeRes_ && (own || list == alternativeRes_))
        return;
    if (alternativeRes_)
        alternativeRes_->usedbyAGList_.removeAll(this);
    usesOwnAlternativeRes_ = own;
    alternativeRes_ = own ? nullptr : list;
    if (alternativeRes_)
        alternativeRes_->usedbyAGList_.append(this);
}

TviewerDataAltResList& TviewerDataAG::OwnAlternativeRes() {
    TviewerDataAltResList& own = MadeOwnAlternativeRes();
    if (usesOwnAlternativeRes_)
        return own;
    // Combinations from an earlier use of the own list are dropped first. The copying must come
    // before SetAlternativeRes, which sets alternativeRes_ to nullptr and so loses the source.
    own.Clear();
    if (alternativeRes_)
        for (const TviewerDataAltRes* combination : *alternativeRes_)
            own.Add(combination->Copy());
    SetAlternativeRes(&own);
    return own;
}

TviewerDataAltResList& TviewerDataAG::MadeOwnAlternativeRes() const {
    // Making the list changes nothing a caller sees: it stood for an empty list before.
    if (!ownAlternativeRes_)
        ownAlternativeRes_ =
            std::make_unique<TviewerDataAltResList>(const_cast<TviewerDataAG*>(this));
    return *ownAlternativeRes_;
}

// --- Operation: state ---------------------------------------------------------------------

int TviewerDataAG::GetManualPlanState(bool ranSim) {
    if (InSimOnlyPlan() && !ranSim)
        return 2;
    const TviewerDataAuftrag* order = Auftrag();
    // An edit to the order counts for each operation whose first order it is.
    const bool editedByHand = manualEdit || (order && order->manualEdit);
    // An empty list on either side counts as unchanged, since there is nothing to compare;
    // otherwise the main resources decide.
    const bool onResourceBeforeSim = RessourcePreSim.isEmpty() || RessourceMaschine_.isEmpty() ||
                                     RessourcePreSim.first() == RessourceMaschine_.first();
    // Tested before the simulation-only case below: after a run in such a plan, an untouched
    // operation still at its imported start gives 4, and one that was moved gives 3.
    if (SameDateTimeMillisecond(StartIst, importedStartTime) && !editedByHand &&
        onResourceBeforeSim)
        return 4;
    if (InSimOnlyPlan())
        return 3;
    return editedByHand ? 1 : 0;
}

const TviewerDataSetupValueList& TviewerDataAG::SetupValueList() const {
    // The reference returned points into the shared combination or the setup record and must not
    // be kept beyond changes to them.
    const TviewerDataAGSetupData& setup = SetupData();
    return setup.fLinkedSetupValueList ? setup.fLinkedSetupValueList->setupValues
                                       : setup.fSetupValueList;
}

void TviewerDataAG::SetGroupSequenceSetManually(bool value) {
    fGroupSequenceSetManually = value;
    if (TviewerDataGroup* group = Group())
        group->fSequenceSetManually.reset();
}

// --- Operation list -----------------------------------------------------------------------

TviewerDataAGList::~TviewerDataAGList() {
    // Called here because a Clear called from the base's destructor could no longer reach this
    // class's version, which purges the holders first.
    Clear();
}

void TviewerDataAGList::Clear() {
    // Must come before the operations are freed, since the purge reads their pointers to find the
    // lists.
    if (!TviewerPlanDissolution::Active())
        ReleaseFromHolders(QList<TviewerDataAG*>(begin(), end()));
    Base::Clear();
}

void TviewerDataAGList::UnlinkLeaving(const std::vector<TviewerDataGeneric*>& leaving) {
    QList<TviewerDataAG*> operations;
    operations.reserve(qsizetype(leaving.size()));
    for (TviewerDataGeneric* entity : leaving)
        operations.append(static_cast<TviewerDataAG*>(entity));
    ReleaseFromHolders(operations);
    Base::UnlinkLeaving(leaving);
}

QSet<const TviewerDataAG*>
TviewerDataAGList::ReleaseFromHolders(const QList<TviewerDataAG*>& leaving) {
    QSet<const TviewerDataAG*> leavingSet;
    leavingSet.reserve(leaving.size());
    for (const TviewerDataAG* operation : leaving)
        leavingSet.insert(operation);
    // If A, B and C use the same resource, A's turn purges its lists of all three, and for B and C
    // the lists are skipped.
    QSet<const void*> purged; // each holder once, however many operations it holds
    const auto firstVisit = [&purged](const void* holder) {
        // The size grows only when the address was new, which tells a first visit with a single
        // lookup.
        const qsizetype before = purged.size();
        purged.insert(holder);
        return purged.size() != before;
    };
    for (TviewerDataAG* operation : leaving) {
        operation->DropFromHolders(
            [&leavingSet](const TviewerDataAG* held) { return leavingSet.contains(held); },
            firstVisit);
        // The order pointers stay, because the operation's own unlinking still needs them to clear
        // firstAG and the folded setup records.
        operation->RessourceMaschine_.clear();
    }
    return leavingSet;
}

TviewerDataParallelStartAGlist::~TviewerDataParallelStartAGlist() {
    if (TviewerPlanDissolution::Active())
        return;
    // Walks a copy, because SetParallelStartList takes the member out of members_ during the loop.
    for (TviewerDataAG* member : QList<TviewerDataAG*>(members_))
        member->SetParallelStartList(nullptr);
}

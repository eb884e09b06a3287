// Resource queues: enqueueing by priority or frozen order, leaving every queue, melting the
// frozen zone, and the small ordered lists beside a queue.

#include "sim/events/simQueue.h"

#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <algorithm>
#include <tuple>
#include <utility>

// --- An operation's positions ---------------------------------------------------------------

TviewerSimQueuePosList::TviewerSimQueuePosList(const TviewerSimQueuePosList& other)
    : TviewerSimQueuePosList() {
    *this = other;
}

TviewerSimQueuePosList::TviewerSimQueuePosList(TviewerSimQueuePosList&& other) noexcept
    : TviewerSimQueuePosList() {
    *this = std::move(other);
}

TviewerSimQueuePosList& TviewerSimQueuePosList::operator=(const TviewerSimQueuePosList& other) {
    if (this == &other)
        return *this;
    size_ = 0;
    reserve(other.size_);
    std::copy(other.begin(), other.end(), Items());
    size_ = other.size_;
    return *this;
}

TviewerSimQueuePosList& TviewerSimQueuePosList::operator=(TviewerSimQueuePosList&& other) noexcept {
    if (this == &other)
        return *this;
    FreeBlock();
    if (other.OnBlock())
        block_ = std::exchange(other.block_, nullptr);
    else
        std::copy(other.inPlace_, other.inPlace_ + InPlace, inPlace_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, InPlace);
    return *this;
}

void TviewerSimQueuePosList::append(TviewerSimQueuePos* pos) {
    if (size_ == capacity_)
        Grow(capacity_ * 2);
    Items()[size_++] = pos;
}

void TviewerSimQueuePosList::reserve(qsizetype count) {
    if (count > static_cast<qsizetype>(capacity_))
        Grow(static_cast<quint32>(count));
}

bool TviewerSimQueuePosList::removeOne(const TviewerSimQueuePos* pos) {
    TviewerSimQueuePos** items = Items();
    TviewerSimQueuePos** found = std::find(items, items + size_, pos);
    if (found == items + size_)
        return false;
    std::copy(found + 1, items + size_, found);
    --size_;
    return true;
}

void TviewerSimQueuePosList::Grow(quint32 capacity) {
    auto* block = new TviewerSimQueuePos*[capacity];
    std::copy(begin(), end(), block);
    FreeBlock();
    block_ = block;
    capacity_ = capacity;
}

namespace {

// Priority order: priority; positions kept through the melt by their rank; under the manual
// model the order's delivery date; the data operation's ID; last the insertion number, so that
// a position whose key equals an earlier one goes behind it.
auto PrioKey(const TviewerSimQueuePos& pos) {
    return std::tuple(pos.prio, pos.meltRank, pos.key.Liefertermin, pos.key.ID, pos.insertNo);
}

// Frozen order: operations with a place in the resource's sequence first, by that place, then
// by their start and ID when they were queued.
auto FrozenKey(const TviewerSimQueuePos& pos) {
    return std::tuple(pos.key.ResourceSeqNo == 0, pos.key.ResourceSeqNo, pos.key.StartIst,
                      pos.key.ID, pos.insertNo);
}

// Inserts the item behind every entry whose key is not greater. O(log n) to search.
template <class List, class T, class Key> void InsertBehindEqual(List& list, T& item, Key key) {
    const auto itemKey = key(item);
    const auto place = std::upper_bound(
        list.begin(), list.end(), itemKey,
        [&key](const auto& searched, const T* entry) { return searched < key(*entry); });
    list.insert(place, &item);
}

TviewerSimQueueKey QueueKeyOf(const TviewerSimAG& ag) {
    TviewerSimQueueKey key;
    key.ResourceSeqNo = ag.ResourceSeqNo();
    if (const TviewerDataAG* data = ag.origAG()) {
        key.StartIst = data->StartIst;
        key.ID = data->ID;
        const TviewerDataAuftrag* order = data->Auftrag();
        if (order && SimSettings().simPrioModel == TviewerSimPrioModel::vsmOrderPrio)
            key.Liefertermin = order->Liefertermin;
    }
    return key;
}

std::unique_ptr<TviewerSimQueuePos> NewPos(TviewerSimAG& ag, TviewerSimQueue& queue,
                                           TviewerSimRequiredResource& requirement, double prio) {
    auto pos = std::make_unique<TviewerSimQueuePos>();
    pos->AG = &ag;
    pos->Queue = &queue;
    pos->requieredRes = &requirement;
    pos->prio = prio;
    pos->key = QueueKeyOf(ag);
    return pos;
}

// The order of a queue whose frozen zone melts: priority ascending, then insertion number.
bool CompareQueuePosByPrioAndInsert(const TviewerSimQueuePos* a, const TviewerSimQueuePos* b) {
    return std::tie(a->prio, a->insertNo) < std::tie(b->prio, b->insertNo);
}

} // namespace

// --- Ordered positions --------------------------------------------------------------------

bool TviewerSimQueuePosObjectList::Less(const TviewerSimQueuePos& a,
                                        const TviewerSimQueuePos& b) const {
    return ownerRes.frozenZoneActive ? FrozenKey(a) < FrozenKey(b) : PrioKey(a) < PrioKey(b);
}

TviewerSimAG* TviewerSimQueuePosObjectList::HeadAG() const {
    return items_.empty() ? nullptr : items_.front()->AG;
}

void TviewerSimQueuePosObjectList::PassHead(TviewerSimAG* before) {
    TviewerSimAG* after = HeadAG();
    if (after == before)
        return;
    if (before)
        --before->queuesHeaded;
    if (after)
        ++after->queuesHeaded;
}

TviewerSimQueuePos&
TviewerSimQueuePosObjectList::InsertByPrio(std::unique_ptr<TviewerSimQueuePos> aPos) {
    TviewerSimAG* const head = HeadAG();
    aPos->insertNo = ++insertCounter;
    // Room is made before the position is released, so that a failing allocation cannot leak
    // it, and before the place is searched, which growing would invalidate.
    if (items_.size() == items_.capacity())
        items_.reserve(2 * items_.size() + 1);
    const auto place = std::upper_bound(
        items_.begin(), items_.end(), aPos.get(),
        [this](const TviewerSimQueuePos* searched, const TviewerSimQueuePos* entry) {
            return Less(*searched, *entry);
        });
    TviewerSimQueuePos& inserted = **items_.insert(place, aPos.release());
    PassHead(head);
    return inserted;
}

void TviewerSimQueuePosObjectList::Delete(int index) {
    TviewerSimAG* const head = HeadAG();
    const auto position = items_.begin() + index;
    const std::unique_ptr<TviewerSimQueuePos> doomed(*position);
    items_.erase(position);
    PassHead(head);
}

TviewerSimQueuePosObjectList::~TviewerSimQueuePosObjectList() {
    for (TviewerSimQueuePos* pos : items_)
        delete pos;
}

void TviewerSimQueuePosObjectList::Clear() {
    TviewerSimAG* const head = HeadAG();
    const std::vector<TviewerSimQueuePos*> doomed = std::exchange(items_, {});
    for (TviewerSimQueuePos* pos : doomed)
        delete pos;
    PassHead(head);
}

int TviewerSimQueuePosObjectList::IndexOf(const TviewerSimQueuePos& aPos) const {
    // Most positions leave from the head, where the selection takes them.
    if (!items_.empty() && items_.front() == &aPos)
        return 0;
    const auto found = std::lower_bound(
        items_.begin(), items_.end(), &aPos,
        [this](const TviewerSimQueuePos* entry, const TviewerSimQueuePos* searched) {
            return Less(*entry, *searched);
        });
    return found != items_.end() && *found == &aPos ? static_cast<int>(found - items_.begin()) : -1;
}

void TviewerSimQueuePosObjectList::SortByPrioAndInsert() {
    TviewerSimAG* const head = HeadAG();
    std::stable_sort(items_.begin(), items_.end(), CompareQueuePosByPrioAndInsert);
    for (TviewerSimQueuePos* pos : items_)
        pos->meltRank = pos->insertNo;
    PassHead(head);
}

// --- Queue --------------------------------------------------------------------------------

void TviewerSimQueue::Enqueue(TviewerSimAG& newAG, TviewerSimRequiredResource& requiredRes) {
    double prio = newAG.GetHighestPrioForGroupedAG();
    if (Resource.frozenZoneActive && Resource.frozenMode == TviewerFrozenMode::vfmKeepOrder &&
        !newAG.requiredResources.IsResPreSim(&Resource)) {
        frozenQueue.push_back(NewPos(newAG, *this, requiredRes, prio));
        return;
    }
    std::unique_ptr<TviewerSimQueuePos> pos = NewPos(newAG, *this, requiredRes, prio);
    // The priority difference of the operation's combination for this resource; the position
    // keeps the combination, which the selection reads again.
    if (SimSettings().simPrioModel == TviewerSimPrioModel::vsmVorlix)
        if (const TviewerDataAltRes* combination = Resource.AltTimesAt(*pos))
            pos->prio -= combination->prioDiff;
    newAG.QueuePositions.append(&Positions.InsertByPrio(std::move(pos)));
}

bool TviewerSimQueue::IsInQueue(const TviewerSimAG& aSearchAG) const {
    // The operation's own positions are few where the queue may be long.
    return std::any_of(aSearchAG.QueuePositions.begin(), aSearchAG.QueuePositions.end(),
                       [this](const TviewerSimQueuePos* pos) { return pos->Queue == this; });
}

TviewerSimAG& TviewerSimQueue::Dequeue(int index) {
    TviewerSimAG& ag = *Positions[index]->AG;
    ag.RemoveFromAllQueues();
    return ag;
}

void TviewerSimQueue::Remove(const TviewerSimQueuePos& aPos) {
    const int index = Positions.IndexOf(aPos);
    if (index < 0)
        return;
    // The setup list must not keep the freed position.
    Resource.setupQueue.removeOne(Positions[index]);
    Positions.Delete(index);
}

void TviewerSimQueue::MeltFrozenQueue() {
    // Enqueue may append to the frozen queue again when the zone is still in force.
    for (const std::unique_ptr<TviewerSimQueuePos>& pos : std::exchange(frozenQueue, {}))
        if (!pos->AG->isStarted)
            Enqueue(*pos->AG, *pos->requieredRes);
}

void TviewerSimQueue::Clear() {
    for (TviewerSimQueuePos* pos : Positions)
        pos->AG->QueuePositions.removeOne(pos);
    Resource.setupQueue.clear();
    Positions.Clear();
    frozenQueue.clear();
}

void TviewerSimAG::RemoveFromAllQueues() {
    for (const TviewerSimQueuePos* pos : std::exchange(QueuePositions, {}))
        pos->Queue->Remove(*pos);
}

double TviewerSimAG::GetHighestPrioForGroupedAG() const {
    const TviewerDataAG* data = origAG();
    const TviewerDataGroup* group = data ? data->Group() : nullptr;
    if (!group)
        return prio;
    double best = 0; // 0: no member has a priority
    for (const TviewerDataAG* member : group->members()) {
        const TviewerSimAG* simAG = SimAGOf(*member);
        if (simAG && simAG->prio != 0 && (best == 0 || simAG->prio < best))
            best = simAG->prio;
    }
    return best;
}

void TviewerSim::EventSimMelt(TviewerSimResource& Resource) {
    Resource.frozenZoneActive = false;
    Resource.Queue.Positions.SortByPrioAndInsert();
    Resource.Queue.MeltFrozenQueue();
}

// --- Lists beside the queue ---------------------------------------------------------------

void TviewerSimQueueSetupList::AddInOrder(TviewerSimQueuePos& aQueuePos) {
    InsertBehindEqual(*this, aQueuePos, [](const TviewerSimQueuePos& pos) { return pos.t_r; });
}

void TviewerSimAGdoneList::AddByEndTime(TviewerSimAG& newAG) {
    InsertBehindEqual(*this, newAG,
                      [](const TviewerSimAG& ag) { return ag.origAG()->resultEndTime; });
}

void TviewerSimAGdoneList::Remove(const TviewerSimAG& AG) {
    const auto found = std::find(begin(), end(), &AG);
    if (found != end())
        erase(found);
}

void TviewerSimPackageStartList::AddPackage(TviewerDataPaket* aPackage, TDateTime aStartTime) {
    append(TviewerSimPackageStart{aPackage, aStartTime});
}

qsizetype TviewerSimPackageStartList::IndexOfPackage(const TviewerDataPaket* aPackage) const {
    const auto found =
        std::find_if(begin(), end(), [aPackage](const TviewerSimPackageStart& start) {
            return start.origPackage == aPackage;
        });
    return found == end() ? -1 : found - begin();
}

void TviewerSimPackageStartList::DeletePackage(const TviewerDataPaket* aPackage) {
    const qsizetype index = IndexOfPackage(aPackage);
    if (index >= 0)
        removeAt(index);
}

TviewerSimPackageStart* TviewerSimPackageStartList::GetByPackage(const TviewerDataPaket* aPackage) {
    const qsizetype index = IndexOfPackage(aPackage);
    return index >= 0 ? &(*this)[index] : nullptr;
}

// The model's objects: their life cycle, the links into the data model on both sides, and
// emptying the model.

#include "data/data.h"
#include "foundation/log/log.h"
#include "sim/passes/planChecks.h"
#include "sim/passes/planPasses.h"
#include "sim/sim.h"

#include <memory>
#include <stdexcept>
#include <utility>

// --- Links into the data model -----------------------------------------------------------

namespace {

// ProcInSim of a data operation or order that a released model simulated: a process of no
// kind and no data process, fixed by nothing and without times to zeroise.
TviewerSimProcess& ReleasedModelMark() {
    static TviewerSimProcess mark(nullptr);
    return mark;
}

// The hooks the data model calls when a process or resource is destroyed: its simulated
// counterpart forgets it. Counterparts of others (test stand-ins) are left alone.
void ClearProcLink(TviewerSimCounterpart* procInSim) {
    // The mark of a released model links to nothing; a data set freed after the release asks
    // for each of its simulated processes.
    if (procInSim == &ReleasedModelMark())
        return;
    if (auto* simProc = dynamic_cast<TviewerSimProcess*>(procInSim))
        simProc->origProc = nullptr;
}

void ClearResourceLink(TviewerSimResource* resourceInSim) {
    resourceInSim->origResource = nullptr;
}

void MarkReleased(const TviewerSimProcess& process) {
    if (process.origProc && process.origProc->ProcInSim == &process)
        process.origProc->ProcInSim = &ReleasedModelMark();
}

template <class List> void ForgetMarks(const List& processes) {
    for (TviewerDataProzess* process : processes)
        if (process->ProcInSim == &ReleasedModelMark())
            process->ProcInSim = nullptr;
}

} // namespace

// --- Processes ----------------------------------------------------------------------------

TviewerSimProcess::TviewerSimProcess(TKind kind, TviewerDataProzess* aOrigProc)
    : kind_(kind), origProc(aOrigProc) {}

TviewerSimProcess::~TviewerSimProcess() {
    if (origProc && origProc->ProcInSim == this)
        origProc->ProcInSim = nullptr;
}

void TviewerSimProcess::LinkSubProc(TviewerSimProcess& aSub) {
    links_.Edit().sub.append(&aSub);
    aSub.links_.Edit().upper.append(this);
}

bool TviewerSimProcess::simFix() const {
    const TviewerSimAG* ag = AsAG();
    return ag && ag->simFix;
}

// Only operations have times to zeroise.
void TviewerSimProcess::ZeroizeTimePreSim() {}
void TviewerSimProcess::RestoreTimesAfterSim() {}

TviewerSimOrder::TviewerSimOrder(TviewerDataAuftrag* aOrigOrder)
    : TviewerSimProcess(TKind::Order, aOrigOrder) {}

TviewerDataAuftrag* TviewerSimOrder::origOrder() const {
    // Built from a production order, which every TviewerDataAuftrag is: the cast needs no look
    // at the data order's kind.
    return static_cast<TviewerDataAuftrag*>(origProc);
}

// A model holds one per operation of the plan, the better part of its memory: every 16 bytes
// more cost 3 MB at 200,000 operations (the arena's granule).
static_assert(sizeof(TviewerSimAG) <= 176 || sizeof(void*) != 8);

TviewerSimAG::TviewerSimAG(TviewerDataAG* aOrigAG) : TviewerSimProcess(TKind::AG, aOrigAG) {}

std::span<TviewerSimOrder* const> TviewerSimAG::OrderList() const {
    if (const TSeldom* seldom = seldom_.Made(); seldom && !seldom->severalOrders.isEmpty())
        return {seldom->severalOrders.constData(),
                static_cast<std::size_t>(seldom->severalOrders.size())};
    return {&order_, order_ ? std::size_t{1} : std::size_t{0}};
}

void TviewerSimAG::JoinOrder(TviewerSimOrder& order) {
    if (!order_) {
        order_ = &order;
        return;
    }
    QList<TviewerSimOrder*>& several = seldom_.Edit().severalOrders;
    if (several.isEmpty())
        several.append(order_);
    several.append(&order);
}

void TviewerSimOrderAGTable::Reset(std::size_t count) {
    // A fresh vector gives the old block back; assigning {} would keep its capacity.
    entries_ = std::vector<TviewerSimAG*>();
    entries_.reserve(count);
}

void TviewerSimOrderAGTable::Append(TviewerSimOrderAGs& list, TviewerSimAG* ag) {
    // The block must stay where it is, as the lists point into it.
    TviewerSimAG* const* blockEnd = entries_.data() + entries_.size();
    if (entries_.size() == entries_.capacity() || (!list.isEmpty() && list.end() != blockEnd))
        throw std::logic_error("TviewerSimOrderAGTable: no room behind the order's operations");
    if (list.isEmpty())
        list.first_ = blockEnd;
    entries_.push_back(ag);
    ++list.count_;
}

void TviewerSimAG::RaiseEarliestExeMilestone(TDateTime date) {
    if (date > EarliestExeMilestone())
        seldom_.Edit().earliestExeMilestone = date;
}

void TviewerSimAG::ZeroizeTimePreSim() {
    TviewerDataAG* data = origAG();
    if (!data)
        return;
    TSeldom& kept = seldom_.Edit();
    kept.t_r_preSim = std::exchange(data->t_r, 0);
    kept.t_e_preSim = std::exchange(data->t_e, 0);
    kept.TransportLiegezeit_preSim = std::exchange(data->TransportLiegezeit, 0);
    kept.TLAnteilLiegezeit_preSim = data->Seldom().TLAnteilLiegezeit;
    data->SetSeldom(&TviewerDataAGSeldom::TLAnteilLiegezeit, 0);
    TimeZeroized = true;
}

void TviewerSimAG::RestoreTimesAfterSim() {
    TviewerDataAG* data = origAG();
    if (!data || !TimeZeroized)
        return;
    const TSeldom& kept = seldom_.Get();
    data->t_r = kept.t_r_preSim;
    data->t_e = kept.t_e_preSim;
    data->TransportLiegezeit = kept.TransportLiegezeit_preSim;
    data->SetSeldom(&TviewerDataAGSeldom::TLAnteilLiegezeit, kept.TLAnteilLiegezeit_preSim);
    TimeZeroized = false;
}

bool TviewerSimAGList::KeepsOrigins() const {
    return !owner->oneRunPerBuild || owner->ArrangeMode;
}

TviewerSimAG* TviewerSimAGList::Add(std::unique_ptr<TviewerSimAG> ag) {
    if (KeepsOrigins()) {
        const TviewerDataAG* data = ag->origAG();
        origins_.push_back({data ? data->StartIst : 0, data ? data->resultEndTime : 0, ag->prio});
    }
    return TviewerOwnedList::Add(std::move(ag));
}

void TviewerSimAGList::Reserve(int count) {
    items_.reserve(static_cast<std::size_t>(count));
    if (KeepsOrigins())
        origins_.reserve(static_cast<std::size_t>(count));
}

void TviewerSimAGList::Clear() {
    TviewerOwnedList::Clear();
    origins_ = std::vector<TOrigin>(); // with its block, which {} would keep
}

// --- Resources ----------------------------------------------------------------------------

TviewerSimResourceChoice::TviewerSimResourceChoice(TList resources)
    : block_(new TBlock{std::move(resources)}) {}

const TviewerSimResourceChoice::TList& TviewerSimResourceChoice::None() {
    static const TList none;
    return none;
}

TviewerSimRequiredResource* TviewerSimRequiredResourceList::Add() {
    if (!first_.heldInPlace_) {
        first_ = TviewerSimRequiredResource();
        first_.heldInPlace_ = true;
        return &first_;
    }
    if (!further_)
        further_ = std::make_unique<std::vector<std::unique_ptr<TviewerSimRequiredResource>>>();
    return further_->emplace_back(std::make_unique<TviewerSimRequiredResource>()).get();
}

void TviewerSimRequiredResourceList::Clear() {
    further_.reset();
    first_ = TviewerSimRequiredResource();
}

void TviewerSimRequiredResourceList::OutOfRange() {
    throw std::out_of_range("TviewerSimRequiredResourceList: no requirement at this index");
}

TviewerSimResource::TviewerSimResource(TviewerDataRessource* aOrigResource, TviewerSim* aOwnerSim)
    : origResource(aOrigResource), ownerSim(aOwnerSim) {}

TviewerSimResource::~TviewerSimResource() {
    if (origResource)
        origResource->RessourceInSim.removeAll(this);
}

// --- Progress -----------------------------------------------------------------------------

void TviewerSimProgress::ShowProgress(int maxValue) {
    viewerLog().ShowProgress(maxValue);
}
void TviewerSimProgress::SetProgress(int position) {
    viewerLog().SetProgress(position);
}
void TviewerSimProgress::HideProgress() {
    viewerLog().HideProgress();
}

namespace {

TviewerSimProgress defaultProgress;
TviewerSimProgress* boundProgress = nullptr;

} // namespace

TviewerSimProgress& SimProgress() {
    return boundProgress ? *boundProgress : defaultProgress;
}

TviewerSimProgress* BindSimProgress(TviewerSimProgress* progress) {
    return std::exchange(boundProgress, progress);
}

// --- Simulation ---------------------------------------------------------------------------

TviewerSim::TviewerSim(TviewerData& data) : data_(data) {
    // Plain functions and stateless services that need no simulation object: they stay valid
    // after this one is gone.
    ProcessDestroyedHook = ClearProcLink;
    ResourceDestroyedHook = ClearResourceLink;
    BindArrangeService(&SimOperationArranger());
    BindPlanCheckService(&SimPlanCheckService());
}

TviewerSim::~TviewerSim() {
    Clear();
}

void TviewerSim::Clear() {
    // Events refer to the model's objects, operations to resources: they go first.
    ResetRunWideState();
    AGs.Clear();
    SetupAGs.Clear();
    Orders.Clear();
    NonAGprocs.Clear();
    Resources.Clear();
    neighbours_.Clear();
    orderAGs_.Reset(0);
}

void TviewerSim::ReleaseModel() {
    // Marked first: a simulated object that is freed leaves a data process that no longer
    // points to it alone.
    for (const TviewerSimAGList* list : {&AGs, &SetupAGs})
        for (const TviewerSimAG* ag : *list)
            MarkReleased(*ag);
    for (const TviewerSimOrder* order : Orders)
        MarkReleased(*order);
    Clear();
    released_ = true;
    forbidReset = true;
}

void TviewerSim::ForgetReleasedModel() {
    if (!std::exchange(released_, false))
        return;
    ForgetMarks(*data_.Arbeitsgaenge);
    ForgetMarks(*data_.Auftraege);
}

void TviewerSim::ResetRunWideState() {
    Events.Clear();
    OpenSetupAGs.clear();
    simTime = 0;
    horizonEnd = 0;
    doneAGs = 0;
    showProgress = false;
}

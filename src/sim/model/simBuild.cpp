// Building the model from the data set: simulated orders, operations, other processes and
// resources, the links between simulated processes, and the possible resources of every
// requirement of an operation.

#include "data/base/dataSort.h"
#include "data/data.h"
#include "foundation/settings/config.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <QSet>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Appends the simulated counterpart of the resource unless it is there already; a resource
// without one (not arranged in an arrange run) is left out.
void AddSimResource(QList<TviewerSimResource*>& aResult, const TviewerDataRessource& aResource) {
    TviewerSimResource* simResource = SimResourceOf(aResource);
    if (simResource && !aResult.contains(simResource))
        aResult.append(simResource);
}

void AddSimResources(QList<TviewerSimResource*>& aResult,
                     const QList<TviewerDataRessource*>& aResources) {
    for (const TviewerDataRessource* resource : aResources)
        AddSimResource(aResult, *resource);
}

// The resources that may serve the requirement of an operation on its resource at an index,
// in preference order, by the operation's rule for changing resources.
class TPossibleResources {
public:
    TPossibleResources(const TviewerDataAG& aAG, int aIndex, bool aIgnoreGroups)
        : ag_(aAG), index_(aIndex), resource_(*aAG.RessourceMaschine()[aIndex]),
          altList_(aAG.alternativeRes()),
          usesAltList_(aAG.allowChangeResource == TviewerChangeResource::vcrAltResList),
          altByResData_(altList_ && altList_->setByResAltData) {
        const TviewerChangeResource rule = aAG.allowChangeResource;
        mayChange_ = rule == TviewerChangeResource::vcrRelatedResources ||
                     rule == TviewerChangeResource::vcrAlways ||
                     (index_ > 0 && usesAltList_ && !altByResData_);
        keepsOwn_ = aIgnoreGroups || (mayChange_ && !Deciding().allowChangeBySim) ||
                    (!mayChange_ && usesAltList_ && altByResData_ && altList_->AllManualOnly());
    }

    TviewerSimResourceChoice Get(TviewerSimResourceChoices& choices) const {
        QList<TviewerSimResource*> result;
        if (!keepsOwn_ && mayChange_ && MovesInGroup())
            AddSimResources(result, GroupMembers());
        else if (!keepsOwn_ && usesAltList_ && altByResData_)
            AddSimResources(result, altList_->CreateResListForIndex(index_, true));
        else if (keepsOwn_ || !usesAltList_ || index_ > 0 || !altList_)
            return OwnResourceAlone();
        else
            AddSimResources(result, AlternativesOfMainResource());
        return choices.Get(result);
    }

private:
    TviewerSimResourceChoice OwnResourceAlone() const {
        const TviewerSimResource* simResource = SimResourceOf(resource_);
        return simResource ? simResource->alone : TviewerSimResourceChoice();
    }

    // The resource whose group decides: the upper resource, when there is one.
    const TviewerDataRessource& Deciding() const {
        return resource_.upperRes() ? *resource_.upperRes() : resource_;
    }

    bool MovesInGroup() const {
        const TviewerDataRessource* upper = resource_.upperRes();
        return (upper && !upper->keepAGafterSim) ||
               (resource_.ResType == TviewerResourceType::vrtWorkCenter &&
                !resource_.lowerResList().isEmpty());
    }

    QList<TviewerDataRessource*> GroupMembers() const {
        QList<TviewerDataRessource*> members;
        for (TviewerDataRessource* lower : Deciding().lowerResList())
            if (!lower->dontAllocInSim)
                members.append(lower);
        return members;
    }

    // The main resource of an operation whose own alternative list is not set by resource
    // data: the combinations that complete its further resources (own list) or the main
    // resources of the list, leaving out those only the planner may choose.
    QList<TviewerDataRessource*> AlternativesOfMainResource() const {
        const TviewerDataAltRes* current = altList_->getByResource(ag_.RessourceMaschine());
        if (current && current->manualOnly)
            return {&resource_};
        const QList<TviewerDataRessource*>& named = ag_.FurtherUpperResources();
        const QList<TviewerDataRessource*> further =
            named.isEmpty() ? ag_.RessourceMaschine().mid(1) : named;
        const QList<TviewerAltResPossibleElem> candidates =
            altList_->ownedByAG ? altList_->CreateResListForCombination(further)
                                : altList_->CreateAltResPossibleElemListForIndex(0, true);
        QList<TviewerDataRessource*> resources;
        for (const TviewerAltResPossibleElem& candidate : candidates)
            if (!candidate.manualOnly)
                resources.append(candidate.Resource);
        return resources;
    }

    const TviewerDataAG& ag_;
    const int index_;
    TviewerDataRessource& resource_;
    const TviewerDataAltResList* altList_;
    const bool usesAltList_;
    const bool altByResData_;
    bool mayChange_ = false;
    bool keepsOwn_ = false;
};

// The steps of BuildModel after the group check, in their order.
class TModelBuilder {
public:
    TModelBuilder(TviewerSim& sim, TviewerSimOrderAGTable& orderAGs)
        : sim_(sim), data_(sim.Data()), orderAGs_(orderAGs) {}

    void Build() {
        CollectArrangeOrders();
        // A whole plan's operations: most of the data operations (the setup orders' too).
        if (!arrangeOrders_)
            sim_.AGs.Reserve(data_.Arbeitsgaenge->Count());
        orderAGs_.Reset(OperationsOfOrders());
        for (int index = 0; index < data_.Auftraege->Count(); ++index)
            AddOrder(*data_.Auftraege->Item(index), index);
        AddNonAGprocs();
        LinkSubProcs();
        for (const TviewerDataAGLohnfertigung* replaced : replacedAGs_)
            for (const TviewerDataBestellung* purchase : replaced->BestellungList)
                if (TviewerSimProcess* supply = SimProcessOf(*purchase))
                    LinkReplacingSupply(*replaced, *supply);
        AddResources();
    }

private:
    // How many operations the data orders hold together, a coupled one once per order: room
    // for every simulated order's operations.
    std::size_t OperationsOfOrders() const {
        std::size_t count = 0;
        for (const TviewerDataAuftrag* order : *data_.Auftraege)
            count += static_cast<std::size_t>(order->AGs().size());
        return count;
    }

    // An arrange run builds only the orders connected to the operations it arranges.
    void CollectArrangeOrders() {
        if (!sim_.ArrangeMode)
            return;
        arrangeOrders_.emplace();
        for (const TviewerDataRessource* resource : sim_.ArrangeResList)
            for (const TviewerDataAG* ag : resource->AGs())
                if (TviewerDataAuftrag* order = ag->Auftrag())
                    order->CreateConnectedOrderList(*arrangeOrders_);
    }

    // A setup order has no simulated order: its operations only go to SetupAGs.
    void AddOrder(TviewerDataAuftrag& order, int index) {
        if (order.hideOrder || (arrangeOrders_ && !arrangeOrders_->Contains(&order)))
            return;
        TviewerSimOrder* simOrder = nullptr;
        if (!order.istRuestauftrag) {
            simOrder = sim_.Orders.Add(std::make_unique<TviewerSimOrder>(&order));
            order.OrigStartIst = order.StartIst;
            order.OrigStopIst = order.resultEndTime;
            order.ProcInSim = simOrder;
            if (order.AGs().isEmpty())
                simOrder->lastAGcount = 1;
        }
        for (TviewerDataAG* ag : order.AGs())
            if (!ReplaceBySupplies(*ag))
                AddOperation(*ag, order, simOrder, index);
    }

    void AddOperation(TviewerDataAG& ag, const TviewerDataAuftrag& order, TviewerSimOrder* simOrder,
                      int index) {
        // A coupled operation belongs to several orders and is simulated once.
        TviewerSimAG* simAG = ag.istKuppelAG ? SimAGOf(ag) : nullptr;
        if (!simAG)
            simAG = CreateSimAG(ag, order.istRuestauftrag, index);
        if (simOrder) {
            simAG->JoinOrder(*simOrder);
            orderAGs_.Append(simOrder->AGs, simAG);
            if (ag.predAGList().isEmpty())
                simOrder->firstAGs.append(simAG);
            if (ag.succAGList().isEmpty())
                ++simOrder->lastAGcount;
        }
        simAG->isDone = ag.isFinished;
    }

    TviewerSimAG* CreateSimAG(TviewerDataAG& ag, bool ofSetupOrder, int index) {
        TviewerSimAGList& list = ofSetupOrder ? sim_.SetupAGs : sim_.AGs;
        auto created = std::make_unique<TviewerSimAG>(&ag);
        created->ofSetupOrder = ofSetupOrder;
        created->prio = index;
        TviewerSimAG* simAG = list.Add(std::move(created));
        ag.ProcInSim = simAG;
        ag.SetSeldom(&TviewerDataAGSeldom::SetupCostsFromSim, 0);
        if (ag.ignoreShiftsPreSim == -1)
            ag.ignoreShiftsPreSim = ag.ignoreShifts;
        return simAG;
    }

    // A subcontracted operation is simulated by its purchases instead when they are all
    // confirmed (and the settings ask for it), or when nothing comes before it.
    bool ReplaceBySupplies(TviewerDataAG& ag) {
        TviewerDataAGLohnfertigung* subcontracted = ag.AsSubcontractOperation();
        if (!subcontracted || subcontracted->BestellungList.isEmpty())
            return false;
        const bool confirmed = SimSettings().simFixSubcontractWithPurchaseOrder &&
                               subcontracted->AllSuppliesConfirmed();
        const bool nothingBefore =
            subcontracted->predAGList().isEmpty() && subcontracted->CountSubProc() == 0;
        if (!confirmed && !nothingBefore)
            return false;
        for (TviewerDataBestellung* purchase : subcontracted->BestellungList)
            AddNonAGproc(*purchase);
        replacedAGs_.append(subcontracted);
        return true;
    }

    // One simulated process per data process, also for a purchase that several subcontracted
    // operations name.
    TviewerSimProcess& AddNonAGproc(TviewerDataProzess& process) {
        if (TviewerSimProcess* existing = SimProcessOf(process))
            return *existing;
        TviewerSimProcess* simProcess =
            sim_.NonAGprocs.Add(std::make_unique<TviewerSimProcess>(&process));
        process.ProcInSim = simProcess;
        return *simProcess;
    }

    void AddNonAGprocs() {
        for (TviewerDataBestellung* purchase : *data_.Bestellungen)
            AddNonAGproc(*purchase);
        for (TviewerDataUmlagerung* transfer : *data_.Umlagerungen)
            AddNonAGproc(*transfer);
        for (TviewerDataProzessJobInfo* info : *data_.Projektinfos) {
            AddNonAGproc(*info);
            info->startPreSim = info->StartIst;
            info->stopPreSim = info->resultEndTime;
        }
    }

    void LinkSubProcs() {
        for (TviewerSimAG* ag : sim_.AGs)
            ag->SetSubProcs();
        for (TviewerSimOrder* order : sim_.Orders)
            if (order->origOrder()->AGs().isEmpty())
                order->SetSubProcs();
        for (TviewerSimProcess* process : sim_.NonAGprocs)
            process->SetSubProcs();
    }

    // The purchase of a replaced subcontracted operation supplies what the operation would
    // have: its successors; without successors, the processes its order supplies; without
    // those, its order when none of the order's operations is simulated.
    void LinkReplacingSupply(const TviewerDataAGLohnfertigung& replaced,
                             TviewerSimProcess& supply) {
        TviewerDataAuftrag* order = replaced.Auftrag();
        if (!replaced.succAGList().isEmpty()) {
            for (const TviewerDataAG* successor : replaced.succAGList())
                if (TviewerSimAG* simSuccessor = SimAGOf(*successor))
                    LinkToSuccessor(*simSuccessor, successor->predAGList().size() == 1, supply);
        } else if (order && !order->DecktBedarfList().isEmpty()) {
            for (const TviewerDataBedarf* covered : order->DecktBedarfList()) {
                const TviewerDataProzess* consumer = covered->owner;
                TviewerSimProcess* upper = consumer && !consumer->IsProductionOrderWithOperations()
                                               ? SimProcessOf(*consumer)
                                               : nullptr;
                if (upper)
                    upper->LinkSubProc(supply);
            }
            for (const TviewerDataAG* predecessor : replaced.predAGList())
                if (TviewerSimAG* simPredecessor = SimAGOf(*predecessor);
                    simPredecessor && predecessor->succAGList().size() == 1)
                    simPredecessor->lastAGinSim = true;
        } else if (TviewerSimOrder* simOrder = order ? SimOrderOf(*order) : nullptr;
                   simOrder && simOrder->AGs.isEmpty()) {
            simOrder->LinkSubProc(supply);
        }
    }

    // A successor whose only predecessor was replaced starts its orders.
    static void LinkToSuccessor(TviewerSimAG& successor, bool onlyPredecessorReplaced,
                                TviewerSimProcess& supply) {
        successor.LinkSubProc(supply);
        if (!onlyPredecessorReplaced)
            return;
        for (TviewerSimOrder* order : successor.OrderList())
            if (!order->firstAGs.contains(&successor))
                order->firstAGs.append(&successor);
    }

    void AddResources() {
        const QSet<const TviewerDataRessource*> arranged(sim_.ArrangeResList.cbegin(),
                                                         sim_.ArrangeResList.cend());
        for (TviewerDataRessource* resource : *data_.Ressourcen) {
            resource->ResetStatusPeriodBuffers();
            if (!sim_.ArrangeMode || arranged.contains(resource))
                AddResource(*resource);
            resource->RecentActiveGroupList.Sort(CompareRecentGroupByEnd);
        }
    }

    void AddResource(TviewerDataRessource& resource) {
        TviewerSimResource* simResource =
            sim_.Resources.Add(std::make_unique<TviewerSimResource>(&resource, &sim_));
        resource.RessourceInSim.append(simResource);
        // An arranged resource keeps its sequence: its whole horizon is frozen.
        if (sim_.ArrangeMode)
            resource.SetAGseqNo();
        simResource->frozenDays = sim_.FrozenDaysOf(resource);
    }

    TviewerSim& sim_;
    TviewerData& data_;
    TviewerSimOrderAGTable& orderAGs_;
    std::optional<TviewerOrderCollection> arrangeOrders_;
    QList<const TviewerDataAGLohnfertigung*> replacedAGs_;
};

// Hands the simulated counterpart of each operation that has one to visit, in their order.
template <class Operations, class Visit>
void ForEachSimulated(const Operations& operations, Visit visit) {
    for (const TviewerDataAG* operation : operations)
        if (TviewerSimAG* simulated = SimAGOf(*operation))
            visit(simulated);
}

template <class Operations> std::size_t CountSimulated(const Operations& operations) {
    std::size_t count = 0;
    ForEachSimulated(operations, [&count](const TviewerSimAG*) { ++count; });
    return count;
}

// The length of a list, up to what a simulated operation keeps of it.
template <class Operations> quint8 CountUpToMax(const Operations& operations) {
    return static_cast<quint8>(
        std::min<qsizetype>(operations.size(), TviewerSimAG::MaxDataNeighbours));
}

// Groups for the setup optimisation are built from the operations' group keys; a group
// without a start order cancels the run when the settings ask for it.
bool GroupWithoutStartOrder(TviewerData& data) {
    if (!data.useGroupForSetupOpt)
        return false;
    data.Arbeitsgaenge->CreateGroupsFromGroupID(SimSettings());
    return SimSettings().simSetupOptCancelNoStartOrder &&
           std::any_of(data.Gruppen->begin(), data.Gruppen->end(),
                       [](TviewerDataGroup* group) { return !group->hasStartOrder(); });
}

} // namespace

void TviewerSim::BuildModel() {
    ForgetReleasedModel();
    Clear();
    fCancelReason = TviewerSimCancelReason::vscNone;
    if (GroupWithoutStartOrder(data_)) {
        fCancelReason = TviewerSimCancelReason::vscGroupNoStartOrder;
        return;
    }
    TModelBuilder(*this, orderAGs_).Build();
    // The requirements of each operation are built as it is linked; the groups are ignored
    // only for the operations of normal orders.
    TviewerSimResourceChoices choices;
    neighbours_.Build({&AGs, &SetupAGs}, [this, &choices](TviewerSimAG& ag) {
        ag.CreateReqResList(*this, !ag.ofSetupOrder && settings_.ignoreGroups, choices);
    });
}

void TviewerSimNeighbourTable::Build(std::initializer_list<const TviewerSimAGList*> lists,
                                     const std::function<void(TviewerSimAG&)>& alongside) {
    // Counted first, so that the block is allocated once at its size: a model of a large plan
    // holds several links per operation, and a growing block would leave its earlier sizes
    // behind in the allocator.
    std::size_t total = 0;
    for (const TviewerSimAGList* list : lists) {
        for (TviewerSimAG* ag : *list) {
            if (alongside)
                alongside(*ag);
            const TviewerDataAG* data = ag->origAG();
            ag->dataPredCount_ = data ? CountUpToMax(data->predAGList()) : 0;
            ag->dataSuccCount_ = data ? CountUpToMax(data->succAGList()) : 0;
            const TviewerSimAG::TNeighbourCounts counts =
                data ? TviewerSimAG::TNeighbourCounts{CountSimulated(data->predAGList()),
                                                      CountSimulated(data->succAGList())}
                     : TviewerSimAG::TNeighbourCounts{};
            ag->KeepNeighbourCounts(counts);
            total += counts.pred + counts.succ;
        }
    }
    links_ = {};
    links_.reserve(total);
    // The block is filled and stays where it is: each operation's links follow the previous
    // one's.
    const auto append = [this](TviewerSimAG* simulated) { links_.push_back(simulated); };
    for (const TviewerSimAGList* list : lists) {
        for (TviewerSimAG* ag : *list) {
            ag->neighbours_ = links_.data() + links_.size();
            if (const TviewerDataAG* data = ag->origAG()) {
                ForEachSimulated(data->predAGList(), append);
                ForEachSimulated(data->succAGList(), append);
            }
        }
    }
}

void TviewerSimAG::KeepNeighbourCounts(TNeighbourCounts counts) {
    const bool fit = counts.pred < CountInSeldom && counts.succ < CountInSeldom;
    predCount_ = fit ? static_cast<quint16>(counts.pred) : CountInSeldom;
    succCount_ = fit ? static_cast<quint16>(counts.succ) : CountInSeldom;
    if (!fit)
        seldom_.Edit().neighbourCounts = counts;
}

TDateTime TviewerSim::FrozenDaysOf(const TviewerDataRessource& resource) const {
    constexpr TDateTime ArrangeFrozenDays = 36500.0;
    if (ArrangeMode)
        return ArrangeFrozenDays;
    return resource.frozenDays > 0 ? resource.frozenDays : settings_.frozenHours / 24.0;
}

void TviewerSimProcess::SetSubProcs() {
    if (!origProc)
        return;
    TviewerSimAG* ag = AsAG();
    for (const TviewerDataBedarf* requirement : origProc->BedarfList) {
        if (!requirement->useInSim)
            continue;
        for (const TviewerDataProzess* coverer : requirement->BedarfsdeckerList()) {
            // A milestone is no sub-process: it only holds the operation back until its date.
            if (!coverer->istMeilenstein) {
                if (TviewerSimProcess* sub = SimProcessOf(*coverer))
                    LinkSubProc(*sub);
            } else if (ag) {
                ag->RaiseEarliestExeMilestone(coverer->ProcessSeldom().MeilensteinDate);
            }
        }
    }
}

TviewerSimResourceChoice
TviewerSimResourceChoices::Get(const TviewerSimResourceChoice::TList& resources) {
    if (resources.isEmpty())
        return {};
    auto known = known_.constFind(resources);
    if (known == known_.constEnd())
        known = known_.insert(resources, TviewerSimResourceChoice(resources));
    return *known;
}

void TviewerSimAG::CreateReqResList(const TviewerSim& sim, bool ignoreGroups,
                                    TviewerSimResourceChoices& choices) {
    const TviewerDataAG* ag = origAG();
    if (!ag)
        return;
    // A grouped operation of the setup optimisation needs only its main resource.
    const bool mainOnly = sim.Data().useGroupForSetupOpt && ag->Group();
    const int count = mainOnly ? std::min<int>(1, ag->RessourceMaschine().size())
                               : static_cast<int>(ag->RessourceMaschine().size());
    for (int index = 0; index < count; ++index) {
        TviewerSimResourceChoice possible =
            TPossibleResources(*ag, index, ignoreGroups).Get(choices);
        // Without a simulated resource the operation is planned without this one.
        if (possible.isEmpty())
            continue;
        TviewerSimRequiredResource& requirement = *requiredResources.Add();
        requirement.ResourcePreSim = SimResourceOf(*ag->RessourceMaschine()[index]);
        requirement.possibleResources = std::move(possible);
    }
    remembersRefusals = requiredResources.Count() >= 2 && !ag->parallelStartList() && !ag->Group();
}

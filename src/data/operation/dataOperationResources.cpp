// The resources of an operation: changing them (by the planner, the readers, the hiding of
// orders), the rules that allow a change, the alternative combinations built from planning
// groups, the hand-over of tools to the successor, the resource queries of an operation, and
// the changes of its processing and setup time that re-lay it on its resources.

#include "data/base/dataRoutines.h"
#include "data/operation/dataOperation.h"
#include "data/operation/resourceChangeBatch.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <algorithm>

namespace {

// The most combinations built from planning groups: their number is the product of the
// groups' alternatives and would otherwise grow without bound.
constexpr int maxCombinationsFromUpperResources = 10000;

bool IsTool(const TviewerDataRessource& resource) {
    return resource.ResType == TviewerResourceType::vrtTool;
}

// Whether the operation takes a span in the lanes (operations of zero length take none).
bool HasLength(const TviewerDataAG& operation) {
    return !SameDateTimeMillisecond(operation.StartIst, operation.resultEndTime);
}

// The resource's lanes, setup times and dates after the operation joined or left it: computed
// anew for a matrix-sequenced resource (by the rules of settings), else the operation's span is
// added or taken out.
void LanesAfterChange(TviewerDataRessource& resource, const TviewerDataAG& operation, bool joined,
                      const TConfigValues& settings) {
    if (resource.SequencesSetupsOnChange()) {
        if (!resource.CalcAllSetupTimesWithMatrix(settings))
            resource.CalcParallels({.sortAGList = true});
    } else if (HasLength(operation)) {
        int startIndex = 0;
        int stopIndex = 0;
        if (joined) {
            int newStartIndex = 0;
            int newStopIndex = 0;
            resource.RecalcParallelsAdd(operation.StartIst, operation.resultEndTime, startIndex,
                                        stopIndex, newStartIndex, newStopIndex, nullptr,
                                        operation.TimingExtras().VolumeNeed);
        } else {
            resource.RecalcParallelsDelete(operation.StartIst, operation.resultEndTime, startIndex,
                                           stopIndex, nullptr, operation.TimingExtras().VolumeNeed);
            resource.RecalcParallelsCleanup(startIndex - 1, stopIndex, nullptr);
        }
    }
    resource.EarliestLatestStartStopAfterChange();
}

// The times of the combination the operation runs on after a change (in its own list the one
// of all its resources, in a shared list the one of the new resource), the setup time also as
// its original one.
void TakeCombinationTimes(TviewerDataAG& operation, TviewerDataRessource* newRes) {
    const TviewerDataAltResList* list = operation.alternativeRes();
    if (operation.allowChangeResource != TviewerChangeResource::vcrAltResList || !list)
        return;
    const TviewerDataAltRes* combination = list->ownedByAG
                                               ? list->getByResource(operation.RessourceMaschine())
                                               : list->getByResource(newRes);
    if (!combination)
        return;
    combination->SetAltTimesToAG(operation, true);
    operation.t_r_original =
        combination->t_r > -1 ? operation.t_r : operation.OwnTimes().t_r_original;
}

// The lanes of the operation's other resources (and their allocation lanes when the operation
// is in the allocation chart), once its span has changed; with a batch, at its end.
void RecalcOtherResources(const TviewerDataAG& operation, const TviewerDataRessource* newRes,
                          TviewerResourceChangeBatch* batch) {
    const bool allocation = operation.views.Has(TviewerViewFamily::vvfAllocationChart);
    for (TviewerDataRessource* resource : operation.RessourceMaschine()) {
        if (resource == newRes)
            continue;
        if (batch) {
            batch->SpanMovedOn(*resource, allocation);
            continue;
        }
        resource->CalcParallels({.sortAGList = true});
        if (allocation)
            resource->CalcAllocParallels();
    }
}

// Where a change of oldRes puts the new resource: oldRes's position, or the end when the
// operation does not have oldRes.
qsizetype ChangeIndex(const TviewerSmallPointerList<TviewerDataRessource>& resources,
                      const TviewerDataRessource* oldRes) {
    const qsizetype index = oldRes ? resources.indexOf(oldRes) : -1;
    return index < 0 ? resources.size() : index;
}

// The resources an operation would have after the change.
QList<TviewerDataRessource*>
ResourcesAfterChange(const TviewerSmallPointerList<TviewerDataRessource>& before,
                     TviewerDataRessource* oldRes, TviewerDataRessource* newRes) {
    const qsizetype index = ChangeIndex(before, oldRes);
    QList<TviewerDataRessource*> resources = before.ToList();
    if (index < resources.size())
        resources.removeAt(index);
    if (newRes)
        resources.insert(std::min(index, resources.size()), newRes);
    return resources;
}

// The work centre a resource belongs to, or the resource itself.
const TviewerDataRessource* GroupOf(const TviewerDataRessource& resource) {
    return resource.upperRes() ? resource.upperRes() : &resource;
}

// One position of the combinations built from planning groups: the alternatives of the group,
// or the group itself.
QList<TviewerAltResPossibleElem> ChoicesOf(TviewerDataRessource* group) {
    QList<TviewerAltResPossibleElem> choices;
    for (const TviewerAltResPossibleElem* alternative : group->AltResList)
        choices.append(*alternative);
    if (choices.isEmpty())
        choices.append({group, false});
    return choices;
}

// Whether the two operations' single resources count as the same: by the work centre of the
// resource, or by the planning group, as the settings ask; else the resources before the
// simulation when both have one, else their present resources.
bool SameSingleResource(const TviewerDataAG& operation, const TviewerDataAG& other,
                        const TviewerSimulationSettings& settings) {
    const TviewerDataRessource* resource = operation.RessourceMaschine().first();
    if (settings.simDontSeparateWPResGroup && resource->upperRes())
        return other.RessourceMaschine().first()->upperRes() == resource->upperRes();
    if (settings.simDontSeparateWPplanMGR && operation.upperResource)
        return operation.upperResource == other.upperResource;
    if (!operation.RessourcePreSim.isEmpty() && !other.RessourcePreSim.isEmpty())
        return operation.RessourcePreSim.first() == other.RessourcePreSim.first();
    return resource == other.RessourceMaschine().first();
}

// How SameResourcesByPosition compares: exactly the present resources, or as planning counts
// them, where the planning group may stand for the main resource.
struct TPositionMatch {
    bool exact = false;
    bool planGroupForMain = false; // not with exact
};

// Whether the two operations' resources are the same position by position (both have as
// many). Unless exact, the resources before the simulation are compared where both have them
// in equal number.
bool SameResourcesByPosition(const TviewerDataAG& operation, const TviewerDataAG& other,
                             TPositionMatch match) {
    qsizetype first = 0;
    if (match.planGroupForMain && operation.upperResource) {
        if (operation.upperResource != other.upperResource)
            return false;
        first = 1;
    }
    const qsizetype preSimCount = operation.RessourcePreSim.size();
    const bool comparePreSim =
        !match.exact && preSimCount > 0 && preSimCount == other.RessourcePreSim.size();
    for (qsizetype index = first; index < operation.RessourceMaschine().size(); ++index) {
        const bool preSim = comparePreSim && index < preSimCount;
        const auto& mine = preSim ? operation.RessourcePreSim : operation.RessourceMaschine();
        const auto& theirs = preSim ? other.RessourcePreSim : other.RessourceMaschine();
        if (mine[index] != theirs[index])
            return false;
    }
    return true;
}

} // namespace

// --- Changing the resources ---------------------------------------------------------------

void TviewerDataAG::ChangeResource(TviewerDataRessource* oldRes, TviewerDataRessource* newRes,
                                   TviewerChangeResourceArgs args) {
    if (!args.aUsedOrderHide) {
        if (oldRes && !RessourceMaschine_.contains(oldRes))
            oldRes = nullptr; // the change adds newRes
        if (newRes && newRes != oldRes && RessourceMaschine_.contains(newRes))
            newRes = nullptr; // the operation has it already: the change removes oldRes
    }
    if (!oldRes && !newRes)
        return;
    TviewerChartResourceChange& chart = ChartResourceChange();
    TviewerChartAGLink* oldBar = oldRes ? AGinRessChart().GetItemByRessource(oldRes) : nullptr;
    TviewerChartResLineLink* newLine = newRes ? newRes->RessourceInRessChart() : nullptr;
    TviewerChartAGLink* newBar = newLine ? chart.CreateBar(*this, *newLine, oldBar) : nullptr;
    if (oldBar)
        views.Remove(*oldBar);

    const TDateTime startBefore = StartIst;
    const TDateTime endBefore = resultEndTime;
    const qsizetype index = ChangeIndex(RessourceMaschine_, oldRes);
    if (oldRes) {
        LeaveResourceList(*oldRes, args.batch, args.settings);
        if (!args.aUsedOrderHide)
            RessourceMaschine_.removeAt(index);
    }
    if (oldBar)
        chart.ReleaseBar(*oldBar, newBar, args.doDrawLine);
    if (newBar)
        views.Add(*newBar);

    if (newRes && !args.aUsedOrderHide)
        RessourceMaschine_.insert(std::min(index, RessourceMaschine_.size()), newRes);
    if (oldRes)
        LeaveUnusedResource(*oldRes, args.batch);
    TakeCombinationTimes(*this, newRes);
    if (args.layOut)
        PreparePositionList(0, TviewerLayoutOptions::FromSettings(args.settings));
    if (newRes)
        JoinResourceList(*newRes, args.batch, args.settings);
    // The resources the operation keeps lay it anew where it lies now: also the one it keeps
    // alone when the change only took oldRes away.
    if (!SameDateTimeMillisecond(startBefore, StartIst) ||
        !SameDateTimeMillisecond(endBefore, resultEndTime))
        RecalcOtherResources(*this, newRes, args.batch);
    if (newBar)
        chart.ShowBar(*newBar, args.doDrawLine);
    if (args.changedBy == TviewerResourceChangeBy::planner) {
        manualEdit = true;
        if (TviewerDataAuftrag* order = Auftrag())
            order->manualEdit = true;
    }
}

void TviewerDataAG::LeaveResourceList(TviewerDataRessource& resource,
                                      TviewerResourceChangeBatch* batch,
                                      const TConfigValues& settings) {
    if (batch)
        return batch->Leave(resource, *this, HasLength(*this));
    resource.AGs_.removeAll(this);
    LanesAfterChange(resource, *this, false, settings);
}

void TviewerDataAG::JoinResourceList(TviewerDataRessource& resource,
                                     TviewerResourceChangeBatch* batch,
                                     const TConfigValues& settings) {
    if (batch)
        return batch->Join(resource, *this, HasLength(*this));
    resource.AGs_.append(this);
    LanesAfterChange(resource, *this, true, settings);
}

void TviewerDataAG::ReplaceAllResources(const QList<TviewerDataRessource*>& newResList,
                                        TviewerReplaceResourcesArgs args) {
    // While its resources go, the operation is not laid on the ones left when new ones follow:
    // it would first move to their working time (to the standard plan's, once none is left),
    // and the new resources would lay it from there instead of from where it lies.
    const bool newFollow = std::any_of(newResList.begin(), newResList.end(),
                                       [](const TviewerDataRessource* res) { return res; });
    while (!RessourceMaschine_.isEmpty())
        ChangeResource(RessourceMaschine_.last(), nullptr,
                       {.settings = args.settings,
                        .batch = args.batch,
                        .layOut = !newFollow,
                        .changedBy = args.changedBy});
    for (TviewerDataRessource* resource : newResList)
        ChangeResource(
            nullptr, resource,
            {.settings = args.settings, .batch = args.batch, .changedBy = args.changedBy});
}

void TviewerDataAG::SetResourceAt(TviewerDataRessource* ARessource, int Index,
                                  const TConfigValues& settings) {
    if (!ARessource)
        return;
    if (Index < 0 || Index >= RessourceMaschine_.size()) {
        RessourceMaschine_.append(ARessource);
        if (!isFinished)
            ARessource->AGs_.append(this);
    } else if (TviewerDataRessource* replaced = RessourceMaschine_[Index]; replaced != ARessource) {
        replaced->AGs_.removeAll(this);
        RessourceMaschine_.replace(Index, ARessource);
        if (!isFinished)
            ARessource->AGs_.append(this);
        LeaveUnusedResource(*replaced);
    }
    PreparePositionList(0, TviewerLayoutOptions::FromSettings(settings));
}

void TviewerDataAG::RemoveToolResources() {
    for (qsizetype index = RessourceMaschine_.size() - 1; index >= 0; --index) {
        TviewerDataRessource* resource = RessourceMaschine_[index];
        if (!IsTool(*resource))
            continue;
        resource->AGs_.removeAll(this);
        RessourceMaschine_.removeAt(index);
        LeaveUnusedResource(*resource);
        resource->CalcParallels({.useMaxParallelQueue = true});
    }
}

// --- Rules and alternatives ---------------------------------------------------------------

bool TviewerDataAG::CheckAllowChangeResource(TviewerDataRessource* aOldRes,
                                             TviewerDataRessource* aNewRes) const {
    switch (allowChangeResource) {
        using enum TviewerChangeResource;
    case vcrAlways:
        return true;
    case vcrNever:
        return false;
    case vcrRelatedResources:
    case vcrRelatedManualOnly: {
        if (!aOldRes || !aNewRes)
            return false;
        const TviewerDataRessource* group = GroupOf(*aNewRes);
        return GroupOf(*aOldRes) == group && (aNewRes->upperRes() || group->isPlanMGR);
    }
    case vcrAltResList: {
        const TviewerDataAltResList* list = alternativeRes();
        if (!list)
            return false;
        if (list->ownedByAG)
            return list->IsAltResource(ResourcesAfterChange(RessourceMaschine_, aOldRes, aNewRes));
        return aOldRes && MainResource() == aOldRes && list->IsAltResource(aNewRes);
    }
    case vcrFormCombination: {
        const TviewerDataAuftrag* order = Auftrag();
        if (!aNewRes || !order || !order->Artikel)
            return false;
        const TviewerDataAltResList& combinations = order->Artikel->FormCombinationAltResList;
        const bool listed = std::any_of(combinations.begin(), combinations.end(),
                                        [aNewRes](const TviewerDataAltRes* entry) {
                                            return entry->Resources.contains(aNewRes);
                                        });
        return listed && FormcombinationAllowedOnResource(Seldom().activeFormcombination, *aNewRes);
    }
    }
    return false;
}

void TviewerDataAG::CreateAltResFromUpperResources() {
    QList<TviewerDataRessource*> groups{upperResource};
    groups.append(FurtherUpperResources());
    groups.removeAll(nullptr);
    if (std::none_of(groups.begin(), groups.end(), [](const TviewerDataRessource* group) {
            return !group->AltResList.IsEmpty();
        }))
        return;
    // The combinations are the operation's own, even when it used a shared list so far.
    TviewerDataAltResList& own = MadeOwnAlternativeRes();
    SetAlternativeRes(&own);
    allowChangeResource = TviewerChangeResource::vcrAltResList;
    own.setByResAltData = true;
    own.ownedByAG = true;

    QList<QList<TviewerAltResPossibleElem>> choices;
    for (TviewerDataRessource* group : groups)
        choices.append(ChoicesOf(group));
    // One choice per position, counted like an odometer: the last position turns fastest.
    QList<qsizetype> dial(choices.size(), 0);
    for (int built = 0;; ++built) {
        if (built == maxCombinationsFromUpperResources) {
            viewerLog().AddMessageWarnOf(
                TranslateLater("Für den Arbeitsgang %s wurden nur die ersten %s Kombinationen "
                               "alternativer Ressourcen gebildet."),
                {originalID, QString::number(maxCombinationsFromUpperResources)},
                TviewerLogComponent::vlcImport);
            return;
        }
        auto combination = std::make_unique<TviewerDataAltRes>();
        combination->t_r = t_r;
        combination->t_e = t_e;
        for (qsizetype position = 0; position < choices.size(); ++position) {
            const TviewerAltResPossibleElem& choice = choices[position][dial[position]];
            combination->Resources.append(choice.Resource);
            combination->manualOnly = combination->manualOnly || choice.manualOnly;
        }
        own.Add(std::move(combination));
        qsizetype position = choices.size() - 1;
        while (position >= 0 && ++dial[position] == choices[position].size())
            dial[position--] = 0;
        if (position < 0)
            return;
    }
}

void TviewerDataAG::SetToolToSuccessor() {
    if (!dontReleaseTool || RessourceMaschine_.size() < 2 || succAGList_.size() != 1)
        return;
    const auto tools = RessourceMaschine_.mid(1);
    if (!std::all_of(tools.begin(), tools.end(),
                     [](const TviewerDataRessource* resource) { return IsTool(*resource); }))
        return;
    TviewerDataAG& successor = *succAGList_.first();
    for (TviewerDataRessource* tool : tools) {
        if (tool->isPerson || successor.RessourceMaschine().contains(tool))
            continue;
        successor.AddResource(*tool);
        if (!successor.alternativeRes())
            continue;
        for (TviewerDataAltRes* combination : *successor.alternativeRes())
            if (!combination->Resources.contains(tool))
                combination->Resources.append(tool);
    }
    const QString& continuedFrom = Seldom().ToolContinuedFromOpNo;
    successor.EditSeldom().ToolContinuedFromOpNo =
        continuedFrom.isEmpty() ? Positionsnr : continuedFrom;
}

// --- Resource queries ---------------------------------------------------------------------

bool TviewerDataAG::CheckOverloadOnTool() const {
    return std::any_of(RessourceMaschine_.begin(), RessourceMaschine_.end(),
                       [this](TviewerDataRessource* resource) {
                           return IsTool(*resource) &&
                                  resource->GetMaxParallelsInInterval(StartIst, resultEndTimeTD) >
                                      resource->GetQuantityForTime(StartIst);
                       });
}

bool TviewerDataAG::HasLimitedResource() const {
    return std::any_of(RessourceMaschine_.begin(), RessourceMaschine_.end(),
                       [](const TviewerDataRessource* resource) {
                           return resource->capaType !=
                                  TRessourceCapacityType::rctUnlimitedCapacity;
                       });
}

bool TviewerDataAG::IsSetupPersonResource(const TviewerDataRessource* aRes) const {
    if (!aRes || !aRes->isPerson)
        return false;
    const TviewerOwnedList<TviewerDataSetupSubAG>& folded = SetupData().setupSubAGlist;
    return std::any_of(folded.begin(), folded.end(), [aRes](const TviewerDataSetupSubAG* setupAG) {
        return setupAG->SetupPersonResourceList.contains(aRes);
    });
}

bool TviewerDataAG::IsSameResource(const TviewerDataAG& compAG,
                                   const TviewerSimulationSettings& settings) const {
    const qsizetype count = RessourceMaschine_.size();
    if (count == 0 || count != compAG.RessourceMaschine().size())
        return false;
    if (count == 1)
        return SameSingleResource(*this, compAG, settings);
    return SameResourcesByPosition(*this, compAG,
                                   {.planGroupForMain = settings.simDontSeparateWPplanMGR});
}

bool TviewerDataAG::IsExactlySameResource(const TviewerDataAG& compAG) const {
    const qsizetype count = RessourceMaschine_.size();
    return count != 0 && count == compAG.RessourceMaschine().size() &&
           SameResourcesByPosition(*this, compAG, {.exact = true});
}

// --- Changing the times -------------------------------------------------------------------

namespace {

// After a change of the operation's times: every resource of it computes its lanes and its
// earliest start and latest end anew.
void RefreshResourcesOf(const TviewerDataAG& operation) {
    for (TviewerDataRessource* resource : operation.RessourceMaschine()) {
        resource->CalcParallels({.useMaxParallelQueue = true});
        resource->CalcEarliestLatestStartStop();
    }
}

// A longer operation pushes the successors that would now start too early.
void PushSuccessorsAfterTimeChange(TviewerDataAG& operation, const TConfigValues& settings) {
    operation.Move({.settings = settings,
                    .doRecalcParallels = true,
                    .alwaysMovePredSucc = TviewerMovePredSucc::vmpsAlwaysMoveSucc});
}

} // namespace

void TviewerDataAG::SetProcTime(TDateTime AprocTime, const TConfigValues& settings) {
    if (AprocTime < 0)
        return;
    t_e = AprocTime;
    PreparePositionList(0, TviewerLayoutOptions::FromSettings(settings));
    if (settings.simChangeProcCalcAmount) {
        if (Einzelzeit > 0)
            menge = t_e / Einzelzeit;
    } else if (menge > 0) {
        Einzelzeit = t_e / menge;
    }
    RefreshResourcesOf(*this);
    if (settings.simChangeProcMoveSuccWP)
        PushSuccessorsAfterTimeChange(*this, settings);
}

void TviewerDataAG::SetProcTimeByEndTime(TDateTime AendTime, const TConfigValues& settings) {
    const TDateTime processingStart = ProcessingStart();
    if (AendTime <= processingStart)
        return;
    if (RessourceMaschine_.isEmpty()) {
        SetProcTime(AendTime - processingStart, settings);
        return;
    }
    SetProcTime(NetWorkingTime(RessourceMaschine_.first(), processingStart, AendTime, true,
                               TviewerLayoutOptions::FromSettings(settings)),
                settings);
}

void TviewerDataAG::SetSetupTime(TDateTime aNewSetupTime, const TConfigValues& settings) {
    if (aNewSetupTime < 0 || aNewSetupTime == t_r)
        return;
    const bool grew = aNewSetupTime > t_r;
    t_r = aNewSetupTime;
    t_r_original = aNewSetupTime;
    PreparePositionList(0, TviewerLayoutOptions::FromSettings(settings));
    RefreshResourcesOf(*this);
    if (settings.simChangeSetupMoveSuccWP && grew)
        PushSuccessorsAfterTimeChange(*this, settings);
}

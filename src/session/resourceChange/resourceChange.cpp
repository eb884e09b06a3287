/*
 * Moves operations to other resources, by a listed alternative, within a resource group, as a list
 * of operations, or by machine and form combination. Each way first checks whether the change is
 * permitted and shows a refusal before anything is altered. Then it changes the data, recalculates
 * the lines of the old and new resources and lets the host redraw. The old resources must be noted
 * before the change, as the operation no longer names them afterwards.
 */
#include "session/resourceChange/resourceChange.h"

#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/board/valueDialogService.h"
#include "session/resourceChange/altResources.h"
#include "session/resourceChange/resourceChangeRules.h"

#include <algorithm>

namespace {

// The setup property whose value names the operation's form combination.
const QString formcombinationSetupProperty = QStringLiteral("Formkombination");

bool OffersAlternative(const TviewerDataAG& operation, const TviewerDataAltRes& alternative) {
    // The alternative must be in this operation's own list and name at least one resource; an
    // operation without a list offers none.
    const TviewerDataAltResList* list = operation.alternativeRes();
    return list && list->IndexOf(&alternative) >= 0 && !alternative.Resources.isEmpty();
}

// The machine alternative's time is a time per piece: the processing time is that time for
// the open quantity. A time of -1 keeps the operation's own.
void TakePieceTime(TviewerDataAG& operation, const TviewerDataAltRes& alternative) {
    if (alternative.t_e < 0)
        return;
    // With 0.001 days per piece and an open quantity of 50 the processing time becomes 0.05 days,
    // that is 72 minutes. A time of 0 is taken over as well; only negative ones are skipped.
    operation.Einzelzeit = alternative.t_e;
    operation.t_e = operation.Einzelzeit * operation.offeneMenge;
}

// The operation's own first setup value of the property "Formkombination" takes the value
// keyed by the form combination, when the plan has one. Setup values shared with other
// operations are left alone: the change is this operation's.
void TakeFormcombinationSetupValue(TviewerData& data, TviewerDataAG& operation,
                                   const QString& formcombination) {
    // The empty test has to come before the access to element 0 below.
    if (operation.SetupData().fLinkedSetupValueList ||
        operation.SetupData().fSetupValueList.IsEmpty())
        return;
    TviewerDataSetupValue& first = *operation.SetupData().fSetupValueList[0];
    if (!first.SetupProperty || first.SetupProperty->originalID != formcombinationSetupProperty)
        return;
    // If the plan has no setup value of that key, the operation keeps the one it had.
    if (TviewerDataGeneric* value = data.setupValueList->GetItemByOrigID(formcombination))
        first.SetupValue = value;
}

void CalcSetupTimes(TviewerDataRessource* resource, const TConfigValues& settings) {
    // The old resource can be null, when the operation had no main resource before the change.
    if (resource)
        resource->CalcAllSetupTimesWithMatrix(settings);
}

} // namespace

TviewerRelatedChoice RelatedResourceChoice(const TviewerDataAG& operation) {
    TviewerRelatedChoice choice;
    TviewerDataRessource* main = operation.MainResource();
    if (!main)
        return choice;
    // A resource without an upper one is treated as the group itself, so an operation planned on
    // the group can be moved to one of its members.
    TviewerDataRessource* group = main->upperRes() ? main->upperRes() : main;
    if (group->lowerResList().isEmpty())
        return choice;
    // The group itself is offered, in first place, only with this flag. For group G with members A
    // and B and the operation on B, the list is G, A, B with 2 proposed; without the flag it is A,
    // B with 1 proposed.
    if (group->isPlanMGR)
        choice.resources.append(group);
    choice.resources.append(group->lowerResList());
    for (const TviewerDataRessource* resource : choice.resources)
        choice.items.append(ResourceLabel(*resource));
    // Is -1 when the operation is on a group that is not offered itself; no entry then counts as
    // the current one.
    choice.proposed = int(choice.resources.indexOf(main));
    return choice;
}

void TviewerResourceChange::RecalcResourceLine(TviewerDataRessource& resource) {
    resource.CalcParallels({.sortAGList = true});
    host_.ReExpandLine(resource);
}

void TviewerResourceChange::RecalcResourceLines(const QList<TviewerDataRessource*>& resources) {
    QList<TviewerDataRessource*> done;
    for (TviewerDataRessource* resource : resources) {
        // Callers join old and new resources without sorting out repeats or null; here each line
        // is calculated once, in the order of first appearance.
        if (!resource || done.contains(resource))
            continue;
        done.append(resource);
        RecalcResourceLine(*resource);
    }
}

void TviewerResourceChange::ShowAllowedResources(TviewerDataAG& operation) {
    // Only the alternative list and the related resources open a choice here. For
    // vcrFormCombination the way is ShowFormcombinations; the remaining values do nothing.
    switch (operation.allowChangeResource) {
        using enum TviewerChangeResource;
    case vcrAltResList:
        if (const TviewerDataAltResList* alternatives = operation.alternativeRes())
            if (const TviewerDataAltRes* chosen =
                    host_.ChooseAlternative(*alternatives, operation.RessourceMaschine().ToList()))
                ApplyAlternative(operation, *chosen);
        break;
    case vcrRelatedResources:
    case vcrRelatedManualOnly:
        ChangeToRelatedResource(operation);
        break;
    case vcrNever:
    case vcrAlways:
    case vcrFormCombination:
        break;
    }
}

bool TviewerResourceChange::ApplyAlternative(TviewerDataAG& operation,
                                             const TviewerDataAltRes& alternative) {
    TviewerChangeCheck check = CheckOperationMayChange(operation, TviewerAllocationPin::refuses);
    // Asked only when the operation itself may change, so that its own reason for a refusal is the
    // one shown. An alternative without resources has none to name and gets an empty text.
    if (check.allowed && !OffersAlternative(operation, alternative))
        check = alternative.Resources.isEmpty() ? TviewerChangeCheck::Refuse(QString())
                                                : RefuseResource(*alternative.Resources.first());
    if (!check.allowed) {
        ShowRefusal(check);
        return false;
    }
    // A copy of the resources before the replacement; their lines lose the operation and need
    // recalculating just like the new ones.
    QList<TviewerDataRessource*> resources = operation.RessourceMaschine().ToList();
    operation.ReplaceAllResources(alternative.Resources, {.settings = settings_});
    // After the resources: a change of resources gives an operation with a list of
    // combinations the times of the combination it finds first for its new resource.
    TakeAlternativeTimes(operation, alternative);
    // Follows the times, since the positions are to be prepared with the new ones.
    operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(settings_));
    resources.append(alternative.Resources);
    RecalcResourceLines(resources);
    host_.RedrawAfterChange(operation);
    return true;
}

void TviewerResourceChange::ChangeToRelatedResource(TviewerDataAG& operation) {
    const TviewerRelatedChoice choice = RelatedResourceChoice(operation);
    if (choice.resources.isEmpty())
        return;
    const int index = ValueDialogs().EditChoiceValue(
        Translate(QStringLiteral("Arbeitsgang auf andere Ressource verschieben")),
        Translate(QStringLiteral("Wählen Sie aus der Liste die Ressource aus, auf die der "
                                 "Arbeitsgang verschoben werden soll.")),
        choice.items, choice.proposed, false);
    // A negative index means that nothing was chosen, and the proposed one is the resource the
    // operation is already on. Both end without a message.
    if (index < 0 || index >= choice.resources.size() || index == choice.proposed)
        return;
    TviewerDataRessource* oldRes = operation.MainResource();
    TviewerDataRessource* newRes = choice.resources[index];
    // The checks come after the dialog, so a refusal appears only once a different resource has
    // been picked.
    TviewerChangeCheck check = CheckOperationMayChange(operation, TviewerAllocationPin::refuses);
    if (check.allowed && !operation.CheckAllowChangeResource(oldRes, newRes))
        check = RefuseResource(*newRes);
    if (!check.allowed) {
        ShowRefusal(check);
        return;
    }
    operation.ChangeResource(oldRes, newRes, {.settings = settings_});
    RecalcResourceLines({newRes, oldRes});
    host_.RedrawAfterChange(operation);
}

bool TviewerResourceChange::ChangeResourceOfAGList(TviewerDataRessource& oldRes,
                                                   TviewerDataRessource& newRes,
                                                   const QList<TviewerDataAG*>& operations) {
    // Only operations of the old resource move: the data model would give any other the new
    // resource in addition to its own.
    const auto onOldResource = [&oldRes](const TviewerDataAG* operation) {
        // True if the old resource is any of the operation's resources, not just its main one.
        return operation->RessourceMaschine().contains(&oldRes);
    };
    // Returns false without a message: there is nothing to move, or the list does not fit the old
    // resource. A single operation that is not on it stops the whole move.
    if (operations.isEmpty() || &oldRes == &newRes ||
        !std::all_of(operations.begin(), operations.end(), onOldResource))
        return false;
    // Passes carried where the changes of a single operation pass refuses, because this method
    // takes allocated operations out and puts them back itself.
    TviewerChangeCheck check = CheckOperationsMayChange(operations, TviewerAllocationPin::carried);
    if (check.allowed && !data_.CheckAllowChangeResAGlist(&oldRes, &newRes, operations))
        check = RefuseResource(newRes);
    if (!check.allowed) {
        ShowRefusal(check);
        return false;
    }
    // Gathered before the move, as the same operations are taken out of the allocation ahead of it
    // and added again after it.
    QList<TviewerDataAG*> allocated;
    for (TviewerDataAG* operation : operations)
        if (operation->isInMBL)
            allocated.append(operation);
    host_.RemoveFromAllocation(allocated);
    data_.ChangeResourceAGlist(&oldRes, &newRes, operations, false, settings_);
    host_.AddToAllocation(allocated);
    host_.ReExpandLine(oldRes);
    host_.ReExpandLine(newRes);
    host_.RedrawResourceView();
    // Grouping needs the setting, at least two operations and a first one without a group; the
    // other operations' groups are not asked here.
    if (settings_.simGroupMultiChangeRes && operations.size() > 1 && !operations.first()->Group())
        host_.GroupSelectedAGs(operations);
    return true;
}

void TviewerResourceChange::ShowFormcombinations(TviewerDataAG& operation) {
    // An empty optional means that no choice was made, and the operation is left as it is.
    if (const std::optional<TviewerFormcombinationChoice> choice =
            host_.ChooseFormcombination(operation))
        ApplyFormcombination(operation, *choice);
}

TviewerFormcombiOutcome
TviewerResourceChange::ApplyFormcombination(TviewerDataAG& operation,
                                            const TviewerFormcombinationChoice& choice) {
    TviewerDataRessource* oldRes = operation.MainResource();
    // A reference into the operation, so the comparisons with it have to be done before
    // ChangeFormcombination sets the new value.
    const QString& active = operation.Seldom().activeFormcombination;
    const bool machineChanges = choice.machine != oldRes;
    const bool formcombiChanges = choice.formcombination != active;
    // Without a machine, or with the same pair as before, nothing is altered and no check is made,
    // but the view is still redrawn.
    if (!choice.machine || (!machineChanges && !formcombiChanges)) {
        host_.RedrawAfterChange(operation);
        return TviewerFormcombiOutcome::unchanged;
    }
    TviewerChangeCheck check = CheckOperationMayChange(operation, TviewerAllocationPin::refuses);
    if (check.allowed && !FormcombinationAllowedOnResource(choice.formcombination, *choice.machine))
        check = RefuseResource(*choice.machine);
    if (!check.allowed) {
        ShowRefusal(check);
        return TviewerFormcombiOutcome::refused;
    }
    // The operation leaves its group before it is changed. A new form combination with the same
    // hood part on the same machine keeps it in the group.
    if (TviewerDataGroup* group = operation.Group();
        group &&
        (machineChanges || ExtractHoodPart(active) != ExtractHoodPart(choice.formcombination)))
        group->RemoveAG(&operation, settings_);
    // When both differ, this branch takes the new machine along too; ChangeMachine is for an
    // unchanged form combination.
    if (formcombiChanges)
        ChangeFormcombination(operation, oldRes, choice);
    else
        ChangeMachine(operation, oldRes, choice);
    host_.RedrawAfterChange(operation);
    return TviewerFormcombiOutcome::changed;
}

void TviewerResourceChange::ChangeMachine(TviewerDataAG& operation, TviewerDataRessource* oldRes,
                                          const TviewerFormcombinationChoice& choice) {
    operation.ChangeResource(oldRes, choice.machine, {.settings = settings_});
    // Both machines are recalculated, as one gained the operation and the other lost it.
    CalcSetupTimes(choice.machine, settings_);
    CalcSetupTimes(oldRes, settings_);
    if (choice.alternative) {
        TakePieceTime(operation, *choice.alternative);
        operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(settings_));
    }
    // Read after the change: the operation's resources apart from the first. The old and new
    // machine are added by hand, and RecalcResourceLines drops repeats.
    QList<TviewerDataRessource*> resources = operation.RessourceMaschine().mid(1);
    resources << oldRes << choice.machine;
    RecalcResourceLines(resources);
}

void TviewerResourceChange::ChangeFormcombination(TviewerDataAG& operation,
                                                  TviewerDataRessource* oldRes,
                                                  const TviewerFormcombinationChoice& choice) {
    const bool machineChanges = choice.machine != oldRes;
    // The time per piece belongs to the machine, so it stays when only the form combination
    // changes.
    if (machineChanges && choice.alternative)
        TakePieceTime(operation, *choice.alternative);
    operation.SetSeldom(&TviewerDataAGSeldom::activeFormcombination, choice.formcombination);
    // The chosen machine is handed in with the form combination, and the list returned replaces
    // all resources of the operation, not just the machine.
    const QList<TviewerDataRessource*> newResources =
        data_.GetResourceListForFormCombination(choice.formcombination, {choice.machine});
    QList<TviewerDataRessource*> resources = operation.RessourceMaschine().ToList();
    operation.ReplaceAllResources(newResources, {.settings = settings_});
    TakeFormcombinationSetupValue(data_, operation, choice.formcombination);
    // The group key follows the hood part, the same part that decides in ApplyFormcombination
    // whether the operation leaves its group.
    operation.SetLinkKey(&TviewerDataAGLinkKeys::groupID, ExtractHoodPart(choice.formcombination));
    CalcSetupTimes(choice.machine, settings_);
    // With an unchanged machine the old resource is the one just calculated.
    if (machineChanges)
        CalcSetupTimes(oldRes, settings_);
    // Old and new resources together: those given up need their lines recalculated as much as
    // those gained.
    resources.append(newResources);
    RecalcResourceLines(resources);
}

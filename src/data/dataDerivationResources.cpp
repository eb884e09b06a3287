// The data set's derivations around resources: the logged-in user's rights on resources,
// operations and orders, the resources of a form combination, changing the resource of several
// operations, and the next calendar event of a resource.
#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/operation/resourceChangeBatch.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"

#include <algorithm>

namespace {

// An operation's right is its main resource's; a rough-planned order's operations may not be
// moved en bloc either, only read.
TviewerUserRights OperationRights(const TviewerDataAG& operation, bool roughPlanningDone) {
    const TviewerDataRessource* resource = operation.MainResource();
    if (!resource)
        return TviewerUserRights::vurWrite;
    const TviewerUserRights right = resource->userRights;
    if (roughPlanningDone && right == TviewerUserRights::vurBlockWrite)
        return TviewerUserRights::vurRead;
    return right;
}

void SetOrderRights(TviewerDataAuftrag& order) {
    if (order.AGs().isEmpty()) {
        order.userRights = TviewerUserRights::vurWrite;
        return;
    }
    TviewerUserRights highest = TviewerUserRights::vurNone;
    for (TviewerDataAG* operation : order.AGs()) {
        operation->userRights = OperationRights(*operation, order.roughPlanningDone);
        highest = std::max(highest, operation->userRights);
    }
    order.userRights = highest;
    if (highest == TviewerUserRights::vurBlockWrite)
        order.SetEnblocMove(true);
}

// The shift plan of the resource that governs searchTime: the first valid then (both bounds
// inside), else the last; none without plans.
TviewerDataPeriode* PlanAround(TviewerDataRessource& resource, TDateTime searchTime) {
    TviewerDataPeriode* last = nullptr;
    for (TviewerDataPeriode* plan : resource.Perioden) {
        if (!BeforeMillisecond(searchTime, plan->validFrom) &&
            !BeforeMillisecond(plan->validTill, searchTime))
            return plan;
        last = plan;
    }
    return last;
}

} // namespace

// --- User rights --------------------------------------------------------------------------

void TviewerData::SetUserRights(const TviewerUser* currUser) {
    for (TviewerDataRessource* resource : *Ressourcen) {
        resource->userRights = UserRightsForAccessFlags(currUser, resource->accessFlags);
        // A resource the user may not see lays its lanes again over all its operations.
        if (resource->userRights == TviewerUserRights::vurNone)
            resource->CalcParallels({.sortAGList = true});
    }
    for (TviewerDataAuftrag* order : *Auftraege)
        SetOrderRights(*order);
}

// --- Form combinations and changing resources ---------------------------------------------

QList<TviewerDataRessource*>
TviewerData::GetResourceListForFormCombination(const QString& aFormCombination,
                                               QList<TviewerDataRessource*> aAddToList) {
    for (const QString& part : SplitToArray(aFormCombination, QStringLiteral("/"))) {
        const QString resourceKey = NavResourceKey(
            TNavResourceKind::nrkWorkCenter, StripLastWord(part), entitySettings_.navKeySeparator);
        if (TviewerDataRessource* resource = Ressourcen->GetItemByOrigID(resourceKey))
            aAddToList.append(resource);
        if (const auto* combination = FormkombinationRessourcenZuordnung->GetItemByOrigID(part))
            aAddToList.append(combination->Resources);
    }
    return aAddToList;
}

void TviewerData::ChangeResourceAGlist(TviewerDataRessource* aOldRes, TviewerDataRessource* aNewRes,
                                       QList<TviewerDataAG*> aAGList, bool doDrawLine,
                                       const TConfigValues& settings) {
    // The list is a copy: the caller may pass a resource's own list, which the change edits.
    // The resources' lists, lanes, earliest start and latest end are brought up to date once at
    // the end, not once per operation (which would make moving a resource's operations
    // quadratic). A resource that sequences its setups anew on every change does so for each
    // operation: each sequence depends on the ends the one before left.
    const TviewerDeferredResourceDates deferred(*this);
    const auto sequences = [](const TviewerDataRessource* resource) {
        return resource && resource->SequencesSetupsOnChange();
    };
    TviewerResourceChangeBatch batch;
    TviewerResourceChangeBatch* useBatch =
        sequences(aOldRes) || sequences(aNewRes) ? nullptr : &batch;
    for (TviewerDataAG* operation : aAGList)
        operation->ChangeResource(
            aOldRes, aNewRes, {.settings = settings, .doDrawLine = doDrawLine, .batch = useBatch});
}

bool TviewerData::CheckAllowChangeResAGlist(TviewerDataRessource* aOldRes,
                                            TviewerDataRessource* aNewRes,
                                            const QList<TviewerDataAG*>& aAGList) const {
    return std::all_of(aAGList.begin(), aAGList.end(), [&](const TviewerDataAG* operation) {
        return operation->CheckAllowChangeResource(aOldRes, aNewRes);
    });
}

// --- Calendar -----------------------------------------------------------------------------

std::unique_ptr<TKalenderEintrag>
TviewerData::CreateNextKalenderByTime(TDateTime searchTime, TviewerDataRessource& searchRessource) {
    std::unique_ptr<TviewerDataZuAbschlag> shift;
    if (TviewerDataPeriode* plan = PlanAround(searchRessource, searchTime))
        shift = plan->CreateNextZuAbschlagFromIntervall(searchTime);
    const TviewerDataZuAbschlag* candidate = shift.get();
    TKalenderTyp kind = TKalenderTyp::ktIntervall;
    // The factory calendar wins a tie with the shift, an own exception only an earlier start.
    const TviewerDataZuAbschlag* factoryDay = Betriebskalender->GetNextElementByTime(searchTime);
    if (factoryDay && (!candidate || !BeforeMillisecond(candidate->from, factoryDay->from))) {
        candidate = factoryDay;
        kind = TKalenderTyp::ktBKTag;
    }
    const TviewerDataZuAbschlag* exception =
        searchRessource.ZuAbSchlaege.GetNextElementByTime(searchTime);
    if (exception && (!candidate || BeforeMillisecond(exception->from, candidate->from))) {
        candidate = exception;
        kind = TKalenderTyp::ktZuAbschlag;
    }
    if (!candidate)
        return nullptr;
    auto entry = std::make_unique<TKalenderEintrag>();
    entry->from = candidate->from;
    entry->till = candidate->till;
    entry->aktiv = candidate->aktiv;
    entry->leistungsgrad = candidate->leistungsgrad;
    entry->eintragsTyp = kind;
    return entry;
}

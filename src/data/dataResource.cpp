/*
 * Sets up a resource and detaches it from the objects that point to it. UnlinkFromPlan cuts the
 * links held by operations and by upper and lower resources, so it must run while those still
 * exist. The destructor clears only the chart lines and the owning list's placeholder.
 */
#include "data/dataResource.h"

#include "data/dataOperation.h"
#include "foundation/config.h"

namespace {

// A double, so whole minutes divide into fractions of a day: 36 / 1440 = 0.025.
constexpr double MinutesPerDay = 24 * 60;

} // namespace

TviewerDataAltResListStandAlone::~TviewerDataAltResListStandAlone() {
    // An operation may point to another list by now; only pointers to this one are cleared.
    for (TviewerDataAG* user : AltResList.usedbyAGList)
        if (user->alternativeRes == &AltResList)
            user->alternativeRes = nullptr;
}

// The allowed overlap is taken as that many minutes whatever the value, not only 0 to 59.
TviewerDataRessource::TviewerDataRessource(TviewerDataGenericList* OwnerList)
    : TviewerDataAdditionalProperty(OwnerList),
      ZulaessigeUeberlappung(Config->conflictOverlap / MinutesPerDay), Perioden(OwnerData()),
      ZuAbSchlaege(OwnerData()), dauertaktungZuAbschlaege(OwnerData()), DisplayLine(ID),
      QueuedAGs(OwnerData()), setupMatrices(OwnerData()) {
    ZuAbSchlaege.ownerResource = this;
    dauertaktungZuAbschlaege.ownerResource = this;
}

TviewerDataRessource::~TviewerDataRessource() {
    for (TviewerChartResLineLink* line : {RessourceInRessChart, RessourceInAllocChart})
        if (line)
            line->ClearOrigRessource();
    // The cast yields nullptr for a missing owner or another kind of list.
    auto* list = dynamic_cast<TviewerDataRessourceList*>(Owner);
    if (list && list->pseudoResource == this)
        list->pseudoResource = nullptr;
}

void TviewerDataRessource::UnlinkFromPlan() {
    for (const QList<TviewerDataAG*>* operations : {&AGs, &AllocatedAGs}) {
        for (TviewerDataAG* operation : *operations) {
            // removeAll also drops repeated entries, so no duplicate pointer to this resource
            // stays behind.
            operation->RessourceMaschine.removeAll(this);
            operation->RessourcePreSim.removeAll(this);
            operation->furtherUpperResources.removeAll(this);
            operation->alternativeTools.removeAll(this);
            if (operation->upperResource == this)
                operation->upperResource = nullptr;
            if (operation->importedResource == this)
                operation->importedResource = nullptr;
        }
    }
    AGs.clear();
    AllocatedAGs.clear();
    FixedAGs.clear();
    if (upperRes)
        upperRes->lowerResList.removeAll(this);
    upperRes = nullptr;
    // A member that already names another upper resource keeps it.
    for (TviewerDataRessource* lower : lowerResList)
        if (lower->upperRes == this)
            lower->upperRes = nullptr;
    lowerResList.clear();
}

/*
 * Keeps two lists, machines and form combinations, of which the direction lets one filter the
 * other, and a third with the resources of the selected form combination. A click stores the
 * selection and refills what depends on it; the fills look the selected row up again by value. The
 * selection itself outlives a refill, while the row index falls back to -1 when the filter hides
 * it. The original machine and form combination are set once and only mark rows.
 */
#include "session/resourceChange/formcombinationChooser.h"

#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/properties/propertyText.h"
#include "foundation/settings/configSections.h"
#include "foundation/text/formatSettings.h"
#include "session/resourceChange/altResources.h"

#include <algorithm>

namespace {

// The first resource of an alternative counts as its machine; value(0) gives nullptr for an
// alternative without resources, which callers test.
TviewerDataRessource* MachineOf(const TviewerDataAltRes& alternative) {
    return alternative.Resources.value(0);
}

// No resource of the form combination is locked (computed on each fill, so that a lock set
// after the window last opened shows).
bool AllResourcesAvailable(TviewerData& data, const QString& formcombination) {
    const QList<TviewerDataRessource*> resources =
        data.GetResourceListForFormCombination(formcombination, {});
    // A form combination for which the plan gives no resources counts as available, since none_of
    // is true for an empty list.
    return std::none_of(resources.begin(), resources.end(),
                        [](const TviewerDataRessource* resource) { return resource->Locked; });
}

} // namespace

TviewerFormcombinationChooser::TviewerFormcombinationChooser(TviewerData& data,
                                                             const TviewerDrawingSettings& settings,
                                                             TviewerDataAG* operation)
    : data_(data), settings_(settings) {
    if (operation) {
        const TviewerDataAuftrag* order = operation->Auftrag();
        showItem = order ? order->Artikel : nullptr;
        selectedMachine = operation->MainResource();
        origRes = selectedMachine;
        selectedFormcombi = operation->Seldom().activeFormcombination;
        origFormcombi = selectedFormcombi;
    }
    // Comes last because the fills read the item and the selection set above. Without an operation
    // the item is null and the three lists stay empty.
    SetDirection(direction_);
}

QString TviewerFormcombinationChooser::ItemInfo() const {
    if (!showItem)
        return QString();
    return showItem->Nummer + QStringLiteral(" / ") + showItem->kurzname + QStringLiteral(" / ") +
           showItem->name;
}

void TviewerFormcombinationChooser::SetDirection(TviewerFormcombiDirection direction) {
    direction_ = direction;
    FillMachines();
    FillFormcombinations();
}

void TviewerFormcombinationChooser::FillMachines() {
    machines_.clear();
    machineRows_.clear();
    machineRow_ = -1;
    if (!showItem)
        return;
    // With no form combination selected yet, the list is left unfiltered instead of being checked
    // against an empty name.
    const bool filter =
        direction_ == TviewerFormcombiDirection::formcombiToMachine && !selectedFormcombi.isEmpty();
    for (const TviewerDataAltRes* alternative : showItem->FormCombinationAltResList) {
        TviewerDataRessource* machine = MachineOf(*alternative);
        if (!machine || (filter && !FormcombinationAllowedOnResource(selectedFormcombi, *machine)))
            continue;
        if (machine == selectedMachine) {
            // The size before the append is the index this row is about to get. If several
            // alternatives share the machine, the last one sets both the row and the alternative.
            machineRow_ = int(machines_.size());
            selectedAltRes = alternative;
        }
        // Both lists grow together, so that one row index serves the shown texts and the
        // alternative behind them.
        machines_.append(alternative);
        machineRows_.append(
            {{machine->Nummer, machine->kurzname, machine->name,
              PropertyDurationText(TviewerExportDurationMode::vedmMinute, DisplayFormatSettings(),
                                   alternative->t_e, settings_.DecimalPlacesDuration)},
             machine == origRes});
    }
}

void TviewerFormcombinationChooser::FillFormcombinations() {
    formcombis_.clear();
    formcombiRows_.clear();
    formcombiRow_ = -1;
    if (showItem) {
        // Only one direction filters here and only the other in FillMachines, so the two lists
        // never narrow each other at the same time.
        const bool filter =
            direction_ == TviewerFormcombiDirection::machineToFormcombi && selectedMachine;
        for (const TviewerDataFormCombinationAlternative* alternative :
             showItem->FormcombinationAltenativeList) {
            const QString& formcombination = alternative->Formcombination;
            if (filter && !FormcombinationAllowedOnResource(formcombination, *selectedMachine))
                continue;
            if (formcombination == selectedFormcombi)
                formcombiRow_ = int(formcombis_.size()); // the last equal row
            formcombis_.append(formcombination);
            formcombiRows_.append({{formcombination, YesNoText(alternative->IsPrimary),
                                    YesNoText(AllResourcesAvailable(data_, formcombination))},
                                   formcombination == origFormcombi});
        }
    }
    // Also called without an item, so that the resources of an earlier selection disappear.
    FillFormcombiResources();
}

void TviewerFormcombinationChooser::FillFormcombiResources() {
    resourceRows_.clear();
    if (formcombiRow_ < 0)
        return;
    for (const TviewerDataRessource* resource :
         data_.GetResourceListForFormCombination(formcombis_[formcombiRow_], {}))
        resourceRows_.append({{resource->Nummer, YesNoText(!resource->Locked), resource->name}});
}

void TviewerFormcombinationChooser::ClickMachine(int row) {
    if (row < 0 || row >= machines_.size() || !MachineOf(*machines_[row]))
        return;
    machineRow_ = row;
    selectedMachine = MachineOf(*machines_[row]);
    selectedAltRes = machines_[row];
    // The new machine may not permit the selected form combination. Its row is then missing from
    // the refilled list, formcombiRow_ becomes -1 and CanConfirm is false until another one is
    // clicked.
    if (direction_ == TviewerFormcombiDirection::machineToFormcombi)
        FillFormcombinations();
}

void TviewerFormcombinationChooser::ClickFormcombination(int row) {
    if (row < 0 || row >= formcombis_.size())
        return;
    selectedFormcombi = formcombis_[row];
    formcombiRow_ = row;
    // In this direction the machines depend on the form combination just stored, so the selection
    // has to be set before the refill. The form combinations are not refilled, and formcombiRow_
    // stays valid for the resources below.
    if (direction_ == TviewerFormcombiDirection::formcombiToMachine)
        FillMachines();
    FillFormcombiResources();
}

TviewerFormcombinationChoice TviewerFormcombinationChooser::Choice() const {
    return {selectedMachine, selectedAltRes, selectedFormcombi};
}

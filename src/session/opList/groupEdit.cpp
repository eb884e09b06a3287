/*
 * Keeps a working copy of a group's members beside the group itself and formats the group's
 * durations and priority for display. The list model reads the copy through a pointer, so a change
 * to the copy has to be followed by RefreshRows. Ticking the box has the group reorder itself and
 * then takes the copy anew, while removing a row changes copy and group side by side.
 */
#include "session/opList/groupEdit.h"

#include "data/base/dataColumnFormat.h"
#include "data/data.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/properties/propertyText.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"

#include <algorithm>

namespace {

QString DurationText(double days, const TConfigValues& settings) {
    return PropertyDurationText(settings.StandardDurationUnit, DisplayFormatSettings(), days,
                                settings.DecimalPlacesDuration);
}

} // namespace

TviewerGroupEdit::TviewerGroupEdit(TviewerDataGroup& showGroup, const TConfigValues& settings,
                                   const TviewerAllocTableInfoList& columns)
    : showGroup_(showGroup), settings_(settings), frameList_(settings, columns) {
    // Has to be set before ShowMembers, so that the first refresh already finds the list.
    frameList_.showAGlist = &showAGlist_;
    ShowMembers();
}

void TviewerGroupEdit::ShowMembers() {
    showAGlist_ = showGroup_.members();
    frameList_.RefreshRows();
}

bool TviewerGroupEdit::OffersOptSequence() const {
    const TviewerData* data = showGroup_.OwnerData();
    return data && data->useGroupForSetupOpt;
}

bool TviewerGroupEdit::OptSequenceTicked() const {
    // none_of is true for an empty list, so a group without members counts as ticked.
    return std::none_of(showAGlist_.cbegin(), showAGlist_.cend(),
                        [](const TviewerDataAG* ag) { return ag->GroupSequenceSetManually(); });
}

TviewerGroupFigures TviewerGroupEdit::Figures() const {
    TviewerGroupFigures figures;
    figures.setupSum = DurationText(showGroup_.t_r(), settings_);
    figures.processingSum = DurationText(showGroup_.t_e(), settings_);
    figures.leadTime = DurationText(showGroup_.LeadTime(), settings_);
    figures.unit = DurationUnitCaption(settings_.StandardDurationUnit);
    figures.priority =
        FixedText(showGroup_.Prio(), settings_.DecimalPlacesGeneric, DisplayFormatSettings());
    return figures;
}

void TviewerGroupEdit::OptSequenceClicked(bool ticked) {
    if (!ticked)
        return;
    showGroup_.SetSetupOptimalSequence(settings_.simSetupOptMaxAGinGroup, nullptr, true, settings_);
    ShowMembers();
}

bool TviewerGroupEdit::RemoveRow(int row) {
    TviewerDataAG* operation = frameList_.Operation(row);
    // A list of 2 gives up one row and keeps 1; a list of 1 is refused.
    if (!operation || showAGlist_.size() < 2)
        return false;
    // The operation was looked up first, because after this the row number belongs to the next
    // one.
    showAGlist_.removeAt(row);
    showGroup_.RemoveAG(operation, settings_);
    frameList_.RefreshRows();
    return true;
}

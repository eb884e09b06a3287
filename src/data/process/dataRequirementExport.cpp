// A requirement towards the views and NAV: the operation columns it shows among the operations
// of its consumer, and the record filter of its component line or job structure line.

#include "data/base/dataColumnFormat.h"
#include "data/base/dataNavKey.h"
#include "data/base/dataWorkdays.h"
#include "data/erpCallSettings.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "data/propertyFormat.h"
#include "foundation/properties/columnSpec.h"

namespace {

// When the consumer needs the material: its start less the transport and lay time, counted in
// the requirement's time mode on the standard calendar, where no work is laid by layout rules.
TDateTime NeededAt(const TviewerDataBedarf& requirement, const TviewerDataProzess& consumer) {
    const TviewerDataBedarfSeldom& material = requirement.RequirementSeldom();
    return SubtractTimeByMode(nullptr, material.mat_ZeitmodusTransportzeit, consumer.StartIst,
                              material.mat_transportLiegezeit, TviewerLayoutOptions{});
}

// The production order whose component the requirement is: the owner itself, or the order of
// an owning operation; nullptr for every other owner.
const TviewerDataAuftrag* ComponentOrder(const TviewerDataProzess* owner) {
    if (!owner)
        return nullptr;
    if (const TviewerDataAuftrag* order = owner->AsProductionOrder())
        return order;
    return owner->OrderOfOperation();
}

// A requirement of a job structure line: owned by a job process that is no production order,
// or by a production order standing for a job structure line.
bool BelongsToJobStructureLine(const TviewerDataProzess& owner) {
    const TviewerDataAuftrag* order = owner.AsProductionOrder();
    return !order || order->jobOrderType == TviewerOrderType::votJobStructure;
}

} // namespace

QString TviewerDataBedarf::ExportProperty(const TviewerExportColAG& aProp,
                                          const TviewerDataProzess* aUpProc,
                                          const TviewerPropertyFormat& propertyFormat) const {
    const TColumnFormat format(aProp, propertyFormat);
    const TviewerDataAG* operation = aUpProc ? aUpProc->AsOperation() : nullptr;
    switch (aProp.columnProperty) {
        using enum TviewerExportPropertyAG;
    case vepAGoriginalID:
        return originalID;
    case vepAGname:
    case vepAGshortName: // of the item
        return LinkedIdentityText(Artikel, *IdentityColumnOf(aProp.columnProperty));
    case vepAGstartTime:
    case vepAGstopTime:
        return aUpProc ? format.Time(NeededAt(*this, *aUpProc)) : QString();
    case vepAGmanualEdit:
        return operation ? format.Boolean(operation->manualEdit) : QString();
    case vepAGamount:
    case vepAGremainAmount:
        return FixedText(menge, propertyFormat.decimalPlacesGeneric, propertyFormat.numberFormat);
    case vepAGTheoreticalLatestStart:
        return operation ? operation->ExportProperty(aProp, propertyFormat) : QString();
    default:
        return QString();
    }
}

QString TviewerDataBedarf::GetNavID(bool aUseWebService, const TviewerNavCallSettings& nav) const {
    if (!owner)
        return QString();
    if (!owner->isProject) {
        const TviewerDataAuftrag* order = ComponentOrder(owner);
        const QString orderFilter = order ? order->GetNavID(true, aUseWebService, nav) : QString();
        if (orderFilter.isEmpty())
            return orderFilter;
        // The component's line number is the last part of the set ID.
        if (originalID.isEmpty())
            return NoNavRecordFilter(originalID);
        return FormatPlaceholders(orderFilter, {SplitNavKey(originalID, nav.keySeparator).last()});
    }
    if (!BelongsToJobStructureLine(*owner))
        return QString();
    // The owner's key: "JSL" and the entry number of the structure line.
    const QStringList parts = SplitNavKey(owner->originalID, nav.keySeparator);
    if (parts.size() < 2)
        return NoNavRecordFilter(owner->originalID);
    return NavJobRecordFilter(TNavJobRecord::njrStructureLine, parts[1], aUseWebService, nav);
}

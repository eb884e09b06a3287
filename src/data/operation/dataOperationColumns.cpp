// The property columns of an operation: the texts that views, lists, prints, filters and
// exports show for it, the few columns that can be written back, bar labels and the free
// export text.

#include "data/base/dataColumnFormat.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/propertyFormat.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnOf.h"
#include "foundation/text/formatSettings.h"

#include <algorithm>

namespace {

using TAGColumn = TviewerExportColOf<TviewerExportPropertyAG, TviewerPropType::ptAG>;
using TResourceColumn =
    TviewerExportColOf<TviewerExportPropertyResource, TviewerPropType::ptResource>;

QString Trimmed(double value, const TviewerPropertyFormat& propertyFormat) {
    return FloatToTextTrimmed(value, propertyFormat.decimalPlacesGeneric);
}

// A time per unit of volume stands for VolumeNeed units.
double ForVolume(const TviewerDataAG& operation, double time) {
    return operation.divideTeByVolume && operation.TimingExtras().VolumeNeed != 0
               ? time * operation.TimingExtras().VolumeNeed
               : time;
}

// While continuous cycling is active, VolumeNeed holds setup plus processing time rather than
// a volume, so neither time is multiplied by it then.
double ShownProcessingTime(const TviewerDataAG& operation) {
    if (operation.dauertaktungAktiv)
        return operation.TimingExtras().VolumeNeed - operation.Seldom().dauertaktungOrigTr;
    return ForVolume(operation,
                     operation.hasCorridor ? operation.Seldom().t_e_inKorridor : operation.t_e);
}

double ShownTotalTime(const TviewerDataAG& operation) {
    if (operation.dauertaktungAktiv)
        return operation.TimingExtras().VolumeNeed;
    return operation.t_r + ForVolume(operation, operation.t_e);
}

// The position of the operation in its order's operation list, "-" without order.
QString IndexInOrder(const TviewerDataAG& operation) {
    const TviewerDataAuftrag* order = operation.Auftrag();
    return order ? QString::number(order->AGs().indexOf(&operation)) : QStringLiteral("-");
}

QString SequenceDifference(const TviewerDataAG& operation) {
    if (operation.ReihenfolgeHauptres <= 0 || operation.TimingExtras().RessourceOrderPrio <= 0)
        return QString();
    return FloatToTextTrimmed(
        operation.ReihenfolgeHauptres - operation.TimingExtras().RessourceOrderPrio, 2);
}

QString PriorityText(const TviewerDataAG& operation, const TviewerPropertyFormat& propertyFormat) {
    if (!propertyFormat.manualPrioAsDecimalPlaces)
        return Trimmed(operation.prioKennzahl, propertyFormat);
    const TviewerData* data = operation.OwnerData();
    return FixedText(operation.prioKennzahl, data ? data->decimalPlacesManualPrio : 0,
                     FormatSettings());
}

// "property: value" per setup value, joined by " - ".
QString SetupValuesText(const TviewerDataSetupValueList& setupValues) {
    QStringList entries;
    entries.reserve(setupValues.Count());
    for (const TviewerDataSetupValue* setupValue : setupValues)
        entries.append(
            (setupValue->SetupProperty ? setupValue->SetupProperty->originalID : QString()) +
            QStringLiteral(": ") +
            (setupValue->SetupValue ? setupValue->SetupValue->originalID : QString()));
    return entries.join(QStringLiteral(" - "));
}

// The group's lead time: the setup and processing times of its members.
double GroupLeadTime(const TviewerDataGroup& group) {
    double leadTime = 0;
    for (const TviewerDataAG* member : group.members())
        leadTime += member->t_r + member->t_e;
    return leadTime;
}

const TviewerDataRessource* SecondResource(const TviewerDataAG& operation) {
    return operation.RessourceMaschine().value(1);
}

// The entity whose column of that catalogue describes the operation; nullptr when none.
const TviewerDataAdditionalProperty* ColumnTarget(const TviewerDataAG& operation,
                                                  TviewerPropType kind) {
    switch (kind) {
    case TviewerPropType::ptAG:
        return &operation;
    case TviewerPropType::ptOrder:
        return operation.Auftrag();
    case TviewerPropType::ptResource:
        return operation.MainResource();
    case TviewerPropType::ptFilterGeneric:
        break;
    }
    return nullptr;
}

// The column's text, written by the entity that the column's catalogue (kind) describes.
QString TargetText(const TviewerDataAG& operation, const TviewerExportColGeneric& column,
                   TviewerPropType kind, const TviewerPropertyFormat& propertyFormat) {
    const TviewerDataAdditionalProperty* target = ColumnTarget(operation, kind);
    return target ? target->ExportProperty(column, propertyFormat) : QString();
}

} // namespace

QString TviewerDataAG::ExportProperty(const TviewerExportColGeneric& exportSetting,
                                      const TviewerPropertyFormat& propertyFormat) const {
    const auto* column = ColumnOf<TAGColumn>(exportSetting);
    if (!column)
        return QString();
    if (const auto identity = IdentityColumnOf(column->columnProperty))
        return IdentityText(*identity);
    const TColumnFormat format(*column, propertyFormat);
    if (const auto instant = ColumnInstant(column->columnProperty))
        return format.Time(*instant);
    const TviewerDataRessource* secondResource = SecondResource(*this);
    switch (column->columnProperty) {
        using enum TviewerExportPropertyAG;
    case vepAGmanualEdit:
        return format.Boolean(manualEdit);
    case vepAGnettoWaiting:
    case vepAGnettoWaitingPlanned: {
        // The working time on the main resource from the start of waiting to the start, as
        // the layout counts it; nothing while waiting has no start.
        const TDateTime waitFrom =
            column->columnProperty == vepAGnettoWaiting ? startWait : startWaitPlanned;
        if (waitFrom <= 0)
            return QString();
        return format.Duration(
            NetWorkingTime(MainResource(), waitFrom, StartIst, true, propertyFormat.layout));
    }
    case vepAGbruttoWaiting:
        return format.Duration(StartIst - startWait);
    case vepAGte:
        return format.Duration(ShownProcessingTime(*this));
    case vepAGtr:
        return format.Duration(t_r);
    case vepAGsingleTime:
        return format.Duration(Einzelzeit);
    case vepAGtotalTime:
        return format.Duration(ShownTotalTime(*this));
    case vepAGprocessWaiting:
        return format.Duration(TimingExtras().Wartezeit);
    case vepAGliegezeit:
        return format.Duration(TransportLiegezeit);
    case vepAGbufferTime:
        return format.Duration(Seldom().Pufferzeit);
    case vepAGstarted:
        return format.TimeIfSet(TimingExtras().Angestempelt);
    case vepAGamount:
        return FixedText(menge, propertyFormat.decimalPlacesGeneric, propertyFormat.numberFormat);
    case vepAGremainAmount:
        return FixedText(offeneMenge, propertyFormat.decimalPlacesGeneric,
                         propertyFormat.numberFormat);
    case vepAGpredecessors:
        return IndexInOrder(*this);
    case vepAGResOrderPrio:
        return TimingExtras().RessourceOrderPrio > 0
                   ? Trimmed(TimingExtras().RessourceOrderPrio, propertyFormat)
                   : QString();
    case vepAGseqIs:
        return ReihenfolgeHauptres >= 1 ? QString::number(ReihenfolgeHauptres) : QString();
    case vepAGSeqDiff:
        return SequenceDifference(*this);
    case vepAGsetupGroup:
        return Paket() ? Paket()->name : QString();
    case vepAGinAllocList:
        return format.Boolean(istHaltepunkt);
    case vepAGteTotal:
        return format.Duration(ForVolume(*this, t_e_total));
    case vepAGResPreSim:
        return RessourcePreSim.value(0) ? RessourcePreSim.first()->name : QString();
    case vepAGPostiontext:
        return Positionstext;
    case vepAGfix:
        return format.Boolean(Fixiert);
    case vepAGpositionsnr:
        return Positionsnr;
    case vepAGupperResID:
        return LinkedIdentityText(upperResource, TviewerIdentityColumn::vicOriginalID);
    case vepAGremainDays:
        return FixedText(Resttage, 2, FormatSettings());
    case vepAGprio:
        return PriorityText(*this, propertyFormat);
    case vepAGmanualPrio:
        return Trimmed(Seldom().Priozuschlag, propertyFormat);
    case vepAGallowChangeRes:
        return QString::number(static_cast<int>(allowChangeResource));
    case vepAGasNr:
        return Arbeitsscheinnr;
    case vepAGhasOverlap:
        return format.Boolean(TimingExtras().Ueberlappung >= 0);
    case vepAGsetupValues:
        return SetupValuesText(SetupValueList());
    case vepAGignoreShifts:
        return format.Boolean(ignoreShifts);
    case vepAGvolumeNeed:
        return Trimmed(TimingExtras().VolumeNeed, propertyFormat);
    case vepAGuserComment:
        return Kommentar;
    case vepAGsecResName:
        return LinkedIdentityText(secondResource, TviewerIdentityColumn::vicName);
    case vepAGsecResNo:
        return secondResource ? secondResource->Nummer : QString();
    case vepAGsecResIDonlyMachine:
        return secondResource && secondResource->ResType != TviewerResourceType::vrtTool
                   ? secondResource->originalID
                   : QString();
    case vepAGFirstTimePlannedToday:
        return format.TimeIfSet(Seldom().FirstTimePlannedToday);
    case vepAGFirstTimeTodayNoPred:
        return format.TimeIfSet(Seldom().FirstTimeTodayNoPred);
    case vepAGgroupID:
        return Group() ? QString::number(Group()->ID) : QString();
    case vepAGgroupUniqueID:
        return Group() ? Group()->originalID : QString();
    case vepAGgroupLeadTime:
        return Group() ? format.Duration(GroupLeadTime(*Group())) : QString();
    case vepAGRequirementsOnStock:
        return format.Boolean(
            BedarfAusLagerGedeckt == TviewerDataRequirementOnStockStatus::vmsOnStock ||
            BedarfAusLagerGedeckt == TviewerDataRequirementOnStockStatus::vmsOtherLocation);
    case vepAGPercentDone:
        return Trimmed(Seldom().percentDone, propertyFormat) + QStringLiteral(" %");
    case vepAGSetupCosts:
        return format.Duration(Seldom().SetupCostsFromSim);
    case vepAGTheoreticalLatestStart:
        return format.TimeIfSet(TimingExtras().spaetesterTheoretischerStart);
    case vepAGunattendedShift:
        return format.Boolean(ignoreShiftsIfStartedActive);
    case vepAGuserDefined:
        return ExportAdditionalProperty(exportSetting, propertyFormat);
    default: // the identity columns and the instants, answered above
        break;
    }
    return QString();
}

std::optional<TDateTime> TviewerDataAG::ColumnInstant(TviewerExportPropertyAG property) const {
    switch (property) {
        using enum TviewerExportPropertyAG;
    case vepAGstartTime:
    case vepAGstopWaiting:
        return StartIst;
    case vepAGstopTime:
        return resultEndTime;
    case vepAGstartWaiting:
        return startWait;
    case vepAGstartWaitingPlanned:
        return startWaitPlanned;
    case vepAGstopTL:
        return resultEndTimeTL;
    case vepAGprioTime:
        return prioKennzahl;
    default:
        return std::nullopt;
    }
}

void TviewerDataAG::SetProperty(const QString& setValue, const TviewerExportColAG& setProperty) {
    switch (setProperty.columnProperty) {
        using enum TviewerExportPropertyAG;
    case vepAGoriginalID:
        ChangeOriginalID(setValue);
        break;
    case vepAGID:
        ID = columnText::ToInteger(setValue);
        break;
    case vepAGname:
        name = setValue;
        break;
    case vepAGmanualEdit:
        manualEdit = setValue != u"0";
        break;
    case vepAGte:
        t_e = NumberFromText(setValue);
        break;
    case vepAGtr:
        t_r = NumberFromText(setValue);
        break;
    case vepAGprocessWaiting:
        SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit,
                       NumberFromText(setValue) / SecsPerDay);
        break;
    default:
        break;
    }
}

QString TviewerDataAG::GetEmbedInfoText(const TviewerExportColGeneric& AembedInfo,
                                        const TviewerPropertyFormat& propertyFormat) const {
    return TargetText(*this, AembedInfo, AembedInfo.PropType(), propertyFormat);
}

QString TviewerDataAG::GenerateFreeText(const TviewerFileTextfieldExport& columns,
                                        const TviewerPropertyFormat& propertyFormat) const {
    QStringList entries;
    entries.reserve(columns.Count());
    for (int index = 0; index < columns.Count(); ++index) {
        const TviewerExportColFile& column = columns.Items(index);
        entries.append(column.headLine + u'=' + ExportColumnValue(*this, column, propertyFormat));
    }
    return entries.join(columns.columnSeparator);
}

QString ExportColumnValue(const TviewerDataAG& operation, const TviewerExportColGeneric& column,
                          const TviewerPropertyFormat& propertyFormat) {
    // The export asks for every value of every operation: the kind is read once and the
    // text written without a further call.
    const TviewerPropType kind = column.PropType();
    if (kind != TviewerPropType::ptResource)
        return TargetText(operation, column, kind, propertyFormat);
    const TviewerDataRessource* resource = operation.MainResource();
    if (resource && resource->ResType != TviewerResourceType::vrtTool)
        return resource->ExportProperty(column, propertyFormat);
    const auto* resourceColumn = ColumnOf<TResourceColumn>(column);
    return resourceColumn &&
                   resourceColumn->columnProperty == TviewerExportPropertyResource::vepResOriginalID
               ? operation.Seldom().originalMaschineID
               : QString();
}

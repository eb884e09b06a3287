// The property columns of order-like processes: the texts that views, lists, prints, filters
// and exports show for a process that is not an operation, an order-like process, a
// production order and a customer-order line, each level answering its own columns and
// handing the rest to the level below; the columns an editor writes back; the manual priority
// dialog; the free order text and the print heading of a production order.

#include "data/base/dataColumnFormat.h"
#include "data/base/dataWorkdays.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "data/propertyFormat.h"
#include "foundation/colors.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnOf.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

namespace {

using TOrderColumn = TviewerExportColOf<TviewerExportPropertyOrder, TviewerPropType::ptOrder>;

QString Quantity(double value, const TviewerPropertyFormat& propertyFormat) {
    return FixedText(value, propertyFormat.decimalPlacesGeneric, propertyFormat.numberFormat);
}

// The shortest general text of a number.
QString PlainNumber(double value, const TFormatSettings& numberFormat) {
    return FloatToGeneralText(value, numberFormat.DecimalSeparator);
}

// A priority surcharge of an item or customer: the general format with 10 significant digits,
// in the process-wide format.
QString PrioText(double value) {
    return FloatToGeneralText(QString::number(value, 'g', 10).toDouble(),
                              FormatSettings().DecimalSeparator);
}

// "owner key: covered quantity" for every covered requirement, joined by " * ".
QString DemandCoverageText(const TviewerDataProzess& process,
                           const TviewerPropertyFormat& propertyFormat) {
    QStringList entries;
    entries.reserve(process.DecktBedarfList().size());
    for (qsizetype index = 0; index < process.DecktBedarfList().size(); ++index) {
        const TviewerDataProzess* owner = process.DecktBedarfList()[index]->owner;
        entries.append((owner ? owner->originalID : QString()) + QStringLiteral(": ") +
                       Quantity(process.DecktBedarfMenge()[index], propertyFormat));
    }
    return entries.join(QStringLiteral(" * "));
}

QString EarliestExeReasonText(TviewerEarliestExeReason reason) {
    switch (reason) {
        using enum TviewerEarliestExeReason;
    case veeNone:
        return QStringLiteral("-");
    case veeSupply:
        return Translate(QStringLiteral("Bestellung"));
    case veeAutoCalcFV:
        return Translate(QStringLiteral("verzögerte Freigabe für FV"));
    case veeAutoCalcSync:
        return Translate(QStringLiteral("automatische Berechnung aus Auftragssynchronisation"));
    case veeOrderProposal:
        return Translate(QStringLiteral("Bestellvorschlag"));
    case veeManualSet:
        return Translate(QStringLiteral("manuell gesetzter frühester Startzeitpunkt"));
    case veeManualSetUpper:
        return Translate(
            QStringLiteral("manuell gesetzter frühester Startzeitpunkt eines übergeordneten "
                           "Auftrags"));
    case veeMilestone:
        return Translate(QStringLiteral("Meilenstein"));
    case veeAutoCalcOrderWithSuborders:
        return Translate(QStringLiteral("automatische Berechnung aus Auftrag mit Unteraufträgen"));
    }
    return QString();
}

// The item of the latest fixed supplier, when that is no operation.
const TviewerDataArtikel* LatestSupplyItem(const TviewerDataProzess* latestSupply) {
    const TviewerDataProzessKeinAG* supply =
        latestSupply ? latestSupply->AsNonOperation() : nullptr;
    return supply ? supply->Artikel : nullptr;
}

} // namespace

// --- Columns of every process that is not an operation -------------------------------------

QString
TviewerDataProzessKeinAG::ExportProperty(const TviewerExportColGeneric& exportSetting,
                                         const TviewerPropertyFormat& propertyFormat) const {
    const auto* column = ColumnOf<TOrderColumn>(exportSetting);
    if (!column)
        return QString();
    if (const auto identity = IdentityColumnOf(column->columnProperty))
        return IdentityText(*identity);
    const TColumnFormat format(*column, propertyFormat);
    if (const auto instant = ColumnInstant(column->columnProperty))
        return format.Time(*instant);
    switch (column->columnProperty) {
        using enum TviewerExportPropertyOrder;
        using enum TviewerIdentityColumn;
    case vepOrderNr:
        return Nummer;
    case vepOrderArticleName:
        return LinkedIdentityText(Artikel, vicName);
    case vepOrderArticleShortName:
        return LinkedIdentityText(Artikel, vicShortName);
    case vepOrderArticleNr:
        return Artikel ? Artikel->Nummer : QString();
    case vepOrderArticlePrio:
        return Artikel ? PrioText(Artikel->prioZuschlag) : QString();
    case vepOrderArticleDepName:
        return LinkedIdentityText(Artikel ? Artikel->Abteilung : nullptr, vicName);
    case vepOrderAmount:
        return Quantity(menge, propertyFormat);
    case vepOrderOpenAmount:
        return Quantity(offeneMenge, propertyFormat);
    case vepOrderDemandCoverage:
        return DemandCoverageText(*this, propertyFormat);
    case vepOrderMandant:
        return QString::number(mandantIdx + 1);
    case vepOrderSortNo:
        return QString::number(ProcessSeldom().jobSortNo);
    default:
        return QString();
    }
}

std::optional<TDateTime>
TviewerDataProzessKeinAG::ColumnInstant(TviewerExportPropertyOrder property) const {
    switch (property) {
        using enum TviewerExportPropertyOrder;
    case vepOrderStartTime:
        return StartIst;
    case vepOrderStopTime:
        return StopIst();
    case vepOrderPlannedStartTime:
        return StartSoll();
    case vepOrderPlannedStopTime:
        return StopSoll;
    case vepOrderDesiredDate:
        return Wunschtermin;
    case vepOrderCompareDate:
        return Vergleichstermin;
    default:
        return std::nullopt;
    }
}

// --- Columns of order-like processes ---------------------------------------------------------

QString TviewerDataAuftragBase::ExportProperty(const TviewerExportColGeneric& exportSetting,
                                               const TviewerPropertyFormat& propertyFormat) const {
    const auto* column = ColumnOf<TOrderColumn>(exportSetting);
    if (!column)
        return QString();
    const TColumnFormat format(*column, propertyFormat);
    // A purchase has no manual priority, call-order mark or workload of its own.
    const bool isPurchase = IsPurchase();
    switch (column->columnProperty) {
        using enum TviewerExportPropertyOrder;
        using enum TviewerIdentityColumn;
    case vepOrderDeliveryDate:
        return format.Time(Liefertermin);
    case vepOrderManualPrio:
        return isPurchase
                   ? QString()
                   : PlainNumber(prioZuschlag - autoPrioZuschlag, propertyFormat.numberFormat);
    case vepOrderAutoPrio:
        return autoPrioZuschlag > 0 ? PlainNumber(autoPrioZuschlag, propertyFormat.numberFormat)
                                    : QString();
    case vepOrderLineNo:
        return Zeilennr;
    case vepOrderPrimaryOrderNr:
        return PrimaerauftragNr;
    case vepOrderProjectNo:
        return Projektnr;
    case vepOrderCustomerName:
        return LinkedIdentityText(Kunde, vicName);
    case vepOrderCustomerShortName:
        return LinkedIdentityText(Kunde, vicShortName);
    case vepOrderCustomerNr:
        return Kunde ? Kunde->Nummer : QString();
    case vepOrderCustomerColor:
        return Kunde ? ColorToString(Kunde->Farbcode) : QString();
    case vepOrderCustomerPrio:
        return Kunde ? PrioText(Kunde->prioZuschlag) : QString();
    case vepOrderNetOpenAmount:
        return Quantity(offeneMenge, propertyFormat);
    case vepOrderPossibleAmount:
        return Quantity(gedeckteMenge, propertyFormat);
    case vepOrderDisponent:
        return Disponent;
    case vepOrderIsCallOrder:
        return isPurchase ? QString() : format.Boolean(CallOrder);
    case vepOrderIsPrimary:
        return format.Boolean(IsPrimaryProcess());
    case vepOrderCreateDate:
        // Date and time as the process-wide format writes them (the time left out at midnight).
        return AnlageTermin > 0 ? FormatDateTime(QStringLiteral("c"), AnlageTermin) : QString();
    case vepOrderWorkload:
        return isPurchase ? QString()
                          : FixedText(arbeitsInhalt, propertyFormat.decimalPlacesDuration,
                                      propertyFormat.numberFormat);
    case vepOrderStatusNr:
        return QString::number(SAPstatus);
    case vepOrderUserComment:
        return Kommentar;
    case vepOrderUserDefined:
        return ExportAdditionalProperty(exportSetting, propertyFormat);
    default:
        return TviewerDataProzessKeinAG::ExportProperty(exportSetting, propertyFormat);
    }
}

void TviewerDataAuftragBase::SetProperty(const QString& setValue,
                                         const TviewerExportColOrder& setProperty) {
    switch (setProperty.columnProperty) {
        using enum TviewerExportPropertyOrder;
    case vepOrderOriginalID:
        ChangeOriginalID(setValue);
        break;
    case vepOrderID:
        ID = columnText::ToInteger(setValue);
        break;
    case vepOrderDeliveryDate:
        Liefertermin = DateTimeFromText(setValue);
        break;
    case vepOrderManualPrio:
        prioZuschlag = NumberFromText(setValue);
        break;
    case vepOrderNr:
        Nummer = setValue;
        break;
    case vepOrderCustomerName:
        if (Kunde)
            Kunde->name = setValue;
        break;
    case vepOrderCustomerNr:
        if (Kunde)
            Kunde->Nummer = setValue;
        break;
    case vepOrderArticleName:
        if (Artikel)
            Artikel->name = setValue;
        break;
    case vepOrderArticleShortName:
        if (Artikel)
            Artikel->kurzname = setValue;
        break;
    case vepOrderArticleNr:
        if (Artikel)
            Artikel->Nummer = setValue;
        break;
    case vepOrderAmount:
        menge = NumberFromText(setValue);
        break;
    default:
        break;
    }
}

void TviewerDataAuftragBase::EditPrio() {
    QString prioText =
        FloatToGeneralText(prioZuschlag - autoPrioZuschlag, FormatSettings().DecimalSeparator);
    if (DataDialogs().EditOrderPrio(originalID, Nummer, prioText))
        prioZuschlag = NumberFromText(prioText) + autoPrioZuschlag;
}

// --- Columns of production orders ------------------------------------------------------------

QString TviewerDataAuftrag::ExportProperty(const TviewerExportColGeneric& exportSetting,
                                           const TviewerPropertyFormat& propertyFormat) const {
    const auto* column = ColumnOf<TOrderColumn>(exportSetting);
    if (!column)
        return QString();
    // The key, asked for in every line of the exports, without the detour through the columns
    // of order-like processes.
    if (const auto identity = IdentityColumnOf(column->columnProperty))
        return IdentityText(*identity);
    const TColumnFormat format(*column, propertyFormat);
    const TviewerDataAG* lastAG = AGs_.isEmpty() ? nullptr : AGs_.last();
    switch (column->columnProperty) {
        using enum TviewerExportPropertyOrder;
        using enum TviewerIdentityColumn;
    case vepOrderOldStopTime:
        return OrigStopIst != 0 ? format.Time(OrigStopIst) : QString();
    case vepOrderEarliestDate:
        return format.Time(FruehesterTermin);
    case vepOrderDelay:
        return format.Duration(lastAG ? lastAG->StopIst() - Liefertermin : 0);
    case vepOrderManualEdit:
        return format.Boolean(manualEdit);
    case vepOrderFix:
        return format.Boolean(fixiert);
    case vepOrderSoftFix:
        return format.Boolean(softFix);
    case vepOrderBANr:
        return Nummer;
    case vepOrderVariantcode:
        return OrderSeldom().Variantencode;
    case vepOrderJobStructureNo:
        return OrderSeldom().jobStructureNo;
    case vepOrderDiffOldNewStop:
        return OrigStopIst != 0 ? format.Duration(StopIst() - OrigStopIst) : QString();
    case vepOrderNetOpenAmount:
        return Quantity(offeneMenge - Ausschussmenge, propertyFormat);
    case vepOrderPossibleAmount:
        return Quantity(gedeckteMenge - Ausschussmenge, propertyFormat);
    case vepOrderLotName:
        return OrderSeldom().Losbezeichnung;
    case vepOrderStarted:
        return format.Boolean(istAngestempelt);
    case vepOrderLatestSupply:
        return ProcessSeldom().spaetesterFesterProzess
                   ? format.Time(ProcessSeldom().spaetesterFesterProzess->StopSoll)
                   : QString();
    case vepOrderLatestSupplyID:
        return ProcessSeldom().spaetesterFesterProzess
                   ? ProcessSeldom().spaetesterFesterProzess->originalID
                   : QString();
    case vepOrderLatestSupplyArticleName: {
        const TviewerDataArtikel* item = LatestSupplyItem(ProcessSeldom().spaetesterFesterProzess);
        return item ? item->name : QString();
    }
    case vepOrderBreakpoint:
        return format.Boolean(hatAGhaltepunkt);
    case vepOrderIsBA:
        return format.Boolean(istBA);
    case vepOrderIsOffer:
        return format.Boolean(isOffer);
    case vepOrderIsConfirmed:
        return format.Boolean(!customerOrdersUnconfirmed);
    case vepOrderHasCustomerorder:
        return format.Boolean(hasCustomerOrder);
    case vepOrderIsPrimary:
        return format.Boolean(isPrimaryOrder);
    case vepOrderEarliestExeManual:
        return manuelleFreigabe != 0 ? format.Time(manuelleFreigabe) : QString();
    case vepOrderEarliestExeReason:
        return EarliestExeReasonText(fruehesterStartGrund);
    case vepOrderEarliestExeEffectively:
        return fruehesterStartErg != 0 ? format.Time(fruehesterStartErg) : QString();
    case vepOrderCountOpenWP:
        return QString::number(AnzahlOffeneAG);
    case vepOrderStatusID:
        return LinkedIdentityText(Status, vicOriginalID);
    case vepOrderStatusShortName:
        return LinkedIdentityText(Status, vicShortName);
    case vepOrderStatusName:
        return LinkedIdentityText(Status, vicName);
    case vepOrderDynamicOverlap:
        return format.Boolean(dynamicOverlap);
    case vepOrderIgnoreBlock:
        return format.Boolean(IgnoreBlocksByData);
    case vepOrderRoughPlanningDone:
        return format.Boolean(roughPlanningDone);
    case vepOrderIsSetup:
        return format.Boolean(istRuestauftrag);
    case vepOrderStartSetup:
        return format.Boolean(setupoptStartOrder);
    case vepOrderHasAltProdList:
        return format.Boolean(hatAlternativeFL);
    case vepOrderActiveFormcombi:
        return AGs_.isEmpty() ? QString() : AGs_.first()->Seldom().activeFormcombination;
    case vepOrderRequirementsOnStock:
        return format.Boolean(
            BedarfAllerAGausLager == TviewerDataRequirementOnStockStatus::vmsOnStock ||
            BedarfAllerAGausLager == TviewerDataRequirementOnStockStatus::vmsOtherLocation);
    default:
        return TviewerDataAuftragBase::ExportProperty(exportSetting, propertyFormat);
    }
}

void TviewerDataAuftrag::SetProperty(const QString& setValue,
                                     const TviewerExportColOrder& setProperty) {
    switch (setProperty.columnProperty) {
        using enum TviewerExportPropertyOrder;
    case vepOrderStartTime:
        StartIst = DateTimeFromText(setValue);
        break;
    case vepOrderPlannedStartTime:
        SetStartSoll(DateTimeFromText(setValue));
        break;
    case vepOrderPlannedStopTime:
        StopSoll = DateTimeFromText(setValue);
        break;
    case vepOrderManualEdit:
        manualEdit = setValue != u"0";
        break;
    case vepOrderFix:
        fixiert = setValue != u"0";
        break;
    case vepOrderBANr:
        Nummer = setValue;
        break;
    case vepOrderLotName:
        SetOrderSeldom(&TviewerDataAuftragSeldom::Losbezeichnung, setValue);
        break;
    default:
        TviewerDataAuftragBase::SetProperty(setValue, setProperty);
        break;
    }
}

// --- Texts of production orders --------------------------------------------------------------

QString
TviewerDataAuftrag::GenerateFreeOrderText(const TviewerFileTextfieldExport& columns,
                                          const TviewerPropertyFormat& propertyFormat) const {
    QStringList entries;
    entries.reserve(columns.Count());
    for (int index = 0; index < columns.Count(); ++index) {
        const TviewerExportColFile& column = columns.Items(index);
        entries.append(column.headLine + u'=' + ExportProperty(column, propertyFormat));
    }
    return entries.join(columns.columnSeparator);
}

QString TviewerDataAuftrag::ReplacePrintOrderHeadline(const QString& aTemplate) const {
    QString headline = aTemplate;
    headline.replace(QStringLiteral("%anr"), Nummer)
        .replace(QStringLiteral("%aname"), name)
        .replace(QStringLiteral("%asname"), kurzname);
    return ReplaceDateTimePlaceholders(headline);
}

// --- Columns of customer-order lines ---------------------------------------------------------

QString
TviewerDataKundenAuftrag::ExportProperty(const TviewerExportColGeneric& exportSetting,
                                         const TviewerPropertyFormat& propertyFormat) const {
    const auto* column = ColumnOf<TOrderColumn>(exportSetting);
    if (!column)
        return QString();
    const TColumnFormat format(*column, propertyFormat);
    // A line ends when its supply actually ends; before that is known it has no end or delay.
    switch (column->columnProperty) {
        using enum TviewerExportPropertyOrder;
    case vepOrderStopTime:
        return format.TimeIfSet(actualStopTime);
    case vepOrderDelay:
        return actualStopTime > 0 ? format.Duration(actualStopTime - Vergleichstermin) : QString();
    case vepOrderIsConfirmed:
        return format.Boolean(confirmed);
    case vepOrderIsOffer:
        return format.Boolean(orderType == TviewerCustomerOrderType::vcoOffer);
    case vepOrderHeadID:
        return kopfID;
    default:
        return TviewerDataAuftragBase::ExportProperty(exportSetting, propertyFormat);
    }
}

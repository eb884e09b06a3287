// A customer-order line's dates: the delivery and compare dates it takes from the customer's
// desired or promised date, the dates it hands to its suppliers, the actual end and latest
// due date of its supply; and the line towards the ERP system.

#include "data/base/dataNavKey.h"
#include "data/data.h"
#include "data/erpCallSettings.h"
#include "foundation/clock.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <algorithm>

namespace {

// NAV's table of sales lines.
constexpr int navSalesLineTable = 37;

// Which of the customer's dates a line uses.
enum class TCustomerDate { Desired, Promised, Neither };

// The preferred date when the line has it (above 0), else the other one when it has that.
TCustomerDate ChooseDate(TviewerCustomerDatePreference preference,
                         const TviewerDataKundenAuftrag& line) {
    const bool hasDesired = line.Wunschtermin > 0;
    const bool hasPromised = line.Zusagetermin > 0;
    // Any preference other than vcdConfirmedDate looks at the desired date first.
    if (preference == TviewerCustomerDatePreference::vcdConfirmedDate) {
        if (hasPromised)
            return TCustomerDate::Promised;
        return hasDesired ? TCustomerDate::Desired : TCustomerDate::Neither;
    }
    if (hasDesired)
        return TCustomerDate::Desired;
    return hasPromised ? TCustomerDate::Promised : TCustomerDate::Neither;
}

// Neither still can yield a date: the line's AlternativTermin stands in. A negative one is raised
// to 0, so callers see 0 as "no date at all".
TDateTime ChosenDate(TCustomerDate choice, const TviewerDataKundenAuftrag& line) {
    switch (choice) {
    case TCustomerDate::Desired:
        return line.Wunschtermin;
    case TCustomerDate::Promised:
        return line.Zusagetermin;
    case TCustomerDate::Neither:
        break;
    }
    return std::max<TDateTime>(line.AlternativTermin, 0);
}

// The message prints Liefertermin as the date that was set, so the caller has to assign it before
// calling this.
void WarnNoCustomerDate(const TviewerDataKundenAuftrag& line) {
    viewerLog().AddMessageWarnOf(
        TranslateLater("Der Kundenauftrag %s hat weder einen Zusage- noch einen Wunschtermin - "
                       "Liefertermin und Vergleichstermin auf %s gesetzt"),
        {line.originalID, FormatDateTime(QStringLiteral("c"), line.Liefertermin)},
        TviewerLogComponent::vlcImport);
}

// A supplier keeps a date it got from another consumer when that date is not later.
bool KeepsUpperDate(bool setByUpper, TDateTime supplierDate, TDateTime lineDate) {
    // The earliest date of several consumers wins. With a supplier date of 100 set by a consumer,
    // a line date of 105 or 100 leaves it, while 95 replaces it. Without the flag the line's date
    // is taken even when it is later.
    return setByUpper && lineDate >= supplierDate;
}

} // namespace

QString TviewerDataKundenAuftrag::GetNavID(bool aUseWebService,
                                           const TviewerNavCallSettings& nav) const {
    // Document type, document number and line number.
    const QStringList parts = NavRecordKeyParts(*this, 3, nav.keySeparator);
    // The filter always names the type "Order"; the first key part only counts towards the three
    // that are required.
    if (parts.size() != 3)
        return QString();
    return FormatPlaceholders(
        NavKeyTemplate(navSalesLineTable, aUseWebService,
                       QStringLiteral("Belegart=CONST(%s),Belegnr.=CONST(%s),Zeilennr.=CONST(%s)"),
                       nav),
        {QStringLiteral("Order"), parts[1], parts[2]});
}

void TviewerDataKundenAuftrag::CallERP(bool editMode, const TviewerERPCallSettings& erp) {
    if (erp.erp != TviewerERPType::erpNavision) {
        TviewerDataAuftragBase::CallERP(editMode, erp);
        return;
    }
    if (erp.nav.OpensClientPages()) {
        ERPClient().OpenNavRTCPage(navSalesLineTable, GetNavID(true, erp.nav), erp.nav.service);
        return;
    }
    // The classic form is opened on two fields, so the first two key parts are enough here and a
    // line number may be missing, unlike in GetNavID.
    const QStringList parts = SplitNavKey(originalID, erp.nav.keySeparator);
    if (parts.size() < 2)
        return;
    ERPClient().SetNavAlternativeMandant(mandantIdx);
    ERPClient().OpenNavClassicForm(QStringLiteral("42"), {QStringLiteral("1"), QStringLiteral("3")},
                                   {parts[0], parts[1]}, QString());
}

void TviewerDataKundenAuftrag::SetSoftFixSub(bool aSetState) {
    for (TviewerDataAuftrag* order : CreateSubOrderList(false))
        order->SetSoftFix(aSetState);
}

void TviewerDataKundenAuftrag::AddAdditionalProperty(const QString& propertyName,
                                                     const QString& propertyValue) {
    // Only the first separator counts: "A__B__C" gives the name "B__C", and a name without one is
    // used whole.
    const qsizetype separator = propertyName.indexOf(QStringLiteral("__"));
    const QString name = separator < 0 ? propertyName : propertyName.mid(separator + 2);
    const int index = GetAdditionalPropertyIndex(name);
    // The declared properties and the line's values can differ in number, for instance when the
    // line was constructed without owner data and so has no values. The upper bound keeps such a
    // write from running past the end.
    if (index >= 0 && index < additionalProperty().size())
        EditAdditionalProperty()[index] = propertyValue;
}

// Delivery and compare date are chosen separately, each by its own preference, so one may come
// from the promised and the other from the desired date. The quantity follows the choice made for
// the delivery date.
void TviewerDataKundenAuftrag::SetDates(const TConfigValues& settings) {
    // A delivery date set by hand protects menge as well, since both are assigned only in this
    // block.
    if (!deliverySetManually) {
        const TCustomerDate choice = ChooseDate(settings.simCustomerDatePrefDelivery, *this);
        Liefertermin = ChosenDate(choice, *this);
        switch (choice) {
        case TCustomerDate::Desired:
            menge = Wunschmenge;
            break;
        case TCustomerDate::Promised:
            menge = Zusagemenge;
            break;
        case TCustomerDate::Neither:
            // AlternativTermin may already have supplied a date, so the warning is only for a line
            // left with none. The quantity is settled either way: the promised one if above 0,
            // else the desired one, else menge stays as it was.
            if (Liefertermin <= 0)
                WarnNoCustomerDate(*this);
            if (Zusagemenge > 0)
                menge = Zusagemenge;
            else if (Wunschmenge > 0)
                menge = Wunschmenge;
            break;
        }
    }
    // Runs even when the delivery date was set by hand, so each call sets the open quantity back
    // to the full menge.
    offeneMenge = menge;
    if (!compareSetManually)
        Vergleichstermin =
            ChosenDate(ChooseDate(settings.simCustomerDatePrefCompare, *this), *this);
}

void TviewerDataKundenAuftrag::SetDatesSubProc(TSupplierOrders setPrimaryOrderOnly,
                                               const TviewerSimulationSettings& settings) {
    if (Liefertermin + Vergleichstermin <= 0)
        return;
    // One of the two settings is enough to go on; below, neither of them is asked again for the
    // single dates.
    if (!settings.simUseCustomerDatesDelivery && !settings.simUseCustomerDatesCompare)
        return;
    for (TviewerDataProzess* sub : SubProcesses()) {
        TviewerDataProzessKeinAG* supplier = sub->AsNonOperation();
        if (!supplier)
            continue; // operations take their dates from their orders
        TviewerDataAuftrag* productionOrder = sub->AsProductionOrder();
        if (setPrimaryOrderOnly == TSupplierOrders::PrimaryOnly && productionOrder &&
            !productionOrder->isPrimaryOrder)
            continue;
        // Null for a supplier that is not order-like; it has no delivery date to set and takes
        // only the compare date further down.
        TviewerDataAuftragBase* orderLike = sub->AsOrderLike();
        if (orderLike &&
            !KeepsUpperDate(orderLike->deliverySetByUpper, orderLike->Liefertermin, Liefertermin) &&
            !(productionOrder && productionOrder->deliverySetManually &&
              settings.simDontOverwriteManualDelivery)) {
            orderLike->deliverySetByUpper = true;
            // The supplier's previous delivery date has to be saved before the next statement
            // overwrites it.
            orderLike->Liefertermin_vorKundenauftrag = orderLike->Liefertermin;
            orderLike->Liefertermin = Liefertermin;
        }
        // Decided independently of the delivery date: a supplier may keep one and take the other.
        // With both dates set by a consumer, delivery 100 and compare 90, a line with 95 and 92
        // changes only the delivery date.
        if (!KeepsUpperDate(supplier->compareSetByUpper, supplier->Vergleichstermin,
                            Vergleichstermin) &&
            !(orderLike && orderLike->compareSetManually &&
              settings.simDontOverwriteManualCompare)) {
            supplier->compareSetByUpper = true;
            supplier->Vergleichstermin = Vergleichstermin;
        }
    }
}

void TviewerDataKundenAuftrag::SetActualDate(const TviewerSimulationSettings& settings) {
    // Starting from 0 lets a repeated call arrive at an earlier end than the last one; the maximum
    // alone could only grow.
    actualStopTime = 0;
    for (const TviewerDataProzess* sub : SubProcesses())
        actualStopTime = std::max(actualStopTime, sub->GetActualOrderStopDate());
    // 0 means that no supplier reported an actual end. Without the setting it stays 0, and the
    // start and end below are then set to 0 too.
    if (actualStopTime == 0 && settings.simCustomerOrderSetActStopToday)
        actualStopTime = Now();
    StartIst = actualStopTime;
    SetStopIst(actualStopTime);
}

void TviewerDataKundenAuftrag::SetLatestDueDate() {
    latestDueDate = 0;
    for (const TviewerDataProzess* sub : SubProcesses()) {
        // Operations do not count, so a line supplied by nothing else ends up with the current
        // time, like a line without suppliers.
        if (sub->IsOperation())
            continue;
        const TviewerDataAuftrag* order = sub->AsProductionOrder();
        // A production order counts with its due date even if it ends at another time. An order
        // due at 200 and a purchase ending at 210 give 210.
        latestDueDate = std::max(latestDueDate,
                                 order ? order->OrderSeldom().Faelligkeitsdatum : sub->StopIst());
    }
    if (latestDueDate == 0)
        latestDueDate = Now();
}

#include "filter/filterSubjects.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "data/resource/dataResource.h"

namespace {

constexpr double MinutesPerDay = 1440.0;

// The value read from a linked record; missing without one.
template <class Record, class Read> TFilterSubject Linked(const Record* record, Read read) {
    if (!record)
        return TFilterMissing{};
    return TFilterSubject(read(*record));
}

// A value that only production orders have; other orders are not concerned.
template <class Read>
std::optional<TFilterSubject> OfProductionOrder(const TviewerDataAuftragBase& order, Read read) {
    const TviewerDataAuftrag* production = order.AsProductionOrder();
    if (!production)
        return std::nullopt;
    return TFilterSubject(read(*production));
}

// A day that was never set (0) is missing.
TFilterSubject DayIfSet(TDateTime day) {
    if (day == 0)
        return TFilterMissing{};
    return TFilterDate{day};
}

QString NameOf(const TviewerDataGenericKurzname& record) {
    return record.name;
}

// The properties that production orders and customer-order lines answer each in their own
// way, and purchases not at all.
std::optional<TFilterSubject> OrderKindSubject(TviewerFilterProperty property,
                                               const TviewerDataAuftragBase& order) {
    if (const TviewerDataAuftrag* production = order.AsProductionOrder()) {
        switch (property) {
            using enum TviewerFilterProperty;
        case vfpOrderIsConfirmed:
            return !production->customerOrdersUnconfirmed;
        case vfpOrderIsOffer:
            return production->isOffer;
        case vfpDelay:
            return production->StopIst() - production->Vergleichstermin;
        default:
            break;
        }
    } else if (const TviewerDataKundenAuftrag* line = order.AsCustomerOrderLine()) {
        switch (property) {
            using enum TviewerFilterProperty;
        case vfpOrderIsConfirmed:
            return line->confirmed;
        case vfpOrderIsOffer:
            return line->orderType == TviewerCustomerOrderType::vcoOffer;
        case vfpDelay:
            return line->actualStopTime - line->Vergleichstermin;
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<TFilterSubject> OrderFilterSubject(TviewerFilterProperty property,
                                                 const TviewerDataAuftragBase& order) {
    switch (property) {
        using enum TviewerFilterProperty;
    case vfpCustomerName:
        return Linked(order.Kunde, NameOf);
    case vfpOrderCustomerShortName:
        return Linked(order.Kunde,
                      [](const TviewerDataKunde& customer) { return customer.kurzname; });
    case vfpCustomerNr:
        return Linked(order.Kunde,
                      [](const TviewerDataKunde& customer) { return customer.Nummer; });
    case vfpCustomerPrio:
        return Linked(order.Kunde,
                      [](const TviewerDataKunde& customer) { return customer.prioZuschlag; });
    case vfpOrderDescription:
        return order.name;
    case vfpOrderNr:
        return order.Nummer;
    case vfpOrderStartTime:
        return TFilterDate{order.StartIst};
    case vfpOrderStopTime:
        return OfProductionOrder(order, [](const TviewerDataAuftrag& production) {
            return TFilterDate{production.StopIst()};
        });
    case vfpOrderFix:
        return OfProductionOrder(
            order, [](const TviewerDataAuftrag& production) { return production.fixiert; });
    case vfpLotName:
        return OfProductionOrder(order, [](const TviewerDataAuftrag& production) {
            return production.OrderSeldom().Losbezeichnung;
        });
    case vfpPrimaryOrderNr:
        return order.PrimaerauftragNr;
    case vfpOrderProjectNo:
        return order.Projektnr;
    case vfpJobStructureNo:
        return OfProductionOrder(order, [](const TviewerDataAuftrag& production) {
            return production.OrderSeldom().jobStructureNo;
        });
    case vfpOrderPrio:
        return order.prioZuschlag - order.autoPrioZuschlag;
    case vfpOrderOriginalID:
        return order.originalID;
    case vfpArticleNr:
        return Linked(order.Artikel, [](const TviewerDataArtikel& item) { return item.Nummer; });
    case vfpArticleName:
        return Linked(order.Artikel, NameOf);
    case vfpArticleShortName:
        return Linked(order.Artikel, [](const TviewerDataArtikel& item) { return item.kurzname; });
    case vfpArticleDepName:
        return Linked(order.Artikel ? order.Artikel->Abteilung : nullptr, NameOf);
    case vfpOrderDisponent:
        return order.Disponent;
    case vfpOrderAmount:
        return order.menge;
    case vfpOrderStarted:
        return OfProductionOrder(
            order, [](const TviewerDataAuftrag& production) { return production.istAngestempelt; });
    case vfpOrderIsBA:
        return OfProductionOrder(
            order, [](const TviewerDataAuftrag& production) { return production.istBA; });
    case vfpOrderStatusShortName:
        return OfProductionOrder(order, [](const TviewerDataAuftrag& production) {
            return Linked(production.Status,
                          [](const TviewerDataAuftragsstatus& status) { return status.kurzname; });
        });
    case vfpOrderHasCustomerorder:
        return OfProductionOrder(order, [](const TviewerDataAuftrag& production) {
            return production.hasCustomerOrder;
        });
    case vfpPrimaryHasCustomerOrder:
        return OfProductionOrder(order, [](const TviewerDataAuftrag& production) {
            return production.PrimariesHaveCustomerOrder();
        });
    case vfpOrderIsPrimary:
        return OfProductionOrder(
            order, [](const TviewerDataAuftrag& production) { return production.isPrimaryOrder; });
    case vfpOrderEarliestExeSupply:
        return OfProductionOrder(order, [](const TviewerDataAuftrag& production) {
            return production.fruehesterStartGrund == TviewerEarliestExeReason::veeSupply;
        });
    case vfpOrderDemandNotSatisfied:
        return order.gedeckteMenge < order.offeneMenge;
    case vfpDeliveryDate:
        return OfProductionOrder(order, [](const TviewerDataAuftrag& production) {
            return TFilterDate{production.Liefertermin};
        });
    case vfpOrderCompareDate:
        return TFilterDate{order.Vergleichstermin};
    case vfpOrderIsCallOrder:
        return order.CallOrder;
    case vfpOrderWaitForSubProc:
        return OfProductionOrder(order, [](const TviewerDataAuftrag& production) {
            return production.HasAGwaitingForSubProc();
        });
    case vfpPrimaryOrderWithCriticalSupply:
        return OfProductionOrder(order, [](const TviewerDataAuftrag& production) {
            return !production.CriticalSupplies.isEmpty();
        });
    case vfpOrderRequirementsOnStock:
        return OfProductionOrder(order, [](const TviewerDataAuftrag& production) {
            return CoveredFromStock(production.BedarfAllerAGausLager);
        });
    case vfpOrderIsConfirmed:
    case vfpOrderIsOffer:
    case vfpDelay:
        return OrderKindSubject(property, order);
    default:
        return std::nullopt;
    }
}

std::optional<TFilterSubject> ResourceFilterSubject(TviewerFilterProperty property,
                                                    const TviewerDataRessource& resource) {
    switch (property) {
        using enum TviewerFilterProperty;
    case vfpResourceNr:
        return resource.Nummer;
    case vfpResourceName:
        return resource.name;
    case vfpResourceShortName:
        return resource.kurzname;
    case vfpResourceOriginalID:
        return resource.originalID;
    case vfpRessourceGroupID:
        return Linked(resource.upperRes(),
                      [](const TviewerDataRessource& upper) { return upper.originalID; });
    case vfpRessourceGroupName:
        return Linked(resource.upperRes(), NameOf);
    case vfpResourceBusUnit:
        return resource.BusinessUnit;
    case vfpResDepID:
        return Linked(resource.Department, [](const TviewerDataDepartment& department) {
            return department.originalID;
        });
    case vfpDepartment:
        return Linked(resource.Department, NameOf);
    default:
        return std::nullopt;
    }
}

std::optional<TFilterSubject> OperationFilterSubject(TviewerFilterProperty property,
                                                     const TviewerDataAG& operation) {
    switch (property) {
        using enum TviewerFilterProperty;
    case vfpHasAGbreakpoint:
        return operation.istHaltepunkt;
    case vfpAGfix:
        return operation.Fixiert;
    case vfpAGstartTime:
        return TFilterDate{operation.StartIst};
    case vfpAGstopTime:
        return TFilterDate{operation.StopIst()};
    case vfpAGte:
        return operation.t_e * MinutesPerDay;
    case vfpAGtr:
        return operation.t_r * MinutesPerDay;
    case vfpAGinMBL:
        return operation.isInMBL;
    case vfpAGoriginalID:
        return operation.originalID;
    case vfpAGname:
        return operation.name;
    case vfpAGqueueTime:
        return (operation.StartIst - operation.startWait) * MinutesPerDay;
    case vfpAGwaitForSubProc:
        return operation.waitForSubProc;
    case vfpAGsetupGroup:
        return Linked(operation.Paket(), NameOf);
    case vfpAGFirstTimePlannedToday:
        return DayIfSet(operation.Seldom().FirstTimePlannedToday);
    case vfpAGFirstTimeTodayNoPred:
        return DayIfSet(operation.Seldom().FirstTimeTodayNoPred);
    case vfpAGRequirementsOnStock:
        return CoveredFromStock(operation.BedarfAusLagerGedeckt);
    default:
        return std::nullopt;
    }
}

/*
 * Finds the value that a filter rule tests, given a property and an order, a resource or an
 * operation. One constant table has a row per property with the input a rule line shows and a
 * reader for one kind of entity; the three public lookups differ only in the reader they pick. A
 * reader takes the value from the entity's column or directly from its fields and linked records.
 * The answer has three levels: empty when the property does not concern the entity, TFilterMissing
 * when it does but there is no value, and otherwise the value itself.
 */
#include "filter/filterSubjects.h"

#include "data/base/dataColumnFormat.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "data/resource/dataResource.h"

#include <iterator>

namespace {

// Differences of times are counted in days here, so half a day becomes 0.5 * 1440 = 720 minutes.
constexpr double MinutesPerDay = 1440.0;

using TSubject = std::optional<TFilterSubject>;
using TOrder = const TviewerDataAuftragBase&;
using TProduction = const TviewerDataAuftrag&;
using TResource = const TviewerDataRessource&;
using TOperation = const TviewerDataAG&;

// The value read from a linked record; missing without one.
template <class Record, class Read> TFilterSubject Linked(const Record* record, Read read) {
    // Tested before the reader runs, so that readers may use the record without a check of their
    // own. The result is missing rather than empty: an order without a customer is still concerned
    // by a customer rule.
    if (!record)
        return TFilterMissing{};
    return TFilterSubject(read(*record));
}

// A value that only production orders have; other orders are not concerned.
template <class Read> TSubject OfProductionOrder(TOrder order, Read read) {
    const TviewerDataAuftrag* production = order.AsProductionOrder();
    // The opposite choice to Linked: another kind of order gives an empty subject, so that the
    // rule does not apply to it at all.
    if (!production)
        return std::nullopt;
    // The reader may return a plain value or a finished TFilterSubject. The status row does the
    // latter, and a missing value inside it passes through unchanged.
    return TFilterSubject(read(*production));
}

// A day that was never set (0) is missing.
TFilterSubject DayIfSet(TDateTime day) {
    // Compared as a date, 0 would lie before practically every rule date, and an "earlier" rule
    // would match entities that have no such day.
    if (day == 0)
        return TFilterMissing{};
    return TFilterDate{day};
}

// A named function, so that customer, article, department and resource rows can pass the same
// reader to Linked; it accepts whatever record derives from TviewerDataGenericKurzname.
QString NameOf(const TviewerDataGenericKurzname& record) {
    return record.name;
}

// --- Subjects read from the column tables ---------------------------------------------------

TSubject FromColumn(const std::optional<TColumnValue>& value) {
    // A column that gives no value for this entity counts as not concerning it, not as missing.
    if (!value)
        return std::nullopt;
    return std::visit(
        [](const auto& typed) -> TFilterSubject {
            // Only the column's time type needs translating into the filter's date type. Every
            // other alternative is returned as it is, so a type added to TColumnValue must convert
            // to TFilterSubject or this does not compile.
            if constexpr (std::is_same_v<std::decay_t<decltype(typed)>, TColumnTime>)
                return TFilterDate{typed.value};
            else
                return typed;
        },
        *value);
}

// The value of the order column, not concerning the orders that do not show it.
template <TviewerExportPropertyOrder column>
constexpr TSubject (*orderColumn)(TOrder) =
    [](TOrder order) { return FromColumn(order.ColumnValue(column)); };

// The same, concerning production orders only.
template <TviewerExportPropertyOrder column>
constexpr TSubject (*productionColumn)(TOrder) = [](TOrder order) {
    // The kind is tested first, so another order stays unconcerned even where the column would
    // show a value for it. The start-time row uses orderColumn and leaves that to the column; the
    // stop-time row uses this form and is limited to production orders.
    return order.IsProductionOrder() ? orderColumn<column>(order) : std::nullopt;
};

// The column is a template argument and not a captured variable. Only a lambda without captures
// converts to a plain function pointer, which the constant table needs.
template <TviewerExportPropertyAG column>
constexpr TSubject (*operationColumn)(TOperation) =
    [](TOperation operation) { return FromColumn(operation.ColumnValue(column)); };

// --- The subject table ----------------------------------------------------------------------

// The subject of one filter property: the input a rule line shows for it and the value a rule
// tests, read from the entity of the property's group.
struct TFilterSubjectRow {
    TviewerFilterProperty id;
    // Applies to the rows that name no input. The reader check below the table does not compare it
    // with the type the reader returns, so a row's input and reader have to be changed together:
    // flags go with vflNone, numbers with vflValue, dates with vflDate.
    TviewerFilterLinetype lineType = TviewerFilterLinetype::vflText;
    // A row sets one of the three pointers at most; a pointer left null means that the property
    // does not belong to that kind of entity.
    TSubject (*order)(TOrder) = nullptr;
    TSubject (*resource)(TResource) = nullptr;
    TSubject (*operation)(TOperation) = nullptr;
};

// The delay against the compare date: of the last operation's end for a production order, of
// the supply's actual end for a customer-order line.
TSubject OrderDelay(TOrder order) {
    // The result is positive when the end lies after the compare date and negative when it lies
    // before. It stays in days, unlike the operation times below: an end two and a half days after
    // the date gives 2.5.
    if (const TviewerDataAuftrag* production = order.AsProductionOrder())
        return production->StopIst() - production->Vergleichstermin;
    if (const TviewerDataKundenAuftrag* line = order.AsCustomerOrderLine())
        return line->actualStopTime - line->Vergleichstermin;
    // An order that is neither of the two has no delay to test, so the rule does not apply to it.
    return std::nullopt;
}

using enum TviewerFilterProperty;
using enum TviewerFilterLinetype;
using enum TviewerExportPropertyOrder;
using enum TviewerExportPropertyAG;

// Members a row does not name keep their defaults: text input and null readers. A row reads
// through a column helper where the column's value and its choice of orders suit the rule, and
// through its own lambda where the rule needs another value or another choice.
constexpr TFilterSubjectRow filterSubjects[] = {
    {.id = vfpCustomerName,
     .order = [](TOrder order) -> TSubject { return Linked(order.Kunde, NameOf); }},
    {.id = vfpOrderCustomerShortName,
     .order = [](TOrder order) -> TSubject {
         return Linked(order.Kunde,
                       [](const TviewerDataKunde& customer) { return customer.kurzname; });
     }},
    {.id = vfpCustomerNr,
     .order = [](TOrder order) -> TSubject {
         return Linked(order.Kunde,
                       [](const TviewerDataKunde& customer) { return customer.Nummer; });
     }},
    {.id = vfpCustomerPrio,
     .lineType = vflValue,
     .order = [](TOrder order) -> TSubject {
         // Takes the customer's prioZuschlag unchanged. The order's own priority row subtracts
         // autoPrioZuschlag first: a prioZuschlag of 50 with an automatic part of 20 is tested as
         // 30.
         return Linked(order.Kunde,
                       [](const TviewerDataKunde& customer) { return customer.prioZuschlag; });
     }},
    {.id = vfpOrderDescription, .order = [](TOrder order) -> TSubject { return order.name; }},
    {.id = vfpOrderNr, .order = orderColumn<vepOrderNr>},
    {.id = vfpOrderStartTime, .lineType = vflDate, .order = orderColumn<vepOrderStartTime>},
    {.id = vfpOrderStopTime, .lineType = vflDate, .order = productionColumn<vepOrderStopTime>},
    {.id = vfpOrderFix, .lineType = vflNone, .order = productionColumn<vepOrderFix>},
    {.id = vfpLotName, .order = productionColumn<vepOrderLotName>},
    {.id = vfpPrimaryOrderNr, .order = orderColumn<vepOrderPrimaryOrderNr>},
    {.id = vfpOrderProjectNo, .order = orderColumn<vepOrderProjectNo>},
    {.id = vfpJobStructureNo, .order = productionColumn<vepOrderJobStructureNo>},
    {.id = vfpOrderPrio,
     .lineType = vflValue,
     .order = [](TOrder order) -> TSubject { return order.prioZuschlag - order.autoPrioZuschlag; }},
    {.id = vfpOrderOriginalID, .order = [](TOrder order) -> TSubject { return order.originalID; }},
    {.id = vfpArticleNr,
     .order = [](TOrder order) -> TSubject {
         return Linked(order.Artikel, [](const TviewerDataArtikel& item) { return item.Nummer; });
     }},
    {.id = vfpArticleName,
     .order = [](TOrder order) -> TSubject { return Linked(order.Artikel, NameOf); }},
    {.id = vfpArticleShortName,
     .order = [](TOrder order) -> TSubject {
         return Linked(order.Artikel, [](const TviewerDataArtikel& item) { return item.kurzname; });
     }},
    {.id = vfpArticleDepName,
     .order = [](TOrder order) -> TSubject {
         // Two links in a row: the article is tested here and its department by Linked. An order
         // without an article and an article without a department both end as missing.
         return Linked(order.Artikel ? order.Artikel->Abteilung : nullptr, NameOf);
     }},
    {.id = vfpOrderDisponent, .order = orderColumn<vepOrderDisponent>},
    {.id = vfpOrderAmount,
     .lineType = vflValue,
     .order = [](TOrder order) -> TSubject { return order.menge; }},
    {.id = vfpOrderStarted, .lineType = vflNone, .order = productionColumn<vepOrderStarted>},
    // Production orders and customer-order lines each confirm and offer in their own way,
    // purchases not at all.
    {.id = vfpOrderIsConfirmed, .lineType = vflNone, .order = orderColumn<vepOrderIsConfirmed>},
    {.id = vfpOrderIsOffer, .lineType = vflNone, .order = orderColumn<vepOrderIsOffer>},
    {.id = vfpOrderIsBA, .lineType = vflNone, .order = productionColumn<vepOrderIsBA>},
    {.id = vfpOrderStatusShortName,
     .order = [](TOrder order) -> TSubject {
         // Both helpers are nested on purpose of their different answers: an order of another kind
         // is not concerned, a production order without a status is missing, and only one with a
         // status yields its kurzname.
         return OfProductionOrder(order, [](TProduction production) {
             return Linked(production.Status,
                           [](const TviewerDataAuftragsstatus& status) { return status.kurzname; });
         });
     }},
    {.id = vfpOrderHasCustomerorder,
     .lineType = vflNone,
     .order = productionColumn<vepOrderHasCustomerorder>},
    {.id = vfpPrimaryHasCustomerOrder,
     .lineType = vflNone,
     .order = [](TOrder order) -> TSubject {
         return OfProductionOrder(
             order, [](TProduction production) { return production.PrimariesHaveCustomerOrder(); });
     }},
    {.id = vfpOrderIsPrimary, .lineType = vflNone, .order = productionColumn<vepOrderIsPrimary>},
    {.id = vfpOrderEarliestExeSupply,
     .lineType = vflNone,
     .order = [](TOrder order) -> TSubject {
         return OfProductionOrder(order, [](TProduction production) {
             // A plain comparison, so a production order with any other reason answers false and
             // is not treated as missing.
             return production.fruehesterStartGrund == TviewerEarliestExeReason::veeSupply;
         });
     }},
    {.id = vfpOrderDemandNotSatisfied,
     .lineType = vflNone,
     .order = [](TOrder order) -> TSubject { return order.gedeckteMenge < order.offeneMenge; }},
    {.id = vfpDeliveryDate, .lineType = vflDate, .order = productionColumn<vepOrderDeliveryDate>},
    {.id = vfpOrderCompareDate, .lineType = vflDate, .order = orderColumn<vepOrderCompareDate>},
    // Also purchases, which show no call-order mark.
    {.id = vfpOrderIsCallOrder,
     .lineType = vflNone,
     .order = [](TOrder order) -> TSubject { return bool(order.CallOrder); }},
    {.id = vfpOrderWaitForSubProc,
     .lineType = vflNone,
     .order = [](TOrder order) -> TSubject {
         // Asks the production order as a whole; the operation row vfpAGwaitForSubProc reads the
         // flag of a single operation instead.
         return OfProductionOrder(
             order, [](TProduction production) { return production.HasAGwaitingForSubProc(); });
     }},
    {.id = vfpPrimaryOrderWithCriticalSupply,
     .lineType = vflNone,
     .order = [](TOrder order) -> TSubject {
         // Reduces the list to a flag: one entry is enough for true, and an empty list is false,
         // not missing.
         return OfProductionOrder(
             order, [](TProduction production) { return !production.CriticalSupplies.isEmpty(); });
     }},
    {.id = vfpOrderRequirementsOnStock,
     .lineType = vflNone,
     .order = productionColumn<vepOrderRequirementsOnStock>},
    {.id = vfpDelay, .lineType = vflValue, .order = OrderDelay},
    {.id = vfpResourceNr,
     .resource = [](TResource resource) -> TSubject { return resource.Nummer; }},
    {.id = vfpResourceName,
     .resource = [](TResource resource) -> TSubject { return resource.name; }},
    {.id = vfpResourceShortName,
     .resource = [](TResource resource) -> TSubject { return resource.kurzname; }},
    {.id = vfpResourceOriginalID,
     .resource = [](TResource resource) -> TSubject { return resource.originalID; }},
    {.id = vfpRessourceGroupID,
     .resource = [](TResource resource) -> TSubject {
         // The group of a resource is the record upperRes() returns. A resource without one is
         // missing for both group rows, so it still counts as concerned.
         return Linked(resource.upperRes(),
                       [](const TviewerDataRessource& upper) { return upper.originalID; });
     }},
    {.id = vfpRessourceGroupName,
     .resource = [](TResource resource) -> TSubject {
         return Linked(resource.upperRes(), NameOf);
     }},
    {.id = vfpResourceBusUnit,
     .resource = [](TResource resource) -> TSubject { return resource.BusinessUnit; }},
    {.id = vfpResDepID,
     .resource = [](TResource resource) -> TSubject {
         // Tests the department's originalID, while vfpDepartment tests its name; a resource
         // without a department is missing in both.
         return Linked(resource.Department, [](const TviewerDataDepartment& department) {
             return department.originalID;
         });
     }},
    {.id = vfpDepartment,
     .resource = [](TResource resource) -> TSubject {
         return Linked(resource.Department, NameOf);
     }},
    {.id = vfpHasAGbreakpoint, .lineType = vflNone, .operation = operationColumn<vepAGinAllocList>},
    {.id = vfpAGfix, .lineType = vflNone, .operation = operationColumn<vepAGfix>},
    {.id = vfpAGstartTime, .lineType = vflDate, .operation = operationColumn<vepAGstartTime>},
    {.id = vfpAGstopTime, .lineType = vflDate, .operation = operationColumn<vepAGstopTime>},
    // Times in minutes.
    {.id = vfpAGte,
     .lineType = vflValue,
     .operation = [](TOperation operation) -> TSubject { return operation.t_e * MinutesPerDay; }},
    {.id = vfpAGtr,
     .lineType = vflValue,
     .operation = [](TOperation operation) -> TSubject { return operation.t_r * MinutesPerDay; }},
    {.id = vfpAGinMBL,
     .lineType = vflNone,
     .operation = [](TOperation operation) -> TSubject { return bool(operation.isInMBL); }},
    {.id = vfpAGoriginalID,
     .operation = [](TOperation operation) -> TSubject { return operation.originalID; }},
    {.id = vfpAGname, .operation = [](TOperation operation) -> TSubject { return operation.name; }},
    {.id = vfpAGqueueTime,
     .lineType = vflValue,
     .operation = [](TOperation operation) -> TSubject {
         // An operation that starts a quarter of a day after startWait gives 0.25 * 1440 = 360
         // minutes. Nothing is cut off at zero, so a start before startWait gives a negative
         // value.
         return (operation.StartIst - operation.startWait) * MinutesPerDay;
     }},
    {.id = vfpAGwaitForSubProc,
     .lineType = vflNone,
     .operation = [](TOperation operation) -> TSubject { return bool(operation.waitForSubProc); }},
    {.id = vfpAGsetupGroup,
     .operation = [](TOperation operation) -> TSubject {
         // An operation for which Paket() returns nothing is missing and not unconcerned.
         return Linked(operation.Paket(), NameOf);
     }},
    {.id = vfpAGFirstTimePlannedToday,
     .lineType = vflDate,
     .operation = [](TOperation operation) -> TSubject {
         // Read directly from the operation, so the unset day has to be recognised here. The date
         // rows that use a column take the time as the column returns it.
         return DayIfSet(operation.Seldom().FirstTimePlannedToday);
     }},
    {.id = vfpAGFirstTimeTodayNoPred,
     .lineType = vflDate,
     .operation = [](TOperation operation) -> TSubject {
         return DayIfSet(operation.Seldom().FirstTimeTodayNoPred);
     }},
    {.id = vfpAGRequirementsOnStock,
     .lineType = vflNone,
     .operation = operationColumn<vepAGRequirementsOnStock>},
    // The rule tests a user-defined property itself.
    {.id = vfpUserDefined},
};

// Each built-in property reads exactly one kind of entity.
static_assert(ColumnTableComplete(filterSubjects, [](const TFilterSubjectRow& row) {
    // Counts the readers a row sets, at compile time. A row with none would silently never apply,
    // and a row with two would belong to two kinds of entity; both stop the build.
    const int readers = int(row.order != nullptr) + int(row.resource != nullptr) +
                        int(row.operation != nullptr);
    // The user-defined row must have no reader: its value depends on the rule's own index, which a
    // reader taking only the entity does not receive.
    return readers == (row.id == vfpUserDefined ? 0 : 1);
}));

// The result can be null, and both callers test it before they use the row.
const TFilterSubjectRow* SubjectRow(TviewerFilterProperty property) {
    return ColumnTableRow(filterSubjects, property);
}

template <class Entity, class Reader>
TSubject Read(TviewerFilterProperty property, Reader TFilterSubjectRow::*reader,
              const Entity& entity) {
    // The pointer to member selects the order, resource or operation reader, so one body serves
    // all three lookups.
    const TFilterSubjectRow* row = SubjectRow(property);
    // Asking an order for vfpResourceNr finds the row but a null order reader; the test turns that
    // into "not concerned" instead of a call through a null pointer.
    return row && row->*reader ? (row->*reader)(entity) : std::nullopt;
}

} // namespace

TviewerFilterLinetype FilterLineTypeOfProperty(TviewerFilterProperty property) {
    const TFilterSubjectRow* row = SubjectRow(property);
    // A property without a row falls back to text, the same input a row has by default.
    return row ? row->lineType : TviewerFilterLinetype::vflText;
}

// Empty for resource and operation properties and for vfpUserDefined, whose value the caller has
// to test through the rule itself.
std::optional<TFilterSubject> OrderFilterSubject(TviewerFilterProperty property,
                                                 const TviewerDataAuftragBase& order) {
    return Read(property, &TFilterSubjectRow::order, order);
}

std::optional<TFilterSubject> ResourceFilterSubject(TviewerFilterProperty property,
                                                    const TviewerDataRessource& resource) {
    // The order and operation readers are never tried, so a property of another group comes back
    // empty.
    return Read(property, &TFilterSubjectRow::resource, resource);
}

std::optional<TFilterSubject> OperationFilterSubject(TviewerFilterProperty property,
                                                     const TviewerDataAG& operation) {
    // The value is read from the operation at each call and nothing is kept, so a later change of
    // the operation shows only when the lookup is made again.
    return Read(property, &TFilterSubjectRow::operation, operation);
}

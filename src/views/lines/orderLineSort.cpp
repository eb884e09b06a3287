/*
 * Compares two chart lines by a fixed cascade: level rule, chosen key, tie rule and finally
 * CompareOriginalID. TOrderLinePair holds the two lines and the arguments by reference for one
 * comparison. Its Key() looks the key up in orderSortKeys and returns a TVerdict, which carries
 * the comparison together with how Compare() has to treat it. A negative result puts the first
 * line first. The same table answers IsSortableOrderKey and OrderSortKeyApplies, so what is
 * offered and what is compared stay in step.
 */
#include "views/lines/orderLineSort.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "views/chart/chartSort.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using enum TviewerExportPropertyOrder;

// The keys an order or customer-order chart sorts its lines by; the production-order keys
// leave the lines of a customer-order chart as they are.
struct TOrderSortKey {
    TviewerExportPropertyOrder key;
    // Checked both in Key() and in OrderSortKeyApplies.
    bool productionOnly = false;
};

// The position of a row has no effect, as rows are found by key. A new sort key needs a row here
// and a case in Key(): without the row Key() stops at the delivery-date tie, without the case it
// ends in the default branch.
constexpr TOrderSortKey orderSortKeys[] = {
    {vepOrderOriginalID},
    {vepOrderID},
    {.key = vepOrderStartTime, .productionOnly = true},
    {vepOrderStopTime},
    {vepOrderDeliveryDate},
    {vepOrderCompareDate},
    {vepOrderDelay},
    {.key = vepOrderManualEdit, .productionOnly = true},
    {.key = vepOrderFix, .productionOnly = true},
    {vepOrderManualPrio},
    {vepOrderNr},
    {.key = vepOrderBANr, .productionOnly = true},
    {vepOrderPrimaryOrderNr},
    {.key = vepOrderProjectNo, .productionOnly = true},
    {vepOrderCustomerName},
    {vepOrderCustomerNr},
    {vepOrderArticleName},
    {vepOrderArticleShortName},
    {vepOrderArticleNr},
    {vepOrderAmount},
    {.key = vepOrderLotName, .productionOnly = true},
    {.key = vepOrderBreakpoint, .productionOnly = true},
    {vepOrderCreateDate},
    {vepOrderMandant},
    {vepOrderUserDefined},
};

// Returns a pointer into the static table, or nullptr for a key without a row.
const TOrderSortKey* FindOrderSortKey(TviewerExportPropertyOrder key) {
    const auto found = std::ranges::find(orderSortKeys, key, &TOrderSortKey::key);
    return found == std::end(orderSortKeys) ? nullptr : found;
}

// What decides when the key's values are equal.
enum class TTie : quint8 { none, deliveryDate, endTime };

// The key's verdict: its comparison, whether `reverse` applies to it, and the tie rule.
struct TVerdict {
    // Negative: the first line comes first; 0 passes the decision on to `tie`.
    int order = 0;
    TTie tie = TTie::none;
    // False when the order comes from a line type or a missing master record, which must hold in
    // both sort directions.
    bool reversible = true;
};

// The two lines as the rules see them.
class TOrderLinePair {
public:
    // Keeps references only, so the lines and the arguments must outlive the pair;
    // CompareOrderLines uses it within a single expression.
    TOrderLinePair(const TviewerOrderSortLine& a, const TviewerOrderSortLine& b,
                   const TviewerOrderSortArgs& args)
        : a_(a), b_(b), args_(args) {}

    // Each stage is asked only when the ones before it returned 0. `reverse` is applied to the
    // key's verdict alone, so the level rule, the ties and the final comparison run the same way
    // in both directions.
    int Compare() const {
        // By comparison date a customer-order chart mixes top lines and sub-order lines, purely by
        // useDate.
        const bool levelRule = !(args_.customerOrderChart && args_.key == vepOrderCompareDate);
        if (levelRule) {
            if (const int byLevel = LevelRule(); byLevel != 0)
                return byLevel;
        }
        const TVerdict verdict = Key();
        if (verdict.order != 0)
            return verdict.reversible && args_.reverse ? -verdict.order : verdict.order;
        // The tie belongs to the verdict, not to the chart: a key that returns TTie::none goes
        // straight on to CompareOriginalID.
        if (const int byTie = Tie(verdict.tie); byTie != 0)
            return byTie;
        // Last resort for lines that are equal in everything above, so that their order does not
        // depend on how they were arranged before the sort.
        return CompareOriginalID(a_.process, b_.process);
    }

private:
    // Returns 0 when the levels say nothing about the pair, and the key then decides.
    int LevelRule() const {
        if ((a_.level == 0) != (b_.level == 0))
            return a_.level == 0 ? -1 : 1;
        const int jobA = a_.process->ProcessSeldom().jobSortNo;
        const int jobB = b_.process->ProcessSeldom().jobSortNo;
        // Both lines must be deeper than level 1 and both numbers set, since 0 counts as no
        // number. Levels 2 and 3 with numbers 20 and 10 put the second line first; equal numbers
        // leave it to the key.
        if (a_.level > 1 && b_.level > 1 && jobA != 0 && jobB != 0)
            return CompareValues(jobA, jobB);
        return 0;
    }

    // Order lines before supply, relocation and other lines.
    int TypeFirst() const {
        // Compares the enumerator values, so rearranging TviewerChartLineOrderType changes the
        // sort.
        return CompareValues(static_cast<int>(a_.lineType), static_cast<int>(b_.lineType));
    }
    // A key marked "type first": the line types decide when they differ, then the value.
    TVerdict TypeThen(int byValue, TTie tie = TTie::deliveryDate) const {
        // A differing type is final: the verdict is not reversible, so order lines stay ahead even
        // when `reverse` turns the values within one type.
        if (const int byType = TypeFirst(); byType != 0)
            return {byType, TTie::none, false};
        return {byValue, tie};
    }

    // The result can be nullptr, so the helpers below check it and fall back to a neutral value.
    static const TviewerDataAuftragBase* OrderLike(const TviewerOrderSortLine& line) {
        return line.process->AsOrderLike();
    }
    static const TviewerDataAuftrag* Order(const TviewerOrderSortLine& line) {
        // The static_cast is valid only because IsProductionOrder() is asked first;
        // CustomerOrder() guards its cast in the same way.
        const TviewerDataAuftragBase* order = OrderLike(line);
        return order && order->IsProductionOrder() ? static_cast<const TviewerDataAuftrag*>(order)
                                                   : nullptr;
    }
    static const TviewerDataKundenAuftrag* CustomerOrder(const TviewerOrderSortLine& line) {
        const TviewerDataAuftragBase* order = OrderLike(line);
        return order && order->IsCustomerOrderLine()
                   ? static_cast<const TviewerDataKundenAuftrag*>(order)
                   : nullptr;
    }
    static TDateTime DeliveryDate(const TviewerOrderSortLine& line) {
        const TviewerDataAuftragBase* order = OrderLike(line);
        // A line without an order counts as date 0 and so sorts before dated lines of its type.
        return order ? order->Liefertermin : 0;
    }
    static TDateTime ActualStop(const TviewerOrderSortLine& line) {
        const TviewerDataKundenAuftrag* order = CustomerOrder(line);
        return order ? order->actualStopTime : 0;
    }

    // Serves twice: as the rule of vepOrderDeliveryDate, where `reverse` applies to it, and as a
    // tie rule, where it does not.
    int DeliveryDateRule() const {
        if (const int byType = TypeFirst(); byType != 0)
            return byType;
        return CompareValues(DeliveryDate(a_), DeliveryDate(b_));
    }

    int Tie(TTie tie) const {
        switch (tie) {
        case TTie::deliveryDate:
            return DeliveryDateRule();
        case TTie::endTime:
            return CompareValues(a_.process->resultEndTime, b_.process->resultEndTime);
        case TTie::none:
            break;
        }
        return 0;
    }

    // Whole days late: of an order line its last operation's end, of others their end, of a
    // customer-order chart's line its actual end, against the date it is measured by.
    double Delay(const TviewerOrderSortLine& line) const {
        if (args_.customerOrderChart) {
            const TDateTime stop = ActualStop(line);
            // Cutting off the time of day first counts calendar days: an end of 10.2 against 8.9
            // gives 10 - 8 = 2. Without an actual end the delay is 0.
            return stop > 0 ? std::trunc(stop) - std::trunc(line.useDate) : 0;
        }
        const TDateTime compare = line.process->Vergleichstermin;
        if (line.lineType != TviewerChartLineOrderType::vcoOrder)
            return std::trunc(line.process->resultEndTime) - std::trunc(compare);
        const TviewerDataAuftrag* order = Order(line);
        // last() needs a non-empty list; an order without operations counts as not late.
        if (!order || order->AGs().isEmpty())
            return 0;
        // Here the difference itself is cut toward zero, so an end of 10.2 against 8.9 gives 1.
        return std::trunc(order->AGs().last()->resultEndTime - compare);
    }

    // Lines that have the master record before those without in both directions; two without
    // it fall to the delivery-date rule.
    template <class Record, class Text>
    TVerdict ByMaster(const Record* recordA, const Record* recordB, Text text, TTie tie) const {
        if (!recordA || !recordB) {
            // Exactly one record is missing: the line that has one wins, and `reversible` is false
            // so that the other stays behind in a descending sort too.
            if (recordA || recordB)
                return {recordA ? -1 : 1, TTie::none, false};
            // With both missing the caller's tie is ignored in favour of the delivery date.
            return {0, TTie::deliveryDate};
        }
        // QString::compare promises only the sign of its result, hence the second comparison with
        // 0.
        return {CompareValues(QString::compare(text(*recordA), text(*recordB)), 0), tie};
    }
    // The member pointer selects the text to compare, so name and number share one rule.
    TVerdict ByCustomer(QString TviewerDataKunde::*field) const {
        const TviewerDataAuftragBase* orderA = OrderLike(a_);
        const TviewerDataAuftragBase* orderB = OrderLike(b_);
        return ByMaster(
            orderA ? orderA->Kunde : nullptr, orderB ? orderB->Kunde : nullptr,
            [field](const TviewerDataKunde& c) { return c.*field; }, TTie::deliveryDate);
    }
    template <class Field> TVerdict ByArticle(Field field, TTie tie) const {
        return ByMaster(a_.process->Artikel, b_.process->Artikel, field, tie);
    }

    // The value of an order's field, false or empty for other lines.
    template <class Value>
    Value OrderField(const TviewerOrderSortLine& line, Value TviewerDataAuftrag::*field) const {
        const TviewerDataAuftrag* order = Order(line);
        return order ? order->*field : Value();
    }
    // A flag of production orders: set first.
    TVerdict FlagFirst(bool TviewerDataAuftrag::*field, TTie tie) const {
        // The flags are negated because false sorts before true: set against unset becomes false
        // against true, and the set line comes first. With `reverse` the unset ones lead within a
        // line type.
        return TypeThen(CompareValues(!OrderField(a_, field), !OrderField(b_, field)), tie);
    }

    // Gives the verdict of the chosen key only; reversing it and resolving ties is left to
    // Compare().
    TVerdict Key() const {
        const TviewerDataProzessKeinAG& pa = *a_.process;
        const TviewerDataProzessKeinAG& pb = *b_.process;
        const TOrderSortKey* sortKey = FindOrderSortKey(args_.key);
        // A key without a row has no values to compare, so the delivery date decides.
        if (!sortKey)
            return {0, TTie::deliveryDate};
        const bool co = args_.customerOrderChart;
        // An empty verdict means equal without a tie rule, which leaves the level rule and
        // CompareOriginalID. OrderSortKeyApplies returns false for the same combination, so a
        // caller can tell beforehand.
        if (co && sortKey->productionOnly)
            return {};
        switch (args_.key) {
        case vepOrderOriginalID:
            // Numbers that differ only in upper and lower case are equal here and go on to
            // CompareOriginalID.
            return {CompareValues(
                QString::compare(pa.originalID, pb.originalID, Qt::CaseInsensitive), 0)};
        case vepOrderID:
            return {CompareValues(pa.ID, pb.ID)};
        case vepOrderStartTime:
            return {CompareValues(pa.StartSoll(), pb.StartSoll())};
        case vepOrderStopTime:
            // Lines that are not customer orders have an actual end of 0 and come first when
            // ascending.
            if (co)
                return {CompareValues(ActualStop(a_), ActualStop(b_)), TTie::deliveryDate};
            return {CompareValues(pa.resultEndTime, pb.resultEndTime)};
        case vepOrderDeliveryDate:
            // The line types are part of this reversible verdict, so `reverse` turns them as well,
            // unlike in TypeThen.
            return {DeliveryDateRule()};
        case vepOrderCompareDate:
            return {co ? CompareValues(a_.useDate, b_.useDate)
                       : CompareValues(pa.Vergleichstermin, pb.Vergleichstermin)};
        case vepOrderDelay:
            return {CompareValues(Delay(a_), Delay(b_)), TTie::deliveryDate};
        case vepOrderManualEdit:
            return FlagFirst(&TviewerDataAuftrag::manualEdit, TTie::deliveryDate);
        case vepOrderFix:
            return FlagFirst(&TviewerDataAuftrag::fixiert, TTie::deliveryDate);
        case vepOrderManualPrio: {
            const auto prio = [](const TviewerOrderSortLine& line) {
                const TviewerDataAuftragBase* order = OrderLike(line);
                // A line without an order takes part with priority 0.
                return order ? order->prioZuschlag : 0.0;
            };
            return TypeThen(CompareValues(prio(a_), prio(b_)));
        }
        case vepOrderNr:
            return {CompareValues(QString::compare(pa.Nummer, pb.Nummer), 0)};
        case vepOrderBANr:
            // Compares the same field as vepOrderNr; the difference is that equal numbers are then
            // ordered by end time.
            return {CompareValues(QString::compare(pa.Nummer, pb.Nummer), 0), TTie::endTime};
        case vepOrderPrimaryOrderNr: {
            const auto number = [](const TviewerOrderSortLine& line) {
                const TviewerDataAuftragBase* order = OrderLike(line);
                return order ? order->PrimaerauftragNr : QString();
            };
            return TypeThen(CompareValues(QString::compare(number(a_), number(b_)), 0),
                            TTie::endTime);
        }
        case vepOrderProjectNo: {
            const auto project = [](const TviewerOrderSortLine& line) {
                const TviewerDataAuftragBase* order = OrderLike(line);
                return order ? order->Projektnr : QString();
            };
            return TypeThen(CompareValues(QString::compare(project(a_), project(b_)), 0),
                            TTie::none);
        }
        case vepOrderCustomerName:
            return ByCustomer(&TviewerDataKunde::name);
        case vepOrderCustomerNr:
            return ByCustomer(&TviewerDataKunde::Nummer);
        case vepOrderArticleName:
            return ByArticle([](const TviewerDataArtikel& item) { return item.name; },
                             TTie::endTime);
        case vepOrderArticleNr:
            return ByArticle([](const TviewerDataArtikel& item) { return item.Nummer; },
                             TTie::endTime);
        case vepOrderArticleShortName:
            return ByArticle([](const TviewerDataArtikel& item) { return item.kurzname; },
                             TTie::deliveryDate);
        case vepOrderAmount:
            return {CompareValues(pa.menge, pb.menge), TTie::deliveryDate};
        case vepOrderLotName: {
            const auto lotName = [](const TviewerOrderSortLine& line) {
                const TviewerDataAuftrag* order = Order(line);
                // Lines other than production orders have an empty lot name and meet the named
                // ones only within the same line type.
                return order ? order->OrderSeldom().Losbezeichnung : QString();
            };
            return TypeThen(CompareValues(QString::compare(lotName(a_), lotName(b_)), 0));
        }
        case vepOrderBreakpoint:
            return FlagFirst(&TviewerDataAuftrag::hatAGhaltepunkt, TTie::endTime);
        case vepOrderCreateDate: {
            const auto created = [](const TviewerOrderSortLine& line) {
                const TviewerDataAuftragBase* order = OrderLike(line);
                return order ? order->AnlageTermin : 0.0;
            };
            return TypeThen(CompareValues(created(a_), created(b_)), TTie::none);
        }
        case vepOrderMandant:
            return {CompareValues(pa.mandantIdx, pb.mandantIdx), TTie::deliveryDate};
        case vepOrderUserDefined:
            // sortUserIndex selects the property and matters for this key only.
            return {CompareAdditionalProperty(&pa, &pb, args_.sortUserIndex, dataFormatSettings())};
        default: // the keys without a row, answered above
            return {};
        }
    }

    // References into the caller's data, valid for the one comparison.
    const TviewerOrderSortLine& a_;
    const TviewerOrderSortLine& b_;
    const TviewerOrderSortArgs& args_;
};

} // namespace

int CompareOrderLines(const TviewerOrderSortLine& a, const TviewerOrderSortLine& b,
                      const TviewerOrderSortArgs& args) {
    return TOrderLinePair(a, b, args).Compare();
}

bool IsSortableOrderKey(TviewerExportPropertyOrder key) {
    return FindOrderSortKey(key) != nullptr;
}

// False both for a key without a row and for a production-only key in a customer-order chart.
bool OrderSortKeyApplies(TviewerExportPropertyOrder key, bool customerOrderChart) {
    const TOrderSortKey* sortKey = FindOrderSortKey(key);
    return sortKey && !(customerOrderChart && sortKey->productionOnly);
}

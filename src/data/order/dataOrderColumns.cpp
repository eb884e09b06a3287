// The property columns of order-like processes: the texts that views, lists, prints, filters
// and exports show for a process that is not an operation, an order-like process, a
// production order and a customer-order line, declared once per column with the answer of
// each level that has its own; the columns an editor writes back; the manual priority dialog;
// the free order text and the print heading of a production order.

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

using TOrderColumnSetting =
    TviewerExportColOf<TviewerExportPropertyOrder, TviewerPropType::ptOrder>;

// Quantities share the viewer's generic decimal places and number format, unlike PlainNumber,
// which pads no decimals, and the workload column, which uses the decimal places for durations.
QString Quantity(double value, const TviewerPropertyFormat& propertyFormat) {
    return FixedText(value, propertyFormat.decimalPlacesGeneric, propertyFormat.numberFormat);
}

// The shortest general text of a number.
QString PlainNumber(double value, const TFormatSettings& numberFormat) {
    // Only the decimal separator is taken from the format, so no fixed number of decimals applies:
    // 2.50 shows as 2.5 and 10.0 as 10.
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
    // DecktBedarfList and DecktBedarfMenge are parallel lists: entry i of the second is the
    // quantity covered for requirement i of the first. The loop runs over the length of the first
    // list, so the second must have at least as many entries. A process that covers nothing gives
    // an empty text.
    QStringList entries;
    entries.reserve(process.DecktBedarfList().size());
    for (qsizetype index = 0; index < process.DecktBedarfList().size(); ++index) {
        // A requirement may have no owner; its entry then keeps the quantity with an empty key, as
        // in ": 5", so the number of entries still matches the list.
        const TviewerDataProzess* owner = process.DecktBedarfList()[index]->owner;
        entries.append((owner ? owner->originalID : QString()) + QStringLiteral(": ") +
                       Quantity(process.DecktBedarfMenge()[index], propertyFormat));
    }
    return entries.join(QStringLiteral(" * "));
}

// The German literals are the keys handed to Translate, so changing one also changes what is
// looked up. A new enumerator needs its own case here, otherwise it falls through to the empty
// text at the end.
QString EarliestExeReasonText(TviewerEarliestExeReason reason) {
    switch (reason) {
        using enum TviewerEarliestExeReason;
    // "No reason" shows a dash and not an empty text, so it stays distinct from a process on which
    // the column has no answer at all.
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
    // Reached only by a value that matches none of the cases above.
    return QString();
}

// The item of the latest fixed supplier, when that is no operation.
const TviewerDataArtikel* LatestSupplyItem(const TviewerDataProzess* latestSupply) {
    // Null is a valid argument and a possible result: no supply, a supply that is an operation,
    // and a supply without an item all end in null, so a caller has one check to make.
    const TviewerDataProzessKeinAG* supply =
        latestSupply ? latestSupply->AsNonOperation() : nullptr;
    return supply ? supply->Artikel : nullptr;
}

// --- The column table -----------------------------------------------------------------------

// What one level of the order-like processes shows in a column (see ColumnAnswerText) and how
// it takes a text written back from an editor.
template <class Entity> struct TOrderAnswer {
    // For answers that need the column's or the viewer's format, or that must be able to show
    // nothing, which a flag can't express.
    QString (*text)(const Entity&, const TColumnFormat&, const TviewerPropertyFormat&) = nullptr;
    // For texts taken as they are: the function gets no format, so viewer settings have no
    // influence on them.
    QString (*field)(const Entity&) = nullptr;
    // Returns the raw time and leaves the formatting to the caller, which is what lets
    // ColumnInstant hand out the value itself.
    TDateTime (*instant)(const Entity&) = nullptr;
    // A plain yes or no. A column with a third, empty state, such as the call-order mark that
    // purchases leave blank, has to use text instead.
    bool (*flag)(const Entity&) = nullptr;
    // Takes the editor's text and changes the entity, hence the non-const reference. Conversion is
    // up to each writer: the manual-edit and fix marks, for example, are switched on by any text
    // other than exactly "0", an empty one included.
    void (*write)(Entity&, const QString&) = nullptr;

    // Counts the ways this level shows the column; write isn't one of them. The delivery date has
    // both an instant and a write on its order level and still meets the table check's limit of
    // one kind. A level with only a write therefore counts as not showing the column.
    constexpr int Kinds() const { return ColumnAnswerKinds(*this); }
};

// One column of the order catalogue, answered on four levels: every process that is not an
// operation, the order-like ones (production orders, customer-order lines, purchases), and
// production orders and customer-order lines on their own. The most special level that shows
// the column answers it; a process that no level answers shows nothing. The identity columns
// that open the catalogue show the process's identity; the user-defined column its indexed
// value on order-like processes.
struct TOrderColumn {
    // The key by which OrderColumnRow finds the row.
    TviewerExportPropertyOrder id;
    // In this and the following levels the default leaves all pointers null, which means the level
    // has no answer of its own and a more general one is asked.
    TOrderAnswer<TviewerDataProzessKeinAG> process = {};
    TOrderAnswer<TviewerDataAuftragBase> order = {};
    TOrderAnswer<TviewerDataAuftrag> production = {};
    TOrderAnswer<TviewerDataKundenAuftrag> line = {};
};

using TProcess = const TviewerDataProzessKeinAG&;
using TOrder = const TviewerDataAuftragBase&;
using TProduction = const TviewerDataAuftrag&;
using TLine = const TviewerDataKundenAuftrag&;
using TFormat = const TColumnFormat&;
using TProperties = const TviewerPropertyFormat&;

// The instant when it was set, else nothing.
QString TimeIfNonzero(TDateTime value, TFormat format) {
    // Only exact zero counts as unset here, which differs from the "> 0" tests used for a line's
    // actual end and for the creation date.
    return value != 0 ? format.Time(value) : QString();
}

const TviewerDataProzess* LatestSupply(TProduction order) {
    // Null when the order has no latest fixed supply. The callers test for that before reading
    // from it, except where the result goes to LatestSupplyItem, which accepts null.
    return order.ProcessSeldom().spaetesterFesterProzess;
}

using enum TviewerExportPropertyOrder;
using enum TviewerIdentityColumn;

// The lambdas capture nothing and so convert to plain function pointers; that keeps the table
// constexpr and lets the static_assert below check it at compile time. Reading and writing may sit
// on different levels of one row: the order number is shown for every process here but written on
// order-like ones, and the actual start is written on production orders only. The designated
// initializers must follow the declaration order of the fields.
constexpr TOrderColumn orderColumns[] = {
    {.id = vepOrderOriginalID,
     .order = {.write = [](TviewerDataAuftragBase& order,
                           const QString& text) { order.ChangeOriginalID(text); }}},
    {.id = vepOrderID,
     .order = {.write = [](TviewerDataAuftragBase& order,
                           const QString& text) { order.ID = columnText::ToInteger(text); }}},
    {.id = vepOrderDescription},
    {.id = vepOrderShortDescription},
    {.id = vepOrderStartTime,
     .process = {.instant = [](TProcess process) { return process.StartIst; }},
     .production = {.write = [](TviewerDataAuftrag& order,
                                const QString& text) { order.StartIst = DateTimeFromText(text); }}},
    {.id = vepOrderStopTime,
     .process = {.instant = [](TProcess process) { return process.StopIst(); }},
     // A line ends when its supply actually ends.
     .line = {.text = [](TLine line, TFormat format,
                         TProperties) { return format.TimeIfSet(line.actualStopTime); }}},
    {.id = vepOrderPlannedStartTime,
     .process = {.instant = [](TProcess process) { return process.StartSoll(); }},
     .production = {.write =
                        [](TviewerDataAuftrag& order, const QString& text) {
                            // The planned start is read and set through functions, whereas the
                            // planned stop in the next row is a plain field; an assignment can't
                            // replace this call.
                            order.SetStartSoll(DateTimeFromText(text));
                        }}},
    {.id = vepOrderPlannedStopTime,
     .process = {.instant = [](TProcess process) { return process.StopSoll; }},
     .production = {.write = [](TviewerDataAuftrag& order,
                                const QString& text) { order.StopSoll = DateTimeFromText(text); }}},
    {.id = vepOrderOldStopTime,
     .production = {.text = [](TProduction order, TFormat format,
                               TProperties) { return TimeIfNonzero(order.OrigStopIst, format); }}},
    {.id = vepOrderDesiredDate,
     .process = {.instant = [](TProcess process) { return process.Wunschtermin; }}},
    {.id = vepOrderEarliestDate,
     .production = {.instant = [](TProduction order) { return order.FruehesterTermin; }}},
    {.id = vepOrderDeliveryDate,
     .order = {.instant = [](TOrder order) { return order.Liefertermin; },
               .write = [](TviewerDataAuftragBase& order,
                           const QString& text) { order.Liefertermin = DateTimeFromText(text); }}},
    {.id = vepOrderCompareDate,
     .process = {.instant = [](TProcess process) { return process.Vergleichstermin; }}},
    {.id = vepOrderDelay,
     .production = {.text =
                        [](TProduction order, TFormat format, TProperties) {
                            // The delay hangs on the last operation in the list, so the order of
                            // AGs() matters. last() must not be called on an empty list, hence the
                            // check.
                            const TviewerDataAG* lastAG =
                                order.AGs().isEmpty() ? nullptr : order.AGs().last();
                            // End minus delivery date: an end at 45010.5 against a delivery date
                            // of 45010 gives 0.5, and an early end gives a negative value. An
                            // order without operations shows the duration 0, not an empty text.
                            return format.Duration(lastAG ? lastAG->StopIst() - order.Liefertermin
                                                          : 0);
                        }},
     // Before the actual end of a line is known it has no delay.
     .line = {.text =
                  [](TLine line, TFormat format, TProperties) {
                      // Lines are measured against Vergleichstermin, production orders above
                      // against Liefertermin, so the two delays aren't directly comparable.
                      // Without the check an unset end of 0 would give a huge negative delay.
                      return line.actualStopTime > 0
                                 ? format.Duration(line.actualStopTime - line.Vergleichstermin)
                                 : QString();
                  }}},
    {.id = vepOrderManualEdit,
     .production = {.flag = [](TProduction order) { return bool(order.manualEdit); },
                    .write = [](TviewerDataAuftrag& order,
                                const QString& text) { order.manualEdit = text != u"0"; }}},
    {.id = vepOrderFix,
     .production = {.flag = [](TProduction order) { return bool(order.fixiert); },
                    .write = [](TviewerDataAuftrag& order,
                                const QString& text) { order.fixiert = text != u"0"; }}},
    {.id = vepOrderSoftFix,
     .production = {.flag = [](TProduction order) { return bool(order.softFix); }}},
    // A purchase has no manual priority, call-order mark or workload of its own.
    {.id = vepOrderManualPrio,
     .order = {.text =
                   [](TOrder order, TFormat, TProperties propertyFormat) {
                       // prioZuschlag holds the manual and the automatic part together, so the
                       // manual one is the difference: a total of 15 with an automatic 5 shows
                       // "10". EditPrio offers the same difference in its dialog.
                       return order.IsPurchase()
                                  ? QString()
                                  : PlainNumber(order.prioZuschlag - order.autoPrioZuschlag,
                                                propertyFormat.numberFormat);
                   },
               .write = [](TviewerDataAuftragBase& order,
                           const QString& text) { order.prioZuschlag = NumberFromText(text); }}},
    {.id = vepOrderAutoPrio,
     .order = {.text =
                   [](TOrder order, TFormat, TProperties propertyFormat) {
                       // Zero and negative values leave the column empty, while a manual priority
                       // of zero is shown as "0".
                       return order.autoPrioZuschlag > 0
                                  ? PlainNumber(order.autoPrioZuschlag, propertyFormat.numberFormat)
                                  : QString();
                   }}},
    {.id = vepOrderNr,
     .process = {.field = [](TProcess process) { return process.Nummer; }},
     .order = {.write = [](TviewerDataAuftragBase& order,
                           const QString& text) { order.Nummer = text; }}},
    {.id = vepOrderBANr,
     .production = {
         .field = [](TProduction order) { return order.Nummer; },
         .write = [](TviewerDataAuftrag& order, const QString& text) { order.Nummer = text; }}},
    {.id = vepOrderVariantcode,
     .production = {.field = [](TProduction order) { return order.OrderSeldom().Variantencode; }}},
    {.id = vepOrderLineNo, .order = {.field = [](TOrder order) { return order.Zeilennr; }}},
    {.id = vepOrderPrimaryOrderNr,
     .order = {.field = [](TOrder order) { return order.PrimaerauftragNr; }}},
    {.id = vepOrderProjectNo, .order = {.field = [](TOrder order) { return order.Projektnr; }}},
    {.id = vepOrderJobStructureNo,
     .production = {.field = [](TProduction order) { return order.OrderSeldom().jobStructureNo; }}},
    {.id = vepOrderCustomerName,
     .order = {.field = [](TOrder order) { return LinkedIdentityText(order.Kunde, vicName); },
               .write =
                   [](TviewerDataAuftragBase& order, const QString& text) {
                       // The text goes into the linked customer record, not into the order, so
                       // every order that points to the same customer shows the new name. Without
                       // a customer the text is dropped.
                       if (order.Kunde)
                           order.Kunde->name = text;
                   }}},
    {.id = vepOrderCustomerShortName,
     .order = {.field =
                   [](TOrder order) { return LinkedIdentityText(order.Kunde, vicShortName); }}},
    {.id = vepOrderCustomerNr,
     .order = {.field = [](TOrder order) { return order.Kunde ? order.Kunde->Nummer : QString(); },
               .write =
                   [](TviewerDataAuftragBase& order, const QString& text) {
                       // As with the name, this changes the number for all orders linked to the
                       // customer.
                       if (order.Kunde)
                           order.Kunde->Nummer = text;
                   }}},
    {.id = vepOrderCustomerColor,
     .order = {.field =
                   [](TOrder order) {
                       // The check keeps "no customer" apart from a customer whose colour code is
                       // zero: the former shows nothing, the latter a colour text.
                       return order.Kunde ? ColorToString(order.Kunde->Farbcode) : QString();
                   }}},
    {.id = vepOrderCustomerPrio,
     .order = {.field =
                   [](TOrder order) {
                       // PrioText uses the process-wide decimal separator, so this column doesn't
                       // follow the viewer's number format as the order's own priority columns do.
                       return order.Kunde ? PrioText(order.Kunde->prioZuschlag) : QString();
                   }}},
    {.id = vepOrderArticleName,
     .process = {.field =
                     [](TProcess process) { return LinkedIdentityText(process.Artikel, vicName); }},
     .order = {.write =
                   [](TviewerDataAuftragBase& order, const QString& text) {
                       // Renames the shared item: every process linked to it shows the new name.
                       // The name is shown for every process that is not an operation, but can be
                       // written only through an order-like one.
                       if (order.Artikel)
                           order.Artikel->name = text;
                   }}},
    {.id = vepOrderArticleShortName,
     .process = {.field =
                     [](TProcess process) {
                         return LinkedIdentityText(process.Artikel, vicShortName);
                     }},
     .order = {.write =
                   [](TviewerDataAuftragBase& order, const QString& text) {
                       // Also a change to the item itself and not to this order alone.
                       if (order.Artikel)
                           order.Artikel->kurzname = text;
                   }}},
    {.id = vepOrderArticleNr,
     .process = {.field =
                     [](TProcess process) {
                         // The item is optional, so a process without one shows an empty number.
                         return process.Artikel ? process.Artikel->Nummer : QString();
                     }},
     .order = {.write =
                   [](TviewerDataAuftragBase& order, const QString& text) {
                       // The item keeps its number in the field Nummer, the same field name the
                       // order uses for its own number; this writes the item's.
                       if (order.Artikel)
                           order.Artikel->Nummer = text;
                   }}},
    {.id = vepOrderArticlePrio,
     .process = {.field =
                     [](TProcess process) {
                         // An item with a surcharge of zero shows "0"; only a missing item leaves
                         // the column empty.
                         return process.Artikel ? PrioText(process.Artikel->prioZuschlag)
                                                : QString();
                     }}},
    {.id = vepOrderArticleDepName,
     .process = {.field =
                     [](TProcess process) {
                         // Two links can be missing, the item and its department. The inner check
                         // covers the first, and LinkedIdentityText gets a null pointer in either
                         // case.
                         return LinkedIdentityText(
                             process.Artikel ? process.Artikel->Abteilung : nullptr, vicName);
                     }}},
    {.id = vepOrderDiffOldNewStop,
     .production = {.text =
                        [](TProduction order, TFormat format, TProperties) {
                            // Zero in OrigStopIst means there is no earlier end to compare with;
                            // without the check the whole date value would appear as a duration. A
                            // positive result means the order now ends later: 45000 before and
                            // 45002 now gives 2.
                            return order.OrigStopIst != 0
                                       ? format.Duration(order.StopIst() - order.OrigStopIst)
                                       : QString();
                        }}},
    {.id = vepOrderAmount,
     .process = {.text =
                     [](TProcess process, TFormat, TProperties propertyFormat) {
                         // Shown for every process that is not an operation, yet written back only
                         // on the order-like level below.
                         return Quantity(process.menge, propertyFormat);
                     }},
     .order = {.write = [](TviewerDataAuftragBase& order,
                           const QString& text) { order.menge = NumberFromText(text); }}},
    {.id = vepOrderOpenAmount,
     .process = {.text =
                     [](TProcess process, TFormat, TProperties propertyFormat) {
                         // No scrap is taken off here, not even for production orders; that
                         // distinguishes this column from the net open amount.
                         return Quantity(process.offeneMenge, propertyFormat);
                     }}},
    // A production order counts its scrap out.
    {.id = vepOrderNetOpenAmount,
     .order = {.text =
                   [](TOrder order, TFormat, TProperties propertyFormat) {
                       // For customer-order lines and purchases the net amount equals the open
                       // amount; production orders are answered by the next entry instead.
                       return Quantity(order.offeneMenge, propertyFormat);
                   }},
     .production = {.text =
                        [](TProduction order, TFormat, TProperties propertyFormat) {
                            // With 100 open and 5 scrap this shows 95. The difference isn't
                            // limited at zero, so 3 open and 5 scrap show -2.
                            return Quantity(order.offeneMenge - order.Ausschussmenge,
                                            propertyFormat);
                        }}},
    {.id = vepOrderPossibleAmount,
     .order = {.text =
                   [](TOrder order, TFormat, TProperties propertyFormat) {
                       // Used for lines and purchases, since VisitAnswer prefers the production
                       // entry below for production orders.
                       return Quantity(order.gedeckteMenge, propertyFormat);
                   }},
     .production = {.text =
                        [](TProduction order, TFormat, TProperties propertyFormat) {
                            // The same deduction as in the net open amount, which keeps the two
                            // columns comparable for a production order.
                            return Quantity(order.gedeckteMenge - order.Ausschussmenge,
                                            propertyFormat);
                        }}},
    {.id = vepOrderLotName,
     .production = {.field = [](TProduction order) { return order.OrderSeldom().Losbezeichnung; },
                    .write =
                        [](TviewerDataAuftrag& order, const QString& text) {
                            // The lot name lives in the order's OrderSeldom() data; it is read
                            // through that function but changed by naming the member to
                            // SetOrderSeldom, not by assigning to the field.
                            order.SetOrderSeldom(&TviewerDataAuftragSeldom::Losbezeichnung, text);
                        }}},
    {.id = vepOrderStarted,
     .production = {.flag = [](TProduction order) { return bool(order.istAngestempelt); }}},
    {.id = vepOrderLatestSupply,
     .production = {.text =
                        [](TProduction order, TFormat format, TProperties) {
                            // This is the planned stop of the supply, not its actual one. An order
                            // without a latest supply shows nothing.
                            return LatestSupply(order) ? format.Time(LatestSupply(order)->StopSoll)
                                                       : QString();
                        }}},
    {.id = vepOrderLatestSupplyID,
     .production = {.field =
                        [](TProduction order) {
                            // The supply may be any process here, an operation included; the item
                            // name in the next row needs one that is not an operation.
                            return LatestSupply(order) ? LatestSupply(order)->originalID
                                                       : QString();
                        }}},
    {.id = vepOrderLatestSupplyArticleName,
     .production = {.field =
                        [](TProduction order) {
                            // This can be empty even though the two supply columns above are
                            // filled, namely when the supply is an operation or has no item.
                            const TviewerDataArtikel* item = LatestSupplyItem(LatestSupply(order));
                            return item ? item->name : QString();
                        }}},
    {.id = vepOrderBreakpoint,
     .production = {.flag = [](TProduction order) { return bool(order.hatAGhaltepunkt); }}},
    {.id = vepOrderIsBA,
     .production = {.flag = [](TProduction order) { return bool(order.istBA); }}},
    {.id = vepOrderDisponent, .order = {.field = [](TOrder order) { return order.Disponent; }}},
    {.id = vepOrderIsConfirmed,
     .production = {.flag = [](TProduction order) { return !order.customerOrdersUnconfirmed; }},
     .line = {.flag = [](TLine line) { return bool(line.confirmed); }}},
    {.id = vepOrderIsOffer,
     .production = {.flag = [](TProduction order) { return bool(order.isOffer); }},
     .line = {.flag =
                  [](TLine line) { return line.orderType == TviewerCustomerOrderType::vcoOffer; }}},
    {.id = vepOrderIsCallOrder,
     .order = {.text =
                   [](TOrder order, TFormat format, TProperties) {
                       // Three outcomes are needed, yes, no and empty for purchases, so this is a
                       // text and not a flag.
                       return order.IsPurchase() ? QString() : format.Boolean(order.CallOrder);
                   }}},
    {.id = vepOrderHasCustomerorder,
     .production = {.flag = [](TProduction order) { return bool(order.hasCustomerOrder); }}},
    {.id = vepOrderIsPrimary,
     .order = {.flag = [](TOrder order) { return order.IsPrimaryProcess(); }},
     .production = {.flag = [](TProduction order) { return bool(order.isPrimaryOrder); }}},
    {.id = vepOrderEarliestExeManual,
     .production = {.text =
                        [](TProduction order, TFormat format, TProperties) {
                            // Zero stands for "no manual release set" and leaves the column empty.
                            return TimeIfNonzero(order.manuelleFreigabe, format);
                        }}},
    {.id = vepOrderEarliestExeReason,
     .production = {.field =
                        [](TProduction order) {
                            // The column is filled even for an order without a reason, which shows
                            // "-".
                            return EarliestExeReasonText(order.fruehesterStartGrund);
                        }}},
    {.id = vepOrderEarliestExeEffectively,
     .production = {.text =
                        [](TProduction order, TFormat format, TProperties) {
                            // The resulting earliest start, of which the reason column above names
                            // the cause; zero shows nothing.
                            return TimeIfNonzero(order.fruehesterStartErg, format);
                        }}},
    // Date and time as the process-wide format writes them (the time left out at midnight).
    {.id = vepOrderCreateDate,
     .order = {.field =
                   [](TOrder order) {
                       // Declared as a field because the viewer's and the column's formats play no
                       // part in it. Zero or a negative value counts as no creation date.
                       return order.AnlageTermin > 0
                                  ? FormatDateTime(QStringLiteral("c"), order.AnlageTermin)
                                  : QString();
                   }}},
    {.id = vepOrderDemandCoverage,
     .process = {.text =
                     [](TProcess process, TFormat, TProperties propertyFormat) {
                         // Answered on the most general level, so purchases, lines and production
                         // orders all show what they cover.
                         return DemandCoverageText(process, propertyFormat);
                     }}},
    {.id = vepOrderWorkload,
     .order = {.text =
                   [](TOrder order, TFormat, TProperties propertyFormat) {
                       // Formatted with the decimal places for durations, not with the generic
                       // ones that Quantity uses, but as a plain number without format.Duration.
                       return order.IsPurchase() ? QString()
                                                 : FixedText(order.arbeitsInhalt,
                                                             propertyFormat.decimalPlacesDuration,
                                                             propertyFormat.numberFormat);
                   }}},
    {.id = vepOrderCountOpenWP,
     .production = {.field =
                        [](TProduction order) { return QString::number(order.AnzahlOffeneAG); }}},
    {.id = vepOrderStatusNr,
     .order = {.field = [](TOrder order) { return QString::number(order.SAPstatus); }}},
    {.id = vepOrderStatusID,
     .production = {.field =
                        [](TProduction order) {
                            // The status link may be empty; the three status columns all leave
                            // that case to LinkedIdentityText. The status number above is a
                            // separate field of the order and doesn't come from this link.
                            return LinkedIdentityText(order.Status, vicOriginalID);
                        }}},
    {.id = vepOrderStatusShortName,
     .production = {.field =
                        [](TProduction order) {
                            return LinkedIdentityText(order.Status, vicShortName);
                        }}},
    {.id = vepOrderStatusName,
     .production =
         {.field = [](TProduction order) { return LinkedIdentityText(order.Status, vicName); }}},
    {.id = vepOrderDynamicOverlap,
     .production = {.flag = [](TProduction order) { return bool(order.dynamicOverlap); }}},
    {.id = vepOrderMandant,
     .process = {.field =
                     [](TProcess process) { return QString::number(process.mandantIdx + 1); }}},
    {.id = vepOrderIgnoreBlock,
     .production = {.flag = [](TProduction order) { return bool(order.IgnoreBlocksByData); }}},
    {.id = vepOrderRoughPlanningDone,
     .production = {.flag = [](TProduction order) { return bool(order.roughPlanningDone); }}},
    {.id = vepOrderIsSetup,
     .production = {.flag = [](TProduction order) { return bool(order.istRuestauftrag); }}},
    {.id = vepOrderStartSetup,
     .production = {.flag = [](TProduction order) { return bool(order.setupoptStartOrder); }}},
    {.id = vepOrderHasAltProdList,
     .production = {.flag = [](TProduction order) { return bool(order.hatAlternativeFL); }}},
    {.id = vepOrderHeadID, .line = {.field = [](TLine line) { return line.kopfID; }}},
    {.id = vepOrderUserComment, .order = {.field = [](TOrder order) { return order.Kommentar; }}},
    {.id = vepOrderActiveFormcombi,
     .production = {.field =
                        [](TProduction order) {
                            // Only the first operation is consulted; combinations on later ones
                            // don't appear. first() requires a non-empty list, so an order without
                            // operations is handled beforehand.
                            return order.AGs().isEmpty()
                                       ? QString()
                                       : order.AGs().first()->Seldom().activeFormcombination;
                        }}},
    {.id = vepOrderSortNo,
     .process = {.field =
                     [](TProcess process) {
                         // Converted as a plain integer, so a sort number of 0 shows as "0" and
                         // not as empty.
                         return QString::number(process.ProcessSeldom().jobSortNo);
                     }}},
    {.id = vepOrderRequirementsOnStock,
     .production =
         {.flag = [](TProduction order) { return CoveredFromStock(order.BedarfAllerAGausLager); }}},
    {.id = vepOrderUserDefined},
};

// Every column besides the identity and the user-defined ones is shown on some level, each
// level shows a column one way, and only order-like processes and production orders take
// texts written back.
static_assert(ColumnTableComplete(orderColumns, [](const TOrderColumn& row) {
    // Sums the showing answers over the four levels. The stop time, for instance, gets 2, one from
    // the process level and one from the line level, while the description gets 0.
    const int levels =
        row.process.Kinds() + row.order.Kinds() + row.production.Kinds() + row.line.Kinds();
    // These columns are answered in ExportProperty before the table levels are asked, so an answer
    // in their rows would never be reached there.
    const bool shownElsewhere = IdentityColumnOf(row.id) || row.id == vepOrderUserDefined;
    // The comparison works in both directions: an ordinary column without any answer fails to
    // compile, and so does an identity or user-defined column that has one. Writes on the process
    // or line level are rejected because SetProperty looks only at the other two.
    return shownElsewhere == (levels == 0) && row.process.Kinds() <= 1 && row.order.Kinds() <= 1 &&
           row.production.Kinds() <= 1 && row.line.Kinds() <= 1 && !row.process.write &&
           !row.line.write;
}));

// Calls answer(level, entity) with the most special level of the process that shows the
// column; the empty result when none does.
template <class Answer>
auto VisitAnswer(const TOrderColumn& row, const TviewerDataProzessKeinAG& process, Answer answer)
    -> decltype(answer(row.process, process)) {
    // Production orders and lines are order-like too, so they must be tested before the order
    // level or their special answers would never be used. A level without a showing answer is
    // passed over: the number of a production order finds only a write on the order level and is
    // answered by the process level.
    if (const TviewerDataAuftrag* production = process.AsProductionOrder();
        production && row.production.Kinds())
        return answer(row.production, *production);
    // A line's stop time is answered here, while that of a production order, which has no entry of
    // its own, continues to the process level.
    if (const TviewerDataKundenAuftrag* line = process.AsCustomerOrderLine();
        line && row.line.Kinds())
        return answer(row.line, *line);
    // Purchases enter the search here, and so do production orders and lines whose own level is
    // silent.
    if (const TviewerDataAuftragBase* order = process.AsOrderLike(); order && row.order.Kinds())
        return answer(row.order, *order);
    // The process itself is passed without a cast, since this level applies to whatever object was
    // given.
    if (row.process.Kinds())
        return answer(row.process, process);
    // Takes the return type of the callback: an empty text for ExportProperty, no value for
    // ColumnValue and ColumnInstant.
    return {};
}

// The callers treat null as an unknown column and check for it before using the row.
const TOrderColumn* OrderColumnRow(TviewerExportPropertyOrder property) {
    return ColumnTableRow(orderColumns, property);
}

} // namespace

// --- Columns of every process that is not an operation -------------------------------------

QString
TviewerDataProzessKeinAG::ExportProperty(const TviewerExportColGeneric& exportSetting,
                                         const TviewerPropertyFormat& propertyFormat) const {
    // A setting that yields no order column leaves column null, and row then stays null as well.
    // The single check on row below therefore also protects the later uses of column.
    const auto* column = ColumnOf<TOrderColumnSetting>(exportSetting);
    const TOrderColumn* row = column ? OrderColumnRow(column->columnProperty) : nullptr;
    if (!row)
        return QString();
    // The key, asked for in every line of the exports, first.
    if (const auto identity = IdentityColumnOf(column->columnProperty))
        return IdentityText(*identity);
    // The user-defined value is looked up with the original setting, not with the converted
    // column. Processes that are not order-like show nothing.
    if (column->columnProperty == vepOrderUserDefined)
        return IsOrderLike() ? ExportAdditionalProperty(exportSetting, propertyFormat) : QString();
    // Built only after the identity and user-defined columns have returned, as neither uses it.
    const TColumnFormat format(*column, propertyFormat);
    return VisitAnswer(*row, *this, [&](const auto& answer, const auto& entity) {
        // The callback is generic because each level has a different entity type; answer and
        // entity always come from the same level and so fit together.
        return ColumnAnswerText(answer, entity, format, propertyFormat);
    });
}

std::optional<TColumnValue>
TviewerDataProzessKeinAG::ColumnValue(TviewerExportPropertyOrder property) const {
    // Identity and user-defined columns do have a row but no answer on any level, so they end
    // without a value here, although ExportProperty shows a text for them.
    const TOrderColumn* row = OrderColumnRow(property);
    if (!row)
        return std::nullopt;
    // Picks the level by the same search as ExportProperty, so value and text of a table column
    // come from the same answer.
    return VisitAnswer(*row, *this, [](const auto& answer, const auto& entity) {
        return ColumnAnswerValue(answer, entity);
    });
}

std::optional<TDateTime>
TviewerDataProzessKeinAG::ColumnInstant(TviewerExportPropertyOrder property) const {
    // Meant for columns that are declared as an instant; showing a time isn't enough. The old stop
    // time is declared as a text and gives no value here.
    const TOrderColumn* row = OrderColumnRow(property);
    if (!row)
        return std::nullopt;
    return VisitAnswer(*row, *this, [](const auto& answer, const auto& entity) {
        // The most special showing level decides, even if it has no instant. The stop time of a
        // customer-order line is answered by the line's text, so the result is empty and the
        // instant on the process level isn't tried.
        return answer.instant ? std::optional<TDateTime>(answer.instant(entity)) : std::nullopt;
    });
}

// --- Columns of order-like processes ---------------------------------------------------------

void TviewerDataAuftragBase::SetProperty(const QString& setValue,
                                         const TviewerExportColOrder& setProperty) {
    // Unknown columns and columns without a writer are ignored silently; the caller gets no sign
    // that nothing was stored.
    const TOrderColumn* row = OrderColumnRow(setProperty.columnProperty);
    if (!row)
        return;
    // Selection goes by the presence of a write, not by Kinds() as in VisitAnswer. A production
    // order prefers its own writer and otherwise uses the order-like one. Setting the planned
    // start on a customer-order line does nothing, as only production orders have a writer for it.
    if (TviewerDataAuftrag* production = AsProductionOrder(); production && row->production.write)
        row->production.write(*production, setValue);
    else if (row->order.write)
        row->order.write(*this, setValue);
}

// Lets the user change the manual part of the priority and returns true only if the stored total
// has changed. The automatic part is taken off before the dialog and added again afterwards, so
// the user never sees or edits it.
bool TviewerDataAuftragBase::EditPrio() {
    QString prioText =
        FloatToGeneralText(prioZuschlag - autoPrioZuschlag, FormatSettings().DecimalSeparator);
    // A false result from the dialog leaves the order untouched; otherwise prioText is read again
    // below as the user's entry.
    if (!DataDialogs().EditOrderPrio(originalID, Nummer, prioText))
        return false;
    // With a total of 15 and an automatic part of 5 the dialog starts at "10"; entering 12 gives a
    // new total of 17.
    const double entered = NumberFromText(prioText) + autoPrioZuschlag;
    // Confirming without a change counts as no edit, so a caller can rely on true meaning that
    // there is something new to act on.
    if (entered == prioZuschlag)
        return false;
    prioZuschlag = entered;
    return true;
}

// --- Texts of production orders --------------------------------------------------------------

QString
TviewerDataAuftrag::GenerateFreeOrderText(const TviewerFileTextfieldExport& columns,
                                          const TviewerPropertyFormat& propertyFormat) const {
    // Builds one "headline=value" entry per configured column, in the configured order, and takes
    // the values from ExportProperty, so the text agrees with what the exports show.
    QStringList entries;
    entries.reserve(columns.Count());
    for (int index = 0; index < columns.Count(); ++index) {
        const TviewerExportColFile& column = columns.Items(index);
        // An empty value still yields its entry, as in "Lot=", so the number and position of the
        // entries depend only on the configuration.
        entries.append(column.headLine + u'=' + ExportProperty(column, propertyFormat));
    }
    // The separator stands only between entries: none follows the last one, and a configuration
    // without columns gives an empty text.
    return entries.join(columns.columnSeparator);
}

// Works on a copy because QString::replace changes the string in place; the template stays usable
// for the next order. A placeholder may occur several times, as each replace covers all its
// occurrences.
QString TviewerDataAuftrag::ReplacePrintOrderHeadline(const QString& aTemplate) const {
    QString headline = aTemplate;
    headline.replace(QStringLiteral("%anr"), Nummer)
        .replace(QStringLiteral("%aname"), name)
        .replace(QStringLiteral("%asname"), kurzname);
    // Dates and times are filled in last, on the text that already contains the order's number and
    // names.
    return ReplaceDateTimePlaceholders(headline);
}

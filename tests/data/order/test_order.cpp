// Order-like processes and production orders: their columns read and written back, the
// priority dialog, stock movements for order chaining, the export checks, the ERP calls and
// the debug dump of the operations.

#include "data/base/dataColumnFormat.h"
#include "data/erpCallSettings.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrderRecords.h"
#include "data/order/dataStock.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "foundation/exceptions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/text/formatSettings.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/recordingERPClient.h"
#include "support/scriptedDialogs.h"
#include "support/serviceBinding.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <QFileInfo>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;
using enum TviewerExportPropertyOrder;

namespace {

// A column with nothing but its property set, so that the tests read and write through the
// defaults of all other column settings.
struct OrderColumn : TviewerExportColOrder {
    explicit OrderColumn(TviewerExportPropertyOrder property) { columnProperty = property; }
};

// "," decimals and the decimals of the settings the test bound.
TviewerPropertyFormat DecimalComma() {
    // The separator is set explicitly, so the expected texts do not depend on the locale of the
    // machine that runs the tests.
    TFormatSettings numberFormat;
    numberFormat.DecimalSeparator = u',';
    // Config is read at each call. A test has to keep its PlanFixture or TestSettings alive while
    // it reads columns, and a change to the decimals counts from the next read on.
    return TviewerPropertyFormat::FromSettings(*Config, numberFormat);
}

QString PropertyValueText(const TviewerDataAdditionalProperty& process,
                          TviewerExportPropertyOrder property) {
    return process.ExportProperty(OrderColumn(property), DecimalComma());
}

} // namespace

// --- Columns --------------------------------------------------------------------------------

TEST(OrderColumns, EachClassLevelAnswersItsOwnColumnsAndHandsTheRestDown) {
    PlanFixture plan;
    plan.settings.config.DecimalPlacesGeneric = 2;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    TviewerDataUmlagerung transfer;
    // The casts give the list one element type, as an order and a purchase are different classes.
    // Both then carry the same values, so differing texts come from the class and not from the
    // data.
    for (TviewerDataAuftragBase* process : {static_cast<TviewerDataAuftragBase*>(&order),
                                            static_cast<TviewerDataAuftragBase*>(&purchase)}) {
        // The manual column shows the total surcharge less the automatic part: 7.5 - 2 = 5.5. The
        // purchase has the same numbers, yet leaves that column empty.
        process->prioZuschlag = 7.5;
        process->autoPrioZuschlag = 2;
        process->CallOrder = true;
        process->arbeitsInhalt = 1.25;
        process->offeneMenge = 10;
        process->gedeckteMenge = 8;
    }
    // Only the order has scrap, so its open amount reads 10 - 1.5 = 8.5 and its possible amount 8
    // - 1.5 = 6.5, while the purchase shows 10 and 8 unchanged.
    order.Ausschussmenge = 1.5;
    // The client column counts from one: index 2 is shown as 3, and the purchase, whose index is
    // not set here, shows 1.
    order.mandantIdx = 2;
    transfer.mandantIdx = 2;

    // One property with the text expected from each of the two classes. An empty text means that
    // no level of that class answers the column.
    struct Case {
        TviewerExportPropertyOrder property;
        const char* order;
        const char* purchase;
    };
    const Case cases[] = {
        {vepOrderManualPrio, "5,5", ""},
        {vepOrderAutoPrio, "2", "2"},
        {vepOrderIsCallOrder, "1", ""},
        {vepOrderWorkload, "1,25", ""},
        // The production order's scrap comes off; its answer wins over the base's.
        {vepOrderNetOpenAmount, "8,50", "10,00"},
        {vepOrderPossibleAmount, "6,50", "8,00"},
        {vepOrderMandant, "3", "1"},
        {vepOrderOriginalID, "A1", "B1"},
        // Without operations there is no delay; a purchase has none at all.
        {vepOrderDelay, "0,00", ""},
        {vepOrderEarliestExeReason, "-", ""},
        {vepOrderCustomerName, "", ""},
    };
    for (const Case& c : cases) {
        // The name of the property goes into the failure message, since the loop would otherwise
        // not tell which row went wrong.
        const QString name = EnumName(c.property);
        EXPECT_EQ(PropertyValueText(order, c.property), QString::fromUtf8(c.order))
            << name.toStdString();
        EXPECT_EQ(PropertyValueText(purchase, c.property), QString::fromUtf8(c.purchase))
            << name.toStdString();
    }
    // A process that is not order-like knows only the columns of every process.
    EXPECT_EQ(PropertyValueText(transfer, vepOrderMandant), "3");
    EXPECT_EQ(PropertyValueText(transfer, vepOrderDeliveryDate), "");
    // A column of another catalogue names nothing of an order.
    TviewerExportColAG agColumn;
    // The order is handed a column type of the operations. It must answer with an empty text and
    // not take the number of the foreign property for one of its own.
    agColumn.columnProperty = TviewerExportPropertyAG::vepAGoriginalID;
    EXPECT_EQ(order.ExportProperty(agColumn, DecimalComma()), "");
}

// The typed values that the filter and the exports read: instants, flags and plain texts of
// the level that shows the column, none for a text that depends on the column's modes or for a
// column the kind does not show.
TEST(OrderColumns, TypedValuesComeFromTheLevelThatShowsTheColumn) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    TviewerDataUmlagerung transfer;
    order.Liefertermin = 45000;
    order.SetStopIst(45002);
    // The column shows the opposite of this flag: unconfirmed customer orders make the order's
    // "confirmed" value false. The customer line below answers from its own confirmed field
    // instead.
    order.customerOrdersUnconfirmed = true;
    order.Nummer = QStringLiteral("N-1");
    // The end is set on purpose. The missing instant expected below then comes from the way a line
    // shows this column, not from an unknown time.
    line.SetStopIst(45003);
    line.confirmed = true;

    EXPECT_EQ(order.ColumnInstant(vepOrderDeliveryDate), 45000);
    EXPECT_EQ(order.ColumnInstant(vepOrderStopTime), 45002);
    EXPECT_EQ(transfer.ColumnInstant(vepOrderDeliveryDate), std::nullopt);
    // A line shows its actual end, empty until known, as a text of its own.
    EXPECT_EQ(line.ColumnInstant(vepOrderStopTime), std::nullopt);
    EXPECT_EQ(order.ColumnValue(vepOrderIsConfirmed), TColumnValue(false));
    EXPECT_EQ(line.ColumnValue(vepOrderIsConfirmed), TColumnValue(true));
    EXPECT_EQ(purchase.ColumnValue(vepOrderIsConfirmed), std::nullopt);
    EXPECT_EQ(order.ColumnValue(vepOrderNr), TColumnValue(QStringLiteral("N-1")));
    // The priority is shown as a text that depends on the format, so no typed value is offered,
    // although the same column can be read as text.
    EXPECT_EQ(order.ColumnValue(vepOrderManualPrio), std::nullopt);
}

TEST(OrderColumns, IdentityColumnsOfTheOrderAndOfItsLinkedRecords) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    // An order without name, item, customer or status. Reading every column of the table from it
    // as well proves that a missing link gives an empty text.
    TviewerDataAuftrag& bare = plan.build.Order("A2");
    order.name = QStringLiteral("Welle");
    order.kurzname = QStringLiteral("W");
    TviewerDataArtikel& item = plan.build.Item("I1");
    item.name = QStringLiteral("Blech");
    item.kurzname = QStringLiteral("BL");
    TviewerDataDepartment department;
    department.name = QStringLiteral("Dreherei");
    item.Abteilung = &department;
    TviewerDataKunde customer;
    customer.name = QStringLiteral("Meier");
    customer.kurzname = QStringLiteral("ME");
    TviewerDataAuftragsstatus status;
    status.originalID = QStringLiteral("S1");
    status.name = QStringLiteral("offen");
    status.kurzname = QStringLiteral("o");
    order.Artikel = &item;
    order.Kunde = &customer;
    order.Status = &status;
    // This column shows the numeric ID of the record. The key "A1" belongs to vepOrderOriginalID.
    EXPECT_EQ(PropertyValueText(order, vepOrderID), QString::number(order.ID));

    struct Case {
        TviewerExportPropertyOrder property;
        const char* text;
    };
    const Case cases[] = {
        {vepOrderDescription, "Welle"},       {vepOrderShortDescription, "W"},
        {vepOrderArticleName, "Blech"},       {vepOrderArticleShortName, "BL"},
        {vepOrderArticleDepName, "Dreherei"}, {vepOrderCustomerName, "Meier"},
        {vepOrderCustomerShortName, "ME"},    {vepOrderStatusID, "S1"},
        {vepOrderStatusName, "offen"},        {vepOrderStatusShortName, "o"},
    };
    for (const Case& c : cases) {
        const std::string name = EnumName(c.property).toStdString();
        EXPECT_EQ(PropertyValueText(order, c.property), QString::fromUtf8(c.text)) << name;
        EXPECT_EQ(PropertyValueText(bare, c.property), "") << name << ": no name, no linked record";
    }
}

TEST(OrderColumns, DelayPrimaryMarkAndLatestSupplyOfAProductionOrder) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& first = plan.build.Operation("A1-10", order, {&m1});
    TviewerDataAG& last = plan.build.Operation("A1-20", order, {&m1});
    // The later end decides the delay: 46002.5 - 46001 gives 1.5 days. The first operation ends a
    // day before the delivery date and must neither set nor reduce the result.
    first.SetStopIst(46000);
    last.SetStopIst(46002.5);
    order.Liefertermin = 46001;
    EXPECT_EQ(PropertyValueText(order, vepOrderDelay), "1,50");

    // The base's primary mark asks the network (no consumer: primary); the order's own
    // mark wins.
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    EXPECT_EQ(PropertyValueText(purchase, vepOrderIsPrimary), "1");
    EXPECT_EQ(PropertyValueText(order, vepOrderIsPrimary), "0");

    TviewerDataArtikel& item = plan.build.Item("I1");
    item.name = QStringLiteral("Blech");
    purchase.Artikel = &item;
    // The member pointer selects which of the rarely used fields is set. The latest supply may be
    // any process, so the columns have to cope with a purchase, an operation and none at all.
    order.SetProcessSeldom(&TviewerDataProzessSeldom::spaetesterFesterProzess, &purchase);
    EXPECT_EQ(PropertyValueText(order, vepOrderLatestSupplyID), "B1");
    EXPECT_EQ(PropertyValueText(order, vepOrderLatestSupplyArticleName), "Blech");
    order.SetProcessSeldom(&TviewerDataProzessSeldom::spaetesterFesterProzess, &first);
    EXPECT_EQ(PropertyValueText(order, vepOrderLatestSupplyArticleName), "")
        << "an operation has no item";
    // Clearing the link with a null pointer must empty the column again.
    order.SetProcessSeldom(&TviewerDataProzessSeldom::spaetesterFesterProzess, nullptr);
    EXPECT_EQ(PropertyValueText(order, vepOrderLatestSupply), "");
}

TEST(OrderColumns, DemandCoverageListsEveryOwner) {
    PlanFixture plan;
    plan.settings.config.DecimalPlacesGeneric = 1;
    TviewerDataAuftrag& upper1 = plan.build.Order("U1");
    TviewerDataKundenAuftrag& upper2 = plan.build.CustomerOrder("K1");
    TviewerDataAuftrag& supplier = plan.build.Order("S1");
    // The same supplier covers two consumers of different kinds, an order and a customer line. The
    // text lists them in the order in which the links were made.
    plan.build.Supply(upper1, supplier, 2);
    plan.build.Supply(upper2, supplier, 3.25);
    // With one decimal, 3.25 becomes 3,3. The number is exact in binary, so this is a true half
    // that is rounded up.
    EXPECT_EQ(PropertyValueText(supplier, vepOrderDemandCoverage), "U1: 2,0 * K1: 3,3");
}

TEST(OrderColumns, EarliestStartReasonsHaveATextEach) {
    // The bound settings are enough here: the order stands alone, without a plan, and
    // DecimalComma() only needs the configuration.
    TestSettings settings;
    TviewerDataAuftrag order;
    using enum TviewerEarliestExeReason;
    const std::pair<TviewerEarliestExeReason, const char*> cases[] = {
        {veeSupply, "Bestellung"},
        {veeAutoCalcFV, "verzögerte Freigabe für FV"},
        {veeAutoCalcSync, "automatische Berechnung aus Auftragssynchronisation"},
        {veeOrderProposal, "Bestellvorschlag"},
        {veeManualSet, "manuell gesetzter frühester Startzeitpunkt"},
    };
    for (const auto& [reason, text] : cases) {
        order.fruehesterStartGrund = reason;
        EXPECT_EQ(PropertyValueText(order, vepOrderEarliestExeReason), QString::fromUtf8(text));
    }
    // For these reasons the wording is left open. They only have to give some text, so that no
    // reason is shown as an empty cell.
    for (TviewerEarliestExeReason reason :
         {veeManualSetUpper, veeMilestone, veeAutoCalcOrderWithSuborders}) {
        order.fruehesterStartGrund = reason;
        EXPECT_FALSE(PropertyValueText(order, vepOrderEarliestExeReason).isEmpty());
    }
}

// --- Writing columns back ----------------------------------------------------------------

TEST(OrderSetProperty, FixAcceptsAnyTextButZero) {
    TestSettings settings;
    TviewerDataAuftrag order;
    // Only the text "0" clears the flag. An empty text and even "no" set it, so callers cannot use
    // an empty cell to release an order.
    const std::pair<const char*, bool> cases[] = {
        {"0", false}, {"no", true}, {"1", true}, {"", true}};
    for (const auto& [text, fixed] : cases) {
        // The flag starts at the opposite of the expected value, so a write that does nothing
        // fails in each row.
        order.fixiert = !fixed;
        order.SetProperty(QString::fromUtf8(text), OrderColumn(vepOrderFix));
        EXPECT_EQ(order.fixiert, fixed) << text;
    }
}

TEST(OrderSetProperty, WritesTheWholeSurchargeDatesAndOnlyExistingCustomers) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    order.autoPrioZuschlag = 2;
    // Writing stores the number as the total surcharge. The automatic part of 2 is not added, so
    // 4.5 stays 4.5, although reading the same column subtracts that part.
    order.SetProperty(QStringLiteral("4.5"), OrderColumn(vepOrderManualPrio));
    EXPECT_DOUBLE_EQ(order.prioZuschlag, 4.5);

    order.SetProperty(QStringLiteral("24.12.2024 13:30"), OrderColumn(vepOrderPlannedStartTime));
    EXPECT_DOUBLE_EQ(order.StartSoll(), EncodeDate(2024, 12, 24) + EncodeTime(13, 30, 0));
    // Day comes before month and a year of two digits falls into this century: "1.2.25" is 1
    // February 2025.
    order.SetProperty(QStringLiteral("1.2.25"), OrderColumn(vepOrderDeliveryDate));
    EXPECT_DOUBLE_EQ(order.Liefertermin, EncodeDate(2025, 2, 1));

    order.SetProperty(QStringLiteral("Meier"), OrderColumn(vepOrderCustomerName)); // no customer
    TviewerDataKunde customer;
    order.Kunde = &customer;
    // The first write above finds no customer and passes without effect. With a customer linked,
    // the same write changes the name in the customer record itself, so it shows wherever that
    // record is used.
    order.SetProperty(QStringLiteral("Meier"), OrderColumn(vepOrderCustomerName));
    EXPECT_EQ(customer.name, "Meier");

    // This column writes to Nummer, the same field that vepOrderNr reads.
    order.SetProperty(QStringLiteral("B-7"), OrderColumn(vepOrderBANr));
    EXPECT_EQ(order.Nummer, "B-7");
}

TEST(OrderSetProperty, TextsThatDoNotConvertRaiseAndChangeNothing) {
    TestSettings settings;
    TviewerDataAuftrag order;
    // Known start values for the two fields the rows try to write. All rows work on the same
    // order, so the checks after the loop catch a change made by any of them before it raised.
    order.menge = 3;
    order.StartIst = 45000;
    const std::pair<TviewerExportPropertyOrder, const char*> cases[] = {
        {vepOrderAmount, "drei"},          {vepOrderAmount, "1,5"},
        {vepOrderStartTime, "31.02.2024"}, {vepOrderStartTime, "24.12.2024 25:00"},
        {vepOrderStartTime, "2024-12-24"}, {vepOrderStartTime, ""},
    };
    // The rows cover words, a decimal comma, a day that does not exist, an hour beyond 23, a date
    // in ISO order and an empty text. None of them may be replaced by a default.
    for (const auto& [property, text] : cases)
        EXPECT_THROW(order.SetProperty(QString::fromUtf8(text), OrderColumn(property)),
                     EConvertError)
            << text;
    EXPECT_EQ(order.menge, 3);
    EXPECT_EQ(order.StartIst, 45000);
}

TEST(OrderEditPrio, TheDialogEditsTheManualPartOnly) {
    class PrioDialog final : public TviewerDataDialogs {
    public:
        bool EditOrderPrio(const QString& orderID, const QString& orderNr,
                           QString& prioText) override {
            // prioText works in both directions: on entry it holds the number offered to the user,
            // on return the answer. It is recorded before it is overwritten.
            shown = orderID + u'/' + orderNr + u'/' + prioText;
            prioText = answer;
            return ok;
        }
        QString shown;
        QString answer;
        bool ok = true;

    private:
        // Binds this object as the dialogs of the program for as long as it lives. As the last
        // member it is built after the answers it may be asked for, and released before them.
        ServiceBinding<TviewerDataDialogs, BindDataDialogs> binding_{this};
    };
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    order.Nummer = QStringLiteral("100");
    order.prioZuschlag = 5;
    order.autoPrioZuschlag = 1.5;
    PrioDialog dialog;
    dialog.answer = QStringLiteral("10");
    EXPECT_TRUE(order.EditPrio());
    // The dialog is offered the manual part only, 5 - 1.5 = 3.5, written with a decimal point.
    EXPECT_EQ(dialog.shown, "A1/100/3.5");
    // The automatic part is added back to the answer: 10 + 1.5 = 11.5. Opening the dialog again
    // offers 10, so answering 10 once more is no change and returns false.
    EXPECT_DOUBLE_EQ(order.prioZuschlag, 11.5);
    EXPECT_FALSE(order.EditPrio()) << "OK with the same number changes nothing";

    dialog.ok = false;
    EXPECT_FALSE(order.EditPrio());
    EXPECT_DOUBLE_EQ(order.prioZuschlag, 11.5);
    dialog.ok = true;
    dialog.answer = QStringLiteral("zehn");
    // A text that is no number raises after the user has confirmed, and the surcharge keeps its
    // last value.
    EXPECT_THROW(order.EditPrio(), EConvertError);
    EXPECT_DOUBLE_EQ(order.prioZuschlag, 11.5);
}

// --- Texts -----------------------------------------------------------------------------------

TEST(OrderTexts, FreeOrderTextAndPrintHeadline) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    order.Nummer = QStringLiteral("4711");
    order.name = QStringLiteral("Welle");
    order.kurzname = QStringLiteral("W");
    order.fixiert = true;
    // A reference to the column list inside the bound configuration. It is cleared first so that
    // only the two columns added below appear in the text.
    TviewerFileTextfieldExport& freeText = *plan.settings.config.exportFreeOrder;
    freeText.Clear();
    freeText.columnSeparator = QStringLiteral("$");
    freeText.AddFromString(QStringLiteral("columnProperty:vepOrderFix;headline:fix"));
    freeText.AddFromString(QStringLiteral("columnProperty:vepOrderNr;headline:Nr"));
    // Each column gives headline, equals sign and value, and the separator stands between columns
    // only, not at the end.
    EXPECT_EQ(order.GenerateFreeOrderText(freeText, DecimalComma()), "fix=1$Nr=4711");

    // Placeholders are replaced by number, name and short name. They are case-sensitive, so %ANR
    // stays in the text as it is.
    EXPECT_EQ(order.ReplacePrintOrderHeadline(QStringLiteral("%anr %aname (%asname) %ANR")),
              "4711 Welle (W) %ANR");
}

// --- Stock movements -----------------------------------------------------------------------

class OrderStockTest : public testing::Test {
protected:
    // The item is linked to the order, but product.StueckListe is left to the tests, since whether
    // a bill of materials exists decides if components are issued.
    OrderStockTest() {
        order.Artikel = &product;
        order.offeneMenge = 10;
        order.Ausschussmenge = 1;
        // Planned end, start and delivery date all differ, so the time found in a movement tells
        // which of the three was taken.
        order.StopSoll = 46010;
        order.StartIst = 46005;
        order.Liefertermin = 46012;
        order.SetOrderSeldom(&TviewerDataAuftragSeldom::chargenID, QStringLiteral("CH1"));
        // Quantities per piece: 2 of steel without a batch, 0.5 of paint from batch P7. One
        // component thus tests the plain ledger and the other the ledger with batches.
        bill.UnterArtikel.Add(
            std::make_unique<TviewerDataStLSubElem>(TviewerDataStLSubElem{&steel, 2, {}}));
        bill.UnterArtikel.Add(std::make_unique<TviewerDataStLSubElem>(
            TviewerDataStLSubElem{&paint, 0.5, QStringLiteral("P7")}));
        bill.OberArtikel = &product; // the item forgets the bill before the bill goes
    }

    // The plan comes first because the references below are initialised through its builder. The
    // bill comes last, so it is destroyed while the item it points to still exists.
    PlanFixture plan;
    TviewerDataArtikel& product = plan.build.Item("PROD");
    TviewerDataArtikel& steel = plan.build.Item("STEEL");
    TviewerDataArtikel& paint = plan.build.Item("PAINT");
    TviewerDataLager& productStock = plan.build.StockLedger(product);
    TviewerDataLager& steelStock = plan.build.StockLedger(steel);
    TviewerDataLager& paintStock = plan.build.StockLedger(paint);
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataStLElem bill;
};

TEST_F(OrderStockTest, AProductionOrderReceivesItsItemAndIssuesItsComponents) {
    product.StueckListe = &bill;
    // The operation is what makes the start usable as the time of need. Together with the switch
    // turned off below it moves the issues away from the delivery date.
    plan.build.Operation("A1-10", order, {&plan.build.Resource("M1")});
    plan.settings.config.Std30BedarfLiefertermin = false;
    order.ErstelleLagerZuAbgang(plan.settings.config);

    ASSERT_EQ(productStock.Zugaenge.Count(), 1);
    const TviewerDataZuAbgang& receipt = *productStock.Zugaenge[0];
    EXPECT_EQ(receipt.Auftrag, &order);
    // The receipt is the open quantity less scrap, 10 - 1 = 9.
    EXPECT_EQ(receipt.Menge, 9);
    EXPECT_EQ(receipt.offeneMenge, 9);
    // The receipt is dated to the planned end, not to the delivery date of 46012.
    EXPECT_EQ(receipt.Zeit, 46010);
    // The batch set on the order opens a batch in the ledger, and the batch refers to the same
    // movement object as the ledger, not to a second one.
    ASSERT_EQ(productStock.Chargen.Count(), 1);
    EXPECT_THAT(productStock.Chargen[0]->Zugaenge, ElementsAre(&receipt));

    ASSERT_EQ(steelStock.Abgaenge.Count(), 1);
    // Components are needed for scrapped pieces too, so the factor is the full 10 and not 9: 10 *
    // 2 = 20 of steel, and 10 * 0.5 = 5 of paint.
    EXPECT_EQ(steelStock.Abgaenge[0]->Menge, 20);
    EXPECT_EQ(steelStock.Abgaenge[0]->Zeit, 46005) << "the start, as the order has operations";
    EXPECT_TRUE(steelStock.Chargen.IsEmpty());
    ASSERT_EQ(paintStock.Abgaenge.Count(), 1);
    EXPECT_EQ(paintStock.Abgaenge[0]->Menge, 5);
    ASSERT_EQ(paintStock.Chargen.Count(), 1);
    EXPECT_EQ(paintStock.Chargen[0]->chargenID, "P7");
    EXPECT_THAT(paintStock.Chargen[0]->Abgaenge, ElementsAre(paintStock.Abgaenge[0]));
}

// Both conditions for the delivery date hold here, so steel is due at 46012 instead of the start
// at 46005.
TEST_F(OrderStockTest, IssuesAreNeededAtTheDeliveryDateWhenConfiguredOrWithoutOperations) {
    product.StueckListe = &bill;
    order.ErstelleLagerZuAbgang(
        plan.settings.config); // Std30BedarfLiefertermin by default, and no operations
    ASSERT_EQ(steelStock.Abgaenge.Count(), 1);
    EXPECT_EQ(steelStock.Abgaenge[0]->Zeit, 46012);
}

TEST_F(OrderStockTest, ABAOrderUsesOnlyItsOwnBillOfMaterials) {
    product.StueckListe = &bill;
    // For a BA order the bill of the item must not be used, even though it is linked. Only the
    // issues are dropped; the receipt of the product is still booked.
    order.istBA = true;
    order.ErstelleLagerZuAbgang(plan.settings.config);
    EXPECT_EQ(productStock.Zugaenge.Count(), 1);
    EXPECT_TRUE(steelStock.Abgaenge.IsEmpty());
    EXPECT_TRUE(paintStock.Abgaenge.IsEmpty());
}

TEST_F(OrderStockTest, PurchasesReceiveCustomerLinesIssueAndNoItemOnlyWarns) {
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    // The same call and the same data for both kinds; the class alone decides the direction. The
    // purchase adds to the stock, and the customer line takes from it at its delivery date.
    for (TviewerDataAuftragBase* process : {static_cast<TviewerDataAuftragBase*>(&purchase),
                                            static_cast<TviewerDataAuftragBase*>(&line)}) {
        process->Artikel = &steel;
        process->menge = 4;
        process->Liefertermin = 46020;
        process->ErstelleLagerZuAbgang(plan.settings.config);
    }
    ASSERT_EQ(steelStock.Zugaenge.Count(), 1);
    EXPECT_EQ(steelStock.Zugaenge[0]->Auftrag, &purchase);
    EXPECT_EQ(steelStock.Zugaenge[0]->offeneMenge, 4);
    ASSERT_EQ(steelStock.Abgaenge.Count(), 1);
    EXPECT_EQ(steelStock.Abgaenge[0]->Auftrag, &line);
    EXPECT_EQ(steelStock.Abgaenge[0]->Zeit, 46020);

    // The capture has to exist before the call, as it can only collect warnings raised during its
    // life. Without an item there is no ledger to book to, so the order warns and goes on without
    // an exception.
    WarningCapture warnings;
    order.Artikel = nullptr;
    order.ErstelleLagerZuAbgang(plan.settings.config);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcLager,
                                    {QStringLiteral("Dem Auftrag A1 ist kein Artikel")}));
    EXPECT_EQ(productStock.Zugaenge.Count(), 0);
}

// The exact-quantity matching asks for the last movement of a quantity among movements sorted
// by quantity: equal quantities stand together, and an amount between two runs has none.
TEST(StockMovements, LatestOfAnAmountIsTheLastOfItsRun) {
    const auto moveOf = [](double amount) {
        TviewerDataZuAbgang move;
        move.Menge = amount;
        return move;
    };
    // The movements are named variables because the list below holds only their addresses.
    TviewerDataZuAbgang small = moveOf(2), firstFive = moveOf(5), secondFive = moveOf(5),
                        large = moveOf(9);
    // Ascending order by quantity is a condition of the search; the function is given the list as
    // it stands.
    const QList<TviewerDataZuAbgang*> byAmount{&small, &firstFive, &secondFive, &large};
    // 5 occurs at positions 1 and 2 and must give 2, the last of the run. The amounts 1, 4.5 and
    // 10 lie before, between and after the existing ones and give -1.
    const struct {
        double amount;
        qsizetype index;
    } cases[] = {{2, 0}, {5, 2}, {9, 3}, {1, -1}, {4.5, -1}, {10, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GetLatestIDbyAmount(byAmount, c.amount), c.index) << c.amount;
    EXPECT_EQ(GetLatestIDbyAmount({}, 5), -1);
}

// --- Export checks -------------------------------------------------------------------------

TEST(OrderFileExport, RightsKeysQuantitySelectionAndTheReleaseHorizon) {
    const TDateTime today = 46000.5;
    // The horizon is counted from the current time, so the clock must stand still for the dates
    // below to keep their meaning.
    FixedClock clock(today);
    PlanFixture plan;
    plan.settings.config.exportUseFVrange = true;
    plan.settings.config.exportFVrange = 10;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    order.offeneMenge = 1;

    struct Case {
        const char* what;
        TDateTime start;
        TDateTime startAfterImport;
        bool exported;
    };
    // The horizon covers whole days: day 46000 plus 10 is day 46010, so 46010.9 is still inside
    // although it is more than ten days after 46000.5. One of the two starts inside is enough, so
    // an order moved out is still reported.
    const Case horizon[] = {
        {"starts inside", 46010.9, 46050, true},
        {"starts after the horizon", 46011, 46050, false},
        {"moved out of the horizon after the import", 46011, 46010.9, true},
    };
    for (const Case& c : horizon) {
        order.StartIst = c.start;
        order.StartIstNachEinlesen = c.startAfterImport;
        EXPECT_EQ(order.CheckDoFileExport(false, plan.settings.config), c.exported) << c.what;
    }
    // Outside the horizon; what still lets it through.
    order.StartIst = 46011;
    // Both starts now lie outside, so each exception below has to let the order through on its
    // own. Each switch is reset before the next one is tried.
    order.StartIstNachEinlesen = 46050;
    order.istBA = true;
    EXPECT_TRUE(order.CheckDoFileExport(false, plan.settings.config))
        << "a BA order ignores the horizon";
    order.istBA = false;
    order.manualEdit = true;
    EXPECT_TRUE(order.CheckDoFileExport(false, plan.settings.config));
    order.manualEdit = false;
    plan.settings.config.exportUseFVrange = false;
    EXPECT_TRUE(order.CheckDoFileExport(false, plan.settings.config));
    // The horizon is off by now, so this switch alone keeps the order out, as it has not been
    // edited by hand.
    plan.settings.config.exportAU->exportManualOnly = true;
    EXPECT_FALSE(order.CheckDoFileExport(false, plan.settings.config));
    // The first argument limits the export to selected orders.
    EXPECT_FALSE(order.CheckDoFileExport(true, plan.settings.config)) << "not selected";
    // The selection outweighs the rule for manual edits: exportManualOnly is still on and
    // manualEdit is false, yet the order goes.
    order.ExportSelect = true;
    EXPECT_TRUE(order.CheckDoFileExport(true, plan.settings.config));

    // What keeps it out whatever else holds.
    order.readFromANAGDATEN = true;
    EXPECT_FALSE(order.CheckDoFileExport(true, plan.settings.config));
    order.readFromANAGDATEN = false;
    order.userRights = TviewerUserRights::vurNone;
    EXPECT_FALSE(order.CheckDoFileExport(true, plan.settings.config));
    // Read rights are enough for the export, as the last check of this test shows; only vurNone
    // blocks it.
    order.userRights = TviewerUserRights::vurRead;
    // The switch blocks an order whose open quantity is zero. The quantity is restored afterwards,
    // and the final true shows that nothing else was holding the order back.
    plan.settings.config.exportOpenQuantityGreater0 = true;
    order.offeneMenge = 0;
    EXPECT_FALSE(order.CheckDoFileExport(true, plan.settings.config));
    order.offeneMenge = 1;
    EXPECT_TRUE(order.CheckDoFileExport(true, plan.settings.config));
}

TEST(OrderFileExport, AnOrderHasOperationsForTheExportWhenOneOfThemGoes) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    // Without operations the answer is false, as there is none that could go.
    EXPECT_FALSE(order.CheckHasAGfileExport(false, plan.settings.config));
    TviewerDataAG& first = plan.build.Operation("A1-10", order, {&m1});
    TviewerDataAG& second = plan.build.Operation("A1-20", order, {&m1});
    // Both operations stand on the resource they were imported with, so with the minimum
    // difference in use there is no change to report.
    first.importedResource = &m1;
    second.importedResource = &m1;
    plan.settings.config.exportUseMinDiff = true;
    EXPECT_FALSE(order.CheckHasAGfileExport(false, plan.settings.config));
    // One operation edited by hand is enough for the whole order, even as the second in the list.
    second.manualEdit = true;
    EXPECT_TRUE(order.CheckHasAGfileExport(false, plan.settings.config));
}

// --- ERP -------------------------------------------------------------------------------------

class OrderERPTest : public testing::Test {
protected:
    OrderERPTest() { plan.settings.config.ERPtype = TviewerERPType::erpNavision; }

    // Builds an order with the given key, sends it to the ERP and returns only the calls of that
    // order, since the record is cleared first. Client index 1 appears as "mandant:1" before a
    // classic form.
    QStringList CallFor(const QString& key, bool isProject = false,
                        TviewerOrderType type = TviewerOrderType::votOrder) {
        TviewerDataAuftrag& order = plan.build.Order(key);
        order.isProject = isProject;
        order.jobOrderType = type;
        order.mandantIdx = 1;
        erp.calls.clear();
        order.CallERP(false, Erp());
        return erp.calls;
    }
    // Read from the configuration at the time of the call, so switches set between two CallFor()
    // calls take effect for the second.
    TviewerERPCallSettings Erp() const {
        return TviewerERPCallSettings::FromSettings(plan.settings.config, {});
    }

    PlanFixture plan;
    RecordingERPClient erp;
};

TEST_F(OrderERPTest, ClassicFormsByStatusJobKindOrTheConfiguredForm) {
    EXPECT_THAT(CallFor("2__A100__10000"),
                ElementsAre("mandant:1", "classic:99000829:1,2=2,A100:"));
    EXPECT_THAT(CallFor("JSH__7", true, TviewerOrderType::votJobStructureHead),
                ElementsAre("mandant:1", "classic:5130121:3=7:"));
    EXPECT_THAT(CallFor("J__8", true, TviewerOrderType::votJob),
                ElementsAre("mandant:1", "classic:88:1=8:"));
    {
        // The inner scope ends the capture before the next call, so the one warning counted
        // belongs to the order with status 0.
        WarningCapture warnings;
        EXPECT_THAT(CallFor("0__A1__1"), IsEmpty()) << "a simulated order has no form";
        EXPECT_EQ(warnings.list.Count(), 1);
    }
    // A configured form replaces the choice by status. Status 0, which had no form a moment ago,
    // now opens form 50000 with the same two filter fields.
    plan.settings.config.navisionUseAlternativeOrderForm = true;
    plan.settings.config.navisionAlternativeOrderFormNo = QStringLiteral("50000");
    EXPECT_THAT(CallFor("0__A2__1"), ElementsAre("mandant:1", "classic:50000:1,2=0,A2:"));
}

TEST_F(OrderERPTest, ThePageOfTheRecordAndNoPageWithoutARecord) {
    // Both switches are needed for the page. The client has no template here, so the filters are
    // built with the field names of the program, and status 3 is written as Released.
    plan.settings.config.navisionUseWS = true;
    plan.settings.config.navisionUseRTC = true;
    EXPECT_THAT(CallFor("3__A100__10000"),
                ElementsAre("key:5406:-1", "rtc:5406:Status=CONST(Released),FA-Nr.=CONST(A100),"
                                           "Zeilennr.=CONST(10000)"));
    EXPECT_THAT(CallFor("JSL__9", true, TviewerOrderType::votJobStructure),
                ElementsAre("key:5130116:-1", "rtc:5130116:Lfd. Nr.=CONST(9)"));
    WarningCapture warnings;
    // A fourth key part fits no record. The call stops before the web service is asked, so not
    // even a "key" entry is recorded.
    EXPECT_THAT(CallFor("3__A100__10000__x"), IsEmpty());
}

TEST_F(OrderERPTest, AnOrderMadeByTheProgramOnlyExplains) {
    ScriptedDialogs dialogs;
    // The answer must be queued before CallERP(), which shows the message and waits for it.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    TviewerDataAuftrag& order = plan.build.Order("A1");
    order.Simulationsprozess = true;
    // NAV is configured by the fixture, so the empty list of calls is due to the simulation flag
    // alone. The user gets one message as an explanation.
    order.CallERP(false, Erp());
    EXPECT_THAT(erp.calls, IsEmpty());
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(u"Dies ist ein Simulationsauftrag."));
}

// --- Debug dump ------------------------------------------------------------------------------

TEST(OrderDebugFile, RunningOperationsFirstInAFileThatStaysInItsFolder) {
    PlanFixture plan;
    TempFolder folder;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    // The key contains a way up, slashes and a colon. In the file name each slash and colon
    // becomes "_" and another "_" stands before the leading dots, so the file cannot land in the
    // parent folder.
    TviewerDataAuftrag& order = plan.build.Order("../A1/x:y");
    // The operations are created in the reverse of the expected output, so a dump in list order
    // would fail.
    TviewerDataAG& later = plan.build.Operation("AG-1", order, {&m1});
    TviewerDataAG& earlier = plan.build.Operation("AG-2", order, {});
    TviewerDataAG& running = plan.build.Operation("AG-3", order, {&m1});
    later.StartIst = EncodeDate(2024, 3, 5);
    earlier.StartIst = EncodeDate(2024, 3, 4);
    earlier.t_r = 0.25;
    earlier.t_e = 1.5;
    running.StartIst = EncodeDate(2024, 3, 6);
    // A clock-in time marks the operation as running. It comes first although its start, 6 March,
    // is the latest; the other two follow by start, 4 March before 5 March.
    running.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, EncodeDate(2024, 3, 1));

    const QString path = order.DebugFileExport(folder.Path());
    EXPECT_EQ(path, folder.FilePath(QStringLiteral("_.._A1_x_y.OrderAG")));
    // Only the name of the returned path is used, and the file is read from the temporary folder.
    // That works only if it was really written there.
    const QStringList lines = QString::fromUtf8(folder.ReadFile(QFileInfo(path).fileName()))
                                  .split(u'\n', Qt::SkipEmptyParts);
    // The header and one line for each of the three operations.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "ID#Ressource ID#Start#Stop#Start Wartezeit#t_r#t_e");
    EXPECT_TRUE(lines[1].startsWith(u"AG-3#M1#06.03.2024#"));
    // An operation without a resource shows "-" in that column, so the number of fields stays the
    // same. The times at the end of its line use a decimal point.
    EXPECT_TRUE(lines[2].startsWith(u"AG-2#-#04.03.2024#"));
    EXPECT_TRUE(lines[2].endsWith(u"#0.25#1.5"));
    EXPECT_TRUE(lines[3].startsWith(u"AG-1#M1#"));
}

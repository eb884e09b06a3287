// The order, customer-order, material, purchase and transfer files in both text forms: which
// entities they write, the records the ERP side relies on, and the files left out.
#include "exchange/export/exportFormat.h"
#include "exchange/export/orderFiles.h"
#include "exchange/export/purchaseFile.h"
#include "foundation/properties/columnSpec.h"
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <QFile>
#include <gmock/gmock.h>
#include <utility>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using enum TviewerExportPropertyOrder;

using TOrderColumns = std::initializer_list<std::pair<TviewerExportPropertyOrder, const char*>>;

// Order columns with time stamps and the headlines given.
std::unique_ptr<TviewerFileExport> OrderColumns(TOrderColumns columns) {
    auto list = std::make_unique<TviewerFileExport>();
    for (const auto& [property, headline] : columns) {
        auto column = std::make_unique<TviewerExportColOrder>();
        column->columnProperty = property;
        column->headLine = QString::fromUtf8(headline);
        // The list takes over the column, so the pointer must not be used after this.
        list->Add(std::move(column));
    }
    return list;
}

// Order A1 runs on Monday from 06:00 to 18:00, work order BA1 on Tuesday from 06:00 to 18:30.
// Tests adjust the plan or the settings first and then run a writer, which reads both afresh on
// each call.
class OrderFilesTest : public ::testing::Test {
protected:
    OrderFilesTest() {
        settings.exportSales = OrderColumns({{vepOrderOriginalID, "id"}, {vepOrderStopTime, "t"}});
        order.menge = order.offeneMenge = 5;
        order.StartIst = At(0, 6);
        order.SetStopIst(At(0, 18));
        // Appears as "fix|0" in the batch block of A1.
        order.erpFix = false;
        workOrder.istBA = true;
        workOrder.Nummer = QStringLiteral("4711");
        workOrder.menge = workOrder.offeneMenge = 5;
        workOrder.StartIst = At(1, 6);
        // The odd half hour makes the minutes visible: 18:30 is written as 183000.
        workOrder.SetStopIst(At(1, 18) + EncodeTime(0, 30, 0));
    }

    void UseBatchForm() { settings.exportTextFormat = TviewerExportTextFormat::vetEDP; }

    // Runs a writer on the file "OUT" of the folder; the file's lines, none when there is none.
    template <class Writer> QStringList Written(Writer writer, bool selectionOnly = false) {
        TviewerExportContext context(plan.data, settings, selectionOnly);
        writer(context, folder.FilePath(QStringLiteral("OUT")));
        // The flag belongs to the context, which ends with this call, so it is copied out for the
        // test to check.
        freeOrderTooLong = context.FreeOrderTooLong;
        // The guard collects what was cleaned while the writer ran, so it is asked only afterwards
        // and warns once for the whole file.
        context.fieldGuard.WarnIfCleaned();
        return QString::fromUtf8(folder.ReadFile(QStringLiteral("OUT")))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The order file with the columns key, start, stop and customer name.
    QStringList OrderFile(bool selectionOnly = false) {
        const auto columns = OrderColumns({{vepOrderOriginalID, "id"},
                                           {vepOrderStartTime, "start"},
                                           {vepOrderStopTime, "stop"},
                                           {vepOrderCustomerName, "kunde"}});
        // ExportAuOut needs the columns as a third argument, which the lambda supplies. Holding
        // them by reference is enough because the writer has finished before Written returns.
        return Written(
            [&columns](TviewerExportContext& context, const QString& fileName) {
                ExportAuOut(context, fileName, *columns);
            },
            selectionOnly);
    }
    // A purchase ending at that time.
    TviewerDataBestellung& Purchase(const QString& key, TDateTime end) {
        TviewerDataBestellung& purchase = plan.build.Purchase(key);
        purchase.SetStopIst(end);
        return purchase;
    }

    // The plan must be declared before the settings and orders below, which are references into it
    // and are initialized in the order of declaration.
    PlanFixture plan;
    TConfig& settings = plan.settings.config;
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAuftrag& workOrder = plan.build.Order(QStringLiteral("BA1"));
    TempFolder folder;
    // The release range is counted from this time, Monday 00:00, so the tests do not depend on the
    // day they run.
    FixedClock clock{At(0, 0)};
    bool freeOrderTooLong = false;
};

// --- Order file -------------------------------------------------------------------------------

TEST_F(OrderFilesTest, TableLinesGetTheFreeTextColumnFromInterfaceVersion321On) {
    struct Version {
        int major, minor;
        bool freeTextColumn;
    };
    // The cases sit on both sides of the limit, 3.20 and 3.21. Version 4.0 shows that the minor
    // number counts only within the same major one, as 0 is below 21.
    for (const Version version :
         {Version{3, 20, false}, Version{3, 21, true}, Version{4, 0, true}}) {
        plan.data.versionMajor = version.major;
        plan.data.versionMinor = version.minor;
        const QString free = version.freeTextColumn ? QStringLiteral("#") : QString();
        // Each field is followed by "#", so the empty customer name gives the second "#" in a row.
        // The free text is empty too and adds just one more.
        EXPECT_THAT(OrderFile(), ElementsAre("A1#20240108060000#20240108180000##" + free,
                                             "BA1#20240109060000#20240109183000##" + free))
            << version.major << '.' << version.minor;
    }
}

TEST_F(OrderFilesTest, BatchBlocksFixOnlyOrdersThatAreNoWorkOrdersAndAddWorkOrderFields) {
    UseBatchForm();
    // Both settings are needed for the extra block of the work order: the switch turns it on and
    // exportBA names its columns.
    settings.exportEDPwriteToBA = true;
    settings.exportBA = OrderColumns({{vepOrderStopTime, "yende"}});

    EXPECT_THAT(OrderFile(),
                ElementsAre("EDI|1|UPDATE||REF|A1|", "SFV|1|A1|fixterm|1|", "SFV|1|A1|id|A1|",
                            "SFV|1|A1|start|20240108060000|", "SFV|1|A1|stop|20240108180000|",
                            "SFV|1|A1|kunde||", "SFV|1|A1|fix|0", "COM|1|",
                            // the work order: no "fix"
                            "EDI|1|UPDATE||REF|BA1|", "SFV|1|BA1|fixterm|1|", "SFV|1|BA1|id|BA1|",
                            "SFV|1|BA1|start|20240109060000|", "SFV|1|BA1|stop|20240109183000|",
                            "SFV|1|BA1|kunde||", "COM|1|",
                            // its fields by number
                            "EDI|1|UPDATE|9:1|NUMSW|4711|", "SFV|1||yende|20240109183000|",
                            "COM|1|"));
}

TEST_F(OrderFilesTest, OnlyTheStopTimeIsWrittenEarlierBySubtractedMinutes) {
    settings.exportSubtractOrderStopTime = true;
    settings.exportSubtractOrderStopTimeMinutes = 90;
    workOrder.ExportSelect = true;

    // 18:30 less 90 minutes is 17:00, while the start stays at 06:00. A1 is missing because only
    // BA1 is selected.
    EXPECT_THAT(OrderFile(true), ElementsAre("BA1#20240109060000#20240109170000##"));
}

TEST_F(OrderFilesTest, AFreeOrderTextLongerThanTheFieldIsCut) {
    settings.exportUseFreeOrdertext = true;
    settings.exportFreeOrder->Clear();
    auto column = std::make_unique<TviewerExportColOrder>();
    column->columnProperty = vepOrderDescription;
    column->headLine = QStringLiteral("t");
    settings.exportFreeOrder->Add(std::move(column));
    order.name = QString(2498, u'x'); // with "t=" just the 2500 characters of the field
    // With "t=" this makes 2501 characters, one too many, so the last "y" is cut and 2498 remain.
    workOrder.name = QString(2499, u'y');

    const QStringList lines = OrderFile();

    ASSERT_EQ(lines.size(), 2);
    // Sections count from 0: key, start, stop and customer name come first, so the free text is
    // number 4.
    EXPECT_EQ(lines[0].section(u'#', 4, 4), "t=" + order.name);
    EXPECT_EQ(lines[1].section(u'#', 4, 4), "t=" + QString(2498, u'y'));
    EXPECT_TRUE(freeOrderTooLong);
}

TEST_F(OrderFilesTest, ASeparatorInAValueBecomesABlankWithOneWarning) {
    WarningCapture warnings;
    TviewerDataKunde& customer = plan.build.Customer(QStringLiteral("K1"));
    customer.name = QStringLiteral("Meier#Söhne");
    // Both orders share the customer, so two values are cleaned and yet only one warning may
    // appear.
    order.Kunde = workOrder.Kunde = &customer;

    const QStringList lines = OrderFile();

    // A "#" kept in the name would split it in two and shift the fields after it.
    EXPECT_EQ(lines.value(0), "A1#20240108060000#20240108180000#Meier Söhne#");
    EXPECT_EQ(warnings.list.Count(), 1);
}

// --- Customer-order file ----------------------------------------------------------------------

// Head H1 with C1 (supplied, end Wednesday noon) and C2 (no actual end); a head without key,
// number KA-7, with C3 (supplied, and below it the production order A1); head H3 with C4 (no
// actual end).
class CustomerOrderFileTest : public OrderFilesTest {
protected:
    CustomerOrderFileTest() {
        plan.build.Supply(c1, Purchase(QStringLiteral("B1"), At(2, 12)));
        plan.build.Supply(c3, Purchase(QStringLiteral("B3"), At(3, 12)));
        // A1 ends on Monday, before the purchase B3 on Thursday noon. The end expected for C3 is
        // therefore the later one, 20240111120000.
        plan.build.Supply(c3, order);
        plan.build.CustomerOrderHead(QStringLiteral("H1"), {&c1, &c2});
        // Without a key the batch form has to address this head by its number.
        plan.build.CustomerOrderHead(QString(), {&c3}).nummer = QStringLiteral("KA-7");
        plan.build.CustomerOrderHead(QStringLiteral("H3"), {&c4});
    }
    QStringList CustomerOrderFile(bool selectionOnly = false) {
        return Written(ExportKdOut, selectionOnly);
    }

    // The base class is built first, so the plan already exists when these references are set, and
    // they are ready for the constructor's body.
    TviewerDataKundenAuftrag& c1 = plan.build.CustomerOrder(QStringLiteral("C1"));
    TviewerDataKundenAuftrag& c2 = plan.build.CustomerOrder(QStringLiteral("C2"));
    TviewerDataKundenAuftrag& c3 = plan.build.CustomerOrder(QStringLiteral("C3"));
    TviewerDataKundenAuftrag& c4 = plan.build.CustomerOrder(QStringLiteral("C4"));
};

TEST_F(CustomerOrderFileTest, TableLinesOfTheLinesWithAnActualEnd) {
    // C2 and C4 have nothing supplying them, hence no actual end and no line.
    EXPECT_THAT(CustomerOrderFile(), ElementsAre("C1#20240110120000#", "C3#20240111120000#"));
}

TEST_F(CustomerOrderFileTest, BatchBlocksByHeadKeyOrNumberAndNoneForAHeadWithoutRecords) {
    UseBatchForm();
    // H1 is addressed by its key through REF, the head without key by its number through NUMSW. C2
    // leaves no trace in the block of H1, and H3, whose only line is C4, gets no block at all.
    EXPECT_THAT(CustomerOrderFile(),
                ElementsAre("EDI|1|UPDATE||REF|H1|", "SFV|1|C1|id|C1|",
                            "SFV|1|C1|t|20240110120000|", "COM|1|", "EDI|1|UPDATE|3:1|NUMSW|KA-7|",
                            "SFV|1|C3|id|C3|", "SFV|1|C3|t|20240111120000|", "COM|1|"));
}

TEST_F(CustomerOrderFileTest, ALineTakesPartWhenAnOrderBelowItIsSelected) {
    // Only the production order is flagged, not C3 itself; C1 has just a purchase below it and
    // stays out.
    order.ExportSelect = true;
    EXPECT_THAT(CustomerOrderFile(true), ElementsAre("C3#20240111120000#"));
}

TEST_F(CustomerOrderFileTest, NoFileWhenNoLineIsWritten) {
    EXPECT_THAT(CustomerOrderFile(true), IsEmpty());
    EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("OUT"))));
}

// --- Material file --------------------------------------------------------------------------

// Operations of A1 and of the work order BA1 on Monday and Tuesday 06:00, each needing
// material: A1-10 the reservations R1, one without key and one the ERP keeps, BA1-10 R4.
class MaterialFileTest : public OrderFilesTest {
protected:
    MaterialFileTest() {
        TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
        TviewerDataAG& first = plan.build.Operation(QStringLiteral("A1-10"), order, {&machine});
        first.StartIst = At(0, 6);
        Requirement(first, QStringLiteral("R1"));
        Requirement(first, QString());
        // This reservation has a key, so its absence from the file can only come from
        // allowWriteBack.
        Requirement(first, QStringLiteral("R3"))->allowWriteBack = false;
        TviewerDataAG& second =
            plan.build.Operation(QStringLiteral("BA1-10"), workOrder, {&machine});
        second.StartIst = At(1, 6);
        Requirement(second, QStringLiteral("R4"));
        // The tests export selected orders only, so without these flags the file would have no
        // records.
        order.ExportSelect = workOrder.ExportSelect = true;
    }
    TviewerDataBedarf* Requirement(TviewerDataAG& operation, const QString& key) {
        return operation.CreateRequirementObject(&item, 1, key, QString(), QString());
    }

    TviewerDataArtikel& item = plan.build.Item(QStringLiteral("I1"));
};

TEST_F(MaterialFileTest, TheTimeEveryReservationWithKeyIsNeededAt) {
    // The time written is the start of the operation that needs the material: Monday 06:00 for R1,
    // Tuesday 06:00 for R4.
    EXPECT_THAT(Written(ExportMatOut, true),
                ElementsAre("R1#20240108060000#", "R4#20240109060000#"));
    // The fixed columns have no field names.
    UseBatchForm();
    // The empty field name leaves two bars in a row, as in "SFV|1|R1||R1|".
    EXPECT_THAT(Written(ExportMatOut, true),
                ElementsAre("EDI|1|UPDATE||REF|R1|", "SFV|1|R1||R1|", "SFV|1|R1||20240108060000|",
                            "COM|1|", "EDI|1|UPDATE||REF|R4|", "SFV|1|R4||R4|",
                            "SFV|1|R4||20240109060000|", "COM|1|"));
}

// Proposals far ahead wait for a later export; work orders are always written.
TEST_F(MaterialFileTest, OrdersBeyondTheReleaseRangeAndUnselectedOrdersAreLeftOut) {
    settings.exportUseFVrange = true;
    // The range is in days from the fixed clock: a start on day 31 lies beyond it, one on day 30
    // is still inside.
    settings.exportFVrange = 30;
    for (TviewerDataAuftrag* farAhead : {&order, &workOrder})
        farAhead->StartIst = farAhead->StartIstNachEinlesen = At(31, 0);
    // The range looks at the order's start, but the time written is still that of the operation,
    // so R4 keeps Tuesday 06:00 although its order was moved to day 31.
    EXPECT_THAT(Written(ExportMatOut, true), ElementsAre("R4#20240109060000#"));

    // StartIst stays on day 31, so it is the start kept from the import that decides whether the
    // order is in range.
    order.StartIstNachEinlesen = At(30, 0); // within the range at the import
    workOrder.ExportSelect = false;
    EXPECT_THAT(Written(ExportMatOut, true), ElementsAre("R1#20240108060000#"));
}

// --- Purchase and transfer files --------------------------------------------------------------

TEST_F(OrderFilesTest, PurchasesOfSubcontractedOperationsAreWrittenWhateverTheirStatus) {
    Purchase(QStringLiteral("B1"), At(2, 12));
    // The same status as L1 below, but without a subcontracted operation: B2 is left out and L1 is
    // written.
    Purchase(QStringLiteral("B2"), At(2, 12)).Beschaffungsstatus = 1;
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAGLohnfertigung& subcontracted =
        plan.build.SubcontractOperation(QStringLiteral("A1-10"), order, {&machine});
    TviewerDataBestellung& ordered =
        plan.build.SubcontractPurchase(QStringLiteral("L1"), subcontracted);
    ordered.Beschaffungsstatus = 1;
    ordered.SetStopIst(At(3, 0));
    // Gives the 1 in the last field of L1, where B1 has 0.
    ordered.roughPlanningDone = true;
    TviewerDataAGLohnfertigung& readOnly =
        plan.build.SubcontractOperation(QStringLiteral("A1-20"), order, {&machine});
    // The write right of the operation decides for its purchase: L2 is left out.
    readOnly.userRights = TviewerUserRights::vurRead;
    plan.build.SubcontractPurchase(QStringLiteral("L2"), readOnly);

    EXPECT_THAT(Written(ExportPurchases),
                ElementsAre("B1#20240110120000#0#", "L1#20240111000000#1#"));
}

TEST_F(OrderFilesTest, TransfersInBothForms) {
    TviewerDataUmlagerung& transfer = plan.build.Transfer(QStringLiteral("U1"));
    transfer.StartIst = At(1, 8);
    transfer.SetStopIst(At(1, 10));
    EXPECT_THAT(Written(ExportTransfers), ElementsAre("U1#20240109080000#20240109100000#0#"));

    UseBatchForm();
    // Start and end go into psterm and pterm, the same two times as in the table line above.
    EXPECT_THAT(Written(ExportTransfers),
                ElementsAre("EDI|1|UPDATE||REF|U1|", "SFV|1|U1|fixterm|1|",
                            "SFV|1|U1|psterm|20240109080000|", "SFV|1|U1|pterm|20240109100000|",
                            "SFV|1|U1|yvorlixfrei|0|", "SFV|1|U1|fix|1|", "COM|1|"));
}

TEST_F(OrderFilesTest, NoTransferFileWithoutTransfersToWrite) {
    plan.build.Transfer(QStringLiteral("U1"));
    // The transfer exists but is not selected, so there is nothing to write and no file may be
    // made.
    EXPECT_THAT(Written(ExportTransfers, true), IsEmpty());
    EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("OUT"))));
}

TEST_F(OrderFilesTest, ATransferFileThatCannotBeWrittenIsReportedAndTheExportGoesOn) {
    plan.build.Transfer(QStringLiteral("U1"));
    ScriptedDialogs dialogs;
    // The answer has to be ready before the export runs, because the error box is shown during the
    // call.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    LogLineCapture log;
    // The folder "missing" is never created, which makes opening the file fail.
    const QString fileName = folder.FilePath(QStringLiteral("missing/UMLAGEROUT"));

    // The context is built here because Written always uses the file OUT, which can be written.
    TviewerExportContext context(plan.data, settings, false);
    EXPECT_NO_THROW(ExportTransfers(context, fileName));

    const QString message =
        QStringLiteral("Die Umlagerungen konnten nicht in die Datei %1 exportiert werden.")
            .arg(fileName);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, message);
    // The same text must reach both the user's box and the log.
    EXPECT_TRUE(log.HasLine({message}));
}

} // namespace

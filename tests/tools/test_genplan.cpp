#include "exchange/import/files/importFiles.h"
#include "exchange/import/standard/importStandard.h"
#include "exchange/import/standard/links/orderLinks.h"
#include "exchange/import/standard/mappers/orderMappers.h"
#include "exchange/import/standard/mappers/purchaseMappers.h"
#include "exchange/import/standard/mappers/stdRecordMappers.h"
#include "exchangeFiles.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "planBuilder.h"
#include "samplePlan.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using enum TviewerImportQuery;

// The files that carry a head line of column names.
const QSet<QString> filesWithHeadLine{"KDSTAMM",        "ARTSTAMM",
                                      "AGSTAMM",        "ABTLSTAMM",
                                      "RSDATEN",        "FMSTAMM",
                                      "AUDATEN",        "AGDATEN",
                                      "AGDATEN.C",      "KDAUFTRAEGE",
                                      "SIMAUFTRAEGE",   "BESCHAFFUNGEN",
                                      "BESTELLUNGEN.C", "BESCHAFFUNGSVORSCHLAEGE"};

// A generated plan written to a folder of its own, read back as the reader cuts its lines.
class GeneratedPlan {
public:
    GeneratedPlan(int operations, std::uint64_t seed, TGenFileForms forms = {})
        : plan(BuildPlan(TGenPlanSize::FromOperations(operations), seed)),
          files(WriteExchangeFiles(plan, folder.Path(), forms)) {}

    QString Timestamp() const { return DateTimeToTimestamp(plan.timestamp); }
    // The file of a base name ("AGDATEN", "AGDATEN.C", "INIT") for the plan's time stamp; the
    // current orders' file has none.
    QString Name(const QString& base) const {
        return base.endsWith(u".AKTUELL") ? base : base + u'.' + Timestamp();
    }
    QByteArray Bytes(const QString& base) const { return folder.ReadFile(Name(base)); }
    // The lines of a file, each cut into its fields, with the empty text after the last "#"
    // checked and dropped.
    QList<QStringList> Lines(const QString& base) const {
        QStringList lines;
        LoadUtf8TextFile(lines, folder.FilePath(Name(base)), unboundedFileSize,
                         TLinkAtName::refuse);
        QList<QStringList> fieldLines;
        for (const QString& line : lines) {
            QStringList fields = SplitToArray(line, QStringLiteral("#"));
            EXPECT_EQ(fields.takeLast(), QString())
                << base.toStdString() << ": " << line.toStdString();
            fieldLines << fields;
        }
        return fieldLines;
    }
    QList<QStringList> Records(const QString& base) const {
        QList<QStringList> lines = Lines(base);
        if (filesWithHeadLine.contains(base) && !lines.isEmpty())
            lines.removeFirst();
        return lines;
    }
    // The records of a file by their key in the first field.
    QHash<QString, QStringList> ByKey(const QString& base) const {
        QHash<QString, QStringList> records;
        for (const QStringList& record : Records(base))
            records.insert(record.value(0), record);
        return records;
    }

    TempFolder folder;
    const TGenPlan plan;
    const std::vector<TGenWrittenFile> files;
};

TEST(GenPlan, SizesFollowFromTheOperations) {
    struct Case {
        int operations, orders, machines;
    };
    for (const Case& c : {Case{100000, 20000, 1000}, Case{1000, 200, 10}, Case{10, 2, 3},
                          Case{1, 1, 3}, Case{0, 1, 3}}) {
        const TGenPlanSize size = TGenPlanSize::FromOperations(c.operations);
        EXPECT_EQ(size.orders, c.orders) << c.operations;
        EXPECT_EQ(size.machines, c.machines) << c.operations;
    }
}

// A plant grows by more groups of tools, not by larger ones: each tool is in one group, and no
// group holds more than a machine group does.
TEST(GenPlan, ToolGroupsKeepTheirSizeAsThePlantGrows) {
    const TGenPlan plan = BuildPlan(TGenPlanSize::FromOperations(50000), 1);
    QHash<QString, int> groupsOfTool;
    for (const TGenResourceGroup& group : plan.resourceGroups) {
        EXPECT_LE(group.memberKeys.size(), 8u) << group.name.toStdString();
        for (const QString& member : group.memberKeys)
            ++groupsOfTool[member];
    }
    EXPECT_EQ(groupsOfTool.size(), static_cast<qsizetype>(plan.tools.size()));
    for (auto tool = groupsOfTool.cbegin(); tool != groupsOfTool.cend(); ++tool)
        EXPECT_EQ(tool.value(), 1) << tool.key().toStdString();
}

TEST(GenPlan, SameSeedAndSizeGiveIdenticalFiles) {
    const GeneratedPlan first(300, 42);
    const GeneratedPlan second(300, 42);
    ASSERT_EQ(first.files.size(), second.files.size());
    for (std::size_t index = 0; index < first.files.size(); ++index) {
        const QString& name = first.files[index].name;
        ASSERT_EQ(name, second.files[index].name);
        EXPECT_EQ(first.folder.ReadFile(name), second.folder.ReadFile(name)) << name.toStdString();
    }
    const GeneratedPlan otherSeed(300, 43);
    EXPECT_NE(otherSeed.Lines(QStringLiteral("AGDATEN")), first.Lines(QStringLiteral("AGDATEN")));
}

// The exchange-file reader finds every file of the time stamp, takes the head lines of
// interface version AP as the INIT file says, joins the supplementary file, and delivers records
// of as many columns as their head line, the fixed ones unnamed: the mappers take those by
// position and count an order's fixed columns up to the first named one. No other file is
// written. Twenty machines, so that every kind has records; the purchases in either form.
struct ReadCase {
    TviewerImportQuery kind;
    int columns;    // -1: as many as the record has
    int firstNamed; // -1: no named column
    int records;    // -1: any number but none
};

void ExpectReaderReadsEveryFile(const GeneratedPlan& generated,
                                const std::vector<ReadCase>& cases) {
    TConfig settings;
    TviewerImportFiles reader(settings);
    ASSERT_TRUE(reader.InitImport(false, generated.folder.Path(), generated.Timestamp()));
    using enum TviewerImportFileType;
    QStringList expectedNames{generated.Name(QStringLiteral("INIT"))};
    for (const ReadCase& c : cases) {
        const std::string kind = ImportQueryName(c.kind).toStdString();
        expectedNames << QFileInfo(reader.GetFullFileName(c.kind, vftNormalFile)).fileName();
        if (c.kind == viqOperations) // with its supplementary file
            expectedNames
                << QFileInfo(reader.GetFullFileName(c.kind, vftCustomizedFile)).fileName();
        ASSERT_TRUE(reader.OpenImport(c.kind)) << kind;
        // Every line ends with "#", so the last element of a split line is empty.
        if (c.columns >= 0) {
            EXPECT_EQ(reader.Headlines.size(), c.columns + 1) << kind;
        }
        EXPECT_EQ(FirstNonEmptyIndex(reader.Headlines), c.firstNamed) << kind;
        int records = 0;
        while (reader.GetNextLine()) {
            if (c.columns >= 0) {
                ASSERT_EQ(reader.RecordTexts().size(), reader.Headlines.size()) << kind;
            }
            ++records;
        }
        reader.CloseImport();
        if (c.records >= 0) {
            EXPECT_EQ(records, c.records) << kind;
        } else {
            EXPECT_GT(records, 0) << kind;
        }
    }
    QStringList written = QDir(generated.folder.Path()).entryList(QDir::Files);
    written.sort();
    expectedNames.sort();
    EXPECT_EQ(written.join(u' ').toStdString(), expectedNames.join(u' ').toStdString());
}

TEST(GenPlan, TheExchangeFileReaderReadsEveryFile) {
    constexpr int operations = 2000;
    const TGenPlanSize size = TGenPlanSize::FromOperations(operations);
    const std::vector<ReadCase> everyForm{
        {viqCustomers, 5, -1, size.customers},
        {viqAllCustomers, 5, -1, size.customers + size.customers / 4},
        {viqItems, 8, 6, size.madeItems + size.boughtItems},
        {viqOperationMaster, 4, -1, 10},
        {viqDepartments, 4, -1, 2},
        {viqMachines, 13, 12, -1},
        {viqTools, 13, 12, size.tools},
        {viqResourceGroups, -1, -1, -1},
        {viqResourceVolumes, 5, -1, -1},
        {viqShiftsVorlix, 9, -1, 5 * (1 + 2 + 3)},
        {viqShiftResourceAssignment, 7, -1, size.machines + size.tools},
        {viqOperationsCalendar, 3, -1, -1},
        {viqCapacityAmendment, 7, -1, -1},
        {viqAlternativeResOperationOwnDB, 3, -1, -1},
        {viqSetupGroups, 2, -1, 5},
        {viqOrderStatus, 4, -1, 5},
        {viqItemProductionList, 12, -1, -1},
        {viqAltResItemProdList, 2, -1, -1},
        {viqQuotations, 5, -1, size.quotations},
        {viqQuotationOperations, 21, -1, -1},
        {viqOrders, 20, 17, size.orders},
        {viqOrdersAKTUELL, 20, -1, -1},
        {viqOrderAssignments, 4, -1, -1},
        {viqSalesOrders, 17, 15, -1},
        {viqSimOrders, 17, 15, size.forecastLines},
        {viqSalesOrderAssignments, 2, -1, -1},
        {viqRelocationOrderAssignment, 3, -1, size.transfers},
    };
    const auto with = [&everyForm](std::initializer_list<ReadCase> formCases) {
        std::vector<ReadCase> cases = everyForm;
        cases.insert(cases.end(), formCases);
        return cases;
    };
    ExpectReaderReadsEveryFile(
        GeneratedPlan(operations, 7),
        with({{viqOperations, 23, 18, size.operations},
              {viqToolOperationAlloc, 3, -1, -1},
              {viqPurchase, 20, 17, size.purchases + size.transfers},
              {viqPurchaseProposal, 20, 17, size.proposals},
              {viqPurchaseOrderAssignments, 3, -1, size.purchases + size.proposals}}));
    // The other forms: the operations in production lists of 19 fixed columns, whose material
    // rows stand for the sub-orders, purchases and transfers of the plan.
    const GeneratedPlan otherForms(
        operations, 7, {TGenPurchaseForm::PurchaseOrders, TGenOperationForm::ProductionList});
    ExpectReaderReadsEveryFile(otherForms,
                               with({{viqOrderProductionList, 23, 19, -1},
                                     {viqMaterialAllocation, 12, -1,
                                      static_cast<int>(otherForms.plan.orderLinks.size() +
                                                       otherForms.plan.purchases.size())},
                                     {viqPurchaseOrders, 12, -1, size.purchases},
                                     {viqRelocation, 8, -1, size.transfers},
                                     {viqPurchaseOrderAssignments, 3, -1, size.purchases}}));
}

// Each key that a record names belongs to a record of the file that holds such records.
// Twenty machines, so that groups have several and every kind has records.
TEST(GenPlan, EveryReferenceNamesAnExistingRecord) {
    const GeneratedPlan generated(2000, 3);
    struct Reference {
        const char* file;
        int column;
        const char* targets; // files whose first column holds the keys, separated by blanks
        bool optional;
    };
    const Reference references[] = {
        {"AGDATEN", 1, "AGSTAMM", false},
        {"AGDATEN", 2, "AUDATEN", false},
        {"AGDATEN", 3, "RSDATEN", false},
        {"AGDATEN", 18, "AGDATEN", true},
        {"AGDATEN", 19, "Pakete", true},
        {"AGDATEN", 20, "AltRes", true},
        {"AGDATEN.C", 0, "AGDATEN", false},
        {"AUDATEN", 8, "KDSTAMM", true},
        {"AUDATEN", 11, "KDAUFTRAEGE", true},
        {"AUDATEN", 12, "ARTSTAMM", false},
        {"AUDATEN", 19, "AUSTATUS", true},
        {"AUDATEN.AKTUELL", 0, "AUDATEN", false},
        {"KDSTAMM", 0, "KDSTAMM.GET", false},
        {"RSDATEN", 5, "ABTLSTAMM", true},
        {"RSDATEN", 12, "RSDATEN", true},
        {"RSGRUPPEN", 2, "FMSTAMM", false},
        {"RSVOLUMEN", 0, "RSDATEN", false},
        {"ZPMGRDATEN.VLX3", 0, "RSDATEN", false},
        {"AltRes", 1, "RSDATEN", false},
        {"ARTIKELFERTIGUNGSLISTE", 0, "ARTSTAMM", false},
        {"ARTIKELFERTIGUNGSLISTE", 2, "AGSTAMM ARTSTAMM", false},
        {"AGMGRALTSTAMM", 1, "RSDATEN", false},
        {"ANDATEN.VLX", 1, "KDSTAMM", false},
        {"ANDATEN.VLX", 3, "ARTSTAMM", false},
        {"ANAGDATEN.VLX", 1, "AGSTAMM", false},
        {"ANAGDATEN.VLX", 2, "ANDATEN.VLX", false},
        {"ANAGDATEN.VLX", 3, "RSDATEN", false},
        {"SIMAUFTRAEGE", 2, "ARTSTAMM", false},
        {"SIMAUFTRAEGE", 3, "KDSTAMM.GET", false},
        {"RZPGUELT.VLX", 0, "RSDATEN FMSTAMM", false},
        {"RZPGUELT.VLX", 1, "ZPDATEN.VLX", false},
        {"FMDATEN", 1, "FMSTAMM", false},
        {"FMDATEN", 2, "AGDATEN", false},
        {"AUFTRBEZ", 0, "AUDATEN", false},
        {"AUFTRBEZ", 1, "AUDATEN", false},
        {"AUFTRBEZ", 2, "AGDATEN", false},
        {"KDAUFTRAEGE", 2, "ARTSTAMM", false},
        {"KDAUFTRAEGE", 3, "KDSTAMM", false},
        {"KDAUFTRBEZ.C", 0, "KDAUFTRAEGE", false},
        {"KDAUFTRBEZ.C", 1, "AUDATEN", false},
        {"BESCHAFFUNGEN", 9, "ARTSTAMM", false},
        {"BESCHAFFUNGSVORSCHLAEGE", 9, "ARTSTAMM", false},
        {"BESTELLBEZ.C", 0, "AUDATEN", false},
        {"BESTELLBEZ.C", 1, "BESCHAFFUNGEN BESCHAFFUNGSVORSCHLAEGE", false},
        {"BESTELLBEZ.C", 2, "AGDATEN", false},
        {"UMLAGERBEZ", 0, "AUDATEN", false},
        {"UMLAGERBEZ", 1, "BESCHAFFUNGEN", false},
        {"UMLAGERBEZ", 2, "AGDATEN", false},
    };
    for (const Reference& reference : references) {
        QSet<QString> keys;
        for (const QString& target : QString::fromLatin1(reference.targets).split(u' '))
            for (const QStringList& record : generated.Records(target))
                keys.insert(record[0]);
        for (const QStringList& record : generated.Records(QString::fromLatin1(reference.file))) {
            const QString& key = record[reference.column];
            if (!(reference.optional && key.isEmpty())) {
                EXPECT_TRUE(keys.contains(key)) << reference.file << " column " << reference.column
                                                << ": " << key.toStdString();
            }
        }
    }
    // Operations run on machines, never on the groups above them; every machine has a group
    // above it, every group a department: the two areas.
    const QHash<QString, QStringList> resources = generated.ByKey(QStringLiteral("RSDATEN"));
    for (const QStringList& operation : generated.Records(QStringLiteral("AGDATEN")))
        EXPECT_EQ(resources[operation[3]][1], u"MA") << operation[3].toStdString();
    for (const QStringList& resource : resources) {
        const bool machine = resource[1] == u"MA";
        EXPECT_EQ(resource[12].isEmpty(), !machine) << resource[0].toStdString();
        EXPECT_EQ(resource[5].isEmpty(), machine) << resource[0].toStdString();
    }
    QStringList departments;
    for (const QStringList& department : generated.Records(QStringLiteral("ABTLSTAMM")))
        departments << department[3];
    EXPECT_EQ(departments.join(u'/').toStdString(), "Mechanische Fertigung/Oberfläche und Montage");
}

// An order's operations form one chain in file order, each beginning no earlier than its
// predecessor; a sub-order is due before the upper order's operation that it supplies.
TEST(GenPlan, OperationChainsAndSubOrdersFitTheirOrders) {
    const GeneratedPlan generated(500, 5);
    const QHash<QString, QStringList> orders = generated.ByKey(QStringLiteral("AUDATEN"));
    const QHash<QString, QStringList> operations = generated.ByKey(QStringLiteral("AGDATEN"));
    QHash<QString, QStringList> lastOfOrder;
    for (const QStringList& operation : generated.Records(QStringLiteral("AGDATEN"))) {
        const QStringList previous = lastOfOrder.value(operation[2]);
        EXPECT_EQ(operation[18], previous.value(0)) << operation[0].toStdString();
        if (!previous.isEmpty()) {
            EXPECT_LE(previous[11], operation[11]) << operation[0].toStdString();
        }
        lastOfOrder.insert(operation[2], operation);
    }
    EXPECT_EQ(lastOfOrder.size(), orders.size());

    const QList<QStringList> links = generated.Records(QStringLiteral("AUFTRBEZ"));
    ASSERT_FALSE(links.isEmpty());
    for (const QStringList& link : links) {
        const QStringList& consumer = operations[link[2]];
        EXPECT_EQ(consumer[2], link[0]) << link[2].toStdString();
        EXPECT_LT(orders[link[1]][4], consumer[11]) << link[1].toStdString();
    }
}

// The import's mappers read every order, customer order, purchase, proposal, transfer and link
// of a generated plan as they read the ERP's files: each record becomes its entity and no
// record draws a warning. (The operations are not read here: links fall back to the orders.)
TEST(GenPlan, TheMovementDataIsReadWithoutAWarning) {
    const GeneratedPlan generated(500, 11);
    const TGenPlanSize size = TGenPlanSize::FromOperations(500);
    PlanFixture plan;
    TviewerImportFiles reader(plan.settings.config);
    ASSERT_TRUE(reader.InitImport(false, generated.folder.Path(), generated.Timestamp()));
    TviewerStdRecordMappers masterData(plan.data, reader, dataFormatSettings());
    masterData.ImportStdCustomers();
    masterData.ImportStdItems();

    const WarningCapture warnings;
    ImportStdOrders(plan.data, reader, viqOrders, dataFormatSettings());
    ImportCustomerOrders(plan.data, reader, dataFormatSettings());
    ImportPurchases(plan.data, reader, dataFormatSettings());
    ImportStdOrderDependencies(plan.data, reader, viqOrderAssignments, dataFormatSettings());
    ImportStdPurchaseorderDependencies(plan.data, reader, viqPurchaseOrderAssignments,
                                       dataFormatSettings());

    EXPECT_EQ(plan.data.Auftraege->Count(), size.orders);
    EXPECT_EQ(plan.data.Kundenauftraege->Count(),
              static_cast<int>(generated.plan.customerOrderLines.size() +
                               generated.plan.simulationOrderLines.size()));
    EXPECT_EQ(plan.data.Bestellungen->Count(), size.purchases + size.proposals);
    EXPECT_EQ(plan.data.Umlagerungen->Count(), size.transfers);
    for (const TviewerDataBestellung* purchase : *plan.data.Bestellungen)
        EXPECT_FALSE(purchase->DecktBedarfList().isEmpty()) << purchase->originalID.toStdString();
    for (const TviewerMemLog& warning : warnings.list)
        ADD_FAILURE() << warning.logMessage.toStdString();
}

// The whole import reads a generated plan of every record kind without a warning, in either
// form of its purchases and its operations: each record becomes its entity.
TEST(GenPlan, TheImportReadsEveryKindWithoutAWarning) {
    constexpr int operations = 2000;
    const TGenPlanSize size = TGenPlanSize::FromOperations(operations);
    for (const TGenFileForms forms :
         {TGenFileForms{},
          TGenFileForms{TGenPurchaseForm::PurchaseOrders, TGenOperationForm::ProductionList}}) {
        const bool purchases = forms.purchases == TGenPurchaseForm::Purchases;
        SCOPED_TRACE(purchases ? "purchases, operation records"
                               : "purchase orders, production lists");
        const GeneratedPlan generated(operations, 7, forms);
        PlanFixture plan;
        const WarningCapture warnings;
        TviewerStdImport(plan.data, plan.settings.config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile,
                            generated.folder.FilePath(generated.Name(QStringLiteral("AGDATEN"))),
                            false, false);

        const TGenPlan& generatedPlan = generated.plan;
        const TviewerData& data = plan.data;
        EXPECT_EQ(data.Kunden->Count(), static_cast<int>(generatedPlan.customers.size()));
        EXPECT_EQ(data.Ressourcen->Count(),
                  static_cast<int>(generatedPlan.resources.size() + generatedPlan.tools.size() +
                                   generatedPlan.departments.size() +
                                   generatedPlan.resourceGroups.size()));
        EXPECT_EQ(data.Pakete->Count(), static_cast<int>(generatedPlan.packages.size()));
        EXPECT_EQ(data.Auftragsstati->Count(), static_cast<int>(generatedPlan.orderStates.size()));
        EXPECT_EQ(data.Auftraege->Count(), size.orders + size.quotations);
        EXPECT_EQ(data.Arbeitsgaenge->Count(),
                  size.operations + static_cast<int>(generatedPlan.quotationOperations.size()));
        EXPECT_EQ(data.Kundenauftraege->Count(),
                  static_cast<int>(generatedPlan.customerOrderLines.size() +
                                   generatedPlan.simulationOrderLines.size()));
        EXPECT_EQ(data.Bestellungen->Count(), size.purchases + (purchases ? size.proposals : 0));
        EXPECT_EQ(data.Umlagerungen->Count(), size.transfers);
        int amendments = 0;
        for (const TviewerDataRessource* resource : *data.Ressourcen)
            amendments += resource->ZuAbSchlaege.Count();
        EXPECT_GE(amendments, static_cast<int>(generatedPlan.capacityAmendments.size()));
        if (!purchases) {
            // The material allocation of the production lists links each purchase.
            for (const TviewerDataBestellung* purchase : *data.Bestellungen)
                EXPECT_FALSE(purchase->DecktBedarfList().isEmpty())
                    << purchase->originalID.toStdString();
        }
        for (const TviewerMemLog& warning : warnings.list)
            ADD_FAILURE() << warning.logMessage.toStdString();
    }
}

// The files of a plan match the files kept in a folder of the repository byte for byte, and
// the folder holds no other exchange file.
void ExpectFolderHoldsTheFiles(const QString& folder, const TempFolder& written,
                               const std::vector<TGenWrittenFile>& files) {
    const QDir kept(folder);
    QStringList expected = kept.entryList(QDir::Files);
    expected.removeAll(QStringLiteral("README.md"));
    QStringList names;
    for (const TGenWrittenFile& file : files)
        names << file.name;
    expected.sort();
    names.sort();
    ASSERT_EQ(names.join(u' ').toStdString(), expected.join(u' ').toStdString());
    for (const QString& name : names) {
        QFile file(kept.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(written.ReadFile(name), file.readAll()) << name.toStdString();
    }
}

// A tiny plan kept beside the tests, so that a change of the files' format shows in review.
// After an intended change, delete the plan's files there (not .gitattributes) and run
// genplan --operations 10 --seed 3 --out tests/tools/golden
// (seed 3 gives a tiny plan with records of most kinds; of three machines, no group has
// alternatives and there is no paint line).
TEST(GenPlan, TinyPlanMatchesTheGoldenFiles) {
    const GeneratedPlan generated(10, 3);
    ExpectFolderHoldsTheFiles(QStringLiteral(VIEWER_GENPLAN_GOLDEN_FOLDER), generated.folder,
                              generated.files);
}

// The sample plan in the repository is what the generator's sample mode writes (see the
// folder's README for how to write it again).
TEST(GenPlan, SamplePlanMatchesTheSamplesFolder) {
    const TempFolder folder;
    const std::vector<TGenWrittenFile> files = WriteExchangeFiles(BuildSamplePlan(), folder.Path());
    ExpectFolderHoldsTheFiles(QStringLiteral(VIEWER_SAMPLES_FOLDER), folder, files);
}

} // namespace

#include "foundation/dateTime.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/exceptions.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/files/systemHelpers.h"
#include "support/fixedClock.h"
#include "support/programFolderScope.h"
#include "support/raisedMessage.h"
#include "support/tempFolder.h"

#include <QDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Gives every statement of the set a text of its own, so that a test sees which ones a read
// replaced and which kept their text.
void MarkAll(const TviewerSQLs& set) {
    for (TviewerSQL* statement : set.allQueries)
        statement->SetLines({QStringLiteral("old ") + statement->fDebugFilename});
}

// --- AddWhereCondition --------------------------------------------------------------------------

struct WhereCase {
    const char* name;
    QStringList statement;
    QStringList expected;
};

TEST(AddWhereCondition, NarrowsTheOuterClause) {
    const std::vector<WhereCase> cases{
        {"no clause: appended", {"SELECT *", "FROM t"}, {"SELECT *", "FROM t", "WHERE C"}},
        {"no WHERE: before ORDER BY",
         {"SELECT *", "FROM t", "ORDER BY a"},
         {"SELECT *", "FROM t", "WHERE C", "ORDER BY a"}},
        {"WHERE last: closed at the end",
         {"SELECT *", "FROM t", "  WHERE (pol.Status<=3)"},
         {"SELECT *", "FROM t", "WHERE (C)", "     AND ((pol.Status<=3))"}},
        {"WHERE and ORDER BY: closed before ORDER BY",
         {"SELECT *", "FROM t", "WHERE a=1", "  AND b=2", "ORDER BY a"},
         {"SELECT *", "FROM t", "WHERE (C)", "     AND (a=1", "  AND b=2)", "ORDER BY a"}},
        {"the last WHERE and ORDER BY win over a sub-select's",
         {"SELECT * FROM (SELECT x FROM u", "WHERE x>0", "ORDER BY x) s", "WHERE s.x<9",
          "ORDER BY s.x"},
         {"SELECT * FROM (SELECT x FROM u", "WHERE x>0", "ORDER BY x) s", "WHERE (C)",
          "     AND (s.x<9)", "ORDER BY s.x"}},
        {"case-sensitive: a lower-case where is not a WHERE line",
         {"SELECT *", "where a=1"},
         {"SELECT *", "where a=1", "WHERE C"}},
        {"ORDER BY only before the WHERE: closed at the end",
         {"SELECT * FROM (SELECT TOP 5 x FROM u", "ORDER BY x) s", "WHERE s.x<9"},
         {"SELECT * FROM (SELECT TOP 5 x FROM u", "ORDER BY x) s", "WHERE (C)",
          "     AND (s.x<9)"}},
        {"empty statement", {}, {"WHERE C"}},
    };
    for (const WhereCase& c : cases) {
        QStringList lines = c.statement;
        AddWhereCondition(lines, QStringLiteral("C"));
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

// --- ReplaceExport ------------------------------------------------------------------------------

TEST(ReplaceExport, NavisionReplacesDatabaseThenCompanyThenDays) {
    const FixedClock clock(EncodeDate(2024, 3, 11) + EncodeTime(15, 30, 0));
    TviewerNavisionSQLs nav;
    // Each value carries the next placeholder: it is replaced only when the order is
    // "%db", "%man", "%days".
    nav.DatabaseName = QStringLiteral("Prod.DB %man");
    nav.MandantName = QStringLiteral("Firma.GmbH %days");
    nav.pastDays = 10;
    nav.Order.SetLines({QStringLiteral("SELECT * FROM [%db].dbo.[%man$Item]"),
                        QStringLiteral("WHERE d >= '%days' AND x = '%DB'")});
    QStringList sql{QStringLiteral("left over")};
    nav.Order.ReplaceExport(sql);
    EXPECT_EQ(sql,
              (QStringList{
                  "SELECT * FROM [Prod_DB Firma_GmbH 2024-03-01].dbo.[Firma_GmbH 2024-03-01$Item]",
                  "WHERE d >= '2024-03-01' AND x = '%DB'"}));
}

TEST(ReplaceExport, EachSetFillsItsOwnPlaceholders) {
    TviewerIVSSQLs ivs;
    ivs.DatabaseName = QStringLiteral("a.b");
    ivs.ViewName = QStringLiteral("v.w");
    ivs.BDEview.SetLines({QStringLiteral("%db %view %man %exportTable")});
    TviewerIVSERPSQLs erp;
    erp.DatabaseName = QStringLiteral("a.b");
    erp.ExportTable = QStringLiteral("x.y");
    erp.UpdateAG.SetLines({QStringLiteral("%db %view %man %exportTable")});
    TviewerDigizeitSQLs digizeit;
    digizeit.DatabaseName = QStringLiteral("a.b");
    digizeit.MandantName = QStringLiteral("m.n");
    digizeit.BDEquery.SetLines({QStringLiteral("%db %view %man %exportTable")});

    QStringList sql;
    ivs.BDEview.ReplaceExport(sql);
    EXPECT_EQ(sql, QStringList{"a_b v_w %man %exportTable"});
    erp.UpdateAG.ReplaceExport(sql);
    EXPECT_EQ(sql, QStringList{"a_b %view %man x_y"});
    digizeit.BDEquery.ReplaceExport(sql);
    EXPECT_EQ(sql, QStringList{"a_b %view m_n %exportTable"});
}

TEST(ReplaceExport, ReplayKeepsTheListButStillFillsTheSubclassPlaceholders) {
    TviewerDigizeitSQLs digizeit;
    digizeit.debugMode = TviewerSQLDebugMode::vsdDebugImport;
    digizeit.DatabaseName = QStringLiteral("db");
    digizeit.MandantName = QStringLiteral("m");
    digizeit.BDEquery.SetLines({QStringLiteral("statement text")});
    QStringList sql{QStringLiteral("recorded %db %man")};
    digizeit.BDEquery.ReplaceExport(sql);
    EXPECT_EQ(sql, QStringList{"recorded %db m"});
}

TEST(ReplaceExport, WithoutOwnerCopiesTheText) {
    TviewerIVSERPSQL statement(nullptr, QStringLiteral("Orders"));
    statement.SetLines({QStringLiteral("SELECT %db"), QStringLiteral("%exportTable")});
    QStringList sql;
    statement.ReplaceExport(sql);
    EXPECT_EQ(sql, statement.Lines());
}

// --- NAV set and its file -----------------------------------------------------------------------

// Section name and record file name of the NAV statements, in file order.
const std::vector<std::pair<QString, QString>> navStatements{
    {"Order", "Orders"},
    {"AG", "Operations"},
    {"Customer", "Customers"},
    {"Department", "Departments"},
    {"ResourcesWorkCenter", "ResourceWorkCenters"},
    {"ResourcesMachineCenter", "ResourceMachineCenters"},
    {"Calendar", "Calendar"},
    {"Holiday", "Holiday"},
    {"OrderDependency", "OrderDependency"},
    {"SetupCode", "SetupCode"},
    {"SalesOrders", "SalesOrders"},
    {"PurchaseProposal", "PurchaseProposal"},
    {"PurchaseOrder", "PurchaseOrders"},
    {"MachState", "MachineStatus"},
    {"MachStateChange", "MachineStatusChange"},
    {"ToolUsage", "ToolUsage"},
    {"PrioNumbers", "PrioNumbers"},
    {"Output", "Output"},
    {"ItemCategory", "ItemCategories"},
    {"Item", "Items"},
    {"CalendarEntry", "CalendarEntries"},
    {"RoutingHeader", "RoutingHeader"},
    {"BOMheader", "BOMheader"},
    {"RecipeHeader", "RecipeHeader"},
    {"AltRes", "AlternativeResources"},
    {"ByProducts", "ByProducts"},
    {"OrderStatus", "OrderStatus"},
    {"SetupMatrix", "SetupMatrix"},
    {"Stock", "Stock"},
    {"OrderComponents", "OrderComponents"},
    {"FormCombinationResource", "FormCombinationResource"},
    {"FormCombinationAlternative", "FormCombinationAltenative"},
    {"FormCombinationMachinePermission", "FormCombinationMachinePermission"},
    {"FormCombinationAlternativeMachine", "FormCombinationAlternativeMachine"},
    {"Job", "Jobs"},
    {"JobStructureHead", "JobStructureHeaders"},
    {"JobStructure", "JobStructureLines"},
    {"JobResourceGroup", "JobResourceGroup"},
    {"JobResource", "JobResource"},
    {"JobCalendarEntry", "JobCalendarEntry"},
    {"JobStatus", "JobStatus"},
    {"JobRelateFA", "JobRelateFA"},
    {"JobRelateSalesSupply", "JobRelateSalesSupply"},
    {"JobRelation", "JobRelation"},
    {"JobFAFA", "JobFAFA"},
};

TEST(NavisionSQLs, InitLeavesAllStatementsEmptyInTableOrder) {
    TviewerNavisionSQLs nav;
    MarkAll(nav);
    nav.Init();
    ASSERT_EQ(nav.allQueries.size(), navStatements.size());
    for (std::size_t i = 0; i < navStatements.size(); ++i) {
        EXPECT_EQ(nav.allQueries[i]->fDebugFilename, navStatements[i].second) << i;
        EXPECT_TRUE(nav.allQueries[i]->IsEmpty()) << i;
    }
    EXPECT_EQ(nav.configVersion, ExeFileVersion());
}

TEST(NavisionSQLs, SetAlternativeMandantSwitchesWithinTheList) {
    TviewerNavisionSQLs nav;
    nav.altMandantList.AddFromString(
        QStringLiteral("serverName:s0;databaseName:d0;mandantName:m0"));
    nav.altMandantList.AddFromString(
        QStringLiteral("serverName:s1;databaseName:d1;mandantName:m1"));
    nav.SetAlternativeMandant(1);
    EXPECT_EQ(QStringList({nav.ServerName, nav.DatabaseName, nav.MandantName}),
              QStringList({"s1", "d1", "m1"}));
    EXPECT_EQ(nav.currentAltMandant, 1);
    for (const int outside : {2, -1}) {
        nav.SetAlternativeMandant(outside);
        EXPECT_EQ(nav.ServerName, "s1") << outside;
        EXPECT_EQ(nav.currentAltMandant, 1) << outside;
    }
}

class NavisionFileTest : public testing::Test {
protected:
    void SetUp() override { MarkAll(nav); }

    // Reads a NAV file of these lines (CR LF line ends, cp1252).
    void Read(const QStringList& lines) {
        nav.ReadFromFile(folder.WriteFile(fileName, (lines.join("\r\n") + "\r\n").toLatin1()));
    }

    // The statements whose text is no longer their mark, with their new lines.
    QStringList Changed() const {
        QStringList changed;
        for (const TviewerSQL* statement : nav.allQueries)
            if (statement->Lines() != QStringList{"old " + statement->fDebugFilename})
                changed << statement->fDebugFilename + "=" + statement->Lines().join('|');
        return changed;
    }

    const QString fileName = QStringLiteral("vorlixSQL.qmf");
    TempFolder folder;
    TviewerNavisionSQLs nav;
};

TEST_F(NavisionFileTest, OneSectionChangesOneStatementAndTheVersion) {
    Read({"Version=9.8.7.6", "*++*Customer", "SELECT No_", "FROM [%db].dbo.[%man$Customer]"});
    EXPECT_EQ(Changed(), QStringList{"Customers=SELECT No_|FROM [%db].dbo.[%man$Customer]"});
    EXPECT_EQ(nav.configVersion, "9.8.7.6");
    EXPECT_EQ(nav.fConfigFilename, folder.FilePath(fileName));
}

TEST_F(NavisionFileTest, SectionRules) {
    // Item is followed at once by another header, Stock's header is the last line, the
    // unknown section's lines and the lines before the first section are passed over.
    Read({"Version=1.0", "stray line", "*++*Item", "*++*Unknown", "SELECT junk", "*++*order",
          "also junk", "*++*Calendar", "SELECT cal", "", "*++*Stock"});
    EXPECT_EQ(Changed(), QStringList({"Calendar=SELECT cal|", "Items="}));
}

TEST_F(NavisionFileTest, FirstLineIsOnlyTheVersionLine) {
    Read({"*++*Order", "SELECT o", "*++*AG", "SELECT ag"});
    EXPECT_EQ(Changed(), QStringList{"Operations=SELECT ag"});
    EXPECT_EQ(nav.configVersion, ExeFileVersion());
}

TEST_F(NavisionFileTest, MissingFileChangesNothing) {
    nav.ReadFromFile(folder.FilePath(fileName));
    EXPECT_TRUE(Changed().isEmpty());
    EXPECT_TRUE(nav.fConfigFilename.isEmpty());
}

TEST_F(NavisionFileTest, ByteOrderMarksAreHonouredAndEightBitIsWindows1252) {
    nav.ReadFromFile(folder.WriteFile(
        fileName, utf8Bom + "Version=2.0\r\n*++*Order\r\nSELECT 'Gr\xC3\xB6\xC3\x9F\x65'\r\n"));
    EXPECT_EQ(nav.configVersion, "2.0");
    EXPECT_EQ(nav.Order.Lines(), QStringList{QStringLiteral("SELECT 'Größe'")});
    nav.ReadFromFile(folder.WriteFile(fileName, "Version=3.0\n*++*AG\r\nSELECT '\x80 \xE4'"));
    EXPECT_EQ(nav.AG.Lines(), QStringList{QStringLiteral("SELECT '€ ä'")});
}

TEST_F(NavisionFileTest, UnreadableOrCorruptFileRaisesNamingTheFile) {
    const QByteArray corrupt[] = {utf8Bom + "Version=1.0\r\n*++*Order\r\n\xFF\xFE\xFD",
                                  QByteArray("Version=1.0\r\n*++*Order\r\n") + '\0' + "\x01\x02"};
    for (const QByteArray& bytes : corrupt) {
        const QString path = folder.WriteFile(fileName, bytes);
        const QString message = RaisedMessage([&] { nav.ReadFromFile(path); });
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(Changed().isEmpty());
    }
    // A folder of that name exists but cannot be read as a file.
    const QString folderPath = folder.FilePath("sub");
    QDir().mkpath(folderPath);
    EXPECT_THROW(nav.ReadFromFile(folderPath), EFileError);
}

TEST_F(NavisionFileTest, SaveWritesVersionAndAllSectionsInTableOrder) {
    for (TviewerSQL* statement : nav.allQueries)
        statement->SetLines({statement->fDebugFilename, QString()});
    nav.SaveToFile(folder.FilePath(fileName));

    QByteArray expected = "Version=" + ExeFileVersion().toLatin1() + "\r\n";
    for (const auto& [section, record] : navStatements)
        expected += "*++*" + section.toLatin1() + "\r\n" + record.toLatin1() + "\r\n\r\n";
    EXPECT_EQ(folder.ReadFile(fileName), expected);
    EXPECT_EQ(nav.fConfigFilename, folder.FilePath(fileName));

    TviewerNavisionSQLs reread;
    reread.ReadFromFile(folder.FilePath(fileName));
    for (std::size_t i = 0; i < navStatements.size(); ++i)
        EXPECT_EQ(reread.allQueries[i]->Lines(), nav.allQueries[i]->Lines()) << i;
}

TEST_F(NavisionFileTest, TextOutsideTheCodePageIsSavedAsUtf8) {
    nav.Order.SetLines({QStringLiteral("SELECT '€ ä'")});
    nav.AG.SetLines({QStringLiteral("SELECT '工厂'")});
    nav.SaveToFile(folder.FilePath(fileName));
    EXPECT_TRUE(folder.ReadFile(fileName).startsWith(utf8Bom));

    TviewerNavisionSQLs reread;
    reread.ReadFromFile(folder.FilePath(fileName));
    EXPECT_EQ(reread.Order.Lines(), nav.Order.Lines());
    EXPECT_EQ(reread.AG.Lines(), nav.AG.Lines());

    nav.AG.SetLines({QStringLiteral("SELECT '€ ä'")});
    nav.SaveToFile(folder.FilePath(fileName));
    EXPECT_TRUE(folder.ReadFile(fileName).contains("SELECT '\x80 \xE4'"));
}

// --- IVS ERP, IVS and Digizeit files ------------------------------------------------------------

TEST(IVSERPSQLs, FileRoundTripRestoresAllStatements) {
    TempFolder folder;
    const QString path = folder.FilePath("vorlixERPIVS.qmf");
    TviewerIVSERPSQLs saved;
    saved.Init();
    saved.SaveToFile(path);
    const QByteArray bytes = folder.ReadFile("vorlixERPIVS.qmf");
    EXPECT_TRUE(bytes.startsWith("*++*Order\r\nSELECT [I_ORDERID]\r\n"));
    EXPECT_TRUE(bytes.contains("ORDER BY [N_POSITION]\r\n*++*Customer\r\n"));
    EXPECT_TRUE(bytes.endsWith("*++*ExportAG\r\nSET DATEFORMAT ymd\r\n"
                               "INSERT INTO [%db].[dbo].[%exportTable]\r\n"
                               "(OPSEQUENCEID, ABASID, START, END,\r\n"
                               "MACHINEID, ABASMACHINEID, MACHINEGROUPATTERN,\r\n"
                               "TARGETTIME, SETUPTIME)\r\n"
                               "VALUES (:originalID, :erpID, :startTime, :stopTime,\r\n"
                               ":resID, :erpResID, :resGroupID,\r\n"
                               ":procTime, :setupTime)\r\n"));

    TviewerIVSERPSQLs loaded;
    loaded.ReadFromFile(path);
    ASSERT_EQ(loaded.allQueries.size(), 6u);
    for (std::size_t i = 0; i < loaded.allQueries.size(); ++i) {
        EXPECT_FALSE(loaded.allQueries[i]->IsEmpty()) << i;
        EXPECT_EQ(loaded.allQueries[i]->Lines(), saved.allQueries[i]->Lines()) << i;
    }
    loaded.SaveToFile(path);
    EXPECT_EQ(folder.ReadFile("vorlixERPIVS.qmf"), bytes);
}

// The IVS and Digizeit sets keep one statement in the same layout.
template <class TSet> class SingleStatementFileTest : public testing::Test {};
using SingleStatementSets = testing::Types<TviewerIVSSQLs, TviewerDigizeitSQLs>;
TYPED_TEST_SUITE(SingleStatementFileTest, SingleStatementSets);

const TviewerSQL& OnlyStatement(const TviewerSQLs& set) {
    return *set.allQueries.at(0);
}

TYPED_TEST(SingleStatementFileTest, RoundTripEndsWithTheTerminator) {
    TempFolder folder;
    const QString path = folder.FilePath("statement.qmf");
    TypeParam saved;
    saved.Init();
    saved.SaveToFile(path);
    const QByteArray bytes = folder.ReadFile("statement.qmf");
    EXPECT_TRUE(bytes.endsWith(OnlyStatement(saved).Lines().last().toLatin1() + "\r\n*++*\r\n"))
        << bytes.toStdString();

    TypeParam loaded;
    loaded.ReadFromFile(path);
    EXPECT_EQ(OnlyStatement(loaded).Lines(), OnlyStatement(saved).Lines());
    loaded.SaveToFile(path);
    EXPECT_EQ(folder.ReadFile("statement.qmf"), bytes);
}

TYPED_TEST(SingleStatementFileTest, ReadStopsAtTheFirstTerminator) {
    TempFolder folder;
    TypeParam set;
    set.Init();
    set.ReadFromFile(folder.WriteFile("a.qmf", "SELECT 1\r\n\r\n*++*\r\nSELECT 2\r\n"));
    EXPECT_EQ(OnlyStatement(set).Lines(), QStringList({"SELECT 1", ""}));
    set.ReadFromFile(folder.WriteFile("b.qmf", "*++*\r\n"));
    EXPECT_TRUE(OnlyStatement(set).IsEmpty());
    set.ReadFromFile(folder.FilePath("missing.qmf"));
    EXPECT_TRUE(OnlyStatement(set).IsEmpty());
}

TEST(StatementFilePath, BareNamesLieInTheProgramFolder) {
    const ProgramFolderScope programFolder(QStringLiteral("/opt/viewer"));
    EXPECT_EQ(StatementFilePath("vorlixIVS.qmf"), "/opt/viewer/vorlixIVS.qmf");
    EXPECT_EQ(StatementFilePath("conf/vorlixIVS.qmf"), "conf/vorlixIVS.qmf");
    EXPECT_EQ(StatementFilePath("C:\\conf\\vorlixIVS.qmf"), "C:\\conf\\vorlixIVS.qmf");
}

// --- NAV helpers ---------------------------------------------------------------------------------

TEST(NavDateFormulaToDays, UnitFromTheLastCharacterCode) {
    const std::vector<std::pair<QString, int>> cases{
        {QString("3") + QChar(4), 21},
        {QString("2") + QChar(7), 730},
        {QString("12") + QChar(2), 12},
        {QString("2") + QChar(5), 60},
        {QString("-1") + QChar(4), -7},
        {QString("3") + QChar(3), 0},
        {QString("3W"), 0},
        {QString("x") + QChar(4), 0},
        {QString(QChar(4)), 0},
        {QString(), 0},
    };
    for (const auto& [formula, days] : cases)
        EXPECT_EQ(NavDateFormulaToDays(formula), days) << formula.toStdString();
}

TEST(NavisionAlternateMandant, ReadsTrimmedKnownNamesOnly) {
    TviewerNavisionAlternateMandantList list;
    const TviewerNavisionAlternateMandant& entry = list.AddFromString(
        QStringLiteral(" serverName : srv:1433 ; color:red;databaseName:Prod.DB;;junk;"
                       "mandantName:  Firma A  "));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(QStringList({entry.ServerName, entry.DatabaseName, entry.MandantName}),
              QStringList({"srv:1433", "Prod.DB", "Firma A"}));
    EXPECT_EQ(entry.WriteToString(),
              "serverName:srv:1433;databaseName:Prod.DB;mandantName:Firma A");

    // ";" cannot be stored: the text after it reads as a part without a name.
    TviewerNavisionAlternateMandant cut;
    cut.MandantName = QStringLiteral("A;B");
    TviewerNavisionAlternateMandant reread;
    reread.ReadFromString(cut.WriteToString());
    EXPECT_EQ(reread.MandantName, "A");
}

} // namespace

/*
 * Checks how SQL statements are narrowed, filled with names, and kept in text files. A set owns
 * its statements and lists them in allQueries; ReplaceExport copies a statement's lines into a
 * caller's list and fills the placeholders from the owning set's names. Init restores the built-in
 * texts, while ReadFromFile replaces just the statements a file provides, so the tests first mark
 * the statements and then look for lost marks. The table navStatements is matched to allQueries by
 * index, and its order must follow that of the set and of the golden file.
 */
#include "foundation/dateTime.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/exceptions.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/files/systemHelpers.h"
#include "support/fixedClock.h"
#include "support/raisedMessage.h"
#include "support/selectList.h"
#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Gives every statement of the set a text of its own, so that a test sees which ones a read
// replaced and which kept their text.
void MarkAll(const TviewerSQLs& set) {
    // The mark contains the statement's record name, so two statements never carry the same one
    // and a text stored in the wrong statement shows up too.
    for (TviewerSQL* statement : set.allQueries)
        statement->SetLines({QStringLiteral("old ") + statement->fDebugFilename});
}

// --- AddWhereCondition --------------------------------------------------------------------------

struct WhereCase {
    // Printed when a case fails; it also states the rule that the case stands for.
    const char* name;
    QStringList statement;
    QStringList expected;
};

TEST(AddWhereCondition, NarrowsTheOuterClause) {
    // The old clause is put in brackets because AND binds tighter than OR: with an old clause "a=1
    // OR b=2", an unbracketed "C AND a=1 OR b=2" would let rows pass that violate C. The bracket
    // opens after the last line starting with WHERE and closes before the last ORDER BY, or at the
    // end if no ORDER BY follows. So "WHERE a=1", "  AND b=2" becomes "WHERE (C)", "     AND
    // (a=1", "  AND b=2)".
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
        // AddWhereCondition edits its list in place, so each case works on a copy of its constant
        // input.
        QStringList lines = c.statement;
        AddWhereCondition(lines, QStringLiteral("C"));
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

// --- ReplaceExport ------------------------------------------------------------------------------

TEST(ReplaceExport, NavisionFillsDatabaseCompanyAndDays) {
    // With the clock at 11 March and 10 past days, %days becomes 2024-03-01. The time of 15:30
    // must not show up in the result.
    const FixedClock clock(EncodeDate(2024, 3, 11) + EncodeTime(15, 30, 0));
    TviewerNavisionSQLs nav;
    // The dot comes out as an underscore: Prod.DB is filled in as Prod_DB.
    nav.DatabaseName = QStringLiteral("Prod.DB");
    // Umlauts, "&", blanks and brackets in a company name are ordinary characters and have to
    // arrive unchanged in the table name.
    nav.MandantName = QStringLiteral("Müller & Söhne GmbH (Werk 2)");
    nav.pastDays = 10;
    // Placeholders are case-sensitive, so '%DB' stays as it is, while %db is filled at both places
    // it occurs.
    nav.Order.SetLines({QStringLiteral("SELECT * FROM [%db].dbo.[%man$Item]"),
                        QStringLiteral("WHERE d >= '%days' AND x = '%DB' AND y = [%db]")});
    // The old content shows that the list is replaced and not appended to.
    QStringList sql{QStringLiteral("left over")};
    nav.Order.ReplaceExport(sql);
    EXPECT_EQ(sql, (QStringList{"SELECT * FROM [Prod_DB].dbo.[Müller & Söhne GmbH (Werk 2)$Item]",
                                "WHERE d >= '2024-03-01' AND x = '%DB' AND y = [Prod_DB]"}));
}

// Names of the settings and the command line go into the SQL text itself: one that could end
// its brackets or quotes, or start a comment or a further statement, is refused.
TEST(ReplaceExport, RefusesNamesThatCannotStandInSql) {
    const std::vector<std::pair<QString, bool>> names{
        {"CRONUS AG", true},
        {"Demo Database NAV (7-0)", true},
        {"Meier, Schulze & Co. #2", true},
        {"工厂 1", true},
        {"", true},
        {"Prod]; DROP TABLE x", false},
        {"O'Brien", false},
        {"a--b", false},
        {"a/*b", false},
        {"a\nb", false},
        {"name\n", false},
        {"x%days", false},
        {"a\"b", false},
    };
    for (const auto& [name, accepted] : names) {
        // Fresh sets for each name, so a refused one leaves nothing behind for the next.
        TviewerNavisionSQLs nav;
        nav.DatabaseName = name;
        nav.MandantName = name;
        TviewerIVSSQLs ivs;
        ivs.ViewName = name;
        TviewerIVSERPSQLs erp;
        erp.ExportTable = name;
        // Pairs each placeholder with a statement of a set that fills it. The pointers lead into
        // the local sets above and are valid for this round of the loop only.
        const std::vector<std::pair<TviewerSQL*, QString>> uses{{&nav.Customer, "%db"},
                                                                {&nav.Item, "%man"},
                                                                {&ivs.BDEview, "%view"},
                                                                {&erp.ExportAG, "%exportTable"}};
        for (const auto& [statement, placeholder] : uses) {
            statement->SetLines({"[" + placeholder + "]"});
            QStringList sql;
            // RaisedMessage gives an empty string when nothing was raised, which is how an
            // accepted name is recognised.
            const QString message = RaisedMessage([&] { statement->ReplaceExport(sql); });
            if (accepted) {
                EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            } else {
                // The user has to correct a setting, so the message must name both the rejected
                // value and the placeholder it was meant for.
                EXPECT_TRUE(message.startsWith("Der Wert \"" + name + "\" kann nicht für " +
                                               placeholder + " in die SQL-Abfragen"))
                    << message.toStdString();
            }
        }
    }
}

TEST(ReplaceExport, ChecksOnlyTheNamesTheStatementUses) {
    TviewerNavisionSQLs nav;
    // This name would be refused if it were used. The statement has no %db, so an unsuitable
    // database name does not block it.
    nav.DatabaseName = QStringLiteral("db]");
    nav.MandantName = QStringLiteral("Firma");
    nav.Customer.SetLines({QStringLiteral("SELECT * FROM [%man$Customer]")});
    QStringList sql;
    nav.Customer.ReplaceExport(sql);
    EXPECT_EQ(sql, QStringList{"SELECT * FROM [Firma$Customer]"});
}

// A placeholder that a set does not know stays in the text as it is: the IVS set leaves %man and
// %exportTable alone, the ERP set leaves %view and %man. The dots in the names show that the
// replacement by an underscore applies to each of the four placeholders.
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

    // One list serves the three calls, which works because each call replaces its content.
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
    // In this mode the caller's list already holds the statement to use, so "statement text" is
    // not copied over it.
    digizeit.debugMode = TviewerSQLDebugMode::vsdDebugImport;
    digizeit.DatabaseName = QStringLiteral("db");
    digizeit.MandantName = QStringLiteral("m");
    digizeit.BDEquery.SetLines({QStringLiteral("statement text")});
    QStringList sql{QStringLiteral("recorded %db %man")};
    digizeit.BDEquery.ReplaceExport(sql);
    // %db stays while %man is filled: the step that is skipped in this mode covers the common
    // placeholder, and the one that belongs to the Digizeit statement still runs.
    EXPECT_EQ(sql, QStringList{"recorded %db m"});
}

TEST(ReplaceExport, WithoutOwnerCopiesTheText) {
    // Without an owning set there are no names to take, so the placeholders have to survive and
    // the null owner must not be followed.
    TviewerIVSERPSQL statement(nullptr, QStringLiteral("Orders"));
    statement.SetLines({QStringLiteral("SELECT %db"), QStringLiteral("%exportTable")});
    QStringList sql;
    statement.ReplaceExport(sql);
    EXPECT_EQ(sql, statement.Lines());
}

// --- NAV set and its file -----------------------------------------------------------------------

// The NAV statements in file order: section name, record file name, the number of columns of
// the built-in statement, and the highest column position (counted from 0) that its reader
// takes by position; the reader takes the columns after it, if any, by name.
struct NavStatement {
    // The name after "*++*" in the statement file. It often differs from the record name, as with
    // AG and Operations, so the two cannot replace each other.
    QString section;
    // Compared with fDebugFilename, which the tests also use to say which statement failed.
    QString record;
    int columns;
    // May be lower than the last column. Order has 25 columns and 22 here, so positions 23 and 24
    // are the ones taken by name.
    int highestReadColumn;
};

// Row i describes allQueries[i]. A statement added to the set needs its row at the same place,
// otherwise the rows after it are compared with the wrong statements.
const std::vector<NavStatement> navStatements{
    {"Order", "Orders", 25, 22},
    {"AG", "Operations", 39, 38},
    {"Customer", "Customers", 4, 3},
    {"Department", "Departments", 2, 1},
    {"ResourcesWorkCenter", "ResourceWorkCenters", 14, 13},
    {"ResourcesMachineCenter", "ResourceMachineCenters", 11, 10},
    {"Calendar", "Calendar", 5, 4},
    {"Holiday", "Holiday", 5, 3},
    // Columns 28 and 29 (location and variant) only when a customised statement has them.
    {"OrderDependency", "OrderDependency", 28, 27},
    {"SetupCode", "SetupCode", 2, 1},
    {"SalesOrders", "SalesOrders", 11, 10},
    {"PurchaseProposal", "PurchaseProposal", 14, 12},
    {"PurchaseOrder", "PurchaseOrders", 21, 20},
    {"MachState", "MachineStatus", 3, 2},
    {"MachStateChange", "MachineStatusChange", 4, 3},
    {"ToolUsage", "ToolUsage", 6, 5},
    {"PrioNumbers", "PrioNumbers", 5, 4},
    {"Output", "Output", 12, 11},
    {"ItemCategory", "ItemCategories", 2, 1},
    {"Item", "Items", 6, 4},
    {"CalendarEntry", "CalendarEntries", 7, 6},
    // Record heads: columns 2 and 3 only when the statement has them.
    {"RoutingHeader", "RoutingHeader", 3, 1},
    {"BOMheader", "BOMheader", 4, 1},
    {"RecipeHeader", "RecipeHeader", 4, 1},
    {"AltRes", "AlternativeResources", 14, 13},
    {"ByProducts", "ByProducts", 4, 3},
    {"OrderStatus", "OrderStatus", 4, 3},
    {"SetupMatrix", "SetupMatrix", 4, 3},
    {"Stock", "Stock", 4, 3},
    {"OrderComponents", "OrderComponents", 9, 8},
    {"FormCombinationResource", "FormCombinationResource", 3, 2},
    {"FormCombinationAlternative", "FormCombinationAltenative", 7, 6},
    {"FormCombinationMachinePermission", "FormCombinationMachinePermission", 3, 2},
    {"FormCombinationAlternativeMachine", "FormCombinationAlternativeMachine", 10, 9},
    {"Job", "Jobs", 24, 22},
    {"JobStructureHead", "JobStructureHeaders", 24, 22},
    // The routing-line reader three columns further right (38 + 3) and the lead times (44-46).
    {"JobStructure", "JobStructureLines", 47, 46},
    {"JobResourceGroup", "JobResourceGroup", 2, 1},
    {"JobResource", "JobResource", 13, 10},
    {"JobCalendarEntry", "JobCalendarEntry", 7, 6},
    {"JobStatus", "JobStatus", 3, 2},
    {"JobRelateFA", "JobRelateFA", 4, 3},
    {"JobRelateSalesSupply", "JobRelateSalesSupply", 13, 12},
    {"JobRelation", "JobRelation", 9, 7},
    // Columns 10 and 11 only for supplies other than production orders, which the built-in
    // WHERE clause leaves out: the reader takes them only from a statement that selects them.
    {"JobFAFA", "JobFAFA", 10, 9},
};

// The built-in statements as the statement file holds them, without the version line.
QByteArray GoldenNavisionStatements() {
    QFile file(QStringLiteral(VIEWER_SQL_GOLDEN_FOLDER "/vorlixSQL.qmf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The first line carries the version of the program that wrote the file and would differ with
    // each new version, so the comparison starts behind its line end.
    return bytes.mid(bytes.indexOf("\r\n") + 2);
}

void ExpectBuiltInStatements(const TviewerNavisionSQLs& nav, const TviewerNavisionSQLs& builtIn,
                             const char* after) {
    // Walks the table and not the set, so it relies on both having the same length, which
    // StatementsInTableOrder checks.
    for (std::size_t i = 0; i < navStatements.size(); ++i)
        EXPECT_EQ(nav.allQueries[i]->Lines(), builtIn.allQueries[i]->Lines())
            << after << ": " << navStatements[i].section.toStdString();
}

TEST(NavisionSQLs, StatementsInTableOrder) {
    TviewerNavisionSQLs nav;
    // An ASSERT, because the loop below indexes both lists with the same number.
    ASSERT_EQ(nav.allQueries.size(), navStatements.size());
    for (std::size_t i = 0; i < navStatements.size(); ++i)
        EXPECT_EQ(nav.allQueries[i]->fDebugFilename, navStatements[i].record) << i;
    // A new set reports the running program's version until a file brings its own.
    EXPECT_EQ(nav.configVersion, ExeFileVersion());
}

TEST(NavisionSQLs, InitGivesEveryStatementItsBuiltInText) {
    TempFolder folder;
    TviewerNavisionSQLs builtIn;
    builtIn.Init();
    const QString written = folder.FilePath("vorlixSQL.qmf");
    builtIn.SaveToFile(written);
    const QByteArray bytes = folder.ReadFile("vorlixSQL.qmf");
    // Once builtIn has been compared with the golden file it can serve as the reference for the
    // other ways to reach the same texts.
    EXPECT_EQ(bytes.mid(bytes.indexOf("\r\n") + 2), GoldenNavisionStatements());

    TviewerNavisionSQLs nav;
    nav.ReadFromFile(QStringLiteral(VIEWER_SQL_GOLDEN_FOLDER "/vorlixSQL.qmf"));
    ExpectBuiltInStatements(nav, builtIn, "golden file read");
    // Overwrites the texts first; otherwise Init could do nothing and the comparison would still
    // pass.
    MarkAll(nav);
    nav.Init();
    ExpectBuiltInStatements(nav, builtIn, "Init");
    // A second call must replace the lines and not add to them.
    nav.Init();
    ExpectBuiltInStatements(nav, builtIn, "second Init");
    // The file changes Order alone, as its last header has no lines after it. The set is then part
    // edited and part built-in, and Init has to bring Order back.
    nav.ReadFromFile(folder.WriteFile("edited.qmf", "Version=1.0\r\n*++*Order\r\nSELECT 1\r\n"
                                                    "*++*JobFAFA\r\n"));
    // Ensures that the edit took effect, since otherwise the next Init would have nothing to undo.
    ASSERT_EQ(nav.Order.Lines(), QStringList{"SELECT 1"});
    nav.Init();
    ExpectBuiltInStatements(nav, builtIn, "Init after a file read");
}

// The readers take the columns by position: every built-in statement has the number of columns
// its reader expects, and each position the reader takes lies within them.
TEST(NavisionSQLs, BuiltInStatementsHoldTheColumnsTheirReadersTake) {
    TviewerNavisionSQLs nav;
    nav.Init();
    for (std::size_t i = 0; i < navStatements.size(); ++i) {
        const NavStatement& statement = navStatements[i];
        // Adding or removing a column shifts the positions behind it, and the reader would
        // silently take wrong values, so the count is checked exactly.
        EXPECT_EQ(SelectList(nav.allQueries[i]->Lines()).size(), statement.columns)
            << statement.section.toStdString();
        // Positions count from 0, so the highest one allowed is one less than the number of
        // columns.
        EXPECT_LT(statement.highestReadColumn, statement.columns)
            << statement.section.toStdString();
    }
}

TEST(NavisionSQLs, BuiltInStatementsNarrowedByAnImporter) {
    TviewerNavisionSQLs nav;
    nav.Init();
    // Works on a copy of the lines, so the statement in the set keeps its built-in text.
    QStringList order = nav.Order.Lines();
    AddWhereCondition(order, QStringLiteral("C"));
    // Order ends with its WHERE line, so the bracket closes at the very end. The built-in brackets
    // stay, which gives the doubled ones.
    EXPECT_EQ(order.mid(order.size() - 2),
              (QStringList{"WHERE (C)", "     AND ((pol.Status<=3))"}));
    QStringList jobStructure = nav.JobStructure.Lines();
    AddWhereCondition(jobStructure, QStringLiteral("[Job Structure No_]='P1'"));
    // JobStructure has an ORDER BY after its WHERE, and the added bracket must close before it for
    // the SQL to remain valid.
    EXPECT_EQ(jobStructure.mid(jobStructure.size() - 3),
              (QStringList{"WHERE ([Job Structure No_]='P1')", "     AND ((j.Status<>3))",
                           "ORDER BY [Job Structure No_],Level,[Sort No_]"}));
}

// Switching copies server, database and company together from the chosen entry, so the three never
// come from different entries.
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
    // With two entries the valid indexes are 0 and 1. The value just past the end and the negative
    // one are ignored, and the last valid choice stays in force.
    for (const int outside : {2, -1}) {
        nav.SetAlternativeMandant(outside);
        EXPECT_EQ(nav.ServerName, "s1") << outside;
        EXPECT_EQ(nav.currentAltMandant, 1) << outside;
    }
}

class NavisionFileTest : public testing::Test {
protected:
    // Runs before each test, so a statement that still has its mark afterwards was not touched by
    // the read.
    void SetUp() override { MarkAll(nav); }

    // Reads a NAV file of these lines (CR LF line ends, cp1252).
    void Read(const QStringList& lines) {
        // For the characters used through this helper Latin-1 and Windows-1252 give the same
        // bytes. They differ at "€", which is why the encoding test writes its bytes itself.
        nav.ReadFromFile(folder.WriteFile(fileName, (lines.join("\r\n") + "\r\n").toLatin1()));
    }

    // The statements whose text is no longer their mark, with their new lines.
    QStringList Changed() const {
        // Each entry reads "record=line|line". A trailing empty line shows as a final "|", and a
        // statement without lines as nothing after the "=". The entries follow the order of the
        // set and not that of the file.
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
    // The path of the file read is remembered in full, not just the file name.
    EXPECT_EQ(nav.fConfigFilename, folder.FilePath(fileName));
}

TEST_F(NavisionFileTest, SectionRules) {
    // Item is followed at once by another header, Stock's header is the last line, the
    // unknown section's lines and the lines before the first section are passed over.
    Read({"Version=1.0", "stray line", "*++*Item", "*++*Unknown", "SELECT junk", "*++*order",
          "also junk", "*++*Calendar", "SELECT cal", "", "*++*Stock"});
    // Item is emptied because a header follows its own, whereas Stock keeps its text because
    // nothing follows its header. Section names are case-sensitive, so "*++*order" counts as
    // unknown and "also junk" goes nowhere. The blank line before the Stock header belongs to
    // Calendar and is kept.
    EXPECT_EQ(Changed(), QStringList({"Calendar=SELECT cal|", "Items="}));
}

TEST_F(NavisionFileTest, FirstLineIsOnlyTheVersionLine) {
    Read({"*++*Order", "SELECT o", "*++*AG", "SELECT ag"});
    // The first line is used up as the version line even though it is a header. "SELECT o" then
    // stands before the first section and is passed over, so Order keeps its mark.
    EXPECT_EQ(Changed(), QStringList{"Operations=SELECT ag"});
    EXPECT_EQ(nav.configVersion, ExeFileVersion());
}

TEST_F(NavisionFileTest, MissingFileChangesNothing) {
    nav.ReadFromFile(folder.FilePath(fileName));
    EXPECT_TRUE(Changed().isEmpty());
    // The name is not remembered either, unlike after a successful read.
    EXPECT_TRUE(nav.fConfigFilename.isEmpty());
}

TEST_F(NavisionFileTest, ByteOrderMarksAreHonouredAndEightBitIsWindows1252) {
    // The "e" after "ß" is written as \x65 because a hex escape takes in every hex digit that
    // follows, and "e" is one: "\x9Fe" would be read as a single number too large for a character.
    nav.ReadFromFile(folder.WriteFile(
        fileName, utf8Bom + "Version=2.0\r\n*++*Order\r\nSELECT 'Gr\xC3\xB6\xC3\x9F\x65'\r\n"));
    EXPECT_EQ(nav.configVersion, "2.0");
    EXPECT_EQ(nav.Order.Lines(), QStringList{QStringLiteral("SELECT 'Größe'")});
    // Without a byte order mark the bytes are Windows-1252, where 0x80 is "€" and 0xE4 is "ä". The
    // first line ends in a bare LF and the last has no line end at all; both are accepted.
    nav.ReadFromFile(folder.WriteFile(fileName, "Version=3.0\n*++*AG\r\nSELECT '\x80 \xE4'"));
    EXPECT_EQ(nav.AG.Lines(), QStringList{QStringLiteral("SELECT '€ ä'")});
}

TEST_F(NavisionFileTest, UnreadableOrCorruptFileRaisesNamingTheFile) {
    // The first content promises UTF-8 by its mark but holds bytes that are not valid there. The
    // second has a zero byte, appended as a character because a string literal would end at it.
    const QByteArray corrupt[] = {utf8Bom + "Version=1.0\r\n*++*Order\r\n\xFF\xFE\xFD",
                                  QByteArray("Version=1.0\r\n*++*Order\r\n") + '\0' + "\x01\x02"};
    for (const QByteArray& bytes : corrupt) {
        const QString path = folder.WriteFile(fileName, bytes);
        const QString message = RaisedMessage([&] { nav.ReadFromFile(path); });
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        // The bad bytes follow a valid Order header, so untouched marks show that the content is
        // checked before the first statement is replaced.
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
    // Builds the expected file from the table, which ties the order of the sections and their
    // names to navStatements. No closing terminator follows the last section.
    for (const NavStatement& statement : navStatements)
        expected += "*++*" + statement.section.toLatin1() + "\r\n" + statement.record.toLatin1() +
                    "\r\n\r\n";
    EXPECT_EQ(folder.ReadFile(fileName), expected);
    EXPECT_EQ(nav.fConfigFilename, folder.FilePath(fileName));

    TviewerNavisionSQLs reread;
    reread.ReadFromFile(folder.FilePath(fileName));
    for (std::size_t i = 0; i < navStatements.size(); ++i)
        EXPECT_EQ(reread.allQueries[i]->Lines(), nav.allQueries[i]->Lines()) << i;
}

TEST_F(NavisionFileTest, TextOutsideTheCodePageIsSavedAsUtf8) {
    // "€" and "ä" both exist in Windows-1252, so this statement alone would not need UTF-8.
    nav.Order.SetLines({QStringLiteral("SELECT '€ ä'")});
    nav.AG.SetLines({QStringLiteral("SELECT '工厂'")});
    nav.SaveToFile(folder.FilePath(fileName));
    // The encoding is chosen for the whole file: the Chinese text in AG switches Order to UTF-8 as
    // well, and the mark tells the reader so.
    EXPECT_TRUE(folder.ReadFile(fileName).startsWith(utf8Bom));

    TviewerNavisionSQLs reread;
    reread.ReadFromFile(folder.FilePath(fileName));
    EXPECT_EQ(reread.Order.Lines(), nav.Order.Lines());
    EXPECT_EQ(reread.AG.Lines(), nav.AG.Lines());

    nav.AG.SetLines({QStringLiteral("SELECT '€ ä'")});
    nav.SaveToFile(folder.FilePath(fileName));
    // With the Chinese text gone the next save returns to single bytes, so the choice depends on
    // the current texts and not on the earlier file.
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
    // This set writes no version line; its file begins directly with the first section header.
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
        // Two empty statements would also compare equal, so the content is checked first.
        EXPECT_FALSE(loaded.allQueries[i]->IsEmpty()) << i;
        EXPECT_EQ(loaded.allQueries[i]->Lines(), saved.allQueries[i]->Lines()) << i;
    }
    // Saving what was loaded must give the same bytes, otherwise a file would change a little with
    // each round.
    loaded.SaveToFile(path);
    EXPECT_EQ(folder.ReadFile("vorlixERPIVS.qmf"), bytes);
}

// The IVS and Digizeit sets keep one statement in the same layout.
template <class TSet> class SingleStatementFileTest : public testing::Test {};
using SingleStatementSets = testing::Types<TviewerIVSSQLs, TviewerDigizeitSQLs>;
// Runs the tests below once for each set, with TypeParam standing for its type.
TYPED_TEST_SUITE(SingleStatementFileTest, SingleStatementSets);

const TviewerSQL& OnlyStatement(const TviewerSQLs& set) {
    // at() throws for a set without statements, where the plain index operator would be undefined.
    return *set.allQueries.at(0);
}

TYPED_TEST(SingleStatementFileTest, RoundTripEndsWithTheTerminator) {
    TempFolder folder;
    const QString path = folder.FilePath("statement.qmf");
    TypeParam saved;
    saved.Init();
    saved.SaveToFile(path);
    const QByteArray bytes = folder.ReadFile("statement.qmf");
    // One statement needs no section name, so the file has no header and ends with a bare "*++*"
    // line instead.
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
    // The built-in text is loaded first, so the results below can only come from the files.
    set.Init();
    set.ReadFromFile(folder.WriteFile("a.qmf", "SELECT 1\r\n\r\n*++*\r\nSELECT 2\r\n"));
    // The blank line before the terminator is part of the statement, while "SELECT 2" after it is
    // ignored.
    EXPECT_EQ(OnlyStatement(set).Lines(), QStringList({"SELECT 1", ""}));
    set.ReadFromFile(folder.WriteFile("b.qmf", "*++*\r\n"));
    // A terminator on the first line is a valid file with an empty statement, and it replaces the
    // earlier text.
    EXPECT_TRUE(OnlyStatement(set).IsEmpty());
    // A missing file raises nothing and leaves the statement as the read before left it.
    set.ReadFromFile(folder.FilePath("missing.qmf"));
    EXPECT_TRUE(OnlyStatement(set).IsEmpty());
}

// --- NAV helpers ---------------------------------------------------------------------------------

TEST(NavDateFormulaToDays, UnitFromTheLastCharacterCode) {
    // The last character is compared by its code and not as a letter: 2 stands for days, 4 for
    // weeks, 5 for months of 30 days and 7 for years of 365. So "3" with code 4 gives 3 * 7 = 21
    // and "2" with code 7 gives 2 * 365 = 730. The sign is kept, as in -1 * 7 = -7. Code 3, a real
    // letter such as "W", a missing or unreadable number and an empty formula give 0.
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
    // The text is split at ";" and each part at its first ":" only, so the port in "srv:1433"
    // stays with the server name. Blanks around names and values are trimmed. The unknown name
    // "color", the empty part and "junk" without a colon are passed over.
    const TviewerNavisionAlternateMandant& entry = list.AddFromString(
        QStringLiteral(" serverName : srv:1433 ; color:red;databaseName:Prod.DB;;junk;"
                       "mandantName:  Firma A  "));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(QStringList({entry.ServerName, entry.DatabaseName, entry.MandantName}),
              QStringList({"srv:1433", "Prod.DB", "Firma A"}));
    // Written without blanks and with the three known names alone, so the ignored parts do not
    // come back.
    EXPECT_EQ(entry.WriteToString(),
              "serverName:srv:1433;databaseName:Prod.DB;mandantName:Firma A");

    // ";" cannot be stored: the text after it reads as a part without a name.
    TviewerNavisionAlternateMandant cut;
    cut.MandantName = QStringLiteral("A;B");
    // Read into a new entry, so the "A" can only come from the written text.
    TviewerNavisionAlternateMandant reread;
    reread.ReadFromString(cut.WriteToString());
    EXPECT_EQ(reread.MandantName, "A");
}

} // namespace

/*
 * Pins down the built-in contents, the file formats and the failure behaviour of two sets of
 * import queries, TviewerConfigEDP and TviewerAbasSQLs, and the text form and path lookup of
 * client installations. The file tests fill a set, save it in a temporary folder, read it into a
 * fresh set and compare the two through DescribedQuery or StatementText. The AbasConfig fixture
 * supplies what those tests share: a fixed clock, which makes ConfigDate predictable, and a
 * private list of warnings. The two sets differ on reading: an EDP file replaces the whole set,
 * while an SQL file changes just the statements it has a section for. The MultiClient tests touch
 * neither files nor the clock and so run without the fixture.
 */
#include "foundation/erp/configAbas.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "support/fixedClock.h"
#include "support/raisedMessage.h"
#include "support/tempFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using enum TviewerImportQuery;
using enum TviewerEDPLineType;

// Appears in the expected texts below as 20240517064512, so a change here has to be made in those
// literals too.
const TDateTime fixedNow = EncodeDate(2024, 5, 17) + EncodeTime(6, 45, 12);

// A query's values and lines as one comparable text.
std::string DescribedQuery(const TviewerConfigEDPQuery& query) {
    // The order of these parts is the order of the expected literals: kind, enabled, database,
    // group, key, condition, QueryTable, UseDiffImport, ConfigDate, then the lines. Flags come out
    // as 0 or 1.
    QStringList parts{ImportQueryName(query.whichQuery),
                      QString::number(query.enabled),
                      query.database,
                      query.group,
                      query.key,
                      query.condition,
                      QString::number(query.QueryTable),
                      QString::number(query.UseDiffImport),
                      DateTimeToTimestamp(query.ConfigDate)};
    // A line becomes type/content/headline/wantOutput, with the content ahead of the headline. A
    // field line with content id, no headline and output switched on gives 0/id//1.
    for (const TviewerConfigEDPLine& line : query.Lines())
        parts << QStringLiteral("%1/%2/%3/%4")
                     .arg(static_cast<int>(line.lineType))
                     .arg(line.content, line.headline)
                     .arg(line.wantOutput);
    return parts.join(u'|').toStdString();
}

// A fixed clock, a temporary folder and the warnings of the test in a list of its own.
class AbasConfig : public testing::Test {
protected:
    // Remembers the bound list before replacing it. In the reverse order TearDown would bind the
    // logger to this fixture's own list again, which dies with the fixture.
    void SetUp() override {
        previousMemLog_ = viewerLog().MemLogList();
        viewerLog().BindMemLogList(&warnings);
    }
    // Runs before the fixture's members are destroyed, so the logger does not keep a pointer to
    // the dead warnings list.
    void TearDown() override { viewerLog().BindMemLogList(previousMemLog_); }

    // Uses one fixed name, so a second call within a test addresses the same file. Returns what
    // the reader needs to open it.
    QString WriteQueryFile(const QByteArray& text) const {
        return folder.WriteFile(QStringLiteral("edpquery.qmf"), text);
    }

    // As the first member it is constructed before the others and destroyed after them, so the
    // time stays fixed for the whole test body.
    const FixedClock clock{fixedNow};
    TempFolder folder;
    TviewerMemLogList warnings;

private:
    // Not owned; it is just handed back to the logger in TearDown.
    TviewerMemLogList* previousMemLog_ = nullptr;
};

// --- Built-in EDP query sets ------------------------------------------------------------------

TEST_F(AbasConfig, FreshEDPSetHasOneDisabledEmptyQueryPerKindWithQuery) {
    const TviewerConfigEDP edp;
    EXPECT_EQ(edp.Count(), ImportQueryCount - 22);
    for (int i = 0; i < edp.Count(); ++i) {
        const TviewerConfigEDPQuery& query = edp.Items(i);
        // Comparing addresses also rules out duplicates: if two items had the same kind, GetQuery
        // could return just one of them and the check would fail for the other.
        EXPECT_EQ(edp.GetQuery(query.whichQuery), &query);
        EXPECT_EQ(query.owner, &edp);
        EXPECT_FALSE(query.enabled);
        EXPECT_TRUE(query.Lines().empty());
        EXPECT_TRUE(query.database.isEmpty() && query.condition.isEmpty());
    }
    // Some kinds have no query in the set. GetQuery answers null for them, so callers must check
    // the result unless they know the kind is covered.
    EXPECT_EQ(edp.GetQuery(viqShiftsStandard), nullptr);
    EXPECT_EQ(edp.GetQuery(viqOperations), nullptr);
    // The position matters outside this test as well: saved files begin with the section of this
    // kind.
    EXPECT_EQ(edp.Items(0).whichQuery, viqOrderProductionList);
}

// Expected values of one built-in query. The texts are plain UTF-8 literals and are converted to
// QString at the comparison.
struct StandardQueryCase {
    TviewerImportQuery kind;
    int lineCount;
    const char* database;
    const char* group;
    const char* key;
    const char* condition;
    bool queryTable;
    bool diffImport;
};

TEST_F(AbasConfig, AbasStandardDefinitions) {
    // Lists ten of the kinds that InitAbasStandard enables. In the conditions, the doubled
    // backslash stands for a single one in front of the backtick.
    const StandardQueryCase cases[] = {
        {viqCustomers, 5, "0", "1", "", "", false, true},
        {viqOperationsCalendar, 3, "137", "1", "Suchwort", "such=KALSTD", true, false},
        {viqMachines, 13, "8", "2", "", "", false, true},
        {viqCapacityAmendment, 6, "137", "2", "", "", true, false},
        {viqOrders, 17, "4", "5", "Fertigungsvorschl", "limge<>0", false, false},
        {viqPurchase, 17, "4", "2", "", "kotyp=Bestellung;status=\\`;art^gruppe=1", false, false},
        {viqPurchaseProposal, 17, "4", "2", "", "kotyp=\\`;status=\\`;art^gruppe=1", false, false},
        {viqSalesOrders, 10, "3", "2", "", "kotyp=Auftrag;status=\\`;art^gruppe=1", false, false},
        {viqOrderProductionList, 22, "4", "4", "", "vor^ablagef=0", false, false},
        {viqMaterialAllocation, 13, "28", "0", "Mzuordnung_Beschaffung", "aktiv=1", false, false},
    };
    TviewerConfigEDP edp;
    edp.InitAbasStandard();
    for (const StandardQueryCase& c : cases) {
        SCOPED_TRACE(ImportQueryName(c.kind).toStdString());
        // Dereferenced without a check, so the table may hold just those kinds for which GetQuery
        // returns a query.
        const TviewerConfigEDPQuery& query = *edp.GetQuery(c.kind);
        EXPECT_TRUE(query.enabled);
        EXPECT_EQ(static_cast<int>(query.Lines().size()), c.lineCount);
        EXPECT_EQ(query.database, QString::fromUtf8(c.database));
        EXPECT_EQ(query.group, QString::fromUtf8(c.group));
        EXPECT_EQ(query.key, QString::fromUtf8(c.key));
        EXPECT_EQ(query.condition, QString::fromUtf8(c.condition));
        EXPECT_EQ(query.QueryTable, c.queryTable);
        EXPECT_EQ(query.UseDiffImport, c.diffImport);
        // The definitions are stamped with the current time when they are built, which is the
        // fixed clock here.
        EXPECT_DOUBLE_EQ(query.ConfigDate, fixedNow);
    }
    int enabledCount = 0;
    for (int i = 0; i < edp.Count(); ++i)
        enabledCount += edp.Items(i).enabled ? 1 : 0;
    // Guards the kinds that the table leaves out: ten are checked above, so four more must be
    // enabled. A definition added or dropped by accident changes this sum.
    EXPECT_EQ(enabledCount, 14);
}

TEST_F(AbasConfig, AbasStandardLines) {
    TviewerConfigEDP edp;
    edp.InitAbasStandard();
    const auto& machines = edp.GetQuery(viqMachines)->Lines();
    // The values are type, headline, content and wantOutput. The headline comes before the
    // content, unlike in DescribedQuery and in the file.
    EXPECT_EQ(machines[1], (TviewerConfigEDPLine{velConstant, "", "MGR", true}));
    // Expressions refer to lines by position. Counted from one, index 9 is the tenth line, the
    // number that $10 in the next line names, so inserting a line above would shift the reference.
    // The raw value itself is not output, just the product.
    EXPECT_EQ(machines[9], (TviewerConfigEDPLine{velField, "", "azpt", false}));
    EXPECT_EQ(machines[10], (TviewerConfigEDPLine{velExpression, "", "$10*3600", true}));
    EXPECT_EQ(machines[12], (TviewerConfigEDPLine{velConstant, "", "1", true}));

    const auto& orders = edp.GetQuery(viqOrders)->Lines();
    // The raw string needs its own delimiter x, because the text contains a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    EXPECT_EQ(orders[1].content, R"x(if $3="(0,0,0)" then "FV" else "BA")x");
    // An empty constant is still a line of its own with output switched on; dropping it would move
    // the lines after it.
    EXPECT_EQ(orders[8], (TviewerConfigEDPLine{velConstant, "", "", true}));

    const auto& productionList = edp.GetQuery(viqOrderProductionList)->Lines();
    // This expression assigns to $6 instead of yielding a value of its own, and its output is off.
    // With the unit min, a 5 in $6 becomes 300; with h it becomes 18000.
    EXPECT_EQ(productionList[7],
              (TviewerConfigEDPLine{velExpression, "",
                                    R"(if $7="min" then $6=$6*60 else if $7="h" then $6=$6*3600)",
                                    false}));
    EXPECT_EQ(productionList[11].content, "$11*3600");

    const auto& proposals = edp.GetQuery(viqPurchaseProposal)->Lines();
    EXPECT_EQ(proposals[1], (TviewerConfigEDPLine{velConstant, "", "0", true}));
    EXPECT_EQ(proposals[2].content, "bsart(code)");
    EXPECT_EQ(proposals[16].content, "platz^name");
}

TEST_F(AbasConfig, VorlixStandardAddsFourQueriesAndChangesOneCondition) {
    TviewerConfigEDP abas;
    abas.InitAbasStandard();
    TviewerConfigEDP vorlix;
    vorlix.InitVorlixStandard();

    // Both sets hold their kinds in the same order, so equal indices can be compared. The fixed
    // clock gives both the same ConfigDate; with a running clock the texts could differ by a
    // second.
    for (int i = 0; i < abas.Count(); ++i) {
        const TviewerConfigEDPQuery& query = abas.Items(i);
        if (query.enabled && query.whichQuery != viqCapacityAmendment) {
            EXPECT_EQ(DescribedQuery(vorlix.Items(i)), DescribedQuery(query));
        }
    }
    // Taken as a changeable reference on purpose: once the condition is checked it is cleared, and
    // the rest of the query must then equal the other set's query. The check has to come before
    // the clearing.
    TviewerConfigEDPQuery& amendment = *vorlix.GetQuery(viqCapacityAmendment);
    EXPECT_EQ(amendment.condition, "ysplan^id=(0,0,0)");
    amendment.condition.clear();
    EXPECT_EQ(DescribedQuery(amendment), DescribedQuery(*abas.GetQuery(viqCapacityAmendment)));

    const TviewerConfigEDPQuery& assignment = *vorlix.GetQuery(viqShiftResourceAssignment);
    EXPECT_EQ(DescribedQuery(assignment),
              "viqShiftResourceAssignment|1|Kalender|Kapazitätsangebot||ysplan^id<>(0,0,0)|1|0|"
              "20240517064512|0/bezobj(ref)//1|0/ysplan(ref)//1|0/anf(sort)//1|0/end(sort)//1|"
              "0/yvxleist//1|0/yvxmanz//1");
    EXPECT_EQ(vorlix.GetQuery(viqShiftsDaylySchedule)->Lines().size(), 4u);
    EXPECT_TRUE(vorlix.GetQuery(viqShiftsDaylySchedulePause)->QueryTable);
    EXPECT_EQ(vorlix.GetQuery(viqShiftplanAbas)->Lines().size(), 8u);

    // Counts queries enabled in the second set but not in the first. With the 14 enabled ones
    // shared by both sets, this makes 18 in total.
    int addedCount = 0;
    for (int i = 0; i < vorlix.Count(); ++i)
        addedCount += vorlix.Items(i).enabled && !abas.Items(i).enabled ? 1 : 0;
    EXPECT_EQ(addedCount, 4);
}

// Resetting clears values, lines and the enabled flag but leaves the time stamp. The reader relies
// on the same rule: a section without ConfigDate ends up with the former one.
TEST_F(AbasConfig, ResetKeepsConfigDate) {
    TviewerConfigEDP edp;
    edp.InitAbasStandard();
    edp.ResetAllQueries();
    const TviewerConfigEDPQuery& machines = *edp.GetQuery(viqMachines);
    EXPECT_FALSE(machines.enabled);
    EXPECT_TRUE(machines.Lines().empty() && machines.database.isEmpty());
    EXPECT_DOUBLE_EQ(machines.ConfigDate, fixedNow);
}

// --- EDP query file -----------------------------------------------------------------------------

// The vorlix standard with hand-made changes in every kind of value.
void FillNonDefaultEDP(TviewerConfigEDP& edp) {
    edp.InitVorlixStandard();
    TviewerConfigEDPQuery& items = *edp.GetQuery(viqItems);
    // The argument order differs from the file: here the condition precedes the key, while the
    // file writes the key first. The condition contains an equals sign and a semicolon to show
    // that a value is split off at the first equals sign alone.
    items.SetValues(QStringLiteral("Firma"), QStringLiteral("Größe"),
                    QStringLiteral("such=A;nummer=1"), QStringLiteral("Nummer"), true, true, false);
    items.ConfigDate = EncodeDate(2023, 12, 31) + EncodeTime(23, 59, 58);
    // AddLine takes the headline before the content. This call is written as
    // content:id#headline:ID#lineType:0#wantOutput:1.
    items.AddLine(velField, QStringLiteral("ID"), QStringLiteral("id"), true);
    items.AddLine(velConstant, QStringLiteral("Art"), QStringLiteral("Maße"), true);
    items.AddLine(velExpression, QString(), QStringLiteral("$1*60"), false);
    // Puts a disabled query into the file, so that the round trip also covers enabled=0.
    edp.GetQuery(viqTools)->enabled = false;
    edp.GetQuery(viqSetupMatrix)->SetValues(QStringLiteral("x"), {}, {}, {}, false, false, true);
}

TEST_F(AbasConfig, EDPFileRoundTrips) {
    TviewerConfigEDP edp;
    FillNonDefaultEDP(edp);
    const QString first = folder.FilePath(QStringLiteral("first.qmf"));
    edp.SaveToFile(first);

    TviewerConfigEDP loaded;
    loaded.ReadFromFile(first);
    // Comparing the sets finds values lost on the way. Saving the loaded set again and comparing
    // the bytes below also finds differences that DescribedQuery would not show.
    for (int i = 0; i < edp.Count(); ++i)
        EXPECT_EQ(DescribedQuery(loaded.Items(i)), DescribedQuery(edp.Items(i)));
    loaded.SaveToFile(folder.FilePath(QStringLiteral("second.qmf")));

    const QByteArray bytes = folder.ReadFile(QStringLiteral("first.qmf"));
    // The file starts with a byte order mark, uses CRLF line ends and writes ConfigDate as the
    // first value of a section.
    EXPECT_TRUE(bytes.startsWith(utf8Bom + "[viqOrderProductionList]\r\nConfigDate=20240517064512"
                                           "\r\nenabled=1\r\n"));
    // The literal is matched as UTF-8 bytes, so it also fixes the encoding of the umlauts. The
    // section ends with an empty line.
    EXPECT_TRUE(bytes.contains("[viqItems]\r\nConfigDate=20231231235958\r\nenabled=1\r\n"
                               "database=Firma\r\ngroup=Größe\r\nkey=Nummer\r\n"
                               "condition=such=A;nummer=1\r\nQueryTable=1\r\nUseDiffImport=0\r\n"
                               "line=content:id#headline:ID#lineType:0#wantOutput:1\r\n"
                               "line=content:Maße#headline:Art#lineType:1#wantOutput:1\r\n"
                               "line=content:$1*60#headline:#lineType:2#wantOutput:0\r\n\r\n"));
    EXPECT_EQ(folder.ReadFile(QStringLiteral("second.qmf")), bytes);
    EXPECT_EQ(warnings.Count(), 0);
}

TEST_F(AbasConfig, EDPSeparatorsInValuesAreEscapedInTheFileAndReadBack) {
    TviewerConfigEDP edp;
    TviewerConfigEDPQuery& shifts = *edp.GetQuery(viqShiftsDaylySchedule);
    // A colon needs no escaping, since a part is split at its first colon: content:06:00 gives the
    // value 06:00. The number sign separates parts and is written as %23.
    shifts.AddLine(velConstant, QStringLiteral("Beginn: #1"), QStringLiteral("06:00"), true);
    // The percent sign must be escaped as well. The text #%23 becomes %23%2523; if %23 were
    // written unchanged, it would come back as a number sign.
    shifts.AddLine(velExpression, QStringLiteral("50%"), QStringLiteral("$1+\"#%23\""), true);
    const std::vector<TviewerConfigEDPLine> written = shifts.Lines();
    const QString fileName = folder.FilePath(QStringLiteral("edpquery.qmf"));
    edp.SaveToFile(fileName);

    const QByteArray bytes = folder.ReadFile(QStringLiteral("edpquery.qmf"));
    EXPECT_TRUE(bytes.contains("line=content:06:00#headline:Beginn: %231#lineType:1#"
                               "wantOutput:1\r\n"));
    EXPECT_TRUE(bytes.contains("line=content:$1+\"%23%2523\"#headline:50%25#lineType:2#"
                               "wantOutput:1\r\n"));
    // Escaping must work on a copy: saving leaves the lines in memory as they were.
    EXPECT_EQ(shifts.Lines(), written);
    TviewerConfigEDP read;
    read.ReadFromFile(fileName);
    EXPECT_EQ(read.GetQuery(viqShiftsDaylySchedule)->Lines(), written);
}

TEST_F(AbasConfig, EDPReaderTakesHandWrittenSections) {
    TviewerConfigEDP edp;
    // Filled first to show what reading discards. The built-in machines query has database 8,
    // group 2 and 13 lines; afterwards both texts are empty and just the two lines from the file
    // remain.
    edp.InitAbasStandard();
    // Section names match regardless of case, but value names do not: Database is ignored. Blanks
    // around a name are trimmed, and a row without an equals sign is skipped. An empty row ends
    // the section, so the line after it belongs to nobody. Sections of kinds without a query and
    // of unknown kinds are passed over, and the last row needs no line end.
    edp.ReadFromFile(WriteQueryFile(utf8Bom + "[VIQMACHINES]\n"
                                              "enabled = 1\n"
                                              "Database=ignored\n"
                                              "group\n"
                                              "condition=nummer=A*\n"
                                              "line=content:06:00#lineType:1\n"
                                              "line=headline:Soll#wantOutput:0#unknown:x#noColon\n"
                                              "\n"
                                              "line=content:outside any section\n"
                                              "[viqShiftsStandard]\n"
                                              "enabled=1\n"
                                              "line=content:not mine\n"
                                              "[viqNoSuchKind]\n"
                                              "line=content:nobody's\n"
                                              "[viqTools]\r\n"
                                              "enabled=1\r\n"
                                              "line=content:last"));

    const TviewerConfigEDPQuery& machines = *edp.GetQuery(viqMachines);
    // Parts left out of a line take defaults: lineType 0, empty texts and wantOutput 1. The second
    // line therefore has type 0 and no content, and its unknown part and the part without a colon
    // leave no trace.
    EXPECT_EQ(DescribedQuery(machines), "viqMachines|1||||nummer=A*|0|0|20240517064512|"
                                        "1/06:00//1|0//Soll/0");
    EXPECT_EQ(DescribedQuery(*edp.GetQuery(viqTools)),
              "viqTools|1|||||0|0|20240517064512|0/last//1");
    // Queries without a section are reset.
    EXPECT_FALSE(edp.GetQuery(viqOrders)->enabled);
    EXPECT_TRUE(edp.GetQuery(viqOrders)->Lines().empty());
    // Everything skipped in this file is skipped silently; warnings are kept for known values that
    // cannot be read.
    EXPECT_EQ(warnings.Count(), 0);
}

TEST_F(AbasConfig, EDPReaderSkipsUnreadableValuesWithAWarning) {
    TviewerConfigEDP edp;
    // Accepted line types run from 0 to 2. The 3, the x and the -1 each cost their whole line,
    // while the rows around them are still read.
    edp.ReadFromFile(WriteQueryFile("[viqItems]\n"
                                    "ConfigDate=2024-01-01\n"
                                    "enabled=1\n"
                                    "line=content:id\n"
                                    "line=content:bad#lineType:3\n"
                                    "line=content:worse#lineType:x\n"
                                    "line=content:negative#lineType:-1\n"
                                    "line=content:name#lineType:2\n"));

    const TviewerConfigEDPQuery& items = *edp.GetQuery(viqItems);
    EXPECT_TRUE(items.enabled);
    // The unreadable date leaves ConfigDate at zero, which TDateTime counts as midnight on 30
    // December 1899.
    EXPECT_EQ(DescribedQuery(items), "viqItems|1|||||0|0|18991230000000|0/id//1|2/name//1");
    // One warning for the date and three for the line types. ASSERT stops the test here on a
    // different count, because the next checks index into the list.
    ASSERT_EQ(warnings.Count(), 4);
    EXPECT_EQ(warnings[0].component, TviewerLogComponent::vlcImport);
    EXPECT_TRUE(warnings[0].logMessage.contains(u"viqItems"));
    EXPECT_TRUE(warnings[0].logMessage.contains(u"2024-01-01"));
    EXPECT_TRUE(warnings[1].logMessage.contains(u"content:bad#lineType:3"));
}

TEST_F(AbasConfig, MissingEDPFileGivesTheAbasStandard) {
    TviewerConfigEDP edp;
    // Changed beforehand, so that the comparison below shows the earlier state being replaced and
    // not merged.
    edp.GetQuery(viqShiftplanAbas)->enabled = true;
    edp.ReadFromFile(folder.FilePath(QStringLiteral("missing.qmf")));

    TviewerConfigEDP standard;
    standard.InitAbasStandard();
    for (int i = 0; i < edp.Count(); ++i)
        EXPECT_EQ(DescribedQuery(edp.Items(i)), DescribedQuery(standard.Items(i)));
}

TEST_F(AbasConfig, UnreadableEDPFileRaisesAndChangesNothing) {
    TviewerConfigEDP edp;
    edp.InitVorlixStandard();
    const std::string before = DescribedQuery(*edp.GetQuery(viqShiftplanAbas));

    // The bytes FF and FE cannot occur in UTF-8. They stand after enabled=0, so a reader that
    // applied rows while decoding would already have switched the query off, and the last check
    // would notice.
    const QString corrupt = WriteQueryFile("[viqShiftplanAbas]\nenabled=0\ndatabase=\xFF\xFE\n");
    const QString message = RaisedMessage([&] { edp.ReadFromFile(corrupt); });
    EXPECT_TRUE(message.startsWith("Die EDP-Abfragen konnten nicht aus der Datei " + corrupt +
                                   " gelesen werden."))
        << message.toStdString();
    // A folder in place of a file cannot be opened for reading, and unlike an absent file this
    // counts as an error.
    EXPECT_THROW(edp.ReadFromFile(folder.Path()), EFileError);
    EXPECT_EQ(DescribedQuery(*edp.GetQuery(viqShiftplanAbas)), before);
}

TEST_F(AbasConfig, UnwritableEDPFileRaises) {
    const TviewerConfigEDP edp;
    // The parent folders do not exist and saving does not create them, so it has to raise, with
    // the full path in the message.
    const QString target = folder.FilePath(QStringLiteral("no/such/folder/edpquery.qmf"));
    const QString message = RaisedMessage([&] { edp.SaveToFile(target); });
    EXPECT_TRUE(message.contains(target)) << message.toStdString();
}

// --- abas SQL statements ------------------------------------------------------------------------

std::string StatementText(const TviewerAbasSQL& statement) {
    // A disabled statement without lines gives 0| as its text, the form expected after
    // InitAbasStandard.
    return (QString::number(statement.enabled) + u'|' + statement.Lines().join(u'|')).toStdString();
}

void FillNonDefaultSQL(TviewerAbasSQLs& sqls) {
    TviewerAbasSQL& orders = *sqls.GetQuery(viqOrders);
    orders.enabled = true;
    // Each line tests one risk of the file format: quotes with an equals sign, leading blanks with
    // a percent sign, an empty line, and text that looks like a section head.
    orders.SetLines({QStringLiteral("SELECT id, nummer AS \"Größe=1\""),
                     QStringLiteral("  FROM %man.ba"), QString(), QStringLiteral("[not a head]")});
    // The statement gets a line but stays disabled, so text without the enabled flag has to
    // survive as well.
    sqls.GetQuery(viqMachines)->Add(QStringLiteral("SELECT * FROM mgr"));
}

TEST_F(AbasConfig, SQLFileRoundTrips) {
    TviewerAbasSQLs sqls;
    EXPECT_EQ(sqls.Count(), ImportQueryCount - 22);
    EXPECT_EQ(sqls.GetQuery(viqRelocation), nullptr);
    FillNonDefaultSQL(sqls);
    const QString first = folder.FilePath(QStringLiteral("first.qmf"));
    sqls.SaveToFile(first);

    TviewerAbasSQLs loaded;
    loaded.ReadFromFile(first);
    for (int i = 0; i < sqls.Count(); ++i)
        EXPECT_EQ(StatementText(loaded.Items(i)), StatementText(sqls.Items(i)));
    loaded.SaveToFile(folder.FilePath(QStringLiteral("second.qmf")));

    const QByteArray bytes = folder.ReadFile(QStringLiteral("first.qmf"));
    EXPECT_TRUE(bytes.startsWith(utf8Bom + "[viqOrderProductionList]\r\nenabled=0\r\n\r\n"));
    // Every statement line gets its own line= prefix. This keeps the empty line from ending the
    // section and the bracketed text from being read as a head. The percent sign stays as it is,
    // since nothing is escaped here.
    EXPECT_TRUE(
        bytes.contains("[viqOrders]\r\nenabled=1\r\nline=SELECT id, nummer AS "
                       "\"Größe=1\"\r\nline=  FROM %man.ba\r\nline=\r\nline=[not a head]\r\n\r\n"));
    EXPECT_EQ(folder.ReadFile(QStringLiteral("second.qmf")), bytes);
}

TEST_F(AbasConfig, SQLFileKeepsStatementsWithoutSection) {
    TviewerAbasSQLs sqls;
    FillNonDefaultSQL(sqls);
    // A new head ends the section before it even without an empty row. The blanks around the 1 are
    // trimmed, and the section of a kind without a statement is ignored.
    sqls.ReadFromFile(folder.WriteFile(QStringLiteral("abassqlquery.qmf"),
                                       "[viqMachines]\n"
                                       "enabled= 1 \n"
                                       "line=SELECT id\n"
                                       "line=FROM mgr WHERE a=b\n"
                                       "[viqRelocation]\n"
                                       "line=SELECT nothing\n"));

    // A section replaces the lines of its statement: the one added in FillNonDefaultSQL is gone,
    // not extended.
    EXPECT_EQ(StatementText(*sqls.GetQuery(viqMachines)), "1|SELECT id|FROM mgr WHERE a=b");
    EXPECT_EQ(StatementText(*sqls.GetQuery(viqOrders)),
              "1|SELECT id, nummer AS \"Größe=1\"|  FROM %man.ba||[not a head]");
}

TEST_F(AbasConfig, SQLFileMissingOrUnreadable) {
    TviewerAbasSQLs sqls;
    FillNonDefaultSQL(sqls);
    // An absent file leaves the statements untouched, whereas the EDP set falls back to its
    // built-in queries.
    sqls.ReadFromFile(folder.FilePath(QStringLiteral("missing.qmf")));
    EXPECT_TRUE(sqls.GetQuery(viqOrders)->enabled);

    // C3 opens a two-byte UTF-8 sequence, but 28 is no continuation byte. The four lines of the
    // statement must survive the failed reading.
    const QString corrupt =
        folder.WriteFile(QStringLiteral("abassqlquery.qmf"), "[viqOrders]\nline=\xC3\x28\n");
    const QString message = RaisedMessage([&] { sqls.ReadFromFile(corrupt); });
    EXPECT_TRUE(message.startsWith("Die SQL-Abfragen konnten nicht aus der Datei " + corrupt))
        << message.toStdString();
    EXPECT_EQ(sqls.GetQuery(viqOrders)->Count(), 4);

    // There are no built-in statements, so this call leaves every one disabled and empty.
    sqls.InitAbasStandard();
    for (int i = 0; i < sqls.Count(); ++i)
        EXPECT_EQ(StatementText(sqls.Items(i)), "0|");
}

// --- abas client installations ------------------------------------------------------------------

std::string DescribedQuery(const TedpConfMultiClient& client) {
    // The parts follow the order of the members and of WriteToString, so a mix-up of two
    // neighbouring texts shows up in the comparison.
    return QStringList{client.Path,     client.Server,   QString::number(client.Port),
                       client.Client,   client.Password, client.runguiClient,
                       client.runguiDDE}
        .join(u'|')
        .toStdString();
}

TEST(MultiClient, ParsesItsTextForm) {
    // Without a usable value the port is 6550 and the client erp; Port*abc and an empty Port both
    // fall back to that. Names are case-sensitive, blanks around names and values are trimmed, and
    // unknown names or parts without a star are skipped.
    const struct {
        const char* text;
        const char* described;
    } cases[] = {
        {"Path*\\abas\\erp1\\;Server*edp1;Port*6551;Client*erp1;Password*geheim;"
         "runguiClient*m1;runguiDDE*dde1",
         "\\abas\\erp1\\|edp1|6551|erp1|geheim|m1|dde1"},
        {"Path*erp2;Port*abc", "erp2||6550|erp|||"},
        {"Port*", "||6550|erp|||"},
        {"path*lower;Unknown*x;no star;", "||6550|erp|||"},
        {"", "||6550|erp|||"},
        {" Server * edp3 ; Port * 7000 ", "|edp3|7000|erp|||"},
        // Values cannot hold the separators: they are cut there.
        {"Password*pa*ss", "||6550|erp|pa||"},
        {"Password*pa;ss*x", "||6550|erp|pa||"},
    };
    TedpConfMultiClientList list;
    for (const auto& c : cases)
        EXPECT_EQ(DescribedQuery(list.AddFromString(QString::fromUtf8(c.text))), c.described)
            << c.text;
    // Even an empty text adds an entry with the defaults, so the list grows by one per call and
    // ends at eight.
    EXPECT_EQ(list.Count(), static_cast<int>(std::size(cases)));
}

TEST(MultiClient, TextFormRoundTrips) {
    TedpConfMultiClient client;
    EXPECT_EQ(client.WriteToString(),
              "Path*;Server*;Port*6550;Client*erp;Password*;runguiClient*;runguiDDE*");
    // Filled by position, so the order has to match the members. The values avoid the star and the
    // semicolon, which the text form cannot carry, but include a colon, backslashes, an equals
    // sign and an umlaut.
    client = {QStringLiteral("D:\\abas\\Größe"),
              QStringLiteral("edp.firma.de"),
              16550,
              QStringLiteral("ERP2"),
              QStringLiteral("p@ss=wort"),
              QStringLiteral("m2"),
              QStringLiteral("abasgui2")};
    TedpConfMultiClientList list;
    const TedpConfMultiClient& read = list.AddFromString(client.WriteToString());
    EXPECT_EQ(DescribedQuery(read), DescribedQuery(client));
    EXPECT_EQ(read.WriteToString(), client.WriteToString());
}

TEST(MultiClient, GetByPathTakesTheFirstCaseSensitiveMatch) {
    TedpConfMultiClientList list;
    // The order of the entries is the test. An empty Path would be found in every text, yet must
    // not match; ERP1 would win for the first path if case were ignored; and abas/erp1 has to
    // stand before the more general abas to be chosen.
    list.AddFromString(QStringLiteral("Path*;Server*empty"));
    list.AddFromString(QStringLiteral("Path*ERP1;Server*upper"));
    list.AddFromString(QStringLiteral("Path*abas/erp1;Server*first"));
    list.AddFromString(QStringLiteral("Path*abas;Server*second"));

    // Turns the null result for no match into the text none, so all four lookups can be compared
    // as strings.
    const auto serverFor = [&list](const char* path) {
        const TedpConfMultiClient* client = list.GetByPath(QString::fromUtf8(path));
        return client ? client->Server.toStdString() : std::string("none");
    };
    EXPECT_EQ(serverFor("/opt/abas/erp1/vorlix/"), "first");
    // Here abas/erp1 does not occur in the path, so the search goes on to the general entry.
    EXPECT_EQ(serverFor("/opt/abas/erp2/vorlix/"), "second");
    EXPECT_EQ(serverFor("/opt/ABAS/erp1/"), "none");
    EXPECT_EQ(serverFor(""), "none");
}

} // namespace

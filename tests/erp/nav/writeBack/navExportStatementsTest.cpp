// The statements of the NAV write-back for the columns an installation has, and the formats of
// the values it binds.

#include "erp/nav/writeBack/navExportStatements.h"

#include "support/scopedTimeZone.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Checks the SQL text and the bound values of the NAV write-back without a database. A set of
// columns is built from the names a table has, and a statement function turns the table name, that
// set and the free-text switches into SQL and a list of parameter names. The tests split the SQL
// at its line breaks and compare the lines, so indentation and breaks count as well. The later
// tests cover how times, durations and resource types are converted, and how named values become a
// row in the order of the statement's parameters.
const QString table = QStringLiteral("[NAV].[dbo].[Zentrale$Adv_ Planning Import]");

// The first list holds the columns of the operation table, the second those of the order-dates
// table; "Manually Planned" stands in both because the two statements look it up separately.
// "Routing No_" and "Source Table ID" are fixed columns, which the statements contain whether or
// not they are named here.
TviewerNavExportColumns AllColumns() {
    return TviewerNavExportColumns::FromNames(
        {"Vorlix Data Order Rtg_ Line", "Source Type", "Manually Planned", "Formkombi",
         "ReihenfolgePlaner", "Reihenfolgeposition", "Run Time (Sec_)", "Routing No_"},
        QStringList{"Source Table ID", "Manually Planned"});
}

TEST(NavOperationStatement, HasTheFixedColumnsAndOnlyTheOptionalOnesThatExist) {
    // Without optional columns and texts the statement shrinks to its eleven fixed columns, and
    // the setup time closes both the column list and the values.
    const TviewerNavStatement none = NavOperationStatement(table, {}, {});
    EXPECT_EQ(
        none.sql.split(u'\n'),
        (QStringList{"INSERT INTO [NAV].[dbo].[Zentrale$Adv_ Planning Import]",
                     "      ([Routing No_],[Routing Reference No_],[Operation No_]",
                     "      ,[Type],[No_],[Starting Date-Time]",
                     "      ,[Ending Date-Time],[Status],[Prod_ Order No_],[Priority]",
                     "      ,[Setup Time (Sec_)])",
                     "VALUES (:routingNo, :routingRefNo, :OpNo, :Type, :No, :StartDateTime,",
                     "       :EndDateTime, :Status, :ProdOrderNo, :Prio,", "       :SetupTime)"}));
    // The parameter names must follow the order of the placeholders, because a row is bound from
    // this list and not from the SQL text.
    EXPECT_EQ(none.parameters,
              (QStringList{"routingNo", "routingRefNo", "OpNo", "Type", "No", "StartDateTime",
                           "EndDateTime", "Status", "ProdOrderNo", "Prio", "SetupTime"}));

    const TviewerNavStatement all =
        NavOperationStatement(table, AllColumns(), {.operationText = true, .orderText = true});
    // The first four lines, the INSERT and three lines of fixed columns, are skipped. The optional
    // columns stand between priority and setup time, and their placeholders take the same place in
    // VALUES, so that column and value still pair up by position.
    EXPECT_EQ(all.sql.split(u'\n').mid(4),
              (QStringList{"  ,[Vorlix Data Order Rtg_ Line]",
                           "    ,[Vorlix Data Order Line]",
                           "     ,[Source Type]",
                           "     ,[Manually Planned]",
                           "     ,Formkombi",
                           "     ,ReihenfolgePlaner",
                           "     ,Reihenfolgeposition",
                           "    ,[Run Time (Sec_)]",
                           "      ,[Setup Time (Sec_)])",
                           "VALUES (:routingNo, :routingRefNo, :OpNo, :Type, :No, :StartDateTime,",
                           "       :EndDateTime, :Status, :ProdOrderNo, :Prio,",
                           "     :vorlixStream,",
                           "     :vorlixStreamOrder,",
                           "     :SourceType,",
                           "     :ManuallyPlanned,",
                           "     :Formcombination,",
                           "     :SeqManuallySet,",
                           "     :ResSeqNo,",
                           "     :ProcessTime,",
                           "       :SetupTime)"}));
    // The ten names skipped are the fixed ones up to "Prio"; "SetupTime" comes after the optional
    // ones here too.
    EXPECT_EQ(
        all.parameters.mid(10),
        (QStringList{"vorlixStream", "vorlixStreamOrder", "SourceType", "ManuallyPlanned",
                     "Formcombination", "SeqManuallySet", "ResSeqNo", "ProcessTime", "SetupTime"}));
}

// Which text columns the statement has, by the free-text switches and the order-line column.
TEST(NavOperationStatement, FreeTextsGoToTheColumnsThatExist) {
    // This one name also brings in "Vorlix Data Order Line" when the order text is written; that
    // column is not asked for by its own name.
    const TviewerNavExportColumns withOrderLine =
        TviewerNavExportColumns::FromNames({"Vorlix Data Order Rtg_ Line"}, {});
    // An empty textLines means that the statement has no text column at all.
    struct Case {
        const char* name;
        TviewerNavExportColumns columns;
        TviewerNavFreeTexts texts;
        QStringList textLines;
    } cases[] = {
        {"operation text, no order-line column", {}, {.operationText = true}, {"  ,[Vorlix Data]"}},
        {"operation text, order-line column",
         withOrderLine,
         {.operationText = true},
         {"  ,[Vorlix Data Order Rtg_ Line]"}},
        {"both texts, no order-line column",
         {},
         {.operationText = true, .orderText = true},
         {"  ,[Vorlix Data]"}},
        {"both, order-line column",
         withOrderLine,
         {.operationText = true, .orderText = true},
         {"  ,[Vorlix Data Order Rtg_ Line]", "    ,[Vorlix Data Order Line]"}},
        // Order rows carry their text where the operation text would be: the column is there.
        {"order text only, order rows written",
         {},
         {.orderText = true, .orderRowsWritten = true},
         {"  ,[Vorlix Data]"}},
        {"order text only, no order rows", {}, {.orderText = true}, {}},
        {"no texts", withOrderLine, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QStringList lines =
            NavOperationStatement(table, test.columns, test.texts).sql.split(u'\n');
        EXPECT_EQ(lines.mid(4, lines.indexOf("      ,[Setup Time (Sec_)])") - 4), test.textLines);
    }
}

TEST(NavOrderDatesStatement, HasManuallyPlannedOnlyWhenTheTableHasIt) {
    // Dots in the database and company names become underscores, and a "$" joins company and
    // table; the table's own name stays as it is.
    const QString dates =
        NavImportTableName("NAV.2013", "Firma.GmbH", "Adv_ Plan_ Update Doc_ Dates");
    EXPECT_EQ(dates, "[NAV_2013].[dbo].[Firma_GmbH$Adv_ Plan_ Update Doc_ Dates]");
    // The optional column and its placeholder each have a line before a closing bracket of its
    // own, so both can be left out without touching the fixed lines.
    EXPECT_EQ(NavOrderDatesStatement(dates, AllColumns()).sql.split(u'\n'),
              (QStringList{"INSERT INTO " + dates,
                           "      ([Source Table ID],[Source Primary Key],[Document "
                           "Date-Time],[Original Document Date-Time]",
                           "     ,[Manually Planned]", ")",
                           "VALUES (:sourceTable, :sourceKey, :DocDate, :OrigDocDate",
                           "      ,:manuallyPlanned", ")"}));
    const TviewerNavStatement plain = NavOrderDatesStatement(
        dates, TviewerNavExportColumns::FromNames({}, QStringList{"Source Table ID"}));
    EXPECT_EQ(plain.parameters,
              (QStringList{"sourceTable", "sourceKey", "DocDate", "OrigDocDate"}));
    // The search is case-sensitive and so finds the column name; that the placeholder
    // manuallyPlanned is gone too is shown by the parameter list above.
    EXPECT_FALSE(plain.sql.contains("Manually"));
}

TEST(NavExportValues, TimesInUtcWithMillisecondsSecondsAndTypesAsNavReadsThem) {
    if (!QFileInfo::exists("/usr/share/zoneinfo/Europe/Berlin"))
        GTEST_SKIP() << "no time-zone data";
    // The dates are local times, so the zone is set for the test; otherwise the expected texts
    // would depend on the machine.
    const ScopedTimeZone berlin("Europe/Berlin");
    // Winter time is one hour ahead of UTC, so 07:30 becomes 06:30.
    EXPECT_EQ(NavUtcText(EncodeDate(2013, 3, 1) + EncodeTime(7, 30, 0)), "2013-03-01T06:30:00.000");
    // Summer time is two hours ahead: a quarter past midnight on 1 July falls on 30 June in UTC,
    // and the 250 milliseconds are kept.
    EXPECT_EQ(NavUtcText(EncodeDate(2026, 7, 1) + EncodeTime(0, 15, 2, 250)),
              "2026-06-30T22:15:02.250");

    EXPECT_EQ(NavSeconds(1.5 / 86400), 2); // ties go to the even second
    // Durations are fractions of a day. Rounding halves up would give 3 here, while 1.5 seconds
    // gives 2 either way.
    EXPECT_EQ(NavSeconds(2.5 / 86400), 2);
    EXPECT_EQ(NavSeconds(30.0 / 1440), 1800);

    // "R" stands for 2 and the digits for their own number; an unknown or empty text gives no
    // value instead of a default type.
    EXPECT_EQ(NavResourceType("R"), 2);
    EXPECT_EQ(NavResourceType("0"), 0);
    EXPECT_EQ(NavResourceType("1"), 1);
    EXPECT_EQ(NavResourceType("W"), std::nullopt);
    EXPECT_EQ(NavResourceType(""), std::nullopt);
}

TEST(NavStatementRow, BindsExactlyTheStatementsParametersInItsOrder) {
    const TviewerNavStatement statement{.sql = {}, .parameters = {"b", "a"}};
    const TSqlParams row =
        NavStatementRow(statement, {{"a", TSqlValue::Integer(1)}, {"c", TSqlValue::Integer(3)}});
    // "b" has no value and is bound as empty text, so that its placeholder is still filled; "c" is
    // not in the statement and is dropped. The order is the statement's, not that of the values
    // given.
    EXPECT_EQ(row, (TSqlParams{{"b", TSqlValue::Text("")}, {"a", TSqlValue::Integer(1)}}));
}

} // namespace

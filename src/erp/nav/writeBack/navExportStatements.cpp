/*
 * Builds parameterised INSERT texts that fit whichever optional columns an installation has, and
 * lines up row values with them. Column names read from the database become flags first; the flags
 * decide both the SQL text and the parameter list kept beside it, and NavStatementRow then walks
 * that list for each row. The remaining functions turn names, times, durations and resource
 * prefixes into the form the rows need. Nothing here touches the database or keeps state between
 * calls, so one statement can serve many rows.
 */
#include "erp/nav/writeBack/navExportStatements.h"

#include "foundation/files/systemHelpers.h"

#include <cmath>

namespace {

// An optional column of the operation table: its line in the column list, its parameter line
// and the switch that says whether it is there, in the order the statement has them.
struct TOptionalColumn {
    // A pointer to member, so one loop can test a different flag for each table entry.
    bool TviewerNavExportColumns::*exists;
    const char* columnLine;
    const char* parameter;
};

// Each column line brings its own leading comma, because it always follows the fixed columns. The
// spellings are the database's own names and must match those tested in FromNames.
constexpr TOptionalColumn optionalColumns[] = {
    {&TviewerNavExportColumns::sourceType, "     ,[Source Type]", "SourceType"},
    {&TviewerNavExportColumns::manuallyPlanned, "     ,[Manually Planned]", "ManuallyPlanned"},
    {&TviewerNavExportColumns::formkombi, "     ,Formkombi", "Formcombination"},
    {&TviewerNavExportColumns::sequencePlanner, "     ,ReihenfolgePlaner", "SeqManuallySet"},
    {&TviewerNavExportColumns::sequencePosition, "     ,Reihenfolgeposition", "ResSeqNo"},
    {&TviewerNavExportColumns::runTime, "    ,[Run Time (Sec_)]", "ProcessTime"},
};

QString Underscored(QString name) {
    return name.replace(u'.', u'_');
}

// Adds the name and its placeholder together, so the two lists cannot drift apart. The trailing
// comma relies on another value following, which is :SetupTime.
void AddParameter(TviewerNavStatement& statement, QStringList& valueLines, const QString& name) {
    statement.parameters.append(name);
    valueLines.append(QStringLiteral("     :%1,").arg(name));
}

} // namespace

TviewerNavExportColumns
TviewerNavExportColumns::FromNames(const QStringList& operationColumns,
                                   const std::optional<QStringList>& orderDatesColumns) {
    // Ignores case but otherwise needs the exact name, including the underscores.
    const auto has = [&](const char* name) {
        return operationColumns.contains(QString::fromUtf8(name), Qt::CaseInsensitive);
    };
    // A missing order-dates table clears both of its flags; an existing table without the column
    // sets only orderDatesTable.
    return {.vorlixDataOrderRtgLine = has("Vorlix Data Order Rtg_ Line"),
            .sourceType = has("Source Type"),
            .manuallyPlanned = has("Manually Planned"),
            .formkombi = has("Formkombi"),
            .sequencePlanner = has("ReihenfolgePlaner"),
            .sequencePosition = has("Reihenfolgeposition"),
            .runTime = has("Run Time (Sec_)"),
            .orderDatesTable = orderDatesColumns.has_value(),
            .orderDatesManuallyPlanned =
                orderDatesColumns && orderDatesColumns->contains(QStringLiteral("Manually Planned"),
                                                                 Qt::CaseInsensitive)};
}

// For example, database "Plan.Db" and company "Plant No.1" with table "T" give
// [Plan_Db].[dbo].[Plant No_1$T]. The table name is inserted unchanged, so it must already have
// its underscores.
QString NavImportTableName(const QString& database, const QString& company, const QString& table) {
    return QStringLiteral("[%1].[dbo].[%2$%3]")
        .arg(Underscored(database), Underscored(company), table);
}

TviewerNavStatement NavOperationStatement(const QString& tableName,
                                          const TviewerNavExportColumns& columns,
                                          const TviewerNavFreeTexts& freeTexts) {
    TviewerNavStatement statement{.sql = {},
                                  .parameters = {"routingNo", "routingRefNo", "OpNo", "Type", "No",
                                                 "StartDateTime", "EndDateTime", "Status",
                                                 "ProdOrderNo", "Prio"}};
    QStringList columnLines{
        QStringLiteral("INSERT INTO ") + tableName,
        QStringLiteral("      ([Routing No_],[Routing Reference No_],[Operation No_]"),
        QStringLiteral("      ,[Type],[No_],[Starting Date-Time]"),
        QStringLiteral("      ,[Ending Date-Time],[Status],[Prod_ Order No_],[Priority]")};
    QStringList valueLines;
    // Order rows carry their order text in the operation text's column when there is no column
    // of their own, so the column is there whenever a row fills it.
    if (freeTexts.operationText || (freeTexts.orderText && freeTexts.orderRowsWritten)) {
        // Either column is fed by the same parameter, so the values of a row do not depend on
        // which of the two exists.
        columnLines.append(columns.vorlixDataOrderRtgLine
                               ? QStringLiteral("  ,[Vorlix Data Order Rtg_ Line]")
                               : QStringLiteral("  ,[Vorlix Data]"));
        AddParameter(statement, valueLines, QStringLiteral("vorlixStream"));
    }
    // Does not depend on orderRowsWritten: with only orderText set and the column present, this is
    // the one free-text column in the statement.
    if (freeTexts.orderText && columns.vorlixDataOrderRtgLine) {
        columnLines.append(QStringLiteral("    ,[Vorlix Data Order Line]"));
        AddParameter(statement, valueLines, QStringLiteral("vorlixStreamOrder"));
    }
    for (const TOptionalColumn& column : optionalColumns) {
        if (!(columns.*column.exists))
            continue;
        columnLines.append(QString::fromUtf8(column.columnLine));
        AddParameter(statement, valueLines, QString::fromUtf8(column.parameter));
    }
    // Setup time comes last on purpose: it closes the column list, and its value ends the VALUES
    // list without a comma, whether or not optional columns came before it.
    columnLines.append(QStringLiteral("      ,[Setup Time (Sec_)])"));
    statement.parameters.append(QStringLiteral("SetupTime"));
    const QStringList lines =
        columnLines +
        QStringList{
            QStringLiteral("VALUES (:routingNo, :routingRefNo, :OpNo, :Type, :No, :StartDateTime,"),
            QStringLiteral("       :EndDateTime, :Status, :ProdOrderNo, :Prio,")} +
        valueLines + QStringList{QStringLiteral("       :SetupTime)")};
    statement.sql = lines.join(u'\n');
    return statement;
}

TviewerNavStatement NavOrderDatesStatement(const QString& tableName,
                                           const TviewerNavExportColumns& columns) {
    TviewerNavStatement statement{
        .sql = {}, .parameters = {"sourceTable", "sourceKey", "DocDate", "OrigDocDate"}};
    QStringList lines{
        QStringLiteral("INSERT INTO ") + tableName,
        QStringLiteral("      ([Source Table ID],[Source Primary Key],[Document Date-Time],"
                       "[Original Document Date-Time]")};
    // This test and the one below must stay the same, or the column and value counts would differ
    // and the INSERT would fail.
    if (columns.orderDatesManuallyPlanned)
        lines.append(QStringLiteral("     ,[Manually Planned]"));
    lines.append(QStringLiteral(")"));
    lines.append(QStringLiteral("VALUES (:sourceTable, :sourceKey, :DocDate, :OrigDocDate"));
    if (columns.orderDatesManuallyPlanned) {
        lines.append(QStringLiteral("      ,:manuallyPlanned"));
        statement.parameters.append(QStringLiteral("manuallyPlanned"));
    }
    lines.append(QStringLiteral(")"));
    statement.sql = lines.join(u'\n');
    return statement;
}

// Formatted from the fields themselves: a UTC time may not exist as a local time.
QString NavUtcText(TDateTime localTime) {
    const TDateTime utc = LocalTimeToUtc(localTime);
    const TDateParts date = DecodeDate(utc);
    const TTimeParts time = DecodeTime(utc);
    const auto two = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    // Each arg call fills the lowest-numbered markers left: the year takes %1, the five two-digit
    // fields %2 to %6, the milliseconds %7. Zero padding keeps the width fixed, as in
    // 2024-03-05T07:04:09.050.
    return QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(two(date.month), two(date.day), two(time.hour), two(time.minute), two(time.second))
        .arg(time.millisecond, 3, 10, QLatin1Char('0'));
}

// A quarter of a day gives 21600. The result fits an int only up to about 24855 days in either
// direction.
int NavSeconds(double days) {
    return int(std::nearbyint(days * 86400.0));
}

std::optional<int> NavResourceType(const QString& prefix) {
    if (prefix == QLatin1String("R"))
        return 2;
    // toInt also returns 0 on failure, so this flag is what separates a real "0" from text. An
    // empty prefix or a lower-case "r" gives no type.
    bool number = false;
    const int type = prefix.toInt(&number);
    return number ? std::optional<int>(type) : std::nullopt;
}

// The statement decides what is bound: values for columns it lacks are ignored, so a caller may
// supply the full set every time. Names are compared with case, and a misspelt one is bound as
// empty text without any error.
TSqlParams NavStatementRow(const TviewerNavStatement& statement,
                           const TviewerNavRowValues& values) {
    TSqlParams row;
    row.reserve(size_t(statement.parameters.size()));
    for (const QString& name : statement.parameters) {
        TSqlValue value = TSqlValue::Text(QString());
        // The first match wins if a name was given twice.
        for (const auto& [given, givenValue] : values)
            if (given == name) {
                value = givenValue;
                break;
            }
        row.push_back({name, value});
    }
    return row;
}

/*
 * Copies exchange files into text tables of a new PostgreSQL schema and rewrites the configured
 * statements so that they select the same records back. The records of each statement's kind are
 * first read into memory as headlines and rows, then a table is created, filled in batches and
 * given a matching SELECT. The column count found while reading drives all three SQL builders, so
 * they agree on c0, c1 and so on, while pos keeps the file order.
 */
#include "exchangeSchema.h"

#include "exchange/import/abassql/abasSqlDatabase.h"
#include "exchange/import/files/importFiles.h"
#include "foundation/erp/configAbas.h"
#include "foundation/settings/config.h"

#include <QList>
#include <algorithm>

namespace {

// PostgreSQL takes at most 65535 parameters per statement.
constexpr int parametersPerInsert = 30000;

struct TKindRecords {
    QStringList headlines;
    QList<QStringList> records;
    int columns = 0;
};

TKindRecords ReadKind(TviewerImportFiles& reader, TviewerImportQuery kind) {
    TKindRecords table;
    if (!reader.OpenImport(kind))
        return table;
    table.headlines = reader.Headlines;
    table.columns = static_cast<int>(reader.Headlines.size());
    while (reader.GetNextLine()) {
        table.records.append(reader.RecordTexts());
        // A record may be wider than the head line: 3 headlines and a record of 5 fields give 5
        // columns, c0 to c4.
        table.columns = std::max(table.columns, static_cast<int>(table.records.last().size()));
    }
    reader.CloseImport();
    return table;
}

QString ColumnName(int column) {
    return QStringLiteral("c%1").arg(column);
}

QString Alias(const TKindRecords& table, int column) {
    const QString name = table.headlines.value(column).trimmed();
    // Past the end of the head line value() yields an empty name. A double quote would end the
    // quoted alias in the read-back statement early, so such a name is replaced too.
    return name.isEmpty() || name.contains(u'"') ? ColumnName(column) : name;
}

void CreateTable(TAbasSqlDatabase& database, const QString& table, int columns) {
    QString sql = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (pos integer");
    for (int column = 0; column < columns; ++column)
        sql += QStringLiteral(", ") + ColumnName(column) + QStringLiteral(" text");
    database.Query(sql + u')', {}, {});
}

void InsertRecords(TAbasSqlDatabase& database, const QString& table, const TKindRecords& kind) {
    const int perRow = kind.columns + 1;
    // With 4 columns a row takes 5 parameters, so 6000 rows go into one statement. The lower limit
    // of 1 keeps the loop advancing however wide a row is.
    const int rowsPerInsert = std::max(1, parametersPerInsert / perRow);
    for (qsizetype first = 0; first < kind.records.size(); first += rowsPerInsert) {
        QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES ");
        QStringList values;
        const qsizetype end = std::min(kind.records.size(), first + rowsPerInsert);
        for (qsizetype row = first; row < end; ++row) {
            sql += row == first ? QStringLiteral("(") : QStringLiteral(",(");
            for (int column = 0; column < perRow; ++column) {
                // The row index runs on across batches, so pos is unique in the table. Short
                // records are padded, because each row must supply perRow values.
                values.append(column == 0 ? QString::number(row)
                                          : kind.records[row].value(column - 1));
                // The size after the append is the 1-based placeholder number: with perRow 3 the
                // second row gets $4::integer, $5::text, $6::text. Numbering restarts with each
                // batch, as values does.
                sql += (column ? QStringLiteral(",$") : QStringLiteral("$")) +
                       QString::number(values.size()) +
                       (column ? QStringLiteral("::text") : QStringLiteral("::integer"));
            }
            sql += u')';
        }
        database.Query(sql, values, {});
    }
}

QStringList ReadBackStatement(const QString& tableName, const TKindRecords& kind) {
    QStringList columns;
    for (int column = 0; column < kind.columns; ++column)
        columns.append(ColumnName(column) + QStringLiteral(" AS \"") + Alias(kind, column) + u'"');
    // Without the sort PostgreSQL promises no row order. The pos column is not selected, so the
    // result has just the file's columns.
    return {QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")),
            QStringLiteral("FROM %man.") + tableName, QStringLiteral("ORDER BY pos")};
}

} // namespace

void LoadExchangeFilesIntoSchema(TAbasSqlDatabase& database, const QString& schema,
                                 const QString& folder, const QString& timestamp, TConfig& config) {
    // Fails if the schema exists already, so each load needs a fresh name. The name goes into the
    // SQL unquoted and must be a plain identifier.
    database.Query(QStringLiteral("CREATE SCHEMA ") + schema, {}, {});
    TviewerImportFiles reader(config);
    reader.InitImport(false, folder, timestamp);
    TviewerAbasSQLs& statements = *config.abasSQLconfig;
    for (int index = 0; index < statements.Count(); ++index) {
        TviewerAbasSQL& statement = statements.Items(index);
        const TKindRecords kind = ReadKind(reader, statement.WhichQuery());
        // A file with a head line but no records stays enabled: its table is created and remains
        // empty.
        statement.enabled = kind.columns > 0;
        statement.Clear();
        if (!statement.enabled)
            continue;
        const QString tableName = ImportQueryName(statement.WhichQuery()).toLower();
        const QString table = schema + u'.' + tableName;
        CreateTable(database, table, kind.columns);
        InsertRecords(database, table, kind);
        statement.SetLines(ReadBackStatement(tableName, kind));
    }
}

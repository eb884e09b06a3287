#pragma once
// The statements of the NAV write-back and the values they take: which optional columns the
// NAV installation's import tables have, the INSERT into the operation table ("Adv_ Planning
// Import") and into the order-dates table ("Adv_ Plan_ Update Doc_ Dates") built for them, and
// the value formats NAV reads (UTC times, whole seconds, the resource type).

#include "erp/sql/sqlValue.h"

#include <QStringList>
#include <optional>

// The optional columns of the operation table and whether the order-dates table exists.
struct TviewerNavExportColumns {
    bool vorlixDataOrderRtgLine = false; // "Vorlix Data Order Rtg_ Line"
    bool sourceType = false;             // "Source Type"
    bool manuallyPlanned = false;        // "Manually Planned"
    bool formkombi = false;              // "Formkombi"
    bool sequencePlanner = false;        // "ReihenfolgePlaner"
    bool sequencePosition = false;       // "Reihenfolgeposition"
    bool runTime = false;                // "Run Time (Sec_)"
    bool orderDatesTable = false;
    bool orderDatesManuallyPlanned = false; // "Manually Planned" of the order-dates table

    // From the column names of the operation table and of the order-dates table (none when
    // that table does not exist).
    static TviewerNavExportColumns FromNames(const QStringList& operationColumns,
                                             const std::optional<QStringList>& orderDatesColumns);
};

// What goes into the free-text columns of the operation table.
struct TviewerNavFreeTexts {
    bool operationText = false; // exportUseFreeAGtext
    bool orderText = false;     // exportUseFreeOrdertext
    bool orderRowsWritten = false;
};

// One statement: its text and the parameters it names, in order; a row binds exactly these.
struct TviewerNavStatement {
    QString sql;
    QStringList parameters;
};

// "[db].[dbo].[company$table]" with every "." in database and company turned into "_".
QString NavImportTableName(const QString& database, const QString& company, const QString& table);

// The operation-table INSERT for these columns; "SET DATEFORMAT ymd" goes before it on its own.
TviewerNavStatement NavOperationStatement(const QString& tableName,
                                          const TviewerNavExportColumns& columns,
                                          const TviewerNavFreeTexts& freeTexts);
TviewerNavStatement NavOrderDatesStatement(const QString& tableName,
                                           const TviewerNavExportColumns& columns);

// A local time as NAV reads it: in UTC, "yyyy-MM-ddTHH:mm:ss.zzz".
QString NavUtcText(TDateTime localTime);
// Days as whole seconds, ties to even.
int NavSeconds(double days);
// The NAV type of a resource key's prefix: "R" 2, a whole number itself; none for another text.
std::optional<int> NavResourceType(const QString& prefix);

// The values of one row of a statement by parameter name.
using TviewerNavRowValues = QList<QPair<QString, TSqlValue>>;
// The row's values of the statement's parameters, in their order; a parameter the row lacks is
// bound as an empty text.
TSqlParams NavStatementRow(const TviewerNavStatement& statement, const TviewerNavRowValues& values);

/*
 * Settles the question with the first source that can answer: a stored vmeTrue or vmeFalse ends it
 * without a query, and an answer from either later source comes back with toStore set.
 */
#include "erp/nav/import/navJobRelation.h"

#include "erp/sql/vorlixADOQuery.h"
#include "foundation/erp/SQLconfig.h"

TNavJobRelationProbe ProbeNavJobRelationTable(const TvorlixADOQuery& query,
                                              TSqlConnection* connection,
                                              const TviewerNavisionSQLs& set,
                                              TviewerIsME6SP3 storedAnswer, bool useStoredAnswer,
                                              const QString& companySuffix) {
    if (useStoredAnswer && storedAnswer != TviewerIsME6SP3::vmeUnknown)
        return {storedAnswer == TviewerIsME6SP3::vmeTrue, false};
    if (!connection)
        return {query.DebugFileExists(set.JobRelation.fDebugFilename + companySuffix), true};
    // NAV writes an underscore for a dot in the company part of a table name, so company "A.B" is
    // looked up as "A_B$Job Relation".
    QString table = set.MandantName;
    table.replace(u'.', u'_');
    const std::unique_ptr<TSqlRows> rows = connection->Query(
        QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES\n"
                       "WHERE (TABLE_TYPE='BASE TABLE') AND (TABLE_NAME=:name)"),
        {{QStringLiteral("name"), TSqlValue::Text(table + QStringLiteral("$Job Relation"))}});
    return {rows->Next(), true};
}

#pragma once
// Whether the NAV company has the table "Job Relation" (a NAV variant with job relations), by
// the stored answer, by the server's table list, or in a replay by the record file of the
// statement JobRelation.

#include "foundation/settings/configTypes.h"

#include <QString>

class TSqlConnection;
class TvorlixADOQuery;
class TviewerNavisionSQLs;

struct TNavJobRelationProbe {
    bool present = false;
    // The answer was found anew and is to be stored (vmeTrue or vmeFalse).
    bool toStore = false;
};

// `ProbeNavJobRelationTable`. connection: the company's connection, nullptr in a replay, where
// the query's record files answer. Raises ESqlError when the server refuses the question.
TNavJobRelationProbe ProbeNavJobRelationTable(const TvorlixADOQuery& query,
                                              TSqlConnection* connection,
                                              const TviewerNavisionSQLs& set,
                                              TviewerIsME6SP3 storedAnswer, bool useStoredAnswer,
                                              const QString& companySuffix);

#pragma once
// Two reads of NAV beside the import, each over a connection of its own and without record or
// replay: the record heads of one statement for a pick list (routings, production BOMs, recipes)
// and the calendar entries of one resource, read again while the rest of the plan stays.

#include "data/base/dataGeneric.h"
#include "data/order/dataMaster.h"
#include "erp/sql/mssqlConnection.h"
#include "session/erpDatabasePaths.h"

#include <memory>

class TConfig;
class TviewerData;
class TviewerDataRessource;
class TviewerNavisionSQL;
class TviewerNavisionSQLs;

// A record head of NAV with the status and unit of measure its statement may give.
class TNavRecordHead : public TviewerDataNAVheader {
public:
    using TviewerDataNAVheader::TviewerDataNAVheader;

    int statusID = 0;
    QString UnitOfMeasure;
};

using TviewerNavHeaderList = TviewerDataGenericKurznameListOf<TNavRecordHead>;

// `CreateKurznameListByNAVquery`: a record head per row, in the statement's order: column 0 the
// number, 1 the description, 2 (when there) the status, 3 (when there) the unit of measure. The
// list is bound to the data set but is none of its lists; the caller owns it. Nothing when no
// connection could be made (logged); a statement error raises.
std::unique_ptr<TviewerNavHeaderList>
CreateKurznameListByNAVquery(TviewerData& data, const TviewerNavisionSQLs& set,
                             const TviewerNavisionSQL& statement, TSqlAccess access);

// The record heads of the kind's statement (RoutingHeader, BOMheader, RecipeHeader) as pick-list
// entries; none when no connection could be made (logged).
std::optional<QList<TviewerPickEntry>> NavRecordHeadEntries(TviewerData& data,
                                                            const TConfig& config,
                                                            TviewerNavRecordHeadKind kind,
                                                            TSqlAccess access);

// `ReImportCalendarEntry`: the resource's calendar entries are read again from its company
// (statement CalendarEntry narrowed to the resource), its exceptions rebuilt, its operations
// laid again over its calendar and the parallel lanes of it and of the other resources of those
// operations computed again. A resource whose key is no NAV resource key, or whose company
// cannot be reached, stays as it is (logged); a statement error raises.
void ReImportCalendarEntry(TviewerData& data, const TConfig& config, TSqlAccess access,
                           TviewerDataRessource& resource);

#pragma once
// The jobs (projects) of a NAV company, read inside the company loop after the customer-order
// lines: job resource groups and resources with their capacity entries, jobs, job statuses,
// structure heads and structure lines, the relations of structure lines to production orders,
// purchases and customer-order lines, and at last the jobs' requirement network resolved onto
// the orders and purchases that serve it. The same routine reads the one job structure of a
// job-only import and keeps, with an entry number, only that line's sub-tree.
//
// Keys: jobs "J" and heads "JSH" carry no company suffix; structure-line orders and job
// information carry it, structure-line purchases and operations do not (as their readers make
// them); every look-up uses the form of the kind it looks for.

#include "erp/nav/navContext.h"

#include <QString>
#include <QStringList>
#include <functional>

class TNavRowHandler;
class TviewerDataProzess;
class TviewerNavisionSQL;

// Opens a statement of the set the import's way (replaced placeholders, record/replay name,
// the two log lines, failures naming statement and row), applies the rewrite to its lines and
// hands its rows to the handler.
using TNavStatementRunner =
    std::function<void(const TviewerNavisionSQL& statement, const char* request,
                       const char* import, TNavRowHandler& handler,
                       const std::function<void(QStringList&)>& rewrite)>;

struct TNavJobImportArgs {
    // The job resources with their capacity entries; a movement-only re-import keeps those it
    // read before.
    bool withResources = true;
    bool packagesReadSeparately = false; // the setup-group statement delivered packages
    bool jobOnly = false;
    QString jobOnlyStructNo = {};
    QString jobOnlyEntryNo = {};
    bool jobRelationPresent = false; // the company has the table "Job Relation"
};

// The columns of the production orders of a job structure that consume further orders or
// purchases (statement JobFAFA), by position from 0 as the statement selects them. The built-in
// statement selects the supplies that are production-order lines, up to supplyLine; a purchase
// line's key needs supplyReference, a requisition line's also supplyBatch, which only a
// statement extended by the planner selects.
struct TNavJobFAFAColumns {
    static constexpr int consumingStatus = 2; // re1.[Source Subtype]
    static constexpr int consumingNumber = 3; // re1.[Source ID]
    static constexpr int consumingLine = 4;   // re1.[Source Prod_ Order Line]
    static constexpr int supplyType = 6;      // re2.[Source Type]
    static constexpr int supplyStatus = 7;    // re2.[Source Subtype]
    static constexpr int supplyNumber = 8;    // re2.[Source ID]
    static constexpr int supplyLine = 9;      // re2.[Source Prod_ Order Line]
    static constexpr int supplyReference = 10;
    static constexpr int supplyBatch = 11;
};

// `ImportNavisionProject`. Whether a statement asked for orders to be deleted
// ("AuftragLoeschen").
bool ImportNavisionProject(TNavReadContext& context, const TNavStatementRunner& run,
                           const TNavJobImportArgs& args);

// The plain requirement link of the job network: `supplier` covers one piece of a requirement
// of `consumer`, with nothing else given.
void LinkPlainRequirement(TviewerDataProzess& consumer, TviewerDataProzess& supplier);

#pragma once
// The purchases of NAV: purchase proposals (statement PurchaseProposal, key "246") and
// purchase-order lines (statement PurchaseOrder, key "39"), with their item, dates and lead
// time, those of subcontracted operations with their operation; and the purchase statement's
// rewrite for a job-only import, which reads only the purchases of one job structure.

#include "erp/nav/import/navRowHandler.h"
#include "erp/nav/navContext.h"

#include <QStringList>
#include <memory>

std::unique_ptr<TNavRowHandler> NavPurchaseProposalRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavPurchaseOrderRows(TNavReadContext& context);

// The purchase lines of the job structure only: each ",[Line No_]" up to the FROM line names the
// purchase line ("pl."), the job relations of the company join after the FROM line (or at the
// end of a statement that has no two lines after it), and the condition on the structure number
// is added. The number is quoted as an SQL text. Nothing changes without a FROM line.
void AddJobRelationToPurchases(QStringList& lines, const QString& companyForSQL,
                               const QString& jobStructNo);

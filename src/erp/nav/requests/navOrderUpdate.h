#pragma once
// One production order read from NAV into a loaded plan without a new import: a new order that
// NAV created on the planner's request, or an order of the plan read again. New orders and
// operations go to their places in the key-ordered lists, and only the resources the order's
// operations lie on are laid out again, so the cost follows the order, not the plan.

#include "erp/nav/navContext.h"
#include "session/erpDatabasePaths.h"

#include <QList>
#include <QStringList>

class TvorlixADOQuery;
class TviewerDataAuftrag;

// The order with that number and the request's status, with its operations, read into the
// plan and prepared, then its output rates (of the requested item or its category), tools and
// priority numbers as the settings ask (the orders read; none when NAV's tables do not hold it
// yet). Raises EViewerError.
QList<TviewerDataAuftrag*> ReadNewNavOrder(TNavReadContext& context, TvorlixADOQuery& query,
                                           const QString& orderNo,
                                           const TviewerNavNewOrderRequest& request);

// The order read again with its routing lines: known operations refreshed, new ones added, those
// NAV no longer has deleted, the network linked again. A project order is left alone. Raises
// EViewerError for a key that is no NAV order key or a row that does not read; the order's setup
// operations are folded back in any case.
void UpdateFromNavQuery(TNavReadContext& context, TvorlixADOQuery& query,
                        TviewerDataAuftrag& order);

// The routing-line statement for one order: its last line with "WHERE" among its first three
// characters and everything after it replaced by the order's condition.
void RestrictRoutingLinesToOrder(QStringList& lines, const QString& orderCondition);
// A line added to a statement's condition, before a closing ORDER BY clause when it has one.
void AppendToCondition(QStringList& lines, const QString& line);
// A text as an SQL string literal: in single quotes, a quote inside doubled.
QString NavSqlText(const QString& text);

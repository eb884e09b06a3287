/*
 * Reads one production order into a loaded plan through the configured NAV statements, either as a
 * new order or over an order already there. Both paths narrow a statement to the order, read the
 * order first and its routing lines second, then take tools and, for new orders, output rates and
 * priority numbers as the settings ask. A reread matches the lines with the operations in the
 * plan, using reloadRead and doDelete as marks, and rebuilds the links between them. Both end by
 * recalculating the resources the order's operations lie on or lay on before.
 */
#include "erp/nav/requests/navOrderUpdate.h"

#include "data/base/dataNavKey.h"
#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "erp/nav/import/navOperationSupplements.h"
#include "erp/nav/readers/navJobReaders.h"
#include "erp/nav/readers/navOperationReader.h"
#include "erp/nav/readers/navOrderReader.h"
#include "erp/nav/readers/navRow.h"
#include "erp/sql/vorlixADOQuery.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QSet>

namespace {

// Runs the statement and hands every row to take.
template <class Take> void ForEachRow(TvorlixADOQuery& query, const QStringList& lines, Take take) {
    const std::unique_ptr<TSqlRows> rows = query.Open(lines.join(u'\n'));
    // One row object serves the whole loop: it refers to the row set, so each Next changes what it
    // shows. A handler must copy what it wants to keep.
    const TNavRow row(*rows);
    while (rows->Next())
        take(row);
}

QStringList StatementLines(const TviewerNavisionSQL& statement) {
    QStringList lines;
    statement.ReplaceExport(lines);
    return lines;
}

// A new operation of a routing line: read, then put at its place in the operation list; a
// line the reader drops leaves nothing behind. The operation, or nullptr when dropped.
TviewerDataAG* AddNavOperation(TNavReadContext& context, const TNavRow& row) {
    TviewerDataAGList& operations = *context.data.Arbeitsgaenge;
    // The resource is looked up before the operation exists because it decides the class to
    // create: a resource with istLohnfertigung needs the Lohnfertigung type. The result is passed
    // on with resourceSearched, so the reader can tell a search without a hit from no search at
    // all.
    TviewerDataRessource* resource = FindItemByNavFields(context, row, false);
    std::unique_ptr<TviewerDataAG> operation =
        resource && resource->istLohnfertigung
            ? std::make_unique<TviewerDataAGLohnfertigung>(&operations)
            : std::make_unique<TviewerDataAG>(&operations);
    const bool stays = ReadInfosFromNavQuery(
        context, row, *operation,
        {.resourceSearched = true, .resource = resource, .packagesReadSeparately = true});
    if (!stays) {
        // The operation is destroyed on return, so whatever ties to the plan it took on while
        // being read have to be cut first.
        operation->UnlinkFromPlan();
        return nullptr;
    }
    // AddIfNotExists takes the pointer by reference and empties it when the list takes ownership.
    // A pointer that is still set therefore means the key was taken and the new object is still
    // ours to discard.
    TviewerDataAG* added = operations.AddIfNotExists(operation);
    if (operation) { // the plan has an operation of that key already
        operation->UnlinkFromPlan();
        return nullptr;
    }
    return added;
}

// The parts of an order's key: status, number and line, the status and line as numbers.
struct TNavOrderKey {
    QString status;
    QString number;
    QString line;
};

TNavOrderKey SplitOrderKey(const TviewerDataAuftrag& order, const QString& separator) {
    const QStringList parts = SplitNavKey(order.originalID, separator);
    // Status and line later go into the SQL conditions without quotes, so both must be numbers;
    // the order number is quoted and may be any text. With fewer than three parts both flags stay
    // false and the same error is raised.
    bool statusIsNumber = false;
    bool lineIsNumber = false;
    if (parts.size() >= 3) {
        parts[0].toInt(&statusIsNumber);
        parts[2].toInt(&lineIsNumber);
    }
    if (!statusIsNumber || !lineIsNumber)
        throw EViewerError(FormatPlaceholders(
            Translate(QStringLiteral("Der Auftrag %s ist kein Fertigungsauftrag aus Dynamics "
                                     "NAV.")),
            {order.originalID}));
    return {parts[0], parts[1], parts[2]};
}

// The resources the order's operations lie on.
QSet<TviewerDataRessource*> ResourcesOf(const TviewerDataAuftrag& order) {
    // A set, so that a resource carrying several of the order's operations is recalculated once.
    QSet<TviewerDataRessource*> resources;
    for (const TviewerDataAG* operation : order.AGs())
        for (TviewerDataRessource* resource : operation->RessourceMaschine())
            resources.insert(resource);
    return resources;
}

void UnlinkNetwork(const TviewerDataAuftrag& order) {
    for (TviewerDataAG* operation : order.AGs()) {
        // RemoveSuccessor changes the link lists, so both loops walk the list returned by ToList
        // instead of the one being changed.
        for (TviewerDataAG* successor : operation->succAGList().ToList())
            operation->RemoveSuccessor(successor);
        // A link is removed from its predecessor's side, which also cuts links coming from
        // operations that are not in this order.
        for (TviewerDataAG* predecessor : operation->predAGList().ToList())
            predecessor->RemoveSuccessor(operation);
    }
}

// Links the operations again as the import links them.
void RelinkNetwork(TviewerDataAuftrag& order, const TConfig& config) {
    // The links are made while the operations stand by position number. Only afterwards does the
    // list get its working order: by sequence number for an order with fixiert set, otherwise
    // running operations first and then by start.
    order.SortAGs(CompareAGByPositionsnr);
    if (config.NavisionUseNextOp)
        order.ConnectAGsByPredecessorIDs();
    else
        order.SetSimplePredSucc();
    order.SortAGs(order.fixiert ? CompareAGByAuftragReihenfolgezahl : CompareAGRunningThenStart);
}

// The order's setup operations stand apart while it is read and are folded back when the
// reading ends, also by an exception, so that no failure leaves the order taken apart.
class TSetupSeparation {
public:
    // Lives exactly as long as the reading block in UpdateFromNavQuery. It holds references, so
    // the order and the settings must outlive it, and it cannot be copied because a second
    // destructor would fold the setup operations back twice.
    TSetupSeparation(TviewerDataAuftrag& order, const TConfig& config)
        : order_(order), config_(config) {
        order_.SeparateSetupAGs(config_);
    }
    ~TSetupSeparation() { order_.MergeSetupAGs(config_); }
    TSetupSeparation(const TSetupSeparation&) = delete;
    TSetupSeparation& operator=(const TSetupSeparation&) = delete;

private:
    TviewerDataAuftrag& order_;
    const TConfig& config_;
};

// The item category the item belongs to; nullptr when none.
const TviewerDataArticleDepartment* ItemCategoryOf(const TviewerData& data,
                                                   const TviewerDataArtikel* item) {
    // A null item skips the search, and the first category that contains the item wins.
    if (item)
        for (const TviewerDataArticleDepartment* category : *data.ArtikelAbteilungen)
            if (category->members.contains(item))
                return category;
    return nullptr;
}

// Hands every row of the statement to the handler.
void ReadRowsInto(TvorlixADOQuery& query, const QStringList& lines, TNavRowHandler& handler) {
    const std::unique_ptr<TSqlRows> rows = query.Open(lines.join(u'\n'));
    const TNavRow row(*rows);
    // The handler gets the row before the first Next, so in Begin it can look up column positions
    // but has no values to read yet.
    handler.Begin(row);
    while (rows->Next())
        handler.Row(row);
}

// The output rates of the new orders' item or its category, given to the new orders only
// (the plan's other orders of the item have theirs from the import).
void ReadNewOrdersOutput(TNavReadContext& context, TvorlixADOQuery& query,
                         const QList<TviewerDataAuftrag*>& orders, const QString& itemNo) {
    LogNavStep("Ausstoßleistung für neue Arbeitsgänge wird abgefragt...");
    // Item 4711 in category FG gives (([Item No_]='4711') OR ([Item Category Code]='FG')). The
    // outer brackets keep the OR together when the condition is joined to others with AND.
    QString condition = QStringLiteral("(([Item No_]=") + NavSqlText(itemNo) + u')';
    const TviewerDataArtikel* item =
        context.data.Artikel->GetItemByOrigID(context.keys.Key({itemNo}));
    if (const TviewerDataArticleDepartment* category = ItemCategoryOf(context.data, item))
        condition +=
            QStringLiteral(" OR ([Item Category Code]=") + NavSqlText(category->originalID) + u')';
    condition += u')';
    QStringList lines = StatementLines(context.config.navisionSQL->Output);
    AddWhereCondition(lines, condition);
    ForEachRow(query, lines, [&](const TNavRow& row) {
        // Each row is offered to each new order, because the condition names the item and its
        // category, not the order.
        for (TviewerDataAuftrag* order : orders)
            ProcessNavisionOutputQuery(context, row, *order);
    });
    context.data.altResHavingAltTimes = true;
}

// The tools of the operations the condition names.
void ReadOrderTools(TNavReadContext& context, TvorlixADOQuery& query, const QString& condition) {
    QStringList lines = StatementLines(context.config.navisionSQL->ToolUsage);
    AddWhereCondition(lines, condition);
    ReadRowsInto(query, lines, *NavToolUsageRows(context));
}

// The new orders' priority numbers; each operation not on a resource of unlimited capacity
// takes its order's sum.
void ReadNewOrdersPrio(TNavReadContext& context, TvorlixADOQuery& query,
                       const QList<TviewerDataAuftrag*>& orders, const QString& orderNo) {
    LogNavStep("Reihenfolge-Prioritäten für neue Arbeitsgänge werden abgefragt...");
    QStringList lines = StatementLines(context.config.navisionSQL->PrioNumbers);
    // The added line begins with AND, so the configured statement must already have a condition to
    // extend.
    AppendToCondition(lines, QStringLiteral("  AND ([Document No_]=") + NavSqlText(orderNo) + u')');
    ReadRowsInto(query, lines, *NavPrioNumberRows(context));
    // The sum is taken only after all rows are in, since an earlier one would miss priority
    // numbers still to come. Operations without a main resource are left as they are.
    for (TviewerDataAuftrag* order : orders)
        for (TviewerDataAG* operation : order->AGs())
            if (const TviewerDataRessource* first = operation->MainResource();
                first && first->capaType != TRessourceCapacityType::rctUnlimitedCapacity)
                operation->SetTimingExtra(&TviewerDataAGTimingExtras::RessourceOrderPrio,
                                          order->ResourceOrderPrioAGs());
}

// What NAV adds to new orders, each as the settings ask for it.
void ReadNewOrderSupplements(TNavReadContext& context, TvorlixADOQuery& query,
                             const QList<TviewerDataAuftrag*>& orders, const QString& orderNo,
                             const QString& itemNo) {
    const TConfig& config = context.config;
    if (config.NavisionQueryOutput)
        ReadNewOrdersOutput(context, query, orders, itemNo);
    for (TviewerDataAuftrag* order : orders)
        order->bottleneckAGs.reset(); // needed only while the output rates are read
    if (config.NavisionQueryFM) {
        LogNavStep("Zuordnung zu Werkzeugen für neue Arbeitsgänge wird abgefragt...");
        ReadOrderTools(context, query,
                       QStringLiteral("([Prod_ Order No_]=") + NavSqlText(orderNo) + u')');
    }
    if (config.NavisionQueryPrio)
        ReadNewOrdersPrio(context, query, orders, orderNo);
}

void RereadOrderLine(TNavReadContext& context, TvorlixADOQuery& query, TviewerDataAuftrag& order,
                     const QString& condition) {
    QStringList lines = StatementLines(context.config.navisionSQL->Order);
    AppendToCondition(lines, QStringLiteral("    AND ") + condition);
    LogNavStep("Auftrag und Arbeitsgänge werden abgefragt...");
    TNavItemCatalogue items(context);
    bool orderRead = false;
    ForEachRow(query, lines, [&](const TNavRow& row) {
        // std::exchange returns the old value, so it is false for the first row and true from then
        // on: further rows for the same order line are ignored. When there is no row at all, the
        // order keeps its present values.
        if (!std::exchange(orderRead, true))
            ReadInfosFromNavQuery(context, row, order, false, order.jobOrderType, items);
    });
    items.Finish();
}

// The order's routing lines: known operations refreshed, new ones added, those without a line
// marked for deletion. Whether the lines hand tools on ("fmweiter").
bool RereadRoutingLines(TNavReadContext& context, TvorlixADOQuery& query, TviewerDataAuftrag& order,
                        const QString& condition) {
    // The marks of an earlier reread must go first, or an operation that NAV has since dropped
    // would still count as read.
    for (TviewerDataAG* operation : order.AGs())
        operation->reloadRead = false;
    QStringList lines = StatementLines(context.config.navisionSQL->AG);
    // The caller's condition has to begin with a bracket directly followed by the order number
    // column. mid(1) drops that bracket so the alias can go in: ([Prod_ Order No_]='1001') becomes
    // (porl.[Prod_ Order No_]='1001'), which says which table's column is meant. The parts for
    // status and line already carry the alias pol.
    RestrictRoutingLinesToOrder(lines, QStringLiteral("(porl.") + condition.mid(1));
    const std::unique_ptr<TSqlRows> rows = query.Open(lines.join(u'\n'));
    const TNavRow row(*rows);
    // Looked up once for all rows; it is -1 when the statement has no such column.
    const int quantityColumn = row.IndexOf(QStringLiteral("Input Quantity"));
    while (rows->Next()) {
        // The first five columns make up the operation's key, so their order in the configured
        // statement is fixed.
        const QString key =
            context.keys.Key({row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4)});
        // For a known operation the read mark has to come from UpdateInfosFromNavQuery, as this
        // loop sets it only for added ones. A line dropped by AddNavOperation leaves no operation
        // to mark.
        if (TviewerDataAG* known = context.data.Arbeitsgaenge->GetItemByOrigID(key))
            UpdateInfosFromNavQuery(context, row, *known, quantityColumn);
        else if (TviewerDataAG* added = AddNavOperation(context, row))
            added->reloadRead = true;
    }
    // This only marks; the operations stay in the order until UpdateFromNavQuery calls
    // DoAGdeletion, so the steps between still see them.
    for (TviewerDataAG* operation : order.AGs())
        if (!operation->reloadRead)
            operation->doDelete = true;
    return row.Has(QStringLiteral("fmweiter"));
}

} // namespace

QString NavSqlText(const QString& text) {
    QString quoted = text;
    // O'Neil becomes 'O''Neil'. The replacement changes the text in place, which is why it works
    // on a copy.
    return u'\'' + quoted.replace(u'\'', QStringLiteral("''")) + u'\'';
}

void AppendToCondition(QStringList& lines, const QString& line) {
    // Trailing blank lines are skipped and only the last line with text is examined. With WHERE
    // a=1, ORDER BY b and a blank line, the new line goes in between the first two; behind the
    // ORDER BY it would no longer belong to the condition.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString text = lines[i].trimmed();
        if (text.isEmpty())
            continue;
        if (text.startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive)) {
            lines.insert(i, line);
            return;
        }
        break;
    }
    lines.append(line);
}

void RestrictRoutingLinesToOrder(QStringList& lines, const QString& orderCondition) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        // The position tells the outer WHERE from one further inside a line: two leading spaces
        // give 2 and match, three give 3 and are passed over, as is a WHERE in the middle of a
        // line. The search is case-sensitive. If no line matches, nothing is cut and the condition
        // is simply appended.
        const qsizetype where = lines[i].indexOf(QLatin1String("WHERE"));
        if (where >= 0 && where <= 2) {
            lines.erase(lines.begin() + i, lines.end());
            break;
        }
    }
    lines.append(QStringLiteral("WHERE ") + orderCondition);
}

QList<TviewerDataAuftrag*> ReadNewNavOrder(TNavReadContext& context, TvorlixADOQuery& query,
                                           const QString& orderNo,
                                           const TviewerNavNewOrderRequest& request) {
    const TviewerNavisionSQLs& set = *context.config.navisionSQL;
    const QString statusText = QString::number(request.status);
    QList<TviewerDataAuftrag*> orders;
    QStringList lines = StatementLines(set.Order);
    AppendToCondition(lines, QStringLiteral("    AND ([Prod_ Order No_]=") + NavSqlText(orderNo) +
                                 QStringLiteral(") AND (pol.Status=") + statusText + u')');
    TNavItemCatalogue items(context);
    TviewerDataAuftragList& orderList = *context.data.Auftraege;
    ForEachRow(query, lines, [&](const TNavRow& row) {
        auto order = std::make_unique<TviewerDataAuftrag>(&orderList);
        ReadInfosFromNavQuery(context, row, *order, false, TviewerOrderType::votOrder, items);
        order->addedByVorlix = true;
        // The dates are set before the order goes into the plan's list.
        order->SetDates(context.config);
        TviewerDataAuftrag* added = orderList.AddIfNotExists(order);
        // An emptied pointer means the list took the order. An order whose key the plan already
        // has is discarded here and is missing from the returned list, so it gets no preparation
        // or supplements either.
        if (!order)
            orders.append(added);
    });
    items.Finish();
    LogNavStep("Neue Arbeitsgänge werden abgefragt...");
    lines = StatementLines(set.AG);
    AppendToCondition(lines, QStringLiteral("    AND (porl.[Prod_ Order No_]=") +
                                 NavSqlText(orderNo) + QStringLiteral(") AND (porl.Status=") +
                                 statusText + u')');
    // The operations come after the orders, so the order they belong to is already in the plan
    // when they are read.
    ForEachRow(query, lines, [&](const TNavRow& row) { AddNavOperation(context, row); });
    // Preparation waits until all routing lines are in, since it works on orders complete with
    // their operations.
    for (TviewerDataAuftrag* order : orders)
        order->PrepareAfterImport(context.config);
    ReadNewOrderSupplements(context, query, orders, orderNo, request.itemNo);
    for (TviewerDataAuftrag* order : orders)
        for (TviewerDataRessource* resource : ResourcesOf(*order))
            resource->CalcParallels({.sortAGList = true});
    return orders;
}

void UpdateFromNavQuery(TNavReadContext& context, TvorlixADOQuery& query,
                        TviewerDataAuftrag& order) {
    if (order.isProject)
        return;
    const TConfig& config = context.config;
    const TNavOrderKey key = SplitOrderKey(order, context.keys.separator);
    const QString condition = QStringLiteral("([Prod_ Order No_]=") + NavSqlText(key.number) +
                              QStringLiteral(") AND (pol.Status=") + key.status +
                              QStringLiteral(") AND (pol.[Line No_]=") + key.line + u')';
    QSet<TviewerDataRessource*> touched;
    {
        const TSetupSeparation separation(order, config);
        // Collected before the reread and again after it: an operation moved from one resource to
        // another changes both, and the old one could no longer be found afterwards.
        touched = ResourcesOf(order);
        RereadOrderLine(context, query, order, condition);
        const bool handsToolsOn = RereadRoutingLines(context, query, order, condition);
        // All old links go before new ones are made, so a changed routing leaves no link from the
        // former sequence behind.
        UnlinkNetwork(order);
        RelinkNetwork(order, config);
        if (config.NavisionQueryFM) {
            // The tools come from NAV again; the import read them from there alone.
            for (TviewerDataAG* operation : order.AGs())
                operation->RemoveToolResources();
            ReadOrderTools(context, query,
                           QStringLiteral("([Prod_ Order No_]=") + NavSqlText(key.number) +
                               QStringLiteral(") AND (Status=") + key.status + u')');
        }
        // Handing tools on needs both the new links and the tools just read, so it comes after
        // both steps.
        if (handsToolsOn)
            order.SetToolToSuccessor();
        touched.unite(ResourcesOf(order));
        context.data.Arbeitsgaenge->DoAGdeletion(config);
    }
    // Runs outside the block, when the setup operations are folded back and the dropped operations
    // are gone, so the order's actual times and the resource layouts are worked out from the final
    // set of operations.
    order.CalcActStartStop();
    for (TviewerDataRessource* resource : touched)
        resource->CalcParallels({.sortAGList = true});
}

/*
 * Both reads connect to a NAV company, send one statement through ReadStatementRows and let a row
 * handler turn the rows into objects. The head read fills a list outside the plan, which
 * NavRecordHeadEntries copies into plain pick entries. The calendar read works on a resource of
 * the loaded plan: it collects the new rows first, drops the old exceptions once the last row has
 * arrived, and then lets the handler's End build the new ones. LayAgain comes last, because
 * positions and lanes depend on the finished calendar.
 */
#include "erp/nav/import/navHeadsAndCalendar.h"

#include "data/base/dataNavKey.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/resource/dataResource.h"
#include "erp/nav/import/navImport.h"
#include "erp/nav/import/navMasterData.h"
#include "erp/nav/navConnect.h"
#include "erp/nav/navContext.h"
#include "erp/nav/navKeys.h"
#include "erp/nav/readers/navRow.h"
#include "erp/sql/vorlixADOQuery.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/settings/config.h"

#include <QSet>

namespace {

// Runs the statement text over the connection, directly, and hands the rows to the handler;
// the caller ends the handler.
void ReadStatementRows(TSqlConnection& connection, const QStringList& lines,
                       TNavRowHandler& handler) {
    TvorlixADOQuery query(&connection);
    const std::unique_ptr<TSqlRows> rows = query.Open(lines.join(u'\n'));
    const TNavRow row(*rows);
    // Begin runs before the first Next, so it is called for an empty result too, at a point where
    // there is no current row yet.
    handler.Begin(row);
    while (rows->Next())
        handler.Row(row);
}

class THeadRows : public TNavRowHandler {
public:
    explicit THeadRows(TviewerNavHeaderList& list) : list_(list) {}

    void Row(const TNavRow& row) override {
        auto head = std::make_unique<TNavRecordHead>(&list_);
        head->originalID = row.Text(0);
        head->name = row.Text(1);
        // Columns 2 and 3 are read only if the statement has them. A statement of two columns
        // leaves statusID at 0 and UnitOfMeasure empty.
        if (row.ColumnCount() > 2)
            head->statusID = row.Integer(2);
        if (row.ColumnCount() > 3)
            head->UnitOfMeasure = row.Text(3);
        list_.AppendUnsorted(std::move(head));
    }

private:
    TviewerNavHeaderList& list_;
};

// The calendar-entry statement narrowed to one resource. The number is quoted as SQL text;
// with machine centres read, the statement's filter on work centres goes as in the import.
QStringList CalendarEntryLines(const TConfig& config, int capacityType, const QString& number) {
    QStringList lines;
    config.navisionSQL->CalendarEntry.ReplaceExport(lines);
    // A filter on capacity type 0 left in the text would contradict the condition added below for
    // a resource of another type, and no row would come back.
    if (!config.NavisionNoMachineCenter)
        RemoveWorkCenterFilter(lines);
    QString quoted = number;
    // Doubling the quote keeps the SQL literal whole: A'1 is sent as 'A''1'. The number is also
    // the last argument put into the pattern, so a percent sign in it is not taken for a
    // placeholder.
    quoted.replace(u'\'', QLatin1String("''"));
    AddWhereCondition(
        lines,
        QStringLiteral("([Capacity Type]=%1) AND ([No_]='%2')").arg(capacityType).arg(quoted));
    return lines;
}

// The resource's operations lie over the new calendar; its lanes and those of every other
// resource of its operations are computed again.
void LayAgain(const TConfig& config, TviewerDataRessource& resource) {
    // The resource is in both the list and the set from the start, so it is computed first and
    // once, even though its own operations name it again.
    QList<TviewerDataRessource*> resources{&resource};
    QSet<TviewerDataRessource*> seen{&resource};
    const TviewerLayoutOptions options = TviewerLayoutOptions::FromSettings(config);
    for (TviewerDataAG* operation : resource.AGs()) {
        operation->PreparePositionList(0, options);
        for (TviewerDataRessource* other : operation->RessourceMaschine())
            if (!seen.contains(other)) {
                seen.insert(other);
                resources.append(other);
            }
    }
    // The lanes wait until all operations have their new positions. Computed inside the loop
    // above, a resource shared by several operations would be worked out from a mix of old and new
    // positions.
    for (TviewerDataRessource* each : resources)
        each->CalcParallels({.sortAGList = true});
}

} // namespace

std::unique_ptr<TviewerNavHeaderList>
CreateKurznameListByNAVquery(TviewerData& data, const TviewerNavisionSQLs& set,
                             const TviewerNavisionSQL& statement, TSqlAccess access) {
    const std::unique_ptr<TSqlConnection> connection = ConnectNavCompany(set, access);
    if (!connection)
        return nullptr;
    auto list = std::make_unique<TviewerNavHeaderList>(&data);
    LogNavStep("Verbindung hergestellt.");
    QStringList lines;
    statement.ReplaceExport(lines);
    LogNavStep("Anfrage wird gesendet...");
    THeadRows heads(*list);
    LogNavStep("Daten werden importiert...");
    ReadStatementRows(*connection, lines, heads);
    heads.End();
    LogNavStep("Abfrage beendet.");
    return list;
}

std::optional<QList<TviewerPickEntry>> NavRecordHeadEntries(TviewerData& data,
                                                            const TConfig& config,
                                                            TviewerNavRecordHeadKind kind,
                                                            TSqlAccess access) {
    const TviewerNavisionSQLs& set = *config.navisionSQL;
    // A kind that is neither routing nor bom takes the recipe statement.
    const TviewerNavisionSQL& statement =
        kind == TviewerNavRecordHeadKind::routing ? set.RoutingHeader
        : kind == TviewerNavRecordHeadKind::bom   ? set.BOMheader
                                                  : set.RecipeHeader;
    const std::unique_ptr<TviewerNavHeaderList> heads =
        CreateKurznameListByNAVquery(data, set, statement, access);
    // No value means that no connection was made. An empty list means that the statement ran and
    // found no heads.
    if (!heads)
        return std::nullopt;
    QList<TviewerPickEntry> entries;
    entries.reserve(heads->Count());
    for (int i = 0; i < heads->Count(); ++i) {
        const TNavRecordHead& head = *(*heads)[i];
        entries.append({head.originalID, head.name, head.statusID, head.UnitOfMeasure});
    }
    return entries;
}

void ReImportCalendarEntry(TviewerData& data, const TConfig& config, TSqlAccess access,
                           TviewerDataRessource& resource) {
    LogNavStep("Kalenderposten für Ressource %s werden neu eingelesen...", {resource.originalID});
    // The key starts with the capacity type, followed by the number. With "-" as separator, 1-4711
    // gives type 1 and number 4711. value(0) yields an empty text for an empty list, so such a key
    // fails the number test instead of reading past the end.
    const QStringList parts = SplitNavKey(resource.originalID, config.navisionIDsep);
    bool isNumber = false;
    const int capacityType = parts.value(0).toInt(&isNumber);
    if (parts.size() < 2 || !isNumber) {
        LogNavImportWarning("Warnung: %s ist keine Ressource aus Dynamics NAV, ihre "
                            "Kalenderposten werden nicht neu eingelesen.",
                            {resource.originalID});
        return;
    }
    TviewerNavisionSQLs& set = *config.navisionSQL;
    // The statement set belongs to the configuration and is shared. The guard has to exist before
    // the company is switched, so that each way out, a raised error included, puts the set back.
    const TNavCompanyRestore restore(set);
    const bool multiCompany = set.useMultimandant;
    if (multiCompany)
        set.SetAlternativeMandant(resource.mandantIdx);
    const std::unique_ptr<TSqlConnection> connection = ConnectNavCompany(set, access);
    if (!connection)
        return;
    LogNavStep("Verbindung hergestellt. Kalenderposten werden neu importierr.");
    TNavReadContext context{
        data,
        config,
        {config.navisionIDsep,
         NavCompanySuffix(config.navisionIDsep, multiCompany, resource.mandantIdx)},
        resource.mandantIdx};
    const std::unique_ptr<TNavRowHandler> entries = ReadNavCalendarEntries(context, &resource);
    try {
        ReadStatementRows(*connection, CalendarEntryLines(config, capacityType, parts[1]),
                          *entries);
    } catch (...) {
        // The resource keeps its calendar as it was.
        resource.CalendarEntryList.Clear();
        resource.dauertaktungCalendarEntryList.Clear();
        throw;
    }
    // The entries came back whole: the exceptions they made before go.
    resource.ZuAbSchlaege.Clear();
    if (config.navisionShiftDauertaktung)
        resource.dauertaktungZuAbschlaege.Clear();
    // End has to follow the clearing above, since the exceptions it builds would otherwise be
    // wiped with the old ones.
    entries->End();
    LogNavStep("Import beendet. Kalenderposten werden verarbeitet.");
    LayAgain(config, resource);
    LogNavStep("Re-Import der Kalenderposten abgeschlossen.");
}

/*
 * Carries out the session's requests to the ERP databases by handing each to its import, export or
 * order code, with the connector, login prompt and queues held here. Jobs that may wait for a
 * database first create a TSqlJob on the stack, which sets how their calls wait until the method
 * returns or raises. Watched runs can be cancelled and keep the window drawn, while unattended
 * runs get a deadline instead. Waiting for a new planning is the exception: it takes no such job
 * and ends by the caller's own cancel function.
 */
#include "erp/sqlERPDatabasePaths.h"

#include "erp/ivs/exportIVS.h"
#include "erp/ivs/importIVS.h"
#include "erp/nav/import/navHeadsAndCalendar.h"
#include "erp/nav/import/navImport.h"
#include "erp/nav/requests/navOrderUpdate.h"
#include "erp/nav/requests/navRequests.h"
#include "erp/nav/writeBack/navExport.h"
#include "erp/sql/vorlixADOQuery.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <optional>

// One job on the ERP databases: how its calls wait, and in the window a cancel button for its
// waits while the job brings none of its own.
class TviewerSqlERPDatabasePaths::TSqlJob {
public:
    // The wait rules are built once here, so an unattended job has a single time limit for all its
    // calls, counted from this point.
    TSqlJob(TviewerSqlERPDatabasePaths& paths, const TConfig& config, TSqlJobKind kind)
        : scope_(*paths.connector_, paths.WaitRules(config, kind)) {
        // A cancel token that is already bound is left in place, so an outer operation's button
        // also cancels this job's waits.
        if (!paths.unattended_ && !viewerLog().procCancel())
            button_.emplace(viewerLog(), token_);
    }

private:
    // The order matters: members are destroyed in reverse, so the binding goes before the token it
    // refers to, and the wait rules go last.
    TSqlWaitScope scope_;
    TviewerCancelToken token_;
    std::optional<TviewerCancelBinding> button_;
};

// All three objects must be non-null. The poll thread factory is initialised from the connector
// and the prompt, which are declared before it and therefore already set.
TviewerSqlERPDatabasePaths::TviewerSqlERPDatabasePaths(
    std::unique_ptr<TviewerLoginPrompt> loginPrompt, std::unique_ptr<TSqlConnector> connector,
    std::unique_ptr<TNavQueueSystem> queues, bool unattended)
    : loginPrompt_(std::move(loginPrompt)), connector_(std::move(connector)),
      queues_(std::move(queues)), unattended_(unattended) {}

// Returns either cancel and redraw hooks or a deadline, never both: a watched job has no time
// limit.
TSqlWaitRules TviewerSqlERPDatabasePaths::WaitRules(const TConfig& config, TSqlJobKind kind) const {
    TSqlWaitRules rules;
    if (!unattended_) {
        // The token is looked up at every call, not captured. The job binds its own button only
        // after these rules are made, and a captured pointer would miss it.
        rules.cancelled = [] {
            const TviewerCancelToken* token = viewerLog().procCancel();
            return token && token->IsCancelled();
        };
        rules.keepResponsive = [] { viewerLog().KeepResponsive(); };
        return rules;
    }
    const bool load = kind == TSqlJobKind::load;
    const int seconds = load ? config.SQLbatchMaxImportSeconds : config.SQLbatchMaxExportSeconds;
    const QString passed =
        load ? Translate(QStringLiteral(
                   "Der Import aus der Datenbank hat länger als %1 Sekunden gedauert."))
             : Translate(QStringLiteral(
                   "Das Zurückschreiben in die Datenbank hat länger als %1 Sekunden gedauert."));
    // A limit of 120 seconds becomes 120000 ms. The widening to qint64 comes before the
    // multiplication, so a large limit does not overflow int. Zero expires at once, and a negative
    // value never expires.
    rules.deadline = QDeadlineTimer(qint64(seconds) * 1000);
    rules.deadlinePassedText = passed.arg(seconds);
    return rules;
}

bool TviewerSqlERPDatabasePaths::ImportIVS(TviewerData& data, const TConfig& config, int mode,
                                           const QString& fileName) {
    // Must be a named local: a temporary would end with its own statement, before the import
    // starts. The other methods hold their job the same way.
    const TSqlJob job(*this, config, TSqlJobKind::load);
    return TviewerIVSImport(data, config, Access(), IVSDebugFromFile(mode, fileName))
        .ImportIVSSQL();
}

TviewerERPExportResult TviewerSqlERPDatabasePaths::ExportIVS(TviewerData& data,
                                                             const TConfig& config) {
    const TSqlJob job(*this, config, TSqlJobKind::writeBack);
    return TviewerIVSExport(data, config, Access()).ExportIVSSQL();
}

TviewerERPExportResult
TviewerSqlERPDatabasePaths::ExportNavision(TviewerData& data, const TConfig& config,
                                           const TviewerNavExportRequest& request) {
    const TSqlJob job(*this, config, TSqlJobKind::writeBack);
    return TviewerNavExport(data, config, Access(), *queues_).ExportNavisionSQL(request);
}

void TviewerSqlERPDatabasePaths::ImportNavision(TviewerData& data, const TConfig& config,
                                                const TviewerNavImportRequest& request) {
    const TSqlJob job(*this, config, TSqlJobKind::load);
    // Limits the number before it is cast to the enum below: -1 becomes 0, and anything above
    // vsdDebugImport becomes vsdDebugImport.
    const int mode = std::clamp(request.mode, 0, int(TviewerSQLDebugMode::vsdDebugImport));
    TviewerNavImport(data, config, Access(),
                     {.importReferenceData = !request.movementOnly,
                      .importJobOnly = request.jobOnly,
                      .jobOnlyStructNo = request.jobStructNo,
                      .jobOnlyEntryNo = request.jobEntryNo,
                      .forceCalendarEntry = request.forceCalendarEntry,
                      .debugFile = request.fileName,
                      .debugMode = TviewerSQLDebugMode(mode),
                      .storeNavVariant = request.storeNavVariant})
        .ImportNavisionSQL();
}

// Unlike the other loads, this one opens the connection itself and turns a failure into an
// exception. config.navisionSQL must be set, since it is dereferenced unchecked.
void TviewerSqlERPDatabasePaths::UpdateFromNavQuery(TviewerData& data, const TConfig& config,
                                                    TviewerDataAuftrag& order) {
    const TSqlJob job(*this, config, TSqlJobKind::load);
    QString failure;
    const std::unique_ptr<TSqlConnection> connection =
        ConnectNav(*config.navisionSQL, Access(), failure);
    if (!connection)
        throw EViewerError(failure);
    // The query keeps only a raw pointer, so the connection is declared before it and outlives it.
    // No debug mode is set, so the statements run on the database.
    TvorlixADOQuery query(connection.get());
    TNavReadContext context{data, config, {config.navisionIDsep, {}}, 0};
    ::UpdateFromNavQuery(context, query, order);
}

TviewerNavNewOrderOutcome
TviewerSqlERPDatabasePaths::CreateNavOrder(TviewerData& data, const TConfig& config,
                                           const TviewerNavNewOrderRequest& request) {
    const TSqlJob job(*this, config, TSqlJobKind::load);
    // Created after the job, so that procCancel() already returns the job's own token when no
    // other was bound. In the reverse order the wait would miss that button.
    TNavEventLoopWait wait(viewerLog().procCancel());
    return CreateNewOrderNavision(data, config, request, Access(), {*queues_, wait});
}

bool TviewerSqlERPDatabasePaths::ChangeNavOrderQuantity(const TConfig& config,
                                                        const TviewerDataAuftrag& order,
                                                        double quantity, QString& error) {
    const TSqlJob job(*this, config, TSqlJobKind::load);
    // As in CreateNavOrder, the job has to exist before its cancel token is fetched.
    TNavEventLoopWait wait(viewerLog().procCancel());
    return ChangeOrderAmountNAV(config, order, quantity, {*queues_, wait}, error);
}

std::optional<QList<TviewerPickEntry>>
TviewerSqlERPDatabasePaths::NavRecordHeads(TviewerData& data, const TConfig& config,
                                           TviewerNavRecordHeadKind kind) {
    const TSqlJob job(*this, config, TSqlJobKind::load);
    return NavRecordHeadEntries(data, config, kind, Access());
}

bool TviewerSqlERPDatabasePaths::WaitForNavPlanning(const TConfig& config,
                                                    const std::function<bool()>& cancelled) {
    // Gets no cancel token; the caller's function is passed on to end the wait.
    TNavEventLoopWait wait;
    return WaitForNewPlanning(config, {*queues_, wait}, cancelled);
}

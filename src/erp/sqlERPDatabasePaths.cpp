#include "erp/sqlERPDatabasePaths.h"

#include "erp/ivs/exportIVS.h"
#include "erp/ivs/importIVS.h"
#include "erp/nav/navExport.h"
#include "erp/nav/navHeadsAndCalendar.h"
#include "erp/nav/navImport.h"
#include "erp/nav/navOrderUpdate.h"
#include "erp/nav/navRequests.h"
#include "erp/sql/vorlixADOQuery.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"

#include <algorithm>

TviewerSqlERPDatabasePaths::TviewerSqlERPDatabasePaths(
    std::unique_ptr<TviewerLoginPrompt> loginPrompt, std::unique_ptr<TSqlConnector> connector,
    std::unique_ptr<TNavQueueSystem> queues)
    : loginPrompt_(std::move(loginPrompt)), connector_(std::move(connector)),
      queues_(std::move(queues)) {}

bool TviewerSqlERPDatabasePaths::ImportIVS(TviewerData& data, const TConfig& config, int mode,
                                           const QString& fileName) {
    return TviewerIVSImport(data, config, Access(), IVSDebugFromFile(mode, fileName))
        .ImportIVSSQL();
}

TviewerERPExportResult TviewerSqlERPDatabasePaths::ExportIVS(TviewerData& data,
                                                             const TConfig& config) {
    return TviewerIVSExport(data, config, Access()).ExportIVSSQL();
}

TviewerERPExportResult
TviewerSqlERPDatabasePaths::ExportNavision(TviewerData& data, const TConfig& config,
                                           const TviewerNavExportRequest& request) {
    return TviewerNavExport(data, config, Access(), *queues_).ExportNavisionSQL(request);
}

void TviewerSqlERPDatabasePaths::ImportNavision(TviewerData& data, TConfig& config,
                                                const TviewerNavImportRequest& request) {
    const int mode = std::clamp(request.mode, 0, int(TviewerSQLDebugMode::vsdDebugImport));
    TviewerNavImport(data, config, Access(),
                     {.importReferenceData = !request.movementOnly,
                      .importJobOnly = request.jobOnly,
                      .jobOnlyStructNo = request.jobStructNo,
                      .jobOnlyEntryNo = request.jobEntryNo,
                      .forceCalendarEntry = request.forceCalendarEntry,
                      .debugFile = request.fileName,
                      .debugMode = TviewerSQLDebugMode(mode)})
        .ImportNavisionSQL();
}

void TviewerSqlERPDatabasePaths::UpdateNavOrder(TviewerData& data, TConfig& config,
                                                TviewerDataAuftrag& order) {
    QString failure;
    const std::unique_ptr<TSqlConnection> connection =
        ConnectNav(*config.navisionSQL, Access(), failure);
    if (!connection)
        throw EViewerError(failure);
    TvorlixADOQuery query(connection.get());
    TNavReadContext context{data, config, {config.navisionIDsep, {}}, 0};
    ::UpdateNavOrder(context, query, order);
}

TviewerNavNewOrderOutcome
TviewerSqlERPDatabasePaths::CreateNavOrder(TviewerData& data, TConfig& config,
                                           const TviewerNavNewOrderRequest& request) {
    TNavEventLoopWait wait(viewerLog().procCancel());
    return CreateNewOrderNavision(data, config, request, Access(), {*queues_, wait});
}

bool TviewerSqlERPDatabasePaths::ChangeNavOrderQuantity(const TConfig& config,
                                                        const TviewerDataAuftrag& order,
                                                        double quantity, QString& error) {
    TNavEventLoopWait wait(viewerLog().procCancel());
    return ChangeOrderAmountNAV(config, order, quantity, {*queues_, wait}, error);
}

std::optional<QList<TviewerPickEntry>>
TviewerSqlERPDatabasePaths::NavRecordHeads(TviewerData& data, const TConfig& config,
                                           TviewerNavRecordHeadKind kind) {
    return NavRecordHeadEntries(data, config, kind, Access());
}

bool TviewerSqlERPDatabasePaths::WaitForNavPlanning(const TConfig& config,
                                                    const std::function<bool()>& cancelled) {
    TNavEventLoopWait wait;
    return WaitForNewPlanning(config, {*queues_, wait}, cancelled);
}

#pragma once
// The session's paths to the ERP databases through the SQL layer: the IVS import and
// write-back and the NAV import, every connection made through one connector, and a login
// asked of one prompt where a statement set asks at every connection.

#include "erp/nav/requests/navQueue.h"
#include "erp/shopfloor/pollThreadFactory.h"
#include "erp/sql/mssqlConnection.h"
#include "session/erpDatabasePaths.h"
#include "session/start/login.h"

#include <memory>

class TviewerSqlERPDatabasePaths final : public TviewerERPDatabasePaths {
public:
    // loginPrompt: the login window, or one that declines in a run nobody watches. connector:
    // ODBC through FreeTDS, unless a test hands in its own. queues: NAV's message queues, which
    // this platform does not have unless a test hands in its own. unattended: nobody can press
    // cancel, so a load and a write-back end when their time (SQLbatchMaxImportSeconds,
    // SQLbatchMaxExportSeconds) is up; in the window the planner can cancel every wait.
    explicit TviewerSqlERPDatabasePaths(
        std::unique_ptr<TviewerLoginPrompt> loginPrompt,
        std::unique_ptr<TSqlConnector> connector = std::make_unique<TOdbcConnector>(),
        std::unique_ptr<TNavQueueSystem> queues = std::make_unique<TNavUnavailableQueueSystem>(),
        bool unattended = false);

    bool ImportIVS(TviewerData& data, const TConfig& config, int mode,
                   const QString& fileName) override;
    TviewerERPExportResult ExportIVS(TviewerData& data, const TConfig& config) override;
    TviewerERPExportResult ExportNavision(TviewerData& data, const TConfig& config,
                                          const TviewerNavExportRequest& request) override;
    void ImportNavision(TviewerData& data, const TConfig& config,
                        const TviewerNavImportRequest& request) override;
    void UpdateFromNavQuery(TviewerData& data, const TConfig& config,
                            TviewerDataAuftrag& order) override;
    TviewerNavNewOrderOutcome CreateNavOrder(TviewerData& data, const TConfig& config,
                                             const TviewerNavNewOrderRequest& request) override;
    bool ChangeNavOrderQuantity(const TConfig& config, const TviewerDataAuftrag& order,
                                double quantity, QString& error) override;
    bool WaitForNavPlanning(const TConfig& config, const std::function<bool()>& cancelled) override;
    std::optional<QList<TviewerPickEntry>> NavRecordHeads(TviewerData& data, const TConfig& config,
                                                          TviewerNavRecordHeadKind kind) override;
    TviewerPollThreadFactory* PollThreads() override { return &pollThreads_; }

private:
    class TSqlJob;
    enum class TSqlJobKind { load, writeBack };

    TSqlAccess Access() { return {*connector_, *loginPrompt_}; }
    // How the calls of a job wait for the database.
    TSqlWaitRules WaitRules(const TConfig& config, TSqlJobKind kind) const;

    std::unique_ptr<TviewerLoginPrompt> loginPrompt_;
    std::unique_ptr<TSqlConnector> connector_;
    std::unique_ptr<TNavQueueSystem> queues_;
    TviewerSqlPollThreadFactory pollThreads_{*connector_, *loginPrompt_};
    const bool unattended_;
};

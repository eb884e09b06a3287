#pragma once
// The plan written back into Dynamics NAV: one row per exported operation (and per further
// order, project-structure line and by-product) into the operation import table, the new
// document dates of components, sales lines, purchases, production-order lines and of the
// job-structure lines they serve into the order-dates table, all rows in one transaction, and
// NAV then told to take them (through its message queue or its web service, or not at all
// where NAV reads its table itself). A row that cannot be written leaves nothing written and
// is named; the manual-edit marks are cleared only after a write that stayed.

#include "erp/nav/requests/navQueue.h"
#include "erp/sql/mssqlConnection.h"
#include "erp/sql/sqlValue.h"
#include "foundation/log/log.h"
#include "foundation/settings/configTypes.h"
#include "session/erpDatabasePaths.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TConfig;
class TviewerData;

class TviewerNavExport {
public:
    // queues: NAV's message queues (this system has none: they are unreachable).
    TviewerNavExport(TviewerData& data, const TConfig& config, TSqlAccess access,
                     TNavQueueSystem& queues);

    TviewerERPExportResult ExportNavisionSQL(const TviewerNavExportRequest& request);

private:
    struct TRows;
    // A company's name, connection (shared by the companies of its server and database) and rows.
    struct TCompanyRows {
        QString name;
        TSqlConnection* connection = nullptr;
        std::unique_ptr<TRows> rows;
    };

    std::optional<TviewerNAVinteractiveMode> CheckQueue(const TviewerNavExportRequest& request);
    void CollectOperationRows(TRows& rows);
    void CollectJobStructureRows(TRows& rows);
    void ComputeDueDates();
    void CollectOrderAndDateRows(TRows& rows);
    void Write(const std::vector<TCompanyRows>& companies);
    void TriggerNav(TviewerNAVinteractiveMode mode, const TviewerNavExportRequest& request);
    void WriteSalesLineDates(const TviewerNavExportRequest& request);

    TviewerData& data_;
    const TConfig& config_;
    TSqlAccess access_;
    TviewerMSMQConnection queue_;
    TviewerCancelToken cancel_; // the status window's cancel button, bound while rows are sent
};

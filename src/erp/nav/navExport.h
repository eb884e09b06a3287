#pragma once
// The plan written back into Dynamics NAV: one row per exported operation (and per further
// order and by-product) into the operation import table, the new document dates of components,
// sales lines, purchases and production-order lines into the order-dates table, all rows in one
// transaction, and NAV then told to take them (through its message queue or its web service, or
// not at all where NAV reads its table itself). A row that cannot be written leaves nothing
// written and is named; the manual-edit marks are cleared only after a write that stayed.

#include "erp/sql/mssqlConnection.h"
#include "erp/sql/sqlValue.h"
#include "foundation/log/log.h"
#include "foundation/settings/configTypes.h"
#include "session/erpDatabasePaths.h"

#include <QString>
#include <functional>
#include <optional>

class TConfig;
class TviewerData;

// NAV's message queue as the write-back uses it. Without a queue link (this system has no
// message queues) the queue counts as unreachable.
struct TviewerNavQueueLink {
    // The messages still waiting in the send queue; negative when it cannot be reached.
    std::function<int(const QString& queue)> waitingMessages;
    // Sends the XML text to the queue; false when it could not be sent.
    std::function<bool(const QString& queue, const QByteArray& message)> send;
};

class TviewerNavExport {
public:
    TviewerNavExport(TviewerData& data, const TConfig& config, TSqlAccess access,
                     TviewerNavQueueLink queue = {});

    TviewerERPExportResult ExportNavisionSQL(const TviewerNavExportRequest& request);

private:
    struct TRows;

    std::optional<TviewerNAVinteractiveMode> CheckQueue(const TviewerNavExportRequest& request);
    void CollectOperationRows(TRows& rows);
    void CollectOrderAndDateRows(TRows& rows);
    void Write(TSqlConnection& connection, const TRows& rows);
    void TriggerNav(TviewerNAVinteractiveMode mode, const TviewerNavExportRequest& request);

    TviewerData& data_;
    const TConfig& config_;
    TSqlAccess access_;
    TviewerNavQueueLink queue_;
    TviewerCancelToken cancel_; // the status window's cancel button, bound while rows are sent
};


#pragma once
// The planner's requests to Dynamics NAV: a new production order through the request table of
// the NAV database or through the message queues, a new quantity of an order through the
// queues, and the new order read into the plan once NAV created it. Every wait is bounded,
// lets the window draw and can be cancelled; the time passes through TNavRequestWait.

#include "erp/nav/requests/navQueue.h"
#include "erp/sql/mssqlConnection.h"

#include <QList>
#include <QString>
#include <functional>

class TConfig;
class TSqlConnection;
class TviewerCancelToken;
class TviewerData;
class TviewerDataAuftrag;
class TviewerNavisionSQLs;

// The pauses of a wait for NAV.
class TNavRequestWait {
public:
    virtual ~TNavRequestWait() = default;
    // False when the person cancelled the wait.
    virtual bool Pause(int milliseconds) = 0;
};

// Pauses on the event loop, with a timer of the bound factory, so that the window keeps
// drawing and queue answers arrive; the cancel token (the status window's "Abbrechen") ends
// the wait.
class TNavEventLoopWait final : public TNavRequestWait {
public:
    explicit TNavEventLoopWait(const TviewerCancelToken* cancel = nullptr) : cancel_(cancel) {}
    bool Pause(int milliseconds) override;

private:
    const TviewerCancelToken* cancel_;
};

// The queue steps: 120 pauses of 250 ms.
constexpr int navQueueWaitSteps = 120;
constexpr int navQueueWaitStepMs = 250;

// What NAV answered a request.
struct TNavRequestResult {
    bool ok = false;
    QString orderNo = {};
    QString message = {};    // NAV's refusal, the time-out or the cancellation; empty when not sent
    bool plannedNew = false; // NAV planned anew instead of naming an order
};

// What a request reaches NAV through.
struct TNavRequestLinks {
    TNavQueueSystem& queues;
    TNavRequestWait& wait;
};

// A connection to the set's NAV database, its steps logged; none when it cannot be made, with
// the failure logged and given in failure.
std::unique_ptr<TSqlConnection> ConnectNav(const TviewerNavisionSQLs& set, TSqlAccess access,
                                           QString& failure);

// "Von Dynamics NAV ist innerhalb der vorgegebenen Wartezeit keine Antwort eingetroffen."
QString NavNoAnswerText();

// `RequestNewOrderByTable`: the request row, its entry number, then at most InteractiveRepeat
// polls InteractiveTime seconds apart. A failed INSERT is shown as an error box.
TNavRequestResult RequestNewOrderByTable(TSqlConnection& connection, const TviewerNavisionSQLs& set,
                                         const TviewerNavNewOrderRequest& request,
                                         TNavRequestWait& wait);
// `RequestNewOrderByQueue`: the message into the send queue, the answer from the receive queue.
TNavRequestResult RequestNewOrderByQueue(const TConfig& config,
                                         const TviewerNavNewOrderRequest& request,
                                         const TNavRequestLinks& links);
// `ChangeOrderAmountNAV`: the new quantity of the order to NAV, waiting for its new planning.
// The plan is not changed. resultError stays empty when the message could not be sent.
bool ChangeOrderAmountNAV(const TConfig& config, const TviewerDataAuftrag& Aorder,
                          double AnewAmount, const TNavRequestLinks& links, QString& resultError);

// Connects to the NAV database, asks through the table (vniTable) or the queues, and reads the new
// order with its operations into the plan.
TviewerNavNewOrderOutcome CreateNewOrderNavision(TviewerData& data, const TConfig& config,
                                                 const TviewerNavNewOrderRequest& request,
                                                 TSqlAccess access, const TNavRequestLinks& links);

// The wait of `Tviewer_navisionWaitForQueue.WaitForNewPlanning`: the receive queue opened, then
// pauses of 250 ms without a time limit until NAV's planning answer came or cancelled() says
// so. True when NAV planned successfully.
bool WaitForNewPlanning(const TConfig& config, const TNavRequestLinks& links,
                        const std::function<bool()>& cancelled);

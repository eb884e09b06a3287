#pragma once
// The shop-floor polling threads' common part: a QThread that makes its own database
// connection inside the thread, polls at an interval, and reports its state after each poll.
// Rows are fetched into a local list first and appended to the shared message list under its
// lock only afterwards, so the main thread never waits for a database. Reports are copies
// handed to a callback that the owner passes on to its own thread without waiting, so a
// thread never waits for the main thread and stopping one never deadlocks. Terminate wakes
// the interval wait at once.

#include "erp/sql/odbcLogin.h"
#include "erp/sql/sqlConnection.h"
#include "foundation/clock.h"
#include "foundation/dateTime.h"
#include "session/shopfloor/shopFloorConnection.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

class TSqlConnector;

// What a thread reports, and the callback that receives it in the polling thread.
using TviewerThreadState = TviewerShopFloorReport;
using TviewerThreadReport = TviewerShopFloorReportProc;

// An event with manual reset, waited on with a bound.
class TviewerThreadEvent {
public:
    void Set();
    void Reset();
    bool IsSet() const;
    // True when the event is set within the time.
    bool WaitFor(std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable signalled_;
    bool set_ = false;
};

// The configuration a thread copies when it is created: later changes of the settings take
// effect at the next start.
struct TviewerPollConfig {
    // The login of the polled database; none when the planner cancelled it, which the thread
    // reports as its error.
    std::optional<TOdbcLogin> login;
    QString loginError;
    // The statement with the set's placeholders replaced; "%date" and "%maxID" still in it.
    QString SQLstatement;
    int maxPrevDays = 10;
    int intervalSeconds = 60;
    TSqlConnector* connector = nullptr; // not owned
    const IClock* clock = nullptr;      // nullptr: the process clock
};

// A poll window reaches back this far before the start of the last poll, so that a booking
// stamped by a terminal whose clock lags the planner's is still read; the bookings read twice
// are recognised by their key.
inline constexpr TDateTime pollOverlap = 1.0 / 24;

class TviewerThreadBase : public QThread {
public:
    TviewerThreadBase(TviewerPollConfig config, TDateTime queryStartDate,
                      TviewerThreadReport report);
    // Terminates and waits for the thread.
    ~TviewerThreadBase() override;

    // Asks the thread to end and wakes its interval wait. Any thread.
    void Terminate();
    bool IsTerminating() const { return terminating_.load(); }
    // Ends the interval wait: the thread polls again at once.
    void PollNow() { EventWait.Set(); }
    // The start of the last poll; read by the owner once the thread has ended, so that a
    // restart continues there.
    TDateTime LastQueryTime() const { return lastQueryTime.load(); }

protected:
    void run() final;

    // Makes the connection (or, for a file, declares the source ready); sets the state.
    virtual void Open();
    // Before the first poll: reports the state.
    virtual void BeforeLoop();
    // One poll; true when the shared list grew.
    virtual bool QueryDB() = 0;
    // After each poll: reports the state.
    virtual void AfterPoll(bool grew);
    // After the loop: closes the connection and reports a connected state as offline.
    virtual void Close();
    // The messages waiting in the shared list (takes its lock).
    virtual int SharedCount() const = 0;

    // The poll statement with its window filled in, run; nullptr and vdbError when it fails.
    std::unique_ptr<TSqlRows> RunPollQuery();
    // Where the window of the last poll began: no booking stamped before it is read again.
    TDateTime WindowStart() const { return windowStart_; }
    void SyncState(bool newMessagesSound = false);
    TDateTime Now() const;
    void SetError(const QString& text);

    TviewerPollConfig config_;
    TviewerDBConnectState currDBstate = TviewerDBConnectState::vdbOffline;
    QString currErrorText;
    int currResultCount = 0;
    qint64 highestQueryID = -1;
    std::unique_ptr<TSqlConnection> currConnection;
    TviewerThreadEvent EventWait;

    void SetLastQueryTime(TDateTime value) { lastQueryTime.store(value); }

private:
    TviewerThreadReport report_;
    std::atomic<TDateTime> lastQueryTime;
    std::atomic<bool> terminating_{false};
    TDateTime windowStart_ = 0;
};

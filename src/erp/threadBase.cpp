/*
 * Runs the life of a polling thread: connect, report, then poll and wait until an error or a
 * termination ends the loop, and close. The state fields are written in the polling thread and
 * leave it as copies through SyncState. Other threads act on it through the terminate flag and the
 * event, which cuts the interval wait short.
 */
#include "erp/threadBase.h"

#include "erp/sql/mssqlConnection.h"

// --- Event --------------------------------------------------------------------------------

void TviewerThreadEvent::Set() {
    {
        std::lock_guard guard(mutex_);
        set_ = true;
    }
    // Notified after the lock is released, so a woken thread does not run straight into a held
    // mutex.
    signalled_.notify_all();
}

void TviewerThreadEvent::Reset() {
    std::lock_guard guard(mutex_);
    set_ = false;
}

bool TviewerThreadEvent::IsSet() const {
    std::lock_guard guard(mutex_);
    return set_;
}

bool TviewerThreadEvent::WaitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock guard(mutex_);
    // The condition guards against spurious wake-ups and returns at once when the event was set
    // before the wait began.
    return signalled_.wait_for(guard, timeout, [this] { return set_; });
}

// --- Thread -------------------------------------------------------------------------------

TviewerThreadBase::TviewerThreadBase(TviewerPollConfig config, TDateTime queryStartDate,
                                     TviewerThreadReport report)
    : config_(std::move(config)), report_(std::move(report)), lastQueryTime(queryStartDate) {}

TviewerThreadBase::~TviewerThreadBase() {
    Terminate();
    wait();
}

// The flag is set before the event: the woken loop may reset the event, but then still finds the
// flag and ends.
void TviewerThreadBase::Terminate() {
    terminating_.store(true);
    requestInterruption();
    EventWait.Set();
}

TDateTime TviewerThreadBase::Now() const {
    return config_.clock ? config_.clock->Now() : ::Now();
}

void TviewerThreadBase::SetError(const QString& text) {
    currDBstate = TviewerDBConnectState::vdbError;
    currErrorText = text;
}

void TviewerThreadBase::run() {
    // A failed Open leaves a state other than connected, so BeforeLoop reports the error and the
    // loop is skipped.
    Open();
    BeforeLoop();
    while (currDBstate == TviewerDBConnectState::vdbConnected && !IsTerminating()) {
        AfterPoll(QueryDB());
        // After a failed poll or a termination there is nothing to wait for. A PollNow during the
        // poll leaves the event set, so this wait returns immediately.
        if (currDBstate == TviewerDBConnectState::vdbConnected && !IsTerminating())
            EventWait.WaitFor(std::chrono::seconds(config_.intervalSeconds));
        // The reset is manual; without it one PollNow would make every later wait return at once.
        EventWait.Reset();
    }
    Close();
}

void TviewerThreadBase::Open() {
    if (!config_.login) {
        SetError(config_.loginError);
        return;
    }
    try {
        currConnection = config_.connector->Connect(*config_.login);
        currDBstate = TviewerDBConnectState::vdbConnected;
        currErrorText.clear();
    } catch (const ESqlError& error) {
        SetError(error.Message());
    }
}

void TviewerThreadBase::BeforeLoop() {
    SyncState();
}

void TviewerThreadBase::AfterPoll(bool) {
    SyncState();
}

void TviewerThreadBase::Close() {
    // Without a connection no final report is sent.
    if (!currConnection)
        return;
    currConnection.reset();
    // An error state is kept, so the last report still shows why the thread ended.
    if (currDBstate == TviewerDBConnectState::vdbConnected)
        currDBstate = TviewerDBConnectState::vdbOffline;
    SyncState();
}

std::unique_ptr<TSqlRows> TviewerThreadBase::RunPollQuery() {
    const TDateTime lastQuery = LastQueryTime();
    // With a last poll at 12:00 the window starts at 11:00. A stored time of 0 means no earlier
    // poll, and maxPrevDays sets the start.
    windowStart_ = lastQuery != 0 ? lastQuery - pollOverlap : Now() - config_.maxPrevDays;
    QString sql = config_.SQLstatement;
    sql.replace(
        QStringLiteral("%date"),
        QDateTimeFromDateTime(windowStart_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Starts as -1 until a poll has raised it.
    sql.replace(QStringLiteral("%maxID"), QString::number(highestQueryID));
    // Set before the query runs, so that only a failure of this poll leaves an error behind.
    currDBstate = TviewerDBConnectState::vdbConnected;
    currErrorText.clear();
    // The next window starts where this poll began, not where it ended.
    SetLastQueryTime(Now());
    try {
        return currConnection->Query(sql, {});
    } catch (const ESqlError& error) {
        SetError(error.Message());
        return nullptr;
    }
}

void TviewerThreadBase::SyncState(bool newMessagesSound) {
    currResultCount = SharedCount();
    if (report_)
        report_({.DBstate = currDBstate,
                 .ErrorText = currErrorText,
                 .ResultCount = currResultCount,
                 .lastQuery = LastQueryTime(),
                 .isTerminated = IsTerminating(),
                 .newMessagesSound = newMessagesSound});
}

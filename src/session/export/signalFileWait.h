#pragma once
// The wait for a signal file: a program started after an export creates the file when it has
// written its answer. The file is looked for every 500 ms and deleted once found, so that the
// next export does not take it for its own answer. A planner ends the wait with a button; an
// unattended run has nobody to press it, so there the wait ends after a time limit.

#include "session/sessionState.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>

// abandoned: the program that was to answer has failed, so no answer will come.
enum class TviewerSignalWaitResult { found, cancelled, timedOut, abandoned };

// Asked at every look for the file: true ends the wait as abandoned.
using TviewerWaitAbandon = std::function<bool()>;

// How often the file is looked for.
inline constexpr int signalFileCheckIntervalMs = 500;

// Looks for the file; once found it is deleted, and a file that cannot be deleted is only
// logged as a warning: the answer is there all the same.
class TviewerSignalFileCheck {
public:
    explicit TviewerSignalFileCheck(QString fileName) : fileName_(std::move(fileName)) {}

    // True once the file was found (and deleted, or the failure logged).
    bool Check();

private:
    QString fileName_;
};

// Something that waits on behalf of one caller, whoever shows the wait.
class TviewerSignalFileWaiter {
public:
    virtual ~TviewerSignalFileWaiter() = default;
    // `WaitForSignalFile`: caption and label replace the window's texts when not empty. The
    // wait is abandoned at once when abandon (if given) says so.
    virtual TviewerSignalWaitResult WaitForSignalFile(const QString& fileName,
                                                      const QString& caption, const QString& label,
                                                      const TviewerWaitAbandon& abandon = {}) = 0;
};

// The passing of time for the unattended wait, so that tests need not wait.
class TviewerWaitClock {
public:
    virtual ~TviewerWaitClock() = default;
    virtual qint64 ElapsedMs() const = 0;
    virtual void Pause(int milliseconds) = 0;
};

// The system's clock: elapsed since construction, pausing by sleeping the thread.
class TviewerSystemWaitClock final : public TviewerWaitClock {
public:
    TviewerSystemWaitClock() { elapsed_.start(); }
    qint64 ElapsedMs() const override { return elapsed_.elapsed(); }
    void Pause(int milliseconds) override;

private:
    QElapsedTimer elapsed_;
};

// The wait of an unattended run: no window, and after limitSeconds it gives up. The limit is
// counted from the start of the wait; the file is looked for once more at the limit.
class TviewerUnattendedSignalWait final : public TviewerSignalFileWaiter {
public:
    TviewerUnattendedSignalWait(int limitSeconds, TviewerWaitClock& clock)
        : limitMs_(qint64(limitSeconds) * 1000), clock_(clock) {}

    TviewerSignalWaitResult WaitForSignalFile(const QString& fileName, const QString& caption,
                                              const QString& label,
                                              const TviewerWaitAbandon& abandon = {}) override;

private:
    qint64 limitMs_;
    TviewerWaitClock& clock_;
};

class TConfig;

// The wait that suits the run: the planner's window (windowWait) in an interactive run, or
// `exportWaitSignalFileTimeout` seconds without window in a batch or silent run, or when there
// is no window at all. The run kind is read at each wait, as the start step sets it after
// start-up.
class TviewerRunKindSignalWait final : public TviewerSignalFileWaiter {
public:
    TviewerRunKindSignalWait(const TConfig& config, const TviewerSessionState& runKind,
                             TviewerSignalFileWaiter* windowWait)
        : config_(config), runKind_(runKind), windowWait_(windowWait) {}

    TviewerSignalWaitResult WaitForSignalFile(const QString& fileName, const QString& caption,
                                              const QString& label,
                                              const TviewerWaitAbandon& abandon = {}) override;

private:
    const TConfig& config_;
    const TviewerSessionState& runKind_;
    TviewerSignalFileWaiter* windowWait_;
};

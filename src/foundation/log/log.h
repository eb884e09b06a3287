#pragma once
// The log service of the whole program and the progress display of long jobs. Information,
// warnings and failures go to the status window's list, the message log file, the warning and
// error log files of the current import and (warnings only) the in-memory warning list. Qt Core
// only: batch runs and tests log without any window; the status window
// (foundation/widgets/statusWindow.h) renders the signals of this service.

#include "foundation/dateTime.h"

#include <QAnyStringView>
#include <QChar>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

// A place in the code: the file and line of a call. As a default argument, Here() takes the
// place of the call that leaves it out (what std::source_location gives, which clang 14 with
// this standard library lacks).
struct TviewerCodeSite {
    const char* file = "";
    int line = 0;

    static constexpr TviewerCodeSite Here(const char* file = __builtin_FILE(),
                                          int line = __builtin_LINE()) {
        return {file, line};
    }
};

// The part of the program a warning concerns; the warning list filters by it.
enum class TviewerLogComponent { vlcAll, vlcLager, vlcImport, vlcSim, vlcMBL, vlcRemain };

// The translated display name of a component ("Alle", "Lager", ...).
QString LogComponentName(TviewerLogComponent component);

// One entry of the in-memory warning list.
struct TviewerMemLog {
    TDateTime time = 0;
    TviewerLogComponent component = TviewerLogComponent::vlcRemain;
    QString logMessage;
};

// The in-memory warning list, oldest entry first. A deque, so that dropping the oldest entry
// at the cap costs O(1) however long the list is.
class TviewerMemLogList {
public:
    using const_iterator = std::deque<TviewerMemLog>::const_iterator;

    void Add(TviewerMemLog entry) { entries_.push_back(std::move(entry)); }
    void DeleteOldest() { entries_.pop_front(); }
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    const TviewerMemLog& operator[](int index) const { return entries_[index]; }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::deque<TviewerMemLog> entries_;
};

// The settings the log reads, with their defaults. The owner binds its own object; the service
// reads the fields at every call, so changes take effect at once.
struct TviewerLogSettings {
    bool LogInfo = true;
    bool LogWarning = false;
    bool LogFailure = true;
    bool useMessageLog = true;
    QString MessageLogName = QStringLiteral("message.log");
    bool useMemLog = true;
    int MemLogMax = 1000;
    bool closeStatus = true; // close the status window at the end of a job
};

// What the run decides for the log, apart from the settings.
struct TviewerLogRunSettings {
    // A batch run's own choice whether the status window closes at the end of a job: it wins
    // over the setting, the auto-close box changes it, and it is never saved. Unset in a
    // planner's run, where the box changes the setting.
    std::optional<bool> closeStatus;
};

// The cancel request of a running job. The status window's cancel button only sets the flag;
// the job checks it between two steps, so cancelling never runs job code inside a log call.
// Atomic, so that a job may also poll it from a worker thread.
class TviewerCancelToken {
public:
    void Cancel() { cancelled_ = true; }
    bool IsCancelled() const { return cancelled_; }
    void Reset() { cancelled_ = false; }

private:
    std::atomic_bool cancelled_ = false;
};

// Label texts and bar values of one group of the EDP progress panel. An empty text is an
// empty label; the bar shows position of maximum, and no progress while maximum is 0.
struct TviewerEDPcounter {
    QString count;        // records read so far
    QString lastTime;     // records the last time
    QString time;         // time so far
    QString expectedTime; // time the last time
    int position = 0;
    int maximum = 0;
};

// The EDP progress panel: the current query and all queries of the import.
struct TviewerEDPprogress {
    TviewerEDPcounter current;
    TviewerEDPcounter all;
};

// Where the log puts what a person must read even when no window shows: standard error.
class TviewerLogConsole {
public:
    virtual ~TviewerLogConsole() = default;
    virtual void WriteLine(const QString& line) = 0;
};

class Tviewer_log;

// The warnings of each kind within one source, counted: the first warningsPerKind of a kind
// are written, the others only counted, and at the end one line per kind says how many were
// left out, with the first one. A kind is what its caller names it (a message id) together
// with the warning's component.
class TviewerWarningTally {
public:
    static constexpr int warningsPerKind = 100;

    // Whether the warning of the kind is still written; counts it either way.
    bool Admits(QAnyStringView kind, const QString& logMessage, TviewerLogComponent component);
    struct TCountLine {
        QString text;
        TviewerLogComponent component;
    };
    // The count line of each kind that left warnings out, in the order their first warnings
    // came, named by the source or, without one, by the kind's component; the tally starts
    // anew.
    QList<TCountLine> TakeCountLines(const QString& source);

private:
    struct TKind {
        int written = 0;
        qint64 leftOut = 0;
        QString first;
    };
    using TKey = std::pair<int, QString>; // the component and the kind

    QHash<TKey, TKind> kinds_;
    QList<TKey> kindOrder_; // in the order their first warning came
};

class Tviewer_log;

// Caps the warnings of each kind within one source (a file of an import, a load, a run): a
// load of a million duplicate keys so writes a hundred lines and a count, not a line per
// record, for hours of reading and hundreds of megabytes of log. Every warning passes a cap:
// the one opened last, or outside any the log's own, whose counts a job's end writes
// (Tviewer_log::HideLog).
class TviewerWarningCap {
public:
    static constexpr int warningsPerKind = TviewerWarningTally::warningsPerKind;

    // source names the file in the count lines; empty for work without one, whose count lines
    // name the warning's component.
    TviewerWarningCap(Tviewer_log& log, QString source);
    ~TviewerWarningCap();
    TviewerWarningCap(const TviewerWarningCap&) = delete;
    TviewerWarningCap& operator=(const TviewerWarningCap&) = delete;

private:
    friend class Tviewer_log;

    Tviewer_log& log_;
    QString source_;
    TviewerWarningCap* outer_;
    TviewerWarningTally tally_;
};

class Tviewer_log : public QObject {
    Q_OBJECT

public:
    // Views are refreshed at most this often while a job logs or moves its progress.
    static constexpr int DefaultRefreshIntervalMs = 50;

    explicit Tviewer_log(QObject* parent = nullptr);

    // --- Bindings of the owner ------------------------------------------------------------

    // The settings object to read; nullptr binds the service's own default settings.
    void BindSettings(TviewerLogSettings* settings);
    TviewerLogSettings& Settings() const { return *settings_; }
    // The run's own switches; the session sets them and resets them when it ends.
    void SetRunSettings(const TviewerLogRunSettings& run) { run_ = run; }
    // Whether the status window closes at the end of a job: the run's choice, else the setting.
    bool CloseStatus() const { return run_.closeStatus.value_or(settings_->closeStatus); }
    // Saves the settings file after the auto-close box changed the setting.
    void SetSaveSettingsHook(std::function<void()> hook) { saveSettings_ = std::move(hook); }
    // The warning list that warnings are appended to; nullptr keeps no list.
    void BindMemLogList(TviewerMemLogList* list) { memLogList_ = list; }
    TviewerMemLogList* MemLogList() const { return memLogList_; }
    // A job that can be cancelled binds its token (which shows the cancel button) and unbinds
    // it with nullptr when it ends; TviewerCancelBinding does both.
    void BindCancel(TviewerCancelToken* token);
    TviewerCancelToken* procCancel() const { return procCancel_; }
    // The console for alerts; nullptr binds standard error. Returns the console bound before.
    TviewerLogConsole* BindConsole(TviewerLogConsole* console);
    // The view reports whether it is on screen: only then do log calls let the application
    // process its events.
    void SetViewVisible(bool visible) { viewVisible_ = visible; }
    void SetRefreshInterval(int milliseconds) { refreshIntervalMs_ = milliseconds; }

    // Warning and error log files of the current import; empty means none.
    const QString& warnlogName() const { return warnlogName_; }
    void SetWarnlogName(const QString& fileName) { warnlogName_ = fileName; }
    const QString& errorlogName() const { return errorlogName_; }
    void SetErrorlogName(const QString& fileName) { errorlogName_ = fileName; }

    // --- Messages -------------------------------------------------------------------------

    void AddMessageInfo(const QString& logMessage);
    // A warning, capped by its kind (TviewerWarningCap): kind is any text that names it, such
    // as its message id; a warning without one is of the kind of the place in the code that
    // logs it, so that the warnings of one text are one kind whatever values fill it in (a key
    // of letters as much as a line number).
    void AddMessageWarn(const QString& logMessage, TviewerLogComponent messageType,
                        QAnyStringView kind = {}, TviewerCodeSite site = TviewerCodeSite::Here());
    // A warning of a message id (marked with TranslateLater): translated, its "%s" filled with
    // the values in order; the message id is its kind.
    void AddMessageWarnOf(const char* messageId, const QStringList& values,
                          TviewerLogComponent messageType);
    // How many warnings were added since the start, whatever the switches kept of them: a
    // step that reuses what an earlier one built checks that building it warned of nothing.
    int WarningCount() const { return warningCount_; }
    void AddMessageFail(const QString& logMessage);
    // A failure that also stays in the warning list, for the planner to find after its box
    // was closed.
    void AddMessageFail(const QString& logMessage, TviewerLogComponent component);
    // A problem the planner must learn of even when nobody watches the log, such as a settings
    // file that could not be read completely: a failure line whatever the log switches say,
    // the same line on the console, and the view is asked to show itself.
    void AddMessageAlert(const QString& logMessage);
    // A line for the list and, when configured, the message log file.
    void AddMessage(const QString& logMessage, QChar prefix);
    // Appends "<mark> [<date time>] <message>" CR LF to the file, opening and closing it for
    // this one line. A failure is never raised: the first one of a file is said in the list
    // and on the console, the ones after it are not, until the file takes a line again.
    void AppendLogLine(const QString& fileName, const QString& logMessage, QChar mark);
    // Empties the list of the view (each job starts with an empty list).
    void ClearLog();

    // --- Jobs and progress ----------------------------------------------------------------

    void ShowLog();
    void HideLog();
    void ShowProgress(int maxValue);
    void SetProgress(int newProgress);
    void HideProgress();
    // Lets the status window draw and take a press of its cancel button while a job waits for
    // an outside system (at most every refresh interval).
    void KeepResponsive();

    // The EDP progress panel. Durations are in days, as DurationToMinSec takes them.
    void ShowEDPprogress(int aExpectedTotal, TDateTime aExpectedTotalDuration);
    void InitEDPquery(int aExpectedCount, TDateTime aExpectedDuration);
    void SetProgressEDP(int aCount);
    void CloseEDPquery(int aTotalCount);
    void HideEDPprogress();
    const TviewerEDPprogress& EDPprogress() const { return edp_; }
    int lastTotalCount() const { return lastTotalCount_; }
    int TotalCountPrevQueries() const { return totalCountPrevQueries_; }
    TDateTime QueryStartTime() const { return queryStartTime_; }
    TDateTime ImportStartTime() const { return importStartTime_; }

    // --- Clicks of the view ---------------------------------------------------------------

    void ButtonCancelClick();
    void CheckAutoCloseClick(bool checked);

Q_SIGNALS:
    void lineAdded(const QString& line);
    void logCleared();
    // The view should show what it has received so far; the application processes its events
    // right after this when the view is visible.
    void refreshRequested();
    void jobStarted(bool autoClose);
    void jobEnded(bool closeWindow);
    void progressShown(int maximum);
    void progressMoved(int position);
    void progressHidden();
    void edpProgressShown(const TviewerEDPprogress& progress);
    void edpProgressChanged(const TviewerEDPprogress& progress);
    void edpProgressHidden();
    void cancelAvailableChanged(bool available);
    // An alert was logged: the view should come up, unless nobody watches the run.
    void attentionNeeded();

private:
    friend class TviewerWarningCap;

    enum class TRefresh { Throttled, Now };

    // Writes a warning that passed its cap to the view, the files and the warning list.
    void WriteWarning(const QString& logMessage, TviewerLogComponent component);
    // Writes the count lines of the tally's kinds that left warnings out.
    void WriteCountLines(TviewerWarningTally& tally, const QString& source);
    void AddToMemLog(const QString& logMessage, TviewerLogComponent component);
    void Alert(const QString& line);
    // Says the first failure of a log file in the list and on the console, with the reason.
    void SayUnwritable(const QString& fileName, const QString& reason);
    // The date and time of a log line, now, in the short date and long time formats.
    const QString& LineStamp();
    // Publishes the pending progress and lets the view repaint: always with TRefresh::Now,
    // otherwise at most once per refresh interval.
    void Refresh(TRefresh when);
    void PublishPendingProgress();

    TviewerLogSettings ownSettings_;
    TviewerLogSettings* settings_ = &ownSettings_;
    TviewerLogRunSettings run_;
    std::function<void()> saveSettings_;
    TviewerMemLogList* memLogList_ = nullptr;
    TviewerCancelToken* procCancel_ = nullptr;
    TviewerLogConsole* console_;
    QSet<QString> unwritableFiles_; // log files whose failure was said already
    // The last stamp made. Formatting costs more than writing the line, and a burst of warnings
    // falls within one instant of the clock (which counts milliseconds): the stamp of the same
    // instant in the same formats is the same text.
    struct TLineStamp {
        QString dateFormat;
        QString timeFormat;
        TDateTime at = -1;
        QString text;
    } lastStamp_;
    QString warnlogName_;
    QString errorlogName_;
    int warningCount_ = 0;
    TviewerWarningCap* warningCap_ = nullptr; // the innermost one
    TviewerWarningTally looseWarnings_;       // of warnings outside any cap

    bool viewVisible_ = false;
    int refreshIntervalMs_ = DefaultRefreshIntervalMs;
    std::optional<qint64> lastRefreshMs_; // on the steady clock

    int progressPosition_ = 0;
    bool progressPending_ = false;

    TviewerEDPprogress edp_;
    bool edpShown_ = false;
    bool edpPending_ = false;
    int lastTotalCount_ = 0; // records of the closed query not yet in totalCountPrevQueries_
    int totalCountPrevQueries_ = 0;
    TDateTime queryStartTime_ = 0;
    TDateTime importStartTime_ = 0;
};

// The process-wide log service.
Tviewer_log& viewerLog();

// An information line in the process-wide log.
inline void LogMessageInfo(const QString& message) {
    viewerLog().AddMessageInfo(message);
}

// Binds a job's cancel token for the lifetime of this object, so that the cancel button
// disappears and the token is forgotten however the job ends.
class TviewerCancelBinding {
public:
    TviewerCancelBinding(Tviewer_log& log, TviewerCancelToken& token) : log_(log) {
        log_.BindCancel(&token);
    }
    ~TviewerCancelBinding() { log_.BindCancel(nullptr); }
    TviewerCancelBinding(const TviewerCancelBinding&) = delete;
    TviewerCancelBinding& operator=(const TviewerCancelBinding&) = delete;

private:
    Tviewer_log& log_;
};

#pragma once
// The client of the abas EDP server: one TCP connection over which the client writes one
// command line and the server answers with one or more lines. Fields are separated by "|",
// the first is the tag and the second "1"; every command ends with "|". The client logs in,
// sets the connection options, runs a query whose records arrive in blocks, fetches further
// blocks, breaks a query off and logs off. It can also send a list of command lines with batch
// blocks ("EDI" ... "COM"), which here carries the connection options.
//
// No wait is endless: an answer line is awaited at most timeOut milliseconds, and only
// timeOutMaxRetry further times while the server stays silent; after an E answer the next line
// is awaited at most 500 ms (never longer than timeOut). maxExchangeMs, when set, bounds a whole
// exchange. A closed connection ends the exchange at once, and Cancel (from any thread) ends a
// wait within a few milliseconds.
//
// Nor is a query endless: an empty block ends it, and its bounds (TEdpQueryBounds) cap the
// records it delivers and the time it takes, and the import's deadline caps all its queries. A
// query that passes a bound, and an answer line longer than the program reads anywhere, leave the
// connection in the middle of an answer: the client closes it, and the exchange ends broken with
// the reason in GetLastErrorText.

#include "exchange/import/abasedp/edpTransport.h"
#include "foundation/dateTime.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The outcome of one exchange.
enum class TEDPresult {
    erSuccess,
    erFailed,
    erError,
    erEnd,
    erStatus,
    erData,
    erDataContinue,
    erBeginDataBlock,
    erEndDataBlock,
    erTimeOut
};

// A refused batch block, kept with its place in the list sent for a retry.
struct TedpFailedBlock {
    QStringList edpCommands;   // the command lines of the block
    bool successRetry = false; // the last RetryFailedBlock of the block went through
    QString failedFilename;    // the name passed with the list
    int lineStart = 0;         // one-based position of the block's first line in the list as sent
};

using TprocSetProgress = std::function<void(int aDoneLines)>;
using TprocSetError = std::function<void(const QString& aOrigCmd, const QString& aErrorMessage)>;
using TprocSetNACK = std::function<void(const QString& aOrigCmd, const QString& aErrorMessage)>;
using TprocUpdateTime = std::function<void(TDateTime aTimeElapsed, TDateTime aTimeRemain)>;
using TprocSetRetry = std::function<void(TedpFailedBlock& aRetryObject)>;
using TprocWriteStatus =
    std::function<void(const QString& aOrigCmd, const QString& aStatusMessage)>;
using TprocShowStatus = std::function<void(const QString& aStatusMessage)>;
using TprocSaveData = std::function<void(const QString& aDataLine, bool aUpdateLastLine)>;

// What a query asks of ExecuteQuery.
struct TEdpQuery {
    QString tableName{}; // "<database>:<group>"
    QString fieldList{}; // EDP field names, comma-separated
    QString krit{};      // selection criterion; may be empty
    QString sortKey{};   // may be empty
    bool ascending = true;
    bool andJunction = true;
    int maxDataSets = 0; // records per block; 0 leaves it to the server
    bool forceLine = false;
};

// The bounds of one query, over all its blocks; 0 leaves a bound out. The import's deadline
// spans all the queries of an import; its seconds are the ones the failure names.
struct TEdpQueryBounds {
    int maxRecords = 0;
    int maxMs = 0;
    QDeadlineTimer importDeadline{QDeadlineTimer::Forever};
    int importSeconds = 0;
};

// "Der EDP-Import hat länger als ... Sekunden gedauert."
QString EdpImportTooLongText(int seconds);

// The EXQ command line of a query.
QString EDPQueryLine(const TEdpQuery& aQuery);

// The login data of InitConnection.
struct TEdpLogin {
    QString server{};
    int port = 6550;
    QString mandant{};  // the abas client name
    QString password{}; // sent in the LGN line only, never logged
    int timeOutMs = 10000;
    int maxExchangeMs = 0; // the longest one exchange may last; 0: only the retries bound it
    bool forceCHM = false;
    bool disableFOP = false;
};

class TvorlixEDP {
public:
    explicit TvorlixEDP(std::unique_ptr<TEdpLineTransport> transport);
    ~TvorlixEDP();
    TvorlixEDP(const TvorlixEDP&) = delete;
    TvorlixEDP& operator=(const TvorlixEDP&) = delete;

    // Connects and logs in; the error text, empty on success. A refused login leaves the
    // connection closed.
    QString InitConnection(const TEdpLogin& aLogin);
    // Logs off (END) and closes the connection.
    void EndConnection();
    // The connection is open and logged in.
    bool IsConnected() const;

    // One exchange: writes the line and reads the answer lines.
    TEDPresult SendLine(const QString& aLine);
    // Sends a list of command lines (a leading LGN line is left out, SET lines too when
    // aRemoveSET is set); false when the server ended the session before the last line, or on
    // a time-out, which also closes the connection. The list itself is not changed.
    bool SendStringList(QStringList aStrList, bool aRemoveSET, const QString& aFilename);
    // Sends a kept block again (without its SET lines); true, also in its successRetry, when
    // every line went through. A block refused again is kept again as a new one. False without
    // a connection, nothing sent.
    bool RetryFailedBlock(TedpFailedBlock& aFailedBlock);

    // Starts a query under the bounds; true when its first block ended with EOD (more may
    // follow).
    bool ExecuteQuery(const TEdpQuery& aQuery, const TEdpQueryBounds& aBounds = {});
    // Fetches the next block; true when it ended with EOD and held a record: a server that
    // answers with empty blocks has no more.
    bool ContinueQuery();
    // Asks the waiting exchange to end; may be called from any thread.
    void Cancel() { wantCancel = true; }
    void ResetCancel() { wantCancel = false; }
    // Breaks the running query off on the server; its answer is awaited once.
    void CancelQuery();

    const QString& GetLastErrorText() const { return lastErrorText; }
    const QString& GetLastFailedText() const { return lastFailedText; }
    // The reason of a time-out of the last exchange, with how long it waited.
    QString TimeOutText() const;
    // The last exchange got no complete answer: time-out, cancel, lost connection, a failed
    // write, a passed bound of the query, an unreadable line, or the server's END during a
    // query. The records of a query that ends so are incomplete.
    bool LastExchangeBroken() const { return lastExchangeBroken; }
    bool LastStringListSucceeded() const { return lastStrListSuccess; }
    const std::vector<std::unique_ptr<TedpFailedBlock>>& FailedBlocks() const { return failedList; }
    // Hands the connection to the thread that runs the next exchanges.
    void MoveToThread(QThread* thread) { transport_->MoveToThread(thread); }

    int timeOut = 10000;       // ms, the wait for one answer line
    int timeOutMaxRetry = 100; // further full waits tolerated while the server stays silent
    int maxExchangeMs = 0;     // the longest one exchange may last; 0: no such bound

    TprocSetProgress procSetProgress;
    TprocSetError procSetError;
    TprocSetNACK procSetNACK;
    TprocUpdateTime procUpdateTime;
    TprocSetRetry procSetRetry;
    TprocWriteStatus procWriteStatus;
    TprocShowStatus procShowStatus;
    TprocSaveData procSaveData;
    // Called on the main thread every 100 ms while an answer is awaited, so that the window
    // stays responsive and a cancel request (Cancel) can come from it; not called on other
    // threads.
    std::function<void()> procKeepResponsive;

private:
    // The query under way: its bounds and what it has used of them.
    struct TQueryRun {
        TEdpQueryBounds bounds{};
        QElapsedTimer clock{};
        int records = 0;      // data lines of the whole query
        int blockRecords = 0; // data lines of the block under way
        bool exchanging = false;
    };

    // An exchange of the query: EXQ or GNR.
    TEDPresult SendQueryLine(const QString& aLine);
    // The exchange under way passed a bound of the query: the reason, or none.
    std::optional<QString> PassedQueryBound() const;
    // The wait for the next line, shortened to what the bounds leave.
    int BoundedWait(int aWaitMs) const;
    // Ends an exchange that cannot go on: the rest of its answer would be taken for the answer
    // to the next command, so the connection is closed.
    TEDPresult Abandon(const QString& aReason);
    // Reads the answer lines of the exchange under way.
    TEDPresult ReadAnswers(const QString& aLine);
    // Runs the action of an answer line classified as aResult; whether reading goes on.
    bool TakeAnswer(TEDPresult aResult, const QString& aCommand, const QString& aAnswer,
                    int& aWaitMs);
    void DeliverData(const QString& aAnswer, int aSearchFrom, bool aUpdateLastLine);
    std::optional<QString> ReadAnswerLine(int aWaitMs);
    // An exchange whose answer is awaited once, without retries.
    TEDPresult SendLineWaitingOnce(const QString& aLine);

    std::unique_ptr<TEdpLineTransport> transport_;
    QString lastFailedText;
    QString lastErrorText;
    bool edpLoggedIn = false;
    bool useUtf8 = false; // answers in UTF-8 once the character set was switched
    std::atomic<bool> wantCancel = false;
    QElapsedTimer exchangeClock_; // since the last exchange wrote its line
    qint64 waitedMs_ = 0;         // how long the last exchange that timed out waited
    TQueryRun query_;
    bool lastStrListSuccess = true;
    bool lastExchangeBroken = false;
    std::vector<std::unique_ptr<TedpFailedBlock>> failedList;
};

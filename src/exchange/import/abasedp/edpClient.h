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
// is awaited at most 500 ms (never longer than timeOut). A closed connection ends the exchange
// at once, and Cancel (from any thread) ends a wait within a few milliseconds.

#include "exchange/import/abasedp/edpTransport.h"
#include "foundation/dateTime.h"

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

// A refused batch block kept for a retry.
struct TedpFailedBlock {
    QStringList edpCommands; // the command lines of the block
    bool successRetry = false;
    QString failedFilename; // the name passed with the list
    int lineStart = 0;      // one-based position of the block's first line in the list as sent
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

// The EXQ command line of a query.
QString EDPQueryLine(const TEdpQuery& aQuery);

// The login data of InitConnection.
struct TEdpLogin {
    QString server{};
    int port = 6550;
    QString mandant{};  // the abas client name
    QString password{}; // sent in the LGN line only, never logged
    int timeOutMs = 10000;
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
    bool RetryFailedBlock(TedpFailedBlock& aFailedBlock);

    // Starts a query; true when its first block ended with EOD (more may follow).
    bool ExecuteQuery(const TEdpQuery& aQuery);
    // Fetches the next block; true when it ended with EOD.
    bool ContinueQuery();
    // Asks the waiting exchange to end; may be called from any thread.
    void Cancel() { wantCancel = true; }
    void ResetCancel() { wantCancel = false; }
    // Breaks the running query off on the server; its answer is awaited once.
    void CancelQuery();

    const QString& GetLastErrorText() const { return lastErrorText; }
    const QString& GetLastFailedText() const { return lastFailedText; }
    // The last exchange got no complete answer: time-out, cancel, lost connection or a failed
    // write. The records of a query that ends so are incomplete.
    bool LastExchangeBroken() const { return lastExchangeBroken; }
    bool LastStringListSucceeded() const { return lastStrListSuccess; }
    const std::vector<std::unique_ptr<TedpFailedBlock>>& FailedBlocks() const { return failedList; }
    // Hands the connection to the thread that runs the next exchanges.
    void MoveToThread(QThread* thread) { transport_->MoveToThread(thread); }

    int timeOut = 10000;       // ms, the wait for one answer line
    int timeOutMaxRetry = 100; // further full waits tolerated while the server stays silent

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
    bool lastStrListSuccess = true;
    bool lastExchangeBroken = false;
    std::vector<std::unique_ptr<TedpFailedBlock>> failedList;
};

#pragma once
// The worker thread of one EDP query. An abas query can run for minutes while its records
// arrive block by block; the thread drives the query exchanges on the reader's connection and
// hands complete data lines over through a locked list, waking the reader when a line is added
// and when it ends. Errors, refusals and status messages of the query go to the query log.
//
// The connection belongs to the thread from its start to its end: the reader hands it over
// before Start and gets it back when the thread has finished.

#include "exchange/import/abasedp/edpClient.h"
#include "exchange/import/abasedp/edpLog.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <condition_variable>
#include <mutex>
#include <optional>

// What the thread asks of abas.
struct TEdpThreadQuery {
    QString edpDatabase{};  // abas database number or name
    QString edpGroup{};     // group number or name
    QString edpFieldlist{}; // EDP field names, comma-separated
    QString edpKey{};       // sort key; may be empty
    QString edpSelection{}; // selection criterion; may be empty
    QString logFilename{};
    bool edpWantLines = false; // the table rows instead of the head
    TEdpQueryBounds bounds{};
};

class TRunEDP final : public QThread {
public:
    // Binds the data, error, refusal and status observers of the connection to the thread.
    TRunEDP(TEdpThreadQuery aQuery, TvorlixEDP& aEDPObj);
    // Ends the thread if it still runs and unbinds the observers.
    ~TRunEDP() override;

    // Hands the connection to the thread and starts it.
    void Start();
    // Asks the thread to end: the exchange under way ends at once, the query is broken off on
    // the server. May be called from any thread.
    void Terminate();

    // --- The reader's side ----------------------------------------------------------------

    // The oldest line not yet taken; none when the list is empty.
    std::optional<QString> TakeLine();
    // Waits up to aTimeoutMs for a new line or the end; consumes the signal. Whether one came.
    bool WaitForNewData(int aTimeoutMs);
    // The thread has delivered its last line.
    bool Finished() const;
    bool QuerySuccessful() const;
    QString QueryErrorText() const;

protected:
    void run() override;

private:
    void SaveData(const QString& aDataLine, bool aUpdateLastLine);
    void AppendLine(const QString& aLine);
    void Fail(const QString& aError);
    void LogError(const QString& aOrigCmd, const QString& aErrorMessage);
    void LogNACK(const QString& aOrigCmd, const QString& aErrorMessage);
    void LogStatus(const QString& aOrigCmd, const QString& aStatusMessage);

    const TEdpThreadQuery query_;
    TvorlixEDP& usingEDP;
    QThread* const ownerThread_;
    TviewerEDPLog Log;
    QString newLineBuffer; // the data line held back in case a continuation follows

    mutable std::mutex EDPResultLock; // guards everything below
    std::condition_variable signal_;
    QStringList ResultList;
    bool EventNewData = false;  // reset by the wait that sees it
    bool EventFinished = false; // stays set
    bool querySuccessful_ = true;
    QString fQueryError;
};

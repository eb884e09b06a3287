/*
 * Drives one abas query on a worker thread and passes its data lines to a reader through a list
 * guarded by a mutex. During the exchanges in run the connection calls back into SaveData, which
 * joins continuations before a line enters the list. The reader alternates between taking lines
 * and waiting on the condition variable until the end flag is set. The connection moves to the
 * worker before the thread starts and back to the constructing thread before that flag is set, so
 * a reader that sees the end may use it again.
 */
#include "exchange/import/abasedp/edpQueryThread.h"

#include "foundation/text/translate.h"

#include <chrono>

namespace {
// Records per block that the thread asks of abas.
constexpr int recordsPerBlock = 100;

QString Incident(const char* germanText, const QString& command, const QString& answer) {
    return Translate(QString::fromUtf8(germanText)) + u' ' + command + QStringLiteral(" --> ") +
           answer;
}
} // namespace

// Log reads the file name from query_, not from aQuery, which has been moved from by then; query_
// must therefore stay declared before Log.
TRunEDP::TRunEDP(TEdpThreadQuery aQuery, TvorlixEDP& aEDPObj)
    : query_(std::move(aQuery)), usingEDP(aEDPObj), ownerThread_(QThread::currentThread()),
      Log(query_.logFilename) {
    usingEDP.procSaveData = [this](const QString& line, bool update) { SaveData(line, update); };
    usingEDP.procSetError = [this](const QString& c, const QString& a) { LogError(c, a); };
    usingEDP.procSetNACK = [this](const QString& c, const QString& a) { LogNACK(c, a); };
    usingEDP.procWriteStatus = [this](const QString& c, const QString& a) { LogStatus(c, a); };
}

// The observers capture this and are called from run, so they are unbound only after the thread
// has ended.
TRunEDP::~TRunEDP() {
    Terminate();
    wait();
    usingEDP.procSaveData = nullptr;
    usingEDP.procSetError = nullptr;
    usingEDP.procSetNACK = nullptr;
    usingEDP.procWriteStatus = nullptr;
}

void TRunEDP::Start() {
    // Must precede start: a QObject can be moved only from the thread it currently lives in.
    usingEDP.MoveToThread(this);
    start();
}

void TRunEDP::Terminate() {
    // Set before the cancel, so that run finds the flag when its exchange breaks off and does not
    // record the break as a failure.
    requestInterruption();
    // Once the thread has finished, a cancel request would reach the connection's next user.
    const std::lock_guard lock(EDPResultLock);
    if (!EventFinished)
        usingEDP.Cancel();
}

void TRunEDP::run() {
    const bool started =
        usingEDP.ExecuteQuery({.tableName = query_.edpDatabase + u':' + query_.edpGroup,
                               .fieldList = query_.edpFieldlist,
                               .krit = query_.edpSelection,
                               .sortKey = query_.edpKey,
                               .ascending = true,
                               .andJunction = true,
                               .maxDataSets = recordsPerBlock,
                               .forceLine = query_.edpWantLines},
                              query_.bounds);
    // A query that started but left an error text counts as failed too. An interrupted one does
    // not, so QuerySuccessful stays true after a cancel.
    if (!started || !usingEDP.GetLastErrorText().isEmpty()) {
        if (!isInterruptionRequested())
            Fail(usingEDP.GetLastErrorText());
    } else {
        bool moreBlocks = true;
        while (moreBlocks && !isInterruptionRequested())
            moreBlocks = usingEDP.ContinueQuery();
        // A block that broke off leaves the records incomplete: the query has failed.
        if (usingEDP.LastExchangeBroken() && !isInterruptionRequested())
            Fail(usingEDP.GetLastErrorText());
    }
    if (isInterruptionRequested())
        usingEDP.CancelQuery();
    // Still on this thread, which alone may give the connection away, and before EventFinished
    // tells the reader that it is back.
    usingEDP.MoveToThread(ownerThread_);
    {
        // Terminate tests EventFinished under the same lock: its cancel either comes earlier and
        // is reset here, or is not sent at all.
        const std::lock_guard lock(EDPResultLock);
        usingEDP.ResetCancel(); // a request that came too late to matter
        EventFinished = true;
        EventNewData = true;
    }
    signal_.notify_all();
}

void TRunEDP::Fail(const QString& aError) {
    QString error = aError;
    if (error.isEmpty())
        error = usingEDP.GetLastFailedText();
    if (error.isEmpty())
        error = usingEDP.TimeOutText();
    const std::lock_guard lock(EDPResultLock);
    querySuccessful_ = false;
    fQueryError = error;
}

// Holds the newest line back until the next one begins. The calls ("a|b", false), ("c|", true),
// ("d|", false) append "a|bc|" and keep "d|". An empty buffer appends nothing, so the first call
// adds no blank line.
void TRunEDP::SaveData(const QString& aDataLine, bool aUpdateLastLine) {
    if (aUpdateLastLine) {
        newLineBuffer += aDataLine;
        return;
    }
    if (!newLineBuffer.isEmpty())
        AppendLine(newLineBuffer);
    newLineBuffer = aDataLine;
}

void TRunEDP::AppendLine(const QString& aLine) {
    {
        const std::lock_guard lock(EDPResultLock);
        ResultList.append(aLine);
        EventNewData = true;
    }
    // Notified after the lock is released, so that the woken reader does not block on it at once.
    signal_.notify_all();
}

std::optional<QString> TRunEDP::TakeLine() {
    const std::lock_guard lock(EDPResultLock);
    if (ResultList.isEmpty())
        return std::nullopt;
    return ResultList.takeFirst();
}

// One signal may stand for several lines, so the reader has to call TakeLine until it gives none.
// After the end the wait returns at once, because EventFinished is never reset.
bool TRunEDP::WaitForNewData(int aTimeoutMs) {
    std::unique_lock lock(EDPResultLock);
    const bool signalled = signal_.wait_for(lock, std::chrono::milliseconds(aTimeoutMs),
                                            [this] { return EventNewData || EventFinished; });
    EventNewData = false;
    return signalled;
}

bool TRunEDP::Finished() const {
    const std::lock_guard lock(EDPResultLock);
    return EventFinished;
}

bool TRunEDP::QuerySuccessful() const {
    const std::lock_guard lock(EDPResultLock);
    return querySuccessful_;
}

QString TRunEDP::QueryErrorText() const {
    const std::lock_guard lock(EDPResultLock);
    return fQueryError;
}

void TRunEDP::LogError(const QString& aOrigCmd, const QString& aErrorMessage) {
    Log.AddMessageFail(
        Incident(TranslateLater("Fehler bei der Verarbeitung:"), aOrigCmd, aErrorMessage));
}

void TRunEDP::LogNACK(const QString& aOrigCmd, const QString& aErrorMessage) {
    Log.AddMessageWarn(
        Incident(TranslateLater("Kommando war nicht erfolgreich:"), aOrigCmd, aErrorMessage));
}

void TRunEDP::LogStatus(const QString& aOrigCmd, const QString& aStatusMessage) {
    Log.AddMessageInfo(Incident(TranslateLater("Statusmeldung:"), aOrigCmd, aStatusMessage));
}

/*
 * Delivers tables held in memory through the reader's calls: InitImport, then for each kind
 * OpenImport, GetNextLine until it gives false, and CloseImport. OpenImport points open_ at the
 * kind's table and GetNextLine moves next_ through it, while delivered_ runs on over the kinds
 * until the next InitImport.
 */
#include "support/exchange/memoryImportReader.h"

MemoryImportReader::MemoryImportReader(TConfig& config) : TviewerImportAbas(config) {}

void MemoryImportReader::SetTable(TviewerImportQuery kind, QList<QStringList> records,
                                  QStringList headlines) {
    // Has to come before records is moved from below.
    if (headlines.isEmpty() && !records.isEmpty())
        headlines = QStringList(records.first().size(), QString());
    tables_[kind] = {std::move(records), std::move(headlines)};
}

void MemoryImportReader::SetFailure(TviewerImportQuery kind, const QString& message) {
    failures_[kind] = message;
}

bool MemoryImportReader::InitImport(bool aDebugMode, const QString& aWorkingDir,
                                    const QString& aTimestamp) {
    TviewerImportAbas::InitImport(aDebugMode, aWorkingDir, aTimestamp);
    delivered_ = 0;
    if (!initFailure_)
        return true;
    fLastError = *initFailure_;
    return false;
}

bool MemoryImportReader::WantImport(TviewerImportQuery aImportQuery) {
    // A kind with only a failure set counts as wanted too, or OpenImport would return before
    // setting its message.
    return !fIsCancelled && (tables_.contains(aImportQuery) || failures_.contains(aImportQuery));
}

bool MemoryImportReader::OpenImport(TviewerImportQuery aImportQuery) {
    TviewerImportAbas::OpenImport(aImportQuery);
    // Cleared before the checks, so that after a refused open GetNextLine gives false instead of
    // reading on in the previous table.
    open_ = nullptr;
    next_ = 0;
    if (!WantImport(aImportQuery))
        return false;
    openedKinds_.append(aImportQuery);
    if (const auto failure = failures_.find(aImportQuery); failure != failures_.end()) {
        fLastError = failure->second;
        return false;
    }
    open_ = &tables_.at(aImportQuery);
    Headlines = open_->headlines;
    debugList.clear();
    if (debugMode)
        AddDebugLine(Headlines, debugList);
    if (procStatusBegin)
        procStatusBegin(open_->records.size(), 0);
    return true;
}

bool MemoryImportReader::GetNextLine() {
    // Tested before a record is handed out: with a limit of 2, two calls deliver and the third
    // cancels.
    if (cancelAfter_ && delivered_ >= *cancelAfter_)
        CancelImport();
    if (!open_ || fIsCancelled || next_ >= open_->records.size())
        return false;
    Fields = open_->records[next_++];
    ++delivered_;
    if (debugMode)
        AddDebugLine(Fields, debugList);
    if (procStatusUpdate)
        procStatusUpdate(next_);
    return true;
}

void MemoryImportReader::CloseImport() {
    if (procStatusClose)
        procStatusClose(next_);
    // After a refused open there is no table, so no debug copy is saved, though the close hook
    // above still runs.
    if (open_)
        SaveDebugExport();
    open_ = nullptr;
    next_ = 0;
}

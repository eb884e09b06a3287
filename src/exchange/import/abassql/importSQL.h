#pragma once
// The reader of the standard interface from the abas PostgreSQL database. For each query kind
// it runs the kind's statement of the settings' statement set (abasSQLconfig); the statement's
// result columns are the record's columns and their names the head line, every value in the
// database's text form (NULL as the empty text).
//
// How failures end: a login that fails makes InitImport false with the server's message. A
// statement that fails ends the import with the server's message while abasSQLcancelOnError is
// set (the default); otherwise it is logged and its kind delivers nothing. A lost connection,
// and a client name that cannot be put into a statement, always end the import: the driver
// then empties the data set, so nothing is left half loaded.
//
// An unattended run (no one to press cancel) takes at most abasSQLbatchMaxImportSeconds over
// all its statements, and the server cancels any one of them that runs longer; when the time is
// up the import ends with that bound as its reason, whatever the server does meanwhile.

#include "exchange/import/abassql/abasSqlDatabase.h"
#include "exchange/import/importAbas.h"

#include <QDeadlineTimer>
#include <memory>

class TviewerAbasSQL;

class TviewerImportSQL : public TviewerImportAbas {
public:
    // The time stamp of the data is the moment the reader is made.
    TviewerImportSQL(const TConfig& config, std::unique_ptr<TAbasSqlDatabase> database,
                     bool unattended = false);
    ~TviewerImportSQL() override;

    bool InitImport(bool aDebugMode, const QString& aWorkingDir,
                    const QString& aTimestamp) override;
    bool OpenImport(TviewerImportQuery aImportQuery) override;
    bool GetNextLine() override;
    void CloseImport() override;
    void FinishImport() override;
    bool WantImport(TviewerImportQuery aImportQuery) override;

private:
    TAbasSqlLogin Login() const;
    // The rows of the active statement; none when it was cancelled or failed without ending
    // the import.
    std::unique_ptr<TAbasSqlRows> RunActiveStatement();
    // Ends the import when its time is up.
    void RaiseWhenTooLong() const;

    std::unique_ptr<TAbasSqlDatabase> SQLConnection;
    std::unique_ptr<TAbasSqlRows> SQLQuery;
    TviewerAbasSQL* activeSQLconfig = nullptr; // not owned
    int lineCounter = 0;
    QDeadlineTimer importDeadline_{QDeadlineTimer::Forever}; // of an unattended import
    const bool unattended_;
};

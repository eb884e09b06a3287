#pragma once
// A throwaway PostgreSQL server for tests and benchmarks: a fresh cluster in a temporary folder,
// listening on a free port of the loopback address, with one database and one user who logs in
// with a password. It is stopped and its folder removed when the object goes. PostgreSQL
// refuses to run as root, so a root process runs the server as the user "nobody".

#include "exchange/import/abassql/abasSqlDatabase.h"

#include <QString>
#include <QTemporaryDir>

class TScratchPostgres {
public:
    // Starts the server; raises std::runtime_error with what went wrong (no server programs
    // installed, a cluster that cannot be made, a server that does not start).
    TScratchPostgres();
    ~TScratchPostgres();
    TScratchPostgres(const TScratchPostgres&) = delete;
    TScratchPostgres& operator=(const TScratchPostgres&) = delete;

    // The login of the server's user to its database.
    TAbasSqlLogin Login() const;
    int Port() const { return port_; }

private:
    // Starts the server of the cluster in the folder data on port_.
    void Start(const QString& data) const;
    void Stop() noexcept;
    void Run(const QString& program, const QStringList& arguments) const;
    void CreateDatabase() const;

    QTemporaryDir folder_;
    QString binFolder_;
    bool asNobody_ = false;
    int port_ = 0;
    bool started_ = false;
};

// The folder of PostgreSQL's server programs (initdb, pg_ctl): the newest version under
// /usr/lib/postgresql, else the one on the search path; empty when there is none.
QString PostgresBinFolder();

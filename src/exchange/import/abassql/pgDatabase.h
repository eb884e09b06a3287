#pragma once
// The abas PostgreSQL database through libpq. Values come in libpq's text format, the server's
// own text of each type ("12.50", "2025-03-03", "t"), which the statements shape into the
// interface's formats; dates follow the ISO style whatever the server's default.
//
// Every wait for the server is bounded: the login by connectTimeoutSeconds, a statement by the
// caller's keepWaiting, and a cancel by the grace below. libpq's own cancel request (PQcancel)
// waits without end for the server to acknowledge it, so the cancel goes over a connection of
// its own that is driven without blocking.

#include "exchange/import/abassql/abasSqlDatabase.h"

struct pg_conn;

class TPgDatabase : public TAbasSqlDatabase {
public:
    // How long a cancelled statement waits for the server, for the cancel request and for the
    // statement's end together, before the connection is given up.
    static constexpr int defaultCancelGraceMs = 5000;

    explicit TPgDatabase(int cancelGraceMs = defaultCancelGraceMs)
        : cancelGraceMs_(cancelGraceMs) {}
    TPgDatabase(const TPgDatabase&) = delete;
    TPgDatabase& operator=(const TPgDatabase&) = delete;
    ~TPgDatabase() override;

    void Connect(const TAbasSqlLogin& login) override;
    void Disconnect() override;
    bool Connected() const override;
    // One statement only: libpq's extended protocol refuses a text of several statements.
    std::unique_ptr<TAbasSqlRows> Query(const QString& sql, const QStringList& parameters,
                                        const TKeepWaiting& keepWaiting) override;

private:
    // Asks the server to cancel the statement under way and waits out the grace for its end; a
    // server that stays silent loses the connection.
    void CancelStatement();
    [[noreturn]] void RaiseFailure(const QString& message);

    const int cancelGraceMs_;
    TAbasSqlLogin login_; // the cancel connection logs in as this one did
    pg_conn* conn_ = nullptr;
};

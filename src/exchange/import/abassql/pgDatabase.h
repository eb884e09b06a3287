#pragma once
// The abas PostgreSQL database through libpq. Values come in libpq's text format, the server's
// own text of each type ("12.50", "2025-03-03", "t"), which the statements shape into the
// interface's formats; dates follow the ISO style whatever the server's default.

#include "exchange/import/abassql/abasSqlDatabase.h"

struct pg_conn;

class TPgDatabase : public TAbasSqlDatabase {
public:
    TPgDatabase() = default;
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
    // Waits for the server in short slices, asking keepWaiting between them; sends a cancel
    // request when it says no. Returns whether the statement was cancelled.
    bool WaitForResult(const TKeepWaiting& keepWaiting);
    void SendCancel();
    [[noreturn]] void RaiseFailure(const QString& message);

    pg_conn* conn_ = nullptr;
};

#pragma once
// The abas PostgreSQL database as the SQL reader sees it: a login, one statement at a time with
// text parameters, and its rows with every value in the server's text form. The reader holds
// the database through this interface; the program connects with libpq, tests may give a
// double.

#include "foundation/exceptions.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Where and as whom to connect. The password is handed to the client library only; it is never
// part of a text that is logged or shown.
struct TAbasSqlLogin {
    QString server;
    int port = 5432;
    QString database;
    QString username;
    QString password;
    // An unreachable server or one that does not answer ends the attempt after this long.
    int connectTimeoutSeconds = 10;
    // The server cancels a statement that runs longer (a lock it waits for included); 0: never.
    int statementTimeoutSeconds = 0;
};

// A failure of the database, carrying the server's or the client library's message.
class EAbasSqlError : public EViewerError {
public:
    // connectionLost: the connection is gone, nothing more can be asked on it.
    EAbasSqlError(const QString& message, bool connectionLost)
        : EViewerError(message), connectionLost_(connectionLost) {}
    bool ConnectionLost() const { return connectionLost_; }

private:
    bool connectionLost_;
};

// The rows of one statement. A NULL value reads as the empty text.
class TAbasSqlRows {
public:
    virtual ~TAbasSqlRows() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int column) const = 0;
    virtual QString Value(int row, int column) const = 0;
};

class TAbasSqlDatabase {
public:
    // Asked while the server works on a statement; false cancels the statement. The server is
    // then asked to cancel it and given a short while to answer; one that stays silent (stalled,
    // or cut off by the network) loses the connection, so the wait ends either way.
    using TKeepWaiting = std::function<bool()>;

    virtual ~TAbasSqlDatabase() = default;
    // Raises EAbasSqlError when the login fails.
    virtual void Connect(const TAbasSqlLogin& login) = 0;
    virtual void Disconnect() = 0;
    virtual bool Connected() const = 0;
    // Runs one statement with the parameters $1, $2, ... as text. Raises EAbasSqlError when the
    // statement fails; none when it was cancelled (Connected() then tells whether the connection
    // survived the cancel).
    virtual std::unique_ptr<TAbasSqlRows> Query(const QString& sql, const QStringList& parameters,
                                                const TKeepWaiting& keepWaiting) = 0;
};

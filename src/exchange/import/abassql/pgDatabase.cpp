#include "exchange/import/abassql/pgDatabase.h"

#include "foundation/text/translate.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <algorithm>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace {

// How long one wait for the server lasts before keepWaiting is asked again.
constexpr int pgWaitSliceMs = 100;

struct TPgResultFree {
    void operator()(PGresult* result) const { PQclear(result); }
};
using TPgResult = std::unique_ptr<PGresult, TPgResultFree>;

// Closes a connection without waiting to send its farewell: a stalled server must not hold the
// close either.
void FinishWithoutWaiting(PGconn* conn) {
    PQsetnonblocking(conn, 1);
    PQfinish(conn);
}

struct TPgConnFinish {
    void operator()(PGconn* conn) const { FinishWithoutWaiting(conn); }
};
using TPgConnection = std::unique_ptr<PGconn, TPgConnFinish>;

QString Utf8(const char* text) {
    return QString::fromUtf8(text).trimmed();
}

class TPgRows : public TAbasSqlRows {
public:
    explicit TPgRows(TPgResult result) : result_(std::move(result)) {}

    int RowCount() const override { return PQntuples(result_.get()); }
    int ColumnCount() const override { return PQnfields(result_.get()); }
    QString ColumnName(int column) const override {
        return QString::fromUtf8(PQfname(result_.get(), column));
    }
    QString Value(int row, int column) const override {
        if (PQgetisnull(result_.get(), row, column))
            return QString();
        return QString::fromUtf8(PQgetvalue(result_.get(), row, column),
                                 PQgetlength(result_.get(), row, column));
    }

private:
    TPgResult result_;
};

// The connection keywords and their values, kept alive for libpq's calls.
class TPgConnectionParameters {
public:
    void Add(const char* key, const QString& value) {
        keys_.push_back(key);
        values_.push_back(value.toUtf8());
    }
    // Connects and waits for the login (at most connect_timeout).
    PGconn* Connect() const {
        return WithArrays([](const char* const* keys, const char* const* values) {
            return PQconnectdbParams(keys, values, 0);
        });
    }
    // Starts a connection without waiting for it; PQconnectPoll carries it on.
    PGconn* Start() const {
        return WithArrays([](const char* const* keys, const char* const* values) {
            return PQconnectStartParams(keys, values, 0);
        });
    }

private:
    template <typename TCall> PGconn* WithArrays(TCall call) const {
        std::vector<const char*> keys = keys_;
        std::vector<const char*> values;
        for (const QByteArray& value : values_)
            values.push_back(value.constData());
        keys.push_back(nullptr);
        values.push_back(nullptr);
        return call(keys.data(), values.data());
    }

    std::vector<const char*> keys_;
    std::vector<QByteArray> values_;
};

TPgConnectionParameters ParametersOf(const TAbasSqlLogin& login) {
    TPgConnectionParameters parameters;
    parameters.Add("host", login.server);
    parameters.Add("port", QString::number(login.port));
    parameters.Add("dbname", login.database);
    parameters.Add("user", login.username);
    if (!login.password.isEmpty())
        parameters.Add("password", login.password);
    parameters.Add("connect_timeout", QString::number(login.connectTimeoutSeconds));
    parameters.Add("client_encoding", QStringLiteral("UTF8"));
    parameters.Add("application_name", QStringLiteral("vorlix viewer"));
    QString options = QStringLiteral("-c DateStyle=ISO,YMD");
    if (login.statementTimeoutSeconds > 0)
        options += QStringLiteral(" -c statement_timeout=%1s").arg(login.statementTimeoutSeconds);
    parameters.Add("options", options);
    // A server that vanishes while it works is noticed within about a minute.
    parameters.Add("keepalives", QStringLiteral("1"));
    parameters.Add("keepalives_idle", QStringLiteral("30"));
    parameters.Add("keepalives_interval", QStringLiteral("10"));
    parameters.Add("keepalives_count", QStringLiteral("3"));
    return parameters;
}

// One slice of a wait, never past `until`.
int SliceMs(const QDeadlineTimer& until) {
    const qint64 left = until.remainingTime(); // -1: never expires
    return int(left < 0 ? pgWaitSliceMs : std::min<qint64>(left, pgWaitSliceMs));
}

// Waits until the socket is ready for the events; false when `until` passed first.
bool AwaitSocket(int socket, short events, const QDeadlineTimer& until) {
    for (;;) {
        pollfd ready{socket, events, 0};
        if (poll(&ready, 1, SliceMs(until)) > 0)
            return true;
        if (until.hasExpired())
            return false;
    }
}

// Reads what the server sends until PQgetResult can answer without waiting (also when the
// connection broke: it then reports why). Between slices it asks keepWaiting; false when that
// said stop or `until` passed first.
bool AwaitResult(PGconn* conn, const TAbasSqlDatabase::TKeepWaiting& keepWaiting,
                 const QDeadlineTimer& until) {
    while (PQconsumeInput(conn) && PQisBusy(conn)) {
        if (until.hasExpired() || (keepWaiting && !keepWaiting()))
            return false;
        pollfd readable{PQsocket(conn), POLLIN, 0};
        poll(&readable, 1, SliceMs(until));
    }
    return true;
}

// Takes the results of the statement under way until its end; false when `until` passed first.
bool DrainResults(PGconn* conn, const QDeadlineTimer& until) {
    while (AwaitResult(conn, {}, until)) {
        PGresult* result = PQgetResult(conn);
        if (!result)
            return true;
        PQclear(result);
    }
    return false;
}

// Logs in on a started connection; false when it failed or `until` passed first.
bool LoginBefore(PGconn* conn, const QDeadlineTimer& until) {
    PostgresPollingStatusType state =
        PQstatus(conn) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (state == PGRES_POLLING_READING || state == PGRES_POLLING_WRITING) {
        if (!AwaitSocket(PQsocket(conn), state == PGRES_POLLING_READING ? POLLIN : POLLOUT, until))
            return false;
        state = PQconnectPoll(conn);
    }
    return state == PGRES_POLLING_OK;
}

// Asks the server, over a connection of its own, to cancel what the session with the backend
// `pid` is running (a user may cancel the statements of its own sessions). Gives up when
// `until` passes.
void RequestCancel(const TAbasSqlLogin& login, int pid, const QDeadlineTimer& until) {
    const TPgConnection canceller(ParametersOf(login).Start());
    if (!canceller || !LoginBefore(canceller.get(), until))
        return;
    const QByteArray backend = QByteArray::number(pid);
    const char* const values[] = {backend.constData()};
    if (PQsendQueryParams(canceller.get(), "SELECT pg_cancel_backend($1)", 1, nullptr, values,
                          nullptr, nullptr, 0))
        DrainResults(canceller.get(), until);
}

} // namespace

TPgDatabase::~TPgDatabase() {
    Disconnect();
}

void TPgDatabase::Connect(const TAbasSqlLogin& login) {
    Disconnect();
    login_ = login;
    conn_ = ParametersOf(login).Connect();
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString message = Utf8(PQerrorMessage(conn_));
        Disconnect();
        throw EAbasSqlError(message, false);
    }
    // Notices of the server are not the planner's business.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

void TPgDatabase::Disconnect() {
    if (conn_)
        FinishWithoutWaiting(conn_);
    conn_ = nullptr;
}

bool TPgDatabase::Connected() const {
    return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

std::unique_ptr<TAbasSqlRows> TPgDatabase::Query(const QString& sql, const QStringList& parameters,
                                                 const TKeepWaiting& keepWaiting) {
    if (!conn_)
        throw EAbasSqlError(Translate(QStringLiteral("SQL-Verbindung wurde getrennt.")), true);
    const QByteArray text = sql.toUtf8();
    std::vector<QByteArray> parameterTexts;
    for (const QString& parameter : parameters)
        parameterTexts.push_back(parameter.toUtf8());
    std::vector<const char*> parameterValues;
    for (const QByteArray& parameter : parameterTexts)
        parameterValues.push_back(parameter.constData());
    if (!PQsendQueryParams(conn_, text.constData(), static_cast<int>(parameterValues.size()),
                           nullptr, parameterValues.data(), nullptr, nullptr, 0))
        RaiseFailure(Utf8(PQerrorMessage(conn_)));

    // The statement's result, then the end of the results; the first failure counts. Each
    // result is awaited on its own: a server may stop sending between them.
    TPgResult rows;
    QString failure;
    for (;;) {
        if (!AwaitResult(conn_, keepWaiting, QDeadlineTimer(QDeadlineTimer::Forever))) {
            CancelStatement();
            return nullptr;
        }
        PGresult* next = PQgetResult(conn_);
        if (!next)
            break;
        TPgResult result(next);
        const ExecStatusType status = PQresultStatus(next);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            if (!rows)
                rows = std::move(result);
        } else if (failure.isEmpty()) {
            failure = Utf8(PQresultErrorMessage(next));
        }
    }
    if (!failure.isEmpty() || !rows)
        RaiseFailure(failure.isEmpty() ? Utf8(PQerrorMessage(conn_)) : failure);
    return std::make_unique<TPgRows>(std::move(rows));
}

void TPgDatabase::CancelStatement() {
    const QDeadlineTimer grace(cancelGraceMs_);
    RequestCancel(login_, PQbackendPID(conn_), grace);
    if (!DrainResults(conn_, grace))
        Disconnect();
}

void TPgDatabase::RaiseFailure(const QString& message) {
    throw EAbasSqlError(message, PQstatus(conn_) != CONNECTION_OK);
}

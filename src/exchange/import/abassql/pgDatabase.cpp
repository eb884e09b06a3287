#include "exchange/import/abassql/pgDatabase.h"

#include "foundation/text/translate.h"

#include <QByteArray>
#include <array>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace {

// How long one wait for the server lasts before keepWaiting is asked again.
constexpr int waitSliceMs = 100;

struct TPgResultFree {
    void operator()(PGresult* result) const { PQclear(result); }
};
using TPgResult = std::unique_ptr<PGresult, TPgResultFree>;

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

// The connection keywords and their values, kept alive for PQconnectdbParams.
class TPgConnectionParameters {
public:
    void Add(const char* key, const QString& value) {
        keys_.push_back(key);
        values_.push_back(value.toUtf8());
    }
    PGconn* Connect() {
        std::vector<const char*> keys = keys_;
        std::vector<const char*> values;
        for (const QByteArray& value : values_)
            values.push_back(value.constData());
        keys.push_back(nullptr);
        values.push_back(nullptr);
        return PQconnectdbParams(keys.data(), values.data(), 0);
    }

private:
    std::vector<const char*> keys_;
    std::vector<QByteArray> values_;
};

} // namespace

TPgDatabase::~TPgDatabase() {
    Disconnect();
}

void TPgDatabase::Connect(const TAbasSqlLogin& login) {
    Disconnect();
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
    parameters.Add("options", QStringLiteral("-c DateStyle=ISO,YMD"));
    // A server that vanishes while it works is noticed within about a minute.
    parameters.Add("keepalives", QStringLiteral("1"));
    parameters.Add("keepalives_idle", QStringLiteral("30"));
    parameters.Add("keepalives_interval", QStringLiteral("10"));
    parameters.Add("keepalives_count", QStringLiteral("3"));
    conn_ = parameters.Connect();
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
        PQfinish(conn_);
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

    const bool cancelled = WaitForResult(keepWaiting);
    // The statement's result, then the end of the results; the first failure counts.
    TPgResult rows;
    QString failure;
    while (PGresult* next = PQgetResult(conn_)) {
        TPgResult result(next);
        const ExecStatusType status = PQresultStatus(next);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            if (!rows)
                rows = std::move(result);
        } else if (failure.isEmpty()) {
            failure = Utf8(PQresultErrorMessage(next));
        }
    }
    if (cancelled)
        return nullptr;
    if (!failure.isEmpty() || !rows)
        RaiseFailure(failure.isEmpty() ? Utf8(PQerrorMessage(conn_)) : failure);
    return std::make_unique<TPgRows>(std::move(rows));
}

bool TPgDatabase::WaitForResult(const TKeepWaiting& keepWaiting) {
    bool cancelled = false;
    while (PQconsumeInput(conn_) && PQisBusy(conn_)) {
        pollfd socket{PQsocket(conn_), POLLIN, 0};
        poll(&socket, 1, waitSliceMs);
        if (!cancelled && keepWaiting && !keepWaiting()) {
            cancelled = true;
            SendCancel();
        }
    }
    return cancelled;
}

void TPgDatabase::SendCancel() {
    PGcancel* cancel = PQgetCancel(conn_);
    if (!cancel)
        return;
    std::array<char, 256> error{};
    PQcancel(cancel, error.data(), static_cast<int>(error.size()));
    PQfreeCancel(cancel);
}

void TPgDatabase::RaiseFailure(const QString& message) {
    throw EAbasSqlError(message, PQstatus(conn_) != CONNECTION_OK);
}

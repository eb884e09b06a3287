#include "erp/sql/odbcConnection.h"

#include "erp/sql/odbcLogin.h"
#include "erp/sql/sqlText.h"
#include "foundation/text/translate.h"

#include <QAtomicInt>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sql.h>
#include <sqlext.h>

namespace {

QString NewConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("vorlixOdbc%1").arg(counter.fetchAndAddRelaxed(1));
}

// SQLSTATE class 08 (connection exceptions) and the server's termination of the session.
bool MeansConnectionLost(const QSqlError& error) {
    const QString text = error.nativeErrorCode() + u' ' + error.text();
    return text.contains(QStringLiteral("08S01")) || text.contains(QStringLiteral("08003")) ||
           text.contains(QStringLiteral("08006")) || text.contains(QStringLiteral("57P01")) ||
           text.contains(QStringLiteral("no connection to the server"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("server closed the connection"), Qt::CaseInsensitive);
}

QString Reason(const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    return MaskedConnectionString(text.trimmed());
}

[[noreturn]] void Raise(const QSqlError& error) {
    throw ESqlError(Reason(error), MeansConnectionLost(error));
}

TSqlFieldType FieldTypeOf(const QSqlField& field) {
    switch (field.typeID()) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return TSqlFieldType::ftDecimal;
    case SQL_BIGINT:
        return TSqlFieldType::ftLargeInt;
    case SQL_BIT: // Qt SQL reads it as a number
        return TSqlFieldType::ftBoolean;
    default:
        break;
    }
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return TSqlFieldType::ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TSqlFieldType::ftLargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return TSqlFieldType::ftFloat;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return TSqlFieldType::ftDateTime;
    case QMetaType::Bool:
        return TSqlFieldType::ftBoolean;
    case QMetaType::QByteArray:
        return TSqlFieldType::ftBlob;
    default:
        return TSqlFieldType::ftString;
    }
}

// The value as the driver binds it: a NULL keeps its type, so the server learns its kind.
QVariant DriverValue(const TSqlValue& value) {
    if (!value.IsNull())
        return value.Variant();
    switch (value.Type()) {
    case TSqlFieldType::ftInteger:
        return QVariant(QMetaType::fromType<int>());
    case TSqlFieldType::ftLargeInt:
        return QVariant(QMetaType::fromType<qlonglong>());
    case TSqlFieldType::ftFloat:
        return QVariant(QMetaType::fromType<double>());
    case TSqlFieldType::ftDateTime:
        return QVariant(QMetaType::fromType<QDateTime>());
    case TSqlFieldType::ftBoolean:
        return QVariant(QMetaType::fromType<bool>());
    case TSqlFieldType::ftBlob:
        return QVariant(QMetaType::fromType<QByteArray>());
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

// The position of each parameter name within a row of the batch (all rows alike).
QHash<QString, int> ParameterIndex(const TSqlParams& row) {
    QHash<QString, int> index;
    for (int i = 0; i < int(row.size()); ++i)
        index.insert(row[size_t(i)].name, i);
    return index;
}

const TSqlValue& ParameterValue(const TSqlParams& row, const QHash<QString, int>& index,
                                const QString& name) {
    const auto found = index.constFind(name);
    if (found == index.constEnd())
        throw ESqlError(Translate(QStringLiteral("Der Parameter %1 hat keinen Wert.")).arg(name));
    return row[size_t(*found)].value;
}

// A prepared statement whose parameters are bound by position.
class TPrepared {
public:
    TPrepared(const QSqlDatabase& database, const QString& positionalSql, int querySeconds)
        : query_(database) {
        query_.setForwardOnly(true);
        // Decimals as their exact text, not as doubles.
        query_.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!query_.prepare(positionalSql))
            Raise(query_.lastError());
        SetQueryTimeout(querySeconds);
    }

    void Bind(int position, const TSqlValue& value) {
        query_.bindValue(position, DriverValue(value));
    }
    void Exec() {
        if (!query_.exec())
            Raise(query_.lastError());
    }
    QSqlQuery& query() { return query_; }

private:
    // Qt SQL has no statement time-out: it is set on the ODBC statement handle directly.
    void SetQueryTimeout(int seconds) {
        const QVariant handle = query_.result()->handle();
        if (!handle.isValid() || handle.metaType().sizeOf() != sizeof(SQLHANDLE))
            return;
        SQLHANDLE statement = *static_cast<const SQLHANDLE*>(handle.constData());
        if (statement)
            SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
    }

    QSqlQuery query_;
};

class TOdbcRows : public TSqlRows {
public:
    explicit TOdbcRows(std::unique_ptr<TPrepared> prepared) : prepared_(std::move(prepared)) {
        const QSqlRecord record = prepared_->query().record();
        for (int i = 0; i < record.count(); ++i)
            columns_.push_back({record.fieldName(i), FieldTypeOf(record.field(i))});
        values_.resize(columns_.size());
    }

    const std::vector<TSqlColumn>& Columns() const override { return columns_; }

    bool Next() override {
        QSqlQuery& query = prepared_->query();
        if (!query.next()) {
            if (query.lastError().isValid())
                Raise(query.lastError());
            return false;
        }
        for (size_t i = 0; i < columns_.size(); ++i)
            values_[i] = TSqlValue::FromVariant(columns_[i].type, query.value(int(i)));
        return true;
    }

    const TSqlValue& Value(int column) const override { return values_.at(size_t(column)); }

private:
    std::unique_ptr<TPrepared> prepared_;
    std::vector<TSqlColumn> columns_;
    std::vector<TSqlValue> values_;
};

std::unique_ptr<TPrepared> PrepareAndBind(const QSqlDatabase& database, const QString& sql,
                                          const TSqlParams& params, int querySeconds) {
    const TSqlPlaceholders placeholders = ToPositional(sql);
    auto prepared = std::make_unique<TPrepared>(database, placeholders.positionalSql, querySeconds);
    const QHash<QString, int> index = ParameterIndex(params);
    for (int i = 0; i < placeholders.names.size(); ++i)
        prepared->Bind(i, ParameterValue(params, index, placeholders.names[i]));
    prepared->Exec();
    return prepared;
}

} // namespace

TOdbcConnection::TOdbcConnection(const QString& connectionString, const TOdbcTimeouts& timeouts)
    : name_(NewConnectionName()), querySeconds_(timeouts.querySeconds) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
    if (!database.isValid()) {
        QSqlDatabase::removeDatabase(name_);
        throw ESqlError(Translate(
            QStringLiteral("Der ODBC-Treiber von Qt SQL (QODBC) ist nicht installiert.")));
    }
    database.setDatabaseName(connectionString);
    database.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
            .arg(timeouts.loginSeconds));
    if (!database.open()) {
        const QSqlError error = database.lastError();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        Raise(error);
    }
}

TOdbcConnection::~TOdbcConnection() {
    {
        QSqlDatabase database = QSqlDatabase::database(name_, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

std::unique_ptr<TSqlRows> TOdbcConnection::Query(const QString& sql, const TSqlParams& params) {
    return std::make_unique<TOdbcRows>(
        PrepareAndBind(QSqlDatabase::database(name_, false), sql, params, querySeconds_));
}

void TOdbcConnection::Execute(const QString& sql, const TSqlParams& params) {
    PrepareAndBind(QSqlDatabase::database(name_, false), sql, params, querySeconds_);
}

int TOdbcConnection::RowsPerInsert(int parametersPerRow) {
    return std::clamp(2000 / std::max(parametersPerRow, 1), 1, 1000);
}

void TOdbcConnection::ExecuteBatch(const QString& sql, std::span<const TSqlParams> rows) {
    if (rows.empty())
        return;
    const std::optional<TSqlValuesInsert> insert = SplitValuesInsert(sql);
    // Parameters before the VALUES list would repeat with every row: those go one by one.
    if (!insert || !ToPositional(insert->head).names.isEmpty()) {
        ExecuteRowByRow(sql, rows);
        return;
    }
    const TSqlPlaceholders tuple = ToPositional(insert->tuple);
    const int perInsert = RowsPerInsert(int(tuple.names.size()));
    const QHash<QString, int> index = ParameterIndex(rows.front());
    const QSqlDatabase database = QSqlDatabase::database(name_, false);
    std::unique_ptr<TPrepared> prepared;
    int preparedRows = 0;
    for (int first = 0; first < int(rows.size()); first += perInsert) {
        const int count = std::min(perInsert, int(rows.size()) - first);
        try {
            if (count != preparedRows) {
                QStringList tuples;
                for (int i = 0; i < count; ++i)
                    tuples.append(tuple.positionalSql);
                prepared = std::make_unique<TPrepared>(
                    database, insert->head + tuples.join(QStringLiteral(", ")), querySeconds_);
                preparedRows = count;
            }
            int position = 0;
            for (int row = first; row < first + count; ++row)
                for (const QString& name : tuple.names)
                    prepared->Bind(position++, ParameterValue(rows[size_t(row)], index, name));
            prepared->Exec();
        } catch (const ESqlError& error) {
            throw ESqlBatchError(error.Message(), first, first + count - 1, error.ConnectionLost());
        }
    }
}

void TOdbcConnection::ExecuteRowByRow(const QString& sql, std::span<const TSqlParams> rows) {
    const TSqlPlaceholders placeholders = ToPositional(sql);
    const QHash<QString, int> index = ParameterIndex(rows.front());
    TPrepared prepared(QSqlDatabase::database(name_, false), placeholders.positionalSql,
                       querySeconds_);
    for (int row = 0; row < int(rows.size()); ++row) {
        try {
            for (int i = 0; i < placeholders.names.size(); ++i)
                prepared.Bind(i, ParameterValue(rows[size_t(row)], index, placeholders.names[i]));
            prepared.Exec();
        } catch (const ESqlError& error) {
            throw ESqlBatchError(error.Message(), row, row, error.ConnectionLost());
        }
    }
}

void TOdbcConnection::BeginTransaction() {
    QSqlDatabase database = QSqlDatabase::database(name_, false);
    if (!database.transaction())
        Raise(database.lastError());
}

void TOdbcConnection::Commit() {
    QSqlDatabase database = QSqlDatabase::database(name_, false);
    if (!database.commit())
        Raise(database.lastError());
}

void TOdbcConnection::Rollback() {
    QSqlDatabase database = QSqlDatabase::database(name_, false);
    if (!database.rollback())
        Raise(database.lastError());
}

/*
 * Runs SQL over ODBC on a thread that belongs to the connection, so that a caller's wait can be
 * ended by cutting the sockets. Each public call of TOdbcConnection hands a lambda to TOdbcCalls,
 * and everything that touches Qt SQL or an ODBC handle happens inside it. Queries go through
 * TPrepared and come back as TOdbcRows, which fetches in blocks; large inserts go through
 * TOdbcDirectStatement with many rows in one statement. Rows hold a reference to the connection's
 * calls and must be destroyed before the connection.
 */
#include "erp/sql/odbcConnection.h"

#include "erp/sql/odbcLogin.h"
#include "erp/sql/sqlText.h"
#include "foundation/text/translate.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sql.h>
#include <sqlext.h>

// The connection's thread, the rules its callers wait by, and the sockets a passed rule cuts.
class TOdbcCalls {
public:
    explicit TOdbcCalls(TSqlWaitRules rules) : rules_(std::move(rules)) {}
    // The sockets of the connection, once it is made.
    void SetSockets(TDriverSockets sockets) { sockets_ = std::move(sockets); }
    void Run(const std::function<void()>& call) {
        // While the connection is still being opened sockets_ is empty, so a passed rule has
        // nothing to cut; the login time-out bounds that phase.
        thread_.Run(call, rules_, [this] { sockets_.ShutDown(); });
    }
    // Runs a call that ends what was begun (a statement freed, the connection closed), whatever
    // the rules say; its failure has nobody left to tell.
    void Finish(const std::function<void()>& call) noexcept {
        // Called from destructors, where an escaping exception would end the program. The empty
        // rules and the empty cut let the clean-up run to its end.
        try {
            thread_.Run(call, {}, [] {});
        } catch (...) {
        }
    }

private:
    const TSqlWaitRules rules_;
    TDriverSockets sockets_;
    TSqlCallThread thread_; // last: its calls may use everything above
};

namespace {

// Rows a query's thread reads ahead per call: one hand-over costs more than reading a row.
constexpr size_t rowsPerFetch = 256;

QString NewConnectionName() {
    // Qt SQL keeps its connections in one table for the whole process, and adding a name twice
    // replaces the first connection. The counter is atomic because connections may be made on
    // several threads; only its uniqueness matters, so relaxed order is enough.
    static QAtomicInt counter;
    return QStringLiteral("vorlixOdbc%1").arg(counter.fetchAndAddRelaxed(1));
}

// SQLSTATE class 08 (connection exceptions) and the server's termination of the session.
bool MeansConnectionLost(const QSqlError& error) {
    // Code and text are searched together, because the state may stand in either: Diagnostics puts
    // it into the code, while a driver's message may carry it in its text.
    const QString text = error.nativeErrorCode() + u' ' + error.text();
    return text.contains(QStringLiteral("08S01")) || text.contains(QStringLiteral("08003")) ||
           text.contains(QStringLiteral("08006")) || text.contains(QStringLiteral("57P01")) ||
           text.contains(QStringLiteral("no connection to the server"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("server closed the connection"), Qt::CaseInsensitive);
}

// Never empty: the callers tell a failure by its text.
QString Reason(const QSqlError& error) {
    // The database's own words come first and Qt's general text is the fallback. The test for an
    // empty text is repeated after masking and trimming, so a message of blanks also gets the
    // substitute.
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    text = MaskedConnectionString(text.trimmed());
    if (text.isEmpty())
        return Translate(QStringLiteral("Der Datenbanktreiber hat den Befehl ohne Angabe eines "
                                        "Grundes abgelehnt."));
    return text;
}

[[noreturn]] void Raise(const QSqlError& error) {
    throw ESqlError(Reason(error), MeansConnectionLost(error));
}

TSqlFieldType FieldTypeOf(const QSqlField& field) {
    // The SQL type is asked before Qt's type, which alone would sort these differently: a SQL_BIT
    // that arrives as a number would become ftInteger.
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
    // Whatever is not listed is read as text.
    default:
        return TSqlFieldType::ftString;
    }
}

// The value as the driver binds it: a NULL keeps its type, so the server learns its kind.
QVariant DriverValue(const TSqlValue& value) {
    if (!value.IsNull())
        return value.Variant();
    // A QVariant made from a type alone is null but still carries that type. Decimals share the
    // default with texts, as they are bound as text.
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

// The value of the parameter a placeholder names. Rows name their parameters alike, mostly in
// the same order: the position the name had in the row before is tried first.
const TSqlValue& ParameterValue(const TSqlParams& row, const QString& name, size_t& position) {
    // The position may come from a longer row or from a failed search, hence the test against the
    // size.
    if (position < row.size() && row[position].name == name)
        return row[position].value;
    // `position` is the caller's own variable, so the place found here is remembered for the next
    // row. If the name is missing it ends at row.size(), and the next call searches again.
    for (position = 0; position < row.size(); ++position)
        if (row[position].name == name)
            return row[position].value;
    throw ESqlError(Translate(QStringLiteral("Der Parameter %1 hat keinen Wert.")).arg(name));
}

// Where each placeholder's parameter stood in the row before; found again when a row differs.
class TParameterPositions {
public:
    // Every position starts at 0. For the names a, b and rows in that order, b is searched for in
    // the first row and found at 1; from the second row on each name costs one comparison.
    explicit TParameterPositions(const QStringList& names)
        : names_(names), positions_(size_t(names.size()), 0) {}
    // The reference points into the row passed in and is valid only as long as that row.
    const TSqlValue& Value(const TSqlParams& row, int placeholder) {
        return ParameterValue(row, names_[placeholder], positions_[size_t(placeholder)]);
    }
    int Count() const { return int(names_.size()); }

private:
    QStringList names_;
    std::vector<size_t> positions_;
};

// A prepared statement whose parameters are bound by position.
class TPrepared {
public:
    TPrepared(const QSqlDatabase& database, const QString& positionalSql, int querySeconds)
        : query_(database) {
        // Forward-only has to be set before the statement runs; it spares Qt SQL from keeping rows
        // already passed for a step back.
        query_.setForwardOnly(true);
        // Decimals as their exact text, not as doubles.
        query_.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!query_.prepare(positionalSql))
            Raise(query_.lastError());
        // Comes after the preparation, because the statement handle it needs has to exist by then.
        SetQueryTimeout(querySeconds);
    }

    // Positions count from 0. Binding again and calling Exec again reuses the same prepared
    // statement, as ExecuteRowByRow does.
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
        // A handle of another size cannot be read as an ODBC handle; the statement then runs
        // without a time-out of its own.
        if (!handle.isValid() || handle.metaType().sizeOf() != sizeof(SQLHANDLE))
            return;
        SQLHANDLE statement = *static_cast<const SQLHANDLE*>(handle.constData());
        if (statement)
            SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
    }

    QSqlQuery query_;
};

// The connection's ODBC handle under Qt SQL's driver.
SQLHANDLE ConnectionHandle(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    // Unlike the time-out above, a direct statement cannot do without the handle, so this raises.
    if (!handle.isValid() || handle.metaType().sizeOf() != sizeof(SQLHANDLE))
        throw ESqlError(QStringLiteral("ODBC connection handle not available"));
    return *static_cast<const SQLHANDLE*>(handle.constData());
}

// The diagnostics of an ODBC handle as Qt SQL reports them: the SQLSTATE as the error code.
QSqlError Diagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    // The casts between SQLWCHAR and char16_t below and in the bindings hold only if both have the
    // same size.
    static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
    QStringList messages;
    QString state;
    // ODBC numbers its diagnostic records from 1; the loop ends at the first number without a
    // record.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR recordState[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN result = SQLGetDiagRecW(handleType, handle, record, recordState, &native,
                                                message, SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(result))
            break;
        // The first record's state stands for the whole error, while the messages of all records
        // are joined. A state has five characters, and the sixth place holds the terminator.
        if (state.isEmpty())
            state = QString::fromUtf16(reinterpret_cast<const char16_t*>(recordState), 5);
        // `length` is the full length of the message even when it was cut to the buffer: of 1500
        // characters 1023 are there, and reading 1500 would run past the end.
        messages << QString::fromUtf16(
            reinterpret_cast<const char16_t*>(message),
            std::min<qsizetype>(length, qsizetype(std::size(message)) - 1));
    }
    // Reason reads the joined messages as the database text and MeansConnectionLost reads the
    // state as the error code, so their places in this call matter.
    return QSqlError(QString(), messages.join(u' '), QSqlError::StatementError, state);
}

// A bound parameter's value where the driver reads it from until the statement has run.
struct TBoundValue {
    // The length in bytes of a text or blob, or SQL_NULL_DATA; for the fixed-size numbers only the
    // NULL mark counts.
    SQLLEN indicator = 0;
    union {
        SQLINTEGER integer;
        SQLBIGINT largeInt;
        SQLDOUBLE floating;
        SQL_TIMESTAMP_STRUCT timestamp;
        SQLCHAR bit;
    } number{};
    QString text;     // texts and decimals, UTF-16 as SQLWCHAR
    QByteArray bytes; // blobs
};

// What SQLBindParameter is told of one value.
struct TParameterBinding {
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLPOINTER data;
    // The defaults suit NULLs and fixed-size types; the text, blob and date bindings set their
    // own.
    SQLULEN columnSize = 1;
    SQLSMALLINT digits = 0;
    SQLLEN bufferLength = 0;
};

// SQL Server takes longer texts and blobs only as their long kinds.
constexpr qsizetype longestShortText = 4000;
// Counted in bytes, while the bound for texts above counts UTF-16 units: both come to 8000 bytes.
constexpr qsizetype longestShortBlob = 8000;

TParameterBinding TextBinding(const TSqlValue& value, TBoundValue& buffer) {
    // The pointer given to the driver is that of the buffer's own text, so the text must not be
    // changed after this function.
    buffer.text = value.AsString();
    const bool isLong = buffer.text.size() > longestShortText;
    TParameterBinding binding{SQL_C_WCHAR, SQLSMALLINT(isLong ? SQL_WLONGVARCHAR : SQL_WVARCHAR),
                              buffer.text.data()};
    // The column size counts characters, the buffer length and the indicator count bytes: "abc"
    // gives 3, 6 and 6. An empty text gives size 1, since a size of 0 may be rejected, and
    // indicator 0, which keeps it an empty text and not a NULL.
    binding.columnSize = std::max<SQLULEN>(SQLULEN(buffer.text.size()), 1);
    binding.bufferLength = buffer.indicator = buffer.text.size() * SQLLEN(sizeof(SQLWCHAR));
    // A decimal travels as text and the server is told its scale: "123.45" has its point at 3 of 6
    // characters, so digits is 6 - 3 - 1 = 2. The size of 6 counts the point too and so leaves
    // room for all digits.
    if (value.Type() == TSqlFieldType::ftDecimal) {
        binding.sqlType = SQL_DECIMAL;
        const qsizetype point = buffer.text.indexOf(u'.');
        binding.digits = point < 0 ? 0 : SQLSMALLINT(buffer.text.size() - point - 1);
    }
    return binding;
}

TParameterBinding BlobBinding(const TSqlValue& value, TBoundValue& buffer) {
    buffer.bytes = value.AsBlob();
    const bool isLong = buffer.bytes.size() > longestShortBlob;
    TParameterBinding binding{SQL_C_BINARY, SQLSMALLINT(isLong ? SQL_LONGVARBINARY : SQL_VARBINARY),
                              buffer.bytes.data()};
    // An empty blob is declared with size 1 and sent with length 0, as an empty text is.
    binding.columnSize = std::max<SQLULEN>(SQLULEN(buffer.bytes.size()), 1);
    binding.bufferLength = buffer.indicator = buffer.bytes.size();
    return binding;
}

TParameterBinding DateTimeBinding(const TSqlValue& value, TBoundValue& buffer) {
    const QDateTime at = value.Variant().toDateTime();
    // The fraction of the ODBC structure is in nanoseconds: 123 ms become 123,000,000.
    buffer.number.timestamp = {
        SQLSMALLINT(at.date().year()),          SQLUSMALLINT(at.date().month()),
        SQLUSMALLINT(at.date().day()),          SQLUSMALLINT(at.time().hour()),
        SQLUSMALLINT(at.time().minute()),       SQLUSMALLINT(at.time().second()),
        SQLUINTEGER(at.time().msec()) * 1000000};
    TParameterBinding binding{SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, &buffer.number};
    binding.columnSize = 23; // "yyyy-mm-dd hh:mm:ss.fff"
    // Three decimals match the milliseconds filled in above.
    binding.digits = 3;
    return binding;
}

// The value put into the buffer, and how the driver is to take it; a NULL keeps its type.
TParameterBinding Binding(const TSqlValue& value, TBoundValue& buffer) {
    // The value of a NULL is never read, only its type. The data pointer still points into the
    // buffer, and the indicator tells the driver to ignore what is there.
    const bool null = value.IsNull();
    if (null)
        buffer.indicator = SQL_NULL_DATA;
    switch (value.Type()) {
    case TSqlFieldType::ftInteger:
        buffer.number.integer = null ? 0 : value.AsInteger();
        return {SQL_C_SLONG, SQL_INTEGER, &buffer.number};
    case TSqlFieldType::ftLargeInt:
        buffer.number.largeInt = null ? 0 : value.AsLargeInt();
        return {SQL_C_SBIGINT, SQL_BIGINT, &buffer.number};
    case TSqlFieldType::ftFloat:
        buffer.number.floating = null ? 0 : value.AsFloat();
        return {SQL_C_DOUBLE, SQL_DOUBLE, &buffer.number};
    case TSqlFieldType::ftBoolean:
        buffer.number.bit = !null && value.AsBoolean() ? 1 : 0;
        return {SQL_C_BIT, SQL_BIT, &buffer.number};
    case TSqlFieldType::ftDateTime:
        // DateTimeBinding, like the text and blob bindings, reads the value itself, so a NULL must
        // not get that far.
        return null ? TParameterBinding{SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, &buffer.number}
                    : DateTimeBinding(value, buffer);
    case TSqlFieldType::ftBlob:
        return null ? TParameterBinding{SQL_C_BINARY, SQL_VARBINARY, &buffer.number}
                    : BlobBinding(value, buffer);
    case TSqlFieldType::ftDecimal:
        return null ? TParameterBinding{SQL_C_WCHAR, SQL_DECIMAL, &buffer.number}
                    : TextBinding(value, buffer);
    case TSqlFieldType::ftString:
        break;
    }
    return null ? TParameterBinding{SQL_C_WCHAR, SQL_WVARCHAR, &buffer.number}
                : TextBinding(value, buffer);
}

// A statement run on the connection's ODBC handle itself, its parameters bound by position to
// buffers of its own. A large write goes this way: Qt SQL makes a placeholder name and a hash
// entry for every value bound, which costs more than the server's work on 100,000 rows.
class TOdbcDirectStatement {
public:
    TOdbcDirectStatement(const QSqlDatabase& database, const QString& positionalSql,
                         int querySeconds) {
        const SQLHANDLE connection = ConnectionHandle(database);
        // Without a statement handle the reason can only be read from the connection's handle.
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_)))
            Raise(Diagnostics(SQL_HANDLE_DBC, connection));
        SQLSetStmtAttr(handle_, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(querySeconds)), 0);
        // SQLPrepareW takes a pointer to writable text, so it is given a copy; the length is in
        // UTF-16 units, not bytes.
        std::u16string text = positionalSql.toStdU16String();
        if (!SQL_SUCCEEDED(SQLPrepareW(handle_, reinterpret_cast<SQLWCHAR*>(text.data()),
                                       SQLINTEGER(text.size()))))
            Raise(Diagnostics(SQL_HANDLE_STMT, handle_));
    }
    ~TOdbcDirectStatement() { SQLFreeHandle(SQL_HANDLE_STMT, handle_); }
    // A copy would free the same statement handle twice.
    TOdbcDirectStatement(const TOdbcDirectStatement&) = delete;
    TOdbcDirectStatement& operator=(const TOdbcDirectStatement&) = delete;

    // Binds the values to the parameters in their order and runs the statement.
    void Execute(const std::vector<const TSqlValue*>& values) {
        // Made in full size at once, because growing the vector would move buffers whose addresses
        // the driver already has.
        std::vector<TBoundValue> buffers(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            const TParameterBinding binding = Binding(*values[i], buffers[i]);
            // ODBC counts parameters from 1, the vector from 0.
            if (!SQL_SUCCEEDED(SQLBindParameter(handle_, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT,
                                                binding.cType, binding.sqlType, binding.columnSize,
                                                binding.digits, binding.data, binding.bufferLength,
                                                &buffers[i].indicator)))
                Raise(Diagnostics(SQL_HANDLE_STMT, handle_));
        }
        const SQLRETURN result = SQLExecute(handle_);
        // SQL_NO_DATA is how ODBC 3 reports an update or delete that met no row, which is no
        // failure.
        if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA)
            Raise(Diagnostics(SQL_HANDLE_STMT, handle_));
        // Closes what the run left open but keeps the statement prepared for the next block of
        // rows.
        SQLFreeStmt(handle_, SQL_CLOSE);
    }

private:
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

// A query's result, read in blocks. The caller's thread takes rows out of ahead_; the connection's
// thread fills it, and only during a Run or Finish call, which is why the members need no lock.
class TOdbcRows : public TSqlRows {
public:
    // On the connection's thread.
    TOdbcRows(std::unique_ptr<TPrepared> prepared, TOdbcCalls& calls)
        : prepared_(std::move(prepared)), calls_(calls) {
        // The statement has run by now, so its columns are known even if it returns no row.
        const QSqlRecord record = prepared_->query().record();
        for (int i = 0; i < record.count(); ++i)
            columns_.push_back({record.fieldName(i), FieldTypeOf(record.field(i))});
        values_.resize(columns_.size());
    }
    ~TOdbcRows() override {
        // The statement is freed on the thread that made it, since Qt SQL allows a connection's
        // objects to be used only there.
        calls_.Finish([this] { prepared_.reset(); });
    }
    TOdbcRows(const TOdbcRows&) = delete;
    TOdbcRows& operator=(const TOdbcRows&) = delete;

    const std::vector<TSqlColumn>& Columns() const override { return columns_; }

    bool Next() override {
        // With 300 rows the first call brings 256 and the second 44 together with the end, so no
        // third call is made. With exactly 256 rows the second call finds nothing and Next returns
        // false.
        if (next_ == ahead_.size()) {
            ahead_.clear();
            next_ = 0;
            if (!ended_)
                calls_.Run([this] { ReadAhead(); });
            if (ahead_.empty())
                return false;
        }
        // The row is moved out, so a reference got from Value holds only until the next call of
        // Next.
        values_ = std::move(ahead_[next_++]);
        return true;
    }

    // A column outside the result raises std::out_of_range.
    const TSqlValue& Value(int column) const override { return values_.at(size_t(column)); }

private:
    // On the connection's thread: the next rows into ahead_.
    void ReadAhead() {
        QSqlQuery& query = prepared_->query();
        while (ahead_.size() < rowsPerFetch) {
            if (!query.next()) {
                // Set before a possible raise, so that a later Next does not ask the failed query
                // again.
                ended_ = true;
                if (query.lastError().isValid())
                    Raise(query.lastError());
                return;
            }
            std::vector<TSqlValue> row(columns_.size());
            // Each value is converted to the type its column got in the constructor, so a column
            // keeps one type in all rows.
            for (size_t i = 0; i < columns_.size(); ++i)
                row[i] = TSqlValue::FromVariant(columns_[i].type, query.value(int(i)));
            ahead_.push_back(std::move(row));
        }
    }

    std::unique_ptr<TPrepared> prepared_;
    TOdbcCalls& calls_;
    std::vector<TSqlColumn> columns_;
    std::vector<TSqlValue> values_;
    std::vector<std::vector<TSqlValue>> ahead_; // read, not yet taken
    size_t next_ = 0;                           // the next row of ahead_ to take
    bool ended_ = false;
};

// Shared by Query and Execute; has to be called on the connection's thread. A placeholder without
// a parameter of its name raises before anything is run.
std::unique_ptr<TPrepared> PrepareAndBind(const QSqlDatabase& database, const QString& sql,
                                          const TSqlParams& params, int querySeconds) {
    const TSqlPlaceholders placeholders = ToPositional(sql);
    auto prepared = std::make_unique<TPrepared>(database, placeholders.positionalSql, querySeconds);
    TParameterPositions positions(placeholders.names);
    for (int i = 0; i < positions.Count(); ++i)
        prepared->Bind(i, positions.Value(params, i));
    prepared->Exec();
    return prepared;
}

} // namespace

TOdbcConnection::TOdbcConnection(const QString& connectionString, const TOdbcTimeouts& timeouts,
                                 TSqlWaitRules waitRules)
    : name_(NewConnectionName()), querySeconds_(timeouts.querySeconds),
      calls_(std::make_unique<TOdbcCalls>(std::move(waitRules))) {
    TDriverSockets sockets;
    // If Open raises, the constructor fails and the destructor does not run, so Open has to take
    // back its own registration.
    calls_->Run([&] { sockets = Open(connectionString, timeouts); });
    calls_->SetSockets(std::move(sockets));
}

// Registers the connection under name_, opens it and returns the sockets that appeared meanwhile.
// Later calls fetch the connection by that name instead of keeping a QSqlDatabase.
TDriverSockets TOdbcConnection::Open(const QString& connectionString,
                                     const TOdbcTimeouts& timeouts) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
    if (!database.isValid()) {
        QSqlDatabase::removeDatabase(name_);
        throw ESqlError(Translate(
            QStringLiteral("Der ODBC-Treiber von Qt SQL (QODBC) ist nicht installiert.")));
    }
    database.setDatabaseName(connectionString);
    // One number serves both options: 15 seconds give 15 for the login and 15 for the connection.
    database.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
            .arg(timeouts.loginSeconds));
    // Taken right before opening, so that few foreign sockets can fall between the two lists.
    const TDriverSockets before = TDriverSockets::Present();
    if (!database.open()) {
        // The error is copied first, then the handle is let go, since Qt SQL wants no QSqlDatabase
        // of a name left when that name is removed.
        const QSqlError error = database.lastError();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        Raise(error);
    }
    return TDriverSockets::Present().NewSince(before);
}

TOdbcConnection::~TOdbcConnection() {
    calls_->Finish([this] {
        {
            // The inner block ends the local handle before the name is removed. The argument false
            // keeps Qt SQL from opening the connection just to close it.
            QSqlDatabase database = QSqlDatabase::database(name_, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(name_);
    });
}

std::unique_ptr<TSqlRows> TOdbcConnection::Query(const QString& sql, const TSqlParams& params) {
    std::unique_ptr<TSqlRows> rows;
    calls_->Run([&] {
        // The rows are built inside the call, because their constructor reads the statement's
        // columns on the connection's thread.
        rows = std::make_unique<TOdbcRows>(
            PrepareAndBind(QSqlDatabase::database(name_, false), sql, params, querySeconds_),
            *calls_);
    });
    return rows;
}

void TOdbcConnection::Execute(const QString& sql, const TSqlParams& params) {
    // The prepared statement returned is dropped within the lambda, and so is freed on the
    // connection's thread.
    calls_->Run(
        [&] { PrepareAndBind(QSqlDatabase::database(name_, false), sql, params, querySeconds_); });
}

int TOdbcConnection::RowsPerInsert(int parametersPerRow) {
    // SQL Server takes at most 2100 parameters in a statement and 1000 rows in a VALUES list. 7
    // parameters per row give 285 rows, 1 gives the cap of 1000, and 0 is counted as 1.
    return std::clamp(2000 / std::max(parametersPerRow, 1), 1, 1000);
}

void TOdbcConnection::ExecuteBatch(const QString& sql, std::span<const TSqlParams> rows) {
    // An empty batch returns without a call to the server.
    if (!rows.empty())
        calls_->Run([&] { SendBatch(sql, rows); });
}

// Sends the rows in blocks, each as one INSERT with the VALUES tuple repeated for every row. A
// failure raises ESqlBatchError and ends the batch; blocks sent before it are undone only if the
// caller has a transaction open and rolls it back.
void TOdbcConnection::SendBatch(const QString& sql, std::span<const TSqlParams> rows) {
    const std::optional<TSqlValuesInsert> insert = SplitValuesInsert(sql);
    // Parameters before the VALUES list would repeat with every row: those go one by one.
    if (!insert || !ToPositional(insert->head).names.isEmpty()) {
        ExecuteRowByRow(sql, rows);
        return;
    }
    const TSqlPlaceholders tuple = ToPositional(insert->tuple);
    const int perInsert = RowsPerInsert(int(tuple.names.size()));
    TParameterPositions positions(tuple.names);
    const QSqlDatabase database = QSqlDatabase::database(name_, false);
    // Kept across the blocks, since preparing again costs a trip that equal blocks can save.
    std::unique_ptr<TOdbcDirectStatement> prepared;
    int preparedRows = 0;
    std::vector<const TSqlValue*> values;
    for (int first = 0; first < int(rows.size()); first += perInsert) {
        const int count = std::min(perInsert, int(rows.size()) - first);
        try {
            // The text depends only on the number of rows. 700 rows of 7 parameters go as 285, 285
            // and 130, so the statement is prepared twice and not three times.
            if (count != preparedRows) {
                QStringList tuples;
                for (int i = 0; i < count; ++i)
                    tuples.append(tuple.positionalSql);
                prepared = std::make_unique<TOdbcDirectStatement>(
                    database, insert->head + tuples.join(QStringLiteral(", ")), querySeconds_);
                preparedRows = count;
            }
            values.clear();
            // Row by row and, within a row, in the order of the placeholders, which is the order
            // of the markers in the repeated tuples. The pointers lead into the caller's rows, so
            // no value is copied here.
            for (int row = first; row < first + count; ++row)
                for (int i = 0; i < positions.Count(); ++i)
                    values.push_back(&positions.Value(rows[size_t(row)], i));
            prepared->Execute(values);
        } catch (const ESqlError& error) {
            // The range is counted from 0 and includes both ends: if the second block of 285
            // fails, it names rows 285 to 569. Which row of the block was at fault is not known.
            throw ESqlBatchError(error.Message(), first, first + count - 1, error.ConnectionLost());
        }
    }
}

// The slower way for statements that cannot be repeated as tuples: prepared once, then bound and
// run for each row, so an error names exactly one row.
void TOdbcConnection::ExecuteRowByRow(const QString& sql, std::span<const TSqlParams> rows) {
    const TSqlPlaceholders placeholders = ToPositional(sql);
    TParameterPositions positions(placeholders.names);
    // Stands outside the try block, because a statement that cannot be prepared is the fault of no
    // single row and is raised as a plain ESqlError.
    TPrepared prepared(QSqlDatabase::database(name_, false), placeholders.positionalSql,
                       querySeconds_);
    for (int row = 0; row < int(rows.size()); ++row) {
        try {
            for (int i = 0; i < positions.Count(); ++i)
                prepared.Bind(i, positions.Value(rows[size_t(row)], i));
            prepared.Exec();
        } catch (const ESqlError& error) {
            throw ESqlBatchError(error.Message(), row, row, error.ConnectionLost());
        }
    }
}

// From here on the statements belong together until Commit or Rollback; the three differ only in
// the Qt SQL method they pass on.
void TOdbcConnection::BeginTransaction() {
    RunTransactionStep(&QSqlDatabase::transaction);
}

void TOdbcConnection::Commit() {
    RunTransactionStep(&QSqlDatabase::commit);
}

void TOdbcConnection::Rollback() {
    RunTransactionStep(&QSqlDatabase::rollback);
}

// Takes the step as a pointer to a QSqlDatabase method, so that the change of thread and the
// handling of errors stand in one place. Qt SQL reports a failed step by returning false, which is
// turned into an ESqlError here.
void TOdbcConnection::RunTransactionStep(bool (QSqlDatabase::*step)()) {
    calls_->Run([this, step] {
        QSqlDatabase database = QSqlDatabase::database(name_, false);
        if (!(database.*step)())
            Raise(database.lastError());
    });
}

#pragma once
// Tables of records served as an abas EDP server serves them: the login, CHM, the SET options
// and END are acknowledged; an EXQ line names its table ("<database>:<group>" before the first
// "," or ";") and its fields, and the records come in blocks of the requested size: BOD, one
// D line per record ("D|1|" + the requested values, each followed by "|"), EOD. GNR gives the
// next block, NAK when none is left; BRQ ends the query. A field the table does not have gives
// an empty value; a table that does not exist has no records.

#include "loopbackEdpServer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <mutex>

class TEdpRecordTables {
public:
    struct TTable {
        QStringList fieldNames;
        QList<QStringList> rows;
    };

    void SetTable(const QString& aName, TTable aTable);
    // A copy of the table; an empty one when there is none.
    TTable Table(const QString& aName);
    // The reply to aTag ("EXQ" or "GNR") while a query on the table runs, in place of its
    // records: a refusal, silence, or a dropped connection.
    void SetFault(const QString& aTable, const QString& aTag, TEdpServerReply aReply);
    void ClearFaults();
    // The reply to one command line; thread-safe.
    TEdpServerReply Answer(const QString& aCommand);
    // The handler of a TLoopbackEdpServer; the tables must outlive the server.
    TLoopbackEdpServer::THandler Handler() {
        return [this](const QString& command) { return Answer(command); };
    }

private:
    TEdpServerReply StartQuery(const QString& aCommand);
    TEdpServerReply NextBlock();

    std::mutex mutex_;
    QHash<QString, TTable> tables_;
    QHash<QString, TEdpServerReply> faults_; // by table + "|" + tag
    QString queriedName_;
    const TTable* queried_ = nullptr;
    QList<int> columns_; // per requested field its column, -1 for none
    qsizetype position_ = 0;
    int blockSize_ = 100;
};

/*
 * Runs a statement on the database, records its result to a file or replays it from one, depending
 * on the mode set beforehand. Recording and replaying both end in reading the record file, so the
 * caller gets the same kind of reader in either case. SetDebugMode has to come before Open, since
 * the later calls share the mode and path parts it stores.
 */
#include "erp/sql/vorlixADOQuery.h"

#include "erp/sql/rowsetFile.h"
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFileInfo>

void TvorlixADOQuery::SetDebugMode(TviewerSQLDebugMode mode, const QString& folder,
                                   const QString& extension, const QString& timestamp) {
    fDebugMode = mode;
    fDebugPath = QDir::fromNativeSeparators(folder);
    // An empty folder stays empty, so the file name remains relative instead of starting at the
    // root.
    if (!fDebugPath.isEmpty() && !fDebugPath.endsWith(u'/'))
        fDebugPath += u'/';
    fDebugExtension = extension;
    fDebugTimestamp = timestamp;
}

// Folder "rec", name "orders", stamp "T1" and extension "csv" give "rec/orders.T1.csv".
QString TvorlixADOQuery::DebugFilePath(const QString& aDebugFilename) const {
    return fDebugPath + aDebugFilename + u'.' + fDebugTimestamp + u'.' + fDebugExtension;
}

bool TvorlixADOQuery::DebugFileExists(const QString& aDebugFilename) const {
    return QFileInfo(DebugFilePath(aDebugFilename)).isFile();
}

// Checked at the point of use, so a replay gets by without a connection and only a statement that
// must run raises.
TSqlConnection& TvorlixADOQuery::Connection() const {
    if (!connection_)
        throw ESqlError(Translate(QStringLiteral("Keine Verbindung zur Datenbank.")));
    return *connection_;
}

std::unique_ptr<TSqlRows> TvorlixADOQuery::Open(const QString& sql, const TSqlParams& params) {
    if (fDebugMode != TviewerSQLDebugMode::vsdOff)
        throw EViewerError(Translate(QStringLiteral(
            "Debug-Modus für Query aktiviert, aber kein Dateiname zum Import oder Export "
            "angegeben.")));
    return Connection().Query(sql, params);
}

std::unique_ptr<TSqlRows> TvorlixADOQuery::Open(const QString& sql, const TSqlParams& params,
                                                const QString& aDebugFilename) {
    switch (fDebugMode) {
    case TviewerSQLDebugMode::vsdOff:
        return Connection().Query(sql, params);
    case TviewerSQLDebugMode::vsdDebugExport: {
        // Recorded whole first, then read back from the file: the caller reads exactly what
        // a replay will read, and the result is never held in memory.
        const std::unique_ptr<TSqlRows> rows = Connection().Query(sql, params);
        RecordRows(*rows, DebugFilePath(aDebugFilename));
        break;
    }
    // Goes straight to the read below, without touching the connection.
    case TviewerSQLDebugMode::vsdDebugImport:
        break;
    }
    return std::make_unique<TRowsetFileRows>(DebugFilePath(aDebugFilename));
}

bool NextImportRow(TSqlRows& rows) {
    viewerLog().KeepResponsive();
    return rows.Next();
}

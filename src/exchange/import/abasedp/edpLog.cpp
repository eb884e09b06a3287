#include "exchange/import/abasedp/edpLog.h"

#include "foundation/clock.h"
#include "foundation/dateTime.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"

#include <QDateTime>

void TvorlixLog::WriteToFile(const QString& aFilename, const QString& aMessage, QChar aLevel) {
    if (logDisabledByError)
        return;
    // A fixed date format, so that the log reads alike whatever the system's settings.
    const QString line =
        aLevel + QStringLiteral(" [") +
        QDateTimeFromDateTime(Now()).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
        QStringLiteral("] ") + aMessage + QStringLiteral("\r\n");
    // Never through a link planted under the log's name (AppendToFile).
    QString reason;
    if (!AppendToFile(LocalPath(aFilename), line.toUtf8(), reason))
        logDisabledByError = true;
}

void TviewerEDPLog::WriteMessage(const QString& aMessage, QChar aLevel) {
    if (!useFilename.isEmpty())
        WriteToFile(useFilename, aMessage, aLevel);
}

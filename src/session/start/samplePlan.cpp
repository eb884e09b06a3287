#include "session/start/samplePlan.h"

#include "foundation/helpFunctions.h"

#include <QDir>

QString NewestPlanFile(const QString& folder) {
    // The names carry their time stamp, so the last in name order is the newest.
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("AGDATEN.??????????????")}, QDir::Files, QDir::Name);
    return names.isEmpty() ? QString() : QDir(folder).filePath(names.constLast());
}

QString SamplePlanFile() {
    return NewestPlanFile(ExeFolder() + QStringLiteral("samples"));
}

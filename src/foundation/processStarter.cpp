/*
 * Starts programs through QProcess's static detached start, so no QProcess object has to stay
 * alive afterwards.
 */
#include "foundation/processStarter.h"

#include <QProcess>

bool TviewerSystemProcessStarter::StartDetached(const QString& program,
                                                const QStringList& arguments,
                                                const QString& workingFolder) {
    return QProcess::startDetached(program, arguments, workingFolder);
}

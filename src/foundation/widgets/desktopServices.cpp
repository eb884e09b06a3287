#include "foundation/widgets/desktopServices.h"

#include "foundation/text/translate.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

TviewerStartOutcome TviewerQtDesktopServices::OpenPath(const QString& path) {
    if (!QFileInfo::exists(path))
        return TviewerStartOutcome::Failed(
            Translate(QStringLiteral("Es gibt keine Datei und keinen Ordner dieses Namens.")));
    // Qt tells only whether the desktop took the path, not why it did not.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return TviewerStartOutcome::Done();
    return TviewerStartOutcome::Failed(
        Translate(QStringLiteral("Auf diesem System ist kein Programm zum Öffnen eingerichtet.")));
}

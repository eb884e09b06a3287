/*
 * Words a failed opening as one sentence with path and reason, and opens folders so that a failure
 * reaches both the error box and the log.
 */
#include "foundation/files/desktopServices.h"

#include "foundation/dialogService.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFileInfo>

QString OpenFailureText(const QString& path, const TviewerStartOutcome& outcome) {
    const QString sentence =
        QFileInfo(path).isDir()
            ? Translate(QStringLiteral("Der Ordner %1 konnte nicht geöffnet werden: %2"))
            : Translate(QStringLiteral("Die Datei %1 konnte nicht geöffnet werden: %2"));
    // Both values go in with one call, so a "%2" within the path stays as it is.
    return sentence.arg(QDir::toNativeSeparators(path), outcome.reason);
}

void OpenFolderOrSay(TviewerDesktopServices& desktop, const QString& folder) {
    // The folder is captured by copy, as the failure may arrive from the event loop after this
    // function has returned.
    desktop.OpenPath(folder, [folder](const TviewerStartOutcome& outcome) {
        const QString text = OpenFailureText(folder, outcome);
        ShowErrorMessage(text);
        viewerLog().AddMessageFail(text);
    });
}

/*
 * Starts the remote-support program and opens the manual or the program's folder. The first two
 * look for their file in the given folder; when it is missing, both go through OfferFolder, which
 * asks and then opens the folder by way of ShowProgramFolder. Nothing is kept between calls: the
 * folder and the services come in as arguments.
 */
#include "update/supportCommands.h"

#include "data/base/dataGeneric.h"
#include "foundation/dialogService.h"
#include "foundation/files/desktopServices.h"
#include "foundation/files/processStarter.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The warning that something is missing in the folder; Yes opens the folder.
void OfferFolder(const char* missingText, const QString& folder, TviewerDesktopServices& desktop) {
    // missingText arrives as the untranslated source text and is translated only here. The native
    // separators are for display; the folder is opened under its original spelling.
    const QString text =
        FormatPlaceholders(Translate(missingText), {QDir::toNativeSeparators(folder)});
    if (DialogService().MessageDlg(text, TMsgDlgType::mtWarning,
                                   TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                                   TMsgDlgBtn::mbYes) == TModalResult::mrYes)
        ShowProgramFolder(folder, desktop);
}
} // namespace

QString NewestManual(const QString& folder) {
    // QDir matches name filters without regard to case unless told otherwise. Sorting by name
    // settles which of two equally new manuals comes first.
    const QFileInfoList manuals = QDir(folder).entryInfoList(
        {QStringLiteral("handbuch vorlix viewer*.pdf")}, QDir::Files, QDir::Name);
    QFileInfo newest;
    // With times 10:00, 12:00 and 12:00 the second file wins, since a later one must be strictly
    // newer. The empty QFileInfo does not exist, so the first file is always taken.
    for (const QFileInfo& manual : manuals)
        if (!newest.exists() || manual.lastModified() > newest.lastModified())
            newest = manual;
    return newest.exists() ? newest.absoluteFilePath() : QString();
}

void StartRemoteSupport(const QString& programFolder, TviewerProcessStarter& processes,
                        TviewerDesktopServices& desktop) {
    // In order of preference: the first one present is used, and the loop ends there even if its
    // start fails.
    static const char* const programs[] = {"TeamViewerQS_vorlix.exe", "TeamViewerQS_de_vorlix.exe",
                                           "TeamViewerQS.exe"};
    for (const char* name : programs) {
        const QString program = QDir(programFolder).filePath(QString::fromLatin1(name));
        if (!QFileInfo::exists(program))
            continue;
        // Compares addresses, not text, which works because name is the array's own element. The
        // notice hangs on position 1, so reordering the array would move it to another program;
        // the start follows anyway.
        if (name == programs[1])
            DialogService().MessageDlg(
                Translate(
                    "Sie benutzen eine veraltete Version des Teamviewers. Bitte informieren Sie "
                    "den "
                    "Mitarbeiter von vorlix, sodass dieser Ihren Teamviewer aktualisieren kann."),
                TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        if (const TviewerStartOutcome outcome = processes.StartDetached(program, {}, programFolder);
            !outcome)
            ShowFailureWithReason(
                Translate("Beim Versuch, den Teamviewer zu starten, ist ein Fehler aufgetreten."),
                StartFailureText(QDir::toNativeSeparators(program), outcome));
        return;
    }
    OfferFolder(
        TranslateLater(
            "Im vorlix-Verzeichnis %s ist kein TeamViewer vorhanden. Bitte kopieren Sie einen "
            "aktuellen TeamViewer von vorlix in dieses Verzeichnis. Möchten Sie jetzt den "
            "Windows-Explorer in diesem Verzeichnis öffnen?"),
        programFolder, desktop);
}

void ShowManual(const QString& programFolder, TviewerDesktopServices& desktop) {
    const QString manual = NewestManual(programFolder);
    if (manual.isEmpty()) {
        OfferFolder(
            TranslateLater(
                "Im vorlix-Verzeichnis %s ist kein Handbuch vorhanden. Bitte kopieren Sie ein "
                "aktuelles vorlix-viewer-Handbuch in dieses Verzeichnis. Möchten Sie jetzt den "
                "Windows-Explorer in diesem Verzeichnis öffnen?"),
            programFolder, desktop);
        return;
    }
    // The callback keeps its own copy of the path and so does not depend on this function's
    // locals.
    desktop.OpenPath(manual, [manual](const TviewerStartOutcome& outcome) {
        ShowFailureWithReason(
            Translate("Beim Versuch, das Handbuch zu öffnen, ist ein Fehler aufgetreten."),
            OpenFailureText(manual, outcome));
    });
}

void ShowProgramFolder(const QString& programFolder, TviewerDesktopServices& desktop) {
    OpenFolderOrSay(desktop, programFolder);
}

/*
 * Connects the update client to the main window: it builds the client with its windows, registers
 * the menu commands, and after the start runs the welcome dialog and the automatic check. The
 * client reports back through its procInstall... callbacks, which are set here before a check is
 * started. The error and done callbacks clear themselves when first called, so one check gives at
 * most one box or one counted failure. A check from the menu shows its error, while the automatic
 * one counts it in the settings.
 */
#include "update/updateSupport.h"

#include "erp/soap/httpCall.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/files/desktopServices.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/settings/updateSettings.h"
#include "foundation/text/peerText.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "update/supportCommands.h"
#include "update/updateDialogs.h"
#include "update/welcome.h"

#include <QApplication>
#include <QFileInfo>

namespace {
const QString boxLineBreaks = QStringLiteral("\n\r\n\r");

// `TUpdateErrors`' texts.
QString UpdateErrorText(TUpdateErrors error) {
    switch (error) {
    case TUpdateErrors::ueGetnoVersion:
        return Translate("Die aktuell im Web verfügbare Version konnte nicht abgerufen werden.");
    case TUpdateErrors::ueGetnoFilename:
        return Translate("Es wurde kein Dateiname für die Aktualisierung angegeben.");
    case TUpdateErrors::ueFilenotDownloaded:
        return Translate("Eine Datei konnte nicht heruntergeladen werden.");
    case TUpdateErrors::ueFilesystem:
        return Translate("Beim Speichern der Daten ist ein Fehler aufgetreten.");
    // Leaves the switch for the empty text at the end. ShowUpdateError returns before it would ask
    // for this text.
    case TUpdateErrors::uenoerror:
        break;
    }
    return QString();
}

// The 50 is just wording here. Whether the question is due is decided by the result of
// saveFailure, so a changed limit has to be changed in this text too.
QString TooManyFailuresQuestion() {
    return Translate(
               "Es sind mehr als 50 Versuche fehlgeschlagen, nach Updates für den vorlix viewer zu "
               "suchen oder diese zu installieren.") +
           boxLineBreaks +
           Translate(
               "Möglicherweise ist eine Verbindung zu unserem Server oder ein Herunterladen neuer "
               "Programmversionen aus Sicherheitsgründen durch Ihre IT-Abteilung blockiert.") +
           QStringLiteral(" ") +
           Translate(
               "Bitte setzen Sie sich ggf. mit Ihrer IT-Abteilung in Verbindung, um zu prüfen, ob "
               "hier Ausnahmen möglich sind.") +
           boxLineBreaks +
           Translate(
               "Sollte das nicht möglich sein, sollten Sie die automatischen Updates deaktivieren, "
               "um keine weiteren Fehlermeldungen zu erhalten.") +
           QStringLiteral(" ") +
           Translate(
               "Bitte setzen Sie sich in dem Fall mit der vorlix GmbH in Verbindung, damit wir "
               "eine Lösung finden können, wie wir Sie zukünftig mit aktuellen Programmversionen "
               "versorgen können.") +
           boxLineBreaks + Translate("Möchten Sie automatische Updates jetzt deaktivieren?");
}

// A settings file that cannot be written keeps the change for this run; the log says so.
template <class Change> void SaveOrLog(Change change) {
    // Other exceptions than EFileError pass through to the caller. A change that throws before its
    // assignment leaves the variable as it was, which is why tooMany in CountUpdateFailure starts
    // as false: a failed save then asks no question.
    try {
        change();
    } catch (const EFileError& error) {
        viewerLog().AddMessageWarn(error.Message(), TviewerLogComponent::vlcRemain);
    }
}
} // namespace

// The client gets plain pointers to the downloader, the cancel object, the prompter and the
// download window, so it is built in the body, after these exist. It is also declared last in the
// class and therefore destroyed first, while they are still there. The download window is not
// deleted here; it is created with the main window as its parent.
TviewerUpdateSupport::TviewerUpdateSupport(const TviewerMainExtensionContext& window,
                                           TviewerUpdateSupportServices services)
    : window_(window), services_(std::move(services)),
      downloadWindow_(new Tfrmdownload(window.window)),
      prompter_(std::make_unique<TfrmQuestionPrompter>(window.window)) {
    client_ = std::make_unique<TvorlixCRMclient>(
        TvorlixCRMclientContext{.createService = services_.createService,
                                .downloader = services_.downloader.get(),
                                .programPath = services_.programPath,
                                .arguments = window.arguments,
                                .serviceAddress = services_.serviceAddress,
                                .currentVersion = ExeFileVersion(),
                                .cancel = services_.cancel.get(),
                                .loginFile = LoginFileName(),
                                .contactFile = ContactFileName(),
                                .answersFile = QuestionsFileName(),
                                .processes = window.processes,
                                .prompter = prompter_.get(),
                                .progressView = downloadWindow_,
                                .quitApplication = [] { QApplication::quit(); }});
}

// Defined here because the header just forward-declares the downloader, the prompter and the
// cancel object, and a unique_ptr needs the full type to delete what it owns.
TviewerUpdateSupport::~TviewerUpdateSupport() = default;

// The absolute folder of the running file, without a trailing separator: /opt/viewer/app gives
// /opt/viewer. The manual, remote support and Explorer commands all start from it.
QString TviewerUpdateSupport::ProgramFolder() const {
    return QFileInfo(services_.programPath).absolutePath();
}

void TviewerUpdateSupport::RegisterCommands(TviewerCommandRegistry& registry) {
    // Capturing these references by reference binds the lambdas to the service objects, not to the
    // local names, so they can run after this method has returned. They also hold this, so the
    // part must outlive the registered commands.
    TviewerProcessStarter& processes = *window_.processes;
    TviewerDesktopServices& desktop = *window_.desktop;
    registry.Register({.id = QStringLiteral("MenuItemStartTeamviewer"),
                       .caption = TranslateLater("TeamViewer starten"),
                       .run = [this, &processes, &desktop] {
                           StartRemoteSupport(ProgramFolder(), processes, desktop);
                       }});
    registry.Register({.id = QStringLiteral("MenuItemShowManual"),
                       .caption = TranslateLater("Handbuch"),
                       .run = [this, &desktop] { ShowManual(ProgramFolder(), desktop); }});
    registry.Register({.id = QStringLiteral("MenuItemCheckUpdate"),
                       .caption = TranslateLater("Auf Update prüfen"),
                       .run = [this] { MenuItemCheckUpdateClick(); }});
    registry.Register(
        {.id = QStringLiteral("Info1"), .caption = TranslateLater("Info..."), .run = [this] {
             Tviewer_info info(ExeFileVersion(), window_.window);
             info.exec();
         }});
    registry.Register({.id = QStringLiteral("MenuItemShowExplorer"),
                       .caption = TranslateLater("Windows Explorer im Programmverzeichnis öffnen"),
                       .run = [this, &desktop] { ShowProgramFolder(ProgramFolder(), desktop); }});
}

// A silent start shows no welcome and sets neither the install question nor the failure counter,
// but still runs the automatic check when the settings allow it.
void TviewerUpdateSupport::AfterStart(bool silent) {
    const TConfig& config = *window_.config;
    if (!silent && WelcomeDue(config.vorlixWelcomeShown, config.vorlixWelcomeCancelDate, Now())) {
        Tviewer_welcome welcome(window_.settingsWrites.welcome, *client_, window_.window);
        // exec returns when the dialog is closed, so the automatic check below does not start
        // behind an open welcome window.
        welcome.exec();
    }
    // Set before the automatic-update setting is looked at, because a check started from the menu
    // uses the same client and must ask too when automatic updates are off.
    if (!silent && !config.vorlixSilentInstall)
        client_->procInstallupdatesSilent = [this](const QString& web, const QString& current) {
            return AskInstallNewVersion(web, current);
        };
    if (!config.vorlixAutoUpdate)
        return;
    if (!silent)
        client_->procInstallupdatesErrorProc = [this](TUpdateErrors error, const QString& info) {
            CountUpdateFailure(error, info);
        };
    // Set for silent starts as well, so that an installation without any window is still recorded
    // in the settings.
    client_->procInstallUpdateDone = [this] { UpdateInstallDone(); };
    // The automatic check passes false where the menu command passes true, and the setting chooses
    // between asking for a restart and doing without one.
    client_->start(false, config.vorlixAutoUpdateAskReboot ? TupdateRestart::urForceAsk
                                                           : TupdateRestart::urNeverRestart);
}

void TviewerUpdateSupport::MenuItemCheckUpdateClick() {
    // Set before start, so that it is in place when the check reports. A false result of start is
    // taken to mean that a check is already running, and the message says so.
    client_->procInstallupdatesErrorProc = [this](TUpdateErrors error, const QString& info) {
        ShowUpdateError(error, info);
    };
    if (!client_->start(true, TupdateRestart::urDefaultAskUser))
        DialogService().ShowMessage(Translate("Die Suche nach Updates läuft bereits."));
}

void TviewerUpdateSupport::ShowUpdateError(TUpdateErrors updateerror, const QString& addinfo) {
    // One box per check: the first error is the one the planner sees.
    client_->procInstallupdatesErrorProc = nullptr;
    if (updateerror == TUpdateErrors::uenoerror)
        return;
    QString text =
        Translate("Bei der Arbeit mit dem Webdienst von vorlix ist ein Fehler aufgetreten.") +
        QStringLiteral(" ") + UpdateErrorText(updateerror);
    // The detail from the client goes into its own paragraph, and without one the box ends with
    // the fixed text.
    if (!addinfo.isEmpty())
        text += boxLineBreaks + addinfo;
    ShowErrorMessage(text);
}

void TviewerUpdateSupport::CountUpdateFailure(TUpdateErrors updateerror, const QString&) {
    // One check counts at most one failure.
    client_->procInstallupdatesErrorProc = nullptr;
    // This report also uses up the callback, but it does not touch the stored count.
    if (updateerror == TUpdateErrors::uenoerror)
        return;
    const TUpdateWrites& writes = window_.settingsWrites;
    bool tooMany = false;
    SaveOrLog([&] { tooMany = writes.saveFailure(); });
    // The question appears just when saveFailure reports too many. Any answer but Yes, including a
    // closed box, leaves automatic updates switched on.
    if (tooMany && DialogService().MessageDlg(TooManyFailuresQuestion(), TMsgDlgType::mtWarning,
                                              TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                                              TMsgDlgBtn::mbYes) == TModalResult::mrYes)
        SaveOrLog([&] { writes.saveAutoUpdateOff(); });
}

void TviewerUpdateSupport::UpdateInstallDone() {
    // Cleared first, so that one automatic check records at most one installation.
    client_->procInstallUpdateDone = nullptr;
    SaveOrLog([this] { window_.settingsWrites.saveInstalled(); });
}

// The client's question before installing. The new version's number comes from the service and
// goes through ShownPeerText, while the installed one is this program's own. Nothing but Yes gives
// true.
bool TviewerUpdateSupport::AskInstallNewVersion(const QString& Webversion,
                                                const QString& CurrentVersion) {
    const QString text = Translate("Es ist eine neue Version des Programm verfügbar.") +
                         QStringLiteral("\n\n\r") + Translate("Installierte Version:") +
                         CurrentVersion + QStringLiteral("\n\r") + Translate("Neue Version:") +
                         ShownPeerText(Webversion) + QStringLiteral("\n\n\r") +
                         Translate("Neue Version jetzt installieren?");
    return DialogService().MessageDlg(text, TMsgDlgType::mtConfirmation,
                                      TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                                      TMsgDlgBtn::mbYes) == TModalResult::mrYes;
}

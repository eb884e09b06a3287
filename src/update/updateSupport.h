#pragma once
// The update and support client's part of the main window: the commands "Auf Update prüfen",
// "TeamViewer starten", "Handbuch", "Windows Explorer im Programmverzeichnis öffnen" and
// "Info...", the callbacks that show what a check found, and at the end of the start the welcome
// assistant and the automatic check.

#include "ui/mainwindow/mainExtension.h"
#include "update/chkupdates.h"

#include <memory>

class Tfrmdownload;
class TfrmQuestionPrompter;
class TUpdateDownloader;
class TviewerCallCancel;

// What the part is given beyond the window's context.
struct TviewerUpdateSupportServices {
    TUpdateServiceFactory createService{};
    std::unique_ptr<TUpdateDownloader> downloader{};
    QString serviceAddress{};
    QString programPath{}; // the running program's file
    // Bound into createService and downloads; given when the window closes during a check.
    std::unique_ptr<TviewerCallCancel> cancel{};
};

class TviewerUpdateSupport final : public TviewerMainExtension {
public:
    TviewerUpdateSupport(const TviewerMainExtensionContext& window,
                         TviewerUpdateSupportServices services);
    ~TviewerUpdateSupport() override;

    void RegisterCommands(TviewerCommandRegistry& registry) override;
    // The welcome rule and the automatic check (unless "/silent").
    void AfterStart(bool silent) override;

    TvorlixCRMclient& client() { return *client_; }
    Tfrmdownload& downloadWindow() { return *downloadWindow_; }

    // The callbacks of the client.
    void MenuItemCheckUpdateClick();
    void ShowUpdateError(TUpdateErrors updateerror, const QString& addinfo);
    void CountUpdateFailure(TUpdateErrors updateerror, const QString& addinfo);
    void UpdateInstallDone();
    bool AskInstallNewVersion(const QString& Webversion, const QString& CurrentVersion);

private:
    QString ProgramFolder() const;

    TviewerMainExtensionContext window_;
    TviewerUpdateSupportServices services_;
    Tfrmdownload* downloadWindow_;
    std::unique_ptr<TfrmQuestionPrompter> prompter_;
    std::unique_ptr<TvorlixCRMclient> client_;
};

// The part for the program: the service's SOAP binding and the HTTP download.
TviewerMainExtensionFactory UpdateSupportFactory();

#pragma once
// `TvorlixCRMclient`: the program's one client of the update and customer-contact service. It
// holds the customer's records and the results of the last check, starts worker runs (service
// calls, then download, then installation), takes their results back in the main thread,
// decides the next run, asks whether to restart after an installation, and keeps the portal
// login and the contact data in two files. The main window learns the outcome through three
// callbacks. One run at a time: a check asked for while one runs is refused.

#include "update/myLog.h"
#include "update/questionOnce.h"
#include "update/updateWorker.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QThread;
class TviewerCallCancel;
class TviewerProcessStarter;

enum class TUpdateErrors {
    uenoerror,
    ueGetnoVersion,
    ueGetnoFilename,
    ueFilenotDownloaded,
    ueFilesystem
};
enum class TupdateRestart { urDefaultAskUser, urNeverRestart, urForceAsk };

using TInstallupdatesSilent =
    std::function<bool(const QString& Webversion, const QString& CurrentVersion)>;
using TInstallupdatesErrorProc =
    std::function<void(TUpdateErrors updateerror, const QString& addinfo)>;
using TInstallUpdateDone = std::function<void()>;

// The download window `Tfrmdownload` as the client drives it, always from the main thread.
class TUpdateProgressView {
public:
    virtual ~TUpdateProgressView() = default;
    virtual void ShowInFront() = 0;
    virtual void HideWindow() = 0;
    virtual void lbMessage(const QString& aMsg) = 0;
    virtual void setprogress(int pos) = 0;
};

// The contact frame `Tframe_Kundendaten` as the client fills and reads it.
struct TKundendatenFrameValues {
    QString edFirma{}, edort{}, edLand{}, edName{}, edVorname{}, edemailkontakt{},
        edtelefonkontakt{};
};

// What the client is given of the outside world.
struct TvorlixCRMclientContext {
    TUpdateServiceFactory createService{};
    TUpdateDownloader* downloader = nullptr;
    QString programPath{};   // the running program's file
    QStringList arguments{}; // its command-line parameters, handed on at a restart
    QString
        serviceAddress{}; // the service's address (an update file over http comes from its host)
    QString currentVersion{}; // `ExeFileVersion`
    qint64 maxDownloadBytes = qint64(1) << 30;
    TProgramCheck checkProgram = CheckNewProgram; // whether a download can become the program
    // Given by the client's destruction to a run still under way; nullptr: runs are waited for.
    TviewerCallCancel* cancel = nullptr;
    QString loginFile{};   // `LoginFileName`
    QString contactFile{}; // `ContactFileName`
    QString answersFile{}; // the remembered answers
    TviewerProcessStarter* processes = nullptr;
    TQuestionPrompter* prompter = nullptr;
    TUpdateProgressView* progressView = nullptr;
    std::function<void()> quitApplication{};
};

// The program folder's "vorlixLogin.qmf" and the user's "vorlix/contact.qmf".
QString LoginFileName();
QString ContactFileName();

class TvorlixCRMclient : public QObject {
    Q_OBJECT
public:
    explicit TvorlixCRMclient(TvorlixCRMclientContext context);
    ~TvorlixCRMclient() override;

    void initvalues();
    // A check: the version and the customer data, then (by the answers) download, installation
    // and restart. False when a run is still under way.
    bool start(bool bshowprogress, TupdateRestart aRestartAfterUpdate);
    // The customer data and the version, without asking.
    bool Kundendateneintragen();
    // The ticket with its file (empty or missing: none) goes with the customer data; a file that
    // cannot be read (no regular file, a link, too large) is reported and left out.
    bool SendTicket(const QString& betreff, const QString& notiz, const QString& afilename);
    bool StartDownloadAttachments();
    bool running() const { return running_; }

    void GetCustomerDataFromFrame(const TKundendatenFrameValues& frame);
    TKundendatenFrameValues SetCustomerDataToFrame() const;
    void LoadCustomerFiles();
    // Raises EFileError when a file cannot be written.
    void SaveCustomerFiles() const;

    // Unbound callbacks are skipped.
    TInstallupdatesSilent procInstallupdatesSilent{};
    TInstallupdatesErrorProc procInstallupdatesErrorProc{};
    TInstallUpdateDone procInstallUpdateDone{};

    // The records, kept for the whole process.
    wsdl_TBenutzer aktbenutzer{};
    wsdl_TFirmendaten Firmendaten{};
    wsdl_TPersonen Ansprechpartner{};
    wsdl_TKontakteintrag Kontakteintrag{};
    wsdl_TAufgabeneintrag Aufgabe{};
    wsdl_TFile FileAttachment{};

    const QString& fCurrentVersion() const { return context_.currentVersion; }
    const QString& fWebVersion() const { return webVersion_; }
    const QString& fWebFileName() const { return webFileName_; }
    bool fFileDownloaded() const { return fileDownloaded_; }
    bool fUpdateinstalled() const { return updateInstalled_; }
    bool finrestart() const { return inRestart_; }
    const std::vector<wsdl_TFilelistitem>& fFileattachmentsList() const { return attachments_; }
    // Error lines and the (password-free, bounded) service trace of every run of the process.
    const TMyLog& fMyLog() const { return myLog_; }
    const TMyLog& fSoapRequests() const { return soapRequests_; }

Q_SIGNALS:
    // The last run of a check ended and started no further one.
    void runsEnded();

private:
    void RunActions(TMyThreadActions actions);
    void AttachTicketFile(const QString& fileName);
    void ActionsDone(TUpdateServiceThread& worker);
    void TakeResults(const TUpdateServiceThread& worker);
    void StartNextRun();
    bool IsOtherVersionOnWeb() const;
    void RestartAfterUpdate();
    void ReportError(TUpdateErrors error, const QString& addinfo = QString()) const;
    void KeepTrace(const QStringList& lines);
    // Runs f in the main thread.
    void InMainThread(std::function<void()> f);

    TvorlixCRMclientContext context_;
    QString webVersion_;
    QString webFileName_ = QStringLiteral("-");
    bool fileDownloaded_ = false;
    TFileIdentity downloadedUpdate_{}; // the file the download wrote and its check passed
    bool updateInstalled_ = false;
    bool inRestart_ = false;
    bool running_ = false;
    bool downloadRunStarted_ = false; // one download run per check
    TupdateRestart fRestartAfterUpdateMode = TupdateRestart::urDefaultAskUser;
    std::vector<wsdl_TFilelistitem> attachments_;
    TMyLog myLog_;
    TMyLog soapRequests_;
    QThread* thread_ = nullptr;
};

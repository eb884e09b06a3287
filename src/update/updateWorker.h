#pragma once
// The update worker `TUpdateServiceThread`: one run of service calls, the download of a new
// program file, its installation with backups, and the installation of further files the
// service offers. It works on its own copies of the client's records and tells the download
// window its state only through the sinks it is given, which must be safe to call from its
// thread. Nothing it does leaves the program's folder, and nothing it replaces is lost: a file
// is swapped by rename only once the new one lies complete beside it, and a failed swap puts
// the old file back.

#include "foundation/enumSet.h"
#include "update/programCheck.h"
#include "update/updateRecords.h"
#include "update/updateService.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <vector>

// Declaration order is the order of the values.
enum class TMyThreadAction {
    mygetversion,
    mytransmittdata,
    mydownloadfile,
    mygetfilename,
    myinstallupdates,
    mygetattachmentslist
};
using TMyThreadActions = TEnumSet<TMyThreadAction, 6>;

// The identifier of the action, as the error lines name it.
QString ActionIdentifier(TMyThreadAction action);

// The new program comes unsigned: over plain http only from the service's own host, so that no
// address handed out (nor a redirect on the way) can send it from elsewhere; https from anywhere.
bool IsDownloadAddressAccepted(const QUrl& address, const QUrl& serviceAddress);

// The client's records and results the worker works on, handed back when it ends.
struct TUpdateWorkerCopies {
    QString tmp_fWebVersion{};
    QString tmp_fWebFileName{};
    bool tmp_fFileDownloaded = false;
    bool tmp_fUpdateinstalled = false;
    bool tmp_fDataTransmitted = false; // the service stored the customer data
    // The update file as the download wrote it and the check passed it: the installation takes
    // only this file.
    TFileIdentity tmp_downloadedUpdate{};
    wsdl_TBenutzer tmp_aktbenutzer{};
    TKundendaten tmp_Kundendaten{}; // company, contact person, contact entry, task, attachment
    // The attachments installed, each under its `SourceFilename`.
    std::vector<wsdl_TFilelistitem> tmp_FileAttachmentsList{};
};

// What the worker is given of the outside world.
struct TUpdateWorkerContext {
    TUpdateServiceFactory createService{};
    TUpdateDownloader* downloader = nullptr;
    QString programPath{};    // the running program's file
    QString serviceAddress{}; // an update file over plain http must come from its host
    qint64 maxDownloadBytes = 0;
    // Whether a downloaded file can become the program.
    TProgramCheck checkProgram = CheckNewProgram;
    // Given, the run ends its current step at once and starts no further one.
    const TviewerCallCancel* cancel = nullptr;
    // The download window's status text, progress (0 to 100) and hiding; from the worker's
    // thread.
    std::function<void(const QString&)> showStatus{};
    std::function<void(int)> setProgress{};
    std::function<void()> hideDownloadWindow{};
};

class TUpdateServiceThread {
public:
    TUpdateServiceThread(TMyThreadActions actions, TUpdateWorkerCopies copies,
                         TUpdateWorkerContext context);

    // `Execute`: the service calls (transmission, version, file name), the download, the
    // attachments and the installation, in this order whatever the set's order. With the
    // download in the run, attachments come only after it succeeded.
    void Execute();

    TMyThreadActions Actions() const { return actions_; }
    const TUpdateWorkerCopies& copies() const { return copies_; }
    const QStringList& errorlist() const { return errorlist_; }
    const QStringList& soaplist() const { return soaplist_; }

    // The steps, open for their tests.
    void CallService(TMyThreadAction action);
    void DownloadUpdate();
    // ".backup.3" deleted, 2 → 3, 1 → 2; true when every step worked (a failed step does not
    // stop the following ones).
    bool RotateBackups(const QString& fileName);
    // The update file over the program, the program kept as ".backup.1"; true when the new
    // program file is in place.
    bool InstallUpdate();
    void DownloadAttachment(const wsdl_TFilelistitem& item);
    // Installs the file's first `Filesize` bytes at its place in the program's folder.
    void InstallAttachment(const wsdl_TFile& file);

private:
    void Status(const char* germanText) const;
    void Fail(const QString& line) { errorlist_.append(line); }
    bool Cancelled() const;
    // The downloaded file starts and reports the announced version; otherwise it is removed.
    bool AcceptDownload(const QString& update, const TFileIdentity& written);
    // Gives the update file the program's mode, which its trial start and the installed program
    // need, through its descriptor and only while its name still leads to the file written.
    // Empty when done; otherwise why not.
    QString GiveProgramMode(const QString& update, const TFileIdentity& written) const;
    void CallAction(TMyThreadAction action, TUpdateService& service);
    bool DownloadAddressAccepted(const QString& url);
    // The attachment's place in the program's folder; empty (after an error line) when its
    // folder or name would lead out of it.
    QString AttachmentTarget(const wsdl_TFile& file);
    // The error lines of a swap: the earlier file could not be kept, the new one not placed.
    struct TSwapTexts {
        const char* keepOld;
        const char* placeNew;
    };
    // Puts newFile at target, keeping the earlier target as ".backup.1" after rotating the
    // backups; true when the swap worked (otherwise the earlier target is back).
    bool SwapIntoPlace(const QString& newFile, const QString& target, const TSwapTexts& texts);

    TMyThreadActions actions_;
    TUpdateWorkerCopies copies_;
    TUpdateWorkerContext context_;
    QStringList errorlist_;
    QStringList soaplist_;
};

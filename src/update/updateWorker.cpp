/*
 * Carries out one update run: it sends customer data, asks the service for version and file name,
 * downloads and checks the new program, fetches attached files and swaps new files into place with
 * numbered backups. Execute drives these steps in a fixed order, and they hand their results on
 * through copies_. The file name from the service becomes the download address, and the identity
 * stored by an accepted download is what InstallUpdate later requires. Problems are reported
 * through Fail, and cancellation is looked at between the steps.
 */
#include "update/updateWorker.h"

#include "data/base/dataGeneric.h"
#include "erp/soap/httpCall.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/text/peerText.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <array>

namespace {

QString Formatted(const char* germanText, const QString& value) {
    return FormatPlaceholders(Translate(germanText), {value});
}

// Number 1 is the newest backup and 3 the oldest, as in viewer.exe.backup.1.
QString Backup(const QString& fileName, int number) {
    return fileName + QStringLiteral(".backup.") + QString::number(number);
}

// The new file waits beside its target, as viewer.exe.update for viewer.exe, so putting it in
// place is a rename within one folder.
QString UpdateFile(const QString& fileName) {
    return fileName + QStringLiteral(".update");
}

const char* ActionStatusText(TMyThreadAction action) {
    switch (action) {
    case TMyThreadAction::mygetversion:
        return TranslateLater("Updateservice:Webversion finden.");
    case TMyThreadAction::mytransmittdata:
        return TranslateLater("Updateservice:Kundendaten werden übermittelt.");
    case TMyThreadAction::mygetfilename:
        return TranslateLater("Updateservice:Filename finden.");
    // The attachments list ends up here and sends an empty status. The download and the
    // installation set their own texts.
    default:
        return "";
    }
}

// A folder or file name from the service, as a path relative to the program's folder; empty
// when it is absolute, carries a drive or climbs out with "..".
QString RelativeInside(QString name) {
    // Done first, so that the checks below see Windows and Unix separators alike.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name[1] == u':'))
        return QString();
    // Skipping empty parts folds doubled separators: docs\\de\help.pdf becomes docs/de/help.pdf.
    // Whole parts are compared, so a name like a..b passes, while docs/../x is refused as a whole
    // and not resolved.
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral("..")))
        return QString();
    return parts.join(QLatin1Char('/'));
}
} // namespace

QString ActionIdentifier(TMyThreadAction action) {
    // The enum value is the index, so the names must stand in the order of TMyThreadAction, and a
    // new action needs an entry here.
    static const std::array<const char*, 6> names{"mygetversion",     "mytransmittdata",
                                                  "mydownloadfile",   "mygetfilename",
                                                  "myinstallupdates", "mygetattachmentslist"};
    return QString::fromLatin1(names[static_cast<std::size_t>(action)]);
}

// Accepts https from any host, but plain http just from the service's own host, in any letter
// case. With a service on host A, http from a passes and http from B does not. The test for an
// empty host keeps two addresses without a host from counting as equal.
bool IsDownloadAddressAccepted(const QUrl& address, const QUrl& serviceAddress) {
    const bool https = address.scheme() == u"https";
    const bool sameHost = address.scheme() == u"http" && !address.host().isEmpty() &&
                          address.host().compare(serviceAddress.host(), Qt::CaseInsensitive) == 0;
    return https || sameHost;
}

TUpdateServiceThread::TUpdateServiceThread(TMyThreadActions actions, TUpdateWorkerCopies copies,
                                           TUpdateWorkerContext context)
    : actions_(actions), copies_(std::move(copies)), context_(std::move(context)) {}

void TUpdateServiceThread::Execute() {
    // The order of this list counts, not the order in which the actions were requested. Customer
    // data goes first because a successful transmission replaces the user that the later calls
    // identify themselves with, and the file name must be known before the download.
    for (TMyThreadAction action : {TMyThreadAction::mytransmittdata, TMyThreadAction::mygetversion,
                                   TMyThreadAction::mygetfilename})
        if (actions_.Contains(action) && !Cancelled())
            CallService(action);
    const bool download = actions_.Contains(TMyThreadAction::mydownloadfile);
    if (download && !Cancelled())
        DownloadUpdate();
    // Files that belong to a new program come only with it.
    if (actions_.Contains(TMyThreadAction::mygetattachmentslist) && !Cancelled() &&
        (!download || copies_.tmp_fFileDownloaded))
        CallService(TMyThreadAction::mygetattachmentslist);
    // The download's result is not tested here: InstallUpdate refuses by itself when the update
    // file is missing or is not the recorded one. Cancellation is not looked at again inside it,
    // so a started swap is not broken off halfway.
    if (actions_.Contains(TMyThreadAction::myinstallupdates) && !Cancelled())
        InstallUpdate();
}

bool TUpdateServiceThread::Cancelled() const {
    // Without a cancel object the run cannot be cancelled.
    return context_.cancel && context_.cancel->IsCancelled();
}

void TUpdateServiceThread::Status(const char* germanText) const {
    // The text must not be null, as its first character is read; an empty one is passed on without
    // a translation.
    if (context_.showStatus)
        context_.showStatus(*germanText ? Translate(germanText) : QString());
}

// Makes a new client for the call and turns its exceptions into an error line of kind, message and
// action, such as "Fehler: Exception timeout mygetversion". Because they end here, Execute can go
// on with the next action.
void TUpdateServiceThread::CallService(TMyThreadAction action) {
    Status(ActionStatusText(action));
    try {
        const std::unique_ptr<TUpdateService> service = context_.createService(&soaplist_);
        CallAction(action, *service);
    } catch (const EUpdateServiceError& error) {
        Fail(FormatPlaceholders(Translate("Fehler: %s %s %s"),
                                {error.ClassName(), error.Message(), ActionIdentifier(action)}));
    } catch (const std::exception& error) {
        Fail(FormatPlaceholders(Translate("Fehler: %s %s %s"),
                                {QStringLiteral("Exception"), QString::fromUtf8(error.what()),
                                 ActionIdentifier(action)}));
    }
}

void TUpdateServiceThread::CallAction(TMyThreadAction action, TUpdateService& service) {
    // The service knows the product by the executable's file name, so a renamed program asks for a
    // different product.
    const QString produktname = QFileInfo(context_.programPath).fileName();
    switch (action) {
    case TMyThreadAction::mygetversion:
        copies_.tmp_fWebVersion = service.GetVersionFromWeb(copies_.tmp_aktbenutzer, produktname);
        break;
    case TMyThreadAction::mytransmittdata: {
        wsdl_TBenutzer portalbenutzer;
        wsdl_TFirmendaten portalfirma;
        // The answer goes into local records first. When the service returns false, the user and
        // company in copies_ stay as they were and the transmitted flag is not set.
        if (service.KundendatenEintragen(copies_.tmp_aktbenutzer, copies_.tmp_Kundendaten,
                                         portalbenutzer, portalfirma)) {
            copies_.tmp_fDataTransmitted = true;
            CopyBenutzer(portalbenutzer, copies_.tmp_aktbenutzer);
            CopyFirmendaten(portalfirma, copies_.tmp_Kundendaten.firma);
        }
        break;
    }
    case TMyThreadAction::mygetfilename:
        copies_.tmp_fWebFileName = service.GetFileNameFromWeb(copies_.tmp_aktbenutzer, produktname);
        break;
    case TMyThreadAction::mygetattachmentslist:
        // A failure while fetching one attachment ends the list at that item.
        for (const wsdl_TFilelistitem& item :
             service.GetAttachmentFileNamesFromWeb(copies_.tmp_aktbenutzer, produktname)) {
            // An item is listed once this returns. A refusal by InstallAttachment is reported
            // there without an exception, so that item is listed too and the loop goes on; an
            // exception from the service goes up to CallService.
            DownloadAttachment(item);
            copies_.tmp_FileAttachmentsList.push_back(item);
        }
        break;
    default:
        break;
    }
}

bool TUpdateServiceThread::DownloadAddressAccepted(const QString& url) {
    if (IsDownloadAddressAccepted(QUrl(url), QUrl(context_.serviceAddress)))
        return true;
    Fail(Formatted(TranslateLater("Updateservice:Die Downloadadresse %s wird nicht angenommen."),
                   ShownPeerText(url)));
    return false;
}

void TUpdateServiceThread::DownloadUpdate() {
    const QString& url = copies_.tmp_fWebFileName;
    // QString compares by character code, so "-" itself and texts starting with a lower character,
    // such as a blank or "+", count as no file name. An address starting with a letter sorts after
    // it.
    if (url.isEmpty() || url <= QStringLiteral("-")) {
        Fail(Translate("Updateservice:Filename nicht gesetzt."));
        return;
    }
    Status(TranslateLater("Updateservice:Download wird gestartet."));
    // Cleared before the steps that can fail. An accepted download sets it again, and Execute
    // fetches attachments after a download just when it is set.
    copies_.tmp_fFileDownloaded = false;
    if (!DownloadAddressAccepted(url))
        return;
    TDownloadRequest request;
    request.url = url;
    request.targetFile = UpdateFile(context_.programPath);
    request.maxBytes = context_.maxDownloadBytes;
    // Holds its own copy of the service address and asks the plain rule, not
    // DownloadAddressAccepted, so a refused redirect is reported once, through the download's
    // result.
    request.acceptsAddress = [service = QUrl(context_.serviceAddress)](const QUrl& address) {
        return IsDownloadAddressAccepted(address, service);
    };
    request.cancel = context_.cancel;
    request.progress = [this](TDownloadStatus status, qint64 done, qint64 total) {
        // Indexed by the status code. Codes 0 and 3 do not exist in TDownloadStatus, and their
        // empty entries keep the others in position: beginData is 4 and finds the start text.
        static const std::array<const char*, 7> texts{
            "",
            TranslateLater("Updateservice:Datei wurde gefunden."),
            TranslateLater("Updateservice:Es wird verbunden."),
            "",
            TranslateLater("Updateservice:Der Download wurde gestartet."),
            TranslateLater("Updateservice:Datei wird heruntergeladen."),
            "Updateservice:Download wurde beendet."};
        Status(texts[static_cast<std::size_t>(status)]);
        if (!context_.setProgress)
            return;
        // The bar starts at 0 and then shows whole percent. Adding half the total rounds to the
        // nearest: 2 of 3 bytes give (200 + 1) / 3 = 67, and 1 of 3 gives 33.
        if (status == TDownloadStatus::beginData)
            context_.setProgress(0);
        // An unknown length moves no bar.
        else if (status == TDownloadStatus::data && total > 0)
            context_.setProgress(int((done * 100 + total / 2) / total));
    };
    const TDownloadResult result = context_.downloader->Download(request);
    if (result.code != 0) {
        Fail(Translate("Updateservice:Download fehlbeschlagen: %d")
                 .replace(QStringLiteral("%d"), QString::number(result.code)) +
             (result.reason.isEmpty() ? QString() : QStringLiteral(" ") + result.reason));
        return;
    }
    copies_.tmp_fFileDownloaded = AcceptDownload(request.targetFile, result.written);
}

// An empty refusal means success at both stages, and the check runs just when the permissions
// could be set. The identity is stored after both have passed, and a refused file is deleted so
// that InstallUpdate does not find it.
bool TUpdateServiceThread::AcceptDownload(const QString& update, const TFileIdentity& written) {
    QString refusal = GiveProgramMode(update, written);
    if (refusal.isEmpty())
        refusal = context_.checkProgram({.file = update,
                                         .written = written,
                                         .version = copies_.tmp_fWebVersion,
                                         .cancel = context_.cancel});
    if (refusal.isEmpty()) {
        copies_.tmp_downloadedUpdate = written;
        return true;
    }
    Fail(refusal);
    QFile::remove(update);
    return false;
}

// Gives the update the running program's permissions; on Unix it could not be started without the
// execute bit. The file is opened by its identity and changed through that handle, so the
// permissions do not go to another file of the same name. Returns an empty text on success.
QString TUpdateServiceThread::GiveProgramMode(const QString& update,
                                              const TFileIdentity& written) const {
    try {
        QFile file;
        OpenIdentifiedFile(file, update, written);
        SetOpenFilePermissions(file, update, QFile::permissions(context_.programPath));
        return {};
    } catch (const EFileError& error) {
        return DownloadRefusal(error.Message());
    }
}

bool TUpdateServiceThread::RotateBackups(const QString& fileName) {
    bool allDone = true;
    if (QFileInfo::exists(Backup(fileName, 3)) && !QFile::remove(Backup(fileName, 3))) {
        Fail(Formatted(TranslateLater("Updateservice:Backup nicht gelöscht:%s"),
                       Backup(fileName, 3)));
        allDone = false;
    }
    // Goes from high to low because QFile::rename does not overwrite: 2 moves to 3 before 1 moves
    // to 2, which leaves number 1 free. After a failure the remaining files are still tried, but
    // the result is false and SwapIntoPlace stops.
    for (int number : {2, 1})
        if (QFileInfo::exists(Backup(fileName, number)) &&
            !QFile::rename(Backup(fileName, number), Backup(fileName, number + 1))) {
            Fail(Formatted(TranslateLater("Updateservice:Datei konnte nicht umbenannt werden:%s"),
                           Backup(fileName, number)));
            allDone = false;
        }
    return allDone;
}

bool TUpdateServiceThread::SwapIntoPlace(const QString& newFile, const QString& target,
                                         const TSwapTexts& texts) {
    if (!RotateBackups(target)) {
        Fail(Translate("Updateservice:Dateibackups konnten nicht erstellt werden."));
        return false;
    }
    // A newly delivered attachment has no old file, so there is nothing to keep and nothing to put
    // back.
    const bool hadTarget = QFileInfo::exists(target);
    // The old file is renamed, not overwritten, because Windows lets a running program be renamed
    // but not replaced.
    if (hadTarget && !QFile::rename(target, Backup(target, 1))) {
        Fail(Formatted(texts.keepOld, target));
        return false;
    }
    if (QFile::rename(newFile, target))
        return true;
    Fail(Formatted(texts.placeNew, target));
    // Tries to bring the old file back, so that a failed swap does not leave the program or
    // attachment without its file.
    if (hadTarget)
        QFile::rename(Backup(target, 1), target);
    return false;
}

bool TUpdateServiceThread::InstallUpdate() {
    Status(TranslateLater("Updateservice:Updates werden installiert."));
    const QString& program = context_.programPath;
    const QString update = UpdateFile(program);
    if (!QFileInfo::exists(update)) {
        Fail(Formatted(TranslateLater("Updateservice:Updatedatei nicht gefunden. %s"), update));
        return false;
    }
    // Only the file downloaded and checked is installed, and it must start like the old program.
    if (const QString refusal = GiveProgramMode(update, copies_.tmp_downloadedUpdate);
        !refusal.isEmpty()) {
        Fail(refusal);
        return false;
    }
    if (!SwapIntoPlace(
            update, program,
            {TranslateLater("Updateservice:Exe konnte nicht installiert umbenannt werden:%s"),
             TranslateLater("Updateservice:Update konnte nicht umbennant werden:%s")}))
        return false;
    // The update file has just become the program, so no download is waiting any more. Execute
    // fetches attachments before the installation, so clearing the flag does not hold them back.
    copies_.tmp_fFileDownloaded = false;
    copies_.tmp_fUpdateinstalled = true;
    if (context_.hideDownloadWindow)
        context_.hideDownloadWindow();
    return true;
}

void TUpdateServiceThread::DownloadAttachment(const wsdl_TFilelistitem& item) {
    // Uses a client of its own without a trace, so the file's content does not fill the recorded
    // SOAP lines.
    const std::unique_ptr<TUpdateService> service = context_.createService(nullptr);
    InstallAttachment(service->GetFileFromWeb(copies_.tmp_aktbenutzer, item));
}

QString TUpdateServiceThread::AttachmentTarget(const wsdl_TFile& file) {
    const QString folder = RelativeInside(file.Destinationdir);
    const QString name = RelativeInside(file.DestinationFilename);
    // RelativeInside returns an empty path both for a refused folder and for an empty one, so the
    // raw value has to tell them apart: "" means the program's folder, while "..\x" is refused.
    const bool folderInside = file.Destinationdir.isEmpty() || file.Destinationdir == u"." ||
                              file.Destinationdir == u".\\" || !folder.isEmpty();
    if (!folderInside || name.isEmpty()) {
        Fail(Formatted(
            TranslateLater(
                "Updateservice:Datei außerhalb des Programmverzeichnisses abgelehnt: %s"),
            ShownPeerText(file.Destinationdir + QLatin1Char('/') + file.DestinationFilename)));
        return QString();
    }
    const QFileInfo program(context_.programPath);
    // Cleaning makes the comparison below reliable. For the program /opt/v/viewer, the folder "."
    // and the name "viewer" give /opt/v/./viewer, which becomes the program's own path and is
    // refused.
    const QString target = QDir::cleanPath(
        program.absoluteDir().filePath(folder.isEmpty() ? name : folder + u'/' + name));
    // The program comes only as the checked download, never as an attachment.
    if (target == program.absoluteFilePath() || target == UpdateFile(program.absoluteFilePath())) {
        Fail(Formatted(TranslateLater("Updateservice:Eine Datei mit dem Namen des Programms wird "
                                      "nicht angenommen: %s"),
                       ShownPeerText(target)));
        return QString();
    }
    return target;
}

void TUpdateServiceThread::InstallAttachment(const wsdl_TFile& file) {
    // An item without a name or content is skipped without an error line.
    if (file.DestinationFilename.isEmpty() || file.Filesize <= 0)
        return;
    const QString target = AttachmentTarget(file);
    if (target.isEmpty())
        return;
    // Content shorter than the announced size is refused; longer content is cut. With a Filesize
    // of 100 and 104 bytes, the first 100 are written. This test also keeps first() below within
    // the array.
    if (file.Filecontent.size() < file.Filesize) {
        Fail(Formatted(TranslateLater("Updateservice:Datei ist unvollständig: %s"),
                       ShownPeerText(target)));
        return;
    }
    const QString update = UpdateFile(target);
    try {
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw FileWriteError(update, Translate("Der Ordner kann nicht angelegt werden."));
        TAtomicFileWriter writer(update);
        writer.Write(QByteArrayView(file.Filecontent).first(file.Filesize));
        // The complete file must stand under its .update name before SwapIntoPlace moves the old
        // one away, so a failed write leaves the existing target untouched.
        writer.Commit();
    } catch (const EFileError& error) {
        Fail(error.Message());
        return;
    }
    // The result is not needed, since SwapIntoPlace reports its own failures.
    SwapIntoPlace(update, target,
                  {TranslateLater("Updateservice:Datei konnte nicht umbenannt werden:%s"),
                   "Updateservice:Datei konnte nicht umbenannt werden:%s"});
}

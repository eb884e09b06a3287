#pragma once
// The update and customer-contact service as the worker calls it, and the download of an
// update file. The SOAP binding and the HTTP download implement them; tests hand in doubles.

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "update/updateRecords.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

// A failed call: a transport error, an HTTP error or a SOAP fault. className names the kind
// for the error line.
class EUpdateServiceError : public EViewerError {
public:
    EUpdateServiceError(QString className, QString message)
        : EViewerError(std::move(message)), className_(std::move(className)) {}
    const QString& ClassName() const { return className_; }

private:
    QString className_;
};

class TUpdateService {
public:
    virtual ~TUpdateService() = default;
    virtual QString GetVersionFromWeb(const wsdl_TBenutzer& benutzer,
                                      const QString& produktname) = 0;
    virtual QString GetFileNameFromWeb(const wsdl_TBenutzer& benutzer,
                                       const QString& produktname) = 0;
    virtual wsdl_TFilelist GetAttachmentFileNamesFromWeb(const wsdl_TBenutzer& benutzer,
                                                         const QString& produktname) = 0;
    virtual wsdl_TFile GetFileFromWeb(const wsdl_TBenutzer& benutzer,
                                      const wsdl_TFilelistitem& fileitem) = 0;
    // True when the service stored the data; the out records then hold the portal user and
    // company the service keeps.
    virtual bool KundendatenEintragen(const wsdl_TBenutzer& benutzer, const TKundendaten& daten,
                                      wsdl_TBenutzer& portalbenutzer,
                                      wsdl_TFirmendaten& portalfirma) = 0;
};

// Makes a new client for one call. trace (nullptr: none) receives the lines
// "SOAP request:"/"SOAP response:" + operation, each followed by the document's lines.
using TUpdateServiceFactory = std::function<std::unique_ptr<TUpdateService>(QStringList* trace)>;

// The status codes of a download's progress.
enum class TDownloadStatus { finding = 1, connecting = 2, beginData = 4, data = 5, endData = 6 };

class TviewerCallCancel;

struct TDownloadRequest {
    QString url{};
    QString targetFile{}; // written from its start; removed again when the download fails
    qint64 maxBytes = 0;  // a longer file is refused, as sent or as inflated
    // Whether the download may come from this address; asked again for every redirect.
    std::function<bool(const QUrl&)> acceptsAddress{};
    const TviewerCallCancel* cancel = nullptr; // ends the download at once
    // Called from the downloading thread: status, bytes so far, bytes in all (0: unknown).
    std::function<void(TDownloadStatus, qint64, qint64)> progress{};
};

// 0 when the whole file lies in targetFile: every byte the server announced (or a chunked body
// read to its end), none more than maxBytes. Otherwise the HTTP status, or the negative of the
// network error, and no file.
struct TDownloadResult {
    int code = 0;
    QString reason{}; // for the error line
    // The file written, by the descriptor that wrote it: whatever lies under targetFile later
    // counts as the download only when it is still this file.
    TFileIdentity written{};
};

class TUpdateDownloader {
public:
    virtual ~TUpdateDownloader() = default;
    virtual TDownloadResult Download(const TDownloadRequest& request) = 0;
};

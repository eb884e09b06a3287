/*
 * The service double keeps nothing itself: the test owns a FakeUpdateServiceState, the factory
 * hands out services that refer to it, and the test reads back from it what was called and
 * transmitted. The state must therefore outlive the factory and the services made from it. The
 * downloader and the question prompter hold their scripted answers and their records in their own
 * public members.
 */
#pragma once
// Doubles of the update service and the download for the worker and client tests: a service
// whose answers the test sets (a failure throws as the SOAP binding does) and a download that
// writes the bytes the test gives.

#include "support/recordingProcessStarter.h"
#include "update/questionOnce.h"
#include "update/updateService.h"

#include <QFile>
#include <functional>
#include <memory>
#include <mutex>

struct FakeUpdateServiceState {
    QString version = QStringLiteral("1.0.0.0");
    QString fileName = QStringLiteral("http://updates.test/vorlix_viewer");
    wsdl_TFilelist attachments;
    std::map<QString, wsdl_TFile> files; // by SourceFilename
    bool stores = true;                  // KundendatenEintragen answers true
    QStringList failing;                 // operations that throw
    QStringList calls;                   // operations called, in order
    std::vector<TKundendaten> transmitted;
    // Held while calls, failing and transmitted are used. The version, file name, attachments and
    // files are read without it, so set them before the worker runs.
    std::mutex lock; // the worker calls from its thread
};

class FakeUpdateService final : public TUpdateService {
public:
    explicit FakeUpdateService(FakeUpdateServiceState& state) : state_(state) {}

    QString GetVersionFromWeb(const wsdl_TBenutzer&, const QString&) override {
        Call("GetVersionFromWeb");
        return state_.version;
    }
    QString GetFileNameFromWeb(const wsdl_TBenutzer&, const QString&) override {
        Call("GetFileNameFromWeb");
        return state_.fileName;
    }
    wsdl_TFilelist GetAttachmentFileNamesFromWeb(const wsdl_TBenutzer&, const QString&) override {
        Call("GetAttachmentFileNamesFromWeb");
        return state_.attachments;
    }
    wsdl_TFile GetFileFromWeb(const wsdl_TBenutzer&, const wsdl_TFilelistitem& item) override {
        Call("GetFileFromWeb");
        // An item whose SourceFilename is not in the map throws std::out_of_range, not the
        // service's own error, so a test has to enter each file it lists.
        return state_.files.at(item.SourceFilename);
    }
    bool KundendatenEintragen(const wsdl_TBenutzer& benutzer, const TKundendaten& daten,
                              wsdl_TBenutzer& portalbenutzer,
                              wsdl_TFirmendaten& portalfirma) override {
        Call("KundendatenEintragen");
        // Taken only after Call has released it, since a std::mutex must not be locked twice by
        // one thread.
        std::lock_guard guard(state_.lock);
        state_.transmitted.push_back(daten);
        portalbenutzer = benutzer;
        // The changed login lets a test tell the returned record from the one sent: "kunde" comes
        // back as "portal-kunde" with the same password. Both records are filled even when stores
        // is false.
        portalbenutzer.Alias = QStringLiteral("portal-") + benutzer.Alias;
        portalfirma = daten.firma;
        portalfirma.Kundennummer = QStringLiteral("K-4711");
        return state_.stores;
    }

private:
    void Call(const char* operation) {
        std::lock_guard guard(state_.lock);
        // Recorded before the failure is thrown, so a failing operation still shows in calls,
        // while its data never reaches transmitted.
        state_.calls.append(QString::fromLatin1(operation));
        if (state_.failing.contains(QString::fromLatin1(operation)))
            throw EUpdateServiceError(QStringLiteral("ERemotableException"),
                                      QStringLiteral("Dienst nicht erreichbar"));
    }
    FakeUpdateServiceState& state_;
};

inline TUpdateServiceFactory FakeServiceFactory(FakeUpdateServiceState& state) {
    return [&state](QStringList* trace) -> std::unique_ptr<TUpdateService> {
        // One entry for each service made, not for each call; the trace may be null.
        if (trace)
            trace->append(QStringLiteral("SOAP request:fake"));
        return std::make_unique<FakeUpdateService>(state);
    };
}

class FakeDownloader final : public TUpdateDownloader {
public:
    QByteArray content = "#!/bin/sh\necho new\n";
    int failWith = 0; // a result code instead of the file
    QStringList urls;

    TDownloadResult Download(const TDownloadRequest& request) override {
        urls.append(request.url);
        // A scripted failure returns before the file is touched, so a file already at the target
        // stays as it was; the address is recorded all the same.
        if (failWith != 0)
            return {failWith, QStringLiteral("scripted")};
        QFile file(request.targetFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return {-1, file.errorString()};
        if (request.progress) {
            // Progress is optional and comes in two steps; with the default content of 19 bytes
            // these are 0 of 19, then 19 of 19.
            request.progress(TDownloadStatus::beginData, 0, content.size());
            request.progress(TDownloadStatus::data, content.size(), content.size());
        }
        return {.written = IdentityOfOpenFile(file)};
    }
};

// Gives the same answer to each question until the test changes it, and ignores the flag passed
// along.
class ScriptedQuestions final : public TQuestionPrompter {
public:
    TQuestionAnswer Ask(const QString& question, bool) override {
        asked.append(question);
        return answer;
    }
    TQuestionAnswer answer;
    QStringList asked;
};

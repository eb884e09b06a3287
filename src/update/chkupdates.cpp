/*
 * Checks for another program version, sends customer data and tickets, and brings an update in, as
 * a chain of worker runs of which one is under way at a time. RunActions hands copies of the
 * client's fields to a worker on its own thread. When that thread ends, ActionsDone takes the
 * results back in the client's thread, and StartNextRun chooses the next step from the state they
 * left: download, installation, restart or nothing. The public requests return false while
 * running_ is set. The worker reaches the progress view through calls queued to the client's
 * thread.
 */
#include "update/chkupdates.h"

#include "erp/soap/httpCall.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/processStarter.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace {
// The trace keeps the last lines only, so that a long-running program does not gather every
// document it sent.
constexpr qsizetype maxTraceLines = 2000;
constexpr qsizetype maxTraceLineLength = 500;
// A ticket's file (a log, the settings) goes whole into one request, in Base64.
constexpr qint64 maxTicketFileBytes = qint64(16) << 20;

// The login file's keys in writing order, with their fields.
struct TLoginKey {
    // The key carries its equals sign, because WriteKeys puts the value directly behind it.
    const char* key;
    QString wsdl_TFirmendaten::*field;
};
// Reading and writing share this table, so a key renamed here is no longer found in login files
// already written.
const TLoginKey firmaKeys[] = {
    {"Kundennummer=", &wsdl_TFirmendaten::Kundennummer},
    {"Firma=", &wsdl_TFirmendaten::Firma},
    {"Branche=", &wsdl_TFirmendaten::Branche},
    {"Strasse=", &wsdl_TFirmendaten::Strasse},
    {"Plz=", &wsdl_TFirmendaten::Plz},
    {"Ort=", &wsdl_TFirmendaten::Ort},
    {"Bundesland=", &wsdl_TFirmendaten::Bundesland},
    {"Land=", &wsdl_TFirmendaten::Land},
    {"Email=", &wsdl_TFirmendaten::Email},
    {"Homepage=", &wsdl_TFirmendaten::Homepage},
    {"Telefon=", &wsdl_TFirmendaten::Telefon},
    {"Telefax=", &wsdl_TFirmendaten::Telefax},
    {"Plattform=", &wsdl_TFirmendaten::Plattform},
};
const struct {
    const char* key;
    QString wsdl_TBenutzer::*field;
} benutzerKeys[] = {{"Alias=", &wsdl_TBenutzer::Alias}, {"Kennwort=", &wsdl_TBenutzer::Kennwort}};
// Email, Homepage, Telefon and Telefax are keys of the company too. They do not clash because the
// contact person has a file of its own, so these keys must not move into the login file.
const struct {
    const char* key;
    QString wsdl_TPersonen::*field;
} personKeys[] = {
    {"Anrede=", &wsdl_TPersonen::Anrede},   {"Name=", &wsdl_TPersonen::Name_},
    {"Vorname=", &wsdl_TPersonen::Vorname}, {"Zusatz=", &wsdl_TPersonen::Zusatz},
    {"Email=", &wsdl_TPersonen::Email},     {"Homepage=", &wsdl_TPersonen::Homepage},
    {"Telefon=", &wsdl_TPersonen::Telefon}, {"Telefax=", &wsdl_TPersonen::Telefax},
};

// A template, since each table points into another record type; the member pointer of an entry
// says which field of the record takes the value.
template <class Record, class Keys>
void ReadKeys(const TMyLog& file, Record& record, const Keys& keys) {
    for (const auto& [key, field] : keys)
        record.*field = file.getMessage(QString::fromLatin1(key));
}

template <class Record, class Keys>
void WriteKeys(TMyLog& file, const Record& record, const Keys& keys) {
    for (const auto& [key, field] : keys)
        file.logMsgs.append(QString::fromLatin1(key) + record.*field);
}

// No password and no file content stays in the trace.
QString Redacted(QString line) {
    // The back reference ties the closing tag to the opening one, and the second group keeps the
    // attributes. A Kennwort element holding abc keeps its tags and holds three asterisks
    // afterwards.
    static const QRegularExpression secret(
        QStringLiteral("<(Kennwort|Filecontent)([^>]*)>[^<]*</\\1>"));
    // Masking comes before cutting: a line cut first could lose its closing tag, the pattern would
    // no longer match, and the start of the secret would stay in the trace.
    line.replace(secret, QStringLiteral("<\\1\\2>***</\\1>"));
    if (line.size() > maxTraceLineLength)
        line = line.left(maxTraceLineLength) + QStringLiteral("…");
    return line;
}
// A file sent to support keeps no password: in "key=value" lines (the settings, the login
// files) every value of a key that names a password is emptied.
QByteArray WithoutPasswords(const QByteArray& content) {
    static const QRegularExpression passwordKey(QStringLiteral("passw|kennw|pwd"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Splitting at the line feed leaves the carriage return of a Windows line at the end of its
    // piece. It is put back below, so that the joined content keeps its line ends.
    QList<QByteArray> lines = content.split('\n');
    for (QByteArray& line : lines) {
        // The first equals sign ends the key, so a value may contain more of them: "Kennwort=a=b"
        // becomes "Kennwort=". A line without one, or with nothing before it, stays as it is.
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && QString::fromLatin1(line.left(equals)).contains(passwordKey))
            line = line.left(equals + 1) + (line.endsWith('\r') ? "\r" : "");
    }
    return lines.join('\n');
}
} // namespace

// The name is appended without a separator, so the folder has to end with one; the same holds for
// ContactFileName.
QString LoginFileName() {
    return ExeFolder() + QStringLiteral("vorlixLogin.qmf");
}

QString ContactFileName() {
    return LocalAppDataFolder() + QStringLiteral("vorlix/contact.qmf");
}

// The context has to be in place before the files are loaded, because it names them.
TvorlixCRMclient::TvorlixCRMclient(TvorlixCRMclientContext context) : context_(std::move(context)) {
    LoadCustomerFiles();
}

TvorlixCRMclient::~TvorlixCRMclient() {
    // A run still under way is cancelled and ends before the client goes; its results are
    // dropped, and a program not yet in place stays as it was.
    if (thread_) {
        if (context_.cancel)
            context_.cancel->Cancel();
        // Without the finished handler nothing else deletes the thread or starts a next run, so
        // the delete below is the only one. The wait has to come before it, since destroying a
        // QThread that still runs ends the program.
        thread_->disconnect(this);
        thread_->wait();
        delete thread_;
    }
}

void TvorlixCRMclient::initvalues() {
    webVersion_.clear();
    // "-" means that no file name has been asked for yet. An empty name means that a run asked and
    // got none, and StartNextRun does not start a download for it.
    webFileName_ = QStringLiteral("-");
    fileDownloaded_ = false;
    updateInstalled_ = false;
    downloadRunStarted_ = false;
}

bool TvorlixCRMclient::start(bool bshowprogress, TupdateRestart aRestartAfterUpdate) {
    if (running_)
        return false;
    initvalues();
    if (bshowprogress && context_.progressView)
        context_.progressView->ShowInFront();
    // Kept until the chain reaches RestartAfterUpdate, several runs later.
    fRestartAfterUpdateMode = aRestartAfterUpdate;
    RunActions({TMyThreadAction::mygetversion, TMyThreadAction::mytransmittdata});
    return true;
}

// The same actions as start, but without initvalues: what earlier runs found stays, so a download
// run already started is not started a second time.
bool TvorlixCRMclient::Kundendateneintragen() {
    if (running_)
        return false;
    RunActions({TMyThreadAction::mygetversion, TMyThreadAction::mytransmittdata});
    return true;
}

bool TvorlixCRMclient::SendTicket(const QString& betreff, const QString& notiz,
                                  const QString& afilename) {
    if (running_)
        return false;
    // The ticket has to be filled in before RunActions, which copies it for the worker; later
    // changes would not reach this run.
    Aufgabe.Betreff = betreff;
    Aufgabe.Notiz = notiz;
    Aufgabe.Aufgabenart = QStringLiteral("Ticket");
    if (!afilename.isEmpty() && FileNameTaken(afilename))
        AttachTicketFile(afilename);
    RunActions({TMyThreadAction::mytransmittdata});
    return true;
}

void TvorlixCRMclient::AttachTicketFile(const QString& fileName) {
    // The file was chosen in a dialog, but the folder may be shared: a named pipe must not hold
    // the program up, a link must not send another file, a huge file must not fill the memory.
    // The ticket goes without a file it refuses, and says why.
    try {
        FileAttachment.Filecontent =
            WithoutPasswords(ReadRegularFile(fileName, maxTicketFileBytes, TLinkAtName::refuse));
    } catch (const EFileError& error) {
        ReportError(TUpdateErrors::ueFilesystem, error.Message());
        return;
    }
    FileAttachment.DestinationFilename = QFileInfo(fileName).fileName();
    FileAttachment.Destinationdir.clear();
    // The size is that of the content after the passwords were emptied, not that of the file on
    // disk. Emptying never lengthens a line, so with the limit of 16 MiB (16777216 bytes) the
    // number fits into 32 bits.
    FileAttachment.Filesize = qint32(FileAttachment.Filecontent.size());
}

bool TvorlixCRMclient::StartDownloadAttachments() {
    if (running_)
        return false;
    RunActions({TMyThreadAction::mygetattachmentslist});
    return true;
}

// Changes the fields in memory only. A run already under way works on its own copies and does not
// see them.
void TvorlixCRMclient::GetCustomerDataFromFrame(const TKundendatenFrameValues& frame) {
    Firmendaten.Firma = frame.edFirma;
    Firmendaten.Ort = frame.edort;
    Firmendaten.Land = frame.edLand;
    Ansprechpartner.Name_ = frame.edName;
    Ansprechpartner.Vorname = frame.edVorname;
    Ansprechpartner.Email = frame.edemailkontakt;
    Ansprechpartner.Telefon = frame.edtelefonkontakt;
}

TKundendatenFrameValues TvorlixCRMclient::SetCustomerDataToFrame() const {
    // The values are matched by position and are all strings, so the compiler would not notice two
    // of them swapped. The order has to follow the fields of TKundendatenFrameValues.
    return {Firmendaten.Firma,      Firmendaten.Ort,         Firmendaten.Land,
            Ansprechpartner.Name_,  Ansprechpartner.Vorname, Ansprechpartner.Email,
            Ansprechpartner.Telefon};
}

// A file that cannot be read leaves its fields as they are; the other file is still tried.
void TvorlixCRMclient::LoadCustomerFiles() {
    TMyLog login(context_.loginFile);
    if (login.ReadStringList()) {
        ReadKeys(login, Firmendaten, firmaKeys);
        ReadKeys(login, aktbenutzer, benutzerKeys);
    }
    TMyLog contact(context_.contactFile);
    if (contact.ReadStringList())
        ReadKeys(contact, Ansprechpartner, personKeys);
}

void TvorlixCRMclient::SaveCustomerFiles() const {
    TMyLog login(context_.loginFile);
    // The login file holds the user's Kennwort, so the restriction is set before the file is
    // written.
    login.ownerOnly = true;
    WriteKeys(login, Firmendaten, firmaKeys);
    WriteKeys(login, aktbenutzer, benutzerKeys);
    login.WriteStringList(false);
    TMyLog contact(context_.contactFile);
    WriteKeys(contact, Ansprechpartner, personKeys);
    contact.WriteStringList(false);
}

// Queued, so the worker does not wait for the window. The client is the context of the call: calls
// still queued when it is destroyed are dropped, and f may use its members.
void TvorlixCRMclient::InMainThread(std::function<void()> f) {
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

void TvorlixCRMclient::RunActions(TMyThreadActions actions) {
    // The worker gets copies, so that the planner can go on editing the client's fields during the
    // run without both threads touching the same data.
    TUpdateWorkerCopies copies;
    copies.tmp_aktbenutzer = aktbenutzer;
    copies.tmp_Kundendaten = {Firmendaten, Ansprechpartner, Kontakteintrag, Aufgabe,
                              FileAttachment};
    if (actions.Contains(TMyThreadAction::mydownloadfile)) {
        copies.tmp_fWebFileName = webFileName_;
        copies.tmp_fWebVersion = webVersion_; // the version the new program must report
    }
    if (actions.Contains(TMyThreadAction::myinstallupdates))
        copies.tmp_downloadedUpdate = downloadedUpdate_;
    TUpdateWorkerContext workerContext{.createService = context_.createService,
                                       .downloader = context_.downloader,
                                       .programPath = context_.programPath,
                                       .serviceAddress = context_.serviceAddress,
                                       .maxDownloadBytes = context_.maxDownloadBytes,
                                       .checkProgram = context_.checkProgram,
                                       .cancel = context_.cancel,
                                       .showStatus =
                                           [this](const QString& text) {
                                               InMainThread([this, text] {
                                                   if (context_.progressView)
                                                       context_.progressView->lbMessage(text);
                                               });
                                           },
                                       .setProgress =
                                           [this](int pos) {
                                               InMainThread([this, pos] {
                                                   if (context_.progressView)
                                                       context_.progressView->setprogress(pos);
                                               });
                                           },
                                       .hideDownloadWindow =
                                           [this] {
                                               InMainThread([this] {
                                                   if (context_.progressView)
                                                       context_.progressView->HideWindow();
                                               });
                                           }};
    // Shared by the thread's function and the finished handler, so that the results outlive the
    // thread until ActionsDone has read them.
    auto worker = std::make_shared<TUpdateServiceThread>(actions, std::move(copies),
                                                         std::move(workerContext));
    running_ = true;
    thread_ = QThread::create([worker] { worker->Execute(); });
    // With the client as context the handler runs in the client's thread. thread_ is cleared
    // before ActionsDone, because that may start the next run and store a new thread there;
    // clearing it afterwards would lose that one.
    connect(thread_, &QThread::finished, this, [this, worker] {
        thread_->deleteLater();
        thread_ = nullptr;
        ActionsDone(*worker);
    });
    thread_->start();
}

void TvorlixCRMclient::ActionsDone(TUpdateServiceThread& worker) {
    // running_ is still set here, so a callback called while the results are taken cannot start
    // another run: start and its like return false.
    TakeResults(worker);
    for (const QString& line : worker.errorlist())
        ReportError(TUpdateErrors::ueFilesystem, line);
    for (const QString& line : worker.errorlist()) {
        myLog_.addMessage(line);
        viewerLog().AddMessageInfo(line);
    }
    KeepTrace(worker.soaplist());
    // Cleared before StartNextRun, so that the test below tells whether a new run began. If one
    // did, the chain goes on: the download window stays and runsEnded waits for the last run.
    running_ = false;
    StartNextRun();
    if (running_)
        return;
    // The download window goes with the check, whether it ended well or not.
    if (context_.progressView)
        context_.progressView->HideWindow();
    Q_EMIT runsEnded();
}

void TvorlixCRMclient::TakeResults(const TUpdateServiceThread& worker) {
    const TMyThreadActions actions = worker.Actions();
    const TUpdateWorkerCopies& copies = worker.copies();
    // A missing result is reported with the run's error lines, which say why.
    const QString reasons = worker.errorlist().join(QLatin1Char('\n'));
    if (actions.Contains(TMyThreadAction::mygetversion)) {
        webVersion_ = copies.tmp_fWebVersion;
        if (webVersion_.isEmpty())
            ReportError(TUpdateErrors::ueGetnoVersion, reasons);
    }
    if (actions.Contains(TMyThreadAction::mytransmittdata)) {
        // The user and company data come back as the worker left them and are then saved. The
        // contact person is not taken back, so the client's own values are written.
        CopyBenutzer(copies.tmp_aktbenutzer, aktbenutzer);
        CopyFirmendaten(copies.tmp_Kundendaten.firma, Firmendaten);
        // A ticket goes once: what the service took is not sent again with the next check.
        if (copies.tmp_fDataTransmitted) {
            Kontakteintrag = {};
            Aufgabe = {};
            FileAttachment = {};
        }
        // A failed save is reported and goes no further, so that the results below are still
        // taken.
        try {
            SaveCustomerFiles();
        } catch (const EFileError& error) {
            ReportError(TUpdateErrors::ueFilesystem, error.Message());
        }
    }
    if (actions.Contains(TMyThreadAction::mygetfilename)) {
        webFileName_ = copies.tmp_fWebFileName;
        if (webFileName_.isEmpty())
            ReportError(TUpdateErrors::ueGetnoFilename, reasons);
    }
    if (actions.Contains(TMyThreadAction::mydownloadfile)) {
        fileDownloaded_ = copies.tmp_fFileDownloaded;
        downloadedUpdate_ = copies.tmp_downloadedUpdate;
        if (!fileDownloaded_)
            ReportError(TUpdateErrors::ueFilenotDownloaded, reasons);
    }
    if (actions.Contains(TMyThreadAction::myinstallupdates)) {
        // Taken from this run too, because StartNextRun would start the installation again while
        // the flag is still true.
        fileDownloaded_ = copies.tmp_fFileDownloaded;
        updateInstalled_ = copies.tmp_fUpdateinstalled;
        // A copy: the callback may unbind itself while it runs.
        if (const TInstallUpdateDone done = procInstallUpdateDone; updateInstalled_ && done)
            done();
    }
    if (actions.Contains(TMyThreadAction::mygetattachmentslist))
        attachments_ = copies.tmp_FileAttachmentsList;
}

// An example: version 2.0 runs and the service names 2.1. The first call starts the download run.
// With the file there, the second call skips the first branch and starts the installation. Once
// that is done and fileDownloaded_ is false, the third call goes on to the restart. If the
// download fails, no branch applies and the chain ends.
void TvorlixCRMclient::StartNextRun() {
    if (IsOtherVersionOnWeb() && !fileDownloaded_ && webFileName_ == u"-" && !downloadRunStarted_) {
        // Without a callback the download starts unasked. If the callback declines,
        // downloadRunStarted_ stays false, so the next check asks again.
        if (!procInstallupdatesSilent || procInstallupdatesSilent(webVersion_, fCurrentVersion())) {
            downloadRunStarted_ = true;
            RunActions({TMyThreadAction::mydownloadfile, TMyThreadAction::mygetfilename,
                        TMyThreadAction::mygetattachmentslist});
        }
        return;
    }
    if (fileDownloaded_ && !inRestart_) {
        RunActions({TMyThreadAction::myinstallupdates});
        return;
    }
    if (updateInstalled_ && !inRestart_)
        RestartAfterUpdate();
}

bool TvorlixCRMclient::IsOtherVersionOnWeb() const {
    // Any difference counts, not only a higher number: with 2.1 running, 2.0 on the web is another
    // version too. An empty version means that none was obtained.
    return !webVersion_.isEmpty() && webVersion_ != fCurrentVersion();
}

void TvorlixCRMclient::RestartAfterUpdate() {
    if (!updateInstalled_ || fRestartAfterUpdateMode == TupdateRestart::urNeverRestart)
        return;
    // Set before the question and not reset by initvalues, so that StartNextRun neither installs
    // nor asks again, even after a no.
    inRestart_ = true;
    if (!AskQuestionOnce(Translate(QStringLiteral("Update wurde installiert, jetzt neu starten?")),
                         fRestartAfterUpdateMode == TupdateRestart::urForceAsk, *context_.prompter,
                         context_.answersFile))
        return;
    if (context_.progressView)
        context_.progressView->lbMessage(
            Translate(QStringLiteral("Updateservice:Programm wird neu gestartet.")));
    const QString& program = context_.programPath;
    const TviewerStartOutcome outcome = context_.processes->StartDetached(
        program, context_.arguments, QFileInfo(program).absolutePath());
    // The running program quits only once the new one has started; after a failed start it stays
    // open and can report why.
    if (outcome) {
        context_.quitApplication();
        return;
    }
    // The new program does not start: the one that runs goes back in its place.
    const QString backup = program + QStringLiteral(".backup.1");
    const QString why = StartFailureText(program, outcome);
    // The order matters: the new program is removed only if there is a backup to take its place,
    // and it has to be gone first because QFile::rename does not overwrite an existing file.
    if (QFile::exists(backup) && QFile::remove(program) && QFile::rename(backup, program))
        ReportError(TUpdateErrors::ueFilesystem,
                    Translate(QStringLiteral("Updateservice:Das neue Programm startet nicht, die "
                                             "bisherige Version wurde wiederhergestellt.")) +
                        u' ' + why);
    else
        ReportError(TUpdateErrors::ueFilesystem,
                    Translate(QStringLiteral("Updateservice:Das neue Programm startet nicht.")) +
                        u' ' + why);
}

void TvorlixCRMclient::ReportError(TUpdateErrors error, const QString& addinfo) const {
    // A copy: the callback may unbind itself while it runs.
    if (const TInstallupdatesErrorProc report = procInstallupdatesErrorProc)
        report(error, addinfo);
}

void TvorlixCRMclient::KeepTrace(const QStringList& lines) {
    // Lines are redacted before they are stored, so the trace does not hold the original text even
    // for a moment.
    for (const QString& line : lines)
        soapRequests_.logMsgs.append(Redacted(line));
    // The oldest lines go first: with 1990 kept and 30 new ones there are 2020, and the first 20
    // are removed.
    if (soapRequests_.logMsgs.size() > maxTraceLines)
        soapRequests_.logMsgs.remove(0, soapRequests_.logMsgs.size() - maxTraceLines);
}

/*
 * Runs the polling threads for operating data and machine data, shows their condition as lights
 * and hints, and applies the collected messages to the plan. A thread's reports are queued to the
 * connection's own thread, where OnReport replaces state_ and redraws the lights. The common class
 * handles start, stop, clicks and failures, and the two connections supply source, texts, thread
 * and list. The polling thread shares the message list, so each access here takes its lock; that
 * lock is not recursive and must be free again before ListChanged counts the list.
 */
#include "session/shopfloor/shopFloorConnection.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/resource/dataResource.h"
#include "foundation/dialogService.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/peerText.h"
#include "foundation/text/translate.h"
#include "foundation/timers.h"

#include <QDir>
#include <QMetaObject>

namespace {

const QString lineBreak = QStringLiteral("\n\r");

// The load looks for the first poll this often while it waits for it.
constexpr int firstQueryStepMs = 100;

// The texts that differ between the two kinds of connection.
struct TKindTexts {
    const char* noData;
    const char* count;
    const char* clickToApply;
    const char* errorQuestion;
    const char* deleteQuestion;
};

// The texts are kept untranslated and pass through Translate where they are shown. A new text has
// to be given for both kinds, in the order of the fields, since the tables are filled by position.
const TKindTexts& TextsOf(TviewerShopFloorKind kind) {
    static const TKindTexts bde{
        TranslateLater("Keine neuen BDE-Daten vorhanden."),
        TranslateLater("Anzahl neuer BDE-Daten: %d"),
        TranslateLater("Klicken zum Verarbeiten der BDE-Daten."),
        TranslateLater("Bei der Abfrage der BDE-Daten ist ein Fehler aufgetreten. Die Abfrage "
                       "wurde daher unterbrochen. Fehlermeldung:"),
        TranslateLater("Sollen die aktuelllen BDE-Meldungen wirklich aus dem vorlix viewer "
                       "entfernt werden?")};
    static const TKindTexts mde{
        TranslateLater("Keine neuen MDE-Daten vorhanden."),
        TranslateLater("Anzahl neuer MDE-Daten: %d"),
        TranslateLater("Klicken zum Verarbeiten der MDE-Daten."),
        TranslateLater("Bei der Abfrage der MDE-Daten ist ein Fehler aufgetreten. Die Abfrage "
                       "wurde daher unterbrochen. Fehlermeldung:"),
        TranslateLater("Sollen die aktuelllen MDE-Meldungen wirklich aus dem vorlix viewer "
                       "entfernt werden?")};
    return kind == TviewerShopFloorKind::bde ? bde : mde;
}

// A driver's text as it is shown, cut where it answers at length.
QString ShownDriverText(const QString& driverText) {
    return ShownPeerText(driverText.trimmed(), driverTextShownMax);
}

// The messages' debug files lie in the folder the caller names (the program's working folder).
QString DebugFile(const QString& folder, TviewerShopFloorKind kind) {
    return QDir(folder).filePath(kind == TviewerShopFloorKind::bde
                                     ? QStringLiteral("BDEmessages.qmf")
                                     : QStringLiteral("MDEmessages.qmf"));
}

} // namespace

// --- Lights, hints and the status click ---------------------------------------------------

TviewerShopFloorLights ShopFloorLights(bool starting, TviewerDBConnectState state, int count) {
    // The two lights are independent, and a start outranks the state. After a failed poll with
    // three messages still collected, the status is red and the data light green, since those
    // three can still be applied. Offline and not starting, the status keeps the default of
    // TviewerShopFloorLights.
    TviewerShopFloorLights lights;
    if (starting)
        lights.status = TviewerLightColor::yellow;
    else if (state == TviewerDBConnectState::vdbConnected)
        lights.status = TviewerLightColor::green;
    else if (state == TviewerDBConnectState::vdbError)
        lights.status = TviewerLightColor::red;
    lights.data = count > 0 ? TviewerLightColor::green : TviewerLightColor::buttonFace;
    return lights;
}

QString ShopFloorDataHint(TviewerShopFloorKind kind, int count) {
    const TKindTexts& texts = TextsOf(kind);
    if (count <= 0)
        return Translate(texts.noData);
    return Translate(texts.count).replace(QStringLiteral("%d"), QString::number(count)) +
           lineBreak + lineBreak + Translate(texts.clickToApply) + lineBreak +
           Translate("Klicken mit rechter Maustaste für weitere Optionen.");
}

namespace {
// The failure's sentence and, when the driver gave a text, "Fehlermeldung:" with it: the label
// after `beforeLabel`, the driver's text after `afterLabel`.
QString FailureWithDetail(const QString& sentence, const QString& driverText,
                          const QString& beforeLabel, const QString& afterLabel) {
    if (driverText.isEmpty())
        return sentence;
    return sentence + beforeLabel + Translate("Fehlermeldung:") + afterLabel + driverText;
}
} // namespace

QString ShopFloorStatusHint(TviewerDBConnectState state, const QString& server, TDateTime lastQuery,
                            const TviewerShopFloorFailure& failure) {
    // The server and the time count only when connected, the failure only after an error, so a
    // caller may pass all of them whatever the state.
    switch (state) {
    case TviewerDBConnectState::vdbConnected:
        return FormatPlaceholders(Translate("Verbunden mit %s"), {server}) + lineBreak +
               FormatPlaceholders(Translate("Letzte Abfrage: %s"),
                                  {FormatDateTime(QStringLiteral("c"), lastQuery)});
    case TviewerDBConnectState::vdbError:
        return FailureWithDetail(failure.sentence, ShownDriverText(failure.driverText),
                                 lineBreak + lineBreak, lineBreak);
    case TviewerDBConnectState::vdbOffline:
        break;
    }
    // Also the answer while a thread is starting: StartThread sets the state to offline, and only
    // the yellow light tells the difference until the first report.
    return Translate("Nicht verbunden.");
}

// Offline without a source of its kind there is nothing to start: the question would start a
// thread of a source that is not configured, so "Ja" restarts only one that is.
TviewerStatusClick StatusClickAction(TviewerDBConnectState state, bool sourceConfigured) {
    if (state == TviewerDBConnectState::vdbConnected)
        return TviewerStatusClick::stop;
    if (state == TviewerDBConnectState::vdbOffline && sourceConfigured)
        return TviewerStatusClick::start;
    // Left over are an error, with or without a source, and offline without a source.
    return TviewerStatusClick::ask;
}

// --- Common part --------------------------------------------------------------------------

TviewerShopFloorConnection::TviewerShopFloorConnection(TviewerShopFloorKind kind,
                                                       const TConfig& config,
                                                       TviewerPollThreadFactory& factory,
                                                       TviewerShopFloorHost& host)
    : kind_(kind), config_(config), factory_(factory), host_(host) {}

TviewerShopFloorConnection::~TviewerShopFloorConnection() {
    thread_.reset();
}

QString TviewerShopFloorConnection::Kind() const {
    return kind_ == TviewerShopFloorKind::bde ? QStringLiteral("BDE") : QStringLiteral("MDE");
}

// Replaces a running thread by a new one. The light stays yellow until the first report of the new
// thread arrives or Stop is called.
void TviewerShopFloorConnection::StartThread(bool waitFirst) {
    // Has to come before MakeThread: Stop saves the old thread's last query time in state_, and
    // MakeThread hands that time to the new thread.
    Stop();
    // Set here as well, because Stop returns early when there is no thread and would leave an
    // older state standing.
    state_.DBstate = TviewerDBConnectState::vdbOffline;
    starting_ = true;
    ShowLights();
    // The number tells this thread's reports from those of its predecessors. If a thread started
    // as 5, Stop makes the number 6 and the next start 7, so a report still queued with 5 is
    // dropped.
    const int generation = ++generation_;
    // The thread ends before context_ goes (the destructor stops it first).
    QObject* context = &context_;
    thread_ =
        MakeThread(waitFirst, [this, context, generation](const TviewerShopFloorReport& report) {
            // The callback may run on the polling thread, so it touches no member of the
            // connection there. It queues a copy of the report, and the inner function runs on the
            // thread that context belongs to.
            QMetaObject::invokeMethod(
                context,
                [this, generation, report] {
                    // A report of a thread stopped meanwhile is no longer true.
                    if (generation == generation_ && thread_)
                        OnReport(report);
                },
                Qt::QueuedConnection);
        });
}

void TviewerShopFloorConnection::Stop() {
    // Without a thread nothing changes, not even the lights, so callers need not check first.
    if (!thread_)
        return;
    // Raised before the wait below, so that reports already queued, or queued while the thread
    // ends, no longer match.
    ++generation_;
    // Must be read before the reset, which destroys the thread object that holds the time.
    state_.lastQuery = thread_->LastQueryTime();
    thread_.reset(); // terminates and waits; reports are queued, so nothing waits on us
    state_.DBstate = TviewerDBConnectState::vdbOffline;
    starting_ = false;
    ShowLights();
}

void TviewerShopFloorConnection::OnReport(const TviewerShopFloorReport& report) {
    // Worked out before state_ is overwritten, as it compares the old state with the new one. Only
    // the step into the error counts: connected, error, error, connected, error gives two
    // messages, not three. Stop sets the state to offline, so a restart that fails again is
    // reported again.
    const bool turnsRed = report.DBstate == TviewerDBConnectState::vdbError &&
                          state_.DBstate != TviewerDBConnectState::vdbError;
    // Replaces the whole state, including the count, the error text and the last query time;
    // whatever was set in state_ before is gone. It has to precede ShowLights and ReportFailure,
    // which read from it.
    state_ = report;
    starting_ = false;
    ShowLights();
    if (turnsRed)
        ReportFailure();
}

void TviewerShopFloorConnection::ReportFailure() {
    // Blanks take the place of the line breaks used in the hint, so that label and driver text
    // follow the sentence on the same line in the log.
    const QString blank = QStringLiteral(" ");
    const QString text =
        FailureWithDetail(FailureText(), ShownDriverText(state_.ErrorText), blank, blank);
    viewerLog().AddMessageFail(text, TviewerLogComponent::vlcRemain);
    host_.ShowConnectionFailure(text);
}

void TviewerShopFloorConnection::ShowLights() {
    // Reads starting_ and state_ as they are now, so a caller changes both before calling this.
    lights_ = ShopFloorLights(starting_, state_.DBstate, state_.ResultCount);
    host_.ShowLights(kind_, lights_);
}

// Counts the list anew after it was changed on this side, without waiting for a report. ListCount
// takes the list's lock, so a caller that still held its guard would block itself.
void TviewerShopFloorConnection::ListChanged() {
    state_.ResultCount = ListCount();
    ShowLights();
}

QString TviewerShopFloorConnection::StatusHint() const {
    return ShopFloorStatusHint(state_.DBstate, ServerName(), state_.lastQuery,
                               {FailureText(), state_.ErrorText});
}

void TviewerShopFloorConnection::StatusClick() {
    // Decided by the last known state. During a start that state is offline, so a click on the
    // yellow light of a configured source starts the thread over instead of stopping it.
    switch (StatusClickAction(state_.DBstate, SourceConfigured())) {
    case TviewerStatusClick::stop:
        Stop();
        return;
    case TviewerStatusClick::start:
        StartThread(false);
        return;
    case TviewerStatusClick::ask:
        break;
    }
    // The driver's text is trimmed and cut for display here; state_ keeps it in full.
    const QString text = Translate(TextsOf(kind_).errorQuestion) + lineBreak + lineBreak +
                         ShownDriverText(state_.ErrorText) + lineBreak + lineBreak +
                         Translate("Möchten Sie erneut versuchen, die Daten abzufragen?");
    const bool again = DialogService().MessageDlg(text, TMsgDlgType::mtConfirmation,
                                                  TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                                                  TMsgDlgBtn::mbYes) == TModalResult::mrYes;
    // The source is tested again because the question can also come up offline without one. "Ja"
    // then ends in Stop, just as "Nein" does, and Stop does nothing if no thread exists.
    if (again && SourceConfigured())
        StartThread(false);
    else
        Stop();
}

bool TviewerShopFloorConnection::DeleteMessages() {
    const QString question = Translate(TextsOf(kind_).deleteQuestion);
    // "Nein" is the preset button, so that a hasty Enter keeps the messages.
    if (DialogService().MessageDlg(question, TMsgDlgType::mtConfirmation,
                                   TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                                   TMsgDlgBtn::mbNo) != TModalResult::mrYes)
        return false;
    // Only the list is emptied. The thread goes on and the last query time stays, unlike in
    // ClearMessages.
    EmptyList();
    ListChanged();
    return true;
}

// --- Operating data -----------------------------------------------------------------------

TviewerBDEconnection::TviewerBDEconnection(TviewerData& data, const TConfig& config,
                                           TviewerPollThreadFactory& factory,
                                           TviewerShopFloorHost& host,
                                           TviewerProcDelFromAllocList removeFromAllocation)
    : TviewerShopFloorConnection(TviewerShopFloorKind::bde, config, factory, host),
      BDEmessages(&data, std::move(removeFromAllocation)) {}

bool TviewerBDEconnection::SourceConfigured() const {
    return config_.BDEtype != TviewerBDEtype::bdeNone;
}

QString TviewerBDEconnection::ServerName() const {
    // Only Digizeit has its own settings here; any other type gets the server of IVSSQL.
    // FailureText therefore deals with the text file before it asks for a server.
    return config_.BDEtype == TviewerBDEtype::bdeDigizeit ? config_.DigiZeitSQL->ServerName
                                                          : config_.IVSSQL->ServerName;
}

QString TviewerBDEconnection::FailureText() const {
    switch (config_.BDEtype) {
    case TviewerBDEtype::bdeText:
        return FormatPlaceholders(
            Translate("Die BDE-Datei \"%s\" konnte nicht gelesen werden. Bitte prüfen Sie den "
                      "Dateinamen unter Optionen › Anbindungen › BDE › Datenbank/Anbindung › "
                      "Text-Anbindung."),
            {config_.BDEtextFilename});
    case TviewerBDEtype::bdeDigizeit:
        return FormatPlaceholders(
            Translate("Die BDE-Daten konnten nicht vom Server \"%s\" abgefragt werden. Bitte "
                      "prüfen Sie Server, Datenbank und Anmeldung unter Optionen › Anbindungen "
                      "› BDE › Datenbank/Anbindung › Digital-Zeit."),
            {ServerName()});
    default:
        return FormatPlaceholders(
            Translate("Die BDE-Daten konnten nicht vom Server \"%s\" abgefragt werden. Bitte "
                      "prüfen Sie Server, Datenbank und Anmeldung unter Optionen › Anbindungen "
                      "› BDE › Datenbank/Anbindung › IVS / ISGUS."),
            {ServerName()});
    }
}

void TviewerBDEconnection::ShowNoLinkSetUp() const {
    DialogService().MessageDlg(
        Translate("Es ist keine BDE-Anbindung eingerichtet, daher liegen keine BDE-Meldungen vor. "
                  "Eine Anbindung wählen Sie unter Optionen › Anbindungen › BDE."),
        TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

// Starts the polling if a source is set and, if configured, waits for the first result and applies
// it. In the waiting case the event loop runs inside this call, so clicks and reports are handled
// before it returns.
void TviewerBDEconnection::Start() {
    if (!SourceConfigured())
        return;
    auto& log = viewerLog();
    switch (config_.BDEtype) {
    case TviewerBDEtype::bdeIVS:
    case TviewerBDEtype::bdeDigizeit: {
        // The cast gives both branches the type TviewerMSSQLs, so that the reference binds to the
        // settings object in the configuration rather than to a copy.
        const TviewerMSSQLs& set = config_.BDEtype == TviewerBDEtype::bdeIVS
                                       ? static_cast<const TviewerMSSQLs&>(*config_.IVSSQL)
                                       : *config_.DigiZeitSQL;
        log.AddMessageInfo(
            FormatPlaceholders(Translate("Starte BDE-Abfrage von Server %s, Datenbank %s"),
                               {set.ServerName, set.DatabaseName}));
        break;
    }
    default:
        log.AddMessageInfo(FormatPlaceholders(Translate("Starte BDE-Abfrage aus Textdatei %s"),
                                              {config_.BDEtextFilename}));
    }
    // Read once, so that the thread and the wait below go by the same value even if the setting
    // changes while the event loop runs.
    const bool waitFirst = config_.BDEwaitFirstQuery;
    StartThread(waitFirst);
    if (!waitFirst)
        return;
    if (config_.BDEtype == TviewerBDEtype::bdeIVS)
        log.AddMessageInfo(
            Translate("Warte auf Rückmeldung vom Server (max. %d Sekunden)...")
                .replace(QStringLiteral("%d"), QString::number(config_.IVSmaxWaitFirst)));
    // False stands for a timeout, a cancelled wait or a thread stopped meanwhile. Nothing is
    // applied then; messages already collected stay in the list until ProcessData is called.
    if (AwaitFirstQuery()) {
        log.AddMessageInfo(Translate("BDE-Meldungen werden verarbeitet..."));
        ProcessData();
    } else {
        log.AddMessageInfo(
            Translate("Antwort vom Server dauert zu lange. Ergebnisse ggf. manuell importieren."));
    }
}

// In steps on the event loop: the windows keep drawing, the thread's reports arrive, and the
// status window's "Abbrechen" ends the wait. The steps are counted, not timed, up to
// IVSmaxWaitFirst seconds. A cancelled wait leaves the thread running, as one that took too long.
bool TviewerBDEconnection::AwaitFirstQuery() {
    TviewerCancelToken cancel;
    const TviewerCancelBinding cancelButton(viewerLog(), cancel);
    // With IVSmaxWaitFirst at 30 this gives 30 * 1000 / 100 = 300 steps. At 0 the loop gives up
    // before its first pause, unless the first query is already done.
    const int steps = config_.IVSmaxWaitFirst * 1000 / firstQueryStepMs;
    // thread_ is looked at afresh in each round, because a click handled during the pause can stop
    // the thread or put another in its place. A replacement is waited for with the steps that are
    // left.
    for (int step = 0; thread_ && !thread_->FirstQueryDone(); ++step) {
        if (step >= steps || cancel.IsCancelled())
            return false;
        PauseOnEventLoop(firstQueryStepMs);
    }
    // The loop also ends when the thread is gone, and that must not pass for a finished query.
    return thread_ != nullptr;
}

void TviewerBDEconnection::ClearMessages() {
    EmptyList();
    // The next thread is created with this time. The zero lasts only while no thread runs, since
    // Stop and an arriving report both overwrite it.
    state_.lastQuery = 0;
    ListChanged();
}

std::unique_ptr<TviewerPollThread>
TviewerBDEconnection::MakeThread(bool waitFirst, TviewerShopFloorReportProc report) {
    // The time is the one Stop took from the thread before, or 0 after ClearMessages.
    return factory_.StartBDEThread(config_, state_.lastQuery, waitFirst, BDEmessages,
                                   std::move(report));
}

void TviewerBDEconnection::OnReport(const TviewerShopFloorReport& report) {
    // Comes first, so that lights and failure are dealt with even when the sound is skipped.
    // Unlike the machine data, operating data is not applied from here.
    TviewerShopFloorConnection::OnReport(report);
    if (!report.newMessagesSound || report.ResultCount <= 0 || soundBroken_ ||
        config_.BDEsound == TviewerBDEsound::vbsNone)
        return;
    const QString failure = host_.PlayNewMessageSound(config_.BDEsound, config_.BDEsoundFile);
    if (failure.isEmpty())
        return;
    // After one failure later reports return above before trying to play, so a missing sound file
    // gives one log entry and not one per poll.
    soundBroken_ = true;
    viewerLog().AddMessageFail(FormatPlaceholders(
        Translate("Der Ton für neue BDE-Meldungen konnte nicht abgespielt werden: %s Neue "
                  "BDE-Meldungen kommen ab jetzt ohne Ton."),
        {failure}));
}

void TviewerBDEconnection::ProcessData() {
    // A message per operation that the plan lacks warns per message: capped per round.
    const TviewerWarningCap warnings(viewerLog(), QString());
    // Called before the lock is taken, so whatever the host does here cannot hold up the polling
    // thread at the list.
    host_.BeforeMessagesApplied();
    {
        // The inner block ends the guard before ListChanged, which locks the same list again to
        // count it.
        TviewerMessageGuard guard(BDEmessages.Lock());
        BDEmessages.ProcessBDEmessages(config_);
    }
    ListChanged();
    host_.AfterBDEapplied();
}

// Takes the lock itself, as ListCount does, so neither may be called while a guard on this list is
// held.
void TviewerBDEconnection::EmptyList() {
    TviewerMessageGuard guard(BDEmessages.Lock());
    BDEmessages.Clear();
}

int TviewerBDEconnection::ListCount() const {
    TviewerMessageGuard guard(BDEmessages.Lock());
    return BDEmessages.Count();
}

void TviewerBDEconnection::ExportMessages(const QString& folder) {
    {
        // The block frees the list before the message box opens; otherwise the polling thread
        // would be held up until the user closes it.
        TviewerMessageGuard guard(BDEmessages.Lock());
        BDEmessages.SaveToFile(DebugFile(folder, kind_));
    }
    DialogService().MessageDlg(Translate("Export durchgeführt."), TMsgDlgType::mtInformation,
                               TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

void TviewerBDEconnection::ImportMessages(const QString& folder) {
    // Polling ends first, so that no new messages mix with those from the file and no queued
    // report replaces the count set below. It stays off until it is started again, for example by
    // a click on the status light.
    Stop();
    {
        TviewerMessageGuard guard(BDEmessages.Lock());
        BDEmessages.ReadFromFile(DebugFile(folder, kind_), false, false);
    }
    ListChanged();
}

// --- Machine data -------------------------------------------------------------------------

TviewerMDEconnection::TviewerMDEconnection(TviewerData& data, const TConfig& config,
                                           TviewerPollThreadFactory& factory,
                                           TviewerShopFloorHost& host)
    : TviewerShopFloorConnection(TviewerShopFloorKind::mde, config, factory, host),
      MDEnavMessages(&data) {}

bool TviewerMDEconnection::SourceConfigured() const {
    return config_.MDEtype == TviewerMDEtype::mdeNavision;
}

QString TviewerMDEconnection::ServerName() const {
    return config_.navisionSQL->ServerName;
}

QString TviewerMDEconnection::FailureText() const {
    return FormatPlaceholders(
        Translate("Die MDE-Daten konnten nicht vom Server \"%s\" abgefragt werden. Bitte prüfen "
                  "Sie Server, Datenbank und Anmeldung unter Optionen › Anbindungen › Microsoft "
                  "Dynamics NAV › Anbindung."),
        {ServerName()});
}

void TviewerMDEconnection::Start() {
    // Needs the NAV type for both the machine data and the ERP system; otherwise it returns
    // without a log entry.
    if (!SourceConfigured() || config_.ERPtype != TviewerERPType::erpNavision)
        return;
    viewerLog().AddMessageInfo(
        FormatPlaceholders(Translate("Starte MDE-Abfrage von Server %s, Datenbank %s"),
                           {config_.navisionSQL->ServerName, config_.navisionSQL->DatabaseName}));
    StartThread(false);
}

void TviewerMDEconnection::ClearMessages() {
    EmptyList();
    state_.lastQuery = 0;
    ListChanged();
}

// The wait flag has no meaning for machine data and is ignored; Start passes false as well.
std::unique_ptr<TviewerPollThread>
TviewerMDEconnection::MakeThread(bool, TviewerShopFloorReportProc report) {
    return factory_.StartMDEThread(config_, state_.lastQuery, MDEnavMessages, std::move(report));
}

// New machine states are applied as they come, unless the planner wants to click for them.
// A report can arrive while a run or an export holds the plan (whenever the status window lets
// the event loop run): the states then wait, lit, and the first report after the work applies
// them.
void TviewerMDEconnection::OnReport(const TviewerShopFloorReport& report) {
    // Has to come first: ProcessData returns at once unless state_.ResultCount, which the report
    // sets here, is above zero.
    TviewerShopFloorConnection::OnReport(report);
    if (config_.navProcessImmediately && !report.isTerminated && SourceConfigured() &&
        !host_.PlanBusy())
        ProcessData();
}

// The calendars are read after the lock is released: the polling thread must not wait for a
// database round trip or a login box of the main thread.
void TviewerMDEconnection::ProcessData() {
    // With immediate processing this runs for reports without messages too; returning here spares
    // the host both calls. The count comes from the last report or ListChanged, so the lock is not
    // needed.
    if (state_.ResultCount <= 0)
        return;
    const TviewerWarningCap warnings(viewerLog(), QString());
    host_.BeforeMessagesApplied();
    // Declared outside the block because it is used after the lock is gone. It points to resources
    // of the data set, not to messages, so it stays valid when ProcessMessages empties the list.
    TviewerMDEapplyResult result;
    {
        TviewerMessageGuard guard(MDEnavMessages.Lock());
        result =
            MDEnavMessages.ProcessMessages(config_.navisionIDsep, config_.navReImportCalendarEntry);
    }
    // Puts the data light out before the calendars are read, which may take a while. The host is
    // told last, so that a repaint it makes can show the new calendar entries.
    ListChanged();
    ReImportCalendars(result.reImportCalendar);
    host_.AfterMDEapplied(result.needRepaintAfterProcess);
}

void TviewerMDEconnection::ReImportCalendars(const QList<TviewerDataRessource*>& resources) {
    for (TviewerDataRessource* resource : resources) {
        // The try stands inside the loop, so that a resource whose calendar cannot be read is
        // logged and the next ones still get their turn. The new machine state set before stays in
        // place.
        try {
            factory_.ReImportCalendarEntry(*MDEnavMessages.currData, config_, *resource);
        } catch (const EViewerError& error) {
            viewerLog().AddMessageFail(FormatPlaceholders(
                Translate("Die Kalenderposten der Ressource %s konnten nicht neu eingelesen "
                          "werden: %s"),
                {resource->originalID, error.Message()}));
        }
    }
}

void TviewerMDEconnection::EmptyList() {
    TviewerMessageGuard guard(MDEnavMessages.Lock());
    MDEnavMessages.Clear();
}

int TviewerMDEconnection::ListCount() const {
    TviewerMessageGuard guard(MDEnavMessages.Lock());
    return MDEnavMessages.Count();
}

void TviewerMDEconnection::ExportMessages(const QString& folder) {
    {
        // The lock lasts only for the writing. If SaveToFile raises, the guard frees the list on
        // the way out and the success message is not shown.
        TviewerMessageGuard guard(MDEnavMessages.Lock());
        MDEnavMessages.SaveToFile(DebugFile(folder, kind_));
    }
    DialogService().MessageDlg(Translate("Export durchgeführt."), TMsgDlgType::mtInformation,
                               TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

void TviewerMDEconnection::ImportMessages(const QString& folder) {
    // Without this a running thread could add its own messages to the imported ones, and its
    // report could apply them at once. Polling stays stopped even if the file is missing.
    Stop();
    {
        TviewerMessageGuard guard(MDEnavMessages.Lock());
        // Adds to the messages already in the list. With three collected and two read from the
        // file, ListChanged counts five, and they wait for ProcessData.
        MDEnavMessages.LoadFromFile(DebugFile(folder, kind_));
    }
    ListChanged();
}

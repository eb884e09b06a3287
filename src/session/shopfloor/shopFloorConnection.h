#pragma once
// The main window's side of the two shop-floor connections, without widgets: it owns the
// message list and the polling thread of operating data (BDE) or machine data (MDE), keeps the
// state the thread reported, decides the lights and hints, applies the messages to the plan,
// and carries the commands of the lights' menus. The threads come from a factory (the ERP
// layer's over SQL, or a test's); what is shown goes through a host.
//
// Reports of a thread are copies that reach the main thread as queued calls: the thread never
// waits for the main thread, so stopping it never deadlocks with a report, and a report of a
// thread that was stopped meanwhile is dropped.

#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"
#include "foundation/settings/configTypes.h"
#include "session/shopFloorWorker.h"
#include "session/shopfloor/bdeMessages.h"
#include "session/shopfloor/mdeMessages.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class TConfig;
class TviewerData;
class TviewerDataRessource;

// What a polling thread reports: its state, the messages waiting, the start of its last poll;
// whether it was asked to end, whether new messages should sound.
struct TviewerShopFloorReport {
    TviewerDBConnectState DBstate = TviewerDBConnectState::vdbOffline;
    QString ErrorText;
    int ResultCount = 0;
    TDateTime lastQuery = 0;
    bool isTerminated = false;
    bool newMessagesSound = false;
};

// Called in the polling thread.
using TviewerShopFloorReportProc = std::function<void(const TviewerShopFloorReport&)>;

// A started polling thread; freeing it terminates it and waits for its end.
class TviewerPollThread {
public:
    virtual ~TviewerPollThread() = default;
    // Whether the first poll has ended (or the database could not be opened); never waits.
    virtual bool FirstQueryDone() const = 0;
    // The start of its last poll, where a restart continues.
    virtual TDateTime LastQueryTime() const = 0;
};

// Makes and starts the polling threads by the settings, and reads a resource's calendar again
// when the machine data changed its blocking.
class TviewerPollThreadFactory {
public:
    virtual ~TviewerPollThreadFactory() = default;
    virtual std::unique_ptr<TviewerPollThread>
    StartBDEThread(const TConfig& config, TDateTime lastQuery, bool waitFirst,
                   TviewerBDEmessageList& messages, TviewerShopFloorReportProc report) = 0;
    virtual std::unique_ptr<TviewerPollThread>
    StartMDEThread(const TConfig& config, TDateTime lastQuery, TviewerMDEnavMessageList& messages,
                   TviewerShopFloorReportProc report) = 0;
    // The resource's calendar entries read again from NAV, its operations laid over them anew.
    // The company of the NAV statements is switched for the read and restored after it. Raises
    // EViewerError when NAV answers with an error. Main thread, no message lock held.
    virtual void ReImportCalendarEntry(TviewerData& data, const TConfig& config,
                                       TviewerDataRessource& resource) = 0;
};

enum class TviewerShopFloorKind { bde, mde };
enum class TviewerLightColor { buttonFace, yellow, green, red };

struct TviewerShopFloorLights {
    TviewerLightColor status = TviewerLightColor::buttonFace;
    TviewerLightColor data = TviewerLightColor::buttonFace;
    friend bool operator==(const TviewerShopFloorLights&,
                           const TviewerShopFloorLights&) VIEWER_DEFAULTED_COMPARISON;
};

// The lights for a state: the status yellow while starting, else green connected, red on an
// error, button face offline; the data light green with messages waiting.
TviewerShopFloorLights ShopFloorLights(bool starting, TviewerDBConnectState state, int count);
// Why a connection failed: the German sentence of what failed and what to set, and the driver's
// own text (empty when it gave none).
struct TviewerShopFloorFailure {
    QString sentence;
    QString driverText;
};
// The most of a driver's text that is shown: in the hint, the log, the status line and the
// question after an error. A driver may answer at any length.
inline constexpr int driverTextShownMax = 600;

// The hints of the two lights. After an error the status hint reads the failure's sentence,
// then the driver's text after "Fehlermeldung:".
QString ShopFloorDataHint(TviewerShopFloorKind kind, int count);
QString ShopFloorStatusHint(TviewerDBConnectState state, const QString& server, TDateTime lastQuery,
                            const TviewerShopFloorFailure& failure);

// What a click on the status light does: stop a connected thread, start one whose source is
// configured, or ask (after an error): "Ja" restarts, "Nein" stops.
enum class TviewerStatusClick { stop, start, ask };
TviewerStatusClick StatusClickAction(TviewerDBConnectState state, bool sourceConfigured);

// What the connection needs of the window.
class TviewerShopFloorHost {
public:
    virtual ~TviewerShopFloorHost() = default;
    virtual void ShowLights(TviewerShopFloorKind kind, TviewerShopFloorLights lights) = 0;
    // Messages are about to change the plan.
    virtual void BeforeMessagesApplied() {}
    // Operating data were applied: queues, customer sub-orders and the resource lines follow.
    virtual void AfterBDEapplied() = 0;
    // Machine data were applied; fullRedraw after a calendar changed.
    virtual void AfterMDEapplied(bool fullRedraw) = 0;
    // Whether a run, pass, load or export holds the plan: machine data that would apply
    // themselves then wait for a report after the work.
    virtual bool PlanBusy() const = 0;
    // Plays the sound for new operating data; empty when it plays, else why it cannot.
    virtual QString PlayNewMessageSound(TviewerBDEsound sound, const QString& soundFile) = 0;
    // The connection failed (its status light turned red): what failed and what to set, for
    // the planner to read without pointing at the light. The log has it already.
    virtual void ShowConnectionFailure(const QString& /*text*/) {}
};

// The common part of both connections.
class TviewerShopFloorConnection : public TviewerShopFloorWorker {
public:
    ~TviewerShopFloorConnection() override;

    bool Running() const override { return thread_ != nullptr; }
    void Stop() override;

    TviewerDBConnectState DBstate() const { return state_.DBstate; }
    const QString& ErrorText() const { return state_.ErrorText; }
    int ResultCount() const { return state_.ResultCount; }
    TDateTime LastQuery() const { return state_.lastQuery; }
    TviewerShopFloorLights Lights() const { return lights_; }
    // Whether a source of this kind is configured.
    virtual bool SourceConfigured() const = 0;
    // Applies the messages waiting.
    virtual void ProcessData() = 0;
    // The server polled, for the status hint.
    virtual QString ServerName() const = 0;
    // What failed and where the settings of the source are, without the driver's text.
    virtual QString FailureText() const = 0;
    // "BDE" or "MDE" in the texts.
    QString Kind() const;

    // The status light's hints and click.
    QString DataHint() const { return ShopFloorDataHint(kind_, state_.ResultCount); }
    QString StatusHint() const;
    // Asks through the dialog service when it must.
    void StatusClick();

    // The lights' menu: export and import of the debug file in folder, and deleting.
    virtual void ExportMessages(const QString& folder) = 0;
    virtual void ImportMessages(const QString& folder) = 0;
    // Asks first; true when the messages were deleted.
    bool DeleteMessages();

protected:
    TviewerShopFloorConnection(TviewerShopFloorKind kind, const TConfig& config,
                               TviewerPollThreadFactory& factory, TviewerShopFloorHost& host);

    // Starts the thread, after stopping a running one.
    void StartThread(bool waitFirst);
    virtual std::unique_ptr<TviewerPollThread> MakeThread(bool waitFirst,
                                                          TviewerShopFloorReportProc report) = 0;
    virtual void OnReport(const TviewerShopFloorReport& report);
    virtual void EmptyList() = 0;
    virtual int ListCount() const = 0;
    // The count and the data light after the list changed in the main thread.
    void ListChanged();
    void ShowLights();

    TviewerShopFloorKind kind_;
    const TConfig& config_;
    TviewerPollThreadFactory& factory_;
    TviewerShopFloorHost& host_;
    std::unique_ptr<TviewerPollThread> thread_;
    TviewerShopFloorReport state_;
    TviewerShopFloorLights lights_;
    bool starting_ = false; // started, and no report yet

private:
    // Says, when the status light turns red, what failed, with the driver's text as detail.
    void ReportFailure();

    QObject context_; // reports are queued to it, in the main thread
    int generation_ = 0;
};

// The operating-data connection: its poll thread and its messages (`BDEmessages`).
class TviewerBDEconnection final : public TviewerShopFloorConnection {
public:
    TviewerBDEconnection(TviewerData& data, const TConfig& config,
                         TviewerPollThreadFactory& factory, TviewerShopFloorHost& host,
                         TviewerProcDelFromAllocList removeFromAllocation);

    TviewerBDEmessageList& Messages() { return BDEmessages; }

    // After a load: with a configured source the thread starts; with BDEwaitFirstQuery the
    // load waits for the first poll (at most IVSmaxWaitFirst seconds, cancelled by the status
    // window's "Abbrechen") and applies it.
    void Start() override;
    void ClearMessages() override;
    bool SourceConfigured() const override;
    QString ServerName() const override;
    QString FailureText() const override;
    // Applies the received bookings to the plan; the host is told before and after.
    void ProcessData() override;
    void ExportMessages(const QString& folder) override;
    void ImportMessages(const QString& folder) override;
    void StartBDEThread(bool waitFirst) { StartThread(waitFirst); }
    // The information that no link is set up, for a planner who asks for bookings.
    void ShowNoLinkSetUp() const;

private:
    std::unique_ptr<TviewerPollThread> MakeThread(bool waitFirst,
                                                  TviewerShopFloorReportProc report) override;
    void OnReport(const TviewerShopFloorReport& report) override;
    void EmptyList() override;
    int ListCount() const override;
    // True when the first poll came before the time ran out or the planner cancelled.
    bool AwaitFirstQuery();
    // The sound failed once: this connection stays silent, and the log says why.
    bool soundBroken_ = false;
    TviewerBDEmessageList BDEmessages;
};

// The machine-data connection: its poll thread and its messages (`MDEnavMessages`).
class TviewerMDEconnection final : public TviewerShopFloorConnection {
public:
    TviewerMDEconnection(TviewerData& data, const TConfig& config,
                         TviewerPollThreadFactory& factory, TviewerShopFloorHost& host);

    TviewerMDEnavMessageList& Messages() { return MDEnavMessages; }

    // After a load with machine data from NAV.
    void Start() override;
    void ClearMessages() override;
    bool SourceConfigured() const override;
    QString ServerName() const override;
    QString FailureText() const override;
    // Applies the received messages to the plan, the host told before and after, and reads the
    // calendar entries of the resources that ask for it again; nothing without results.
    void ProcessData() override;
    void ExportMessages(const QString& folder) override;
    void ImportMessages(const QString& folder) override;

private:
    std::unique_ptr<TviewerPollThread> MakeThread(bool waitFirst,
                                                  TviewerShopFloorReportProc report) override;
    void OnReport(const TviewerShopFloorReport& report) override;
    void EmptyList() override;
    int ListCount() const override;
    // Reads the calendars of the resources whose blocking changed; a failure is logged and the
    // other resources still get theirs.
    void ReImportCalendars(const QList<TviewerDataRessource*>& resources);
    TviewerMDEnavMessageList MDEnavMessages;
};

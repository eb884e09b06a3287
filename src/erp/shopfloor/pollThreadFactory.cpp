/*
 * Turns the settings into running poll threads. Each start method fills a TviewerPollConfig, asks
 * for the login where a database is read, and passes the concrete thread to Started, which wraps
 * it in a handle that runs it until the handle is freed. A login that was not given does not
 * prevent the start: its error text travels in the configuration. The threads keep pointers or
 * references to the connector, the clock and the message lists, so these must outlive the handles.
 */
#include "erp/shopfloor/pollThreadFactory.h"

#include "erp/nav/import/navHeadsAndCalendar.h"
#include "erp/shopfloor/bdeThreads.h"
#include "erp/shopfloor/mdeThread.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

namespace {

// A started thread; freeing it ends the thread.
class TPollThreadHandle final : public TviewerPollThread {
public:
    TPollThreadHandle(std::unique_ptr<TviewerThreadBase> thread, TviewerThreadEvent* firstQuery)
        : thread_(std::move(thread)), firstQuery_(firstQuery) {
        // Started here and not while the thread object is being built, so its overrides are in
        // place before it runs.
        thread_->start();
    }
    ~TPollThreadHandle() override {
        // The order matters: wait blocks the caller until the thread has ended, which it does only
        // once asked to, and only then may thread_ be freed.
        thread_->Terminate();
        thread_->wait();
    }
    // Without an event, as for the machine data thread, the answer stays false.
    bool FirstQueryDone() const override { return firstQuery_ && firstQuery_->IsSet(); }
    TDateTime LastQueryTime() const override { return thread_->LastQueryTime(); }

private:
    std::unique_ptr<TviewerThreadBase> thread_;
    // Not owned: points into the object that thread_ holds, or is null.
    TviewerThreadEvent* firstQuery_;
};

// Takes the concrete thread type because the event exists only in threads derived from
// TviewerThreadBDEbase. Its address is read before the move and stays valid, since moving the
// unique_ptr does not move the thread.
template <class Thread> std::unique_ptr<TviewerPollThread> Started(std::unique_ptr<Thread> thread) {
    TviewerThreadEvent* firstQuery = nullptr;
    if constexpr (std::is_base_of_v<TviewerThreadBDEbase, Thread>)
        firstQuery = &thread->EventFirstQuery;
    return std::make_unique<TPollThreadHandle>(std::move(thread), firstQuery);
}

QString StatementText(const TviewerSQL& statement) {
    QStringList lines;
    statement.ReplaceExport(lines);
    return lines.join(u'\n');
}

} // namespace

std::unique_ptr<TviewerPollThread>
TviewerSqlPollThreadFactory::StartBDEThread(const TConfig& config, TDateTime lastQuery,
                                            bool waitFirst, TviewerBDEmessageList& messages,
                                            TviewerShopFloorReportProc report) {
    TviewerPollConfig poll;
    poll.intervalSeconds = config.BDEinterval;
    poll.connector = &connector_;
    poll.clock = clock_;
    const bool sound = config.BDEsound != TviewerBDEsound::vbsNone;
    // Must run before poll is moved into the thread. When no login results, only the error text is
    // set and the start goes on.
    auto login = [&](const TviewerMSSQLs& set) {
        poll.login = MSSQLlogin(set, loginPrompt_);
        if (!poll.login)
            poll.loginError = MSSQLloginCancelledText(set.ServerName);
    };
    // The statement set belonging to the chosen type is dereferenced unchecked, so it must be
    // present in the configuration.
    switch (config.BDEtype) {
    case TviewerBDEtype::bdeIVS:
        login(*config.IVSSQL);
        poll.SQLstatement = StatementText(config.IVSSQL->BDEview);
        poll.maxPrevDays = config.IVSSQL->maxPrevDays;
        return Started(std::make_unique<TviewerThreadBDE>(std::move(poll), lastQuery, waitFirst,
                                                          messages, std::move(report), sound));
    case TviewerBDEtype::bdeDigizeit:
        login(*config.DigiZeitSQL);
        poll.SQLstatement = StatementText(config.DigiZeitSQL->BDEquery);
        poll.maxPrevDays = config.DigiZeitSQL->maxPrevDays;
        return Started(std::make_unique<TviewerThreadBDEDigizeit>(
            std::move(poll), lastQuery, waitFirst, messages, std::move(report), sound,
            config.navisionIDsep, config.DigiZeitSQL->orderSep));
    // Every other type reads the text file, which needs neither login nor statement.
    default:
        poll.maxPrevDays = 1000;
        return Started(std::make_unique<TviewerThreadBDEText>(
            std::move(poll), lastQuery, waitFirst, messages, std::move(report), sound,
            TviewerBDEtextConfig{.filename = PathFromExeFolder(config.BDEtextFilename),
                                 .lockfile = config.BDEtextLockFile.isEmpty()
                                                 ? QString()
                                                 : PathFromExeFolder(config.BDEtextLockFile),
                                 .deleteFile = config.BDEtextDeleteFile,
                                 .useANSI = config.BDEtextUseANSI,
                                 .repeatFail = config.BDEtextRepeatFail}));
    }
}

std::unique_ptr<TviewerPollThread>
TviewerSqlPollThreadFactory::StartMDEThread(const TConfig& config, TDateTime lastQuery,
                                            TviewerMDEnavMessageList& messages,
                                            TviewerShopFloorReportProc report) {
    const TviewerNavisionSQLs& set = *config.navisionSQL;
    TviewerPollConfig poll{.login = MSSQLlogin(set, loginPrompt_),
                           .loginError = {},
                           .SQLstatement = StatementText(set.MachStateChange),
                           .maxPrevDays = config.navMaxDays,
                           .intervalSeconds = config.navInterval,
                           .connector = &connector_,
                           .clock = clock_};
    // Filled in afterwards because it depends on the login that the initializer has just obtained.
    if (!poll.login)
        poll.loginError = MSSQLloginCancelledText(set.ServerName);
    return Started(std::make_unique<TviewerThreadMDEnav>(std::move(poll), lastQuery, messages,
                                                         std::move(report)));
}

void TviewerSqlPollThreadFactory::ReImportCalendarEntry(TviewerData& data, const TConfig& config,
                                                        TviewerDataRessource& resource) {
    ::ReImportCalendarEntry(data, config, {connector_, loginPrompt_}, resource);
}

// The NAV load against a database that stops sending in the middle of a result: the test's
// PostgreSQL server behind a proxy that stalls, every statement answered with a large result.
// An unattended load ends when its time is up, the window's load when the planner cancels;
// either way the load fails with its reason and leaves no plan.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "erp/postgresOdbc.h"
#include "erp/sql/mssqlConnection.h"
#include "erp/sqlERPDatabasePaths.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "session/headlessHost.h"
#include "session/mainObjects.h"
#include "session/session.h"
#include "support/sessionFixture.h"
#include "support/stallingProxy.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A large answer to whatever is asked: the stall falls in the middle of it.
class LargeAnswers final : public TSqlConnection {
public:
    explicit LargeAnswers(std::unique_ptr<TSqlConnection> server) : server_(std::move(server)) {}
    std::unique_ptr<TSqlRows> Query(const QString&, const TSqlParams&) override {
        return server_->Query("SELECT g, repeat('x', 200) FROM generate_series(1, 50000) AS g", {});
    }
    void Execute(const QString& sql, const TSqlParams& params) override {
        server_->Execute(sql, params);
    }
    void ExecuteBatch(const QString& sql, std::span<const TSqlParams> rows) override {
        server_->ExecuteBatch(sql, rows);
    }
    void BeginTransaction() override { server_->BeginTransaction(); }
    void Commit() override { server_->Commit(); }
    void Rollback() override { server_->Rollback(); }

private:
    std::unique_ptr<TSqlConnection> server_;
};

// Connects to the test server through the proxy under the job's wait rules; the answers stall
// once the login is through.
class StallingConnector final : public TSqlConnector {
public:
    std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin&) override {
        TAbasSqlLogin login = ScratchServer()->Login();
        login.port = proxy.Port();
        auto connection = std::make_unique<TOdbcConnection>(
            PostgresConnectionString(login), TOdbcTimeouts{.loginSeconds = 5, .querySeconds = 1},
            WaitRules());
        proxy.StallAfter(64 * 1024);
        return std::make_unique<LargeAnswers>(std::move(connection));
    }
    StallingProxy proxy{ScratchServer()->Port()};
};

class NavStall : public testing::Test {
protected:
    // unattended: a batch run's paths, which nobody can cancel.
    void Bind(bool unattended) {
        ASSERT_TRUE(ScratchServer());
        TviewerNavisionSQLs& set = *config().navisionSQL;
        set.ServerName = "nav-zentrale";
        set.DatabaseName = "NAV";
        set.MandantName = "Zentrale";
        set.authType = TviewerAuthType::vatSavePw;
        config().SQLbatchMaxImportSeconds = 2;
        LoadPostgresOdbcDriver();
        auto connector = std::make_unique<StallingConnector>();
        proxy = &connector->proxy;
        session.objects().BindERPDatabasePaths(std::make_unique<TviewerSqlERPDatabasePaths>(
            std::make_unique<TviewerDeclinedLoginPrompt>(), std::move(connector),
            std::make_unique<TNavUnavailableQueueSystem>(), unattended));
    }

    TviewerLoadOutcome LoadLive() {
        TviewerOpenDataSetArgs args;
        args.importType = TviewerImportType::vitNavision;
        args.fileName = "-";
        args.silent = true;
        return session.OpenDataSet(args);
    }

    TConfig& config() { return session.objects().mutableConfig(); }

    TestProgramFolder program;
    TviewerHeadlessHost host;
    TviewerSession session{program.SettingsFile(), host, nullptr};
    StallingProxy* proxy = nullptr;
};

} // namespace

TEST_F(NavStall, AnUnattendedLoadEndsWhenItsTimeIsUpAndLeavesNoPlan) {
    Bind(true);
    EXPECT_EQ(LoadLive(), TviewerLoadOutcome::failed);
    EXPECT_TRUE(session.LastLoadFailure().contains(
        "Der Import aus der Datenbank hat länger als 2 Sekunden gedauert."))
        << session.LastLoadFailure().toStdString();
    EXPECT_GT(proxy->HeldBack(), 0) << "the answer stopped midway";
    EXPECT_EQ(session.objects().data().Arbeitsgaenge->Count(), 0);
}

TEST_F(NavStall, ThePlannerCancelsTheWindowsWaitForTheDatabase) {
    Bind(false);
    // The cancel button, pressed once the answer has stopped.
    TviewerCancelToken cancel;
    const TviewerCancelBinding button(viewerLog(), cancel);
    std::atomic<bool> done = false;
    std::thread planner([&] {
        while (!done && proxy->HeldBack() == 0)
            QThread::msleep(20);
        cancel.Cancel();
    });
    const TviewerLoadOutcome outcome = LoadLive();
    done = true;
    planner.join();
    EXPECT_EQ(outcome, TviewerLoadOutcome::failed);
    EXPECT_TRUE(session.LastLoadFailure().contains(
        "Das Warten auf den Datenbank-Server wurde abgebrochen."))
        << session.LastLoadFailure().toStdString();
    EXPECT_EQ(session.objects().data().Arbeitsgaenge->Count(), 0);
}

// The main window's connection with a real polling thread: the text source reads a drop file,
// the report reaches the main thread, the bookings are applied, and stopping the thread while
// its last report is still on its way neither waits forever nor lets that report through.
#include "data/operation/dataOperation.h"
#include "erp/shopfloor/pollThreadFactory.h"
#include "session/start/login.h"
#include "support/planBuilder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LightsOnly final : public TviewerShopFloorHost {
public:
    void ShowLights(TviewerShopFloorKind, TviewerShopFloorLights shown) override { lights = shown; }
    void AfterBDEapplied() override { ++applied; }
    void AfterMDEapplied(bool) override {}
    bool PlanBusy() const override { return false; }
    QString PlayNewMessageSound(TviewerBDEsound, const QString&) override { return {}; }

    TviewerShopFloorLights lights;
    int applied = 0;
};

// Hands on the main thread's events until the condition holds; the bound only keeps a broken
// thread from hanging the test program.
template <class Condition> bool DeliverUntil(Condition condition) {
    const QDeadlineTimer bound(30000);
    while (!condition() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return condition();
}

TEST(ShopFloorThreadStop, ADropFileIsAppliedAndStoppingNeverWaitsOnAReport) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {&m1});
    ag10.offeneMenge = 10;
    ag10.t_e = 0.1;
    QTemporaryDir folder;
    TConfig& config = plan.settings.config;
    config.BDEtype = TviewerBDEtype::bdeText;
    config.BDEwaitFirstQuery = false;
    config.BDEtextFilename = folder.filePath("BDEmessages.txt");
    {
        QFile file(config.BDEtextFilename);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("A1-10#M1#20251209063000#7#Ute#0#0#B#k1\r\n");
    }
    TOdbcConnector connector;
    TviewerDeclinedLoginPrompt prompt;
    TviewerSqlPollThreadFactory threads(connector, prompt);
    LightsOnly host;
    TviewerBDEconnection connection(plan.data, config, threads, host, nullptr);

    connection.Start();
    EXPECT_EQ(host.lights.status, TviewerLightColor::yellow);
    ASSERT_TRUE(DeliverUntil([&] { return connection.ResultCount() == 1; }));
    EXPECT_EQ(host.lights,
              (TviewerShopFloorLights{TviewerLightColor::green, TviewerLightColor::green}));
    EXPECT_FALSE(QFile::exists(config.BDEtextFilename));
    connection.ProcessData();
    EXPECT_EQ(ag10.TimingExtras().Angestempelt, TimestampToDateTime("20251209063000"));
    EXPECT_EQ(host.applied, 1);

    // The thread waits out its interval; its last act on stopping is a report.
    connection.Stop();
    EXPECT_FALSE(connection.Running());
    EXPECT_EQ(host.lights.status, TviewerLightColor::buttonFace);
    QCoreApplication::processEvents();
    EXPECT_EQ(connection.DBstate(), TviewerDBConnectState::vdbOffline);
    EXPECT_GT(connection.LastQuery(), 0);
}

} // namespace

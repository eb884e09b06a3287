// A hidden batch run polls the shop floor as a run with a window does: the thread starts with
// the load, the bookings of its first poll are applied before the run simulates and exports,
// and it stops at the end of the run while the plan is still there.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "foundation/dialogService.h"
#include "foundation/settings/config.h"
#include "foundation/user.h"
#include "session/erpDatabasePaths.h"
#include "session/shopfloor/shopFloorConnection.h"
#include "session/start/batchRun.h"
#include "support/erpPathsStub.h"
#include "support/sessionFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString finished = QStringLiteral("(1,4,2)");

// Notes at its stop whether the finished operation had left the plan.
class FirstPollThread final : public TviewerPollThread {
public:
    explicit FirstPollThread(QStringList& journal) : journal_(journal) {}
    ~FirstPollThread() override {
        journal_ << (viewerData->Arbeitsgaenge->GetItemByOrigID(finished) ? "stop, still planned"
                                                                          : "stop, finished");
    }
    bool FirstQueryDone() const override { return true; }
    TDateTime LastQueryTime() const override { return 0; }

private:
    QStringList& journal_;
};

// Its operating-data thread's first poll finds one booking: the operation is finished.
class BookingPaths final : public TviewerNoERPDatabasePaths, public TviewerPollThreadFactory {
public:
    explicit BookingPaths(QStringList& journal) : journal(journal) {}
    TviewerPollThreadFactory* PollThreads() override { return this; }

    std::unique_ptr<TviewerPollThread> StartBDEThread(const TConfig&, TDateTime, bool waitFirst,
                                                      TviewerBDEmessageList& messages,
                                                      TviewerShopFloorReportProc) override {
        journal << QStringLiteral("start, wait %1").arg(waitFirst);
        auto message = std::make_unique<TviewerBDEmessage>();
        message->AGoriginalID = finished;
        message->BookingDate = 45719.25;
        message->Flags = BDEflagsFromText(u"F");
        TviewerMessageGuard guard(messages.Lock());
        messages.Add(std::move(message));
        return std::make_unique<FirstPollThread>(journal);
    }
    std::unique_ptr<TviewerPollThread> StartMDEThread(const TConfig&, TDateTime,
                                                      TviewerMDEnavMessageList&,
                                                      TviewerShopFloorReportProc) override {
        journal << "start MDE";
        return nullptr;
    }
    void ReImportCalendarEntry(TviewerData&, const TConfig&, TviewerDataRessource&) override {}

    QStringList& journal; // outlives the run, which frees the paths
};

TEST(BatchShopFloor, TheFirstPollIsAppliedBeforeTheExportAndTheThreadStopsWithTheRun) {
    TestProgramFolder program;
    TempFolder planFolder;
    TempFolder exportFolder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(VIEWER_USERS_FILE),
                            program.folder.FilePath(QStringLiteral("vorlixUsers.qmf"))));
    TConfig settings;
    settings.exportDirMode = 1;
    settings.exportDirName = exportFolder.Path();
    settings.BDEtype = TviewerBDEtype::bdeText;
    settings.SaveToFileAs(program.SettingsFile());
    IDialogService* dialogs = SetDialogService(nullptr);
    const TviewerUser* user = viewerCurrentUser;
    QStringList journal;

    const int exitCode =
        RunHiddenBatch({QStringLiteral("/simonly"), QStringLiteral("/login=planer"),
                        QStringLiteral("/password=vorlix"), CopySamplePlan(planFolder)},
                       std::make_unique<BookingPaths>(journal));

    SetDialogService(dialogs);
    viewerCurrentUser = user; // the run's user is gone with the run
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(QDir(exportFolder.Path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(journal, (QStringList{"start, wait 1", "stop, finished"}));
}

} // namespace

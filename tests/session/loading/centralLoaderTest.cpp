#include "session/loading/centralLoader.h"

#include "data/data.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "session/mainObjects.h"
#include "sim/sim.h"
#include "support/erpPathsStub.h"
#include "support/exchange/leitstandSet.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Records the loader's calls to the main window in the workers' journal.
class RecordingLoaderHost final : public TviewerLoaderHost {
public:
    // Keeps a reference to the fixture's journal, which the workers share, and not a list of its
    // own; otherwise the order between workers and views would be lost.
    explicit RecordingLoaderHost(QStringList& journal) : journal_(journal) {}

    void ClearCharts() override { journal_ << "clear charts"; }
    // Notes the number of operations at the moment of the call. The entry therefore shows whether
    // the import had already filled or emptied the plan when the views were rebuilt.
    void RebuildViews(TviewerViewRebuild how) override {
        journal_ << QStringLiteral("rebuild views %1 operations, keep %2")
                        .arg(viewerData->Arbeitsgaenge->Count())
                        .arg(how.keepPositions);
    }
    void ApplyFilter() override { journal_ << "apply filter"; }
    // Kept apart from the journal, as only the text that stands at the end matters.
    void SetStatusText(const QString& text) override { status = text; }
    void SetCaption(const QString& text) override { caption = text; }

    QString status;
    QString caption;

private:
    QStringList& journal_;
};

class CentralLoader : public testing::Test {
protected:
    CentralLoader() {
        objects.BindWorkers(std::make_unique<RecordingWorker>("BDE", journal),
                            std::make_unique<RecordingWorker>("MDE", journal));
        // Drops whatever binding the workers has written, so that the tests see entries from loads
        // alone.
        journal.clear();
    }

    TviewerOpenDataSetArgs Args(const QString& file,
                                TviewerImportType type = TviewerImportType::vitStandard30) {
        TviewerOpenDataSetArgs args;
        args.fileName = file;
        args.importType = type;
        // Keeps the status window closed. The error dialog of a failed load appears all the same,
        // which is why the failing tests queue an answer.
        args.silent = true;
        return args;
    }

    TestProgramFolder program;
    TempFolder planFolder;
    // Declared before the objects and the host, which write to it, so it is still there while they
    // are destroyed.
    QStringList journal;
    TviewerMainObjects objects{program.SettingsFile()};
    RecordingLoaderHost host{journal};
    TviewerCentralLoader loader{objects, host};
};
} // namespace

// The status window opens first, so that it lists the workers' stop with the load's lines.
TEST_F(CentralLoader, ALoadStopsWorkersBeforeTheImportAndRestartsThemAfterTheViews) {
    // The previous plan is still loaded when the workers stop.
    ASSERT_EQ(loader.OpenDataSet(Args(CopySamplePlan(planFolder))), TviewerLoadOutcome::loaded);
    const int operations = objects.data().Arbeitsgaenge->Count();
    ASSERT_GT(operations, 0);
    // The first load only provides a plan to replace; its entries must not mix with those of the
    // second.
    journal.clear();
    // The connections have no context object that would end them, and the lambdas capture the
    // fixture. They must be cut before the test ends, or a later load would write to a destroyed
    // journal.
    const QMetaObject::Connection shown = QObject::connect(
        &viewerLog(), &Tviewer_log::jobStarted, [this] { journal << "status window shown"; });
    const QMetaObject::Connection hidden = QObject::connect(
        &viewerLog(), &Tviewer_log::jobEnded, [this] { journal << "status window hidden"; });
    TviewerOpenDataSetArgs shownLoad = Args(CopySamplePlan(planFolder));
    shownLoad.silent = false;

    ASSERT_EQ(loader.OpenDataSet(shownLoad), TviewerLoadOutcome::loaded);

    QObject::disconnect(shown);
    QObject::disconnect(hidden);
    const QString before = QString::number(operations);
    // The workers stop and clear one after the other before the charts are cleared. They start
    // again only after the views are rebuilt and the status window is gone, and the filter comes
    // last. Both loads read the same sample, so the old and the new count are equal.
    EXPECT_EQ(journal,
              QStringList({"status window shown", "BDE stop " + before, "BDE clear " + before,
                           "MDE stop " + before, "MDE clear " + before, "clear charts",
                           QStringLiteral("rebuild views %1 operations, keep 0").arg(operations),
                           "status window hidden", "BDE start", "MDE start", "apply filter"}));
    EXPECT_EQ(host.status, LoadedStatusText(operations, objects.data().Auftraege->Count(),
                                            objects.data().Ressourcen->Count()));
    EXPECT_TRUE(host.status.startsWith("Daten gelesen. " + before + " Arbeitsgänge in "));
}

// Only the views read the resources' lanes: a load for a run without views leaves them empty.
TEST_F(CentralLoader, LanesAreComputedOnlyWhenTheLoadAsksForThem) {
    // Counts the resources with at least one lane, so zero means that no resource has any.
    const auto resourcesWithLanes = [this] {
        int count = 0;
        for (const TviewerDataRessource* resource : *objects.data().Ressourcen)
            count += resource->ParallelAGs.Count() > 0 ? 1 : 0;
        return count;
    };
    TviewerOpenDataSetArgs args = Args(CopySamplePlan(planFolder));
    // Lanes and views are separate choices: without views the lanes are still computed unless
    // computeLanes is switched off too.
    args.buildViews = false;
    ASSERT_EQ(loader.OpenDataSet(args), TviewerLoadOutcome::loaded);
    const int operations = objects.data().Arbeitsgaenge->Count();
    EXPECT_GT(resourcesWithLanes(), 0);

    // The second load must also get rid of the lanes of the first, not merely skip computing new
    // ones.
    args.computeLanes = false;
    ASSERT_EQ(loader.OpenDataSet(args), TviewerLoadOutcome::loaded);
    EXPECT_EQ(objects.data().Arbeitsgaenge->Count(), operations);
    EXPECT_EQ(resourcesWithLanes(), 0);
}

TEST_F(CentralLoader, AFailedLoadEmptiesTheDataShowsTheErrorAndStartsNoWorker) {
    ASSERT_EQ(loader.OpenDataSet(Args(CopySamplePlan(planFolder))), TviewerLoadOutcome::loaded);
    journal.clear();
    // A marker that the load has to remove: an empty status afterwards shows that it was cleared
    // and not just left alone.
    host.status = "before";

    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // The name follows the pattern of a plan file, but no such file was written to the folder.
    EXPECT_EQ(loader.OpenDataSet(Args(planFolder.FilePath("AGDATEN.20990101000000"))),
              TviewerLoadOutcome::failed);

    EXPECT_EQ(objects.data().Arbeitsgaenge->Count(), 0);
    EXPECT_EQ(objects.data().Ressourcen->Count(), 0);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(
        "Beim Daten-Import ist ein Fehler aufgetreten.\n\r\n\rFehlermeldung: "));
    // The views are rebuilt even after a failure, with no operations, so that nothing on screen
    // refers to the plan that was thrown away.
    EXPECT_TRUE(journal.contains("rebuild views 0 operations, keep 0"));
    EXPECT_FALSE(journal.contains("BDE start"));
    EXPECT_FALSE(journal.contains("MDE start"));
    EXPECT_EQ(host.status, QString());
}

TEST_F(CentralLoader, ACancelledLoadLeavesAnEmptyPlanAndSaysSo) {
    // The planner presses the status window's cancel button as soon as it is offered.
    const QMetaObject::Connection press =
        QObject::connect(&viewerLog(), &Tviewer_log::lineAdded, [] {
            // The signal comes with every log line, while cancelling is possible only at times, so
            // the button is pressed only when procCancel allows it.
            if (viewerLog().procCancel())
                viewerLog().ButtonCancelClick();
        });
    const TviewerLoadOutcome outcome = loader.OpenDataSet(Args(CopySamplePlan(planFolder)));
    // The log is shared beyond this test, so a connection left in place would cancel later loads
    // as well.
    QObject::disconnect(press);

    EXPECT_EQ(outcome, TviewerLoadOutcome::cancelled);
    EXPECT_EQ(objects.data().Arbeitsgaenge->Count(), 0);
    EXPECT_EQ(host.status, "Der Import wurde durch den Benutzer abgebrochen...");
    EXPECT_TRUE(journal.contains("rebuild views 0 operations, keep 0"));
    EXPECT_FALSE(journal.contains("BDE start"));
}

// The planner's simulation and filter go with the plan they were made on: a load cancelled
// before it touched the plan (the login to IVS) keeps them; a failed load empties the plan and
// its simulation and keeps the filter for the next plan; a new plan clears both.
TEST_F(CentralLoader, TheSimulationAndTheFilterGoOnlyWithTheirPlan) {
    // With these paths bound, the IVS load ends as cancelled. Where none are bound, the same
    // import type fails with a message, as the test of the import kinds shows.
    objects.BindERPDatabasePaths(std::make_unique<TviewerNoERPDatabasePaths>());
    ASSERT_EQ(loader.OpenDataSet(Args(CopySamplePlan(planFolder))), TviewerLoadOutcome::loaded);
    const int operations = objects.data().Arbeitsgaenge->Count();
    TviewerFilter& filter = objects.filter();
    // Builds a simulation and sets a quick filter on the current plan. The assertions make sure
    // that both hold something, since a later check for zero would otherwise prove nothing. A
    // failed one leaves only this lambda, not the test.
    const auto planState = [&] {
        objects.viewerSim().BuildModel();
        filter.SetQuickFilter(QStringLiteral("A"), objects.config());
        ASSERT_GT(objects.viewerSim().AGs.Count(), 0);
        // The filter may put its elements into either list, so the sum is checked.
        ASSERT_GT(filter.filterElemsOrder.Count() + filter.filterElemsAG.Count(), 0);
    };
    planState();
    const int simulated = objects.viewerSim().AGs.Count();

    EXPECT_EQ(loader.OpenDataSet(Args(QString(), TviewerImportType::vitIVS)),
              TviewerLoadOutcome::cancelled);
    // Operations, simulation and filter are compared with the state before: this cancel must come
    // before the old plan is emptied, unlike one during the import.
    EXPECT_EQ(objects.data().Arbeitsgaenge->Count(), operations);
    EXPECT_EQ(objects.viewerSim().AGs.Count(), simulated);
    EXPECT_TRUE(filter.active);

    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_EQ(loader.OpenDataSet(Args(planFolder.FilePath("AGDATEN.20990101000000"))),
              TviewerLoadOutcome::failed);
    EXPECT_EQ(objects.viewerSim().AGs.Count(), 0);
    EXPECT_TRUE(filter.active);

    // The failed load left no plan, so one is loaded and given a simulation and a filter again.
    // Only then can the next load show that it clears both.
    ASSERT_EQ(loader.OpenDataSet(Args(CopySamplePlan(planFolder))), TviewerLoadOutcome::loaded);
    planState();
    ASSERT_EQ(loader.OpenDataSet(Args(CopySamplePlan(planFolder))), TviewerLoadOutcome::loaded);
    EXPECT_EQ(objects.viewerSim().AGs.Count(), 0);
    EXPECT_FALSE(filter.active);
    EXPECT_EQ(filter.filterElemsOrder.Count() + filter.filterElemsAG.Count(), 0);
}

TEST_F(CentralLoader, EveryImportKindGoesThroughTheLoaderAndMissingOnesFail) {
    struct Case {
        TviewerImportType type;
        QString file;
        QString reason;
    };
    // Each reason is only the beginning of the expected message, and an empty one accepts whatever
    // text follows. The file checks run from the outside in: a name without a time stamp is
    // refused by the rule before any file is looked for, and a missing folder is reported instead
    // of the missing file in it.
    const Case cases[] = {
        {TviewerImportType::vitLeitstand, "leitstand.txt",
         "Der Dateiname entspricht nicht der erwarteten Regel."},
        {TviewerImportType::vitLeitstand, planFolder.FilePath("leitstand.20130301120000.txt"),
         "Die Datei " + planFolder.FilePath("leitstand.20130301120000.txt") +
             " wurde nicht gefunden."},
        {TviewerImportType::vitStandard30, planFolder.FilePath("AGDATEN.20250303060000"),
         "Die Datei " + planFolder.FilePath("AGDATEN.20250303060000") + " wurde nicht gefunden."},
        {TviewerImportType::vitStandard30, planFolder.FilePath("fehlt/AGDATEN.20250303060000"),
         "Das Verzeichnis " + planFolder.FilePath("fehlt") + " wurde nicht gefunden."},
        {TviewerImportType::vitNavision, "", "Der Import über Dynamics NAV"},
        {TviewerImportType::vitNavisionJobOnly, "", "Der Import über Dynamics NAV"},
        // No paths to the ERP databases are bound here.
        {TviewerImportType::vitIVS, "",
         "Der Import über IVS ist in dieser Version nicht verfügbar."},
        {TviewerImportType::vitAbasEDP, "", ""},
        {TviewerImportType::vitAbasSQL, "", ""},
    };
    for (const Case& c : cases) {
        // New dialogs for each case, so the count of one below belongs to this case alone.
        ScriptedDialogs dialogs;
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        EXPECT_EQ(loader.OpenDataSet(Args(c.file, c.type)), TviewerLoadOutcome::failed);
        // The format is remembered even though the load failed, so it names the last attempt and
        // not the last success.
        EXPECT_EQ(loader.latestImportFormat(), c.type);
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_TRUE(dialogs.Questions()[0].text.contains("Fehlermeldung: " + c.reason))
            << dialogs.Questions()[0].text.toStdString();
    }
}

TEST_F(CentralLoader, AControlStationSetLoadsWithItsCompanionFiles) {
    ASSERT_EQ(
        loader.OpenDataSet(Args(CopyLeitstandSet(planFolder), TviewerImportType::vitLeitstand)),
        TviewerLoadOutcome::loaded);
    const TviewerData& data = objects.data();
    EXPECT_EQ(data.dataTimestamp, leitstandTimestamp);
    // The arguments are operations, orders and resources, in this order.
    EXPECT_EQ(host.status, LoadedStatusText(4, 2, 3));
    EXPECT_TRUE(journal.contains("rebuild views 4 operations, keep 0"));
}

TEST(ControlStationFileNames, TheCompanionsCarryTheMainFilesTimeStampInImportOrder) {
    TConfig config;
    // Without a time stamp in the main name no companion can be named, so the list is empty and
    // does not even hold the main file.
    EXPECT_TRUE(ControlStationFileNames("/d/leitstand.txt", config).isEmpty());
    // The main file comes first. The companions take its folder and stamp but not its extension
    // .txt.
    EXPECT_EQ(ControlStationFileNames("/d/leitstand.20130301120000.txt", config),
              QStringList({"/d/leitstand.20130301120000.txt", "/d/RSTDATEN.20130301120000",
                           "/d/AUFTRBEZ.20130301120000", "/d/RZDATEN.20130301120000",
                           "/d/ZPDATEN.20130301120000", "/d/BKDATEN.20130301120000"}));
}

TEST(DataFileDate, TheNamesTimeStampWinsAndAnotherSecondPartKeepsTheFileDate) {
    TempFolder folder;
    const QString plain = folder.WriteFile("plan.txt", "x");
    const TDateTime modified = DataFileDate(plain);
    // The second part of plan.txt is no time stamp, so the date comes from the file itself. It was
    // written just now, so the test can only compare it with a date long past.
    EXPECT_GT(modified, TimestampToDateTime("20200101000000"));
    // This file was never written: a stamp in the name is enough, and the .DIS after it does no
    // harm.
    EXPECT_EQ(DataFileDate(folder.FilePath("AGDATEN.20130301120000.DIS")),
              TimestampToDateTime("20130301120000"));
    // With neither a stamp nor a file the date is 0, which callers have to treat as unknown.
    EXPECT_EQ(DataFileDate(folder.FilePath("missing")), 0);
}

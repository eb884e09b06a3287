// The allocation table window offscreen: pages, the filter typed in, the frozen zone spun, the
// export button, and closing.
#include "data/data.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "support/calendarWeek.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"
#include "ui/allocation/allocTableWindow.h"
#include "ui/opList/listAGsFrame.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Answers the window from plain fields, so a test picks the export file by setting exportFile
// before it clicks.
class FakeTableHost : public TviewerAllocTableHost {
public:
    QString AskExportFileName() override { return exportFile; }
    void StartSimulation() override { ++runs; }
    bool GlobalFilterActive() const override { return false; }
    QString exportFile;
    int runs = 0;
};

// Two machines and three operations of two hours each, starting at 6, 9 and 12. Hours below 10 go
// to m1, so it gets the two "Drehen" operations and m2 gets "Fräsen Nut".
struct WindowPlan {
    // The body may use m1, m2 and order although they are declared further down, since members are
    // initialised before it runs.
    WindowPlan() {
        plan.settings.config.resourceAllocTableInfos->SetDefault();
        order.ignoreShifts = true;
        m1.name = QStringLiteral("Drehbank");
        m2.name = QStringLiteral("Fräse");
        int hour = 6;
        for (const char* name : {"Drehen Welle", "Drehen Achse", "Fräsen Nut"}) {
            TviewerDataAG& ag =
                plan.build.Operation(QString::fromUtf8(name), order, {hour < 10 ? &m1 : &m2});
            ag.name = QString::fromUtf8(name);
            ag.t_e = Hours(2);
            Lay(ag, At(1, hour));
            hour += 3;
        }
    }
    // Must stay the first member: the references below are initialised through plan.build, in the
    // order of declaration.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
};

TEST(AllocTableWindow, PagesFilterFrozenZoneExportAndClose) {
    WindowPlan p;
    FakeTableHost host;
    Tviewer_formAllocTable form(p.plan.settings.config, host);
    form.resize(900, 400);
    // Opened in this order, M2 takes page 0 and M1 page 1, the page used from here on.
    form.OpenForResource(p.m2);
    form.OpenForResource(p.m1);

    ASSERT_EQ(form.PageResources->count(), 2);
    EXPECT_EQ(form.PageResources->currentIndex(), 1);
    EXPECT_EQ(form.PageResources->tabText(1), QStringLiteral("Drehbank"));
    Tviewer_frame_allocTable& frame = form.Frame(1);
    EXPECT_EQ(frame.frameListAGs->ListAGs->model()->rowCount(), 2);
    EXPECT_FALSE(frame.ButtonOpenGroup->isEnabled()) << "no group above M1";

    // Typed in capitals to show that the filter ignores case: of the two rows on M1 only "Drehen
    // Achse" is left.
    QTest::keyClicks(frame.EditFilter, QStringLiteral("ACHSE"));
    EXPECT_EQ(frame.frameListAGs->ListAGs->model()->rowCount(), 1);
    // The box counts hours and the resource keeps days: 12 / 24 = 0.5.
    frame.SpinFrozenHours->setValue(12);
    EXPECT_DOUBLE_EQ(p.m1.frozenDays, 0.5);

    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(form.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/allocTable.png")));

    TempFolder folder;
    host.exportFile = folder.FilePath(QStringLiteral("achse.txt"));
    // Has to exist before the click, because the export raises one dialog while the click is being
    // handled.
    ScriptedDialogs dialogs;
    QTest::mouseClick(frame.ButtonExportList, Qt::LeftButton);
    EXPECT_TRUE(folder.ReadFile(QStringLiteral("achse.txt")).contains("Drehen Achse"));
    EXPECT_EQ(dialogs.Questions().size(), 1u);

    // A reload comes in two steps: PrepareReload drops the pages, and AfterReload with true brings
    // them back with the same page in front. M1 shows two rows again, so the typed filter no
    // longer narrows the list.
    form.PrepareReload();
    EXPECT_EQ(form.PageResources->count(), 0);
    form.AfterReload(*p.plan.data.Ressourcen, true);
    ASSERT_EQ(form.PageResources->count(), 2) << "the pages again after a load";
    EXPECT_EQ(form.PageResources->currentIndex(), 1);
    EXPECT_EQ(form.Frame(1).frameListAGs->ListAGs->model()->rowCount(), 2);

    form.PrepareReload();
    form.AfterReload(*p.plan.data.Ressourcen, false);
    EXPECT_EQ(form.PageResources->count(), 0) << "a failed load closes the table";

    // The window can be opened again after a failed load. Closing it must also clear the
    // isInTableAlloc mark on the resources, not just remove the pages.
    form.OpenForResource(p.m1);
    form.CloseAllocTable();
    EXPECT_EQ(form.PageResources->count(), 0);
    EXPECT_FALSE(p.m1.isInTableAlloc || p.m2.isInTableAlloc);
}

} // namespace

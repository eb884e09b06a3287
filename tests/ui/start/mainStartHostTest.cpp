// The start step's "/startview" over the window's tabs: the tab of the named view shows when
// its module shows it, a hidden tab keeps the tab shown, and a view without a tab is a warning.
#include "ui/start/mainStartHost.h"

#include "foundation/log/log.h"
#include "session/headlessHost.h"
#include "support/logLineCapture.h"
#include "support/sessionFixture.h"

#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class FakeStartWindow final : public TviewerStartWindowHost {
public:
    void SetUnattended() override {}
    bool LoginUser(const QString&, const QString&) override { return true; }
    QString LoginFailure() const override { return QString(); }
    void ShowViewsAtStartTab() override {}
    void RunBackwardScheduling() override {}
    void StartLiveViewer() override {}
    void StartUpdateClient(bool) override {}
    void EndProgram(int) override {}
};

} // namespace

TEST(MainStartHost, StartViewShowsTheTabOfItsTitleUnlessItsModuleHidesIt) {
    struct Case {
        const char* name;
        TviewerStartView view;
        bool customerTab;     // the customer orders have a tab
        bool customerVisible; // and their module shows it
        int shown;            // the tab shown afterwards, starting from tab 2
        bool warned;
    };
    const Case cases[] = {
        {"order", TviewerStartView::order, true, true, 1, false},
        {"resource", TviewerStartView::resource, true, true, 0, false},
        {"none means resource", TviewerStartView::none, true, true, 0, false},
        {"customer", TviewerStartView::customer, true, true, 3, false},
        {"customer hidden", TviewerStartView::customer, true, false, 2, false},
        {"customer without tab", TviewerStartView::customer, false, false, 2, true},
    };
    TestProgramFolder program;
    TviewerHeadlessHost sessionHost;
    TviewerSession session(program.SettingsFile(), sessionHost, nullptr);
    FakeStartWindow window;
    for (const Case& c : cases) {
        QTabWidget tabs;
        for (const char* title : {"Ressourcenbelegung", "Fertigungsaufträge", "Simulation"})
            tabs.addTab(new QWidget, QString::fromUtf8(title));
        if (c.customerTab) {
            tabs.addTab(new QWidget, QStringLiteral("Kundenaufträge"));
            tabs.setTabVisible(3, c.customerVisible);
        }
        tabs.setCurrentIndex(2);
        LogLineCapture log;
        viewerLog().Settings().LogWarning = true;
        TviewerMainStartHost(session, tabs, window).SetStartView(c.view);
        EXPECT_EQ(tabs.currentIndex(), c.shown) << c.name;
        EXPECT_EQ(log.HasLine({"Kundenaufträge", "nicht verfügbar"}), c.warned) << c.name;
    }
}

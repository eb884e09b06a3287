// The command runner shows the wait cursor for the whole wait: the command and the refresh of
// the views after it; a failed command refreshes nothing and says why.
#include "foundation/exceptions.h"
#include "session/commands.h"
#include "support/scriptedDialogs.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace command_runner_test {
class WaitRecordingHost final : public TviewerCommandHost {
public:
    void SetWaitCursor(bool on) override { steps << (on ? "cursor on" : "cursor off"); }
    void RefreshAfterCommand(TviewerViewRefresh what) override {
        steps << (what == TviewerViewRefresh::views ? "views" : "info");
    }
    void CommandStatesChanged() override { steps << "states"; }
    QStringList steps;
};
} // namespace command_runner_test

using command_runner_test::WaitRecordingHost;

TEST(CommandRunner, TheViewsAreRefreshedUnderTheWaitCursorAndNotAfterAFailure) {
    const struct {
        bool fails;
        QStringList steps;
    } cases[] = {
        {false, {"cursor on", "run", "views", "cursor off", "states"}},
        {true, {"cursor on", "run", "cursor off", "states"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fails);
        WaitRecordingHost host;
        TviewerCommandRegistry registry;
        registry.Register({.id = "Lauf",
                           .caption = "Lauf",
                           .run =
                               [&host, fails = c.fails] {
                                   host.steps << "run";
                                   if (fails)
                                       throw EViewerError(QStringLiteral("Fehler"));
                               },
                           .waitCursor = true,
                           .refresh = TviewerViewRefresh::views});
        TviewerBusyState busy;
        TviewerCommandRunner runner(registry, busy, host);
        ScriptedDialogs dialogs;
        if (c.fails)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);

        runner.Run(QStringLiteral("Lauf"));

        EXPECT_EQ(host.steps, c.steps);
        EXPECT_EQ(dialogs.Questions().size(), c.fails ? 1u : 0u);
    }
}

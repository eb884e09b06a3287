// The command runner shows the wait cursor for the whole wait: the command and the refresh of
// the views after it; a failed command refreshes nothing and says why.
#include "foundation/exceptions.h"
#include "session/commands.h"
#include "support/scriptedDialogs.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace command_runner_test {
// Host calls and the command's own step go into one list, so a single comparison proves their
// order against each other.
class WaitRecordingHost final : public TviewerCommandHost {
public:
    void SetWaitCursor(bool on) override { steps << (on ? "cursor on" : "cursor off"); }
    void RefreshAfterCommand(TviewerViewRefresh what) override {
        // Any refresh other than views is written as "info", so a wrong refresh kind shows up in
        // the compared steps.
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
        // The host is declared before the registry because the registered command keeps a
        // reference to it; the flag is copied into the lambda instead.
        WaitRecordingHost host;
        TviewerCommandRegistry registry;
        registry.Register({.id = "Lauf",
                           .caption = "Lauf",
                           .run =
                               [&host, fails = c.fails] {
                                   // Recorded before the throw, so the failing case also proves
                                   // that the command was started.
                                   host.steps << "run";
                                   if (fails)
                                       throw EViewerError(QStringLiteral("Fehler"));
                               },
                           .waitCursor = true,
                           .refresh = TviewerViewRefresh::views});
        TviewerBusyState busy;
        TviewerCommandRunner runner(registry, busy, host);
        ScriptedDialogs dialogs;
        // A failure opens one message that needs an answer; the successful case queues none
        // because no message may appear.
        if (c.fails)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);

        // The command's exception must end inside Run; if it escaped, the checks below would not
        // be reached.
        runner.Run(QStringLiteral("Lauf"));

        // Both cases switch the cursor off and report the command states; a failure leaves out
        // just the "views" step.
        EXPECT_EQ(host.steps, c.steps);
        EXPECT_EQ(dialogs.Questions().size(), c.fails ? 1u : 0u);
    }
}

TEST(CommandRegistry, FindsEveryCommandByItsIdAndRefusesATakenOrIncompleteOne) {
    TviewerCommandRegistry registry;
    const auto command = [](const QString& id) {
        return TviewerCommand{.id = id, .caption = "Befehl", .run = [] {}};
    };
    QStringList ids;
    for (int i = 0; i < 50; ++i) // enough for the list to move in memory
        ids << QStringLiteral("Befehl%1").arg(i);
    for (const QString& id : ids)
        registry.Register(command(id));

    // The three refusals are a taken id, an empty id and a command without a run function. Each
    // throws and leaves the list as it was, which the count of 50 below confirms.
    EXPECT_THROW(registry.Register(command(ids[7])), EInvalidOperation);
    EXPECT_THROW(registry.Register(command(QString())), EInvalidOperation);
    EXPECT_THROW(registry.Register({.id = "OhneLauf", .caption = "Befehl"}), EInvalidOperation);
    ASSERT_EQ(registry.commands().size(), std::size_t(ids.size()));
    // Looking up each id after all registrations shows that the lookup still hits the right entry
    // once the list has grown.
    for (const QString& id : ids) {
        const TviewerCommand* found = registry.Find(id);
        ASSERT_NE(found, nullptr) << id.toStdString();
        EXPECT_EQ(found->id, id);
    }
    EXPECT_EQ(registry.Find(QStringLiteral("OhneLauf")), nullptr);

    registry.SetVisibleRule(ids[3], [] { return false; });
    // A rule for an unknown id is ignored without an exception. The loop below expects just the
    // fourth command hidden, so a command without a rule counts as visible.
    registry.SetVisibleRule(QStringLiteral("Unbekannt"), [] { return false; });
    for (const TviewerCommand& each : registry.commands())
        EXPECT_EQ(CommandVisible(each), each.id != ids[3]) << each.id.toStdString();
}

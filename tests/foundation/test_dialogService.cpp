/*
 * Checks the dialog service that code reaches through DialogService(). By default it is a batch
 * service that answers at once and logs the question; a ScriptedDialogs object takes its place for
 * as long as it lives, hands out prepared answers and records what was asked. Questions without a
 * fitting answer and answers left over both count as test failures, which the last tests catch
 * with EXPECT_NONFATAL_FAILURE.
 */
#include "foundation/dialogService.h"
#include "foundation/log/log.h"
#include "support/scriptedDialogs.h"

#include <QStringList>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

constexpr TMsgDlgButtons yesNoCancel = TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo | TMsgDlgBtn::mbCancel;

TEST(BatchDialogService, AnswersAtOnceWithTheDefaultAndLogsTheQuestion) {
    TviewerLogSettings settings;
    settings.useMessageLog = false;
    Tviewer_log log;
    log.BindSettings(&settings);
    QStringList lines;
    // The lines are collected from the signal, so the check does not depend on a log file.
    QObject::connect(&log, &Tviewer_log::lineAdded,
                     [&lines](const QString& line) { lines.append(line); });
    TBatchDialogService dialogs(log);

    EXPECT_EQ(dialogs.MessageDlg(QStringLiteral("Änderungen speichern?"),
                                 TMsgDlgType::mtConfirmation, yesNoCancel, TMsgDlgBtn::mbNo),
              TModalResult::mrNo);
    dialogs.ShowMessage(QStringLiteral("Export beendet."));
    QString value = QStringLiteral("alt");
    // A batch run has nobody to type a value, so the query reports false and leaves the caller's
    // text as it was.
    EXPECT_FALSE(
        dialogs.InputQuery(QStringLiteral("Anmeldung"), QStringLiteral("Kennwort:"), value));
    EXPECT_EQ(value, QStringLiteral("alt"));

    // Each call adds one line, in call order. The input query joins caption and prompt with a
    // colon and a space, while the other two log their text alone.
    EXPECT_EQ(lines, QStringList({QStringLiteral("Änderungen speichern?"),
                                  QStringLiteral("Export beendet."),
                                  QStringLiteral("Anmeldung: Kennwort:")}));
}

TEST(DialogService, BatchPolicyUnlessAnotherServiceIsSet) {
    EXPECT_NE(dynamic_cast<TBatchDialogService*>(&DialogService()), nullptr);
    {
        // Constructing the object is enough to install it, and leaving this block brings the batch
        // service back.
        ScriptedDialogs scripted;
        EXPECT_EQ(&DialogService(), &scripted);
    }
    EXPECT_NE(dynamic_cast<TBatchDialogService*>(&DialogService()), nullptr);
}

TEST(DialogService, EveryButtonAnswersWithItsResult) {
    const std::pair<TMsgDlgBtn, TModalResult> cases[] = {
        {TMsgDlgBtn::mbYes, TModalResult::mrYes},
        {TMsgDlgBtn::mbNo, TModalResult::mrNo},
        {TMsgDlgBtn::mbOK, TModalResult::mrOk},
        {TMsgDlgBtn::mbCancel, TModalResult::mrCancel},
        {TMsgDlgBtn::mbAbort, TModalResult::mrAbort},
        {TMsgDlgBtn::mbRetry, TModalResult::mrRetry},
        {TMsgDlgBtn::mbIgnore, TModalResult::mrIgnore},
        {TMsgDlgBtn::mbAll, TModalResult::mrAll},
        {TMsgDlgBtn::mbNoToAll, TModalResult::mrNoToAll},
        {TMsgDlgBtn::mbYesToAll, TModalResult::mrYesToAll},
        {TMsgDlgBtn::mbHelp, TModalResult::mrHelp},
        {TMsgDlgBtn::mbClose, TModalResult::mrClose},
    };
    for (const auto& [button, result] : cases)
        EXPECT_EQ(ModalResultOf(button), result) << static_cast<unsigned>(button);
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryQuestion) {
    ScriptedDialogs scripted;
    // Answers are queued before the questions are asked. ShowMessage needs none, yet it is
    // recorded like the others.
    scripted.AnswerMessageDlg(TModalResult::mrCancel);
    scripted.AnswerInputQuery(true, QStringLiteral("neu"));
    scripted.AnswerInputQuery(false);

    EXPECT_EQ(DialogService().MessageDlg(QStringLiteral("Abbrechen?"), TMsgDlgType::mtWarning,
                                         yesNoCancel, TMsgDlgBtn::mbYes),
              TModalResult::mrCancel);
    DialogService().ShowMessage(QStringLiteral("Hinweis"));
    QString value = QStringLiteral("alt");
    EXPECT_TRUE(
        DialogService().InputQuery(QStringLiteral("Titel"), QStringLiteral("Wert:"), value));
    EXPECT_EQ(value, QStringLiteral("neu"));
    EXPECT_FALSE(
        DialogService().InputQuery(QStringLiteral("Titel"), QStringLiteral("Wert:"), value));
    // The second query was answered with false, so the value keeps the "neu" of the first one.
    EXPECT_EQ(value, QStringLiteral("neu"));

    const auto& questions = scripted.Questions();
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0].kind, ScriptedDialogs::Kind::MessageDlg);
    EXPECT_EQ(questions[0].text, QStringLiteral("Abbrechen?"));
    EXPECT_EQ(questions[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(questions[0].buttons, yesNoCancel);
    EXPECT_EQ(questions[0].defaultButton, TMsgDlgBtn::mbYes);
    EXPECT_EQ(questions[1].kind, ScriptedDialogs::Kind::ShowMessage);
    EXPECT_EQ(questions[2].kind, ScriptedDialogs::Kind::InputQuery);
    EXPECT_EQ(questions[2].caption, QStringLiteral("Titel"));
    EXPECT_EQ(questions[2].text, QStringLiteral("Wert:"));
}

TEST(ScriptedDialogs, UnexpectedQuestionFailsAndGetsTheDefaultAnswer) {
    TModalResult result = TModalResult::mrNone;
    // The macro passes only if the block produces exactly one failure containing the given text.
    // The scripted object lives inside the block, so a failure from its destructor would be
    // counted too; result is declared outside to be checked afterwards.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs scripted;
            result =
                DialogService().MessageDlg(QStringLiteral("Löschen?"), TMsgDlgType::mtConfirmation,
                                           yesNoCancel, TMsgDlgBtn::mbNo);
        },
        "unexpected dialog: Löschen?");
    EXPECT_EQ(result, TModalResult::mrNo);

    // An answer of another kind is not taken by the question.
    bool confirmed = true;
    // The input query finds only a message answer, fails as unexpected and gets false. The
    // prepared mrYes must remain for the MessageDlg that follows; if it were lost, the inner check
    // would add a second failure and the macro would reject the block.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs scripted;
            scripted.AnswerMessageDlg(TModalResult::mrYes);
            QString value;
            confirmed =
                DialogService().InputQuery(QStringLiteral("Titel"), QStringLiteral("Name:"), value);
            EXPECT_EQ(DialogService().MessageDlg(QStringLiteral("Weiter?"),
                                                 TMsgDlgType::mtConfirmation, yesNoCancel,
                                                 TMsgDlgBtn::mbNo),
                      TModalResult::mrYes);
        },
        "unexpected dialog: Name:");
    EXPECT_FALSE(confirmed);
}

TEST(ScriptedDialogs, AnswerNeverAskedForFailsTheTest) {
    // No question is asked, so the failure arises when scripted is destroyed at the end of the
    // inner block. Declared outside the macro, it would fail this test itself.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs scripted;
            scripted.AnswerMessageDlg(TModalResult::mrOk);
        },
        "never asked for");
}

} // namespace

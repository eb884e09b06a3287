/*
 * Checks when closing the program or discarding plan changes asks the user, and that the answer
 * decides the result. ScriptedDialogs stands in for the message boxes: an answer is queued before
 * the call, and the question asked is read back afterwards. Both tests also pin No as the default
 * button.
 */
#include "ui/mainwindow/closeQuery.h"

#include "support/scriptedDialogs.h"

#include <gtest/gtest.h>
#include <optional>

TEST(CloseQuery, AsksOnlyWhenItMustWithNoAsDefaultAndTheAnswerDecides) {
    const QString prioQuestion = "Sie haben Prioritäten geändert, aber noch keinen Export "
                                 "durchgeführt, um sie zu sichern. Wollen Sie wirklich beenden?";
    const QString exitQuestion = "Wollen Sie den vorlix viewer wirklich beenden?";
    const QString changesQuestion =
        "Sie haben den Plan geändert, aber noch keinen Export durchgeführt, um die Änderungen zu "
        "sichern. Wollen Sie wirklich beenden?";
    struct Case {
        TviewerCloseQueryState state;
        std::optional<TModalResult> answer; // none: no question expected
        QString question;
        bool allowed;
    };
    // The flags are positional, and an omitted fourth one counts as false. The rows fix the
    // precedence: the first flag silences everything, then the second, the fourth and the third
    // pick the question, so {false, false, true, true} gives changesQuestion, not exitQuestion.
    const Case cases[] = {
        {{false, false, false}, {}, {}, true},
        {{true, true, true, true}, {}, {}, true}, // a forced close (a batch run's) never asks
        {{false, true, false}, TModalResult::mrNo, prioQuestion, false},
        {{false, true, true}, TModalResult::mrYes, prioQuestion, true},
        {{false, false, true}, TModalResult::mrNo, exitQuestion, false},
        {{false, false, true}, TModalResult::mrYes, exitQuestion, true},
        {{false, false, true, true}, TModalResult::mrNo, changesQuestion, false},
        {{false, false, false, true}, TModalResult::mrYes, changesQuestion, true},
        {{false, true, false, true}, TModalResult::mrYes, prioQuestion, true}, // asks once
    };
    for (const Case& c : cases) {
        // Fresh for each case, so Questions()[0] below belongs to this case alone.
        ScriptedDialogs dialogs;
        if (c.answer)
            dialogs.AnswerMessageDlg(*c.answer);
        EXPECT_EQ(CloseQueryAllows(c.state), c.allowed);
        // Must be an ASSERT, since reading Questions()[0] from an empty list would be invalid.
        ASSERT_EQ(dialogs.Questions().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(dialogs.Questions()[0].text, c.question);
            EXPECT_EQ(dialogs.Questions()[0].defaultButton, TMsgDlgBtn::mbNo); // Enter keeps it
        }
    }
}

TEST(DiscardQuery, AsksOnlyWithUnexportedChangesAndKeepsThemByDefault) {
    ScriptedDialogs dialogs;
    EXPECT_TRUE(DiscardQueryAllows(false));
    EXPECT_TRUE(dialogs.Questions().empty());
    dialogs.AnswerMessageDlg(TModalResult::mrNo);
    EXPECT_FALSE(DiscardQueryAllows(true));
    dialogs.AnswerMessageDlg(TModalResult::mrYes);
    EXPECT_TRUE(DiscardQueryAllows(true));
    // One recorder spans all three calls: the first adds no question, the other two add one each.
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_TRUE(dialogs.Questions()[0].text.endsWith("Wollen Sie die Änderungen wirklich "
                                                     "verwerfen?"));
    EXPECT_EQ(dialogs.Questions()[0].defaultButton, TMsgDlgBtn::mbNo);
}

/*
 * Takes CloseQueryAllows through six combinations of its three state flags and checks both the
 * verdict and the question asked. A forced close and a state without any flag pass silently;
 * otherwise Yes allows closing and No prevents it. Each case gets its own ScriptedDialogs, so its
 * questions are counted from zero.
 */
#include "ui/closeQuery.h"

#include "support/scriptedDialogs.h"

#include <gtest/gtest.h>
#include <optional>

TEST(CloseQuery, AsksOnlyWhenItMustAndTheAnswerDecides) {
    const QString prioQuestion = "Sie haben Prioritäten geändert, aber noch keinen Export "
                                 "durchgeführt, um sie zu sichern. Wollen Sie wirklich beenden?";
    const QString exitQuestion = "Wollen Sie den vorlix viewer wirklich beenden?";
    struct Case {
        TviewerCloseQueryState state;
        std::optional<TModalResult> answer; // none: no question expected
        QString question;
        bool allowed;
    };
    // In the fourth case both reasons to ask apply, and only the question about the priorities
    // appears.
    const Case cases[] = {
        {{false, false, false}, {}, {}, true},
        {{true, true, true}, {}, {}, true}, // a forced close never asks
        {{false, true, false}, TModalResult::mrNo, prioQuestion, false},
        {{false, true, true}, TModalResult::mrYes, prioQuestion, true},
        {{false, false, true}, TModalResult::mrNo, exitQuestion, false},
        {{false, false, true}, TModalResult::mrYes, exitQuestion, true},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        if (c.answer)
            dialogs.AnswerMessageDlg(*c.answer);
        EXPECT_EQ(CloseQueryAllows(c.state), c.allowed);
        ASSERT_EQ(dialogs.Questions().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(dialogs.Questions()[0].text, c.question);
        }
    }
}

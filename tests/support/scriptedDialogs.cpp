/*
 * Plays the user's part in dialogs for a test. The Answer... methods queue typed answers in one
 * first-in, first-out list, and a dialog call first records what it was asked, then takes its
 * answer through TakeAnswer. The script therefore has to follow the order in which the tested code
 * opens its dialogs, across all kinds.
 */
#include "support/scriptedDialogs.h"

#include <gtest/gtest.h>

ScriptedDialogs::ScriptedDialogs() = default;

ScriptedDialogs::~ScriptedDialogs() {
    // Runs while the double is still bound, since members such as the binding go only after this
    // body.
    if (!answers_.empty())
        ADD_FAILURE() << answers_.size() << " scripted dialog answer(s) were never asked for";
}

void ScriptedDialogs::AnswerMessageDlg(TModalResult result) {
    answers_.push_back({Kind::MessageDlg, result, false, QString()});
}

void ScriptedDialogs::AnswerInputQuery(bool confirmed, const QString& value) {
    answers_.push_back({Kind::InputQuery, TModalResult::mrNone, confirmed, value});
}

void ScriptedDialogs::AnswerChooseFile(std::optional<QString> path) {
    // A cancelled choice is kept as unconfirmed, so it stays distinct from a chosen path that is
    // empty.
    answers_.push_back({Kind::ChooseFile, TModalResult::mrNone, path.has_value(), path.value_or(QString())});
}

std::optional<QString> ScriptedDialogs::ChooseFile(const TFileChoice& choice) {
    fileChoices_.push_back(choice);
    const std::optional<Answer> answer = TakeAnswer(Kind::ChooseFile, choice.title);
    if (!answer || !answer->confirmed)
        return std::nullopt;
    return answer->value;
}

void ScriptedDialogs::AnswerChooseFont(std::optional<TFontSpec> font) {
    answers_.push_back({Kind::ChooseFont, TModalResult::mrNone, font.has_value(), QString(), font});
}

std::optional<TFontSpec> ScriptedDialogs::ChooseFont(const TFontSpec& start) {
    fontChoices_.push_back(start);
    const std::optional<Answer> answer = TakeAnswer(Kind::ChooseFont, start.name);
    return answer ? answer->font : std::nullopt;
}

TModalResult ScriptedDialogs::MessageDlg(const QString& text, TMsgDlgType type,
                                         TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) {
    questions_.push_back({Kind::MessageDlg, text, QString(), type, buttons, defaultButton});
    const std::optional<Answer> answer = TakeAnswer(Kind::MessageDlg, text);
    return answer ? answer->result : ModalResultOf(defaultButton);
}

void ScriptedDialogs::ShowMessage(const QString& text) {
    // A plain message has nothing to decide, so it is recorded without using up a scripted answer.
    questions_.push_back({Kind::ShowMessage, text, QString(), TMsgDlgType::mtCustom,
                          TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK});
}

bool ScriptedDialogs::InputQuery(const QString& caption, const QString& prompt, QString& value) {
    questions_.push_back({Kind::InputQuery, prompt, caption, TMsgDlgType::mtCustom,
                          TMsgDlgBtn::mbOK | TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbOK});
    const std::optional<Answer> answer = TakeAnswer(Kind::InputQuery, prompt);
    // When declined, the caller's value stays as it was passed in.
    if (!answer || !answer->confirmed)
        return false;
    value = answer->value;
    return true;
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::TakeAnswer(Kind kind, const QString& text) {
    // An answer of another kind stays at the front: with an input answer queued, a message box
    // fails the test, yet a following input query still gets that answer.
    if (answers_.empty() || answers_.front().kind != kind) {
        ADD_FAILURE() << "unexpected dialog: " << text.toStdString();
        return std::nullopt;
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

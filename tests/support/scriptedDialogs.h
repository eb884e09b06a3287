#pragma once
// A dialog service that answers from a script; installed as the process-wide service for its
// lifetime, then the service it replaced is back. Every question is recorded. A question without a
// matching scripted answer fails the test and gets the batch answer (default button, input
// declined); an answer left unused when the double is destroyed fails the test too.

#include "foundation/dialogService.h"
#include "support/serviceBinding.h"

#include <QString>
#include <deque>
#include <optional>
#include <vector>

class ScriptedDialogs final : public IDialogService {
public:
    enum class Kind { MessageDlg, ShowMessage, InputQuery, ChooseFile, ChooseFont };

    struct Question {
        Kind kind = Kind::MessageDlg;
        QString text; // the message, or the prompt of an input query
        QString caption;
        TMsgDlgType type = TMsgDlgType::mtCustom;
        TMsgDlgButtons buttons;
        TMsgDlgBtn defaultButton = TMsgDlgBtn::mbOK;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Queues the answer to the next message box.
    void AnswerMessageDlg(TModalResult result);
    // Queues the answer to the next input query: confirmed with a value, or declined.
    void AnswerInputQuery(bool confirmed, const QString& value = QString());
    // Queues the answer to the next file or folder choice: a path, or none for "cancelled".
    void AnswerChooseFile(std::optional<QString> path);
    // The choices asked for, with what they started at.
    const std::vector<TFileChoice>& FileChoices() const { return fileChoices_; }
    // Queues the answer to the next font choice: a font, or none for "cancelled".
    void AnswerChooseFont(std::optional<TFontSpec> font);
    // The fonts the font choices started at.
    const std::vector<TFontSpec>& FontChoices() const { return fontChoices_; }

    const std::vector<Question>& Questions() const { return questions_; }

    TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                            TMsgDlgBtn defaultButton) override;
    void ShowMessage(const QString& text) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    std::optional<QString> ChooseFile(const TFileChoice& choice) override;
    std::optional<TFontSpec> ChooseFont(const TFontSpec& start) override;

private:
    struct Answer {
        Kind kind;
        TModalResult result = TModalResult::mrNone;
        bool confirmed = false;
        QString value;
        std::optional<TFontSpec> font = std::nullopt;
    };

    // The next scripted answer when it is of this kind; fails the test otherwise.
    std::optional<Answer> TakeAnswer(Kind kind, const QString& text);

    std::deque<Answer> answers_;
    std::vector<Question> questions_;
    std::vector<TFileChoice> fileChoices_;
    std::vector<TFontSpec> fontChoices_;
    ServiceBinding<IDialogService, SetDialogService> binding_{this};
};

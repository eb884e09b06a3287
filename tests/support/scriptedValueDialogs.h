#pragma once
// A value-dialog service that answers from a script; bound as the process-wide service for its
// lifetime, then the service it replaced is back. Every question is recorded with its caption,
// prompt and warning flag. A question without a queued answer is answered as "Abbrechen" (the
// value given comes back), so a test scripts only the answers it cares about; an answer of
// the wrong kind fails the test.

#include "session/board/valueDialogService.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

class ScriptedValueDialogs final : public TviewerValueDialogs {
public:
    struct Question {
        QString caption;
        QString prompt;
        bool showWarning = false;
        QStringList items; // the choices of a choice question
    };

    ScriptedValueDialogs() : previous_(SetValueDialogs(this)) {}
    ~ScriptedValueDialogs() override { SetValueDialogs(previous_); }
    ScriptedValueDialogs(const ScriptedValueDialogs&) = delete;
    ScriptedValueDialogs& operator=(const ScriptedValueDialogs&) = delete;

    // Queues the answer to the next question: an int answers a whole-number or a choice
    // question (the index), a double a number question, a TDateTime a date question, a QString
    // a text question.
    void Answer(int value) { answers_.emplace_back(value); }
    void Answer(double value) { answers_.emplace_back(value); }
    void AnswerDate(TDateTime value) { answers_.emplace_back(DateAnswer{value}); }
    void Answer(const QString& text) { answers_.emplace_back(text); }
    // Queues an "Abbrechen".
    void Cancel() { answers_.emplace_back(std::monostate{}); }

    const std::vector<Question>& Questions() const { return questions_; }
    bool AllAnswered() const { return answers_.empty(); }

    int EditIntegerValue(const QString& caption, const QString& prompt, int value,
                         bool showWarning) override {
        return Next<int>({caption, prompt, showWarning, {}}, value);
    }
    double EditFloatValue(const QString& caption, const QString& prompt, double value,
                          bool showWarning) override {
        return Next<double>({caption, prompt, showWarning, {}}, value);
    }
    int EditChoiceValue(const QString& caption, const QString& prompt, const QStringList& items,
                        int index, bool showWarning) override {
        return Next<int>({caption, prompt, showWarning, items}, index);
    }
    TDateTime EditDateTimeValue(const QString& caption, const QString& prompt, TDateTime value,
                                bool showWarning) override {
        return Next<DateAnswer>({caption, prompt, showWarning, {}}, DateAnswer{value}).value;
    }
    QString EditTextValue(const QString& caption, const QString& prompt, const QString& text,
                          bool showWarning) override {
        return Next<QString>({caption, prompt, showWarning, {}}, text);
    }
    // Answered by AnswerDate; unanswered or cancelled: none. An answer the check refuses is
    // recorded with its refusal and the window stays open for the next answer, as on screen.
    std::optional<TDateTime> SetDateTime(const QString& prompt, TDateTime proposal,
                                         const TviewerDateCheck& check) override {
        for (;;) {
            const TDateTime set =
                Next<DateAnswer>({QStringLiteral("Datum festlegen"), prompt, false, {}},
                                 DateAnswer{proposal}, &cancelled_)
                    .value;
            if (cancelled_)
                return std::nullopt;
            const QString refusal = check ? check(set) : QString();
            if (refusal.isEmpty())
                return set;
            refusals_.append(refusal);
        }
    }
    // The messages with which checked dates were refused.
    const QStringList& Refusals() const { return refusals_; }

private:
    struct DateAnswer {
        TDateTime value;
    };
    using Answer_ = std::variant<std::monostate, int, double, DateAnswer, QString>;

    // The answer to the question; `cancelled`, when given, tells whether it was "Abbrechen".
    template <class V> V Next(Question question, V unchanged, bool* cancelled = nullptr) {
        questions_.push_back(std::move(question));
        if (cancelled)
            *cancelled = true;
        if (answers_.empty())
            return unchanged;
        Answer_ answer = answers_.front();
        answers_.pop_front();
        if (std::holds_alternative<std::monostate>(answer))
            return unchanged;
        if (cancelled)
            *cancelled = false;
        if (const V* value = std::get_if<V>(&answer))
            return *value;
        ADD_FAILURE() << "scripted answer of another kind for \""
                      << questions_.back().caption.toStdString() << "\"";
        return unchanged;
    }

    TviewerValueDialogs* previous_;
    bool cancelled_ = false;
    QStringList refusals_;
    std::deque<Answer_> answers_;
    std::vector<Question> questions_;
};

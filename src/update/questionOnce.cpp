/*
 * Answers a yes/no question from stored lines or from a prompter, reading the answers file afresh
 * for each lookup and each store, so no answer is held in memory between calls.
 */
#include "update/questionOnce.h"

#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "update/myLog.h"

#include <optional>

namespace {
// An empty value counts as unanswered; of the others only "1" is yes.
std::optional<bool> RememberedAnswer(const QString& question, const QString& answersFile) {
    TMyLog answers(answersFile);
    answers.ReadStringList();
    const QString value = answers.getMessage(question + QLatin1Char('='));
    if (value.isEmpty())
        return std::nullopt;
    return value == QLatin1String("1");
}

void RememberAnswer(const QString& question, bool yes, const QString& answersFile) {
    TMyLog answers(answersFile);
    // The stored lines must be loaded before one of them can be replaced.
    answers.ReadStringList();
    answers.replaceMessage(question,
                           question + (yes ? QStringLiteral("=1") : QStringLiteral("=0")));
    try {
        answers.WriteStringList(false);
    } catch (const EFileError& error) {
        viewerLog().AddMessageWarn(error.Message(), TviewerLogComponent::vlcRemain);
    }
}
} // namespace

QString QuestionsFileName() {
    return ExeFolder() + QStringLiteral("vorlix/LästigeFragen.txt");
}

bool AskQuestionOnce(const QString& question, bool force, TQuestionPrompter& prompter,
                     const QString& answersFile) {
    if (!force)
        if (const std::optional<bool> remembered = RememberedAnswer(question, answersFile))
            return *remembered;
    // A forced question offers no box, and the test of force below ignores a tick that a prompter
    // reports anyway.
    const TQuestionAnswer answer = prompter.Ask(question, !force);
    if (answer.remember && !force)
        RememberAnswer(question, answer.yes, answersFile);
    return answer.yes;
}

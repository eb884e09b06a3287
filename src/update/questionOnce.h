#pragma once
// Questions the planner may answer once for good: "Antwort merken?" stores the answer in the
// remembered-answers file, and later askings take it from there without showing anything.

#include <QString>

// The answer of the question window `Tfrmupdt_frage`.
struct TQuestionAnswer {
    bool yes = false;
    bool remember = false; // "Antwort merken?" was ticked
};

// Shows the question; offerRemember shows the box "Antwort merken?".
class TQuestionPrompter {
public:
    virtual ~TQuestionPrompter() = default;
    virtual TQuestionAnswer Ask(const QString& question, bool offerRemember) = 0;
};

// `QuestionsFileName`: "vorlix/LästigeFragen.txt" in the program's folder.
QString QuestionsFileName();

// `AskQuestionOnce`: true for yes. Without force a remembered answer ("question=1" or
// "question=0") is taken without asking; otherwise the prompter asks, and a ticked answer
// replaces the question's line in answersFile. force asks always and stores nothing. A file
// that cannot be written keeps the answer for this asking only.
bool AskQuestionOnce(const QString& question, bool force, TQuestionPrompter& prompter,
                     const QString& answersFile = QuestionsFileName());

#pragma once
// A login prompt that answers from a script and counts how often it was shown; once the script
// is used up, every further prompt counts as cancelled.

#include "session/start/login.h"

#include <deque>

class ScriptedLoginPrompt final : public TviewerLoginPrompt {
public:
    std::deque<std::optional<TviewerCredentials>> answers;
    int shown = 0;

    std::optional<TviewerCredentials> Ask(bool) override {
        ++shown;
        if (answers.empty())
            return std::nullopt;
        std::optional<TviewerCredentials> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

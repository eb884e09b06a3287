#pragma once
// The status window shown for the length of a command's work and hidden on every way out,
// a failure included.

// The status window for the lifetime of the scope, when asked for.
class TviewerStatusWindowScope {
public:
    explicit TviewerStatusWindowScope(bool show);
    ~TviewerStatusWindowScope();
    TviewerStatusWindowScope(const TviewerStatusWindowScope&) = delete;
    TviewerStatusWindowScope& operator=(const TviewerStatusWindowScope&) = delete;

private:
    bool shown_;
};

#pragma once
// The progress bar of a long piece of work counted in items: operations, lines, bytes.

#include <QtGlobal>

// Shows the progress bar only above a threshold of items, moves it each time the items done
// pass a multiple of the step, and hides it again at the end of its scope, however the work
// ends.
class TviewerProgressSteps {
public:
    TviewerProgressSteps(qint64 total, qint64 threshold, qint64 step);
    ~TviewerProgressSteps();
    TviewerProgressSteps(const TviewerProgressSteps&) = delete;
    TviewerProgressSteps& operator=(const TviewerProgressSteps&) = delete;

    void Advance(qint64 items);

private:
    bool shown_;
    qint64 step_;
    qint64 done_ = 0;
};

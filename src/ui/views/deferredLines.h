#pragma once
// The lines of a tab's charts, made when the tab is first shown after the plan changed rather
// than with the plan: a plan of many orders opens without waiting for tabs nobody looks at.
// Made, they are filtered and prepared as if they had been there when the plan was loaded.

#include "views/chart.h"

#include <QList>
#include <utility>

class TviewerDeferredLines {
public:
    explicit TviewerDeferredLines(QList<TviewerChart*> charts) : charts_(std::move(charts)) {}

    // The charts emptied, their lines left to make.
    void Defer() {
        for (TviewerChart* chart : std::as_const(charts_))
            chart->Clear();
        pending_ = true;
    }
    // The charts emptied for good, until the next Defer.
    void Clear() {
        for (TviewerChart* chart : std::as_const(charts_))
            chart->Clear();
        pending_ = false;
    }
    // Whether the lines are left to make.
    bool Pending() const { return pending_; }
    // The lines made if they were left to make.
    void MakeDue() {
        if (!pending_)
            return;
        pending_ = false;
        for (TviewerChart* chart : std::as_const(charts_)) {
            chart->CreateLines();
            chart->ProcessFilter();
            chart->needsPrepare = true;
        }
    }

private:
    QList<TviewerChart*> charts_;
    bool pending_ = false;
};

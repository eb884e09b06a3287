#pragma once
// The lines of a tab's charts, made when the tab is first shown after the plan changed rather
// than with the plan: a plan of many orders opens without waiting for tabs nobody looks at.
// Made, they are filtered and prepared as if they had been there when the plan was loaded.

#include "views/chart/chart.h"
#include "views/lines/expandedLines.h"

#include <QList>
#include <utility>

class TviewerDeferredLines {
public:
    explicit TviewerDeferredLines(QList<TviewerChart*> charts) : charts_(std::move(charts)) {}

    // The charts emptied, their lines left to make. With keepExpanded the lines expanded now
    // (or, while the lines are still left to make, those expanded before) are expanded again
    // by their index once made.
    void Defer(bool keepExpanded = false) {
        if (!keepExpanded)
            expanded_.clear();
        else if (!pending_)
            RememberExpanded();
        for (TviewerChart* chart : std::as_const(charts_))
            chart->Clear();
        pending_ = true;
    }
    // The charts emptied for good, until the next Defer.
    void Clear() {
        for (TviewerChart* chart : std::as_const(charts_))
            chart->Clear();
        expanded_.clear();
        pending_ = false;
    }
    // Whether the lines are left to make.
    bool Pending() const { return pending_; }
    // The lines made if they were left to make.
    void MakeDue() {
        if (!pending_)
            return;
        pending_ = false;
        for (qsizetype i = 0; i < charts_.size(); ++i) {
            TviewerChart* chart = charts_[i];
            chart->CreateLines();
            if (i < expanded_.size())
                expanded_[i].ExpandAgain(*chart);
            chart->ProcessFilter();
            chart->needsPrepare = true;
        }
        expanded_.clear();
    }

private:
    void RememberExpanded() {
        expanded_.clear();
        for (const TviewerChart* chart : std::as_const(charts_))
            expanded_.append(TviewerExpandedLines(*chart));
    }

    QList<TviewerChart*> charts_;
    QList<TviewerExpandedLines> expanded_; // by chart; empty: none to expand again
    bool pending_ = false;
};

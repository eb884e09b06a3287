#pragma once
// Which lines of a chart are expanded, by index, so that they can be expanded again once the
// chart's lines are made anew (after a run the same resources stand in the same places).

#include <QList>

class TviewerChart;

class TviewerExpandedLines {
public:
    TviewerExpandedLines() = default;
    explicit TviewerExpandedLines(const TviewerChart& chart);

    // Expands the remembered indexes that the chart still has.
    void ExpandAgain(TviewerChart& chart) const;

private:
    QList<int> indexes_;
};

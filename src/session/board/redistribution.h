#pragma once
// The change field of the capacity redistribution: what a text typed for the selected source
// resource means. The planner types how much capacity to take from the resource; its row keeps
// the change as Diff = -x. The field is read when the planner leaves it or confirms, not on
// every keystroke, so that "-" or "," on the way to a number raise no error; an empty field or
// 0 means no change.

#include <QString>

struct TviewerRedistributionEntry {
    bool accepted = false;
    double diff = 0; // the row's new Diff when accepted
    QString error;   // the message of a refused text
};
TviewerRedistributionEntry ReadRedistributionEntry(const QString& text);
// The text the field shows for a row's Diff: the capacity taken, empty for none.
QString RedistributionFieldText(double diff);
// The row's "Änderung": Diff in fixed-point with `decimals` places, empty for none.
QString RedistributionChangeText(double diff, int decimals);

#pragma once
// The texts and decisions of the analysis pages of the "Simulation" tab: the order key figures
// with their month list, the load of one resource over time and the load of all resources in
// a span. The analysis classes compute the figures; this turns them into list rows and picks
// the rows to highlight. Free of widgets.

#include <QList>
#include <QString>
#include <QStringList>

class TviewerAnalyseOrderList;
class TviewerAnalyseOrders;
class TviewerAnalyseResource;
class TviewerAnalyseResourceList;

// A number for the planner with German thousands grouping ("1.234,50").
QString GroupedNumberText(double value, int decimals);

// The marks of "Hervorheben bei Auslastung...": a load above upper or below lower (by more
// than 0.00001) is shown red; a load exactly on a mark is not.
struct TviewerLoadMarks {
    double upper = 100;
    double lower = 50;

    bool Highlights(double load) const;
};

// The order key figures in the order of their labels: total, early, late, in time, then the
// average, least and greatest difference, average delay of the late and of all orders, lead
// time, average earliness of the early and of all orders and waiting time (one decimal), and
// the costs (two decimals).
QStringList OrderKeyFigureTexts(const TviewerAnalyseOrders& figures);
// The rows of the month list: running number from 0, the month, total, late, average
// difference, costs and cumulated costs.
QList<QStringList> OrderMonthRows(const TviewerAnalyseOrderList& months);

// One row of the time view: number from 0, from and till as dates, then the load values.
QList<QStringList> ResourceTimeViewRows(const TviewerAnalyseResourceList& periods);

// One row of the all-resources list; only resources with a display line get one, and the
// caption is the entry's position in the analysis, from 1.
struct TviewerAllResourcesRow {
    QStringList texts; // caption, name, key, count, then the load values
    const TviewerAnalyseResource* entry = nullptr;
};
QList<TviewerAllResourcesRow> AllResourcesRows(const TviewerAnalyseResourceList& resources);

// Sorts the all-resources analysis by a list column, always ascending: 1 name, 2 key (both
// ignoring case), 3 count, 4 to 10 the load values. Equal values keep the key order. Column 0
// and unknown columns leave the list as it is.
void SortAllResourcesAnalysis(TviewerAnalyseResourceList& resources, int column);

#pragma once
// The alternative resource combinations of an operation as the window "Alle alternativen
// Ressourcen" lists them, and what taking one of them does to the operation's times.

#include <QList>
#include <QString>
#include <QStringList>

class TviewerDataAG;
class TviewerDataAltRes;
class TviewerDataAltResList;
class TviewerDataRessource;

// One row of the list of combinations.
struct TviewerAltResRow {
    const TviewerDataAltRes* alternative = nullptr;
    QStringList texts;    // one per column of AltResColumns
    bool current = false; // the operation runs on this combination now
};

struct TviewerResourceListColumn {
    const char* caption; // message id
    int width;           // 0: the list's default
    bool rightAligned;
};

QList<TviewerResourceListColumn> AltResColumns();
// The columns of the resources of the marked combination.
QList<TviewerResourceListColumn> AltResResourceColumns();

// Whether the combination is the one of `present`: as many resources, each of them among the
// combination's (the order does not count).
bool IsCurrentCombination(const QList<TviewerDataRessource*>& combination,
                          const QList<TviewerDataRessource*>& present);
// A row per combination: running number, number and name of the first and second resource,
// "weitere Ress.?", setup and processing minutes, priority difference (2 decimals each) and
// "nur manuell".
QList<TviewerAltResRow> AltResRows(const TviewerDataAltResList& alternatives,
                                   const QList<TviewerDataRessource*>& present);
// The resources of the combination: running number, number, name.
QList<QStringList> CombinationResourceRows(const TviewerDataAltRes& alternative);

// The combination's times for the operation: setup time (also as the original one),
// processing time divided by the pieces per cycle unless they are 0 or 1, the pieces per
// cycle, and the time per piece over the open quantity when there is one. A time of -1 in the
// combination keeps the operation's own.
void TakeAlternativeTimes(TviewerDataAG& operation, const TviewerDataAltRes& alternative);

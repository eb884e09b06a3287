#pragma once
// What the commands on a resource need of the window: the resource line and the date under the
// context menu, the resources of the resource view, the two windows of their own (the allowed
// overlap and the capacity redistribution) and the redraws that go beyond showing the current
// view again. The main window answers from its resource view; tests answer from a small plan.

#include "foundation/dateTime.h"

#include <QList>
#include <QString>
#include <optional>

class TviewerDataRedistributeValue;
class TviewerDataRessource;
struct TConfigValues;

// The head of the redistribution window: the day, the receiving resource, its capacity on the
// day and the unit of the change ("(Volumen)" or "(Stunden)").
struct TviewerRedistributionLabels {
    QString date;
    QString resourceName;
    QString capacity;
    QString unit;
};

// One candidate row of the redistribution window: the record the window changes (sourceRes,
// Diff) and the capacity the source has on the day.
struct TviewerRedistributionRow {
    TviewerDataRedistributeValue* value = nullptr;
    QString capacity;
};

class TviewerResourceCommandHost {
public:
    virtual ~TviewerResourceCommandHost() = default;

    // The resource of the resource-view line under the context menu; nullptr without one.
    virtual TviewerDataRessource* PopupResource() const = 0;
    // The instant under the mouse when that menu was opened; 0 when none.
    virtual TDateTime PopupMouseDate() const = 0;
    // The resources of the resource view's lines, in chart order.
    virtual QList<TviewerDataRessource*> ResourceViewResources() const = 0;
    // The simulation tab's frozen zone in hours, the default of every resource.
    virtual int DefaultFrozenHours() const = 0;
    // The session's settings, by which operations are laid again after a change.
    virtual const TConfigValues& Settings() const = 0;

    // "Zulässige Überlappung ändern" for the resource, proposing whole minutes; the minutes
    // entered, none on "Abbrechen".
    virtual std::optional<int> EditOverlap(const QString& resourceName, int minutes) = 0;
    // "Kapazität umverteilen" over the rows; true on OK. The window sets the rows' Diff.
    virtual bool EditRedistribution(const TviewerRedistributionLabels& labels,
                                    const QList<TviewerRedistributionRow>& rows) = 0;

    // The resource's line sorts its bars into its new lanes and is drawn again.
    virtual void ReSortResourceLine(TviewerDataRessource& resource) = 0;
    // The resource view's lines are made again (the hierarchy of resources changed).
    virtual void RebuildResourceLines() = 0;
};

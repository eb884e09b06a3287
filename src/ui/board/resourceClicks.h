#pragma once
// The clicks on bars of the resource view beyond selecting and dragging: a press on an
// operation marks the title cells of the lines it may be dragged onto (yellow where the
// planner alone may choose the resource) until the release. A multi-selection dragged onto
// another resource becomes a group when the settings ask for it. A release that moved an
// operation arranges its line when permanent arranging is on and draws the lower part of the
// divided view again. With the tools of the last clicked operation only, a click shows that
// operation's tools while the view stays where it was.

#include "foundation/colors.h"

#include <QHash>
#include <QList>
#include <functional>

struct TConfigValues;
class TviewerChartAGRessource;
class TviewerChartRessource;
class TviewerDataAG;
class TviewerDataRessource;
class Tviewer_Anzeige_generic;

// The title colours of the lines the operation of the bar may go onto, by its resource-change
// rule: its line and the related lines, the resources of its alternatives (yellow when only
// chosen by hand), or the resources that permit its active form combination.
QHash<const TviewerDataRessource*, TColor> DragTargetMarks(const TviewerChartAGRessource& bar);

struct TviewerResourceClicksContext {
    Tviewer_Anzeige_generic* resourceFrame = nullptr;
    // "Nur Fertigungsmittel für den zuletzt angeklickten Arbeitsgang anzeigen" is ticked.
    std::function<bool()> toolsOfClickedOnly;
    // The resource view's lines made again and shown, at the same scroll position.
    std::function<void()> rebuildLines;
    // Groups the operations ("AG gruppieren").
    std::function<void(const QList<TviewerDataAG*>&)> groupSelected;
    // After a release that moved an operation: permanent arranging of the line's resource,
    // when the settings ask for it ...
    std::function<void()> arrangePermanently;
    // ... then the lower part of the divided view, when shown, drawn for the plan as it is now.
    std::function<void()> redrawLowerSplit;
};

class TviewerResourceClicks {
public:
    // settings: the planner's, whose simGroupMultiChangeRes the drag follows (not owned).
    TviewerResourceClicks(TviewerResourceClicksContext context, const TConfigValues& settings);

    // A left press in a frame's chart area (after the frame chose the bar under the mouse).
    void Pressed(Tviewer_Anzeige_generic& frame);
    // The left release there (after the frame's own handling).
    void Released(Tviewer_Anzeige_generic& frame);

private:
    void SetMarks(QHash<const TviewerDataRessource*, TColor> marks);
    // With simGroupMultiChangeRes: the selection held at the press, when the drag took all of
    // it onto one other resource.
    void GroupMovedSelection();
    void ShowToolsOf(TviewerDataAG& ag, TviewerChartRessource& chart);

    TviewerResourceClicksContext context_;
    const TConfigValues& settings_;
    // The operation pressed on, for the release.
    TviewerDataAG* pressedAG_ = nullptr;
    // The multi-selection at the press with each operation's resource then.
    QList<std::pair<TviewerDataAG*, TviewerDataRessource*>> pressedSelection_;
};

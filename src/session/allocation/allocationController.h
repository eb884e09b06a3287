#pragma once
// The machine-allocation tab without widgets: the allocation lists of the chosen resources are
// built from the priority lines (the operations waiting for them), divided, united, given
// equal ends and distributed over target resources. The tab's charts and dialogs sit behind
// TviewerAllocationHost; the controller keeps the tool mode and the targets.
//
// Invariants kept by AddAGToAllocation and RemoveAGFromAllocation: an operation is in the
// allocation list of each of its resources exactly once while isInMBL is set, and in none
// while it is cleared; every change marks agfChangeMBL on the operation and its upper
// operation.

#include "foundation/dateTime.h"

#include <QList>
#include <QString>

struct TConfigValues;
class TviewerDataAG;
class TviewerDataRessource;

enum class TviewerMBLmode {
    vmmNone,
    vmmWPdivide,
    vmmWPthirds,
    vmmWPunite,
    vmmWPsameEnds,
    vmmAddtoEnd
};

// What the controller needs of the tab.
class TviewerAllocationHost {
public:
    virtual ~TviewerAllocationHost() = default;
    // The operations heading the priority lines of the chosen entry (a divided operation
    // stands for its parts).
    virtual QList<TviewerDataAG*> PrioLines() const = 0;
    // The resources shown in the allocation chart.
    virtual QList<TviewerDataRessource*> AllocationResources() const = 0;
    // The simulation tab's start: now, or the chosen date and time.
    virtual TDateTime SimulationStart() const = 0;
    // The lists changed: the priority and allocation charts are drawn again.
    virtual void RedrawAllocation() = 0;
    // After a division or union of the operation: queues and charts are rebuilt.
    virtual void RefreshAfterSplitUnite(TviewerDataAG& operation) = 0;
    // The whole tab is rebuilt (the chosen entry again).
    virtual void RebuildTab() = 0;
};

class TviewerAllocationController {
public:
    // Operations are laid, divided and united by the rules of settings (the session's; not
    // owned).
    TviewerAllocationController(TviewerAllocationHost& host, const TConfigValues& settings)
        : host_(host), settings_(settings) {}

    // --- the lists ---

    // Takes the operation into the allocation list of each of its resources; nothing when it
    // is in one already. In vmmAddtoEnd an operation of one resource is first laid from the
    // latest end of that resource's list (the simulation start for an empty list). recalc
    // recomputes the lanes of the lists changed.
    void AddAGToAllocation(TviewerDataAG& operation, bool recalc);
    // Takes the operation out of the allocation lists of its resources.
    void RemoveAGFromAllocation(TviewerDataAG& operation, bool recalc);
    // The same for many operations at once, in list order: linear in the operations and the
    // lists they touch.
    void AddOperations(const QList<TviewerDataAG*>& operations, bool recalc);
    void RemoveOperations(const QList<TviewerDataAG*>& operations, bool recalc);
    // The operations of a priority line: the parts of a divided operation, else itself.
    static QList<TviewerDataAG*> LineOperations(TviewerDataAG& lineHead);
    // Whether an operation of the line is in an allocation list.
    static bool LineInUse(TviewerDataAG& lineHead);

    // --- tool modes ---

    TviewerMBLmode MBLmode() const { return mode_; }
    // Pressing a tool button: its mode, or vmmNone when it is the active mode. Leaving
    // vmmAddtoEnd forgets the targets.
    void ToggleMode(TviewerMBLmode mode);
    const QList<TviewerDataRessource*>& ActiveResources() const { return activeRes_; }
    TviewerDataAG* MBLprioLine() const { return prioLine_; }
    // The next click on an allocation bar divides it at the clicked time.
    void StartDivideByClick() { divideByClick = true; }
    bool DivideByClick() const { return divideByClick; }
    // A new entry was chosen: no line is being distributed.
    void ChoiceChanged() { prioLine_ = nullptr; }

    // --- dividing and distributing ---

    // parts <= 0 unites the parts of the upper operation; percentFirstPart other than 0
    // divides into two parts at that share; otherwise into `parts` equal parts.
    void DivideOrUniteAllocAG(TviewerDataAG& operation, int parts, double percentFirstPart);
    // Gives all parts of the operation's upper operation the same end and shares out the
    // quantity; nothing for an operation that is not a part.
    void SetSameEnds(TviewerDataAG& operation);
    // Spreads the line over the target resources: none, its own resource becomes the target;
    // one, the operation moves there; n, it is divided into n parts running side by side from
    // its start, one per target, with equal ends and the quantity shared out.
    void DistributeAGToActiveResources(TviewerDataAG& lineHead);

    // --- mouse actions ---

    // Double click on a priority line: a line in use leaves the lists; in vmmAddtoEnd the line
    // is distributed; otherwise its operations are taken into the lists.
    void PrioLineDoubleClick(TviewerDataAG& lineHead);
    // Double click on an allocation bar: the operation, or all parts of its upper operation,
    // leave the lists.
    void AllocBarDoubleClick(TviewerDataAG& operation);
    // Mouse down on an allocation bar at clickTime, as the mode or the pending click division
    // says. False when the click is left to the chart.
    bool AllocBarMouseDown(TviewerDataAG& operation, TDateTime clickTime);
    // Mouse down on a resource title in vmmAddtoEnd while a line is distributed: the resource
    // becomes a target or stops being one, and the line is distributed again.
    void AllocTitleMouseDown(TviewerDataRessource& resource);
    // A bar dragged from one resource line to another.
    void MoveBarToResource(TviewerDataAG& operation, TviewerDataRessource& from,
                           TviewerDataRessource& to);

    // --- several lines at once ---

    // "Alle übernehmen": every operation of every priority line.
    void AddAllLines();
    // "Für bestimmten Zeitraum ": the lines starting before now plus `daysText` days, every
    // line for 0. Raises EConvertError with the program's message when the text is no whole
    // number; nothing is added then.
    void AddLinesForDays(const QString& daysText, TDateTime now);
    // "Leeren": every line in use leaves the lists; with allocAddStarted the started operations
    // of each resource go back into its list.
    void ClearAllocation(bool allocAddStarted);

private:
    // The operations of the priority lines the predicate accepts.
    template <class Accept> QList<TviewerDataAG*> LinesOperations(Accept accept) const;
    void RecalcAllocationLines();
    void MoveAGPartToResource(TviewerDataAG& operation, TviewerDataRessource& target);
    void DivideOntoTargets(TviewerDataAG& operation);

    TviewerAllocationHost& host_;
    const TConfigValues& settings_;
    TviewerMBLmode mode_ = TviewerMBLmode::vmmNone;
    QList<TviewerDataRessource*> activeRes_;
    TviewerDataAG* prioLine_ = nullptr;
    bool divideByClick = false;
};

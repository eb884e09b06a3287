#pragma once
// The planner's commands on one operation, without widgets: fixing it, its start, end,
// processing and setup time, its capacity need, its order's status, ignoring shifts, dynamic
// overlap, its comment, continuous cycling, the priority supplement, the resource sequence
// number, dividing it in two and uniting a divided operation again. The commands ask through
// the value-dialog and dialog services and tell TviewerOperationViews what to draw again.
//
// Every command that changes the plan refuses a user without write rights on the operation
// (with a message), and every refusal comes before the first change, so that it leaves the
// plan as it was.

#include <QList>
#include <QString>
#include <optional>

class TConfig;
class TviewerAllocationController;
class TviewerChartLink;
class TviewerData;
class TviewerDataAG;

// What the commands need of the views showing the operation under the context menu.
class TviewerOperationViews {
public:
    virtual ~TviewerOperationViews() = default;
    // The shown views again after times of the plan changed.
    virtual void RefreshViews() = 0;
    // In the resource view: the bars of the clicked resource line sorted again and drawn;
    // nothing in other views.
    virtual void ReSortPopupLine() = 0;
    // The fixing of operations changed: bars highlighted by their fixing take their colours.
    virtual void FixationChanged() = 0;
    // An order's status changed: views highlighting order states recolour.
    virtual void OrderStatusChanged() = 0;
    // The frame of the context menu laid out and shown again.
    virtual void ShowPopupFrameAgain() = 0;
    // The frame of the context menu drawn again as it is laid out.
    virtual void RedrawPopupFrame() = 0;
    // The line of the clicked bar drawn again: the upper order lines in an order view, the
    // resource line sorted again in the resource view.
    virtual void RedrawPopupLine() = 0;
    // The resource chart and the allocation chart, which merge the bars of a union; nullptr:
    // none. (A division is shown by the bars' lines themselves.)
    virtual TviewerChartLink* ResourceChart() = 0;
    virtual TviewerChartLink* AllocationChart() = 0;
    // After a division or union of the operation: queues, allocation lists and charts.
    virtual void RefreshAfterSplitUnite(TviewerDataAG& operation) = 0;
    // The next click in the frame sets the end of the operation's bar.
    virtual void StartNewEndByClick(TviewerDataAG& operation) = 0;
};

class TviewerOperationController {
public:
    TviewerOperationController(const TConfig& config, TviewerData& data,
                               TviewerAllocationController& allocation,
                               TviewerOperationViews& views)
        : config_(config), data_(data), allocation_(allocation), views_(views) {}

    // Whether the user may change the operation.
    static bool MayChange(const TviewerDataAG& operation);

    // --- Fixing ---

    // `ToggleAGFixation`: toggles the fixing of each operation, then the views recolour. An
    // operation of an order fixed as a whole cannot be toggled alone (a warning then); when one
    // of them is refused, none is toggled. An operation unfixed leaves the allocation lists
    // when the settings say so.
    void ToggleAGFixation(const QList<TviewerDataAG*>& operations);

    // --- Times ---

    // "Start für AG festlegen": moves the operation to the start entered.
    void SetStart(TviewerDataAG& operation);
    // "Neue Stopp-Zeit angeben": the processing time that ends the operation at the time set.
    void SetStopTime(TviewerDataAG& operation);
    // "Neue Bearbeitungszeit angeben" and "Neue Rüstzeit eingeben", in whole minutes.
    void SetProcessingMinutes(TviewerDataAG& operation);
    void SetSetupMinutes(TviewerDataAG& operation);
    // "Maschinanzahl/Volumenbedarf für den AG ändern": with divideTeByVolume the processing
    // time follows so that need times processing time stays as it was.
    void ChangeVolumeNeed(TviewerDataAG& operation);
    // "AG-Ende durch Mausklick angeben".
    void NewEndByClick(TviewerDataAG& operation);

    // --- Flags and values ---

    // "Status des Auftrags des AG ändern": a status of the plan's list for the operation's
    // order.
    void ChangeOrderStatus(TviewerDataAG& operation);
    // "Schichtplan für AG ignorieren": refused while the order ignores shifts as a whole.
    void ToggleIgnoreShifts(TviewerDataAG& operation);
    // "Dynamische Überlappung für einzelnen Arbeitsgang benutzen".
    void ToggleDynamicOverlap(TviewerDataAG& operation);
    // "Kommentar bearbeiten": a changed comment marks the operation and its order as edited.
    void EditComment(TviewerDataAG& operation);
    // "Dauergetakteter Arbeitsgang": only for an operation with continuous-cycle data.
    void ToggleContinuousCycle(TviewerDataAG& operation);
    // "Prioritätszuschlag des AG bearbeiten".
    void EditPrioSupplement(TviewerDataAG& operation);
    // "Ressourcen-Reihenfolgezahl des AG bearbeiten...": an input box; a text that is no
    // number is refused with an error.
    void EditSequenceNumber(TviewerDataAG& operation);

    // --- Dividing and uniting ---

    // "AG splitten": two equal parts. The operation is freed when it was a part itself.
    void Split(TviewerDataAG& operation);
    // "Geteilten AG wieder verbinden": the divided operation of the part again; the part is
    // freed. Nothing for an operation that is no part.
    void Unite(TviewerDataAG& operation);
    // Under the abas standard interface 3.x an order may hold one divided operation only:
    // whether dividing the operation would make it two.
    bool SecondDivisionInOrder(const TviewerDataAG& operation) const;

private:
    // Whether the operation's fixing may not be toggled, with the refusal's message.
    bool FixingRefused(const TviewerDataAG& operation) const;
    // `FixSingleAG` once it was not refused.
    void FixSingleAG(TviewerDataAG& operation);
    // The rights refusal for a user who may not change the operation; true when refused.
    bool RefusedByRights(const TviewerDataAG& operation) const;
    // The lanes of each resource of the operation, sorted by start.
    static void RecalcResourceLanes(TviewerDataAG& operation);
    // The whole minutes of a duration in days, as the planner changed them; none when they were
    // left as proposed or a negative time was refused (with an error).
    std::optional<int> AskChangedMinutes(const char* caption, const char* prompt, double days,
                                         bool showWarning) const;
    // After the times of the operation changed: its line sorted again and the views shown.
    void RefreshAfterTimeChange();

    const TConfig& config_;
    TviewerData& data_;
    TviewerAllocationController& allocation_;
    TviewerOperationViews& views_;
};

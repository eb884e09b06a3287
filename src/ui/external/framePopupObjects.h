#pragma once
// The objects under a view frame's context menu, read from the frame's chart at the line and
// bar where the menu was opened (popupLineIndex, popupAGindex).

#include "session/external/popupObjects.h"

#include <functional>

class Tviewer_Anzeige_generic;
class TviewerChartLine;

class TviewerFramePopupObjects final : public TviewerPopupObjects {
public:
    // currentFrame: the frame of the shown tab, asked while no context menu named its frame.
    explicit TviewerFramePopupObjects(std::function<Tviewer_Anzeige_generic*()> currentFrame)
        : currentFrame_(std::move(currentFrame)) {}

    // The frame whose context menu was opened last (`popupViewFrame`); nullptr: the current
    // frame, at the position of its last mouse press.
    void SetPopupFrame(Tviewer_Anzeige_generic* frame) { frame_ = frame; }
    Tviewer_Anzeige_generic* popupViewFrame() const { return frame_ ? frame_ : currentFrame_(); }

    TviewerDataAG* PopupOperation() const override;
    TviewerDataProzess* PopupLineProcess() const override;
    TviewerDataRessource* PopupLineResource() const override;
    TviewerRequirementContext RequirementContext() const override;
    // The first main operation of the priority chart's line under the menu; nullptr on other
    // charts.
    TviewerDataAG* PopupPrioOperation() const override;
    // The simulation list's selected order, from the list the window binds.
    void BindSelectedSimOrder(std::function<TviewerDataAuftrag*()> selected) {
        selectedSimOrder_ = std::move(selected);
    }
    TviewerDataAuftrag* SelectedSimOrder() const override {
        return selectedSimOrder_ ? selectedSimOrder_() : nullptr;
    }

private:
    const TviewerChartLine* PopupLine() const;

    std::function<Tviewer_Anzeige_generic*()> currentFrame_;
    Tviewer_Anzeige_generic* frame_ = nullptr;
    std::function<TviewerDataAuftrag*()> selectedSimOrder_;
};

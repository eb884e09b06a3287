#pragma once
// The objects under a view frame's context menu, read from the frame's chart at the line and
// bar where the menu was opened (popupLineIndex, popupAGindex).

#include "session/external/popupObjects.h"

class Tviewer_Anzeige_generic;
class TviewerChartLine;

class TviewerFramePopupObjects final : public TviewerPopupObjects {
public:
    // The frame whose context menu was opened last (`popupViewFrame`); nullptr: none.
    void SetPopupFrame(Tviewer_Anzeige_generic* frame) { frame_ = frame; }
    Tviewer_Anzeige_generic* popupFrame() const { return frame_; }

    TviewerDataAG* PopupOperation() const override;
    TviewerDataProzess* PopupLineProcess() const override;
    TviewerDataRessource* PopupLineResource() const override;
    TviewerRequirementContext RequirementContext() const override;

private:
    const TviewerChartLine* PopupLine() const;

    Tviewer_Anzeige_generic* frame_ = nullptr;
};

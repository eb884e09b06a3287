#pragma once
// Doubles for the commands of the window's outside links: the objects under a context menu,
// set by the test; the starts are recorded by the shared recording process starter.

#include "session/external/popupObjects.h"
#include "support/recordingProcessStarter.h"

#include <QStringList>
#include <vector>

struct FakePopup final : TviewerPopupObjects {
    TviewerDataAG* PopupOperation() const override { return operation; }
    TviewerDataProzess* PopupLineProcess() const override { return lineProcess; }
    TviewerDataRessource* PopupLineResource() const override { return lineResource; }
    TviewerDataAG* PopupPrioOperation() const override { return prioOperation; }
    TviewerDataAuftrag* SelectedSimOrder() const override { return simOrder; }
    TviewerDataProzess* PopupSupplyProcess() const override { return supplyProcess; }
    TviewerRequirementContext RequirementContext() const override { return requirement; }

    TviewerDataAG* operation = nullptr;
    TviewerDataProzess* lineProcess = nullptr;
    TviewerDataRessource* lineResource = nullptr;
    TviewerDataAG* prioOperation = nullptr;
    TviewerDataAuftrag* simOrder = nullptr;
    TviewerDataProzess* supplyProcess = nullptr;
    TviewerRequirementContext requirement;
};

#pragma once
// Doubles for the commands of the window's outside links: the objects under a context menu,
// set by the test, and a process starter that records the starts instead of making them.

#include "foundation/files/processStarter.h"
#include "session/external/popupObjects.h"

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

// Each start as program, arguments and working folder; starts fail when told to.
class RecordingStarter final : public TviewerProcessStarter {
public:
    struct Started {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder) override {
        starts.push_back({program, arguments, workingFolder});
        return !failStarts;
    }
    std::unique_ptr<TviewerStartedProgram> Start(const QString& program,
                                                 const QStringList& arguments,
                                                 const QString& workingFolder) override {
        StartDetached(program, arguments, workingFolder);
        return nullptr;
    }

    std::vector<Started> starts;
    bool failStarts = false;
};

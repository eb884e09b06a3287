#pragma once
// The shop-floor connections in the main window: it makes the two connections over the
// program's polling threads, hands them to the main objects as their workers (so that loads,
// "Schließen" and the end stop them), shows their lights in the tool-bar panel, registers the
// lights' commands and shows the message windows.

#include "session/shopfloor/shopFloorCommands.h"
#include "session/shopfloor/shopFloorConnection.h"
#include "session/shopfloor/soundFilePlayer.h"

#include <functional>
#include <memory>

class QWidget;
class Tviewer_Anzeige_generic;
class TviewerChartRessource;
class TviewerCommandRegistry;
class TviewerCommandRunner;
class TviewerContextMenus;
class TviewerMainObjects;
class TviewerPanelSymbols;
class TviewerShopFloorLightsGroup;

struct TviewerMainShopFloorContext {
    TviewerMainObjects* objects = nullptr;
    TviewerPollThreadFactory* threads = nullptr;
    TviewerPanelSymbols* panel = nullptr;
    TviewerCommandRegistry* commands = nullptr;
    TviewerCommandRunner* runner = nullptr;
    QWidget* window = nullptr;
    std::function<void()> refreshViews;
    // Whether a run, pass, load or export holds the plan.
    std::function<bool()> planBusy;
    // The queue chart's lines made again from the data set's queues, and the customer-order
    // tab's net below its customer order; both show with the next refresh.
    std::function<void()> rebuildQueueChart;
    std::function<void()> rebuildCustomerSuborders;
    // The view frame shown (`currentViewFrame`), nullptr before a chart was shown.
    std::function<Tviewer_Anzeige_generic*()> currentViewFrame;
    // The resource chart, whose lines re-sort their bars after bookings.
    TviewerChartRessource* resourceChart = nullptr;
    // `RemoveAGFromAllocation`.
    TviewerProcDelFromAllocList removeFromAllocation;
    // Status panel 1 of the window.
    std::function<void(const QString&)> showStatus;
    // Whether the plan holds changes no export has saved; the plan as it is now counts as
    // saved (the shop floor's messages are no change of the planner's).
    std::function<bool()> unexportedChanges;
    std::function<void()> keepSaved;
    // The operation under the context menu, and the board's context menus.
    std::function<TviewerDataAG*()> popupOperation;
    TviewerContextMenus* contextMenus = nullptr;
};

class TviewerMainShopFloor final : public TviewerShopFloorHost, public TviewerShopFloorWindowHost {
public:
    explicit TviewerMainShopFloor(TviewerMainShopFloorContext context);
    // Stops the workers while the lights they report to still exist.
    ~TviewerMainShopFloor() override;

    TviewerBDEconnection& bde() const { return *bde_; }
    TviewerMDEconnection& mde() const { return *mde_; }
    TviewerShopFloorLightsGroup& bdeGroup() const { return *bdeGroup_; }
    TviewerShopFloorLightsGroup& mdeGroup() const { return *mdeGroup_; }
    // The groups show while a source of their kind is chosen.
    void ApplySettings();

    void ShowLights(TviewerShopFloorKind kind, TviewerShopFloorLights lights) override;
    void BeforeMessagesApplied() override;
    void AfterBDEapplied() override;
    void AfterMDEapplied(bool fullRedraw) override;
    bool PlanBusy() const override { return context_.planBusy(); }
    QString PlayNewMessageSound(TviewerBDEsound sound, const QString& soundFile) override;
    void ShowConnectionFailure(const QString& text) override;
    void ShowBDEmessages() override;
    void ShowMDEmessages() override;
    void ShowOperationBookings() override;

private:
    void OpenMenu(const QStringList& ids, QPoint at);
    // A plan without the planner's changes before the messages has none after them.
    void KeepSavedUnlessChangedBefore();

    TviewerMainShopFloorContext context_;
    TviewerBDEconnection* bde_ = nullptr; // owned by the main objects
    TviewerMDEconnection* mde_ = nullptr;
    TviewerShopFloorLightsGroup* bdeGroup_ = nullptr;
    TviewerShopFloorLightsGroup* mdeGroup_ = nullptr;
    bool changedBeforeMessages_ = false;
    // The system's sound player, started through the main objects' process starter.
    std::unique_ptr<TviewerSoundFilePlayer> soundPlayer_;
};

#pragma once
// The tab "Maschinenbelegung": for the chosen resource (or group) the priority chart of the
// operations planned on it, the allocation chart of its resources and, for the operation picked
// in either, its whole order. The controls change the charts, never the settings. The tool bar,
// the buttons and the allocation chart's popup run the allocation commands; the mouse actions
// on the priority and allocation charts go to the allocation controller.

#include "session/allocation/allocationCommands.h"
#include "session/allocation/allocationController.h"
#include "ui/print/printCommands.h"
#include "ui/views/chartTabCommand.h"
#include "views/allocation/chartPrio.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenu;
class QRadioButton;
class QSplitter;
class QToolButton;
class TConfig;
class TviewerChartAllocation;
class TviewerChartPrio;
class TviewerChartRelateOrder;
class TviewerData;
class TviewerDataAG;
class Tviewer_Anzeige_generic;

class TviewerAllocationTab : public QWidget,
                             public TviewerAllocationHost,
                             public TviewerAllocationCommandHost {
public:
    TviewerAllocationTab(const TConfig& config, TviewerData& data, double scale,
                         QWidget* parent = nullptr);
    ~TviewerAllocationTab() override;

    TviewerChartPrio& prioChart() const { return *prio_; }
    TviewerChartAllocation& allocationChart() const { return *allocation_; }
    TviewerChartRelateOrder& orderChart() const { return *order_; }
    Tviewer_Anzeige_generic& prioFrame() const { return *prioFrame_; }
    Tviewer_Anzeige_generic& allocationFrame() const { return *allocationFrame_; }
    Tviewer_Anzeige_generic& orderFrame() const { return *orderFrame_; }
    QComboBox& chooseRes() const { return *comboChooseRes_; }
    QCheckBox& showPredSucc() const { return *checkPredSucc_; }
    // "Export-Vorlagen" and its popup of the export schemes, which the window fills.
    QToolButton& exportSchemeButton() const { return *exportSchemeButton_; }
    QMenu& exportSchemePopup() const { return *exportSchemePopup_; }

    // `ComboChooseResChange`: the priority and allocation charts of the chosen entry, the order
    // chart empty; nothing without a chosen entry.
    void ComboChooseResChange();
    // `RadioPrioSortClick`: the priority lines by start or by priority.
    void RadioPrioSortClick();
    // The order of the operation in the order chart, the operation standing out.
    void ShowOrderOf(TviewerDataAG* ag);
    // The resource choice again; the charts emptied when the plan has no operation.
    void Rebuild();
    // When the tab shows: ComboChooseResChange, then the priority frame's StartSHow.
    void Show();
    // What the tab takes from the settings beyond its charts' style, at creation and after
    // the settings changed: whether dragged operations leave their orders in place.
    void FollowSettings();

    TviewerAllocationController& controller() { return controller_; }
    // The start of the next simulation run as the simulation tab sets it (bound by the
    // window); unbound: now. An operation added to the end of an empty list starts there.
    std::function<TDateTime()> simulationStart;
    // Told after a division or union changed the queues, for the queue chart to follow.
    std::function<void()> queuesChanged;
    // The tool bar, the buttons and the allocation chart's popup run through access.
    void BindCommands(const TviewerCommandAccess& access);
    // The tool buttons' check marks and the buttons' states as the commands say.
    void UpdateCommandStates();
    // The head of the priority line at the index: the upper operation of divided parts.
    TviewerDataAG* PrioLineHead(int lineIndex) const;
    // The allocation chart's popup for the operation (nullptr: none), as the mouse opens it.
    void OpenAllocationPopup(TviewerDataAG* operation, const QPoint& globalPos);

    // The chosen entry for printing and saving its lists.
    TviewerAllocationChoice AllocationChoice() const;

    // TviewerAllocationHost
    QList<TviewerDataAG*> PrioLines() const override;
    QList<TviewerDataRessource*> AllocationResources() const override;
    TDateTime SimulationStart() const override;
    void RedrawAllocation() override;
    void RefreshAfterSplitUnite(TviewerDataAG& operation) override;
    void RebuildTab() override;
    // TviewerAllocationCommandHost
    bool HasChoice() const override;
    TviewerDataAG* PopupOperation() const override { return popupOperation_; }

private:
    QWidget* CreateControls();
    Tviewer_Anzeige_generic* NewFrame(const char* name, QGroupBox*& box, const char* caption);
    void FillChoices();
    void LayOutPanes(QGroupBox* prioBox);
    // The tool bar `ToolMBL` of the allocation modes.
    QWidget* CreateToolBar();
    // "Drucken", "Öffnen", "Speichern", "mehrere AG übernehmen", "Leeren", "Export-Vorlagen".
    QWidget* CreateListButtons();
    QToolButton* NewCommandButton(const QString& id, QWidget* parent);
    // A button opening a popup of the commands.
    QToolButton* NewPopupButton(const char* name, const char* caption, const QStringList& ids);
    void RunCommand(const QString& id);
    void WatchMouse();

    const TConfig& config_;
    TviewerData& data_;
    std::unique_ptr<TviewerChartPrio> prio_;
    std::unique_ptr<TviewerChartAllocation> allocation_;
    std::unique_ptr<TviewerChartRelateOrder> order_;
    Tviewer_Anzeige_generic* prioFrame_ = nullptr;
    Tviewer_Anzeige_generic* allocationFrame_ = nullptr;
    Tviewer_Anzeige_generic* orderFrame_ = nullptr;
    QSplitter* listSplitter_ = nullptr; // the allocation chart above the order chart
    QGroupBox* allocationBox_ = nullptr;
    QGroupBox* orderBox_ = nullptr;
    QComboBox* comboChooseRes_ = nullptr;
    QCheckBox* checkPredSucc_ = nullptr;
    QRadioButton* radioStart_ = nullptr;
    QRadioButton* radioPrio_ = nullptr;
    TviewerAllocSelection selection_;
    bool hasSelection_ = false;
    TviewerAllocationController controller_{*this, config_};
    TviewerCommandAccess commands_;
    QList<QToolButton*> commandButtons_;
    QToolButton* exportSchemeButton_ = nullptr;
    QMenu* exportSchemePopup_ = nullptr;
    TviewerDataAG* popupOperation_ = nullptr;
};

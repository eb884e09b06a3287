#pragma once
// The tab "Maschinenbelegung": for the chosen resource (or group) the priority chart of the
// operations planned on it, the allocation chart of its resources and, for the operation picked
// in either, its whole order. The controls change the charts, never the settings.

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QSplitter;
class TConfig;
class TviewerChartAllocation;
class TviewerChartPrio;
class TviewerChartRelateOrder;
class TviewerData;
class TviewerDataAG;
class Tviewer_Anzeige_generic;

class TviewerAllocationTab : public QWidget {
public:
    TviewerAllocationTab(TConfig& config, TviewerData& data, double scale,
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
    QRadioButton& sortByPrio() const { return *radioPrio_; }

    // `ComboChooseResChange`: the priority and allocation charts of the chosen entry, the order
    // chart empty; nothing without a chosen entry.
    void ComboChooseResChange();
    // `RadioPrioSortClick`: the priority lines by start or by priority.
    void RadioPrioSortClick();
    // The order of the operation in the order chart, the operation standing out.
    void ShowOrderOf(TviewerDataAG* ag);
    // The resource choice again; the charts emptied when the plan has no operation.
    void Rebuild();
    // `TabBelegungShow`.
    void Show();

private:
    QWidget* CreateControls();
    Tviewer_Anzeige_generic* NewFrame(const char* name, QGroupBox*& box, const char* caption);
    void FillChoices();

    TConfig& config_;
    TviewerData& data_;
    std::unique_ptr<TviewerChartPrio> prio_;
    std::unique_ptr<TviewerChartAllocation> allocation_;
    std::unique_ptr<TviewerChartRelateOrder> order_;
    Tviewer_Anzeige_generic* prioFrame_ = nullptr;
    Tviewer_Anzeige_generic* allocationFrame_ = nullptr;
    Tviewer_Anzeige_generic* orderFrame_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QGroupBox* allocationBox_ = nullptr;
    QGroupBox* orderBox_ = nullptr;
    QComboBox* comboChooseRes_ = nullptr;
    QCheckBox* checkPredSucc_ = nullptr;
    QRadioButton* radioStart_ = nullptr;
    QRadioButton* radioPrio_ = nullptr;
};

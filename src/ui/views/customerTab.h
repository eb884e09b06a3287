#pragma once
// The tab "Kundenaufträge": the customer-order chart above and, below it, the production-order
// net serving the customer order the planner clicked (all primary orders when none is). The
// options above the charts choose which date a customer-order line marks and bring back all
// customer orders or all primary orders.

#include "foundation/settings/configTypes.h"
#include "ui/views/chartTabCommand.h"
#include "ui/views/deferredLines.h"

#include <QWidget>
#include <memory>

class QButtonGroup;
class QSplitter;
class TConfig;
class TviewerChartCustomerorder;
class TviewerChartCustomerSuborder;
class TviewerData;
class TviewerDataKundenAuftrag;
class Tviewer_Anzeige_generic;

class TviewerCustomerTab : public QWidget {
public:
    // scale: the charts' pixels per day at the current zoom level.
    TviewerCustomerTab(const TConfig& config, TviewerData& data, double scale,
                       QWidget* parent = nullptr);
    ~TviewerCustomerTab() override;

    // The charts as last built: after Rebuild they are empty until the tab shows.
    TviewerChartCustomerorder& chart() const { return *chart_; }
    TviewerChartCustomerSuborder& subChart() const { return *subChart_; }
    Tviewer_Anzeige_generic& frame() const { return *frame_; }
    Tviewer_Anzeige_generic& subFrame() const { return *subFrame_; }

    // The charts emptied for lines made again from the data set, with the display settings,
    // when the tab is first shown or a command needs them: a plan of many orders opens without
    // waiting for a tab nobody looks at.
    void Rebuild(bool keepPositions);
    void ClearCharts();
    // `TabCustomerOrdersShow`: both frames show; the commands act on the lower one.
    void Show();
    // The planner clicked the line of that index in the customer-order chart: the net of its
    // customer order shows below. A click beside the lines changes nothing.
    void ClickLine(int lineIndex);
    // The planner clicked the line of that index in the sub-order chart: the customer-order
    // chart shows the customer orders its production order serves directly. A click beside the
    // lines or on a process that is no production order changes nothing.
    void ClickSubLine(int lineIndex);
    // "Alle Kundenaufträge anzeigen" and "Alle Fertigungsaufträge anzeigen".
    void ShowAllCustomerorders();
    void ShowAllOrders();
    // The net below the customer order shown made again, after the plan changed under it
    // (bookings take operations and their requirement links out of it); nothing while the
    // lines are still to be made.
    void RebuildSubOrders();
    // "Kundenaufträge ohne Fertigungsaufträge anzeigen": the customer-order lines made again.
    void ShowWithoutWorkOrder(bool show);
    // "Vergleichstermin bevorzugt darstellen aus...": the date every line marks.
    void SetPreferredDate(TviewerCustomerDatePreference preference);

    void BindCommands(const TviewerCommandAccess& access);
    void RegisterCommands(TviewerCommandRegistry& registry);

private:
    QWidget* CreateOptions();
    // The net below the customer order (nullptr: every primary order) made and filtered.
    void CreateSubLines(TviewerDataKundenAuftrag* customerOrder);
    // Redraws a frame whose chart changed.
    static void Redraw(Tviewer_Anzeige_generic& frame);

    const TConfig& config_;
    std::unique_ptr<TviewerChartCustomerorder> chart_;
    std::unique_ptr<TviewerChartCustomerSuborder> subChart_;
    QSplitter* splitter_ = nullptr;
    QButtonGroup* dateChoice_ = nullptr;
    Tviewer_Anzeige_generic* frame_ = nullptr;
    Tviewer_Anzeige_generic* subFrame_ = nullptr;
    TviewerCommandAccess commands_;
    TviewerDeferredLines lines_;
};

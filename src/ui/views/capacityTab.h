#pragma once
// The tab "Kapazitätsauswertung": the period, the load mode, the interval kind and the column
// display of the capacity analysis, and its chart. "Aktualisieren" (and a change of the
// interval kind) runs the analysis of all resources; the other controls only change how the
// chart shows it. The controls change the chart's state, never the settings.

#include "foundation/dateTime.h"
#include "ui/views/chartTabCommand.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QDateEdit;
class TConfig;
class TviewerAnalyseAllResourcesList;
class TviewerChartAnalyse;
class TviewerData;
class Tviewer_Anzeige_generic;

class TviewerCapacityTab : public QWidget {
public:
    TviewerCapacityTab(const TConfig& config, TviewerData& data, QWidget* parent = nullptr);
    ~TviewerCapacityTab() override;

    TviewerChartAnalyse& chart() const { return *chart_; }
    Tviewer_Anzeige_generic& frame() const { return *frame_; }
    const TviewerAnalyseAllResourcesList& analysis() const { return *analysis_; }
    QComboBox& loadMode() const { return *comboLoadMode_; }
    QComboBox& timeMode() const { return *comboTimemode_; }
    QComboBox& expandMode() const { return *comboExpandMode_; }
    // The tab's commands ("Aktualisieren", the chart's context menu) run through access.
    void BindCommands(const TviewerCommandAccess& access);

    // "Aktualisieren": warns without a load mode or an interval kind; otherwise analyses all
    // resources over the tab's dates and shows the result.
    void RunAnalysis();
    // The load relative to the available or the total time, without a new analysis.
    void LoadModeChanged();
    // Columns by load only or by used hours; the expanded lines stay expanded.
    void ExpandModeChanged(int index);
    void ExpandAll();
    void ExpandNone();
    // The chart's lines again from the analysis; the dates become the plan's span.
    void Rebuild(bool keepPositions);
    // After a scheduling change: the analysis and its lines go and the dates become the plan's
    // new span, so that the next analysis covers the work where it now lies.
    void ResetAnalysis(TDateTime planStart, TDateTime planEnd);
    // When the tab shows: shows the chart, and analyses first when there is no analysis and the
    // settings ask for one.
    void Show();

private:
    QWidget* CreateControls();
    void WatchMouse();
    void ShowChart();
    void SetSpan(TDateTime planStart, TDateTime planEnd);
    void ClearAnalysis();

    const TConfig& config_;
    TviewerData& data_;
    std::unique_ptr<TviewerAnalyseAllResourcesList> analysis_;
    std::unique_ptr<TviewerChartAnalyse> chart_;
    Tviewer_Anzeige_generic* frame_ = nullptr;
    QDateEdit* dateStart_ = nullptr;
    QDateEdit* dateStop_ = nullptr;
    QComboBox* comboLoadMode_ = nullptr;
    QComboBox* comboTimemode_ = nullptr;
    QComboBox* comboExpandMode_ = nullptr;
    TviewerCommandAccess commands_;
};

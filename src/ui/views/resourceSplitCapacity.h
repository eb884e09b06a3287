#pragma once
// The lower half of the divided resource view showing capacity: the divided capacity-analysis
// chart of the operation picked in the resource chart, period by period on the resource
// chart's time axis.

#include <QWidget>
#include <memory>

class TviewerChartAnalyse;
class TviewerChartStyle;
class TviewerData;
class TviewerDataAG;
class Tviewer_Anzeige_generic;

class TviewerResourceSplitCapacity : public QWidget {
public:
    // style: the settings the chart draws with, as its owner hands them.
    TviewerResourceSplitCapacity(TviewerData& data, const TviewerChartStyle& style, double scale,
                                 QWidget* parent = nullptr);
    ~TviewerResourceSplitCapacity() override;

    TviewerChartAnalyse& chart() const { return *chart_; }
    Tviewer_Anzeige_generic& frame() const { return *frame_; }
    // The loads of the operation's resources; nullptr empties the view.
    void Pick(TviewerDataAG* ag);
    // Empties the view before the plan changes under it.
    void Clear();
    // Shown again after the plan changed under it, each column's load computed anew.
    void Redraw();

private:
    std::unique_ptr<TviewerChartAnalyse> chart_;
    Tviewer_Anzeige_generic* frame_ = nullptr;
};

#pragma once
// The analysis pages of the "Simulation" tab: the order key figures with their month list,
// the load of one resource over time, and the load of all resources in a span. The analysis
// classes compute; resultAnalyses.h makes the rows; these widgets wire the controls.

#include "sim/analyses/analyse.h"
#include "ui/mainwindow/tabs/resourceCombos.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class TviewerData;

// "Auftragskennzahlen".
class TviewerOrderFiguresPage : public QWidget {
public:
    explicit TviewerOrderFiguresPage(TviewerData& data, QWidget* parent = nullptr);

    // The run button: the figures over the whole plan, and the month list from the plan's first
    // start to its last end when the plan has orders.
    void Run();

    QLabel& figure(int index) const { return *figures_[index]; }
    QTreeWidget& monthList() const { return *listAnalyseOrderRatio_; }

private:
    TviewerData& data_;
    QSpinBox* spinTolerance_ = nullptr;
    QCheckBox* checkPrimaryOnly_ = nullptr;
    QList<QLabel*> figures_;
    QTreeWidget* listAnalyseOrderRatio_ = nullptr;
};

// A page with a span, load marks and a list whose rows are red when their load lies outside
// the marks.
class TviewerLoadAnalysisPage : public QWidget {
public:
    // The span of the date pickers (after every scheduling run).
    void SetSpan(TDateTime from, TDateTime till);
    // Empties the list and the analysis, before the resources go.
    void Clear();

    QTreeWidget& list() const { return *list_; }
    QSpinBox& markUpper() const { return *markUpper_; }
    QSpinBox& markLower() const { return *markLower_; }
    QPushButton& runButton() const { return *runButton_; }
    const TviewerAnalyseResourceList& analysis() const { return analysis_; }

protected:
    TviewerLoadAnalysisPage(TviewerData& data, const QString& listName, const QStringList& captions,
                            QWidget* parent);

    // The row for the controls above the list.
    QHBoxLayout& controls() const { return *controls_; }
    // Shows the rows, each red or not by its available-time load.
    void ShowRows(const QList<QStringList>& rows, const QList<double>& loads);
    // Colours the rows again by the marks.
    void ColourRows();

    TviewerAnalyseResourceList analysis_;
    QDateEdit* from_ = nullptr;
    QDateEdit* till_ = nullptr;

private:
    QHBoxLayout* controls_ = nullptr;
    QSpinBox* markUpper_ = nullptr;
    QSpinBox* markLower_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QList<double> rowLoads_;
};

// "Ressourcenauswertung - Zeitübersicht".
class TviewerResourceTimePage : public TviewerLoadAnalysisPage {
public:
    explicit TviewerResourceTimePage(TviewerData& data, QWidget* parent = nullptr);

    // The resources to choose from; none chosen, the run disabled.
    void SetResources(const QList<TviewerResourceChoice>& choices);
    // The run button: the chosen resource's periods, week by week or month by month, between the
    // dates.
    void Run();
    // When the page shows: empties the list when no resource is offered or the analysis holds
    // nothing.
    void ShowPage();

    QComboBox& resourceCombo() const { return *comboAnalysisChooseRes_; }

private:
    QComboBox* comboAnalysisChooseRes_ = nullptr;
    QRadioButton* radioMonthly_ = nullptr;
};

// "Ressourcenauswertung - Ressourcenübersicht".
class TviewerAllResourcesPage : public TviewerLoadAnalysisPage {
public:
    explicit TviewerAllResourcesPage(TviewerData& data, QWidget* parent = nullptr);

    // The run button: every resource between the dates, then the list.
    void Run();
    // The list's rows from the analysis.
    void FillAllResourcesAnalysis();
    // When the page shows: empties the list when the analysis holds nothing.
    void ShowPage();
    // A click on a column's head: the analysis sorted by the column, then the list.
    void SortByColumn(int column);
};

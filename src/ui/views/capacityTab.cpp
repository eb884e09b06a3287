/*
 * Runs the capacity analysis over a span of dates and shows its result as a chart that the tab's
 * controls restyle. User choices that need new figures go out as a command id through commands_
 * and come back to RunAnalysis, which fills analysis_; the chart then makes its lines from it and
 * the frame draws them. Load mode and column display work on the figures already there, so they
 * call CreateLines without a new analysis. Changes end in ShowChart or StartSHow, while rebuilding
 * merely empties the analysis and leaves the drawing to the next Show. BindCommands has to come
 * first, as the button and the interval box do nothing without a runner.
 */
#include "ui/views/capacityTab.h"

#include "data/data.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "foundation/dialogService.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dateEdit.h"
#include "sim/analyses/analyse.h"
#include "ui/mainwindow/waitCursor.h"
#include "ui/views/mouseWatch.h"
#include "views/capacity/chartAnalyse.h"
#include "views/mainWindowLink.h"
#include "views/widgets/Anzeige_generic.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Index of "...gesamter Zeit" in comboLoadMode_; it has to follow the order in which
// CreateControls adds the entries.
constexpr int loadModeTotal = 1;

QDateEdit* NamedDateEdit(const char* objectName) {
    QDateEdit* edit = NewDateEdit();
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
}

} // namespace

// The chart gets a plain pointer to the analysis and the frame one to the chart, so analysis_,
// chart_ and frame_ come into being in that order. CreateControls already reads
// chart_->expandedMode and therefore needs the chart as well.
TviewerCapacityTab::TviewerCapacityTab(const TConfig& config, TviewerData& data, QWidget* parent)
    : QWidget(parent), config_(config), data_(data),
      analysis_(std::make_unique<TviewerAnalyseAllResourcesList>(data)),
      chart_(std::make_unique<TviewerChartAnalyse>(
          data, TviewerChartStyle::FromConfig(config), &MainWindowLink().SharedPageBitmap(),
          AnalyseChartScale(config.analyseColumnWidth, config.analyseColumnSpace))) {
    chart_->SetAnalysis(analysis_.get());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CreateControls());
    frame_ = new Tviewer_Anzeige_generic;
    frame_->setObjectName(QStringLiteral("viewer_Anzeige_analyse"));
    frame_->SetChart(chart_.get());
    if (config.resourceUseNewStyle)
        frame_->SetTitleWidth(config.resourceTitleVisibleWidth);
    layout->addWidget(frame_, 1);
    WatchMouse();
}

// As a child widget the frame would otherwise be deleted by the QWidget base, which runs after the
// members, and so after chart_, are gone. Deleting it here also takes it out of the parent's child
// list, so it isn't deleted twice.
TviewerCapacityTab::~TviewerCapacityTab() {
    delete frame_; // it shows the chart: it goes first
}

QWidget* TviewerCapacityTab::CreateControls() {
    auto* controls = new QWidget;
    // Two rows, so that the tab leaves a laptop's window its width.
    auto* rows = new QVBoxLayout(controls);
    auto* range = new QHBoxLayout;
    auto* view = new QHBoxLayout;
    rows->addLayout(range);
    rows->addLayout(view);
    dateStart_ = NamedDateEdit("DateCapaStart");
    dateStop_ = NamedDateEdit("DateCapaStop");
    comboLoadMode_ = new QComboBox;
    comboLoadMode_->setObjectName(QStringLiteral("ComboAnalyseLoadMode"));
    comboLoadMode_->addItems({Translate(QStringLiteral("...verfügbarer Zeit")),
                              Translate(QStringLiteral("...gesamter Zeit"))});
    comboTimemode_ = new QComboBox;
    comboTimemode_->setObjectName(QStringLiteral("ComboAnalyseTimemode"));
    comboTimemode_->addItems({Translate(QStringLiteral("Wochenweise")),
                              Translate(QStringLiteral("Monatsweise")),
                              Translate(QStringLiteral("Tagesweise"))});
    // The kinds in the order of TviewerAnalyseTimemode; hours are for the divided view only.
    const int configured = static_cast<int>(config_.analyseTimeMode);
    // A configured kind beyond the three entries selects nothing: with 3 the index becomes -1, and
    // RunAnalysis asks for a choice instead of analysing.
    comboTimemode_->setCurrentIndex(configured < comboTimemode_->count() ? configured : -1);
    comboExpandMode_ = new QComboBox;
    comboExpandMode_->setObjectName(QStringLiteral("ComboAnalyseExpandMode"));
    comboExpandMode_->addItems({Translate(QStringLiteral("nur Auslastung")),
                                Translate(QStringLiteral("Auslastung relativ zur verfüg. Zeit "))});
    comboExpandMode_->setCurrentIndex(static_cast<int>(chart_->expandedMode));
    auto* run = new QPushButton(Translate(QStringLiteral("Aktualisieren")));
    run->setObjectName(QStringLiteral("ButtonCapaRunAnalysis"));
    const auto labelled = [](QHBoxLayout* row, const char* text, QWidget* control) {
        row->addWidget(new QLabel(Translate(QString::fromUtf8(text))));
        row->addWidget(control);
    };
    labelled(range, TranslateLater("Analyse von:"), dateStart_);
    labelled(range, TranslateLater("bis:"), dateStop_);
    labelled(range, TranslateLater("Auswertung relativ zu..."), comboLoadMode_);
    range->addStretch();
    labelled(view, TranslateLater("Zeitintervall"), comboTimemode_);
    labelled(view, TranslateLater("Darstellung der Säulen:"), comboExpandMode_);
    view->addWidget(run);
    view->addStretch();
    const auto runCommand = [this](const char* id) {
        if (commands_.run)
            commands_.run(QString::fromLatin1(id));
    };
    // The button takes the command route rather than calling RunAnalysis, so that it behaves like
    // any other caller of the id, including the wait cursor the command asks for.
    connect(run, &QPushButton::clicked, this,
            [runCommand] { runCommand("ButtonCapaRunAnalysis"); });
    // activated fires on a choice by the user, even of the same entry again, but not on
    // setCurrentIndex; setting the box from code starts no analysis.
    connect(comboTimemode_, &QComboBox::activated, this,
            [runCommand] { runCommand("ButtonCapaRunAnalysis"); });
    connect(comboLoadMode_, &QComboBox::activated, this, [this] { LoadModeChanged(); });
    connect(comboExpandMode_, &QComboBox::activated, this,
            [this](int index) { ExpandModeChanged(index); });
    return controls;
}

void TviewerCapacityTab::WatchMouse() {
    // While the left button is held on a line, its title (or its lower resources' titles)
    // stands out.
    new TviewerMouseWatch(*frame_->PaintMain(), [this](const QMouseEvent& mouse) {
        // Qt reports no button for plain move events, so these leave here too and the marking
        // stays as the press set it until the release.
        if (mouse.button() != Qt::LeftButton)
            return false;
        if (mouse.type() == QEvent::MouseButtonPress) {
            // The mouse position is relative to the visible area; adding the vertical scroll
            // position gives the chart's own y. At y 40 with the chart scrolled by 200, the line
            // at 240 is looked up.
            const int index = chart_->GetLineIndexByYPos(mouse.position().toPoint().y() +
                                                         frame_->Controller().vert.position);
            if (index >= 0)
                chart_->MarkTitlesOf(static_cast<TviewerChartLineAnalyse&>(*chart_->lines[index]));
        } else if (mouse.type() == QEvent::MouseButtonRelease) {
            chart_->UnmarkTitles();
        }
        // The press lands in the main area but the marking shows in the title column, which has to
        // be repainted separately.
        frame_->PaintTitle()->update();
        return false;
    });
}

// Call it once: each call connects a further context menu handler to the chart area. The menu
// keeps its own copy of access, so changing commands_ later doesn't reach it.
void TviewerCapacityTab::BindCommands(const TviewerCommandAccess& access) {
    commands_ = access;
    AddCommandContextMenu(*frame_->PaintMain(), CapacityChartMenuIds(), commands_, config_);
}

// Works from the current state of the controls. Index -1 in either box means no choice and ends in
// the warning, with the previous analysis and chart left as they were.
void TviewerCapacityTab::RunAnalysis() {
    if (comboLoadMode_->currentIndex() < 0 || comboTimemode_->currentIndex() < 0) {
        DialogService().MessageDlg(
            Translate(QStringLiteral("Bitte wählen Sie eine Auswertungsart und ein Zeitintervall, "
                                     "um mit der Analyse beginnen zu können.")),
            TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return;
    }
    const TviewerWaitCursor hourglass;
    // The tab on screen with the hourglass before the lines of a large plan are made.
    window()->repaint();
    // The stop date counts as a whole day: the added 1 is one day in TDateTime, so a span from the
    // 1st to the 5th is analysed up to the start of the 6th. The cast relies on the interval
    // entries standing in the order of TviewerAnalyseTimemode.
    analysis_->RunTimeAnalysisAllResources(
        DateTimeFromQDate(dateStart_->date()), DateTimeFromQDate(dateStop_->date()) + 1,
        static_cast<TviewerAnalyseTimemode>(comboTimemode_->currentIndex()), true);
    // CreateLines comes after the analysis and after this switch, as the lines are to show both.
    chart_->useTotalTime = comboLoadMode_->currentIndex() == loadModeTotal;
    chart_->CreateLines();
    frame_->Controller().needResetPosition = true;
    ShowChart();
}

void TviewerCapacityTab::LoadModeChanged() {
    chart_->useTotalTime = comboLoadMode_->currentIndex() == loadModeTotal;
    chart_->CreateLines();
    ShowChart();
}

// Makes the lines again for the new column display and restores which of them were expanded.
// Indexes other than 0 and 1, such as -1 for no entry, are ignored because the index is cast
// straight to the mode.
void TviewerCapacityTab::ExpandModeChanged(int index) {
    if (index < 0 || index > 1)
        return;
    // By used hours the expanded lines measure the available time of every period.
    const TviewerWaitCursor hourglass;
    chart_->expandedMode = static_cast<TviewerAnalyseExpandedMode>(index);
    // The expanded state is remembered by resource, since the line objects don't serve as keys
    // once CreateLines has made new ones.
    QSet<const TviewerDataRessource*> expanded;
    for (const TviewerChartLine* line : chart_->lines) {
        if (line->expanded)
            expanded.insert(static_cast<const TviewerChartLineRessource*>(line)->origRessource);
    }
    chart_->CreateLines();
    // Count() is read on every pass, so the loop keeps to the current number of lines even if
    // expanding changes it.
    for (int i = 0; i < chart_->lines.Count(); ++i) {
        if (expanded.contains(
                static_cast<TviewerChartLineRessource*>(chart_->lines[i])->origRessource))
            chart_->ExpandLine(i, false, TviewerExpandStatus::vesExpanded);
    }
    ShowChart();
}

void TviewerCapacityTab::ExpandAll() {
    chart_->ExpandAll();
    frame_->Controller().needResetPosition = true;
    frame_->StartSHow();
}

void TviewerCapacityTab::ExpandNone() {
    chart_->ExpandNone();
    frame_->Controller().needResetPosition = true;
    frame_->StartSHow();
}

// Last step after the lines were made anew: the layout is marked as out of date and an active
// filter applied before the frame starts drawing, so that new lines don't appear unfiltered.
void TviewerCapacityTab::ShowChart() {
    chart_->needsPrepare = true;
    if (viewerFilter && viewerFilter->active)
        chart_->ProcessFilter();
    frame_->StartSHow();
}

// An empty plan has no span to offer, so the dates then stay as they are. Nothing is drawn here;
// as the analysis is now empty, the next Show may ask for a new one.
void TviewerCapacityTab::Rebuild(bool keepPositions) {
    if (data_.Arbeitsgaenge->Count() > 0)
        SetSpan(data_.minAGStart, data_.maxAGEnd);
    ClearAnalysis();
    frame_->Controller().needResetPosition = !keepPositions;
}

// Unlike Rebuild it takes the span from the caller without looking at the data set, and leaves the
// frame's position flag alone.
void TviewerCapacityTab::ResetAnalysis(TDateTime planStart, TDateTime planEnd) {
    SetSpan(planStart, planEnd);
    ClearAnalysis();
}

void TviewerCapacityTab::SetSpan(TDateTime planStart, TDateTime planEnd) {
    dateStart_->setDate(QDateFromDateTime(planStart));
    dateStop_->setDate(QDateFromDateTime(planEnd));
}

// The analysis is emptied before CreateLines, so that the lines are made from the empty state and
// not from old figures.
void TviewerCapacityTab::ClearAnalysis() {
    analysis_->Clear();
    chart_->Clear();
    chart_->CreateLines();
    chart_->needsPrepare = true;
}

// The chart is shown first, then the analysis is requested by its command, which shows the chart
// again with the result. An existing analysis is kept, so switching between tabs doesn't repeat
// the work.
void TviewerCapacityTab::Show() {
    frame_->StartSHow();
    if (analysis_->IsEmpty() && config_.analyseAutoUpdate && data_.Arbeitsgaenge->Count() > 0 &&
        commands_.run)
        commands_.run(QStringLiteral("ButtonCapaRunAnalysis"));
}

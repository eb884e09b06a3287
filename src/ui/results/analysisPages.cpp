/*
 * Pages that analyse orders and resource loads over time. The order page computes key figures and
 * a monthly table afresh at each run. The two load pages share a base class that holds the span,
 * the marks, the analysis and the list: a page's Run fills analysis_, turns it into rows and
 * loads, and passes both to ShowRows, which fills the list and colours it. Row texts and loads are
 * matched by index, so they have to be built in the same order. Changing a mark only colours the
 * rows again, without a new analysis.
 */
#include "ui/results/analysisPages.h"

#include "data/data.h"
#include "foundation/colors.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dateEdit.h"
#include "ui/mainwindow/waitCursor.h"
#include "ui/results/resultAnalyses.h"
#include "ui/results/resultWidgets.h"
#include "views/paintStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The captions of the order key figures, in the order of OrderKeyFigureTexts.
constexpr const char* figureCaptions[] = {
    "Anzahl Aufträge:",
    "davon zu früh:",
    "davon zu spät:",
    "davon pünktlich:",
    "Durchschnittliche Abweichung (Tage):",
    "Größte Verfrühung (Tage):",
    "Größte Verspätung (Tage):",
    "Durchschnittliche Verspätung der verspäteten Aufträge (Tage):",
    "Durchschnittliche Verspätung über alle Aufträge (Tage):",
    "Durchschnittliche Durchlaufzeit (Tage):",
    "Durchschnittliche Verfrühung der verfrühten Aufträge (Tage):",
    "Durchschnittliche Verfrühung über alle Aufträge (Tage):",
    "Durchschnittliche Wartezeit (Tage):",
    "Herstellungskosten:",
};

// The load columns shared by the time view and the all-resources list.
const QStringList loadCaptions{QStringLiteral("Auslastung (Stunden)"),
                               QStringLiteral("davon Rüstzeit"),
                               QStringLiteral("in %"),
                               QStringLiteral("verfügbare Zeit (Stunden)"),
                               QStringLiteral("Auslastung in %"),
                               QStringLiteral("gesamte Zeit"),
                               QStringLiteral("Auslastung in %")};

// The captions are narrow literals with umlauts, hence the conversion from UTF-8 before
// translating.
QLabel* NewCaption(const char* caption) {
    return new QLabel(Translate(QString::fromUtf8(caption)));
}

// The range is set before the value, because a spin box starts with 0 to 99 and clamps what it is
// given: the upper mark's 100 would otherwise become 99.
QSpinBox* NewSpin(int minimum, int maximum, int value) {
    auto* spin = new QSpinBox;
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

QPushButton* NewRefreshButton() {
    return new QPushButton(Translate(QStringLiteral("Aktualisieren")));
}

// A date edit gives a whole day, so the result carries no time of day chosen by the user.
TDateTime DateOfEdit(const QDateEdit& edit) {
    return DateTimeFromQDate(edit.date());
}
} // namespace

// --- Order key figures ----------------------------------------------------------------------

TviewerOrderFiguresPage::TviewerOrderFiguresPage(TviewerData& data, QWidget* parent)
    : QWidget(parent), data_(data),
      listAnalyseOrderRatio_(NewReportList(
          QStringLiteral("ListAnalyseOrderRatio"),
          {QStringLiteral("lfd. Nr."), QStringLiteral("Monat"), QStringLiteral("Aufträge gesamt"),
           QStringLiteral("zu spät"), QStringLiteral("Durchschn. LT-Abweichung"),
           QStringLiteral("Herstellungskosten"), QStringLiteral("kumulierte HK")})) {
    spinTolerance_ = NewSpin(0, 999, 0);
    checkPrimaryOnly_ = new QCheckBox(Translate(QStringLiteral("nur Primäraufträge")));
    QPushButton* refresh = NewRefreshButton();
    connect(refresh, &QPushButton::clicked, this, &TviewerOrderFiguresPage::Run);

    auto* options = new QHBoxLayout;
    options->addWidget(NewCaption("Zulässige Toleranz in Tagen:"));
    options->addWidget(spinTolerance_);
    options->addWidget(checkPrimaryOnly_);
    options->addWidget(refresh);
    options->addStretch();
    auto* figures = new QFormLayout;
    // One label per caption, appended in the order of figureCaptions; Run writes its texts into
    // figures_ by the same index.
    for (const char* caption : figureCaptions) {
        figures_.append(new QLabel);
        figures->addRow(NewCaption(caption), figures_.last());
    }
    auto* months = new QGroupBox(Translate(QStringLiteral("Monatsauswertung")));
    (new QVBoxLayout(months))->addWidget(listAnalyseOrderRatio_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(figures);
    layout->addWidget(months);
}

// Computes the key figures and the monthly table with the tolerance and the filter for primary
// orders as set at this moment; changing these options alone recalculates nothing.
void TviewerOrderFiguresPage::Run() {
    const TviewerWaitCursor wait;
    TviewerAnalyseOrdersArgs args;
    args.toleranceDays = spinTolerance_->value();
    args.primaryOnly = checkPrimaryOnly_->isChecked();
    // There must be at least as many texts as labels, since the loop below runs over the labels. A
    // new key figure therefore needs its caption and its text at the same position.
    const QStringList texts = OrderKeyFigureTexts(TviewerAnalyseOrders(data_, args));
    for (int index = 0; index < figures_.size(); ++index)
        figures_[index]->setText(texts[index]);
    if (data_.Auftraege->Count() == 0)
        return;
    // Runs over the time from the earliest start to the latest end of the operations, with the
    // same tolerance and filter as the key figures, so that both parts of the page agree.
    TviewerAnalyseOrderList months(data_);
    months.RunTimeAnalysis(data_.minAGStart, data_.maxAGEnd, TviewerAnalyseTimemode::atmMonth,
                           args.toleranceDays, args.primaryOnly);
    FillReportList(*listAnalyseOrderRatio_, OrderMonthRows(months));
}

// --- Pages of resource loads ----------------------------------------------------------------

TviewerLoadAnalysisPage::TviewerLoadAnalysisPage(TviewerData& data, const QString& listName,
                                                 const QStringList& captions, QWidget* parent)
    : QWidget(parent), analysis_(data), from_(NewDateEdit()), till_(NewDateEdit()),
      controls_(new QHBoxLayout), markUpper_(NewSpin(0, 1000, 100)),
      markLower_(NewSpin(0, 1000, 50)), runButton_(NewRefreshButton()),
      list_(NewReportList(listName, captions + loadCaptions)) {
    auto* span = new QFormLayout;
    span->addRow(NewCaption("Analyse von:"), from_);
    span->addRow(NewCaption("bis:"), till_);
    auto* marks = new QGroupBox(Translate(QStringLiteral("Hervorheben bei Auslastung...")));
    auto* markLayout = new QFormLayout(marks);
    markLayout->addRow(NewCaption("...über:"), markUpper_);
    markLayout->addRow(NewCaption("...unter"), markLower_);
    // The derived pages reach this row through controls() and can put their own fields before the
    // span. The refresh button is not connected here, as each page connects its own Run.
    controls_->addLayout(span);
    controls_->addWidget(runButton_);
    controls_->addWidget(marks);
    controls_->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls_);
    layout->addWidget(list_);
    // Connected only now, when the list exists, because ColourRows goes through its items.
    for (QSpinBox* mark : {markUpper_, markLower_})
        connect(mark, &QSpinBox::valueChanged, this, &TviewerLoadAnalysisPage::ColourRows);
}

// Sets the two date fields only; the list keeps its rows until the next run.
void TviewerLoadAnalysisPage::SetSpan(TDateTime from, TDateTime till) {
    from_->setDate(QDateFromDateTime(from));
    till_->setDate(QDateFromDateTime(till));
}

// List, loads and analysis are emptied together. Loads left behind would make the next change of a
// mark look for rows that are gone.
void TviewerLoadAnalysisPage::Clear() {
    list_->clear();
    rowLoads_.clear();
    analysis_.Clear();
}

// loads[i] is the load of rows[i], so both lists need the same length. The list is filled before
// the colouring, which looks up an item for each load: with loads {120, 40} it expects items 0 and
// 1.
void TviewerLoadAnalysisPage::ShowRows(const QList<QStringList>& rows, const QList<double>& loads) {
    FillReportList(*list_, rows);
    rowLoads_ = loads;
    ColourRows();
}

// Runs after each filling and at each change of a mark, working from the stored loads. It must
// therefore also undo the colour of rows that are no longer highlighted.
void TviewerLoadAnalysisPage::ColourRows() {
    const TviewerLoadMarks marks{double(markUpper_->value()), double(markLower_->value())};
    const QColor red = ToQColor(clRed);
    for (int row = 0; row < rowLoads_.size(); ++row) {
        QTreeWidgetItem& item = *list_->topLevelItem(row);
        // An invalid QVariant removes the item's own colour, so the text returns to the normal
        // colour of the list.
        const QVariant color = marks.Highlights(rowLoads_[row]) ? QVariant(red) : QVariant();
        for (int column = 0; column < item.columnCount(); ++column)
            item.setData(column, Qt::ForegroundRole, color);
    }
}

// --- One resource over time -----------------------------------------------------------------

TviewerResourceTimePage::TviewerResourceTimePage(TviewerData& data, QWidget* parent)
    : TviewerLoadAnalysisPage(
          data, QStringLiteral("ListAnalysisTimeview"),
          {QStringLiteral("lfd. Nr."), QStringLiteral("von"), QStringLiteral("bis")}, parent),
      comboAnalysisChooseRes_(new QComboBox) {
    comboAnalysisChooseRes_->setObjectName(QStringLiteral("ComboAnalysisChooseRes"));
    auto* choice = new QVBoxLayout;
    choice->addWidget(NewCaption("Ressource wählen:"));
    choice->addWidget(comboAnalysisChooseRes_);
    radioMonthly_ = AddChoiceGroup(*choice, "Zeitintervalle", "Wochenweise", "Monatsweise");
    // Position 0 puts the choice of the resource before the span.
    controls().insertLayout(0, choice);
    // Without a chosen resource there is nothing to analyse, so the button follows the index; -1
    // means no choice.
    connect(comboAnalysisChooseRes_, &QComboBox::currentIndexChanged, this,
            [this](int index) { runButton().setEnabled(index >= 0); });
    connect(&runButton(), &QPushButton::clicked, this, &TviewerResourceTimePage::Run);
    SetResources({});
}

// Replaces the choices and leaves none selected, so the planner has to pick a resource before a
// run. The combo box keeps bare pointers, which must stay valid until the next call.
void TviewerResourceTimePage::SetResources(const QList<TviewerResourceChoice>& choices) {
    comboAnalysisChooseRes_->clear();
    // The pointer is stored as void*, a type QVariant knows already, and Run casts it back to the
    // same class.
    for (const TviewerResourceChoice& choice : choices)
        comboAnalysisChooseRes_->addItem(choice.text,
                                         QVariant::fromValue(static_cast<void*>(choice.resource)));
    // The first item added to an empty combo box becomes current by itself, so the selection is
    // taken back here.
    comboAnalysisChooseRes_->setCurrentIndex(-1);
    comboAnalysisChooseRes_->setEnabled(!choices.isEmpty());
    // Needed for an empty list: the index then stays at -1, no signal comes, and the button would
    // remain enabled, as it is when the constructor calls this method.
    runButton().setEnabled(false);
}

void TviewerResourceTimePage::Run() {
    auto* resource =
        static_cast<TviewerDataRessource*>(comboAnalysisChooseRes_->currentData().value<void*>());
    // Without a current entry, currentData is invalid and gives a null pointer.
    if (!resource)
        return;
    // Lives to the end of the method and so spans both the analysis and the filling of the list.
    const TviewerWaitCursor wait;
    analysis_.RunTimeAnalysisForResource(resource, DateOfEdit(*from_), DateOfEdit(*till_),
                                         radioMonthly_->isChecked()
                                             ? TviewerAnalyseTimemode::atmMonth
                                             : TviewerAnalyseTimemode::atmWeek);
    // One load per period, collected in the order of analysis_, to go with the rows built from the
    // same analysis.
    QList<double> loads;
    for (const TviewerAnalyseResource* period : analysis_)
        loads.append(period->loadAvail);
    ShowRows(ResourceTimeViewRows(analysis_), loads);
}

void TviewerResourceTimePage::ShowPage() {
    // Empties the list when there is no resource to choose or no result; otherwise the rows of the
    // last run stay as they are.
    if (comboAnalysisChooseRes_->count() == 0 || analysis_.IsEmpty())
        ShowRows({}, {});
}

// --- All resources --------------------------------------------------------------------------

TviewerAllResourcesPage::TviewerAllResourcesPage(TviewerData& data, QWidget* parent)
    : TviewerLoadAnalysisPage(data, QStringLiteral("ListAnalyseAllResources"),
                              {QStringLiteral("lfd. Nr."), QStringLiteral("Ressourcenname"),
                               QStringLiteral("Ressourcen-ID"), QStringLiteral("Kapazität")},
                              parent) {
    // The header reports sectionClicked only when its sections are clickable, and sorting depends
    // on that signal.
    list().header()->setSectionsClickable(true);
    connect(list().header(), &QHeaderView::sectionClicked, this,
            &TviewerAllResourcesPage::SortByColumn);
    connect(&runButton(), &QPushButton::clicked, this, &TviewerAllResourcesPage::Run);
}

void TviewerAllResourcesPage::Run() {
    const TviewerWaitCursor wait;
    // Tools too: every resource with a display line gets its row.
    analysis_.RunResourceAnalysisForTime(DateOfEdit(*from_), DateOfEdit(*till_), true);
    // Shared with SortByColumn, so a new run and a new order build the rows in the same way.
    FillAllResourcesAnalysis();
}

// Texts and loads come from the same row in one pass, so the colour of a line belongs to the
// resource it shows, whatever the order.
void TviewerAllResourcesPage::FillAllResourcesAnalysis() {
    const QList<TviewerAllResourcesRow> rows = AllResourcesRows(analysis_);
    QList<QStringList> texts;
    QList<double> loads;
    for (const TviewerAllResourcesRow& row : rows) {
        texts.append(row.texts);
        loads.append(row.entry->loadAvail);
    }
    ShowRows(texts, loads);
}

void TviewerAllResourcesPage::ShowPage() {
    // An existing result is left alone, including the order the planner gave it by a click on a
    // column.
    if (analysis_.IsEmpty())
        ShowRows({}, {});
}

// Sorts the analysis itself rather than the items of the list. Rows and loads are then built again
// from it, which keeps them matched; moving the items alone would leave rowLoads_ in the old
// order, and the next colouring would mark the wrong lines.
void TviewerAllResourcesPage::SortByColumn(int column) {
    SortAllResourcesAnalysis(analysis_, column);
    FillAllResourcesAnalysis();
}

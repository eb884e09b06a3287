/*
 * Shows the simulated orders as a paged list with controls for selection, page size and page. A
 * refill reads the controls into a selection, takes the passing orders from the simulation, cuts
 * out one page and writes its rows. Sorting reorders the simulation's own order list and then
 * refills from the first page. The rows of the tree and the remembered production orders run in
 * parallel by index, so whatever empties or fills one must do the same to the other.
 */
#include "ui/simulation/simOrderOverview.h"

#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "filter/filter.h"
#include "foundation/colors.h"
#include "foundation/dialogService.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "sim/sim.h"
#include "ui/mainwindow/waitCursor.h"
#include "ui/results/resultWidgets.h"
#include "views/paintStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int numberColumnWidth = 50;

// Default yields an invalid colour, which ShowRow takes as the sign to leave the row in the list's
// normal text colour.
QColor RowTextColor(TviewerSimOrderRowColor color) {
    switch (color) {
    case TviewerSimOrderRowColor::Early:
        return ToQColor(clGreen);
    case TviewerSimOrderRowColor::Late:
        return ToQColor(clRed);
    case TviewerSimOrderRowColor::Default:
        break;
    }
    return {};
}

Qt::Alignment ItemAlignment(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter:
        return Qt::AlignCenter;
    case TAlignment::taLeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}
} // namespace

TviewerSimOrderOverview::TviewerSimOrderOverview(const TConfig& config, TviewerSim& sim,
                                                 const TviewerFilter& filter, QWidget* parent)
    : QWidget(parent), config_(config), sim_(sim), filter_(filter),
      listSimOrders_(NewReportList(QStringLiteral("ListSimOrders"), {})) {
    auto* layout = new QVBoxLayout(this);
    auto* controls = new QHBoxLayout;
    controls->addWidget(CreateOptions());
    controls->addWidget(CreatePageControls());
    controls->addStretch();
    layout->addLayout(controls);
    layout->addWidget(listSimOrders_);
    // Without clickable sections the header sends no sectionClicked, and ColumnClicked would not
    // run.
    listSimOrders_->header()->setSectionsClickable(true);
    connect(listSimOrders_->header(), &QHeaderView::sectionClicked, this,
            &TviewerSimOrderOverview::ColumnClicked);
    // Comes last because it needs the list; until then the list has no captions of its own.
    CreateSimOrderColumns();
}

// The choices are read by Selection() at each fill. The button runs UpdateSimOrderPages, so the
// page count is worked out anew along with the rows.
QWidget* TviewerSimOrderOverview::CreateOptions() {
    auto* options = new QGroupBox(Translate(QStringLiteral("Optionen")));
    auto* layout = new QHBoxLayout(options);
    radioLateOnly_ = AddChoiceGroup(*layout, "Verspätung", "Alle Aufträge anzeigen",
                                    "nur verspätete Aufträge anzeigen");
    spinSimOrderChange_ = new QSpinBox;
    spinSimOrderChange_->setObjectName(QStringLiteral("SpinSimOrderChange"));
    // Negative days stand for ends that moved forward to an earlier date.
    spinSimOrderChange_->setRange(-9999, 9999);
    spinSimOrderChange_->setSuffix(u' ' + Translate(QStringLiteral("Tagen")));
    radioShowChanged_ =
        AddChoiceGroup(*layout, "Abweichung altes/neues Ist-Ende", "Alle Aufträge anzeigen",
                       "nur Abweichung altes/neues Ist-Ende von", spinSimOrderChange_);
    auto* right = new QVBoxLayout;
    checkPrimaryOnly_ = new QCheckBox(Translate(QStringLiteral("nur Primäraufträge")));
    checkPrimaryOnly_->setChecked(true);
    auto* refresh = new QPushButton(Translate(QStringLiteral("Aktualisieren")));
    refresh->setObjectName(QStringLiteral("ButtonRefreshSimOrder"));
    connect(refresh, &QPushButton::clicked, this, &TviewerSimOrderOverview::UpdateSimOrderPages);
    right->addWidget(checkPrimaryOnly_);
    right->addWidget(refresh);
    layout->addLayout(right);
    return options;
}

QWidget* TviewerSimOrderOverview::CreatePageControls() {
    auto* controls = new QWidget;
    auto* layout = new QVBoxLayout(controls);
    spinSimOrderElemCount_ = new QSpinBox;
    // The lower bound keeps the page size positive, which the page arithmetic relies on.
    spinSimOrderElemCount_->setRange(10, 1000);
    spinSimOrderElemCount_->setValue(500);
    comboSimOrderPage_ = new QComboBox;
    comboSimOrderPage_->setObjectName(QStringLiteral("ComboSimOrderPage"));
    layout->addWidget(new QLabel(Translate(QStringLiteral("Zeilen pro Seite:"))));
    layout->addWidget(spinSimOrderElemCount_);
    layout->addWidget(new QLabel(Translate(QStringLiteral("Seite:"))));
    layout->addWidget(comboSimOrderPage_);
    // Fires on Enter or loss of focus, so typing 250 does not refill the list at 25 on the way.
    connect(spinSimOrderElemCount_, &QSpinBox::editingFinished, this,
            &TviewerSimOrderOverview::UpdateSimOrderPages);
    // The activated signal comes from a user's choice and not from code, so UpdateSimOrderPages
    // can empty and refill the combo without setting off a fill for each step.
    connect(comboSimOrderPage_, &QComboBox::activated, this,
            &TviewerSimOrderOverview::ShowSelectedPage);
    return controls;
}

// Drops the shown rows together with the old columns; the caller has to refill the list
// afterwards. The running number takes section 0, so the settings' column i sits in section i + 1.
void TviewerSimOrderOverview::CreateSimOrderColumns() {
    const TviewerSimColumnList& columns = *config_.simOrderColumns;
    QStringList captions{Translate(QStringLiteral("lfd. Nr."))};
    for (int index = 0; index < columns.Count(); ++index)
        captions << Translate(columns.Items(index).headLine);
    listSimOrders_->clear();
    rowOrders_.clear();
    listSimOrders_->setColumnCount(int(captions.size()));
    listSimOrders_->setHeaderLabels(captions);
    // Each column as configured, but at least as wide as its caption with the sort mark.
    QHeaderView& header = *listSimOrders_->header();
    // The size hint depends on the caption, so the labels must be set first. A configured width of
    // 40 with a hint of 75 gives 75.
    const auto widen = [&header](int section, int width) {
        header.resizeSection(section, std::max(width, header.sectionSizeHint(section)));
    };
    widen(0, numberColumnWidth);
    for (int index = 0; index < columns.Count(); ++index)
        widen(index + 1, columns.Items(index).width);
}

TviewerSimOrderSelection TviewerSimOrderOverview::Selection() const {
    TviewerSimOrderSelection selection;
    selection.lateOnly = radioLateOnly_->isChecked();
    // Left empty when the other choice is set, since a value of 0 would already exclude orders.
    if (radioShowChanged_->isChecked())
        selection.minEndShiftDays = spinSimOrderChange_->value();
    selection.primaryOnly = checkPrimaryOnly_->isChecked();
    // A null pointer switches the filter check off, so an inactive filter hides nothing.
    selection.filter = filter_.active ? &filter_ : nullptr;
    selection.settings = &config_;
    return selection;
}

// Counts first, because the labels need the number of passing orders, and fills the rows once the
// combo stands on its first page. With nothing passing the combo has no entry, and the fill just
// empties the list.
void TviewerSimOrderOverview::UpdateSimOrderPages() {
    const TviewerWaitCursor wait;
    comboSimOrderPage_->clear();
    comboSimOrderPage_->addItems(
        SimOrderPageLabels(FillSimOrderPage(true, 0), spinSimOrderElemCount_->value()));
    comboSimOrderPage_->setCurrentIndex(comboSimOrderPage_->count() > 0 ? 0 : -1);
    ShowSelectedPage();
}

// Turns the combo's index into the offset of the page's first order: index 2 at 500 rows gives
// 1000. An index of -1, from an empty combo, is raised to 0.
void TviewerSimOrderOverview::ShowSelectedPage() {
    FillSimOrderPage(false, std::max(comboSimOrderPage_->currentIndex(), 0) *
                                spinSimOrderElemCount_->value());
}

// Selects afresh on every call, so both the count and the rows follow the current controls and the
// current sort order.
int TviewerSimOrderOverview::FillSimOrderPage(bool countOnly, int first) {
    const QList<TviewerSimOrder*> passing = SelectSimOrders(sim_.Orders, Selection());
    if (countOnly)
        return int(passing.size());
    listSimOrders_->clear();
    rowOrders_.clear();
    // mid() stops at the end of the list: with 1001 passing orders, offset 1000 gives one row. The
    // production orders are not null here, as the selection has dropped orders without one.
    for (const TviewerSimOrder* order : passing.mid(first, spinSimOrderElemCount_->value()))
        rowOrders_.append(order->origOrder());
    for (int row = 0; row < rowOrders_.size(); ++row) {
        // Passing the tree as parent appends the item and hands it over, which is why ShowRow can
        // find it by its row right away.
        auto* item = new QTreeWidgetItem(listSimOrders_);
        // Numbering continues across pages: the first row at offset 500 shows 501.
        item->setText(0, QString::number(first + row + 1));
        ShowRow(row);
    }
    return int(passing.size());
}

void TviewerSimOrderOverview::UpdateSimOrderRow(int row) {
    if (row >= 0 && row < rowOrders_.size())
        ShowRow(row);
}

// The row must exist both in rowOrders_ and in the tree; nothing is checked here. Column 0 keeps
// the number set by FillSimOrderPage.
void TviewerSimOrderOverview::ShowRow(int row) {
    const TviewerDataAuftrag& order = *rowOrders_[row];
    QTreeWidgetItem& item = *listSimOrders_->topLevelItem(row);
    const TviewerSimColumnList& columns = *config_.simOrderColumns;
    const TviewerPropertyFormat propertyFormat = TviewerPropertyFormat::ForScreen(config_);
    const QColor color = RowTextColor(SimOrderRowColor(order));
    for (int index = 0; index < columns.Count(); ++index) {
        const TviewerSimColumn& column = columns.Items(index);
        item.setText(index + 1, order.ExportProperty(column, propertyFormat));
        item.setTextAlignment(index + 1, ItemAlignment(column.alignment));
    }
    // Includes the running number. The empty value matters when a row is shown again: it removes a
    // green or red that no longer applies.
    for (int column = 0; column < item.columnCount(); ++column)
        item.setData(column, Qt::ForegroundRole, color.isValid() ? QVariant(color) : QVariant());
}

void TviewerSimOrderOverview::ColumnClicked(int column) {
    // Section 0 is the running number and has no property behind it, which also explains the
    // column - 1 below.
    if (column < 1 || column > config_.simOrderColumns->Count())
        return;
    const TviewerExportPropertyOrder property =
        config_.simOrderColumns->Items(column - 1).columnProperty;
    // On a refusal the orders have not moved, so the rows on screen still match and no refill is
    // needed.
    if (!sort_.ColumnClicked(property, sim_.Orders)) {
        DialogService().MessageDlg(
            Translate(QStringLiteral("Nach dieser Eigenschaft kann nicht sortiert werden.")),
            TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return;
    }
    UpdateSimOrderPages();
}

void TviewerSimOrderOverview::ShowAfterRun() {
    sort_.SortAfterRun(sim_.Orders);
    UpdateSimOrderPages();
}

// The pointers in rowOrders_ do not own their orders and would dangle once the plan is gone. The
// column captions stay, since clearing a tree widget leaves its header alone.
void TviewerSimOrderOverview::Clear() {
    listSimOrders_->clear();
    rowOrders_.clear();
    comboSimOrderPage_->clear();
}

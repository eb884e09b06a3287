#include "ui/views/allocationTab.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/config.h"
#include "foundation/translate.h"
#include "ui/mainwindow/resourceCombos.h"
#include "ui/views/barPick.h"
#include "views/allocation/chartAllocation.h"
#include "views/allocation/chartPrio.h"
#include "views/allocation/chartRelateOrder.h"
#include "views/mainWindowLink.h"
#include "views/widgets/Anzeige_generic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The frame around a chart area: group title, calendar head, scroll bar and information panel.
constexpr int frameChrome = 150;

} // namespace

TviewerAllocationTab::TviewerAllocationTab(TConfig& config, TviewerData& data, double scale,
                                           QWidget* parent)
    : QWidget(parent), config_(config), data_(data),
      prio_(std::make_unique<TviewerChartPrio>(data, &MainWindowLink().SharedPageBitmap(), scale)),
      allocation_(std::make_unique<TviewerChartAllocation>(data, nullptr, scale)),
      order_(std::make_unique<TviewerChartRelateOrder>(data, nullptr, scale)) {
    prio_->sortPrioLinesBy = config.allocSortBy;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CreateControls());
    QGroupBox* prioBox = nullptr;
    prioFrame_ =
        NewFrame("viewer_Anzeige_prio", prioBox, TranslateLater("Arbeitsgänge für die Ressourcen"));
    prioFrame_->SetChart(prio_.get());
    allocationFrame_ = NewFrame("viewer_Anzeige_beleg_resource", allocationBox_,
                                TranslateLater("zugehörige Ressourcen"));
    allocationFrame_->SetChart(allocation_.get());
    orderFrame_ =
        NewFrame("viewer_Anzeige_beleg_order", orderBox_, TranslateLater("gesamter Auftrag"));
    orderFrame_->SetChart(order_.get());
    // The planner may move the borders between the three charts.
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->addWidget(prioBox);
    splitter_->addWidget(allocationBox_);
    splitter_->addWidget(orderBox_);
    splitter_->setStretchFactor(0, 1);
    layout->addWidget(splitter_, 1);
    // A priority line or an allocated operation picked: its order below.
    new TviewerBarPick(*prioFrame_, [this](TviewerChartAG* bar, int lineIndex) {
        if (bar && bar->origAG)
            ShowOrderOf(bar->origAG);
        else if (lineIndex >= 0)
            ShowOrderOf(
                static_cast<TviewerChartLinePrio*>(prio_->lines[lineIndex])->mainAGList.value(0));
    });
    new TviewerBarPick(*allocationFrame_, [this](TviewerChartAG* bar, int) {
        if (bar && bar->origAG)
            ShowOrderOf(bar->origAG);
    });
}

TviewerAllocationTab::~TviewerAllocationTab() {
    // The frames show the charts: they go first.
    delete prioFrame_;
    delete allocationFrame_;
    delete orderFrame_;
}

Tviewer_Anzeige_generic* TviewerAllocationTab::NewFrame(const char* name, QGroupBox*& box,
                                                        const char* caption) {
    box = new QGroupBox(Translate(QString::fromUtf8(caption)));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(2, 2, 2, 2);
    auto* frame = new Tviewer_Anzeige_generic;
    frame->setObjectName(QString::fromLatin1(name));
    frame->SetTitleWidth(config_.orderTitleVisibleWidth);
    boxLayout->addWidget(frame);
    return frame;
}

QWidget* TviewerAllocationTab::CreateControls() {
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->addWidget(new QLabel(Translate(QStringLiteral("Ressource wählen:"))));
    comboChooseRes_ = new QComboBox;
    comboChooseRes_->setObjectName(QStringLiteral("ComboChooseRes"));
    comboChooseRes_->setMinimumWidth(200);
    row->addWidget(comboChooseRes_);
    auto* sortBox = new QGroupBox(Translate(QStringLiteral("Schnelles Sortieren der AG")));
    sortBox->setObjectName(QStringLiteral("RadioPrioSort"));
    auto* sortRow = new QHBoxLayout(sortBox);
    radioStart_ = new QRadioButton(Translate(QStringLiteral("Startzeit der Arbeitsgänge")));
    radioPrio_ = new QRadioButton(Translate(QStringLiteral("Priorität der Arbeitsgänge")));
    (prio_->sortPrioLinesBy == TviewerSortPrioLines::vspPrio ? radioPrio_ : radioStart_)
        ->setChecked(true);
    sortRow->addWidget(radioStart_);
    sortRow->addWidget(radioPrio_);
    row->addWidget(sortBox);
    checkPredSucc_ = new QCheckBox(Translate(QStringLiteral("Vorgänger und Nachfolger anzeigen")));
    checkPredSucc_->setObjectName(QStringLiteral("CheckPrioShowPredSucc"));
    row->addWidget(checkPredSucc_);
    row->addStretch();
    connect(comboChooseRes_, &QComboBox::activated, this, [this] { ComboChooseResChange(); });
    connect(checkPredSucc_, &QCheckBox::clicked, this, [this] { ComboChooseResChange(); });
    connect(radioStart_, &QRadioButton::clicked, this, [this] { RadioPrioSortClick(); });
    connect(radioPrio_, &QRadioButton::clicked, this, [this] { RadioPrioSortClick(); });
    return controls;
}

void TviewerAllocationTab::FillChoices() {
    comboChooseRes_->clear();
    for (const TviewerResourceChoice& choice :
         ResourceChoices(*data_.Ressourcen, config_, QString()).allocation)
        comboChooseRes_->addItem(choice.text, QVariant::fromValue<void*>(choice.resource));
    comboChooseRes_->setCurrentIndex(-1);
}

void TviewerAllocationTab::ComboChooseResChange() {
    const auto* chosen =
        static_cast<TviewerDataRessource*>(comboChooseRes_->currentData().value<void*>());
    if (!chosen)
        return;
    const TviewerAllocSelection selection{.searchID = chosen->ID,
                                          .baseIsMGr = config_.AllocBaseIsMgr,
                                          .showPredSucc = checkPredSucc_->isChecked()};
    prio_->sortPrioLinesBy = radioPrio_->isChecked() ? TviewerSortPrioLines::vspPrio
                                                     : TviewerSortPrioLines::vspStartTime;
    prio_->CreateLines(selection);
    allocation_->CreateLines(selection);
    order_->CreateLines(nullptr, nullptr);
    const int allocationHeight =
        std::min(allocation_->totalHeight + frameChrome, config_.AllocResMaxHeight);
    const int orderHeight = config_.DefaultLineHeight + frameChrome;
    splitter_->setSizes({std::max(splitter_->height() - allocationHeight - orderHeight, 1),
                         allocationHeight, orderHeight});
    for (Tviewer_Anzeige_generic* frame : {prioFrame_, allocationFrame_, orderFrame_}) {
        frame->Chart()->needsPrepare = true;
        frame->Controller().needResetPosition = true;
    }
    prioFrame_->StartSHow();
    allocationFrame_->StartSHow();
    orderFrame_->StartSHow();
}

void TviewerAllocationTab::RadioPrioSortClick() {
    prio_->sortPrioLinesBy = radioPrio_->isChecked() ? TviewerSortPrioLines::vspPrio
                                                     : TviewerSortPrioLines::vspStartTime;
    prio_->sortUserIndex = -1;
    prio_->SortLines();
    prioFrame_->StartSHow();
}

void TviewerAllocationTab::ShowOrderOf(TviewerDataAG* ag) {
    order_->CreateLines(ag ? ag->Auftrag() : nullptr, ag);
    order_->needsPrepare = true;
    orderFrame_->Controller().needResetPosition = true;
    orderFrame_->StartSHow();
}

void TviewerAllocationTab::Rebuild() {
    FillChoices();
    if (data_.Arbeitsgaenge->Count() > 0)
        return;
    prio_->Clear();
    allocation_->Clear();
    order_->Clear();
}

void TviewerAllocationTab::Show() {
    ComboChooseResChange();
    prioFrame_->StartSHow();
}

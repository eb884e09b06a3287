/*
 * Builds a page control whose first page lists the resources above a lower pane that can be
 * switched off, and whose last page lists the log entries of a chosen component. ToggleSplitView
 * changes only the heights and the settings; LayoutResourceSplit then carries the result to the
 * splitter, so it has to run afterwards. Choosing a component fills the warnings list at once,
 * while coming to its tab refills it only when the log's count has changed.
 */
#include "ui/viewTabs.h"

#include "data/data.h"
#include "data/resource/dataResource.h"
#include "foundation/config.h"
#include "foundation/dialogService.h"
#include "foundation/formatSettings.h"
#include "foundation/translate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int defaultSplitHeight = 80;
// The combo box gets its entries in this order and its index picks from this array, so index 0
// stands for all components.
constexpr std::array logComponents{TviewerLogComponent::vlcAll,    TviewerLogComponent::vlcLager,
                                   TviewerLogComponent::vlcImport, TviewerLogComponent::vlcSim,
                                   TviewerLogComponent::vlcMBL,    TviewerLogComponent::vlcRemain};
} // namespace

// With a configured height, the last height in use returns: switched off at 95 pixels, old becomes
// 95 and curr 0; switched on again, curr is 95.
bool ToggleSplitView(TviewerSplitHeights& heights, int& configuredHeight, bool wasOn,
                     int presentHeight, TConfig& config, const char* question) {
    if (configuredHeight <= 0) {
        if (DialogService().MessageDlg(
                Translate(QString::fromUtf8(question)), TMsgDlgType::mtConfirmation,
                TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo, TMsgDlgBtn::mbNo) != TModalResult::mrYes)
            return wasOn;
        // UseResourceSplit passes a field of config as configuredHeight, so it must be set before
        // SaveToFile to reach the settings file.
        configuredHeight = defaultSplitHeight;
        config.SaveToFile();
        heights.curr = configuredHeight;
        return true;
    }
    if (wasOn) {
        heights.old = presentHeight;
        heights.curr = 0;
        return false;
    }
    heights.curr = heights.old;
    return true;
}

QList<TviewerWarnRow> WarnLogRows(const TviewerMemLogList& list, TviewerLogComponent component) {
    QList<TviewerWarnRow> rows;
    for (const TviewerMemLog& entry : list) {
        // The number counts the rows kept so far: if only the second and fifth entries match, they
        // become 1 and 2.
        if (component == TviewerLogComponent::vlcAll || entry.component == component)
            rows.append(
                {static_cast<int>(rows.size()) + 1, entry.time, entry.component, entry.logMessage});
    }
    return rows;
}

TviewerViewTabs::TviewerViewTabs(TConfig& config, TviewerMemLogList& memLog, QWidget* parent)
    : QTabWidget(parent), config_(config), memLog_(memLog),
      resSplit_(TviewerSplitHeights::FromConfig(config.resourceOrderViewUse,
                                                config.resourceOrderViewHeight)) {
    addTab(CreateResourceTab(), Translate(QStringLiteral("Ressourcenbelegung")));
    addTab(new QWidget, Translate(QStringLiteral("Simulation")));
    addTab(CreateWarningsTab(), Translate(QStringLiteral("Warnungen")));
    // Connected after the tabs are added: the first addTab already emits currentChanged, when
    // listMemLog_ would still be null.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (widget(index) == listMemLog_->parentWidget())
            RefreshWarnLog();
    });
    LayoutResourceSplit();
}

QWidget* TviewerViewTabs::CreateResourceTab() {
    resourceSplitter_ = new QSplitter(Qt::Vertical);
    resourceFrame_ = new QListWidget;
    resourceFrame_->setObjectName(QStringLiteral("viewer_Anzeige_Ressource"));
    auto* lower = new QLabel;
    lower->setObjectName(QStringLiteral("viewer_Anzeige_ResOrders"));
    resOrdersFrame_ = lower;
    resourceSplitter_->addWidget(resourceFrame_);
    resourceSplitter_->addWidget(resOrdersFrame_);
    return resourceSplitter_;
}

QWidget* TviewerViewTabs::CreateWarningsTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    comboLogType_ = new QComboBox;
    for (TviewerLogComponent component : logComponents)
        comboLogType_->addItem(LogComponentName(component));
    listMemLog_ = new QTreeWidget;
    listMemLog_->setObjectName(QStringLiteral("ListMemLog"));
    listMemLog_->setRootIsDecorated(false);
    listMemLog_->setHeaderLabels(
        {Translate(QStringLiteral("lfd. Nr.")), Translate(QStringLiteral("Zeit")),
         Translate(QStringLiteral("Bereich")), Translate(QStringLiteral("Meldung"))});
    layout->addWidget(new QLabel(Translate(QStringLiteral("Bereich anzeigen:"))));
    layout->addWidget(comboLogType_);
    layout->addWidget(listMemLog_);
    // Connected after the entries are added, since the first one changes the index from -1 to 0
    // before listMemLog_ exists.
    connect(comboLogType_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            ShowWarnLog(logComponents[index]);
    });
    return page;
}

void TviewerViewTabs::RebuildViews(const TviewerData& data, bool keepPositions,
                                   bool showActiveTab) {
    resourceFrame_->clear();
    for (const TviewerDataRessource* resource : *data.Ressourcen)
        resourceFrame_->addItem(resource->name);
    if (keepPositions || showActiveTab || currentIndex() == 0)
        return;
    setCurrentIndex(0);
}

void TviewerViewTabs::UseResourceSplit(bool on) {
    if (on == resourceSplitShown())
        return;
    // The lower pane's height is read here, before LayoutResourceSplit hides it. The return value
    // is not needed, as resourceSplitShown derives the state from curr.
    ToggleSplitView(resSplit_, config_.resourceOrderViewHeight, resourceSplitShown(),
                    resOrdersFrame_->height(), config_,
                    "Die geteilte Ressourcensicht ist zurzeit per Programmkonfiguration "
                    "deaktiviert. Möchten Sie die Konfiguration jetzt so ändern, dass diese "
                    "Funktion aktiviert wird?");
    LayoutResourceSplit();
}

void TviewerViewTabs::LayoutResourceSplit() {
    resOrdersFrame_->setVisible(resSplit_.curr > 0);
    // With a splitter 400 high and curr 80 the panes get 320 and 80; the upper one is given at
    // least 1.
    if (resSplit_.curr > 0)
        resourceSplitter_->setSizes(
            {std::max(resourceSplitter_->height() - resSplit_.curr, 1), resSplit_.curr});
}

void TviewerViewTabs::ShowWarnLog(TviewerLogComponent component) {
    listMemLog_->clear();
    for (const TviewerWarnRow& row : WarnLogRows(memLog_, component))
        listMemLog_->addTopLevelItem(new QTreeWidgetItem(
            {QString::number(row.number), FormatDateTime(QStringLiteral("c"), row.time),
             LogComponentName(row.component), row.message}));
}

void TviewerViewTabs::RefreshWarnLog() {
    // The initial -1 matches no count, so the first visit fills the list even from an empty log.
    if (memLog_.Count() == oldWarnCount_)
        return;
    oldWarnCount_ = memLog_.Count();
    ShowWarnLog(logComponents[std::max(comboLogType_->currentIndex(), 0)]);
}

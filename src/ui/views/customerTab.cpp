/*
 * Shows customer orders above and production orders below on one time axis, and lets a click in
 * either chart narrow the other. Rebuild just defers the lines through lines_; Show and the
 * actions that need them call MakeDue first, so a hidden tab costs little after a data change. A
 * click on a customer order makes the lower lines for it, a click on a production order makes the
 * upper lines for that order, and the two buttons undo the narrowing. Buttons and radio buttons
 * run commands by id, which lead back to the methods here. New lines pass ProcessFilter before
 * they are drawn.
 */
#include "ui/views/customerTab.h"

#include "data/order/dataOrder.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "ui/views/barPick.h"
#include "views/customer/chartCustomerorder.h"
#include "views/mainWindowLink.h"
#include "views/widgets/Anzeige_generic.h"
#include "views/widgets/titleCoupling.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// The date options in the order of TviewerCustomerDatePreference.
constexpr const char* preferredDateIds[] = {"RadioCustomerorderPreferredDateDesired",
                                            "RadioCustomerorderPreferredDateConfirmed"};
} // namespace

// The charts come before lines_, which takes pointers to both, and before the frames that show
// them.
TviewerCustomerTab::TviewerCustomerTab(const TConfig& config, TviewerData& data, double scale,
                                       QWidget* parent)
    : QWidget(parent), config_(config), chart_(std::make_unique<TviewerChartCustomerorder>(
                                            data, TviewerChartStyle::FromConfig(config),
                                            &MainWindowLink().SharedPageBitmap(), scale)),
      subChart_(std::make_unique<TviewerChartCustomerSuborder>(
          data, TviewerChartStyle::FromConfig(config), nullptr, scale)),
      lines_({chart_.get(), subChart_.get()}) {
    // Has to be set before CreateOptions, which checks the radio button that matches it.
    chart_->preferredDate = config.simCustomerDatePrefCompare;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CreateOptions());
    splitter_ = new QSplitter(Qt::Vertical);
    frame_ = new Tviewer_Anzeige_generic;
    frame_->setObjectName(QStringLiteral("viewer_Anzeige_customerorders"));
    frame_->SetChart(chart_.get());
    frame_->SetTitleWidth(config.orderTitleVisibleWidth);
    subFrame_ = new Tviewer_Anzeige_generic;
    subFrame_->setObjectName(QStringLiteral("viewer_Anzeige_CustomerSuborders"));
    subFrame_->SetChart(subChart_.get());
    subFrame_->SetTitleWidth(config.orderTitleVisibleWidth);
    CoupleTitleColumns({frame_, subFrame_});
    // Both charts stand on one time axis: the upper frame takes its width from the lower one.
    frame_->Controller().GetHorizWidth = [this] {
        return subFrame_->Controller().ExportHorizWidth();
    };
    splitter_->addWidget(frame_);
    splitter_->addWidget(subFrame_);
    layout->addWidget(splitter_, 1);
    // The picks belong to their frames, so they need no deletion here. Just the line index is
    // used: a click beside a bar still selects its line, and a click outside the lines arrives as
    // -1.
    new TviewerBarPick(*frame_, [this](TviewerChartAG*, int lineIndex) { ClickLine(lineIndex); });
    new TviewerBarPick(*subFrame_,
                       [this](TviewerChartAG*, int lineIndex) { ClickSubLine(lineIndex); });
}

// Left to the QWidget base, the frames would go after the chart members they point to.
TviewerCustomerTab::~TviewerCustomerTab() {
    // The frames show the charts: they go first.
    delete frame_;
    delete subFrame_;
}

// Builds the date choice and the two buttons. The controls change nothing themselves: they run
// commands_, so a click before BindCommands has no effect.
QWidget* TviewerCustomerTab::CreateOptions() {
    auto* options = new QWidget;
    auto* row = new QHBoxLayout(options);
    auto* dates =
        new QGroupBox(Translate(QStringLiteral("Vergleichstermin bevorzugt darstellen aus...")));
    dates->setObjectName(QStringLiteral("RadioCustomerorderPreferredDate"));
    auto* dateRow = new QHBoxLayout(dates);
    dateChoice_ = new QButtonGroup(dates);
    const char* captions[] = {TranslateLater("...Wunschtermin"), TranslateLater("...Zusagetermin")};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(Translate(QString::fromUtf8(captions[i])));
        radio->setObjectName(QString::fromLatin1(preferredDateIds[i]));
        // The button's position doubles as the value of the preference and as its id in the group,
        // so captions, ids and TviewerCustomerDatePreference must keep the same order.
        radio->setChecked(static_cast<int>(chart_->preferredDate) == i);
        dateChoice_->addButton(radio, i);
        dateRow->addWidget(radio);
    }
    // idClicked comes from a click by the user and not from setChecked, so SetPreferredDate can
    // check a button without running the command again.
    connect(dateChoice_, &QButtonGroup::idClicked, this, [this](int id) {
        if (commands_.run)
            commands_.run(QString::fromLatin1(preferredDateIds[id]));
    });
    row->addWidget(dates);
    const auto addButton = [this, row](const char* id, const char* caption) {
        auto* button = new QPushButton(Translate(QString::fromUtf8(caption)));
        button->setObjectName(QString::fromLatin1(id));
        // The handler keeps the pointer and not a copy of the text, so id has to be a string
        // literal or live as long as the button.
        connect(button, &QPushButton::clicked, this, [this, id] {
            if (commands_.run)
                commands_.run(QString::fromLatin1(id));
        });
        row->addWidget(button);
    };
    addButton("ButtonShowAllCustomerorders", TranslateLater("Alle Kundenaufträge anzeigen"));
    addButton("ButtonShowAllOrders", TranslateLater("Alle Fertigungsaufträge anzeigen"));
    row->addStretch();
    return options;
}

// Takes both switches from the settings, which drops what the user toggled through the commands
// since the last rebuild. The lines themselves are made later by MakeDue.
void TviewerCustomerTab::Rebuild(bool keepPositions) {
    chart_->markWithoutWorkOrder = config_.MarkCustomerWithoutWorkOrder;
    chart_->showWithoutWorkOrder = config_.ShowCustomerWithoutWorkOrder;
    lines_.Defer();
    for (Tviewer_Anzeige_generic* frame : {frame_, subFrame_})
        frame->Controller().needResetPosition = !keepPositions;
}

void TviewerCustomerTab::ClearCharts() {
    lines_.Clear();
}

// Deferred lines are made before either frame starts to show its chart.
void TviewerCustomerTab::Show() {
    lines_.MakeDue();
    frame_->StartSHow();
    subFrame_->StartSHow();
}

// needsPrepare goes first, so that the frame lays the chart out again instead of drawing from the
// old state.
void TviewerCustomerTab::Redraw(Tviewer_Anzeige_generic& frame) {
    frame.Chart()->needsPrepare = true;
    frame.StartSHow();
}

// Shows the production orders of the clicked customer order in the lower chart. An index of -1 or
// past the last line changes nothing.
void TviewerCustomerTab::ClickLine(int lineIndex) {
    lines_.MakeDue();
    if (lineIndex < 0 || lineIndex >= chart_->lines.Count())
        return;
    auto* line = static_cast<TviewerChartLineCustomerorder*>(chart_->lines[lineIndex]);
    // Remembers the line whose orders stand below; ShowAllOrders takes it back. The upper chart is
    // redrawn for this, but keeps its position, while the lower one starts afresh with its new
    // lines.
    chart_->suborderLine = line;
    CreateSubLines(line->CustomerOrder());
    subFrame_->Controller().needResetPosition = true;
    Redraw(*frame_);
    Redraw(*subFrame_);
}

// The opposite direction of ClickLine: the upper chart is reduced to the customer orders made for
// the clicked production order. The lower chart stays as it is.
void TviewerCustomerTab::ClickSubLine(int lineIndex) {
    lines_.MakeDue();
    if (lineIndex < 0 || lineIndex >= subChart_->lines.Count())
        return;
    const auto* line = static_cast<const TviewerChartLineOrder*>(subChart_->lines[lineIndex]);
    // A line may have no process, or one that isn't a production order; both give nullptr and the
    // click is ignored.
    const TviewerDataAuftrag* order =
        line->OrigProc() ? line->OrigProc()->AsProductionOrder() : nullptr;
    if (!order)
        return;
    chart_->CreateLines(order);
    chart_->ProcessFilter();
    frame_->Controller().needResetPosition = true;
    Redraw(*frame_);
}

// Showing or hiding these orders changes which lines exist, so they are made and filtered again; a
// redraw alone wouldn't do.
void TviewerCustomerTab::ShowWithoutWorkOrder(bool show) {
    lines_.MakeDue();
    chart_->showWithoutWorkOrder = show;
    chart_->CreateLines();
    chart_->ProcessFilter();
    Redraw(*frame_);
}

// CreateLines without an order lifts the restriction that ClickSubLine set.
void TviewerCustomerTab::ShowAllCustomerorders() {
    lines_.MakeDue();
    chart_->CreateLines();
    chart_->ProcessFilter();
    Redraw(*frame_);
}

// nullptr stands for no particular customer order. The remembered upper line is cleared as well,
// and the upper chart redrawn, since the lower chart no longer belongs to one line.
void TviewerCustomerTab::ShowAllOrders() {
    lines_.MakeDue();
    CreateSubLines(nullptr);
    Redraw(*subFrame_);
    chart_->suborderLine = nullptr;
    Redraw(*frame_);
}

// Makes the lower lines again for the customer order they were last made for, so the user's choice
// survives. Lines that are still pending are skipped, as MakeDue will make them anyway. Drawing is
// left to the caller.
void TviewerCustomerTab::RebuildSubOrders() {
    if (lines_.Pending())
        return;
    CreateSubLines(subChart_->customerOrder);
    subChart_->needsPrepare = true;
}

// Each way of making the lower lines here ends in the filter, so that an active filter also holds
// for the new ones.
void TviewerCustomerTab::CreateSubLines(TviewerDataKundenAuftrag* customerOrder) {
    subChart_->CreateLines(customerOrder);
    subChart_->ProcessFilter();
}

// Also reached from the command without a click on the radio button, so the button is brought into
// line here.
void TviewerCustomerTab::SetPreferredDate(TviewerCustomerDatePreference preference) {
    chart_->SetPreferredDate(preference);
    if (QAbstractButton* radio = dateChoice_->button(static_cast<int>(preference)))
        radio->setChecked(true);
    Redraw(*frame_);
}

void TviewerCustomerTab::BindCommands(const TviewerCommandAccess& access) {
    commands_ = access;
}

// The handlers capture this, so the tab must exist for as long as the registry can run them.
void TviewerCustomerTab::RegisterCommands(TviewerCommandRegistry& registry) {
    // Switches of this session's view; the settings file keeps its own.
    registry.Register(
        {.id = "MenuItemMarkCustomerWithout",
         .caption = TranslateLater("Kundenaufträge ohne Fertigungsauftrag hervorheben"),
         .checked = [this] { return chart_->markWithoutWorkOrder; },
         .run =
             [this] {
                 // The mark changes how existing lines look and not which ones exist, so a redraw
                 // is enough, unlike the switch below.
                 chart_->markWithoutWorkOrder = !chart_->markWithoutWorkOrder;
                 Redraw(*frame_);
             }});
    registry.Register({.id = "MenuItemShowCustomerWithout",
                       .caption = TranslateLater("Kundenaufträge ohne Fertigungsaufträge anzeigen"),
                       .checked = [this] { return chart_->showWithoutWorkOrder; },
                       .run = [this] { ShowWithoutWorkOrder(!chart_->showWithoutWorkOrder); },
                       .waitCursor = true});
    registry.Register({.id = "ButtonShowAllCustomerorders",
                       .caption = TranslateLater("Alle Kundenaufträge anzeigen"),
                       .run = [this] { ShowAllCustomerorders(); },
                       .waitCursor = true});
    registry.Register({.id = "ButtonShowAllOrders",
                       .caption = TranslateLater("Alle Fertigungsaufträge anzeigen"),
                       .run = [this] { ShowAllOrders(); },
                       .waitCursor = true});
    // Entry i belongs to preferredDateIds[i]; swapping entries in one list alone would tie a radio
    // button to the other date.
    const struct {
        const char* caption;
        TviewerCustomerDatePreference preference;
    } dates[] = {
        {TranslateLater("...Wunschtermin"), TviewerCustomerDatePreference::vcdDesiredDate},
        {TranslateLater("...Zusagetermin"), TviewerCustomerDatePreference::vcdConfirmedDate}};
    for (int i = 0; i < 2; ++i) {
        // Copied for the handlers, because the table is local and gone by the time they run.
        const TviewerCustomerDatePreference preference = dates[i].preference;
        registry.Register(
            {.id = QString::fromLatin1(preferredDateIds[i]),
             .caption = dates[i].caption,
             .checked = [this, preference] { return chart_->preferredDate == preference; },
             .run = [this, preference] { SetPreferredDate(preference); }});
    }
}

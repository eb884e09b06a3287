/*
 * Shows the lines and progress of the log in a window, driven by the log's signals, and tells the
 * log when the window is visible and what the user clicks. New lines wait in a pending list until
 * a timer or a direct flush moves them into the list widget. The start of a job locks the other
 * windows and sets the wait cursor; its end, or the destructor, undoes both, while closing the
 * window only lifts the lock. The undo steps can run repeatedly, since each resets the state it
 * works from.
 */
#include "foundation/widgets/statusWindow.h"

#include "foundation/text/translate.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A bar from 0 to maximum. A bar without maximum stays empty (a Qt bar with maximum 0 would
// show a busy animation instead).
void SetBar(QProgressBar* bar, int position, int maximum) {
    // The range must come first, as a progress bar ignores a value outside its range: 50 of 100
    // would be lost on a bar still ending at 10. A maximum of 0 gives the range 0 to 1, and
    // position 0 leaves it empty.
    bar->setRange(0, std::max(maximum, 1));
    bar->setValue(position);
}

QWidget* Panel(const char* name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

} // namespace

TviewerStatusWindow::TviewerStatusWindow(Tviewer_log& log, QWidget* parent)
    : QWidget(parent), log_(log) {
    setWindowTitle(Translate(QStringLiteral("Status")));
    // The controls must exist before ConnectLog, which uses several of them directly as senders
    // and receivers.
    BuildControls();
    ConnectLog();
    flushTimer_.setSingleShot(true);
    // An interval of 0 fires as soon as the event loop runs again, so a burst of lines logged in
    // one go reaches the list together.
    flushTimer_.setInterval(0);
    connect(&flushTimer_, &QTimer::timeout, this, &TviewerStatusWindow::FlushPendingLines);
    resize(560, 400);
}

// The log must outlive this window, which still calls it here. The hideEvent override is out of
// reach once the QWidget destructor runs, so the log is told now. A window destroyed in the middle
// of a job also gives back the cursor and the other windows.
TviewerStatusWindow::~TviewerStatusWindow() {
    log_.SetViewVisible(false);
    RestoreCursor();
    EnableDisabledWindows();
}

// --- Controls -----------------------------------------------------------------------------

void TviewerStatusWindow::BuildControls() {
    listLog_ = new QListWidget(this);
    listLog_->setObjectName(QStringLiteral("ListLog"));
    listLog_->setUniformItemSizes(true); // keeps long lists cheap to append and scroll

    panelProgress_ = Panel("PanelProgress", this);
    progressLog_ = new QProgressBar(panelProgress_);
    progressLog_->setObjectName(QStringLiteral("ProgressLog"));
    auto* progressLayout = new QHBoxLayout(panelProgress_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(progressLog_);
    panelProgress_->hide();

    panelEDPProgress_ = BuildEDPpanel();
    // An explicit hide() keeps the panel hidden when the window itself is shown; ShowEDPpanel and
    // HideEDPpanel read this state through isHidden().
    panelEDPProgress_->hide();

    QWidget* panelBottom = Panel("PanelBottom", this);
    checkAutoClose_ =
        new QCheckBox(Translate(QStringLiteral("Automatisch schließen")), panelBottom);
    checkAutoClose_->setObjectName(QStringLiteral("CheckAutoClose"));
    buttonCancel_ = new QPushButton(Translate(QStringLiteral("Abbrechen")), panelBottom);
    buttonCancel_->setObjectName(QStringLiteral("ButtonCancel"));
    buttonCancel_->hide();
    QWidget* panelBottRight = Panel("PanelBottRight", panelBottom);
    buttonClose_ = new QPushButton(Translate(QStringLiteral("Schließen")), panelBottRight);
    buttonClose_->setObjectName(QStringLiteral("ButtonClose"));
    auto* rightLayout = new QHBoxLayout(panelBottRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(buttonClose_);
    auto* bottomLayout = new QHBoxLayout(panelBottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(checkAutoClose_);
    bottomLayout->addWidget(buttonCancel_);
    bottomLayout->addStretch();
    bottomLayout->addWidget(panelBottRight);

    // The list takes all spare height; the panels below it keep their own.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLog_, 1);
    layout->addWidget(panelEDPProgress_);
    layout->addWidget(panelProgress_);
    layout->addWidget(panelBottom);
}

// The names are matched to the fields of TEDPgroupNames by position, so their order matters. The
// third one names the `lastTime` label, which makes "LabelEDPallTotal" the row "Insgesamt letztes
// Mal:" of the second group.
QWidget* TviewerStatusWindow::BuildEDPpanel() {
    QWidget* panel = Panel("PanelEDPProgress", this);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        BuildEDPgroup(Translate(QStringLiteral("Aktuelle EDP-Abfrage")),
                      {"GroupCurrentEDP", "LabelEDPcurrentCount", "LabelEDPcurrentLasttime",
                       "LabelEDPcurrentTime", "LabelEDPcurrentExpectedTime", "ProgressEDPcurrent"},
                      edpCurrent_));
    layout->addWidget(
        BuildEDPgroup(Translate(QStringLiteral("Alle EDP-Abfragen")),
                      {"GroupEDPall", "LabelEDPallCount", "LabelEDPallTotal", "LabelEDPallTime",
                       "LabelEDPallExpectedTime", "ProgressEDPall"},
                      edpAll_));
    return panel;
}

// Fills `group` with pointers to the labels and the bar; the box owns them. The box has no parent
// until the caller adds it to a layout. Each row goes below those already there, so the order of
// the calls is the order on screen.
QGroupBox* TviewerStatusWindow::BuildEDPgroup(const QString& caption, const TEDPgroupNames& names,
                                              TEDPgroup& group) {
    auto* box = new QGroupBox(caption);
    box->setObjectName(QString::fromLatin1(names.group));
    auto* grid = new QGridLayout(box);
    const auto addRow = [box, grid](const QString& rowCaption, const char* name) {
        const int row = grid->rowCount();
        auto* value = new QLabel(box);
        value->setObjectName(QString::fromLatin1(name));
        grid->addWidget(new QLabel(rowCaption, box), row, 0);
        grid->addWidget(value, row, 1);
        return value;
    };
    group.count = addRow(Translate(QStringLiteral("Bisher gelesen:")), names.count);
    group.lastTime = addRow(Translate(QStringLiteral("Insgesamt letztes Mal:")), names.lastTime);
    group.time = addRow(Translate(QStringLiteral("Zeit bisher:")), names.time);
    group.expectedTime = addRow(Translate(QStringLiteral("Zeit letztes Mal:")), names.expectedTime);
    group.bar = new QProgressBar(box);
    group.bar->setObjectName(QString::fromLatin1(names.bar));
    grid->addWidget(group.bar, grid->rowCount(), 0, 1, 2);
    return box;
}

void TviewerStatusWindow::ConnectLog() {
    connect(&log_, &Tviewer_log::lineAdded, this, &TviewerStatusWindow::AppendLine);
    connect(&log_, &Tviewer_log::logCleared, this, &TviewerStatusWindow::ClearLines);
    connect(&log_, &Tviewer_log::refreshRequested, this, &TviewerStatusWindow::FlushPendingLines);
    connect(&log_, &Tviewer_log::attentionNeeded, this, &TviewerStatusWindow::ShowAlert);
    connect(&log_, &Tviewer_log::jobStarted, this, &TviewerStatusWindow::StartJob);
    connect(&log_, &Tviewer_log::jobEnded, this, &TviewerStatusWindow::EndJob);
    connect(&log_, &Tviewer_log::progressShown, this, &TviewerStatusWindow::ShowProgressPanel);
    connect(&log_, &Tviewer_log::progressMoved, progressLog_, &QProgressBar::setValue);
    connect(&log_, &Tviewer_log::progressHidden, panelProgress_, &QWidget::hide);
    connect(&log_, &Tviewer_log::edpProgressShown, this, &TviewerStatusWindow::ShowEDPpanel);
    connect(&log_, &Tviewer_log::edpProgressChanged, this, &TviewerStatusWindow::ShowEDPvalues);
    connect(&log_, &Tviewer_log::edpProgressHidden, this, &TviewerStatusWindow::HideEDPpanel);
    connect(&log_, &Tviewer_log::cancelAvailableChanged, buttonCancel_, &QWidget::setVisible);
    connect(buttonCancel_, &QPushButton::clicked, &log_, &Tviewer_log::ButtonCancelClick);
    connect(buttonClose_, &QPushButton::clicked, this, &QWidget::close);
    // `clicked` rather than `toggled`: it stays silent when StartJob sets the box by code, so only
    // the user's own click reaches the log.
    connect(checkAutoClose_, &QCheckBox::clicked, &log_, &Tviewer_log::CheckAutoCloseClick);
}

// --- Window events ------------------------------------------------------------------------

void TviewerStatusWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Waiting lines go into the list before the log hears that the window is visible.
    FlushPendingLines();
    log_.SetViewVisible(true);
}

void TviewerStatusWindow::hideEvent(QHideEvent* event) {
    log_.SetViewVisible(false);
    QWidget::hideEvent(event);
}

// Closing empties the list, so that the next job starts with an empty one, and gives the
// other windows back even when the job has not ended yet.
void TviewerStatusWindow::closeEvent(QCloseEvent* event) {
    // The list is not touched here: ClearLines empties it when the log emits logCleared.
    log_.ClearLog();
    EnableDisabledWindows();
    QWidget::closeEvent(event);
}

// --- Lines --------------------------------------------------------------------------------

void TviewerStatusWindow::AppendLine(const QString& line) {
    // The first line of a burst starts the timer and later ones only join the list: three lines
    // logged in a row cost one addItems call.
    pendingLines_.append(line);
    if (!flushTimer_.isActive())
        flushTimer_.start();
}

void TviewerStatusWindow::FlushPendingLines() {
    if (pendingLines_.isEmpty())
        return;
    // A flush can come from outside the timer, which would then fire for nothing. Stopping it here
    // and in ClearLines keeps it active only while lines are waiting.
    flushTimer_.stop();
    listLog_->addItems(pendingLines_);
    pendingLines_.clear();
    listLog_->setCurrentRow(listLog_->count() - 1);
    listLog_->scrollToBottom();
}

// Waiting lines are dropped as well; otherwise the next flush would put lines from before the
// clearing into the empty list.
void TviewerStatusWindow::ClearLines() {
    flushTimer_.stop();
    pendingLines_.clear();
    listLog_->clear();
}

// --- Jobs ---------------------------------------------------------------------------------

// Outside a job: the window comes up with its Close button usable.
void TviewerStatusWindow::ShowAlert() {
    // A window already open is left alone, so its Close button stays disabled if a job is running.
    if (isVisible())
        return;
    buttonClose_->setEnabled(true);
    show();
    raise();
}

// A job that opens the window starts with its own lines: what was logged while the window was
// hidden (an update check at start, a finished job's stragglers) stays in the message log. A
// job that finds the window open goes on in its list: a job within another, or one started
// while the planner still reads the last one.
void TviewerStatusWindow::StartJob(bool autoClose) {
    // This must happen before show(), because showEvent flushes the waiting lines into the list.
    if (!isVisible())
        ClearLines();
    DisableOtherWindows();
    checkAutoClose_->setChecked(autoClose); // no click: the setting stays as it is
    buttonClose_->setEnabled(false);
    show();
    raise();
    // Qt keeps override cursors on a stack and RestoreCursor takes off one, so a job within
    // another must not push a second.
    if (!waitCursor_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor_ = true;
    }
}

void TviewerStatusWindow::EndJob(bool closeWindow) {
    RestoreCursor();
    EnableDisabledWindows();
    // Lines still waiting need no flush when the window closes, since closing clears the log. The
    // closeEvent then finds the list of disabled windows already empty.
    if (closeWindow) {
        close();
        return;
    }
    FlushPendingLines();
    buttonClose_->setEnabled(true);
}

// Only windows that are visible and enabled: a hidden window shown during the job (a question
// box created earlier) must stay usable, and a window disabled by someone else stays so.
void TviewerStatusWindow::DisableOtherWindows() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // Windows disabled by an outer job are skipped too, so none is listed twice.
        if (window == this || !window->isVisible() || !window->isEnabled())
            continue;
        window->setEnabled(false);
        disableWindowList_.append(window);
    }
}

void TviewerStatusWindow::EnableDisabledWindows() {
    for (const QPointer<QWidget>& window : std::as_const(disableWindowList_)) {
        // A window may be destroyed while the job runs; its QPointer is then null.
        if (window)
            window->setEnabled(true);
    }
    disableWindowList_.clear();
}

void TviewerStatusWindow::RestoreCursor() {
    // Without the flag a second call would take off an override cursor set by other code.
    if (waitCursor_) {
        QApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
}

// --- Progress -----------------------------------------------------------------------------

void TviewerStatusWindow::ShowProgressPanel(int maximum) {
    SetBar(progressLog_, 0, maximum);
    panelProgress_->show();
    FlushPendingLines();
    // The panel takes height from the list, and the flush returns without scrolling when no line
    // is waiting, so the last line is brought back into view here.
    listLog_->scrollToBottom();
}

// The window grows by the panel's height, once however often the panel is shown.
void TviewerStatusWindow::ShowEDPpanel(const TviewerEDPprogress& progress) {
    // isHidden() tells only whether the panel itself was hidden. isVisible() would also be false
    // while the whole window is hidden, and the window would grow at each call.
    if (panelEDPProgress_->isHidden()) {
        panelEDPProgress_->show();
        // The height is kept so that HideEDPpanel takes off exactly what was added, even if the
        // size hint changes with the label texts. With a hint of 120, a window 400 high grows to
        // 520 and later returns to 400.
        edpPanelHeight_ = panelEDPProgress_->sizeHint().height();
        resize(width(), height() + edpPanelHeight_);
    }
    ShowEDPvalues(progress);
}

void TviewerStatusWindow::ShowEDPvalues(const TviewerEDPprogress& progress) {
    const auto showGroup = [](const TviewerEDPcounter& counter, const TEDPgroup& group) {
        group.count->setText(counter.count);
        group.lastTime->setText(counter.lastTime);
        group.time->setText(counter.time);
        group.expectedTime->setText(counter.expectedTime);
        SetBar(group.bar, counter.position, counter.maximum);
    };
    showGroup(progress.current, edpCurrent_);
    showGroup(progress.all, edpAll_);
}

void TviewerStatusWindow::HideEDPpanel() {
    // A second hide without a show in between must not shrink the window again.
    if (panelEDPProgress_->isHidden())
        return;
    panelEDPProgress_->hide();
    resize(width(), height() - edpPanelHeight_);
}

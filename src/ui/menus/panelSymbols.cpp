/*
 * Lays out the strip at the top of the window by hand, without a Qt layout. Adding a widget,
 * setting the abas look or resizing the panel ends in LayoutControls, which measures the children,
 * passes their widths to the pure function PanelSymbolsLayout and moves them to the results. The
 * vertical offset top_ doubles as the mark of the look: at 2 the panel's height follows its
 * controls, while the abas look raises it and fixes the height. Double clicks on the panel and on
 * its tool bar meet in the doubleClicked callback.
 */
#include "ui/menus/panelSymbols.h"

#include "views/balloonHint.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QToolBar>
#include <algorithm>

namespace {
constexpr int gap = 10;
constexpr int abasPanelHeight = 53;
constexpr int abasControlsDown = 9;
constexpr int minimumPanelWidth = 600;
} // namespace

// Walks leftwards with `right` as the next free right edge. Width 1000, no logo, tool bar from
// 100: a shown group of 200 starts at 990 - 200 = 790 and moves the edge to 780; a hidden one of
// 100 gets 680 but leaves the edge at 780, so the tool bar is 680 wide.
TviewerPanelLayout PanelSymbolsLayout(const TviewerPanelLayoutInput& input) {
    TviewerPanelLayout layout;
    int right = input.logoLeft >= 0 ? input.logoLeft - gap : input.panelWidth - gap;
    for (const TviewerPanelGroup& group : input.groups) {
        layout.groupLefts.push_back(right - group.width);
        if (group.visible)
            right -= group.width + gap;
    }
    layout.toolBarWidth = std::max(0, right - input.toolBarLeft);
    return layout;
}

TviewerPanelSymbols::TviewerPanelSymbols(QWidget* parent)
    : TvorlixPanel(parent), toolBar_(new QToolBar(this)) {
    toolBar_->setObjectName(QStringLiteral("ToolBarSymbols"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar_->installEventFilter(this);
    setMouseTracking(true);
    // The panel spans the window; its controls are laid out by PanelSymbolsLayout.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Reparenting hides a widget in Qt, so show() has to follow setParent().
void TviewerPanelSymbols::SetLeftWidget(QWidget* widget) {
    left_ = widget;
    widget->setParent(this);
    widget->show();
    LayoutControls();
}

void TviewerPanelSymbols::AddRightGroup(QWidget* group) {
    group->setParent(this);
    group->show();
    rightGroups_.push_back(group);
    LayoutControls();
}

// The first hit wins. From the folder /a/b/c the first candidate is /a/b/c/../../abas.ico, which
// cleanPath shortens to /a/abas.ico.
QString AbasApplicationIconFile(const QDir& workingFolder) {
    for (const char* name : {"../../abas.ico", "abas.ico"}) {
        const QString file = workingFolder.filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(file))
            return QDir::cleanPath(file);
    }
    return {};
}

void TviewerPanelSymbols::SetAbasLook(const QString& gradient, const QString& logoFile,
                                      const QString& logoHint) {
    SetAbasGradient(gradient);
    const QPixmap picture(logoFile);
    if (!logoFile.isEmpty() && !picture.isNull()) {
        auto* logo = new QLabel(this);
        logo->setObjectName(QStringLiteral("customerslogo"));
        // A height of 49 leaves 2 px above and below the logo once LayoutControls centres it.
        logo->setPixmap(picture.scaledToHeight(abasPanelHeight - 4, Qt::SmoothTransformation));
        logo->setToolTip(logoHint);
        logo->show();
        logo_ = logo;
    }
    top_ = 2 + abasControlsDown;
    // The height must be set before the layout, which centres the logo on height().
    setFixedHeight(abasPanelHeight);
    LayoutControls();
}

void TviewerPanelSymbols::LayoutControls() {
    int x = gap / 2;
    int controlsHeight = 0;
    if (left_) {
        left_->adjustSize();
        left_->move(x, top_);
        x += left_->width() + gap;
        controlsHeight = left_->height();
    }
    TviewerPanelLayoutInput input;
    input.panelWidth = width();
    input.toolBarLeft = x;
    if (logo_) {
        logo_->adjustSize();
        input.logoLeft = width() - gap - logo_->width();
        logo_->move(input.logoLeft, (height() - logo_->height()) / 2);
    }
    for (QWidget* group : rightGroups_) {
        group->adjustSize();
        // isHidden() tells whether the group itself was hidden; isVisible() would also be false
        // for every group while the window is not yet shown.
        input.groups.push_back({group->width(), !group->isHidden()});
        controlsHeight = std::max(controlsHeight, group->height());
    }
    const TviewerPanelLayout layout = PanelSymbolsLayout(input);
    for (std::size_t index = 0; index < rightGroups_.size(); ++index)
        rightGroups_[index]->move(layout.groupLefts[index], top_);
    toolBar_->adjustSize();
    controlsHeight = std::max(controlsHeight, toolBar_->sizeHint().height());
    toolBar_->setGeometry(x, top_, layout.toolBarWidth, toolBar_->sizeHint().height());
    // The new height can cause a resize and so another layout, which settles because the height
    // depends on the controls and not on the panel.
    if (top_ == 2)
        setFixedHeight(controlsHeight + 2 * top_);
}

QSize TviewerPanelSymbols::sizeHint() const {
    return {minimumPanelWidth, height()};
}

void TviewerPanelSymbols::resizeEvent(QResizeEvent* event) {
    TvorlixPanel::resizeEvent(event);
    LayoutControls();
}

void TviewerPanelSymbols::mouseDoubleClickEvent(QMouseEvent* event) {
    TvorlixPanel::mouseDoubleClickEvent(event);
    if (doubleClicked)
        doubleClicked();
}

void TviewerPanelSymbols::mouseMoveEvent(QMouseEvent* event) {
    TvorlixPanel::mouseMoveEvent(event);
    CloseBalloonHint(false); // a moving mouse takes the hint away
}

// The tool bar receives its own mouse events, hence the filter; the event is then passed on and
// not consumed.
bool TviewerPanelSymbols::eventFilter(QObject* watched, QEvent* event) {
    if (watched == toolBar_ && event->type() == QEvent::MouseButtonDblClick && doubleClicked)
        doubleClicked();
    return TvorlixPanel::eventFilter(watched, event);
}

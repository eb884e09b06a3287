/*
 * Turns mouse moves over a lower frame into showing, keeping or removing the strip. An event
 * filter on the frame's paint area converts the position to frame coordinates, ResViewSwitchStep
 * picks the step from plain numbers, and ShowResViewSwitch carries it out. A click on a button
 * sets avoidShow_, reports the mode and closes the strip; avoidShow_ then blocks a new strip until
 * a move yields the free step.
 */
#include "ui/mainwindow/tabs/resViewSwitch.h"

#include "foundation/text/translate.h"
#include "views/widgets/Anzeige_generic.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {
constexpr int bandHeight = 50;
constexpr double stripOpacity = 200.0 / 255.0;
} // namespace

// The order of the tests matters, as show is a special case inside the bottom region. With height
// 400 and a scroll bar of 20, y 360 shows a strip if none exists and none is blocked, otherwise it
// keeps the state. At y 390, over the scroll bar, the answer is keep, and at y 300 it is free.
TviewerResViewSwitchStep ResViewSwitchStep(int y, int height, int scrollHeight,
                                           TviewerResViewSwitchState state) {
    const int bottom = height - scrollHeight;
    if (y >= bottom - bandHeight && y <= bottom && !state.stripExists && !state.avoidShow)
        return TviewerResViewSwitchStep::show;
    if (y > height - bandHeight)
        return TviewerResViewSwitchStep::keep;
    return TviewerResViewSwitchStep::free;
}

Tviewer_switchResViews::Tviewer_switchResViews(TChangeResView procChangeResView)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      procChangeResView_(std::move(procChangeResView)) {
    setObjectName(QStringLiteral("viewer_switchResViews"));
    // Closing destroys the strip, and the switcher's QPointer then becomes null by itself. A plain
    // pointer would dangle.
    setAttribute(Qt::WA_DeleteOnClose);
    // Keeps the focus in the main window when the strip pops up under the mouse.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowOpacity(stripOpacity);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    AddButton("ButtonOrders", Translate(QStringLiteral("zugehörige Aufträge")),
              TviewerResSplitMode::orders);
    AddButton("ButtonCapa", Translate(QStringLiteral("zugehörige Kapazitätsauswertung")),
              TviewerResSplitMode::capacity);
    layout->addStretch();
}

void Tviewer_switchResViews::AddButton(const char* name, const QString& caption,
                                       TviewerResSplitMode mode) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, mode] {
        if (procChangeResView_)
            procChangeResView_(mode);
        // Comes last because closing leads to the deletion of the strip, which owns the callback.
        close();
    });
}

TviewerResViewSwitcher::TviewerResViewSwitcher(Binding binding) : binding_(std::move(binding)) {}

TviewerResViewSwitcher::~TviewerResViewSwitcher() {
    delete strip_; // it has no parent
}

// Without mouse tracking on the paint area, Qt sends moves only while a button is pressed.
void TviewerResViewSwitcher::Watch(Tviewer_Anzeige_generic& lowerFrame) {
    lowerFrame.PaintMain()->installEventFilter(this);
}

bool TviewerResViewSwitcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove)
        return false;
    auto* area = static_cast<QWidget*>(watched);
    // The paint area can lie several widgets deep, so the nearest enclosing frame is looked up and
    // the position mapped into it; the band is measured in the frame's height.
    for (QWidget* parent = area->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* frame = dynamic_cast<Tviewer_Anzeige_generic*>(parent)) {
            const QPoint inFrame =
                area->mapTo(frame, static_cast<QMouseEvent*>(event)->position().toPoint());
            ShowResViewSwitch(*frame, inFrame.y());
            break;
        }
    }
    return false; // the frame handles the move as well
}

void TviewerResViewSwitcher::ShowResViewSwitch(Tviewer_Anzeige_generic& lowerFrame, int y) {
    if (!binding_.offered())
        return;
    const QScrollBar* scrollBar = lowerFrame.ScrollMainHoriz();
    // A hidden scroll bar counts as 0, which puts the strip right at the frame's lower edge.
    const int scrollHeight = scrollBar->isVisible() ? scrollBar->height() : 0;
    switch (ResViewSwitchStep(y, lowerFrame.height(), scrollHeight,
                              {.stripExists = !strip_.isNull(), .avoidShow = avoidShow_})) {
    case TviewerResViewSwitchStep::show:
        CreateStrip(lowerFrame, lowerFrame.height() - scrollHeight);
        break;
    case TviewerResViewSwitchStep::keep:
        break;
    case TviewerResViewSwitchStep::free:
        // Leaving the band allows the strip again after a switch. Deleting a null strip_ has no
        // effect.
        avoidShow_ = false;
        delete strip_;
        break;
    }
}

void TviewerResViewSwitcher::CreateStrip(Tviewer_Anzeige_generic& lowerFrame, int bottom) {
    strip_ = new Tviewer_switchResViews([this](TviewerResSplitMode mode) {
        // Set before setMode, so the block already holds if the switch itself causes further
        // moves.
        avoidShow_ = true;
        binding_.setMode(mode);
    });
    const int height = strip_->sizeHint().height();
    // The strip is a top-level window and needs screen coordinates. With the bottom at screen y
    // 700 and a height of 30, it starts at y 670.
    const QPoint bottomLeft = lowerFrame.mapToGlobal(QPoint(0, bottom));
    strip_->setGeometry(bottomLeft.x(), bottomLeft.y() - height, lowerFrame.window()->width(),
                        height);
    strip_->show();
}

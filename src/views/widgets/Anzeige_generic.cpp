/*
 * Builds the widget that shows one planning chart: title column, calendar head, chart area, scroll
 * bars and an information panel. The panels hold no chart state; they copy cut-outs of the page
 * images the chart has drawn, at offsets the controller supplies. Input runs the other way: the
 * event filter and the scroll bars hand it to the controller, which answers through the host
 * methods at the end (repaints, scroll ranges, overlay, information texts). An optional mouse
 * handler is served after the controller, so it finds the line and bar already determined. A chart
 * has to be set first, then shown with StartSHow.
 */
#include "views/widgets/Anzeige_generic.h"

#include "data/operation/dataOperation.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/textFit.h"
#include "views/balloonHint.h"
#include "views/chart/chart.h"
#include "views/mainWindowLink.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>
#include <cmath>

namespace {

// A widget that paints through a function: the page copies of the frame's panels.
class TPaintBox final : public QWidget {
public:
    using Paint = std::function<void(QPainter&)>;
    TPaintBox(QWidget* parent, Paint paint) : QWidget(parent), paint_(std::move(paint)) {
        // Qt does not clear the background of an opaque widget, so paintEvent has to cover the
        // whole box itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Fills first, because the paint function may draw nothing (no chart, painting switched
        // off) or leave part of the box uncovered.
        painter.fillRect(rect(), palette().base());
        if (chartPaintingEnabled())
            paint_(painter);
    }

private:
    Paint paint_;
};

// The marked calendar segment over the chart area: navy at 50 of 255.
class TSegmentOverlay final : public QWidget {
public:
    explicit TSegmentOverlay(QWidget* parent) : QWidget(parent) {
        // The overlay is a child lying on top of the chart area; without this attribute it would
        // take the mouse events meant for the area below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0, 0, 128, 50));
    }
};

// The pixels of a page from `offset` on, drawn at the box's top left.
void CopyPage(QPainter& painter, const QImage& page, QPoint offset) {
    // The target is a point, not a rectangle, so the pixels are copied without scaling; the source
    // rectangle has the size of the box being painted.
    painter.drawImage(QPoint(0, 0), page,
                      QRect(offset, QSize(painter.device()->width(), painter.device()->height())));
}

// A note in place of the lines, 12-point black text 10 pixels from the top left.
void PaintEmptyText(QPainter& painter, const QString& text) {
    if (text.isEmpty())
        return;
    QFont font = painter.font();
    font.setPointSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The area starts 10 pixels in and ends at the box's edge: a 300 x 200 box gives 290 x 190
    // pixels from (10, 10), and longer text wraps at the right edge.
    const QRect area(10, 10, painter.device()->width() - 10, painter.device()->height() - 10);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

} // namespace

// The controller takes the frame as its host before the panels exist. The host methods use the
// panel pointers unchecked, so BuildLayout must have run before the controller calls back.
Tviewer_Anzeige_generic::Tviewer_Anzeige_generic(QWidget* parent)
    : QWidget(parent), controller_(*this) {
    BuildLayout();
}

Tviewer_Anzeige_generic::~Tviewer_Anzeige_generic() = default;

void Tviewer_Anzeige_generic::BuildLayout() {
    // Wraps a paint function so that it looks up the chart at every paint: a chart set later is
    // picked up without rebuilding the boxes, and without a chart the box keeps its plain fill.
    const auto chartPaint = [this](auto paint) {
        return [this, paint](QPainter& painter) {
            if (TviewerChart* chart = controller_.showChart)
                paint(painter, *chart);
        };
    };
    auto* titleSide = new QWidget;
    paintTitleHead_ =
        new TPaintBox(titleSide, chartPaint([this](QPainter& p, TviewerChart& chart) {
                          // Drawn anew at each paint because the result depends on the cell under
                          // the mouse; a repaint is therefore enough to move the highlight.
                          chart.DrawInfoHead(controller_.currTitleIndex);
                          CopyPage(p, chart.calcInfoHead.Image(), {controller_.TitleScrollX(), 0});
                      }));
    paintTitle_ =
        new TPaintBox(titleSide, chartPaint([this](QPainter& p, TviewerChart& chart) {
                          // Takes the same vertical offset as the chart area, which keeps titles
                          // beside their lines; horizontally the column has its own scroll
                          // position.
                          CopyPage(p, chart.calcInfo.Image(),
                                   {controller_.TitleScrollX(), controller_.PageOffset().y()});
                      }));
    auto* titleLayout = new QGridLayout(titleSide);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    titleLayout->addWidget(paintTitleHead_, 0, 0);
    titleLayout->addWidget(paintTitle_, 1, 0);
    scrollTitle_ = new QScrollBar(Qt::Horizontal, titleSide);
    titleLayout->addWidget(scrollTitle_, 2, 0);

    auto* chartSide = new QWidget;
    paintCalendarHead_ = new TPaintBox(
        chartSide, chartPaint([this](QPainter& p, TviewerChart& chart) {
            // Shares the horizontal offset with the chart area so that the calendar stays above
            // the times it labels; it does not scroll vertically.
            CopyPage(p, chart.calcCalendar.Image(), {controller_.PageOffset().x(), 0});
        }));
    // Without tracking Qt reports mouse moves only while a button is held, and the marking of
    // segments and all hovering needs them without one.
    paintCalendarHead_->setMouseTracking(true);
    paintMain_ =
        new TPaintBox(chartSide, chartPaint([this](QPainter& p, TviewerChart& chart) {
                          // A chart without lines shows the frame's note instead of its page, or
                          // just the fill when no emptyText function is bound.
                          if (!chart.lines.IsEmpty())
                              CopyPage(p, *controller_.MainPage(), controller_.PageOffset());
                          else if (emptyText)
                              PaintEmptyText(p, emptyText());
                      }));
    paintMain_->setMouseTracking(true);
    paintMain_->setFocusPolicy(Qt::ClickFocus);
    paintTitle_->setFocusPolicy(Qt::ClickFocus);
    // As a child of the chart area the overlay can take the controller's view coordinates as its
    // geometry unchanged.
    overlay_ = new TSegmentOverlay(paintMain_);
    scrollMainHoriz_ = new QScrollBar(Qt::Horizontal, chartSide);
    scrollMainVert_ = new QScrollBar(Qt::Vertical, chartSide);
    auto* chartLayout = new QGridLayout(chartSide);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->setSpacing(0);
    chartLayout->addWidget(paintCalendarHead_, 0, 0);
    chartLayout->addWidget(paintMain_, 1, 0);
    chartLayout->addWidget(scrollMainVert_, 1, 1);
    chartLayout->addWidget(scrollMainHoriz_, 2, 0);

    splitterTitle_ = new QSplitter(Qt::Horizontal, this);
    splitterTitle_->addWidget(titleSide);
    splitterTitle_->addWidget(chartSide);
    // Index 1 is the chart side: it takes the extra room when the frame grows, while the title
    // column keeps its width.
    splitterTitle_->setStretchFactor(1, 1);
    groupInformation_ = new QGroupBox(Translate(QStringLiteral("Informationen")), this);
    groupInformation_->setObjectName(QStringLiteral("GroupInformation"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitterTitle_, 0, 0);
    layout->addWidget(groupInformation_, 1, 0);
    // Has to come after the frame's layout is created, since FitHeadHeight activates it. No chart
    // is set yet, so the heads get the default calendar height.
    FitHeadHeight();

    paintTitle_->setMouseTracking(true);
    paintTitleHead_->setMouseTracking(true);
    // The panels have no mouse handling of their own; their events reach the frame through
    // eventFilter.
    for (QWidget* watched : std::initializer_list<QWidget*>{
             paintMain_, paintCalendarHead_, paintTitle_, paintTitleHead_, groupInformation_})
        watched->installEventFilter(this);
    // ScrollChanged sets the bars itself, which emits valueChanged too. The flag holds those
    // signals back, so a position coming from the controller is not sent to it again as a user's
    // scroll.
    connect(scrollMainHoriz_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncingScrollBars_)
            controller_.SetScrollX(value);
    });
    connect(scrollMainVert_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncingScrollBars_)
            controller_.SetScrollY(value);
    });
    connect(scrollTitle_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncingScrollBars_)
            controller_.SetTitleScroll(value);
    });
}

void Tviewer_Anzeige_generic::SetChart(TviewerChart* chart) {
    // Comes first because SetInfoLabels and FitHeadHeight read the chart back from the controller.
    // A null chart is allowed and skips the title width and the labels.
    controller_.SetChart(chart);
    if (chart) {
        // The title column as wide as the chart's title page, unless that leaves no room.
        const int titleWidth = std::min(chart->calcInfo.width(), width() / 2);
        splitterTitle_->setSizes({titleWidth, std::max(width() - titleWidth, 1)});
        SetInfoLabels(true);
    }
    // Before SetViewSize, because a changed head height changes the height left for the chart
    // area.
    FitHeadHeight();
    controller_.SetViewSize(paintMain_->size());
}

void Tviewer_Anzeige_generic::FitHeadHeight() {
    const TviewerChart* chart = controller_.showChart;
    const int height = chart ? chart->HeadHeight() : calendarHeadHeight;
    // Both heads are set to the same height together, so testing one is enough; setFixedHeight
    // stores the value as the minimum height read here.
    if (paintCalendarHead_->minimumHeight() == height)
        return;
    paintTitleHead_->setFixedHeight(height);
    paintCalendarHead_->setFixedHeight(height);
    layout()->activate(); // the lines' area takes its new height before the page is laid out
}

void Tviewer_Anzeige_generic::StartSHow() {
    // The order matters: the head height decides the size of the chart area, and the controller
    // needs that size before it lays out the page. The labels follow, as their visibility depends
    // on whether the chart has lines.
    FitHeadHeight();
    controller_.SetViewSize(paintMain_->size());
    controller_.StartSHow();
    SetInfoLabels(false);
    // Handle 1 is the one between title column and chart side; Qt keeps handle 0, left of the
    // first widget, hidden.
    splitterTitle_->handle(1)->setVisible(controller_.SplitterVisible());
}

void Tviewer_Anzeige_generic::SetTitleWidth(int width) {
    // The chart side gets what is left of the splitter's width, but at least 1 pixel.
    splitterTitle_->setSizes({width, std::max(splitterTitle_->width() - width, 1)});
}

// Follows the new size at once, unlike resizeEvent, which asks the controller for the delayed
// resize.
void Tviewer_Anzeige_generic::ProcessResize(bool refreshDisplay) {
    controller_.SetViewSize(paintMain_->size());
    controller_.ProcessResize();
    if (refreshDisplay)
        update();
}

void Tviewer_Anzeige_generic::GoToTime(TDateTime targetTime, TviewerTimeAlign targetAlign) {
    controller_.GoToTime(targetTime, targetAlign);
    // The position the controller arrived at goes through SetScrollX, the same entry that a move
    // of the horizontal scroll bar uses.
    controller_.SetScrollX(controller_.horiz.position);
}

namespace {
// Pixels between an information caption and its value.
constexpr int infoGap = 4;
// Pixels between the panel's frame and the first and last information of a row.
constexpr int infoInset = 8;
} // namespace

// Works in two steps: with true the labels are made anew from the chart's style, and in either
// case they are then placed and shown or hidden. Label i belongs to item i of the style, so a
// chart with other items needs a call with true, as SetChart does. Does nothing without a chart.
void Tviewer_Anzeige_generic::SetInfoLabels(bool AcreateLabels) {
    if (!Chart())
        return;
    const TviewerChartStyle& style = Chart()->chartStyle();
    const TviewerAllocTableInfoList& items = style.infoInfos();
    // At least 1, since the placing below divides by it.
    const int perLine = std::max(style->infoInfoPerLine, 1);
    if (AcreateLabels) {
        // The labels are deleted before the lists are cleared, as the lists hold the pointers
        // needed for that.
        qDeleteAll(headLabels_);
        qDeleteAll(contentLabels_);
        headLabels_.clear();
        contentLabels_.clear();
        // Each row takes 19 pixels, the rest of the panel 29: two rows give 67.
        groupInformation_->setFixedHeight(style->infoLineCount * 19 + 29);
        // Two rows of 3 have room for 6 items; with 4 configured, 4 labels are made. The limit
        // also keeps the index into the items valid in the placing loop.
        const int count = std::min(style->infoLineCount * perLine, items.Count());
        for (int i = 0; i < count; ++i) {
            const TviewerExportColFile& item = items.Items(i);
            const QString headline =
                item.headLine.isEmpty() ? QString() : Translate(item.headLine) + ":";
            auto* head = new QLabel(headline, groupInformation_);
            head->setStyleSheet(QStringLiteral("color: navy"));
            // At least the configured width, and never narrower than the caption with a gap
            // before its value.
            head->setFixedWidth(item.width > 0 ? std::max(style->infoHeadlineWidth,
                                                          head->sizeHint().width() + infoGap)
                                               : 0);
            // A value wider than its share of the panel shows "…" and, as its tooltip, whole.
            auto* content = new TviewerElidedLabel(groupInformation_);
            QFont bold = content->font();
            bold.setBold(true);
            content->setFont(bold);
            headLabels_.append(head);
            contentLabels_.append(content);
        }
    }
    // Rows of perLine items; each item takes its share of the room inside the panel's frame,
    // so that items whose shares add up to 100 end inside the panel.
    const bool shown = Chart() && !Chart()->lines.IsEmpty();
    const QRect inside = groupInformation_->contentsRect();
    // The inset is taken off on both sides, so the shares are percentages of the room actually
    // used by a row.
    const int panelWidth = inside.width() - 2 * infoInset;
    // left runs on from item to item and is set back at the start of a row.
    for (int i = 0, left = 0; i < headLabels_.size(); ++i) {
        if (i % perLine == 0)
            left = inside.left() + infoInset;
        // With 3 items per row, item 4 lies in row 1, so 19 + 8 = 27 pixels below the top of the
        // contents.
        const int top = (i / perLine) * 19 + 8 + inside.top();
        QLabel* head = headLabels_[i];
        QLabel* content = contentLabels_[i];
        head->move(left, top);
        // The value gets what caption and spacing leave of the item's share. With a panel width of
        // 1000, a share of 25, a caption of 90 and a space of 10 it is 250 - 90 - 10 = 150. A
        // caption wider than the share leaves 0, never a negative width.
        const int contentWidth =
            std::max(int(std::nearbyint(panelWidth * items.Items(i).width / 100.0)) -
                         head->width() - style->infoSpace,
                     0);
        content->setGeometry(left + head->width(), top, contentWidth, 17);
        // In the same example the next item starts 90 + 150 + 10 = 250 pixels further on, exactly
        // one share. When the value was cut to 0 the following items shift to the right instead.
        left = content->x() + contentWidth + style->infoSpace;
        head->setVisible(shown);
        content->setVisible(shown);
    }
}

void Tviewer_Anzeige_generic::ClearInfo() {
    for (TviewerElidedLabel* content : contentLabels_)
        content->SetFullText(QString());
}

QStringList Tviewer_Anzeige_generic::InfoTexts() const {
    QStringList texts;
    // Returns the whole texts, also where a label shows a shortened one.
    for (const TviewerElidedLabel* content : contentLabels_)
        texts.append(content->FullText());
    return texts;
}

void Tviewer_Anzeige_generic::ShowInfo(const TviewerChartAG* bar) {
    // A bar without an operation is treated like no bar: the values are emptied and the captions
    // stay.
    if (!bar || !bar->origAG) {
        ClearInfo();
    } else {
        const QStringList texts = InformationTexts(Chart()->chartStyle(), bar->origAG, nullptr);
        // Stops at the shorter list, because the style may name more items than the panel's rows
        // have labels for.
        for (int i = 0; i < contentLabels_.size() && i < texts.size(); ++i)
            contentLabels_[i]->SetFullText(texts[i]);
    }
    // Told about an empty spot too, with nullptr, or with a bar that has no operation; a listener
    // has to cope with both.
    if (infoShown)
        infoShown(bar);
}

void Tviewer_Anzeige_generic::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The labels are placed at once, which is cheap; the chart's scale and page wait until the
    // burst of resizes is over.
    SetInfoLabels(false);
    controller_.RequestResize();
}

void Tviewer_Anzeige_generic::wheelEvent(QWheelEvent* event) {
    // The panels do not handle the wheel themselves, so Qt passes the event up to the frame, and
    // the focus of the two boxes tells whether the planner is working in them.
    const bool hasFocus = paintMain_->hasFocus() || paintTitle_->hasFocus();
    // The global position is mapped into the calendar head's coordinates even when the mouse is
    // over another panel, so the result may lie outside the head.
    const QPoint calendarPos = paintCalendarHead_->mapFromGlobal(event->globalPosition().toPoint());
    if (controller_.Wheel(event->angleDelta().y(), event->modifiers(), hasFocus, calendarPos))
        event->accept();
    else
        QWidget::wheelEvent(event);
}

// Returning true ends the event here; false lets the panel process it as well, which resizes and
// focus changes rely on.
bool Tviewer_Anzeige_generic::eventFilter(QObject* watched, QEvent* event) {
    // A hint belongs to the spot under the mouse: leaving the area takes it away, and coming
    // back to the same spot shows it again.
    if (event->type() == QEvent::Leave &&
        (watched == paintMain_ || watched == paintTitle_ || watched == paintTitleHead_))
        CloseBalloonHint(true);
    if (watched == paintMain_)
        return MainAreaEvent(event);
    if (watched == paintCalendarHead_)
        return CalendarHeadEvent(event);
    if (watched == paintTitle_)
        return TitleEvent(event);
    if (watched == paintTitleHead_)
        return TitleHeadEvent(event);
    // The information labels share the panel's own width, which is laid out after the frame's.
    if (watched == groupInformation_ && event->type() == QEvent::Resize)
        SetInfoLabels(false);
    return QWidget::eventFilter(watched, event);
}

// Passes mouse events on to the optional handler, after the controller has dealt with them. The
// test of the four types also guarantees that the cast to QMouseEvent below is valid.
void Tviewer_Anzeige_generic::ForwardMouse(TviewerFrameMouseHandler::TArea area, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!mouseHandler_ || !controller_.showChart ||
        (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
         type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick))
        return;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseMove:
        // Without a button a move is a hover in whichever area; with one it counts as a drag only
        // in the chart area and while the controller holds a press.
        if (mouse->buttons() == Qt::NoButton)
            mouseHandler_->Hover(*this, area, mouse->position().toPoint());
        else if (area == TviewerFrameMouseHandler::TArea::chart && controller_.MousePressed)
            mouseHandler_->DragMove(*this, mouse->position().toPoint());
        break;
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton && area == TviewerFrameMouseHandler::TArea::chart)
            mouseHandler_->LeftPressed(*this);
        break;
    case QEvent::MouseButtonRelease:
        // The context menu gets the global position, which a popup needs, and is offered on
        // release, when the press has already reached the controller.
        if (mouse->button() == Qt::RightButton)
            mouseHandler_->ContextMenu(*this, area, mouse->globalPosition().toPoint());
        else if (mouse->button() == Qt::LeftButton &&
                 area == TviewerFrameMouseHandler::TArea::chart)
            mouseHandler_->LeftReleased(*this);
        break;
    // Qt sends press, release, double click, release. The second press thus arrives as this type
    // and not as a press, while its release is forwarded like any other.
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton)
            mouseHandler_->DoubleClick(*this, area);
        break;
    default:
        break;
    }
}

bool Tviewer_Anzeige_generic::MainAreaEvent(QEvent* event) {
    // The handler runs after the frame found the line and bar under the mouse.
    const bool handled = MainAreaOwnEvent(event);
    ForwardMouse(TviewerFrameMouseHandler::TArea::chart, event);
    return handled;
}

bool Tviewer_Anzeige_generic::MainAreaOwnEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        // The splitter can resize this box without resizing the frame, so the size is also taken
        // from the box's own event.
        controller_.SetViewSize(paintMain_->size());
        return false;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Hovering takes the focus so that the wheel works without a click first; during a drag
        // the focus is left alone.
        if (mouse->buttons() == Qt::NoButton)
            paintMain_->setFocus();
        controller_.MouseMove(mouse->position().toPoint(), mouse->buttons(), mouse->modifiers());
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        controller_.MousePress(mouse->position().toPoint(), mouse->button(), mouse->modifiers());
        return false; // the box still takes the focus
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        controller_.MouseRelease(mouse->position().toPoint(), mouse->button(), mouse->modifiers());
        return true;
    }
    default:
        return false;
    }
}

bool Tviewer_Anzeige_generic::TitleEvent(QEvent* event) {
    const bool handled = TitleOwnEvent(event);
    ForwardMouse(TviewerFrameMouseHandler::TArea::title, event);
    return handled;
}

bool Tviewer_Anzeige_generic::TitleOwnEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        controller_.TitleColumnResized(paintTitle_->width());
        return false;
    case QEvent::MouseMove:
        paintTitle_->setFocus();
        controller_.TitleMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonPress:
        controller_.TitlePress(static_cast<QMouseEvent*>(event)->button());
        return false; // the box still takes the focus
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The handler may claim the click by returning true; otherwise, or without a handler or
        // chart, the controller expands or folds the line.
        if (mouse->button() == Qt::LeftButton &&
            !(mouseHandler_ && controller_.showChart &&
              mouseHandler_->TitleClick(*this, mouse->position().toPoint())))
            controller_.TitleClick();
        // Ends the event for the other buttons too; TitleEvent still forwards the release, so the
        // context menu opens.
        return true;
    }
    default:
        return false;
    }
}

bool Tviewer_Anzeige_generic::TitleHeadEvent(QEvent* event) {
    const bool handled = TitleHeadOwnEvent(event);
    // Only moves go to the handler from here; a release sorts the chart and is not offered to it.
    if (event->type() == QEvent::MouseMove)
        ForwardMouse(TviewerFrameMouseHandler::TArea::titleHead, event);
    return handled;
}

bool Tviewer_Anzeige_generic::TitleHeadOwnEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        controller_.TitleHeadMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            controller_.TitleHeadClick();
        return true;
    default:
        return false;
    }
}

bool Tviewer_Anzeige_generic::CalendarHeadEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        controller_.CalendarPress(mouse->position().toPoint(), mouse->button());
        return true;
    }
    case QEvent::MouseMove:
        controller_.CalendarMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::Leave:
        // Leaving the head gives up a running selection, since no further moves would arrive to
        // update it.
        if (controller_.CalMoveActive)
            controller_.EndCalendarSelection();
        return false;
    default:
        return false;
    }
}

bool Tviewer_Anzeige_generic::InfoAreaVisible() const {
    // Asks for the explicit hide, not isVisible, which would also be false while the whole frame
    // sits in a hidden tab.
    return !groupInformation_->isHidden();
}

void Tviewer_Anzeige_generic::ShowInfoArea(bool visible) {
    groupInformation_->setVisible(visible);
}

void Tviewer_Anzeige_generic::RepaintMain() {
    // update only schedules the paint, so several requests in a row are merged into one.
    paintMain_->update();
}

void Tviewer_Anzeige_generic::RepaintTitle() {
    paintTitle_->update();
    paintTitleHead_->update();
}

void Tviewer_Anzeige_generic::RepaintCalendarHead() {
    paintCalendarHead_->update();
}

void Tviewer_Anzeige_generic::ScrollChanged() {
    // Held over the whole loop, because setRange can already change a bar's value and emit its
    // signal.
    syncingScrollBars_ = true;
    for (auto [bar, axis] : {std::pair{scrollMainHoriz_, &controller_.horiz},
                             std::pair{scrollMainVert_, &controller_.vert},
                             std::pair{scrollTitle_, &controller_.title}}) {
        bar->setEnabled(axis->enabled);
        // The range comes before the value: a bar cuts its value to the range it has at that
        // moment, so a position beyond the old maximum would be lost.
        bar->setRange(0, axis->maximum);
        bar->setPageStep(axis->pageSize);
        // An arrow click moves a fifth of the large change: 200 gives 40, while 3 would give 0 and
        // is raised to 1 so that the arrows still work.
        bar->setSingleStep(std::max(axis->largeChange / 5, 1));
        bar->setValue(axis->position);
    }
    syncingScrollBars_ = false;
}

void Tviewer_Anzeige_generic::ShowSegmentOverlay(const std::optional<QRect>& area) {
    if (!area) {
        overlay_->hide();
        return;
    }
    overlay_->setGeometry(*area);
    overlay_->show();
}

void Tviewer_Anzeige_generic::SetNewZoom(int zoomIndex, TDateTime startTime, bool saveZoom) {
    // Calling an empty std::function throws, so a frame without a bound main window ignores the
    // request; GoBackZoom and PlanChanged do the same.
    if (procSetNewZoom)
        procSetNewZoom(zoomIndex, startTime, saveZoom);
}

void Tviewer_Anzeige_generic::GoBackZoom(int steps) {
    if (procGobackZoom)
        procGobackZoom(steps);
}

void Tviewer_Anzeige_generic::PlanChanged() {
    if (procPlanChanged)
        procPlanChanged();
}

void Tviewer_Anzeige_generic::CloseHint() {
    CloseBalloonHint(false);
}

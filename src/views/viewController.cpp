/*
 * Drives one chart view: it turns mouse, wheel, resize and sort input into scroll positions,
 * selections and drags, and has the chart draw the page bitmap covering the visible part. The
 * scroll ranges are updated from the chart's size before a position is clamped to them; SelectPage
 * then redraws when the view leaves the drawn page. StartSHow is the full path, ShowPage the short
 * one that starts at choosing the page. A drag runs from MousePress through DragTo to
 * MouseRelease, and its plan changes pass through DragStep. Repaints are requested from the host.
 */
#include "views/viewController.h"

#include "data/data.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "sim/passes/planChecks.h"
#include "views/chart/chart.h"
#include "views/mainWindowLink.h"

#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

using enum TviewerExportPropertyOrder;
using enum TviewerExportPropertyResource;

// Neighbouring pages overlap by one view, so a view starting anywhere within a step still fits on
// that step's page. With a page of 3000 and a view of 1000 the step is 2000.
int PageStep(int view, int page) {
    // A page no larger than the view (bitmaps not yet sized for it) still steps forward.
    return std::max(page - view, 1);
}

// Gives the page to draw, or nullopt while the view still lies wholly on the drawn one. With view
// 1000, page 3000 and pageStart 0, scroll 2000 still fits (2000 + 1000 <= 3000).
std::optional<int> PageIndexFor(int scroll, int view, int pageStart, int page) {
    if (scroll >= pageStart && scroll + view <= pageStart + page)
        return std::nullopt;
    // Continuing that example, scroll 2500 would end at 3500, so page 2500 / 2000 = 1 is chosen;
    // it starts at 2000 and reaches to 5000.
    return scroll / PageStep(view, page);
}

// Maps a calendar segment's level to the zoom index that CalendarPress passes to the host when the
// segment is picked. Decade and year share one index, and levels below the hour end at 0.
int ZoomIndexForLevel(TviewerCalendarLevel level) {
    switch (level) {
    case TviewerCalendarLevel::vclDecade:
    case TviewerCalendarLevel::vclYear:
        return 16;
    case TviewerCalendarLevel::vclMonth:
        return 12;
    case TviewerCalendarLevel::vclWeek:
        return 9;
    case TviewerCalendarLevel::vclDay:
        return 5;
    case TviewerCalendarLevel::vclHour:
        return 1;
    case TviewerCalendarLevel::vclTenMinutes:
    case TviewerCalendarLevel::vclMinute:
        break;
    }
    return 0;
}

// Left and right alignment leave 10 pixels between x and the edge of the view. For x = 500 and a
// view of 400 the position is 490 for left, 300 for centre and 110 for right, before clamping.
int ScrollPositionForX(int x, TviewerTimeAlign align, int view, int maximum) {
    int position = x - 10;
    if (align == TviewerTimeAlign::vtaCentre)
        position = x - view / 2;
    else if (align == TviewerTimeAlign::vtaRight)
        position = x + 10 - view;
    // std::clamp needs its lower bound not to exceed the upper one, so a negative maximum is
    // raised to 0 first.
    return std::clamp(position, 0, std::max(maximum, 0));
}

// Chooses the time to scroll to on a reset. ResetPosition takes a target time that is not above 0
// as scroll position 0.
TviewerResetTarget ResetTarget(TviewerResetMode mode, TDateTime now, const TviewerPlanSpan& plan) {
    if (mode == TviewerResetMode::vrmResetZero)
        return {};
    // The lower bound is the start of the first work day, the upper one the exact end of work.
    // With workStart 100.6, a time of 100.2 on the same day still counts as within.
    const auto withinWork = [&plan](TDateTime t) {
        return t >= std::trunc(plan.workStart) && t <= plan.workEnd;
    };
    // Without a work start there is no range to test against, so the present is taken as it is.
    if (plan.workStart <= 0 || withinWork(now))
        return {now, mode == TviewerResetMode::vrmTodayLeft ? TviewerTimeAlign::vtaLeft
                                                            : TviewerTimeAlign::vtaCentre};
    // The present lies outside the work here, so the view goes to the day the plan was written, or
    // to its first work day if that stamp is outside too. The time is cut to midnight so that the
    // day shows from its beginning.
    return {std::trunc(withinWork(plan.written) ? plan.written : plan.workStart),
            TviewerTimeAlign::vtaLeft};
}

namespace {
// The plan's data time stamp as a time; 0 when it is none.
TDateTime WrittenAt(const TviewerData& data) {
    try {
        return TimestampToDateTime(data.dataTimestamp);
    } catch (const EViewerError&) {
        // An unreadable stamp must not stop the display. For a plan starting at day 1 or later, 0
        // lies before the work, so ResetTarget falls back to the work start.
        return 0;
    }
}
} // namespace

// Both edges of a column belong to it, the spacing between columns to none. With widths 50 and 80,
// first 4 and spacing 2, column 0 covers 4 to 54 and column 1 covers 56 to 136, so x = 55 gives
// -1.
int GetTitleColumnIndex(const QList<int>& widths, int x, int first, int spacing) {
    int start = first;
    for (int i = 0; i < widths.size(); ++i) {
        if (x >= start && x <= start + widths[i])
            return i;
        start += widths[i] + spacing;
    }
    return -1;
}

// Choosing the current key again flips the direction; another key, or another user index under the
// same key, starts unreversed.
TviewerSortState ToggledSort(const TviewerSortState& current, int key, int userIndex) {
    if (current.key == key && current.userIndex == userIndex)
        return {key, userIndex, !current.reverse};
    return {key, userIndex, false};
}

namespace {

// The unit an operation item's text is given in: the article unit for the quantities, the
// short caption of the item's duration mode for the durations; empty for the others.
QString InformationUnit(const TviewerExportColFile& item, const QString& articleUnit) {
    if (item.PropType() != TviewerPropType::ptAG)
        return {};
    using enum TviewerExportPropertyAG;
    // This cast is valid only because the PropType test above has let nothing but operation items
    // through.
    const auto property = static_cast<const TviewerExportColAG&>(item).columnProperty;
    if (property == vepAGamount || property == vepAGremainAmount)
        return articleUnit;
    // The range test relies on the order of the enumerators: one inserted between
    // vepAGnettoWaiting and vepAGliegezeit would be given a duration unit as well.
    const bool duration =
        (property >= vepAGnettoWaiting && property <= vepAGliegezeit) || property == vepAGteTotal;
    return duration ? DurationUnitCaption(item.durationMode) : QString();
}

// An operation's text for an item, with its unit when the settings ask for units.
QString OperationInformationText(const TviewerChartStyle& style,
                                 const TviewerPropertyFormat& propertyFormat,
                                 const TviewerDataAG& ag, const TviewerExportColFile& item,
                                 const QString& articleUnit) {
    const QString text = ag.GetEmbedInfoText(item, propertyFormat);
    // An empty text gets no unit, otherwise the unit would stand alone without a value.
    const QString unit =
        style->infoShowUnit && !text.isEmpty() ? InformationUnit(item, articleUnit) : QString();
    return unit.isEmpty() ? text : text + u' ' + unit;
}

} // namespace

// The result has one entry for each configured item, in the same order. Items with nothing to show
// add an empty string, so an index into the texts matches the index into the items.
QStringList InformationTexts(const TviewerChartStyle& style, const TviewerDataAG* ag,
                             const TviewerDataAuftrag* order) {
    const TviewerAllocTableInfoList& items = style.infoInfos();
    // An order handed in takes precedence over the operation's own. The order can still be null
    // after this, which is why it is tested again below.
    if (ag && !order)
        order = ag->Auftrag();
    const QString articleUnit =
        order ? order->GetArticleUnitText() : Translate(QStringLiteral("Stück"));
    const TviewerPropertyFormat propertyFormat =
        TviewerPropertyFormat::ForScreen(*style, style.simulation());
    QStringList texts;
    for (int i = 0; i < items.Count(); ++i) {
        const TviewerExportColFile& item = items.Items(i);
        if (ag)
            texts.append(OperationInformationText(style, propertyFormat, *ag, item, articleUnit));
        else if (order && item.PropType() == TviewerPropType::ptOrder)
            texts.append(order->ExportProperty(item, propertyFormat));
        else
            texts.append(QString());
    }
    return texts;
}

TviewerViewController::TviewerViewController(TviewerViewHost& host)
    : host_(host), timerResize_(NewTimer()) {
    // ProcessResize stops the timer itself, so one request leads to one run.
    timerResize_->OnTimeout([this] { ProcessResize(); });
}

// Needs a chart: showChart is dereferenced without a test, so callers must have made sure of it.
const TviewerChartStyle& TviewerViewController::chartStyle() const {
    return showChart->chartStyle();
}

// --- Scrolling and pages ---

void TviewerViewController::SetViewSize(QSize size) {
    // The size is kept even without a chart, because the scroll ranges and the page choice read it
    // later.
    view_ = size;
    if (showChart)
        showChart->CoverView(size);
}

// A set GetHorizWidth overrides the view's own width. Both the scale and the horizontal range are
// based on this value and so agree with each other.
int TviewerViewController::AxisWidth() const {
    return GetHorizWidth ? GetHorizWidth() : view_.width();
}

// userMove is true after scrolling and resizing, and false when StartSHow has set the position.
void TviewerViewController::TellAxisMoved(bool userMove) {
    if (axisMoved)
        axisMoved(userMove);
}

// Takes over the leader's time axis. Neither path calls TellAxisMoved, so following does not
// announce a move of its own.
void TviewerViewController::FollowAxis(const TviewerViewController& leader) {
    if (!showChart || !leader.showChart)
        return;
    // With equal scales the same position shows the same stretch of time, so the prepared lines
    // can stay and scrolling is enough.
    if (showChart->scale == leader.showChart->scale) {
        UpdateHorizontalRange();
        MoveHorizontally(leader.horiz.position);
        return;
    }
    showChart->currZoom = leader.showChart->currZoom;
    // The leader's scale is used directly; ApplyScale would work out another one from this view's
    // own width.
    showChart->ReCreate(leader.showChart->scale);
    showChart->CoverView(view_);
    // The lines are prepared right here. A flag left set would make the next StartSHow apply this
    // view's own scale again.
    showChart->needsPrepare = false;
    showChart->PrepareLines();
    UpdateHorizontalRange();
    // This chart's range may be shorter than the leader's, hence the clamp to its own maximum.
    horiz.position = std::clamp(leader.horiz.position, 0, horiz.maximum);
    ShowPage();
}

// The scale is pixels per day: a width of 1400 over a zoom level of 7 days gives 200. A width of
// at least 1 keeps it above 0 while the view has no size yet.
void TviewerViewController::ApplyScale() {
    showChart->ReCreate(std::max(AxisWidth(), 1) /
                        ZoomLevelDays(showChart->currZoom, chartStyle()->calendarPart));
    showChart->CoverView(view_);
}

// For a chart 2500 high in a view of 800 this gives a maximum of 1700 and a large step of 400. A
// chart that fits gets maximum 0, which also pulls the position back to 0.
void TviewerViewController::UpdateVerticalRange() {
    const int height = view_.height();
    vert.pageSize = height;
    vert.largeChange = int(std::nearbyint(height / 2.0));
    vert.enabled = showChart->totalHeight >= height;
    vert.maximum = vert.enabled ? showChart->totalHeight - height : 0;
    vert.position = std::clamp(vert.position, 0, vert.maximum);
}

// Reads totalWidth, so it has to run after a change of scale. The large step is the configured
// ScrollChange if the style sets one, otherwise a quarter of the width.
void TviewerViewController::UpdateHorizontalRange() {
    const int width = AxisWidth();
    horiz.pageSize = width;
    horiz.largeChange = chartStyle()->SetScrollChange ? chartStyle()->ScrollChange
                                                      : int(std::nearbyint(width / 4.0));
    horiz.enabled = showChart->totalWidth >= width;
    horiz.maximum = horiz.enabled ? showChart->totalWidth - width : 0;
    horiz.position = std::clamp(horiz.position, 0, horiz.maximum);
}

// title.pageSize is an input here, set by TitleColumnResized. Without a chart the page width
// counts as 0, so the range is disabled and the position returns to 0.
void TviewerViewController::UpdateTitleRange() {
    const int pageWidth = showChart ? showChart->calcInfo.width() : 0;
    title.largeChange = int(std::nearbyint(title.pageSize / 4.0));
    title.enabled = title.pageSize < pageWidth;
    title.maximum = title.enabled ? pageWidth - title.pageSize : 0;
    title.position = std::clamp(title.position, 0, title.maximum);
}

// Carries out the pending resets and clears their flags, so each request is served once.
// needResetPosition stands for both axes and is split up first.
void TviewerViewController::ResetPosition() {
    if (needResetPosition) {
        needResetPositionX = true;
        needResetPositionY = true;
        needResetPosition = false;
    }
    if (needResetPositionX) {
        PageCountX = 0;
        const TviewerData& data = showChart->data();
        // A requested resetToTime goes before the style's reset mode and is placed at the left
        // edge.
        const TviewerResetTarget target =
            resetToTime > 0 ? TviewerResetTarget{resetToTime, TviewerTimeAlign::vtaLeft}
                            : ResetTarget(chartStyle()->resetMode, Now(),
                                          {data.minAGStart, data.maxAGEnd, WrittenAt(data)});
        // GoToTime leaves the position alone when the chart fits the view; UpdateHorizontalRange
        // has then already set it to 0.
        if (target.time > 0)
            GoToTime(target.time, target.align);
        else
            horiz.position = 0;
        needResetPositionX = false;
    }
    if (needResetPositionY) {
        PageCountY = 0;
        vert.position = 0;
        needResetPositionY = false;
    }
    // The requested time holds for one reset only; later ones use the style's mode again.
    resetToTime = 0;
}

// The order matters: the scale comes before the horizontal range, the range before the reset that
// clamps to it, and the position before the page is chosen and drawn.
void TviewerViewController::StartSHow() {
    if (!showChart)
        return;
    host_.CloseHint();
    // The list holds pointers to bars, which must not be kept once the chart has made its bars
    // anew.
    showChart->selectedAGList.clear();
    isMultiSelecting = false;
    if (SetNewAGend)
        UnsetModeNewAGend();
    if (forceRefreshColor) {
        showChart->SetAGColor();
        forceRefreshColor = false;
    }
    UpdateVerticalRange();
    if (showChart->needsPrepare) {
        ApplyScale();
        showChart->ProcessFilter();
    }
    // Runs after ProcessFilter because it looks for the clicked operation among the bars the chart
    // has now.
    EndClickHighlightWithoutOperation();
    UpdateHorizontalRange();
    if (needResetPosition || needResetPositionX || needResetPositionY)
        ResetPosition();
    // The flag was left set by the block above, so that the lines are prepared after the position
    // is settled and before ShowPage draws them.
    if (showChart->needsPrepare) {
        showChart->needsPrepare = false;
        showChart->PrepareLines();
    }
    ShowPage();
    TellAxisMoved(false);
}

// Fits the chart to a new view size while keeping the time at the left edge in place.
void TviewerViewController::ProcessResize() {
    timerResize_->Stop();
    // During a press the work is put off, since a new scale would shift the bars under the held
    // pointer. MouseRelease makes up for it when this flag is set.
    resizeAfterRelease_ = MousePressed;
    if (!showChart || resizeAfterRelease_)
        return;
    showChart->needsPrepare = false;
    // Must be read before ApplyScale: with the new scale the old pixel position stands for another
    // time.
    const TDateTime leftTime = showChart->XToDateTime(horiz.position);
    ApplyScale();
    UpdateVerticalRange();
    UpdateHorizontalRange();
    if (horiz.enabled)
        horiz.position = std::clamp(showChart->DateTimeToX(leftTime), 0, horiz.maximum);
    showChart->PrepareLines();
    ShowPage();
    TellAxisMoved(true);
}

// Puts off the costly new scale and line preparation until resizeDelayMs has passed.
void TviewerViewController::RequestResize() {
    timerResize_->Start(resizeDelayMs);
}

// Has to follow each drawing of the bars, which is why Redraw, SelectPage and MoveGroup call it
// afterwards. The argument restricts the lines to connections between different orders.
void TviewerViewController::DrawConnections() {
    const TviewerShowAGConnection connections = chartStyle()->resourceShowAGConnection;
    if (!role.resourceFrame || connections == TviewerShowAGConnection::vscNever)
        return;
    showChart->DrawConnectLines(connections == TviewerShowAGConnection::vscDifferentOrder);
}

// The second layer is chosen under the same style and role conditions under which DrawConnections
// draws, provided the layer exists. The image belongs to the chart, so the pointer must not
// outlive it.
const QImage* TviewerViewController::MainPage() const {
    if (!showChart)
        return nullptr;
    const bool connected =
        role.resourceFrame && showChart->calcWithSecondLayer &&
        chartStyle()->resourceShowAGConnection != TviewerShowAGConnection::vscNever;
    return connected ? showChart->calcWithSecondLayer.get() : &showChart->calcChart->Image();
}

void TviewerViewController::ShowPage() {
    // Forced, because callers may have changed scale, lines or colours while the view still lies
    // on the same page.
    SelectPage(true);
    UpdateTitleRange();
    host_.ScrollChanged();
    host_.RepaintMain();
    host_.RepaintTitle();
    host_.RepaintCalendarHead();
}

// Draws the page that covers the view and tells whether it drew. Without force, scrolling within
// the current page costs no drawing.
bool TviewerViewController::SelectPage(bool force) {
    if (!showChart || !chartPaintingEnabled())
        return false;
    const TviewerPageBitmap& page = *showChart->calcChart;
    const auto pageY =
        PageIndexFor(vert.position, view_.height(), showChart->startY, page.height());
    const auto pageX = PageIndexFor(horiz.position, view_.width(), showChart->startX, page.width());
    // The axes are handled separately, so leaving the page vertically keeps the horizontal start.
    // With view 800, page 2400 and position 1700, the view would end at 2500; the step is 1600, so
    // page 1 starts at 1600.
    if (pageY) {
        PageCountY = *pageY;
        showChart->startY = PageStep(view_.height(), page.height()) * PageCountY;
    }
    if (pageX) {
        PageCountX = *pageX;
        showChart->startX = PageStep(view_.width(), page.width()) * PageCountX;
    }
    if (!pageX && !pageY && !force)
        return false;
    // startX and startY must be set by now, as PageOffset later places the view on the bitmap by
    // them.
    showChart->DrawChart();
    DrawConnections();
    return true;
}

bool TviewerViewController::FollowScroll() {
    if (!showChart || showChart->lines.IsEmpty())
        return false;
    return SelectPage(false);
}

// Scrolls without telling axisMoved, which lets FollowAxis use it; SetScrollX adds the notice for
// moves that start in this view.
void TviewerViewController::MoveHorizontally(int position) {
    horiz.position = std::clamp(position, 0, horiz.maximum);
    FollowScroll();
    host_.ScrollChanged();
    host_.RepaintMain();
    host_.RepaintCalendarHead();
}

void TviewerViewController::SetScrollX(int position) {
    const int before = horiz.position;
    MoveHorizontally(position);
    // Compared after clamping, so pushing further at either end of the range sends no notice.
    if (horiz.position != before)
        TellAxisMoved(true);
}

void TviewerViewController::SetScrollY(int position) {
    host_.CloseHint();
    vert.position = std::clamp(position, 0, vert.maximum);
    FollowScroll();
    host_.ScrollChanged();
    host_.RepaintMain();
    host_.RepaintTitle();
}

// Where the view begins within the page bitmap: position 2500 on a page starting at 2000 gives
// 500.
QPoint TviewerViewController::PageOffset() const {
    if (!showChart)
        return {};
    return {horiz.position - showChart->startX, vert.position - showChart->startY};
}

// Sets the position only; the caller draws. The horizontal range must be up to date, because the
// result is clamped to its maximum.
void TviewerViewController::GoToTime(TDateTime targetTime, TviewerTimeAlign targetAlign) {
    if (!showChart || !horiz.enabled)
        return;
    horiz.position = ScrollPositionForX(showChart->DateTimeToX(targetTime), targetAlign,
                                        AxisWidth(), horiz.maximum);
}

// --- Selection ---

TviewerChartAG* TviewerViewController::BarUnderMouse() const {
    return BarAt(currLineIndex, currAGIndex);
}

// The line index is checked because a stored one may lie past the end after the lines have
// changed.
TviewerChartAG* TviewerViewController::BarAt(int lineIndex, int barIndex) const {
    if (!showChart || lineIndex < 0 || lineIndex >= showChart->lines.Count())
        return nullptr;
    return showChart->lines[lineIndex]->ShownAG(barIndex);
}

// O(bars of the chart); asked after a drag, until the mouse rests again, and on a show while a
// click's highlight is shown.
TviewerChartAG* TviewerViewController::BarOf(const TviewerAGIdentity& ag) const {
    if (ag.IsEmpty())
        return nullptr;
    // Identities are compared instead of pointers, so an operation is found again after its bar
    // was made anew. Bars without an operation are passed over, and the first match wins.
    for (TviewerChartLine* line : showChart->lines)
        for (TviewerChartAG* bar : line->AGs)
            if (bar->origAG && ag.Is(*bar->origAG))
                return bar;
    return nullptr;
}

void TviewerViewController::Redraw() {
    showChart->DrawChart();
    DrawConnections();
    host_.RepaintMain();
}

void TviewerViewController::HighlightSelectedAG(TviewerChartAG* bar) {
    // The mode to return to is the one before the first click of a selection, not the
    // selection's own mode of an earlier click that is still shown.
    if (!isMultiSelecting && showChart->colorMode != colorModeClicked)
        oldColorMode_ = showChart->colorMode;
    showChart->colorMode = colorModeClicked;
    showChart->SetAGColor(bar);
    Redraw();
}

// When the saved mode is the click mode itself there is no other mode to return to. Otherwise
// clickedAG is cleared before the colours are set anew.
void TviewerViewController::RestoreColorMode() {
    if (oldColorMode_ == colorModeClicked)
        return;
    showChart->colorMode = oldColorMode_;
    showChart->clickedAG = {};
    showChart->SetAGColor();
    Redraw();
    host_.RepaintTitle();
}

// Both modes are set, so a later RestoreColorMode returns to this choice and not to the one before
// it. Colouring and drawing are left to the caller.
void TviewerViewController::TakeColorMode(quint8 mode) {
    oldColorMode_ = mode;
    showChart->colorMode = mode;
    if (mode != colorModeClicked)
        showChart->clickedAG = {};
}

void TviewerViewController::EndClickHighlightWithoutOperation() {
    // The bars were made anew without the clicked operation (the plan no longer holds it, or
    // the chart shows it no more): nothing is selected, and the chart returns to the mode the
    // click left, so that no bar is marked as "not the clicked one" of none.
    // O(bars), while a click's highlight is shown.
    if (showChart->colorMode != colorModeClicked || oldColorMode_ == colorModeClicked ||
        BarOf(showChart->clickedAG))
        return;
    // Nothing is drawn here, since StartSHow goes on to draw through ShowPage.
    showChart->colorMode = oldColorMode_;
    showChart->clickedAG = {};
    showChart->SetAGColor();
}

// The bar waits for the next left press, whose time MousePress hands to ApplySetEnd as the new
// end. StartSHow leaves this mode first, so the pointer does not outlast a new show.
void TviewerViewController::SetModeNewAGend(TviewerChartAG* AsetAG) {
    SetNewAGend = AsetAG;
    HighlightSelectedAG(AsetAG);
}

void TviewerViewController::UnsetModeNewAGend() {
    SetNewAGend = nullptr;
    RestoreColorMode();
}

// Colours stay as they are, which lets MouseRelease end a multiple selection and keep the clicked
// bar highlighted.
void TviewerViewController::UnsetMultiSelect() {
    isMultiSelecting = false;
    if (showChart)
        showChart->selectedAGList.clear();
}

// Keeps what lay under the pointer at a right click, because later mouse moves overwrite the
// current indexes.
void TviewerViewController::SaveCurrIndexes() {
    popupLineIndex = currLineIndex;
    popupUpLineIndex = currUpLineIndex;
    popupAGindex = currAGIndex;
    popupMouseDate = currMouseDate;
}

// --- Mouse in the chart area ---

namespace {
// Moves of a resting mouse and ends of drags in the chart areas of all frames, which order the
// frames by when the planner looked at them last (main thread only).
quint64 restingMoves = 0;
} // namespace

void TviewerViewController::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers) {
    if (!showChart)
        return;
    // View coordinates plus scroll position give chart coordinates: (120, 40) at scroll (2500,
    // 1700) is (2620, 1740).
    const QPoint chartPos = pos + QPoint(horiz.position, vert.position);
    // While dragging, the current indexes are not looked up anew; they go on naming the held bar
    // even when the pointer runs ahead of it.
    if (MousePressed && (buttons & Qt::LeftButton)) {
        ShowMouseTime(showChart->XToDateTime(chartPos.x()));
        DragTo(pos, chartPos);
        return;
    }
    if (buttons != Qt::NoButton)
        return;
    lastMousePos_ = pos;
    lastHover_ = ++restingMoves;
    // A resting mouse takes over again from the operation moved last, so RefreshInfo goes by the
    // pointer from here on.
    infoAG_ = {};
    const TMouseSpot spot = SpotAt(pos);
    currLineIndex = spot.line;
    currUpLineIndex = spot.upLine;
    currAGIndex = spot.bar;
    ShowMouseTime(spot.date);
    if (showChart->lines.IsEmpty())
        return;
    host_.ShowInfo(BarUnderMouse());
}

void TviewerViewController::ShowMouseTime(TDateTime time) {
    currMouseDate = time;
    if (!showChart->lines.IsEmpty())
        MainWindowLink().SetStatusTimeText(FormatDateTime(QStringLiteral("c"), currMouseDate));
}

// The operation dragged last comes first, wherever its bar lies now, then the spot where the mouse
// last rested. If there is neither, the panel is left as it is.
void TviewerViewController::RefreshInfo() {
    if (!showChart)
        return;
    if (const TviewerChartAG* moved = BarOf(infoAG_)) {
        host_.ShowInfo(moved);
        return;
    }
    infoAG_ = {};
    if (!lastMousePos_)
        return;
    const TMouseSpot spot = SpotAt(*lastMousePos_);
    host_.ShowInfo(BarAt(spot.line, spot.bar));
}

// Changes none of the controller's own indexes, so RefreshInfo can look up a spot without
// disturbing the current line and bar.
TviewerViewController::TMouseSpot TviewerViewController::SpotAt(QPoint pos) const {
    if (showChart->lines.IsEmpty())
        return {};
    const QPoint chartPos = pos + QPoint(horiz.position, vert.position);
    // The upper line first: the full lookup leaves the deepest line knowing the upper line it
    // passed.
    const int upLine = showChart->GetUpperLineIndexByYPos(chartPos.y());
    TMouseSpot spot{.line = showChart->GetLineIndexByYPos(chartPos.y()),
                    .upLine = upLine,
                    .date = showChart->XToDateTime(chartPos.x())};
    if (spot.line >= 0)
        spot.bar = showChart->lines[spot.line]->GetAGIndexByPos(chartPos.x(), chartPos.y());
    return spot;
}

// Gate for the plan changes of a drag: the step runs only if drag_ accepts it. A bar without an
// operation has no drag_ and is refused here too.
template <class Step> bool TviewerViewController::DragStep(Step step) {
    if (drag_ && drag_->Run(step))
        return true;
    // Refused before the first move, or failed with the plan put back: the drag ends here.
    MousePressed = false;
    if (drag_ && drag_->Failed()) {
        PrepareBarScales();
        Redraw();
    }
    return false;
}

void TviewerViewController::DragTo(QPoint pos, QPoint chartPos) {
    // Outside the resource frame bars cannot change lines, so a purely vertical move is nothing to
    // act on.
    if (pos.x() == mouseStartX && (!role.resourceFrame || pos.y() == mouseStartY))
        return;
    // Before anything moves: may the bar move at all (decided once per drag).
    if (!DragStep([] {}))
        return;
    const int lineIndex = showChart->GetLineIndexByYPos(chartPos.y());
    if (role.resourceFrame && lineIndex >= 0 && lineIndex != currLineIndex)
        DragOntoLine(lineIndex);
    mouseStartY = pos.y();
    if (pos.x() == mouseStartX)
        return;
    bool moved = false;
    const int dx = pos.x() - mouseStartX;
    const TDateTime pointerTime = showChart->XToDateTime(chartPos.x());
    // The start point advances only if the bar moved, so refused distance adds up. From 100, a
    // refused move to 105 followed by one to 112 is tried with dx = 12.
    if (DragStep([&] { moved = DragBy(dx, pointerTime); }) && moved)
        mouseStartX = pos.x();
}

void TviewerViewController::DragOntoLine(int lineIndex) {
    TviewerChartAG* bar = BarUnderMouse();
    TviewerChartAG* moved = nullptr;
    if (!bar || !DragStep([&] { moved = showChart->DragOntoLine(*bar, lineIndex, *drag_); }) ||
        !moved)
        return;
    // The indexes must follow the bar to its new line, or BarUnderMouse would name another bar in
    // the next step.
    currLineIndex = lineIndex;
    currAGIndex = showChart->lines[lineIndex]->AGs.IndexOf(moved);
    AGwasMoved = true;
    PrepareBarScales();
    Redraw();
}

// Moves the held bar, or its whole group, by dx pixels and tells whether it did.
bool TviewerViewController::DragBy(int dx, TDateTime pointerTime) {
    TviewerChartAG* bar = BarUnderMouse();
    if (!bar || !bar->origAG)
        return false;
    TviewerDataAG& ag = *bar->origAG;
    TviewerDataGroup* group = ag.Group();
    const TDateTime start = group ? group->StartIst() : ag.StartIst;
    const TDateTime end = group ? group->StopIst() : ag.resultEndTime;
    // The bar follows only a pointer that has passed its start (rightwards) or its end
    // (leftwards), so that a pointer left behind does not keep pushing it.
    if (!((dx > 0 && pointerTime >= start) || (dx < 0 && pointerTime <= end)))
        return false;
    AGwasMoved = true;
    if (group) {
        MoveGroup(*bar, *group, dx);
        return true;
    }
    MoveBar(*bar, dx);
    // The other selected bars go along by the same distance; the held one is left out so that it
    // is not moved twice.
    for (TviewerChartAG* other : showChart->selectedAGList) {
        if (other != bar && other->origAG)
            MoveBar(*other, dx);
    }
    PrepareBarScales();
    Redraw();
    return true;
}

// Needed after operations have changed their times and before the next drawing, which uses the
// bars' scales.
void TviewerViewController::PrepareBarScales() {
    for (TviewerChartLine* line : showChart->lines)
        line->PrepareAGScales();
}

const TConfigValues& TviewerViewController::DragSettings() const {
    return chartStyle().dataMoveSettings();
}

void TviewerViewController::MoveGroup(const TviewerChartAG& bar, TviewerDataGroup& group, int dx) {
    // Saved before the move, because the redrawn stretch spans the old and the new place: a group
    // going from 8-10 to 9-11 needs 8-11 redrawn.
    const TDateTime oldStart = group.StartIst();
    const TDateTime oldEnd = group.StopIst();
    // In the resource frame the data model redraws where the members and the neighbours they
    // pushed were, and the chart the stretch the group left and took.
    group.Move(bar.DiffXtoDiffTime(dx), role.resourceFrame, DragSettings());
    PrepareBarScales();
    if (!role.resourceFrame) {
        Redraw();
        return;
    }
    showChart->RedrawGroupMove(group, std::min(oldStart, group.StartIst()),
                               std::max(oldEnd, group.StopIst()));
    DrawConnections();
    host_.RepaintMain();
}

// The bar must have an operation. DragBy tests for it, and in Wheel the step is refused without
// one, since MousePress creates drag_ only for bars that have an operation.
void TviewerViewController::MoveBar(TviewerChartAG& bar, int dx) {
    const TConfigValues& settings = DragSettings();
    bar.MoveAG(dx, role.AGdontMoveOrders, settings);
    if (settings.simCloseGapsManuallyMoved &&
        settings.simGroupCloseGaps != TviewerSimMoveCloseGaps::vcgNever)
        bar.origAG->DrawOnPredSucc(true, settings);
}

void TviewerViewController::ApplySetEnd(TDateTime endTime) {
    if (SetNewAGend->origAG)
        SetNewAGend->origAG->SetProcTimeByEndTime(endTime, DragSettings());
    // The scales come first, because leaving the mode redraws the chart when it restores the
    // colours.
    PrepareBarScales();
    UnsetModeNewAGend();
}

void TviewerViewController::MousePress(QPoint pos, Qt::MouseButton button,
                                       Qt::KeyboardModifiers modifiers) {
    if (!showChart)
        return;
    host_.CloseHint();
    // The first left press after a popup brings the hover state up to date before it acts.
    if (isInPopupMode && button == Qt::LeftButton) {
        isInPopupMode = false;
        MouseMove(pos, Qt::NoButton, modifiers);
    }
    // A right press during a left drag ends that drag first. The left button is passed because
    // MouseRelease ignores the others.
    if (button == Qt::RightButton && MousePressed)
        MouseRelease(pos, Qt::LeftButton, modifiers);
    // The press acts on what lies under the pointer now: a drag that just ended may have laid
    // the bars anew since the pointer last moved, and an index of then names another bar.
    const TMouseSpot spot = SpotAt(pos);
    currLineIndex = spot.line;
    currUpLineIndex = spot.upLine;
    currAGIndex = spot.bar;
    currMouseDate = spot.date;
    TviewerChartAG* bar = BarUnderMouse();
    // A left press begins a drag only on a bar and only when no new end is being set; in that mode
    // it supplies the end time instead.
    if (button != Qt::LeftButton || !bar || SetNewAGend) {
        MousePressed = false;
        if (SetNewAGend && button == Qt::LeftButton)
            ApplySetEnd(showChart->XToDateTime(pos.x() + horiz.position));
        else if (!bar && button == Qt::LeftButton) {
            // A click beside the bars ends the selection, single or multiple.
            RestoreColorMode();
            UnsetMultiSelect();
        }
    } else {
        // Nothing in the plan moves yet: a press without movement remains a click, and DragTo runs
        // the first step.
        drag_ = bar->origAG ? std::make_unique<TviewerBarDrag>(*showChart, *bar->origAG) : nullptr;
        // The modifiers must be exactly Ctrl; together with Shift the press counts as a plain one.
        if (modifiers == Qt::ControlModifier && !showChart->selectedAGList.contains(bar)) {
            if (!isMultiSelecting)
                oldColorMode_ = showChart->colorMode;
            isMultiSelecting = true;
            showChart->selectedAGList.append(bar);
            // Remembered so that the release of this same click does not take the bar out of the
            // selection again.
            lastSelectedAG = bar;
        } else if (modifiers != Qt::ControlModifier && isMultiSelecting) {
            // Must come before the highlight below, which saves the mode to return to only outside
            // a multiple selection.
            RestoreColorMode();
            UnsetMultiSelect();
        }
        HighlightSelectedAG(bar);
        MousePressed = true;
        mouseStartX = pos.x();
        mouseStartY = pos.y();
        if (procAGPicked && bar->origAG)
            procAGPicked(*bar->origAG);
    }
    AGwasMoved = false;
    if (button == Qt::RightButton) {
        // Saved after the lookup above, so the popup refers to what lies under this click.
        SaveCurrIndexes();
        isInPopupMode = true;
    }
}

// Last step of a drag: set-up times are worked out anew before the bar is settled. Snapping in
// applies only in the resource frame and when the settings ask for it.
void TviewerViewController::FinishMove() {
    TviewerPlanCorrections(showChart->data()).RecalcSetupTimesByMatrix();
    if (TviewerChartAG* bar = BarUnderMouse())
        showChart->SettleMovedBar(*bar, role.resourceFrame && DragSettings().resourceUseSnapIn,
                                  role.resourceFrame, DragSettings());
}

void TviewerViewController::EndDrag() {
    if (DragStep([this] { FinishMove(); })) {
        // The host hears of a changed plan only if this returns true; otherwise the bars' scales
        // are renewed here. The chart is redrawn in any case, also after a refused step.
        if (drag_->ConfirmResourceChange())
            host_.PlanChanged();
        else
            PrepareBarScales();
    }
    Redraw();
}

void TviewerViewController::MouseRelease(QPoint pos, Qt::MouseButton button,
                                         Qt::KeyboardModifiers modifiers) {
    if (!showChart || button != Qt::LeftButton)
        return;
    // The clicked bar stays highlighted with its order tree and chain until a click elsewhere,
    // so that the planner sees what is selected.
    TviewerChartAG* bar = BarUnderMouse();
    if (bar && modifiers != Qt::ControlModifier)
        UnsetMultiSelect();
    if (AGwasMoved) {
        EndDrag();
        // The information panel shows the moved operation's new times at once, also where the
        // plan laid it away from the pointer (snapped in, at the next shift, behind another).
        lastMousePos_ = pos;
        lastHover_ = ++restingMoves;
        // Taken from the drag and not from the bar, as the bars may have been made anew while the
        // drag ended.
        infoAG_ = TviewerAGIdentity(drag_ ? &drag_->Operation() : nullptr);
        RefreshInfo();
    } else if (bar && modifiers == Qt::ControlModifier && bar != lastSelectedAG &&
               showChart->selectedAGList.contains(bar)) {
        // Ctrl-click on a bar selected earlier takes it out, and the colours then follow the last
        // bar still in the list.
        showChart->selectedAGList.removeOne(bar);
        if (showChart->selectedAGList.isEmpty())
            showChart->clickedAG = {}; // nothing is selected any more
        showChart->SetAGColor(
            showChart->selectedAGList.isEmpty() ? nullptr : showChart->selectedAGList.last());
        Redraw();
    }
    lastSelectedAG = nullptr;
    MousePressed = false;
    drag_.reset();
    // MousePressed has to be false by now, or ProcessResize would put its work off once more.
    if (resizeAfterRelease_)
        ProcessResize();
}

bool TviewerViewController::Wheel(int delta, Qt::KeyboardModifiers modifiers, bool hasFocus,
                                  QPoint calendarPos) {
    if (!showChart)
        return false;
    // While a calendar segment is being chosen the wheel zooms, even without focus: down picks the
    // marked segment like a click, up goes back one zoom.
    if (CalMoveActive) {
        if (delta < 0) {
            CalendarPress(calendarPos, Qt::LeftButton);
        } else {
            EndCalendarSelection();
            host_.GoBackZoom(1);
        }
        // Starts a new selection after the one above has ended, so turning the wheel further goes
        // on zooming.
        CalendarPress(calendarPos, Qt::LeftButton);
        return true;
    }
    if (!hasFocus)
        return false;
    if (modifiers & Qt::ControlModifier) {
        if (horiz.enabled) {
            const int before = horiz.position;
            SetScrollX(horiz.position - delta);
            // A bar held by the mouse goes along with the chart under it.
            TviewerChartAG* bar = MousePressed ? BarUnderMouse() : nullptr;
            // The bar moves by the distance really scrolled: at position 30 a delta of 120 stops
            // at 0, so the bar moves by -30 and not by -120.
            if (bar && horiz.position != before)
                DragStep([&] { MoveBar(*bar, horiz.position - before); });
        }
    } else if (vert.enabled) {
        SetScrollY(vert.position - delta);
    }
    return true;
}

// --- Sorting and filter position ---

void TviewerViewController::WarnUnsortable() {
    DialogService().MessageDlg(Translate(QString::fromUtf8(unsortableKeyWarning)),
                               TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

// The caller passes the current key, while user index and direction come from the chart. The view
// returns to the top, as the old position would show other lines after sorting.
void TviewerViewController::ApplySort(int currentKey, int key, int aUserIndex) {
    const TviewerSortState sort = ToggledSort(
        {currentKey, showChart->sortUserIndex, showChart->reverseSort}, key, aUserIndex);
    showChart->sortUserIndex = sort.userIndex;
    showChart->reverseSort = sort.reverse;
    showChart->SortLines();
    PageCountY = 0;
    vert.position = 0;
    StartSHow();
}

void TviewerViewController::ResetFilterPosition() {
    if (needResetPosition)
        return;
    needResetPosition = true;
    // Only the first of several filter changes saves the position, so RestoreFilterPosition
    // returns to where the view stood before all of them.
    if (!filterIsSaved) {
        filterSaveScrollX = horiz.position;
        filterSaveScrollY = vert.position;
        filterIsSaved = true;
    }
}

void TviewerViewController::RestoreFilterPosition() {
    if (!filterIsSaved || !showChart)
        return;
    filterIsSaved = false;
    // Both ranges are renewed first, because the saved positions are clamped to their maxima.
    UpdateHorizontalRange();
    UpdateVerticalRange();
    horiz.position = std::clamp(filterSaveScrollX, 0, horiz.maximum);
    vert.position = std::clamp(filterSaveScrollY, 0, vert.maximum);
    // A reset still pending would make the next StartSHow discard the restored position.
    needResetPosition = false;
    if (host_.OnScreen())
        ShowPage();
    else
        host_.ScrollChanged();
}

// --- Title column and title head ---

namespace {

// Serves both the order and the resource columns, which only need Count and Items(i).width in
// common.
template <class List> QList<int> ColumnWidths(const List& columns) {
    QList<int> widths;
    for (int i = 0; i < columns.Count(); ++i)
        widths.append(columns.Items(i).width);
    return widths;
}

} // namespace

void TviewerViewController::TitleMove(QPoint pos) {
    if (!showChart)
        return;
    // Upper line first, for the reason given in SpotAt.
    currUpLineIndex = showChart->GetUpperLineIndexByYPos(pos.y() + vert.position);
    currLineIndex = showChart->GetLineIndexByYPos(pos.y() + vert.position);
    if (!showChart->IsOrderChart())
        host_.CloseHint();
}

// Expands or collapses the clicked line while keeping it at the same height in the view.
void TviewerViewController::TitleClick() {
    if (!showChart || currLineIndex < 0 || currLineIndex >= showChart->lines.Count())
        return;
    const TviewerChartLine* clicked = showChart->lines[currLineIndex];
    const int oldStartY = clicked->StartY;
    const int oldPosition = vert.position;
    showChart->ExpandLine(currLineIndex, true, TviewerExpandStatus::vesAuto);
    UpdateVerticalRange();
    // With the line at 400 and position 300 it stands 100 below the top; if it then starts at 650,
    // position 550 keeps it there. The range was renewed above because SetScrollY clamps to it.
    const int position = clicked->StartY + oldPosition - oldStartY;
    SetScrollY(position < 1 ? 0 : position);
    // Forced, since the lines have changed even where SetScrollY found the view still on the same
    // page.
    SelectPage(true);
    host_.RepaintTitle();
}

void TviewerViewController::TitlePress(Qt::MouseButton button) {
    if (button == Qt::RightButton)
        SaveCurrIndexes();
}

void TviewerViewController::TitleColumnResized(int width) {
    title.pageSize = width;
    UpdateTitleRange();
    host_.ScrollChanged();
    host_.RepaintTitle();
}

void TviewerViewController::SetTitleScroll(int position) {
    title.position = std::clamp(position, 0, title.maximum);
    host_.RepaintTitle();
}

bool TviewerViewController::SplitterVisible() const {
    return showChart && !showChart->lines.IsEmpty() && chartStyle()->showSplitter;
}

// Marks the head cell under the pointer and returns true only when the marked cell changed, so
// moves within one cell draw nothing.
bool TviewerViewController::TitleHeadMove(QPoint pos) {
    if (!showChart)
        return false;
    const bool orders = showChart->IsOrderChart();
    if (!orders && !chartStyle()->resourceUseNewStyle)
        return false;
    // Stays -1 above or below the row of cells, which removes the mark when the pointer leaves it.
    int index = -1;
    const int y = pos.y() - showChart->HeadRaise();
    if (y >= titleHeadCellsTop && y <= titleHeadCellsBottom) {
        const QList<int> widths = orders ? ColumnWidths(chartStyle().orderTitleElems())
                                         : ColumnWidths(chartStyle().resourceTitleElems());
        index = GetTitleColumnIndex(
            widths, pos.x() + TitleScrollX(), orders ? orderHeadCellsLeft : resourceHeadCellsLeft,
            orders ? chartStyle()->orderCellSpacing : chartStyle()->resourceCellSpacing);
    }
    if (index == currTitleIndex)
        return false;
    currTitleIndex = index;
    showChart->DrawInfoHead(currTitleIndex);
    host_.RepaintTitle();
    return true;
}

bool TviewerViewController::TitleHeadClick() {
    // Sorts by the cell that the last TitleHeadMove found; the click brings no position of its
    // own.
    return showChart && showChart->SortByHeadCell(currTitleIndex, *this);
}

// --- Calendar head ---

void TviewerViewController::CalendarPress(QPoint pos, Qt::MouseButton button) {
    // Choosing a segment takes two left presses: the first turns the selection on and marks the
    // segment under the pointer, the second zooms to it. A right press switches the head instead.
    if (!showChart)
        return;
    if (button == Qt::RightButton) {
        SwitchCalendarHead(chartStyle());
        // Left presses do nothing on a shift-based head, so a selection begun before the switch is
        // ended here.
        if (ShiftBasedCalendarHead(chartStyle()) && CalMoveActive)
            EndCalendarSelection();
        StartSHow();
        return;
    }
    if (button != Qt::LeftButton || ShiftBasedCalendarHead(chartStyle()))
        return;
    if (!CalMoveActive) {
        CalMoveActive = true;
        calUpper = true;
        calStart = 0;
        CalendarMove(pos);
        return;
    }
    // No segment is marked, so there is nothing to zoom to; the selection stays active.
    if (calStart == 0)
        return;
    const TviewerCalendarLevel level =
        calUpper ? showChart->upperSegmentLevel : showChart->lowerSegmentLevel;
    // Copied because EndCalendarSelection sets calStart back to 0.
    const TDateTime start = calStart;
    EndCalendarSelection();
    host_.SetNewZoom(ZoomIndexForLevel(level), start, true);
}

void TviewerViewController::CalendarMove(QPoint pos) {
    if (!showChart || !CalMoveActive)
        return;
    const bool upper = pos.y() - showChart->HeadRaise() <= 19;
    const TviewerCalendarLevel level =
        upper ? showChart->upperSegmentLevel : showChart->lowerSegmentLevel;
    // In these two cases the row offers nothing to pick; start 0 then stands for "no segment" and
    // hides the overlay.
    const bool noSegment = (!upper && level == TviewerCalendarLevel::vclMinute) ||
                           (upper && level == TviewerCalendarLevel::vclDecade);
    const TDateTime start =
        noSegment ? 0
                  : CalcStartOfSegment(level, showChart->XToDateTime(pos.x() + horiz.position - 2));
    // Moves within the same segment leave the overlay as it is.
    if (upper == calUpper && start == calStart)
        return;
    calUpper = upper;
    calStart = start;
    if (start == 0) {
        host_.ShowSegmentOverlay(std::nullopt);
        return;
    }
    // Scroll is subtracted to get view coordinates. A segment starting at 2300 with scroll 2500
    // gives -200, which is drawn from 0.
    const int left = showChart->DateTimeToX(start) - horiz.position;
    const int right = showChart->DateTimeToX(CalcEndOfSegment(level, start)) - horiz.position;
    host_.ShowSegmentOverlay(QRect(QPoint(std::max(left, 0), 0), QPoint(right, view_.height())));
}

void TviewerViewController::EndCalendarSelection() {
    CalMoveActive = false;
    calStart = 0;
    host_.ShowSegmentOverlay(std::nullopt);
    host_.RepaintCalendarHead();
}

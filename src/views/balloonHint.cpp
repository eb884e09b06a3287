/*
 * Decides when a hint balloon shows, what it says and where it fits, and leaves the drawing to a
 * TALHintBalloonDisplay. ShowBalloonHintAt drops points close to the last one, closes the old
 * balloon, then shows the new one at once or through the show timer. Both ways end in
 * ShowTextHintBalloon, which resets the timers, hands the display an animated copy and starts the
 * hide timer. The geometry and text fitting functions keep no state and work from their arguments
 * alone; the last position and the process-wide control are shared by the functions at the end.
 */
#include "views/balloonHint.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

QString BalloonIconName(TALHintBalloonMsgType msgType) {
    switch (msgType) {
    case TALHintBalloonMsgType::bmtInfo:
        return QStringLiteral("INFO");
    case TALHintBalloonMsgType::bmtError:
        return QStringLiteral("ERROR");
    case TALHintBalloonMsgType::bmtWarning:
        return QStringLiteral("WARNING");
    // No default label, so a compiler can warn when a new message type is not handled here.
    case TALHintBalloonMsgType::bmtNone:
        break;
    }
    return {};
}

QString BalloonContentDescription(const TALHintBalloonRequest& request) {
    // An empty builder counts as no custom content, and customDescription is then ignored.
    if (request.customContent)
        return request.customDescription;
    const auto pair = [](const char* name, const QString& value) {
        // Both parts go into one arg call, so a "%1" inside a title or text is not taken for a
        // placeholder.
        return QStringLiteral("'%1=%2'").arg(QLatin1String(name), value);
    };
    // An information balloon gives
    // 'IconeResName=INFO';'Title=Save';'Text=Done';'MainPanelBestWidth=500'. Empty values keep
    // their pair; only the image name is left out when empty.
    QStringList pairs{pair("IconeResName", BalloonIconName(request.msgType)),
                      pair("Title", request.title), pair("Text", request.text),
                      pair("MainPanelBestWidth", QString::number(request.bestWidth))};
    if (!request.imageFileName.isEmpty())
        pairs << pair("ImageFileName", request.imageFileName);
    return pairs.join(u';');
}

TALHintBalloonAnimationFrame BalloonAnimationFrame(TALHintBalloonAnimationType type,
                                                   const QRect& window, double progress) {
    using enum TALHintBalloonAnimationType;
    const int w = window.width();
    const int h = window.height();
    const QRect whole(0, 0, w, h);
    // The last step returns the exact final rectangle, so rounding cannot leave the balloon a
    // pixel short.
    if (type == batNone || progress >= 1)
        return {window, whole, 1};
    const double p = std::max(progress, 0.0);
    const int sw = int(std::lround(w * p)); // the width and height shown so far
    const int sh = int(std::lround(h * p));
    switch (type) {
    case batBlend:
        return {window, whole, p};
    case batCenter:
        // Grows evenly from the middle: at 200 x 100 and progress 0.5 the part shown is 100 x 50,
        // starting at (50, 25).
        return {window, QRect((w - sw) / 2, (h - sh) / 2, sw, sh), 1};
    case batSlideLeftToRight:
        // Window shift and visible part cancel out, so the strip shown stays inside the final
        // rectangle. With w = 200 and progress 0.25, sw is 50: the window sits 150 to the left and
        // shows its columns from 150 on, which appear at the final left edge. The other slides
        // work the same way for their side.
        return {window.translated(sw - w, 0), QRect(w - sw, 0, sw, h), 1};
    case batSlideRightToLeft:
        return {window.translated(w - sw, 0), QRect(0, 0, sw, h), 1};
    case batSlideTopToBottom:
        return {window.translated(0, sh - h), QRect(0, h - sh, w, sh), 1};
    case batSlideBottomToTop:
        return {window.translated(0, h - sh), QRect(0, 0, w, sh), 1};
    case batWipeLeftToRight:
        // A wipe leaves the window at its final place and only widens the visible part, starting
        // from the side the name gives first.
        return {window, QRect(0, 0, sw, h), 1};
    case batWipeRightToLeft:
        return {window, QRect(w - sw, 0, sw, h), 1};
    case batWipeTopToBottom:
        return {window, QRect(0, 0, w, sh), 1};
    case batWipeBottomToTop:
        return {window, QRect(0, h - sh, w, sh), 1};
    case batNone:
        break;
    }
    return {window, whole, 1};
}

QSize BalloonPictureSize(const QSize& picture, const QSize& maxContent) {
    if (picture.width() <= maxContent.width() && picture.height() <= maxContent.height())
        return picture;
    // The limit is raised to at least 1 x 1, as a crowded screen can make the free space zero or
    // negative. An 800 x 400 picture with a limit of 400 x 300 becomes 400 x 200.
    return picture.scaled(maxContent.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
}

bool BalloonIsAbove(TALHintBalloonArrowPosition pos) {
    return pos == TALHintBalloonArrowPosition::bapTopLeft ||
           pos == TALHintBalloonArrowPosition::bapTopRight;
}

bool BalloonIsLeft(TALHintBalloonArrowPosition pos) {
    return pos == TALHintBalloonArrowPosition::bapTopLeft ||
           pos == TALHintBalloonArrowPosition::bapBottomLeft;
}

namespace {

// Must keep the order of the enum's values: PlaceHintBalloon uses the requested position as an
// index into this array.
constexpr std::array<TALHintBalloonArrowPosition, 4> arrowPositions{
    TALHintBalloonArrowPosition::bapTopLeft, TALHintBalloonArrowPosition::bapTopRight,
    TALHintBalloonArrowPosition::bapBottomLeft, TALHintBalloonArrowPosition::bapBottomRight};

qint64 Area(const QSize& size) {
    // Negative sides count as 0; otherwise two negative sides would multiply to a positive area
    // and make a quadrant without room look large.
    return qint64(std::max(size.width(), 0)) * std::max(size.height(), 0);
}

TALHintBalloonArrowPosition RoomiestQuadrant(const QRect& screen, const QRect& anchor) {
    // On a tie max_element returns the first largest, so the earlier entry of arrowPositions wins.
    return *std::max_element(arrowPositions.begin(), arrowPositions.end(),
                             [&](TALHintBalloonArrowPosition a, TALHintBalloonArrowPosition b) {
                                 return Area(BalloonFreeSpace(screen, anchor, a)) <
                                        Area(BalloonFreeSpace(screen, anchor, b));
                             });
}

// The window around a content panel with the arrow above or below it.
QRect BalloonWindow(const QRect& anchor, const QSize& content, TALHintBalloonArrowPosition pos) {
    // The minimum keeps the body wide enough for the arrow and its offset, however small the
    // content is.
    const int width = std::max(content.width() + 1, balloonArrowOffset + balloonArrowWidth + 1);
    const int height = std::max(content.height() + 1 + balloonArrowHeight, balloonArrowHeight + 2);
    // left() + width() is the edge just past the anchor; QRect::right() would be one pixel less.
    // For an empty anchor both edges fall on the point itself.
    const int x = BalloonIsLeft(pos) ? anchor.left() : anchor.left() + anchor.width();
    const int y = BalloonIsAbove(pos) ? anchor.top() : anchor.top() + anchor.height();
    // Puts the tip balloonArrowOffset inside the balloon's near side. For the point (500, 300) and
    // content 100 x 50 the window is 101 x 71: to the right below it starts at (480, 298), to the
    // left above at (419, 229).
    const int left = BalloonIsLeft(pos) ? x + balloonArrowOffset - width : x - balloonArrowOffset;
    const int top = BalloonIsAbove(pos) ? y - height : y - 2;
    return QRect(left, top, width, height);
}

} // namespace

QSize BalloonFreeSpace(const QRect& screen, const QRect& anchor,
                       TALHintBalloonArrowPosition arrowPos) {
    // The anchor's centre, in doubled units so that half sizes stay exact.
    const int cx2 = 2 * anchor.left() + anchor.width();
    const int cy2 = 2 * anchor.top() + anchor.height();
    const int screenRight = screen.left() + screen.width();
    const int screenBottom = screen.top() + screen.height();
    const int horizontal2 =
        BalloonIsLeft(arrowPos) ? cx2 - 2 * screen.left() : 2 * screenRight - cx2;
    const int vertical2 =
        BalloonIsAbove(arrowPos) ? cy2 - 2 * screen.top() : 2 * screenBottom - cy2;
    // Taking off the anchor's size leaves the distance from its edge to the screen's edge. The
    // arrow offset is added because the balloon reaches back past the tip by that much. On a 1920
    // x 1080 screen at 0, 0 with the point (500, 300), bapBottomRight gives 1920 - 500 + 20 - 10 =
    // 1430 by 1080 - 300 - 20 - 10 = 750. A result can be negative near an edge.
    return QSize((horizontal2 - anchor.width()) / 2 + balloonArrowOffset - balloonScreenMargin,
                 (vertical2 - anchor.height()) / 2 - balloonArrowHeight - balloonScreenMargin);
}

QSize BalloonMaxContent(const QRect& screen, const QRect& anchor) {
    return BalloonFreeSpace(screen, anchor, RoomiestQuadrant(screen, anchor));
}

TALHintBalloonPlacement PlaceHintBalloon(const QRect& screen, const QRect& anchor,
                                         const QSize& content,
                                         TALHintBalloonArrowPosition requested) {
    TALHintBalloonPlacement placement;
    placement.maxContent = BalloonMaxContent(screen, anchor);
    // Stays in force when no quadrant holds the content; maxContent also refers to this quadrant,
    // even if the loop picks another one.
    placement.arrowPos = RoomiestQuadrant(screen, anchor);
    for (int i = 0; i < int(arrowPositions.size()); ++i) {
        // A request for bapBottomRight (3) tries 3, 0, 1, 2.
        const auto pos = arrowPositions[(int(requested) + i) % arrowPositions.size()];
        const QSize free = BalloonFreeSpace(screen, anchor, pos);
        if (content.width() <= free.width() && content.height() <= free.height()) {
            placement.arrowPos = pos;
            break;
        }
    }
    placement.window = BalloonWindow(anchor, content, placement.arrowPos);
    return placement;
}

namespace {

constexpr int balloonTextStep = 10;
constexpr int balloonPanelPadding = 10;

// Holds references to the arguments of FitBalloonText, so it must not outlive that call.
struct TextLayout {
    const TBalloonTextMeasure& measure;
    const QString& text;
    int textLeft;
    int textTop;
    int titleWidth;

    QSize PanelFor(int wrapWidth) const {
        // Measures the text anew on each call, so every step of the fitting loops costs one
        // measurement.
        const QSize textSize = measure(text, wrapWidth);
        return QSize(std::max(textLeft + textSize.width(), titleWidth) + balloonPanelPadding,
                     textTop + textSize.height() + balloonPanelPadding);
    }
};

} // namespace

TALHintBalloonTextFit FitBalloonText(const TBalloonTextMeasure& measure, const QString& text,
                                     int textLeft, int textTop, int titleWidth, int bestWidth,
                                     const QSize& maxContent) {
    const TextLayout layout{measure, text, textLeft, textTop, titleWidth};
    // The lower limit of one step keeps the wrap width positive for a tiny best width; 500 gives
    // 480.
    const int bestWrap = std::max(bestWidth - 20, balloonTextStep);
    TALHintBalloonTextFit fit{bestWrap, layout.PanelFor(bestWrap), false};
    if (fit.panel.height() > maxContent.height()) {
        // Too high: as wide as allowed, then back towards the best width while it still fits.
        fit.wrapWidth = std::max(maxContent.width() - textLeft - balloonPanelPadding, bestWrap);
        fit.panel = layout.PanelFor(fit.wrapWidth);
        // The wrap width never drops below bestWrap here. Starting from 750 with bestWrap 480 it
        // tries 740, 730 and so on, and stops before the first width at which the panel gets too
        // high.
        while (fit.wrapWidth - balloonTextStep >= bestWrap) {
            const QSize narrower = layout.PanelFor(fit.wrapWidth - balloonTextStep);
            if (narrower.height() > maxContent.height())
                break;
            fit.wrapWidth -= balloonTextStep;
            fit.panel = narrower;
        }
    }
    // Narrowing makes the text higher, so this goes on only while there is height left. The last
    // step may still pass the maximum height, which the check below then catches.
    while (fit.panel.width() > maxContent.width() && fit.panel.height() < maxContent.height() &&
           fit.wrapWidth > balloonTextStep) {
        fit.wrapWidth -= balloonTextStep;
        fit.panel = layout.PanelFor(fit.wrapWidth);
    }
    if (fit.panel.width() > maxContent.width() || fit.panel.height() > maxContent.height()) {
        fit.scrolls = true;
        // Only the panel is cut, each side on its own; the wrap width stays as found.
        fit.panel = fit.panel.boundedTo(maxContent);
    }
    return fit;
}

TALHintBalloonControl::TALHintBalloonControl(QObject* parent, TviewerTimerFactory* timers)
    : QObject(parent), FTimerShow(timers ? timers->NewTimer() : NewTimer()),
      FtimerHide(timers ? timers->NewTimer() : NewTimer()) {
    ConnectTimers();
}

void TALHintBalloonControl::UseTimers(TviewerTimerFactory& timers) {
    // Replacing the pointers destroys the old timers together with their callbacks, so the new
    // ones have to be connected again. A running hide countdown is lost as well, and an open
    // balloon then stays until it is closed or replaced.
    FTimerShow = timers.NewTimer();
    FtimerHide = timers.NewTimer();
    ConnectTimers();
}

void TALHintBalloonControl::ConnectTimers() {
    // Capturing this is sound because the control owns both timers. pending_ is read when the
    // timer fires, so the latest delayed request is shown.
    FTimerShow->OnTimeout([this] { ShowTextHintBalloon(pending_); });
    FtimerHide->OnTimeout([this] {
        if (display_)
            display_->CloseBalloon();
    });
}

void TALHintBalloonControl::ShowTextHintBalloon(const TALHintBalloonRequest& request) {
    // A delayed show still waiting would replace this balloon later, and the previous balloon's
    // hide timer would close it too early.
    FTimerShow->Stop();
    FtimerHide->Stop();
    if (display_) {
        // The animation is set on a copy, as the request is const and may be pending_ itself.
        TALHintBalloonRequest animated = request;
        animated.animation = FAnimationType;
        animated.animationSpeed = FAnimationSpeed;
        display_->ShowBalloon(animated);
    }
    // Counts from the return of ShowBalloon. With a duration of 0 no timer starts, and the balloon
    // stays until something closes it.
    if (FDuration > 0)
        FtimerHide->Start(FDuration);
}

namespace {

// A balloon of other content than text: no icon, placed as asked.
TALHintBalloonRequest ContentBalloonRequest(TALHintBalloonArrowPosition arrowPos,
                                            const QPoint& anchor) {
    TALHintBalloonRequest request;
    request.msgType = TALHintBalloonMsgType::bmtNone;
    request.arrowPos = arrowPos;
    request.anchor = anchor;
    return request;
}

} // namespace

void TALHintBalloonControl::ShowPictureHintBalloon(const QString& imageFileName,
                                                   TALHintBalloonArrowPosition arrowPos,
                                                   const QPoint& anchor) {
    TALHintBalloonRequest request = ContentBalloonRequest(arrowPos, anchor);
    request.imageFileName = imageFileName;
    // Despite its name this is the common way in for all kinds of balloon, so timers and animation
    // behave alike.
    ShowTextHintBalloon(request);
}

void TALHintBalloonControl::ShowCustomHintBalloon(TBalloonContentBuilder builder,
                                                  const QString& description,
                                                  TALHintBalloonArrowPosition arrowPos,
                                                  const QPoint& anchor) {
    TALHintBalloonRequest request = ContentBalloonRequest(arrowPos, anchor);
    request.customContent = std::move(builder);
    request.customDescription = description;
    ShowTextHintBalloon(request);
}

void TALHintBalloonControl::DelayTextHintBalloon(const TALHintBalloonRequest& request) {
    // A later request replaces the one waiting and restarts the delay. A balloon already open is
    // left alone, along with its hide timer.
    pending_ = request;
    FTimerShow->Start(FDelay);
}

bool TALHintBalloonControl::CloseHintBalloon() {
    // Timers stop first, so a pending show is cancelled even without a display; the result is then
    // false.
    FTimerShow->Stop();
    FtimerHide->Stop();
    return display_ && display_->CloseBalloon();
}

namespace {

QPoint lastBalloonPosition;

// Moves within this distance of the last balloon's point keep it.
bool InDeadZone(const QPoint& point) {
    // The limits differ: the horizontal one is inclusive, the vertical one is not. From (100, 100)
    // the point (106, 115) is inside, while (107, 100) and (100, 116) are outside.
    return std::abs(point.x() - lastBalloonPosition.x()) <= 6 &&
           std::abs(point.y() - lastBalloonPosition.y()) < 16;
}

} // namespace

TALHintBalloonControl& BalloonHintControl() {
    // The program's hints appear without an animation.
    static const std::unique_ptr<TALHintBalloonControl> control = [] {
        // Created without a QObject parent, so the static unique_ptr is its only owner.
        auto created = std::make_unique<TALHintBalloonControl>(nullptr, &SystemTimers());
        created->FAnimationType = TALHintBalloonAnimationType::batNone;
        return created;
    }();
    return *control;
}

void SetBalloonHintTiming(int delayMs, int durationMs) {
    // The values are read when a timer is next started; a countdown already running keeps its old
    // time.
    BalloonHintControl().FDelay = delayMs;
    BalloonHintControl().FDuration = durationMs;
}

void ShowBalloonHintAt(const QPoint& clientPoint, const QPoint& screenPoint, const QString& title,
                       const QString& text) {
    // Returns before anything is touched: an open balloon stays, and a waiting one keeps its delay
    // instead of starting over with every small mouse move.
    if (InDeadZone(clientPoint))
        return;
    TALHintBalloonControl& control = BalloonHintControl();
    // Closes the old balloon now, so it does not stay up while the new one waits for its delay.
    control.CloseHintBalloon();
    // Recorded on request, not on display, so the dead zone already applies during the delay.
    lastBalloonPosition = clientPoint;
    const TALHintBalloonRequest request{TALHintBalloonMsgType::bmtInfo,
                                        title,
                                        text,
                                        TALHintBalloonArrowPosition::bapBottomRight,
                                        screenPoint,
                                        balloonBestWidth};
    if (control.FDelay > 0)
        control.DelayTextHintBalloon(request);
    else
        control.ShowTextHintBalloon(request);
}

// Without resetPosition the dead zone outlives the balloon: small moves around the same point do
// not bring it back.
bool CloseBalloonHint(bool resetPosition) {
    if (resetPosition)
        lastBalloonPosition = QPoint();
    return BalloonHintControl().CloseHintBalloon();
}

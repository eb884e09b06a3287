#pragma once
// Balloon hints: one process-wide control shows at most one balloon at a time (text, a picture
// or content the caller builds), at once or after a delay, with a show animation, and closes it
// after a duration. The window itself lives in the widgets layer
// (views/widgets/hintBalloon.h) behind TALHintBalloonDisplay, so that the timing, the dead zone
// around the last position, the placement and the text fitting work without a display.

#include "foundation/timers.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

enum class TALHintBalloonMsgType : quint8 { bmtInfo, bmtError, bmtWarning, bmtNone };
// Where the balloon lies relative to its anchor point.
enum class TALHintBalloonArrowPosition : quint8 {
    bapTopLeft,
    bapTopRight,
    bapBottomLeft,
    bapBottomRight
};

// How a balloon appears: at once, fading in, growing from its centre, sliding in from a side
// (the content moves with the window) or wiped open from a side (the content stays put).
enum class TALHintBalloonAnimationType : quint8 {
    batNone,
    batBlend,
    batCenter,
    batSlideLeftToRight,
    batSlideRightToLeft,
    batSlideTopToBottom,
    batSlideBottomToTop,
    batWipeLeftToRight,
    batWipeRightToLeft,
    batWipeTopToBottom,
    batWipeBottomToTop
};
inline constexpr int balloonAnimationSpeed = 300; // ms a show animation takes

// Geometry of the balloon's body and arrow, in pixels.
inline constexpr int balloonArrowHeight = 20;
inline constexpr int balloonArrowWidth = 20;
inline constexpr int balloonArrowOffset = 20; // of the tip from the balloon's near side
inline constexpr int balloonCornerSize = 7;
inline constexpr int balloonScreenMargin = 10;
inline constexpr int balloonBestWidth = 500;

// The balloon lies above its anchor / left of it.
bool BalloonIsAbove(TALHintBalloonArrowPosition pos);
bool BalloonIsLeft(TALHintBalloonArrowPosition pos);

// Builds a custom balloon's content panel from its description (which names the largest
// content as "MainPanelMaxWidth" and "MainPanelMaxHeight"); the balloon takes what it returns.
using TBalloonContentBuilder =
    std::function<QWidget*(const QString& description, const QSize& maxContent)>;

// Everything a balloon shows and where; anchor in screen coordinates. A text balloon shows
// icon, title and text; a picture balloon the image file; a custom balloon what the builder
// makes of the description.
struct TALHintBalloonRequest {
    TALHintBalloonMsgType msgType = TALHintBalloonMsgType::bmtInfo;
    QString title;
    QString text;
    TALHintBalloonArrowPosition arrowPos = TALHintBalloonArrowPosition::bapBottomRight;
    QPoint anchor;
    int bestWidth = balloonBestWidth;
    QString imageFileName{};
    TBalloonContentBuilder customContent{};
    QString customDescription{};
    // Set by the control that shows it.
    TALHintBalloonAnimationType animation = TALHintBalloonAnimationType::batNone;
    int animationSpeed = balloonAnimationSpeed;
};

// The balloon's content description: ";"-separated name=value pairs, each quoted with
// apostrophes ("IconeResName", "Title", "Text", "MainPanelBestWidth", and "ImageFileName" for a
// picture); a custom balloon's is the caller's.
QString BalloonContentDescription(const TALHintBalloonRequest& request);
// The icon name of the description: "INFO", "ERROR", "WARNING" or empty.
QString BalloonIconName(TALHintBalloonMsgType msgType);

// Where a balloon of a content size goes: the arrow position taken, the window rectangle
// (screen coordinates) and the largest content that fits the roomiest quadrant.
struct TALHintBalloonPlacement {
    TALHintBalloonArrowPosition arrowPos = TALHintBalloonArrowPosition::bapBottomRight;
    QRect window;
    QSize maxContent;
};
// The largest content beside the anchor in the quadrant of the arrow position (screen work
// area `screen`, anchor rectangle; an empty rectangle is a point).
QSize BalloonFreeSpace(const QRect& screen, const QRect& anchor,
                       TALHintBalloonArrowPosition arrowPos);
// The roomiest quadrant's content size: the maximum of the content.
QSize BalloonMaxContent(const QRect& screen, const QRect& anchor);
// Tries the requested arrow position and then the others cyclically (bapTopLeft, bapTopRight,
// bapBottomLeft, bapBottomRight); the first that holds the content wins, else the roomiest
// quadrant. The window keeps the arrow's tip on the anchor's matching corner.
TALHintBalloonPlacement PlaceHintBalloon(const QRect& screen, const QRect& anchor,
                                         const QSize& content,
                                         TALHintBalloonArrowPosition requested);

// One step of a show animation of a window that ends at `window`, at progress 0 to 1: where
// the window is, the part of it that shows (window coordinates) and its opacity.
struct TALHintBalloonAnimationFrame {
    QRect window;
    QRect visible;
    double opacity = 1;
};
TALHintBalloonAnimationFrame BalloonAnimationFrame(TALHintBalloonAnimationType type,
                                                   const QRect& window, double progress);

// A picture of that size shown in a balloon: scaled down proportionally to fit the maximum
// content, never up.
QSize BalloonPictureSize(const QSize& picture, const QSize& maxContent);

// Measures a text wrapped to a width: the size it takes.
using TBalloonTextMeasure = std::function<QSize(const QString& text, int wrapWidth)>;
// The text's wrap width and the content panel's size for the best width and the maximum
// content: the panel is 10 pixels larger than the text to the right and below (head: the
// height above the text, icon and title), at least the title's width plus 10. A text too high
// is widened up to the maximum and narrowed back in 10-pixel steps while it still fits; a
// panel too wide is narrowed in 10-pixel steps while it is not too high. `scrolls` when the
// panel still exceeds the maximum and is cut to it.
struct TALHintBalloonTextFit {
    int wrapWidth = 0;
    QSize panel;
    bool scrolls = false;
};
TALHintBalloonTextFit FitBalloonText(const TBalloonTextMeasure& measure, const QString& text,
                                     int textLeft, int textTop, int titleWidth, int bestWidth,
                                     const QSize& maxContent);

// The window side of the control: shows one balloon, closes it.
class TALHintBalloonDisplay {
public:
    virtual ~TALHintBalloonDisplay() = default;
    virtual void ShowBalloon(const TALHintBalloonRequest& request) = 0;
    // True when a balloon was open.
    virtual bool CloseBalloon() = 0;
};

class TALHintBalloonControl : public QObject {
public:
    // The timers come from the factory given, else from the bound one (NewTimer).
    explicit TALHintBalloonControl(QObject* parent = nullptr,
                                   TviewerTimerFactory* timers = nullptr);

    // Takes its show and hide timers from another factory (tests bind timers they fire
    // themselves, then give the control Qt's timers back); a pending show is dropped.
    void UseTimers(TviewerTimerFactory& timers);

    // The window side; nullptr shows nothing. Not owned.
    void SetDisplay(TALHintBalloonDisplay* display) { display_ = display; }
    TALHintBalloonDisplay* Display() const { return display_; }

    // Shows at once with the control's animation; with FDuration > 0 the balloon closes after
    // it.
    void ShowTextHintBalloon(const TALHintBalloonRequest& request);
    // A picture balloon and a balloon of content the caller builds, shown as a text balloon is.
    void ShowPictureHintBalloon(const QString& imageFileName, TALHintBalloonArrowPosition arrowPos,
                                const QPoint& anchor);
    void ShowCustomHintBalloon(TBalloonContentBuilder builder, const QString& description,
                               TALHintBalloonArrowPosition arrowPos, const QPoint& anchor);
    // Keeps the request and (re)starts the show timer with FDelay.
    void DelayTextHintBalloon(const TALHintBalloonRequest& request);
    // Cancels a pending show and closes the balloon; true when one was open.
    bool CloseHintBalloon();
    bool ShowPending() const { return FTimerShow->IsActive(); }

    int FDuration = 0; // ms until a shown balloon closes; 0 = until closed
    int FDelay = 0;    // ms before a delayed show; 0 = at once
    TALHintBalloonAnimationType FAnimationType = TALHintBalloonAnimationType::batBlend;
    int FAnimationSpeed = balloonAnimationSpeed;

private:
    void ConnectTimers();

    TALHintBalloonDisplay* display_ = nullptr;
    std::unique_ptr<TviewerTimer> FTimerShow;
    std::unique_ptr<TviewerTimer> FtimerHide;
    TALHintBalloonRequest pending_;
};

// The process-wide control (created on first use, no animation).
TALHintBalloonControl& BalloonHintControl();
void SetBalloonHintTiming(int delayMs, int durationMs);
// Shows an information balloon pointing at a point unless the point lies in the dead zone of
// the last one (|dx| <= 6 and |dy| < 16): clientPoint is what the dead zone compares,
// screenPoint where the arrow points.
void ShowBalloonHintAt(const QPoint& clientPoint, const QPoint& screenPoint, const QString& title,
                       const QString& text);
// Cancels a pending show and closes the balloon; true when one was open. resetPosition
// forgets the last position, so the next show at the same point happens.
bool CloseBalloonHint(bool resetPosition);

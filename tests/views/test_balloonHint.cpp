// Balloon hints without windows: the dead zone around the last balloon, the delay and the
// duration, the placement near the screen's edges, the fitting of the text, the picture and
// custom balloons and the steps of the show animations.

#include "support/manualTimers.h"
#include "views/balloonHint.h"

#include <gtest/gtest.h>

namespace {

// Counts what the control shows and closes.
class CountingDisplay final : public TALHintBalloonDisplay {
public:
    void ShowBalloon(const TALHintBalloonRequest& request) override {
        ++shows;
        open = true;
        last = request;
    }
    bool CloseBalloon() override { return std::exchange(open, false); }

    int shows = 0;
    bool open = false;
    TALHintBalloonRequest last;
};

// Binds a counting display to the process-wide control with the given timing.
class BalloonHintTest : public testing::Test {
protected:
    void SetUp() override {
        previousDisplay_ = BalloonHintControl().Display();
        BalloonHintControl().SetDisplay(&display);
        SetBalloonHintTiming(0, 0);
        CloseBalloonHint(true);
        display.shows = 0;
    }
    void TearDown() override {
        CloseBalloonHint(true);
        BalloonHintControl().SetDisplay(previousDisplay_);
    }

    void ShowAt(QPoint point) { ShowBalloonHintAt(point, point + QPoint(100, 100), "T", "text"); }

    CountingDisplay display;

private:
    TALHintBalloonDisplay* previousDisplay_ = nullptr;
};

TEST_F(BalloonHintTest, NearbyMovesKeepTheBalloonAndFartherOnesReplaceIt) {
    struct Case {
        QPoint move;
        int shows;
    };
    for (const Case& c : {Case{{5, 10}, 1}, Case{{-6, -15}, 1}, Case{{7, 0}, 2}, Case{{0, 16}, 2},
                          Case{{0, -16}, 2}}) {
        CloseBalloonHint(true);
        display.shows = 0;
        ShowAt({100, 100});
        ShowAt(QPoint(100, 100) + c.move);
        EXPECT_EQ(display.shows, c.shows) << c.move.x() << "," << c.move.y();
    }
    EXPECT_EQ(display.last.anchor, QPoint(200, 184)); // of the last replacement, (100, 84)
    EXPECT_EQ(display.last.arrowPos, TALHintBalloonArrowPosition::bapBottomRight);
    EXPECT_EQ(display.last.bestWidth, 500);
}

TEST_F(BalloonHintTest, ResetPositionLetsTheSamePointShowAgain) {
    ShowAt({50, 50});
    CloseBalloonHint(false);
    ShowAt({50, 50});
    EXPECT_EQ(display.shows, 1);
    EXPECT_FALSE(display.open);
    CloseBalloonHint(true);
    ShowAt({50, 50});
    EXPECT_EQ(display.shows, 2);
}

// A control of its own on timers that expire when the test says so.
class BalloonTimingTest : public testing::Test {
protected:
    BalloonTimingTest() { control.SetDisplay(&display); }

    void Show(QPoint point) { control.ShowTextHintBalloon(Request(point)); }
    void Delay(QPoint point) { control.DelayTextHintBalloon(Request(point)); }
    static TALHintBalloonRequest Request(QPoint point) {
        return {TALHintBalloonMsgType::bmtInfo, "T", "text", {}, point, 500};
    }

    ManualTimers timers;
    CountingDisplay display;
    TALHintBalloonControl control;
};

TEST_F(BalloonTimingTest, ACloseWithinTheDelayShowsNothing) {
    control.FDelay = 30;
    Delay({100, 100});
    EXPECT_TRUE(control.ShowPending());
    ASSERT_EQ(timers.Armed().size(), 1u);
    EXPECT_EQ(timers.Armed().front()->interval, 30);
    EXPECT_FALSE(control.CloseHintBalloon());
    EXPECT_EQ(timers.FireArmed(), 0);
    EXPECT_EQ(display.shows, 0);

    Delay({300, 300});
    EXPECT_EQ(timers.FireArmed(), 1);
    EXPECT_EQ(display.shows, 1);
    EXPECT_EQ(display.last.anchor, QPoint(300, 300));
    EXPECT_FALSE(control.ShowPending());
}

TEST_F(BalloonTimingTest, ADurationClosesTheBalloonAndNoDurationKeepsIt) {
    Show({100, 100});
    EXPECT_TRUE(timers.Armed().empty());
    EXPECT_TRUE(display.open);

    control.FDuration = 20;
    Show({300, 300});
    EXPECT_TRUE(display.open);
    ASSERT_EQ(timers.Armed().size(), 1u);
    EXPECT_EQ(timers.Armed().front()->interval, 20);
    timers.FireArmed();
    EXPECT_FALSE(display.open);
    EXPECT_FALSE(control.CloseHintBalloon());
}

TEST(BalloonHint, TheDescriptionNamesIconTitleTextAndWidth) {
    const TALHintBalloonRequest request{
        TALHintBalloonMsgType::bmtWarning, "Titel", "Zeile", {}, {}, 320};
    EXPECT_EQ(BalloonContentDescription(request),
              "'IconeResName=WARNING';'Title=Titel';'Text=Zeile';'MainPanelBestWidth=320'");
    EXPECT_EQ(BalloonIconName(TALHintBalloonMsgType::bmtNone), "");
}

// A picture and a custom balloon go to the display as a text balloon does, with the control's
// animation; the program's own control animates nothing.
TEST(BalloonHint, PictureAndCustomBalloonsCarryTheirContentAndTheControlsAnimation) {
    ManualTimers timers;
    TALHintBalloonControl control(nullptr, &timers);
    CountingDisplay display;
    control.SetDisplay(&display);
    EXPECT_EQ(control.FAnimationType, TALHintBalloonAnimationType::batBlend);
    EXPECT_EQ(BalloonHintControl().FAnimationType, TALHintBalloonAnimationType::batNone);
    control.FAnimationType = TALHintBalloonAnimationType::batWipeTopToBottom;
    control.FAnimationSpeed = 120;

    control.ShowPictureHintBalloon("bild.png", TALHintBalloonArrowPosition::bapTopLeft, {5, 6});
    EXPECT_EQ(display.last.imageFileName, "bild.png");
    EXPECT_EQ(display.last.arrowPos, TALHintBalloonArrowPosition::bapTopLeft);
    EXPECT_EQ(display.last.anchor, QPoint(5, 6));
    EXPECT_EQ(display.last.animation, TALHintBalloonAnimationType::batWipeTopToBottom);
    EXPECT_EQ(display.last.animationSpeed, 120);
    EXPECT_TRUE(BalloonContentDescription(display.last).endsWith("'ImageFileName=bild.png'"));

    control.ShowCustomHintBalloon([](const QString&, const QSize&) { return nullptr; }, "'Eigen=1'",
                                  TALHintBalloonArrowPosition::bapBottomLeft, {});
    EXPECT_TRUE(display.last.customContent);
    EXPECT_EQ(BalloonContentDescription(display.last), "'Eigen=1'");
    EXPECT_EQ(display.shows, 2);
}

// A 100 x 40 window at (200, 300), a quarter through each animation.
TEST(BalloonAnimation, EachKindShowsItsPartOfTheWindowAndEndsWithTheWholeWindow) {
    using enum TALHintBalloonAnimationType;
    const QRect window(200, 300, 100, 40);
    const struct {
        TALHintBalloonAnimationType type;
        QPoint at;
        QRect visible;
        double opacity;
    } cases[] = {
        {batNone, {200, 300}, {0, 0, 100, 40}, 1},
        {batBlend, {200, 300}, {0, 0, 100, 40}, 0.25},
        {batCenter, {200, 300}, {37, 15, 25, 10}, 1},
        {batSlideLeftToRight, {125, 300}, {75, 0, 25, 40}, 1},
        {batSlideRightToLeft, {275, 300}, {0, 0, 25, 40}, 1},
        {batSlideTopToBottom, {200, 270}, {0, 30, 100, 10}, 1},
        {batSlideBottomToTop, {200, 330}, {0, 0, 100, 10}, 1},
        {batWipeLeftToRight, {200, 300}, {0, 0, 25, 40}, 1},
        {batWipeRightToLeft, {200, 300}, {75, 0, 25, 40}, 1},
        {batWipeTopToBottom, {200, 300}, {0, 0, 100, 10}, 1},
        {batWipeBottomToTop, {200, 300}, {0, 30, 100, 10}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        const TALHintBalloonAnimationFrame quarter = BalloonAnimationFrame(c.type, window, 0.25);
        EXPECT_EQ(quarter.window, QRect(c.at, window.size()));
        EXPECT_EQ(quarter.visible, c.visible);
        EXPECT_DOUBLE_EQ(quarter.opacity, c.opacity);
        // A slide keeps the shown part where the window ends.
        EXPECT_TRUE(window.contains(quarter.visible.translated(quarter.window.topLeft())));
        const TALHintBalloonAnimationFrame end = BalloonAnimationFrame(c.type, window, 1);
        EXPECT_EQ(end.window, window);
        EXPECT_EQ(end.visible, QRect(0, 0, 100, 40));
        EXPECT_DOUBLE_EQ(end.opacity, 1);
    }
}

TEST(BalloonPicture, ScalesDownProportionallyToTheMaximumAndNeverUp) {
    EXPECT_EQ(BalloonPictureSize({200, 100}, {400, 400}), QSize(200, 100));
    EXPECT_EQ(BalloonPictureSize({800, 400}, {400, 400}), QSize(400, 200));
    EXPECT_EQ(BalloonPictureSize({300, 900}, {400, 300}), QSize(100, 300));
}

// A 1000 x 800 screen; the arrow's tip must stay on the anchor wherever the balloon goes.
TEST(BalloonPlacement, FlipsAwayFromTheEdgesWithTheTipOnThePoint) {
    const QRect screen(0, 0, 1000, 800);
    const QSize content(200, 100);
    using enum TALHintBalloonArrowPosition;
    struct Case {
        QPoint point;
        TALHintBalloonArrowPosition expected;
    };
    for (const Case& c : {Case{{100, 100}, bapBottomRight}, Case{{950, 100}, bapBottomLeft},
                          Case{{100, 780}, bapTopRight}, Case{{950, 780}, bapTopLeft}}) {
        const TALHintBalloonPlacement placement =
            PlaceHintBalloon(screen, QRect(c.point, QSize(0, 0)), content, bapBottomRight);
        EXPECT_EQ(placement.arrowPos, c.expected) << c.point.x() << "," << c.point.y();
        const QRect& window = placement.window;
        const bool left = c.expected == bapTopLeft || c.expected == bapBottomLeft;
        const bool above = c.expected == bapTopLeft || c.expected == bapTopRight;
        EXPECT_EQ(left ? window.left() + window.width() - balloonArrowOffset
                       : window.left() + balloonArrowOffset,
                  c.point.x());
        EXPECT_EQ(above ? window.top() + window.height() : window.top() + 2, c.point.y());
        EXPECT_EQ(window.size(), QSize(201, 121));
    }
}

TEST(BalloonPlacement, WithoutRoomAnywhereTheRoomiestQuadrantIsTaken) {
    const QRect screen(0, 0, 400, 300);
    const TALHintBalloonPlacement placement =
        PlaceHintBalloon(screen, QRect(300, 100, 0, 0), QSize(1000, 1000),
                         TALHintBalloonArrowPosition::bapBottomRight);
    EXPECT_EQ(placement.arrowPos, TALHintBalloonArrowPosition::bapBottomLeft);
    // Left of x 300 (plus the arrow offset, less the margin), below y 100 less arrow and margin.
    EXPECT_EQ(placement.maxContent, QSize(310, 170));
}

// Text of n characters, 5 pixels each, lines 10 pixels high.
QSize FakeMeasure(const QString& text, int wrapWidth) {
    const int perLine = std::max(wrapWidth / 5, 1);
    const int lines = (int(text.size()) + perLine - 1) / perLine;
    return {std::min(int(text.size()) * 5, perLine * 5), lines * 10};
}

TEST(BalloonText, FitsTheBestWidthWidensWhenTooHighAndScrollsBeyondTheMaximum) {
    const QString text(400, u'x'); // 2000 pixels of text
    // Room enough: wrapped at the best width less 20: 480 px, 5 lines.
    TALHintBalloonTextFit fit = FitBalloonText(FakeMeasure, text, 10, 30, 0, 500, {1000, 1000});
    EXPECT_EQ(fit.wrapWidth, 480);
    EXPECT_EQ(fit.panel, QSize(500, 90));
    EXPECT_FALSE(fit.scrolls);

    // 80 pixels high at most: widened to 960 (3 lines, 70 high), then narrowed while the
    // height still fits: 500 takes 4 lines (80 high), 490 would take 5.
    fit = FitBalloonText(FakeMeasure, text, 10, 30, 0, 500, {980, 80});
    EXPECT_EQ(fit.wrapWidth, 500);
    EXPECT_EQ(fit.panel.height(), 80);
    EXPECT_FALSE(fit.scrolls);

    // Too narrow and too low for it all: cut to the maximum, in a scroll box.
    fit = FitBalloonText(FakeMeasure, text, 10, 30, 0, 500, {300, 60});
    EXPECT_TRUE(fit.scrolls);
    EXPECT_EQ(fit.panel, QSize(300, 60));

    // A long title keeps the panel wide.
    fit = FitBalloonText(FakeMeasure, "kurz", 10, 30, 400, 500, {1000, 1000});
    EXPECT_EQ(fit.panel.width(), 410);
}

} // namespace

// The balloon window on the offscreen platform: one at a time, shaped, placed with its arrow
// on the point, closed by a click, and an animated show that starts with nothing of the
// balloon shown.

#include "views/widgets/hintBalloon.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(HintBalloonWindow, OneBalloonAtATimeWithItsTipOnThePointUntilClicked) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint nearBottomRight = screen.bottomRight() - QPoint(30, 30);
    TALHintBalloonWindows windows;
    windows.ShowBalloon(
        {TALHintBalloonMsgType::bmtInfo, "Titel", "Ein Text", {}, screen.center(), 500});
    windows.ShowBalloon({TALHintBalloonMsgType::bmtWarning, "Titel", QString("Wort ").repeated(400),
                         TALHintBalloonArrowPosition::bapBottomRight, nearBottomRight, 500});
    TALHintBalloon* balloon = windows.Current();
    ASSERT_NE(balloon, nullptr);
    const QWidgetList windowsShown = QApplication::topLevelWidgets();
    EXPECT_EQ(std::count_if(windowsShown.begin(), windowsShown.end(),
                            [](QWidget* w) { return dynamic_cast<TALHintBalloon*>(w); }),
              1);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_TRUE(balloon->FcustomProperty.startsWith("'IconeResName=WARNING';'Title=Titel'"));
    // No room below or right: above-left, the tip 20 pixels in from the right edge.
    EXPECT_EQ(balloon->ArrowPosition(), TALHintBalloonArrowPosition::bapTopLeft);
    const QRect frame = balloon->geometry();
    EXPECT_EQ(frame.left() + frame.width() - balloonArrowOffset, nearBottomRight.x());
    EXPECT_EQ(frame.top() + frame.height(), nearBottomRight.y());
    EXPECT_TRUE(screen.contains(frame));
    EXPECT_FALSE(balloon->mask().isEmpty());

    QTest::mouseClick(balloon, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.Current(), nullptr);
    EXPECT_FALSE(windows.CloseBalloon());
}

TEST(HintBalloonWindow, AnAnimatedShowStartsHidden) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TALHintBalloonRequest request;
    request.anchor = screen.center();
    request.text = QStringLiteral("Zeile");
    request.animation = TALHintBalloonAnimationType::batWipeLeftToRight;
    request.animationSpeed = 60000; // the test looks at the first step only
    TALHintBalloonWindows windows;
    windows.ShowBalloon(request);
    TALHintBalloon* balloon = windows.Current();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(screen.contains(balloon->geometry()));
    EXPECT_LE(balloon->mask().boundingRect().width(), 1) << "nothing wiped open yet";
}

} // namespace

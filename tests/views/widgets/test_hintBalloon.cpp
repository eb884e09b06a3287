// The balloon window on the offscreen platform: one at a time, shaped, placed with its arrow
// on the point, closed by a click; a picture scaled into the room there is, content the caller
// builds, and an animated show that starts with nothing of the balloon shown.

#include "support/tempFolder.h"
#include "views/widgets/hintBalloon.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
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

TEST(HintBalloonWindow, PictureAndCustomContentFitTheRoomAndAnAnimatedShowStartsHidden) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TempFolder folder;
    const QString file = folder.FilePath(QStringLiteral("bild.png"));
    QImage(screen.width() * 2, 50, QImage::Format_RGB32).save(file);
    TALHintBalloonRequest picture;
    picture.anchor = screen.center();
    picture.imageFileName = file;
    picture.animation = TALHintBalloonAnimationType::batWipeLeftToRight;
    picture.animationSpeed = 60000; // the test looks at the first step only
    TALHintBalloonWindows windows;
    windows.ShowBalloon(picture);
    TALHintBalloon* balloon = windows.Current();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->FcustomProperty.contains("'ImageFileName=" + file + "'"));
    EXPECT_TRUE(screen.contains(balloon->geometry())) << "the picture is scaled down";
    EXPECT_GT(balloon->width(), screen.width() / 4) << "the picture was read";
    EXPECT_LE(balloon->mask().boundingRect().width(), 1) << "nothing wiped open yet";

    QString described;
    TALHintBalloonRequest custom;
    custom.anchor = screen.center();
    custom.customDescription = QStringLiteral("'Eigen=1'");
    custom.customContent = [&described](const QString& description, const QSize&) {
        described = description;
        auto* content = new QLabel(QStringLiteral("eigener Inhalt"));
        content->resize(120, 30);
        return content;
    };
    windows.ShowBalloon(custom);
    ASSERT_NE(windows.Current(), nullptr);
    EXPECT_TRUE(described.startsWith("'Eigen=1';'MainPanelMaxWidth="));
    EXPECT_EQ(windows.Current()->width(), 121);
    EXPECT_EQ(windows.Current()->height(), 30 + 1 + balloonArrowHeight);
}

// A named pipe or a missing file under the picture's name shows an empty balloon at once: the
// hover that asks for it never waits on a writer.
TEST(HintBalloonWindow, APictureThatCannotBeReadShowsAnEmptyBalloonAtOnce) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TempFolder folder;
    for (const QString& file : {folder.MakePipe(QStringLiteral("bild.png")),
                                folder.FilePath(QStringLiteral("fehlt.png"))}) {
        TALHintBalloonRequest picture;
        picture.anchor = screen.center();
        picture.imageFileName = file;
        TALHintBalloonWindows windows;
        windows.ShowBalloon(picture);
        ASSERT_NE(windows.Current(), nullptr) << file.toStdString();
        EXPECT_LE(windows.Current()->width(), balloonArrowOffset + balloonArrowWidth + 1);
    }
}

} // namespace

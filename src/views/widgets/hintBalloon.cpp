#include "views/widgets/hintBalloon.h"

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVariantAnimation>

namespace {

constexpr QRgb balloonBackground = 0xFFFFE1; // $00E1FFFF as RGB
constexpr int iconSize = 16;
constexpr int contentMargin = 10;
// Far more than any picture a hint shows; a file beyond it is no such picture.
constexpr qint64 pictureMaxBytes = qint64(32) << 20;

QStyle::StandardPixmap IconOf(TALHintBalloonMsgType msgType) {
    switch (msgType) {
    case TALHintBalloonMsgType::bmtError:
        return QStyle::SP_MessageBoxCritical;
    case TALHintBalloonMsgType::bmtWarning:
        return QStyle::SP_MessageBoxWarning;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

QRect ScreenAround(const QPoint& point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

// The arrow's tip lies under the mouse. Input passes through to the view below, so that the
// view keeps the mouse (no leave that would close the balloon at once, the hint follows the
// moving mouse, and a click there closes the balloon as the view's press does).
TALHintBalloon::TALHintBalloon(const TALHintBalloonRequest& request)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput),
      FcustomProperty(BalloonContentDescription(request)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    const QRect screen = ScreenAround(request.anchor);
    const QRect anchor(request.anchor, QSize(0, 0));
    const QSize maxContent = BalloonMaxContent(screen, anchor);
    FcustomProperty += QStringLiteral(";'MainPanelMaxWidth=%1';'MainPanelMaxHeight=%2'")
                           .arg(maxContent.width())
                           .arg(maxContent.height());
    FMainPanel = BuildContent(request, maxContent);
    placement_ = PlaceHintBalloon(screen, anchor, FMainPanel->size(), request.arrowPos);
    setGeometry(placement_.window);
    FMainPanel->move(1, BalloonIsAbove(placement_.arrowPos) ? 1 : balloonArrowHeight + 2);
    setMask(QRegion(Shape().toFillPolygon().toPolygon()));
}

QWidget* TALHintBalloon::BuildContent(const TALHintBalloonRequest& request,
                                      const QSize& maxContent) {
    if (request.customContent) {
        QWidget* custom = request.customContent(FcustomProperty, maxContent);
        if (!custom)
            custom = new QWidget; // the builder had nothing to show
        custom->setParent(this);
        return custom;
    }
    if (!request.imageFileName.isEmpty())
        return BuildPicture(request.imageFileName, maxContent);
    auto* panel = new QWidget;
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(balloonBackground));
    palette.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);

    int headBottom = contentMargin;
    int titleRight = 0;
    int textLeft = contentMargin;
    if (request.msgType != TALHintBalloonMsgType::bmtNone) {
        auto* icon = new QLabel(panel);
        icon->setPixmap(style()->standardIcon(IconOf(request.msgType)).pixmap(iconSize));
        icon->setGeometry(contentMargin, contentMargin, iconSize, iconSize);
        headBottom = contentMargin + iconSize + 8;
        textLeft = contentMargin + iconSize + 8;
    }
    if (!request.title.isEmpty()) {
        auto* title = new QLabel(request.title, panel);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->adjustSize();
        title->move(textLeft, 12);
        titleRight = textLeft + title->width();
        headBottom = std::max(headBottom, 12 + title->height() + 8);
    }
    auto* text = new QLabel(request.text, panel);
    text->setWordWrap(true);
    const QFontMetrics metrics(text->font());
    const auto measure = [&metrics](const QString& content, int wrapWidth) {
        return metrics.boundingRect(QRect(0, 0, wrapWidth, 100000), Qt::TextWordWrap, content)
            .size();
    };
    const TALHintBalloonTextFit fit =
        FitBalloonText(measure, request.text, contentMargin, headBottom, titleRight,
                       request.bestWidth, maxContent);
    text->setGeometry(contentMargin, headBottom, fit.wrapWidth,
                      measure(request.text, fit.wrapWidth).height());
    if (!fit.scrolls) {
        panel->setParent(this);
        panel->resize(fit.panel);
        return panel;
    }
    // Still too large: the content scrolls inside a panel cut to the maximum.
    panel->resize(fit.panel.width(), text->geometry().bottom() + contentMargin);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(panel);
    scroll->resize(fit.panel); // the scroll bar inside, so the balloon stays on the screen
    return scroll;
}

QWidget* TALHintBalloon::BuildPicture(const QString& fileName, const QSize& maxContent) {
    auto* picture = new QLabel(this);
    picture->setStyleSheet(QStringLiteral("background: black"));
    // Read as a regular file of bounded size: a named pipe or a device under the name never holds
    // up the hover that shows the hint. A picture that cannot be read shows an empty balloon.
    QPixmap image;
    try {
        image.loadFromData(ReadRegularFile(fileName, pictureMaxBytes, TLinkAtName::follow));
    } catch (const EFileError&) {
    }
    const QSize size = BalloonPictureSize(image.size(), maxContent);
    picture->setPixmap(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->resize(size);
    return picture;
}

void TALHintBalloon::ShowHintBalloon(TALHintBalloonAnimationType animation, int speedMs) {
    if (animation == TALHintBalloonAnimationType::batNone || speedMs <= 0) {
        show();
        return;
    }
    const QRect window = geometry();
    ApplyAnimationFrame(BalloonAnimationFrame(animation, window, 0));
    show();
    auto* steps = new QVariantAnimation(this);
    steps->setStartValue(0.0);
    steps->setEndValue(1.0);
    steps->setDuration(speedMs);
    connect(steps, &QVariantAnimation::valueChanged, this,
            [this, animation, window](const QVariant& value) {
                ApplyAnimationFrame(BalloonAnimationFrame(animation, window, value.toDouble()));
            });
    steps->start(QAbstractAnimation::DeleteWhenStopped);
}

void TALHintBalloon::ApplyAnimationFrame(const TALHintBalloonAnimationFrame& frame) {
    setGeometry(frame.window);
    setWindowOpacity(frame.opacity);
    // An empty region would show the whole window: the first step shows one pixel at most.
    const QRect visible =
        frame.visible.isEmpty() ? QRect(frame.visible.topLeft(), QSize(1, 1)) : frame.visible;
    setMask(QRegion(Shape().toFillPolygon().toPolygon()).intersected(visible));
}

QPainterPath TALHintBalloon::Shape() const {
    const bool above = BalloonIsAbove(placement_.arrowPos);
    const QRectF body(0, above ? 0 : balloonArrowHeight, width() - 1,
                      height() - balloonArrowHeight - 1);
    QPainterPath path;
    path.addRoundedRect(body, balloonCornerSize, balloonCornerSize);
    const int tipX =
        BalloonIsLeft(placement_.arrowPos) ? width() - balloonArrowOffset : balloonArrowOffset;
    const int baseX = BalloonIsLeft(placement_.arrowPos) ? tipX - balloonArrowWidth : tipX;
    const int tipY = above ? height() : 0;
    const int baseY = above ? height() - balloonArrowHeight - 1 : balloonArrowHeight + 1;
    QPainterPath arrow;
    arrow.moveTo(tipX, tipY);
    arrow.lineTo(baseX, baseY);
    arrow.lineTo(baseX + balloonArrowWidth, baseY);
    arrow.closeSubpath();
    return path.united(arrow);
}

void TALHintBalloon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(balloonBackground));
    painter.drawPath(Shape());
}

void TALHintBalloon::mousePressEvent(QMouseEvent*) {
    close();
}

TALHintBalloonWindows::~TALHintBalloonWindows() {
    // At the program's end the application may be gone, and its windows with it.
    if (QCoreApplication::instance())
        CloseBalloon();
}

void TALHintBalloonWindows::ShowBalloon(const TALHintBalloonRequest& request) {
    CloseBalloon();
    FALHintBalloon = new TALHintBalloon(request);
    QObject::connect(FALHintBalloon, &QObject::destroyed, [this] { FALHintBalloon = nullptr; });
    FALHintBalloon->ShowHintBalloon(request.animation, request.animationSpeed);
}

bool TALHintBalloonWindows::CloseBalloon() {
    if (!FALHintBalloon)
        return false;
    delete FALHintBalloon; // clears FALHintBalloon through its destroyed signal
    return true;
}

void UseBalloonHintWindows() {
    static TALHintBalloonWindows windows;
    BalloonHintControl().SetDisplay(&windows);
}

void ShowBalloonHintAt(int x, int y, const QString& title, QWidget* control, const QString& text) {
    const QPoint point(x, y);
    ShowBalloonHintAt(point, control ? control->mapToGlobal(point) : point, title, text);
}

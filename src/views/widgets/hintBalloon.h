#pragma once
// The balloon window: a frameless tool tip that never takes the focus, a rounded body with an
// arrow whose tip points at the anchor, holding an icon, a bold title and the wrapped text, a
// picture, or content the caller builds; shown at once or with an animation.

#include "views/balloonHint.h"

#include <QPainterPath>
#include <QWidget>

class QLabel;

class TALHintBalloon : public QWidget {
public:
    // Builds the content for the request and places the window on the anchor's screen.
    explicit TALHintBalloon(const TALHintBalloonRequest& request);

    TALHintBalloonArrowPosition ArrowPosition() const { return placement_.arrowPos; }
    // Shows the window, growing into place as the animation kind says over speedMs.
    void ShowHintBalloon(TALHintBalloonAnimationType animation, int speedMs);
    QString FcustomProperty; // the content description

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* BuildContent(const TALHintBalloonRequest& request, const QSize& maxContent);
    // The picture file on black, scaled down to the maximum content.
    QWidget* BuildPicture(const QString& fileName, const QSize& maxContent);
    // One step of the show animation: the window's place, the part that shows, its opacity.
    void ApplyAnimationFrame(const TALHintBalloonAnimationFrame& frame);
    QPainterPath Shape() const;

    TALHintBalloonPlacement placement_;
    QWidget* FMainPanel = nullptr;
};

// The control's window side: one TALHintBalloon at a time.
class TALHintBalloonWindows final : public TALHintBalloonDisplay {
public:
    ~TALHintBalloonWindows() override;
    void ShowBalloon(const TALHintBalloonRequest& request) override;
    bool CloseBalloon() override;
    TALHintBalloon* Current() const { return FALHintBalloon; }

private:
    TALHintBalloon* FALHintBalloon = nullptr;
};

// Binds the windows to the process-wide control (the program does it at start).
void UseBalloonHintWindows();
// A balloon pointing at a point in a widget's coordinates.
void ShowBalloonHintAt(int x, int y, const QString& title, QWidget* control, const QString& text);

#include "ui/shopfloor/shopFloorLights.h"

#include "foundation/text/translate.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QTextDocument>

namespace {

QColor LightColor(TviewerLightColor color, const QPalette& palette) {
    switch (color) {
    case TviewerLightColor::yellow:
        return Qt::yellow;
    case TviewerLightColor::green:
        return Qt::green;
    case TviewerLightColor::red:
        return Qt::red;
    case TviewerLightColor::buttonFace:
        break;
    }
    return palette.color(QPalette::Button);
}

QFrame* MakeLight(QWidget* parent, const QString& objectName) {
    auto* light = new QFrame(parent);
    light->setObjectName(objectName);
    light->setFixedSize(14, 14);
    light->setMouseTracking(true);
    return light;
}

// A style sheet rather than the palette: a panel that draws its own background (the abas look)
// would otherwise paint over the light.
void Colour(QFrame& light, TviewerLightColor color) {
    light.setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 1px solid gray; }")
                            .arg(LightColor(color, light.parentWidget()->palette()).name()));
}

// A hint as the light's tool tip: rich text, which the tip wraps to a width that fits the screen
// beside the light (a driver's text comes as one long line); the hint's line breaks kept.
QString WrappingToolTip(const QString& hint) {
    return Qt::convertFromPlainText(
        QString(hint).replace(QStringLiteral("\n\r"), QStringLiteral("\n")), Qt::WhiteSpaceNormal);
}

} // namespace

TviewerShopFloorLightsGroup::TviewerShopFloorLightsGroup(TviewerShopFloorConnection& connection,
                                                         std::function<void(const QString&)> run,
                                                         std::function<void(QPoint)> menu,
                                                         QWidget* parent)
    : QGroupBox(connection.Kind(), parent), connection_(connection), run_(std::move(run)),
      menu_(std::move(menu)) {
    setObjectName("Group" + connection.Kind() + "state");
    status_ = MakeLight(this, "Shape" + connection.Kind() + "status");
    data_ = MakeLight(this, "Shape" + connection.Kind() + "data");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(0);
    layout->addWidget(status_, 0, 0);
    layout->addWidget(new QLabel(Translate("Status"), this), 0, 1);
    layout->addWidget(data_, 0, 2);
    layout->addWidget(new QLabel(Translate("Daten"), this), 0, 3);
    for (QFrame* light : {status_, data_})
        light->installEventFilter(this);
    ShowLights(connection.Lights());
}

void TviewerShopFloorLightsGroup::ShowLights(TviewerShopFloorLights lights) {
    Colour(*status_, lights.status);
    Colour(*data_, lights.data);
}

bool TviewerShopFloorLightsGroup::eventFilter(QObject* watched, QEvent* event) {
    const bool status = watched == status_;
    if (watched != status_ && watched != data_)
        return QGroupBox::eventFilter(watched, event);
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::MouseMove) {
        static_cast<QWidget*>(watched)->setToolTip(
            WrappingToolTip(status ? connection_.StatusHint() : connection_.DataHint()));
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QString kind = connection_.Kind();
    if (mouse->button() == Qt::LeftButton)
        run_((status ? "Shape" + kind + "status" : "Shape" + kind + "data"));
    else if (mouse->button() == Qt::RightButton && !status)
        menu_(data_->mapToGlobal(data_->rect().bottomLeft()));
    return true;
}

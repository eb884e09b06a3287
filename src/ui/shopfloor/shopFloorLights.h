#pragma once
// The status lights of a shop-floor connection in the tool-bar panel (`GroupBDEstate` with
// `ShapeBDEstatus` and `ShapeBDEdata`, or the MDE twins): two small coloured frames whose
// clicks and menu run the connection's commands; their hints tell the state.

#include "session/shopfloor/shopFloorConnection.h"

#include <QGroupBox>
#include <QStringList>
#include <functional>

class QFrame;

class TviewerShopFloorLightsGroup final : public QGroupBox {
public:
    // run: runs a command by its id; menu: opens the data light's menu at a point.
    TviewerShopFloorLightsGroup(TviewerShopFloorConnection& connection,
                                std::function<void(const QString&)> run,
                                std::function<void(QPoint)> menu, QWidget* parent = nullptr);

    void ShowLights(TviewerShopFloorLights lights);
    QFrame& statusLight() const { return *status_; }
    QFrame& dataLight() const { return *data_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TviewerShopFloorConnection& connection_;
    std::function<void(const QString&)> run_;
    std::function<void(QPoint)> menu_;
    QFrame* status_;
    QFrame* data_;
};

#pragma once
// Input fields take the mouse wheel only while they have the focus: scrolling a page of
// settings must not change the spin box or combo box that passes under the pointer. Installed
// on the application, it covers every window, also the dialogs made later; a field the wheel
// passes over hands the wheel on to the page that scrolls.

#include <QObject>

class TviewerWheelNeedsFocus final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

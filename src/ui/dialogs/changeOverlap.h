#pragma once
// "Zulässige Überlappung ändern": the overlap a resource allows before operations on it count as
// parallel, in whole minutes. The caller fills the resource's name and the minutes, shows the
// window and reads the minutes when it was closed with OK.

#include <QDialog>

class QLabel;
class QSpinBox;

class Tviewer_changeOverlap : public QDialog {
public:
    // The longest overlap the field takes: a week.
    static constexpr int maxMinutes = 7 * 24 * 60;

    explicit Tviewer_changeOverlap(QWidget* parent = nullptr);

    // Shows the window modally for the resource and proposed minutes; the minutes entered, none
    // on "Abbrechen".
    std::optional<int> Edit(const QString& resourceName, int minutes);

    QLabel* LabelRessourceName = nullptr;
    QSpinBox* SpinOverlap = nullptr;
    bool okPressed = false;
};

#pragma once
// "Maschinenbelegung drucken": how much of one allocation list is printed (lines, pages or
// days) and from how many days on rows print grey. Preset from the built-in profile; the
// values are not stored.

#include "exchange/print/printRuns.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QSpinBox;

class Tviewer_printMBLoptions : public QDialog {
    Q_OBJECT
public:
    explicit Tviewer_printMBLoptions(const TviewerPrintMBL& profile, QWidget* parent = nullptr);

    // The chosen range (lines when no radio is chosen).
    TviewerPrintMBLOptions Options() const;

    // Refused with a message while the days are no number.
    void accept() override;

private:
    QRadioButton* byLines_ = nullptr;
    QRadioButton* byPages_ = nullptr;
    QRadioButton* byDays_ = nullptr;
    QSpinBox* lines_ = nullptr;
    QSpinBox* pages_ = nullptr;
    QLineEdit* days_ = nullptr;
    QSpinBox* greyDays_ = nullptr;
};

/*
 * Asks for the limits of one print of an allocation list and hands them back as plain options. The
 * constructor fills the controls from the given profile, accept() keeps the dialog open while the
 * days text cannot be read, and Options() reads the controls as they stand.
 */
#include "ui/print/printMBLoptionsDialog.h"

#include "foundation/dialogService.h"
#include "foundation/helpFunctions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* RangeSpin(int value, const char* name) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    // The range has to come before the value: a new QSpinBox allows 0 to 99 and clamps, so a
    // preset of 500 lines would otherwise show as 99.
    spin->setRange(0, 100000);
    spin->setValue(value);
    return spin;
}

} // namespace

Tviewer_printMBLoptions::Tviewer_printMBLoptions(const TviewerPrintMBL& profile, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(Translate(QStringLiteral("Maschinenbelegung drucken")));
    auto* layout = new QVBoxLayout(this);
    auto* range = new QGroupBox(Translate(QStringLiteral("Druck-Reichweite")));
    auto* grid = new QGridLayout(range);
    // The three radios exclude each other because the grid gives them the same parent, the group
    // box.
    byLines_ = new QRadioButton(Translate(QStringLiteral("Anzahl Zeilen")));
    byPages_ = new QRadioButton(Translate(QStringLiteral("Anzahl Seiten")));
    byDays_ = new QRadioButton(Translate(QStringLiteral("Anzahl Tage")));
    lines_ = RangeSpin(profile.printRangeLines, "SpinPrintRangeLines");
    pages_ = RangeSpin(profile.printRangePages, "SpinPrintRangePages");
    days_ = new QLineEdit(FloatToTextTrimmed(profile.printRangeDays, 2));
    days_->setObjectName(QStringLiteral("EditPrintRangeDays"));
    grid->addWidget(byLines_, 0, 0);
    grid->addWidget(lines_, 0, 1);
    grid->addWidget(byPages_, 1, 0);
    grid->addWidget(pages_, 1, 1);
    grid->addWidget(byDays_, 2, 0);
    grid->addWidget(days_, 2, 1);
    layout->addWidget(range);
    auto* grey = new QHBoxLayout;
    grey->addWidget(new QLabel(Translate(QStringLiteral("Text grau ab Tagen:"))));
    greyDays_ = RangeSpin(profile.greyText, "SpinPrintGreyText");
    grey->addWidget(greyDays_);
    layout->addLayout(grey);
    // Types other than pages and days fall to lines, so one radio is checked from the start.
    switch (profile.rangeType) {
    case TviewerRangeType::vrtPages:
        byPages_->setChecked(true);
        break;
    case TviewerRangeType::vrtDays:
        byDays_->setChecked(true);
        break;
    default:
        byLines_->setChecked(true);
    }
    QDialogButtonBox* buttons = OkCancelButtons(*this);
    layout->addWidget(buttons);
}

TviewerPrintMBLOptions Tviewer_printMBLoptions::Options() const {
    // The amounts are returned whichever range is chosen; rangeType tells which one counts. The
    // fallback of 0 days applies only to unreadable text, which accept() does not let through.
    TviewerPrintMBLOptions options{.lines = lines_->value(),
                                   .pages = pages_->value(),
                                   .days = PrintDaysFromText(days_->text()).value_or(0),
                                   .greyDays = greyDays_->value()};
    if (byPages_->isChecked())
        options.rangeType = TviewerRangeType::vrtPages;
    else if (byDays_->isChecked())
        options.rangeType = TviewerRangeType::vrtDays;
    return options;
}

void Tviewer_printMBLoptions::accept() {
    // The days are checked even when lines or pages are chosen, so unreadable text there blocks OK
    // as well.
    if (!PrintDaysFromText(days_->text())) {
        ShowErrorMessage(
            Translate(QStringLiteral("Die Anzahl Tage \"%1\" ist keine Zahl.")).arg(days_->text()));
        return;
    }
    QDialog::accept();
}

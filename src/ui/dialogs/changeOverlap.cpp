/*
 * A small modal window for one number of minutes. Edit fills it, runs it and returns the value, or
 * nothing if it was not accepted; the window can be reused because Edit sets up its state afresh.
 */
#include "ui/dialogs/changeOverlap.h"

#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

Tviewer_changeOverlap::Tviewer_changeOverlap(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Translate(TranslateLater("Zulässige Überlappung ändern")));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    LabelRessourceName = new QLabel;
    SpinOverlap = new QSpinBox;
    SpinOverlap->setRange(0, maxMinutes);
    auto* field = new QHBoxLayout;
    field->addWidget(SpinOverlap);
    field->addWidget(new QLabel(Translate(TranslateLater("Minuten"))));
    form->addRow(Translate(TranslateLater("Ressource:")), LabelRessourceName);
    form->addRow(Translate(TranslateLater("Zulässige Überlappung:")), field);
    layout->addLayout(form);
    QDialogButtonBox* buttons = OkCancelButtons(*this);
    // Edit reads this flag after exec, so it is set on acceptance and stays false on any other way
    // out.
    connect(this, &QDialog::accepted, this, [this] { okPressed = true; });
    layout->addWidget(buttons);
}

std::optional<int> Tviewer_changeOverlap::Edit(const QString& resourceName, int minutes) {
    LabelRessourceName->setText(resourceName);
    // An overlap beyond the usual range stays as it is when OK is pressed without an edit.
    SpinOverlap->setMaximum(std::max(maxMinutes, minutes));
    // Set after the maximum, because a spin box clamps to its range: 12000 would otherwise be cut
    // to 10080 (7 * 24 * 60).
    SpinOverlap->setValue(minutes);
    SpinOverlap->setFocus();
    // Clears the answer of an earlier call.
    okPressed = false;
    exec();
    return okPressed ? std::optional<int>(SpinOverlap->value()) : std::nullopt;
}

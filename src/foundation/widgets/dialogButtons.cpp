/*
 * Builds a dialog's button row without a parent, so the caller must add it to a layout. The button
 * roles decide which signal a click raises, and so whether the dialog is accepted or rejected.
 */
#include "foundation/widgets/dialogButtons.h"

#include "foundation/text/translate.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* OkCancelButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Translate(QStringLiteral("OK")), QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    buttons->addButton(Translate(QStringLiteral("Abbrechen")), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

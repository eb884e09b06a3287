#pragma once
// The buttons "OK" (the default) and "Abbrechen" of a dialog, wired to its accept and reject.

class QDialog;
class QDialogButtonBox;

QDialogButtonBox* OkCancelButtons(QDialog& dialog);

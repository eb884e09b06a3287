/*
 * Settles where a print goes: the print dialog sets up the printer when one is installed,
 * otherwise a PDF file can take its place, and cancelling at any step gives nullptr.
 */
#include "ui/print/printerChoice.h"

#include "foundation/dialogService.h"
#include "foundation/text/translate.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinterInfo>

std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        QPrintDialog dialog(printer.get(), parent);
        // The dialog works on the very QPrinter object that is handed out, so the settings made in
        // it reach the caller.
        return dialog.exec() == QDialog::Accepted ? std::move(printer) : nullptr;
    }
    if (DialogService().MessageDlg(
            Translate(QStringLiteral("Es ist kein Drucker eingerichtet. Soll stattdessen in eine "
                                     "PDF-Datei gedruckt werden?")),
            TMsgDlgType::mtConfirmation, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
            TMsgDlgBtn::mbYes) != TModalResult::mrYes)
        return nullptr;
    const QString file =
        QFileDialog::getSaveFileName(parent, Translate(QStringLiteral("Drucken in PDF-Datei")),
                                     QString(), Translate(QStringLiteral("PDF-Dateien (*.pdf)")));
    // getSaveFileName returns an empty string on cancel.
    if (file.isEmpty())
        return nullptr;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

/*
 * Puts the program's questions to the user in modal Qt dialogs, each blocking its caller until it
 * is answered. Message boxes go through one runner, which builds the buttons from a table,
 * remembers which Qt button stands for which flag, and turns the clicked one into a modal result.
 * Text, file and font questions use Qt's own dialogs and report a cancel as false or an empty
 * optional. Each dialog looks up its parent just as it opens, so no window is held between calls.
 */
#include "foundation/widgets/messageDialogs.h"

#include "foundation/text/translate.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace {

// The caption is untranslated UTF-8 text; it is translated each time a box is built, so the static
// table holds no translated string.
struct TButtonSpec {
    TMsgDlgBtn button;
    const char* caption;
    QMessageBox::ButtonRole role;
};

// Every button with its caption and its role, which decides its place in the box.
const TButtonSpec buttonSpecs[] = {
    {TMsgDlgBtn::mbYes, TranslateLater("&Ja"), QMessageBox::YesRole},
    {TMsgDlgBtn::mbNo, TranslateLater("&Nein"), QMessageBox::NoRole},
    {TMsgDlgBtn::mbOK, TranslateLater("OK"), QMessageBox::AcceptRole},
    {TMsgDlgBtn::mbCancel, TranslateLater("Abbrechen"), QMessageBox::RejectRole},
    {TMsgDlgBtn::mbAbort, TranslateLater("&Abbrechen"), QMessageBox::RejectRole},
    {TMsgDlgBtn::mbRetry, TranslateLater("&Wiederholen"), QMessageBox::AcceptRole},
    {TMsgDlgBtn::mbIgnore, TranslateLater("&Ignorieren"), QMessageBox::AcceptRole},
    {TMsgDlgBtn::mbAll, TranslateLater("&Alle"), QMessageBox::YesRole},
    {TMsgDlgBtn::mbNoToAll, TranslateLater("N&ein für alle"), QMessageBox::NoRole},
    {TMsgDlgBtn::mbYesToAll, TranslateLater("Ja für a&lle"), QMessageBox::YesRole},
    {TMsgDlgBtn::mbHelp, TranslateLater("&Hilfe"), QMessageBox::HelpRole},
    {TMsgDlgBtn::mbClose, TranslateLater("&Schließen"), QMessageBox::RejectRole},
};

QString TypeCaption(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning:
        return Translate(QStringLiteral("Warnung"));
    case TMsgDlgType::mtError:
        return Translate(QStringLiteral("Fehler"));
    case TMsgDlgType::mtInformation:
        return Translate(QStringLiteral("Information"));
    case TMsgDlgType::mtConfirmation:
        return Translate(QStringLiteral("Bestätigen"));
    case TMsgDlgType::mtCustom:
        break;
    }
    // mtCustom leaves the switch and gets the program's name as its title.
    return QApplication::applicationDisplayName();
}

QMessageBox::Icon TypeIcon(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    case TMsgDlgType::mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

// The active window, unless a running job has disabled it: a dialog on a disabled parent
// would be disabled as well and could never be answered.
QWidget* DialogParent() {
    QWidget* window = QApplication::activeWindow();
    return window && window->isEnabled() ? window : nullptr;
}

// Buttons are added in table order, however the caller combined the flags. A default button that
// is not among the flags is never set, and Qt then picks a default by the button roles.
TModalResult RunMessageBox(const QString& caption, QMessageBox::Icon icon, const QString& text,
                           TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, DialogParent());
    // With no button at all Qt would add an OK button of its own. It would be missing from
    // `shown`, and a click on it would come back as mrCancel.
    if (buttons.toInt() == 0)
        buttons = TMsgDlgBtn::mbOK;
    std::vector<std::pair<QAbstractButton*, TMsgDlgBtn>> shown;
    for (const TButtonSpec& spec : buttonSpecs) {
        if (!buttons.testFlag(spec.button))
            continue;
        QPushButton* pushButton =
            box.addButton(Translate(QString::fromUtf8(spec.caption)), spec.role);
        shown.emplace_back(pushButton, spec.button);
        if (spec.button == defaultButton)
            box.setDefaultButton(pushButton);
    }
    box.exec();
    // The buttons are custom ones, so the return value of exec() does not identify them; the
    // clicked pointer does. Escape counts as a click on the button Qt detects for it: with Yes, No
    // and Cancel that is Cancel, the only one with RejectRole.
    for (const auto& [pushButton, button] : shown) {
        if (pushButton == box.clickedButton())
            return ModalResultOf(button);
    }
    return TModalResult::mrCancel; // closed without a button
}

} // namespace

TModalResult TMessageBoxDialogService::MessageDlg(const QString& text, TMsgDlgType type,
                                                  TMsgDlgButtons buttons,
                                                  TMsgDlgBtn defaultButton) {
    return RunMessageBox(TypeCaption(type), TypeIcon(type), text, buttons, defaultButton);
}

void TMessageBoxDialogService::ShowMessage(const QString& text) {
    RunMessageBox(TypeCaption(TMsgDlgType::mtCustom), QMessageBox::NoIcon, text, TMsgDlgBtn::mbOK,
                  TMsgDlgBtn::mbOK);
}

// `value` fills the field at the start and is written only on OK, so a cancel leaves it as it was.
// An empty text confirmed with OK still returns true.
bool TMessageBoxDialogService::InputQuery(const QString& caption, const QString& prompt,
                                          QString& value) {
    QInputDialog dialog(DialogParent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setOkButtonText(Translate(QStringLiteral("OK")));
    dialog.setCancelButtonText(Translate(QStringLiteral("Abbrechen")));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

std::optional<QString> TMessageBoxDialogService::ChooseFile(const TFileChoice& choice) {
    // Both Qt calls return an empty string on cancel. The filter counts for files only; a folder
    // choice ignores it.
    const QString chosen =
        choice.kind == TFileChoice::Kind::vfcFolder
            ? QFileDialog::getExistingDirectory(DialogParent(), choice.title, choice.start)
            : QFileDialog::getOpenFileName(DialogParent(), choice.title, choice.start,
                                           choice.filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<TFontSpec> TMessageBoxDialogService::ChooseFont(const TFontSpec& start) {
    QFont font(start.name, start.size);
    font.setBold(start.bold);
    font.setItalic(start.italic);
    font.setUnderline(start.underline);
    font.setStrikeOut(start.strikeout);
    bool ok = false;
    // On cancel getFont returns the font it was given, so only `ok` tells a cancel from an
    // unchanged choice.
    const QFont chosen = QFontDialog::getFont(&ok, font, DialogParent());
    if (!ok)
        return std::nullopt;
    // A QFont carries no colour, so the colour of `start` is passed on unchanged.
    return TFontSpec{.name = chosen.family(),
                     .size = chosen.pointSize(),
                     .bold = chosen.bold(),
                     .italic = chosen.italic(),
                     .underline = chosen.underline(),
                     .strikeout = chosen.strikeOut(),
                     .color = start.color};
}

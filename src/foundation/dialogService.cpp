/*
 * Passes each question to the service held in one file-wide pointer, or to a fallback that answers
 * from the call's own arguments when that pointer is null. The message helpers look the service up
 * on every call, so a replacement takes effect with the next message. Failures with a reason also
 * go straight to the log, whichever service is set.
 */
#include "foundation/dialogService.h"

#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <utility>

namespace {

// Built on the first question that finds no service set, so the log is not requested during static
// initialisation.
TBatchDialogService& BatchDialogService() {
    static TBatchDialogService service(viewerLog());
    return service;
}

IDialogService* currentService = nullptr;

} // namespace

TModalResult ModalResultOf(TMsgDlgBtn button) {
    switch (button) {
    case TMsgDlgBtn::mbYes:
        return TModalResult::mrYes;
    case TMsgDlgBtn::mbNo:
        return TModalResult::mrNo;
    case TMsgDlgBtn::mbOK:
        return TModalResult::mrOk;
    case TMsgDlgBtn::mbCancel:
        return TModalResult::mrCancel;
    case TMsgDlgBtn::mbAbort:
        return TModalResult::mrAbort;
    case TMsgDlgBtn::mbRetry:
        return TModalResult::mrRetry;
    case TMsgDlgBtn::mbIgnore:
        return TModalResult::mrIgnore;
    case TMsgDlgBtn::mbAll:
        return TModalResult::mrAll;
    case TMsgDlgBtn::mbNoToAll:
        return TModalResult::mrNoToAll;
    case TMsgDlgBtn::mbYesToAll:
        return TModalResult::mrYesToAll;
    case TMsgDlgBtn::mbHelp:
        return TModalResult::mrHelp;
    case TMsgDlgBtn::mbClose:
        return TModalResult::mrClose;
    }
    // Reached only by a value that is no single enumerator, such as 0x3 from two combined buttons.
    return TModalResult::mrNone;
}

TModalResult TBatchDialogService::MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons,
                                             TMsgDlgBtn defaultButton) {
    log_.AddMessageInfo(text);
    // The default is not checked against the offered buttons: mbNo gives mrNo even if only mbOK
    // was offered.
    return ModalResultOf(defaultButton);
}

void TBatchDialogService::ShowMessage(const QString& text) {
    log_.AddMessageInfo(text);
}

bool TBatchDialogService::InputQuery(const QString& caption, const QString& prompt, QString&) {
    log_.AddMessageInfo(caption + QStringLiteral(": ") + prompt);
    return false;
}

std::optional<QString> TBatchDialogService::ChooseFile(const TFileChoice& choice) {
    log_.AddMessageInfo(choice.title);
    return std::nullopt;
}

std::optional<TFontSpec> TBatchDialogService::ChooseFont(const TFontSpec&) {
    return std::nullopt;
}

IDialogService& DialogService() {
    return currentService ? *currentService : BatchDialogService();
}

IDialogService* SetDialogService(IDialogService* service) {
    // Replacements nest: with A set, setting B returns A, and passing A back afterwards reinstates
    // it.
    return std::exchange(currentService, service);
}

void ShowErrorMessage(const QString& text) {
    DialogService().MessageDlg(text, TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

void ShowFailureWithReason(const QString& sentence, const QString& reason) {
    const QString heading = Translate(QStringLiteral("Fehlermeldung:"));
    ShowErrorMessage(sentence + QStringLiteral("\n\r\n\r") + heading + QStringLiteral("\n\r") +
                     reason);
    // Written after the box has been answered; under the batch policy the log therefore holds an
    // information line first, then this failure line.
    viewerLog().AddMessageFail(sentence + u' ' + heading + u' ' + reason);
}

void ShowWarningMessage(const QString& text) {
    DialogService().MessageDlg(text, TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

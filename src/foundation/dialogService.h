#pragma once
// Every modal question and message box of the program goes through one process-wide dialog
// service, so that core code can ask without depending on windows. The default is the batch
// policy, which never shows anything and never blocks; the program installs the message-box
// implementation (foundation/widgets/messageDialogs.h) when it runs with windows, and tests
// install a scripted double (tests/support/scriptedDialogs.h).

#include "foundation/fontSpec.h"

#include <QFlags>
#include <QString>
#include <optional>

class Tviewer_log;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum class TMsgDlgBtn : unsigned {
    mbYes = 0x1,
    mbNo = 0x2,
    mbOK = 0x4,
    mbCancel = 0x8,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
    mbAll = 0x80,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400,
    mbClose = 0x800,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

enum class TModalResult {
    mrNone,
    mrOk,
    mrCancel,
    mrAbort,
    mrRetry,
    mrIgnore,
    mrYes,
    mrNo,
    mrClose,
    mrHelp,
    mrAll,
    mrNoToAll,
    mrYesToAll,
};

// The answer that pressing the button gives.
TModalResult ModalResultOf(TMsgDlgBtn button);

// A file or folder for the planner to pick.
struct TFileChoice {
    enum class Kind { vfcFile, vfcFolder };
    Kind kind = Kind::vfcFile;
    QString title;
    QString start;  // the folder, or the file, the dialog starts at
    QString filter; // of a file: "Text (pattern pattern)", entries joined by ";;"
};

class IDialogService {
public:
    virtual ~IDialogService() = default;

    // A message box with the given buttons; the answer is the result of the pressed button.
    virtual TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                    TMsgDlgBtn defaultButton) = 0;
    // A plain message with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // Asks for a line of text; true and the entered value when the user confirms, otherwise
    // false with the value unchanged.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    // An existing file or folder, as its full path; none when the planner cancels.
    virtual std::optional<QString> ChooseFile(const TFileChoice& choice) = 0;
    // A font, starting from `start` (its colour is kept); none when the planner cancels.
    virtual std::optional<TFontSpec> ChooseFont(const TFontSpec& start) = 0;
};

// The policy of batch and silent runs: every question is answered at once without showing
// anything (message boxes with their default button, input queries declined), and recorded
// as an information line in the log so that the run's log tells what was decided.
class TBatchDialogService final : public IDialogService {
public:
    explicit TBatchDialogService(Tviewer_log& log) : log_(log) {}

    TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                            TMsgDlgBtn defaultButton) override;
    void ShowMessage(const QString& text) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    std::optional<QString> ChooseFile(const TFileChoice& choice) override;
    std::optional<TFontSpec> ChooseFont(const TFontSpec& start) override;

private:
    Tviewer_log& log_;
};

// The process-wide dialog service: the batch policy on the process-wide log unless another
// service is set.
IDialogService& DialogService();

// Replaces the process-wide dialog service; nullptr restores the batch policy. The caller
// keeps ownership and must restore the service before the replacement is destroyed. Returns the
// service replaced (nullptr: the batch policy), to be set again afterwards.
IDialogService* SetDialogService(IDialogService* service);

// The error box with its one OK button, through the process-wide service.
void ShowErrorMessage(const QString& text);
// The warning box with its one OK button, through the process-wide service.
void ShowWarningMessage(const QString& text);
// A failure and its reason: the error box with the sentence, a blank line, "Fehlermeldung:" and
// the reason, and the same as a failure line of the log.
void ShowFailureWithReason(const QString& sentence, const QString& reason);

#pragma once
// The dialog service of a run with windows: modal QMessageBox and QInputDialog with German
// captions and button texts through the translation catalogue.

#include "foundation/dialogService.h"

class TMessageBoxDialogService final : public IDialogService {
public:
    TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                            TMsgDlgBtn defaultButton) override;
    void ShowMessage(const QString& text) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    std::optional<QString> ChooseFile(const TFileChoice& choice) override;
    std::optional<TFontSpec> ChooseFont(const TFontSpec& start) override;
};

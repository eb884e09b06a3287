#pragma once
// The generic value window: one prompt and one input (a text line, a drop-down list, or date
// and time pickers), an optional warning that changes are temporary, "OK" and "Abbrechen". The
// five entry routines of the value-dialog service show it modally and read what was entered;
// an entry that is no valid value gives the old value back after an error box.

#include "session/board/valueDialogs.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QTimeEdit;

class Tviewer_changeValue : public QDialog {
public:
    explicit Tviewer_changeValue(QWidget* parent = nullptr);

    // Caption and prompt, every input hidden; the warning panel shown or hidden, the window
    // growing or shrinking by its height.
    void PrepareDialog(const QString& caption, const QString& prompt, bool showWarning);

    QFrame* PanelWarn = nullptr;
    QLabel* LabelPrompt = nullptr;
    QLineEdit* EditValue = nullptr;
    QComboBox* ComboValue = nullptr;
    QDateEdit* DateValue = nullptr;
    QTimeEdit* TimeValue = nullptr;
};

// The value-dialog service with the window; the program binds it at start.
class TviewerValueDialogWindows final : public TviewerValueDialogs {
public:
    explicit TviewerValueDialogWindows(QWidget* parent = nullptr);
    ~TviewerValueDialogWindows() override;

    int EditIntegerValue(const QString& caption, const QString& prompt, int value,
                         bool showWarning) override;
    double EditFloatValue(const QString& caption, const QString& prompt, double value,
                          bool showWarning) override;
    int EditChoiceValue(const QString& caption, const QString& prompt, const QStringList& items,
                        int index, bool showWarning) override;
    TDateTime EditDateTimeValue(const QString& caption, const QString& prompt, TDateTime value,
                                bool showWarning) override;
    QString EditTextValue(const QString& caption, const QString& prompt, const QString& text,
                          bool showWarning) override;
    std::optional<TDateTime> SetDateTime(const QString& prompt, TDateTime proposal) override;

    Tviewer_changeValue& Window() { return *window_; }

private:
    // The window with the text line showing `text`; true when closed with OK.
    bool RunTextEntry(const QString& caption, const QString& prompt, const QString& text,
                      bool showWarning);
    // The window with the date and time pickers showing `proposal`; none on "Abbrechen".
    std::optional<TDateTime> RunDateEntry(const QString& caption, const QString& prompt,
                                          TDateTime proposal, bool showWarning);
    // Shows the error after the window closed; the value is the caller's.
    template <class V> V Finish(const TviewerEntryResult<V>& result);

    std::unique_ptr<Tviewer_changeValue> window_;
};

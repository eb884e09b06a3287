#pragma once
// The generic value window: one prompt and one input (a text line, a drop-down list, or date
// and time pickers), an optional warning that changes are temporary, "OK" and "Abbrechen". The
// five entry routines of the value-dialog service show it modally and read what was entered;
// "OK" on an entry that is no valid value shows the error and keeps the window open with the
// entry selected, so that the planner corrects it instead of typing it again.

#include "session/board/valueDialogService.h"

#include <QDialog>
#include <functional>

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

    // The message that refuses the entry on "OK", empty to accept it; none accepts every entry.
    // PrepareDialog clears it.
    std::function<QString()> entryRefusal;

    QFrame* PanelWarn = nullptr;
    QLabel* LabelPrompt = nullptr;
    QLineEdit* EditValue = nullptr;
    QComboBox* ComboValue = nullptr;
    QDateEdit* DateValue = nullptr;
    QTimeEdit* TimeValue = nullptr;

    void accept() override;

private:
    // Selects the shown entry for typing over it.
    void SelectEntry();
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
    std::optional<TDateTime> SetDateTime(const QString& prompt, TDateTime proposal,
                                         const TviewerDateCheck& check) override;

    Tviewer_changeValue& Window() { return *window_; }

private:
    // The window with the text line showing `text`; true when closed with OK, which the
    // refusal, when given, lets pass only for a text it does not refuse.
    bool RunTextEntry(const QString& caption, const QString& prompt, const QString& text,
                      bool showWarning, QString (*refusal)(const QString&) = nullptr);
    // The text line that takes only what `parse` reads; the old value on "Abbrechen".
    template <class V>
    V RunNumberEntry(const QString& caption, const QString& prompt, V value, bool showWarning,
                     std::optional<V> (*parse)(const QString&), QString (*refusal)(const QString&));
    // The window with the date and time pickers showing `proposal`; none on "Abbrechen".
    std::optional<TDateTime> RunDateEntry(const QString& caption, const QString& prompt,
                                          TDateTime proposal, bool showWarning,
                                          const TviewerDateCheck& check = {});
    // The date and time the pickers show.
    TDateTime EnteredDateTime() const;

    std::unique_ptr<Tviewer_changeValue> window_;
};

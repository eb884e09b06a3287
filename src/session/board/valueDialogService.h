#pragma once
// Asking the planner for one value: a whole number, a number, a choice from a list, a date and
// time, a text. Commands ask through the process-wide value-dialog service, so that they run
// with the windows of the program (ui/dialogs/valueDialogs.h), answer without asking in a batch
// run (the given value comes back, as after "Abbrechen"), and are tested with a scripted double.
// Every routine takes caption, prompt, the value and whether the temporary-change warning shows,
// in that order, and gives the old value back on "Abbrechen". An entry that is no valid value is
// refused with an error box while the window stays open with the entry, so nothing typed is lost.

#include "foundation/dateTime.h"
#include "foundation/text/translate.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

inline constexpr const char* valueWarningText =
    TranslateLater("Bitte beachten Sie, dass diese Werte nur temporär im vorlix viewer geändert "
                   "und nicht dauerhaft in Ihre Daten übernommen werden.");

// The message that refuses an entered date and time, empty when it is accepted.
using TviewerDateCheck = std::function<QString(TDateTime)>;

class TviewerValueDialogs {
public:
    virtual ~TviewerValueDialogs() = default;
    virtual int EditIntegerValue(const QString& caption, const QString& prompt, int value,
                                 bool showWarning) = 0;
    virtual double EditFloatValue(const QString& caption, const QString& prompt, double value,
                                  bool showWarning) = 0;
    // The index of the chosen item, -1 when none was chosen; the given index on "Abbrechen".
    virtual int EditChoiceValue(const QString& caption, const QString& prompt,
                                const QStringList& items, int index, bool showWarning) = 0;
    // A value of exactly 0 proposes the present date and time.
    virtual TDateTime EditDateTimeValue(const QString& caption, const QString& prompt,
                                        TDateTime value, bool showWarning) = 0;
    virtual QString EditTextValue(const QString& caption, const QString& prompt,
                                  const QString& text, bool showWarning) = 0;
    // "Datum festlegen": the date and time set with OK, none on "Abbrechen" (so that a caller
    // tells an unchanged OK from a cancel). A date the check refuses is never returned.
    virtual std::optional<TDateTime> SetDateTime(const QString& prompt, TDateTime proposal,
                                                 const TviewerDateCheck& check) = 0;
};

inline constexpr const char* setDateTimeCaption = TranslateLater("Datum festlegen");

// The process-wide service; without one bound every routine gives the value back unasked.
TviewerValueDialogs& ValueDialogs();
// Binds a service (nullptr: unasked answers); returns the one bound before.
TviewerValueDialogs* SetValueDialogs(TviewerValueDialogs* dialogs);

// --- Reading what the planner typed, in the German number format of the screen ---

// A whole number, blanks around it allowed; none for anything else ("1,5", "12a", "").
std::optional<int> ParseIntegerEntry(const QString& text);
// A number with "," as decimal separator (a "." is taken as one as well, never as a thousands
// separator, so that "1.5" is not read as 15); none for anything else.
std::optional<double> ParseFloatEntry(const QString& text);
// A number as the entry field shows it: "," as decimal separator, the shortest form.
QString FloatEntryText(double value);

// The error box texts of a refused entry; %s is replaced by the text typed.
QString IntegerEntryError(const QString& text);
QString FloatEntryError(const QString& text);
// The error that refuses a typed text, empty for a valid whole number / number.
QString IntegerEntryRefusal(const QString& text);
QString FloatEntryRefusal(const QString& text);
// OK: the selected index (-1 none); "Abbrechen": the given one.
int ChoiceEntryResult(bool accepted, int selected, int oldIndex);
// The index a choice window preselects: the given one inside the list, else -1.
int ChoicePreselection(int index, int count);
// The date and time a date-time window proposes: now for a value of exactly 0.
TDateTime DateTimeProposal(TDateTime value, TDateTime now);

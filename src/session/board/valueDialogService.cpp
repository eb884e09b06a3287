/*
 * Provides the process-wide access to the value dialogs and the window-independent rules for what
 * is typed into them. Callers reach the bound service through ValueDialogs(), or a fallback that
 * answers at once when none is bound. Typed text passes a strict pattern first and is converted
 * only then; the refusal functions reuse the same parsers, so a text is refused exactly when it
 * would yield no value.
 */
#include "session/board/valueDialogService.h"

#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Answers without asking: the value given comes back, as after "Abbrechen".
class TUnaskedValueDialogs final : public TviewerValueDialogs {
public:
    int EditIntegerValue(const QString&, const QString&, int value, bool) override { return value; }
    double EditFloatValue(const QString&, const QString&, double value, bool) override {
        return value;
    }
    int EditChoiceValue(const QString&, const QString&, const QStringList&, int index,
                        bool) override {
        return index;
    }
    TDateTime EditDateTimeValue(const QString&, const QString&, TDateTime value, bool) override {
        return value;
    }
    QString EditTextValue(const QString&, const QString&, const QString& text, bool) override {
        return text;
    }
    std::optional<TDateTime> SetDateTime(const QString&, TDateTime,
                                         const TviewerDateCheck&) override {
        // None rather than the proposal, so the caller sees a cancel and not a confirmed date.
        return std::nullopt;
    }
};

// Not owned: whoever binds a service must unbind it before destroying it.
TviewerValueDialogs* boundDialogs = nullptr;

QString WithText(const char* message, const QString& text) {
    // The marker is replaced after translation, since the message id contains it. The typed text
    // is inserted literally, so a "%s" within it stays as it is.
    return Translate(QString::fromUtf8(message)).replace(QStringLiteral("%s"), text);
}

} // namespace

TviewerValueDialogs& ValueDialogs() {
    static TUnaskedValueDialogs unasked;
    return boundDialogs ? *boundDialogs : unasked;
}

TviewerValueDialogs* SetValueDialogs(TviewerValueDialogs* dialogs) {
    // Returning the previous binding lets a caller restore it after a temporary one.
    return std::exchange(boundDialogs, dialogs);
}

std::optional<int> ParseIntegerEntry(const QString& text) {
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!wholeNumber.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // The pattern sets no limit on digits, so toInt still decides the range: "3000000000" matches
    // but does not fit an int and gives none.
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> ParseFloatEntry(const QString& text) {
    // At most one separator is allowed: "1,5", "1.5" and ",5" match, while "1.234,5" is refused
    // instead of being guessed at.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    QString plain = text.trimmed();
    // The C locale expects a point as decimal separator, so "1,234" becomes 1.234 whatever the
    // system's locale is.
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString FloatEntryText(double value) {
    return FloatToGeneralText(value, u',');
}

QString IntegerEntryError(const QString& text) {
    return WithText(
        TranslateLater("%s ist keine gültige Eingabe. Bitte geben Sie eine ganze Zahl ein."), text);
}

QString FloatEntryError(const QString& text) {
    return WithText(TranslateLater("%s ist keine gültige Eingabe. Bitte geben Sie eine Zahl ein."),
                    text);
}

QString IntegerEntryRefusal(const QString& text) {
    return ParseIntegerEntry(text) ? QString() : IntegerEntryError(text);
}

QString FloatEntryRefusal(const QString& text) {
    return ParseFloatEntry(text) ? QString() : FloatEntryError(text);
}

int ChoiceEntryResult(bool accepted, int selected, int oldIndex) {
    // An accepted -1 is passed on as "none chosen"; it does not fall back to the old index.
    return accepted ? selected : oldIndex;
}

int ChoicePreselection(int index, int count) {
    // With three items, index 2 is kept and index 3 gives -1.
    return index >= 0 && index < count ? index : -1;
}

TDateTime DateTimeProposal(TDateTime value, TDateTime now) {
    return value == 0 ? now : value;
}

/*
 * Converts between the capacity typed as taken and the row's Diff, which has the opposite sign:
 * "2,5" is stored as -2.5 and shown in the field as 2,5 again.
 */
#include "session/board/redistribution.h"

#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "session/board/valueDialogService.h"

TviewerRedistributionEntry ReadRedistributionEntry(const QString& text) {
    if (text.trimmed().isEmpty())
        return {true, 0, {}};
    // Zero is handled apart because negating it would give -0.
    if (const std::optional<double> taken = ParseFloatEntry(text))
        return {true, *taken == 0 ? 0 : -*taken, {}};
    return {false, 0, Translate(TranslateLater("Bitte geben Sie gültige Zahlen ein."))};
}

QString RedistributionFieldText(double diff) {
    return diff == 0 ? QString() : FloatEntryText(-diff);
}

// Unlike the field, this keeps Diff's own sign.
QString RedistributionChangeText(double diff, int decimals) {
    return diff == 0 ? QString() : FixedText(diff, decimals, DisplayFormatSettings());
}

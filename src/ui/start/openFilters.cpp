/*
 * Holds the table of open filters and picks the one the dialog starts with. The name of the
 * current plan's file is tried against the masks first; only when none fits, or there is no name,
 * does the setting decide. All functions speak of a filter by its index in the table, so its order
 * is part of the contract.
 */
#include "ui/start/openFilters.h"

#include "foundation/text/translate.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {
// The first filter that fits a name wins, and the presets are fixed indices. A new entry before
// the sixth would shift what the presets point to.
constexpr TviewerOpenFilter openFilters[] = {
    {"Leitstand-Datei", "leitstand*.*.txt", TviewerImportType::vitLeitstand, 0},
    {"Standard-Schnittstelle 3.x",
     "AGDATEN.??????????????.DIS AGDATEN.??????????????????????.DIS AGDATEN.??????????????",
     TviewerImportType::vitStandard30, 0},
    {"Standard-Schnittstelle 3.x (Simulationsdaten)",
     "AGOUT.??????????????????????.SIM AGOUT.??????????????.SIM", TviewerImportType::vitStandard30,
     0},
    {"Standard-Schnittstelle 3.x (manuell geänderte Daten)",
     "AGOUT.??????????????????????.?.MAN AGOUT.??????????????.?.MAN",
     TviewerImportType::vitStandard30, 0},
    {"Standard-Schnittstelle 3.x (Rückmelde-Daten)", "AGDATEN.??????????????????????.RM.DIS",
     TviewerImportType::vitStandard30, 0},
    {"Standard-Schnittstelle AP", "AFLDATEN.??????????????????????",
     TviewerImportType::vitStandard30, 0},
    {"Dynamics NAV-Export", "Operations.*.esd", TviewerImportType::vitNavision, 2},
    {"abas-Export", "AFLDATEN.*.abasexport", TviewerImportType::vitStandard30, 2},
};

// The preset of `StandardImport`: 0 the first filter, 1 the second, 2 the sixth, any other
// value n filter n + 1.
int PresetOpenFilter(int standardImport) {
    switch (standardImport) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 5;
    default:
        // With eight filters the index stays within 0 to 7: 3 gives 3, 9 gives 7 and -1 gives 0.
        return std::clamp(standardImport, 0, int(std::size(openFilters)) - 1);
    }
}

bool Shows(const TviewerOpenFilter& filter, const QString& fileName) {
    const QStringList masks = QString::fromLatin1(filter.masks).split(u' ');
    return std::any_of(masks.cbegin(), masks.cend(), [&fileName](const QString& mask) {
        // The expression is anchored and case-sensitive, so a mask must cover the whole name:
        // "Operations.*.esd" fits "Operations.a.esd" but not "Operations.a.esd.bak".
        return QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask))
            .match(fileName)
            .hasMatch();
    });
}
} // namespace

std::span<const TviewerOpenFilter> OpenFilters() {
    return openFilters;
}

QStringList OpenFilterTexts() {
    // The texts keep the table's order, so an index from StartOpenFilter also fits this list.
    QStringList texts;
    for (const TviewerOpenFilter& filter : openFilters)
        texts << QStringLiteral("%1 (%2)").arg(Translate(QString::fromUtf8(filter.caption)),
                                               QString::fromLatin1(filter.masks));
    return texts;
}

int StartOpenFilter(const QString& currentPlanFile, int standardImport) {
    // Masks describe bare file names, so the folder is cut off first. An empty path yields an
    // empty name and goes to the preset.
    const QString name = QFileInfo(currentPlanFile).fileName();
    if (!name.isEmpty())
        for (int index = 0; index < int(std::size(openFilters)); ++index)
            if (Shows(openFilters[index], name))
                return index;
    return PresetOpenFilter(standardImport);
}

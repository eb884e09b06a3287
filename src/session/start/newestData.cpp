/*
 * Picks one file name from a folder by date: a base data file first, then, where the caller allows
 * it, a result file that is strictly newer. Without a base file the results are not looked at,
 * since there is nothing to compare them with.
 */
#include "session/start/newestData.h"

#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"

namespace {
struct TNewestFile {
    TDateTime date = 0;
    QString name;
};

TNewestFile Newest(const QString& folder, const QString& mask) {
    TNewestFile file;
    FindNewestFile(folder, mask, file.date, file.name, true);
    return file;
}
} // namespace

QString NewestDataFile(const QString& folder, const TConfig& config, bool lastSim, bool lastMan) {
    TNewestFile base = Newest(folder, config.Std30AFLDatenFile + u'*');
    if (base.name.isEmpty())
        base = Newest(folder, config.Std30AGdatenFile + QStringLiteral("*.DIS"));
    if (base.name.isEmpty())
        return QString();

    const QString resultName = config.exportAG->filename;
    const TNewestFile simulated = Newest(folder, resultName + QStringLiteral("*.SIM"));
    const TNewestFile manual = Newest(folder, resultName + QStringLiteral("*.MAN"));
    TNewestFile chosen = base;
    if (lastSim && !simulated.name.isEmpty() && simulated.date > base.date)
        chosen = simulated;
    // With base 10:00 and simulation 11:00, a manual result of 12:00 wins; one of 10:30 loses,
    // even when lastSim is off and the base file is kept.
    if (lastMan && !manual.name.isEmpty() && manual.date > base.date &&
        manual.date > simulated.date)
        chosen = manual;
    return WithTrailingBackslash(folder) + chosen.name;
}

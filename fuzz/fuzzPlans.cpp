// The plans of the fuzz targets: see fuzzPlans.h.

#include "fuzzPlans.h"

#include "data/data.h"
#include "exchange/import/leitstand/leitstandImport.h"
#include "foundation/helpFunctions.h"
#include "sim/sim.h"

namespace {

// The sample plan's time stamp (the small plan's too), also the day a plan without one is
// simulated from.
const QString sampleTimestamp = QStringLiteral("20250303060000");
// Part of each file name built below, so it must match the copied set and the names targets write
// themselves, such as AGFDATEN.20240311061500.2.
const QString leitstandTimestamp = QStringLiteral("20240311061500");

} // namespace

void SimulatePlan(TviewerData& data) {
    TviewerSim sim(data);
    const TDateTime stamp = TimestampToDateTime(data.dataTimestamp);
    // A stamp that converts to zero or less counts as missing; the fixed one keeps the start the
    // same on every run.
    sim.settings().simStart = stamp > 0 ? stamp : TimestampToDateTime(sampleTimestamp);
    sim.DoAll();
}

QString CopySmallPlan(const TFuzzFolder& folder) {
    folder.CopyFrom(QStringLiteral(VIEWER_FUZZ_SMALL_PLAN_FOLDER));
    return folder.FilePath(QStringLiteral("AGDATEN.") + sampleTimestamp);
}

QString CopyLeitstandSet(const TFuzzFolder& folder) {
    // Overwrites files of the same name, so a target writes its own input after this call.
    folder.CopyFrom(QStringLiteral(VIEWER_LEITSTAND_SET_FOLDER));
    return folder.FilePath(QStringLiteral("leitstand.%1.txt").arg(leitstandTimestamp));
}

void ImportLeitstandSet(TviewerData& data, TConfig& config, const TFuzzFolder& folder) {
    const auto companion = [&](const char* base) {
        return folder.FilePath(
            QStringLiteral("%1.%2").arg(QLatin1String(base), leitstandTimestamp));
    };
    // The paths are passed on without a look at the folder: a container input may have left out
    // the main file or a companion such as RSTDATEN.20240311061500.
    TviewerLeitstandImport(data, config)
        .ImportFromFile(folder.FilePath(QStringLiteral("leitstand.%1.txt").arg(leitstandTimestamp)),
                        companion("RSTDATEN"), companion("BKDATEN"), companion("ZPDATEN"),
                        companion("RZDATEN"), companion("AUFTRBEZ"));
}

#include "session/start/newestData.h"

#include "foundation/settings/config.h"
#include "support/tempFolder.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace {
const QDateTime base = QDateTime(QDate(2025, 3, 3), QTime(6, 0));

// A file written with its modification time hours after the base time.
void WriteFileAt(const TempFolder& folder, const QString& name, int hours) {
    QFile file(folder.WriteFile(name, "x"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(base.addSecs(hours * 3600), QFileDevice::FileModificationTime));
}
} // namespace

// Base data at hour 2 (the older one at 1), a simulation result at 3, a manual result at 4 that
// is older than a newer simulation result at 5 in the second folder, and ".C." companions that
// are newest of all and never chosen.
TEST(NewestData, ChoosesBaseSimulationOrManualResultByAgeAndSwitches) {
    TConfig config;
    TempFolder folder;
    WriteFileAt(folder, "AGDATEN.20250303010000.DIS", 1);
    WriteFileAt(folder, "AGDATEN.20250303020000.DIS", 2);
    WriteFileAt(folder, "AGDATEN.C.20250303090000.DIS", 9);
    WriteFileAt(folder, "AGOUT.20250303030000.1.SIM", 3);
    WriteFileAt(folder, "AGOUT.C.20250303090000.1.SIM", 9);
    WriteFileAt(folder, "AGOUT.20250303040000.1.MAN", 4);
    const QString dir = folder.Path();
    EXPECT_EQ(NewestDataFile(dir, config, false, false), dir + "/AGDATEN.20250303020000.DIS");
    EXPECT_EQ(NewestDataFile(dir, config, true, false), dir + "/AGOUT.20250303030000.1.SIM");
    EXPECT_EQ(NewestDataFile(dir, config, false, true), dir + "/AGOUT.20250303040000.1.MAN");
    EXPECT_EQ(NewestDataFile(dir, config, true, true), dir + "/AGOUT.20250303040000.1.MAN");

    WriteFileAt(folder, "AGOUT.20250303050000.1.SIM", 5);
    EXPECT_EQ(NewestDataFile(dir, config, false, true), dir + "/AGDATEN.20250303020000.DIS")
        << "a manual result older than the newest simulation result is not taken";
    EXPECT_EQ(NewestDataFile(dir, config, true, true), dir + "/AGOUT.20250303050000.1.SIM");

    // The AFLDATEN form of the interface is preferred even when older.
    WriteFileAt(folder, "AFLDATEN.20250303000000", 0);
    EXPECT_EQ(NewestDataFile(dir, config, false, false), dir + "/AFLDATEN.20250303000000");
}

TEST(NewestData, ResultsAloneAreNoData) {
    TConfig config;
    TempFolder folder;
    WriteFileAt(folder, "AGOUT.20250303030000.1.SIM", 3);
    WriteFileAt(folder, "AGDATEN.C.20250303090000.DIS", 9);
    EXPECT_EQ(NewestDataFile(folder.Path(), config, true, true), QString());
    EXPECT_EQ(NewestDataFile(folder.FilePath("missing"), config, true, true), QString());
}

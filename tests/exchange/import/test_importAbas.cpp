/*
 * Checks the text form of debug lines and the behaviour of the in-memory reader. The reader test
 * walks through one session in order: tables, a failure and a cancel limit are set first, then
 * kinds are opened and read until the limit stops it. Later expectations depend on the records
 * consumed earlier.
 */
#include "exchange/import/importAbas.h"
#include "foundation/settings/config.h"
#include "support/exchange/memoryImportReader.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerImportQuery;

// An empty field list still appends a line, an empty one.
TEST(ImportAbasDebugLine, EveryFieldIsFollowedBySeparator) {
    QStringList list{"first"};
    TviewerImportAbas::AddDebugLine({"a", "b"}, list);
    TviewerImportAbas::AddDebugLine({}, list);
    EXPECT_EQ(list, (QStringList{"first", "a#b#", ""}));
}

// The in-memory reader that the import tests use keeps the reader contract.
TEST(MemoryImportReader, DeliversTablesFailsKindsAndCancelsAfterRecords) {
    TConfig config;
    MemoryImportReader reader{config};
    reader.SetTable(viqMachines, {{"M1", "Säge"}, {"M2", "Fräse"}});
    reader.SetTable(viqOrders, {{"A1"}, {"A2"}}, {"ID"});
    reader.SetFailure(viqItems, "kaputt");
    reader.CancelAfter(3);
    EXPECT_TRUE(reader.InitImport(false, QString(), "20240311061500"));

    EXPECT_FALSE(reader.WantImport(viqCustomers));
    EXPECT_FALSE(reader.OpenImport(viqItems));
    EXPECT_EQ(reader.LastError(), "kaputt");
    ASSERT_TRUE(reader.OpenImport(viqMachines));
    EXPECT_TRUE(reader.LastError().isEmpty());
    // Without given headlines, the reader supplies one empty headline per column.
    EXPECT_EQ(reader.Headlines, QStringList({"", ""}));
    ASSERT_TRUE(reader.GetNextLine());
    EXPECT_EQ(reader.Fields, QStringList({"M1", "Säge"}));
    ASSERT_TRUE(reader.GetNextLine());
    EXPECT_FALSE(reader.GetNextLine());
    reader.CloseImport();

    ASSERT_TRUE(reader.OpenImport(viqOrders));
    EXPECT_EQ(reader.Headlines, QStringList({"ID"}));
    EXPECT_TRUE(reader.GetNextLine());
    // Two machines and A1 use up the limit of three, so A2 is withheld.
    EXPECT_FALSE(reader.GetNextLine()) << "cancelled after three records in all";
    EXPECT_TRUE(reader.isCancelled());
    EXPECT_FALSE(reader.WantImport(viqMachines));
    // A failed opening counts as opened; merely asking WantImport does not.
    EXPECT_EQ(reader.OpenedKinds(), QList<TviewerImportQuery>({viqItems, viqMachines, viqOrders}));
}

} // namespace

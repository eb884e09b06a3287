// The operation file with setup sub-operations and material, in both text forms.
#include "exchange/export/exportOperations.h"
#include "exportFixture.h"
#include "support/fixedClock.h"

#include <gtest/gtest.h>

namespace {

// The plan covers the cases that shape the operation file: A1-10 on a machine, A1-20 without one
// but with two setup sub-operations, and A2-10, which must not appear. Tests either write the
// whole file through Export and compare its lines, or pass a single operation to
// ExportInfosToStrList and look at the lines in memory.
class OperationFile : public ::testing::Test, protected ExportFixture {
protected:
    OperationFile() {
        // The order of these columns is the order of the fields in a table line and of the SFV
        // records in the batch form. Tests that need fewer columns replace the list.
        SetColumns(*Config().exportAG,
                   {"columnProperty:vepOrderOriginalID;headline:auftrag",
                    "columnProperty:vepAGoriginalID;headline:id",
                    "columnProperty:vepResOriginalID;headline:masch",
                    "columnProperty:vepAGstartTime;headline:start",
                    "columnProperty:vepAGstopTime;headline:ende",
                    "columnProperty:vepAGtr;durationMode:vedmSeond;headline:tr"});
        TPlanBuilder& build = plan.build;
        TviewerDataAuftrag& a1 = build.Order(QStringLiteral("A1"));
        TviewerDataAG& milling =
            build.Operation(QStringLiteral("A1-10"), a1, {&build.Resource(QStringLiteral("M1"))});
        // No sub-operations here, so the file shows start 08:00 and setup 1800 unchanged.
        Times(milling, MondayAt(8), MondayAt(10), 1800);
        // Without a machine resource (and without the key it was imported with): its setup
        // sub-operations are laid in plain time, and the resource column stays empty.
        TviewerDataAG& welding = build.Operation(QStringLiteral("A1-20"), a1, {});
        // Of these 3600 seconds of setup the sub-operations below take 900 + 1800 = 2700. The
        // operation itself keeps 900 and starts 45 minutes later, at 12:45.
        Times(welding, MondayAt(12), MondayAt(14), 3600);
        // The order of adding matters: the last one added is laid first, so S2 runs from 12:00 to
        // 12:30 and S1 from 12:30 to 12:45.
        AddSetupSub(welding, QStringLiteral("S1"), 900);
        AddSetupSub(welding, QStringLiteral("S2"), 1800);
        // An order none of whose operations may be written back.
        TviewerDataAuftrag& a2 = build.Order(QStringLiteral("A2"));
        build.Operation(QStringLiteral("A2-10"), a2, {}).userRights = TviewerUserRights::vurNone;
    }

    // Durations are held as fractions of a day: 1800 seconds become 1/48. The file turns them back
    // into seconds.
    static void Times(TviewerDataAG& operation, TDateTime start, TDateTime end, int setupSeconds) {
        operation.StartIst = start;
        operation.resultEndTime = end;
        operation.t_r = setupSeconds / SecsPerDay;
    }

    // A sub-operation gets a duration but no start; the export derives its times from the
    // operation's start and the place in the list.
    static void AddSetupSub(TviewerDataAG& operation, const QString& key, int seconds) {
        auto sub = std::make_unique<TviewerDataSetupSubAG>();
        sub->originalID = key;
        sub->Dauer = seconds / SecsPerDay;
        sub->owner = &operation;
        // The list takes over ownership and leaves sub empty, so every field has to be set before
        // this line.
        operation.EditSetupData().setupSubAGlist.Add(std::move(sub));
    }

    // Each call builds a new context from the plan and settings as they are now, so tests change
    // both before calling it.
    QStringList Export(bool includeItems = false) {
        TviewerExportContext context(plan.data, Config(), false);
        TviewerOperationExport(context, *Config().exportAG, includeItems)
            .ExportAgOut(folder.FilePath(QStringLiteral("AGOUT")));
        return Lines(QStringLiteral("AGOUT"));
    }
};

TEST_F(OperationFile, TableLinesWithSetupSubOperationsLastFirstFromTheOperationsStart) {
    // Sub-operations follow their operation under the same order key. The field between the two
    // separators after A1-20, S2 and S1 is the missing machine. A2-10 has no line because of its
    // user rights.
    EXPECT_EQ(Joined(Export()), Joined({
                                    "A1#A1-10#M1#20250303080000#20250303100000#1800##",
                                    // starts after its 45 minutes of sub-operations; 15 setup left
                                    "A1#A1-20##20250303124500#20250303140000#900##",
                                    "A1#S2##20250303120000#20250303123000#1800##",
                                    "A1#S1##20250303123000#20250303124500#900##",
                                }));
}

TEST_F(OperationFile, BatchRecordsSkipEmptyValuesAndSetFixToZero) {
    Config().exportTextFormat = TviewerExportTextFormat::vetEDP;
    // One EDI and one COM record enclose the whole order, with the key of its first operation in
    // the EDI record. A1-20 has no masch record because its machine is empty. The fix record
    // closes each operation but is not written for the setup sub-operations S2 and S1. A2 has
    // nothing to write and so gets no batch at all.
    EXPECT_EQ(Joined(Export()), Joined({
                                    "EDI|1|UPDATE||REF|A1-10|",
                                    "SFV|1|A1-10|auftrag|A1|",
                                    "SFV|1|A1-10|id|A1-10|",
                                    "SFV|1|A1-10|masch|M1|",
                                    "SFV|1|A1-10|start|20250303080000|",
                                    "SFV|1|A1-10|ende|20250303100000|",
                                    "SFV|1|A1-10|tr|1800|",
                                    "SFV|1|A1-10|fix|0|",
                                    "SFV|1|A1-20|auftrag|A1|",
                                    "SFV|1|A1-20|id|A1-20|",
                                    "SFV|1|A1-20|start|20250303124500|",
                                    "SFV|1|A1-20|ende|20250303140000|",
                                    "SFV|1|A1-20|tr|900|",
                                    "SFV|1|A1-20|fix|0|",
                                    "SFV|1|S2|auftrag|A1|",
                                    "SFV|1|S2|id|S2|",
                                    "SFV|1|S2|start|20250303120000|",
                                    "SFV|1|S2|ende|20250303123000|",
                                    "SFV|1|S2|tr|1800|",
                                    "SFV|1|S1|auftrag|A1|",
                                    "SFV|1|S1|id|S1|",
                                    "SFV|1|S1|start|20250303123000|",
                                    "SFV|1|S1|ende|20250303124500|",
                                    "SFV|1|S1|tr|900|",
                                    "COM|1|",
                                }));
}

TEST_F(OperationFile, MaterialFollowsItsOperationAndTheProcessesWithoutOperationsFollowLast) {
    // Material records use these columns, not those of the operation file. The order name is empty
    // in this plan, so no name record is expected below.
    SetColumns(*Config().exportItems, {"columnProperty:vepAGoriginalID;headline:id",
                                       "columnProperty:vepOrderOriginalID;headline:auftrag",
                                       "columnProperty:vepOrderName;headline:name"});
    TviewerDataAG& milling = *plan.data.Arbeitsgaenge->GetItemByOrigID(QStringLiteral("A1-10"));
    milling.CreateRequirementObject(nullptr, 2, QStringLiteral("B1"), {}, {});
    milling.CreateRequirementObject(nullptr, 2, QString(), {}, {}); // no key: not written back
    // This order has material but no operation after which it could be written.
    TviewerDataAuftrag& empty = plan.build.Order(QStringLiteral("A3"));
    empty.CreateRequirementObject(nullptr, 1, QStringLiteral("B3"), {}, {});

    Config().exportTextFormat = TviewerExportTextFormat::vetEDP;
    const QStringList lines = Export(/*includeItems=*/true);
    // Three records are taken after the last one of A1-10: two for B1 and then the first of A1-20,
    // which proves that the material without a key left nothing in between. Were the fix record
    // missing, indexOf would give -1 and the slice would start at the EDI record and fail the
    // comparison.
    const QStringList tail = lines.mid(lines.indexOf(QStringLiteral("SFV|1|A1-10|fix|0|")) + 1, 3);
    EXPECT_EQ(Joined(tail),
              Joined({"SFV|1|B1|id|B1|", "SFV|1|B1|auftrag|A1|", "SFV|1|A1-20|auftrag|A1|"}));
    // B3 gets a batch of its own at the end of the file, opened with the key of the material, as
    // there is no operation to name.
    EXPECT_EQ(
        Joined(lines.mid(lines.size() - 4)),
        Joined({"EDI|1|UPDATE||REF|B3|", "SFV|1|B3|id|B3|", "SFV|1|B3|auftrag|A3|", "COM|1|"}));
}

TEST_F(OperationFile, FreeTextIsCutAt2500CharactersAndTheCallerIsTold) {
    Config().exportUseFreeAGtext = true;
    SetColumns(*Config().exportFreeAG, {"columnProperty:vepAGname;headline:n"});
    SetColumns(*Config().exportAG, {"columnProperty:vepAGoriginalID;headline:id"});
    TviewerDataAG& milling = *plan.data.Arbeitsgaenge->GetItemByOrigID(QStringLiteral("A1-10"));
    // The longest text that fits, and one character more.
    for (const qsizetype length : {2500, 2501}) {
        milling.name = QString(length - 2, u'x'); // "n=" and the name
        // A new context for each length, so the flag of one pass cannot reach the next.
        TviewerExportContext context(plan.data, Config(), false);
        TviewerExportLines lines(context, QStringLiteral("#"));
        TviewerOperationExport(context, *Config().exportAG, false)
            .ExportInfosToStrList(milling, lines);
        // Both lengths give the same line size: 6 characters for the key and its separator, 2500
        // of text and 1 closing separator, 2507 in all. The text of 2501 has lost its last
        // character.
        EXPECT_EQ(lines.Lines().value(0).size(), qsizetype(QStringLiteral("A1-10#").size() + 2501));
        // A text of exactly 2500 characters is not reported, as nothing was cut.
        EXPECT_EQ(context.FreeAGtooLong, length > 2500) << length;
    }
}

TEST_F(OperationFile, EmptyFreeTextColumnFromInterfaceVersion321) {
    SetColumns(*Config().exportAG, {"columnProperty:vepAGoriginalID;headline:id"});
    const TviewerDataAG& milling =
        *plan.data.Arbeitsgaenge->GetItemByOrigID(QStringLiteral("A1-10"));
    struct Case {
        int major;
        int minor;
        const char* line;
    };
    // The major version decides before the minor one: 4.0 has the column although 0 is below 21,
    // and 2.99 lacks it although 99 is above 21.
    for (const Case& c : {Case{3, 20, "A1-10#"}, Case{3, 21, "A1-10##"}, Case{4, 0, "A1-10##"},
                          Case{2, 99, "A1-10#"}}) {
        // The version is set before the context and the export are created, and both are new for
        // each case.
        plan.data.versionMajor = c.major;
        plan.data.versionMinor = c.minor;
        TviewerExportContext context(plan.data, Config(), false);
        TviewerExportLines lines(context, QStringLiteral("#"));
        TviewerOperationExport(context, *Config().exportAG, false)
            .ExportInfosToStrList(milling, lines);
        EXPECT_EQ(Joined(lines.Lines()), c.line) << c.major << c.minor;
    }
}

// The records that tell a work order's ERP side that an operation is first planned for today,
// and clear that mark when it has moved far ahead.
TEST_F(OperationFile, FirstTimePlannedTodayRecordsOfWorkOrders) {
    // Makes Monday 3 March 2025 today for the whole test, so the expected stamps and the count of
    // working days are fixed.
    FixedClock clock(MondayAt(7));
    Config().exportTextFormat = TviewerExportTextFormat::vetEDP;
    Config().exportAGFirstTimeToday = true;
    Config().exportAGFirstTimeTodayFieldname = QStringLiteral("heute");
    Config().exportAGFirstTimeTodayNoPred = true;
    Config().exportAGFirstTimeTodayNoPredFieldname = QStringLiteral("heutevg");
    // With no columns, an operation yields only the records for the marks and the closing fix
    // record.
    SetColumns(*Config().exportAG, {});
    TviewerDataAG& milling = *plan.data.Arbeitsgaenge->GetItemByOrigID(QStringLiteral("A1-10"));
    TviewerDataAG& welding = *plan.data.Arbeitsgaenge->GetItemByOrigID(QStringLiteral("A1-20"));
    // Makes milling the first operation and gives welding a predecessor, on which the heutevg
    // records depend.
    plan.build.Chain(milling, welding);
    // Runs after the chaining, so that the order's first and last operation are found with the
    // link in place.
    milling.Auftrag()->SetFirstLastAGs();
    // Without sub-operations the start set by a case is the start the export works with, and the
    // records belong to the operation alone.
    milling.EditSetupData().setupSubAGlist.Clear();
    welding.EditSetupData().setupSubAGlist.Clear();

    // A firstToday or firstNoPred of 0 means not marked yet; the cases use 1 as some earlier date,
    // since only being set matters here.
    struct Case {
        const char* what;
        bool workOrder;
        TviewerDataAG* operation;
        TDateTime start;
        TDateTime firstToday;
        TDateTime firstNoPred;
        QStringList records;
    };
    // Ten working days from Monday 3 March reach Monday 17 March.
    const TDateTime later = MondayAt(9) + 14;
    // The value is today at midnight, not the 09:00 start of the operation. Both field names come
    // from the settings above.
    const QStringList stamp{"SFV|1|A1-10|heute|20250303000000|",
                            "SFV|1|A1-10|heutevg|20250303000000|"};
    // An empty value clears a mark, so these records are written although empty column values are
    // skipped. Ten working days ahead clears both marks; later - 3 is Friday 14 March, nine
    // working days ahead, and leaves them. Welding has a predecessor: unmarked it gets only heute,
    // and when marked it loses heutevg but keeps heute, as it is still planned for today.
    const Case cases[] = {
        {"first today, first operation", true, &milling, MondayAt(9), 0, 0, stamp},
        {"no work order", false, &milling, MondayAt(9), 0, 0, {}},
        {"marked before, still today", true, &milling, MondayAt(9), 1, 1, {}},
        {"marked, now ten working days ahead",
         true,
         &milling,
         later,
         1,
         1,
         {"SFV|1|A1-10|heute||", "SFV|1|A1-10|heutevg||"}},
        {"marked, nine working days ahead", true, &milling, later - 3, 1, 1, {}},
        {"successor today",
         true,
         &welding,
         MondayAt(9),
         0,
         0,
         {"SFV|1|A1-20|heute|20250303000000|"}},
        {"marked successor", true, &welding, MondayAt(9), 1, 1, {"SFV|1|A1-20|heutevg||"}},
    };
    // The cases share two operations and one order, so each sets the work order flag, the start
    // and both marks again and does not depend on the case before.
    for (const Case& c : cases) {
        milling.Auftrag()->istBA = c.workOrder;
        c.operation->StartIst = c.start;
        c.operation->SetSeldom(&TviewerDataAGSeldom::FirstTimePlannedToday, c.firstToday);
        c.operation->SetSeldom(&TviewerDataAGSeldom::FirstTimeTodayNoPred, c.firstNoPred);
        TviewerExportContext context(plan.data, Config(), false);
        TviewerExportLines lines(context, QStringLiteral("#"));
        TviewerOperationExport(context, *Config().exportAG, false)
            .ExportInfosToStrList(*c.operation, lines);
        QStringList records = lines.Lines();
        // The fix record comes last in every case, even where no mark record is expected; without
        // it such a case compares with an empty list.
        records.removeLast(); // "fix"
        EXPECT_EQ(Joined(records), Joined(c.records)) << c.what;
    }
}

// Two orders whose first operations are coupled: the coupled operation stands in both orders,
// and each order writes its own member with the coupled operation's times.
TEST(OperationFileCoupling, EachOrderWritesItsMemberUnderItsKey) {
    // Uses its own fixture object, so the plan holds only the two coupled orders and not A1 and
    // A2.
    ExportFixture fixture;
    TConfig& config = fixture.Config();
    ExportFixture::SetColumns(*config.exportAG, {"columnProperty:vepAGoriginalID;headline:id",
                                                 "columnProperty:vepAGstartTime;headline:start"});
    TPlanBuilder& build = fixture.plan.build;
    TviewerDataAuftrag& c1 = build.Order(QStringLiteral("C1"));
    TviewerDataAuftrag& c2 = build.Order(QStringLiteral("C2"));
    for (TviewerDataAG* member : {&build.Operation(QStringLiteral("c1"), c1, {}),
                                  &build.Operation(QStringLiteral("c2"), c2, {})}) {
        // The same coupling number joins the two members, and both name c1 as the main operation.
        member->EditSeldom().Kupplungsnr = QStringLiteral("K");
        member->EditSeldom().mainAGID = QStringLiteral("c1");
    }
    // Has to run after both members carry their coupling data, since it forms the coupled
    // operation from them.
    fixture.plan.data.Arbeitsgaenge->SetKuppelAGs(TviewerCoupleOperationTimeMode::vcmMaxTimes);
    TviewerDataAG& coupled = *c1.AGs().first();
    // The first operation of C1 must now be the coupled one; otherwise the start below would be
    // set on a plain member and the later comparison would mislead.
    ASSERT_TRUE(coupled.istKuppelAG);
    // Only the coupled operation gets this start. The members are given none, so 09:00 in the
    // records of both c1 and c2 must come from it.
    coupled.StartIst = MondayAt(9);

    config.exportTextFormat = TviewerExportTextFormat::vetEDP;
    // Leaves out the fix records, so each batch holds just the two columns.
    config.exportEDPsetFix0AFL = false;
    TviewerExportContext context(fixture.plan.data, config, false);
    TviewerOperationExport(context, *config.exportAG, false)
        .ExportAgOut(fixture.folder.FilePath(QStringLiteral("AGOUT")));
    // Each order has its own batch with the key of its own member: c2 is written as c2, although
    // c1 is the main operation.
    EXPECT_EQ(Joined(fixture.Lines(QStringLiteral("AGOUT"))),
              Joined({"EDI|1|UPDATE||REF|c1|", "SFV|1|c1|id|c1|", "SFV|1|c1|start|20250303090000|",
                      "COM|1|", "EDI|1|UPDATE||REF|c2|", "SFV|1|c2|id|c2|",
                      "SFV|1|c2|start|20250303090000|", "COM|1|"}));
}

} // namespace

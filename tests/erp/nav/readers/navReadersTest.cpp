// The NAV key scheme and the row readers, each fed rows held in memory.
#include "data/base/dataNavKey.h"
#include "data/calendar/dataCalendar.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "data/resource/dataResource.h"
#include "erp/nav/import/navMasterData.h"
#include "erp/nav/navRows.h"
#include "erp/nav/readers/navOperationReader.h"
#include "erp/nav/readers/navOrderReader.h"
#include "erp/nav/readers/navResourceReader.h"
#include "foundation/colors.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

using F = TSqlFieldType;
constexpr double minute = 1.0 / 1440;

TEST(NavKeys, AreJoinedWithTheCompanySuffixAndSplitAtEverySeparator) {
    struct Case {
        QStringList parts;
        bool multiCompany;
        int company;
        QString key;
        // An empty list leaves the split check out for that case; the joined key is compared in
        // each of them.
        QStringList split;
    } cases[] = {
        {{"3", "FA-1", "10000", "R-1", "10"}, false, 0, "3__FA-1__10000__R-1__10", {}},
        {{"3", "FA-1", "10000", "R-1", "10"}, true, 2, "3__FA-1__10000__R-1__10__2", {}},
        {{"1", "M-110"}, true, 0, "1__M-110__0", {"1", "M-110", "0"}},
        // A NAV number holding the separator cannot be told apart when the key is split.
        {{"0", "A__B"}, false, 0, "0__A__B", {"0", "A", "B"}},
        {{"0", ""}, false, 0, "0__", {"0", ""}},
    };
    for (const Case& c : cases) {
        // The suffix is empty for a plan of one company and otherwise the separator with the
        // company index: company 2 gives "__2", so the key of the second case ends in "10__2".
        const TNavKeyScheme keys{"__", NavCompanySuffix("__", c.multiCompany, c.company)};
        EXPECT_EQ(keys.Key(c.parts), c.key);
        if (!c.split.isEmpty()) {
            EXPECT_EQ(SplitNavKey(c.key, "__"), c.split) << c.key.toStdString();
        }
    }
    // Bare joins the parts and leaves the company suffix out, although this scheme carries "__1".
    // Job-structure operations are keyed in this form.
    EXPECT_EQ((TNavKeyScheme{"__", "__1"}.Bare({"JSL", "7"})), "JSL__7");
}

// --- Routing lines -------------------------------------------------------------------------

// The columns of the default routing-line statement, then the named ones a case adds.
std::vector<TSqlColumn> RoutingColumns(const QStringList& named) {
    // The position of a column counts here, not its name: the readers take the first 39 by index
    // and the ones behind them by name. The first 15 have their own types; 15 to 38 are declared
    // as strings whatever value a line puts there.
    std::vector<TSqlColumn> columns;
    const F types[] = {F::ftInteger, F::ftString,  F::ftInteger, F::ftString,  F::ftString,
                       F::ftString,  F::ftString,  F::ftInteger, F::ftString,  F::ftString,
                       F::ftDecimal, F::ftDecimal, F::ftDecimal, F::ftDecimal, F::ftDecimal};
    for (int i = 0; i < 39; ++i)
        columns.push_back({QStringLiteral("c%1").arg(i), i < 15 ? types[i] : F::ftString});
    // The named columns start at index 39, in the order given. Read appends their values to the
    // line in the same order, so that names and values stay paired.
    for (const QString& name : named)
        columns.push_back({name, F::ftString});
    return columns;
}

// A routing line of order "3__FA-1__10000" on machine centre M1: 30 minutes setup, 6 minutes a
// piece in lots of 2, started 14 Dec 2026 06:00.
std::vector<TSqlValue> RoutingLine() {
    // Columns that are not set below hold the integer 0, so a plain line has nothing booked and
    // nothing finished. A case that needs bookings overrides columns 30, 31 or 34.
    std::vector<TSqlValue> v(39, TSqlValue::Integer(0));
    // Columns 0 to 4 make up the operation's key, "3__FA-1__10000__R-1__10". The status in column
    // 0 belongs to it, and to the order's key as well.
    v[0] = TSqlValue::Integer(3);
    v[1] = TSqlValue::Text("FA-1");
    v[2] = TSqlValue::Integer(10000);
    v[3] = TSqlValue::Text("R-1");
    v[4] = TSqlValue::Text("10");
    // The following operation, which the reader keeps as nextPos unless the named column "Next
    // Operation No_" gives another.
    v[5] = TSqlValue::Text("20");
    // Kind and number of the resource together give its key: 1 and "M1" become "1__M1", the
    // machine of the fixture.
    v[7] = TSqlValue::Integer(1);
    v[8] = TSqlValue::Text("M1");
    v[9] = TSqlValue::Text("Drehen");
    // Setup 30, run time 6, and a batch size of 2 in column 14. One piece therefore takes 6 / 2 =
    // 3 minutes, and the ten pieces of the order take 30.
    v[10] = TSqlValue::Decimal("30");
    v[11] = TSqlValue::Decimal("6");
    v[14] = TSqlValue::Decimal("2");
    // Column 15 is the unit of the setup time in column 10. Unit 2 is minutes and 1 is seconds,
    // which the zero-time cases use to get setups of one or two seconds.
    for (int unit = 15; unit <= 18; ++unit)
        v[size_t(unit)] = TSqlValue::Integer(2); // minutes
    // Date and time of day come in separate columns and are added: the start becomes 14 Dec 2026
    // 06:00.
    v[23] = NavDay(2026, 12, 14);
    v[24] = NavTime(6, 0);
    v[25] = NavDay(2026, 12, 14);
    v[26] = NavTime(22, 0);
    v[27] = TSqlValue::Text("");
    v[29] = TSqlValue::Text("4");
    // The order is looked up with the line number from this column, while the operation's own key
    // takes it from column 2. Overriding column 32 alone gives a line whose order is missing but
    // whose key stays the same.
    v[32] = TSqlValue::Integer(10000);
    v[33] = TSqlValue::Text("Welle");
    v[37] = TSqlValue::Text("");
    v[38] = TSqlValue::Text("");
    return v;
}

// A plan with one order of ten pieces and one machine, against which single routing lines are
// read. Read builds the line, passes it to the reader and leaves the result in operation, where
// the test examines it, also when the reader returned false. Settings changed through config last
// until the end of the test, so later reads in a test build on the earlier ones.
class RoutingLineReader : public testing::Test {
protected:
    // The order and the machine refer to the operation once it is linked, while the fixture owns
    // it. It is taken out of the plan before the members are destroyed, so that the plan is not
    // left with pointers to a deleted operation.
    ~RoutingLineReader() override {
        if (operation)
            operation->UnlinkFromPlan();
    }
    // The lists are sorted after the keys are set, before a read has to find the order and the
    // machine by key.
    RoutingLineReader() {
        order.originalID = "3__FA-1__10000";
        order.menge = 10;
        plan.data.Auftraege->SortByOriginalID();
        machine.originalID = "1__M1";
        plan.data.Ressourcen->SortByOriginalID();
    }

    // Reads the line with the column values and named columns given into a new operation.
    bool Read(const std::map<int, TSqlValue>& values = {},
              const std::vector<std::pair<QString, TSqlValue>>& named = {},
              TNavOperationReadArgs args = {}) {
        // Starts from the standard line, replaces the columns in values and appends those in
        // named. The result is the reader's own: false for a line that is dropped.
        std::vector<TSqlValue> line = RoutingLine();
        for (const auto& [column, value] : values)
            line[size_t(column)] = value;
        QStringList names;
        for (const auto& [name, value] : named) {
            names << name;
            line.push_back(value);
        }
        OneRow row(RoutingColumns(names), line);
        // The operation of the previous read is unlinked before it is replaced. Otherwise the
        // order and the machine would still hold it after its deletion, and counts such as
        // finished.AGs().size() would include old reads.
        if (operation)
            operation->UnlinkFromPlan();
        operation = std::make_unique<TviewerDataAG>(plan.data.Arbeitsgaenge.get());
        return ReadInfosFromNavQuery(context, row.row(), *operation, args);
    }

    // Declared first because config, order, machine and context below all refer into it. They are
    // initialised in this order, and the plan is destroyed after the operation, which comes last.
    PlanFixture plan;
    TConfig& config = plan.settings.config;
    TviewerDataAuftrag& order = plan.build.Order("3__FA-1__10000");
    TviewerDataRessource& machine = plan.build.Resource("1__M1");
    // No company suffix: the keys in these tests end with their last part. The job-structure test
    // sets a suffix itself.
    TNavReadContext context{plan.data, config, {"__", ""}, 0};
    std::unique_ptr<TviewerDataAG> operation;
};

// The same line is read under three rules for what is left to do: by finished quantity, by booked
// time, and with bookings coming from the shop floor. The settings add up from one part to the
// next, so the third part still has the remainder based on time.
TEST_F(RoutingLineReader, BuildsKeysAndTakesTheRemainderByQuantityOrByTime) {
    // By quantity: 10 ordered, 4 done: 6 pieces of 6 minutes in lots of 2; setup counts as done.
    ASSERT_TRUE(Read({{34, TSqlValue::Decimal("4")}}));
    EXPECT_EQ(operation->originalID, "3__FA-1__10000__R-1__10");
    EXPECT_EQ(operation->LinkKeys().nextPos, "20");
    EXPECT_EQ(operation->Auftrag(), &order);
    EXPECT_EQ(operation->MainResource(), &machine);
    // 10 ordered less 4 finished in column 34 leaves 6 pieces; at 6 / 2 = 3 minutes a piece that
    // is 18 minutes of run time.
    EXPECT_EQ(operation->offeneMenge, 6);
    EXPECT_EQ(NavMinutes(operation->t_e), 18);
    // With pieces already finished no setup remains, but t_r_original still holds the full 30
    // minutes.
    EXPECT_EQ(operation->t_r, 0);
    EXPECT_EQ(NavMinutes(operation->t_r_original), 30);
    EXPECT_EQ(NavMinutes(operation->Einzelzeit), 3);
    EXPECT_EQ(operation->StartIst, EncodeDate(2026, 12, 14) + EncodeTime(6, 0, 0));

    // By time: the batch size is not applied; booked run and setup time are taken off.
    config.navisionRemainBaseIsTime = true;
    // Column 30 is booked run time and column 31 booked setup. The run time is 6 x 10 = 60
    // minutes, since the batch size is left out, less 12 gives 48; the setup is 30 - 10 = 20.
    ASSERT_TRUE(Read({{30, TSqlValue::Decimal("12")}, {31, TSqlValue::Decimal("10")}}));
    EXPECT_EQ(NavMinutes(operation->t_e), 6 * 10 - 12);
    EXPECT_EQ(NavMinutes(operation->t_r), 20);

    // Bookings from the shop floor give the open quantity: nothing counts as done here.
    config.BDEtype = TviewerBDEtype::bdeText;
    ASSERT_TRUE(Read({{30, TSqlValue::Decimal("12")}, {34, TSqlValue::Decimal("4")}}));
    // Both the 12 booked minutes and the 4 finished pieces are ignored, so the full 10 pieces and
    // 6 x 10 = 60 minutes stay open.
    EXPECT_EQ(operation->offeneMenge, 10);
    EXPECT_EQ(NavMinutes(operation->t_e), 60);
}

TEST_F(RoutingLineReader, ClampsNegativeRemaindersWithAWarning) {
    config.navisionRemainBaseIsTime = true;
    WarningCapture warnings;
    // 45 minutes booked against a setup of 30 leaves -15 minutes. Times are kept in days, so the
    // warning shows -15 / 1440 = -0.0104, and the operation goes on with a setup of 0.
    ASSERT_TRUE(Read({{31, TSqlValue::Decimal("45")}}));
    EXPECT_EQ(operation->t_r, 0);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                    {"3__FA-1__10000__R-1__10", "offene Rüstzeit von -0.0104"}));
}

// What happens to an operation with next to no time left, for each policy. Under vadDelete a setup
// of one second is too little and the line is dropped, while two seconds keep it. vadSetMinute
// raises the one second to a minute, vadSetProcTime leaves the setup and puts in a run time from
// the settings, and vadKeepUnchanged accepts even zero.
TEST_F(RoutingLineReader, ZeroTimePolicies) {
    struct Case {
        TviewerAGDeleteType policy;
        int setupSeconds;
        bool stays;
        double t_r; // minutes
        double t_e;
    } cases[] = {
        {TviewerAGDeleteType::vadDelete, 1, false, 1.0 / 60, 0},
        {TviewerAGDeleteType::vadDelete, 2, true, 2.0 / 60, 0},
        {TviewerAGDeleteType::vadSetMinute, 1, true, 1, 0},
        {TviewerAGDeleteType::vadSetProcTime, 1, true, 1.0 / 60, 10},
        {TviewerAGDeleteType::vadKeepUnchanged, 0, true, 0, 0},
    };
    // The run time in minutes that vadSetProcTime puts in; in the table it shows up as t_e = 10 in
    // that one case.
    config.navisionAGDeleteSetProcTimeMinutes = 10;
    for (const Case& c : cases) {
        config.NavisionAGDeleteType = c.policy;
        // Setup in seconds (unit type 1), no run time.
        EXPECT_EQ(Read({{10, TSqlValue::Decimal(QString::number(c.setupSeconds))},
                        {15, TSqlValue::Integer(1)},
                        {11, TSqlValue::Null(F::ftDecimal)}}),
                  c.stays)
            << int(c.policy) << " " << c.setupSeconds;
        // One second is 0.0167 minutes and two are 0.0333, so the tolerance of 0.001 still tells
        // them apart.
        EXPECT_NEAR(NavMinutes(operation->t_r), c.t_r, 1e-3);
        EXPECT_EQ(NavMinutes(operation->t_e), c.t_e);
        // A line dropped for lack of time also has its operation marked for deletion. The mark can
        // be set on a line that is kept, too: see the distributed time in NamedColumns.
        EXPECT_EQ(operation->doDelete, !c.stays);
    }
}

// A line of a finished order, status 4, is dropped unless its booked time is to be kept, and a
// line whose order is not in the plan is dropped with a warning. A dropped line must leave no
// trace in the order or the machine.
TEST_F(RoutingLineReader, FinishedLinesAndLinesWithoutOrderAreDropped) {
    // The status is part of the order's key.
    TviewerDataAuftrag& finished = plan.build.Order("4__FA-1__10000");
    // The second order was added after the fixture sorted the list, so it is sorted again before
    // the order is looked up.
    plan.data.Auftraege->SortByOriginalID();
    EXPECT_FALSE(Read({{0, TSqlValue::Integer(4)}}));
    EXPECT_TRUE(finished.AGs().isEmpty());
    EXPECT_TRUE(machine.AGs().isEmpty());
    // The setting alone is not enough: without booked time there is nothing to keep and the line
    // is still dropped. With 5 minutes in column 30 it stays.
    config.navisionSaveDoneTime = true;
    EXPECT_FALSE(Read({{0, TSqlValue::Integer(4)}}));
    // Its booked time stays as a booking copy; the operation takes no resource.
    EXPECT_TRUE(Read({{0, TSqlValue::Integer(4)}, {30, TSqlValue::Decimal("5")}}));
    // The count is exactly one because the two reads before it linked nothing to the order.
    EXPECT_EQ(finished.AGs().size(), 1);
    EXPECT_TRUE(operation->RessourceMaschine().isEmpty());

    WarningCapture warnings;
    // The order's line number alone is changed, so the warning names the operation with 10000 and
    // the missing order with 20000.
    EXPECT_FALSE(Read({{32, TSqlValue::Integer(20000)}}));
    EXPECT_TRUE(warnings.OneWarning(
        TviewerLogComponent::vlcImport,
        {"Für den AG 3__FA-1__10000__R-1__10 kann der Auftrag 3__FA-1__20000 nicht gefunden"}));
}

// A null takes a default that keeps the calculation going, whereas text that is no number, or a
// row with too few columns, stops the read with an exception.
TEST_F(RoutingLineReader, NullsReadAsZeroAndBadValuesRaise) {
    // No batch size reads as 1, an empty unit type as seconds.
    ASSERT_TRUE(Read({{14, TSqlValue::Null(F::ftDecimal)}, {15, TSqlValue::Null(F::ftInteger)}}));
    // The 30 of the setup column is read as seconds because its unit is null, which makes half a
    // minute.
    EXPECT_EQ(NavMinutes(operation->t_r), 0.5);
    // The 6 minutes are divided by a batch size of 1 instead of 2, so a piece takes all 6.
    EXPECT_EQ(NavMinutes(operation->Einzelzeit), 6);
    EXPECT_THROW(Read({{11, TSqlValue::Text("sechs")}}), EConvertError);
    // Read can't build this case, since it starts from the full 39 columns. The row and its
    // columns are cut to 30 together, which removes column 32 with the order's line number, among
    // others.
    std::vector<TSqlValue> shortLine = RoutingLine();
    shortLine.resize(30);
    std::vector<TSqlColumn> shortColumns = RoutingColumns({});
    shortColumns.resize(30);
    OneRow row(shortColumns, shortLine);
    TviewerDataAG lonely(plan.data.Arbeitsgaenge.get());
    EXPECT_THROW(ReadInfosFromNavQuery(context, row.row(), lonely, {}), EViewerError);
}

// Columns behind the fixed ones are recognised by their names and change what the fixed columns
// gave. Each read starts from a new operation, but flags set on the order stay for the rest of the
// test.
TEST_F(RoutingLineReader, NamedColumns) {
    const TDateTime start = EncodeDate(2026, 12, 14) + EncodeTime(6, 0, 0);
    // A clocked start of 100 or less is an empty date.
    ASSERT_TRUE(Read({}, {{"angestempelt", TSqlValue::Float(100)}}));
    EXPECT_EQ(operation->TimingExtras().Angestempelt, 0);
    // A real clocked start, one hour after the planned 06:00. It also replaces the actual start,
    // which moves to 07:00, and marks the order as clocked in.
    ASSERT_TRUE(Read({}, {{"angestempelt", TSqlValue::DateTime(start + 1.0 / 24)}}));
    EXPECT_EQ(operation->TimingExtras().Angestempelt, start + 1.0 / 24);
    EXPECT_EQ(operation->StartIst, start + 1.0 / 24);
    EXPECT_TRUE(order.istAngestempelt);

    // An end of 0 is no date: StopSoll stays empty and the operation gets no corridor, in contrast
    // to the read with start + 1 further down.
    ASSERT_TRUE(Read({}, {{"KorridorEnde", TSqlValue::Float(0)}}));
    EXPECT_EQ(operation->StopSoll, 0);
    EXPECT_FALSE(operation->hasCorridor);

    // Distributed time that consumes all processing time deletes the operation.
    ASSERT_TRUE(Read({}, {{"VerteilteZeit", TSqlValue::Decimal("5")}}));
    // The reader returned true here, so the return value does not tell whether the operation
    // survives; doDelete has to be checked as well.
    EXPECT_TRUE(operation->doDelete);
    EXPECT_EQ(operation->t_e, 0);

    // Without run time there is no time per piece to derive the open quantity from: it stays.
    ASSERT_TRUE(Read({{11, TSqlValue::Null(F::ftDecimal)}},
                     {{"KorridorEnde", TSqlValue::DateTime(start + 1)},
                      {"VerteilteZeit", TSqlValue::Decimal("1")}}));
    EXPECT_TRUE(operation->hasCorridor);
    EXPECT_GT(operation->t_e, 0);
    EXPECT_EQ(operation->offeneMenge, 10);

    plan.data.Arbeitsgaenge->Clear();
    ASSERT_TRUE(Read({},
                     {{"DurchlaufzeitArtikel", TSqlValue::Text("3")},
                      {"Farbton", TSqlValue::Text("blau")},
                      {"Next Operation No_", TSqlValue::Text("30")}},
                     {.firstRead = true}));
    // A column the reader knows by name does not become an additional property. A name it does not
    // know, such as "Farbton", is kept as one.
    EXPECT_EQ(operation->GetAdditionalPropertyIndex("DurchlaufzeitArtikel"), -1);
    EXPECT_GE(operation->GetAdditionalPropertyIndex("Farbton"), 0);
    // The named column wins over the 20 in column 5, and the order is marked as having a complex
    // sequence of operations.
    EXPECT_EQ(operation->LinkKeys().nextPos, "30");
    EXPECT_TRUE(order.complexAGsquence);
}

// The operation of a job-structure line is keyed by its entry number without the company suffix,
// while the order it belongs to is looked up with the suffix. Which order that is depends on the
// level and on columns 5 and 7.
TEST_F(RoutingLineReader, JobStructureLinesKeepTheirKeyWithoutSuffix) {
    // Set so that the two key forms differ: "JSL__9" for the operation, "JSL__9__0" for the order.
    context.keys.suffix = "__0";
    plan.build.Order("JSL__5__0");
    plan.build.Order("JSL__9__0");
    plan.data.Auftraege->SortByOriginalID();
    // Three more key columns in front: entry 9, level, sort number, ..., attached-to entry 5.
    struct Case {
        // A line of level 1 belongs to the order of its own entry 9, and so does one of level 2
        // with a number in column 7. With level 2 and a zero there, the order is that of entry 5.
        int level;
        int attached;
        const char* order;
    } cases[] = {{1, 0, "JSL__9__0"}, {2, 3, "JSL__9__0"}, {2, 0, "JSL__5__0"}};
    for (const Case& c : cases) {
        std::vector<TSqlValue> line = RoutingLine();
        // The three columns in front move the routing columns up by three: the order number goes
        // from 1 to 4, and the former line number in column 2 is now column 5. The columns are
        // shifted in the same way below.
        line.insert(line.begin(), 3, TSqlValue::Integer(0));
        line[0] = TSqlValue::Integer(9);
        line[1] = TSqlValue::Integer(c.level);
        line[2] = TSqlValue::Integer(40);
        line[5] = TSqlValue::Integer(5);
        line[7] = TSqlValue::Integer(c.attached);
        std::vector<TSqlColumn> columns = RoutingColumns({});
        columns.insert(columns.begin(), 3, TSqlColumn{"k", F::ftInteger});
        OneRow row(columns, line);
        TviewerDataAG job(plan.data.Arbeitsgaenge.get());
        ASSERT_TRUE(ReadInfosFromNavQuery(context, row.row(), job, {.jobStructureLine = true}));
        EXPECT_EQ(job.originalID, "JSL__9");
        EXPECT_EQ(job.ProcessSeldom().jobSortNo, 40);
        EXPECT_EQ(job.Auftrag()->originalID, c.order);
        // The operation is local to the loop, so it leaves the plan before it goes out of scope;
        // the order would otherwise keep a pointer to it.
        job.UnlinkFromPlan();
    }
}

// --- Resources, orders, calendar entries ---------------------------------------------------

TEST(NavResourceReader, MachineCentreUnitsRoundToEvenAndNamedColumnsApply) {
    PlanFixture plan;
    // The rows are marked as hoods through "istHaube", and the reader files them in these lists,
    // so the lists have to exist before it runs.
    plan.data.AllHaubenLists = std::make_unique<TviewerDataResourceSubListList>(&plan.data);
    TNavReadContext context{plan.data, plan.settings.config, {"__", "__1"}, 1};
    // Halves go to the even neighbour: 2.5 gives 2 units and 3.5 gives 4. Rounding up would give 3
    // for the first, cutting off would give 3 for the second.
    struct Case {
        const char* capacity;
        int units;
        const char* capacityType;
        TRessourceCapacityType kind;
    } cases[] = {{"2.5", 2, "1", TRessourceCapacityType::rctUnlimitedCapacity},
                 {"3.5", 4, "0", TRessourceCapacityType::rctLimitedCapacity}};
    for (const Case& c : cases) {
        // Eleven fixed columns, then the four named ones, whose values are the last four of the
        // row: capacity type, hood mark, small setup time and a column the reader does not know.
        OneRow row(Columns(11, {"Capacity Type", "istHaube", "Small Setup Time", "Rest"}),
                   {TSqlValue::Text("H-17"), TSqlValue::Text("Haube"), TSqlValue::Text("H"),
                    TSqlValue::Text("100"), TSqlValue(), TSqlValue(),
                    TSqlValue::Decimal(c.capacity), TSqlValue::Decimal("95"), TSqlValue::Text(""),
                    TSqlValue::Text(""), TSqlValue::Text("0"), TSqlValue::Text(c.capacityType),
                    TSqlValue::Integer(1), TSqlValue::Integer(120), TSqlValue::Text("x")});
        TviewerDataRessource resource(plan.data.Ressourcen.get());
        ReadInfosFromNavQuery(context, row.row(), resource, true, false);
        // The first part of a resource key is its kind: 1 for a machine centre, 0 for the work
        // centre above it. The suffix "__1" is that of company 1.
        EXPECT_EQ(resource.originalID, "1__H-17__1");
        EXPECT_EQ(resource.upperResID, "0__100__1");
        EXPECT_EQ(resource.Anzahl, c.units);
        EXPECT_EQ(resource.capaType, c.kind);
        // The small setup time comes in seconds: 120 make 2 minutes.
        EXPECT_EQ(NavMinutes(resource.KleinesRuesten), 2);
        EXPECT_EQ(resource.mandantIdx, 1);
        EXPECT_GE(resource.GetAdditionalPropertyIndex("Rest"), 0);
    }
    // Hood lists by the number without its first two characters, cut before "-".
    EXPECT_EQ(plan.data.AllHaubenLists->GetItemByOrigID("")->Resources.size(), 2);
    // "HB7-1" loses "HB", and "7-1" is cut to "7". Without a "-" in what remains the key is empty,
    // as for "HB7"; "H-17" leaves "17" and ends up empty too, which is why both resources above
    // are in the list with the empty key.
    EXPECT_EQ(NavHoodListKey("HB7-1"), "7");
    EXPECT_EQ(NavHoodListKey("HB7"), "");
}

// Order rows bring their item along, and the catalogue creates it once per key, however many
// orders name it. The catalogue is shared by the reads and finished after them, before the items
// are looked up in the plan.
TEST(NavOrderReader, ItemsComeFromTheOrderRowOncePerKey) {
    PlanFixture plan;
    TNavReadContext context{plan.data, plan.settings.config, {"__", ""}, 0};
    TNavReadContext& c = context;
    // Done before the first read so that status 3 of the rows leads to a status object, which
    // none->Status is checked for.
    AddBuiltInNavOrderStatuses(c);
    TNavItemCatalogue items(c);
    // Reads one order row and hands the order to the plan, which owns it from then on; the pointer
    // returned is for the checks alone.
    const auto read = [&](const char* number, const char* item, TSqlValue vorlixData = {}) {
        std::vector<TSqlValue> v(25, TSqlValue::Text(""));
        // Columns 0, 1 and 4 form the key, for example "3__FA-1__10000". Column 6 is the open
        // quantity, 8 here, as against the 12 in column 5.
        v[0] = TSqlValue::Integer(3);
        v[1] = TSqlValue::Text(number);
        v[4] = TSqlValue::Integer(10000);
        v[5] = TSqlValue::Decimal("12");
        v[6] = TSqlValue::Decimal("8");
        v[7] = NavDay(2026, 12, 20);
        v[8] = TSqlValue::Integer(0);
        v[9] = NavDay(2026, 12, 14);
        v[10] = NavTime(6, 0);
        // The end comes from columns 11 and 12, 16 Dec 22:00, and not from the later date in
        // column 7.
        v[11] = NavDay(2026, 12, 16);
        v[12] = NavTime(22, 0);
        v[14] = TSqlValue::Text(item);
        v[15] = TSqlValue::Text("Welle");
        v[20] = TSqlValue::Text("Auftrag");
        v[21] = TSqlValue::Text(number);
        v[22] = vorlixData;
        std::vector<TSqlColumn> columns = Columns(25);
        // The stored values are found by the column's name, not by its position.
        columns[22].name = "Vorlix Data";
        OneRow row(columns, v);
        auto order = std::make_unique<TviewerDataAuftrag>(plan.data.Auftraege.get());
        ReadInfosFromNavQuery(c, row.row(), *order, false, TviewerOrderType::votOrder, items);
        return plan.data.Auftraege->AppendUnsorted(std::move(order));
    };
    // The item number "0" stands for no item, so this order stays without one. The next two name
    // the same item and have to share one object.
    const TviewerDataAuftrag* none = read("FA-1", "0");
    const TviewerDataAuftrag* first = read("FA-2", "A-1");
    const TviewerDataAuftrag* second = read("FA-3", "A-1");
    items.Finish();
    EXPECT_EQ(none->originalID, "3__FA-1__10000");
    EXPECT_FALSE(none->Artikel);
    EXPECT_TRUE(none->istBA);
    EXPECT_EQ(none->Status->originalID, "3");
    EXPECT_EQ(none->name, "Auftrag FA-1");
    EXPECT_EQ(none->offeneMenge, 8);
    EXPECT_EQ(none->StopSoll, EncodeDate(2026, 12, 16) + EncodeTime(22, 0, 0));
    ASSERT_TRUE(first->Artikel);
    EXPECT_EQ(first->Artikel, second->Artikel);
    EXPECT_EQ(plan.data.Artikel->Count(), 1);
    EXPECT_EQ(plan.data.Artikel->GetItemByOrigID("A-1")->name, "Welle");

    // What the write-back stored for the order, as UTF-8 bytes at the free-text separator.
    const QString separator = plan.settings.config.exportFreeAG->columnSeparator;
    const TviewerDataAuftrag* stored =
        read("FA-4", "0", TSqlValue::Blob(("Disponent=Jürgen" + separator + "prio=3").toUtf8()));
    // The name comes back with its umlaut only if the bytes are decoded as UTF-8; the second value
    // shows that the text was split at the separator.
    EXPECT_EQ(stored->Disponent, "Jürgen");
    EXPECT_EQ(stored->prioZuschlag, 3);
}

// An end before the start belongs to the next day: 22:00 to 06:00 gives 6 + 24 = 30 hours from the
// start of the date. Only 23:59:59 is taken as midnight; one second earlier the time stays as it
// is.
TEST(NavCalendarEntries, RunOverMidnightAndEndAt235959AsMidnight) {
    struct Case {
        TSqlValue from;
        TSqlValue till;
        double fromHours;
        double tillHours;
    } cases[] = {{NavTime(22, 0), NavTime(6, 0), 22, 30},
                 {NavTime(6, 0), NavTime(23, 59, 59), 6, 24},
                 {NavTime(6, 0), NavTime(23, 59, 58), 6, 24 - 2.0 / 3600}};
    for (const Case& c : cases) {
        OneRow row(Columns(7),
                   {TSqlValue::Integer(0), TSqlValue::Text("100"), NavDay(2026, 12, 15), c.from,
                    c.till, TSqlValue::Decimal("80"), TSqlValue::Decimal("2.5")});
        TviewerDataCalendarEntry entry;
        ReadEntryFromNavQuery(row.row(), entry);
        const TDateTime day = EncodeDate(2026, 12, 15);
        // The tolerance, in hours, is far less than a second, so an end of 23:59:59 left unchanged
        // would fail.
        EXPECT_NEAR((entry.from - day) * 24, c.fromHours, 1e-6);
        EXPECT_NEAR((entry.till - day) * 24, c.tillHours, 1e-6);
        EXPECT_EQ(entry.Capacity, 2);
        EXPECT_EQ(entry.leistungsgrad, 80);
    }
}

// --- Master data -----------------------------------------------------------------------------

TEST(NavShiftPlans, TimesOfDayFromTheBaseDateAndRowsOfAPlanGathered) {
    PlanFixture plan;
    plan.settings.config.navisionShiftDauertaktung = true;
    TNavReadContext context{plan.data, plan.settings.config, {"__", ""}, 0};
    const auto shift = [](const char* code, int day, TSqlValue from, TSqlValue till) {
        return std::vector<TSqlValue>{TSqlValue::Text(code), TSqlValue::Integer(day),
                                      std::move(from), std::move(till), TSqlValue::Text("S")};
    };
    // The two rows of plan A are separated by one of plan B, so the rows must be gathered by code
    // and not by neighbourhood.
    Feed(*NavShiftPlanRows(context), Columns(5),
         {shift("A", 0, NavTime(8, 0), NavTime(23, 59, 59)),
          shift("B", 1, NavTime(6, 0), NavTime(14, 0)),
          shift("A", 2, NavTime(6, 0), NavTime(23, 59, 58))});
    ASSERT_EQ(plan.data.Perioden->Count(), 2);
    TviewerDataPeriode& a = *plan.data.Perioden->GetItemByOrigID("A");
    ASSERT_EQ(a.Intervalls.Count(), 2);
    EXPECT_NEAR(a.Intervalls[0]->StartTime * 24, 8, 1e-6);
    // Interval times are days from the start of the plan: 23:59:59 on day 0 becomes exactly 1. On
    // day 2, 06:00 is 2.25, and 23:59:58 keeps its 86398 seconds.
    EXPECT_NEAR(a.Intervalls[0]->EndTime, 1, 1e-9);
    EXPECT_NEAR(a.Intervalls[1]->StartTime, 2.25, 1e-9);
    EXPECT_NEAR((a.Intervalls[1]->EndTime - 2) * 86400, 86398, 1e-3);
    EXPECT_EQ(a.LengthDays, 7);
    EXPECT_EQ(a.validFrom, 2.0);
    // These intervals are filled under navisionShiftDauertaktung, set at the start, and the plan
    // notes that it has some.
    EXPECT_EQ(a.dauertaktungIntervalls.Count(), 2);
    EXPECT_TRUE(plan.data.dauertaktungIntervals);
}

// A consolidated calendar keeps a work centre from being a planning group unless the settings show
// such centres, and takes it out of allocation either way. When there are no machine centres the
// work centre becomes the resource itself: its kind then makes it a machine, a machine of
// unlimited capacity (0) or a tool (3).
TEST(NavWorkCentres, FlagsFollowTheConsolidatedCalendarAndTheMachineCentreSwitch) {
    struct Case {
        int consolidated;
        bool showConsolidated;
        bool noMachineCenter;
        int kind;
        bool planGroup;
        TviewerResourceType type;
        TRessourceCapacityType capacity;
    } cases[] = {
        {0, false, false, 2, true, TviewerResourceType::vrtWorkCenter,
         TRessourceCapacityType::rctLimitedCapacity},
        {1, false, false, 2, false, TviewerResourceType::vrtWorkCenter,
         TRessourceCapacityType::rctLimitedCapacity},
        {1, true, false, 2, true, TviewerResourceType::vrtWorkCenter,
         TRessourceCapacityType::rctLimitedCapacity},
        {0, false, true, 2, false, TviewerResourceType::vrtMachine,
         TRessourceCapacityType::rctLimitedCapacity},
        {0, false, true, 0, false, TviewerResourceType::vrtMachine,
         TRessourceCapacityType::rctUnlimitedCapacity},
        {0, false, true, 3, false, TviewerResourceType::vrtTool,
         TRessourceCapacityType::rctLimitedCapacity},
    };
    for (const Case& c : cases) {
        // A new plan for each case, because every case creates the same resource "0__100".
        PlanFixture plan;
        plan.settings.config.NavisionShowWSconsolidated = c.showConsolidated;
        plan.settings.config.NavisionNoMachineCenter = c.noMachineCenter;
        TNavReadContext context{plan.data, plan.settings.config, {"__", ""}, 0};
        // Starts as true, so the false checked below can only come from the reader, which meets -1
        // in the last column.
        bool hasGroupColumn = true;
        Feed(*NavWorkCenterRows(context, hasGroupColumn), Columns(14),
             {{TSqlValue::Text("100"), TSqlValue::Text("Drehen"), TSqlValue::Text("D"),
               TSqlValue::Text(""), TSqlValue(), TSqlValue(), TSqlValue::Decimal("1"),
               TSqlValue::Decimal("100"), TSqlValue::Integer(0), TSqlValue::Text(""),
               TSqlValue::Integer(c.consolidated), TSqlValue::Text("0"), TSqlValue::Integer(c.kind),
               TSqlValue::Integer(-1)}});
        const TviewerDataRessource& centre = *plan.data.Ressourcen->GetItemByOrigID("0__100");
        EXPECT_EQ(centre.isPlanMGR, c.planGroup);
        EXPECT_EQ(centre.dontAllocInSim, c.consolidated == 1);
        EXPECT_EQ(centre.ResType, c.type);
        EXPECT_EQ(centre.capaType, c.capacity);
        EXPECT_FALSE(hasGroupColumn);
    }
}

// Every date with entries gives a resource one whole-day entry, however many entries the date has.
// They exist between the last row and the end of the feed, where the entries are applied and the
// lists emptied, so the test has to look in between.
TEST(NavCalendarEntries, EveryResourceGetsAWholeDayPerDateAndTheEntriesAreApplied) {
    PlanFixture plan;
    plan.settings.config.navisionShiftDauertaktung = true;
    TviewerDataRessource& first = plan.build.Resource("0__100");
    TviewerDataRessource& second = plan.build.Resource("1__M1");
    plan.data.Ressourcen->SortByOriginalID();
    TNavReadContext context{plan.data, plan.settings.config, {"__", ""}, 0};
    const auto entry = [](int type, const char* number, int day, int from, int till) {
        return std::vector<TSqlValue>{TSqlValue::Integer(type), TSqlValue::Text(number),
                                      NavDay(2026, 12, day),    NavTime(from, 0),
                                      NavTime(till, 0),         TSqlValue::Decimal("100"),
                                      TSqlValue::Decimal("1")};
    };
    // Two entries on the 15th, one on the 16th for each; an entry of an unknown resource.
    std::vector<std::vector<TSqlValue>> rows;
    // Type and number lead to the resources "0__100" and "1__M1". Three entries on two dates must
    // give two whole days for each.
    for (const auto& [type, number] : {std::pair{0, "100"}, std::pair{1, "M1"}})
        for (const auto& [day, from, till] :
             {std::tuple{15, 6, 14}, std::tuple{15, 14, 22}, std::tuple{16, 6, 14}})
            rows.push_back(entry(type, number, day, from, till));
    // No resource has this number; the row must neither stop the feed nor show up in the counts of
    // the others.
    rows.push_back(entry(1, "M9", 15, 6, 14));
    // Passes the rows on to the real handler and counts the whole days in End before the real End
    // runs. Counting after the feed would find the lists empty.
    struct Capture : TNavRowHandler {
        explicit Capture(std::unique_ptr<TNavRowHandler> inner) : inner_(std::move(inner)) {}
        void Row(const TNavRow& row) override { inner_->Row(row); }
        // What the entries were before they are applied.
        void End() override {
            for (const TviewerDataRessource* r : {first, second})
                wholeDays.push_back(r->dauertaktungCalendarEntryList.Count());
            inner_->End();
        }
        std::unique_ptr<TNavRowHandler> inner_;
        const TviewerDataRessource* first = nullptr;
        const TviewerDataRessource* second = nullptr;
        std::vector<int> wholeDays;
    } capture(ReadNavCalendarEntries(context));
    // Both pointers have to be set before the feed, since End reads through them.
    capture.first = &first;
    capture.second = &second;
    Feed(capture, Columns(7), rows);
    EXPECT_EQ(capture.wholeDays, (std::vector<int>{2, 2}));
    for (const TviewerDataRessource* resource : {&first, &second}) {
        EXPECT_EQ(resource->CalendarEntryList.Count(), 0);
        EXPECT_EQ(resource->dauertaktungCalendarEntryList.Count(), 0);
    }
}

// With navisionUseDepAsResGrp a department becomes a resource of kind 2, "2__FERT__0", and the
// work centres naming it are placed below it. The departments are fed first so that the group is
// there when the centres arrive.
TEST(NavWorkCentres, DepartmentsBecomeGroupsAboveTheirWorkCentres) {
    PlanFixture plan;
    plan.settings.config.navisionUseDepAsResGrp = true;
    TNavReadContext context{plan.data, plan.settings.config, {"__", "__0"}, 0};
    Feed(*NavDepartmentRows(context), Columns(2),
         {{TSqlValue::Text("FERT"), TSqlValue::Text("Fertigung")}});
    // The centres differ in number and units, in column 6; column 3 names the department.
    const auto centre = [](const char* number, int units) {
        return std::vector<TSqlValue>{TSqlValue::Text(number),
                                      TSqlValue::Text(number),
                                      TSqlValue::Text(number),
                                      TSqlValue::Text("FERT"),
                                      TSqlValue(),
                                      TSqlValue(),
                                      TSqlValue::Decimal(QString::number(units)),
                                      TSqlValue::Decimal("100"),
                                      TSqlValue::Integer(0),
                                      TSqlValue::Text(""),
                                      TSqlValue::Integer(1),
                                      TSqlValue::Text("0"),
                                      TSqlValue::Integer(2),
                                      TSqlValue::Integer(3)};
    };
    bool hasGroupColumn = false;
    Feed(*NavWorkCenterRows(context, hasGroupColumn), Columns(14),
         {centre("100", 1), centre("200", 2)});
    const TviewerDataRessource& group = *plan.data.Ressourcen->GetItemByOrigID("2__FERT__0");
    EXPECT_EQ(group.name, "Fertigung");
    EXPECT_EQ(group.lowerResList().size(), 2);
    // Not a planning group of its own: it takes its members' units.
    EXPECT_FALSE(group.isPlanMGR);
    // The units of the two centres added up: 1 + 2 = 3.
    EXPECT_EQ(group.Anzahl, 3);
    EXPECT_EQ(plan.data.Ressourcen->GetItemByOrigID("0__100__0")->upperRes(), &group);
}

// Two columns can give an item's colour: "Farbe" as red, green and blue, and "FarbeInt" as a
// number. The number wins when it is not zero, as for C; zero counts as not given, so A keeps its
// red, and with neither filled B has no colour.
TEST(NavItems, AColourNumberZeroKeepsTheRGBColour) {
    PlanFixture plan;
    TNavReadContext context{plan.data, plan.settings.config, {"__", ""}, 0};
    const auto item = [](const char* number, TSqlValue rgb, TSqlValue colour) {
        return std::vector<TSqlValue>{TSqlValue::Text(number), TSqlValue::Text("Teil"),
                                      TSqlValue::Text("T"),    TSqlValue::Text("STK"),
                                      TSqlValue::Text(""),     std::move(rgb),
                                      std::move(colour)};
    };
    Feed(*NavItemRows(context), Columns(5, {"Farbe", "FarbeInt"}),
         {item("A", TSqlValue::Text("255 0 0"), TSqlValue::Text("0")),
          item("B", TSqlValue(), TSqlValue::Null(F::ftString)),
          item("C", TSqlValue::Text("255 0 0"), TSqlValue::Text("65280"))});
    EXPECT_EQ(plan.data.Artikel->GetItemByOrigID("A")->Farbcode, RGBToColor(255, 0, 0));
    EXPECT_EQ(plan.data.Artikel->GetItemByOrigID("B")->Farbcode, clNone);
    EXPECT_EQ(plan.data.Artikel->GetItemByOrigID("C")->Farbcode, TColor(65280));
    // A colour number that is no number raises and is not read as zero, which would hide the bad
    // value behind the RGB colour or none.
    EXPECT_THROW(Feed(*NavItemRows(context), Columns(5, {"FarbeInt"}),
                      {{TSqlValue::Text("D"), TSqlValue::Text(""), TSqlValue::Text(""),
                        TSqlValue::Text(""), TSqlValue::Text(""), TSqlValue::Text("rot")}}),
                 EConvertError);
}

} // namespace

// The NAV job import over statements answered from memory: one job with a structure head and
// lines on three levels, the job-only import of one line, the relation statements by the
// job-relation table, and empty jobs.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "erp/nav/import/navJobImport.h"
#include "erp/nav/navRows.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/settings/config.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using V = TSqlValue;

// An order row of jobs and structure heads: number, job number (column 2), quantity 1, due on
// the 20th.
std::vector<TSqlValue> OrderRow(const char* number, const char* job = "", const char* customer = "") {
    std::vector<TSqlValue> v(25, V());
    v[1] = V::Text(number);
    v[2] = V::Text(job);
    v[5] = V::Decimal("1");
    v[6] = V::Decimal("1");
    v[7] = NavDay(2026, 12, 20);
    v[8] = V::Decimal("0");
    v[9] = NavDay(2026, 12, 14);
    v[10] = NavTime(6, 0);
    v[11] = NavDay(2026, 12, 20);
    v[12] = NavTime(6, 0);
    v[13] = V::Text(customer);
    return v;
}

// A structure line of structure "JS-1" of job "J-1", from 14 to 18 Dec 2026.
std::vector<TSqlValue> Line(int entry, int level, int attachedTo, int attached, int supply,
                            int type) {
    std::vector<TSqlValue> v(47, V());
    v[0] = V::Integer(entry);
    v[1] = V::Integer(level);
    v[2] = V::Integer(entry);
    v[3] = V::Text("J-1");
    v[4] = V::Text("JS-1");
    v[5] = V::Integer(attachedTo);
    v[7] = V::Integer(attached);
    v[8] = V::Decimal("1");
    v[9] = V::Integer(supply);
    v[10] = V::Integer(type);
    v[12] = V::Text(QStringLiteral("Zeile %1").arg(entry));
    v[26] = NavDay(2026, 12, 14);
    v[28] = NavDay(2026, 12, 18);
    return v;
}

struct ReplayedResult {
    std::vector<TSqlColumn> columns;
    std::vector<std::vector<TSqlValue>> rows;
};

// Answers each statement by its record name from memory (no rows when none is given) and keeps
// the statements run with their text.
class JobPlant {
public:
    JobPlant() {
        config().navisionJobDelEmptyJobs = false;
        results["Jobs"] = {Columns(25), {OrderRow("J-1", "", "K1")}};
        results["JobStatus"] = {Columns(3), {{V::Text("OFFEN"), V::Text("Offen"), V::Integer(255)},
                                            {V::Text("1"), V::Text("Geplant"), V::Integer(0)}}};
        results["JobStructureHeaders"] = {Columns(25), {OrderRow("JS-1", "J-1")}};
        // Line 10 (level 1) holds a purchase 12 and information 13 below it; line 20 on
        // level 1 is bought; line 14 on level 3 hangs below the information and has no order.
        results["JobStructureLines"] = {Columns(47),
                                        {Line(10, 1, 0, 2, 0, 2), Line(12, 2, 10, 0, 1, 1),
                                         Line(13, 2, 10, 0, 0, 0), Line(14, 3, 13, 0, 1, 1),
                                         Line(20, 1, 0, 0, 1, 1)}};
        plan.build.Customer("K1");
        plan.data.Kunden->SortByOriginalID();
    }

    TConfig& config() { return plan.settings.config; }

    bool Import(TNavJobImportArgs args = {}) {
        TNavReadContext context{plan.data, config(), {"__", ""}, 0};
        const TNavStatementRunner run = [this](const TviewerNavisionSQL& statement,
                                               const char*, const char*, TNavRowHandler& handler,
                                               const std::function<void(QStringList&)>& rewrite) {
            QStringList lines;
            statement.ReplaceExport(lines);
            if (rewrite)
                rewrite(lines);
            sent[statement.fDebugFilename] = lines.join(u'\n');
            ran << statement.fDebugFilename;
            const ReplayedResult& result = results[statement.fDebugFilename];
            Feed(handler, result.columns.empty() ? Columns(12) : result.columns, result.rows);
        };
        return ImportNavisionProject(context, run, args);
    }

    TviewerDataAuftrag* Order(const char* key) { return plan.data.Auftraege->GetItemByOrigID(key); }
    TviewerDataBestellung* Purchase(const char* key) {
        return plan.data.Bestellungen->GetItemByOrigID(key);
    }

    FixedClock clock{EncodeDate(2026, 12, 14)};
    PlanFixture plan;
    std::map<QString, ReplayedResult> results;
    std::map<QString, QString> sent;
    QStringList ran;
};

TEST(NavJobImport, AJobBecomesAChainFromJobToHeadToItsLines) {
    JobPlant job;
    EXPECT_FALSE(job.Import());
    TviewerDataAuftrag& theJob = *job.Order("J__J-1");
    TviewerDataAuftrag& head = *job.Order("JSH__JS-1");
    TviewerDataAuftrag& line = *job.Order("JSL__10");
    EXPECT_EQ(theJob.jobOrderType, TviewerOrderType::votJob);
    EXPECT_TRUE(theJob.isProject);
    EXPECT_EQ(theJob.SubProcesses(), QList<TviewerDataProzess*>{&head});
    EXPECT_EQ(head.SubProcesses(),
              (QList<TviewerDataProzess*>{&line, job.Purchase("JSL__20")}));
    // The line without operations takes its purchase and its information itself.
    ASSERT_EQ(job.plan.data.Projektinfos->Count(), 1);
    TviewerDataProzess* info = (*job.plan.data.Projektinfos)[0];
    EXPECT_EQ(line.SubProcesses(), (QList<TviewerDataProzess*>{job.Purchase("JSL__12"), info}));
    EXPECT_TRUE(line.OrderSeldom().jobSubProcs.isEmpty());
    // A line below information has no order above it and is skipped.
    EXPECT_FALSE(job.Purchase("JSL__14"));
    // The plain link: one piece, fully covered.
    EXPECT_EQ(head.BedarfList[0]->menge, 1);
    EXPECT_EQ(head.BedarfList[0]->BedarfsdeckerMenge()[0], 1);
    // Job statuses are found by key among the order statuses.
    EXPECT_TRUE(job.plan.data.Auftragsstati->GetItemByOrigID("OFFEN"));
    EXPECT_TRUE(job.plan.data.Auftragsstati->GetItemByOrigID("1"));
    // Without the job-relation table the older relation statements run.
    EXPECT_TRUE(job.ran.contains("JobRelateFA"));
    EXPECT_FALSE(job.ran.contains("JobRelation"));

    // A movement-only re-import keeps the job resources it read before.
    JobPlant again;
    again.Import({.withResources = false});
    EXPECT_FALSE(again.ran.contains("JobResource"));
    EXPECT_FALSE(again.ran.contains("JobCalendarEntry"));
    EXPECT_TRUE(again.ran.contains("JobStructureLines"));
}

TEST(NavJobImport, RelationStatementsFollowTheJobRelationTable) {
    struct Case {
        bool jobOnly;
        bool present;
        QStringList expected;
        QStringList absent;
    } cases[] = {
        {false, true, {"JobRelation", "JobFAFA"}, {"JobRelateFA"}},
        {false, false, {"JobRelateFA", "JobRelateSalesSupply"}, {"JobRelation"}},
        {true, true, {"JobRelation", "JobFAFA"}, {"Jobs"}},
        {true, false, {}, {"JobRelation", "JobRelateFA", "JobRelateSalesSupply", "Jobs"}},
    };
    for (const Case& c : cases) {
        JobPlant job;
        job.Import({.jobOnly = c.jobOnly,
                    .jobOnlyStructNo = c.jobOnly ? "JS-1" : "",
                    .jobRelationPresent = c.present});
        for (const QString& name : c.expected)
            EXPECT_TRUE(job.ran.contains(name)) << name.toStdString();
        for (const QString& name : c.absent)
            EXPECT_FALSE(job.ran.contains(name)) << name.toStdString();
    }
}

TEST(NavJobImport, ProductionOrdersAndPurchasesServeTheirStructureLines) {
    JobPlant job;
    TviewerDataAuftrag& order = job.plan.build.Order("3__FA-7__10000");
    TviewerDataBestellung& bought = job.plan.build.Purchase("39__1__EK-7__10000");
    job.plan.data.Auftraege->SortByOriginalID();
    job.plan.data.Bestellungen->SortByOriginalID();
    job.results["JobRelation"] = {
        Columns(8),
        {{V::Text("10"), V::Text(""), V::Integer(5406), V::Text("3"), V::Text("FA-7"),
          V::Text(""), V::Text("10000"), V::Text("0")},
         {V::Text("20"), V::Text(""), V::Integer(39), V::Text("1"), V::Text("EK-7"), V::Text(""),
          V::Text("0"), V::Text("10000")}}};
    job.Import({.jobRelationPresent = true});
    // The structure lines handed their consumer over to the order and the purchase that serve
    // them, and left the plan.
    EXPECT_EQ(order.ProcessSeldom().jobSortNo, 10);
    EXPECT_EQ(bought.ProcessSeldom().jobSortNo, 20);
    TviewerDataAuftrag& head = *job.Order("JSH__JS-1");
    EXPECT_TRUE(head.IsSubProcess(&order));
    EXPECT_TRUE(head.IsSubProcess(&bought));
    EXPECT_FALSE(job.Order("JSL__10"));
    EXPECT_FALSE(job.Purchase("JSL__20"));
    // The job-only statements carry the structure number as SQL text.
    JobPlant one;
    one.Import({.jobOnly = true, .jobOnlyStructNo = "JS'1", .jobRelationPresent = true});
    EXPECT_TRUE(one.sent["JobStructureHeaders"].contains("jsh.[No_]='JS''1'"));
    EXPECT_TRUE(one.sent["JobStructureLines"].contains("[Job Structure No_]='JS''1'"));
}

// A production order of a structure consumes another order or a purchase. The built-in
// statement has no columns for a purchase's key: such a row is passed over; a statement that
// selects them links the purchase.
TEST(NavJobImport, ProductionOrdersOfAStructureConsumeWhatTheRelationsName) {
    const auto relation = [](int supplyType, const char* status, const char* number,
                             const char* line, std::vector<TSqlValue> purchaseKey = {}) {
        std::vector<TSqlValue> v{V::Text("10"),          V::Integer(5407), V::Text("3"),
                                 V::Text("FA-7"),        V::Text("10000"), V::Text("0"),
                                 V::Integer(supplyType), V::Text(status),  V::Text(number),
                                 V::Text(line)};
        v.insert(v.end(), purchaseKey.begin(), purchaseKey.end());
        return v;
    };
    for (const bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "statement with the purchase key" : "built-in statement");
        JobPlant job;
        TviewerDataAuftrag& consuming = job.plan.build.Order("3__FA-7__10000");
        TviewerDataAuftrag& made = job.plan.build.Order("3__FA-8__10000");
        TviewerDataBestellung& bought = job.plan.build.Purchase("39__1__EK-7__20000");
        job.plan.data.Auftraege->SortByOriginalID();
        job.plan.data.Bestellungen->SortByOriginalID();
        const std::vector<TSqlValue> key{V::Text("20000"), V::Text("")};
        job.results["JobFAFA"] = {
            Columns(extended ? 12 : 10),
            {relation(5406, "3", "FA-8", "10000", extended ? key : std::vector<TSqlValue>{}),
             relation(39, "1", "EK-7", "", extended ? key : std::vector<TSqlValue>{})}};

        EXPECT_NO_THROW(job.Import({.jobRelationPresent = true}));

        EXPECT_TRUE(consuming.IsSubProcess(&made));
        EXPECT_EQ(consuming.IsSubProcess(&bought), extended);
    }
}

TEST(NavJobImport, AJobOnlyImportOfOneLineKeepsItsSubTreeOnly) {
    JobPlant job;
    job.Import({.jobOnly = true, .jobOnlyStructNo = "JS-1", .jobOnlyEntryNo = "10"});
    QStringList orders;
    for (const TviewerDataAuftrag* order : *job.plan.data.Auftraege)
        orders << order->originalID;
    EXPECT_EQ(orders, QStringList{"JSL__10"});
    QStringList purchases;
    for (const TviewerDataBestellung* purchase : *job.plan.data.Bestellungen)
        purchases << purchase->originalID;
    EXPECT_EQ(purchases, QStringList{"JSL__12"});
    EXPECT_EQ(job.plan.data.Projektinfos->Count(), 1);
    EXPECT_TRUE(job.plan.data.Kundenauftraege->IsEmpty());
}

TEST(NavJobImport, EmptyJobsGoWithTheirOwnCustomerLineOnlyWhenAsked) {
    for (const bool deleteEmpty : {false, true}) {
        JobPlant job;
        job.config().navisionJobDelEmptyJobs = deleteEmpty;
        job.config().navisionJobCreateSalesOrderForJob = true;
        job.results["Jobs"].rows.push_back(OrderRow("J-2", "", "K1"));
        job.Import();
        EXPECT_EQ(job.Order("J__J-2") != nullptr, !deleteEmpty);
        EXPECT_EQ(job.plan.data.Kundenauftraege->GetItemByOrigID("J__J-2") != nullptr,
                  !deleteEmpty);
        // The job with a structure stays, with its own line.
        EXPECT_TRUE(job.Order("J__J-1"));
        EXPECT_TRUE(job.plan.data.Kundenauftraege->GetItemByOrigID("J__J-1"));
    }
}

} // namespace

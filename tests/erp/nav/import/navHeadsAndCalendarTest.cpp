// The two reads of NAV beside the import, over a server that answers from memory: the record
// heads of a statement and the calendar entries of one resource read again.
#include "data/base/dataGeneric.h"
#include "data/calendar/dataCalendar.h"
#include "data/data.h"
#include "data/order/dataMaster.h"
#include "data/resource/dataResource.h"
#include "erp/nav/import/navHeadsAndCalendar.h"
#include "erp/nav/navRows.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/settings/config.h"
#include "session/start/login.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {

using V = TSqlValue;

// A server whose every query answers the same rows; it keeps what it was sent.
class MemoryServer final : public TSqlConnection {
public:
    // The answer is taken by value, but the list of statements by reference: it belongs to the
    // connector and can still be read when the reader has dropped its connection.
    MemoryServer(std::vector<TSqlColumn> columns, std::vector<std::vector<TSqlValue>> rows,
                 QStringList& sent)
        : columns_(std::move(columns)), rows_(std::move(rows)), sent_(sent) {}
    // Columns and rows are copied into each answer, so a second query gets them in full again.
    // Bound parameters are not kept, so a test can check only what stands in the statement's text.
    std::unique_ptr<TSqlRows> Query(const QString& sql, const TSqlParams&) override {
        sent_.append(sql);
        return std::make_unique<TMemoryRows>(columns_, rows_);
    }
    // Writes and transactions are accepted without a trace, since only queries matter to these
    // reads.
    void Execute(const QString&, const TSqlParams&) override {}
    void ExecuteBatch(const QString&, std::span<const TSqlParams>) override {}
    void BeginTransaction() override {}
    void Commit() override {}
    void Rollback() override {}

private:
    std::vector<TSqlColumn> columns_;
    std::vector<std::vector<TSqlValue>> rows_;
    QStringList& sent_;
};

// The tests set the answer in the public fields before they call a read. Each connection gets its
// own copy, so a change counts from the next Connect() on.
class MemoryConnector final : public TSqlConnector {
public:
    std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin& login) override {
        // Noted before the failure is raised, so a refused attempt is listed too.
        servers.append(login.server);
        if (unreachable)
            throw ESqlError("Adaptive Server is unavailable or does not exist");
        return std::make_unique<MemoryServer>(columns, rows, sent);
    }
    // While set, Connect() throws the ESqlError a reader must cope with, and no statement reaches
    // sent.
    bool unreachable = false;
    std::vector<TSqlColumn> columns;
    std::vector<std::vector<TSqlValue>> rows;
    QStringList servers;
    QStringList sent;
};

class NavSideReads : public testing::Test {
protected:
    NavSideReads() { config().navisionSQL->ServerName = "nav-zentrale"; }
    TConfig& config() { return plan.settings.config; }
    // TSqlConnector is abstract, so this can only refer to the fixture's own connector. What a
    // test changes there, such as unreachable, holds for every later call.
    TSqlAccess access() { return {connector, prompt}; }

    PlanFixture plan;
    MemoryConnector connector;
    TviewerDeclinedLoginPrompt prompt;
    LogLineCapture log;
};

TEST_F(NavSideReads, RecordHeadsKeepTheRowOrderAndReadTheColumnsThereAre) {
    // How many columns the server answers with, and the status and unit then expected. With two
    // columns both fall back to 0 and empty, with three only the unit does.
    struct Case {
        int columns;
        int status;
        QString unit;
    } cases[] = {{2, 0, ""}, {3, 4, ""}, {4, 4, "STK"}};
    for (const Case& c : cases) {
        connector.columns = Columns(c.columns);
        const std::vector<TSqlValue> all{V::Text("R-200"), V::Text("Fräsen"), V::Integer(4),
                                         V::Text("STK")};
        // The full row cut to its first columns: for 3 that leaves the key, the name and the
        // status.
        std::vector<TSqlValue> first(all.begin(), all.begin() + c.columns);
        std::vector<TSqlValue> second = first;
        // The second key sorts before the first, so a list ordered by key instead of by row would
        // show.
        second[0] = V::Text("R-100");
        connector.rows = {first, second};
        const std::unique_ptr<TviewerNavHeaderList> heads = CreateKurznameListByNAVquery(
            plan.data, *config().navisionSQL, config().navisionSQL->RoutingHeader, access());
        ASSERT_TRUE(heads);
        ASSERT_EQ(heads->Count(), 2);
        const TNavRecordHead& head = *(*heads)[0];
        EXPECT_EQ(head.originalID, "R-200");
        EXPECT_EQ((*heads)[1]->originalID, "R-100");
        EXPECT_EQ(head.name, "Fräsen");
        EXPECT_EQ(head.statusID, c.status);
        EXPECT_EQ(head.UnitOfMeasure, c.unit);
    }
    // Only the end of the table name is compared, because NAV puts the company before the "$".
    EXPECT_TRUE(connector.sent.last().contains("$Routing Header]"));

    connector.unreachable = true;
    // A failed connection gives no list at all, which a caller can tell from a list without
    // entries, and the reason goes to the log.
    EXPECT_FALSE(CreateKurznameListByNAVquery(plan.data, *config().navisionSQL,
                                              config().navisionSQL->BOMheader, access()));
    EXPECT_TRUE(log.HasLine({"Verbindung konnte nicht hergestellt werden"}));
}

TEST_F(NavSideReads, PickEntriesOfEachKindComeFromItsStatement) {
    using K = TviewerNavRecordHeadKind;
    connector.columns = Columns(4);
    // The server gives this row for every statement, so the entries look alike for all three kinds
    // and only the text sent tells which kind was asked for.
    connector.rows = {{V::Text("S-1"), V::Text("Welle"), V::Integer(1), V::Text("STK")}};
    // Parts lists and recipes are told apart by the filter on the BOM type, 0 or 1; routings come
    // from a table of their own.
    for (const auto& [kind, typeFilter] :
         {std::pair{K::routing, "$Routing Header]"}, {K::bom, "[Production BOM Type]=0"},
          {K::recipe, "[Production BOM Type]=1"}}) {
        const auto entries = NavRecordHeadEntries(plan.data, config(), kind, access());
        ASSERT_TRUE(entries);
        ASSERT_EQ(entries->size(), 1);
        EXPECT_EQ(entries->at(0).id, "S-1");
        EXPECT_EQ(entries->at(0).name, "Welle");
        EXPECT_EQ(entries->at(0).status, 1);
        EXPECT_EQ(entries->at(0).unit, "STK");
        EXPECT_TRUE(connector.sent.last().contains(typeFilter))
            << connector.sent.last().toStdString();
    }
    connector.unreachable = true;
    EXPECT_FALSE(NavRecordHeadEntries(plan.data, config(), K::bom, access()));
}

// Two work centres working 06:00-22:00 every day, each with an exception on the 15th.
class NavCalendarReImport : public NavSideReads {
protected:
    // Both centres start out alike, so that a change to the one not read again would be noticed.
    NavCalendarReImport() {
        for (const char* key : {"0__100", "0__200"}) {
            TviewerDataRessource& resource = plan.build.Resource(key);
            TviewerDataPeriode& week =
                plan.build.ShiftPlan(QString(key) + "-W", 0, 100000, &resource, 1);
            plan.build.Shift(week, 6.0 / 24, 22.0 / 24);
            // Times are fractions of a day: 0.25 is 06:00 and 0.5 is 12:00.
            plan.build.Exception(EncodeDate(2026, 12, 15) + 0.25, EncodeDate(2026, 12, 15) + 0.5,
                                 false, &resource);
        }
        // The constructor adds resources straight to the plan, so the list is put in key order
        // before Resource() searches it.
        plan.data.Ressourcen->SortByOriginalID();
        connector.columns = Columns(7);
        // The 16th: a break from 10:00 to 12:00.
        const auto entry = [](int from, int till) {
            // Type 0 and number 100 together name the resource "0__100".
            return std::vector<TSqlValue>{V::Integer(0), V::Text("100"), NavDay(2026, 12, 16),
                                          NavTime(from, 0), NavTime(till, 0), V::Decimal("100"),
                                          V::Decimal("1")};
        };
        // Working from 06:00 to 10:00 and from 12:00 to 22:00 covers the shift of 06:00-22:00
        // except for two hours, and this gap is what has to become the exception.
        connector.rows = {entry(6, 10), entry(12, 22)};
    }
    TviewerDataRessource& Resource(const char* key) {
        return *plan.data.Ressourcen->GetItemByOrigID(key);
    }
};

TEST_F(NavCalendarReImport, RebuildsOnlyThatResourcesExceptions) {
    // Copied before the call, to compare with afterwards.
    const TDateTime before = Resource("0__200").ZuAbSchlaege[0]->from;
    ReImportCalendarEntry(plan.data, config(), access(), Resource("0__100"));
    const QString sql = connector.sent.value(0);
    // The key "0__100" is taken apart again into capacity type and number, and both stand in the
    // statement itself.
    EXPECT_TRUE(sql.contains("([Capacity Type]=0) AND ([No_]='100')")) << sql.toStdString();
    // Machine centres are read: the statement's own filter on work centres goes.
    EXPECT_FALSE(sql.contains("AND ([Capacity Type]=0)\n")) << sql.toStdString();
    const TviewerDataRessource& centre = Resource("0__100");
    // The exception of the 15th went, the break of the 16th came.
    ASSERT_EQ(centre.ZuAbSchlaege.Count(), 1);
    // The difference in days times 24 gives the hour, 10. It is compared with a tolerance because
    // a time of day is a rounded fraction.
    EXPECT_NEAR((centre.ZuAbSchlaege[0]->from - EncodeDate(2026, 12, 16)) * 24, 10, 1e-6);
    EXPECT_FALSE(centre.ZuAbSchlaege[0]->aktiv);
    // The other centre keeps its exception of the 15th, although the entries of the 16th were
    // read.
    ASSERT_EQ(Resource("0__200").ZuAbSchlaege.Count(), 1);
    EXPECT_EQ(Resource("0__200").ZuAbSchlaege[0]->from, before);
    EXPECT_TRUE(log.HasLine({"Re-Import der Kalenderposten abgeschlossen."}));
}

TEST_F(NavCalendarReImport, AQuoteInTheNumberStaysTextAndAFailureLeavesTheResource) {
    // This resource has neither shifts nor exceptions, as only the statement sent for it is looked
    // at. In SQL a quote within a text is written twice; a single one would end the text after the
    // M.
    TviewerDataRessource& quoted = plan.build.Resource("1__M'1");
    plan.data.Ressourcen->SortByOriginalID();
    ReImportCalendarEntry(plan.data, config(), access(), quoted);
    EXPECT_TRUE(connector.sent.value(0).contains("([Capacity Type]=1) AND ([No_]='M''1')"));

    connector.unreachable = true;
    // The call returns normally although the connection throws; the failure shows in the log
    // alone.
    ReImportCalendarEntry(plan.data, config(), access(), Resource("0__100"));
    ASSERT_EQ(Resource("0__100").ZuAbSchlaege.Count(), 1);
    // Still the old exception, 06:00 on the 15th: nothing may be cleared before the server has
    // been reached.
    EXPECT_EQ(Resource("0__100").ZuAbSchlaege[0]->from, EncodeDate(2026, 12, 15) + 0.25);
    // Counted rather than searched for, so that a message logged twice would show. The first call
    // of this test connected, so only the second can add a line.
    int failures = 0;
    for (const QString& line : log.lines)
        failures += line.contains("Verbindung konnte nicht hergestellt werden") ? 1 : 0;
    EXPECT_EQ(failures, 1);
}

} // namespace

// The allocation table's pages: rows in start order, the filter, the frozen zone, the sequence
// taken as priority and the list export.
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "session/allocation/allocTable.h"
#include "support/calendarWeek.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Ops = std::vector<TviewerDataAG*>;

// M1 with three operations of order A1, named so that two contain "abc" in any case.
struct TablePlan {
    TablePlan() {
        plan.settings.config.resourceAllocTableInfos->SetDefault();
        order.ignoreShifts = true;
        const char* names[] = {"Drehen ABC", "Bohren", "Fräsen xAbCx"};
        TviewerDataAG* operations[] = {&a, &b, &c};
        for (int i = 0; i < 3; ++i) {
            operations[i]->name = QString::fromUtf8(names[i]);
            operations[i]->t_e = Hours(1);
            // The starts are 12, 10 and 8 o'clock, the reverse of the order of creation, so rows
            // left unsorted would be noticed.
            Lay(*operations[i], At(1, 12 - 2 * i)); // c first, a last
        }
    }
    Ops Rows() const { return Ops(page.Rows().cbegin(), page.Rows().cend()); }

    // The members are built in this order: the references come from the plan, the operations need
    // the resource and the order, and the page needs the resource. The constructor body lays the
    // operations after the page exists, so a test that reads the page's rows builds its list
    // first.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& a = plan.build.Operation(QStringLiteral("a"), order, {&m1});
    TviewerDataAG& b = plan.build.Operation(QStringLiteral("b"), order, {&m1});
    TviewerDataAG& c = plan.build.Operation(QStringLiteral("c"), order, {&m1});
    TviewerAllocTableModel page{m1, plan.settings.config};
};

TEST(AllocTable, RowsInStartOrderNarrowedByTheFilter) {
    TablePlan p;
    // Just c carries the match, so a list holding c alone can come from nothing but the global
    // filter.
    p.c.filterMatched = true;
    struct Case {
        QString text;
        bool globalFilter;
        bool filterAllocTable;
        Ops expected;
    };
    // The global filter needs both the argument and the setting: with an empty text, true and
    // false still give all three rows, true and true give c. A text takes precedence over the
    // match, as "ABC" with both switched on also lists a, which is not matched. Case is ignored in
    // the text.
    const Case cases[] = {
        {"", false, false, {&p.c, &p.b, &p.a}}, {"abc", false, false, {&p.c, &p.a}},
        {"ABC", true, true, {&p.c, &p.a}},      {"zzz", false, false, {}},
        {"", true, false, {&p.c, &p.b, &p.a}},  {"", true, true, {&p.c}},
    };
    for (const Case& test : cases) {
        p.plan.settings.config.FilterAllocTable = test.filterAllocTable;
        p.page.BuildAGList(test.globalFilter);
        // One page serves all the cases, so the text is set each time, even when empty, to replace
        // that of the case before.
        p.page.SetFilterText(test.text);
        EXPECT_EQ(p.Rows(), test.expected) << test.text.toStdString() << test.globalFilter;
        EXPECT_EQ(p.page.List().rowCount(), int(test.expected.size()));
    }
}

TEST(AllocTable, TheTableSequenceBecomesThePriorityAndTheFrozenZoneIsInHours) {
    TablePlan p;
    TviewerAllocTable table{p.plan.settings.config};
    // Adding the page also fills it, as the sequence is read next without a separate build.
    table.AddAllocTablePage(p.m1);

    SetSeqPrioByTableSeq(table);

    // The numbers start at one and follow the rows: c starts at 8 and gets 1, b at 10 gets 2, a at
    // 12 gets 3.
    EXPECT_EQ(p.c.TimingExtras().RessourceOrderPrio, 1);
    EXPECT_EQ(p.b.TimingExtras().RessourceOrderPrio, 2);
    EXPECT_EQ(p.a.TimingExtras().RessourceOrderPrio, 3);

    // The resource keeps days and the page shows whole hours, so 1.49 hours read as 1. The page
    // was built before this change and reads the value from the resource each time.
    p.m1.frozenDays = 1.49 / 24;
    EXPECT_EQ(p.page.FrozenHours(), 1);
    p.page.SetFrozenHours(36);
    // 36 hours are 36 / 24 = 1.5 days.
    EXPECT_DOUBLE_EQ(p.m1.frozenDays, 1.5);
    EXPECT_EQ(p.page.FrozenHours(), 36);
}

TEST(AllocTable, PagesPerResourceOpenedOnceForTheResourceOrItsGroupAndClosedUnmarked) {
    TablePlan p;
    TviewerDataRessource& group = p.plan.build.Resource(QStringLiteral("G"));
    TviewerDataRessource& m2 = p.plan.build.Resource(QStringLiteral("M2"));
    // Both machines hang under G, which makes M1 the group neighbour of M2 once the group option
    // is on.
    p.m1.SetUpperRes(&group);
    m2.SetUpperRes(&group);
    TviewerAllocTable table{p.plan.settings.config};

    EXPECT_EQ(table.OpenForResource(m2), 0);
    EXPECT_EQ(table.OpenForResource(m2), 0) << "a page once";
    // Without the group option just the requested resource gets a page; -1 stands for no page.
    EXPECT_EQ(table.GetPageIndexForResource(p.m1), -1);
    p.plan.settings.config.resourceAllocAlwaysOpenGroup = true;
    // The page of M2 exists already and keeps index 0, while the missing one of M1 is appended
    // behind it as index 1.
    EXPECT_EQ(table.OpenForResource(m2), 0);
    EXPECT_EQ(table.CreateResList(), (QList<TviewerDataRessource*>{&m2, &p.m1}));
    EXPECT_EQ(table.Page(1).Rows().size(), 3);
    EXPECT_TRUE(p.m1.isInTableAlloc && m2.isInTableAlloc);

    table.Close();
    EXPECT_EQ(table.PageCount(), 0);
    // The marks live on the resources and outlast the pages, so closing has to reset them.
    EXPECT_FALSE(p.m1.isInTableAlloc || m2.isInTableAlloc);
}

TEST(AllocTable, ALoadReopensThePagesOfTheResourcesTheNewPlanHas) {
    TablePlan before;
    TablePlan after; // the new plan, outliving the table's pages
    TviewerDataRessource& gone = before.plan.build.Resource(QStringLiteral("M9"));
    TviewerAllocTable table{before.plan.settings.config};
    // M9 takes index 0 and M1 index 1. M9 exists in the old plan alone, so its page cannot come
    // back.
    table.AddAllocTablePage(gone);
    table.AddAllocTablePage(before.m1);

    // Taken while the old plan still exists, because closing the pages also resets the marks on
    // its resources.
    const TviewerAllocTableKeep keep = table.KeepForReload(1);
    EXPECT_EQ(table.PageCount(), 0);
    EXPECT_FALSE(before.m1.isInTableAlloc);

    // The active index was 1, but one page is left after M9 drops out, so the result is brought
    // down to 0.
    EXPECT_EQ(table.ReopenAfterLoad(keep, *after.plan.data.Ressourcen), 0)
        << "the active page, within the pages there are now";
    // The new plan's M1 is another object than the one kept, so a resource is not recognised by
    // its address.
    EXPECT_EQ(table.CreateResList(), QList<TviewerDataRessource*>{&after.m1});
    EXPECT_EQ(table.Page(0).Rows().size(), 3);
}

TEST(AllocTable, PageCaptionShowsTheNumberWhenAsked) {
    TablePlan p;
    p.m1.name = QStringLiteral("Drehbank");
    p.m1.kurzname = QStringLiteral("4711");
    // The page was built before the names were set, so the caption is put together when asked for.
    EXPECT_EQ(p.page.PageCaption(), QStringLiteral("Drehbank"));
    p.plan.settings.config.resourceAllocShowNumberAndName = true;
    EXPECT_EQ(p.page.PageCaption(), QStringLiteral("4711 / Drehbank"));
}

TEST(AllocListExport, EveryValueIsFollowedByTheSeparator) {
    QFile golden(QStringLiteral(VIEWER_ALLOCATION_GOLDEN_FOLDER "/allocList.txt"));
    // Opened without text mode, so that line ends are compared byte for byte.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));

    const QByteArray bytes = AllocListExportBytes(
        {"Start", "BA"}, {{"01.02.2024", "A1"}, {"02.02.2024", QString::fromUtf8("Ä2")}},
        QStringLiteral(";"));

    EXPECT_EQ(bytes, golden.readAll());
}

TEST(AllocListExport, WritesThePageAndTellsTheOutcome) {
    TablePlan p;
    p.plan.settings.config.exportAG->columnSeparator = QStringLiteral("|");
    p.page.BuildAGList();
    // Matches the name "Bohren" regardless of case and leaves b as the single row.
    p.page.SetFilterText(QStringLiteral("bohren"));
    TempFolder folder;
    const QString fileName = folder.FilePath(QStringLiteral("liste.txt"));
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_TRUE(ExportAllocList(p.page, fileName));
    // The folder "fehlt" was not created, so the file cannot be opened and the export reports a
    // failure.
    EXPECT_FALSE(ExportAllocList(p.page, folder.FilePath(QStringLiteral("fehlt/liste.txt"))));

    const QByteArray written = folder.ReadFile(QStringLiteral("liste.txt"));
    EXPECT_EQ(written,
              AllocListExportBytes(p.page.Captions(), {p.page.RowTexts(p.b)}, QStringLiteral("|")));
    // The configured separator is a bare "|"; the written one has a blank on either side.
    EXPECT_TRUE(written.contains("Bohren | "));
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_EQ(
        dialogs.Questions()[0].text,
        QStringLiteral("Die Liste wurde erfolgreich in die Datei %1 exportiert.").arg(fileName));
    // Just the beginning is compared, since the text behind it depends on the system's error
    // message.
    EXPECT_TRUE(dialogs.Questions()[1].text.startsWith(
        QStringLiteral("Beim Export ist ein Fehler aufgetreten. Fehlermeldung:\n\r\n\r")));
}

} // namespace

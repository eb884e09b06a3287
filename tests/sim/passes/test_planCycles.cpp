// Requirement cycles: which process closes a cycle, the cut of its links in a batch run, the
// planner's answer otherwise, and a long cycle searched without deep recursion.
#include "data/data.h"
#include "foundation/exceptions.h"
#include "sim/passes/planChecks.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"

#include <QMap>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// The cuts are observed through the log: `log` collects the lines written while a test runs, and
// CutKeys reads the process keys back out of them. `cycles` works on `plan`, which is therefore
// declared first.
class PlanCyclesTest : public testing::Test {
protected:
    TviewerDataProzess& Purchase(const char* key) {
        return plan.build.Purchase(QString::fromLatin1(key));
    }
    // The keys of the processes whose links the failure lines name, in order.
    QStringList CutKeys() const {
        // Takes what follows the marker up to the end of the line and skips lines without it. The
        // keys keep the order of the log, so a test can compare the sequence of cuts and not only
        // the set.
        QStringList keys;
        const QString marker = QStringLiteral("Betroffener Prozess: ");
        for (const QString& line : log.lines)
            if (const qsizetype at = line.indexOf(marker); at >= 0)
                keys.append(line.mid(at + marker.size()));
        return keys;
    }

    PlanFixture plan;
    LogLineCapture log;
    TviewerPlanCycles cycles{plan.data};
};

// consumer <- supplier pairs of purchases, and the processes a batch run cuts in turn.
struct CycleCase {
    const char* name;
    // The first name of a pair needs the second: {"A", "B"} means that B supplies A.
    std::vector<std::pair<const char*, const char*>> links;
    QStringList cut;
};

// Each case checks three things: the cuts in their order, that a new search finds no cycle, and
// that a cut process has lost its links on both sides.
TEST_F(PlanCyclesTest, ABatchRunCutsWhereEachCycleClosesUntilNoneIsLeft) {
    const CycleCase cases[] = {
        {"none", {{"A", "B"}, {"B", "C"}, {"A", "C"}}, {}},
        {"one of two purchases", {{"A", "B"}, {"B", "A"}}, {"A"}},
        {"a process supplying itself", {{"B", "B"}}, {"B"}},
        // A -> B -> C -> A closes at A; once A is cut, B -> D -> B closes at B.
        {"nested", {{"A", "B"}, {"B", "C"}, {"C", "A"}, {"B", "D"}, {"D", "B"}}, {"A", "B"}},
        // Two cycles apart, found from the first process in key order each time.
        {"two apart", {{"C", "D"}, {"D", "C"}, {"A", "B"}, {"B", "A"}}, {"A", "C"}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own plan, so no purchases or links remain from the case before. With
        // simOnlyMode the cycles are cut without a question. The log belongs to the fixture and is
        // shared by the cases, so it has to be cleared as well.
        PlanFixture fresh;
        fresh.data.simOnlyMode = true;
        log.lines.clear();
        // The keys are collected first with null values, which removes repeats and sorts them; the
        // purchases are then created in that order. In "two apart" the links name C and D first,
        // yet A is created and cut first.
        QMap<QString, TviewerDataProzess*> purchases; // made in key order
        for (const auto& [consumer, supplier] : c.links) {
            purchases.insert(QString::fromLatin1(consumer), nullptr);
            purchases.insert(QString::fromLatin1(supplier), nullptr);
        }
        for (auto purchase = purchases.begin(); purchase != purchases.end(); ++purchase)
            purchase.value() = &fresh.build.Purchase(purchase.key());
        // Linking waits until every purchase exists, because a link needs both of its ends.
        for (const auto& [consumer, supplier] : c.links)
            fresh.build.Supply(*purchases.value(QString::fromLatin1(consumer)),
                               *purchases.value(QString::fromLatin1(supplier)));

        TviewerPlanCycles(fresh.data).FindAndHandleCycles();

        EXPECT_THAT(CutKeys(), ElementsAreArray(c.cut));
        EXPECT_EQ(TviewerPlanCycles(fresh.data).FindCycle(), nullptr);
        // In the cycle of A and B, A is both consumer and supplier. Cutting it has to remove the
        // supply it receives as well as the need it covers.
        for (const QString& key : c.cut) {
            const TviewerDataProzess& cutProcess = *purchases.value(key);
            EXPECT_FALSE(cutProcess.HasSubProcs()) << key.toStdString();
            EXPECT_TRUE(cutProcess.DecktBedarfList().isEmpty()) << key.toStdString();
        }
    }
}

// simOnlyMode is not set here, so the planner is asked. The same cycle is handled twice, first
// refused and then accepted.
TEST_F(PlanCyclesTest, ThePlannerDecidesWhetherTheLinksAreCut) {
    TviewerDataProzess& a = Purchase("A");
    TviewerDataProzess& b = Purchase("B");
    plan.build.Supply(a, b);
    plan.build.Supply(b, a);
    ScriptedDialogs dialogs;

    // The answer has to be in place before the call, since the question is asked inside
    // FindAndHandleCycles.
    dialogs.AnswerMessageDlg(TModalResult::mrNo);
    // A refusal must leave by exception. ADD_FAILURE is reached only if the call returns normally,
    // which would otherwise go unnoticed.
    try {
        cycles.FindAndHandleCycles();
        ADD_FAILURE() << "a refused cut aborts";
    } catch (const EViewerError& failure) {
        EXPECT_EQ(failure.Message(), u"Abbruch wegen unerlaubter Zyklenbildung.");
    }
    // The refusal must come before any link is touched; the second half of the test also needs the
    // cycle intact.
    EXPECT_TRUE(a.IsSubProcess(&b)) << "nothing is cut";
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    const ScriptedDialogs::Question& question = dialogs.Questions().front();
    EXPECT_EQ(question.type, TMsgDlgType::mtWarning);
    EXPECT_EQ(question.buttons, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo);
    // The text is checked in three pieces: start, middle and end. The start names A, the process
    // at which the cycle closes.
    EXPECT_TRUE(question.text.startsWith(
        u"Es wurde eine unerlaubte Kreisbildung in den Daten gefunden. Gefunden wurde der Kreis "
        u"bei dem Prozess mit der ID A.\n\r\n\rDa bei einer solchen Kreisbildung"));
    EXPECT_THAT(question.text.toStdString(),
                HasSubstr("vorübergehend arbeiten können. Beachten Sie aber bitte"));
    EXPECT_TRUE(question.text.endsWith(u"korrigiert werden müssen!\n\r\n\rSoll der vorlix viewer "
                                       u"versuchen, die Beziehungen zu entfernen? Andernfalls "
                                       u"wird der Daten-Import abgebrochen."));

    // The same `cycles` object is used again, so an aborted call must not leave anything behind
    // that keeps the next search from finding A.
    dialogs.AnswerMessageDlg(TModalResult::mrYes);
    cycles.FindAndHandleCycles();
    EXPECT_FALSE(a.IsSubProcess(&b));
    EXPECT_TRUE(log.HasLine({"Verbindungen des gefundenen Prozesses werden entfernt"}));
}

TEST_F(PlanCyclesTest, ALongCycleIsFoundWithoutDeepRecursion) {
    // Long enough that a search using one call frame per link would risk overflowing the stack.
    constexpr int count = 50000;
    QList<TviewerDataProzess*> chain;
    // Padding to six digits makes key order equal number order, from P000000 to P049999. The first
    // element of the chain is thus also the first process by key.
    for (int index = 0; index < count; ++index)
        chain.append(&plan.build.Purchase(QStringLiteral("P%1").arg(index, 6, 10, QChar('0'))));
    // Stops one short of the end, so the last purchase has no supplier and the chain stays open.
    // The search has to walk its whole length and still report nothing.
    for (int index = 0; index + 1 < count; ++index)
        plan.build.Supply(*chain[index], *chain[index + 1]);
    EXPECT_EQ(cycles.FindCycle(), nullptr);

    // One more link makes the last purchase need the first, which closes the ring. The second
    // search on the same object must not rely on processes found free of cycles before, and it
    // reports the purchase where the walk began.
    plan.build.Supply(*chain.last(), *chain.first());
    EXPECT_EQ(cycles.FindCycle(), chain.first());
}

} // namespace

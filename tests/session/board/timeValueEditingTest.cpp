/*
 * Checks how a dated value joins a resource's list: the span proposed for it, the window that asks
 * for its text, and the stop that follows a moved start. A scripted window stands in for the real
 * one while its object lives, so it has to be constructed before AddTimeValue is called. Each
 * answer passes from the script into the window's values and from there into the record, which
 * refuses text it cannot read and lets the window open again. The span and stop rules need no
 * window and are tested by plain calls.
 */
#include "session/board/timeValueEditing.h"

#include "data/dataServices.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataTimeValues.h"
#include "support/dateTimeAt.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {

// Answers the dated-value window: OK with the proposed span and the next of the scripted values,
// cancelled once they are used up.
struct ScriptedTimeValueWindow final : TviewerDataDialogs {
    // Binding hands back the window bound before, which the destructor binds again; a window left
    // bound after the test would be a dangling pointer.
    ScriptedTimeValueWindow() : previous(BindDataDialogs(this)) {}
    ~ScriptedTimeValueWindow() override { BindDataDialogs(previous); }
    bool EditTimeValue(TviewerTimeValueDialogValues& values) override {
        proposed = values;
        // An empty script counts as a cancel, which is what ends the repeated asking after a
        // refused value.
        if (answers.isEmpty())
            return false;
        // The dates stay as proposed, so an accepted record carries exactly the span that was
        // offered.
        values.EditValue = answers.takeFirst();
        return true;
    }
    QStringList answers;
    TviewerTimeValueDialogValues proposed;
    TviewerDataDialogs* previous;
};

void AddCapa(TviewerDataCapaList& list, TDateTime start, TDateTime stop, int count) {
    auto capa = list.CreateElem();
    capa->start = start;
    capa->stop = stop;
    // CreateElem returns the element as its base type, and the count exists on TviewerDataCapa
    // alone; the unchecked cast relies on this list creating such elements.
    static_cast<TviewerDataCapa&>(*capa).Anzahl = count;
    list.Add(std::move(capa));
}

} // namespace

TEST(TimeValueEditing, ANewRecordProposesNowOrTheDayAfterTheLastStop) {
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource("M1");
    const TDateTime now = DateTimeAt(2025, 3, 3, 9, 30);
    const TviewerTimeSpan empty = ProposedTimeValueSpan(machine.AnzahlListe, now);
    EXPECT_EQ(empty.start, now);
    EXPECT_EQ(empty.stop, now);

    // The last stop wins over the current time: although now is 3 March 9:30, the proposal runs
    // from 5 to 6 March.
    AddCapa(machine.AnzahlListe, DateTimeAt(2025, 3, 1), DateTimeAt(2025, 3, 5), 2);
    const TviewerTimeSpan filled = ProposedTimeValueSpan(machine.AnzahlListe, now);
    EXPECT_EQ(filled.start, DateTimeAt(2025, 3, 5));
    EXPECT_EQ(filled.stop, DateTimeAt(2025, 3, 6));
}

TEST(TimeValueEditing, OnlyASuccessfulEditAddsTheRecordInStartOrder) {
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource("M1");
    TviewerDataCapaList& list = machine.AnzahlListe;
    AddCapa(list, DateTimeAt(2025, 3, 10), DateTimeAt(2025, 3, 12), 2);
    ScriptedTimeValueWindow window;

    EXPECT_EQ(AddTimeValue(list, DateTimeAt(2025, 3, 3)), nullptr) << "cancelled";
    window.answers = {QStringLiteral("zwei")}; // refused by the record, then cancelled
    EXPECT_EQ(AddTimeValue(list, DateTimeAt(2025, 3, 3)), nullptr);
    // The window opened twice, and proposed holds the values of the second opening, so the refused
    // text must have been carried over.
    EXPECT_EQ(window.proposed.EditValue, "zwei") << "offered again as typed";
    EXPECT_EQ(list.Count(), 1);

    window.answers = {QStringLiteral("3")};
    TviewerDataTimeValue* added = AddTimeValue(list, DateTimeAt(2025, 3, 3));
    ASSERT_NE(added, nullptr);
    // The proposal starts at the last stop, 12 March, not at the given 3 March; being later than
    // the 10 March record, the new one lands at index 1.
    EXPECT_EQ(window.proposed.DateStart, DateTimeAt(2025, 3, 12));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], added);
    EXPECT_EQ(TimeValueRowTexts(*added, 2), QStringList({"12.03.2025", "13.03.2025", "3"}));
}

TEST(TimeValueEditing, AStartMovedPastTheStopTakesTheStopAlong) {
    const TDateTime stop = DateTimeAt(2025, 3, 5);
    EXPECT_EQ(StopAfterStartChange(DateTimeAt(2025, 3, 4), stop), stop);
    EXPECT_EQ(StopAfterStartChange(stop, stop), stop);
    // Noon on 9 March lies past the stop, which moves to midnight of the day after the start; the
    // time of day is dropped.
    EXPECT_EQ(StopAfterStartChange(DateTimeAt(2025, 3, 9, 12), stop), DateTimeAt(2025, 3, 10));
}

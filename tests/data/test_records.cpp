// Dated capacity and volume records, the lists that keep operations in time order, and the
// searches of the small records of a plan.
#include "data/process/dataLinkCodes.h"
#include "data/resource/dataTimeValues.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/serviceBinding.h"

#include <gmock/gmock.h>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The instant on the day of January 2024 at that hour and minute.
TDateTime Jan(int day, int hour = 0, int minute = 0) {
    // A TDateTime counts in days, so date and time simply add up: Jan(2, 6) is 2 January plus
    // 0.25.
    return EncodeDate(2024, 1, day) + EncodeTime(hour, minute, 0);
}

// A dated record as the tests write and compare it; value is the count or the volume.
struct Span {
    TDateTime start = 0;
    TDateTime stop = 0;
    double value = 0;
    bool manual = false;

    // The comparison is exact, without a tolerance for rounding, and includes the manual mark. An
    // expected span that leaves the mark out demands an unmarked record.
    friend bool operator==(const Span&, const Span&) = default;
    // GoogleTest finds this function through the argument's type and prints readable spans instead
    // of raw bytes when a check fails.
    friend void PrintTo(const Span& span, std::ostream* out) {
        *out << "[" << span.start << ", " << span.stop << ") " << span.value
             << (span.manual ? " manual" : "");
    }
};

// Appends the spans in the order given and does not sort them, so a test that searches by date has
// to pass them in start order or sort afterwards.
void Fill(TviewerDataTimeValueList& list, const std::vector<Span>& spans) {
    for (const Span& span : spans) {
        // The list itself makes the record, so the same spans fill a capacity list with capacities
        // and a volume list with volumes.
        std::unique_ptr<TviewerDataTimeValue> record = list.CreateElem();
        record->start = span.start;
        record->stop = span.stop;
        // The second figure is the same for all records and does not appear in a Span; tests that
        // depend on the efficiency set it on the record.
        record->SetFigures({span.value, 100});
        record->manualEdit = span.manual;
        list.Add(std::move(record));
    }
}

// The entries of an owning list, for the container matchers.
template <class List> auto Entries(const List& list) {
    // Copies the pointers and not the entries, so the result is good only while the list keeps
    // them.
    return std::vector(list.begin(), list.end());
}

// Copies the values out of the records. The result is a snapshot that later edits cannot change,
// which lets a test compare the list before and after.
std::vector<Span> RecordSpans(const TviewerDataTimeValueList& list) {
    std::vector<Span> spans;
    for (const TviewerDataTimeValue* record : list)
        spans.push_back({record->start, record->stop, record->Figures().value, record->manualEdit});
    return spans;
}

// The dated-value dialog and the list editor as the tests script them.
class ScriptedTimeValueDialogs final : public TviewerDataDialogs {
public:
    // The binding below is created with the address of this object, so a copy would carry a
    // binding to the wrong one; copying is ruled out.
    ScriptedTimeValueDialogs() = default;
    ScriptedTimeValueDialogs(const ScriptedTimeValueDialogs&) = delete;
    ScriptedTimeValueDialogs& operator=(const ScriptedTimeValueDialogs&) = delete;

    // Records what the dialog showed; OK with the scripted entry, which is used up, cancelled
    // without one.
    bool EditTimeValue(TviewerTimeValueDialogValues& values) override {
        // Has to come before the entry is looked at and written into values. That way shown holds
        // what was offered, also when the dialog is then cancelled, and a second offer replaces
        // the first.
        shown = values;
        if (!entry)
            return false;
        // Taking the entry out leaves none for the next call. A refused entry is offered again,
        // and if the script kept it, the dialog would confirm the same bad values forever.
        values = *std::exchange(entry, std::nullopt);
        return true;
    }
    void EditTimeValueList(TviewerDataTimeValueList& list) override { editedList = &list; }

    std::optional<TviewerTimeValueDialogValues> entry;
    TviewerTimeValueDialogValues shown;
    TviewerDataTimeValueList* editedList = nullptr;

private:
    // Declared last, so it is constructed after the members the dialogs use and destroyed before
    // them.
    ServiceBinding<TviewerDataDialogs, BindDataDialogs> binding_{this};
};

TviewerTimeValueDialogValues Entry(TDateTime from, TDateTime till, const QString& value,
                                   const QString& ratio = QString()) {
    // The last field is showRatio, which the record sets for the dialog; the scripted answer
    // leaves it false.
    return {from, till, value, ratio, false};
}

class TimeValueTest : public testing::Test {
protected:
    // The members below are references into the plan and are initialised in the order of
    // declaration, so the plan has to come first.
    PlanFixture plan;
    TviewerDataRessource& resource = plan.build.Resource("M1");
    TviewerDataCapaList& capas = resource.AnzahlListe;
    TviewerDataVolumeList& volumes = resource.Volumen;
};

} // namespace

// --- Dated values -------------------------------------------------------------------------

TEST_F(TimeValueTest, GetElemByDateFindsTheRecordHoldingTheInstantOrWhereOneWouldGo) {
    // The second result is the position of the record found or, without a hit, the position at
    // which a new one would be inserted. An empty list gives -1 and not 0.
    int index = 0;
    EXPECT_EQ(capas.GetElemByDate(Jan(1), index), nullptr);
    EXPECT_EQ(index, -1) << "empty list";

    Fill(capas, {{Jan(1), Jan(3), 2}, {Jan(3, 12), Jan(5), 3}, {Jan(7), Jan(8), 4}});
    // A record holds its start but not its stop, compared to the millisecond. Half a millisecond
    // before Jan(3) already counts as the stop and finds nothing, while two milliseconds before
    // still finds record 0. Jan(6) lies between the second and the third record and gives position
    // 2; Jan(8), the stop of the last, gives 3, the number of records.
    const struct {
        TDateTime at;
        int record; // -1: none
        int index;
    } cases[] = {
        {Jan(1) - 1, -1, 0},
        {Jan(1), 0, 0},
        {Jan(3) - 2 * OneMillisecond, 0, 0},
        {Jan(3) - OneMillisecond / 2, -1, 1}, // the stop, to the millisecond
        {Jan(3, 6), -1, 1},
        {Jan(3, 12), 1, 1},
        {Jan(6), -1, 2},
        {Jan(7, 23, 59), 2, 2},
        {Jan(8), -1, 3},
    };
    for (const auto& probe : cases) {
        SCOPED_TRACE(probe.at);
        TviewerDataTimeValue* found = capas.GetElemByDate(probe.at, index);
        // The condition keeps -1, the sign for no record, from being used as a position.
        EXPECT_EQ(found, probe.record < 0 ? nullptr : capas[probe.record]);
        EXPECT_EQ(index, probe.index);
    }
}

TEST_F(TimeValueTest, ImportedRecordsAreFoundAfterSortingByStart) {
    Fill(volumes, {{Jan(5), Jan(6), 50}, {Jan(1), Jan(2), 10}, {Jan(3), Jan(4), 30}});
    // The records were filled in with the starts 5, 1 and 3. The search by date relies on start
    // order, so an imported list has to be sorted before it is searched.
    volumes.SortByStart();
    EXPECT_EQ(volumes.GetVolumeByDate(Jan(1, 12))->volume, 10);
    EXPECT_EQ(volumes.GetVolumeByDate(Jan(3, 12))->volume, 30);
    EXPECT_EQ(volumes.GetVolumeByDate(Jan(5, 12))->volume, 50);
    EXPECT_EQ(volumes.GetVolumeByDate(Jan(2, 12)), nullptr);
}

TEST_F(TimeValueTest, InsertNewElemForDayMakesRoomForTheDay) {
    // The new record covers the whole day with the value 0 and is marked as manual. A record split
    // by it leaves two marked parts, whereas one that is merely shortened keeps its mark as it
    // was. In the case of the record reaching into the day, the first is cut from 6:00 back to
    // midnight, the one from 8:00 to 10:00 lies within the day and goes, and the one from 12:00
    // now starts on Jan(3).
    const struct {
        const char* name;
        std::vector<Span> before;
        TDateTime day;
        std::vector<Span> after;
    } cases[] = {
        {"splits a record around the day",
         {{Jan(1), Jan(4), 2}},
         Jan(2, 12),
         {{Jan(1), Jan(2), 2, true}, {Jan(2), Jan(3), 0, true}, {Jan(3), Jan(4), 2, true}}},
        {"replaces the record of exactly that day",
         {{Jan(1), Jan(2), 2}, {Jan(2), Jan(3), 5}, {Jan(3), Jan(4), 2}},
         Jan(2),
         {{Jan(1), Jan(2), 2}, {Jan(2), Jan(3), 0, true}, {Jan(3), Jan(4), 2}}},
        {"a record starting with the day begins after it",
         {{Jan(2), Jan(5), 3}},
         Jan(2),
         {{Jan(2), Jan(3), 0, true}, {Jan(3), Jan(5), 3}}},
        {"a record ending with the day ends before it",
         {{Jan(1), Jan(3), 3}},
         Jan(2),
         {{Jan(1), Jan(2), 3}, {Jan(2), Jan(3), 0, true}}},
        {"a record reaching into the day is cut; the records within go",
         {{Jan(1), Jan(2, 6), 3}, {Jan(2, 8), Jan(2, 10), 4}, {Jan(2, 12), Jan(4), 5}},
         Jan(2),
         {{Jan(1), Jan(2), 3}, {Jan(2), Jan(3), 0, true}, {Jan(3), Jan(4), 5}}},
        {"a short record starting with the day goes",
         {{Jan(2), Jan(2, 6), 3}, {Jan(3), Jan(4), 5}},
         Jan(2),
         {{Jan(2), Jan(3), 0, true}, {Jan(3), Jan(4), 5}}},
        {"a day in a gap clears the records beginning within it",
         {{Jan(1), Jan(2), 1}, {Jan(2, 6), Jan(2, 12), 4}, {Jan(2, 18), Jan(3, 6), 5}},
         Jan(2, 3),
         {{Jan(1), Jan(2), 1}, {Jan(2), Jan(3), 0, true}, {Jan(3), Jan(3, 6), 5}}},
        {"an empty list", {}, Jan(2, 15), {{Jan(2), Jan(3), 0, true}}},
        {"after the last record",
         {{Jan(1), Jan(2), 1}},
         Jan(5),
         {{Jan(1), Jan(2), 1}, {Jan(5), Jan(6), 0, true}}},
        {"before the first record",
         {{Jan(5), Jan(6), 1}},
         Jan(2),
         {{Jan(2), Jan(3), 0, true}, {Jan(5), Jan(6), 1}}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // The cases share the list of the fixture, so the records of the case before have to go
        // first.
        capas.Clear();
        Fill(capas, example.before);
        TviewerDataTimeValue* day = capas.InsertNewElemForDay(example.day);
        EXPECT_THAT(RecordSpans(capas), testing::ElementsAreArray(example.after));
        // The time of the given instant is dropped: Jan(2, 12) yields a record starting at Jan(2).
        // The list owns that record, and the caller gets a pointer to change it.
        EXPECT_EQ(day->start, DateOf(example.day));
        EXPECT_EQ(day->owner, &capas);
    }
}

TEST_F(TimeValueTest, SplitVolumeKeepsVolumeAndEfficiencyInBothParts) {
    Fill(volumes, {{Jan(1), Jan(4), 40}});
    auto& first = static_cast<TviewerDataVolume&>(*volumes[0]);
    // Differs from the 100 that Fill writes, so a remainder that got a preset figure instead of a
    // copied one would be noticed.
    first.leistungsgrad = 80;
    auto* day = dynamic_cast<TviewerDataVolume*>(volumes.InsertNewElemForDay(Jan(2)));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->volume, 0);
    EXPECT_EQ(day->leistungsgrad, 0);
    // The span Jan(1) to Jan(4) has been split around Jan(2), and this instant lies in the part
    // after it. The volume is carried over whole, 40 and not a share by length.
    const TviewerDataVolume* tail = volumes.GetVolumeByDate(Jan(3, 12));
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->volume, 40);
    EXPECT_EQ(tail->leistungsgrad, 80);
}

TEST_F(TimeValueTest, MergeCapasClosesGapsJoinsNeighboursAndFillsHoles) {
    // Differs from the counts 2 and 3 used in most cases, so a filler made from the resource's
    // count can be told from a stretched neighbour.
    resource.Anzahl = 1;
    // The length of a gap decides. Half an hour is closed by moving the later start back to
    // midnight, while two hours or a day become a record of their own with the resource's count 1.
    // Such a filler can itself be joined: 2:00 to 4:00 with count 1 merges with the record from
    // 0:00 to 2:00 into one until 4:00. A record within an earlier one is dropped even when its
    // count is higher.
    const struct {
        const char* name;
        std::vector<Span> before;
        std::vector<Span> after;
    } cases[] = {
        {"a gap of half an hour is closed",
         {{Jan(1), Jan(2), 2}, {Jan(2, 0, 30), Jan(3), 3}},
         {{Jan(1), Jan(2), 2}, {Jan(2), Jan(3), 3}}},
        {"a day between equal counts gets the resource's count",
         {{Jan(1), Jan(2), 2}, {Jan(3), Jan(4), 2}},
         {{Jan(1), Jan(2), 2}, {Jan(2), Jan(3), 1}, {Jan(3), Jan(4), 2}}},
        {"two hours between different counts get the resource's count",
         {{Jan(1), Jan(2), 2}, {Jan(2, 2), Jan(3), 3}},
         {{Jan(1), Jan(2), 2}, {Jan(2), Jan(2, 2), 1}, {Jan(2, 2), Jan(3), 3}}},
        {"short neighbours of equal count are joined",
         {{Jan(1), Jan(1, 6), 2}, {Jan(1, 6, 30), Jan(1, 12), 2}},
         {{Jan(1), Jan(1, 12), 2}}},
        {"a filler of the resource's count joins a short record of that count",
         {{Jan(1), Jan(1, 2), 1}, {Jan(1, 4), Jan(2), 3}},
         {{Jan(1), Jan(1, 4), 1}, {Jan(1, 4), Jan(2), 3}}},
        {"a record within an earlier one goes",
         {{Jan(1), Jan(5), 2}, {Jan(2), Jan(3), 3}, {Jan(5), Jan(6), 3}},
         {{Jan(1), Jan(5), 2}, {Jan(5), Jan(6), 3}}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        capas.Clear();
        Fill(capas, example.before);
        capas.MergeCapas();
        EXPECT_THAT(RecordSpans(capas), testing::ElementsAreArray(example.after));
    }
}

TEST_F(TimeValueTest, CreateBorderCapaFramesTheRecordsWithTheResourcesCount) {
    resource.Anzahl = 1;
    // An empty list stays empty: without a record there is nothing to frame.
    capas.CreateBorderCapa();
    EXPECT_THAT(RecordSpans(capas), IsEmpty());

    Fill(capas, {{Jan(1), Jan(2), 3}});
    capas.CreateBorderCapa();
    // The first border runs from 0 to the start of the first record. The last begins at the stop
    // of the last record and is 10000 days long, so lookups far outside the records still find a
    // count.
    EXPECT_THAT(RecordSpans(capas), ElementsAre(Span{0, Jan(1), 1}, Span{Jan(1), Jan(2), 3},
                                                Span{Jan(2), Jan(2) + 10000, 1}));

    capas.Clear();
    // The record starts at 0, so a border before it would run from 0 to 0 and is left out. The one
    // behind it runs from 10 to 10 + 10000 = 10010.
    Fill(capas, {{0, 10, 3}});
    capas.CreateBorderCapa();
    EXPECT_THAT(RecordSpans(capas), ElementsAre(Span{0, 10, 3}, Span{10, 10010, 1}))
        << "no border that would end where it starts";
}

TEST_F(TimeValueTest, EditingListsGoesThroughTheListEditorAndTidiesCapacities) {
    ScriptedTimeValueDialogs dialogs;
    Fill(capas, {{Jan(1), Jan(2), 2}, {Jan(2, 0, 30), Jan(3), 3}});
    // The scripted editor only remembers the list and changes nothing. That the second start moves
    // from 0:30 to midnight is therefore the work of Edit, which closes short gaps once the editor
    // is done.
    capas.Edit();
    EXPECT_EQ(dialogs.editedList, &capas);
    EXPECT_EQ(capas[1]->start, Jan(2));

    Fill(volumes, {{Jan(1), Jan(2), 2}, {Jan(2, 0, 30), Jan(3), 3}});
    volumes.Edit();
    EXPECT_EQ(dialogs.editedList, &volumes);
    EXPECT_EQ(volumes[1]->start, Jan(2, 0, 30)) << "volumes are left as they are";
}

TEST_F(TimeValueTest, EditStoresACheckedEntry) {
    ScriptedTimeValueDialogs dialogs;
    // The times 6:00 and 18:00 are there to show that the dialog is offered whole days, Jan(1) and
    // Jan(3).
    Fill(capas, {{Jan(1, 6), Jan(3, 18), 3}, {Jan(10), Jan(11), 4}});
    // The reference stays good when the list is reordered below, since the list moves pointers and
    // not records.
    TviewerDataTimeValue& record = *capas[0];

    // No entry is scripted yet, so the dialog is cancelled, but it has already noted what it was
    // shown.
    EXPECT_FALSE(record.Edit()) << "cancelled";
    EXPECT_EQ(dialogs.shown.DateStart, Jan(1));
    EXPECT_EQ(dialogs.shown.DateStop, Jan(3));
    EXPECT_EQ(dialogs.shown.EditValue, "3");
    EXPECT_FALSE(dialogs.shown.showRatio);

    // The blanks around the number have to be tolerated. Storing the entry also drops the times of
    // day, so the span becomes Jan(1) to Jan(3).
    dialogs.entry = Entry(Jan(1), Jan(3), " 5 ");
    EXPECT_TRUE(record.Edit());
    EXPECT_EQ(RecordSpans(capas)[0], (Span{Jan(1), Jan(3), 5, true}));

    // Moved past its neighbour without touching it: the list is put back in start order.
    dialogs.entry = Entry(Jan(12), Jan(14), "5");
    // The new span lies behind the neighbour from Jan(10) to Jan(11). Without putting the list
    // back in order, the search by date would miss the record; it is now expected at position 1.
    EXPECT_TRUE(record.Edit());
    int index = 0;
    EXPECT_EQ(capas.GetElemByDate(Jan(13), index), &record);
    EXPECT_EQ(index, 1);
}

TEST_F(TimeValueTest, EditOfAnUnchangedEntryLeavesTheRecordUnmarked) {
    ScriptedTimeValueDialogs dialogs;
    Fill(volumes, {{Jan(1), Jan(3), 12.5}});
    auto& record = static_cast<TviewerDataVolume&>(*volumes[0]);
    record.leistungsgrad = 80;
    // Exactly what the dialog shows for this record, as if the user had pressed OK without typing.
    dialogs.entry = Entry(Jan(1), Jan(3), "12.5", "80");
    // The result tells that the dialog was confirmed, not that something changed. The manual mark
    // has to stay off, or just looking at a record would make it count as edited by hand.
    EXPECT_TRUE(record.Edit());
    EXPECT_EQ(dialogs.shown.EditValue, "12.5");
    EXPECT_EQ(dialogs.shown.EditRatio, "80");
    EXPECT_TRUE(dialogs.shown.showRatio);
    EXPECT_FALSE(record.manualEdit);

    // Both figures change here, and the record is marked as manual.
    dialogs.entry = Entry(Jan(1), Jan(3), "10.25", "90");
    EXPECT_TRUE(record.Edit());
    EXPECT_EQ(record.volume, 10.25);
    EXPECT_EQ(record.leistungsgrad, 90);
    EXPECT_TRUE(record.manualEdit);
}

TEST_F(TimeValueTest, EditRefusesBadEntriesWithAnErrorAndOffersThemAgainAsTyped) {
    // The second capacity, Jan(5) to Jan(8), is the neighbour that the overlapping entries run
    // into.
    Fill(capas, {{Jan(1), Jan(2), 3}, {Jan(5), Jan(8), 4}});
    Fill(volumes, {{Jan(1), Jan(2), 7}});
    const QString badValues = QStringLiteral(
        "Bitte geben Sie zulässige Werte an. Die Änderungen wurden nicht gespeichert.");
    // The cases keep pointers to records, which stay good because a refused entry leaves the lists
    // alone. For the overlap both directions are needed: Jan(4) to Jan(9) has its start and its
    // end outside the neighbour, so testing these two instants alone would miss that it encloses
    // it.
    const struct {
        const char* name;
        TviewerDataTimeValue* record;
        TviewerTimeValueDialogValues entry;
        QString message;
    } cases[] = {
        {"count not a whole number", capas[0], Entry(Jan(1), Jan(2), "2.5"), badValues},
        {"count empty", capas[0], Entry(Jan(1), Jan(2), ""), badValues},
        {"efficiency not a number", volumes[0], Entry(Jan(1), Jan(2), "7", "viel"), badValues},
        // No resource has fewer than no machines or less than no volume.
        {"count below zero", capas[0], Entry(Jan(1), Jan(2), "-3"), badValues},
        {"volume below zero", volumes[0], Entry(Jan(1), Jan(2), "-7", "100"), badValues},
        {"end before start", capas[0], Entry(Jan(2), Jan(1), "3"),
         "Das Ende liegt vor dem Start am 02.01.2024. Die Änderungen wurden daher nicht "
         "gespeichert."},
        {"span within another record", capas[0], Entry(Jan(6), Jan(7), "3"),
         "Der geänderte Eintrag überschneidet sich mit dem Eintrag vom 05.01.2024 bis zum "
         "08.01.2024. Die Änderungen werden daher nicht gespeichert."},
        {"span around another record", capas[0], Entry(Jan(4), Jan(9), "3"),
         "Der geänderte Eintrag überschneidet sich mit dem Eintrag vom 05.01.2024 bis zum "
         "08.01.2024. Die Änderungen werden daher nicht gespeichert."},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // New dialogs for each case, so that nothing shown or asked in the case before is left
        // over.
        ScriptedTimeValueDialogs dialogs;
        ScriptedDialogs boxes;
        boxes.AnswerMessageDlg(TModalResult::mrOk);
        const std::vector<Span> capasBefore = RecordSpans(capas);
        const std::vector<Span> volumesBefore = RecordSpans(volumes);
        dialogs.entry = example.entry;

        // Edit takes the scripted entry, refuses it, shows the error and opens the dialog again.
        // The entry is used up by then, so the second dialog is cancelled and the result is false.
        EXPECT_FALSE(example.record->Edit()) << "cancelled when offered again";

        // By now shown holds the second offer. It has to repeat what was typed, bad text included,
        // so that users can correct their input instead of starting over.
        EXPECT_EQ(dialogs.shown.DateStart, example.entry.DateStart);
        EXPECT_EQ(dialogs.shown.DateStop, example.entry.DateStop);
        EXPECT_EQ(dialogs.shown.EditValue, example.entry.EditValue);
        EXPECT_EQ(dialogs.shown.EditRatio, example.entry.EditRatio);
        ASSERT_EQ(boxes.Questions().size(), 1u);
        EXPECT_EQ(boxes.Questions()[0].text, example.message);
        EXPECT_EQ(boxes.Questions()[0].type, TMsgDlgType::mtError);
        // Neither list may have changed, including the one the case does not edit.
        EXPECT_EQ(RecordSpans(capas), capasBefore);
        EXPECT_EQ(RecordSpans(volumes), volumesBefore);
    }
}

// --- Operations in time order -------------------------------------------------------------

TEST(OperationOrderLists, EqualTimesKeepTheirInsertionOrder) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    // The operations 0, 2 and 4 fall on Jan(5), the last of them half a millisecond later. They
    // have to come out in that order, behind number 3 on Jan(1) and number 1 on Jan(3).
    const TDateTime times[] = {Jan(5), Jan(3), Jan(5), Jan(1), Jan(5) + OneMillisecond / 2};
    std::vector<TviewerDataAG*> ops;
    for (TDateTime time : times) {
        TviewerDataAG& ag = plan.build.Operation(QString::number(ops.size()), order, {});
        // Start and end are made equal so that both lists have the same expected order. They have
        // to be set before the operation is added, because its place is determined at that moment.
        ag.StartIst = time;
        ag.resultEndTime = time;
        ops.push_back(&ag);
    }
    TviewerDataFixAGList byStart;
    TviewerDataAG_End byEnd;
    for (TviewerDataAG* ag : ops) {
        byStart.AddInStartOrder(ag);
        byEnd.AddByEndTime(ag);
    }
    EXPECT_THAT(byStart, ElementsAre(ops[3], ops[1], ops[0], ops[2], ops[4]));
    EXPECT_THAT(byEnd, ElementsAre(ops[3], ops[1], ops[0], ops[2], ops[4]));
}

// --- Small records ------------------------------------------------------------------------

TEST(ArticleAlternatives, EntriesAreSortedByRoutingOperationAndItemAndFoundExactly) {
    PlanFixture plan;
    TviewerDataArtikel& item1 = plan.build.Item("I1");
    TviewerDataArtikel& item2 = plan.build.Item("I2");
    // The entries only point at the routing operations and items, so these are declared outside
    // the loop and outlive each list.
    TviewerDataGenericKurzname r10;
    TviewerDataGenericKurzname r20;
    r10.originalID = QStringLiteral("R10");
    r20.originalID = QStringLiteral("R20");
    // Inserted one by one at their places, or appended and sorted once: the same order.
    for (const bool inOrder : {true, false}) {
        SCOPED_TRACE(inOrder ? "AddInOrder" : "Add and SortByArticleAGid");
        TviewerDataArtikelAGaltResList list;
        // Hands the entry over to the list and returns a plain pointer for the comparisons below.
        // The list stays its owner.
        auto add = [&](TviewerDataGenericKurzname& ag, TviewerDataArtikel& item) {
            auto entry = std::make_unique<TviewerDataArtikelAGaltRes>();
            entry->AG = &ag;
            entry->Artikel = &item;
            return inOrder ? list.AddInOrder(std::move(entry)) : list.Add(std::move(entry));
        };
        // The entries come in almost reversed order, and three of them have equal keys, so both
        // ways of filling the list have something to sort and a tie to keep.
        TviewerDataArtikelAGaltRes* r20i1 = add(r20, item1);
        TviewerDataArtikelAGaltRes* r10i2 = add(r10, item2);
        TviewerDataArtikelAGaltRes* first = add(r10, item1);
        TviewerDataArtikelAGaltRes* second = add(r10, item1);
        TviewerDataArtikelAGaltRes* third = add(r10, item1);
        if (!inOrder)
            list.SortByArticleAGid();

        // The routing operation counts before the item, so R10 with I2 stands before R20 with I1.
        // Equal keys keep the order in which they were added, which requires a stable sort.
        EXPECT_THAT(Entries(list), ElementsAre(first, second, third, r10i2, r20i1));
        // Three entries match, and the search has to return the first of them and not just the one
        // it happens to hit.
        EXPECT_EQ(list.GetItemByArticleAGid("R10", "I1"), first);
        EXPECT_EQ(list.GetItemByArticleAGid("R20", "I1"), r20i1);
        EXPECT_EQ(list.GetItemByArticleAGid("R20", "I2"), nullptr) << "known operation, other item";
        // R15 would stand between R10 and R20, so the search ends in the middle of the list and
        // has to notice that the neighbour is not a match.
        EXPECT_EQ(list.GetItemByArticleAGid("R15", "I1"), nullptr);
    }
    EXPECT_EQ(TviewerDataArtikelAGaltResList().GetItemByArticleAGid("R10", "I1"), nullptr);
}

TEST(NAVLinkCodes, LookupFindsTheFirstOfARunAndEmptyJobStructureNumbers) {
    PlanFixture plan;
    auto order = [&](const char* key, const char* linkCode, const char* jobNo) {
        TviewerDataAuftrag& made = plan.build.Order(key);
        made.SetProcessSeldom(&TviewerDataProzessSeldom::Verbindungscode,
                              QString::fromUtf8(linkCode));
        made.SetOrderSeldom(&TviewerDataAuftragSeldom::jobStructureNo, QString::fromUtf8(jobNo));
        return &made;
    };
    // The purchase does carry the link code Z but is entered under empty keys. It is therefore
    // found by two empty texts and not by Z.
    TviewerDataBestellung& purchase = plan.build.Purchase("P1");
    purchase.SetProcessSeldom(&TviewerDataProzessSeldom::Verbindungscode,
                              QStringLiteral("Z")); // no link keys: not an order or operation
    // The order A0 merely carries the operation and is not put into the list, so it cannot be
    // mistaken for a hit with empty keys.
    TviewerDataAG& operation = plan.build.Operation("A0-10", *order("A0", "", ""), {});
    operation.SetProcessSeldom(&TviewerDataProzessSeldom::Verbindungscode, QStringLiteral("A"));
    TviewerDataAuftrag* b1First = order("A1", "B", "J1");
    TviewerDataAuftrag* b1Second = order("A2", "B", "J1");
    TviewerDataAuftrag* b1Third = order("A3", "B", "J1");
    TviewerDataAuftrag* b2 = order("A4", "B", "J2");

    TviewerDataNAVLinkCodeList list;
    // Appended in key order, which the search relies on: first the empty keys, then A without a
    // job structure number, then three times B with J1, then B with J2.
    list << &purchase << &operation << b1First << b1Second << b1Third << b2;
    // Three orders share these keys, and the first of the run is the one expected.
    EXPECT_EQ(list.GetItemByLinkCode("B", "J1"), b1First);
    EXPECT_EQ(list.GetItemByLinkCode("B", "J2"), b2);
    EXPECT_EQ(list.GetItemByLinkCode("A", ""), &operation);
    // The link code alone is not enough: A exists, but with an empty job structure number.
    EXPECT_EQ(list.GetItemByLinkCode("A", "J1"), nullptr);
    EXPECT_EQ(list.GetItemByLinkCode("Z", ""), nullptr);
    EXPECT_EQ(list.GetItemByLinkCode("", ""), &purchase);
    EXPECT_EQ(TviewerDataNAVLinkCodeList().GetItemByLinkCode("B", "J1"), nullptr);
}

TEST(OrderStates, StatesAddedOutOfOrderAreFound) {
    PlanFixture plan;
    TviewerDataAuftragsstatusList& states = *plan.data.Auftragsstati;
    // The keys arrive as 3, 1, 2, 1, so a list that merely appended them would be out of order for
    // the search.
    states.AddStatus("3", "Freigegeben", "FG", clGreen);
    TviewerDataAuftragsstatus* planned = states.AddStatus("1", "Geplant", "GP", clMaroon);
    states.AddStatus("2", "Fest geplant", "FP", clOlive);
    // A repeated key adds a second state and leaves the first as it was, which the checks on
    // planned confirm below.
    TviewerDataAuftragsstatus* again = states.AddStatus("1", "Geplant (neu)", "GN", clBlack);

    for (const char* key : {"1", "2", "3"}) {
        const TviewerDataAuftragsstatus* found = states.GetItemByOrigID(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(found->originalID, key);
    }
    EXPECT_EQ(states.GetItemByOrigID("2")->kurzname, "FP");
    EXPECT_EQ(states.GetItemByOrigID("3")->Farbe, clGreen);
    EXPECT_EQ(planned->name, "Geplant");
    EXPECT_EQ(planned->kurzname, "GP");
    EXPECT_EQ(planned->Farbe, clMaroon);
    EXPECT_EQ(planned->Owner, &states);
    // For the repeated key the older state comes first, then the new one, and after them 2 and 3.
    EXPECT_THAT(Entries(states), ElementsAre(planned, again, states.GetItemByOrigID("2"),
                                             states.GetItemByOrigID("3")))
        << "in key order; a repeated key after the states already listed under it";
}

TEST(CoupleList, GetAGbyOrderFindsTheMemberOfThatOrder) {
    PlanFixture plan;
    TviewerDataAuftrag& first = plan.build.Order("A1");
    TviewerDataAuftrag& second = plan.build.Order("A2");
    TviewerDataAuftrag& uncoupled = plan.build.Order("A3");
    TviewerDataAG& coupled = plan.build.Operation("K-10", first, {});
    // Makes a member that names the coupled operation's member list as its owner, gives it its
    // order and hands it over to that list. The pointer returned stays good as long as the list
    // keeps the member.
    auto member = [&](const char* key, TviewerDataAuftrag& order) {
        auto made = std::make_unique<TviewerDataAG>(&coupled.KuppelMembers());
        made->originalID = QString::fromUtf8(key);
        made->SetAuftrag(&order);
        return coupled.KuppelAGlist()->AppendUnsorted(std::move(made));
    };
    TviewerDataAG* ofFirst = member("A1-10", first);
    TviewerDataAG* ofSecond = member("A2-10", second);
    // A second member of the same order, so the lookup for A2 has a choice and has to return the
    // earlier one.
    member("A2-20", second);

    EXPECT_EQ(coupled.KuppelAGlist()->GetAGbyOrder(&first), ofFirst);
    EXPECT_EQ(coupled.KuppelAGlist()->GetAGbyOrder(&second), ofSecond);
    EXPECT_EQ(coupled.KuppelAGlist()->GetAGbyOrder(&uncoupled), nullptr);
}

// Destroying a grouping must not simply null the references of those it lists. It may do so only
// where the member still points to this grouping, because a member can have joined another one in
// the meantime.
TEST(GroupingRecords, DestroyingOneClearsOnlyTheReferencesToItself) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& stays = plan.build.Operation("A1-10", order, {});
    TviewerDataAG& moved = plan.build.Operation("A1-20", order, {});
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& movedLine = plan.build.CustomerOrder("K2");

    plan.build.ParallelStart({&stays, &moved});
    plan.build.SharedAltRes("ALT1", {&stays, &moved});
    plan.build.CustomerOrderHead("KK1", {&line, &movedLine});
    // The second operation and line have moved on (the old head still names the line).
    TviewerDataParallelStartAGlist& newStart = plan.build.ParallelStart({&moved});
    // The operation refers to the AltResList inside this object and not to the object itself,
    // which is why the check below compares with that member.
    TviewerDataAltResListStandAlone& newAlternatives = plan.build.SharedAltRes("ALT2", {&moved});
    TviewerDataKundenauftragKopf& newHead = plan.build.CustomerOrderHead("KK2", {&movedLine});

    // Position 0 is the parallel start created first, which named both operations.
    plan.data.parallelStartAGlist->Delete(0);
    // The list is found by its ID here, so the test does not depend on the position it was filed
    // at.
    plan.data.AlternativeRessourcen->Delete(plan.data.AlternativeRessourcen->IndexOf(
        plan.data.AlternativeRessourcen->GetItemByOrigID("ALT1")));
    plan.data.Kundenauftragskoepfe->Delete(plan.data.Kundenauftragskoepfe->IndexOf(
        plan.data.Kundenauftragskoepfe->GetItemByOrigID("KK1")));

    EXPECT_EQ(stays.parallelStartList(), nullptr);
    EXPECT_EQ(stays.alternativeRes(), nullptr);
    EXPECT_EQ(line.Kopf, nullptr);
    // The references of the moved operation and line lead to the newer groupings and have to
    // survive the end of the old ones.
    EXPECT_EQ(moved.parallelStartList(), &newStart);
    EXPECT_EQ(moved.alternativeRes(), &newAlternatives.AltResList);
    EXPECT_EQ(movedLine.Kopf, &newHead);
    EXPECT_EQ(plan.data.Arbeitsgaenge->Count(), 2) << "the operations remain";
    EXPECT_EQ(plan.data.Kundenauftraege->Count(), 2) << "the lines remain";
}

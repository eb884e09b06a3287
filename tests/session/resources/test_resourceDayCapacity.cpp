// The capacity of one day: the volume record set directly, the working time changed by hours,
// and both taken over from the resources of the resource view.

#include "data/resource/dataResource.h"
#include "resourcePlan.h"
#include "session/resources/resourceDayCapacity.h"

#include <gtest/gtest.h>

namespace {

// A volume record of the resource over the span.
void AddVolume(TviewerDataRessource& resource, TDateTime from, TDateTime till, double volume,
               double ratio = 100) {
    // The resource's list creates the record and takes ownership back with Add, so the figures and
    // dates are filled in before it is handed over.
    auto record = resource.Volumen.CreateElem();
    record->start = from;
    record->stop = till;
    record->SetFigures({volume, ratio});
    resource.Volumen.Add(std::move(record));
}

double VolumeAt(const TviewerDataRessource& resource, TDateTime instant) {
    const TviewerDataVolume* record = resource.Volumen.GetVolumeByDate(instant);
    // The -1 marks an instant without a record and keeps it apart from a record whose volume is 0,
    // which a complete take-over leaves behind.
    return record ? record->volume : -1;
}

// The dated-value window of the data model: records what it was shown and answers from the
// script (the value text; none: "Abbrechen").
class TimeValueWindow final : public TviewerDataDialogs {
public:
    // The data model reaches its dialogs through one shared binding. The constructor puts this
    // window there and remembers the previous one, and the destructor restores it, so the window
    // must live for as long as the call under test and windows must be released in reverse order.
    TimeValueWindow() : previous_(BindDataDialogs(this)) {}
    ~TimeValueWindow() override { BindDataDialogs(previous_); }

    bool EditTimeValue(TviewerTimeValueDialogValues& values) override {
        // The values are recorded before the answer is looked at, so a cancelled dialog can be
        // checked for what it showed as well.
        shown.append(values);
        if (!answer)
            return false;
        values.EditValue = *answer;
        return true;
    }

    std::optional<QString> answer;
    QList<TviewerTimeValueDialogValues> shown;

private:
    TviewerDataDialogs* previous_;
};

// The volume plan: M1 receives, M2 and M3 are volume-based, G2 has volume but is not.
struct VolumePlan : ResourcePlan {
    // The records reach from a week before to a week after the Monday of the plan, so changing one
    // day has to split them. M1 has the ratio 80 to show that a split keeps it, and G2 has a
    // volume but keeps its kind, so it must not be offered.
    VolumePlan() {
        for (TviewerDataRessource* r : {&m1, &m2, &m3})
            r->capaType = TRessourceCapacityType::rctVolumeBased;
        AddVolume(m1, At(-7, 0), At(7, 0), 10, 80);
        AddVolume(m2, At(-7, 0), At(7, 0), 6);
        AddVolume(m3, At(1, 0), At(7, 0), 4); // none on Monday
        AddVolume(g2, At(-7, 0), At(7, 0), 9);
    }
};

} // namespace

// OK puts a record for the day into the list; "Abbrechen" leaves the list as it was, unsplit and
// unmarked.
TEST(ResourceDayCapacity, SettingTheDayVolumeInsertsARecordWithFixedDatesOnlyWithOk) {
    for (const std::optional<QString>& answer :
         {std::optional<QString>("7"), std::optional<QString>()}) {
        VolumePlan p;
        TimeValueWindow window;
        window.answer = answer;

        EXPECT_EQ(SetDayVolume(p.m1, At(2, 9)), answer.has_value());

        ASSERT_EQ(window.shown.size(), 1);
        EXPECT_TRUE(window.shown[0].datesFixed);
        // The call passes nine o'clock, and the window gets the whole day from midnight to
        // midnight with dates that cannot be edited.
        EXPECT_EQ(window.shown[0].DateStart, At(2, 0));
        EXPECT_EQ(window.shown[0].DateStop, At(3, 0));
        EXPECT_EQ(window.shown[0].EditValue, "10") << "the covering record's volume";
        // One record becomes three: the part before Wednesday, Wednesday with the new 7, and the
        // part after it with the old 10.
        EXPECT_EQ(p.m1.Volumen.Count(), answer ? 3 : 1) << "split around the day";
        // The first part is marked as edited by hand too, although only its end has moved. After
        // cancelling, the mark must be missing, since nothing was split.
        EXPECT_EQ(p.m1.Volumen[0]->manualEdit, answer.has_value());
        EXPECT_EQ(VolumeAt(p.m1, At(2, 9)), answer ? 7 : 10);
        // The window asks for the volume only; the ratio comes from the record that covered the
        // day, so it is 80 with either answer.
        EXPECT_EQ(p.m1.Volumen.GetVolumeByDate(At(2, 9))->leistungsgrad, 80);
        EXPECT_EQ(VolumeAt(p.m1, At(3, 9)), 10);
    }
}

// This plan has no volume records, so the proposal is 0 and the ratio has to come from the
// resource, here 90. Confirming the 0 still creates a record, as the return value and the lookup
// show.
TEST(ResourceDayCapacity, ADayWithoutVolumeProposesNoneAtTheResourceRatio) {
    ResourcePlan p;
    TimeValueWindow window;
    window.answer = QStringLiteral("0");
    p.m2.Leistungsgrad = 90;

    EXPECT_TRUE(SetDayVolume(p.m2, At(2, 9)));

    ASSERT_EQ(window.shown.size(), 1);
    EXPECT_EQ(window.shown[0].EditValue, "0");
    EXPECT_EQ(p.m2.Volumen.GetVolumeByDate(At(2, 9))->leistungsgrad, 90);
}

TEST(ResourceDayCapacity, VolumeTakeOverOffersVolumeResourcesWithVolumeOnTheDayInViewOrder) {
    VolumePlan p;
    // The window is left with "Abbrechen", yet the double has stored the rows and labels by then,
    // so the offer can be checked without moving anything.
    p.window.redistributionOk = false;

    EXPECT_FALSE(TakeOverDayVolume(p.m1, At(0, 9), p.window.viewResources, p.window));

    // M1 is in the view as well but receives the volume, so it is not offered as its own source.
    ASSERT_EQ(p.window.redistributionRows.size(), 1) << "M3 has no volume, G2 is not volume-based";
    EXPECT_EQ(p.window.redistributionRows[0].source, &p.m2);
    EXPECT_EQ(p.window.redistributionRows[0].capacity, "6,00");
    EXPECT_EQ(p.window.redistributionLabels.capacity, "10,00");
    EXPECT_EQ(p.window.redistributionLabels.unit, "(Volumen)");
    EXPECT_EQ(p.window.redistributionLabels.resourceName, "M1");
    EXPECT_EQ(p.window.redistributionLabels.date, "08.01.2024");
    EXPECT_EQ(VolumeAt(p.m1, At(0, 9)), 10) << "Abbrechen moves nothing";
}

// The difference is entered from the source's side: -2 leaves M2 with 4 and brings M1 to 12.
// Neither end may fall below zero, so -7 is refused against the 6 of M2, and 11 is refused because
// M1 has only 10 to give.
TEST(ResourceDayCapacity, VolumeTakeOverMovesOnlyTheChangedRowsAndRefusesOverdrawing) {
    const struct {
        const char* name;
        double diff; // taken from M2 (negative)
        double m1, m2;
        bool error;
    } cases[] = {
        {"two taken from M2", -2, 12, 4, false},
        {"all of M2", -6, 16, 0, false},
        {"more than M2 has", -7, 10, 6, true},
        {"more than M1 has, given to M2", 11, 10, 6, true},
    };
    for (const auto& c : cases) {
        VolumePlan p;
        ScriptedDialogs dialogs;
        p.fixture.build.Resource("M4").capaType = TRessourceCapacityType::rctVolumeBased;
        TviewerDataRessource& m4 = *p.fixture.data.Ressourcen->GetItemByOrigID("M4");
        AddVolume(m4, At(-7, 0), At(7, 0), 3);
        // Index 0 is M2, the first source passed in. M4 is offered too but gets no difference.
        p.window.redistributionDiffs = {{0, c.diff}}; // M4 stays unchanged
        if (c.error)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);

        EXPECT_EQ(TakeOverDayVolume(p.m1, At(0, 9), {&p.m2, &m4}, p.window), !c.error) << c.name;

        EXPECT_EQ(VolumeAt(p.m1, At(0, 9)), c.m1) << c.name;
        EXPECT_EQ(VolumeAt(p.m2, At(0, 9)), c.m2) << c.name;
        EXPECT_EQ(VolumeAt(m4, At(0, 9)), 3) << c.name;
        // A rewritten record would have been split around the day, so the count shows an untouched
        // list where the equal volume alone would not.
        EXPECT_EQ(m4.Volumen.Count(), 1) << c.name << ": an unchanged row touches nothing";
        EXPECT_EQ(VolumeAt(p.m1, At(1, 9)), 10) << c.name << ": the next day keeps its volume";
    }
}

// Entries are changes in hours with a decimal comma, not new totals: "-1,5" turns 8 into 6.5. The
// shift ends at 14:00, so ten hours more reach midnight exactly and are accepted, while 10,5 would
// run half an hour into Tuesday and is refused as a whole instead of being cut to ten.
TEST(ResourceDayCapacity, WorkingTimeOfADayChangesByTheHoursEntered) {
    const struct {
        const char* name;
        std::optional<QString> entry; // none: "Abbrechen"
        double hours;
        const char* error;
    } cases[] = {
        {"two more", "2", 10, nullptr},
        {"one and a half less", "-1,5", 6.5, nullptr},
        {"zero", "0", 8, "Bitte geben Sie gültige Zahlen ein."},
        {"no number", "x", 8, "Bitte geben Sie gültige Zahlen ein."},
        {"more than the day has", "-9", 8,
         "Der Ressource M1 kann an diesem Tag nicht mehr Kapazität abgezogen werden, als sie hat."},
        {"Abbrechen", std::nullopt, 8, nullptr},
        {"up to midnight", "10", 18, nullptr},
        // More would run on into the next days: the day keeps its hours, and so do they.
        {"past midnight", "10,5", 8,
         "Die Kapazität der Ressource M1 kann an diesem Tag um höchstens 10,00 Stunden erhöht "
         "werden, weil die zusätzliche Zeit sonst in den nächsten Tag hineinreichen würde."},
    };
    for (const auto& c : cases) {
        ResourcePlan p;
        ScriptedDialogs dialogs;
        dialogs.AnswerInputQuery(c.entry.has_value(), c.entry.value_or(QString()));
        if (c.error)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);

        // In this table a row ends with other than 8 hours exactly when the change was accepted,
        // so the expected return value follows from the hours and needs no column.
        EXPECT_EQ(SetDayWorkingTime(p.m1, At(0, 9), *Config), c.hours != 8) << c.name;

        EXPECT_NEAR(p.DayHours(p.m1, At(0, 0)), c.hours, 1e-6) << c.name;
        EXPECT_NEAR(p.DayHours(p.m1, At(1, 0)), 8, 1e-6) << c.name << ": the next day";
        // The input is asked once and not repeated after an error; the message is the only further
        // dialog.
        ASSERT_EQ(dialogs.Questions().size(), c.error ? 2u : 1u) << c.name;
        EXPECT_EQ(dialogs.Questions()[0].text,
                  "Bitte geben Sie an, um wie viele Stunden die Kapazität geändert werden "
                  "soll.\r\n\r\nDatum: 08.01.2024\r\nRessource: M1\r\nBisherige Kapazität: 8,00");
        if (c.error) {
            EXPECT_EQ(dialogs.Questions()[1].text, c.error) << c.name;
        }
    }
}

TEST(ResourceDayCapacity, LessWorkingTimeLaysTheOperationsAgain) {
    ResourcePlan p;
    ScriptedDialogs dialogs;
    // Taking all eight hours empties Monday, where the two-hour operation began at 08:00. The
    // earliest working time left is Tuesday from 06:00, so its end cannot lie before that.
    dialogs.AnswerInputQuery(true, "-8");

    ASSERT_TRUE(SetDayWorkingTime(p.m1, At(0, 9), *Config));

    EXPECT_GE(p.operation.resultEndTime, At(1, 6)) << "Monday has no working time left";
}

TEST(ResourceDayCapacity, WorkingTimeTakeOverOffersEveryResourceWithTimeAndMovesHours) {
    ResourcePlan p;
    p.m3.capaType = TRessourceCapacityType::rctVolumeBased;
    // G2 needs a plan of its own without shifts. Resources without plans, such as G1 and M3, work
    // the shared one and therefore have hours to offer.
    p.g2.Perioden.AppendUnsorted(std::make_unique<TviewerDataPeriode>(&p.g2.Perioden));
    p.g2.Perioden.Item(0)->validFrom = At(-7, 0);
    p.g2.Perioden.Item(0)->validTill = At(60, 0);
    p.g2.Perioden.Item(0)->LengthDays = 7;    // no shifts: no working time
    // The index counts offered rows, not lines in view: G1 is row 0 and M1 is left out, so row 1
    // is M2.
    p.window.redistributionDiffs = {{1, -2}}; // two hours from M2

    ASSERT_TRUE(TakeOverDayWorkingTime(p.m1, At(0, 9), p.window.viewResources, p.window));

    // In view order without M1 itself and without G2, whatever the kind of capacity.
    QList<TviewerDataRessource*> sources;
    for (const auto& row : p.window.redistributionRows)
        sources.append(row.source);
    EXPECT_EQ(sources, QList<TviewerDataRessource*>({&p.g1, &p.m2, &p.m3}));
    EXPECT_EQ(p.window.redistributionRows[1].capacity, "8,00");
    EXPECT_EQ(p.window.redistributionLabels.unit, "(Stunden)");
    // The two hours move from one day to the other: M1 gains what M2 loses, 8 + 2 and 8 - 2.
    EXPECT_NEAR(p.DayHours(p.m1, At(0, 0)), 10, 1e-6);
    EXPECT_NEAR(p.DayHours(p.m2, At(0, 0)), 6, 1e-6);
    EXPECT_GT(p.DayHours(p.g1, At(0, 0)), 0) << "G1 unchanged";
}

// Both differences return false for different reasons: with 0 there is nothing to do and no
// message appears, while -9 asks for more than the eight hours of M2 and is refused with one.
TEST(ResourceDayCapacity, WorkingTimeTakeOverOfNoChangeOrMoreThanTheSourceHasChangesNothing) {
    for (const double diff : {0.0, -9.0}) {
        ResourcePlan p;
        ScriptedDialogs dialogs;
        p.window.redistributionDiffs = {{0, diff}};
        if (diff != 0)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);

        EXPECT_FALSE(TakeOverDayWorkingTime(p.m1, At(0, 9), {&p.m2}, p.window));

        EXPECT_NEAR(p.DayHours(p.m1, At(0, 0)), 8, 1e-6);
        EXPECT_NEAR(p.DayHours(p.m2, At(0, 0)), 8, 1e-6);
    }
}

TEST(ResourceDayCapacity, WorkingTimeTakeOverBeyondTheReceiversDayChangesNothing) {
    ResourcePlan p;
    ScriptedDialogs dialogs;
    dialogs.AnswerInputQuery(true, "4");
    // M1 now works from 06:00 to 18:00, which leaves six hours until midnight. M2 could spare the
    // seven asked for, so the limit lies with the receiver alone.
    ASSERT_TRUE(SetDayWorkingTime(p.m1, At(0, 9), *Config)); // M1 works till 18:00
    p.window.redistributionDiffs = {{0, -7}};                // seven of M2's eight hours
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_FALSE(TakeOverDayWorkingTime(p.m1, At(0, 9), {&p.m2}, p.window));

    // The input dialog of the preparation is in the same list, so the refusal is the last entry,
    // not the first.
    EXPECT_EQ(dialogs.Questions().back().text,
              "Die Kapazität der Ressource M1 kann an diesem Tag um höchstens 6,00 Stunden "
              "erhöht werden, weil die zusätzliche Zeit sonst in den nächsten Tag hineinreichen "
              "würde.");
    EXPECT_NEAR(p.DayHours(p.m1, At(0, 0)), 12, 1e-6);
    // M2 still has its eight hours: the receiver's limit must be checked before the source is
    // reduced, or seven hours would vanish from the plan.
    EXPECT_NEAR(p.DayHours(p.m2, At(0, 0)), 8, 1e-6);
    EXPECT_NEAR(p.DayHours(p.m1, At(1, 0)), 8, 1e-6) << "the next day";
}

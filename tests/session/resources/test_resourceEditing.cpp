// The changes of one resource's capacity data: each on the small plan, with its refusals and
// what "Abbrechen" leaves.

#include "resourcePlan.h"
#include "session/resources/resourceEditing.h"

#include <gtest/gtest.h>

namespace {

// A dated capacity count of the resource over the span.
void AddCapa(TviewerDataRessource& resource, TDateTime from, TDateTime till, int count) {
    // CreateElem returns an element that is not yet part of the list, and Add takes it over by
    // move. It is therefore filled completely before Add, and record must not be used afterwards.
    auto record = resource.AnzahlListe.CreateElem();
    record->start = from;
    record->stop = till;
    record->SetFigures({double(count), 0});
    resource.AnzahlListe.Add(std::move(record));
}

} // namespace

TEST(ResourceEditing, CapacityKindItemsSetTheKindAndOriginalRestoresTheImportedOne) {
    // One plan serves all the cases, so each starts from the kind the previous one left behind.
    // The sequence of the table is part of the test.
    ResourcePlan p;
    p.m1.importedCapaType = TRessourceCapacityType::rctVolumeBased;
    // Limited comes a second time just before original. Choosing original then has to turn limited
    // back into the imported volume kind; placed directly after volume, a choice that did nothing
    // would pass as well.
    const struct {
        TviewerCapaTypeChoice choice;
        TRessourceCapacityType kind;
    } cases[] = {
        {TviewerCapaTypeChoice::unlimited, TRessourceCapacityType::rctUnlimitedCapacity},
        {TviewerCapaTypeChoice::limited, TRessourceCapacityType::rctLimitedCapacity},
        {TviewerCapaTypeChoice::volume, TRessourceCapacityType::rctVolumeBased},
        {TviewerCapaTypeChoice::limited, TRessourceCapacityType::rctLimitedCapacity},
        {TviewerCapaTypeChoice::original, TRessourceCapacityType::rctVolumeBased},
    };
    for (const auto& c : cases) {
        SetCapaTypeChoice(p.m1, c.choice);
        EXPECT_EQ(p.m1.capaType, c.kind);
        // Original is an action rather than a state. Even right after choosing it,
        // HasCapaTypeChoice is expected to answer false for it, although the kind now equals the
        // imported one.
        EXPECT_EQ(HasCapaTypeChoice(p.m1, c.choice), c.choice != TviewerCapaTypeChoice::original);
    }
}

TEST(ResourceEditing, StandardCapacityReplacesTheDatedCountsOnlyWhenItChanges) {
    // The standard count of M1 starts at 1, so 1 in the count column means unchanged. The single
    // dated count survives in those rows and disappears only in the row that really stores 3.
    const struct {
        const char* name;
        std::optional<int> answer; // none: "Abbrechen"
        int count;
        int datedCounts;
        bool error;
    } cases[] = {
        {"a new count", 3, 3, 0, false},    {"Abbrechen", std::nullopt, 1, 1, false},
        {"the same count", 1, 1, 1, false}, {"a negative count", -2, 1, 1, true},
        {"no unit at all", 0, 1, 1, true},
    };
    for (const auto& c : cases) {
        ResourcePlan p;
        ScriptedDialogs dialogs;
        // The dated count of 2 covers the first day from midnight to midnight. It differs from the
        // standard count and gives each case something that could be lost.
        AddCapa(p.m1, At(0, 0), At(1, 0), 2);
        if (c.answer)
            p.values.Answer(*c.answer);
        // The reply to the error box has to be queued before the call that opens it. The refused
        // entries -2 and 0 are the only ones that need it.
        if (c.error)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);

        // Only a count other than the initial 1 is reported as a change. Cancelling, repeating 1
        // and both refusals all expect false.
        EXPECT_EQ(ChangeStandardCapacity(p.m1), c.count != 1) << c.name;

        EXPECT_EQ(p.m1.Anzahl, c.count) << c.name;
        EXPECT_EQ(p.m1.AnzahlListe.Count(), c.datedCounts) << c.name;
        // A fatal check, because the next lines index the first question.
        ASSERT_EQ(p.values.Questions().size(), 1u);
        EXPECT_EQ(p.values.Questions()[0].caption, "Anzahl Kapazitätsstellen bearbeiten");
        EXPECT_TRUE(p.values.Questions()[0].showWarning);
        EXPECT_EQ(dialogs.Questions().size(), c.error ? 1u : 0u) << c.name;
    }
}

TEST(ResourceEditing, StandardCapacityOfAVolumeResourceWithVolumesIsOnlyANote) {
    ResourcePlan p;
    ScriptedDialogs dialogs;
    p.m1.capaType = TRessourceCapacityType::rctVolumeBased;
    // The standard volume gives this volume-based resource volumes of its own, which is the
    // condition for the note in place of the prompt.
    p.m1.CreateStandardVolume(5);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_FALSE(ChangeStandardCapacity(p.m1));

    // The note replaces the prompt: no value question may have been recorded, so there is no entry
    // that could be silently dropped.
    EXPECT_TRUE(p.values.Questions().empty());
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Dies ist eine volumenbasierte Ressource. Standard-Kapazitätsangaben haben hier "
              "keine Auswirkung.");
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtInformation);
}

TEST(ResourceEditing, PerformanceRatioClearsOwnShiftRatiosAndExceptionsAndRelaysOperations) {
    ResourcePlan p;
    TviewerDataPeriode& shared =
        p.fixture.build.ShiftPlan(QStringLiteral("shared"), At(-7, 0), At(60, 0));
    TTimeIntervall& sharedShift = p.fixture.build.Shift(shared, Hours(6), Hours(14));
    sharedShift.leistungsgradSet = true;
    // The pointer is read again after the change. The test thus relies on the flag being cleared
    // in the existing shift, not on the shift being replaced.
    TTimeIntervall* ownShift = p.m1.Perioden.Item(0)->Intervalls[0];
    // The second machine's plan equals the first one's, so that their calendars share what they
    // search; the change must reach the first machine only.
    for (TviewerDataRessource* machine : {&p.m1, &p.m2}) {
        TTimeIntervallList& shifts = machine->Perioden.Item(0)->Intervalls;
        shifts[0]->leistungsgradSet = true;
        // The flag was written straight into the shift, so the list has to be told before a
        // calendar is asked for its state.
        shifts.NoteIntervalsChanged();
    }
    // This asks the calendar for the state governing Monday 8:00 rather than reading the flag. It
    // therefore also catches a calendar that still answers from before the change.
    const auto shiftRatioSet = [](TviewerDataRessource& machine) {
        TviewerPeriodeSpan span;
        return machine.Perioden.GovernedStateAt(At(0, 8), span, false).leistungsgradSet;
    };
    // Both machines must start with the ratio set, otherwise the later difference between them
    // would prove nothing. Asking here also makes both calendars search once before the change.
    ASSERT_TRUE(shiftRatioSet(p.m1) && shiftRatioSet(p.m2));
    for (TviewerDataRessource* machine : {&p.m1, &p.m3})
        p.fixture.build.Exception(At(1, 6), At(1, 14), true, machine).leistungsgradSet = true;
    // The two end times belong together: two hours of work from 8:00 end at 10:00, and at a ratio
    // of 50 the same work takes four hours and ends at 12:00.
    EXPECT_NEAR(p.operation.resultEndTime, At(0, 10), 1e-9);
    p.values.Answer(50);

    EXPECT_TRUE(ChangePerformanceRatio(p.m1, *Config));

    EXPECT_EQ(p.m1.Leistungsgrad, 50);
    EXPECT_FALSE(ownShift->leistungsgradSet);
    EXPECT_FALSE(p.m1.ZuAbSchlaege.Item(0)->leistungsgradSet);
    EXPECT_TRUE(sharedShift.leistungsgradSet) << "a shared plan is not the resource's own";
    EXPECT_FALSE(shiftRatioSet(p.m1));
    EXPECT_TRUE(shiftRatioSet(p.m2)) << "an equal plan of another resource";
    EXPECT_TRUE(p.m3.ZuAbSchlaege.Item(0)->leistungsgradSet) << "another resource";
    EXPECT_NEAR(p.operation.resultEndTime, At(0, 12), 1e-9) << "laid again at half the pace";

    // A new script without any queued answer stands for "Abbrechen".
    ScriptedValueDialogs cancelled;
    // The successful change above cleared this flag. It is set again so that a cancelled prompt
    // that still cleared it would be noticed.
    ownShift->leistungsgradSet = true;
    p.m1.Perioden.Item(0)->Intervalls.NoteIntervalsChanged();
    EXPECT_FALSE(ChangePerformanceRatio(p.m1, *Config));
    EXPECT_TRUE(ownShift->leistungsgradSet) << "Abbrechen leaves the shift ratios";
}

TEST(ResourceEditing, GroupAssignmentRelinksBothSidesAndKeepsTheHierarchyFreeOfCycles) {
    const struct {
        const char* name;
        std::optional<int> answer; // index into G1, G2, <keine>; none: "Abbrechen"
        const char* upper;         // nullptr: none
    } cases[] = {
        {"to G2", 1, "G2"},
        {"to no group", 2, nullptr},
        {"the group it has", 0, "G1"},
        {"Abbrechen", std::nullopt, "G1"},
    };
    for (const auto& c : cases) {
        ResourcePlan p;
        if (c.answer)
            p.values.Answer(*c.answer);

        // True is expected even for "Abbrechen" and for the group it already has. The result
        // therefore does not tell whether the assignment changed; the links checked below do.
        EXPECT_TRUE(ChangeResourceGroup(p.m1, *p.fixture.data.Ressourcen)) << c.name;

        TviewerDataRessource* upper =
            c.upper ? p.fixture.data.Ressourcen->GetItemByOrigID(c.upper) : nullptr;
        EXPECT_EQ(p.m1.upperRes(), upper) << c.name;
        // The link is held at both ends. Moving M1 to G2 must take it out of G1's list as well as
        // enter it in G2's, and choosing no group must leave it in neither.
        EXPECT_EQ(p.g1.lowerResList().contains(&p.m1), upper == &p.g1) << c.name;
        EXPECT_EQ(p.g2.lowerResList().contains(&p.m1), upper == &p.g2) << c.name;
        ASSERT_EQ(p.values.Questions().size(), 1u);
        EXPECT_EQ(p.values.Questions()[0].items,
                  QStringList({"G1", "G2", "<keine Ressourcengruppe>"}));
    }
}

TEST(ResourceEditing, AGroupIsOfferedNeitherItselfNorAGroupBelowIt) {
    ResourcePlan p;
    TviewerDataRessource& g3 = p.fixture.build.Resource(QStringLiteral("G3"));
    // The work center type makes G3 count as a group, so its absence from G1's choices can only
    // come from its place in the hierarchy.
    g3.ResType = TviewerResourceType::vrtWorkCenter;
    g3.kurzname = QStringLiteral("W3");
    // G3 hangs two levels below G1 with a machine in between, so looking only at direct children
    // would miss the cycle.
    g3.SetUpperRes(&p.m1); // G1 > M1 > G3
    const TviewerDataRessourceList& resources = *p.fixture.data.Ressourcen;

    EXPECT_EQ(GroupChoices(resources, p.g1), QList<TviewerDataRessource*>({&p.g2}));
    // The entry for no group is added to the texts only and comes last. With three groups it has
    // index 3, one past the end of the group list, which the caller has to treat as none.
    EXPECT_EQ(GroupChoiceTexts(GroupChoices(resources, p.m3)),
              QStringList({"G1", "G2", "W3 / G3", "<keine Ressourcengruppe>"}));
}

TEST(ResourceEditing, GroupAssignmentWithoutGroupsIsOnlyANote) {
    ResourcePlan p;
    ScriptedDialogs dialogs;
    // Groups are recognised by their type, so turning G1 and G2 into machines leaves none to
    // choose from.
    for (TviewerDataRessource* group : {&p.g1, &p.g2})
        group->ResType = TviewerResourceType::vrtMachine;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_FALSE(ChangeResourceGroup(p.m2, *p.fixture.data.Ressourcen));

    EXPECT_TRUE(p.values.Questions().empty());
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, "Es sind keine Ressourcengruppen definiert. Daher "
                                           "kann eine Ressource ihre Gruppe nicht wechseln.");
}

TEST(ResourceEditing, HourFieldsAreKeptInDaysAndRefuseNegativeHours) {
    const struct {
        const char* name;
        // A plain function pointer covers all three changes. The frozen zone needs a lambda
        // without captures because it takes the default hours as a further argument.
        void (*change)(TviewerDataRessource&);
        double TviewerDataRessource::*field;
        const char* caption;
    } cases[] = {
        {"frozen zone", [](TviewerDataRessource& r) { ChangeFrozenZone(r, 36); },
         &TviewerDataRessource::frozenDays, "Frozen Zone bearbeiten"},
        {"package range", ChangePackageRange, &TviewerDataRessource::Paketbildungfrist,
         "Paketreichweite bearbeiten"},
        {"minimum package length", ChangeMinPackageLength,
         &TviewerDataRessource::Mindestpaketlaenge, "Mindestpaketlänge bearbeiten"},
    };
    for (const auto& c : cases) {
        ResourcePlan p;
        ScriptedDialogs dialogs;
        p.m1.*c.field = 0.5;
        p.values.Answer(30);
        c.change(p.m1);
        // Entry is in hours and storage in days: 30 hours become 1.25 days, clearly apart from the
        // initial 0.5.
        EXPECT_DOUBLE_EQ(p.m1.*c.field, 30.0 / 24) << c.name;
        EXPECT_EQ(p.values.Questions()[0].caption, c.caption);

        // The refusal runs on the same plan, so the 1.25 days just stored must survive it, not the
        // initial value.
        p.values.Answer(-1);
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        c.change(p.m1);
        EXPECT_DOUBLE_EQ(p.m1.*c.field, 30.0 / 24) << c.name << ": negative hours";
        EXPECT_EQ(dialogs.Questions().size(), 1u) << c.name;
    }
}

TEST(ResourceEditing, FrozenZonePromptNamesTheSimulationDefault) {
    ResourcePlan p;
    // No answer is queued, so the prompt is cancelled, but its text is recorded all the same.
    ChangeFrozenZone(p.m1, 36);
    ASSERT_EQ(p.values.Questions().size(), 1u);
    EXPECT_TRUE(p.values.Questions()[0].prompt.endsWith("(aktueller Standard: 36 Stunden)."));
}

TEST(ResourceEditing, AllowedOverlapShowsAndStoresWholeMinutes) {
    const struct {
        const char* name;
        std::optional<int> answer; // none: "Abbrechen"
        double minutes;
        bool changed;
    } cases[] = {
        {"OK without an edit keeps an hour and a half", 90, 90, false},
        {"45 minutes", 45, 45, true},
        {"two hours", 120, 120, true},
        {"Abbrechen", std::nullopt, 90, false},
        {"a negative entry", -5, 90, false},
    };
    for (const auto& c : cases) {
        ResourcePlan p;
        ScriptedDialogs dialogs;
        // The field holds days: 90 minutes are 0.0625. The window must be offered 90 again, and
        // confirming that number must not count as a change.
        p.m1.ZulaessigeUeberlappung = 90.0 / 1440;
        p.window.overlapAnswer = c.answer;
        if (c.answer && *c.answer < 0)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);

        EXPECT_EQ(ChangeAllowedOverlap(p.m1, p.window), c.changed) << c.name;

        ASSERT_EQ(p.window.overlapAsked.size(), 1);
        EXPECT_EQ(p.window.overlapAsked[0], std::make_pair(QString("M1"), 90)) << c.name;
        EXPECT_NEAR(p.m1.ZulaessigeUeberlappung * 1440, c.minutes, 1e-9) << c.name;
        // The line is sorted again only after a stored change; confirming, cancelling and a
        // refused entry leave it alone.
        EXPECT_EQ(p.window.resortedLines.size(), c.changed ? 1 : 0) << c.name;
        if (c.answer && *c.answer < 0) {
            ASSERT_EQ(dialogs.Questions().size(), 1u);
            EXPECT_EQ(dialogs.Questions()[0].text, "Ungültiges Argument zum Codieren der Uhrzeit");
        }
    }
}

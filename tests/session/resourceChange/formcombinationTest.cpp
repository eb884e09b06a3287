// The choice of machine and form combination and what applying it does to an operation, on
// the item of formcombinationPlan.h.
#include "data/base/dataRoutines.h"
#include "data/operation/resourceChangeRefusals.h"
#include "formcombinationPlan.h"
#include "support/scriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Reduces rows to their first column, which holds the machine's or form combination's name, so
// that a whole list can be compared in one line.
QStringList FirstTexts(const QList<TviewerChooserRow>& rows) {
    QStringList texts;
    for (const TviewerChooserRow& row : rows)
        texts.append(row.texts.first());
    return texts;
}

// --- The window's lists -------------------------------------------------------------------

TEST(FormcombinationChooser, OpensOnTheOperationsPairWithTheItemsLists) {
    FormcombinationPlan p;
    // F2 is locked before the chooser is built. F2/H1 is then neither primary nor free of locked
    // forms, so both of its marks read "nein", while F1/H1 keeps "ja" twice.
    p.forms[1]->Locked = true; // F2
    TviewerFormcombinationChooser chooser(p.plan.data, p.plan.settings.config, &p.a);
    EXPECT_EQ(chooser.ItemInfo(), "4711 / GEH / Gehäuse");
    EXPECT_EQ(FirstTexts(chooser.MachineRows()), (QStringList{"Nr M1", "Nr M2", "Nr M3"}));
    // The alternative stores its time in days, 2/1440 for M1, and the row shows it as minutes per
    // piece.
    EXPECT_EQ(chooser.MachineRows()[0].texts.last(), "2,00");
    EXPECT_EQ(chooser.MachineRow(), 0);
    EXPECT_TRUE(chooser.MachineRows()[0].original);
    EXPECT_EQ(chooser.FormcombiRows()[0].texts, (QStringList{f1h1, "ja", "ja"}));
    EXPECT_EQ(chooser.FormcombiRows()[1].texts, (QStringList{f2h1, "nein", "nein"}));
    EXPECT_EQ(chooser.FormcombiRow(), 0);
    EXPECT_EQ(chooser.ResourceRows()[0].texts, (QStringList{"F1", "ja", "0__F1"}));
    EXPECT_EQ(chooser.ResourceRows()[1].texts, (QStringList{"H1", "ja", "0__H1"}));
    EXPECT_TRUE(chooser.CanConfirm());

    // Without an operation the chooser must still open, with empty lists and nothing to confirm.
    TviewerFormcombinationChooser empty(p.plan.data, p.plan.settings.config, nullptr);
    EXPECT_TRUE(empty.MachineRows().isEmpty() && empty.FormcombiRows().isEmpty());
    EXPECT_EQ(empty.ItemInfo(), "");
    EXPECT_FALSE(empty.CanConfirm());
}

TEST(FormcombinationChooser, AMachineFirstListsTheFormcombinationsPermittedOnIt) {
    FormcombinationPlan p;
    TviewerFormcombinationChooser chooser(p.plan.data, p.plan.settings.config, &p.a);
    // Rows are counted in the list as it stands at the click. M2 does not permit F1, so F1/H1
    // drops out and the chosen F2/H1 moves from row 1 to row 0: the choice follows the combination
    // and not the row number.
    chooser.ClickFormcombination(1); // F2/H1
    chooser.ClickMachine(1);         // M2
    EXPECT_EQ(FirstTexts(chooser.FormcombiRows()), (QStringList{f2h1, f3h2}));
    EXPECT_EQ(chooser.FormcombiRow(), 0) << "F2/H1 is still listed and stays chosen";

    // M3 permits F1 and H1, which leaves F1/H1 as the single row. It is not chosen automatically:
    // the user has to click it before the choice can be confirmed.
    chooser.ClickMachine(2); // M3
    EXPECT_EQ(FirstTexts(chooser.FormcombiRows()), QStringList{f1h1});
    EXPECT_EQ(chooser.FormcombiRow(), -1) << "F2/H1 is not permitted on M3";
    EXPECT_TRUE(chooser.ResourceRows().isEmpty());
    EXPECT_FALSE(chooser.CanConfirm());

    chooser.ClickFormcombination(0);
    ASSERT_TRUE(chooser.CanConfirm());
    const TviewerFormcombinationChoice choice = chooser.Choice();
    EXPECT_EQ(choice.machine, &p.m3);
    EXPECT_EQ(choice.alternative, p.MachineAlternative(p.m3));
    EXPECT_EQ(choice.formcombination, f1h1);
}

TEST(FormcombinationChooser, AFormcombinationFirstListsTheMachinesThatTakeIt) {
    FormcombinationPlan p;
    TviewerFormcombinationChooser chooser(p.plan.data, p.plan.settings.config, &p.a);
    chooser.SetDirection(TviewerFormcombiDirection::formcombiToMachine);
    EXPECT_EQ(FirstTexts(chooser.FormcombiRows()), (QStringList{f1h1, f2h1, f3h2}));
    // The operation's F1/H1 is still chosen after the turn, and M2 lacks F1, so M1 and M3 remain.
    EXPECT_EQ(FirstTexts(chooser.MachineRows()), (QStringList{"Nr M1", "Nr M3"}));

    chooser.ClickFormcombination(2); // F3/H2
    EXPECT_EQ(FirstTexts(chooser.MachineRows()), (QStringList{"Nr M1", "Nr M2"}));
    EXPECT_EQ(chooser.MachineRow(), 0) << "M1 takes F3/H2 too";
    chooser.ClickFormcombination(0); // F1/H1
    // For F1/H1 the machines are M1 and M3, so row 1 is M3. After the next click row 1 would be
    // M2, and keeping the number would silently swap the machine; the row becomes -1 instead.
    chooser.ClickMachine(1);         // M3
    chooser.ClickFormcombination(1); // F2/H1: M3 cannot take it
    EXPECT_EQ(FirstTexts(chooser.MachineRows()), (QStringList{"Nr M1", "Nr M2"}));
    EXPECT_EQ(chooser.MachineRow(), -1);
    EXPECT_FALSE(chooser.CanConfirm());
}

// --- Applying the choice ------------------------------------------------------------------

TEST(FormcombinationApply, ByTheChangedPart) {
    struct Case {
        const char* name;
        int machine; // 1: M1, 2: M2, 3: M3
        QString formcombination;
        TviewerFormcombiOutcome outcome;
        QString resources;
        bool inGroup;
        double t_eMinutes;
    };
    using enum TviewerFormcombiOutcome;
    // The operation's time from the base plan, 90 pieces at 2 minutes. The open quantity was set
    // to 10 afterwards without touching t_e, so 180 shows that the time was not calculated anew;
    // 10 pieces on M1 would give 20.
    const double ownMinutes = 180;
    // Another machine takes the open quantity times its own time per piece: 10 x 1 = 10 minutes on
    // M3, 10 x 3 = 30 on M2. The group survives as long as machine and hood part stay the same:
    // F2/H1 keeps H1, F3/H2 does not. The last case is refused because M3 permits neither F3 nor
    // H2.
    const Case cases[] = {
        {"unchanged", 1, f1h1, unchanged, "M1 0__F1 0__H1", true, ownMinutes},
        {"same hood part", 1, f2h1, changed, "M1 0__F2 0__H1", true, ownMinutes},
        {"other hood part", 1, f3h2, changed, "M1 0__F3 0__H2", false, ownMinutes},
        {"other machine: time per piece", 3, f1h1, changed, "M3 0__F1 0__H1", false, 10},
        {"other machine and combination", 2, f2h1, changed, "M2 0__F2 0__H1", false, 30},
        {"not permitted", 3, f3h2, refused, "M1 0__F1 0__H1", true, ownMinutes},
    };
    for (const Case& c : cases) {
        // A new plan for each case, since applying a choice changes the operation, its group and
        // the recorded calls.
        FormcombinationPlan p;
        p.plan.build.Group(QStringLiteral("G"), {&p.a, &p.b});
        TviewerDataRessource* machine = QList{&p.m1, &p.m2, &p.m3}[c.machine - 1];
        ScriptedDialogs dialogs;
        // The refusal is the one outcome that is expected to show a message, so an answer is
        // prepared for it alone.
        if (c.outcome == refused)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);
        const TviewerFormcombiOutcome outcome = p.change.ApplyFormcombination(
            p.a, {machine, p.MachineAlternative(*machine), c.formcombination});

        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(Keys(p.a.RessourceMaschine()), c.resources) << c.name;
        EXPECT_EQ(p.a.Group() != nullptr, c.inGroup) << c.name;
        EXPECT_NEAR(p.a.t_e * 1440, c.t_eMinutes, 1e-9) << c.name;
        EXPECT_EQ(p.a.Seldom().activeFormcombination,
                  c.outcome == changed ? c.formcombination : f1h1)
            << c.name;
        // An unchanged choice still reaches the host; just the refusal leaves it without a call.
        EXPECT_EQ(p.host.calls.isEmpty(), c.outcome == refused) << c.name;
    }
}

TEST(FormcombinationApply, ASequenceFixedOperationIsRefusedBeforeItsGroupChanges) {
    FormcombinationPlan p;
    TviewerDataGroup& group = p.plan.build.Group(QStringLiteral("G"), {&p.a, &p.b});
    // F3/H2 is permitted on M1 and would take the operation out of its group, as the table above
    // shows. The fixed sequence is thus the sole reason for the refusal, and the intact group
    // proves that it is checked before anything is changed.
    p.a.Fixiert = p.a.FixiertReihenfolge = true;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // The machine stays M1, so no alternative is needed and null is passed; a time per piece
    // matters when the machine changes.
    EXPECT_EQ(p.change.ApplyFormcombination(p.a, {&p.m1, nullptr, f3h2}),
              TviewerFormcombiOutcome::refused);
    EXPECT_EQ(dialogs.Questions().at(0).text, QString::fromUtf8(fixedSequenceRefusal));
    EXPECT_EQ(p.a.Group(), &group);
    EXPECT_EQ(group.members().size(), 2);
    EXPECT_EQ(p.a.Seldom().activeFormcombination, f1h1);
}

TEST(FormcombinationApply, TheFormcombinationSetupValueFollowsTheChoice) {
    struct Case {
        const char* name;
        const char* property;
        QString formcombination;
        const char* value; // afterwards
    };
    const Case cases[] = {
        {"keyed value", "Formkombination", f2h1, "F2 100/H1 80"},
        {"no value for the combination", "Formkombination", f3h2, "F1 120/H1 80"},
        {"another property", "Farbe", f2h1, "F1 120/H1 80"},
    };
    for (const Case& c : cases) {
        FormcombinationPlan p;
        // Creates an entry in the given key list and returns a pointer to it. The list takes over
        // ownership, so the pointer is good for as long as the entry stays in the list.
        const auto key = [&p](TviewerDataKeyList& list, const QString& id) {
            auto entity = std::make_unique<TviewerDataGeneric>(&list);
            entity->originalID = id;
            return list.AppendUnsorted(std::move(entity));
        };
        auto value = std::make_unique<TviewerDataSetupValue>();
        value->SetupProperty = key(*p.plan.data.setupPropertyList, c.property);
        value->SetupValue = key(*p.plan.data.setupValueList, f1h1);
        // The result is not needed: the entry just has to exist so that the choice of F2/H1 finds
        // a value to switch to. F3/H2 gets no entry, which is why the setup value stays at F1/H1
        // in the second case.
        key(*p.plan.data.setupValueList, f2h1);
        TviewerDataSetupValue& setup = *p.a.EditSetupData().fSetupValueList.Add(std::move(value));

        p.change.ApplyFormcombination(p.a, {&p.m1, nullptr, c.formcombination});
        EXPECT_EQ(setup.SetupValue->originalID, c.value) << c.name;
        // The group key follows the chosen hood part in all three cases, even where the setup
        // value keeps its old content.
        EXPECT_EQ(p.a.LinkKeys().groupID, ExtractHoodPart(c.formcombination)) << c.name;
    }
}

} // namespace

// Changing the resources of operations on a small plan: the checks before a change, the move
// within the work centre, the alternative combinations and the move of a list of operations
// between allocation lists.
#include "data/operation/resourceChangeRefusals.h"
#include "foundation/settings/config.h"
#include "session/resourceChange/altResources.h"
#include "session/resourceChange/resourceChangePlan.h"
#include "session/resourceChange/resourceChangeRules.h"
#include "support/scriptedDialogs.h"
#include "support/scriptedValueDialogs.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerChangeResource;

// Both refusal texts are decoded from the constants of the refusals header, so a rewording there
// reaches these tests by itself. The refusals that name a resource are spelled out where they are
// expected.
const QString fixedText = QString::fromUtf8(fixedSequenceRefusal);
const QString allocationText = QString::fromUtf8(allocationListRefusal);

// The order shows in the rows where several obstacles meet: with read rights, a fixed sequence and
// a list entry together the answer is a silent no, and with write rights the fixed sequence wins
// over the allocation list. Fixation refuses only when both marks are set; either one alone lets
// the operation go.
TEST(ResourceChangeChecks, RightsFixationAndAllocationListInThisOrder) {
    ResourceChangePlan p;
    struct Case {
        const char* name;
        TviewerUserRights rights;
        bool fixed, sequenceFixed, inList;
        TviewerAllocationPin pin;
        bool allowed;
        QString message;
    };
    using Pin = TviewerAllocationPin;
    const Case cases[] = {
        {"free", TviewerUserRights::vurWrite, false, false, false, Pin::refuses, true, {}},
        {"read right: silent",
         TviewerUserRights::vurRead,
         true,
         true,
         true,
         Pin::refuses,
         false,
         {}},
        {"fixed sequence", TviewerUserRights::vurWrite, true, true, true, Pin::refuses, false,
         fixedText},
        {"fixed only", TviewerUserRights::vurWrite, true, false, false, Pin::refuses, true, {}},
        {"sequence mark without fixation",
         TviewerUserRights::vurWrite,
         false,
         true,
         false,
         Pin::refuses,
         true,
         {}},
        {"in a list", TviewerUserRights::vurWrite, false, false, true, Pin::refuses, false,
         allocationText},
        {"in a list, carried",
         TviewerUserRights::vurWrite,
         false,
         false,
         true,
         Pin::carried,
         true,
         {}},
    };
    // One plan serves the whole table, which works because each round sets all four fields the
    // rows vary. A new column needs its own assignment here, or its value leaks into the next row.
    for (const Case& c : cases) {
        p.a.userRights = c.rights;
        p.a.Fixiert = c.fixed;
        p.a.FixiertReihenfolge = c.sequenceFixed;
        p.a.isInMBL = c.inList;
        // The pin decides what an allocation entry means: the same listed operation is refused
        // with `refuses` and let through with `carried`, the value for a caller that takes the
        // entry along.
        const TviewerChangeCheck check = CheckOperationMayChange(p.a, c.pin);
        EXPECT_EQ(check.allowed, c.allowed) << c.name;
        EXPECT_EQ(check.message, c.message) << c.name;
    }
}

// --- Within the work centre ---------------------------------------------------------------

TEST(RelatedResourceChoice, APlanningGroupComesFirstAndAGroupWithoutMembersOffersNothing) {
    // The choice lists the members of the work centre, and `proposed` is the index of the resource
    // the operation is on now. Callers that answer by index depend on that order.
    ResourceChangePlan p;
    TviewerRelatedChoice choice = RelatedResourceChoice(p.a);
    EXPECT_EQ(choice.items, (QStringList{"Nr M1 / M1", "Nr M2 / M2"}));
    EXPECT_EQ(choice.proposed, 0);

    // Marking W as a planning group puts W itself in front of its members, so the operation's own
    // M1 moves from index 0 to index 1 and the proposal has to move with it.
    p.w.isPlanMGR = true;
    choice = RelatedResourceChoice(p.a);
    EXPECT_EQ(Keys(choice.resources), "W M1 M2");
    EXPECT_EQ(choice.proposed, 1);

    // The operation is moved through its own method, not through `p.change`, so no dialog or host
    // call is involved. From M3 there is nothing to list, not even M3 itself.
    p.a.ChangeResource(&p.m1, &p.m3, {.settings = *Config});
    EXPECT_TRUE(RelatedResourceChoice(p.a).resources.isEmpty()) << "M3 has no group and no members";
}

TEST(RelatedResourceChange, TheChosenMemberTakesTheOperation) {
    ResourceChangePlan p;
    // The permission selects the way ShowAllowedResources takes: this value asks with the value
    // dialog over the related resources, while vcrAltResList further down asks the host for an
    // alternative.
    p.a.allowChangeResource = vcrRelatedResources;
    ScriptedValueDialogs dialogs;
    // The answer is an index into the offered list M1, M2, so 1 stands for M2.
    dialogs.Answer(1);
    p.change.ShowAllowedResources(p.a);

    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].caption, "Arbeitsgang auf andere Ressource verschieben");
    EXPECT_EQ(Keys(p.a.RessourceMaschine()), "M2");
    // The link is kept on both sides, in the operation and in the operation lists of the machines.
    // Checking M1 as well catches a move that adds the operation to the new line but forgets to
    // take it off the old one.
    EXPECT_TRUE(p.m2.AGs().contains(&p.a));
    EXPECT_FALSE(p.m1.AGs().contains(&p.a));
    // The new line is laid out before the old one, and the operation is redrawn last, after both
    // lines have their final layout.
    EXPECT_EQ(p.host.calls, (QStringList{"expand M2", "expand M1", "redraw a"}));
}

// Answer 0 picks M1, where the operation already is, and 7 lies beyond the two entries; both must
// end like a cancelled dialog. With the permissions never and always no question appears at all,
// although the scripted 1 would have meant M2.
TEST(RelatedResourceChange, NothingChangesWithoutAChoiceOrADifferentOne) {
    struct Case {
        const char* name;
        TviewerChangeResource permission;
        std::optional<int> answer; // none: "Abbrechen"
        size_t questions;
    };
    const Case cases[] = {
        {"the proposal", vcrRelatedManualOnly, 0, 1},
        {"cancelled", vcrRelatedResources, std::nullopt, 1},
        {"outside the list", vcrRelatedResources, 7, 1},
        {"never", vcrNever, 1, 0},
        {"always", vcrAlways, 1, 0},
    };
    for (const Case& c : cases) {
        ResourceChangePlan p;
        p.a.allowChangeResource = c.permission;
        ScriptedValueDialogs dialogs;
        // A dialog without a scripted answer counts as cancelled, so the empty optional needs no
        // branch of its own.
        if (c.answer)
            dialogs.Answer(*c.answer);
        p.change.ShowAllowedResources(p.a);
        EXPECT_EQ(dialogs.Questions().size(), c.questions) << c.name;
        EXPECT_EQ(Keys(p.a.RessourceMaschine()), "M1") << c.name;
        // An empty call list shows that not even a layout or a redraw was asked for, which the
        // unchanged resource alone would not prove.
        EXPECT_TRUE(p.host.calls.isEmpty()) << c.name;
    }
}

TEST(RelatedResourceChange, RefusalsShowTheirMessageAndKeepThePlan) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // whatever they change must come in through the plan parameter.
        void (*prepare)(ResourceChangePlan&);
        QString message;
    };
    const Case cases[] = {
        {"fixed sequence",
         [](ResourceChangePlan& p) { p.a.Fixiert = p.a.FixiertReihenfolge = true; }, fixedText},
        {"in an allocation list",
         [](ResourceChangePlan& p) { p.host.allocation.AddAGToAllocation(p.a, true); },
         allocationText},
    };
    for (const Case& c : cases) {
        ResourceChangePlan p;
        p.a.allowChangeResource = vcrRelatedResources;
        // The obstacle is set up on a fresh plan in each round, since an entry in the allocation
        // list would otherwise still be there for a later case.
        c.prepare(p);
        ScriptedValueDialogs values;
        // M2 is ready as the answer, so only the refusal can keep the operation on M1. The test
        // leaves open whether the list is shown before the message or not at all.
        values.Answer(1);
        ScriptedDialogs dialogs;
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        p.change.ShowAllowedResources(p.a);
        ASSERT_EQ(dialogs.Questions().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.Questions()[0].text, c.message) << c.name;
        EXPECT_EQ(Keys(p.a.RessourceMaschine()), "M1") << c.name;
    }
}

// --- Alternative combinations -------------------------------------------------------------

TviewerDataAltRes& AddAlternative(TviewerDataAG& operation, QList<TviewerDataRessource*> resources,
                                  double t_r, double t_e, double nutzen) {
    // The operation's list takes over ownership, and the reference handed back is valid only as
    // long as that list keeps the element. Times are fractions of a day, and -1 for a time means
    // that the operation keeps its own.
    auto alternative = std::make_unique<TviewerDataAltRes>();
    alternative->Resources = std::move(resources);
    alternative->t_r = t_r;
    alternative->t_e = t_e;
    alternative->Nutzen = nutzen;
    return *operation.OwnAlternativeRes().Add(std::move(alternative));
}

// The pairs rule out shortcuts in the comparison: a larger and a smaller combination fail in turn,
// so a one-sided subset test is not enough, and M1 M3 against M1 M2 fails although the sizes
// agree. Two empty combinations count as the same.
TEST(AlternativeCombinations, TheCurrentCombinationIsTheSameSetInAnyOrder) {
    ResourceChangePlan p;
    const struct {
        QList<TviewerDataRessource*> combination, present;
        bool current;
    } cases[] = {
        {{&p.m1, &p.m2}, {&p.m2, &p.m1}, true},
        {{&p.m1, &p.m2, &p.m3}, {&p.m2, &p.m1}, false},
        {{&p.m1}, {&p.m1, &p.m2}, false},
        {{&p.m1, &p.m3}, {&p.m1, &p.m2}, false},
        {{}, {}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCurrentCombination(c.combination, c.present), c.current)
            << Keys(c.combination).toStdString() << " / " << Keys(c.present).toStdString();
}

TEST(AlternativeCombinations, RowsShowResourcesMinutesAndTheCurrentOne) {
    ResourceChangePlan p;
    AddAlternative(p.a, {&p.m1}, Hours(1), Hours(3), 1);
    // Three resources are one more than a row has columns for. The time of 1.5 / 1440 days is one
    // and a half minutes, and it appears as 1,50 although the alternative makes two per cycle: the
    // row shows the stored time, not the divided one.
    TviewerDataAltRes& three = AddAlternative(p.a, {&p.m2, &p.m3, &p.w}, Hours(0.5), 1.5 / 1440, 2);
    three.prioDiff = -1.25;
    three.manualOnly = true;
    const QList<TviewerAltResRow> rows =
        AltResRows(*p.a.alternativeRes(), p.a.RessourceMaschine().ToList());
    // The assertion stops the test here, because the lines below index both rows and would read
    // past the end of a shorter list.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].texts,
              (QStringList{"1", "Nr M1", "M1", "", "", "nein", "60,00", "180,00", "0,00", "nein"}));
    EXPECT_TRUE(rows[0].current);
    // M2 and M3 fill the two resource columns, and W is left out, which the first "ja" goes with.
    // The last "ja" comes from manualOnly, and the half hour of setup reads 30,00 minutes.
    EXPECT_EQ(rows[1].texts, (QStringList{"2", "Nr M2", "M2", "Nr M3", "M3", "ja", "30,00", "1,50",
                                          "-1,25", "ja"}));
    EXPECT_FALSE(rows[1].current);
    // The detail rows are not cut at two: W, absent from the row above, is number 3 here.
    EXPECT_EQ(CombinationResourceRows(three).last(), (QStringList{"3", "Nr W", "W"}));
}

// The cycle time is divided by the pieces per cycle, then spread over the open quantity: 120
// minutes with two per cycle give 60, and over 90 open pieces 60 / 90 minutes each. With no open
// quantity there is nothing to divide by, so the 2 minutes per piece stay while the cycle time
// still halves.
TEST(AlternativeCombinations, TakingOneSetsItsTimesAndResources) {
    struct Case {
        const char* name;
        double nutzen;
        double openQuantity;
        double t_e;        // expected, in minutes
        double einzelzeit; // expected, in minutes
    };
    const Case cases[] = {
        {"two per cycle halve the time", 2, 90, 60, 60.0 / 90},
        {"one per cycle", 1, 90, 120, 120.0 / 90},
        {"zero per cycle counts as one", 0, 90, 120, 120.0 / 90},
        {"no open quantity keeps the time per piece", 2, 0, 60, 2},
    };
    for (const Case& c : cases) {
        ResourceChangePlan p;
        p.a.allowChangeResource = vcrAltResList;
        p.a.offeneMenge = c.openQuantity;
        AddAlternative(p.a, {&p.m1}, Hours(1), Hours(3), 1);
        // The host hands this pointer back when it is asked to choose. It points into the
        // operation's own list, which is a condition for being accepted.
        p.host.alternative = &AddAlternative(p.a, {&p.m2, &p.m3}, Hours(0.5), Hours(2), c.nutzen);
        p.change.ShowAllowedResources(p.a);

        EXPECT_EQ(Keys(p.a.RessourceMaschine()), "M2 M3") << c.name;
        // Stored times are days, hence the factor 1440 to minutes; the tolerance absorbs the
        // rounding of that conversion.
        EXPECT_NEAR(p.a.t_e * 1440, c.t_e, 1e-9) << c.name;
        EXPECT_NEAR(p.a.Einzelzeit * 1440, c.einzelzeit, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(p.a.t_r, Hours(0.5)) << c.name;
        EXPECT_DOUBLE_EQ(p.a.t_r_original, Hours(0.5)) << c.name;
        // The figure is stored as given. A zero is treated as one for the division only and stays
        // zero in the operation.
        EXPECT_DOUBLE_EQ(p.a.TimingExtras().Nutzen, c.nutzen) << c.name;
        // The choice comes first, then the line that was left, then the lines of the new
        // combination in its own order, and the operation itself last.
        EXPECT_EQ(p.host.calls, (QStringList{"choose alternative", "expand M1", "expand M2",
                                             "expand M3", "redraw a"}))
            << c.name;
        EXPECT_FALSE(p.m1.AGs().contains(&p.a)) << c.name;
    }
}

TEST(AlternativeCombinations, TakingOneThatKeepsTheOwnTimesKeepsThemWithTheSetupAsItsOriginal) {
    ResourceChangePlan p;
    p.a.allowChangeResource = vcrAltResList;
    // The original setup time is made to differ from the current one hour, otherwise the test
    // could not tell whether it was overwritten or left alone.
    p.a.t_r_original = Hours(1.5);
    AddAlternative(p.a, {&p.m1}, Hours(1), Hours(3), 1);
    // Both times are -1, so the resources change but one hour of setup and three hours of work
    // remain. The original setup time still follows the current one and drops from 1.5 hours to 1.
    p.host.alternative = &AddAlternative(p.a, {&p.m2, &p.m3}, -1, -1, 1);
    p.change.ShowAllowedResources(p.a);

    EXPECT_EQ(Keys(p.a.RessourceMaschine()), "M2 M3");
    EXPECT_DOUBLE_EQ(p.a.t_r, Hours(1));
    EXPECT_DOUBLE_EQ(p.a.t_r_original, Hours(1));
    EXPECT_DOUBLE_EQ(p.a.t_e, Hours(3));
}

TEST(AlternativeCombinations, ARefusedOrClosedChoiceKeepsTheOperation) {
    for (const bool fixedSequence : {false, true}) {
        ResourceChangePlan p;
        p.a.allowChangeResource = vcrAltResList;
        TviewerDataAltRes& other = AddAlternative(p.a, {&p.m2}, Hours(0.5), Hours(2), 2);
        // A null pointer plays the closed window. In the other round a real alternative is chosen
        // and the fixed sequence refuses it.
        p.host.alternative = fixedSequence ? &other : nullptr;
        p.a.Fixiert = p.a.FixiertReihenfolge = fixedSequence;
        ScriptedDialogs dialogs;
        if (fixedSequence)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);
        p.change.ShowAllowedResources(p.a);
        EXPECT_EQ(Keys(p.a.RessourceMaschine()), "M1");
        // Taking the alternative would have set one hour, two hours divided by two per cycle, so
        // three hours prove that no part of it was applied.
        EXPECT_DOUBLE_EQ(p.a.t_e, Hours(3));
        // The choice is recorded in both rounds, so the host is asked before the fixed sequence is
        // checked; nothing is laid out or redrawn afterwards.
        EXPECT_EQ(p.host.calls, QStringList{"choose alternative"});
    }
}

TEST(AlternativeCombinations, ACombinationOfAnotherOperationIsRefused) {
    ResourceChangePlan p;
    p.a.allowChangeResource = vcrAltResList;
    // The combination sits in the list of `b`. Operation `a` permits alternatives and M2 belongs
    // to its work centre, so the refusal rests on the combination not being its own.
    const TviewerDataAltRes& foreign = AddAlternative(p.b, {&p.m2}, -1, -1, 1);
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_FALSE(p.change.ApplyAlternative(p.a, foreign));
    EXPECT_EQ(dialogs.Questions().at(0).text,
              "Der Arbeitsgang darf nicht auf die Ressource Nr M2 / M2 verschoben werden.");
    EXPECT_EQ(Keys(p.a.RessourceMaschine()), "M1");
}

// --- A list of operations between allocation lists ----------------------------------------

TEST(ChangeResourceOfAGList, AllocatedOperationsStayAllocatedOnTheNewResource) {
    ResourceChangePlan p;
    p.a.allowChangeResource = p.b.allowChangeResource = vcrRelatedResources;
    // A single move refuses an operation in an allocation list, as tested above. The list move
    // carries the entry along instead, so `b` is the interesting one and `a` the plain companion.
    p.host.allocation.AddAGToAllocation(p.b, true);

    EXPECT_TRUE(p.change.ChangeResourceOfAGList(p.m1, p.m2, {&p.a, &p.b}));
    EXPECT_EQ(Keys(p.a.RessourceMaschine()), "M2");
    EXPECT_EQ(Keys(p.b.RessourceMaschine()), "M2");
    EXPECT_TRUE(p.b.isInMBL);
    EXPECT_TRUE(p.m2.AllocatedAGs().contains(&p.b));
    // The entry has to leave M1 as well as arrive on M2, and `a`, which had none, must not gain
    // one on the way.
    EXPECT_TRUE(p.m1.AllocatedAGs().isEmpty());
    EXPECT_FALSE(p.a.isInMBL);
    // Both lines are laid out once for the whole list, and one redraw of the view replaces the
    // redraw per operation.
    EXPECT_EQ(p.host.calls, (QStringList{"expand M1", "expand M2", "redraw resource view"}));
}

// Grouping needs the setting, more than one operation and a first one without a group; each row
// after the first takes away one of these conditions.
TEST(ChangeResourceOfAGList, SeveralUngroupedOperationsBecomeAGroupWhenTheSettingsAsk) {
    struct Case {
        const char* name;
        bool setting;
        bool firstGrouped;
        bool both;
        bool grouped;
    };
    const Case cases[] = {
        {"two ungrouped", true, false, true, true},
        {"setting off", false, false, true, false},
        {"first already grouped", true, true, true, false},
        {"one operation", true, false, false, false},
    };
    for (const Case& c : cases) {
        ResourceChangePlan p;
        p.plan.settings.config.simGroupMultiChangeRes = c.setting;
        // M3 lies outside the work centre of M1, so the permission for related resources would not
        // do here.
        p.a.allowChangeResource = p.b.allowChangeResource = vcrAlways;
        if (c.firstGrouped)
            p.plan.build.Group(QStringLiteral("G"), {&p.a});
        QList<TviewerDataAG*> operations{&p.a};
        if (c.both)
            operations.append(&p.b);
        ASSERT_TRUE(p.change.ChangeResourceOfAGList(p.m1, p.m3, operations)) << c.name;
        // Only the grouping call is looked for, since layout calls are recorded in the same list
        // and are not the subject here.
        EXPECT_EQ(p.host.calls.contains("group a b"), c.grouped) << c.name;
    }
}

// The move is all or nothing. Operation `a` could go and stands first in the list, so `b` has to
// be checked before `a` is touched, or the plan would be left half moved.
TEST(ChangeResourceOfAGList, OneOperationThatMayNotGoKeepsThemAll) {
    struct Case {
        const char* name;
        void (*prepare)(ResourceChangePlan&);
        QString message;
    };
    const Case cases[] = {
        {"not permitted", [](ResourceChangePlan& p) { p.b.allowChangeResource = vcrNever; },
         "Der Arbeitsgang darf nicht auf die Ressource Nr M3 / M3 verschoben werden."},
        {"fixed sequence",
         [](ResourceChangePlan& p) { p.b.Fixiert = p.b.FixiertReihenfolge = true; }, fixedText},
        {"read right",
         [](ResourceChangePlan& p) { p.b.userRights = TviewerUserRights::vurRead; },
         {}},
        {"not on the old resource",
         [](ResourceChangePlan& p) { p.b.ChangeResource(&p.m1, &p.m2, {.settings = *Config}); },
         {}},
    };
    for (const Case& c : cases) {
        ResourceChangePlan p;
        p.a.allowChangeResource = p.b.allowChangeResource = vcrAlways;
        c.prepare(p);
        // The last case has already put `b` on M2, so the resource to compare with is read after
        // the preparation rather than assumed to be M1.
        const QString bBefore = Keys(p.b.RessourceMaschine());
        ScriptedDialogs dialogs;
        // Missing rights and an operation that is not on the old resource are refused without a
        // message, so a dialog is scripted only for the rows with a text.
        if (!c.message.isEmpty())
            dialogs.AnswerMessageDlg(TModalResult::mrOk);
        EXPECT_FALSE(p.change.ChangeResourceOfAGList(p.m1, p.m3, {&p.a, &p.b})) << c.name;
        EXPECT_EQ(dialogs.Questions().size(), c.message.isEmpty() ? 0u : 1u) << c.name;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dialogs.Questions()[0].text, c.message) << c.name;
        }
        EXPECT_EQ(Keys(p.a.RessourceMaschine()), "M1") << c.name;
        EXPECT_EQ(Keys(p.b.RessourceMaschine()), bBefore) << c.name;
        EXPECT_TRUE(p.host.calls.isEmpty()) << c.name;
    }
}

TEST(RecalcResourceLine, LanesAreSortedAndTheLineLaidOutAgain) {
    ResourceChangePlan p;
    p.m1.CalcParallels({.sortAGList = true});
    // The field is written directly, which leaves the lanes in their old order with `a` in front;
    // sorting again is the work of RecalcResourceLine.
    p.b.StartIst = At(-1, 8); // b now starts before a, unsorted
    p.b.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
    p.change.RecalcResourceLine(p.m1);
    EXPECT_EQ(p.m1.AGs().first(), &p.b);
    EXPECT_EQ(p.host.calls, QStringList{"expand M1"});
}

} // namespace

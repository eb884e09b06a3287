// Alternative-resource combinations: which combination stands for a resource or a set of
// resources, the candidates offered per position, the times a combination gives an operation,
// and the alternatives shown in the NAV client.
#include "data/erpCallSettings.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "support/entityKeys.h"
#include "support/planBuilder.h"
#include "support/recordingERPClient.h"

#include <gtest/gtest.h>
#include <span>

namespace {

// Every test starts from a fresh plan with one operation, A1-10, which runs on M with tool T. The
// other resources are not used by it and serve as alternatives.
class AltResTest : public testing::Test {
protected:
    TviewerDataRessource& Res(const char* key) { return plan.build.Resource(key); }

    // The list owns the combination, so the returned reference is valid only while the list keeps
    // it. Tests rely on the order of these calls, because the first match and the order of
    // candidates follow it.
    TviewerDataAltRes& AddCombination(TviewerDataAltResList& list,
                                      QList<TviewerDataRessource*> resources,
                                      bool manualOnly = false) {
        auto combination = std::make_unique<TviewerDataAltRes>();
        combination->Resources = std::move(resources);
        combination->manualOnly = manualOnly;
        return *list.Add(std::move(combination));
    }

    // Keys of the resources, joined by blanks; "*" marks a manual-only entry.
    static QString Keys(std::span<TviewerDataRessource* const> resources) {
        // Order is kept in the joined text, so a comparison checks the sequence as well as the
        // content.
        return OriginalIDs(resources).join(u' ');
    }
    static QString Keys(const QList<TviewerAltResPossibleElem>& entries) {
        QStringList keys;
        for (const TviewerAltResPossibleElem& entry : entries)
            keys.append(entry.Resource->originalID + (entry.manualOnly ? "*" : ""));
        return keys.join(u' ');
    }

    // Declared ahead of the references below, which are initialised through it.
    PlanFixture plan;
    TviewerDataRessource& m = Res("M");
    TviewerDataRessource& m2 = Res("M2");
    TviewerDataRessource& m3 = Res("M3");
    TviewerDataRessource& t = Res("T");
    TviewerDataRessource& t2 = Res("T2");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    // The order of the resources gives their positions: M is at 0 and T at 1.
    TviewerDataAG& ag = plan.build.Operation("A1-10", order, {&m, &t});
};

TEST_F(AltResTest, CombinationForAResourceOrASet) {
    // The operation's own list: the operation runs on M with tool T.
    TviewerDataAltResList& own = *ag.alternativeRes();
    // Entered before the combination with the tool, and yet not the answer when M2 is asked for
    // alone. In an operation's own list M2 replaces M while T stays, so {T, M2} is the match and
    // not the first entry with M2.
    TviewerDataAltRes& alone = AddCombination(own, {&m2});
    TviewerDataAltRes& withTool = AddCombination(own, {&t, &m2});
    // This entry names M3 twice, so the null expected for the set {M3, M3} comes from the repeated
    // resource and not from a missing combination.
    AddCombination(own, {&m3, &m3});
    // A shared list and a list whose operation has gone.
    TviewerDataAltResList shared;
    AddCombination(shared, {&m});
    // A shared list belongs to no operation, so there is no present tool to consider and the first
    // entry containing the resource wins. {M} lacks T, and {M3, T} comes later.
    TviewerDataAltRes& firstWithT = AddCombination(shared, {&m2, &t});
    AddCombination(shared, {&m3, &t});
    TviewerDataAltResList orphan;
    // The list claims an operation but has none, so the lookup finds nothing although {M2} is
    // present.
    orphan.ownedByAG = true;
    AddCombination(orphan, {&m2});

    struct Case {
        const char* name;
        const TviewerDataAltResList& list;
        TviewerDataRessource* resource;         // asked for one resource, or
        QList<TviewerDataRessource*> resources; // for a set
        const TviewerDataAltRes* expected;
    };
    const Case cases[] = {
        {"M2 with the present tool", own, &m2, {}, &withTool},
        {"M3 with the tool: no such set", own, &m3, {}, nullptr},
        {"set {M2}", own, nullptr, {&m2}, &alone},
        {"set in another order", own, nullptr, {&m2, &t}, &withTool},
        {"set naming a resource twice", own, nullptr, {&m3, &m3}, nullptr},
        {"set of another size", own, nullptr, {&m2, &t, &m}, nullptr},
        {"shared: first containing T", shared, &t, {}, &firstWithT},
        {"shared: none with T2", shared, &t2, {}, nullptr},
        {"list of a gone operation", orphan, &m2, {}, nullptr},
        {"no resource", shared, nullptr, {}, nullptr},
    };
    for (const Case& c : cases) {
        // An empty set selects the lookup by single resource. The last case therefore passes a
        // null pointer to it and expects no match.
        const TviewerDataAltRes* found = c.resources.isEmpty() ? c.list.getByResource(c.resource)
                                                               : c.list.getByResource(c.resources);
        // The yes-or-no question must agree with the lookup for the same argument.
        const bool isAlt = c.resources.isEmpty() ? c.list.IsAltResource(c.resource)
                                                 : c.list.IsAltResource(c.resources);
        EXPECT_EQ(found, c.expected) << c.name;
        EXPECT_EQ(isAlt, c.expected != nullptr) << c.name;
    }
}

TEST_F(AltResTest, CandidatesPerPositionAndPerMissingResource) {
    TviewerDataAltResList list;
    // The only manual-only entry comes first, so leaving it out changes both the content and the
    // order of the results below.
    AddCombination(list, {&m, &t}, true);
    AddCombination(list, {&m2, &t});
    AddCombination(list, {&m, &t2});
    AddCombination(list, {&m3});
    EXPECT_FALSE(list.AllManualOnly());

    // Position 0 reads M, M2, M, M3 and the repeated M is dropped. With true, the manual-only
    // entry is skipped, so M first appears in the third combination and moves behind M2.
    EXPECT_EQ(Keys(list.CreateResListForIndex(0, false)), "M M2 M3");
    EXPECT_EQ(Keys(list.CreateResListForIndex(0, true)), "M2 M M3");
    EXPECT_EQ(Keys(list.CreateResListForIndex(1, false)), "T T2") << "M3 has no position 1";
    EXPECT_EQ(Keys(list.CreateResListForIndex(2, false)), "");
    // T appears twice here because its two entries differ in the manual-only mark. A plain
    // resource list merges them.
    EXPECT_EQ(Keys(list.CreateAltResPossibleElemListForIndex(1, false)), "T* T T2");
    EXPECT_EQ(Keys(list.CreateAltResPossibleElemListForIndex(1, true)), "T T2");

    // A candidate is the one resource a combination still lacks. With T given, {M, T} lacks M and
    // {M2, T} lacks M2, while {M, T2} does not contain T and drops out.
    EXPECT_EQ(Keys(list.CreateResListForCombination({&t})), "M* M2");
    EXPECT_EQ(Keys(list.CreateResListForCombination({&m})), "T* T2");
    // With nothing given, only a combination of a single resource is one short.
    EXPECT_EQ(Keys(list.CreateResListForCombination({})), "M3");
    // The combination {M3} is already complete and offers nothing either.
    EXPECT_EQ(Keys(list.CreateResListForCombination({&m3})), "") << "two resources missing";
}

TEST_F(AltResTest, AllManualOnlyHoldsForEmptyAndAllManualLists) {
    TviewerDataAltResList list;
    // True for an empty list, so a true result does not prove that there is any combination.
    EXPECT_TRUE(list.AllManualOnly());
    AddCombination(list, {&m}, true);
    EXPECT_TRUE(list.AllManualOnly());
}

TEST_F(AltResTest, TimesOfACombination) {
    struct Case {
        const char* name;
        // A time of -1 means that the operation keeps its own; the yield divides the processing
        // time.
        double t_r, t_e, nutzen;
        bool resetSetup;
        double expectedT_r, expectedT_e, expectedEinzelzeit;
    };
    // The operation: setup 0.1, processing 0.8, 4 pieces open at 0.2 each.
    const Case cases[] = {
        {"own times kept", -1, -1, 1, true, 0.1, 0.8, 0.2},
        {"own processing time, yield 2 halves it", -1, -1, 2, true, 0.1, 0.4, 0.1},
        {"yield 0 divides nothing", -1, -1, 0, true, 0.1, 0.8, 0.2},
        {"own times replaced", 0.3, 0.6, 1, true, 0.3, 0.6, 0.15},
        {"replaced and halved", 0.3, 0.6, 2, true, 0.3, 0.3, 0.075},
        {"setup kept without reset", 0.3, 0.6, 1, false, 0.1, 0.6, 0.15},
    };
    for (const Case& c : cases) {
        // A new operation per case keeps times recorded by one case out of the next.
        TviewerDataAG& operation = plan.build.Operation(QString("X-") + c.name, order, {&m});
        operation.t_r = operation.t_r_original = 0.1;
        operation.t_e = 0.8;
        operation.offeneMenge = 4;
        // Matches 0.8 / 4 open pieces. The expected piece times follow the same rule, as in 0.3 /
        // 4 = 0.075.
        operation.Einzelzeit = 0.2;
        TviewerDataAltRes combination;
        combination.t_r = c.t_r;
        combination.t_e = c.t_e;
        combination.Nutzen = c.nutzen;
        // Applying the same combination again must change nothing. With yield 2 the time goes from
        // 0.8 to 0.4, and a second division of the result would give 0.2.
        for (int applied = 1; applied <= 2; ++applied) {
            combination.SetAltTimesToAG(operation, c.resetSetup);
            EXPECT_DOUBLE_EQ(operation.t_r, c.expectedT_r) << c.name << " " << applied;
            EXPECT_DOUBLE_EQ(operation.t_e, c.expectedT_e) << c.name << " " << applied;
            EXPECT_DOUBLE_EQ(operation.Einzelzeit, c.expectedEinzelzeit) << c.name << applied;
            // The yield is stored as given, even the 0 that is ignored in the division.
            EXPECT_EQ(operation.TimingExtras().Nutzen, c.nutzen) << c.name;
        }
    }
}

// An operation of its own times 0.1 and 0.8, a combination that keeps them and one that brings
// faster times for 3 pieces per cycle.
class OwnTimesTest : public AltResTest {
protected:
    // Runs after the base fixture is built, so it sets the times on the A1-10 created there.
    OwnTimesTest() {
        ag.t_r = 0.1;
        ag.t_e = 0.8;
        keeping.t_r = keeping.t_e = -1;
        faster.t_r = 0.3;
        faster.t_e = 0.6;
        faster.Nutzen = 3;
    }

    TviewerDataAltRes keeping; // yield 1
    TviewerDataAltRes faster;
};

TEST_F(OwnTimesTest, AnotherCombinationRestoresTheOwnTimesUnlessTheyWereChangedMeanwhile) {

    faster.SetAltTimesToAG(ag, true);
    // The 0.6 per cycle spread over 3 pieces gives 0.2.
    EXPECT_DOUBLE_EQ(ag.t_e, 0.2);
    keeping.SetAltTimesToAG(ag, true);
    // An exact comparison is right here, since the recorded times are put back and not calculated
    // from the divided ones.
    EXPECT_EQ(ag.t_r, 0.1);
    EXPECT_EQ(ag.t_e, 0.8);

    faster.SetAltTimesToAG(ag, true);
    // The time no longer equals the 0.2 that was applied, so the recorded 0.8 is out of date. The
    // new own time is 0.5 * 3 = 1.5, while the untouched setup time still returns to 0.1.
    ag.t_e = 0.5; // the planner sets the time per cycle of 3 pieces to 1.5
    keeping.SetAltTimesToAG(ag, true);
    EXPECT_DOUBLE_EQ(ag.t_e, 1.5);
    EXPECT_EQ(ag.t_r, 0.1);
}

TEST_F(OwnTimesTest, InARunACombinationThatKeepsTheTimesRecordsNothingAndTheOwnTimesStillComeBack) {

    keeping.SetAltTimesToAGInRun(ag, true);
    // Yield 1 and kept times leave the operation as it was, so there is nothing to restore and no
    // record is made.
    EXPECT_FALSE(ag.HasOwnTimes());
    EXPECT_EQ(ag.t_r, 0.1);
    EXPECT_EQ(ag.t_e, 0.8);

    ag.t_e = 0.9; // the planner's time is the own one from now on
    faster.SetAltTimesToAGInRun(ag, true);
    // The faster times overwrite the operation's own, so 0.1 and 0.9 have to be recorded first.
    // The next call brings back 0.9 and not the earlier 0.8.
    EXPECT_TRUE(ag.HasOwnTimes());
    keeping.SetAltTimesToAGInRun(ag, true);
    EXPECT_EQ(ag.t_r, 0.1);
    EXPECT_EQ(ag.t_e, 0.9);

    // A yield that divides the time needs the record, so that applying it twice divides once.
    TviewerDataAG& halved = plan.build.Operation("A1-20", order, {&m});
    halved.t_e = 0.8;
    TviewerDataAltRes twoPerCycle;
    twoPerCycle.t_r = twoPerCycle.t_e = -1;
    twoPerCycle.Nutzen = 2;
    twoPerCycle.SetAltTimesToAGInRun(halved, true);
    twoPerCycle.SetAltTimesToAGInRun(halved, true);
    EXPECT_TRUE(halved.HasOwnTimes());
    // Both calls divide the recorded 0.8 by 2.
    EXPECT_DOUBLE_EQ(halved.t_e, 0.4);
}

TEST_F(AltResTest, CopyHasTheSameValuesAndAListOfItsOwn) {
    TviewerDataAltRes original;
    original.Resources = {&m, &t};
    original.prioDiff = 2;
    original.t_r = 0.1;
    original.t_e = -1;
    original.manualOnly = true;
    original.Nutzen = 4;
    const std::unique_ptr<TviewerDataAltRes> copy = original.Copy();
    // The lists hold pointers, so equality means that the copy refers to the same resources and
    // does not duplicate them.
    EXPECT_EQ(copy->Resources, original.Resources);
    EXPECT_EQ(copy->prioDiff, 2);
    EXPECT_EQ(copy->t_r, 0.1);
    EXPECT_EQ(copy->t_e, -1);
    EXPECT_TRUE(copy->manualOnly);
    EXPECT_EQ(copy->Nutzen, 4);
    // Shortening the copy's list must leave the original with its two entries.
    copy->Resources.removeLast();
    EXPECT_EQ(original.Resources.size(), 2);
}

TEST_F(AltResTest, NavClassicClientShowsTheRoutingLineAlternatives) {
    // Collects the calls as text, so the test can compare the complete requests.
    RecordingERPClient client;
    TConfig& config = plan.settings.config;
    config.ERPtype = TviewerERPType::erpNavision;
    config.navisionShowAltResInNAVno = "50070";
    // The parts between the double underscores feed the filter: R-7 ends up in Field30 and 20 in
    // Field50.
    TviewerDataAG& line = plan.build.Operation("3__PA-1__10000__R-7__20", order, {&m});
    TviewerDataArtikel& item = plan.build.Item("I-1");
    item.Nummer = "1000";

    line.alternativeRes()->CallERP(TviewerERPCallSettings::FromSettings(config, {}));
    EXPECT_TRUE(client.calls.isEmpty()) << "the order has no item";

    order.Artikel = &item;
    line.alternativeRes()->CallERP(TviewerERPCallSettings::FromSettings(config, {}));
    // Version and variant were unset in the call before, which left Field40 and Field20 out of the
    // filter. Now both appear.
    order.SetOrderSeldom(&TviewerDataAuftragSeldom::Arbeitsplanversion, "V2");
    order.SetOrderSeldom(&TviewerDataAuftragSeldom::Variantencode, "BLAU");
    line.alternativeRes()->CallERP(TviewerERPCallSettings::FromSettings(config, {}));
    // The settings are built anew for each call, so the last one sees these switches and no longer
    // sends the classic request.
    config.navisionUseRTC = config.navisionUseWS = true;
    line.alternativeRes()->CallERP(TviewerERPCallSettings::FromSettings(config, {}));
    // Four calls leave two entries: the first had no item, and the last did not go through the
    // classic client.
    EXPECT_EQ(client.calls,
              QStringList({"classic:50070:=:&view=WHERE(Field10=1(1000),Field30=1(R-7),"
                           "Field50=1(20))",
                           "classic:50070:=:&view=WHERE(Field10=1(1000),Field20=1(BLAU),"
                           "Field30=1(R-7),Field40=1(V2),Field50=1(20))"}));
}

} // namespace

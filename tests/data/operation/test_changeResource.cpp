// Changing an operation's resources: the change itself with its lanes, dates, times and chart
// bars; the rules that allow it; alternatives from planning groups; the hand-over of tools;
// the resource queries of an operation; and the changes of its processing and setup time.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "support/calendarWeek.h"
#include "support/entityKeys.h"
#include "support/planBuilder.h"
#include "support/recordingChart.h"
#include "support/serviceBinding.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>
#include <span>
#include <tuple>
#include <vector>

namespace {

// Instants compare to the millisecond.

// The resource chart as a list of calls; it keeps every bar until the test ends.
class ResourceChangeChart final : public TviewerChartResourceChange {
public:
    // The vector holds pointers, so the returned reference stays valid when later bars make the
    // vector grow.
    RecordingBar& Bar(TviewerChartResLineLink& line, const QString& name) {
        return *bars.emplace_back(std::make_unique<RecordingBar>(&line, nullptr, name));
    }
    // The new bar is named after the resource of the line it is created on, so the expected calls
    // show which line was picked. The entry is written even when there is no old bar, which then
    // reads "none".
    TviewerChartAGLink* CreateBar(TviewerDataAG& ag, TviewerChartResLineLink& line,
                                  TviewerChartAGLink* oldBar) override {
        const QString name = QStringLiteral("new ") + line.OrigRessource()->originalID;
        calls.append("create " + name + " for " + ag.originalID + " from " + NameOf(oldBar));
        return &Bar(line, name);
    }
    void ReleaseBar(TviewerChartAGLink& oldBar, TviewerChartAGLink* newBar,
                    bool doDrawLine) override {
        calls.append("release " + NameOf(&oldBar) + " to " + NameOf(newBar) +
                     (doDrawLine ? " drawn" : ""));
    }
    void ShowBar(TviewerChartAGLink& newBar, bool doDrawLine) override {
        calls.append("show " + NameOf(&newBar) + (doDrawLine ? " drawn" : ""));
    }

    // The cast holds only because the bars handed to this chart come from Bar. A bar of another
    // type must not be added to an operation in these tests. Null is allowed and gives "none".
    static QString NameOf(TviewerChartAGLink* bar) {
        return bar ? static_cast<RecordingBar*>(bar)->name : QStringLiteral("none");
    }

    std::vector<std::unique_ptr<RecordingBar>> bars;
    QStringList calls;

private:
    // Declared last, so it is constructed after bars and calls and destroyed before them. The
    // binding is therefore never in place while the members its calls write to are missing.
    ServiceBinding<TviewerChartResourceChange, BindChartResourceChange> binding_{this};
};

// M1 works 06:00-14:00 and M2 14:00-22:00 every day; T and T2 are tools around the clock.
// The operation runs on M1 with T from Monday 06:00 for two hours.
class ChangeResourceTest : public testing::Test {
protected:
    // The calendars and resource types are set up before the operation is built, because building
    // it lays it on M1's shift. The resources themselves exist by now, as they are member
    // initialisers.
    ChangeResourceTest() {
        for (auto [resource, from, till] :
             {std::tuple{&m1, 6, 14}, std::tuple{&m2, 14, 22}, std::tuple{&m3, 6, 14},
              std::tuple{&t, 0, 24}, std::tuple{&t2, 0, 24}}) {
            // The plan reaches from a week before the Monday to 60 days after it, so an operation
            // pushed to a following day still finds a shift.
            TviewerDataPeriode& plan = fixture.build.ShiftPlan(resource->originalID + "-Plan",
                                                               At(-7, 0), At(60, 0), resource, 1);
            fixture.build.Shift(plan, Hours(from), Hours(till));
        }
        // Tests further down rest on this type: RemoveToolResources takes T and T2 but leaves M2,
        // and SetToolToSuccessor hands on T but not M1.
        t.ResType = t2.ResType = TviewerResourceType::vrtTool;
        ag = &Operation("A1-10", {&m1, &t});
    }

    TviewerDataRessource& Res(const QString& key) { return fixture.build.Resource(key); }

    // An operation of the order laid from Monday 06:00 for two hours; its resources' lanes
    // and dates are brought up to date.
    TviewerDataAG& Operation(const QString& key, std::initializer_list<TviewerDataRessource*> res,
                             TDateTime start = At(0, 6)) {
        // The order of steps matters. Duration and start must be set before the operation is laid,
        // and the lanes and dates of its resources are derived from where it then lies. No setup
        // time is set here, so the operation ends two hours of working time after its start.
        TviewerDataAG& operation = fixture.build.Operation(key, order, res);
        operation.t_e = Hours(2);
        operation.StartIst = start;
        operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
        for (TviewerDataRessource* resource : res) {
            resource->CalcParallels({.sortAGList = true});
            resource->CalcEarliestLatestStartStop();
        }
        return operation;
    }

    // Lane spans of a resource: "hh:nn-hh:nn xN" for each.
    static QString Lanes(const TviewerDataRessource& resource) {
        // Gives an empty string for a resource without spans, which the tests use to check that
        // nothing is left on it. The day is not part of the text: the same hours on Monday and
        // Tuesday read alike, so tests that care about the day check StartIst or resultEndTime
        // too.
        QStringList spans;
        for (const TviewerDataParallelAG* span : resource.ParallelAGs)
            spans.append(FormatDateTime(QStringLiteral("hh:nn"), span->leftTime) + "-" +
                         FormatDateTime(QStringLiteral("hh:nn"), span->rightTime) + " x" +
                         QString::number(span->parallelAG));
        return spans.join(u' ');
    }

    // A time left at -1 means that the combination brings none of its own and the operation's time
    // counts, divided by the yield in nutzen. The list takes ownership, and the returned reference
    // is to the combination it stores.
    TviewerDataAltRes& AddCombination(TviewerDataAltResList& list,
                                      QList<TviewerDataRessource*> resources, double t_r = -1,
                                      double t_e = -1, double nutzen = 1) {
        auto combination = std::make_unique<TviewerDataAltRes>();
        combination->Resources = std::move(resources);
        combination->t_r = t_r;
        combination->t_e = t_e;
        combination->Nutzen = nutzen;
        return *list.Add(std::move(combination));
    }

    // Lines and bars outlive the plan, whose resources and operations clear their links.
    std::vector<std::unique_ptr<RecordingResourceLine>> lines;
    ResourceChangeChart chart;
    // Must stay above the references that follow: their initialisers call Res or use fixture
    // directly, and members are initialised in the order of their declaration.
    PlanFixture fixture;
    TviewerDataRessource& m1 = Res("M1");
    TviewerDataRessource& m2 = Res("M2");
    TviewerDataRessource& m3 = Res("M3");
    TviewerDataRessource& t = Res("T");
    TviewerDataRessource& t2 = Res("T2");
    TviewerDataAuftrag& order = fixture.build.Order("A1");
    TviewerDataAG* ag = nullptr;
};

// --- ChangeResource -----------------------------------------------------------------------

TEST_F(ChangeResourceTest, TheOperationMovesToTheNewResourceAndItsCalendar) {
    RecordingResourceLine& lineM1 =
        *lines.emplace_back(std::make_unique<RecordingResourceLine>(m1));
    // M2 needs a line of its own, since CreateBar is given the line on which the new bar is to
    // appear. The bar's name, "new M2", is taken from it.
    lines.emplace_back(std::make_unique<RecordingResourceLine>(m2));
    // Gives the operation a bar on M1 to begin with, so that the change has one to replace and
    // release.
    ag->views.Add(chart.Bar(lineM1, "bar M1"));
    ASSERT_EQ(Lanes(m1), "06:00-08:00 x1");

    // The operation lies at 06:00, before M2's shift. It therefore moves to the start of that
    // shift at 14:00 and ends two hours later, at 16:00.
    ag->ChangeResource(&m1, &m2, {.settings = *Config, .doDrawLine = true});

    EXPECT_EQ(JoinedOriginalIDs(ag->RessourceMaschine()), "M2 T") << "the position is kept";
    EXPECT_FALSE(m1.AGs().contains(ag));
    EXPECT_EQ(m2.AGs(), QList<TviewerDataAG*>{ag});
    EXPECT_NEAR(ag->StartIst, At(0, 14), OneMillisecond) << "laid on M2's shift";
    EXPECT_NEAR(ag->resultEndTime, At(0, 16), OneMillisecond);
    EXPECT_EQ(Lanes(m1), "");
    EXPECT_EQ(Lanes(m2), "14:00-16:00 x1");
    EXPECT_EQ(Lanes(t), "14:00-16:00 x1") << "the tool follows the new end";
    EXPECT_NEAR(m2.fruehesterStart, At(0, 14), OneMillisecond);
    EXPECT_TRUE(ag->manualEdit);
    EXPECT_TRUE(order.manualEdit);
    // The new bar is created while the old one still exists, the old one is then released in
    // favour of it, and only then is the new one shown. The drawing flag reaches the last two
    // calls.
    EXPECT_EQ(chart.calls, QStringList({"create new M2 for A1-10 from bar M1",
                                        "release bar M1 to new M2 drawn", "show new M2 drawn"}));
    const QList<TviewerChartAGLink*> bars = ag->views.Bars(TviewerViewFamily::vvfResourceChart);
    // Stops the test here if there is no bar, because first() on an empty list is not allowed.
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(ResourceChangeChart::NameOf(bars.first()), "new M2");
}

// An operation in M1's allocation list leaves it with M1: no list of a resource the operation
// no longer uses may keep it, as nothing would take it out when the operation is freed.
TEST_F(ChangeResourceTest, AddingRemovingAndHiding) {
    // The field resources is compared with the operation's own list, onM1 and onM2 with the lists
    // kept by the resources. The two sides are separate because hiding makes them differ.
    struct Case {
        const char* name;
        TviewerDataRessource* oldRes;
        TviewerDataRessource* newRes;
        bool hide;
        const char* resources;
        bool onM1, onM2, edited, inM1Allocation;
    };
    // An old resource the operation does not use is passed over, so the new one is just added. A
    // new resource it uses already is not added again, so only the old one goes. Hiding leaves M1
    // in the operation's own list and in the allocation list but takes the operation out of M1's
    // AGs.
    const Case cases[] = {
        {"replace", &m1, &m2, false, "M2 T", false, true, true, false},
        {"add", nullptr, &m2, false, "M1 T M2", true, true, true, true},
        {"old one it does not have: add", &m3, &m2, false, "M1 T M2", true, true, true, true},
        {"remove", &m1, nullptr, false, "T", false, false, true, false},
        {"new one it has already: remove", &m1, &t, false, "T", false, false, true, false},
        {"hide", &m1, nullptr, true, "M1 T", false, false, true, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh operation, and the earlier ones stay in the plan. M1, M2 and T
        // thus collect several, which is why the checks count this operation instead of comparing
        // whole lists.
        TviewerDataAG& operation = Operation(QString("X-") + c.name, {&m1, &t});
        operation.isInMBL = true;
        operation.JoinAllocationList(m1);
        operation.ChangeResource(c.oldRes, c.newRes,
                                 {.settings = *Config, .aUsedOrderHide = c.hide});
        EXPECT_EQ(JoinedOriginalIDs(operation.RessourceMaschine()), c.resources) << c.name;
        EXPECT_EQ(m1.AllocatedAGs().count(&operation), c.inM1Allocation ? 1 : 0) << c.name;
        EXPECT_EQ(m1.AGs().count(&operation), c.onM1 ? 1 : 0) << c.name;
        EXPECT_EQ(m2.AGs().count(&operation), c.onM2 ? 1 : 0) << c.name;
        // T is used throughout and must list the operation exactly once, even in the case that
        // names T as the new resource.
        EXPECT_EQ(t.AGs().count(&operation), 1) << c.name;
        EXPECT_EQ(operation.manualEdit, c.edited) << c.name;
    }
}

// The operation on M1 and M2 keeps only M2, whose shift lays it anew: M2's lanes follow it,
// though M2 is neither the resource left nor one joined.
TEST_F(ChangeResourceTest, TheResourceKeptAloneLaysTheOperationWhereItLiesNow) {
    TviewerDataAG& operation = Operation("X", {&m1, &m2});
    // The lane lies outside M2's own shift because M1, the first resource, decides where the
    // operation is laid. M2 just shows the span of the operation.
    ASSERT_EQ(Lanes(m2), "06:00-08:00 x1");

    // M2 is in the list already, so this call only removes M1. M2 then becomes the first resource,
    // and its shift moves the start from 06:00 to 14:00.
    operation.ChangeResource(&m1, &m2, {.settings = *Config});

    EXPECT_EQ(JoinedOriginalIDs(operation.RessourceMaschine()), "M2");
    EXPECT_NEAR(operation.StartIst, At(0, 14), OneMillisecond);
    EXPECT_EQ(Lanes(m2), "14:00-16:00 x1");
}

// Hiding keeps M1 in the operation's own list, so showing it again must not append a second entry:
// "M1 T" is expected, not "M1 T M1". What has to come back is the entry in M1's AGs and the lane
// derived from it.
TEST_F(ChangeResourceTest, ShowingAHiddenOrderPutsItBackOnce) {
    ag->ChangeResource(&m1, nullptr, {.settings = *Config, .aUsedOrderHide = true});
    ag->ChangeResource(nullptr, &m1, {.settings = *Config, .aUsedOrderHide = true});
    EXPECT_EQ(JoinedOriginalIDs(ag->RessourceMaschine()), "M1 T");
    EXPECT_EQ(m1.AGs().count(ag), 1);
    EXPECT_EQ(Lanes(m1), "06:00-08:00 x1");
}

// Changes to an alternative with other times and back, repeatedly. The original times must come
// back exactly, although the M1 combination names none.
TEST_F(ChangeResourceTest, AlternativeTimesApplyAndChangingBackRestoresThem) {
    ag->t_r = ag->t_r_original = Hours(1);
    ag->t_e = Hours(4);
    // The quantity and the time per piece agree with the processing time: 4 pieces of one hour
    // make the 4 hours of t_e.
    ag->offeneMenge = 4;
    ag->Einzelzeit = Hours(1);
    ag->allowChangeResource = TviewerChangeResource::vcrAltResList;
    // This combination has no times and a yield of 1, so going back to it can restore the setup of
    // 1 hour only if the operation's own value was kept during the change.
    AddCombination(*ag->alternativeRes(), {&m1, &t});
    // Brings a setup of half an hour and a yield of 2, but no processing time. The 4 hours of the
    // operation thus become 2, and the end on M2 is 14:00 + 0:30 + 2:00 = 16:30.
    AddCombination(*ag->alternativeRes(), {&m2, &t}, Hours(0.5), -1, 2);

    ag->ChangeResource(&m1, &m2, {.settings = *Config});
    EXPECT_EQ(ag->t_r, Hours(0.5));
    EXPECT_EQ(ag->t_r_original, Hours(0.5));
    EXPECT_EQ(ag->t_e, Hours(2)) << "the own processing time halved by the yield";
    EXPECT_EQ(ag->TimingExtras().Nutzen, 2);
    EXPECT_EQ(ag->Einzelzeit, Hours(0.5));
    EXPECT_NEAR(ag->resultEndTime, At(0, 16, 30), OneMillisecond);

    // The operation begins each round on M2 and ends it there. If the way back did not undo the
    // yield, the first change and these three rounds would divide 4 hours by 2 four times and
    // leave a quarter of an hour instead of 2 hours.
    for (int round = 0; round < 3; ++round) {
        ag->ChangeResource(&m2, &m1, {.settings = *Config});
        ag->ChangeResource(&m1, &m2, {.settings = *Config});
    }
    EXPECT_EQ(ag->t_e, Hours(2)) << "divided once however often";
    ag->ChangeResource(&m2, &m1, {.settings = *Config});
    EXPECT_EQ(ag->t_r, Hours(1));
    EXPECT_EQ(ag->t_r_original, Hours(1));
    EXPECT_EQ(ag->t_e, Hours(4));
    EXPECT_EQ(ag->TimingExtras().Nutzen, 1);
    EXPECT_EQ(ag->Einzelzeit, Hours(1));
    EXPECT_EQ(JoinedOriginalIDs(ag->RessourceMaschine()), "M1 T");
    EXPECT_EQ(m1.AGs(), QList<TviewerDataAG*>{ag});
    EXPECT_TRUE(m2.AGs().isEmpty());
    // Setup and processing have their old lengths again: 1 hour and 4 hours from 06:00 end at
    // 11:00.
    EXPECT_EQ(Lanes(m1), "06:00-11:00 x1");
    EXPECT_EQ(Lanes(m2), "");
}

// The new list must come out in the order given, as its first entry is the one whose shift lays
// the operation. Both old resources drop the operation, T as well as M1.
TEST_F(ChangeResourceTest, ReplacingAllResourcesKeepsTheNewOrder) {
    ag->ReplaceAllResources({&m2, &t2}, {.settings = *Config});
    EXPECT_EQ(JoinedOriginalIDs(ag->RessourceMaschine()), "M2 T2");
    EXPECT_FALSE(m1.AGs().contains(ag));
    EXPECT_FALSE(t.AGs().contains(ag));
    EXPECT_EQ(t2.AGs(), QList<TviewerDataAG*>{ag});
}

// Replacing every resource lays the operation on its new resources from where it lies, as the
// simulation's write-back does with an operation run on another resource: not first on the old
// resources left while the others go (M1 works until 14:00), nor on none (the standard plan's
// working time begins on Monday).
TEST_F(ChangeResourceTest, ReplacingAllResourcesLaysTheOperationFromWhereItLies) {
    struct Case {
        const char* name;
        std::vector<TviewerDataRessource*> before;
        QList<TviewerDataRessource*> after;
        TDateTime start;
    };
    // Monday 16:00 lies after M1's shift but within M2's, so laying the operation on M1 on the way
    // would push it to Tuesday 06:00. Saturday 20:00 fits T2, which works around the clock, but a
    // moment without resources would move the start to Monday.
    const Case cases[] = {
        {"from M1 and T to M2 and T2, Monday 16:00", {&m1, &t}, {&m2, &t2}, At(0, 16)},
        {"from T to T2, Saturday 20:00", {&t}, {&t2}, At(5, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TviewerDataAG& operation = fixture.build.Operation(c.name, order, {});
        for (TviewerDataRessource* resource : c.before)
            operation.SetResourceAt(resource, -1, *Config);
        // Duration and start are set after the resources, because SetResourceAt lays the operation
        // and could move a start given earlier.
        operation.t_e = Hours(2);
        operation.StartIst = c.start; // where it ran, on a resource it does not list yet

        operation.ReplaceAllResources(c.after, {.settings = *Config});

        // The start must not move at all, so the ends are Monday 18:00 and Saturday 22:00.
        EXPECT_NEAR(operation.StartIst, c.start, OneMillisecond);
        EXPECT_NEAR(operation.resultEndTime, c.start + Hours(2), OneMillisecond);
    }
}

// A second operation on M1 from Tuesday 06:00. Within the scope both operations leave M1 and
// T for M2 and T2. Afterwards every resource has the dates it would have had without
// deferral: the ones the operations joined from their operations, the ones left empty those
// they had with their last operation.
TEST_F(ChangeResourceTest, DeferredResourceDatesEqualThoseOfEveryChange) {
    TviewerDataAG& second = Operation("A1-20", {&m1}, At(1, 6));
    {
        // The inner block ends the deferral before the checks read the dates. Held until the end
        // of the test, the object would still be deferring them at that point.
        const TviewerDeferredResourceDates deferred(fixture.data);
        ag->ReplaceAllResources({&m2, &t2}, {.settings = *Config});
        second.ReplaceAllResources({&m2}, {.settings = *Config});
    }
    EXPECT_TRUE(m1.AGs().isEmpty());
    // The first operation leaves M1 before the second does, so M1 keeps the dates of the second:
    // Tuesday 06:00 to 08:00. M2 spans both, from Monday 14:00 to the end of the second on Tuesday
    // at 16:00. T and T2 had only the first one.
    for (auto [resource, start, end] :
         {std::tuple{&m1, At(1, 6), At(1, 8)}, std::tuple{&t, At(0, 6), At(0, 8)},
          std::tuple{&m2, At(0, 14), At(1, 16)}, std::tuple{&t2, At(0, 14), At(0, 16)}}) {
        SCOPED_TRACE(resource->originalID.toStdString());
        EXPECT_NEAR(resource->fruehesterStart, start, OneMillisecond);
        EXPECT_NEAR(resource->spaetestesEnde, end, OneMillisecond);
    }
}

// SetResourceAt works by position: an index beyond the end appends, an index in use replaces. The
// resource replaced must lose the operation from its AGs and from its allocation list alike.
TEST_F(ChangeResourceTest, ReadersSetResourcesByPosition) {
    ag->SetResourceAt(&t2, 5, *Config);
    EXPECT_EQ(JoinedOriginalIDs(ag->RessourceMaschine()), "M1 T T2") << "beyond the end: appended";
    // Both lists are filled by hand, so that the checks for emptiness below have something to
    // find: M1's after the replacement, T's after the tools are removed.
    for (TviewerDataRessource* resource : {&m1, &t})
        ag->JoinAllocationList(*resource);
    // Position 0 is the main resource, so this also lays the operation anew, from M1's 06:00 to
    // the start of M2's shift at 14:00.
    ag->SetResourceAt(&m2, 0, *Config);
    EXPECT_EQ(JoinedOriginalIDs(ag->RessourceMaschine()), "M2 T T2");
    EXPECT_FALSE(m1.AGs().contains(ag));
    EXPECT_TRUE(m1.AllocatedAGs().isEmpty()) << "with the resource it replaced";
    EXPECT_NEAR(ag->StartIst, At(0, 14), OneMillisecond) << "laid on the new main resource";
    ag->SetResourceAt(nullptr, 0, *Config);
    // Setting M2 once more at its place must not enter the operation a second time in M2's AGs.
    ag->SetResourceAt(&m2, 0, *Config);
    EXPECT_EQ(m2.AGs().count(ag), 1) << "the same resource again";

    TviewerDataAG& finished = Operation("A1-20", {});
    // A finished operation still names its resource, but the resource does not list it among its
    // AGs.
    finished.isFinished = true;
    finished.SetResourceAt(&m3, 0, *Config);
    EXPECT_EQ(JoinedOriginalIDs(finished.RessourceMaschine()), "M3");
    EXPECT_FALSE(m3.AGs().contains(&finished));

    // T and T2 go because of their type, and M2 stays. T must be cleared in three places: its AGs,
    // its allocation list and its lanes.
    ag->RemoveToolResources();
    EXPECT_EQ(JoinedOriginalIDs(ag->RessourceMaschine()), "M2");
    EXPECT_TRUE(t.AGs().isEmpty());
    EXPECT_TRUE(t.AllocatedAGs().isEmpty());
    EXPECT_EQ(Lanes(t), "");
}

// --- Rules --------------------------------------------------------------------------------

TEST_F(ChangeResourceTest, RulesOfAChange) {
    TviewerDataRessource& group = Res("G");
    TviewerDataRessource& planGroup = Res("P");
    TviewerDataRessource& member = Res("P1");
    // M1 and M2 share the group G, P1 belongs to P, and M3 and the tools belong to none. The cases
    // for related resources are built on these three situations.
    m1.SetUpperRes(&group);
    m2.SetUpperRes(&group);
    member.SetUpperRes(&planGroup);
    // This flag makes the difference between two cases below: P1 may change to its group P, while
    // M1 may not change to its group G.
    planGroup.isPlanMGR = true;

    // For the operation's own list, the whole set after the change has to be a combination. From
    // M1 and T, M1 to M2 gives M2 T, which is listed, and removing T gives M1, which is listed
    // too. M1 to M3 gives M3 T and adding T2 gives M1 T T2, and neither is listed.
    AddCombination(*ag->alternativeRes(), {&m2, &t});
    AddCombination(*ag->alternativeRes(), {&m1});
    TviewerDataAG& sharing = Operation("A1-20", {&m1, &t});
    // A shared list is judged differently: its combination M3 is accepted for the main resource M1
    // although T is not in it, but not for T or for a plain addition.
    AddCombination(fixture.build.SharedAltRes("S", {&sharing}).AltResList, {&m3});

    TviewerDataArtikel& item = fixture.build.Item("I");
    order.Artikel = &item;
    // The item allows M2 and M3 but not T2. Only M2 gets the permissions below, so M3 fails for
    // lack of them and T2 for lack of an entry with the item.
    AddCombination(item.FormCombinationAltResList, {&m2});
    AddCombination(item.FormCombinationAltResList, {&m3});
    for (const char* key : {"0__F1", "0__H2"}) {
        auto permission = std::make_unique<TviewerDataFormcombinationResource>(
            fixture.data.FormkombinationRessourcenZuordnung.get());
        // The key has to be set before the move, which leaves permission empty. The plan's list
        // takes the object over, and M2 keeps what AppendUnsorted returns.
        permission->originalID = key;
        m2.FormcombinationPermissionList.append(
            fixture.data.FormkombinationRessourcenZuordnung->AppendUnsorted(std::move(permission)));
    }
    // Names both F1 and H2, the two parts for which M2 has just been given a permission.
    ag->EditSeldom().activeFormcombination = "F1 120/H2 80";

    using enum TviewerChangeResource;
    struct Case {
        const char* name;
        TviewerChangeResource rule;
        TviewerDataAG* operation;
        TviewerDataRessource* oldRes;
        TviewerDataRessource* newRes;
        bool allowed;
    };
    // The "never" case uses M1 to M2, which the rules for related resources, the own list and form
    // combinations all allow, so the refusal can only come from the rule itself.
    const Case cases[] = {
        {"always", vcrAlways, ag, &m1, &m3, true},
        {"never", vcrNever, ag, &m1, &m2, false},
        {"members of one group", vcrRelatedResources, ag, &m1, &m2, true},
        {"member to its group", vcrRelatedResources, ag, &m1, &group, false},
        {"member to its planning group", vcrRelatedResources, ag, &member, &planGroup, true},
        {"other group", vcrRelatedManualOnly, ag, &m1, &member, false},
        {"related, nothing old", vcrRelatedResources, ag, nullptr, &m2, false},
        {"own list: a combination", vcrAltResList, ag, &m1, &m2, true},
        {"own list: none", vcrAltResList, ag, &m1, &m3, false},
        {"own list: removal", vcrAltResList, ag, &t, nullptr, true},
        {"own list: addition", vcrAltResList, ag, nullptr, &t2, false},
        {"shared list: from the main resource", vcrAltResList, &sharing, &m1, &m3, true},
        {"shared list: not the main resource", vcrAltResList, &sharing, &t, &m3, false},
        {"shared list: nothing old", vcrAltResList, &sharing, nullptr, &m3, false},
        {"form combination permitted", vcrFormCombination, ag, &m1, &m2, true},
        {"form combination not permitted", vcrFormCombination, ag, &m1, &m3, false},
        {"form combination, no item entry", vcrFormCombination, ag, &m1, &t2, false},
        {"form combination, nothing new", vcrFormCombination, ag, &m1, nullptr, false},
    };
    for (const Case& c : cases) {
        // The cases share the same two operations, so each sets its rule before it asks.
        c.operation->allowChangeResource = c.rule;
        EXPECT_EQ(c.operation->CheckAllowChangeResource(c.oldRes, c.newRes), c.allowed) << c.name;
    }
    // This check relies on the last case of the table having left the form combination rule on ag.
    // M1 to M2 was allowed under that rule above, so the missing item is what refuses it now. A
    // case with another rule added at the end would change what is tested here.
    order.Artikel = nullptr;
    EXPECT_FALSE(ag->CheckAllowChangeResource(&m1, &m2)) << "form combination without item";
}

// --- Alternatives from planning groups ----------------------------------------------------

TEST_F(ChangeResourceTest, CombinationsFromPlanningGroupsCountLikeAnOdometer) {
    TviewerDataRessource& first = Res("G1");
    TviewerDataRessource& second = Res("G2");
    TviewerDataRessource& plain = Res("G3");
    // The star is a notation of this test for an alternative to be chosen only by hand. It is
    // stripped before the resource is created, so it is not part of the key.
    for (auto [group, keys] : {std::pair{&first, QStringList{"A1", "A2*"}},
                               std::pair{&second, QStringList{"B1", "B2", "B3"}}}) {
        for (QString key : keys) {
            const bool manualOnly = key.endsWith(u'*');
            key.remove(u'*');
            group->AltResList.Add(std::make_unique<TviewerAltResPossibleElem>(
                TviewerAltResPossibleElem{&Res(key), manualOnly}));
        }
    }
    // The groups act as wheels in this order, and the last one turns fastest. G3 has no
    // alternatives and stands for itself, so 2 x 3 x 1 gives 6 combinations.
    ag->upperResource = &first;
    ag->AddFurtherUpperResources({&second, &plain});
    // Each combination must carry the operation's own setup and processing time, the latter being
    // the 2 hours set by Operation.
    ag->t_r = 0.1;

    ag->CreateAltResFromUpperResources();

    QStringList built;
    for (const TviewerDataAltRes* combination : *ag->alternativeRes()) {
        built.append(JoinedOriginalIDs(combination->Resources) +
                     (combination->manualOnly ? "*" : ""));
        EXPECT_EQ(combination->t_r, 0.1);
        EXPECT_EQ(combination->t_e, Hours(2));
    }
    // One alternative for manual choice marks the whole combination: the three with A2 have the
    // star, those with A1 do not.
    EXPECT_EQ(built, QStringList({"A1 B1 G3", "A1 B2 G3", "A1 B3 G3", "A2 B1 G3*", "A2 B2 G3*",
                                  "A2 B3 G3*"}));
    EXPECT_EQ(ag->allowChangeResource, TviewerChangeResource::vcrAltResList);
    EXPECT_TRUE(ag->alternativeRes()->setByResAltData);

    TviewerDataAG& noAlternatives = Operation("A1-20", {&m1});
    // A single group without alternatives yields no combination at all, not one made of the group
    // itself. The rule must then not point to a list that is empty.
    noAlternatives.upperResource = &plain;
    noAlternatives.CreateAltResFromUpperResources();
    EXPECT_TRUE(noAlternatives.alternativeRes()->IsEmpty());
    EXPECT_EQ(noAlternatives.allowChangeResource, TviewerChangeResource::vcrRelatedResources);
}

// The number of combinations is the product of the group sizes and grows fast, so it is cut at
// 10000. The test goes exactly to the limit and then just beyond it.
TEST_F(ChangeResourceTest, CombinationsFromPlanningGroupsAreCapped) {
    TviewerDataRessource& wide = Res("W");
    TviewerDataRessource& wider = Res("WW");
    for (int index = 0; index < 101; ++index) {
        TviewerDataRessource& alternative = Res(QString("R%1").arg(index));
        // The first group gets the alternatives 0 to 99 and the second also number 100, which
        // makes 100 and 101.
        for (TviewerDataRessource* group : {&wide, &wider})
            if (group == &wider || index < 100)
                group->AltResList.Add(std::make_unique<TviewerAltResPossibleElem>(
                    TviewerAltResPossibleElem{&alternative, false}));
    }
    WarningCapture warnings;
    ag->upperResource = &wide;
    // The same group counts twice, as 100 x 100 gives exactly 10000 combinations and must not
    // raise a warning.
    ag->AddFurtherUpperResources({&wide});
    ag->CreateAltResFromUpperResources();
    EXPECT_EQ(ag->alternativeRes()->Count(), 10000);
    EXPECT_EQ(warnings.list.Count(), 0) << "exactly as many as allowed";

    TviewerDataAG& larger = Operation("A1-20", {&m1});
    larger.upperResource = &wide;
    // 100 x 101 would be 10100 combinations. The list stops at 10000, and one warning names the
    // operation and the limit.
    larger.AddFurtherUpperResources({&wider});
    larger.CreateAltResFromUpperResources();
    EXPECT_EQ(larger.alternativeRes()->Count(), 10000);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {"A1-20", "10000"}));
}

// Operations can point to one common list. Adding for one of them must first give it a copy, or
// the new alternative would apply to the others as well.
TEST_F(ChangeResourceTest, AnOperationAddsToACopyOfASharedListAndLeavesIt) {
    TviewerDataAltResListStandAlone shared(nullptr);
    AddCombination(shared.AltResList, {&m2}, Hours(1));
    TviewerDataAG& other = Operation("A1-20", {&m1});
    ag->SetAlternativeRes(&shared.AltResList);
    other.SetAlternativeRes(&shared.AltResList);

    // The first call copies the shared combinations, makes the copy the operation's list and takes
    // the operation off the users of the shared one. M3 added afterwards makes 2 entries here,
    // while the shared list stays at 1.
    TviewerDataAltResList& own = ag->OwnAlternativeRes();
    AddCombination(own, {&m3});

    EXPECT_EQ(ag->alternativeRes(), &own);
    ASSERT_EQ(own.Count(), 2);
    EXPECT_NE(own[0], shared.AltResList[0]) << "a copy, not the shared combination";
    EXPECT_EQ(JoinedOriginalIDs(own[0]->Resources), "M2");
    EXPECT_EQ(own[0]->t_r, Hours(1));
    EXPECT_EQ(shared.AltResList.Count(), 1) << "the other operation keeps its list unchanged";
    EXPECT_EQ(shared.AltResList.usedbyAGList(), QList<TviewerDataAG*>{&other});
    // A repeated call returns the same list without copying again, so the count remains 2.
    EXPECT_EQ(&ag->OwnAlternativeRes(), &own) << "its own list stays";
    EXPECT_EQ(own.Count(), 2);
}

// --- Tools --------------------------------------------------------------------------------

TEST_F(ChangeResourceTest, ToolsGoToTheSingleSuccessorOnce) {
    TviewerDataRessource& person = Res("P");
    // The person has the type of a tool but must stay behind: the successor ends up with "M2 T",
    // without P.
    person.ResType = TviewerResourceType::vrtTool;
    person.isPerson = true;
    ag->SetResourceAt(&person, 2, *Config);
    ag->dontReleaseTool = true;
    ag->Positionsnr = "10";
    TviewerDataAG& successor = Operation("A1-20", {&m2});
    // The tool has to be added to the successor's alternatives too. Otherwise a later change to M3
    // would find a combination without T.
    AddCombination(*successor.alternativeRes(), {&m3});
    fixture.build.Chain(*ag, successor);

    ag->SetToolToSuccessor();
    // The second call must change nothing, although T is still on the operation that hands it
    // over.
    ag->SetToolToSuccessor();

    EXPECT_EQ(JoinedOriginalIDs(successor.RessourceMaschine()), "M2 T");
    EXPECT_EQ(t.AGs().count(&successor), 1);
    EXPECT_EQ(JoinedOriginalIDs((*successor.alternativeRes())[0]->Resources), "M3 T");
    EXPECT_EQ(successor.Seldom().ToolContinuedFromOpNo, "10");

    TviewerDataAG& second = Operation("A1-30", {&m3});
    fixture.build.Chain(*ag, second);
    // T2 is a tool the first successor does not have yet, so its absence there shows that nothing
    // was handed over once there were two successors.
    ag->AddResource(t2);
    ag->SetToolToSuccessor();
    EXPECT_EQ(JoinedOriginalIDs(second.RessourceMaschine()), "M3") << "two successors: nothing";
    EXPECT_EQ(JoinedOriginalIDs(successor.RessourceMaschine()), "M2 T");
}

// --- Resource queries ---------------------------------------------------------------------

TEST_F(ChangeResourceTest, ResourceQueriesOfAnOperation) {
    // Lies from Monday 06:00 to 08:00 like the first operation, so both need T at the same time
    // while M1 and M3 carry one each.
    Operation("A1-20", {&m3, &t});
    EXPECT_TRUE(ag->CheckOverloadOnTool()) << "two at once on one tool";
    // With two pieces of the tool the same overlap is no overload, and nothing has to be laid anew
    // for that.
    t.Anzahl = 2;
    EXPECT_FALSE(ag->CheckOverloadOnTool());

    EXPECT_TRUE(ag->HasLimitedResource());
    m1.capaType = t.capaType = TRessourceCapacityType::rctUnlimitedCapacity;
    EXPECT_FALSE(ag->HasLimitedResource());

    TviewerDataRessource& person = Res("P");
    auto setup = std::make_unique<TviewerDataSetupSubAG>();
    setup->SetupPersonResourceList = {&person};
    // Being listed as setup personnel is not enough. The answer turns to true only when the
    // resource is marked as a person, which is why the flag is set between the two checks.
    ag->EditSetupData().setupSubAGlist.Add(std::move(setup));
    EXPECT_FALSE(ag->IsSetupPersonResource(&person)) << "not a person";
    person.isPerson = true;
    EXPECT_TRUE(ag->IsSetupPersonResource(&person));
    EXPECT_FALSE(ag->IsSetupPersonResource(&m1));
    EXPECT_FALSE(ag->IsSetupPersonResource(nullptr));
}

TEST_F(ChangeResourceTest, SameResource) {
    TviewerDataRessource& group = Res("G");
    // M1 and M2 have a common work centre and M3 has none, so M1 against M3 stays different even
    // when work centres are not separated.
    m1.SetUpperRes(&group);
    m2.SetUpperRes(&group);
    using Resources = QList<TviewerDataRessource*>;
    // The lists preSimA and preSimB fill RessourcePreSim and take precedence over the current
    // resources if the comparison is not exact: M1 and M2 count as the same when both operations
    // were on M3 before. The upper resources matter only with byPlanningGroup, where unequal ones
    // outweigh equal resources.
    struct Case {
        const char* name;
        Resources a, b, preSimA, preSimB;
        TviewerDataRessource* upperA;
        TviewerDataRessource* upperB;
        bool byWorkCentre, byPlanningGroup, exact, same;
    };
    // clang-format off
    const Case cases[] = {
        {"one resource, the same", {&m1}, {&m1}, {}, {}, nullptr, nullptr, false, false, false, true},
        {"one resource, another", {&m1}, {&m2}, {}, {}, nullptr, nullptr, false, false, false, false},
        {"by work centre", {&m1}, {&m2}, {}, {}, nullptr, nullptr, true, false, false, true},
        {"by work centre, other centre", {&m1}, {&m3}, {}, {}, nullptr, nullptr, true, false, false, false},
        {"by planning group", {&m1}, {&m3}, {}, {}, &group, &group, false, true, false, true},
        {"before the simulation", {&m1}, {&m2}, {&m3}, {&m3}, nullptr, nullptr, false, false, false, true},
        {"exact ignores the simulation", {&m1}, {&m2}, {&m3}, {&m3}, nullptr, nullptr, false, false, true, false},
        {"exact ignores work centres", {&m1}, {&m2}, {}, {}, nullptr, nullptr, true, false, true, false},
        {"two resources, the same", {&m1, &t}, {&m1, &t}, {}, {}, nullptr, nullptr, false, false, false, true},
        {"two resources, other tool", {&m1, &t}, {&m1, &t2}, {}, {}, nullptr, nullptr, false, false, false, false},
        {"planning group for the main resource", {&m1, &t}, {&m2, &t}, {}, {}, &group, &group, false, true, false, true},
        {"planning group differs", {&m1, &t}, {&m1, &t}, {}, {}, &group, &m3, false, true, false, false},
        {"different counts", {&m1, &t}, {&m1}, {}, {}, nullptr, nullptr, false, false, false, false},
        {"no resources", {}, {}, {}, {}, nullptr, nullptr, false, false, true, false},
    };
    // clang-format on
    int number = 0;
    for (const Case& c : cases) {
        TviewerDataAG& a = fixture.build.Operation(QString("S%1a").arg(number), order, {});
        // The number is raised only here, so that both operations of a case carry the same one:
        // S0a and S0b, then S1a and S1b.
        TviewerDataAG& b = fixture.build.Operation(QString("S%1b").arg(number++), order, {});
        for (TviewerDataRessource* resource : c.a)
            a.AddResource(*resource);
        for (TviewerDataRessource* resource : c.b)
            b.AddResource(*resource);
        a.RessourcePreSim = c.preSimA;
        b.RessourcePreSim = c.preSimB;
        a.upperResource = c.upperA;
        b.upperResource = c.upperB;
        // Both settings are written in each case, because they would otherwise carry over from the
        // case before.
        fixture.settings.config.simDontSeparateWPResGroup = c.byWorkCentre;
        fixture.settings.config.simDontSeparateWPplanMGR = c.byPlanningGroup;
        // The exact comparison is given no settings, so neither of the two flags can widen it. Two
        // operations without resources do not count as the same.
        EXPECT_EQ(c.exact ? a.IsExactlySameResource(b) : a.IsSameResource(b, *Config), c.same)
            << c.name;
    }
}

// --- Processing and setup time ------------------------------------------------------------

TEST_F(ChangeResourceTest, NewProcessingTimeRelaysTheOperationAndItsResources) {
    // With half an hour per piece, the new time of 3 hours gives a quantity of 6.
    ag->Einzelzeit = Hours(0.5);
    ag->SetProcTime(Hours(3), fixture.settings.config);
    EXPECT_NEAR(ag->resultEndTime, At(0, 9), OneMillisecond);
    EXPECT_DOUBLE_EQ(ag->menge, 6) << "the quantity follows the time";
    EXPECT_EQ(Lanes(m1), "06:00-09:00 x1");
    EXPECT_EQ(Lanes(t), "06:00-09:00 x1");
    EXPECT_NEAR(m1.spaetestesEnde, At(0, 9), OneMillisecond);
    ag->SetProcTime(-1, fixture.settings.config);
    EXPECT_EQ(ag->t_e, Hours(3)) << "negative: ignored";

    // Now the quantity stays at 6 and the time per piece gives way: 12 hours / 6 = 2 hours. M1
    // works 8 of the 12 hours on Monday until 14:00 and the other 4 on Tuesday from 06:00, hence
    // the end at 10:00.
    fixture.settings.config.simChangeProcCalcAmount = false;
    ag->SetProcTime(Hours(12), fixture.settings.config);
    EXPECT_NEAR(ag->resultEndTime, At(1, 10), OneMillisecond) << "on M1's next shift";
    EXPECT_DOUBLE_EQ(ag->Einzelzeit, Hours(2)) << "the time per piece follows";

    // Only M1's working time counts. Between 06:00 and 16:00 it works until 14:00, so the
    // processing time is 8 hours and the operation ends at 14:00, not at the time asked for.
    ag->SetProcTimeByEndTime(At(0, 16), fixture.settings.config);
    EXPECT_NEAR(ag->t_e, Hours(8), OneMillisecond) << "the working time up to 16:00";
    EXPECT_NEAR(ag->resultEndTime, At(0, 14), OneMillisecond);
    // Processing starts at 06:00, so an end at 05:00 would make its time negative. The 8 hours
    // from before stay.
    ag->SetProcTimeByEndTime(At(0, 5), fixture.settings.config);
    EXPECT_NEAR(ag->t_e, Hours(8), OneMillisecond) << "before the setup's end: ignored";
}

// Without a resource there is no calendar to take breaks from, so the 10 hours from 06:00 to 16:00
// count in full.
TEST_F(ChangeResourceTest, ProcessingTimeByEndWithoutResourceIsThePlainDistance) {
    TviewerDataAG& free = fixture.build.Operation("A1-20", order, {});
    // The processing time is measured from the end of the setup, which is set by hand here because
    // this operation was never laid.
    free.SetResultSetupEndTime(At(0, 6));
    free.StartIst = At(0, 6);
    free.SetProcTimeByEndTime(At(0, 16), fixture.settings.config);
    EXPECT_NEAR(free.t_e, Hours(10), OneMillisecond);
}

// A new setup time moves the processing back: setup until 07:00, then 2 hours until 09:00. The
// original setup time changes with it, so a later return from an alternative would restore the new
// value.
TEST_F(ChangeResourceTest, NewSetupTimeRelaysTheOperation) {
    ag->SetSetupTime(Hours(1), fixture.settings.config);
    EXPECT_EQ(ag->t_r, Hours(1));
    EXPECT_EQ(ag->t_r_original, Hours(1));
    // A missing setup end becomes 0, which is far from Monday 07:00, and so fails the check
    // instead of being read as a value.
    EXPECT_NEAR(ag->resultSetupEndTime().value_or(0), At(0, 7), OneMillisecond);
    EXPECT_NEAR(ag->resultEndTime, At(0, 9), OneMillisecond);
    EXPECT_EQ(Lanes(m1), "06:00-09:00 x1");
    // A negative setup time is ignored, as a negative processing time is.
    ag->SetSetupTime(-0.5, fixture.settings.config);
    EXPECT_EQ(ag->t_r, Hours(1));
}

} // namespace

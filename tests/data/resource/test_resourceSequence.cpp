// A resource's operation sequence: numbering, moving a block before another operation, setup
// times between neighbours and from the setup matrices, the priority passed on to predecessors,
// the latest end up to an instant, and the machine allocation list with its lines, heading,
// print and debug file.
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/text/formatSettings.h"
#include "support/backToBackArrange.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/serviceBinding.h"
#include "support/setupDataBuilder.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <QDir>
#include <cmath>
#include <gmock/gmock.h>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Records what the allocation-list print was given.
class RecordingPrint : public TviewerPrintAGListService {
public:
    // Declaring the deleted copy constructor takes away the implicit default one, so it is asked
    // for explicitly.
    RecordingPrint() = default;
    // The binding holds the address of this object; a copy would carry a binding that still points
    // at the original.
    RecordingPrint(const RecordingPrint&) = delete;
    RecordingPrint& operator=(const RecordingPrint&) = delete;

    // Copies the list and the title, but keeps only the address of the profile, so that a test can
    // check that the very same object was passed on. That pointer is valid as long as the caller's
    // settings live.
    void PrintAGList(const TviewerPrintMBL& useMBLconfig, const QList<TviewerDataAG*>& AGList,
                     const QString& titleString, int range, TviewerRangeType rangeType,
                     int greyDays, bool printAllRes, TviewerPrintSepRes sepResType,
                     bool isOrderList) override {
        ++calls;
        profile = &useMBLconfig;
        printed = AGList;
        title = titleString;
        printedRange = range;
        printedRangeType = rangeType;
        printedGreyDays = greyDays;
        allResources = printAllRes;
        separation = sepResType;
        orderList = isOrderList;
    }

    // The starting values below differ from what the print test expects, for example -1 for the
    // range and true for both flags, so an argument that never arrived cannot pass by accident.
    int calls = 0;
    const TviewerPrintMBL* profile = nullptr;
    QList<TviewerDataAG*> printed;
    QString title;
    int printedRange = -1;
    TviewerRangeType printedRangeType = TviewerRangeType::vrtDate;
    int printedGreyDays = -1;
    bool allResources = true;
    TviewerPrintSepRes separation = TviewerPrintSepRes::vsrLine;
    bool orderList = true;

private:
    // Declared last, so the service is bound after the fields it writes to exist and is released
    // before they go.
    ServiceBinding<TviewerPrintAGListService, BindPrintAGListService> binding_{this};
};

// Takes a span, so lists of any contiguous container fit, and returns standard strings, which a
// failed comparison prints readably. The order is kept.
std::vector<std::string> OperationKeys(std::span<TviewerDataAG* const> operations) {
    std::vector<std::string> keys;
    for (const TviewerDataAG* operation : operations)
        keys.push_back(operation->originalID.toStdString());
    return keys;
}

// A plan with one order whose operations run on the machine M1.
struct SequenceScene {
    // Given resources replace the machine instead of adding to it, so an operation on the machine
    // and a tool has to name both. The sequence test relies on the first one named being the main
    // resource.
    TviewerDataAG& Op(const QString& key, double start, double end,
                      std::initializer_list<TviewerDataRessource*> resources = {}) {
        TviewerDataAG& operation = plan.build.Operation(
            key, order, resources.size() == 0 ? std::initializer_list{&machine} : resources);
        operation.StartIst = Day0 + start;
        // Both end fields are set, because Sequence reads one and the setup test the other; they
        // must agree at the start.
        operation.resultEndTime = operation.resultEndTimeTD = Day0 + end;
        return operation;
    }
    // Dereferences the result directly, so the key must belong to an operation created earlier in
    // the scene.
    TviewerDataAG& Find(const QString& key) {
        return *plan.data.Arbeitsgaenge->GetItemByOrigID(key);
    }

    // "seq key start-end" of each operation of the machine in list order, times from Day0.
    std::vector<std::string> Sequence() const {
        // An entry reads "2 D 1-2". Numbers are written with six significant digits by default, so
        // rounding noise from the large day values does not reach the text.
        std::vector<std::string> lines;
        for (const TviewerDataAG* operation : machine.AGs())
            lines.push_back(QStringLiteral("%1 %2 %3-%4")
                                .arg(operation->ReihenfolgeHauptres)
                                .arg(operation->originalID)
                                .arg(operation->StartIst - Day0)
                                .arg(operation->resultEndTimeTD - Day0)
                                .toStdString());
        return lines;
    }

    // Has to stay ahead of machine and order, which are built from it and refer to objects it
    // holds.
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
};

// --- Sequence numbers ---------------------------------------------------------------------

TEST(ResourceSequence, SeqNoOnAToolCountsEveryOperationButNumbersOnlyItsOwn) {
    SequenceScene scene;
    TviewerDataRessource& tool = scene.plan.build.Resource(QStringLiteral("T1"));
    tool.ResType = TviewerResourceType::vrtTool;
    // The machine is named first and so is the main resource; the tool only takes part.
    TviewerDataAG& onMachine = scene.Op(QStringLiteral("X"), 1, 2, {&scene.machine, &tool});
    TviewerDataAG& late = scene.Op(QStringLiteral("L"), 3, 4, {&tool});
    TviewerDataAG& tieSecond = scene.Op(QStringLiteral("T2"), 0, 1, {&tool});
    TviewerDataAG& tieFirst = scene.Op(QStringLiteral("T1"), 0, 1, {&tool});
    // T2 was created before T1, so without the swap the order by ID would be the order of creation
    // and the tie rule would not show.
    std::swap(tieFirst.ID, tieSecond.ID); // equal starts go by ID

    // In start order the tool has T1, T2, X, L. X takes up the third place without getting the
    // number, as its main resource is another one, and L therefore gets 4 and not 3.
    tool.SetAGseqNo();

    EXPECT_EQ(OperationKeys(tool.AGs()), (std::vector<std::string>{"T1", "T2", "X", "L"}));
    EXPECT_EQ(tieFirst.ReihenfolgeHauptres, 1);
    EXPECT_EQ(tieSecond.ReihenfolgeHauptres, 2);
    EXPECT_EQ(onMachine.ReihenfolgeHauptres, 0); // its main resource is the machine
    EXPECT_EQ(late.ReihenfolgeHauptres, 4);

    // The list-wide numbering leaves tools alone.
    late.ReihenfolgeHauptres = 0;
    // L was set back to 0 just before, so a number written by this call would be seen. X gets 1 as
    // the only operation of the machine.
    scene.plan.data.Ressourcen->SetAllSeqNo();
    EXPECT_EQ(onMachine.ReihenfolgeHauptres, 1);
    EXPECT_EQ(late.ReihenfolgeHauptres, 0);
}

// --- Moving a block -----------------------------------------------------------------------

struct SequenceSpan {
    // Start and end are in days from Day0.
    const char* key;
    double start;
    double end;
};

// In the first case D and E, a day each, go in after A's end: D 1-2, E 2-3. B and C follow at 3-4
// and 4-5, and F stays at 20 because the gap before it takes up the push. In the second case A
// runs until 1.5, beyond B's start at 1, so the moved C begins at 1.5 and B follows at 2.5. Each
// operation keeps its length.
TEST(ResourceMoveAGList, LaysTheBlockIntoTheSequence) {
    struct Case {
        const char* what;
        std::vector<SequenceSpan> operations;
        // The block keeps the order given here and not the order of the starts: in the last case
        // B, A puts B at 5-6 and A behind it at 6-7.
        std::vector<QString> moved;
        QString dest; // empty: after the others
        // Operations named here form one group; an empty list leaves them all ungrouped.
        std::vector<QString> group;
        std::vector<std::string> expected;
    } cases[] = {
        {"before B: B and C are pushed along up to the gap before F",
         {{"A", 0, 1}, {"B", 1, 2}, {"C", 2, 3}, {"D", 5, 6}, {"E", 10, 11}, {"F", 20, 21}},
         {"D", "E"},
         "B",
         {},
         {"1 A 0-1", "2 D 1-2", "3 E 2-3", "4 B 3-4", "5 C 4-5", "6 F 20-21"}},
        {"an operation reaching into the gap is laid first, the block follows its end",
         {{"A", 0, 1.5}, {"B", 1, 2}, {"C", 4, 5}},
         {"C"},
         "B",
         {},
         {"1 A 0-1.5", "2 C 1.5-2.5", "3 B 2.5-3.5"}},
        {"a grouped destination stands for its group's first operation",
         {{"A", 0, 1}, {"B", 1, 2}, {"C", 2, 3}, {"D", 5, 6}},
         {"D"},
         "C",
         {"B", "C"},
         {"1 A 0-1", "2 D 1-2", "3 B 2-3", "4 C 3-4"}},
        {"without a destination after the others, overlapping tails laid out first",
         {{"A", 0, 1}, {"B", 1, 3}, {"C", 2, 2.5}},
         {"A"},
         "",
         {},
         {"1 B 1-3", "2 C 3-3.5", "3 A 3.5-4.5"}},
        {"the resource's only operations keep the block's first start",
         {{"A", 0, 1}, {"B", 5, 6}},
         {"B", "A"},
         "",
         {},
         {"1 B 5-6", "2 A 6-7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own arrangement and plan, so nothing is carried over. The arrangement
        // is created first and thus outlives the scene that uses it.
        BackToBackArrange arrange;
        SequenceScene scene;
        for (const SequenceSpan& span : c.operations)
            scene.Op(QString::fromLatin1(span.key), span.start, span.end);
        if (!c.group.empty()) {
            TviewerDataGroup& group = scene.plan.build.Group(QStringLiteral("G"), {});
            for (const QString& key : c.group)
                scene.Find(key).JoinGroup(group);
        }
        QList<TviewerDataAG*> moved;
        for (const QString& key : c.moved)
            moved.append(&scene.Find(key));

        // Without a destination a null pointer is passed, which puts the block behind the
        // remaining operations.
        scene.machine.MoveAGList(moved, c.dest.isEmpty() ? nullptr : &scene.Find(c.dest), false,
                                 scene.plan.settings.config);

        // The text begins with the sequence number, so this also checks that the move renumbers
        // the operations.
        EXPECT_EQ(scene.Sequence(), c.expected);
    }
}

// Each case has nothing valid to move or no valid place for it. The call has to see that
// beforehand, not lay out the plan and arrive at the same result.
TEST(ResourceMoveAGList, NothingToMoveChangesNothing) {
    struct Case {
        const char* what;
        std::vector<QString> moved;
        QString dest;
    } cases[] = {
        {"a group onto an operation of the same group", {"B"}, "C"},
        {"an operation before itself", {"A"}, "A"},
        {"an operation of another resource", {"X"}, "B"},
        {"before an operation of another resource", {"A"}, "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackToBackArrange arrange;
        SequenceScene scene;
        scene.Op(QStringLiteral("A"), 0, 1);
        TviewerDataAG& b = scene.Op(QStringLiteral("B"), 3, 4);
        TviewerDataAG& cOp = scene.Op(QStringLiteral("C"), 4, 5);
        // X runs on a second resource only, so it is in the plan but not among the machine's
        // operations. It serves once as the moved operation and once as the destination.
        scene.Op(QStringLiteral("X"), 0, 9, {&scene.plan.build.Resource(QStringLiteral("M2"))});
        scene.plan.build.Group(QStringLiteral("G"), {&b, &cOp});
        // Taken after the group is formed, so that only the move itself could cause a difference.
        const std::vector<std::string> before = scene.Sequence();
        QList<TviewerDataAG*> moved;
        for (const QString& key : c.moved)
            moved.append(&scene.Find(key));

        scene.machine.MoveAGList(moved, &scene.Find(c.dest), false, scene.plan.settings.config);

        // An unchanged sequence alone could also come from an arrangement that put everything
        // back; the call count rules that out.
        EXPECT_EQ(arrange.calls, 0);
        EXPECT_EQ(scene.Sequence(), before);
    }
}

// --- Setup times --------------------------------------------------------------------------

struct SequenceSetupScene : SequenceScene {
    // Values as "property=value" pairs, in the property order of the lists.
    void SetValues(TviewerDataSetupValueList& list, std::initializer_list<const char*> pairs) {
        // Splits "P1=a" into property and value. The sign must be there, or the second part does
        // not exist and the access is out of range.
        for (const char* pair : pairs) {
            const QStringList parts = QString::fromLatin1(pair).split(u'=');
            setup.AddValue(list, parts[0], parts[1]);
        }
    }

    // Works on the data of the plan in the base class, which is complete before this member is
    // created.
    TSetupDataBuilder setup{plan.data};
};

// P1 costs one hour and P2 two, so changing both gives 3. A property that only one side has adds
// nothing. If one side has no values at all, there is nothing to compare and the next operation's
// own setup time of 5 hours counts.
TEST(ResourceSetupTime, SumsTheResourceTimesOfTheChangedProperties) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> current;
        std::initializer_list<const char*> next;
        double expectedHours;
    } cases[] = {
        {"one property changes", {"P1=a", "P2=x"}, {"P1=b", "P2=x"}, 1},
        {"both change", {"P1=a", "P2=x"}, {"P1=b", "P2=y"}, 3},
        {"a property the next one lacks is skipped", {"P1=a", "P2=x"}, {"P2=y"}, 2},
        {"a property the current one lacks is skipped", {"P2=x"}, {"P1=b", "P2=y"}, 2},
        {"no resource setup time for P3", {"P3=a"}, {"P3=b"}, 0},
        {"nothing changes", {"P1=a", "P3=a"}, {"P1=a", "P3=a"}, 0},
        {"the current one has no values: the next one's own", {}, {"P1=b"}, 5},
        {"the next one has no values: its own", {"P1=a"}, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SequenceSetupScene scene;
        for (const char* property : {"P1", "P2", "P3"})
            scene.setup.Property(QString::fromLatin1(property)); // IDs in this order
        scene.setup.AddResourceSetupTime(scene.machine, QStringLiteral("P1"), 1);
        // P3 gets no setup time on the resource, so a change of it alone adds 0 hours.
        scene.setup.AddResourceSetupTime(scene.machine, QStringLiteral("P2"), 2);
        TviewerDataAG& current = scene.Op(QStringLiteral("C"), 0, 1);
        TviewerDataAG& next = scene.Op(QStringLiteral("N"), 1, 2);
        // Five hours cannot come from the sums 0, 1, 2 or 3, so the fallback to the operation's
        // own time is recognisable.
        next.t_r = 5 * Hour;
        scene.SetValues(current.EditSetupData().fSetupValueList, c.current);
        scene.SetValues(next.EditSetupData().fSetupValueList, c.next);

        // The order of the arguments matters: current is the operation being left and next the one
        // being set up for, whose own time is the fallback.
        EXPECT_NEAR(scene.machine.CalcSetupTime(current, next), c.expectedHours * Hour, 1e-12);
    }
}

// Four operations in start order A, B, D, C: D overlaps B, C is the last one. The matrix of
// "Farbe" gives rot->blau 2 h, blau->rot 4 h and gruen->rot 5 h; the machine starts on "rot";
// the default for an overlapping operation is 180 minutes.
TEST(ResourceSetupTime, AllSetupTimesFromTheMatrixInTheirSequence) {
    // Runs twice because a first operation that has already started needs no setup any more, while
    // the times of the others must not depend on that.
    for (const bool firstStarted : {false, true}) {
        SCOPED_TRACE(firstStarted ? "first started" : "first not started");
        SequenceSetupScene scene;
        const QString farbe = QStringLiteral("Farbe");
        // Each entry has a direction, old value to new value. The three times differ, so each
        // result shows which transition was looked up.
        scene.setup.AddMatrixTime(scene.machine.setupMatrices, farbe, QStringLiteral("rot"),
                                  QStringLiteral("blau"), 2);
        scene.setup.AddMatrixTime(scene.machine.setupMatrices, farbe, QStringLiteral("blau"),
                                  QStringLiteral("rot"), 4);
        scene.setup.AddMatrixTime(scene.machine.setupMatrices, farbe, QStringLiteral("gruen"),
                                  QStringLiteral("rot"), 5);
        scene.SetValues(scene.machine.setupStartValues, {"Farbe=rot"});
        TviewerDataAG& a = scene.Op(QStringLiteral("A"), 0, 1);
        // Created before B and D although it starts last, so the calculation has to sort by start
        // before it can find predecessors.
        TviewerDataAG& c = scene.Op(QStringLiteral("C"), 4, 5);
        TviewerDataAG& b = scene.Op(QStringLiteral("B"), 2, 3);
        TviewerDataAG& d = scene.Op(QStringLiteral("D"), 2.5, 3.5);
        scene.SetValues(a.EditSetupData().fSetupValueList, {"Farbe=blau"});
        scene.SetValues(b.EditSetupData().fSetupValueList, {"Farbe=rot"});
        scene.SetValues(d.EditSetupData().fSetupValueList, {"Farbe=gruen"});
        scene.SetValues(c.EditSetupData().fSetupValueList, {"Farbe=rot"});
        for (TviewerDataAG* operation : {&a, &b, &c, &d}) {
            // The one hour is the time before the calculation; it has to turn up later in
            // t_r_original, while t_r gets the new value.
            operation->t_r = 1 * Hour;
            operation->t_e = 0.5;
            // Without shifts the end is plain addition, start plus setup plus half a day of
            // processing, and needs no calendar.
            operation->ignoreShifts = true;
        }
        // A time stamp marks the operation as started, and 0 means it has not.
        a.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, firstStarted ? Day0 : 0);

        // A comes from the start state rot to blau, 2 hours; B goes from blau to rot, 4 hours. D
        // starts at 2.5, before B ends, so the default of 3 hours applies. C starts at 4, after
        // both have ended; D ended later than B, so gruen to rot gives 5 hours. Taking B as the
        // predecessor would have meant rot to rot.
        scene.machine.CalcAllSetupTimesWithMatrix(scene.plan.settings.config);

        EXPECT_EQ(OperationKeys(scene.machine.AGs()),
                  (std::vector<std::string>{"A", "B", "D", "C"}));
        EXPECT_NEAR(a.t_r, firstStarted ? 0 : 2 * Hour, 1e-12); // after the start state
        EXPECT_NEAR(b.t_r, 4 * Hour, 1e-12);                    // after A
        EXPECT_NEAR(d.t_r, 3 * Hour, 1e-12);                    // the default 180 minutes
        EXPECT_NEAR(c.t_r, 5 * Hour, 1e-12); // after D, the last one to end before it starts
        for (TviewerDataAG* operation : {&b, &c, &d})
            EXPECT_NEAR(operation->t_r_original, 1 * Hour, 1e-12)
                << operation->originalID.toStdString();
        // Laid out again with the new setup time.
        EXPECT_NEAR(b.resultEndTime, b.StartIst + 4 * Hour + 0.5, 1e-9);
    }
}

TEST(ResourceSetupTime, MatrixRecalculationIsOffWhenTheMatrixServesOptimisationOnly) {
    SequenceSetupScene scene;
    scene.machine.UseSetupMatrixForOptOnly = true;
    TviewerDataAG& a = scene.Op(QStringLiteral("A"), 0, 1);
    a.t_r = Hour;
    scene.machine.CalcAllSetupTimesWithMatrix(scene.plan.settings.config);
    // Compared exactly, since the value must not be touched at all; t_r_original staying 0 shows
    // that no earlier time was saved either.
    EXPECT_EQ(a.t_r, Hour);
    EXPECT_EQ(a.t_r_original, 0);
}

// --- Priority of predecessors -------------------------------------------------------------

TEST(ResourcePrioPredAG, RaisesOncePerPathCountedNotWalked) {
    SequenceScene scene;
    // The amount that each operation on this machine passes to its predecessors, once for each
    // path leading to them.
    scene.machine.prioVorherigeAG = 2;
    TviewerDataRessource& other = scene.plan.build.Resource(QStringLiteral("M2"));
    // A -> B, A -> C, B -> D, C -> D; D and B run on the machine.
    TviewerDataAG& a = scene.Op(QStringLiteral("A"), 0, 1, {&other});
    TviewerDataAG& b = scene.Op(QStringLiteral("B"), 1, 2);
    TviewerDataAG& c = scene.Op(QStringLiteral("C"), 1, 2, {&other});
    TviewerDataAG& d = scene.Op(QStringLiteral("D"), 2, 3);
    scene.plan.build.Chain(a, b);
    scene.plan.build.Chain(a, c);
    scene.plan.build.Chain(b, d);
    scene.plan.build.Chain(c, d);

    // D passes 2 to B and to C, and 2 to A along each of its two paths, which makes 4. B also runs
    // on the machine and adds 2 more to A, giving 6. C runs elsewhere and passes on nothing of its
    // own; D has no successor and stays at 0.
    scene.machine.SetPrioPredAG();

    EXPECT_EQ(a.TimingExtras().PrioIstVorherigerAG, 6); // two paths from D, one from B
    EXPECT_EQ(b.TimingExtras().PrioIstVorherigerAG, 2);
    EXPECT_EQ(c.TimingExtras().PrioIstVorherigerAG, 2);
    EXPECT_EQ(d.TimingExtras().PrioIstVorherigerAG, 0);

    // Forty diamonds in a row: 2^40 paths to the first operation, counted at once.
    SequenceScene chain;
    // With an amount of 1 the result at the first operation is simply the number of paths.
    chain.machine.prioVorherigeAG = 1;
    TviewerDataAG* top = &chain.Op(QStringLiteral("S0"), 0, 1);
    // Keeps hold of the first operation while top moves up with each diamond.
    TviewerDataAG* const bottom = top;
    // Each diamond leads from one join over two sides to the next, so it doubles the number of
    // paths. After forty there are about 1.1 million million, far too many to follow one by one;
    // the test would not finish.
    for (int level = 1; level <= 40; ++level) {
        TviewerDataAG& left = chain.Op(QStringLiteral("L%1").arg(level), 0, 1);
        TviewerDataAG& right = chain.Op(QStringLiteral("R%1").arg(level), 0, 1);
        TviewerDataAG& join = chain.Op(QStringLiteral("S%1").arg(level), 0, 1);
        for (TviewerDataAG* side : {&left, &right}) {
            chain.plan.build.Chain(*top, *side);
            chain.plan.build.Chain(*side, join);
        }
        top = &join;
    }
    // Op puts every operation on the machine, so all but the last join are taken off again,
    // leaving a single source. The loop runs over a copy because LeaveResource changes the list.
    for (TviewerDataAG* operation : QList<TviewerDataAG*>(chain.machine.AGs()))
        if (operation != top) // only the last join runs on the machine
            operation->LeaveResource(chain.machine);
    chain.machine.SetPrioPredAG();
    // A power of two is exact in a double, so an equality check is possible although the value is
    // far beyond 32 bits.
    EXPECT_EQ(bottom->TimingExtras().PrioIstVorherigerAG, std::ldexp(1.0, 40));
}

TEST(ResourcePrioPredAG, ACycleIsCutOnceWithAWarning) {
    // Created before the calculation runs, so that the warning it gives is caught.
    WarningCapture warnings;
    SequenceScene scene;
    scene.machine.prioVorherigeAG = 1;
    TviewerDataRessource& other = scene.plan.build.Resource(QStringLiteral("M2"));
    TviewerDataAG& x = scene.Op(QStringLiteral("X"), 0, 1, {&other});
    TviewerDataAG& y = scene.Op(QStringLiteral("Y"), 1, 2);
    scene.plan.build.Chain(x, y);
    // Closes the loop: each of the two is now the other's predecessor. Without a cut, following
    // predecessors would never end.
    scene.plan.build.Chain(y, x);

    scene.machine.SetPrioPredAG();

    // Y runs on the machine and raises X once. The way from X back to Y is cut, so Y does not
    // raise itself and stays at 0.
    EXPECT_EQ(x.TimingExtras().PrioIstVorherigerAG, 1);
    EXPECT_EQ(y.TimingExtras().PrioIstVorherigerAG, 0);
    // Exactly one warning is expected, and it has to name Y, the operation the search started
    // from.
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {QStringLiteral("Y")}));
}

// --- Latest end ---------------------------------------------------------------------------

TEST(ResourceLatestStop, LatestEndUpToTheInstantFirstInListOrderOnTies) {
    // One millisecond as a fraction of a day.
    constexpr double Ms = 1.0 / 86400000;
    struct Case {
        const char* what;
        std::vector<SequenceSpan> operations;
        double maxStop;
        // The key of the operation to be found. Ends 0.3 ms apart count as equal, so the place in
        // the list decides: B wins when listed first, C when the list is turned round. A limit 0.2
        // ms before B's end still lets B count.
        const char* expected; // nullptr: none
    } cases[] = {
        {"equal ends to the millisecond: the first in the list",
         {{"A", 0, 1}, {"B", 1, 2}, {"C", 1, 2 + 0.3 * Ms}, {"D", 2, 3}},
         2.5,
         "B"},
        {"the same, listed the other way round",
         {{"C", 1, 2 + 0.3 * Ms}, {"B", 1, 2}, {"A", 0, 1}},
         2.5,
         "C"},
        {"an end within the millisecond of the limit counts",
         {{"A", 0, 1}, {"B", 1, 2}},
         2 - 0.2 * Ms,
         "B"},
        {"nothing ends by then", {{"A", 0, 1}}, 0.5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SequenceScene scene;
        // The order of creation is the order in the list, which is what decides the ties here.
        for (const SequenceSpan& span : c.operations)
            scene.Op(QString::fromLatin1(span.key), span.start, span.end);

        const TviewerDataAG* found = scene.machine.GetAGwithLatestStopTillTime(Day0 + c.maxStop);

        // The comparison uses the key, so a failure names the operation found; "none" stands for a
        // null result and avoids dereferencing it.
        if (c.expected)
            EXPECT_EQ(found ? found->originalID : QStringLiteral("none"), c.expected);
        else
            EXPECT_EQ(found, nullptr);
    }
}

// --- Allocation list ----------------------------------------------------------------------

TEST(ResourceAllocationList, OneLinePerOperation) {
    SequenceScene scene;
    TviewerDataRessource& second = scene.plan.build.Resource(QStringLiteral("M2"));
    TviewerDataAG& divided = scene.Op(QStringLiteral("AG7"), 0, 4);
    // Four pieces with the sub-numbers 1 to 4 share the key of the divided operation, so only the
    // sub-number tells them apart in the list.
    for (int part = 1; part <= 4; ++part) {
        auto piece = std::make_unique<TviewerDataAG>(&divided.Parts());
        piece->originalID = QStringLiteral("AG7");
        piece->SetSubID(part);
        piece->SetUpperAG(&divided);
        // The list takes over ownership, and the local pointer is empty afterwards. The piece is
        // therefore fetched from the list below.
        divided.SubAGlist()->AppendUnsorted(std::move(piece));
    }
    // Index 1 is the second piece, the one with sub-number 2.
    TviewerDataAG& piece = *(*divided.SubAGlist())[1];
    // The pieces are made without the builder and have no resource yet. The order of the two calls
    // decides the line: M1 comes before the start and M2 after it.
    piece.AddResource(scene.machine);
    piece.AddResource(second);
    piece.StartIst = Day0 + 0.25;
    TviewerDataAG& single = scene.Op(QStringLiteral("AG8"), 1, 2);
    piece.JoinAllocationList(scene.machine);
    single.JoinAllocationList(scene.machine);
    // An entry already there shows that the lines are appended and the list is not cleared.
    QStringList lines{QStringLiteral("vorher")};

    scene.machine.AddMBLtoStringList(lines);

    // For the piece the line holds key, sub-number 2 and the 4 pieces, then M1, the start with a
    // decimal comma and the further resource. The undivided AG8 has 1 and 0 in those places and
    // ends with the start.
    EXPECT_THAT(lines, ElementsAre("vorher", "AG7$2$4#M1#45000,25#M2", "AG8$1$0#M1#45001"));
}

TEST(ResourceAllocationList, AddStartedToMBLAppendsEachStartedOperationOnce) {
    SequenceScene scene;
    TviewerDataAG& inList = scene.Op(QStringLiteral("A"), 0, 1);
    TviewerDataAG& started = scene.Op(QStringLiteral("B"), 1, 2);
    scene.Op(QStringLiteral("C"), 2, 3);
    // A and B are both started, but only A is already in the list; C is neither. That leaves B as
    // the one to be added.
    inList.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, Day0);
    started.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, Day0);
    inList.JoinAllocationList(scene.machine);

    scene.plan.data.Ressourcen->AddStartedToMBL(); // every resource of the plan
    // A second call for the same machine has to find B in the list already and add nothing.
    scene.machine.AddStartedToMBL();

    EXPECT_EQ(OperationKeys(scene.machine.AllocatedAGs()), (std::vector<std::string>{"A", "B"}));
    // The change flag is set for B, which this call put in, and stays false for A, which had
    // joined before.
    EXPECT_TRUE(started.isInMBL && started.agfChangeMBL);
    EXPECT_FALSE(inList.agfChangeMBL);
}

TEST(ResourceAllocationList, HeadlineReplacesResourceThenDateVariables) {
    // Fixes the current time at noon of Day0, so the date in the heading is known beforehand.
    FixedClock clock(Day0 + 0.5);
    SequenceScene scene;
    scene.machine.name = QStringLiteral("Presse");
    scene.machine.kurzname = QStringLiteral("P1");

    // The template names the ID twice, so each occurrence has to be replaced and not just the
    // first. The expected date goes through the same formatting function, which keeps the test
    // independent of the regional settings.
    EXPECT_EQ(
        scene.machine.ReplaceMBLheadlineString(QStringLiteral("%dt: %rname (%rno) %rid/%rid")),
        FormatDateTime(QStringLiteral("c"), Day0 + 0.5) + QStringLiteral(": Presse (P1) M1/M1"));
}

// Twelve operations in the allocation list, listed against their start order.
struct PrintScene : SequenceScene {
    PrintScene() {
        // As 5 and 12 share no factor, each start from 0 to 11 occurs exactly once, so sorting by
        // start has no ties.
        for (int i = 0; i < 12; ++i) {
            const double start = (i * 5) % 12; // 0 5 10 3 8 1 6 11 4 9 2 7
            Op(QStringLiteral("O%1").arg(i), start, start + 1).JoinAllocationList(machine);
        }
        plan.settings.config.printMBL->headlineFormat = QStringLiteral("Belegung %rname");
    }

    // With the current time at Day0, an operation's start number is also its distance from now in
    // days, which the range in days relies on.
    FixedClock clock{Day0};
    RecordingPrint print;
};

TEST(ResourceAllocationList, PrintTakesTheRangeAndSortsByStart) {
    PrintScene scene;

    // The limit of ten is applied to the list as it stands, and the sorting comes afterwards.
    // Sorting first would have kept O10, which starts at 2, and O11, which starts at 7.
    scene.machine.printMBL(*scene.plan.settings.config.printMBL, 10, 3, 2, 0,
                           TviewerRangeType::vrtLines);

    // The recorded values mean something only after exactly one call, so the test stops here
    // otherwise.
    ASSERT_EQ(scene.print.calls, 1);
    // The first ten of the list (not O10, O11), in start order.
    EXPECT_EQ(
        OperationKeys(scene.print.printed),
        (std::vector<std::string>{"O0", "O5", "O3", "O8", "O1", "O6", "O4", "O9", "O2", "O7"}));
    // Compares addresses: the print has to get the profile from the settings itself and not a
    // copy.
    EXPECT_EQ(scene.print.profile, scene.plan.settings.config.printMBL.get());
    EXPECT_EQ(scene.print.title, "Belegung M1");
    // This is the second number of the call, handed through unchanged; the line limit of 10 is
    // used only for choosing the operations.
    EXPECT_EQ(scene.print.printedRange, 3);
    EXPECT_EQ(scene.print.printedRangeType, TviewerRangeType::vrtLines);
    EXPECT_EQ(scene.print.printedGreyDays, 2);
    EXPECT_FALSE(scene.print.allResources);
    EXPECT_EQ(scene.print.separation, TviewerPrintSepRes::vsrNone);
    EXPECT_FALSE(scene.print.orderList);
}

// More lines than there are operations gives all twelve, and a negative number gives none. A range
// in days includes its last day, so 3 gives four operations. Pages take the whole list whatever
// the limits, and hours give nothing even with 100.
TEST(ResourceAllocationList, PrintRangeTypes) {
    struct Case {
        TviewerRangeType rangeType;
        int rangeLines;
        double rangeDays;
        qsizetype expectedCount;
    } cases[] = {
        {TviewerRangeType::vrtLines, 20, 0, 12}, {TviewerRangeType::vrtLines, -1, 0, 0},
        {TviewerRangeType::vrtDays, 0, 3, 4}, // starting 0, 1, 2 and 3 days from now
        {TviewerRangeType::vrtPages, 0, 0, 12},  {TviewerRangeType::vrtHours, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rangeType));
        PrintScene scene;
        scene.machine.printMBL(*scene.plan.settings.config.printMBL, c.rangeLines, 1, 0,
                               c.rangeDays, c.rangeType);
        // Looks only at the size, so a print with an empty list and no print at all both count as
        // 0.
        EXPECT_EQ(scene.print.printed.size(), c.expectedCount);
    }
}

// --- Debug file ---------------------------------------------------------------------------

TEST(ResourceDebugFile, OperationsInStartOrderUnderTheKeyInTheCurrentFolder) {
    TempFolder folder;
    // The current folder belongs to the whole process, so it is remembered and set back for the
    // tests that follow.
    const QString previous = QDir::currentPath();
    // Has to succeed before the export, or the file would land in whatever folder the tests were
    // started from.
    ASSERT_TRUE(QDir::setCurrent(folder.Path()));
    SequenceScene scene;
    // The slashes in the key become underscores in the file name, ".._M_1.ResAG", so the key
    // cannot lead into another folder.
    scene.machine.originalID = QStringLiteral("../M/1");
    // Created before E although it starts later, so the expected order in the file comes from
    // sorting.
    TviewerDataAG& late = scene.Op(QStringLiteral("L"), 1, 2);
    TviewerDataAG& early = scene.Op(QStringLiteral("E"), 0, 0.5);
    late.t_r = 0.25;
    early.t_e = 1.5;

    scene.machine.DebugFileExport();

    // Read while the folder still exists; the current folder is set back before the comparison, so
    // this happens even if that fails.
    const QString text = QString::fromUtf8(folder.ReadFile(QStringLiteral(".._M_1.ResAG")));
    QDir::setCurrent(previous);
    const auto line = [](const char* key, double start, double stop, const char* setup,
                         const char* processing) {
        // Dates go through the program's own formatting, so the expected text follows the same
        // regional settings as the file.
        const auto local = [](TDateTime value) {
            return FormatDateTime(QStringLiteral("c"), value);
        };
        // One row of seven fields joined by "#" and ended with a Windows line break. The start of
        // the waiting time is unset and appears as the formatted date 0.
        return QStringList{key,      "A1",  local(Day0 + start), local(Day0 + stop),
                           local(0), setup, processing}
                   .join(u'#') +
               QStringLiteral("\r\n");
    };
    // The heading line comes first, then E and L by start. Each row has a value in just one of the
    // last two columns, so swapped columns would be noticed; the numbers use a decimal point.
    const QString expected =
        QStringLiteral("ID#Auftrag ID#Start#Stop#Start Wartezeit#t_r#t_e\r\n") +
        line("E", 0, 0.5, "0", "1.5") + line("L", 1, 2, "0.25", "0");
    EXPECT_EQ(text, expected);
}

} // namespace

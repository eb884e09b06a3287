// Whole runs on plans of the plan generator, loaded through the import and simulated from their
// own time stamps, so that their shift calendars, overtime, tools, alternative machines,
// supplies, transport times and overlaps all take part: the schedule each leaves and its export
// hold the plain rules of every schedule. Beside them the scheduling passes over such plans, as
// generated or changed where a pass meets a calendar or an operation the plain plans lack, hold
// the overlap rules.
#include "data/data.h"
#include "exchange/export/exportDispatch.h"
#include "exchange/export/exportFormat.h"
#include "exchange/import/standard/importStandard.h"
#include "exchangeFiles.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "planBuilder.h"
#include "sim/passes/planPasses.h"
#include "sim/simScheduleChecks.h"
#include "sim/supplyChecks.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// How often each operation stands in the operation file of the export, written with its key as
// the only column.
QHash<QString, int> ExportedOperations(TviewerData& data, TConfig& config) {
    TempFolder folder;
    config.exportAG->Clear();
    config.exportAG->AddFromString(QStringLiteral("columnProperty:vepAGoriginalID;headline:id"));
    bool freeAGtooLong = false;
    bool freeOrderTooLong = false;
    ExportToFile(data, config, folder.Path(), false, freeAGtooLong, freeOrderTooLong);
    QHash<QString, int> counts;
    QFile file(folder.FilePath(QStringLiteral("AGOUT.%1.1.MAN").arg(data.dataTimestamp)));
    if (!file.open(QIODevice::ReadOnly))
        return counts;
    while (!file.atEnd())
        ++counts[QString::fromUtf8(file.readLine()).section(u'#', 0, 0)];
    return counts;
}

// A plan of the generator, written as exchange files and loaded through the import as a batch
// run loads it.
struct GeneratedPlan {
    GeneratedPlan(int operations, quint64 seed)
        : generated(BuildPlan(TGenPlanSize::FromOperations(operations), seed)) {
        WriteExchangeFiles(generated, folder.Path(), {});
        plan.data.simOnlyMode = true;
        TviewerStdImport(plan.data, plan.settings.config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile,
                            folder.FilePath(QStringLiteral("AGDATEN.") +
                                            DateTimeToTimestamp(generated.timestamp)),
                            false, false);
        plan.data.Ressourcen->CalcAllParallels(false);
        plan.data.Arbeitsgaenge->CreateGroupsFromGroupID(plan.settings.config);
    }

    TempFolder folder;
    PlanFixture plan;
    WarningCapture warnings;
    TGenPlan generated;
};

// --- Changes to a generated plan ------------------------------------------------------------

// The overlapping operations that are neither successors nor consumers of overlapping ones and
// whose successors do not overlap: each is made to make more pieces than its successors take.
QList<TviewerDataAG*> PredecessorsWithSurplus(TviewerData& data) {
    const auto overlaps = [](const TviewerDataAG* ag) {
        return ag->TimingExtras().Ueberlappung >= 0;
    };
    QList<TviewerDataAG*> chosen;
    for (TviewerDataAG* ag : *data.Arbeitsgaenge) {
        if (!overlaps(ag) || ag->succAGList().isEmpty() || ag->offeneMenge < 4 ||
            !ag->MainResource() || !ag->BedarfList.IsEmpty() ||
            std::any_of(ag->predAGList().begin(), ag->predAGList().end(), overlaps) ||
            std::any_of(ag->succAGList().begin(), ag->succAGList().end(), overlaps))
            continue;
        for (TviewerDataAG* successor : ag->succAGList()) {
            successor->offeneMenge = std::floor(ag->offeneMenge * 3 / 4);
            successor->t_e = successor->offeneMenge * successor->Einzelzeit;
        }
        chosen.append(ag);
    }
    return chosen;
}

// Predecessors in an unattended shift ("MannloseSchicht"): they run straight through
// non-working time.
void UnattendedPredecessors(TviewerData& data, TConfig&) {
    for (TviewerDataAG* ag : PredecessorsWithSurplus(data))
        ag->ignoreShiftsIfStartedActive = true;
}

// Predecessors fixed where a run planned them, while fixed operations ignore shifts: laid
// straight from there, they run on through non-working time.
void FixedPredecessorsIgnoringShifts(TviewerData& data, TConfig& config) {
    const QList<TviewerDataAG*> predecessors = PredecessorsWithSurplus(data);
    {
        TviewerSim sim(data);
        sim.settings().simStart = TimestampToDateTime(data.dataTimestamp);
        sim.DoAll();
    }
    config.simFixShiftIgnore = TviewerFixShiftIgnore::fsiAG;
    for (TviewerDataAG* ag : predecessors) {
        ag->Fixiert = true;
        ag->PreparePositionList(0, TviewerLayoutOptions::FromSettings(config));
    }
}

// Predecessors in continuous cycle, which their resources' plans run round the clock on working
// days.
void ContinuousCyclePredecessors(TviewerData& data, TConfig& config) {
    data.dauertaktungIntervals = true;
    for (TviewerDataAG* ag : PredecessorsWithSurplus(data)) {
        TviewerDataPeriodeList& plans = ag->MainResource()->Perioden;
        for (int index = 0; index < plans.Count(); ++index) {
            TviewerDataPeriode& plan = *plans[index];
            if (!plan.dauertaktungIntervalls.IsEmpty())
                continue;
            for (int day = 0; day < plan.LengthDays; ++day)
                if (std::any_of(plan.Intervalls.begin(), plan.Intervalls.end(),
                                [day](const TTimeIntervall* shift) {
                                    return shift->aktiv && std::floor(shift->StartTime) == day;
                                }))
                    plan.dauertaktungIntervalls.CreateWorkingInterval(QString(), day, 0, 1, 100,
                                                                      false);
            plan.dauertaktungIntervalls.NoteIntervalsChanged();
        }
        ag->dauertaktungData = true;
        ag->EditSeldom().dauertaktungZeit = ag->t_r + ag->t_e;
        ag->DauertaktungActivate(config);
    }
}

// Every operation makes a single piece and hands it over when done, without transport or lay
// time (an overlap of its whole work), and every machine works five minutes at 50 % right before
// its first shift of a day that follows a stretch without work: the piece of a successor that ends
// shortly after that shift began lies just after a short piece of another efficiency with a long
// gap before it. Laid forward from that piece, a piece of more than 150 s runs on across the gap.
constexpr double ShortPieceEfficiency = 50;

void SinglePiecesAfterShortPieces(TviewerData& data, TConfig& config) {
    const TDateTime shortPiece = 5 / 1440.0;
    TDateTime first = 0;
    TDateTime last = 0;
    for (TviewerDataAG* ag : *data.Arbeitsgaenge) {
        ag->menge = ag->offeneMenge = 1;
        ag->Einzelzeit = ag->t_e;
        ag->TransportLiegezeit = 0;
        ag->EditSeldom().TLAnteilLiegezeit = 0;
        ag->SetDynamicOverlap(true, config);
        first = first == 0 ? ag->StartIst : std::min(first, ag->StartIst);
        last = std::max(last, ag->resultEndTime);
    }
    for (TviewerDataRessource* resource : *data.Ressourcen) {
        if (resource->Perioden.Count() == 0)
            continue;
        std::vector<std::unique_ptr<TviewerDataZuAbschlag>> pieces;
        for (TDateTime day = std::floor(first) - 7; day <= last + 7; ++day) {
            const TDateTime shift = resource->GetEarliestShiftStartForDay(day);
            const TDateTime from = shift - shortPiece;
            const bool freeBefore =
                shift > 0 && resource->CalcAnalysisTotalTime(from - 1.0 / 24, shift) == 0;
            const bool amended =
                std::any_of(resource->ZuAbSchlaege.begin(), resource->ZuAbSchlaege.end(),
                            [&](const TviewerDataZuAbschlag* exception) {
                                return exception->from < shift + 1 && exception->till > from - 1;
                            });
            if (!freeBefore || amended)
                continue;
            auto piece = std::make_unique<TviewerDataZuAbschlag>(&resource->ZuAbSchlaege);
            piece->from = from;
            piece->till = shift;
            piece->aktiv = true;
            piece->leistungsgrad = ShortPieceEfficiency;
            piece->leistungsgradSet = true;
            pieces.push_back(std::move(piece));
        }
        for (std::unique_ptr<TviewerDataZuAbschlag>& piece : pieces)
            resource->ZuAbSchlaege.AppendUnsorted(std::move(piece));
        resource->ZuAbSchlaege.SortByFrom();
        resource->ResetStatusPeriodBuffers();
    }
}

// How many successors of overlapping operations that ignore shifts or run in continuous cycle
// take fewer pieces than these make.
int SurplusOfPredecessorsRunningThroughNonWorkingTime(const TviewerData& data,
                                                      const TConfigValues& settings,
                                                      const ScheduleView& view) {
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    int count = 0;
    for (const TviewerDataAG* predecessor : *data.Arbeitsgaenge)
        if (view.overlaps(predecessor) &&
            (predecessor->IgnoresShifts(layout) || predecessor->dauertaktungAktiv))
            for (const TviewerDataAG* successor : predecessor->succAGList())
                count +=
                    view.placed(*successor) && successor->offeneMenge < predecessor->offeneMenge;
    return count;
}

// How many successors of overlapping operations have their last piece, laid back from their end,
// begin in a short piece of SinglePiecesAfterShortPieces.
int LastPiecesInShortPieces(const TviewerData& data, const TConfigValues& settings) {
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    int count = 0;
    for (const TviewerDataAG* predecessor : *data.Arbeitsgaenge)
        for (const TviewerDataAG* successor : predecessor->succAGList()) {
            TviewerDataRessource* resource = successor->MainResource();
            if (!resource || successor->Fixiert)
                continue;
            const TDateTime lastPiece = resource->CalcStartWithEndTimeAndPeriod(
                successor->resultEndTime, successor->Einzelzeit, 0, {.timeIsEndTime = true},
                layout);
            count += std::any_of(resource->ZuAbSchlaege.begin(), resource->ZuAbSchlaege.end(),
                                 [&](const TviewerDataZuAbschlag* exception) {
                                     return exception->leistungsgrad == ShortPieceEfficiency &&
                                            exception->from <= lastPiece &&
                                            lastPiece < exception->till;
                                 });
        }
    return count;
}

// Neither an overlapping successor nor a consumer that takes fewer pieces than its supplying
// order's last operation makes ends before it can have worked the last of them.
void ExpectNoneEndsBeforeItsLastPiece(const TviewerData& data, const TConfigValues& settings,
                                      const ScheduleView& view, bool fewerPieces) {
    const TimingBreaches successors = OverlappingSuccessorsEndingEarly(data, settings, view);
    EXPECT_GT(successors.cases, 0);
    EXPECT_EQ(successors.keys.join(u' ').toStdString(), "")
        << "overlapping successor before its predecessor's last piece";
    const TimingBreaches fewer = OverlappingConsumersOfFewerPiecesEndingEarly(data, settings, view);
    if (fewerPieces) {
        EXPECT_GT(fewer.cases, 0);
    }
    EXPECT_EQ(fewer.keys.join(u' ').toStdString(), "")
        << "consumer before the last of the pieces it takes of an overlapping order";
}

// --- Runs -------------------------------------------------------------------------------------

// A plan of the generator by its size and seed; fewerPieces: consumers in it are known to take
// fewer pieces of an overlapping order's last operation than it makes; change: what is changed in
// the plan after the load, predecessors that run through non-working time with surplus pieces.
struct GeneratedPlanCase {
    const char* name;
    int operations;
    quint64 seed;
    bool fewerPieces = false;
    void (*change)(TviewerData&, TConfig&) = nullptr;
};

class GeneratedPlanRun : public testing::TestWithParam<GeneratedPlanCase> {};

TEST_P(GeneratedPlanRun, TheScheduleAndItsExportHoldThePlainRules) {
    GeneratedPlan generated(GetParam().operations, GetParam().seed);
    PlanFixture& plan = generated.plan;
    ASSERT_GT(plan.data.Arbeitsgaenge->Count(), GetParam().operations / 2);
    if (GetParam().change)
        GetParam().change(plan.data, plan.settings.config);
    TviewerSim sim(plan.data);
    sim.settings().simStart = generated.generated.timestamp;

    sim.DoAll();

    // Quotations go to a file of their own.
    const QHash<QString, int> exported = ExportedOperations(plan.data, plan.settings.config);
    QStringList notOnce;
    for (const TviewerDataAG* ag : *plan.data.Arbeitsgaenge)
        if (SimAGOf(*ag) && !ag->Auftrag()->isOffer && exported.value(ag->originalID) != 1)
            notOnce << ag->originalID;
    EXPECT_GT(exported.size(), GetParam().operations / 2);
    EXPECT_EQ(notOnce.join(u' ').toStdString(), "") << "operations not exported exactly once";
    EXPECT_EQ(OverbookedResources(plan.data).join(u' ').toStdString(), "");
    const TimingBreaches transport = SuccessorsStartingInsideTransport(plan.data);
    EXPECT_GT(transport.cases, 0);
    EXPECT_EQ(transport.keys.join(u' ').toStdString(), "")
        << "successor before its predecessor's transport";
    if (GetParam().change) {
        EXPECT_GT(SurplusOfPredecessorsRunningThroughNonWorkingTime(plan.data, plan.settings.config,
                                                                    SimulationView()),
                  0);
    }
    ExpectNoneEndsBeforeItsLastPiece(plan.data, plan.settings.config, SimulationView(),
                                     GetParam().fewerPieces);
}

// Seeds 184 and 229 give a machine slower than its shifts that works overtime after its last
// shift, and an overlapping successor on it that starts in that shift: one ends in the overtime,
// the other runs on into the next morning. In seed 325 the last operation of an order runs on a
// machine at 85 % from its shifts into their overtime and makes more pieces than its consumer
// takes.
INSTANTIATE_TEST_SUITE_P(
    Plans, GeneratedPlanRun,
    testing::Values(GeneratedPlanCase{"small", 1000, 1},
                    GeneratedPlanCase{"overtime_ending", 1200, 184},
                    GeneratedPlanCase{"overtime_into_the_morning", 1200, 229},
                    GeneratedPlanCase{"fewer_pieces_into_overtime", 1200, 325, true},
                    GeneratedPlanCase{"unattended_predecessors", 1200, 325, true,
                                      UnattendedPredecessors},
                    GeneratedPlanCase{"fixed_predecessors_ignoring_shifts", 1200, 325, true,
                                      FixedPredecessorsIgnoringShifts}),
    [](const testing::TestParamInfo<GeneratedPlanCase>& info) {
        return std::string(info.param.name);
    });

// The scheduling passes over a generated plan: backward from the orders' due dates, or forward
// from the plan's time stamp; change: what is changed in the plan after the load, if anything.
enum class PlanPass { Backward, Forward };

struct GeneratedPassCase {
    const char* name;
    int operations;
    quint64 seed;
    PlanPass pass;
    void (*change)(TviewerData&, TConfig&) = nullptr;
};

class GeneratedPlanPass : public testing::TestWithParam<GeneratedPassCase> {};

TEST_P(GeneratedPlanPass, NoOverlappingSuccessorEndsBeforeItsLastPiece) {
    const GeneratedPassCase& c = GetParam();
    GeneratedPlan generated(c.operations, c.seed);
    TviewerData& data = generated.plan.data;
    const TConfig& config = generated.plan.settings.config;
    if (c.change)
        c.change(data, generated.plan.settings.config);
    TviewerPlanPasses passes(data);

    if (c.pass == PlanPass::Backward) {
        passes.BackwardAllPrimary({.aNeverForwardAndCritical = true});
        EXPECT_GT(LastPiecesInShortPieces(data, config), 0);
    } else {
        passes.ForwardAllProcs(generated.generated.timestamp);
        if (c.change) {
            EXPECT_GT(SurplusOfPredecessorsRunningThroughNonWorkingTime(data, config, PassView()),
                      0);
        }
    }

    ExpectNoneEndsBeforeItsLastPiece(data, config, PassView(), false);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, GeneratedPlanPass,
    testing::Values(GeneratedPassCase{"backward_after_short_pieces", 1200, 325, PlanPass::Backward,
                                      SinglePiecesAfterShortPieces},
                    GeneratedPassCase{"forward_continuous_cycle", 1200, 325, PlanPass::Forward,
                                      ContinuousCyclePredecessors},
                    GeneratedPassCase{"forward", 200, 3, PlanPass::Forward}),
    [](const testing::TestParamInfo<GeneratedPassCase>& info) {
        return std::string(info.param.name);
    });

} // namespace

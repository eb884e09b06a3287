// The unattended batch run of generated plans of n operations (n/5 orders, n/100 machines), in
// process: load, simulate, export, result summary, end, on a fresh plan every iteration, with
// the CPU seconds of each phase and the peak resident memory of the first run as counters. Beside
// it the simulation's event loop alone, and its two yardsticks on the same instance (each order's
// operations one after the other on their first machine, first come first served): a bare job-shop
// dispatcher over a binary heap, and the same dispatcher laying each operation over its machine's
// weekly shift calendar.
#include "batchRun.h"
#include "generatedPlanFiles.h"
#include "processCpu.h"
#include "processMemory.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>
#include <queue>
#include <unordered_map>
#include <vector>

namespace {

// Adds the seconds to the counter of its name, which reports a mean per iteration.
void AddSeconds(benchmark::State& state, const char* name, double seconds) {
    state.counters.try_emplace(name, benchmark::Counter(0, benchmark::Counter::kAvgIterations))
        .first->second.value += seconds;
}

// Adds the CPU seconds of phase() to the counter of its name, as a mean per iteration.
template <class Phase> void TimePhase(benchmark::State& state, const char* name, Phase&& phase) {
    const double start = ProcessCpuSeconds();
    phase();
    AddSeconds(state, name, ProcessCpuSeconds() - start);
}

void BM_BatchRun(benchmark::State& state) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    TConfig& config = BenchConfig();
    const QTemporaryDir exportFolder;
    std::optional<qint64> firstPeakBytes;
    for (auto _ : state) {
        state.PauseTiming();
        ReleaseFreedMemory();
        ResetPeakResident();
        state.ResumeTiming();
        TBenchBatchRun run(config, exportFolder.path());
        TimePhase(state, "load_s", [&] { run.Load(files.DataFile()); });
        TimePhase(state, "simulate_s", [&] { run.Simulate(); });
        TimePhase(state, "export_s", [&] { run.Export(); });
        TimePhase(state, "summary_s", [&] { run.Summary(); });
        TimePhase(state, "end_s", [&] { run.End(); });
        if (!firstPeakBytes)
            firstPeakBytes = PeakResidentBytes();
    }
    // The first run comes nearest to the program's batch run, which starts on fresh pages; a
    // later one finds the pages the runs before it left. Compared with the program's run, one
    // size alone: --benchmark_filter=BM_BatchRun/200000.
    state.counters["peak_rss_MiB"] = static_cast<double>(firstPeakBytes.value_or(0)) / (1 << 20);
}
BENCHMARK(BM_BatchRun)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(2);

// --- The event loop and its yardsticks --------------------------------------------------------

// A job shop: per job its operations in order, each a machine and a length in days.
struct TJobShop {
    struct Step {
        int machine = 0;
        double length = 0;
    };
    std::vector<std::vector<Step>> jobs;
    int machines = 0;
};

TJobShop JobShopOf(const TviewerData& data) {
    TJobShop shop;
    std::unordered_map<const TviewerDataRessource*, int> machineIndex;
    for (const TviewerDataAuftrag* order : *data.Auftraege) {
        std::vector<TJobShop::Step>& steps = shop.jobs.emplace_back();
        for (const TviewerDataAG* ag : order->AGs()) {
            if (ag->RessourceMaschine().isEmpty())
                continue;
            const auto [it, added] =
                machineIndex.try_emplace(ag->RessourceMaschine().first(), shop.machines);
            if (added)
                ++shop.machines;
            steps.push_back({it->second, ag->t_r + ag->t_e});
        }
    }
    return shop;
}

// A machine's weekly shift calendar from time 0, a Monday 00:00: two shifts of eight hours from
// 06:00 on weekdays, the weekend off, and one holiday. Its shifts are numbered in time order; a
// machine's walk keeps the number of the shift it stands in, as its starts never go back.
class TShiftWeek {
public:
    // Where an operation of `length` working days that may start at `from` ends; moves the
    // walk's place on to the shift it ends in. Amortised O(1) per operation and shift.
    static double LayOver(double from, double length, long& place) {
        while (End(place) <= from || IsHoliday(place))
            ++place;
        double at = std::max(from, Start(place));
        while (length > End(place) - at) {
            length -= End(place) - at;
            do
                ++place;
            while (IsHoliday(place));
            at = Start(place);
        }
        return at + length;
    }

private:
    static constexpr long ShiftsPerDay = 2;
    static constexpr long ShiftsPerWeek = 5 * ShiftsPerDay;
    static constexpr double ShiftLength = 8.0 / 24;
    static constexpr double FirstShift = 6.0 / 24;
    static constexpr long Holiday = 10; // the Thursday of the second week

    static long Day(long place) {
        return place / ShiftsPerWeek * 7 + place % ShiftsPerWeek / ShiftsPerDay;
    }
    static bool IsHoliday(long place) { return Day(place) == Holiday; }
    static double Start(long place) {
        return static_cast<double>(Day(place)) + FirstShift +
               static_cast<double>(place % ShiftsPerDay) * ShiftLength;
    }
    static double End(long place) { return Start(place) + ShiftLength; }
};

// Dispatches the job shop from time 0 by a binary heap of completion events; each machine
// serves its queue first come first served, and an operation started at `now` ends at
// finish(machine, now, length). Returns the makespan. O(operations log events).
template <class Finish> double DispatchJobShop(const TJobShop& shop, Finish&& finish) {
    struct Event {
        double time;
        int job;
        bool operator>(const Event& other) const { return time > other.time; }
    };
    std::priority_queue<Event, std::vector<Event>, std::greater<>> events;
    std::vector<std::queue<int>> waiting(shop.machines);
    std::vector<bool> busy(shop.machines, false);
    std::vector<size_t> nextStep(shop.jobs.size(), 0);
    double now = 0;
    const auto start = [&](int job, int machine) {
        busy[machine] = true;
        events.push({finish(machine, now, shop.jobs[job][nextStep[job]].length), job});
    };
    const auto arrive = [&](int job) {
        if (nextStep[job] >= shop.jobs[job].size())
            return;
        const int machine = shop.jobs[job][nextStep[job]].machine;
        if (busy[machine])
            waiting[machine].push(job);
        else
            start(job, machine);
    };
    for (int job = 0; job < static_cast<int>(shop.jobs.size()); ++job)
        arrive(job);
    while (!events.empty()) {
        const Event done = events.top();
        events.pop();
        now = done.time;
        const int machine = shop.jobs[done.job][nextStep[done.job]].machine;
        busy[machine] = false;
        ++nextStep[done.job];
        if (!waiting[machine].empty()) {
            const int next = waiting[machine].front();
            waiting[machine].pop();
            start(next, machine);
        }
        arrive(done.job);
    }
    return now;
}

// The bare dispatcher: an operation runs its length without a break.
double DispatchBare(const TJobShop& shop) {
    return DispatchJobShop(shop, [](int, double now, double length) { return now + length; });
}

// The dispatcher over a weekly shift calendar per machine, each machine with a walk of its own.
double DispatchOnShiftWeeks(const TJobShop& shop) {
    std::vector<long> place(shop.machines, 0);
    return DispatchJobShop(shop, [&place](int machine, double now, double length) {
        return TShiftWeek::LayOver(now, length, place[machine]);
    });
}

// The CPU seconds of one dispatch of the job shop, the mean of a few: one takes milliseconds.
template <double (*Dispatch)(const TJobShop&)> double DispatchSeconds(const TJobShop& shop) {
    constexpr int Rounds = 10;
    const double start = ProcessCpuSeconds();
    for (int round = 0; round < Rounds; ++round)
        benchmark::DoNotOptimize(Dispatch(shop));
    return (ProcessCpuSeconds() - start) / Rounds;
}

// The event loop (TviewerSim::Sim) alone, timed; the steps of the run around it (model build,
// priorities, start with its synchronising pass, write-back) are reported as counters, so that
// n against 2n (two doublings: 50k, 100k, 200k operations) shows which step scales how. Each
// iteration also times both yardsticks on the plan's job shop right after the loop, so that the
// loop's ratios to them (loop_per_bare, loop_per_calendar) and their own n against 2n come from the
// same run under the same load.
void BM_SimEventLoop(benchmark::State& state) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    TConfig& config = BenchConfig();
    for (auto _ : state) {
        state.PauseTiming();
        ReleaseFreedMemory();
        TviewerData data;
        TBenchBatchRun::LoadInto(data, config, files.DataFile());
        const TJobShop shop = JobShopOf(data);
        TviewerSim sim(data);
        TBenchBatchRun::ApplyRunSettings(sim, config, data);
        TimePhase(state, "build_s", [&] { sim.BuildModel(); });
        TimePhase(state, "prio_s", [&] {
            if (config.simPrioModel == TviewerSimPrioModel::vsmOrderPrio)
                sim.SetPrioOrderManual();
            else
                sim.SetPrioLT();
        });
        TimePhase(state, "init_s", [&] { sim.Init(); });
        state.ResumeTiming();
        TimePhase(state, "loop_s", [&] { sim.Sim(); });
        state.PauseTiming();
        TimePhase(state, "finalize_s", [&] { sim.Finalize(); });
        AddSeconds(state, "bare_s", DispatchSeconds<DispatchBare>(shop));
        AddSeconds(state, "calendar_s", DispatchSeconds<DispatchOnShiftWeeks>(shop));
        state.counters["operations"] = sim.AGs.Count();
        state.ResumeTiming();
    }
    const double loopSeconds = state.counters["loop_s"].value;
    state.counters["loop_per_bare"] = loopSeconds / state.counters["bare_s"].value;
    state.counters["loop_per_calendar"] = loopSeconds / state.counters["calendar_s"].value;
}
BENCHMARK(BM_SimEventLoop)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A yardstick of the event loop: a dispatcher on the job shop of the generated plan.
template <double (*Dispatch)(const TJobShop&)> void BM_Yardstick(benchmark::State& state) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    // The settings are bound before the data set is made, which reads them.
    TConfig& config = BenchConfig();
    TviewerData data;
    TBenchBatchRun::LoadInto(data, config, files.DataFile());
    const TJobShop shop = JobShopOf(data);
    for (auto _ : state)
        benchmark::DoNotOptimize(Dispatch(shop));
    state.counters["jobs"] = static_cast<double>(shop.jobs.size());
    state.counters["machines"] = shop.machines;
}
BENCHMARK(BM_Yardstick<DispatchBare>)
    ->Name("BM_BareDispatcher")
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_Yardstick<DispatchOnShiftWeeks>)
    ->Name("BM_ShiftCalendarDispatcher")
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

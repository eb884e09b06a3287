// Logging cost of long jobs: warnings into a full warning list and list lines without files.
#include "foundation/log/log.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WarningsIntoFullWarningList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TviewerLogSettings settings;
        TviewerMemLogList memLog;
        Tviewer_log log;
        log.BindSettings(&settings);
        log.BindMemLogList(&memLog);
        // Each of its own kind: a kind repeated past its cap would reach no list.
        for (int i = 0; i < count; ++i)
            log.AddMessageWarn(QStringLiteral("Lager fehlt"), TviewerLogComponent::vlcLager,
                               QString::number(i));
        benchmark::DoNotOptimize(memLog.Count());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_WarningsIntoFullWarningList)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ListLinesWithoutFile(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TviewerLogSettings settings;
        settings.useMessageLog = false;
        Tviewer_log log;
        log.BindSettings(&settings);
        int lines = 0;
        QObject::connect(&log, &Tviewer_log::lineAdded, [&lines] { ++lines; });
        for (int i = 0; i < count; ++i)
            log.AddMessageInfo(QStringLiteral("Lese Arbeitsgang"));
        benchmark::DoNotOptimize(lines);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_ListLinesWithoutFile)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

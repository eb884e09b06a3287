// Dated volume records of a resource queried as the simulation and the views do: one query per
// operation step, in no particular time order. Each query is a halving search, so n queries
// over n records cost O(n log n).
#include "data/resource/dataTimeValues.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

void BM_VolumeLookUpInAnyOrder(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TviewerDataVolumeList volumes;
    for (int day = 0; day < count; ++day) {
        std::unique_ptr<TviewerDataTimeValue> record = volumes.CreateElem();
        record->start = 45000 + day;
        record->stop = 45000 + day + 0.75; // a quarter of each day has no record
        record->SetFigures({static_cast<double>(day % 7), 100});
        volumes.Add(std::move(record));
    }
    std::vector<TDateTime> queries(static_cast<std::size_t>(count));
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> instant(45000, 45000 + count);
    std::generate(queries.begin(), queries.end(), [&] { return instant(random); });

    for (auto _ : state) {
        int found = 0;
        for (TDateTime query : queries)
            found += volumes.GetVolumeByDate(query) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_VolumeLookUpInAnyOrder)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

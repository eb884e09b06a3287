// Loading a plan: entities appended in random key order through the bulk path of an identified
// list, then each one found by its key (the first look-up sorts the list once). As in a
// reader, each key text is made from its record just before it is used. Freeing the list is
// not timed.
#include "data/base/dataGeneric.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Keys shaped like operation keys: order number and position.
QString OperationKey(int number) {
    return QStringLiteral("%1-%2").arg(100000 + number / 5).arg((number % 5 + 1) * 10);
}

std::vector<int> ShuffledNumbers(int count) {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 0);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(2024));
    return numbers;
}

void BM_BulkAddThenLookUpEachKey(benchmark::State& state) {
    const std::vector<int> numbers = ShuffledNumbers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto list = std::make_unique<TviewerDataGenericListOf<TviewerDataGeneric>>();
        for (int number : numbers) {
            auto entity = std::make_unique<TviewerDataGeneric>(list.get());
            entity->originalID = OperationKey(number);
            list->AppendUnsorted(std::move(entity));
        }
        int found = 0;
        for (int number : numbers)
            found += list->GetItemByOrigID(OperationKey(number)) != nullptr;
        benchmark::DoNotOptimize(found);
        // Freeing the plan is not part of loading it.
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BulkAddThenLookUpEachKey)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

// The import of a control-station file set (a container input with the main file and its
// companions, named with the time stamp 20240311061500), followed by a simulation run.

#include "data/data.h"
#include "fuzzPlans.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        input.folder.WriteAll(SplitFuzzFiles(input.bytes));
        TviewerData plan;
        ImportLeitstandSet(plan, input.config, input.folder);
        SimulatePlan(plan);
    });
}

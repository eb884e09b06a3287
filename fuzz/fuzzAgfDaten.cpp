// A fixation file AGFDATEN read by the import of the tests' control-station file set, followed
// by a simulation run, so that fixed starts and divisions of any kind reach the simulation.

#include "data/data.h"
#include "fuzzPlans.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        CopyLeitstandSet(input.folder);
        input.folder.Write(QStringLiteral("AGFDATEN.20240311061500.2"), input.bytes);
        TviewerData plan;
        ImportLeitstandSet(plan, input.config, input.folder);
        SimulatePlan(plan);
    });
}

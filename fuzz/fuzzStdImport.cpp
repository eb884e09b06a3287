// The standard-interface import of a folder of exchange files (a container input; its first
// file is the data file that names the plan), followed by a simulation run of what it loaded.

#include "data/data.h"
#include "exchange/import/standard/importStandard.h"
#include "fuzzPlans.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        const QList<TFuzzFile> files = SplitFuzzFiles(input.bytes);
        if (files.isEmpty())
            return;
        input.folder.WriteAll(files);
        TviewerData plan;
        const TviewerImportOutcome outcome =
            TviewerStdImport(plan, input.config)
                .ImportStandard(TviewerAbasImportFormat::vaiFile,
                                input.folder.FilePath(files.first().name), true, false);
        if (outcome == TviewerImportOutcome::imported)
            SimulatePlan(plan);
    });
}

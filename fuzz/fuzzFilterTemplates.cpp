// The filter-template file.

#include "filter/filterList.h"
#include "fuzzHarness.h"

// Stores the raw input as filter.qmf in the scratch folder and loads it into a new filter list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        TviewerFilterList templates;
        templates.LoadFromFile(input.folder.Write(QStringLiteral("filter.qmf"), input.bytes));
    });
}

// The export-scheme file.

#include "exchange/export/exportScheme.h"
#include "fuzzHarness.h"

// Writes the input bytes unchanged to exportSchemes.qms in the emptied scratch folder and loads
// them into a new scheme list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        TviewerExportSchemeList schemes;
        schemes.LoadFromFile(input.folder.Write(QStringLiteral("exportSchemes.qms"), input.bytes));
    });
}

// The settings file with its side files (a container input; "vorlix_viewer.ini" is the
// settings file, the others lie beside it in the program's folder), and the property settings
// "vorlixProp.qmf" read after it.

#include "foundation/properties/propertySettings.h"
#include "foundation/settings/config.h"
#include "fuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        input.folder.WriteAll(SplitFuzzFiles(input.bytes));
        input.config.LoadFromFile(input.folder.FilePath(QStringLiteral("vorlix_viewer.ini")));
        TviewerConfigProperties().LoadFromFile(
            input.folder.FilePath(QStringLiteral("vorlixProp.qmf")));
    });
}

// A translation catalogue in the .mo format, and a look-up in what it gave.

#include "foundation/text/moCatalogue.h"
#include "fuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        if (const std::optional<TMoCatalogue> catalogue = TMoCatalogue::FromBytes(input.bytes))
            catalogue->Lookup(QStringLiteral("Datei"));
    });
}

// An allocation-list file (".mbl") opened onto the tests' control-station file set under each
// overwrite rule, so that divisions, unions, moves to other resources and new starts of any kind
// reach the plan; the lists are saved again afterwards.

#include "data/data.h"
#include "exchange/print/mblFiles.h"
#include "foundation/dateTime.h"
#include "foundation/settings/config.h"
#include "fuzzPlans.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        CopyLeitstandSet(input.folder);
        const QString file = input.folder.Write(QStringLiteral("input.mbl"), input.bytes);
        TviewerData plan;
        ImportLeitstandSet(plan, input.config, input.folder);
        // The rule comes from the input's length, so that every rule meets every kind of line.
        const auto mode = static_cast<TviewerAllocOverwriteMode>(input.bytes.size() % 3);
        LoadMBLfromFile(plan, file,
                        {.mode = mode, .overwriteDays = 2, .now = EncodeDate(2024, 3, 12)},
                        input.config);
        SaveMBLtoFile(plan, input.folder.FilePath(QStringLiteral("saved")), false);
    });
}

// The ERP's answer files to an export, read back onto the imported small plan: one file in the
// short format (AGOUT), or two (the operation file and its ".C" file of named columns) in the
// full format (a container input).

#include "data/data.h"
#include "exchange/import/standard/importStandard.h"
#include "exchange/import/results/resultFiles.h"
#include "fuzzPlans.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        const QList<TFuzzFile> files = SplitFuzzFiles(input.bytes);
        if (files.isEmpty())
            return;
        TviewerData plan;
        TviewerStdImport(plan, input.config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, CopySmallPlan(input.folder), true,
                            false);
        const QString answer = input.folder.Write(QStringLiteral("ANSWER"), files[0].bytes);
        if (files.size() == 1) {
            UpdateFromAGOUTfile(plan, answer, input.config);
            return;
        }
        UpdateFromStdFiles(plan, answer,
                           input.folder.Write(QStringLiteral("ANSWER.C"), files[1].bytes),
                           input.config);
    });
}

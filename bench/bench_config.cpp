// Loading and saving the settings file: all defaults (Arg 0) and with long lists of column and
// external-program lines (n and 2n list lines).
#include "foundation/files/pathPolicy.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/settings/externalProgram.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A program folder of its own, so that the side files stay out of the real one.
class BenchFolder {
public:
    BenchFolder() { SetProgramFolder(dir_.path()); }
    ~BenchFolder() { SetProgramFolder(QString()); }
    QString SettingsFile() const { return dir_.filePath(QStringLiteral("vorlix_viewer.ini")); }

private:
    QTemporaryDir dir_;
};

// Settings with listLines further list lines, half export columns, half external programs.
std::unique_ptr<TConfig> SettingsWithLists(int listLines) {
    auto config = std::make_unique<TConfig>();
    for (int i = 0; i < listLines / 2; ++i)
        config->exportBA->AddFromString(
            QStringLiteral("columnProperty:vepAGname;headline:%1").arg(i));
    for (int i = 0; i < listLines - listLines / 2; ++i) {
        auto program = std::make_unique<TviewerConfigExternalProgram>();
        program->headline = QStringLiteral("Programm %1").arg(i);
        program->ProgramPath = QStringLiteral("tools\\open.exe");
        program->ProgramParameter = QStringLiteral("--id=%vepAGID");
        config->ExternalProgramList.push_back(std::move(program));
    }
    return config;
}

void BM_SaveSettings(benchmark::State& state) {
    const BenchFolder folder;
    const std::unique_ptr<TConfig> config = SettingsWithLists(int(state.range(0)));
    for (auto _ : state)
        config->SaveToFileAs(folder.SettingsFile());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveSettings)->Arg(0)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_LoadSettings(benchmark::State& state) {
    const BenchFolder folder;
    SettingsWithLists(int(state.range(0)))->SaveToFileAs(folder.SettingsFile());
    for (auto _ : state) {
        TConfig config;
        config.LoadFromFile(folder.SettingsFile());
        benchmark::DoNotOptimize(config.ExternalProgramList.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadSettings)->Arg(0)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

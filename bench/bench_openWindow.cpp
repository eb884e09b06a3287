// Opening a generated plan in the main window, as the planner does: the window shown at
// 1200 x 800 (offscreen), the plan's files read, its views built, and the window painted once.
// The files are written before the timing, and the window of each iteration is new, in a program
// folder of its own so that the settings are the defaults of a new installation. The plans of
// 50,000, 100,000 and 200,000 operations, CPU of the whole process.
#include "foundation/files/pathPolicy.h"
#include "generatedPlanFiles.h"
#include "ui/mainwindow/main.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The program's folder set to a fresh one while it lives.
class FreshProgramFolder {
public:
    FreshProgramFolder() : previous_(SetProgramFolder(folder_.path())) {}
    ~FreshProgramFolder() { SetProgramFolder(previous_); }
    FreshProgramFolder(const FreshProgramFolder&) = delete;
    FreshProgramFolder& operator=(const FreshProgramFolder&) = delete;

private:
    QTemporaryDir folder_;
    QString previous_;
};

void BM_OpenPlanInWindow(benchmark::State& state) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        FreshProgramFolder program;
        auto window = std::make_unique<Tviewer_main>(QStringList{});
        window->resize(1200, 800);
        window->show();
        QApplication::processEvents();
        state.ResumeTiming();
        TviewerOpenDataSetArgs args;
        args.fileName = files.DataFile();
        args.silent = true;
        if (window->OpenDataSet(args) != TviewerLoadOutcome::loaded)
            state.SkipWithError("the plan did not load");
        QApplication::processEvents();
        window->repaint();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenPlanInWindow)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

// Windows need a QApplication; the offscreen platform needs no display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

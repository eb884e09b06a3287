// Opening the settings window "Konfiguration" as "Optionen..." does the first time: the window
// made, filled from the settings and shown with its first page (the goal is under 300 ms), and
// then every page of the tree built and shown once, with 0, 600 and 1,200 user-defined
// properties of each kind (operations, orders, resources) known to the program. CPU of the
// whole process per opening.
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/properties/propertySettings.h"
#include "foundation/settings/config.h"
#include "settings/form/settingsPages.h"
#include "settings/konfiguration.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// state.range(0) user-defined properties of every kind while it lives.
class UserProperties {
public:
    explicit UserProperties(int count) {
        for (TviewerPropType kind :
             {TviewerPropType::ptAG, TviewerPropType::ptOrder, TviewerPropType::ptResource})
            RaiseMaxUserIndex(kind, count - 1);
        OnGetAdditionalPropertyCount = [count](TviewerPropType) { return count; };
    }
    ~UserProperties() {
        OnGetAdditionalPropertyCount = nullptr;
        ResetMaxUserIndexes();
    }
    UserProperties(const UserProperties&) = delete;
    UserProperties& operator=(const UserProperties&) = delete;
};

// Opens the window as the planner sees it first, then shows `pages` pages of its tree.
void OpenSettingsWindow(benchmark::State& state, int pages) {
    const UserProperties properties(static_cast<int>(state.range(0)));
    TConfig config;
    TviewerConfigProperties propertySettings;
    for (auto _ : state) {
        config.needSetFormValues = true;
        Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows, propertySettings);
        SetFormValues(config, window);
        window.show();
        window.ShowPage(0);
        QApplication::processEvents();
        for (int page = 1; page < pages; ++page) {
            window.ShowPage(page);
            QApplication::processEvents();
        }
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}

void BM_OpenSettingsWindow(benchmark::State& state) {
    OpenSettingsWindow(state, 1);
}

void BM_OpenSettingsWindowShowingEveryPage(benchmark::State& state) {
    OpenSettingsWindow(state, int(SettingsPages().size()));
}

BENCHMARK(BM_OpenSettingsWindow)
    ->Arg(0)
    ->Arg(600)
    ->Arg(1200)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_OpenSettingsWindowShowingEveryPage)
    ->Arg(0)
    ->Arg(600)
    ->Arg(1200)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

// Opening the settings window "Konfiguration" as "Optionen..." does the first time: the window
// made, filled from the settings, shown, and every page of the tree built and shown once, with
// 0, 600 and 1,200 user-defined properties of each kind (operations, orders, resources) known
// to the program. CPU of the whole process per opening; the goal is under 300 ms.
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/properties/propertySettings.h"
#include "foundation/settings/config.h"
#include "foundation/settings/form/settingsPages.h"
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

void BM_OpenSettingsWindowShowingEveryPage(benchmark::State& state) {
    const UserProperties properties(static_cast<int>(state.range(0)));
    TConfig config;
    TviewerConfigProperties propertySettings;
    for (auto _ : state) {
        config.needSetFormValues = true;
        Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows, propertySettings);
        SetFormValues(config, window);
        window.show();
        for (int page = 0; page < int(SettingsPages().size()); ++page) {
            window.ShowPage(page);
            QApplication::processEvents();
        }
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenSettingsWindowShowingEveryPage)
    ->Arg(0)
    ->Arg(600)
    ->Arg(1200)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

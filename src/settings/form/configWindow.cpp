#include "settings/form/configWindow.h"

#include "foundation/settings/config.h"
#include "settings/form/settingsConverters.h"

void SetFormValues(TConfig& config, TviewerConfigWindow& window) {
    if (!config.needSetFormValues)
        return;
    window.Fill(config);
    config.needSetFormValues = false;
}

void EditConfig(TConfig& config, TviewerConfigWindow& window) {
    const QString previousLanguage = config.LanguageCode;
    const TviewerSimArrangePermanent previousArrange = config.simArrangePermanent;
    SetFormValues(config, window);
    if (window.RunModal()) {
        window.CopyBack(config);
        ApplyCompanionFileNames(config);
        // The title lists or the title widths may have changed.
        config.CalcOrderTitleCellSpacing();
        config.CalcResourceTitleCellSpacing();
        ApplyLineHeightRule(config);
        config.SaveToFile();
    }
    // The next run shows the stored values: not the abandoned edits, and after "OK" the values
    // as stored, against which it tells what the planner changes then.
    config.needSetFormValues = true;
    if (config.LanguageCode != previousLanguage)
        SetUILanguage(config.LanguageCode, config.Languages, config.TranslateWindows);
    if (config.simArrangePermanent != previousArrange)
        config.arrangePermanentActive =
            config.simArrangePermanent != TviewerSimArrangePermanent::vsapNever;
}

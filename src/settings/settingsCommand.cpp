#include "settings/settingsCommand.h"

#include "foundation/settings/config.h"
#include "foundation/settings/form/settingsPages.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "settings/configPropVisible.h"
#include "settings/konfiguration.h"

void RegisterSettingsCommand(TviewerCommandRegistry& registry,
                             const TviewerSettingsCommandContext& context) {
    // Owned by the main window, so it lives as long as the process shows windows.
    auto* settingsWindow =
        new Tviewer_Konfiguration(SettingsPages(), context.config().TranslateWindows,
                                  context.propertySettings(), context.window);
    settingsWindow->SetButtonAction(
        QStringLiteral("ButtonEditPropConfig"), [context, settingsWindow] {
            EditConfigProperties(context.propertySettings(), settingsWindow);
        });
    registry.Register({.id = QStringLiteral("Optionen1"),
                       .caption = TranslateLater("Optionen..."),
                       .run =
                           [context, settingsWindow] {
                               EditConfig(context.config(), *settingsWindow);
                               context.applySettings();
                           },
                       .refresh = TviewerViewRefresh::views});
}

#pragma once
// The settings window over a settings file of its own, with its buttons that act at once
// connected: a test runs it on one page and closes it with "OK" or "Abbrechen".

#include "foundation/properties/propertySettings.h"
#include "foundation/settings/config.h"
#include "settings/form/configWindow.h"
#include "settings/form/settingsPages.h"
#include "settings/konfiguration.h"
#include "settings/settingsActions.h"
#include "support/configFolder.h"
#include "support/scriptedDialogs.h"
#include "support/settings/settingsFormValues.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class SettingsWindowTest : public ::testing::Test {
public:
    // `prepare` gives the settings what the test's pages need before the file is written.
    explicit SettingsWindowTest(const std::function<void(TConfig&)>& prepare = {}) {
        if (prepare)
            prepare(config);
        env.Save(config);
        ConnectSettingsActions(window, [this]() -> TConfig& { return config; });
    }

    // Runs the window on the page of `path`; `act` works on the shown window and ends with
    // "OK" or "Abbrechen".
    void Edit(const char* path, std::function<void()> act) {
        QTimer::singleShot(0, &window, [this, path, act] {
            window.ShowPage(SettingsPageOfPath(path));
            act();
        });
        EditConfig(config, window);
    }
    template <class W = QPushButton> W* Find(const QString& name) {
        auto* widget = window.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // Clicks the button and lets what the click queued happen (lists are built again after a
    // change).
    void Click(const QString& name) {
        if (auto* button = Find(name))
            button->click();
        QApplication::processEvents();
    }
    void Close(bool ok) { Click(ok ? QStringLiteral("ButtonOK") : QStringLiteral("ButtonCancel")); }

    ConfigFolder env;
    TConfig config;
    TviewerConfigProperties propertySettings;
    ScriptedDialogs dialogs;
    Tviewer_Konfiguration window{SettingsPages(), config.TranslateWindows, propertySettings};
};

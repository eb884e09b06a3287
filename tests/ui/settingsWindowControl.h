#pragma once
// The control of one setting in the settings window, on its page brought to the front, as a
// planner reaches it before "OK".

#include "settings/form/settingsPages.h"
#include "settings/konfiguration.h"

#include <QStringView>
#include <QWidget>
#include <gtest/gtest.h>

// The control of the key (its object name) on the page shown; nullptr, a failure, when no page
// binds the key.
template <class Control = QWidget>
Control* ShowSettingControl(Tviewer_Konfiguration& window, QStringView key) {
    const auto pages = SettingsPages();
    for (std::size_t page = 0; page < pages.size(); ++page)
        for (const TviewerSettingBinding& binding : pages[page].bindings)
            if (binding.key == key)
                window.ShowPage(int(page));
    auto* control = window.findChild<Control*>(key.toString());
    EXPECT_NE(control, nullptr) << key.toString().toStdString();
    return control;
}

#pragma once
// A program folder of its own for tests of the settings object: a temporary folder set as the
// program's folder (side files resolve there), a fixed clock for the date defaults, and the
// log's warnings and alerts (what it writes to standard error) in lists of the test. Everything is
// restored when the test ends.

#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "support/consoleCapture.h"
#include "support/fixedClock.h"
#include "support/programFolderScope.h"
#include "support/tempFolder.h"

#include <QByteArray>
#include <QString>
#include <memory>

class ConfigFolder {
public:
    ConfigFolder() : previousMemLog_(viewerLog().MemLogList()) {
        viewerLog().BindMemLogList(&warnings);
    }
    ~ConfigFolder() { viewerLog().BindMemLogList(previousMemLog_); }
    ConfigFolder(const ConfigFolder&) = delete;
    ConfigFolder& operator=(const ConfigFolder&) = delete;

    QString SettingsFile() const { return folder.FilePath(QStringLiteral("vorlix_viewer.ini")); }

    // Saves the settings to the settings file and returns its bytes.
    QByteArray Save(TConfig& config) const {
        config.SaveToFileAs(SettingsFile());
        return folder.ReadFile(QStringLiteral("vorlix_viewer.ini"));
    }

    // A new settings object loaded from a settings file of these bytes.
    std::unique_ptr<TConfig> Load(const QByteArray& bytes) const {
        folder.WriteFile(QStringLiteral("vorlix_viewer.ini"), bytes);
        auto config = std::make_unique<TConfig>();
        config->LoadFromFile(SettingsFile());
        return config;
    }

    const FixedClock clock{45427.4375}; // 2024-05-15 10:30
    TempFolder folder;
    TviewerMemLogList warnings;
    ConsoleCapture alerts;

private:
    ProgramFolderScope programFolder_{folder.Path()};
    TviewerMemLogList* previousMemLog_;
};

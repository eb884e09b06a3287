#pragma once
// What every NAV row reader works with: the data set it fills, the settings that steer it, the
// key scheme of the company being read and that company's index.

#include "erp/nav/navKeys.h"
#include "foundation/text/formatSettings.h"

class TConfig;
class TviewerData;

// The number settings every NAV reader is handed.
TFormatSettings NavNumberSettings();

struct TNavReadContext {
    TviewerData& data;
    const TConfig& config;
    TNavKeyScheme keys;
    int companyIndex = 0;
    // How texts of numbers and time stamps read: "." decimal, "," thousands, ":" time
    // separator, time stamps "yyyymmddhhnnss".
    TFormatSettings numberSettings = NavNumberSettings();
};

// Logs an import warning: the message id translated, its "%s" filled with the values.
void LogNavImportWarning(const char* messageId, const QStringList& values);
// Logs a step of the import as information.
void LogNavStep(const char* messageId, const QStringList& values = {});

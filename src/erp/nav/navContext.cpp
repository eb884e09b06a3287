/*
 * Provides the import's log helpers and the number format handed to its row readers.
 */
#include "erp/nav/navContext.h"

#include "data/base/dataGeneric.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

void LogNavImportWarning(const char* messageId, const QStringList& values) {
    viewerLog().AddMessageWarnOf(messageId, values, TviewerLogComponent::vlcImport);
}

void LogNavStep(const char* messageId, const QStringList& values) {
    viewerLog().AddMessageInfo(FormatPlaceholders(Translate(QString::fromUtf8(messageId)), values));
}

TFormatSettings NavNumberSettings() {
    // Set explicitly, so that reading NAV texts does not depend on regional settings: "1,234.5"
    // has a thousands comma and a decimal point.
    TFormatSettings settings;
    settings.DecimalSeparator = u'.';
    settings.ThousandSeparator = u',';
    settings.TimeSeparator = u':';
    settings.LongDateFormat = QStringLiteral("yyyymmddhhnnss");
    return settings;
}

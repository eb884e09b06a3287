/*
 * Holds the untemplated helpers of the column mapping: the length warning and the rule for names
 * that become user-defined properties.
 */
#include "exchange/import/records/namedColumns.h"

#include "data/base/dataGeneric.h"
#include "foundation/log/log.h"
#include "foundation/settings/configSections.h"
#include "foundation/text/translate.h"

void WarnRecordLengthMismatch(const char* entityWord) {
    WarnRecordLengthMismatch(Translate(QString::fromUtf8(entityWord)));
}

void WarnRecordLengthMismatch(const QString& source) {
    viewerLog().AddMessageWarnOf(
        TranslateLater(
            "%s: Zeilenlänge stimmt nicht mit Überschrift-Zeile überein, wird übergangen."),
        {source}, TviewerLogComponent::vlcImport);
}

bool IsUserPropertyColumn(const QString& name, const TviewerImportSettings& settings) {
    // The comparison is exact: with the setting on, a column "Id" would become a property.
    return settings.Std30ProcessUnknownHeadlines && !name.isEmpty() && name != u"ID";
}

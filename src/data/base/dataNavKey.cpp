/*
 * Turns the parts of an ERP key into the filter text by which NAV opens a record. JobTableOf is
 * the single source for table number, key kind and fixed template, so the three public lookups on
 * a job record cannot disagree. NavStructureLineFilter runs the whole path: split the key, check
 * its kind, then fill the template with the number. A key that fails the check ends in
 * NoNavRecordFilter, which logs it.
 */
#include "data/base/dataNavKey.h"

#include "data/base/dataGeneric.h"
#include "data/dataServices.h"
#include "data/erpCallSettings.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

QString NavKeyTemplate(int navTable, bool useWebService, const QString& fixedText,
                       const TviewerNavCallSettings& nav) {
    QString pattern;
    if (useWebService && nav.webService)
        pattern = ERPClient().GetNavPrimaryKeyFilter(navTable, -1, nav.service);
    return pattern.isEmpty() ? fixedText : pattern;
}

QStringList SplitNavKey(const QString& key, const QString& separator) {
    return SplitToArray(key, separator);
}

QStringList NavRecordKeyParts(const TviewerDataERPObject& record, qsizetype fieldCount,
                              const QString& separator) {
    QStringList parts = SplitNavKey(record.originalID, separator);
    // Both tests are needed: the count alone would drop any surplus part, and the index alone
    // could drop a real last field that happens to equal it. With fieldCount 1 and mandantIdx 3,
    // the parts "4711", "3" become "4711", while "4711", "5" stay as they are.
    if (parts.size() == fieldCount + 1 && parts.last() == QString::number(record.mandantIdx))
        parts.removeLast();
    return parts;
}

namespace {

struct TNavJobTable {
    int table;
    // Both pointers refer to string literals, which live as long as the program, so the struct can
    // be returned by value.
    const char16_t* keyKind;
    const char16_t* fixedFilter;
};

TNavJobTable JobTableOf(TNavJobRecord record) {
    switch (record) {
    case TNavJobRecord::njrJob:
        return {167, u"J", u"Nr.=CONST(%s)"};
    case TNavJobRecord::njrStructureHead:
        return {5130115, u"JSH", u"Nr.=CONST(%s)"};
    case TNavJobRecord::njrStructureLine:
        // Leaves the switch for the return below it, so that every path returns a table.
        break;
    }
    return {5130116, u"JSL", u"Lfd. Nr.=CONST(%s)"};
}

} // namespace

QString NavJobKeyKind(TNavJobRecord record) {
    return QString::fromUtf16(JobTableOf(record).keyKind);
}

int NavJobTable(TNavJobRecord record) {
    return JobTableOf(record).table;
}

QString NavJobRecordFilter(TNavJobRecord record, const QString& number, bool useWebService,
                           const TviewerNavCallSettings& nav) {
    const TNavJobTable table = JobTableOf(record);
    return FormatPlaceholders(
        NavKeyTemplate(table.table, useWebService, QString::fromUtf16(table.fixedFilter), nav),
        {number});
}

QString NavStructureLineFilter(const QString& key, const TviewerNavCallSettings& nav) {
    const QStringList parts = SplitNavKey(key, nav.keySeparator);
    // The size is tested first because parts[0] and parts[1] are read without a further check.
    // Parts after the second are ignored: "JSL", "88", "3" gives "Lfd. Nr.=CONST(88)".
    if (parts.size() < 2 || parts[0] != NavJobKeyKind(TNavJobRecord::njrStructureLine))
        return NoNavRecordFilter(key);
    return NavJobRecordFilter(TNavJobRecord::njrStructureLine, parts[1], false, nav);
}

QString NoNavRecordFilter(const QString& key) {
    viewerLog().AddMessageWarnOf(
        TranslateLater("Der Schlüssel \"%s\" hat nicht die Teile eines NAV-Datensatzes; der "
                       "Datensatz kann nicht bestimmt werden."),
        {key}, TviewerLogComponent::vlcRemain);
    return QString();
}

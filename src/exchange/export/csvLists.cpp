/*
 * Turns purchases and customer-order lines into ";"-separated text lists for a spreadsheet. Each
 * export function collects a head line and its data lines in memory and saves them in one go at
 * the end, so nothing touches the file while lines are still being built. Both supply lists take
 * the purchase columns from the same pair of title and field helpers, and the longer list puts its
 * customer columns in front. Titles and fields are matched by position alone. No state is kept
 * between calls.
 */
#include "exchange/export/csvLists.h"

#include "data/base/dataColumnFormat.h"
#include "data/base/dataNavKey.h"
#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/propertyText.h"
#include "foundation/settings/configSections.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <QStringList>
#include <cmath>
#include <initializer_list>

namespace {

const QChar csvSeparator = u';';

// The titles are joined without CsvField, so a translation must not contain the separator.
QStringList TranslatedTitles(std::initializer_list<const char*> titles) {
    QStringList translated;
    for (const char* title : titles)
        translated.append(Translate(QString::fromUtf8(title)));
    return translated;
}

// A name the way the lists have always written it: without ";", and in quotes.
QString QuotedName(QString name) {
    // The separator goes first, then CsvField doubles the quotes: Rohr; "lang" becomes "Rohr
    // ""lang""". The parameter is a copy, so the caller's name stays unchanged.
    return CsvField(name.remove(csvSeparator), true);
}

QString CsvNumber(double value) {
    return FloatToGeneralText(value, FormatSettings().DecimalSeparator);
}

QString CsvDays(double days, const TviewerDrawingSettings& settings) {
    return FixedText(days, settings.DecimalPlacesDuration, FormatSettings());
}

// The short date; empty for a date never set.
QString CsvDate(TDateTime value) {
    return PropertyTimeText(TviewerExportTimeMode::vetmDateOnly, value);
}

// Eleven titles in the order of PurchaseFields; a column added or moved here must change there
// too.
QStringList PurchaseTitles() {
    return TranslatedTitles({"Beschaffungsstatus", "Bestellnr.", "Lieferantennr.",
                             "Lieferantenname", "Artikelnr.", "Artikel", "Artikel-Suchwort",
                             "Menge", "Liefertermin", "Wiederbeschaffungszeit (Tage)",
                             "Disponent"});
}

QStringList PurchaseFields(const TviewerDataBestellung& purchase) {
    QStringList fields{QString::number(purchase.Beschaffungsstatus), CsvField(purchase.Nummer),
                       CsvField(purchase.Lieferantennr), QuotedName(purchase.Lieferantenname)};
    if (const TviewerDataArtikel* item = purchase.Artikel) {
        // A copy, because remove() works in place and the item is const.
        QString itemName = item->name;
        fields << CsvField(item->Nummer) << CsvField(itemName.remove(csvSeparator))
               << CsvField(item->kurzname);
    } else {
        // Three empty fields stand in for number, name and search word, so that the quantity and
        // what follows keep their columns.
        fields << QString() << QString() << QString();
    }
    fields << CsvNumber(purchase.offeneMenge) << CsvDate(purchase.resultEndTime)
           << CsvNumber(purchase.Dauer) << CsvField(purchase.Disponent);
    return fields;
}

QStringList CustomerOrderFields(const TviewerDataKundenAuftrag& line,
                                const TviewerDrawingSettings& settings) {
    // Six fields, in the order of customerTitles below. The last is the current delay in days: an
    // end at 45002.5 against a compare date of 45000 gives 2.5, and an earlier end gives a
    // negative number.
    return {CsvField(line.Nummer, true),
            line.Kunde ? QuotedName(line.Kunde->name) : QString(),
            CsvNumber(line.menge),
            CsvDate(line.Vergleichstermin),
            CsvDays(line.delayByCriticalSupply, settings),
            CsvDays(line.actualStopTime - line.Vergleichstermin, settings)};
}

void SaveSupplyList(const QString& fileName, const QStringList& lines) {
    // The final true asks for the byte-order mark, in spite of the class's name.
    TStringListNoBOM(lines).SaveToFile(fileName, TTextEncoding::UTF8, true);
}

} // namespace

QString CsvField(const QString& text, bool alwaysQuoted) {
    const bool needsQuotes = text.contains(csvSeparator) || text.contains(u'"') ||
                             text.contains(u'\r') || text.contains(u'\n');
    if (!needsQuotes && !alwaysQuoted)
        return text;
    // Inner quotes are doubled before the outer ones are added, else the outer ones would be
    // doubled as well: 3" Rohr becomes "3"" Rohr". Empty text with alwaysQuoted becomes a bare
    // pair of quotes.
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void ExportSupplyListToCSV(const QString& aFilename,
                           const QList<TviewerDataBestellung*>& aSupplyList) {
    // Returns before the file is opened, so an earlier file of that name stays as it was.
    if (aSupplyList.isEmpty())
        return;
    QStringList lines{PurchaseTitles().join(csvSeparator)};
    for (const TviewerDataBestellung* purchase : aSupplyList)
        lines.append(PurchaseFields(*purchase).join(csvSeparator));
    SaveSupplyList(aFilename, lines);
}

void ExportSupplyListToCSV(const QString& aFilename,
                           const QList<TviewerDataCriticalCustomerSupplyElem*>& aSupplyList,
                           const TviewerDrawingSettings& settings) {
    if (aSupplyList.isEmpty())
        return;
    const QStringList customerTitles =
        TranslatedTitles({"Auftragsnr.", "Kundenname", "Menge", "Vergleichstermin",
                          "Verspätung durch Bestellung", "Verspätung aktuell"});
    QStringList lines{(customerTitles + PurchaseTitles()).join(csvSeparator)};
    // One line per pair: a purchase that delays three order lines appears three times.
    for (const TviewerDataCriticalCustomerSupplyElem* pair : aSupplyList)
        lines.append(
            (CustomerOrderFields(*pair->CustomerOrder, settings) + PurchaseFields(*pair->Supply))
                .join(csvSeparator));
    SaveSupplyList(aFilename, lines);
}

void ExportNavCustomerorderCSV(const TviewerData& data, const QString& aFilename) {
    QStringList lines{
        TranslatedTitles({"Typ", "Auftragsnr.", "Zeilennr.", "bisheriger Warenausgang",
                          "berechneter Warenausgang", "Verspätung"})
            .join(csvSeparator)};
    for (const TviewerDataKundenAuftrag* line : *data.Kundenauftraege) {
        const TDateTime former = line->originalShipmentDate;
        // A latest due date of 0 counts as not set, and the actual end takes its place.
        const TDateTime computed =
            line->latestDueDate > 0 ? line->latestDueDate : line->actualStopTime;
        if (former <= 0 || !BeforeMillisecond(former, computed))
            continue;
        // A key of fewer parts leaves the missing ones empty.
        const QStringList keyParts =
            SplitNavKey(line->originalID, data.EntitySettings().navKeySeparator);
        // Both dates lose their time of day before the subtraction, so calendar days are counted:
        // 45000.9 to 45001.1 gives 1, while 45000.1 to 45000.9 gives 0 and the line is still
        // listed.
        const auto delayDays =
            static_cast<qint64>(std::trunc(computed)) - static_cast<qint64>(std::trunc(former));
        lines.append(QStringList{CsvField(keyParts.value(0)), CsvField(keyParts.value(1)),
                                 CsvField(keyParts.value(2)), CsvDate(former), CsvDate(computed),
                                 QString::number(delayDays)}
                         .join(csvSeparator));
    }
    // The head line is there from the start, so more than one entry means that a delayed line was
    // found.
    if (lines.size() > 1)
        TStringListNoBOM(lines).SaveToFile(PathFromExeFolder(aFilename), TTextEncoding::Ansi);
}

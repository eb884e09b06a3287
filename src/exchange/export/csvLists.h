#pragma once
// Lists for a spreadsheet: the supply lists of the supply windows, and the old and computed
// goods-issue dates of NAV customer-order lines. Fields are separated by ";"; numbers and
// dates follow the program's regional format record; a text field is quoted when it must be.
// Each writer raises EFileError when its file cannot be written.

#include <QList>
#include <QString>

struct TviewerDrawingSettings;
class TviewerData;
class TviewerDataBestellung;
class TviewerDataCriticalCustomerSupplyElem;

// The text as one CSV field: in double quotes, with each embedded quote doubled, when it holds
// the separator, a quote or a line break, or when alwaysQuoted; else as it is.
QString CsvField(const QString& text, bool alwaysQuoted = false);

// `ExportSupplyListToCSV`: a head line of translated titles, then one line per purchase;
// UTF-8 with byte-order mark. Nothing is written for an empty list.
void ExportSupplyListToCSV(const QString& aFilename,
                           const QList<TviewerDataBestellung*>& aSupplyList);
// The same for customer-order lines with the purchase that delays each (every pair names
// both): the line's number, customer, quantity, compare date and delays come before the
// purchase's columns.
void ExportSupplyListToCSV(const QString& aFilename,
                           const QList<TviewerDataCriticalCustomerSupplyElem*>& aSupplyList,
                           const TviewerDrawingSettings& settings);

// `ExportNavCustomerorderCSV`: every customer-order line whose former goods-issue date lies
// before the computed one (its latest due date, else its actual end), with the three parts of
// its NAV key, both dates and the delay in whole days; in the code page. No file without such
// a line. A relative file name lies in the program's folder.
void ExportNavCustomerorderCSV(const TviewerData& data, const QString& aFilename);

#pragma once
// The files of the export that give the ERP the planned dates of everything that is not an
// operation: production orders, customer-order lines, material reservations, purchases and
// transfers, each as table lines or as abas batch records.

#include "foundation/configTypes.h"

#include <QString>
#include <QStringList>

class TviewerData;
class TviewerDataKundenAuftrag;
class TviewerFileExport;
struct TFormatSettings;

// The order file: one line (or batch block) per production order that passes its export test,
// with the columns of `columns`; in batch form with the extra work-order blocks of
// TConfig.exportEDPwriteToBA. Sets freeOrderTooLong when a free order text had to be cut.
// Raises EFileError when the file cannot be written.
void ExportAuOut(TviewerData& data, const QString& fileName, bool selectionOnly,
                 bool& freeOrderTooLong, const TFormatSettings& numberSettings,
                 TviewerExportTextFormat textFormat, const TviewerFileExport& columns);

// The records of one customer-order line with the columns of TConfig.exportSales, appended to
// lines; nothing when the line takes no part or has no actual end. Sets the line's actual date.
void ExportToStringList(TviewerDataKundenAuftrag& line, QStringList& lines, bool aSelectionOnly,
                        const TFormatSettings& numberSettings);

// The customer-order file; no file when no line is written. Raises EFileError.
void ExportKdOut(TviewerData& data, const QString& fileName, bool selectionOnly,
                 const TFormatSettings& numberSettings);

// The material file: the time at which every reservation of an operation is needed. Always
// written. Raises EFileError.
void ExportMatOut(const TviewerData& data, const QString& fileName, bool selectionOnly,
                  const TFormatSettings& numberSettings);

// The purchase file: the open purchase proposals, then the purchases of the subcontracted
// operations that may be written back. Raises EFileError.
void ExportPurchases(const TviewerData& data, const QString& fileName, bool selectionOnly);

// The transfer file; no file without transfers to write. A failure to write it is reported
// (log and error box) and not raised, so that the export goes on with its next file.
void ExportTransfers(const TviewerData& data, const QString& fileName, bool selectedOnly);

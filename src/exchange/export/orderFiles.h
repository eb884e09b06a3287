#pragma once
// The files of the export that give the ERP the planned dates of production orders,
// customer-order lines, material reservations and transfers, each as table lines or as abas
// batch records (the context's text form); the purchase file is purchaseFile.h.

#include <QString>

class TviewerDataKundenAuftrag;
class TviewerExportLines;
class TviewerFileExport;
struct TviewerExportContext;

// `ExportAuOut`: one line (or batch block) per production order that passes its export test,
// with the columns given; in batch form then the extra work-order blocks of
// exportEDPwriteToBA. Sets the context's FreeOrderTooLong when a free order text had to be
// cut. Raises EFileError when the file cannot be written.
void ExportAuOut(TviewerExportContext& context, const QString& fileName,
                 const TviewerFileExport& columns);

// `ExportToStringList`: the line or records of one customer-order line with the columns of
// exportSales; nothing when the line takes no part or has no actual end. Sets the line's
// actual date.
void ExportToStringList(TviewerExportContext& context, TviewerDataKundenAuftrag& line,
                        TviewerExportLines& lines);

// `ExportKdOut`: the customer-order file, in batch form grouped by customer-order head; no
// file when no line is written. Raises EFileError.
void ExportKdOut(TviewerExportContext& context, const QString& fileName);

// `ExportMatOut`: the time at which every reservation of an operation is needed, and (unless
// only the selection is exported) the material of the processes without operations. Always
// written. Raises EFileError.
void ExportMatOut(TviewerExportContext& context, const QString& fileName);

// The transfer file; no file without transfers to write. A failure to write it is reported
// (error box and log) and not raised, so that the export goes on with its next file.
void ExportTransfers(TviewerExportContext& context, const QString& fileName);

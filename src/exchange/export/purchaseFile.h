#pragma once
// The purchase file of the export: the planned end of the purchase proposals and of the
// purchases of subcontracted operations for the ERP system, as table lines or as abas batch
// records.

#include "foundation/settings/configTypes.h"

#include <QString>
#include <QStringList>

class TviewerDataBestellung;
class TviewerDataBestellungList;
struct TviewerExportContext;

// Appends the purchase's lines in the text format: a table line "<key>#<end>#<rough planning
// done 1/0>#", or a batch block setting "fix", "tterm" and "yvorlixfrei" of the record with
// the purchase's key.
void AppendPurchaseLines(QStringList& lines, const TviewerDataBestellung& purchase,
                         TviewerExportTextFormat textFormat);
// Appends the lines of every proposal (no firm purchase); with selectionOnly only of those
// that are selected for export themselves or through a linked process.
void AppendProposalLines(QStringList& lines, const TviewerDataBestellungList& purchases,
                         bool selectionOnly, TviewerExportTextFormat textFormat);

// The purchase file: the open purchase proposals, then every purchase of the subcontracted
// operations that may be written back. Raises EFileError.
void ExportPurchases(TviewerExportContext& context, const QString& fileName);

#pragma once
// The purchase file of the export: the planned end of the purchase proposals and of the
// purchases of subcontracted operations for the ERP system, as table lines or as abas batch
// records.

#include <QString>

struct TviewerExportContext;

// The purchase file: the open purchase proposals, then every purchase of the subcontracted
// operations that may be written back. Raises EFileError.
void ExportPurchases(TviewerExportContext& context, const QString& fileName);

#pragma once
// What the exchange-file set fixes for each query kind: the setting that holds the base name of
// its file, a fixed suffix of that name, and whether the file begins with a head line of column
// names.

#include "foundation/erp/importQuery.h"

#include <QString>

class TConfig;

// The base name of the kind's exchange file: the current value of its file setting, with the
// kind's fixed suffix appended where it has one ("ZPDATEN" + ".VLX").
QString ImportFileBaseName(const TConfig& config, TviewerImportQuery kind);

// Whether the kind's exchange file of interface version AP begins with a head line.
bool ImportFileHasHeadline(TviewerImportQuery kind);

// The current-data variants, whose files carry ".AKTUELL" in place of the data time stamp.
bool IsAktuellQuery(TviewerImportQuery kind);

// The feedback variants, whose file names end in ".RM".
bool IsFeedbackQuery(TviewerImportQuery kind);

// The kinds a plan cannot do without: its operations (or order production list), orders and
// machines, in their plain and feedback variants.
bool IsPlanCoreQuery(TviewerImportQuery kind);

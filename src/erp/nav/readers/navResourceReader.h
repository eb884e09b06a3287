#pragma once
// The readers of NAV resource rows: machine centres and job resources by their columns, and the
// optional named columns every resource row may carry (work centres too).

#include "erp/nav/navContext.h"

class TNavRow;
class TviewerDataRessource;

// Fills a machine centre ("1" S F0 C, upper resource the work centre "0" S F3 C) or with
// isJobResource a job resource ("R" S F0 C, upper resource "RG" S F3 C), then the named columns
// from column 11.
void ReadInfosFromNavQuery(TNavReadContext& context, const TNavRow& row,
                           TviewerDataRessource& resource, bool firstRead, bool isJobResource);

// Reads the named columns from startColumn on into the resource; unknown names become user-defined
// properties (declared with firstRead).
void ReadCustomizedInfosFromNavQuery(TNavReadContext& context, const TNavRow& row,
                                     TviewerDataRessource& resource, int startColumn,
                                     bool firstRead);

// The key of the hood list a resource number belongs to: the number without its first two
// characters, cut before the first "-"; empty when it has no "-".
QString NavHoodListKey(const QString& number);

// A count of units: rounded, halves to the even neighbour.
int NavUnits(double value);

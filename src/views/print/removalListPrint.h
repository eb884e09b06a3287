#pragma once
// The printed overview of the order links that order chaining proposes to remove: a title, the
// time of the print, a black head row and one row per proposal, on landscape pages with the
// head repeated under a page line. Laid out as data (printLayout.h) and printed as one job.

#include "views/print/printLayout.h"

class QPrinter;
class TviewerDataEntfAuftragList;

// The pages of the list; now is the time the print shows, quantityDecimals the decimals of
// its quantities (trailing zeros removed).
QList<TviewerPrintPage> LayoutRemovalList(const TviewerDataEntfAuftragList& list, TDateTime now,
                                          int quantityDecimals, const TviewerPageGeometry& geometry,
                                          const TviewerTextMeasure& measure);

// Prints the list onto the printer in landscape, its quantities with quantityDecimals decimals (the
// settings' DecimalPlacesGeneric). Raises EInvalidOperation when the printer cannot be started.
void PrintList(const TviewerDataEntfAuftragList& list, int quantityDecimals, QPrinter& printer);

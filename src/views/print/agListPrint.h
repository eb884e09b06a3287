#pragma once
// Printing lists of operations (allocation lists of resources, operations of orders) on a
// printer: the rows' texts read from the operations through the profile's columns, the pages
// laid out (printLayout.h) and painted onto the printer as one print job per list.

#include "data/dataServices.h"
#include "views/print/printLayout.h"

class QPrinter;
class TviewerDataAG;

// One row per operation in list order. Time columns use their own date-time format, other
// columns the text of the operation, its order or its main resource with runs of blanks
// collapsed, numbers with "," and short dates as "dd.mm.yy". A row's group (for separator
// lines) is its order in an order list, else its main resource.
QList<TviewerPrintRow> AGListRows(const TviewerPrintMBL& profile,
                                  const QList<TviewerDataAG*>& AGList, bool isOrderList);

// The pages onto the printer, one print job titled "vorlix viewer" in the profile's
// orientation. Raises EInvalidOperation when the printer cannot be started.
void PrintPagesOn(QPrinter& printer, const TviewerPrintMBL& profile,
                  const std::function<QList<TviewerPrintPage>(const TviewerPageGeometry&,
                                                              const TviewerTextMeasure&)>& layout);

// The allocation-list print of the data model onto one printer the planner chose.
class TviewerAGListPrinter : public TviewerPrintAGListService {
public:
    explicit TviewerAGListPrinter(QPrinter& printer) : printer_(printer) {}

    void PrintAGList(const TviewerPrintMBL& useMBLconfig, const QList<TviewerDataAG*>& AGList,
                     const QString& titleString, int range, TviewerRangeType rangeType,
                     int greyDays, bool printAllRes, TviewerPrintSepRes sepResType,
                     bool isOrderList) override;

private:
    QPrinter& printer_;
};

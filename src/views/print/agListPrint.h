#pragma once
// Printing lists of operations (allocation lists of resources, operations of orders) on a
// printer: the rows' texts read from the operations through the profile's columns, the pages
// laid out (printLayout.h) and painted onto the printer as one print job per list.

#include "data/dataServices.h"
#include "views/print/printLayout.h"

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
struct TConfigValues;
class TviewerDataAG;

// One row per operation in list order. Time columns use their own date-time format, other
// columns the text of the operation, its order or its main resource with runs of blanks
// collapsed, numbers with "," and the decimals of the settings and short dates as "dd.mm.yy".
// A row's group (for separator lines) is its order in an order list, else its main resource.
QList<TviewerPrintRow> AGListRows(const TviewerPrintMBL& profile,
                                  const QList<TviewerDataAG*>& AGList, bool isOrderList,
                                  const TConfigValues& settings);

// The layout of one list on the page of a printer.
using TviewerPageLayout =
    std::function<QList<TviewerPrintPage>(const TviewerPageGeometry&, const TviewerTextMeasure&)>;

// One print job titled "vorlix viewer" on a printer: the lists printed into it follow one
// another, each starting on a new page; the job ends with the document. A job into a PDF file
// so holds every list of a run, not only the last.
class TviewerPrintDocument {
public:
    // Out of line, where the painter it may have to destroy is a complete type.
    explicit TviewerPrintDocument(QPrinter& printer);
    ~TviewerPrintDocument();
    TviewerPrintDocument(const TviewerPrintDocument&) = delete;
    TviewerPrintDocument& operator=(const TviewerPrintDocument&) = delete;

    // Lays out one list on the printer's page in the profile's orientation and paints it.
    // Raises EInvalidOperation when the printer cannot be started.
    void Print(const TviewerPrintMBL& profile, const TviewerPageLayout& layout);

private:
    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
};

// One list as a print job of its own.
void PrintPagesOn(QPrinter& printer, const TviewerPrintMBL& profile,
                  const TviewerPageLayout& layout);

// The allocation-list print of the data model onto one printer the planner chose: the lists
// printed while it lives form one print job, their values written by the settings given.
class TviewerAGListPrinter : public TviewerPrintAGListService {
public:
    TviewerAGListPrinter(QPrinter& printer, const TConfigValues& settings)
        : document_(printer), settings_(settings) {}

    void PrintAGList(const TviewerPrintMBL& useMBLconfig, const QList<TviewerDataAG*>& AGList,
                     const QString& titleString, int range, TviewerRangeType rangeType,
                     int greyDays, bool printAllRes, TviewerPrintSepRes sepResType,
                     bool isOrderList) override;

private:
    TviewerPrintDocument document_;
    const TConfigValues& settings_;
};

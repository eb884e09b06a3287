#include "views/print/agListPrint.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/exceptions.h"
#include "foundation/formatSettings.h"
#include "foundation/helpFunctions.h"
#include "foundation/printMBLconfig.h"
#include "foundation/translate.h"

#include <QPainter>
#include <QPrinter>
#include <optional>

namespace {

// The instant a time column of an operation shows; none for other columns. The end of waiting
// is the operation's start.
std::optional<TDateTime> OperationTime(const TviewerDataAG& operation,
                                       TviewerExportPropertyAG property) {
    switch (property) {
        using enum TviewerExportPropertyAG;
    case vepAGstartTime:
    case vepAGstopWaiting:
        return operation.StartIst;
    case vepAGstopTime:
        return operation.resultEndTime;
    case vepAGstartWaiting:
        return operation.startWait;
    default:
        return std::nullopt;
    }
}

std::optional<TDateTime> OrderTime(const TviewerDataAuftrag& order,
                                   TviewerExportPropertyOrder property) {
    switch (property) {
        using enum TviewerExportPropertyOrder;
    case vepOrderStartTime:
        return order.StartIst;
    case vepOrderStopTime:
        return order.StopIst();
    case vepOrderPlannedStartTime:
        return order.StartSoll();
    case vepOrderPlannedStopTime:
        return order.StopSoll;
    case vepOrderDeliveryDate:
        return order.Liefertermin;
    case vepOrderCompareDate:
        return order.Vergleichstermin;
    default:
        return std::nullopt;
    }
}

// Numbers and dates of the printed lists: "," decimals and the short date "dd.mm.yy".
const TFormatSettings& ListFormat() {
    static const TFormatSettings format = [] {
        TFormatSettings settings = DisplayFormatSettings();
        settings.ShortDateFormat = Translate(QStringLiteral("dd.mm.yy"));
        return settings;
    }();
    return format;
}

QString CellText(const TviewerPrintColumn& column, const TviewerDataAG& operation) {
    const TviewerExportColGeneric& definition = column.Definition();
    const QString& format = column.settings.dateTimeFormat;
    std::optional<TDateTime> time;
    const TviewerDataAdditionalProperty* subject = &operation;
    if (const auto* agColumn = dynamic_cast<const TviewerPrintColumnAG*>(&column)) {
        time = OperationTime(operation, agColumn->columnProperty);
    } else if (const auto* orderColumn = dynamic_cast<const TviewerPrintColumnOrder*>(&column)) {
        subject = operation.Auftrag();
        if (subject)
            time = OrderTime(*operation.Auftrag(), orderColumn->columnProperty);
    } else {
        subject = operation.MainResource();
    }
    if (!subject)
        return QString();
    if (time)
        return FormatDateTimeWeek(format, *time);
    return CollapseBlanks(subject->ExportProperty(definition, ListFormat()));
}

} // namespace

QList<TviewerPrintRow> AGListRows(const TviewerPrintMBL& profile,
                                  const QList<TviewerDataAG*>& AGList, bool isOrderList) {
    QList<TviewerPrintRow> rows;
    rows.reserve(AGList.size());
    for (const TviewerDataAG* operation : AGList) {
        TviewerPrintRow row;
        for (int c = 0; c < profile.Count(); ++c)
            row.cells.append(CellText(profile.Items(c), *operation));
        row.start = operation->StartIst;
        row.group = isOrderList ? static_cast<const void*>(operation->Auftrag())
                                : static_cast<const void*>(operation->MainResource());
        rows.append(row);
    }
    return rows;
}

void PrintPagesOn(QPrinter& printer, const TviewerPrintMBL& profile,
                  const std::function<QList<TviewerPrintPage>(const TviewerPageGeometry&,
                                                              const TviewerTextMeasure&)>& layout) {
    printer.setDocName(QStringLiteral("vorlix viewer"));
    printer.setFullPage(true);
    printer.setPageOrientation(profile.orientation == TPrinterOrientation::poPortrait
                                   ? QPageLayout::Portrait
                                   : QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        throw EInvalidOperation(
            Translate(QStringLiteral("Der Drucker %1 kann nicht angesprochen werden."))
                .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                     : printer.printerName()));
    const TviewerPageGeometry geometry{.pixels = QSize(printer.width(), printer.height()),
                                       .millimetres = QSizeF(printer.widthMM(), printer.heightMM())};
    const TviewerDeviceTextMeasure measure(printer);
    const QList<TviewerPrintPage> pages = layout(geometry, measure);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            printer.newPage();
        PaintPrintPage(pages[p], painter);
    }
    painter.end();
}

void TviewerAGListPrinter::PrintAGList(const TviewerPrintMBL& useMBLconfig,
                                       const QList<TviewerDataAG*>& AGList,
                                       const QString& titleString, int range,
                                       TviewerRangeType rangeType, int greyDays, bool printAllRes,
                                       TviewerPrintSepRes sepResType, bool isOrderList) {
    const QList<TviewerPrintRow> rows = AGListRows(useMBLconfig, AGList, isOrderList);
    const TviewerPrintListArgs args{.titleString = titleString,
                                    .range = range,
                                    .rangeType = rangeType,
                                    .greyDays = greyDays,
                                    .printAllRes = printAllRes,
                                    .sepResType = sepResType};
    PrintPagesOn(printer_, useMBLconfig,
                 [&](const TviewerPageGeometry& geometry, const TviewerTextMeasure& measure) {
                     return LayoutAGList(useMBLconfig, rows, args, geometry, measure, Now());
                 });
}

/*
 * Turns a list of operations into rows of cell texts and paints the pages laid out from them as
 * part of one print job. The rows are complete before the printer is touched; the document then
 * sets the orientation, starts the job or a new page, and only after that hands geometry and text
 * measure to the layout callback, since both depend on the printer's state. The painter is shared
 * by the lists printed through the same document and is ended with it. The printer and the
 * settings are held by reference and must outlive the objects that use them.
 */
#include "views/print/agListPrint.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <optional>

namespace {

// The time columns that the list prints in the print column's own date-time format (the end of
// waiting is the operation's start); every other column prints the entity's column text.
constexpr TviewerExportPropertyAG datedOperationColumns[] = {
    TviewerExportPropertyAG::vepAGstartTime, TviewerExportPropertyAG::vepAGstopTime,
    TviewerExportPropertyAG::vepAGstartWaiting, TviewerExportPropertyAG::vepAGstopWaiting};
constexpr TviewerExportPropertyOrder datedOrderColumns[] = {
    TviewerExportPropertyOrder::vepOrderStartTime,
    TviewerExportPropertyOrder::vepOrderStopTime,
    TviewerExportPropertyOrder::vepOrderPlannedStartTime,
    TviewerExportPropertyOrder::vepOrderPlannedStopTime,
    TviewerExportPropertyOrder::vepOrderDeliveryDate,
    TviewerExportPropertyOrder::vepOrderCompareDate};

// The instant of a dated column, as the entity's column table reads it.
template <class Entity, class Property, std::size_t Count>
std::optional<TDateTime> DatedTime(const Entity& entity, Property property,
                                   const Property (&dated)[Count]) {
    // A column outside the dated list gives no instant, and neither does a dated one whose entity
    // has none; CellText then falls back to the column text.
    return std::ranges::find(dated, property) != std::end(dated) ? entity.ColumnInstant(property)
                                                                 : std::nullopt;
}

// Numbers and dates of the printed lists: "," decimals and the short date "dd.mm.yy".
const TFormatSettings& ListFormat() {
    // Built at the first call and kept from then on, so display settings or a language changed
    // later do not reach the printed lists.
    static const TFormatSettings format = [] {
        TFormatSettings settings = DisplayFormatSettings();
        settings.ShortDateFormat = Translate(QStringLiteral("dd.mm.yy"));
        return settings;
    }();
    return format;
}

// The column's type decides who is asked: the operation itself, its order, or for the remaining
// types its main resource. A missing order or resource leaves the cell empty, but the cell is
// still there, so the later columns keep their places.
QString CellText(const TviewerPrintColumn& column, const TviewerDataAG& operation,
                 const TviewerPropertyFormat& propertyFormat) {
    const TviewerExportColGeneric& definition = column.Definition();
    const QString& format = column.settings.dateTimeFormat;
    std::optional<TDateTime> time;
    const TviewerDataAdditionalProperty* subject = &operation;
    if (const auto* agColumn = dynamic_cast<const TviewerPrintColumnAG*>(&column)) {
        time = DatedTime(operation, agColumn->columnProperty, datedOperationColumns);
    } else if (const auto* orderColumn = dynamic_cast<const TviewerPrintColumnOrder*>(&column)) {
        subject = operation.Auftrag();
        if (subject)
            time = DatedTime(*operation.Auftrag(), orderColumn->columnProperty, datedOrderColumns);
    } else {
        subject = operation.MainResource();
    }
    if (!subject)
        return QString();
    if (time)
        return FormatDateTimeWeek(format, *time);
    return CollapseBlanks(subject->ExportProperty(definition, propertyFormat));
}

} // namespace

QList<TviewerPrintRow> AGListRows(const TviewerPrintMBL& profile,
                                  const QList<TviewerDataAG*>& AGList, bool isOrderList,
                                  const TConfigValues& settings) {
    const TviewerPropertyFormat propertyFormat =
        TviewerPropertyFormat::FromSettings(settings, ListFormat());
    QList<TviewerPrintRow> rows;
    rows.reserve(AGList.size());
    for (const TviewerDataAG* operation : AGList) {
        TviewerPrintRow row;
        // The layout finds a text by the index of its print column, so exactly one cell is added
        // per column, in profile order.
        for (int c = 0; c < profile.Count(); ++c)
            row.cells.append(CellText(profile.Items(c), *operation, propertyFormat));
        row.start = operation->StartIst;
        // The pointer serves as an identity: the layout compares it with the row before and does
        // not follow it.
        row.group = isOrderList ? static_cast<const void*>(operation->Auftrag())
                                : static_cast<const void*>(operation->MainResource());
        rows.append(row);
    }
    return rows;
}

TviewerPrintDocument::TviewerPrintDocument(QPrinter& printer) : printer_(printer) {}

// Ending the painter closes the job, so the printer must still exist here.
TviewerPrintDocument::~TviewerPrintDocument() {
    if (painter_)
        painter_->end();
}

void TviewerPrintDocument::Print(const TviewerPrintMBL& profile, const TviewerPageLayout& layout) {
    // Qt applies an orientation to the page begun next, so it is set before begin or newPage and
    // with no painting in between.
    printer_.setPageOrientation(profile.orientation == TPrinterOrientation::poPortrait
                                    ? QPageLayout::Portrait
                                    : QPageLayout::Landscape);
    // A painter present means that the job is running, and this list only needs a fresh page.
    if (painter_) {
        printer_.newPage();
    } else {
        printer_.setDocName(QStringLiteral("vorlix viewer"));
        // With the full page, origin and size are those of the paper, so the margins of the layout
        // count from the paper's edge.
        printer_.setFullPage(true);
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(&printer_))
            throw EInvalidOperation(
                Translate(QStringLiteral("Der Drucker %1 kann nicht angesprochen werden."))
                    .arg(printer_.printerName().isEmpty() ? printer_.outputFileName()
                                                          : printer_.printerName()));
        // Kept only once begin has succeeded; after a failure painter_ stays null and the next
        // call tries to start the job again.
        painter_ = std::move(painter);
    }
    // Read anew for each list, since the orientation set above may have swapped width and height.
    const TviewerPageGeometry geometry{.pixels = QSize(printer_.width(), printer_.height()),
                                       .millimetres =
                                           QSizeF(printer_.widthMM(), printer_.heightMM())};
    const TviewerDeviceTextMeasure measure(printer_);
    const QList<TviewerPrintPage> pages = layout(geometry, measure);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The first page is already open, by begin or by the newPage above.
        if (p > 0)
            printer_.newPage();
        PaintPrintPage(pages[p], *painter_);
    }
}

void PrintPagesOn(QPrinter& printer, const TviewerPrintMBL& profile,
                  const TviewerPageLayout& layout) {
    // The temporary document dies at the end of this statement, which ends the job.
    TviewerPrintDocument(printer).Print(profile, layout);
}

void TviewerAGListPrinter::PrintAGList(const TviewerPrintMBL& useMBLconfig,
                                       const QList<TviewerDataAG*>& AGList,
                                       const QString& titleString, int range,
                                       TviewerRangeType rangeType, int greyDays, bool printAllRes,
                                       TviewerPrintSepRes sepResType, bool isOrderList) {
    const QList<TviewerPrintRow> rows = AGListRows(useMBLconfig, AGList, isOrderList, settings_);
    const TviewerPrintListArgs args{.titleString = titleString,
                                    .range = range,
                                    .rangeType = rangeType,
                                    .greyDays = greyDays,
                                    .printAllRes = printAllRes,
                                    .sepResType = sepResType};
    // Print calls the layout before it returns, so the locals captured by reference are still
    // alive. Now() is taken once per list, so that its rows are coloured against the same instant.
    document_.Print(useMBLconfig,
                    [&](const TviewerPageGeometry& geometry, const TviewerTextMeasure& measure) {
                        return LayoutAGList(useMBLconfig, rows, args, geometry, measure, Now());
                    });
}

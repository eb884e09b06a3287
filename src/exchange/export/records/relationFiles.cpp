#include "exchange/export/records/relationFiles.h"

#include "data/data.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"

namespace {

// Quantities in the general form: up to 15 significant digits, "." decimals, no grouping.
QString Quantity(double value) {
    return FloatToGeneralText(value);
}

// The order that consumes a covered requirement and the operation consuming it, if any: an
// operation with its order, or a production order without operations on its own. Any other
// consumer gives no order.
struct TConsumer {
    const TviewerDataAuftrag* order = nullptr;
    const TviewerDataProzess* operation = nullptr;
};

TConsumer ConsumerOf(const TviewerDataBedarf& requirement) {
    const TviewerDataProzess* owner = requirement.owner;
    if (!owner)
        return {};
    if (owner->AsOperation())
        return {owner->OrderOfOperation(), owner};
    if (const TviewerDataAuftrag* order = owner->AsProductionOrder();
        order && order->AGs().isEmpty())
        return {order, nullptr};
    return {};
}

void Save(const TStringListNoBOM& lines, const QString& fileName) {
    lines.SaveToFile(fileName, TTextEncoding::Ansi);
}

} // namespace

void ExportAUFTRBEZ(const TviewerData& data, const QString& fileName) {
    TStringListNoBOM lines;
    for (const TviewerDataAuftrag* lower : *data.Auftraege) {
        const auto covered = lower->DecktBedarfList();
        for (qsizetype index = 0; index < covered.size(); ++index) {
            const TConsumer upper = ConsumerOf(*covered[index]);
            if (!upper.order)
                continue;
            lines.append(upper.order->originalID + u'#' + lower->originalID + u'#' +
                         (upper.operation ? upper.operation->originalID : QString()) + u'#' +
                         Quantity(lower->DecktBedarfMenge().value(index)) + u'#');
        }
    }
    Save(lines, fileName);
}

void ExportKDAUFTRBEZ(const TviewerData& data, const QString& fileName) {
    TStringListNoBOM lines;
    for (const TviewerDataKundenAuftrag* line : *data.Kundenauftraege) {
        for (const TviewerDataProzess* supplier : line->SubProcesses()) {
            if (const TviewerDataAuftrag* order = supplier->AsProductionOrder())
                lines.append(line->originalID + u'#' + order->originalID + u'#' +
                             Quantity(line->menge) + u'#' + Quantity(order->offeneMenge) + u'#');
        }
    }
    Save(lines, fileName);
}

void ExportBestellBez(const TviewerData& data, const QString& fileName) {
    TStringListNoBOM lines;
    for (const TviewerDataAuftrag* order : *data.Auftraege) {
        for (const TviewerDataProzess* supplier : order->SubProcesses()) {
            // No closing "#": the ERP side reads the record as it has always been written.
            if (supplier->AsPurchase())
                lines.append(order->originalID + u'#' + supplier->originalID);
        }
    }
    Save(lines, fileName);
}

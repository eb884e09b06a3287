/*
 * Writes three text files from the loaded planning data: the ends of offers, the start and end of
 * current orders, and a diagnostic list of customer-order lines against their supplying orders.
 * The two order files share AddOrderTimes, which opens a record that the caller must close. Each
 * function saves once, after its loop, even when no entry matched.
 */
#include "exchange/export/records/batchResultFiles.h"

#include "data/data.h"
#include "exchange/export/records/recordFile.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/propertyText.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The order's key and the stamps of the instants, each followed by "#".
void AddOrderTimes(TviewerRecordFile& file, const TviewerDataAuftrag& order,
                   std::initializer_list<TDateTime> instants) {
    // The record stays open so that the caller can add fields of its own before EndRecord.
    file.BeginRecord(order.originalID);
    file.AddField(order.originalID);
    for (const TDateTime instant : instants)
        file.AddField(DateTimeToTimestamp(instant));
}

// One diagnostic line: the supplying orders' latest end against the line's delivery date, in
// whole days (the latest end counts as 0 without supplying orders).
QString DiagnosticLine(const TviewerDataKundenAuftrag& line) {
    const QList<TviewerDataAuftrag*> orders = line.CreateSubOrderList(false);
    TDateTime latestEnd = 0;
    QStringList keys;
    for (const TviewerDataAuftrag* order : orders) {
        latestEnd = std::max(latestEnd, order->resultEndTime);
        keys.append(order->originalID);
    }
    // Each instant is cut to its day before subtracting, so the time of day does not count: an end
    // of 45010.25 against a delivery of 45008.75 gives 2, not 1.5. Positive means late, negative
    // early. Without supplying orders the result is the negated delivery day, such as -45008.
    const auto lateDays = static_cast<qint64>(std::trunc(latestEnd)) -
                          static_cast<qint64>(std::trunc(line.Liefertermin));
    return line.originalID + QStringLiteral(" # ") +
           PropertyTimeText(TviewerExportTimeMode::vetmDateOnly, line.Liefertermin) +
           QStringLiteral(" # ") + QString::number(lateDays) + QStringLiteral(" # ") +
           keys.join(QStringLiteral(", "));
}

} // namespace

void ExportAnSim(const TviewerData& data, const QString& fileName) {
    TviewerRecordFile file;
    for (const TviewerDataAuftrag* order : *data.Auftraege) {
        if (!order->isOffer)
            continue;
        AddOrderTimes(file, *order, {order->resultEndTime});
        file.EndRecord();
    }
    file.SaveToFile(PathFromExeFolder(fileName));
}

void ExportAKTUELL(const TviewerData& data, const QString& fileName) {
    TviewerRecordFile file;
    for (const TviewerDataAuftrag* order : *data.Auftraege) {
        if (!order->isAktuell)
            continue;
        // The order of the instants fixes the order of the fields: key, start, end.
        AddOrderTimes(file, *order, {order->StartIst, order->resultEndTime});
        // Two zero fields and an empty one close the record, as the ERP's reader expects.
        for (const char* value : {"0", "0", ""})
            file.AddField(QString::fromLatin1(value));
        file.EndRecord();
    }
    file.SaveToFile(PathFromExeFolder(fileName));
}

QString DebugKdAuftrExport(const TviewerData& data) {
    TviewerRecordFile file;
    file.AddLine(QStringLiteral(
        "Kundenauftrags-Nr. # Liefertermin # Abweichung # Eingehende Fertigungsaufträge"));
    // Takes every customer-order line without a filter, including those without supplying orders,
    // whose last column stays empty.
    for (const TviewerDataKundenAuftrag* line : *data.Kundenauftraege)
        file.AddLine(DiagnosticLine(*line));
    const QString fileName = PathFromExeFolder(QStringLiteral("KDOUT.") + data.dataTimestamp);
    file.SaveToFile(fileName);
    // Reached only once saving has returned, so a raised error yields no name.
    return fileName;
}

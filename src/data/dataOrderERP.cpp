// A production order towards NAV: the record filter by which NAV finds the order, the job
// record it stands for, or one of its component lines.

#include "data/dataGeneric.h"
#include "data/dataNavKey.h"
#include "data/dataOrder.h"

#include <array>

namespace {

// NAV tables of production-order records.
constexpr int navProdOrderLineTable = 5406;
constexpr int navProdOrderComponentTable = 5407;

TNavJobRecord JobRecordOf(TviewerOrderType orderType) {
    switch (orderType) {
    case TviewerOrderType::votJob:
        return TNavJobRecord::njrJob;
    case TviewerOrderType::votJobStructureHead:
        return TNavJobRecord::njrStructureHead;
    case TviewerOrderType::votOrder:
    case TviewerOrderType::votJobStructure:
        break;
    }
    return TNavJobRecord::njrStructureLine;
}

// NAV's name of a production-order status, by its number; empty for any other text.
QString StatusName(const QString& number) {
    static const std::array<QString, 4> names{
        QStringLiteral("Simulated"), QStringLiteral("Planned"), QStringLiteral("Firm Planned"),
        QStringLiteral("Released")};
    bool ok = false;
    const int status = number.toInt(&ok);
    return ok && status >= 0 && status < static_cast<int>(names.size()) ? names[status] : QString();
}

} // namespace

QString TviewerDataAuftrag::GetNavID(bool aUseWebService) const {
    return GetNavID(false, aUseWebService);
}

QString TviewerDataAuftrag::GetNavID(bool aIsComponent, bool aUseWebService) const {
    const QStringList parts = SplitNavKey(originalID);
    if (isProject) {
        // The kind of the job record and its number; the kind must be that of the order type.
        const TNavJobRecord record = JobRecordOf(jobOrderType);
        if (parts.size() != 2 || parts[0] != NavJobKeyKind(record))
            return NoNavRecordFilter(originalID);
        return NavJobRecordFilter(record, parts[1], aUseWebService);
    }
    // Status, order number and line number.
    if (parts.size() != 3)
        return NoNavRecordFilter(originalID);
    if (!aIsComponent)
        return FormatPlaceholders(
            NavKeyTemplate(navProdOrderLineTable, aUseWebService,
                           QStringLiteral("Status=CONST(%s),FA-Nr.=CONST(%s),Zeilennr.=CONST(%s)")),
            {StatusName(parts[0]), parts[1], parts[2]});
    // The component's own line number stays a place ("%s") that the requirement fills.
    return FormatPlaceholders(
        NavKeyTemplate(navProdOrderComponentTable, aUseWebService,
                       QStringLiteral("Status=CONST(%s),FA-Nr.=CONST(%s),FA-Zeilennr.=CONST(%s),"
                                      "Zeilennr.=CONST(%s)")),
        {StatusName(parts[0]), parts[1], parts[2], QStringLiteral("%s")});
}

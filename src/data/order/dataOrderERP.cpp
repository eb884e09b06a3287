// A production order towards the ERP system: the record filter by which NAV finds the order,
// the job record it stands for, or one of its component lines, and showing the order in the
// ERP client.

#include "data/base/dataGeneric.h"
#include "data/base/dataNavKey.h"
#include "data/erpCallSettings.h"
#include "data/order/dataOrder.h"
#include "foundation/dialogService.h"
#include "foundation/text/translate.h"

#include <array>
#include <optional>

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

// A form of the NAV classic client and the key fields it is opened at.
struct TNavClassicForm {
    QString number;
    QStringList keyFields;
};

// The form of a job record by the kind in its key ("J", "JSH", "JSL"); opened at its number.
std::optional<TNavClassicForm> JobForm(const QString& keyKind) {
    if (keyKind == NavJobKeyKind(TNavJobRecord::njrJob))
        return TNavClassicForm{QStringLiteral("88"), {QStringLiteral("1")}};
    if (keyKind == NavJobKeyKind(TNavJobRecord::njrStructureHead))
        return TNavClassicForm{QStringLiteral("5130121"), {QStringLiteral("3")}};
    if (keyKind == NavJobKeyKind(TNavJobRecord::njrStructureLine))
        return TNavClassicForm{QStringLiteral("5130148"), {QStringLiteral("2")}};
    return std::nullopt;
}

// The form of a production order: the configured alternative form, else the form of its
// status; opened at status and order number.
std::optional<TNavClassicForm> OrderForm(const QString& status, const TviewerNavCallSettings& nav) {
    const QStringList keyFields{QStringLiteral("1"), QStringLiteral("2")};
    if (!nav.alternativeOrderForm.isEmpty())
        return TNavClassicForm{nav.alternativeOrderForm, keyFields};
    if (status == u"1")
        return TNavClassicForm{QStringLiteral("99000813"), keyFields};
    if (status == u"2")
        return TNavClassicForm{QStringLiteral("99000829"), keyFields};
    if (status == u"3")
        return TNavClassicForm{QStringLiteral("99000831"), keyFields};
    return std::nullopt;
}

} // namespace

QString TviewerDataAuftrag::GetNavID(bool aUseWebService, const TviewerNavCallSettings& nav) const {
    return GetNavID(false, aUseWebService, nav);
}

QString TviewerDataAuftrag::GetNavID(bool aIsComponent, bool aUseWebService,
                                     const TviewerNavCallSettings& nav) const {
    // A job record's number, or status, order number and line number.
    const QStringList parts = NavRecordKeyParts(*this, isProject ? 2 : 3, nav.keySeparator);
    if (isProject) {
        // The kind of the job record and its number; the kind must be that of the order type.
        const TNavJobRecord record = JobRecordOf(jobOrderType);
        if (parts.size() != 2 || parts[0] != NavJobKeyKind(record))
            return NoNavRecordFilter(originalID);
        return NavJobRecordFilter(record, parts[1], aUseWebService, nav);
    }
    if (parts.size() != 3)
        return NoNavRecordFilter(originalID);
    if (!aIsComponent)
        return FormatPlaceholders(
            NavKeyTemplate(navProdOrderLineTable, aUseWebService,
                           QStringLiteral("Status=CONST(%s),FA-Nr.=CONST(%s),Zeilennr.=CONST(%s)"),
                           nav),
            {StatusName(parts[0]), parts[1], parts[2]});
    // The component's own line number stays a place ("%s") that the requirement fills.
    return FormatPlaceholders(
        NavKeyTemplate(navProdOrderComponentTable, aUseWebService,
                       QStringLiteral("Status=CONST(%s),FA-Nr.=CONST(%s),FA-Zeilennr.=CONST(%s),"
                                      "Zeilennr.=CONST(%s)"),
                       nav),
        {StatusName(parts[0]), parts[1], parts[2], QStringLiteral("%s")});
}

void TviewerDataAuftrag::CallERP(bool editMode, const TviewerERPCallSettings& erp) {
    if (Simulationsprozess) {
        DialogService().MessageDlg(
            Translate(QStringLiteral("Dies ist ein Simulationsauftrag. Das heißt, er wurde nur "
                                     "innerhalb von vorlix erzeugt und existiert so nicht im "
                                     "ERP-System.")),
            TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return;
    }
    if (erp.erp != TviewerERPType::erpNavision) {
        TviewerDataERPObject::CallERP(editMode, erp);
        return;
    }
    if (erp.nav.OpensClientPages()) {
        // An empty filter would open the whole table; GetNavID has said why there is none.
        const QString filter = GetNavID(true, erp.nav);
        if (!filter.isEmpty())
            ERPClient().OpenNavRTCPage(isProject ? NavJobTable(JobRecordOf(jobOrderType))
                                                 : navProdOrderLineTable,
                                       filter, erp.nav.service);
        return;
    }
    // Job records are opened at their number, production orders at status and order number.
    const QStringList parts = SplitNavKey(originalID, erp.nav.keySeparator);
    const std::optional<TNavClassicForm> form = parts.size() < 2 ? std::nullopt
                                                : isProject      ? JobForm(parts[0])
                                                                 : OrderForm(parts[0], erp.nav);
    if (!form) {
        NoNavRecordFilter(originalID);
        return;
    }
    ERPClient().SetNavAlternativeMandant(mandantIdx);
    ERPClient().OpenNavClassicForm(form->number, form->keyFields,
                                   isProject ? QStringList{parts[1]} : parts.mid(0, 2), QString());
}

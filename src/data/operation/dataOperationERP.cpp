// An operation towards the ERP system: whether the file export writes it back, its record key
// in NAV and opening it in the ERP client.

#include "data/base/dataNavKey.h"
#include "data/erpCallSettings.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/dialogService.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <cmath>

namespace {

// The NAV pages of an operation's records: the routing line, its tools, a project line.
constexpr int navRoutingLinePage = 5409;
constexpr int navToolsPage = 5411;
constexpr int navProjectLinePage = 5130116;

// The key parts of a NAV routing line, in key order.
constexpr int navKeyPartCount = 5;

int NavPage(bool isProject, bool showTools) {
    // The project flag is tested first, so a project operation gets the project line page even
    // when its tools are asked for.
    if (isProject)
        return navProjectLinePage;
    return showTools ? navToolsPage : navRoutingLinePage;
}

// The key cut at the key separator into status, production-order number, routing reference
// number, routing number and operation number; parts the key lacks are empty, surplus parts
// are dropped.
QStringList NavKeyParts(const QString& key, const QString& separator) {
    QStringList parts = SplitNavKey(key, separator);
    // Callers index parts 0 to 4 without checking the size, which holds only because of this
    // resize: a key that splits into two parts still gives five entries, the last three empty.
    parts.resize(navKeyPartCount);
    return parts;
}

// The view filter of a classic-client form: "&view=WHERE(Field<n>=1(<value>),...)".
QString NavView(const QStringList& fieldNumbers, const QStringList& values) {
    // Fields and values pair by position: fields 74 and 75 with the values 3 and 1001 give
    // "&view=WHERE(Field74=1(3),Field75=1(1001))". The field list sets the length, so surplus
    // values are ignored and a missing value leaves its brackets empty.
    QStringList conditions;
    for (qsizetype index = 0; index < fieldNumbers.size(); ++index)
        conditions.append(QStringLiteral("Field") + fieldNumbers[index] + QStringLiteral("=1(") +
                          values.value(index) + u')');
    return QStringLiteral("&view=WHERE(") + conditions.join(u',') + u')';
}

void ShowInformation(const QString& messageID) {
    DialogService().MessageDlg(Translate(messageID), TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK,
                               TMsgDlgBtn::mbOK);
}

} // namespace

// The tests run in order of precedence and the first one that decides ends the method: bars that
// nothing overrides, then the user's selection, then manual edits, and last the comparison with
// the imported state.
bool TviewerDataAG::CheckDoFileExport(bool aSelectionOnly, const TConfig& settings) const {
    const bool mayWrite =
        userRights == TviewerUserRights::vurBlockWrite || userRights == TviewerUserRights::vurWrite;
    const bool isDivided = SubAGlist() && !SubAGlist()->IsEmpty();
    if (isDivided || !mayWrite || !allowWriteBack || originalID.isEmpty())
        return false;
    // In a selection export the order's mark decides alone; neither a manual edit nor a shift in
    // time matters, and an operation without an order stays out.
    if (aSelectionOnly) {
        const TviewerDataAuftrag* order = Auftrag();
        return order && order->ExportSelect;
    }
    // Tested before the manual-only setting and the time threshold, so a manual edit passes both.
    if (manualEdit)
        return true;
    if (settings.exportAG->exportManualOnly)
        return false;
    // A changed main resource is reason enough to export, however small the shift in time.
    if (MainResource() != importedResource)
        return true;
    // The setting is in minutes and start times are in days of 1440 minutes, so 36 becomes 0.025.
    // Shifts in either direction count, but one of exactly the minimum does not. With the
    // threshold switched off, the result is true even for an unmoved operation.
    const double minimumDifference = settings.exportMinDiff / 1440.0;
    return !settings.exportUseMinDiff || std::abs(StartIst - importedStartTime) > minimumDifference;
}

QString TviewerDataAG::GetNavID(bool aUseWebService, bool aShowTools,
                                const TviewerNavCallSettings& nav) const {
    const QString filter = NavKeyTemplate(
        NavPage(isProject, aShowTools), aUseWebService,
        isProject ? QStringLiteral("Lfd. Nr.=CONST(%s)")
                  : QStringLiteral("Status=CONST(%s),FA-Nr.=CONST(%s),"
                                   "Arbeitsplanref.-Nr.=CONST(%s),"
                                   "Arbeitsplannr.=CONST(%s),Arbeitsgangnr.=CONST(%s)"),
        nav);
    // A project line is identified by the second key part alone, a routing line by all five in the
    // order of the placeholders.
    const QStringList parts = NavKeyParts(originalID, nav.keySeparator);
    if (isProject)
        return FormatPlaceholders(filter, {parts[1]});
    if (!aShowTools)
        return FormatPlaceholders(filter, parts);
    // When the tools continue from another operation, that operation's number replaces the fifth
    // key part: with part 20 and ToolContinuedFromOpNo 10, the tools are looked up under 10. The
    // first tool's line number follows as the sixth value.
    const TviewerDataAGSeldom& seldom = Seldom();
    const QString toolsFrom =
        seldom.ToolContinuedFromOpNo.isEmpty() ? parts[4] : seldom.ToolContinuedFromOpNo;
    return FormatPlaceholders(
        filter, {parts[0], parts[1], parts[2], parts[3], toolsFrom, seldom.FirstToolLineNo});
}

void TviewerDataAG::CallERP(bool editMode, const TviewerERPCallSettings& erp) {
    CallERP(editMode, false, erp);
}

// Operations that have no single record of their own in the ERP system end with a message before
// any client is addressed. After that the ERP type, and for NAV the kind of client, chooses the
// path.
void TviewerDataAG::CallERP(bool editMode, bool aShowTools, const TviewerERPCallSettings& erp) {
    if (istKuppelAG) {
        ShowInformation(QStringLiteral(
            "Dies ist für einen Kuppel-AG nicht möglich. Benutzen Sie die Funktion "
            "\"Informationen zum Kuppel-AG anzeigen\", um die Einzel-AG zu sehen und für diese "
            "das ERP-System aufzurufen."));
        return;
    }
    if (Simulationsprozess) {
        ShowInformation(QStringLiteral("Dies ist ein Simulationsprozess. Das heißt, er wurde nur "
                                       "innerhalb von vorlix erzeugt und existiert so nicht im "
                                       "ERP-System."));
        return;
    }
    // The base class handles the other ERP systems; the wish to see the tools is not passed on to
    // it.
    if (erp.erp != TviewerERPType::erpNavision) {
        TviewerDataERPObject::CallERP(editMode, erp);
        return;
    }
    if (erp.nav.OpensClientPages()) {
        ERPClient().OpenNavRTCPage(NavPage(isProject, aShowTools),
                                   GetNavID(true, aShowTools, erp.nav), erp.nav.service);
        return;
    }
    // The classic client takes form and field numbers instead of the page key from GetNavID. The
    // field numbers in the calls below are listed in key-part order, because they are matched to
    // the parts by position; the routing form's view uses only the first three.
    const QStringList parts = NavKeyParts(originalID, erp.nav.keySeparator);
    ERPClient().SetNavAlternativeMandant(mandantIdx);
    if (isProject)
        ERPClient().OpenNavClassicForm(QStringLiteral("5130148"), {QStringLiteral("2")}, {parts[1]},
                                       QString());
    else if (aShowTools)
        ERPClient().OpenNavClassicForm(
            QStringLiteral("99000844"), {}, {},
            NavView({QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("24"),
                     QStringLiteral("1"), QStringLiteral("21")},
                    parts));
    else
        ERPClient().OpenNavClassicForm(
            QStringLiteral("99000817"),
            {QStringLiteral("74"), QStringLiteral("75"), QStringLiteral("3"), QStringLiteral("1"),
             QStringLiteral("4")},
            parts,
            NavView({QStringLiteral("74"), QStringLiteral("75"), QStringLiteral("3")}, parts));
}

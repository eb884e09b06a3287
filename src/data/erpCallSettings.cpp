/*
 * Copies what the ERP calls need out of the settings into nested value structs. The outermost
 * conversion combines settings and plan: the ERP type and the abas client call depend on both,
 * while the NAV part, with its web service login inside, comes from the settings alone. The fields
 * are filled by designated initializers, which have to follow the order of declaration in the
 * header.
 */
#include "data/erpCallSettings.h"

#include "foundation/settings/config.h"

namespace {

// A form number counts only while its switch is on.
QString FormIfUsed(bool used, const QString& formNo) {
    // A number left in the settings while its switch is off becomes empty, which stands for the
    // built-in form.
    return used ? formNo : QString();
}

} // namespace

TviewerNavWebServiceAccess TviewerNavWebServiceAccess::FromSettings(const TConfigValues& settings) {
    // The configured service name replaces the default "Bookmark" even when it is empty.
    return {.wsdlLocation = settings.navisionWSDLlocation,
            .serviceName = settings.navisionWebServiceName,
            .user = settings.navisionHTTPuser,
            .password = settings.navisionHTTPpassword};
}

TviewerNavCallSettings TviewerNavCallSettings::FromSettings(const TConfigValues& settings) {
    return {.keySeparator = settings.navisionIDsep,
            .webService = settings.navisionUseWS,
            .clientPages = settings.navisionUseRTC,
            .alternativeOrderForm = FormIfUsed(settings.navisionUseAlternativeOrderForm,
                                               settings.navisionAlternativeOrderFormNo),
            .alternativeItemForm = FormIfUsed(settings.navisionUseAlternativeItemForm,
                                              settings.navisionAlternativeItemFormNo),
            .altResForm = settings.navisionShowAltResInNAVno,
            .service = TviewerNavWebServiceAccess::FromSettings(settings)};
}

TviewerERPCallSettings TviewerERPCallSettings::FromSettings(const TConfigValues& settings,
                                                            const TviewerPlanSettings& plan) {
    return {.erp = ActiveERPType(settings, plan),
            .abas = {.client = AbasClientCall(settings, plan),
                     .forceClientProgram = settings.abasForceRungui,
                     .capacityCommand = settings.abasRunguiCapacity,
                     .customerCommand = settings.abasRunguiCustomer,
                     .articleCommand = settings.abasRunguiArticle},
            .nav = TviewerNavCallSettings::FromSettings(settings)};
}

#pragma once
// What the calls into the ERP's clients take from the settings: the ERP the plan is worked
// with, how the abas user interface is called, how the plan's keys name NAV records and which
// NAV client opens them. A command builds it from the session's settings and the loaded plan
// and hands it to the entity it opens (CallERP); the NAV key filters take its NAV part.

#include "foundation/settings/configTypes.h"
#include "foundation/settings/planSettings.h"

#include <QString>

struct TConfigValues;

// The abas user interface as the entities call it.
struct TviewerAbasCallSettings {
    TviewerAbasClientCall client;    // the plan's installation over the settings
    bool forceClientProgram = false; // no DDE request first (abasForceRungui)
    // The commands that open a resource, a customer or an item read in the control-station
    // format (abasRunguiCapacity, abasRunguiCustomer, abasRunguiArticle).
    QString capacityCommand;
    QString customerCommand;
    QString articleCommand;
};

// The NAV web service: where its description is, the codeunit's name and the HTTP login.
struct TviewerNavWebServiceAccess {
    static TviewerNavWebServiceAccess FromSettings(const TConfigValues& settings);

    QString wsdlLocation;                             // navisionWSDLlocation
    QString serviceName = QStringLiteral("Bookmark"); // navisionWebServiceName
    QString user;                                     // navisionHTTPuser
    QString password;                                 // navisionHTTPpassword
};

// How the plan's ERP keys name NAV records and how the NAV clients open them.
struct TviewerNavCallSettings {
    static TviewerNavCallSettings FromSettings(const TConfigValues& settings);

    QString keySeparator;     // between the parts of an ERP key (navisionIDsep)
    bool webService = false;  // NAV's web service gives key templates and pages (navisionUseWS)
    bool clientPages = false; // records open as pages of the NAV client (navisionUseRTC)
    // The classic forms configured in place of the built-in ones; empty: the built-in form.
    QString alternativeOrderForm;
    QString alternativeItemForm;
    QString altResForm; // the form that shows a routing line's alternatives
    TviewerNavWebServiceAccess service;

    // Records open as client pages through the web service, else as classic forms.
    bool OpensClientPages() const { return webService && clientPages; }
};

struct TviewerERPCallSettings {
    // The ERP in use counts the plan's abas installation over the settings (ActiveERPType).
    static TviewerERPCallSettings FromSettings(const TConfigValues& settings,
                                               const TviewerPlanSettings& plan);

    TviewerERPType erp = TviewerERPType::erpNone;
    TviewerAbasCallSettings abas;
    TviewerNavCallSettings nav;
};

#include "data/order/dataMaster.h"

#include "data/base/dataNavKey.h"
#include "data/data.h"
#include "data/dataServices.h"
#include "data/erpCallSettings.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataStock.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <functional>

namespace {

// What the ERP calls of customers and items differ in.
struct TMasterERPCall {
    QString abasCommand; // the abas command that opens a record of the kind
    int navTable = 0;    // NAV table of the kind, also the number of its client page
    std::function<QString()> navKeyFilter; // the record's key filter, asked only with NAV
    QString classicForm;                   // form of the NAV classic client
};

// The NAV key filter of a record: the primary-key template of its table from the web service
// when asked for and configured, else the number field; filled with the key value. When the
// service gives no template the number field serves too, so that a failed call never yields an
// empty filter that would open no record or the wrong one.
QString NavKeyFilter(int navTable, bool useWebService, const QString& keyValue,
                     const TviewerNavCallSettings& nav) {
    return FormatPlaceholders(
        NavKeyTemplate(navTable, useWebService, QStringLiteral("Nr.=CONST(%s)"), nav), {keyValue});
}

// Opens a customer or an item: in the abas client by its own command when the data were read in
// the control-station format, in the NAV client (web page or classic form) with NAV, and by the
// base call otherwise.
void CallMasterDataERP(TviewerDataGenericKurzname& entity, bool editMode,
                       const TMasterERPCall& call, const TviewerERPCallSettings& erp) {
    switch (erp.erp) {
    case TviewerERPType::erpAbas:
        if (const TviewerData* data = entity.OwnerData(); data && data->usingLeitstandFormat) {
            QString item = entity.originalID;
            if (editMode)
                item += QLatin1Char(' ') + erp.abas.client.editCommand;
            ERPClient().CallAbasERP(call.abasCommand, item, erp.abas);
            return;
        }
        break;
    case TviewerERPType::erpNavision:
        if (erp.nav.OpensClientPages()) {
            ERPClient().OpenNavRTCPage(call.navTable, call.navKeyFilter(), erp.nav.service);
        } else {
            ERPClient().SetNavAlternativeMandant(entity.mandantIdx);
            ERPClient().OpenNavClassicForm(call.classicForm, {QStringLiteral("1")},
                                           {entity.originalID}, QString());
        }
        return;
    default:
        break;
    }
    entity.TviewerDataERPObject::CallERP(editMode, erp);
}

constexpr int NavCustomerTable = 18;
constexpr int NavItemTable = 27;

// NAV knows a customer by the first part of its key; further parts (such as its company)
// follow the separator.
QString CustomerNavNumber(const QString& key, const QString& separator) {
    return SplitNavKey(key, separator).first();
}

} // namespace

// --- Customers ----------------------------------------------------------------------------

QString TviewerDataKunde::GetNavID(bool aUseWebService, const TviewerNavCallSettings& nav) const {
    return NavKeyFilter(NavCustomerTable, aUseWebService,
                        CustomerNavNumber(originalID, nav.keySeparator), nav);
}

void TviewerDataKunde::CallERP(bool editMode, const TviewerERPCallSettings& erp) {
    CallMasterDataERP(*this, editMode,
                      {erp.abas.customerCommand, NavCustomerTable,
                       [&] { return GetNavID(true, erp.nav); }, QStringLiteral("21")},
                      erp);
}

// --- Items --------------------------------------------------------------------------------

TviewerDataArtikel::TviewerDataArtikel(TviewerDataGenericList* OwnerList)
    : TviewerDataGenericKurzname(OwnerList), Einheit(Translate(QStringLiteral("Stück"))) {}

TviewerDataArtikel::~TviewerDataArtikel() {
    if (Lager && Lager->Artikel == this)
        Lager->Artikel = nullptr;
    if (StueckListe && StueckListe->OberArtikel == this)
        StueckListe->OberArtikel = nullptr;
}

QString TviewerDataArtikel::GetNavID(bool aUseWebSerivce, const TviewerNavCallSettings& nav) const {
    return NavKeyFilter(NavItemTable, aUseWebSerivce, originalID, nav);
}

void TviewerDataArtikel::CallERP(bool editMode, const TviewerERPCallSettings& erp) {
    const QString& alternativeForm = erp.nav.alternativeItemForm;
    CallMasterDataERP(*this, editMode,
                      {erp.abas.articleCommand, NavItemTable,
                       [&] { return GetNavID(true, erp.nav); },
                       alternativeForm.isEmpty() ? QStringLiteral("30") : alternativeForm},
                      erp);
}

void TviewerDataArtikel::CallERP(bool editMode, TviewerAbasItemInfosys abasInfosys,
                                 const TviewerERPCallSettings& erp) {
    if (abasInfosys == TviewerAbasItemInfosys::vaiNone || erp.erp != TviewerERPType::erpAbas) {
        CallERP(editMode, erp);
        return;
    }
    // Both information systems get the item and the start button ("|bstart="): the production
    // list takes the same arguments as the planning chart, since without the item and the start
    // it would only open an empty query screen.
    const QString infosystem = abasInfosys == TviewerAbasItemInfosys::vaiPlanChart
                                   ? QStringLiteral("Infosystem PLANKARTE")
                                   : QStringLiteral("Infosystem PRODLIST");
    ERPClient().CallAbasERP(
        infosystem, QStringLiteral("?kart=") + originalID + QStringLiteral("|bstart="), erp.abas);
}

// --- Master routings ----------------------------------------------------------------------

TviewerDataStammFLelem* TviewerDataStammFL::GetByReihenfolge(int aReihenfolge) const {
    bool exists = false;
    const int index = HalvingSearch(
        Count(),
        [&](int probe) {
            const int probeNumber = (*this)[probe]->Reihenfolge;
            return aReihenfolge < probeNumber ? -1 : (aReihenfolge > probeNumber ? 1 : 0);
        },
        exists);
    return exists ? (*this)[index] : nullptr;
}

// --- Subcontracted operations -------------------------------------------------------------

bool TviewerDataAGLohnfertigung::AllSuppliesConfirmed() const {
    return std::all_of(BestellungList.begin(), BestellungList.end(),
                       [](const TviewerDataBestellung* purchase) { return purchase->IsOrdered(); });
}

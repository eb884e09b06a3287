#pragma once
// Master data that orders refer to: customers, items with their master routing, departments,
// and subcontracted operations, which a supplier does and purchases cover.

#include "data/base/dataGeneric.h"
#include "data/base/dataTypes.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataSetup.h"
#include "foundation/colors.h"

#include <QList>
#include <QString>

class TviewerDataAuftrag;
class TviewerDataBestellung;
class TviewerDataLager;
class TviewerDataStLElem;

class TviewerDataKunde : public TviewerDataGenericKurzname {
public:
    using TviewerDataGenericKurzname::TviewerDataGenericKurzname;

    // Opens the customer in the abas client (control-station data) or in the NAV client.
    void CallERP(bool editMode, const TviewerERPCallSettings& erp) override;
    // The NAV key filter of the customer (table 18), filled with the first part of the key.
    QString GetNavID(bool aUseWebService, const TviewerNavCallSettings& nav) const;

    QString Nummer;
    TColor Farbcode = 0;
    double prioZuschlag = 0;
    QString overwriteOriginalID; // replaces the original ID in exports
};

// A department of resources or items.
class TviewerDataDepartment : public TviewerDataGenericKurzname {
public:
    using TviewerDataGenericKurzname::TviewerDataGenericKurzname;
};

class TviewerDataArticleDepartment : public TviewerDataDepartment {
public:
    using TviewerDataDepartment::TviewerDataDepartment;

    QList<TviewerDataArtikel*> members; // not owned
};

// A named record head of the NAV interface.
class TviewerDataNAVheader : public TviewerDataGenericKurzname {
public:
    using TviewerDataGenericKurzname::TviewerDataGenericKurzname;
};

// One element of an item's master routing.
class TviewerDataStammFLelem {
public:
    explicit TviewerDataStammFLelem(TviewerDataArtikel* aOwner) : owner(aOwner) {}

    TviewerDataArtikel* owner = nullptr;
    int Reihenfolge = 0;
    TviewerFLelemTyp Typ = TviewerFLelemTyp::vftOperation;
    TviewerDataGeneric* vorlixObject = nullptr; // the master operation or item it stands for
    TDateTime t_e = 0;
    TDateTime t_r = 0;
    TDateTime TransportLiegezeit = 0;
    bool SchichtplanTL = true;
    bool TLende = true;
    double Menge = 0;
    double Weitergabemenge = 0;
    TviewerDataAltResList AltResList;
    TviewerDataRessource* Resource = nullptr;
};

// The elements of one master routing in ascending Reihenfolge.
class TviewerDataStammFL : public TviewerOwnedList<TviewerDataStammFLelem> {
public:
    // The element with that sequence number; nullptr when none. O(log n).
    TviewerDataStammFLelem* GetByReihenfolge(int aReihenfolge) const;
};

class TviewerDataArtikel : public TviewerDataGenericKurzname {
public:
    // The unit is "Stück" in the language of the user interface.
    explicit TviewerDataArtikel(TviewerDataGenericList* OwnerList = nullptr);
    // Its stock ledger and bill of materials forget the item.
    ~TviewerDataArtikel() override;

    // Opens the item in the abas client (control-station data) or in the NAV client.
    void CallERP(bool editMode, const TviewerERPCallSettings& erp) override;
    // Shows the item in an abas information system; vaiNone, or an ERP other than abas, opens
    // the item as CallERP(editMode, erp) does.
    void CallERP(bool editMode, TviewerAbasItemInfosys abasInfosys,
                 const TviewerERPCallSettings& erp);
    // The NAV key filter of the item (table 27), filled with the whole key.
    QString GetNavID(bool aUseWebSerivce, const TviewerNavCallSettings& nav) const;

    TColor Farbcode = 0;
    QString Nummer;
    QString Einheit;
    double prioZuschlag = 0;
    double lagerbestand = 0;
    double ausschuss = 0;
    double herstellungskosten = 0;
    QString Beschaffungsart;
    TviewerDataStLElem* StueckListe = nullptr; // not owned
    TviewerDataLager* Lager = nullptr;         // not owned
    TviewerDataStammFL StammFL;
    double originalLagerbestand = -1; // -1: not read
    TviewerItemSupplyType Beschaffungstyp = TviewerItemSupplyType::vstOwn;
    TDateTime Wiederbeschaffungszeit = 0;
    TviewerDataKunde* Kunde = nullptr;
    TviewerDataDepartment* Abteilung = nullptr;
    QList<TviewerDataAuftrag*> Auftraege; // not owned
    bool deleteSupplies = false;
    TviewerBOMtype stuecklistenTyp = TviewerBOMtype::vbtPartList;
    QString StueckListenID;
    QString ArbeitsplanID;
    TviewerOwnedList<TviewerDataFormCombinationAlternative> FormcombinationAltenativeList;
    TviewerDataAltResList FormCombinationAltResList;
    QString PufferKundenauftrag;
};

// An operation done by a supplier and covered by purchases.
class TviewerDataAGLohnfertigung : public TviewerDataAG {
public:
    explicit TviewerDataAGLohnfertigung(TviewerDataGenericList* OwnerList = nullptr)
        : TviewerDataAG(TviewerProcessKind::vpkSubcontractOperation, OwnerList) {}

    // Every covering purchase is confirmed (Beschaffungsstatus 1); true without purchases.
    bool AllSuppliesConfirmed() const;

    QString Lieferantennr;
    QString Lieferantenname;
    QList<TviewerDataBestellung*> BestellungList; // not owned
};

inline TviewerDataAGLohnfertigung* TviewerDataProzess::AsSubcontractOperation() {
    return IsSubcontractOperation() ? static_cast<TviewerDataAGLohnfertigung*>(this) : nullptr;
}
inline const TviewerDataAGLohnfertigung* TviewerDataProzess::AsSubcontractOperation() const {
    return IsSubcontractOperation() ? static_cast<const TviewerDataAGLohnfertigung*>(this)
                                    : nullptr;
}

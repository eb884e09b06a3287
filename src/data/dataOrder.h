#pragma once
// Processes that are not operations, the order-like base of production orders, customer-order
// lines and purchases, production orders themselves, the order lists, and packages of
// operations produced together.

#include "data/dataProcess.h"
#include "data/dataServices.h"
#include "data/dataTypes.h"
#include "foundation/user.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TviewerDataAG;
class TviewerDataArtikel;
class TviewerDataAuftragsStLElem;
class TviewerDataAuftragsstatus;
class TviewerDataBestellung;
class TviewerDataKunde;

class TviewerDataProzessKeinAG : public TviewerDataProzess {
public:
    // Created now (Anlagedatum), without item, dates or chart line.
    explicit TviewerDataProzessKeinAG(TviewerDataGenericList* OwnerList = nullptr);
    // Clears the back reference of the order-chart line that draws the process.
    ~TviewerDataProzessKeinAG() override;

    quint8 Beschaffungsstatus = 0; // purchases: 0 proposal, 1 purchase order
    TDateTime Anlagedatum = 0;
    TviewerDataArtikel* Artikel = nullptr;
    TDateTime Vergleichstermin = 0; // compare date
    TDateTime Wunschtermin = 0;     // desired date
    TviewerChartProcLineLink* ProcLineInOrderChart = nullptr;
};

class TviewerDataAuftragBase : public TviewerDataProzessKeinAG {
public:
    using TviewerDataProzessKeinAG::TviewerDataProzessKeinAG;

    qint32 ArtikelID = 0;
    qint32 KundenID = 0;
    TDateTime Liefertermin = 0; // delivery date
    TDateTime Liefertermin_vorKundenauftrag = 0;
    TviewerDataKunde* Kunde = nullptr;
    double gedeckteMenge = 0;
    QString PrimaerauftragNr;
    QString Disponent;
    TDateTime AnlageTermin = 0;
    bool CallOrder = false;
    QString Projektnr;
    QString Zeilennr;
    int SAPstatus = 0;
    int AnzahlOffeneAG = 0;
    double arbeitsInhalt = 0;
    double prioZuschlag = 0;
    double autoPrioZuschlag = 0;
    bool isAktuell = false;
    QList<TviewerDataProzess*> prodProcList;        // not owned
    QList<TviewerDataBestellung*> CriticalSupplies; // not owned
    bool deliverySetManually = false;
    bool compareSetManually = false;
    TDateTime manuelleFreigabe = 0;
    bool ExportSelect = false;
};

// A production order.
class TviewerDataAuftrag : public TviewerDataAuftragBase {
public:
    using TviewerDataAuftragBase::TviewerDataAuftragBase;
    // Its own bill of materials forgets the order.
    ~TviewerDataAuftrag() override;

    // An order leaves the plan: its operations and its item forget it, then its requirement
    // links go.
    void UnlinkFromPlan() override;

    // The NAV record filter of the order (dataOrderERP.cpp): a job process by its job table,
    // any other order as production-order line or, with aIsComponent, as the filter of one of
    // its component lines, whose last place ("%s") the component's line number fills. Empty
    // for a key without the parts of such a record (with a warning).
    QString GetNavID(bool aUseWebService) const;
    QString GetNavID(bool aIsComponent, bool aUseWebService) const;

    TviewerChartProcLineLink* OrderInOrderChart() const { return ProcLineInOrderChart; }
    void SetOrderInOrderChart(TviewerChartProcLineLink* line) { ProcLineInOrderChart = line; }

    QString originalAS;
    QString originalRes;
    bool primaryVisited = false;
    bool deleteOrder = false;
    int deleteUpperOrder = 0;
    double ResourceOrderPrioAGs = 0;
    TviewerDataAG* firstAG = nullptr;
    QList<TviewerDataProzess*> jobSubProcs;
    QStringList byProductOrderOrigIDList;
    QList<TviewerDataAG*> AGs; // the operations belong to the data set's operation list
    bool complexAGsquence = false;
    bool isPrimaryOrder = false;
    TDateTime FruehesterTermin = 0;
    TDateTime OrigStartIst = 0;
    TDateTime OrigStopIst = 0;
    TDateTime StartIstNachEinlesen = 0;
    QString Losbezeichnung;
    bool istBA = false;
    bool istNAVsim = false;
    TDateTime Bereitstellungszeit = 0;
    QString kundenAuftragID;
    double Ausschussmenge = 0;
    double arbeitsInhaltMitTL = 0;
    QList<TviewerDataAuftrag*> primaryOrders;
    bool primariesInTime = true;
    bool dynamicOverlap = false;
    TviewerDataAuftragsstatus* Status = nullptr;
    bool hasCustomerOrder = false;
    QList<TviewerDataAuftrag*> Kuppelprodukte;
    bool istRuestauftrag = false;
    double Uebergabemenge = -1; // -1: none
    bool hatAlternativeFL = false;
    TviewerDataRequirementOnStockStatus BedarfAllerAGausLager =
        TviewerDataRequirementOnStockStatus::vmsOnStock;
    QString origPAUF_ID;
    TviewerDataAuftragsStLElem* Stueckliste = nullptr; // not owned
    QString chargenID;
    bool manualEdit = false;
    bool fixiert = false;
    int countFix = 0;
    int countFixedAG = 0;
    int countFixUpper = 0;
    bool PrintSelect = false;
    bool istAngestempelt = false;
    bool hatAGhaltepunkt = false;
    bool ignoreShifts = false;
    TviewerEarliestExeReason fruehesterStartGrund = TviewerEarliestExeReason::veeNone;
    TDateTime fruehesterStartErg = 0;
    TDateTime fruehesterStartSync = 0;
    TDateTime fruehesterStartManuellOber = 0;
    TDateTime freigabeErsterAG = 0;
    bool hasWPignoreOrderSync = false;
    bool addedByVorlix = false;
    bool DeleteByData = false;
    bool IgnoreBlocksByData = false;
    TviewerOrderType jobOrderType = TviewerOrderType::votOrder;
    QString jobStructureNo;
    QString jobOriginalID;
    TDateTime jobOriginalStopSoll = 0;
    bool hideOrder = false;
    QString FormCombination;
    bool setupoptStartOrder = false;
    bool softFix = false;
    bool softFixIsSet = false;
    TDateTime Faelligkeitsdatum = 0;
    QString Lagerort;
    QString Variantencode;
    QString Arbeitsplanversion;
    bool reloadRead = false;
    bool isOffer = false;
    bool customerOrdersUnconfirmed = false;
    bool readFromANAGDATEN = false;
    std::unique_ptr<QList<TviewerDataAG*>> bottleneckAGs; // made by the passes that need them
    std::unique_ptr<QList<TviewerDataAG*>> milestoneAGs;
    QList<TviewerDataAG*> firstAGs; // operations without predecessor
    QList<TviewerDataAG*> lastAGs;  // operations without successor
    bool erpFix = true;
    TviewerUserRights userRights = TviewerUserRights::vurWrite;
};

// Order-like processes with user-defined properties.
class TviewerDataAuftragBaseList : public TviewerDataAdditionalPropertyList {
public:
    using TviewerDataAdditionalPropertyList::TviewerDataAdditionalPropertyList;
};

class TviewerDataAuftragList
    : public TviewerDataListOf<TviewerDataAuftrag, TviewerDataAuftragBaseList> {
    using Base = TviewerDataListOf<TviewerDataAuftrag, TviewerDataAuftragBaseList>;

public:
    using Base::Base;

    int offerCounter = 0; // offer orders created by the program
};

// A named group of operations produced together.
class TviewerDataPaket : public TviewerDataGenericKurzname {
public:
    using TviewerDataGenericKurzname::TviewerDataGenericKurzname;

    QList<TviewerDataAG*> members; // not owned
};

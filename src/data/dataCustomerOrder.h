#pragma once
// The order-like processes besides production orders: customer-order lines with their heads,
// purchases (purchase orders, proposals and purchases of subcontracted operations), stock
// transfers and the job information processes of the NAV job import, with their lists.

#include "data/dataOrder.h"

#include <QList>
#include <QString>
#include <QStringList>

class TviewerDataKundenauftragKopf;

class TviewerDataKundenAuftrag : public TviewerDataAuftragBase {
public:
    // SAPstatus 1, and one value per user-defined property that the data set's customer-order
    // lines declare: "0" for numbers, durations and Booleans, empty for texts and time stamps.
    explicit TviewerDataKundenAuftrag(TviewerDataGenericList* OwnerList = nullptr);
    // Leaves its head's lines.
    ~TviewerDataKundenAuftrag() override;

    bool deleteOrder = false;
    double Wunschmenge = 0;
    TDateTime Zusagetermin = 0; // promised date
    double Zusagemenge = 0;
    TDateTime AlternativTermin = 0;
    bool simulationsprozessAktiv = false;
    bool confirmed = true;
    TviewerCustomerOrderType orderType = TviewerCustomerOrderType::vcoExternalOrder;
    bool softFixSub = false;
    TDateTime actualStopTime = 0;
    TDateTime latestDueDate = 0;
    TDateTime originalShipmentDate = 0;
    TviewerDataKundenauftragKopf* Kopf = nullptr;
    QString kopfID;
    double delayByCriticalSupply = 0; // days
};

class TviewerDataBestellung : public TviewerDataAuftragBase {
public:
    // The buffer-time values start at the current instant.
    explicit TviewerDataBestellung(TviewerDataGenericList* OwnerList = nullptr);

    QString Lieferantennr;
    QString Lieferantenname;
    double mengeGesamt = 0;
    TDateTime Zusagetermin = 0;
    QString chargenID;
    bool istLohnfertigung = false;
    TviewerDataJobStructureSupplyType jobStructureType =
        TviewerDataJobStructureSupplyType::vjsPurchase;
    QStringList jobOriginalIDList;
    TRealArray jobOriginalStopSollArray;
    bool isCritical = false;
    bool notMovable = false;
    TDateTime purchaseStart = 0;
    TDateTime purchaseStop = 0;
    double purchaseReplenishmentTime = 0;
    quint8 purchaseStatus = 0;
    bool BufferOnly = false;
    bool simSet = false;
};

// A stock transfer between two locations.
class TviewerDataUmlagerung : public TviewerDataProzessKeinAG {
public:
    using TviewerDataProzessKeinAG::TviewerDataProzessKeinAG;

    QString altesLager;
    QString neuesLager;
};

// A job information process of the NAV job import.
class TviewerDataProzessJobInfo : public TviewerDataProzessKeinAG {
public:
    using TviewerDataProzessKeinAG::TviewerDataProzessKeinAG;

    TviewerNavJobInfoType infoType = TviewerNavJobInfoType::vnjInfo;
    TDateTime startPreSim = 0;
    TDateTime stopPreSim = 0;
};

// The head of a customer order, grouping its lines.
class TviewerDataKundenauftragKopf : public TviewerDataGenericKurzname {
public:
    using TviewerDataGenericKurzname::TviewerDataGenericKurzname;
    // The lines lose their head; they remain.
    ~TviewerDataKundenauftragKopf() override;

    QString nummer;
    QList<TviewerDataKundenAuftrag*> Zeilen; // not owned
};

// A purchase that delays a customer-order line.
class TviewerDataCriticalCustomerSupplyElem {
public:
    TviewerDataBestellung* Supply = nullptr;
    TviewerDataKundenAuftrag* CustomerOrder = nullptr;
};

using TviewerDataKundenAuftragList =
    TviewerDataListOf<TviewerDataKundenAuftrag, TviewerDataAuftragBaseList>;

class TviewerDataBestellungList
    : public TviewerDataListOf<TviewerDataBestellung, TviewerDataAuftragBaseList> {
    using Base = TviewerDataListOf<TviewerDataBestellung, TviewerDataAuftragBaseList>;

public:
    using Base::Base;
};

class TviewerDataUmlagerungList : public TviewerDataGenericKurznameListOf<TviewerDataUmlagerung> {
    using Base = TviewerDataGenericKurznameListOf<TviewerDataUmlagerung>;

public:
    using Base::Base;
};

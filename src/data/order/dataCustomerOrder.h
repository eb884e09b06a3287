#pragma once
// The order-like processes besides production orders: customer-order lines with their heads,
// purchases (purchase orders, proposals and purchases of subcontracted operations), stock
// transfers and the job information processes of the NAV job import, with their lists.

#include "data/order/dataOrder.h"

#include <QList>
#include <QString>
#include <QStringList>

class TviewerDataKundenauftragKopf;
struct TviewerSimulationSettings;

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
    // The line's own confirmation, kept while a simulated supply marks it unconfirmed.
    bool confirmedBeforeSim = true;
    TviewerCustomerOrderType orderType = TviewerCustomerOrderType::vcoExternalOrder;
    bool softFixSub = false;
    TDateTime actualStopTime = 0;
    TDateTime latestDueDate = 0;
    TDateTime originalShipmentDate = 0;
    TviewerDataKundenauftragKopf* Kopf = nullptr;
    QString kopfID;
    double delayByCriticalSupply = 0; // days

    // --- Customer-order dates and ERP (dataCustomerOrderDates.cpp) ---

    // The NAV record filter of the sales line (table 37); empty unless the ERP key has the
    // three parts document type, number and line number.
    QString GetNavID(bool aUseWebService, const TviewerNavCallSettings& nav) const;
    // Shows the line in NAV (page or classic form 42); other ERP systems as every entity.
    void CallERP(bool editMode, const TviewerERPCallSettings& erp) override;
    // Soft-fixes (or releases) each nearest production order below the line.
    void SetSoftFixSub(bool aSetState);
    // Stores a user-defined property value by the name after the first "__" (the whole text
    // without one); nothing when the owning list does not declare the name or the line has no
    // value at its index.
    void AddAdditionalProperty(const QString& propertyName, const QString& propertyValue);
    // Delivery date and quantity, open quantity and compare date from the promised or desired
    // date, as settings.simCustomerDatePrefDelivery and simCustomerDatePrefCompare prefer; the
    // dates set by hand stay. A line without any date is reported.
    void SetDates(const TConfigValues& settings);
    // Which production orders among the suppliers take a line's dates.
    enum class TSupplierOrders { All, PrimaryOnly };
    using TviewerDataProzess::SetDatesSubProc;
    // Hands the line's delivery and compare dates to its direct suppliers that are not
    // operations (production orders only when primary, with PrimaryOnly); an earlier date a
    // supplier already has from another consumer and dates set by hand (as settings say) stay;
    // nothing unless settings.simUseCustomerDatesDelivery or simUseCustomerDatesCompare pass the
    // dates on. The flag is a type of its own, so that a date never calls this overload by
    // conversion.
    void SetDatesSubProc(TSupplierOrders setPrimaryOrderOnly,
                         const TviewerSimulationSettings& settings);
    // actualStopTime: the latest actual end of the suppliers (now when there is none and
    // settings.simCustomerOrderSetActStopToday); the line starts and ends there.
    void SetActualDate(const TviewerSimulationSettings& settings);
    // latestDueDate: the latest due date of the supplying production orders and end of the
    // other suppliers; now when that leaves it at 0.
    void SetLatestDueDate();
};

inline TviewerDataKundenAuftrag* TviewerDataProzess::AsCustomerOrderLine() {
    return IsCustomerOrderLine() ? static_cast<TviewerDataKundenAuftrag*>(this) : nullptr;
}
inline const TviewerDataKundenAuftrag* TviewerDataProzess::AsCustomerOrderLine() const {
    return IsCustomerOrderLine() ? static_cast<const TviewerDataKundenAuftrag*>(this) : nullptr;
}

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

    // --- Purchases (dataPurchase.cpp) ---

    // A purchase order; a proposal (Beschaffungsstatus 0) is not firm and moves.
    bool IsFirm() const { return Beschaffungsstatus != 0; }
    // A purchase order whose delivery is confirmed (Beschaffungsstatus 1).
    bool IsOrdered() const { return Beschaffungsstatus == 1; }
    // aBufferTime >= 0: the purchase becomes a movable buffer of that many days from now, its
    // times, duration and status saved (only the first time, so that converting twice keeps
    // the purchase's own values). aBufferTime < 0: the saved values come back. The end counts
    // by the rules of settings.
    void ConvertPurchaseOrderIntoBufferTime(double aBufferTime,
                                            const TviewerSimulationSettings& settings);
    // A proposal moves its end by moveDays, its start follows; a purchase order stays. The
    // sub-processes move either way.
    void MoveByDays(double moveDays, const TConfigValues& settings) override;
    // A proposal moves as every process. A purchase order never moves: it pushes the upper
    // processes that would start before its end or pulls the sub-processes that would end
    // after it; with simPurchaseBlockMove of the move's settings a move is turned back and
    // blocked.
    void Move(const TviewerMoveArgs& args) override;
    // The NAV record filter: a job purchase line (5130116), a purchase-order line (39) or a
    // proposal line (246); empty for a key without the parts of the record.
    QString GetNavID(bool aUseWebservice, const TviewerNavCallSettings& nav) const;
    // Shows the purchase in NAV (page or classic form 5130148, 50 or 291); other ERP systems
    // as every entity.
    void CallERP(bool editMode, const TviewerERPCallSettings& erp) override;
    // The critical-supply analysis: the purchase delays the primary orders above aOrder (above
    // the purchase without one), or the customer-order lines above them or above the purchase,
    // beyond tolerance days (simCriticalSupplyToleranceDays of the pass's settings) when their
    // work starts at aReferenceTime. Each delayed one lists the purchase once in
    // CriticalSupplies; the purchase isCritical.
    void SetCriticalForOrders(TviewerDataAuftrag* aOrder, TDateTime aReferenceTime,
                              double tolerance);
    // Appends the purchase's lines of the purchase file in the export's text format: a table
    // line "<key>#<end>#<rough planning done 1/0>#", or a batch block setting "fix", "tterm"
    // and "yvorlixfrei" of the record with the purchase's key.
    void SetFileExportLine(QStringList& aStrList, TviewerExportTextFormat textFormat) const;
};

inline TviewerDataBestellung* TviewerDataProzess::AsPurchase() {
    return IsPurchase() ? static_cast<TviewerDataBestellung*>(this) : nullptr;
}
inline const TviewerDataBestellung* TviewerDataProzess::AsPurchase() const {
    return IsPurchase() ? static_cast<const TviewerDataBestellung*>(this) : nullptr;
}

// A stock transfer between two locations.
class TviewerDataUmlagerung : public TviewerDataProzessKeinAG {
public:
    explicit TviewerDataUmlagerung(TviewerDataGenericList* OwnerList = nullptr)
        : TviewerDataProzessKeinAG(TviewerProcessKind::vpkStockTransfer, OwnerList) {}

    QString altesLager;
    QString neuesLager;
};

// A job information process of the NAV job import.
class TviewerDataProzessJobInfo : public TviewerDataProzessKeinAG {
public:
    explicit TviewerDataProzessJobInfo(TviewerDataGenericList* OwnerList = nullptr)
        : TviewerDataProzessKeinAG(TviewerProcessKind::vpkJobInfo, OwnerList) {}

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

    // Appends the lines of every proposal (no purchase order); with selectionOnly only of those
    // selected for export themselves or through a linked process. Nothing without such a one.
    void WriteToStringList(QStringList& aStrList, bool selectionOnly,
                           TviewerExportTextFormat textFormat) const;
    // Writes those lines to the file, UTF-8 without byte-order mark; without a line no file is
    // written, so that an older file stays. Raises EFileError when the file cannot be written.
    void SaveToFile(const QString& filename, bool selectedOnly,
                    TviewerExportTextFormat textFormat) const;
};

class TviewerDataUmlagerungList : public TviewerDataGenericKurznameListOf<TviewerDataUmlagerung> {
    using Base = TviewerDataGenericKurznameListOf<TviewerDataUmlagerung>;

public:
    using Base::Base;
};

#pragma once
// Processes that are not operations, the order-like base of production orders, customer-order
// lines and purchases, production orders themselves, the order lists, and packages of
// operations produced together.

#include "data/base/columnValue.h"
#include "data/base/dataTypes.h"
#include "data/base/smallPointerList.h"
#include "data/dataServices.h"
#include "data/process/dataProcess.h"
#include "foundation/user.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

struct TviewerImportSettings;
struct TviewerSimulationSettings;
class TviewerDataAG;
class TviewerDataArtikel;
class TviewerDataAuftragsStLElem;
class TviewerDataAuftragsstatus;
class TviewerDataBestellung;
class TviewerDataKunde;
class TConfig;
class TviewerExportColOrder;
class TviewerFileTextfieldExport;

class TviewerDataProzessKeinAG : public TviewerDataProzess {
public:
    quint8 Beschaffungsstatus = 0; // purchases: 0 proposal, 1 purchase order
    TDateTime Anlagedatum = 0;
    TviewerDataArtikel* Artikel = nullptr;
    TDateTime Vergleichstermin = 0; // compare date
    TDateTime Wunschtermin = 0;     // desired date

    // --- Order columns (dataOrderColumns.cpp) ---

    // The text of an order column as the kind of this process answers it: keys, names,
    // dates, quantities, the item and the covered requirements for every process; delivery
    // date, priorities, customer, workload and the user-defined properties for order-like
    // ones; the production order's and the customer-order line's own columns. Empty for a
    // column the kind does not know and for a column of another catalogue. Times, durations
    // and Booleans in the column's modes, quantities with the property format's decimals.
    QString ExportProperty(const TviewerExportColGeneric& exportSetting,
                           const TviewerPropertyFormat& propertyFormat) const override;
    // The instant a time column shows for this process; nullopt for every other column. The
    // exports write these instants without a text of their own.
    std::optional<TDateTime> ColumnInstant(TviewerExportPropertyOrder property) const;
    // The typed value of a column that shows a plain text, an instant or a flag for this
    // process; nullopt for the columns whose text depends on the column's modes and for those
    // it does not show.
    std::optional<TColumnValue> ColumnValue(TviewerExportPropertyOrder property) const;

protected:
    // Created now (Anlagedatum), without item, dates or chart line.
    TviewerDataProzessKeinAG(TviewerProcessKind kind, TviewerDataGenericList* OwnerList);
};

inline TviewerDataProzessKeinAG* TviewerDataProzess::AsNonOperation() {
    return IsNonOperation() ? static_cast<TviewerDataProzessKeinAG*>(this) : nullptr;
}
inline const TviewerDataProzessKeinAG* TviewerDataProzess::AsNonOperation() const {
    return IsNonOperation() ? static_cast<const TviewerDataProzessKeinAG*>(this) : nullptr;
}

class TviewerDataAuftragBase : public TviewerDataProzessKeinAG {
public:
    using TviewerDataProzessKeinAG::TviewerDataProzessKeinAG;

    TDateTime Liefertermin = 0; // delivery date
    TDateTime Liefertermin_vorKundenauftrag = 0;
    TviewerDataKunde* Kunde = nullptr;
    double gedeckteMenge = 0;
    QString PrimaerauftragNr;
    QString Disponent;
    TDateTime AnlageTermin = 0;
    QString Projektnr;
    QString Zeilennr;
    double arbeitsInhalt = 0;
    double prioZuschlag = 0;
    double autoPrioZuschlag = 0;
    QList<TviewerDataProzess*> prodProcList;        // not owned
    QList<TviewerDataBestellung*> CriticalSupplies; // not owned
    TDateTime manuelleFreigabe = 0;
    qint32 ArtikelID = 0;
    qint32 KundenID = 0;
    int SAPstatus = 0;
    int AnzahlOffeneAG = 0;
    bool CallOrder : 1 = false;
    bool isAktuell : 1 = false;
    bool deliverySetManually : 1 = false;
    bool compareSetManually : 1 = false;
    bool ExportSelect : 1 = false;

    // --- Order columns, priority and stock movements (dataOrderColumns.cpp,
    // dataOrderStock.cpp) ---

    // Writes one column from a text: key (re-sorting the owning list), ID, delivery date, the
    // whole priority surcharge, number, amount, and the customer's or item's names when there
    // is one; a production order also its start, planned start and stop, manualEdit, fixiert
    // (any text but "0" is true), number and batch name; other columns are ignored. Times and
    // numbers are read in the process-wide format; a text that does not convert raises
    // EConvertError and changes nothing.
    void SetProperty(const QString& setValue, const TviewerExportColOrder& setProperty);
    // The order-priority dialog for the manual part of the surcharge; after OK the surcharge
    // is the entered number plus the automatic part. True when that changed the surcharge
    // ("Abbrechen" and an unchanged number change nothing). A text that is no number raises
    // EConvertError.
    bool EditPrio();
    // Adds the process's receipt (production order, purchase) or issue (customer-order line)
    // and a production order's component issues to the stock ledgers of automatic order
    // chaining; movements with a batch also join that batch's stock, the components needed as
    // the settings say. Without item only a warning.
    void ErstelleLagerZuAbgang(const TviewerImportSettings& settings);
};

inline TviewerDataAuftragBase* TviewerDataProzess::AsOrderLike() {
    return IsOrderLike() ? static_cast<TviewerDataAuftragBase*>(this) : nullptr;
}
inline const TviewerDataAuftragBase* TviewerDataProzess::AsOrderLike() const {
    return IsOrderLike() ? static_cast<const TviewerDataAuftragBase*>(this) : nullptr;
}

// A quotation is due this many days after the day it is read, behind every real order.
inline constexpr int QuotationDueDays = 50000;

// The arguments of TviewerDataAuftrag::SetzeFixierung.
struct TviewerSetzeFixierungArgs {
    // The settings by which the sequence, the allocation list and the sub-orders follow (not
    // owned).
    const TConfigValues& settings;
    bool isFix = false; // count the fixation up; otherwise down
    bool aSetManualEditFlag = false;
};

// The fields of a production order that few orders set: job structures, co-products, lot and
// batch, the form combination, and the keys and dates that only the NAV readers bring. An
// order makes them on the first write that changes them (TviewerDataAuftrag::EditOrderSeldom,
// SetOrderSeldom).
struct TviewerDataAuftragSeldom {
    QList<TviewerDataProzess*> jobSubProcs;
    QString jobStructureNo;
    QString jobOriginalID;
    TDateTime jobOriginalStopSoll = 0;
    QStringList byProductOrderOrigIDList;
    QList<TviewerDataAuftrag*> Kuppelprodukte;
    QString Losbezeichnung;
    QString chargenID;
    QString origPAUF_ID;
    QString FormCombination;
    TDateTime Faelligkeitsdatum = 0;
    QString Lagerort;
    QString Variantencode;
    QString Arbeitsplanversion;
    // The earliest start that a manual release above passed down (SetEarliestManualSubOrder).
    TDateTime fruehesterStartManuellOber = 0;
    double ResourceOrderPrioAGs = 0; // the NAV priority the order's operations bring
};

// How often an order is fixed: by itself, through its operations and through the orders above
// it, and how many of its upper orders are marked for deletion. Only orders that the planner,
// a file or a pass fixes or deletes count, so an order makes the record on the first count.
struct TviewerDataAuftragCounts {
    int countFix = 0;
    int countFixedAG = 0;
    int countFixUpper = 0;
    int deleteUpperOrder = 0;
};

// A production order.
class TviewerDataAuftrag : public TviewerDataAuftragBase {
public:
    explicit TviewerDataAuftrag(TviewerDataGenericList* OwnerList = nullptr)
        : TviewerDataAuftragBase(TviewerProcessKind::vpkProductionOrder, OwnerList) {}
    // Its own bill of materials forgets the order.
    ~TviewerDataAuftrag() override;

    // An order leaves the plan: its operations and its item forget it, then its requirement
    // links go.
    void UnlinkFromPlan() override;

    // The NAV record filter of the order (dataOrderERP.cpp): a job process by its job table,
    // any other order as production-order line or, with aIsComponent, as the filter of one of
    // its component lines, whose last place ("%s") the component's line number fills. Empty
    // for a key without the parts of such a record (with a warning).
    QString GetNavID(bool aUseWebService, const TviewerNavCallSettings& nav) const;
    QString GetNavID(bool aIsComponent, bool aUseWebService,
                     const TviewerNavCallSettings& nav) const;

    // --- Order texts (dataOrderColumns.cpp) ---

    // "headline=value" for every column of the free order text (the settings'
    // exportFreeOrder), joined by its separator.
    QString GenerateFreeOrderText(const TviewerFileTextfieldExport& columns,
                                  const TviewerPropertyFormat& propertyFormat) const;
    // The print heading: "%anr", "%aname" and "%asname" become number, name and short name,
    // then the date and time placeholders are replaced.
    QString ReplacePrintOrderHeadline(const QString& aTemplate) const;

    // --- Order export and ERP (dataOrderExport.cpp, dataOrderERP.cpp) ---

    // Shows the order in the ERP system: an information box for an order made by the program,
    // the NAV page or classic-client form under NAV, the base call for other ERP systems.
    void CallERP(bool editMode, const TviewerERPCallSettings& erp) override;
    // Whether the order file export writes the order: with a right, a key, not from the
    // supplementary order file, an open quantity where required; with aSelectionOnly as
    // selected; else when edited by hand, or (unless only manual changes are exported) when it
    // starts within the release horizon or moved out of it after the import, as the settings'
    // order export says.
    bool CheckDoFileExport(bool aSelectionOnly, const TConfig& settings) const;
    // Some operation of the order goes into the operation file export.
    bool CheckHasAGfileExport(bool aSelectionOnly, const TConfig& settings) const;
    // Writes "<key>.OrderAG" into aFolder: a head line and one "#"-separated line per
    // operation, running ones first. The key is made a safe file name (no folder, no path
    // characters). Returns the file's path; raises EFileError when it cannot be written.
    QString DebugFileExport(const QString& aFolder) const;

    // --- Operation network (dataOrderNetwork.cpp) ---

    // firstAGs: the operations without predecessor, lastAGs: those without successor, in AGs
    // order.
    void SetFirstLastAGs();
    // Links each operation to the one before it in AGs where neither side has a link yet.
    void SetSimplePredSucc();
    // Links the operations by the position numbers that each names in nextPos ("|"
    // separated), numbers them along the network and lets the order views sort by that number.
    // Needs AGs sorted by Positionsnr. Raises EViewerError when the links form a cycle.
    void ConnectAGsByPredecessorIDs();
    // The operation with that position number; nullptr when none. AGs must be sorted by
    // Positionsnr. O(log n).
    TviewerDataAG* FindAGByPosition(const QString& aPosition) const;
    // Whether the successor links form a cycle; aFailAG: the operation where the search
    // re-entered its own path. O(operations + links).
    bool findAGcycle(TviewerDataAG*& aFailAG);
    // AuftragReihenfolgezahl: the length of the longest path from a first operation, from 1;
    // 0 for an operation no first operation reaches. O(operations + links).
    void CalcAGseqNo();
    // complexAGsquence: the operations do not form one chain in AGs order.
    void SetComplexOrder();
    // Sorts, links and dates the operations of a freshly read order: linked by their
    // successors' positions or in a chain, marked for deletion once its last operations are
    // done, as the importer's settings say.
    void PrepareAfterImport(const TConfigValues& settings);
    // Sorts AGs and, when present, milestoneAGs.
    void SortAGs(const std::function<int(const TviewerDataAG*, const TviewerDataAG*)>& compare);
    // The first operation with that Verbindungscode, else the first operation; nullptr
    // without operations.
    TviewerDataAG* GetAGbyVerbindungscode(const QString& aCode) const;
    // Folds every setup operation into the operation that follows it in sequence (a run of
    // setup operations folds into the same one), and gives them back as operations of their
    // own; the sequence numbers are computed again after each. Laid by the rules of settings.
    void MergeSetupAGs(const TConfigValues& settings);
    void SeparateSetupAGs(const TConfigValues& settings);
    // Takes the operation out of the order: its links to operations of this order (both
    // sides), its coupled member of this order, this order's links to its suppliers.
    void RemoveAG(TviewerDataAG* aAG);
    void SetToolToSuccessor();
    bool HasAGwaitingForSubProc() const;
    // Some last operation overlaps its successor (Ueberlappung >= 0).
    bool HasLastAGwithOverlap() const;
    // DeleteByData when no last operation has an open quantity left.
    void MarkDeleteWhenLastAGsDone();

    // --- Order states (dataOrderStates.cpp) ---

    // Hiding takes every operation off its resources; showing puts it back; each is laid by the
    // rules of settings.
    void SetHideOrder(bool aSetHide, const TConfigValues& settings);
    // Every operation ignores shifts or keeps to them, is laid again and its resources'
    // lanes are recalculated. Laid by the rules of settings.
    void SetIgnoreShifts(bool setIgnore, const TConfigValues& settings);
    void SetDynamicOverlap(bool setDyn, const TviewerSimulationSettings& settings);
    // Counts a fixation up (isFix) or down; the order and its operations change state when the
    // count reaches 1 or 0. The sub-orders follow by settings.simFixSuborder.
    void SetzeFixierung(TviewerSetzeFixierungArgs args);
    // softFix of every production order in the primary orders' trees.
    void SetSoftFix(bool aSetFix);
    // Each primary order followed by the production orders below it; an order below appears
    // once.
    QList<TviewerDataAuftrag*> CreatePrimaryOrderTreeList() const;
    // The same with every process below the primary orders.
    QList<TviewerDataProzess*> CreatePrimaryProcessTreeList() const;
    void SetPrimaryOrderList();
    // Every primary order ends by its compare date plus aToleranceDays; stored in
    // primariesInTime only for a tolerance of 0.
    bool SetPrimariesInTime(double aToleranceDays);
    bool PrimariesHaveCustomerOrder() const;
    // customerOrdersUnconfirmed: no customer-order line above the order is confirmed.
    void SetCustomerUnconfirmed();

    // --- Order dates (dataOrderDates.cpp) ---

    // StartIst and StopIst from the first and last operations; now without operations.
    void CalcActStartStop();
    // The latest end with transport and lay time of the last operations; 0 without any.
    TDateTime LastAGsEnd() const;
    // Each operation's Resttage: the work from it to the end of AGs; arbeitsInhalt and
    // arbeitsInhaltMitTL of the order.
    void CalcResttage();
    // Widens the order's times by one operation: StartIst to its start when that is earlier
    // (or the order has none), StopIst to its end with transport and lay time when later.
    void CalcActStartStopByAG(const TviewerDataAG& aAG);
    // Faelligkeitsdatum: NAV's due date with its web service (settings.navisionUseWS); else
    // StopIst moved by the item's date formula PufferKundenauftrag and the settings'
    // navisionDueDateBuffer working days.
    void CalcNavDueDate(const TConfigValues& settings);
    // Marks the operations without slack from firstAG on, across the orders they supply.
    // Waiting, lay and transport times on calendars follow the rules of settings.
    void SetCriticalPath(const TConfigValues& settings);
    // Liefertermin and Vergleichstermin by the preferences of the settings (and of the plan's
    // administration data), where neither an upper process nor the planner set them.
    void SetDates(const TConfigValues& settings);

    // --- Scheduling (dataOrderSchedule.cpp) ---

    // 4 as the ERP planned it and untouched by hand; otherwise as the base, or 1 when edited
    // by hand.
    int GetManualPlanState(bool ranSim) override;
    // Moves the order through its operations: an earlier move (or one en bloc, or one that
    // always moves the end) through its last operations, a later move through its first.
    void Move(const TviewerMoveArgs& args) override;
    // As Move; a last operation that overlaps prevProc may end as late as that overlap lets
    // it.
    void MoveWithPrevProc(const TviewerMoveArgs& args, TviewerDataProzess* prevProc) override;
    // Moves every operation by whole days on its calendar, with its resources' lanes and
    // operation lists, then the sub-processes.
    void MoveByDays(double moveDays, const TConfigValues& settings) override;
    // The base marks; an order moving en bloc saves its operations' gaps too.
    void SetEnblocMove(bool aSetEnbloc) override;
    // Saves the gaps of each operation to its successors, predecessors and sub-processes.
    void CalcAGgaps();
    // Lays the operations back from endTime (from aStartAG, else from the last operations)
    // through the operation network, fixed operations staying with keepFixedTimes, then the
    // sub-processes back to the operations they supply. Conflicts: vbcFixation, vbcInPast,
    // vbcSupply. Within one pass a shared sub-order is laid again only when it must end
    // earlier.
    void BackwardSchedule(TDateTime endTime, const TviewerBackwardScheduleArgs& args) override;
    void ForwardSchedule(TDateTime aStartTime, const TConfigValues& settings) override;
    // Lays the operations forward from aStartTime (from aStartAG, else from the first
    // operations); an operation visited in this pass moves again only to a later start. The
    // upper processes follow when an operation moved.
    void ForwardScheduleFromAG(TDateTime aStartTime, TviewerDataAG* aStartAG,
                               const TConfigValues& settings) override;
    // Collects in aAGList the first operations on a limited resource up the supply network,
    // zeroizing or restoring the simulation times of the operations before them.
    void AddFirstOpInUpperOrderOnLimitedResToList(
        QList<TviewerDataAG*>* aAGList, TviewerDataUnlimitedZeroizeTimes aZeroizeTimes) override;

    TviewerDataAG* firstAG = nullptr;
    TDateTime FruehesterTermin = 0;
    TDateTime OrigStartIst = 0;
    TDateTime OrigStopIst = 0;
    TDateTime StartIstNachEinlesen = 0;
    TDateTime Bereitstellungszeit = 0;
    QString kundenAuftragID;
    double Ausschussmenge = 0;
    double arbeitsInhaltMitTL = 0;
    TviewerSmallPointerList<TviewerDataAuftrag> primaryOrders; // mostly one
    TviewerDataAuftragsstatus* Status = nullptr;
    double Uebergabemenge = -1;                        // -1: none
    TviewerDataAuftragsStLElem* Stueckliste = nullptr; // not owned
    TDateTime fruehesterStartErg = 0;
    TDateTime fruehesterStartSync = 0;
    TDateTime freigabeErsterAG = 0;
    std::unique_ptr<QList<TviewerDataAG*>> bottleneckAGs; // made by the passes that need them
    std::unique_ptr<QList<TviewerDataAG*>> milestoneAGs;
    TviewerEarliestExeReason fruehesterStartGrund = TviewerEarliestExeReason::veeNone;
    TviewerOrderType jobOrderType = TviewerOrderType::votOrder;
    TviewerUserRights userRights = TviewerUserRights::vurWrite;
    TviewerDataRequirementOnStockStatus BedarfAllerAGausLager =
        TviewerDataRequirementOnStockStatus::vmsOnStock;
    // Plain flags: the order chart's sort takes them by their member pointers.
    bool manualEdit = false;
    bool fixiert = false;
    bool hatAGhaltepunkt = false;
    // The other flags as bits, so that an order spends a byte on every eight of them.
    bool primaryVisited : 1 = false;
    bool deleteOrder : 1 = false;
    bool complexAGsquence : 1 = false;
    bool isPrimaryOrder : 1 = false;
    bool istBA : 1 = false;
    bool istNAVsim : 1 = false;
    bool primariesInTime : 1 = true;
    bool dynamicOverlap : 1 = false;
    bool hasCustomerOrder : 1 = false;
    bool istRuestauftrag : 1 = false;
    bool hatAlternativeFL : 1 = false;
    bool PrintSelect : 1 = false;
    bool istAngestempelt : 1 = false;
    bool ignoreShifts : 1 = false;
    bool hasWPignoreOrderSync : 1 = false;
    bool addedByVorlix : 1 = false;
    bool DeleteByData : 1 = false;
    bool IgnoreBlocksByData : 1 = false;
    bool hideOrder : 1 = false;
    bool setupoptStartOrder : 1 = false;
    bool softFix : 1 = false;
    bool softFixIsSet : 1 = false;
    bool reloadRead : 1 = false;
    bool isOffer : 1 = false;
    bool customerOrdersUnconfirmed : 1 = false;
    bool readFromANAGDATEN : 1 = false;
    bool erpFix : 1 = true;

    // The operations (they belong to the data set's operation list), those without
    // predecessor and those without successor. Each names the order in its AuftragList: the
    // operation keeps both sides (TviewerDataAG::JoinOrder, LeaveOrder), the order only sorts
    // and derives.
    const QList<TviewerDataAG*>& AGs() const { return AGs_; }
    const TviewerSmallPointerList<TviewerDataAG>& firstAGs() const { return firstAGs_; }
    const TviewerSmallPointerList<TviewerDataAG>& lastAGs() const { return lastAGs_; }

    // The seldom-set fields, as their defaults while none was written.
    const TviewerDataAuftragSeldom& OrderSeldom() const { return seldom_.Get(); }
    // The same for writing; made on the first call.
    TviewerDataAuftragSeldom& EditOrderSeldom() { return seldom_.Edit(); }
    // The record when one was made, else nullptr: a freed process is purged from it without
    // making one.
    TviewerDataAuftragSeldom* RecordedOrderSeldom() { return seldom_.Made(); }
    // Writes one seldom field. A value equal to the present one makes no record, so that a
    // reader storing what every record brings (mostly nothing) costs the orders without such
    // a value no memory.
    template <class Value, class Given>
    void SetOrderSeldom(Value TviewerDataAuftragSeldom::*field, Given&& value) {
        seldom_.Set(field, std::forward<Given>(value));
    }
    TDateTime fruehesterStartManuellOber() const {
        return OrderSeldom().fruehesterStartManuellOber;
    }
    void SetFruehesterStartManuellOber(TDateTime start) {
        SetOrderSeldom(&TviewerDataAuftragSeldom::fruehesterStartManuellOber, start);
    }
    double ResourceOrderPrioAGs() const { return OrderSeldom().ResourceOrderPrioAGs; }
    void SetResourceOrderPrioAGs(double prio) {
        SetOrderSeldom(&TviewerDataAuftragSeldom::ResourceOrderPrioAGs, prio);
    }

    // The fixation and deletion counts (TviewerDataAuftragCounts).
    int countFix() const { return counts_.Get().countFix; }
    void SetCountFix(int count) { counts_.Set(&TviewerDataAuftragCounts::countFix, count); }
    int countFixedAG() const { return counts_.Get().countFixedAG; }
    void SetCountFixedAG(int count) { counts_.Set(&TviewerDataAuftragCounts::countFixedAG, count); }
    int countFixUpper() const { return counts_.Get().countFixUpper; }
    void SetCountFixUpper(int count) {
        counts_.Set(&TviewerDataAuftragCounts::countFixUpper, count);
    }
    int deleteUpperOrder() const { return counts_.Get().deleteUpperOrder; }
    void SetDeleteUpperOrder(int count) {
        counts_.Set(&TviewerDataAuftragCounts::deleteUpperOrder, count);
    }

private:
    // The operation side keeps the lists.
    friend class TviewerDataAGBase;
    friend class TviewerDataAG;

    // The due date CalcNavDueDate stores.
    TDateTime NavDueDate(const TConfigValues& settings) const;

    QList<TviewerDataAG*> AGs_;
    // Nearly every order has one first and one last operation.
    TviewerSmallPointerList<TviewerDataAG> firstAGs_;
    TviewerSmallPointerList<TviewerDataAG> lastAGs_;
    TviewerRecordWhenSet<TviewerDataAuftragSeldom> seldom_;
    TviewerRecordWhenSet<TviewerDataAuftragCounts> counts_;
};

inline TviewerDataAuftrag* TviewerDataProzess::AsProductionOrder() {
    return IsProductionOrder() ? static_cast<TviewerDataAuftrag*>(this) : nullptr;
}
inline const TviewerDataAuftrag* TviewerDataProzess::AsProductionOrder() const {
    return IsProductionOrder() ? static_cast<const TviewerDataAuftrag*>(this) : nullptr;
}

// Order-like processes with user-defined properties.
class TviewerDataAuftragBaseList : public TviewerDataAdditionalPropertyList {
public:
    using TviewerDataAdditionalPropertyList::TviewerDataAdditionalPropertyList;

    // --- Order lists (dataOrderLists.cpp) ---

    // An entry without own requirements counts its open quantity as covered. (DecktBedarfMenge
    // has one quantity per covered requirement already: the requirement links keep it so.)
    void SetLengthGehtEinMenge();
    void ExportSelectAll();
    void ExportUnselectAll();
    // With an active view filter, every entry it matches under settings gets ExportSelect =
    // setStatus.
    void ExportSetFromFilter(bool setStatus, const TConfigValues& settings);
};

class TviewerDataAuftragList
    : public TviewerDataListOf<TviewerDataAuftrag, TviewerDataAuftragBaseList> {
    using Base = TviewerDataListOf<TviewerDataAuftrag, TviewerDataAuftragBaseList>;

public:
    using Base::Base;

    // --- Order lists (dataOrderLists.cpp) ---

    void PrintUnselectAll();
    // One unfix step per order (an order fixed twice stays fixed), by the rules of settings.
    void RemoveFixStatus(const TConfigValues& settings);
    void RemoveSoftFix();
    // isPrimaryOrder of every order not yet decided (of all, with aWantReset) and
    // hasCustomerOrder of every order.
    void SetPrimaryOrders(bool aWantReset);
    void SetPrimariesInTime();
    // offeneMenge = menge for every order and each of its operations.
    void SetOpenQuantityToTotal();
    // Deletes the orders with DeleteByData and the sub-orders that only they need (as the
    // settings mark them), then the data set's purchases that are linked to nothing.
    void DeleteMarkedOrders(const TConfigValues& settings);
    // Deletes the order at aIndex with its operations (an operation shared with another order
    // stays with that one) and its links; every list of the plan forgets what is freed. Raises
    // the list's index error outside the list.
    void DoDeleteOneOrder(int aIndex);
    // Deletes the simulated orders (Simulationsprozess), last to first, as DoDeleteOneOrder
    // does, and frees the simulated purchases of the data set's purchases and subcontracting
    // purchases: one pass over the plan however many go.
    void DeleteSimulationProcesses();
    // Saves the gaps of every order that moves en bloc again.
    void CalcAllAGgaps();

    int offerCounter = 0; // offer orders created by the program
};

// A named group of operations produced together. It lists the operations that name it as
// Paket or dataPaket (TviewerDataAG::SetPaket, SetDataPaket).
class TviewerDataPaket : public TviewerDataGenericKurzname {
public:
    using TviewerDataGenericKurzname::TviewerDataGenericKurzname;

    const QList<TviewerDataAG*>& members() const { return members_; } // not owned

private:
    friend class TviewerDataAG; // which keeps the membership on both sides

    QList<TviewerDataAG*> members_;
};

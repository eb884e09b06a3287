#pragma once
// Processes and their requirement links. A process is anything that occupies time in a plan:
// the operations and every order-like process. Processes form supply networks through
// material requirements: a requirement (TviewerDataBedarf) belongs to the process that consumes
// the material and lists every process that supplies it with the quantity it covers; each
// supplier lists, in the same order of linking, the requirements it covers with the same
// quantities. A requirement of an operation is mirrored on the operation's production order.

#include "data/base/dataGeneric.h"
#include "data/base/dataTypes.h"
#include "data/base/entityArena.h"
#include "data/base/quantityLinks.h"
#include "data/base/recordWhenSet.h"
#include "data/base/refCollection.h"
#include "data/base/smallPointerList.h"
#include "data/dataServices.h"
#include "foundation/dateTime.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/configTypes.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

struct TviewerExportSettings;
struct TviewerSimulationSettings;
struct TConfigValues;
struct TviewerLayoutOptions;
class TviewerDataAG;
class TviewerDataAGLohnfertigung;
class TviewerDataArtikel;
class TviewerDataAuftrag;
class TviewerDataAuftragBase;
class TviewerDataBedarf;
class TviewerDataBestellung;
class TviewerBackwardLayouts;
class TviewerDataKunde;
class TviewerDataKundenAuftrag;
class TviewerDataProzess;
class TviewerDataProzessKeinAG;
class TviewerExportColAG;

// Processes collected by a walk or a move, each once, in the order they were reached.
using TviewerProcessCollection = TviewerRefCollection<TviewerDataProzess>;
// Production orders collected by a walk, each once, in the order they were reached.
using TviewerOrderCollection = TviewerRefCollection<TviewerDataAuftrag>;

// What a process is. Each class of the family stores its kind at construction, so that the
// walks over the network tell processes apart by one comparison; a class derived from one of
// these keeps that kind, unless the code asks about it in particular (subcontracted operations).
enum class TviewerProcessKind : quint8 {
    vpkProcess,              // a bare process of the base class
    vpkOperation,            // TviewerDataAG
    vpkSubcontractOperation, // TviewerDataAGLohnfertigung
    vpkProductionOrder,      // TviewerDataAuftrag
    vpkCustomerOrderLine,    // TviewerDataKundenAuftrag
    vpkPurchase,             // TviewerDataBestellung
    vpkStockTransfer,        // TviewerDataUmlagerung
    vpkJobInfo,              // TviewerDataProzessJobInfo
};

// What few requirements have: a stock location and variant, the transport and lay time and
// overlap of the material that only production lists give, and the suppliers whose link the
// requirement dropped while they kept it in their DecktBedarfList (RemoveSubProcess without
// aRemoveLinkSubToUp), which are told too when the requirement is freed.
struct TviewerDataBedarfSeldom {
    QString Lagerort;
    QString Variantencode;
    TDateTime mat_transportLiegezeit = 0;
    TDateTime mat_Ueberlappung = 0;
    TviewerCalcTimeMode mat_ZeitmodusTransportzeit = TviewerCalcTimeMode::vctCalendar;
    QList<TviewerDataProzess*> unlinkedCoverers;
};

// A material requirement of a process. It has an ERP key (the set ID) but no internal ID.
class TviewerDataBedarf : public TviewerDataERPObject {
public:
    explicit TviewerDataBedarf(TviewerDataProzess* setOwner = nullptr) : owner(setOwner) {}
    // The processes that still list the requirement as covered forget it, so that no
    // DecktBedarfList keeps a pointer to a freed requirement.
    ~TviewerDataBedarf() override;

    // Requirements are many and live as long as their processes: see entityArena.h.
    VIEWER_ALLOCATE_IN_ENTITY_ARENA

    // Some supplier belongs to production (not to a job structure).
    bool HasReplenishmentFromProd() const;
    // The requirement goes into the file export of requirements: it has a set ID, may be
    // written back, has an open quantity (unless settings.exportOpenQuantityGreater0 is off),
    // belongs to no purchase, stock transfer or customer-order line, and is not provided by the
    // supplier.
    bool CheckDoFileExport(const TviewerExportSettings& settings) const;
    // The text of an operation column for the requirement, shown among the operations of its
    // consumer aUpProc: its key, item, quantity, and the time the material is needed (the
    // consumer's start less the transport and lay time); a consumer's own columns where the
    // consumer is an operation; empty for every other column.
    QString ExportProperty(const TviewerExportColAG& aProp, const TviewerDataProzess* aUpProc,
                           const TviewerPropertyFormat& propertyFormat) const;
    // The NAV record filter of the requirement: the component line of its owner's production
    // order, or the job structure line that owns it; empty, with a warning, when a key lacks
    // the parts of the record, and empty for every other owner.
    QString GetNavID(bool aUseWebService, const TviewerNavCallSettings& nav) const;

    TviewerDataProzess* owner = nullptr; // the consuming process, whose BedarfList holds it
    TviewerDataArtikel* Artikel = nullptr;
    double menge = 0;
    double offeneMenge = 0;
    // The supplying processes (not owned) and, at the same index, the quantity each covers.
    // A supplier is listed once; the links change only through the link operations of
    // TviewerDataProzess, which keep the supplier's DecktBedarfList in step.
    using TSupplierLinks = TviewerQuantityLinks<TviewerDataProzess>;
    TSupplierLinks::TargetColumn BedarfsdeckerList() const { return suppliers_.Targets(); }
    TSupplierLinks::QuantityColumn BedarfsdeckerMenge() const { return suppliers_.Quantities(); }
    TDateTime originalBedarfDatum = 0;
    bool allowWriteBack = true;
    bool useInSim = true;
    bool istLieferantenbeistellung = false;
    // The stock location and variant (Lagerort, Variantencode), set when the requirement is made,
    // and the material's transport and lay time.
    const TviewerDataBedarfSeldom& RequirementSeldom() const { return seldom_.Get(); }
    // Writes one seldom field; a value equal to the present one makes no record.
    template <class Value, class Given>
    void SetRequirementSeldom(Value TviewerDataBedarfSeldom::*field, Given&& value) {
        seldom_.Set(field, std::forward<Given>(value));
    }
    TviewerDataRequirementOnStockStatus GedecktAusLager =
        TviewerDataRequirementOnStockStatus::vmsOnStock;
    bool UsedInReservation = false;

private:
    friend class TviewerDataProzess;

    TSupplierLinks suppliers_;
    TviewerRecordWhenSet<TviewerDataBedarfSeldom> seldom_;
};
// Requirements are many (an operation's are mirrored on its order): they fit the arena's
// 128-byte size class.
static_assert(sizeof(TviewerDataBedarf) <= 128);

// The requirements of one process, owned: removing a requirement frees it. Most processes have
// none or one, which the list holds in place without a block of its own.
class TviewerDataBedarfList {
    using Items = TviewerSmallPointerList<TviewerDataBedarf>;

public:
    using const_iterator = Items::const_iterator;

    TviewerDataBedarfList() = default;
    TviewerDataBedarfList(const TviewerDataBedarfList&) = delete;
    TviewerDataBedarfList& operator=(const TviewerDataBedarfList&) = delete;
    ~TviewerDataBedarfList() { Clear(); }

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.isEmpty(); }
    // Out of range raises std::out_of_range.
    TviewerDataBedarf* operator[](int index) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range("TviewerDataBedarfList");
        return items_.at(index);
    }
    // Appends and returns the requirement, which the list owns from now on.
    TviewerDataBedarf* Add(std::unique_ptr<TviewerDataBedarf> requirement) {
        items_.append(requirement.get());
        return requirement.release();
    }
    // Frees the requirement at the index.
    void Delete(int index) { Extract(index).reset(); }
    // Takes the requirement at the index out without freeing it.
    std::unique_ptr<TviewerDataBedarf> Extract(int index) {
        std::unique_ptr<TviewerDataBedarf> taken((*this)[index]);
        items_.removeAt(index);
        return taken;
    }
    // The position of the requirement, -1 when the list does not hold it. O(n).
    int IndexOf(const TviewerDataBedarf* requirement) const {
        return static_cast<int>(items_.indexOf(requirement));
    }
    // Frees every requirement, first to last; the list is empty before the first one goes.
    void Clear() {
        const Items leaving = std::move(items_);
        for (TviewerDataBedarf* requirement : leaving)
            delete requirement;
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    Items items_;
};

// --- Moves and scheduling steps (dataProcessMove.cpp) ---

// The arguments of a move (TviewerDataProzess::Move). A move hands them on to every process it
// moves in turn; only diffTime, Enbloc and blockedMove change on the way.
struct TviewerMoveArgs {
    // The settings whose block and propagation rules the move follows: a pass's snapshot, or
    // the session's settings for a move the planner makes (not owned).
    const TConfigValues& settings;
    TDateTime diffTime = 0; // days; positive moves later
    bool updateResChart = false;
    TviewerMoveBegin moveBegin = TviewerMoveBegin::vmbNormal;
    bool dontMoveOrder = false; // move only this process, propagate nothing
    bool SortResourceAGs = false;
    bool doRecalcParallels = false;
    bool keepFixed = false;
    TviewerMovePredSucc alwaysMovePredSucc = TviewerMovePredSucc::vmpsNormal;
    bool blockedMove = false; // a block limited the move already; no further block applies
    bool Enbloc = false;      // the move is part of a move en bloc
    TviewerSimMoveCloseGaps closeGaps = TviewerSimMoveCloseGaps::vcgNever;
    bool aParallelStartCleared = false;
    // A trial move (the critical-supply search): the past and purchase blocks of the settings
    // (simPastBlockMove, simPurchaseBlockMove) do not apply.
    bool ignorePastAndPurchaseBlocks = false;
};

// Whether the move may not go into the past: simPastBlockMove of the move's settings, unless the
// move ignores it.
bool PastBlocks(const TviewerMoveArgs& move);

// The arguments of a backward scheduling step (TviewerDataProzess::BackwardSchedule) besides
// the end it lays the process to.
struct TviewerBackwardScheduleArgs {
    // The settings the step counts durations by: a pass's snapshot (not owned).
    const TConfigValues& settings;
    bool keepFixedTimes = false;
    TDateTime startTime = 0;           // a start before it is a conflict; 0: now (orders)
    TviewerDataAG* aStartAG = nullptr; // the operation an order's walk starts at
    bool aCallFromSim = false;
    bool aStopOnLimitedResource = false;
    bool aMovePurchaseOrders = false;
    // The layouts of a run over many processes, which spares laying an operation again as it
    // lies (not owned); nullptr: every operation reached is laid.
    TviewerBackwardLayouts* laidBackward = nullptr;
};

// The gaps a move en bloc keeps to the neighbours, recorded when the mark is set, each list in
// the order of the neighbours it belongs to. Only processes a planner moves en bloc have them,
// so a process makes the record on the first write: every operation would otherwise carry
// four empty lists.
struct TviewerBlockGaps {
    TRealArray subProcGaps;   // to each sub-process (SubProcesses)
    TRealArray upperProcGaps; // to the consumer of each covered requirement (DecktBedarfList)
    TRealArray predAGgaps;    // operations: to each predecessor
    TRealArray succAGgaps;    // operations: to each successor
};

// The fields that few processes set: a milestone, a place in a job structure, a link code and
// the latest supply a pass found. A process makes them on the first write
// (TviewerDataProzess::EditProcessSeldom, SetProcessSeldom): the fields sit in every operation,
// and operations are the bulk of a plan's memory.
struct TviewerDataProzessSeldom {
    int jobLevel = 0;
    int jobSortNo = 0;
    double MeilensteinDauer = 0;
    TDateTime MeilensteinDate = 0;
    TviewerDataProzess* spaetesterFesterProzess = nullptr;
    double spaetesterVariablerProzess = 0;
    QString Verbindungscode;
};

// The times a process had before a trial: a pass or a move over many processes saves them to
// go back to. Few runs do that, so a process makes the record when its times are first saved.
struct TviewerDataProzessSavedTimes {
    TDateTime start = 0;
    TDateTime stop = 0;
};

// The requirements of others a process covers and the covered quantity of each. Orders,
// purchases and transfers cover requirements, operations seldom: a process makes the record
// with its first covered requirement.
using TviewerCoveredRequirements = TviewerQuantityLinks<TviewerDataBedarf>;

class TviewerDataProzess : public TviewerDataAdditionalProperty {
public:
    // A bare process; the classes of the family construct it with their kind.
    explicit TviewerDataProzess(TviewerDataGenericList* OwnerList = nullptr)
        : TviewerDataProzess(TviewerProcessKind::vpkProcess, OwnerList) {}
    // Drops the requirement links that remain on both sides (DeleteConnections), so that no
    // other process keeps a pointer to this one, unless its whole plan goes with it
    // (planDissolution.h); tells the simulation that its counterpart lost its process, and its
    // views that it goes.
    ~TviewerDataProzess() override;

    // The processes of a plan are many and live as long as it does: see entityArena.h.
    VIEWER_ALLOCATE_IN_ENTITY_ARENA

    // --- Kind ----------------------------------------------------------------------------

    TviewerProcessKind Kind() const { return kind_; }
    // Every operation, subcontracted ones included.
    bool IsOperation() const {
        return kind_ == TviewerProcessKind::vpkOperation ||
               kind_ == TviewerProcessKind::vpkSubcontractOperation;
    }
    bool IsSubcontractOperation() const {
        return kind_ == TviewerProcessKind::vpkSubcontractOperation;
    }
    bool IsProductionOrder() const { return kind_ == TviewerProcessKind::vpkProductionOrder; }
    bool IsCustomerOrderLine() const { return kind_ == TviewerProcessKind::vpkCustomerOrderLine; }
    bool IsPurchase() const { return kind_ == TviewerProcessKind::vpkPurchase; }
    bool IsStockTransfer() const { return kind_ == TviewerProcessKind::vpkStockTransfer; }
    // A production order, customer-order line or purchase (TviewerDataAuftragBase).
    bool IsOrderLike() const {
        return IsProductionOrder() || IsCustomerOrderLine() || IsPurchase();
    }
    // Any process of TviewerDataProzessKeinAG: the order-like ones, stock transfers and job
    // information processes (a bare process is none).
    bool IsNonOperation() const {
        return IsOrderLike() || IsStockTransfer() || kind_ == TviewerProcessKind::vpkJobInfo;
    }

    // The process as the class of its kind; nullptr when it is of another kind. Defined with
    // the target class.
    TviewerDataAG* AsOperation();
    const TviewerDataAG* AsOperation() const;
    TviewerDataAGLohnfertigung* AsSubcontractOperation();
    const TviewerDataAGLohnfertigung* AsSubcontractOperation() const;
    TviewerDataProzessKeinAG* AsNonOperation();
    const TviewerDataProzessKeinAG* AsNonOperation() const;
    TviewerDataAuftragBase* AsOrderLike();
    const TviewerDataAuftragBase* AsOrderLike() const;
    TviewerDataAuftrag* AsProductionOrder();
    const TviewerDataAuftrag* AsProductionOrder() const;
    TviewerDataKundenAuftrag* AsCustomerOrderLine();
    const TviewerDataKundenAuftrag* AsCustomerOrderLine() const;
    TviewerDataBestellung* AsPurchase();
    const TviewerDataBestellung* AsPurchase() const;

    // A purchase order (not a proposal): it keeps its times in moves and scheduling.
    bool IsFirmPurchase() const;
    // A purchase order whose delivery is confirmed.
    bool IsOrderedPurchase() const;
    // A production order that holds operations (its operations stand for it in the upward
    // walks of the network).
    bool IsProductionOrderWithOperations() const;
    // A production order without operations (it stands for itself in the walks).
    bool IsProductionOrderWithoutOperations() const;
    // The production order an operation belongs to; nullptr for every other process.
    TviewerDataAuftrag* OrderOfOperation() const;

    // --- Virtual slots 1 to 6 and 9 (the moves and scheduling steps are further slots) -----

    // How the process was planned: 0 not by hand, 1 by hand, 2 and 3 simulation-only mode
    // without and with a simulation run, 4 as the ERP planned it. The base knows only the
    // simulation-only mode.
    virtual int GetManualPlanState(bool ranSim);
    // Whether the process belongs to the plan of a batch run.
    bool InSimOnlyPlan() const;
    // Marks the process visited and passes the search on to the owner of every requirement it
    // covers; production orders collect their first operations on limited resources.
    virtual void
    AddFirstOpInUpperOrderOnLimitedResToList(QList<TviewerDataAG*>* aAGList,
                                             TviewerDataUnlimitedZeroizeTimes aZeroizeTimes);
    // The base process does not move; it passes the move on to its sub-processes. The
    // durations count by the rules of settings.
    virtual void MoveByDays(double moveDays, const TConfigValues& settings);
    // Passes a customer down to the order-like sub-processes that have none (or all of them,
    // with settings.Std30OverwriteSubCustomer), unless another upper order has a customer of
    // its own.
    virtual void SetCustomerSubOrder(TviewerDataKunde* Acustumer, const TConfigValues& settings);
    // Makes order-like sub-processes call orders when every order-like process they supply is
    // one.
    virtual void SetCallOrderSubOrder(bool aSetCall);
    // Passes a compare date down to the sub-processes that are not operations.
    virtual void SetDatesSubProc(TDateTime aSetDate);
    // Marks the process and its sub-processes (except production orders and firm purchases)
    // for moves en bloc and saves the gaps to the linked processes.
    virtual void SetEnblocMove(bool aSetEnbloc);

    // --- Moves and scheduling steps (dataProcessMove.cpp) ---

    // Slot 10: moves the process by args.diffTime days and pushes the linked processes that
    // would overlap it (or pulls them along, as closeGaps allows), keeping the saved gaps in a
    // move en bloc. The past and milestone blocks may limit the move.
    virtual void Move(const TviewerMoveArgs& args);
    // A move pushed by prevProc, the process this one supplies (none from Move). A production
    // order uses prevProc to let its last operations overlap it; every other process moves as
    // Move does.
    virtual void MoveWithPrevProc(const TviewerMoveArgs& args, TviewerDataProzess* prevProc);
    // Slot 7: lays the process back to end at endTime (a firm purchase only with
    // aMovePurchaseOrders) and schedules its sub-processes backward to its start. A start
    // before startTime is a conflict vbcInPast; a purchase ordered too late one of vbcSupply.
    virtual void BackwardSchedule(TDateTime endTime, const TviewerBackwardScheduleArgs& args);
    // Slot 8: lays the process (not a firm purchase) to start at aStartTime and schedules the
    // upper processes forward from its end. Durations and overlaps count by settings.
    virtual void ForwardSchedule(TDateTime aStartTime, const TConfigValues& settings);
    // Forward scheduling that starts at aStartAG; a production order starts there instead of
    // at its first operations, every other process schedules as ForwardSchedule does.
    virtual void ForwardScheduleFromAG(TDateTime aStartTime, TviewerDataAG* aStartAG,
                                       const TConfigValues& settings);
    // Schedules forward from StopIst the owners of the covered requirements: an operation's
    // production order from that operation, any other process but a production order with
    // operations (reached through its operations) by itself.
    void ForwardScheduleUpperProcesses(const TConfigValues& settings);

    // aSearchTime when aAllowedDays holds its weekday (1 Monday to 7 Sunday) or no weekday at
    // all; otherwise the start of the next allowed day (aLookForward) or the end of the
    // previous one.
    static TDateTime GetNextAllowedTime(TDateTime aSearchTime, bool aLookForward,
                                        const TWeekdays& aAllowedDays);
    TDateTime GetNextAllowedStartTime(TDateTime aSearchTime, bool aLookForward) const;
    TDateTime GetNextAllowedStopTime(TDateTime aSearchTime, bool aLookForward) const;
    // The end of Dauer days from aStartTime (0: StartIst), in working days with
    // settings.simProcUseWorkingDays, on an allowed end day. Counted from StartIst it becomes
    // StopIst.
    TDateTime CalcEndTime(TDateTime aStartTime, const TviewerSimulationSettings& settings);
    // The start of Dauer days before aEndTime (0: StopIst), counted as CalcEndTime counts, on
    // an allowed start day; 0 without an end. Counted back from StopIst it becomes StartIst.
    TDateTime CalcStartTime(TDateTime aEndTime, const TviewerSimulationSettings& settings);
    // The latest end of the predecessor operation prevAG that still lets this process run as
    // scheduled under prevAG's overlap and transfer quantity; an operation keeps it in
    // prevEndOverlap. Work on calendars is laid by the rules of layout.
    TDateTime CalcPrevStopOverlap(TviewerDataAG* prevAG, const TviewerLayoutOptions& layout);
    // Saves the times in origStart/origStop and joins the data set's ResetMovedProcesses,
    // when the data set collects them and the process is not in it yet.
    void AddToResetMovedProcesses();
    // Whether a move with closeGaps may pull this process along to close a gap.
    bool CloseGapsAllowed(TviewerSimMoveCloseGaps closeGaps) const;
    // The latest-ending purchase below (spaetesterFesterProzess; proposals only with
    // useOrderProposal) and the longest duration of the other sub-processes
    // (spaetesterVariablerProzess).
    void SetLatestProcess(bool useOrderProposal);

    // --- Requirement links -------------------------------------------------------------------

    // Every supplier, in the numbering of GetSubProcess.
    QList<TviewerDataProzess*> SubProcesses() const;
    // The owner of every covered requirement that has one, in DecktBedarfList order, once per
    // link. A new list: the caller may change links while it goes through it.
    QList<TviewerDataProzess*> UpperProcesses() const;
    // The supplier with that index, counting the suppliers of every requirement in BedarfList
    // order; nullptr out of range. O(number of links).
    TviewerDataProzess* GetSubProcess(int Aindex) const;
    // The owner of the covered requirement at that index; nullptr out of range.
    TviewerDataProzess* GetUpperProcess(int Aindex) const;
    // The first index of DecktBedarfList whose requirement belongs to aUpProc; -1 when none.
    int GetUpperProcessIndex(const TviewerDataProzess* aUpProc) const;
    // The number of suppliers over all requirements.
    int CountSubProc() const;
    // Some own requirement has a supplier.
    bool HasSubProcs() const;
    // AsubProcess supplies one of the own requirements.
    bool IsSubProcess(const TviewerDataProzess* AsubProcess) const;
    // aCheckProc owns a requirement this process covers; with aCheckIndirect also when it is
    // above one of those owners, at any distance.
    bool IsUpperProc(const TviewerDataProzess* aCheckProc, bool aCheckIndirect) const;

    // Links aSubProcess as supplier of a requirement of this process: aUseBedarfObject when
    // given, else the requirement of that item, set ID, variant and location (created when
    // missing). A supplier that already supplies the requirement is not linked again: its
    // covered quantity grows by aDemandCoverage on both sides. An operation links the supplier
    // to its production order's requirement too.
    void SetSubProcess(TviewerDataProzess* aSubProcess, TviewerDataArtikel* aDemandArticle,
                       double aDemandQuantity, double aDemandCoverage,
                       TviewerDataBedarf* aUseBedarfObject, const QString& aSetID,
                       TDateTime aOrigDate, double aOpenQuantity, bool aIstLieferantenbesitellung,
                       const QString& aVariantCode, const QString& aLocationCode);
    // Removes the link to AsubProcess from the first requirement that has it (and, when one
    // was removed, its mirror on the operation's order). With aRemoveLinkSubToUp the supplier
    // forgets the requirement too, and a requirement left without suppliers is freed unless
    // Std30DontRemoveDemandWhenDeletingSubProc is set.
    void RemoveSubProcess(TviewerDataProzess* AsubProcess, bool aRemoveLinkSubToUp);
    // The requirement, with its suppliers, becomes one of this process: one an import made, or
    // one that another process that is deleted hands on.
    void TakeOverRequirement(std::unique_ptr<TviewerDataBedarf> requirement);
    // Removes every link of the process to its sub-processes and upper processes; the upper
    // processes' requirements left without suppliers go as RemoveSubProcess says.
    void RemoveAllSubUpProcs();
    // Frees the own requirements and drops the covered ones, each link on both sides, without
    // removing requirements of other processes (the data set drops the links of all processes
    // at once this way).
    void DeleteConnections();
    // Sets the quantity that the process covers of its covered requirement at that index, on
    // both sides of the link (the requirement's entry for this supplier too).
    void SetCoveredQuantity(int index, double quantity);
    // Appends a requirement of the item with menge = offeneMenge = aQuantity; an operation
    // makes the same requirement on its production order when it has one. Returns the
    // requirement of this process.
    TviewerDataBedarf* CreateRequirementObject(TviewerDataArtikel* aItem, double aQuantity,
                                               const QString& aSetID, const QString& aLoactionCode,
                                               const QString& aVariantCode);

    // A process leaves the plan without its requirement links.
    void UnlinkFromPlan() override;

    // --- Job structures (dataProcessJob.cpp) -----------------------------------------------

    // Hands the links of the job structure lines at and below the process over to the
    // production orders and purchases that serve them (prodProcList): those supply the lines'
    // consumers from now on. A structure line that is a production order is marked for
    // deletion with its sub-orders; a structure purchase loses its links and leaves its list.
    // Each process is visited once; the deletion marks follow the settings. Whether the process
    // itself was freed: the caller must not touch it then.
    bool ResolveJobProdProcs(const TConfigValues& settings);

    // --- Deletion marks (dataProcessNetwork.cpp) ------------------------------------------

    // Marks production orders for deletion: a production order with DeleteByData (fromUpper
    // false), or one whose upper production orders are all deleted (fromUpper, counted in
    // deleteUpperOrder against CountUpperOrders, unless settings.Std30NeverDeleteSubOrders). A
    // newly marked order passes the mark on to its sub-processes, every other process always.
    void MarkDeleteSubOrders(bool fromUpper, const TConfigValues& settings);
    // The number of covered requirements owned by a production order (mirrors included).
    int CountUpperOrders() const;

    // --- Propagation and marks (dataProcessPropagation.cpp) ---
    // Each call reaches a process of the network once (or, where a value is passed on, passes
    // it on once); a cycle in the links ends the call there with a warning.

    // Passes setEarliest down to the production orders without a manual release of their own
    // (manuelleFreigabe) as fruehesterStartManuellOber where that is unset or later; the call
    // goes on below an order only when it took the date. An order with its own manual release
    // ends the branch; every other process is passed through.
    void SetEarliestManualSubOrder(TDateTime setEarliest);
    // Production orders without operations (empty orders) take their times from their
    // neighbours. Below: an empty order starts at its end (unless a sub-process set its start
    // earlier), and each empty order below ends at the earliest start of the empty orders
    // reached above it (ActStopSetByUpper). Each order passes on its final time once.
    void SetDateEmptySubOrder();
    // The upward counterpart: an empty order ends at its start (unless an upper order set its
    // end later), and each empty order above starts at the latest end of the processes
    // reached below it (ActStartSetBySub).
    void SetDateEmptyUpperOrder();
    // Set the field on the process and on every process below it.
    void SetIgnoreBlocks(bool aSetBlock);
    void SetImportKeepProcess(bool aKeep);
    // Sets roughPlanningDone on the process and every process below it, a production order's
    // together with the purchases of its subcontracted operations.
    void SetRoughPlanning(bool aSetStatus);
    // ExportSelect of every order-like process of the net: for a production order its primary
    // orders and every process below them, for any other process itself and every process
    // below it.
    void SetExportNet(bool aSetExport);
    // Marks a shortage of stock (vmsShortage; vmsShortagePred when inherited): an operation
    // (its order too when not inherited) with its successor operations, or a production order
    // without operations, and everything consuming from them upward, inherited. A process
    // without a mark of its own passes the mark up; a process that holds the mark already
    // ends the branch.
    void MarkStockShortage(bool inherited);

    // --- Lists built by walks over the network ------------------------------------------
    // Each process appears once; a walk ends where the data hold a cycle, with a warning. The
    // forms with a collection append to it (and skip what it holds where the list rule says
    // so); the others return a new list. The entries are not owned.

    // The leaves below the process (processes without suppliers); the process itself when it
    // has no supplier.
    QList<TviewerDataProzess*> CreateBasicProcList();
    void CreateBasicProcList(TviewerProcessCollection& aUseList);
    // Every production order connected to the process by links in either direction; the walk
    // does not go on from an order the collection already holds.
    QList<TviewerDataAuftrag*> CreateConnectedOrderList();
    void CreateConnectedOrderList(TviewerOrderCollection& aAddToList);
    // The customer-order lines above the process, through processes that are neither
    // production orders nor operations.
    QList<TviewerDataKundenAuftrag*> CreateCustomerOrderList() const;
    // The critical-supply analysis of the purchase for the customer-order lines above the
    // process: each line the process ends too late for, beyond tolerance days when its work
    // starts at aReferenceTime, lists the purchase once in CriticalSupplies and keeps the
    // largest delay; the purchase becomes isCritical.
    void SetCriticalForCustomerOrders(TviewerDataBestellung& purchase, TDateTime aReferenceTime,
                                      double tolerance) const;
    // The customer-order lines that own a requirement this process covers.
    QList<TviewerDataKundenAuftrag*> CreateDirectCustomerOrderList() const;
    // The suppliers below that are neither production orders nor operations, reached through
    // such suppliers only.
    QList<TviewerDataProzessKeinAG*> CreateSubNonOrderList() const;
    // The nearest production orders below (walking through every other supplier), or with
    // aAllOrders every production order of the tree.
    QList<TviewerDataAuftrag*> CreateSubOrderList(bool aAllOrders) const;
    void CreateSubOrderList(bool aAllOrders, TviewerOrderCollection& aUseList) const;
    // Every process below.
    QList<TviewerDataProzess*> CreateSubAllList() const;
    void CreateSubAllList(TviewerProcessCollection& aUseList) const;
    // The consuming operations and production orders without operations above the process,
    // through processes that are neither.
    QList<TviewerDataProzess*> CreateUpperOrderAGList() const;
    // Appends the primary production orders at or above the process that the list lacks.
    void AddPrimaryToList(QList<TviewerDataAuftrag*>& aResultList);

    // --- Queries over the network -------------------------------------------------------

    // The process covers a requirement of an operation or production order, directly or
    // through other processes. A production order answers from its primary mark once it has
    // one, and otherwise sets primaryVisited and isPrimaryOrder from the answer.
    bool HasUpperOrders();
    // Some covered requirement belongs to a process outside the job structures.
    bool IsReplenishmentForProd() const;
    // A customer-order line lies above the process (CreateCustomerOrderList not empty).
    bool SetHasCustomerOrders() const;
    // hasDirectCustomerOrder = some covered requirement belongs to a customer-order line.
    void SetHasDirectCustomerOrders();
    // The earliest milestone date of the owners of covered requirements; 0 when none.
    TDateTime GetUpperMilestoneDate() const;
    // The latest milestone date of the suppliers; 0 when none.
    TDateTime GetSubMilestoneDate() const;
    // The actual end: StopIst, except for a production order without operations, which ends
    // with the latest actual end of its suppliers (StartIst once a sub-process set its start).
    TDateTime GetActualOrderStopDate() const;
    // The smallest StartIst of the process and of everything below it.
    TDateTime GetEarliestStartProcAndSubProcs() const;
    // The unit of the item of a process that is no operation; else "Stück", translated.
    QString GetArticleUnitText() const;
    // The process, a nearest production order below, or a consumer above was edited by hand.
    bool HasManualEditProc() const;
    // The process, a nearest production order or purchase below, or a consumer above is
    // selected for the export.
    bool HasSelectedProc() const;

    // --- Cached properties ----------------------------------------------------------------
    // Filled on first read; any change of a requirement link anywhere makes them stale.

    // Every covered requirement takes part in the simulation (true when none).
    bool UseAllInSim() const;
    // Some process below is a production order.
    bool HasSubOrders() const;
    // Every covered requirement belongs to a customer-order line (true when none).
    bool IsPrimaryProcess() const;

    TDateTime StartSoll() const { return FStartSoll; }
    void SetStartSoll(TDateTime value) { FStartSoll = value; }
    TDateTime StopIst() const { return resultEndTime; }
    void SetStopIst(TDateTime value) { resultEndTime = value; }

    // The start and end saved last (SaveOrigTimes); 0 while none were saved.
    TDateTime origStart() const { return savedTimes_.Get().start; }
    TDateTime origStop() const { return savedTimes_.Get().stop; }
    // Saves StartIst and StopIst as origStart and origStop.
    void SaveOrigTimes() { savedTimes_.Edit() = {.start = StartIst, .stop = StopIst()}; }

    // The gaps of a move en bloc, empty lists while none were recorded.
    const TviewerBlockGaps& BlockGaps() const { return blockGaps_.Get(); }
    // The same for writing; made on the first call.
    TviewerBlockGaps& EditBlockGaps() { return blockGaps_.Edit(); }
    // The record when one was made, else nullptr: a neighbour that goes is purged from it
    // without making one.
    TviewerBlockGaps* RecordedBlockGaps() { return blockGaps_.Made(); }

    // The seldom-set fields, as their defaults while none was written.
    const TviewerDataProzessSeldom& ProcessSeldom() const { return seldom_.Get(); }
    // Writes one seldom field. A value equal to the present one makes no record, so that a
    // reader or pass storing the default costs the processes without such a value no memory.
    template <class Value, class Given>
    void SetProcessSeldom(Value TviewerDataProzessSeldom::*field, Given&& value) {
        seldom_.Set(field, std::forward<Given>(value));
    }

    // The fields a plan's passes seldom read come first; those that the layout and the run
    // read on every touch of a process come last, next to the hot fields that the derived
    // classes put first (see TviewerDataAG), so that one touch reads few cache lines.
    TDateTime FStartSoll = 0; // target start from the ERP system
    double menge = 0;
    QString Nummer;
    QString Kommentar;
    // The chart bars and lines that show the process; told when it changes or goes.
    TviewerEntityViews views;
    // The line of the order chart that draws the process; nullptr while none does.
    TviewerChartProcLineLink* ProcLineInOrderChart() const {
        return views.OrderLine(TviewerViewFamily::vvfOrderChart);
    }
    TviewerDataBedarfList BedarfList; // own requirements, owned
    // Requirements of others it covers and the covered quantity of each, same index; changed
    // only through the link operations above, which keep each requirement's suppliers in step.
    TviewerCoveredRequirements::TargetColumn DecktBedarfList() const { return Covered().Targets(); }
    TviewerCoveredRequirements::QuantityColumn DecktBedarfMenge() const {
        return Covered().Quantities();
    }
    TviewerSimCounterpart* ProcInSim = nullptr;
    double Dauer = 0; // days
    double offeneMenge = 0;
    TDateTime StartIst = 0;
    TDateTime resultEndTime = 0; // the scheduled end, property StopIst
    TDateTime StopSoll = 0;
    // The small fields together, so that the eight-byte ones need no padding; the flags are
    // bits, as every process carries them.
    TviewerDataConflict dataConflict = TviewerDataConflict::vbcNone;
    bool deliverySetByUpper : 1 = false;
    bool compareSetByUpper : 1 = false;
    bool cycleFinished : 1 = false;
    bool cycleVisited : 1 = false;
    bool SearchFirstLimitedVisited : 1 = false;
    bool ActStopSetByUpper : 1 = false;
    bool ActStartSetBySub : 1 = false;
    bool importKeepProcess : 1 = false;
    bool Simulationsprozess : 1 = false;
    bool filterMatched : 1 = false;
    bool filterNotAffected : 1 = false;
    bool istMeilenstein : 1 = false;
    bool ignoreBlocks : 1 = false;
    bool roughPlanningDone : 1 = false;
    bool blockMove : 1 = false;
    bool backwardForwardVisited : 1 = false;
    bool isProject : 1 = false;
    bool hasDirectCustomerOrder : 1 = false;
    // The cached answers of UseAllInSim, HasSubOrders and IsPrimaryProcess, each valid while
    // its ...Set bit is set: RefreshCaches clears the bits after a change of the links.
    mutable bool fUseAllInSimSet : 1 = false;
    mutable bool fUseAllInSim : 1 = false;
    mutable bool fHasSubOrdersSet : 1 = false;
    mutable bool fHasSubOrders : 1 = false;
    mutable bool fIsPrimaryProcessSet : 1 = false;
    mutable bool fIsPrimaryProcess : 1 = false;
    TWeekdays StartAtDay; // weekdays 1 (Monday) to 7 on which it may start; empty: every day
    TWeekdays StopAtDay;

protected:
    TviewerDataProzess(TviewerProcessKind kind, TviewerDataGenericList* OwnerList);

    // Every covered requirement drops the process as supplier, each time it lists it, and the
    // process covers nothing any more.
    void LeaveCoveredRequirements();

private:
    friend class TviewerDataBedarf;

    TviewerRecordWhenSet<TviewerCoveredRequirements> covered_;
    TviewerRecordWhenSet<TviewerBlockGaps> blockGaps_;
    TviewerRecordWhenSet<TviewerDataProzessSeldom> seldom_;
    TviewerRecordWhenSet<TviewerDataProzessSavedTimes> savedTimes_;

    const TviewerCoveredRequirements& Covered() const { return covered_.Get(); }
    TviewerCoveredRequirements& EditCovered() { return covered_.Edit(); }

    // The first own requirement of that item, set ID, variant and location; nullptr when none.
    TviewerDataBedarf* FindRequirement(const TviewerDataArtikel* item, const QString& setID,
                                       const QString& variantCode,
                                       const QString& locationCode) const;
    // Appends a requirement of the item with menge = offeneMenge = aQuantity to this process
    // alone: the one place where requirements are made. CreateRequirementObject adds the
    // operation's mirror on its order; SetSubProcess mirrors through its own call on the order.
    TviewerDataBedarf* AppendRequirement(TviewerDataArtikel* aItem, double aQuantity,
                                         const QString& aSetID, const QString& aLocationCode,
                                         const QString& aVariantCode);
    // Removes the link at supplier position `at` of the own requirement at `index`; with
    // removeLinkSubToUp the supplier forgets the requirement and an empty requirement may go
    // (see RemoveSubProcess).
    void RemoveLinkAt(int index, qsizetype at, bool removeLinkSubToUp);
    // Forgets one entry of the covered requirement (a link the requirement no longer lists).
    void ForgetCovered(TviewerDataBedarf* requirement);
    // The caches reflect the current links; clears them when a link changed since they were
    // filled.
    void RefreshCaches() const;

    mutable quint64 cacheLinkGeneration_ = 0; // link generation the caches were filled at
    const TviewerProcessKind kind_;
};

#pragma once
// Operations: the steps of production orders that occupy resources for a setup and a
// processing time. An operation belongs to its order through AuftragList, occupies the
// resources of RessourceMaschine (the first is its main resource) and is linked to its
// neighbours on both sides: B is in A's succAGList exactly when A is in B's predAGList. The
// operation keeps both sides of these links and of its groupings: the lists of orders,
// resources, groups, packages, parallel starts and shared alternatives that hold operations
// are private there and change only through the operation, so that its unlinking finds every
// list that holds it. The chart bars that draw it are kept in its link lists so that it can
// clear their back references when it is destroyed.

#include "data/base/columnValue.h"
#include "data/base/recordWhenSet.h"
#include "data/base/smallPointerList.h"
#include "data/dataServices.h"
#include "data/operation/dataShopFloor.h"
#include "data/process/dataProcess.h"
#include "data/resource/dataAltRes.h"
#include "data/resource/dataSetup.h"
#include "foundation/colors.h"
#include "foundation/defaultedComparison.h"
#include "foundation/user.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

class TviewerDataAGCoupleList;
class TviewerDataAuftrag;
class TviewerDataAuftragBase;
class TviewerDataGroup;
class TviewerDataPaket;
class TviewerDataParallelStartAGlist;
class TviewerDataRessource;
class TviewerDataSetupValueCombination;
class TviewerResourceChangeBatch;
class TConfig;
struct TviewerSimulationSettings;
class TviewerExportColAG;
class TviewerFileTextfieldExport;

// One stretch of an operation's laid-out time.
class TviewerDataAGPosition {
public:
    TDateTime leftTime = 0;
    TDateTime rightTime = 0;
    bool active = false; // the resource works in this stretch
    bool setUp = false;  // part of the setup phase
    bool pause = false;  // began in a pause interval of the shift plan
};

// The stretches of an operation's layout, in time order. Nearly every layout is a setup and a
// processing stretch, so up to two stretches lie in the list itself and cost no allocation; a
// longer layout keeps all its stretches in one block (one allocation, as many operations of a
// plan lie across a shift's pause), which stays for the next long layout.
// Walking the list yields pointers to the stretches.
class TviewerDataAGPositionList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const TviewerDataAGPosition*;
        using difference_type = std::ptrdiff_t;
        using pointer = const TviewerDataAGPosition**;
        using reference = const TviewerDataAGPosition*;

        const_iterator() = default;
        explicit const_iterator(const TviewerDataAGPosition* at) : at_(at) {}
        const TviewerDataAGPosition* operator*() const { return at_; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(at_++); }
        friend bool operator==(const const_iterator&,
                               const const_iterator&) VIEWER_DEFAULTED_COMPARISON;

    private:
        const TviewerDataAGPosition* at_ = nullptr;
    };

    TviewerDataAGPositionList() = default;
    TviewerDataAGPositionList(const TviewerDataAGPositionList& other) { Assign(other.Stretches()); }
    TviewerDataAGPositionList& operator=(const TviewerDataAGPositionList& other) {
        if (this != &other)
            Assign(other.Stretches());
        return *this;
    }

    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // Raises std::out_of_range for an index outside the list.
    const TviewerDataAGPosition* operator[](int index) const {
        if (index < 0 || index >= count_)
            throw std::out_of_range("TviewerDataAGPositionList");
        return Data() + index;
    }
    void Add(const TviewerDataAGPosition& position) { Insert(count_, position); }
    void Insert(int index, const TviewerDataAGPosition& position);
    // Empties the list; a block of a long layout stays for the stretches added next.
    void Clear() { count_ = 0; }
    // The list becomes these stretches, in order. An operation is laid out again and again in
    // a run: a short layout is written into the list itself and gives a block back, a long one
    // over the block of the last long layout, which only a longer one grows.
    void Assign(std::span<const TviewerDataAGPosition> positions);

    const_iterator begin() const { return const_iterator(Data()); }
    const_iterator end() const { return const_iterator(Data() + count_); }

private:
    static constexpr int inlineCount = 2;

    // Where the stretches lie: in the list itself while they fit, else in the block.
    const TviewerDataAGPosition* Data() const {
        return count_ <= inlineCount ? inline_.data() : spilled_.get();
    }
    std::span<const TviewerDataAGPosition> Stretches() const {
        return {Data(), static_cast<std::size_t>(count_)};
    }
    // The block, with room for at least count stretches; a larger one is made (keeping the
    // first kept stretches) only when the present one is too small.
    TviewerDataAGPosition* SpilledFor(int count, int kept);

    std::array<TviewerDataAGPosition, inlineCount> inline_{};
    // Every stretch while there are more than fit; a pointer, as few operations need a block.
    std::unique_ptr<TviewerDataAGPosition[]> spilled_;
    int count_ = 0;
    int spilledCapacity_ = 0;
};

// The rules by which work is laid over a calendar. Settings give them (FromSettings); a
// caller may lay by other rules for one call without touching the settings.
struct TviewerLayoutOptions {
    bool ratioSetup = false;             // simOpRatioSetup: setup runs at the efficiency too
    bool removeShortBeginEnd = false;    // simRemoveShortBeginEnd: drop short working ends
    double shortEndDays = 0;             // simShortEndDays: what counts as short
    bool removeInactiveBeginEnd = false; // simRemoveInactiveBeginEnd: drop free ends
    // simFixShiftIgnore: which fixed operations run through non-working time.
    TviewerFixShiftIgnore fixShiftIgnore = TviewerFixShiftIgnore::fsiNever;

    static TviewerLayoutOptions FromSettings(const TviewerSimulationSettings& settings);
};

// The arguments of an operation's layout over a calendar. A non-zero setStop lays the work
// backward so that it ends there; calcNettoStart and calcNettoStop both non-zero ask instead
// for the working time between them (net mode), which leaves the positions alone.
struct TviewerLayoutArgs {
    // Whose calendar; nullptr: the standard plan and the factory calendar of the data set.
    TviewerDataRessource* Ressource = nullptr;
    TDateTime setStop = 0;
    TDateTime calcNettoStart = 0;
    TDateTime calcNettoStop = 0;
    bool calcUseLeistungsgrad = false; // net mode counts at the efficiency in force
    bool aNeverCutInactive = false;    // keep short or inactive positions at both ends
    bool aNeverUseEfficency = false;   // lay at 100 % everywhere
    // The rules to lay by, as the caller's settings give them (FromSettings).
    TviewerLayoutOptions options = {};

    bool NetMode() const { return setStop == 0 && calcNettoStart != 0 && calcNettoStop != 0; }
};

// The stretch of an operation an overlap is counted from; 0 takes StartIst and resultEndTime.
struct TviewerOverlapWindow {
    TDateTime useStartTime = 0;
    TDateTime useStopTime = 0;
};

// The setup and processing time an operation has of its own while the combinations of its
// alternative resources give it theirs (TviewerDataAltRes::SetAltTimesToAG). A combination
// that keeps the operation's time (-1) takes it from here, so that its yield divides the
// processing time once however often it is applied, and changing back to a former resource
// restores the times. A time that differs from what the last combination gave was set by
// something else since (the planner, a reader, the setup matrix) and is the own time again.
struct TviewerDataAGOwnTimes {
    double t_r = 0;
    double t_r_original = 0;
    double t_ePerCycle = 0; // the processing time before a yield divided it
    // What the last combination gave; NaN, which differs from every time, while nothing was
    // given. (An operation's record of its own times is made in every run: without a flag of
    // its own it fits a smaller block.)
    double givenT_r = std::numeric_limits<double>::quiet_NaN();
    double givenT_e = std::numeric_limits<double>::quiet_NaN();
};

// The keys by which a data file links an operation: the position keys of its neighbours and
// the key of its group. Only some files give them.
struct TviewerDataAGLinkKeys {
    QString nextPos;
    QString prevPos;
    QString groupID;
};

// Timing values that most operations keep at their defaults: a waiting time, an overlap with
// the successor and the bounds the overlap search stored, a yield, the volume of continuous
// cycling, an earliest start, a start on the shop floor, and the sequence, priority and
// saved values that the resource's sequence and the passes keep. A run or a plan may give
// some of them to every operation, so they have a small record of their own rather than a
// place in the seldom record.
struct TviewerDataAGTimingExtras {
    TDateTime Wartezeit = 0;
    TDateTime Ueberlappung = -1; // negative: no overlap
    TDateTime nextStartOverlap = 0;
    TDateTime prevEndOverlap = 0;
    double Nutzen = 1.0;
    double VolumeNeed = 0;
    TDateTime fruehesterStart = 0;
    double RessourceOrderPrio = 0;
    double PrioIstVorherigerAG = 0;
    TDateTime Angestempelt = 0; // started on the shop floor; 0: not started
    double t_r_preMove = 0;
    TDateTime spaetesterTheoretischerStart = 0;
};

// The setup data of an operation: its setup values, or the shared combination of them it
// refers to, and the setup operations folded into it. Only plans with setup properties or
// folded setups have them.
struct TviewerDataAGSetupData {
    TviewerDataSetupValueList fSetupValueList;
    TviewerDataSetupValueCombination* fLinkedSetupValueList = nullptr;
    TviewerOwnedList<TviewerDataSetupSubAG> setupSubAGlist;
};

// The fields that few operations ever set: the keys of operations deleted into this one, the
// tool lines continued from another operation, alternative tools, shop-floor bookings and
// continuous cycling, couplings, parallel starts, form combinations, the keys, times and
// colours that only some files bring and the marks of the fixation file. An operation makes
// them on the first write (TviewerDataAG::EditSeldom, SetSeldom), so that the many that never
// need them spend no memory on them: an operation is the bulk of a plan's memory.
struct TviewerDataAGSeldom {
    TviewerDataAG* BDEownerAG = nullptr;        // the operation a booking copy was recorded for
    TviewerOwnedList<TviewerDataAG> BDEsubList; // booking copies of work already done, owned
    TDateTime dauertaktungZeit = 0;
    TDateTime dauertaktungOrigTr = 0;
    TDateTime dauertaktungOrigTrOriginal = 0; // t_r_original saved while continuous cycling
    QStringList deleteAGIDlist;
    QStringList deleteAGResIDList;
    QString ToolContinuedFromOpNo;
    QString FirstToolLineNo;
    QList<TviewerDataRessource*> alternativeTools;
    QString AngestempeltPersname; // who started it on the shop floor
    QString angestempeltPersnr;
    // The personnel numbers working on it now, sorted, each once.
    QStringList angestempeltAktivList;
    // The shop-floor bookings applied to it, owned, in the order they were applied.
    TviewerOwnedList<TviewerDataBDE> BDEmeldungen;
    QString originalNrPlanMGR;      // the planning resource of a control-station file
    QString succAGoverwrite;        // the successor that replaces the routing's
    QString LinkedSetupValueOrigID; // the shared setup-value combination it refers to
    double agfReadAmount = 0;       // the quantity the fixation file gave
    double Losgroesse = 1;          // the batch size the run time is given for (NAV)
    // A coupling: the operations with the same Kupplungsnr and mainAGID run as one.
    QString mainAGID;
    QString Kupplungsnr;
    double KupplungZyklusanzahl = 0;
    QString parallelStartID;       // the operations with the same key start together
    QString activeFormcombination; // the form combination the planner chose
    // Times and quantities that only some plans give and the run never sets for every
    // operation.
    double Abruestzeit = 0;          // teardown after the processing
    TDateTime TLAnteilLiegezeit = 0; // the lay share of TransportLiegezeit
    TDateTime Pufferzeit = 0;
    double PurchaseBufferTime = -1;       // negative: none
    TDateTime NachfolgerSpaetestens = -1; // negative: no limit
    double Uebergabemenge = -1;           // <= 0: not given
    double t_e_inKorridor = 0;            // the processing time of a corridor operation
    double Priozuschlag = 0;              // the planner's priority supplement
    double SetupCostsFromSim = 0; // the setup time a resource optimising only by matrix chose
    double percentDone = 0;
    TDateTime AngestempeltUnterbrochen = 0; // the shop floor interrupted it
    TDateTime FirstTimePlannedToday = 0;
    TDateTime FirstTimeTodayNoPred = 0;
    TColor SetColor = clNone;      // the bar colour the data gives
    TColor CorridorColor = clNone; // the corridor colour the data gives
    // The fixation file: the number of the file last read for it, the parts it had, and the
    // resource key it names.
    qint32 lastAGFID = -1;
    int agfOldPartCount = 0;
    QString originalMaschineID;
};

// Who changes an operation's resources: a planner's change marks the operation and its order
// as edited by hand, for the exports of manual changes; the simulation's choice among the
// allowed resources does not.
// The groupings an operation belongs to besides its order: a group, the planner's and the
// data's package and a parallel start. About one operation in twenty has any, so they sit in a
// record made with the first; JoinGroup, SetPaket, SetDataPaket and SetParallelStartList keep
// both sides of each membership.
struct TviewerDataAGMemberships {
    TviewerDataGroup* group = nullptr;
    TviewerDataPaket* paket = nullptr;
    TviewerDataPaket* dataPaket = nullptr;
    TviewerDataParallelStartAGlist* parallelStartList = nullptr;
};

// The links of divided and coupled operations: the operation a part was divided from, the parts
// of a divided operation and the operations coupled with it. Most operations are neither, so
// the links sit in a record made with the first.
struct TviewerDataAGPartLinks {
    TviewerDataAG* upperAG = nullptr;
    std::unique_ptr<TviewerDataGenericKurznameListOf<TviewerDataAG>> parts; // owned
    std::unique_ptr<TviewerDataAGCoupleList> couples;                       // owned
    int subID = 1; // a part's index among the parts of its divided operation
};

enum class TviewerResourceChangeBy { planner, simulation };

// The arguments of TviewerDataAG::ChangeResource.
struct TviewerChangeResourceArgs {
    // The settings the operation is laid by (not owned).
    const TConfigValues& settings;
    bool doDrawLine = false;
    bool aUsedOrderHide = false;
    // When given, the resources' lists, lanes and dates wait for the batch's end.
    TviewerResourceChangeBatch* batch = nullptr;
    // False: the operation is not laid anew, as a change that follows lays it.
    bool layOut = true;
    TviewerResourceChangeBy changedBy = TviewerResourceChangeBy::planner;
};

// The arguments of TviewerDataAG::ReplaceAllResources.
struct TviewerReplaceResourcesArgs {
    // The settings the operation is laid by (not owned).
    const TConfigValues& settings;
    // When given, the resources' lists, lanes and dates wait for the batch's end.
    TviewerResourceChangeBatch* batch = nullptr;
    TviewerResourceChangeBy changedBy = TviewerResourceChangeBy::planner;
};

class TviewerDataAGBase : public TviewerDataProzess {
public:
    ~TviewerDataAGBase() override = default;

    // The first owning order, nullptr when none.
    TviewerDataAuftrag* Auftrag() const {
        return AuftragList_.isEmpty() ? nullptr : AuftragList_.first();
    }
    // The owning orders; a coupled operation names every member's order.
    const TviewerSmallPointerList<TviewerDataAuftrag>& AuftragList() const { return AuftragList_; }
    // Names the order without joining its lists, for an operation that no order lists (a copy,
    // a queue entry, a coupled member): nullptr empties the list; an order replaces the first
    // entry or becomes the only one. An order no longer named stops listing the operation.
    // TviewerDataAG::JoinOrder and LeaveOrder change an operation's orders on both sides.
    void SetAuftrag(TviewerDataAuftrag* order);

    // The bars that draw the operation in the resource chart, in the allocation chart and in
    // the order chart, as its views hold them now.
    TviewerChartLinkList AGinRessChart() const {
        return views.Bars(TviewerViewFamily::vvfResourceChart);
    }
    TviewerChartLinkList AGinAllocChart() const {
        return views.Bars(TviewerViewFamily::vvfAllocationChart);
    }
    TviewerOrderChartLinkList AGinOrderChart() const {
        return views.OrderBars(TviewerViewFamily::vvfOrderChart);
    }

    TColor color = clNone;

protected:
    TviewerDataAGBase(TviewerProcessKind kind, TviewerDataGenericList* OwnerList);

    // Takes the operation out of every list of the order and off its firstAG.
    void WithdrawFrom(TviewerDataAuftrag& order);

    // An order lists only operations that name it here; an operation may name an order that
    // does not list it (a copy, a queue entry, a coupled member, a folded setup operation).
    TviewerSmallPointerList<TviewerDataAuftrag> AuftragList_;
};

// What SaveCurrentTimes keeps of an operation for RestoreCurrentTimes: its start, from which the
// ends follow by laying it again. The caller keeps it, so that an operation carries no saved
// fields through the plan's life for a pass that needs them for a moment.
struct TviewerDataAGSavedTimes {
    TDateTime savedStartIst = 0;
};

class TviewerDataAG : public TviewerDataAGBase {
public:
    // Every default, bound to the data set of the owning list. The operation is not added to
    // the list.
    explicit TviewerDataAG(TviewerDataGenericList* OwnerList = nullptr)
        : TviewerDataAG(TviewerProcessKind::vpkOperation, OwnerList) {}
    // Unlinks the operation from the plan (UnlinkFromPlan), so that no pointer to it stays
    // behind, and frees what it owns. What it refers to must still exist: the data set frees
    // its operations before their orders, resources and groups. When the whole plan goes
    // (planDissolution.h), nothing is unlinked.
    ~TviewerDataAG() override;

    // An operation leaves the plan: its requirement links go, then every list of others that
    // holds it (orders, resources, neighbours, packages, group, parallel start, a shared
    // alternative-resource list) forgets it, queue entries standing for it lose it, and the
    // operation forgets them all. The destructor runs it too.
    void UnlinkFromPlan() override;

    // A number that no other operation of the program's run gets, also not one made later at
    // this one's address (the arena hands the blocks of freed operations out again): whatever
    // remembers an operation while the plan may change compares this, not the address.
    quint64 serial() const { return serial_; }

    // --- Neighbours ---------------------------------------------------------------------------

    // The operations that run before and after this one. B is among A's successors exactly
    // when A is among B's predecessors: the lists change only through the functions below.
    const TviewerSmallPointerList<TviewerDataAG>& predAGList() const { return predAGList_; }
    const TviewerSmallPointerList<TviewerDataAG>& succAGList() const { return succAGList_; }
    // Makes aSuccessor run after this operation, on both sides: it joins succAGList and this
    // operation its predAGList. false, and nothing changed, for nullptr, the operation itself
    // or a link that exists already. O(links of this one).
    bool AddSuccessor(TviewerDataAG* aSuccessor);
    // Removes the link on both sides, with the gaps kept for it; nothing when there is none.
    void RemoveSuccessor(TviewerDataAG* aSuccessor);
    // Removes the operation from its neighbours' link lists and empties its own.
    void UnlinkNeighbours();
    // Each predecessor drops this operation and runs before heir instead.
    void HandPredecessorsTo(TviewerDataAG& heir);

    // --- Orders -------------------------------------------------------------------------------

    // Names the order (once) and joins the end of its operation list (once).
    void JoinOrder(TviewerDataAuftrag& order);
    // The same at the front of the list: a routing laid backward makes its operations last
    // to first.
    void JoinOrderAtFront(TviewerDataAuftrag& order);
    // Leaves every operation list of the order and forgets the order.
    void LeaveOrder(TviewerDataAuftrag& order);

    // --- Groupings -----------------------------------------------------------------------------
    // Each grouping lists exactly the operations that point to it; the functions here change
    // both sides.

    TviewerDataGroup* Group() const { return memberships_.Get().group; }
    // Joins the end of the group, leaving a former group; nothing when it is a member already.
    // No admission and no layout: that is TviewerDataGroup::AddAG.
    void JoinGroup(TviewerDataGroup& group);
    // Leaves its group, if any.
    void LeaveGroup();
    // The package of setup optimisation and the package as given by the data.
    TviewerDataPaket* Paket() const { return memberships_.Get().paket; }
    TviewerDataPaket* dataPaket() const { return memberships_.Get().dataPaket; }
    // Leave the former package and join the new one (nullptr: none).
    void SetPaket(TviewerDataPaket* package);
    void SetDataPaket(TviewerDataPaket* package);
    TviewerDataParallelStartAGlist* parallelStartList() const {
        return memberships_.Get().parallelStartList;
    }
    // Leaves the former list and joins the end of the new one (nullptr: none).
    void SetParallelStartList(TviewerDataParallelStartAGlist* list);
    // The operation's own combinations, a shared list that records its use, or nullptr.
    TviewerDataAltResList* alternativeRes() const {
        return usesOwnAlternativeRes_ ? &MadeOwnAlternativeRes() : alternativeRes_;
    }
    // Uses the list from now on, leaving the shared list it used so far; a shared list
    // records the operation among its users.
    void SetAlternativeRes(TviewerDataAltResList* list);
    // The operation's own combinations, to add to. A shared list in use is copied into them
    // first and left, so that the other operations using it keep theirs as they are.
    TviewerDataAltResList& OwnAlternativeRes();

    // --- Virtual slots ------------------------------------------------------------------------

    // 2 in simulation-only mode before a run; 4 when the operation still starts as imported on
    // its resource before the simulation, untouched by hand; 3 in simulation-only mode; 1 when
    // it or its order was changed by hand; else 0.
    int GetManualPlanState(bool ranSim) override;

    // --- Timing over the resource calendar (dataOperationTiming.cpp) --------------------------

    // Lays the operation over its main resource's calendar (setStop as in TviewerLayoutArgs,
    // forward from StartIst when 0) by the rules of options and sets the follow-on times; the
    // end forward, the start backward.
    virtual TDateTime PreparePositionList(TDateTime setStop, const TviewerLayoutOptions& options);
    // Lays the operation again where it was, from start to end, as saved before a change that is
    // now taken back: forward from start, unless that misses end by more than a second. Then its
    // layout may have been made backward to end (a move back to its end, a backward pass), which
    // laid forward counts a run of working pieces at the efficiency of its first piece instead of
    // its last. Ending later, it would end after its successors start: it is laid backward to end
    // again. Ending earlier, it is laid backward to end where that puts it back at start, so that
    // taking back a change that moved nothing leaves it as it was.
    void LayAgainWhereItWas(TDateTime start, TDateTime end, const TviewerLayoutOptions& options);
    // Lays the operation by the calendar, or straight through it when it ignores shifts, then
    // sets resultEndTimeTL and resultEndTimeTD; returns the end forward, the start backward.
    // In net mode only NetWorkingTime's answer, and nothing changes.
    virtual TDateTime PreparePositionList(const TviewerLayoutArgs& args);
    // The calendar layout: setup then processing, each counted only in working time at the
    // efficiency in force, into Positions, StartIst, resultEndTime, StopSoll,
    // resultSetupEndTime and usedLeistungsgrad. Returns the end forward, the start backward or,
    // changing nothing, the working time on the calendar in net mode. O(calendar pieces
    // crossed).
    virtual double CalcPositionList(const TviewerLayoutArgs& args);
    // The working time from `from` to `till` on Ressource's calendar (nullptr: the standard
    // plan) as the layout counts it, at the efficiency in force with calcUseLeistungsgrad;
    // for an operation that ignores shifts the distance (at the efficiency of the shift at
    // `from`). 0 when till is not after from. Changes nothing. O(calendar pieces crossed).
    double NetWorkingTime(TviewerDataRessource* Ressource, TDateTime from, TDateTime till,
                          bool calcUseLeistungsgrad, const TviewerLayoutOptions& options) const;
    // The layout through every non-working time at the efficiency of the shift at the start:
    // forward from StartIst when setStop is 0 (returns the end), else backward to setStop
    // (returns the start; StartIst and the ends are left to the caller).
    TDateTime CalcIgnoreShiftPositions(TviewerDataRessource* Ressource, TDateTime setStop,
                                       const TviewerLayoutOptions& options);
    // Where setup and then processing end, laid forward from `from` as the operation itself is
    // laid: straight through non-working time when it ignores shifts, in its continuous cycle,
    // else over its main resource's calendar (nullptr: the standard plan) at the efficiency in
    // force. Changes nothing. O(calendar pieces crossed).
    TDateTime EndLaidAsItRuns(TDateTime from, double setup, double processing,
                              const TviewerLayoutOptions& options) const;
    // Whether the operation runs through non-working time: by itself, by its order, or fixed
    // as options.fixShiftIgnore says.
    bool IgnoresShifts(const TviewerLayoutOptions& options) const;
    // Where the processing begins: the end of the setup as laid, the start when no layout has
    // laid one.
    TDateTime ProcessingStart() const { return resultSetupEndTime().value_or(StartIst); }
    // The end of the setup as the last layout laid it; nullopt while no layout has laid one.
    std::optional<TDateTime> resultSetupEndTime() const {
        return std::isnan(resultSetupEnd_) ? std::nullopt : std::optional(resultSetupEnd_);
    }
    void SetResultSetupEndTime(std::optional<TDateTime> end) {
        resultSetupEnd_ = end.value_or(std::numeric_limits<TDateTime>::quiet_NaN());
    }
    // The end of the lay share, then of the transport share, after aStartCalc (0:
    // resultEndTime), each in its time mode on aUseRes (nullptr: the main resource), a shift
    // mode laid by the rules of options. Stored in resultEndTimeTL when counted from
    // resultEndTime.
    TDateTime CalcEndOfTL(TDateTime aStartCalc, TviewerDataRessource* aUseRes,
                          const TviewerLayoutOptions& options);
    // The start of transport and lay time that end at aEndCalc (0: resultEndTimeTL).
    TDateTime CalcStartOfTL(TDateTime aEndCalc, TviewerDataRessource* aUseRes,
                            const TviewerLayoutOptions& options);
    // The end of the waiting time after aStartCalc.
    TDateTime CalcEndOfWaitTime(TDateTime aStartCalc, TviewerDataRessource* aUseRes,
                                const TviewerLayoutOptions& options);
    // The start of the waiting time that ends at aEndCalc (0: StartIst).
    TDateTime CalcStartOfWaitTime(TDateTime aEndCalc, TviewerDataRessource* aUseRes,
                                  const TviewerLayoutOptions& options);
    // The share in per cent of the active processing positions done by divideTime; 0 without.
    double PercentByTime(TDateTime divideTime) const;
    // Continuous cycling on (only with dauertaktungData and a cycle time; without a cycle time
    // dauertaktungData goes off): the operation runs for dauertaktungZeit from the midnight of
    // its start without setup, in plain calendar time modes; VolumeNeed holds its setup plus
    // processing time. Nothing when it is on already. Laid by the rules of settings.
    void DauertaktungActivate(const TConfigValues& settings);
    // Continuous cycling off: setup and processing time and the time modes as before
    // DauertaktungActivate; the operation is laid again by the rules of settings. Nothing when
    // it is off.
    void DauertaktungDeactivate(const TConfigValues& settings);

    // --- Overlap and unattended shifts (dataOperationOverlap.cpp) ---------------------------

    // How many pieces of the operation go into one unit of nextProc: the quantity of nextProc's
    // requirement that the operation's order covers, per unit of nextProc. A successor in the
    // routing works the operation's own pieces: 1, as for a link without quantities.
    double PiecesPerUnit(const TviewerDataProzess& nextProc) const;
    // The earliest start of nextProc allowed by this operation's overlap, on useRes (nullptr:
    // the successor's main resource); the end of this operation without overlap. Stored in
    // nextStartOverlap. A transfer quantity of 0 counts as settings.simAllowSendAheadQty0 says.
    TDateTime CalcNextStartOverlap(TviewerDataProzess* nextProc, TviewerDataRessource* useRes,
                                   const TConfigValues& settings,
                                   const TviewerOverlapWindow& window = {});
    // With setDyn and a quantity, the overlap becomes the setup plus the processing of one
    // transfer quantity (0 as settings.simAllowSendAheadQty0 says); otherwise it is switched
    // off.
    void SetDynamicOverlap(bool setDyn, const TviewerSimulationSettings& settings);
    // An operation that may run unattended ignores shifts when its main resource works at
    // aSearchTime (0: StartIst), and keeps to the calendar when it does not.
    void SetIgnoreShiftIfStartedActive(TDateTime aSearchTime);

    // --- Setup time from setup matrices (dataOperationSetupTime.cpp) -----------------------

    // The setup time after aPrevAG (its setup values and form combination); nullptr: after
    // nothing known.
    double CalcSetupTimeByMatrix(const TviewerDataAG* aPrevAG, const TConfigValues& settings);
    // The setup time after a predecessor with these setup values and form combination: summed
    // over the pairs of values of the same property from the main resource's matrices, the
    // plant's, 0 for an unchanged value, the resource's setup time for the property, or the
    // default (settings.simSetupOptMatrixDefaultMinutes). Without previous values, or when the form
    // changes, t_r unless the first form part is a hood with a resource of its own, whose Ruestzeit
    // applies. Stored in t_r (keeping t_r_original) unless the resource uses its matrix for
    // optimising only. O(values).
    double CalcSetupTimeByMatrix(const TviewerDataSetupValueList* aPrevValueList,
                                 const QString& aPrevFormcombination,
                                 const TConfigValues& settings);

    // --- Resources of the operation (dataOperationResources.cpp) ----------------------------

    // The resources the operation uses, the first is the main resource. A resource lists in
    // its AGs and AllocatedAGs only operations that use it; the functions here keep both
    // sides. (An operation of a hidden order, a finished one, a copy or a folded setup operation
    // uses resources that do not list it.)
    const TviewerSmallPointerList<TviewerDataRessource>& RessourceMaschine() const {
        return RessourceMaschine_;
    }
    // The first machine resource; nullptr without resources.
    TviewerDataRessource* MainResource() const { return RessourceMaschine_.value(0); }
    // Appends the resource to the operation's resources and joins its operation list, without
    // laying the operation.
    void AddResource(TviewerDataRessource& resource);
    // Leaves every operation list of the resource and forgets the resource.
    void LeaveResource(TviewerDataRessource& resource);
    // Joins the allocation list of one of its resources (once); nothing for a resource it does
    // not use. isInMBL is the caller's.
    void JoinAllocationList(TviewerDataRessource& resource);
    // Leaves the allocation list of the resource; it stays one of the operation's resources.
    void LeaveAllocationList(TviewerDataRessource& resource);
    // Many operations join, or leave, the allocation lists of all their resources at once:
    // O(operations + lengths of the lists touched), where one call per operation would search
    // each list once per operation.
    static void JoinAllocationLists(const QList<TviewerDataAG*>& operations);
    static void LeaveAllocationLists(const QList<TviewerDataAG*>& operations);
    // Puts newRes in the place of oldRes among the operation's resources: nullptr oldRes, or
    // one the operation does not have, adds newRes at the end; nullptr newRes, or one the
    // operation has already, removes oldRes. The operation moves between the resources'
    // operation lists, lanes and chart lines (a resource it no longer uses lists it nowhere,
    // not even in its allocation list), takes the times of the matching alternative
    // combination, is laid on its main resource again and, with its order, counts as edited by
    // hand when a planner changed it. With aUsedOrderHide (an order hidden or shown) only the
    // resources' lists change. doDrawLine redraws the chart lines concerned.
    void ChangeResource(TviewerDataRessource* oldRes, TviewerDataRessource* newRes,
                        TviewerChangeResourceArgs args);
    // Removes every resource, last to first, then adds those of the list in order, each as
    // ChangeResource does.
    void ReplaceAllResources(const QList<TviewerDataRessource*>& newResList,
                             TviewerReplaceResourcesArgs args);
    // Sets one position of the resources as a reader finds it (an index at or beyond the end,
    // or negative, appends), keeping the resources' operation lists, then lays the operation by
    // the rules of settings.
    void SetResourceAt(TviewerDataRessource* ARessource, int Index, const TConfigValues& settings);
    // Takes the operation off every tool among its resources.
    void RemoveToolResources();
    // Whether the rule of allowChangeResource lets the operation change from aOldRes to aNewRes
    // (nullptr: adding or removing a resource).
    bool CheckAllowChangeResource(TviewerDataRessource* aOldRes,
                                  TviewerDataRessource* aNewRes) const;
    // Builds the operation's own combinations from its planning groups: one choice per group
    // (its alternatives, or the group itself without any), every choice with every other,
    // at most 10,000 of them (with one warning). Nothing when no group has alternatives.
    void CreateAltResFromUpperResources();
    // Hands the operation's tools on to its single successor, once however often it is called.
    void SetToolToSuccessor();
    // Whether some tool is used more often at once, within the operation's time, than it has
    // units at the operation's start.
    bool CheckOverloadOnTool() const;
    // Whether some resource of the operation has a limited capacity.
    bool HasLimitedResource() const;
    // Whether aRes is a person named as setup person of one of the setup sub-operations.
    bool IsSetupPersonResource(const TviewerDataRessource* aRes) const;
    // Whether the two operations use the same resources as planning counts them: a single
    // resource by its work centre or planning group as settings.simDontSeparateWP* allow, the
    // resources before the simulation where both have them. Operations without resources share
    // none.
    bool IsSameResource(const TviewerDataAG& compAG,
                        const TviewerSimulationSettings& settings) const;
    // Whether the two operations use the same resources position by position.
    bool IsExactlySameResource(const TviewerDataAG& compAG) const;

    // The processing time becomes AprocTime (ignored when negative); the operation is laid
    // again, its quantity (settings.simChangeProcCalcAmount) or time per piece follows, its
    // resources update lanes and dates, and (settings.simChangeProcMoveSuccWP) successors that
    // now start too early are pushed.
    void SetProcTime(TDateTime AprocTime, const TConfigValues& settings);
    // The processing time that lets the operation end at AendTime: the working time on the
    // main resource after the setup (the plain distance without resource).
    void SetProcTimeByEndTime(TDateTime AendTime, const TConfigValues& settings);
    // The setup time becomes aNewSetupTime (ignored when negative or unchanged), as in
    // SetProcTime; successors are pushed when it grew (settings.simChangeSetupMoveSuccWP).
    void SetSetupTime(TDateTime aNewSetupTime, const TConfigValues& settings);

    // --- Moving the operation (dataOperationMove.cpp) ---

    // The times a shift changes, as they were before it.
    struct TMovedTimes {
        TDateTime StartIst = 0;
        TDateTime resultEndTime = 0;
    };

    // Slot 10: moves the operation by args.diffTime days and drags along what depends on it:
    // suppliers and predecessors that would end too late, successors and consumers of its
    // order that would start too early (or, as closeGaps allows, those that could close a
    // gap), the members of its parallel-start group and its order's dates. Fixed operations
    // (keepFixed), read-only rights, the past, the earliest start and milestones may refuse
    // the move, which is then taken back. A move that comes back to an operation whose move is
    // under way (a cycle in the links) ends there, with one warning.
    void Move(const TviewerMoveArgs& args) override;
    // The shift of the operation itself (args.diffTime, args.moveBegin): forward from a later
    // start, or backward to an earlier end, re-laid on its calendar; its resources' dates,
    // lanes (doRecalcParallels) and operation order (SortResourceAGs) follow, and the operation
    // and its order count as edited by hand. Returns the times before the shift.
    TMovedTimes ApplyMoveShift(const TviewerMoveArgs& args);
    // Pulls the operation back onto the latest end among AGList's operations that end before
    // its start, when that gap is shorter than settings.resourceSnapIn. A grouped operation
    // moves its whole group when it is the group's first member; a later member stays.
    void SnapIn(const QList<TviewerDataAG*>& AGList, const TConfigValues& settings);
    // The times to come back to after a pass that lays the operation elsewhere for a while.
    TviewerDataAGSavedTimes SaveCurrentTimes() const { return {StartIst}; }
    // Lays the operation again from the saved start; its ends follow from the layout.
    void RestoreCurrentTimes(const TviewerDataAGSavedTimes& saved,
                             const TviewerLayoutOptions& options);
    // Bridges the operation: each predecessor becomes a predecessor of each successor (a link
    // that exists is kept once). Neighbours left without successors or predecessors become
    // their order's last or first operations and the order's dates follow. With
    // aRemoveConnectionsFromThis the operation loses its own links and becomes first and last
    // operation of its order.
    void ConnectPredSuccAG(bool aRemoveConnectionsFromThis);
    // The operation of the owning list with that key becomes a successor; nothing when none.
    void ConnectToAG(const QString& aConnectID);
    // Makes the operation of the same order named by nextPos the only successor; nothing when
    // nextPos is empty or names none. An order whose operation then has several predecessors
    // is marked complexAGsquence.
    void LinkSuccessorByNextPos();

    // --- Dividing and uniting (dataOperationDivide.cpp) ---

    // A new operation with aSetOwner as owner list (nullptr: the parts list, if any), carrying the
    // planning fields, positions, property values and setup sub-operations of this one; it
    // is in no list and not registered with its resources. With aCopySubProc it is supplied
    // by every supplier of this operation's requirements with the same requirement data.
    std::unique_ptr<TviewerDataAG> CopyAG(TviewerDataGenericList* aSetOwner,
                                          bool aCopySubProc) const;
    // Divides the operation into `parts` parts laid one after another from StartIst: with
    // 0 < firstPartPercent < 100 the first part gets that share of the open quantity and
    // processing time and the others share the rest equally, else all get equal shares. The
    // parts take the operation's place in its orders and resources and among its neighbours
    // (the operation keeps no links while divided). Dividing a part adds the new parts to the
    // divided operation above it, and the part is freed. With updateChart the lines of the
    // operation's bars divide them, and lanes they show are left to them. Returns the first
    // part; nullptr, and nothing changed, for fewer than two parts. The parts are laid, and the
    // queues rebuilt, by the rules of settings.
    TviewerDataAG* Divide(int parts, bool updateChart, double firstPartPercent,
                          const TConfigValues& settings);
    TviewerDataAG* DivideTwoParts(double percentFirstPart, bool updateChart,
                                  const TConfigValues& settings) {
        return Divide(2, updateChart, percentFirstPart, settings);
    }
    // For a divided operation whose parts an import made (in SubAGlist, each on its own
    // resources): the parts take its place in its orders' operation lists, every part runs
    // after its predecessors and before its successors, and it leaves its resources' lists and
    // its neighbours, as after Divide. Nothing without parts.
    void GiveWayToParts();
    // Undoes a division: the operation starts at its first part's start, takes the first
    // part's place in its orders, joins its resources again and links to the parts' neighbours,
    // and the parts are freed. With updateChart the given charts (either may be nullptr) and
    // the order lines unite the parts' bars, and lanes they show are left to them. Nothing
    // when it has no parts. Laid by the rules of settings.
    void Unite(bool updateChart, TviewerChartLink* ressChart, TviewerChartLink* allocChart,
               const TConfigValues& settings);
    // For a part: every other part that is not divided itself is moved to end when this one
    // ends. Nothing for an operation that is not a part.
    void SetSameEndAllSubs(const TConfigValues& settings);
    // Spreads the open quantity over the parts running side by side so that they end at about
    // the same time: the parts that start too late to be needed are freed, the others get
    // whole pieces by their capacity and the fraction left goes to the part that ends
    // earliest. Nothing with fewer than two parts or without a time per piece. The parts are
    // laid by the rules of settings.
    void SetSameEndAndDistributeAmount(const TConfigValues& settings);
    // Pulls the neighbours after a change: successors from the start, then predecessors from
    // the end, closing gaps as settings.simGroupCloseGaps allows (aDrawRes redraws the resource
    // chart).
    void DrawOnPredSucc(bool aDrawRes, const TConfigValues& settings);
    // Gives every coupled member this operation's start, ends and fixing.
    void SetStartStopKuppelList();
    // Records work already done as a read-only booking copy in BDEsubList, on aDoneRes when
    // given, laid to end at the shop-floor start stamp (else at StartIst) by the rules of
    // settings.
    void CreateBDEsubAG(TDateTime aDoneProcTime, TDateTime aDoneSetupTime,
                        TviewerDataRessource* aDoneRes, const TConfigValues& settings);
    // Folds this setup operation into aTarget: aTarget takes over its predecessors, its place
    // among the first operations, its resources and its setup plus processing time as a setup
    // sub-operation, and is laid again by the rules of settings; this operation leaves its
    // orders, resources and neighbours but stays in the data set.
    void MergeSetupAGInto(TviewerDataAG& aTarget, const TConfigValues& settings);
    // Gives the folded setup operations back as a chain before this operation: the first takes
    // over its predecessors, each joins its orders (just before this operation) and resources,
    // and the chain is laid back to back from this operation's start by the rules of settings.
    void SplitOffSetupSubAGs(const TConfigValues& settings);

    // --- Property columns -------------------------------------------------------------------

    // The text of an operation column; empty for a column of another catalogue. Times in the
    // column's time mode, durations in its duration mode and convertSettings, Booleans in its
    // Boolean mode. Reading never changes the operation.
    QString ExportProperty(const TviewerExportColGeneric& exportSetting,
                           const TviewerPropertyFormat& propertyFormat) const override;
    // The instant that a time column of the operation always shows (also when it is not set);
    // nullopt for every other column. The exports write these instants without a text of
    // their own.
    std::optional<TDateTime> ColumnInstant(TviewerExportPropertyAG property) const;
    // The typed value of a column that shows a plain text, an instant or a flag; nullopt for
    // the columns whose text depends on the column's modes.
    std::optional<TColumnValue> ColumnValue(TviewerExportPropertyAG property) const;
    // Writes key, ID, name, manualEdit, t_e, t_r (days) or Wartezeit (seconds) from text;
    // other columns are ignored. Numbers use the process-wide decimal separator; a text that
    // does not convert raises EConvertError and changes nothing. A new key re-sorts the owning
    // list.
    void SetProperty(const QString& setValue, const TviewerExportColAG& setProperty);
    // One element of a bar label: the column of the operation, of its order or of its main
    // resource, by the column's catalogue; empty without that order or resource.
    QString GetEmbedInfoText(const TviewerExportColGeneric& AembedInfo,
                             const TviewerPropertyFormat& propertyFormat) const;
    // "name=value" for every column of the free text (the settings' exportFreeAG), joined by
    // its separator.
    QString GenerateFreeText(const TviewerFileTextfieldExport& columns,
                             const TviewerPropertyFormat& propertyFormat) const;

    // --- Export and ERP -----------------------------------------------------------------------

    // Whether the file export writes the operation back: never for a divided operation, without
    // write right, without write-back or key; with aSelectionOnly as its order is selected;
    // else when edited by hand, or (unless only manual changes are exported) when its main
    // resource changed or its start moved more than the minimum difference, as the settings'
    // operation export says.
    bool CheckDoFileExport(bool aSelectionOnly, const TConfig& settings) const;
    // The NAV record filter of the routing line (with aShowTools its tool lines, for a project
    // operation the project line): the web service's key template of the page (with
    // aUseWebService and nav's web service) or the standard one, filled with the parts of the
    // key. Missing key parts count as empty.
    QString GetNavID(bool aUseWebService, bool aShowTools, const TviewerNavCallSettings& nav) const;
    // Shows the operation in the ERP client, without its tools.
    void CallERP(bool editMode, const TviewerERPCallSettings& erp) override;
    // A coupled operation or a simulation process only gets an information box. Under NAV the
    // client page through the web service, or a form of the classic client in the operation's
    // company; otherwise as every entity.
    void CallERP(bool editMode, bool aShowTools, const TviewerERPCallSettings& erp);

    // For diagnosis: appends a heading line and one line per position
    // ("Start;Stop;Aktiv;Setup;Pause", every field quoted and followed by ";") to the file,
    // created when missing, never through a symbolic link under its name. Raises EFileError
    // when it cannot be written.
    void DebugExportPositionsToFile(const QString& aFilename) const;

    // The shared combination's setup values when the operation refers to one, else its own.
    const TviewerDataSetupValueList& SetupValueList() const;
    bool GroupSequenceSetManually() const { return fGroupSequenceSetManually; }
    // Also tells the group that its cached answer is stale.
    void SetGroupSequenceSetManually(bool value);

private:
    // The fields that the layout over the calendar and the run read and write for every
    // operation come first, right behind the process's own, and the rarely used ones behind
    // them, so that one touch of an operation reads few cache lines. The links that the run
    // follows lead.
    TviewerSmallPointerList<TviewerDataRessource> RessourceMaschine_;
    TviewerSmallPointerList<TviewerDataAG> predAGList_;
    TviewerSmallPointerList<TviewerDataAG> succAGList_;

public:
    // The small fields of the layout and the run together, so that the eight-byte ones need
    // no padding, and the flags as bits: there are many operations in a plan.
    int ReihenfolgeHauptres = 0;
    int AuftragReihenfolgezahl = 0;
    TviewerUserRights userRights = TviewerUserRights::vurWrite;
    TviewerChangeResource allowChangeResource = TviewerChangeResource::vcrRelatedResources;
    TviewerDataRequirementOnStockStatus BedarfAusLagerGedeckt =
        TviewerDataRequirementOnStockStatus::vmsOnStock;
    qint16 ignoreShiftsPreSim = -1; // -1: not saved
    TviewerCalcTimeMode ZeitmodusWartezeit;
    TviewerCalcTimeMode ZeitmodusLiegezeit;
    TviewerCalcTimeMode ZeitmodusTransportzeit;
    // The time modes that continuous cycling replaced, to go back to (DauertaktungDeactivate).
    TviewerCalcTimeMode dauertaktungOrigZeitmodusWartezeit;
    TviewerCalcTimeMode dauertaktungOrigZeitmodusLiegezeit;
    TviewerCalcTimeMode dauertaktungOrigZeitmodusTransportzeit;
    bool SchichtplanTDzeit : 1 = true;
    bool ignoreShifts : 1 = false;
    bool ignoreShiftsIfStartedActive : 1 = false;
    bool dauertaktungAktiv : 1 = false;
    bool Fixiert : 1 = false;
    bool FixiertReihenfolge : 1 = false;
    bool isFinished : 1 = false;
    bool manualEdit : 1 = false;
    bool allowWriteBack : 1 = true;
    bool isInMBL : 1 = false;
    bool waitForSubProc : 1 = false;
    bool ignoreOrderSync : 1 = false;
    bool dontReleaseTool : 1 = false;
    bool isCriticalPath : 1 = false;
    bool completeTooLong : 1 = false;
    bool agfChangeStart : 1 = false;
    bool istKuppelAG : 1 = false;
    bool hasCorridor : 1 = false;
    // Marks of the cycle search in the operation links of an order, kept apart from the
    // process marks of the same name that the search over requirement links uses.
    bool cycleFinished : 1 = false;
    bool cycleVisited : 1 = false;
    // The layout.
    double t_r = 0; // setup time in days still to lay out
    double t_e = 0; // processing time in days
    TDateTime TransportLiegezeit = 0;

private:
    // NaN while no layout has laid the setup's end: half the room of an optional.
    TDateTime resultSetupEnd_ = std::numeric_limits<TDateTime>::quiet_NaN();

public:
    TDateTime resultEndTimeTL = 0;
    TDateTime resultEndTimeTD = 0;
    double usedLeistungsgrad = 100;
    TviewerDataAGPositionList Positions;
    // The run and the passes around it.
    double t_r_original = 0;
    double Einzelzeit = 0;
    TDateTime startWait = 0;
    TDateTime startWaitPlanned = 0;
    double prioKennzahl = 0;
    double Resttage = 0;
    // The operation this one is a part of; nullptr for a whole operation.
    TviewerDataAG* upperAG() const { return partLinks_.Get().upperAG; }
    void SetUpperAG(TviewerDataAG* upper) {
        partLinks_.Set(&TviewerDataAGPartLinks::upperAG, upper);
    }
    // The parts of a divided operation; nullptr until it has had parts, as most never do.
    TviewerDataGenericKurznameListOf<TviewerDataAG>* SubAGlist() const {
        return partLinks_.Get().parts.get();
    }
    // The parts list, made bound to the operation's data set when there is none yet.
    TviewerDataGenericKurznameListOf<TviewerDataAG>& Parts();
    int subID() const { return partLinks_.Get().subID; }
    void SetSubID(int index) { partLinks_.Set(&TviewerDataAGPartLinks::subID, index); }
    TDateTime importedStartTime = 0;
    TviewerDataRessource* importedResource = nullptr;
    TviewerSmallPointerList<TviewerDataRessource> RessourcePreSim;

    // The rarely used fields, the small ones first.
    qint32 AuftragID = 0;
    bool procTimeSetDueToZeroTime : 1 = false;
    bool wantRemoveConnections : 1 = false;
    bool fGroupSequenceSetManually : 1 = false;
    bool origFixiert : 1 = false;
    bool isSetup : 1 = false;
    bool fruehesterStartIstManuell : 1 = false;
    bool istHaltepunkt : 1 = false;
    bool istInKlaerung : 1 = false;
    bool predAGset : 1 = false;
    bool succAGset : 1 = false;
    bool allowChangeSetByData : 1 = false;
    bool divideTeByVolume : 1 = false;
    bool ExternSimImport : 1 = false;
    bool reloadRead : 1 = false;
    bool doDelete : 1 = false;
    bool dauertaktungData : 1 = false;
    bool agfChangeFix : 1 = false;
    bool agfChangeMBL : 1 = false;
    bool agfChangeShift : 1 = false;
    bool agfIsDivided : 1 = false;

private:
    // alternativeRes() gives the own combinations rather than alternativeRes_; a bit beside
    // the flags above, where it costs no room of its own.
    bool usesOwnAlternativeRes_ : 1 = true;

public:
    double t_e_total = 0;
    TviewerDataRessource* upperResource = nullptr;
    // The members that own memory last and together: freeing an operation visits them all.
    QString Positionsnr;
    QString Arbeitsscheinnr;
    QString Positionstext;
    // The coupled members, owned; nullptr until the operation is coupled, as most never are.
    TviewerDataAGCoupleList* KuppelAGlist() const { return partLinks_.Get().couples.get(); }
    // The coupled members' list, made bound to the operation's data set when there is none yet.
    TviewerDataAGCoupleList& KuppelMembers();

    // The times kept aside while alternative combinations give times; made on the first call,
    // as most operations never run on a combination that gives them any.
    TviewerDataAGOwnTimes& OwnTimes();
    // Whether OwnTimes() was made: until then the operation's times are its own.
    bool HasOwnTimes() const { return ownTimes_ != nullptr; }

    // The planning groups beyond the main resource that the movement data or a further
    // planning-group column name; empty: the operation's own further resources. A record of
    // its own, made with the first group: a tenth of a plan's operations name one, and only
    // that, so the seldom record stays unmade for them.
    const QList<TviewerDataRessource*>& FurtherUpperResources() const;
    void AddFurtherUpperResources(const QList<TviewerDataRessource*>& groups);
    // Forgets the group wherever it is named.
    void RemoveFurtherUpperResource(const TviewerDataRessource* group);

    // The seldom-set fields, as their defaults while none was written.
    const TviewerDataAGSeldom& Seldom() const { return seldom_.Get(); }
    // The same for writing; made on the first call.
    TviewerDataAGSeldom& EditSeldom() { return seldom_.Edit(); }
    // Writes one seldom field; a value equal to the present one makes no seldom record.
    template <class Value, class Given>
    void SetSeldom(Value TviewerDataAGSeldom::*field, Given&& value) {
        seldom_.Set(field, std::forward<Given>(value));
    }
    // The timing values few operations have, as their defaults while none was written.
    const TviewerDataAGTimingExtras& TimingExtras() const { return timingExtras_.Get(); }
    TviewerDataAGTimingExtras& EditTimingExtras() { return timingExtras_.Edit(); }
    // Writes one of them; a value equal to the present one makes no record.
    template <class Value, class Given>
    void SetTimingExtra(Value TviewerDataAGTimingExtras::*field, Given&& value) {
        timingExtras_.Set(field, std::forward<Given>(value));
    }
    // The link keys, in the same way.
    const TviewerDataAGLinkKeys& LinkKeys() const { return linkKeys_.Get(); }
    TviewerDataAGLinkKeys& EditLinkKeys() { return linkKeys_.Edit(); }
    template <class Given> void SetLinkKey(QString TviewerDataAGLinkKeys::*field, Given&& value) {
        linkKeys_.Set(field, std::forward<Given>(value));
    }
    // Empties the neighbours' position keys once they have become links; the record goes
    // unless it holds a group key.
    void ForgetNeighbourKeys();
    // The setup data, in the same way.
    const TviewerDataAGSetupData& SetupData() const { return setupData_.Get(); }
    TviewerDataAGSetupData& EditSetupData() { return setupData_.Edit(); }

protected:
    // For the kinds of operations derived from this class.
    TviewerDataAG(TviewerProcessKind kind, TviewerDataGenericList* OwnerList);

private:
    friend class TviewerDataAGList;

    // Calls visit on every list of others that may hold this operation among others: its
    // orders' operation lists, its resources' operation lists, its packages, its group, its
    // parallel-start list and a shared alternative-resource list.
    template <class Visit> void ForEachListHoldingIt(Visit visit);
    // Purges those lists, and the entries of its resources' queues, of every operation for
    // which leaves(operation) is true; a list or queue is purged only when firstVisit(its
    // address) is true, so that a caller purging for many operations touches each once.
    template <class Leaves, class FirstVisit>
    void DropFromHolders(Leaves leaves, FirstVisit firstVisit);
    // On each of its resources the operation gives way to `replacements` (which use the same
    // resources) in the operation list, and in the allocation list when it is in one.
    void HandResourcePlacesTo(const QList<TviewerDataAG*>& replacements);
    // In each order it names, the operation gives way to `replacements` at its place in the
    // operation list; they name the order too.
    void HandOrderPlacesTo(const QList<TviewerDataAG*>& replacements);
    // Names the order (once) and joins its operation list (once) at the position.
    void JoinOrderAt(TviewerDataAuftrag& order, qsizetype position);
    // Leaves the operation lists of its orders, still naming them.
    void WithdrawFromOrders();
    // Leaves the first and last operations of the order.
    void LeaveOrderEnds(TviewerDataAuftrag& order);
    // A coupled operation takes the place of its member in the member's order, in each list once.
    void TakeOrderPlaceOf(const TviewerDataAG& member, TviewerDataAuftrag& order);
    // A resource the operation no longer uses lists it nowhere: it leaves the allocation list
    // (whose lanes follow) and the fixed operations too. Nothing while it still uses it. With
    // a batch, the lists wait for its end.
    void LeaveUnusedResource(TviewerDataRessource& resource,
                             TviewerResourceChangeBatch* batch = nullptr);
    // The operation leaves, or joins, the resource's operation list, and the resource's lanes
    // and dates follow (by the rules of settings); with a batch, at its end.
    void LeaveResourceList(TviewerDataRessource& resource, TviewerResourceChangeBatch* batch,
                           const TConfigValues& settings);
    void JoinResourceList(TviewerDataRessource& resource, TviewerResourceChangeBatch* batch,
                          const TConfigValues& settings);
    // Takes the leaving operations out of the resource's operation list in one pass; they keep
    // naming it (the members of a coupled operation).
    static void WithdrawFromResource(TviewerDataRessource& resource,
                                     const QSet<const TviewerDataAG*>& leaving);
    // Points `pointer` (paket or dataPaket) to the package: the former one lets the operation
    // go and the new one lists it, unless `other` names that package too.
    void ChangePackage(TviewerDataPaket* TviewerDataAGMemberships::*pointer,
                       TviewerDataPaket* package, const TviewerDataPaket* other);

    // The combinations made for this operation, made when first asked for: in most plans
    // every operation uses a shared list and never needs combinations of its own.
    TviewerDataAltResList& MadeOwnAlternativeRes() const;

    TviewerRecordWhenSet<TviewerDataAGMemberships> memberships_;
    TviewerRecordWhenSet<TviewerDataAGPartLinks> partLinks_;
    // The shared list the operation uses, or nullptr (see usesOwnAlternativeRes_).
    TviewerDataAltResList* alternativeRes_ = nullptr;
    mutable std::unique_ptr<TviewerDataAltResList> ownAlternativeRes_; // see MadeOwnAlternativeRes
    TviewerRecordWhenSet<TviewerDataAGTimingExtras> timingExtras_;
    TviewerRecordWhenSet<TviewerDataAGSeldom> seldom_;
    TviewerRecordWhenSet<TviewerDataAGLinkKeys> linkKeys_;
    TviewerRecordWhenSet<TviewerDataAGSetupData> setupData_;
    TviewerRecordWhenSet<QList<TviewerDataRessource*>> furtherUpperResources_;
    std::unique_ptr<TviewerDataAGOwnTimes> ownTimes_; // nullptr until a combination gives times
    const quint64 serial_;
};

inline TviewerDataAG* TviewerDataProzess::AsOperation() {
    return IsOperation() ? static_cast<TviewerDataAG*>(this) : nullptr;
}
inline const TviewerDataAG* TviewerDataProzess::AsOperation() const {
    return IsOperation() ? static_cast<const TviewerDataAG*>(this) : nullptr;
}

// The text of a column of any of the three catalogues for the operation, as the free export
// text shows it: an order column from its order, a resource column from its main resource
// unless that is a tool (then the key column gives the imported resource key).
QString ExportColumnValue(const TviewerDataAG& operation, const TviewerExportColGeneric& column,
                          const TviewerPropertyFormat& propertyFormat);

// An entry of a resource's queue: the time an operation waits on the resource, from when it
// could start (StartIst) to when it starts (StopSoll and resultEndTime). A queue holds an entry
// per waiting operation and is rebuilt on every import, so the entry is a small record that
// points to its operation instead of a copy of it; it carries the times and links the queue
// and its chart read under the names an operation gives them.
class TviewerDataAGQueue : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;
    // Tells the bars that draw the entry that it goes; the bars stay with their chart.
    ~TviewerDataAGQueue() override;

    // Every export and import builds the entries of all queues anew, about two per operation:
    // they live in the processes' arena (entityArena.h), which reuses the blocks of the last.
    VIEWER_ALLOCATE_IN_ENTITY_ARENA

    // The waiting operation's order, which does not list the entry; nullptr when none.
    TviewerDataAuftrag* Auftrag() const { return order_; }
    void SetAuftrag(TviewerDataAuftrag* order) { order_ = order; }

    TviewerDataAG* origAG = nullptr; // the waiting operation; nullptr once it left the plan
    TDateTime StartIst = 0;
    TDateTime StopSoll = 0;
    TDateTime resultEndTime = 0;
    TviewerEntityViews views; // the entry's bars in the queue chart

private:
    TviewerDataAuftrag* order_ = nullptr;
};

// Every operation of a plan, in ERP-key order.
class TviewerDataAGList
    : public TviewerDataListOf<TviewerDataAG, TviewerDataAdditionalPropertyList> {
    using Base = TviewerDataListOf<TviewerDataAG, TviewerDataAdditionalPropertyList>;

public:
    using Base::Base;
    ~TviewerDataAGList() override;

    // Frees every operation. The lists of others that hold operations (a resource holds
    // thousands) are purged of all of them at once first, so that each operation's unlinking
    // finds them clean: O(operations + links) instead of a pass over a resource's list per
    // operation. When the whole plan goes, they are left as they are.
    void Clear() override;

    // --- Operation list (dataOperationList.cpp) ---

    using Base::GetItemByOrigID;
    // The operation with that key; when it is divided, its first part with that subID, or the
    // divided operation itself when no part has it. nullptr for an unknown key.
    // O(log n + parts).
    TviewerDataAG* GetItemByOrigID(const QString& originalID, int subID);
    // Rebuilds the data set's groups from the operations' groupID: every run of two or more
    // taking operations with the same groupID (case-sensitive) becomes a group. With the data
    // set's useGroupForSetupOpt, fixed and started operations and those on a main resource
    // that allows no groups for setup optimisation take no part. The groups are laid by the
    // rules of settings. Nothing without a data set.
    void CreateGroupsFromGroupID(const TConfigValues& settings);
    // Deletes every operation with doDelete, keeping the plan connected: its tools go to its
    // successor, its predecessors are linked to its successors, and an heir (its first
    // successor, else another operation of its order) takes over its requirements and earliest
    // start; its first predecessor (else the heir) collects the keys of the deleted operations
    // under navisionSaveDelAGID. An order left empty may be marked DeleteByData as
    // the settings of the ERP in use ask. A divided operation is united first, so that no part
    // stays behind, laid by the rules of settings. O(n + links + the lists holding the deleted
    // operations).
    void DoAGdeletion(const TConfig& settings);
    // Every fixed operation becomes unfixed and counts as changed by hand.
    void RemoveAllFixation();
    // Merges each coupling (two or more operations with the same non-empty Kupplungsnr and
    // mainAGID) into its operation latest in coupling order, which becomes the coupled
    // operation "kuppel_<key>": it takes the members' places in their orders and among their
    // neighbours, its times follow aCoupleTimeMode, and it owns the members (a copy of itself
    // first) in KuppelAGlist. O(n log n + links).
    void SetKuppelAGs(TviewerCoupleOperationTimeMode aCoupleTimeMode);

protected:
    // The lists holding the operations are purged once for all of them first: O(operations +
    // links) where each operation's own unlinking would scan a long list per operation.
    void UnlinkLeaving(const std::vector<TviewerDataGeneric*>& leaving) override;

private:
    // Purges every list of others holding one of the leaving operations (each list once) and
    // lets those operations forget their resources, whose lists no longer hold them, so that
    // their unlinking scans no long resource list. Returns the leaving operations as a set.
    QSet<const TviewerDataAG*> ReleaseFromHolders(const QList<TviewerDataAG*>& leaving);
    // Hands on what the operation leaves behind before it is deleted; it also leaves its
    // orders' lists, so that no later deletion takes it for an heir.
    void PrepareDeletion(TviewerDataAG& operation, const TConfig& settings);
    // Takes the leaving operations out of the list without freeing them, in one pass.
    std::unordered_map<const TviewerDataAG*, std::unique_ptr<TviewerDataAG>>
    ExtractAll(const QSet<const TviewerDataAG*>& leaving);
};

// The single operations that a coupled operation stands for, one per coupled order; owned.
class TviewerDataAGCoupleList : public TviewerDataGenericListOf<TviewerDataAG> {
    using Base = TviewerDataGenericListOf<TviewerDataAG>;

public:
    using Base::Base;

    // The first listed operation of the order; nullptr when the order is not coupled here.
    // O(n) over the few coupled orders.
    TviewerDataAG* GetAGbyOrder(const TviewerDataAuftrag* aOrder) const;
};

// Operations ordered by their end (not owned).
class TviewerDataAG_End : public QList<TviewerDataAGBase*> {
public:
    // Inserts after every operation ending at the same instant (to the millisecond) or
    // earlier. O(log n) search plus the insert.
    void AddByEndTime(TviewerDataAGBase* newElem);
};

// Operations that start together (same parallelStartID); each member points to the list
// (TviewerDataAG::SetParallelStartList).
class TviewerDataParallelStartAGlist {
public:
    TviewerDataParallelStartAGlist() = default;
    TviewerDataParallelStartAGlist(const TviewerDataParallelStartAGlist&) = delete;
    TviewerDataParallelStartAGlist& operator=(const TviewerDataParallelStartAGlist&) = delete;
    // The members forget the list; the operations remain. Nothing when the whole plan goes.
    ~TviewerDataParallelStartAGlist();

    const QList<TviewerDataAG*>& members() const { return members_; } // not owned

private:
    friend class TviewerDataAG; // which keeps the membership on both sides

    QList<TviewerDataAG*> members_;
};

#pragma once
// Resources: machines, tools and work centres with their capacity, calendar, operations,
// parallel lanes, setup rules and ERP links; their alternative-resource combinations; and the
// records that hang off a resource.

#include "data/base/dataGeneric.h"
#include "data/base/dataTypes.h"
#include "data/base/ownedList.h"
#include "data/calendar/dataCalendar.h"
#include "data/dataServices.h"
#include "data/operation/dataShopFloor.h"
#include "data/resource/dataAltRes.h"
#include "data/resource/dataSetup.h"
#include "data/resource/dataTimeValues.h"
#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/configTypes.h"
#include "foundation/user.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct TviewerErpSettings;
struct TConfigValues;
struct TviewerLayoutOptions;
class TviewerDataAG;
class TviewerDataAGQueue;
class TviewerDataArtikel;
class TviewerDataDepartment;
class TviewerDataFormcombinationResource;
class TviewerDataPaket;
class TviewerDataRessource;
class TviewerExportColResource;

// A data-set level holder of a shared alternative-resource list.
class TviewerDataAltResListStandAlone : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;
    // The operations that used the list lose their alternative resources; nothing when the
    // whole plan goes.
    ~TviewerDataAltResListStandAlone() override;

    TviewerDataAltResList AltResList;
};

// The alternative resources of an operation of an item's master routing when it makes that
// item.
class TviewerDataArtikelAGaltRes {
public:
    TviewerDataGenericKurzname* AG = nullptr;
    TviewerDataArtikel* Artikel = nullptr;
    TviewerDataAltResList altResList;
};

// Sorted by the routing operation's key, then the item's key (ordinal texts).
class TviewerDataArtikelAGaltResList : public TviewerOwnedList<TviewerDataArtikelAGaltRes> {
public:
    // Inserts at the sorted place, after the entries with the same keys, so that those keep
    // the order in which they were added. O(log n) search plus the insert.
    TviewerDataArtikelAGaltRes* AddInOrder(std::unique_ptr<TviewerDataArtikelAGaltRes> aNewElem);
    // Restores that order after entries were appended (Add): a stable sort, so that entries
    // with the same keys keep the order in which they were added, as AddInOrder leaves them.
    // O(n log n).
    void SortByArticleAGid();
    // The first entry for exactly that routing-operation key and item key; nullptr when none.
    // O(log n).
    TviewerDataArtikelAGaltRes* GetItemByArticleAGid(const QString& aAGid,
                                                     const QString& aItemID) const;
};

// --- Lanes, redistribution, recent groups -------------------------------------------------

// A time span with the number of operations running in it (and their volume). The counts
// follow the times, so that the record takes 40 bytes, not 48.
class TviewerDataParallelAG {
public:
    TDateTime leftTime = 0;
    TDateTime rightTime = 0;
    double usedVolume = 0;
    int parallelAG = 0;
    int leftFix = 1;  // operation starts exactly on the left edge
    int rightFix = 1; // operation ends exactly on the right edge
    bool allowedOverlap = false;
};
static_assert(sizeof(TviewerDataParallelAG) == 40);

// Lane intervals in time order, not overlapping; spans with no operation are not kept. A
// resource has about as many intervals as operations, held by value.
class TviewerDataParallelAGList : public TviewerValueList<TviewerDataParallelAG> {};

// The arguments of TviewerDataRessource::CalcParallels.
struct TviewerCalcParallelsArgs {
    QList<TviewerDataAG*>* AGList = nullptr;           // nullptr: AGs
    TviewerDataParallelAGList* ParallelList = nullptr; // nullptr: ParallelAGs
    bool useMaxParallelQueue = false;
    bool sortAGList = false;
};

// One line of a redistribution of capacity: the change for one source resource.
class TviewerDataRedistributeValue {
public:
    TviewerDataRessource* sourceRes = nullptr;
    double Diff = 0;
};

class TviewerDataRedistributeValueList : public TviewerOwnedList<TviewerDataRedistributeValue> {};

// A package recently active on a resource.
class TviewerDataRecentActiveGroups {
public:
    TviewerDataPaket* Paket = nullptr;
    TDateTime EndTime = 0;
};

// A named sub-list of resources (hood list).
class TviewerDataResourceSubList : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    QList<TviewerDataRessource*> Resources; // not owned
};

// --- Resources ----------------------------------------------------------------------------

// Whether a resource works at an instant and until when (TviewerDataRessource::StatusAt).
struct TviewerCalendarStatus {
    bool working = false;
    TDateTime end = 0;
    // Every later instant before this bound (exclusive to the millisecond) gets the same
    // answer, while the calendar does not change.
    TDateTime standsUntil = 0;

    bool operator==(const TviewerCalendarStatus&) const VIEWER_DEFAULTED_COMPARISON;
};

// The working stretches of a resource's plans over one day (exceptions aside), as
// GetLatestShiftEndForDay reads them: what it answers for any duration asked.
struct TviewerShiftDay {
    struct TPause {
        TDateTime from = 0;
        TDateTime till = 0;
    };

    TDateTime lastEnd = 0;      // of the last stretch ending within the day; 0: none
    TDateTime activeTime = 0;   // the length of the stretches ending within the day
    std::vector<TPause> pauses; // met from the day's start on, in time order, when asked for

    // GetLatestShiftEndForDay's answer for the duration; the pauses must have been asked for
    // when the duration looks back.
    TDateTime LatestShiftEnd(TDateTime duration, double percentDuration, TDateTime& PauseTime,
                             TDateTime& sumActiveTime) const;
};

// Fixed operations of a resource in start order; the operations belong to the data set.
class TviewerDataFixAGList : public QList<TviewerDataAG*> {
public:
    // Inserts after every operation starting at the same instant (to the millisecond) or
    // earlier. O(log n) search plus the insert.
    void AddInStartOrder(TviewerDataAG* newElem);
};

class TviewerDataRessource : public TviewerDataAdditionalProperty {
public:
    // Every default; the plan list, both exception lists, the queue and the setup matrices
    // belong to the data set of the owning list.
    explicit TviewerDataRessource(TviewerDataGenericList* OwnerList = nullptr);
    // Clears the back references of its chart lines and the owning list's pseudoResource, and
    // tells the simulation that its simulated resources lost their resource.
    ~TviewerDataRessource() override;

    // A resource leaves the plan: its operations, upper and lower resources forget it.
    void UnlinkFromPlan() override;

    // Turns the calendar entries into exceptions and capacity records (the continuous-cycle
    // lists too when settings.navisionShiftDauertaktung is set) and empties both entry lists.
    void ApplyCalendarEntries(const TviewerErpSettings& settings);
    // Merges the calendar entries (dauertaktungCalendarEntryList with aUseDauertaktung, else
    // CalendarEntryList) with the resource's shift plans: wherever the two disagree, an
    // exception is appended to ZuAbSchlaege (or dauertaktungZuAbschlaege); in the normal pass,
    // wherever an entry's Capacity differs from Anzahl, a capacity record to AnzahlListe.
    void CreateZuAbschlagFromCalendarEntries(bool aUseDauertaktung);

    // --- Hierarchy --------------------------------------------------------------------------

    // The work centre this resource belongs to and the resources that belong to this one
    // (not owned): B is in A's lowerResList exactly when A is B's upperRes.
    TviewerDataRessource* upperRes() const { return upperRes_; }
    const QList<TviewerDataRessource*>& lowerResList() const { return lowerResList_; }
    // Makes aUpper the work centre this resource belongs to, on both sides: it leaves the
    // lower list of its former upper resource and joins aUpper's once. nullptr: none.
    void SetUpperRes(TviewerDataRessource* aUpper);
    // A work centre that is not a planning group of its own (isPlanMGR) takes its values from
    // its members: the sum of their units, the mean of their efficiencies, their most shifts,
    // the smallest positive display line when it has none, and their common capacity kind
    // (limited when they differ). Nothing without members.
    void SetGroupValuesFromLowerRes();
    // Appends the leaf resources below this one, descending through members that have members
    // of their own. A resource met again on the way down (a cycle) is skipped with one
    // warning; a leaf reached on two ways is appended once. O(resources below).
    void AddBasicResToList(QList<TviewerDataRessource*>& basicList) const;
    // Whether the resource has members or alternatives other than itself.
    bool HasLowerOrAltRes() const;

    // --- Capacity ---------------------------------------------------------------------------

    // Replaces the volume records by one of aVolume at 100 % from 0 to 60000 days from now.
    void CreateStandardVolume(double aVolume);
    // Extends each volume record to the start of the next one when the gap between them is
    // shorter than 4 days. The records are in start order.
    void CloseVolumeGaps();
    // Remembers a package as recently active on the resource until aEndTime.
    void AddRecentActiveGroup(TviewerDataPaket* aPaket, TDateTime aEndTime);

    // --- Calendar queries (dataResourceCalendar.cpp) -----------------------------------------
    // The calendar of a resource has three layers: its own exceptions (ZuAbSchlaege), the
    // factory calendar of the data set, and the plan that governs the instant. The queries
    // answer right in any order; the buffers below only make ascending series cheap.

    // The first of the resource's plans (list order) valid at the instant, else the data
    // set's standard plan.
    TviewerDataPeriode& GetWorkPeriode(TDateTime aSearchTime) const;
    // Whether the resource works at the instant, and in oEndShift until when: the exception
    // that holds it, else the factory-calendar entry, else the state of the governing plan;
    // each state ends where one of the resource's exceptions begins, a plan's state also where
    // its plan stops governing. A factory holiday beginning inside a plan's state does not end
    // it (the next query after its start meets it), but factory extra work ends a time off,
    // so that a caller jumping to the end of the state does not pass over it. Ascending
    // instants cost amortised O(1) each, any others O(log n + plans).
    bool GetStatusByTime(TDateTime aSearchTime, TDateTime& oEndShift);
    // GetStatusByTime's answer, with the span in which it stands.
    TviewerCalendarStatus StatusAt(TDateTime aSearchTime);
    // Forgets the buffers of the calendar queries and the records GetQuantityForTime keeps
    // (never needed for right answers): GetEndOfCurrentQuantity knows no record after it.
    void ResetStatusPeriodBuffers();
    // The capacity units at the instant: a volume-based resource with volumeAsMultiCapa has
    // the volume of its record there, rounded half to even; another resource the count of its
    // capacity record there, or of the one at the day's earliest shift start; otherwise, or
    // where no record is found, Anzahl. The record found is kept for the next query.
    int GetQuantityForTime(TDateTime searchTime);
    // The stop of the record the last GetQuantityForTime found; 0 when none.
    TDateTime GetEndOfCurrentQuantity() const;
    // The start of the day's first working stretch of the plans (exceptions aside) that
    // begins within the day; 0 when none.
    TDateTime GetEarliestShiftStartForDay(TDateTime searchDay);
    // The end of the last working stretch of the plans that ends within the day beginning at
    // searchDay's date plus aNewDayTime's time of day (a stretch ending exactly at the next
    // day's start belongs to the day); 0 when none. sumActiveTime: the length of those
    // stretches. With percentDuration <> 0 the duration is that share of sumActiveTime; a
    // negative duration looks back from the end: PauseTime is the pause met within it, each
    // pause lengthening the look back.
    TDateTime GetLatestShiftEndForDay(TDateTime searchDay, TDateTime duration,
                                      double percentDuration, TDateTime aNewDayTime,
                                      TDateTime& PauseTime, TDateTime& sumActiveTime);
    // The stretches GetLatestShiftEndForDay reads, of the day beginning at dayStart; the
    // pauses only withPauses. Depends on the plans alone (TviewerDataPeriodeList::StatesKey).
    TviewerShiftDay ShiftDayFrom(TDateTime dayStart, bool withPauses);
    // The day GetLatestShiftEndForDay reads: searchDay's date plus aNewDayTime's time of day.
    static TDateTime ShiftDayStart(TDateTime searchDay, TDateTime aNewDayTime);
    // Whether a duration looks back from the day's last end, meeting pauses.
    static bool LooksBack(TDateTime duration, double percentDuration) {
        return duration < 0 || percentDuration < 0;
    }
    // The pause time of the plan met when walking aDuration (negative: backward) from
    // aStartSearch, each pause lengthening the walk; negative walking backward.
    TDateTime GetPauseTime(TDateTime aStartSearch, TDateTime aDuration);

    // Work lengths (dataResourceWorkLength.cpp): work is laid as an operation holding only it
    // would be laid on this resource alone, by the same rules (efficiency, setup ratio,
    // trimmed ends); the resource's operations are not touched.

    // The end of setupPeriode setup and then Periode processing started at startTime, at the
    // resource's efficiency unless aDontUseResEfficency, laid by the rules of options;
    // startTime when there is no work.
    TDateTime CalcEndWithStartTimeAndPeriod(TDateTime startTime, TDateTime Periode,
                                            TDateTime setupPeriode, bool aDontUseResEfficency,
                                            const TviewerLayoutOptions& options);
    // With timeIsEndTime the start of such work that ends at endTime (as late as possible),
    // else CalcEndWithStartTimeAndPeriod from endTime; endTime when there is no work.
    TDateTime CalcStartWithEndTimeAndPeriod(TDateTime endTime, TDateTime Periode,
                                            TDateTime setupPeriode, TviewerWorkLayout layout,
                                            const TviewerLayoutOptions& options);
    // The working time between the two instants, at 100 %; 0 when calcStop is not after
    // calcStart.
    TDateTime CalcAnalysisTotalTime(TDateTime calcStart, TDateTime calcStop);
    // The load of the resource between calcStart and calcStop from its operations (AGs in
    // start order): their setup and processing inside the window at the rates that apply.
    // busy_tr: the setup in it; busyFV and busyOffer: the load of firm orders and of offers;
    // usedVolume: the volume it takes (volume-based resources). StartIndex: where to begin in
    // AGs, left at the first operation counted (or, when none counts, past the operations that
    // end before the window), for the next window of an ascending series: a series of empty
    // windows goes on from there instead of searching from the first operation again. The
    // corridor, the setup rate and the volume mode are as settings say.
    TDateTime CalcAnalysisBusyTime(TDateTime calcStart, TDateTime calcStop, TDateTime& busy_tr,
                                   int& StartIndex, double& usedVolume, TDateTime& busyFV,
                                   TDateTime& busyOffer, const TConfigValues& settings);
    // Moves volume of the day between the listed resources and this one: each listed
    // resource with a volume record on the day gets a record for the day with Diff more,
    // and this one takes the sum of those changes off its own.
    void RedistributeVolumeFrom(TDateTime searchDay,
                                const TviewerDataRedistributeValueList& sourceList);
    // The same for the working time of the day (ChangeZuAbschlagForDay).
    void RedistributeActiveTimeFrom(TDateTime searchDay,
                                    const TviewerDataRedistributeValueList& sourceList);

    // --- Operation sequence and allocation list (dataResourceSequence.cpp) -------------------

    // Sorts AGs in place by start, ties by ID.
    void SortAGsByStart();
    // Sorts AGs by start, ties by ID, and gives every operation whose main resource this is
    // its 1-based position there as ReihenfolgeHauptres (positions count every operation).
    void SetAGseqNo();
    // Moves the operations of aAGList that run on this resource so that they run just before
    // aDestAG (a grouped one stands for its group's first operation), or after the other
    // operations when aDestAG is nullptr: the operations reaching into the gap are laid back to
    // back, the moved ones follow them, and aDestAG with the operations after it is pushed
    // along up to the first gap. Nothing happens for a group moved onto itself, nor when
    // aDestAG does not run here. The moves follow the rules of settings.
    void MoveAGList(const QList<TviewerDataAG*>& aAGList, TviewerDataAG* aDestAG, bool aDrawRes,
                    const TConfigValues& settings);
    // The setup time between two consecutive operations by the resource's setup times per
    // property: the sum over the properties whose value changes (a walk over the three lists,
    // each ordered by property ID); nextAG's t_r when either has no setup values.
    double CalcSetupTime(const TviewerDataAG& currAG, const TviewerDataAG& nextAG) const;
    // Whether the setup optimisation sequences the operations by the setup matrices.
    bool SequencesSetupsByMatrix() const {
        return setupOptMode == TviewerSetupOptMode::vsoMinSetupChainWithMatrix ||
               setupOptMode == TviewerSetupOptMode::vsoOptimalGroupWithMatrix;
    }
    // Recomputes the setup times of the operations in their present sequence from the setup
    // matrices (the first after the resource's start state, an operation overlapping its
    // predecessor the default minutes of settings), lays them out again and recalculates
    // the lanes of every resource they use (this one among them). Nothing, and false, without
    // operations or when the matrices serve optimisation only.
    bool CalcAllSetupTimesWithMatrix(const TConfigValues& settings);
    // A machine (no tool) whose setups are sequenced by its setup matrices: its setup times and
    // lanes are computed anew whenever an operation joins or leaves it.
    bool SequencesSetupsOnChange() const {
        return ResType != TviewerResourceType::vrtTool && SequencesSetupsByMatrix();
    }
    // Raises PrioIstVorherigerAG of every operation reached backward over predAGList from the
    // operations by prioVorherigeAG once per path. The paths are counted, not walked: linear in
    // the links reached; a link that closes a cycle is left out with one warning.
    void SetPrioPredAG();
    // fruehesterStart and spaetestesEnde from the operations; unchanged without operations.
    void CalcEarliestLatestStartStop();
    // CalcEarliestLatestStartStop after an operation joined or left; while the data set defers
    // the dates, a resource of more than one operation only marks itself. One of at most one
    // computes at once, so that a resource its last operation leaves keeps the dates it had
    // with that one, as without deferral.
    void EarliestLatestStartStopAfterChange();
    // The latest resultEndTime of the operations (those in the allocation list with
    // allocOnly); 0 for none.
    TDateTime GetLatestAGend(bool allocOnly) const;
    // The latest resultEndTimeTD of the started operations; 0 for none.
    TDateTime GetLatestStampStop() const;
    // The operation with the latest resultEndTime not after aMaxStop (to the millisecond), the
    // first in list order among equal ends; nullptr for none.
    TviewerDataAG* GetAGwithLatestStopTillTime(TDateTime aMaxStop) const;
    // Appends every started operation that is not in it yet to the allocation list, marked as
    // in the list and changed there.
    void AddStartedToMBL();
    // Appends one line per operation of the allocation list: key$part$parts#resource#start,
    // then #key of each further resource of the operation.
    void AddMBLtoStringList(QStringList& mblStrings) const;
    // The template with %rname, %rno and %rid replaced by name, short name and key, then the
    // date and time placeholders.
    QString ReplaceMBLheadlineString(const QString& Atemplate) const;
    // Prints the allocation list with the print profile given: the first rangeLines
    // operations (vrtLines), those starting within rangeDays from now (vrtDays) or all
    // (vrtPages), in start order.
    void printMBL(const TviewerPrintMBL& profile, int rangeLines, int rangePages, int grayDays,
                  TDateTime rangeDays, TviewerRangeType rangeType) const;
    // Writes the operations in start order to "<key>.ResAG" in the current folder (a debugging
    // aid, UTF-8). Raises EFileError when the file cannot be written.
    void DebugFileExport() const;

    // --- Parallel lanes (dataResourceLanes.cpp) ---------------------------------------------
    // Each operation list of the resource has a lane-interval list: the spans in which its
    // operations run, with how many run there (and their volume on a volume-based resource).
    // A span edge counts the operations that start (leftFix) or end (rightFix) on it. Instants
    // compare to the millisecond; operations of zero length take no lane and no span.

    // Rebuilds ParallelList from AGList (nullptr: AGs and ParallelAGs) and gives every bar of
    // the list's operations on this resource its lane: a package or group successor starting
    // when its predecessor ends, and an operation that starts within the allowed overlap
    // before the running one ends, take over that lane; any other the smallest free one. With
    // sortAGList the list is sorted by start, then ID; otherwise it is left as it is. The most
    // parallel operations go to maxQueueParallels (useMaxParallelQueue, FixedAGs),
    // maxAllocParallels (AllocatedAGs) or maxParallels, and the row's chart line shows as many
    // lanes unless useMaxParallelQueue. O(k log k) for k operations.
    void CalcParallels(const TviewerCalcParallelsArgs& args);
    // The incremental steps keep a lane-interval list (nullptr: ParallelAGs) equal to what
    // CalcParallels would build, while one operation moves, joins or leaves (the operation
    // lists already as they are after the change). Whether a position is an allowed overlap
    // only the sweep can tell, so on a resource with an allowed overlap the steps on ParallelAGs
    // and AllocParallelAGs sweep the whole list instead. diffVolume is the operation's volume
    // (counted on a volume-based resource only). Adding needs no cleanup; taking out and moving
    // do.
    //
    // Takes the span startOld..stopOld of one operation out: altStartID and altStopID become
    // the intervals that begin and end it. The span's edges must be in the list, as the last
    // computation or update left them; without them nothing changes and both indexes mark
    // where the span would be. O(log n + intervals of the span).
    void RecalcParallelsDelete(TDateTime startOld, TDateTime stopOld, int& altStartID,
                               int& altStopID, TviewerDataParallelAGList* AParallelList,
                               double diffVolume);
    // Adds the span startNew..stopNew of one operation, splitting intervals at its edges and
    // filling gaps; neuStartID is the interval before the first one raised, neuStopID the one
    // after the last. altStartID and altStopID keep marking the old span's first and last
    // intervals. O(log n + intervals of the span).
    void RecalcParallelsAdd(TDateTime startNew, TDateTime stopNew, int& altStartID, int& altStopID,
                            int& neuStartID, int& neuStopID,
                            TviewerDataParallelAGList* ParallelList, double diffVolume);
    // Between the two indexes, drops intervals with no operation and merges an interval with
    // the next one where no operation starts or ends between them and both hold the same
    // operations; a last empty interval goes as well.
    void RecalcParallelsCleanup(int lowerBound, int upperBound,
                                TviewerDataParallelAGList* ParallelList);
    // The three steps for one operation that moved from startOld..stopOld to startNew..stopNew;
    // the cleanup runs from the old position to the new one.
    void ReCalcParallelsMove(TDateTime startOld, TDateTime stopOld, TDateTime startNew,
                             TDateTime stopNew, TviewerDataParallelAGList* ParallelList,
                             double diffVolume);
    // CalcParallels over the allocation list into AllocParallelAGs, sorting the list.
    void CalcAllocParallels() {
        CalcParallels(
            {.AGList = &AllocatedAGs_, .ParallelList = &AllocParallelAGs, .sortAGList = true});
    }
    // The most parallel operations of ParallelAGs within aStartTime..aEndTime; an interval that
    // only touches the window at an edge does not count. 0 when none. O(log n + intervals).
    int GetMaxParallelsInInterval(TDateTime aStartTime, TDateTime aEndTime) const;

private:
    // Sweeps the list's operations when an allowed overlap counts; false when the list is
    // updated step by step.
    bool SweepsInsteadOfUpdating(const TviewerDataParallelAGList* ParallelList);

public:
    // --- Display ----------------------------------------------------------------------------

    // Whether the resource gets a line under the tool display mode; resources other than
    // tools always do. With aShowOnlyForAG a tool is shown only when that operation uses it or
    // could use it instead.
    bool WantDisplayIfTool(TviewerShowTools aShowToolMode,
                           const TviewerDataAG* aShowOnlyForAG) const;
    // For a tool, the number of distinct main resources (other than the tool) of its
    // operations that use more than one resource, stopping at 2 with aStopMoreThanOne; 1 for
    // other resources. O(operations).
    int CountDiffrentMainResOnTools(bool aStopMoreThanOne) const;

    // --- Property columns -------------------------------------------------------------------

    // The text of a resource column; empty for a column of another catalogue. Durations in
    // the column's duration mode, Booleans in its Boolean mode.
    QString ExportProperty(const TviewerExportColGeneric& exportSetting,
                           const TviewerPropertyFormat& propertyFormat) const override;
    // Sets key, ID, name or short name of the resource, or name or key of its upper resource,
    // from text; other columns are ignored. A new key re-sorts the owning list. A non-numeric
    // ID raises EConvertError.
    void SetProperty(const QString& setValue, const TviewerExportColResource& setProperty);

    // --- ERP --------------------------------------------------------------------------------

    // The record filter of the resource in NAV: the web service's primary-key template of the
    // resource's table (aUseWebService and nav's web service) or "Nr.=CONST(%s)", filled with
    // the number part of the key.
    QString GetNavID(bool aUseWebService, const TviewerNavCallSettings& nav) const;
    // Shows the resource in the abas client (control-station data only; editMode opens it for
    // editing) or in the NAV client; otherwise as every entity.
    void CallERP(bool editMode, const TviewerERPCallSettings& erp) override;

    QString Nummer;
    double Leistungsgrad = 100;           // efficiency in percent
    TDateTime ZulaessigeUeberlappung = 0; // overlap allowed before operations count as parallel
    QString MGr;
    TviewerDataDepartment* Department = nullptr;
    TviewerResourceType ResType = TviewerResourceType::vrtMachine;
    TviewerResourceType ResTypeNAV = TviewerResourceType::vrtWorkCenter;
    QString BusinessUnit;
    TDateTime Ruestzeit = 0;
    TDateTime KleinesRuesten = 0;
    bool isPerson = false;
    QString Kommentar;
    bool istLohnfertigung = false;
    double prioVorherigeAG = 0;
    QString upperResID;
    bool isPlanMGR = false;
    bool allowChangeBySim = true;
    bool isProject = false;
    TviewerOwnedList<TviewerAltResPossibleElem> AltResList;
    bool keepAGafterSim = false;
    bool Locked = false;
    QList<TviewerDataFormcombinationResource*> FormcombinationPermissionList;
    bool isUsedOrAlternative = false;
    TRessourceCapacityType capaType = TRessourceCapacityType::rctLimitedCapacity;
    TRessourceCapacityType importedCapaType = TRessourceCapacityType::rctLimitedCapacity;
    int Anzahl = 1;
    TviewerDataVolumeList Volumen;
    QString VolumenEinheit;
    bool volumeAsMultiCapa = false;
    TviewerDataCapaList AnzahlListe{this};
    bool volumeMultiCapaHardLimit = false;
    TColor backgroundColor = clNone;
    int SchichtAnzahl = 3;
    TDateTime SchichtLaenge = 1.0 / 3.0;
    TviewerDataPeriodeList Perioden;
    TviewerDataZuAbschlagList ZuAbSchlaege;
    TviewerDataZuAbschlagList dauertaktungZuAbschlaege;
    TviewerDataCalendarEntryList CalendarEntryList;
    TviewerDataCalendarEntryList dauertaktungCalendarEntryList;
    int DisplayLine = 0; // 0: not shown
    TviewerDataParallelAGList ParallelAGs;
    int maxParallels = 0;
    TviewerEntityViews views; // the chart lines that show the resource
    // Its line in the resource chart and in the machine allocation list; nullptr while none
    // shows it.
    TviewerChartResLineLink* RessourceInRessChart() const {
        return views.ResourceLine(TviewerViewFamily::vvfResourceChart);
    }
    TviewerChartResLineLink* RessourceInAllocChart() const {
        return views.ResourceLine(TviewerViewFamily::vvfAllocationChart);
    }
    QList<TviewerSimResource*> RessourceInSim;
    TDateTime fruehesterStart = 0;
    TDateTime spaetestesEnde = 0;
    TviewerDataGenericListOf<TviewerDataAGQueue> QueuedAGs;
    TviewerDataParallelAGList QueuedParallelAGs;
    int maxQueueParallels = 0;
    TviewerDataFixAGList FixedAGs;
    TviewerDataParallelAGList FixedParallelAGs;
    bool hasSequenceFixed = false;
    bool dontAllocInSim = false;
    TviewerDataParallelAGList AllocParallelAGs;
    int maxAllocParallels = 0;
    double Paketbildungfrist = 0;
    double Mindestpaketlaenge = 0;
    double Maximalpaketlaenge = 0;
    TviewerOwnedList<TviewerDataSetupTime> setupTimeList; // ordered by property ID
    TviewerSetupOptMode setupOptMode = TviewerSetupOptMode::vsoPackages;
    TviewerOwnedList<TviewerDataSetupValue> setupStartValues;
    QString setupStartFormcombination;
    TviewerDataSetupMatrices setupMatrices;
    bool UseSetupMatrixForOptOnly = false;
    TDateTime frozenDays = 0;
    bool isInTableAlloc = false;
    TDateTime Restarbeitszeit = 0;
    TviewerOwnedList<TviewerDataRecentActiveGroups> RecentActiveGroupList;
    bool allowGroupsForSetupOpt = true;
    bool AGcompleteActiveTime = false;
    TDateTime AGcompleteActiveTimeTolerance = 0;
    QString changeResWarning;
    bool filterMatched = false;
    bool filterNotAffected = false;
    bool selectedForPrinting = true;
    TviewerDataMDEflag* MDEflag = nullptr;
    QStringList accessFlags; // user-right flags, ";"-separated in the data
    TviewerUserRights userRights = TviewerUserRights::vurWrite;
    QString originalPeriodeID;
    // Caches and cursors of the calendar queries: hints that a query checks before use.
    TviewerDataCapa* lastAnzahl = nullptr;
    TviewerDataVolume* lastVolume = nullptr;
    int lastAnzahlIndex = -1;                 // where lastAnzahl stood in AnzahlListe
    int lastVolumeIndex = -1;                 // where lastVolume stood in Volumen
    TviewerPeriodeSpan bufferCurrentPeriode;  // the plan last used and where it governs
    TviewerPeriodeSpan bufferPreviousPeriode; // the same for reads moving backward
    int bufferNextBKindex = -1;               // first factory-calendar entry after the last query
    int bufferNextRZindex = -1;               // first own exception after the last query
    TDateTime setupLatestTime = 0;
    bool wantSetKeepAGAndUnsetIsPlanmgr = false;
    TDateTime abasGeskapa = 0;

    // The operations planned on the resource and those of its allocation list (not owned).
    // Each uses the resource (its RessourceMaschine names it): the operation keeps both sides
    // (TviewerDataAG::ChangeResource, AddResource, LeaveResource, JoinAllocationList and the
    // like), the resource only sorts and reorders.
    const QList<TviewerDataAG*>& AGs() const { return AGs_; }
    const QList<TviewerDataAG*>& AllocatedAGs() const { return AllocatedAGs_; }
    // Gives back the room the lists grew beyond their operations while a plan was read into
    // them operation by operation: up to as much again as they hold.
    void ReleaseSpareRoom() {
        AGs_.squeeze();
        AllocatedAGs_.squeeze();
    }

private:
    friend class TviewerDataAG;              // which keeps the lists
    friend class TviewerResourceChangeBatch; // which keeps them for many operations at once

    QList<TviewerDataAG*> AGs_;
    QList<TviewerDataAG*> AllocatedAGs_;
    TviewerDataRessource* upperRes_ = nullptr;
    QList<TviewerDataRessource*> lowerResList_;
};

class TviewerDataRessourceList
    : public TviewerDataListOf<TviewerDataRessource, TviewerDataAdditionalPropertyList> {
    using Base = TviewerDataListOf<TviewerDataRessource, TviewerDataAdditionalPropertyList>;

public:
    using Base::Base;

    // A work centre of the key with its names, added unless a resource of that key exists; the
    // resource of the key either way.
    TviewerDataRessource& AddWorkCenter(const QString& key, const QString& name,
                                        const QString& kurzname);
    // A resource and the upper resource it is to belong to (nullptr: none).
    struct TUpperLink {
        TviewerDataRessource* resource = nullptr;
        TviewerDataRessource* upper = nullptr;
    };
    // Gives each resource its new upper resource, on both sides and in the order of the list
    // (a resource named twice takes the later one): it leaves its former upper resource first.
    // A resource named as its own upper resource, or a link that would close a cycle of upper
    // resources, is left out (the resource then has none) with one warning. Returns the upper
    // resources that gained members. O(n).
    QList<TviewerDataRessource*> LinkUpperResources(const QList<TUpperLink>& links);
    // Links every resource that names an upper resource (upperResID) to the resource with that
    // key, which becomes a work centre planned as a group of its own; upperResID is cleared. A
    // resource naming itself, or an unknown key, gets no upper resource, the former with a
    // warning; a link that would close a cycle is left out with a warning. O(n log n).
    void ConnectResourcesByPmgr();
    // The work centres, in list order; the resources stay with the list.
    QList<TviewerDataRessource*> CreateResGroupList() const;

    // Every resource back to its capacity kind as imported, or to aCapaType.
    void SetOriginalCapaType();
    void SetSpecificCapaType(TRessourceCapacityType aCapaType);

    // Hides every resource (DisplayLine 0).
    void ResetDisplay();

    // CalcParallels of every resource over its own operations, sorted first (only the hidden
    // ones, DisplayLine 0, with aUnvisibleOnly).
    void CalcAllParallels(bool aUnvisibleOnly);

    // --- Operation sequence and allocation list (dataResourceSequence.cpp) -------------------

    // SetAGseqNo on every machine and work centre (not on tools).
    void SetAllSeqNo();
    // AddStartedToMBL on every resource.
    void AddStartedToMBL();

    // The keys of the resources selected for printing, one per line in list order, in the
    // 8-bit code page. Raises EFileError when the file cannot be written.
    void SavePrintSelectionToFile(const QString& aFilename) const;
    // Selects exactly the resources whose keys are lines of the file; unknown lines are
    // ignored. Nothing when the file does not exist; EFileError when it cannot be read.
    void LoadPrintSelectionFromFile(const QString& aFilename);

    // The placeholder for operations without a resource; nullptr when none.
    TviewerDataRessource* pseudoResource = nullptr;
};

// The kinds of NAV record a resource can stand for.
enum class TNavResourceKind { nrkWorkCenter, nrkMachineCenter, nrkResource, nrkResourceGroup };

// The key of a resource imported from NAV: its kind ("0" work centre, "1" machine centre, "R"
// resource, "RG" resource group), the key separator (navisionIDsep) and its number.
QString NavResourceKey(TNavResourceKind kind, const QString& number, const QString& separator);

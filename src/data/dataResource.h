#pragma once
// Resources: machines, tools and work centres with their capacity, calendar, operations,
// parallel lanes, setup rules and ERP links; their alternative-resource combinations; and the
// records that hang off a resource.

#include "data/dataCalendar.h"
#include "data/dataGeneric.h"
#include "data/dataRecords.h"
#include "data/dataServices.h"
#include "data/dataSetup.h"
#include "data/dataTypes.h"
#include "foundation/colors.h"
#include "foundation/configTypes.h"
#include "foundation/dateTime.h"
#include "foundation/user.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TviewerDataAG;
class TviewerDataAGQueue;
class TviewerDataArtikel;
class TviewerDataDepartment;
class TviewerDataFormcombinationResource;
class TviewerDataPaket;
class TviewerDataRessource;
class TviewerExportColResource;

// --- Alternative resources ----------------------------------------------------------------

// One combination of resources an operation may run on (the main resource first), with the
// times and yield that apply there.
class TviewerDataAltRes {
public:
    QList<TviewerDataRessource*> Resources; // not owned
    double prioDiff = 0;
    double t_r = 0; // setup time in days; -1: keep the operation's own
    double t_e = 0; // processing time in days; -1: keep the operation's own
    bool manualOnly = false;
    double Nutzen = 1; // pieces per cycle on this combination
};

// One candidate resource for a position, as offered to the planner.
class TviewerAltResPossibleElem {
public:
    TviewerDataRessource* Resource = nullptr;
    bool manualOnly = false;
};

// The combinations of an operation, an item or a resource. A list made for an operation
// (ownedByAG) belongs to it; a shared list records the operations that use it.
class TviewerDataAltResList : public TviewerOwnedList<TviewerDataAltRes> {
public:
    TviewerDataAltResList() = default;
    explicit TviewerDataAltResList(TviewerDataAG* setOwner) : ownedByAG(true), owner(setOwner) {}

    // Whether some combination is exactly that set of resources (as many resources, each of
    // the set among them); never for a set that names a resource twice. O(combinations * k²).
    bool IsAltResource(const QList<TviewerDataRessource*>& checkList) const;
    // Whether the resource is an alternative: for an operation's own list, when the operation
    // could run with it as main resource and its present secondary resources; for a list made
    // for an operation that has gone, never; otherwise when some combination contains it.
    bool IsAltResource(TviewerDataRessource* checkRes) const;

    bool setByResAltData = false;
    bool ownedByAG = false;
    TviewerDataAG* owner = nullptr;
    QList<TviewerDataAG*> usedbyAGList;
};

// A data-set level holder of a shared alternative-resource list.
class TviewerDataAltResListStandAlone : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;
    // The operations that used the list lose their alternative resources.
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
    // The first entry for exactly that routing-operation key and item key; nullptr when none.
    // O(log n).
    TviewerDataArtikelAGaltRes* GetItemByArticleAGid(const QString& aAGid,
                                                     const QString& aItemID) const;
};

// --- Lanes, redistribution, recent groups -------------------------------------------------

// A time span with the number of operations running in it (and their volume).
class TviewerDataParallelAG {
public:
    TDateTime leftTime = 0;
    TDateTime rightTime = 0;
    int parallelAG = 0;
    double usedVolume = 0;
    int leftFix = 1;  // operation starts exactly on the left edge
    int rightFix = 1; // operation ends exactly on the right edge
    bool allowedOverlap = false;
};

// Lane intervals in time order, not overlapping; spans with no operation are not kept.
class TviewerDataParallelAGList : public TviewerOwnedList<TviewerDataParallelAG> {};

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
    // Clears the back references of its chart lines and the owning list's pseudoResource.
    ~TviewerDataRessource() override;

    // A resource leaves the plan: its operations, upper and lower resources forget it.
    void UnlinkFromPlan() override;

    // Turns the calendar entries into exceptions and capacity records (the continuous-cycle
    // lists too when TConfig.navisionShiftDauertaktung is set) and empties both entry lists.
    void ApplyCalendarEntries();
    // Merges the calendar entries (dauertaktungCalendarEntryList with aUseDauertaktung, else
    // CalendarEntryList) with the resource's shift plans: wherever the two disagree, an
    // exception is appended to ZuAbSchlaege (or dauertaktungZuAbschlaege); in the normal pass,
    // wherever an entry's Capacity differs from Anzahl, a capacity record to AnzahlListe.
    void CreateZuAbschlagFromCalendarEntries(bool aUseDauertaktung);

    // --- Hierarchy --------------------------------------------------------------------------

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
    // its plan stops governing. A factory-calendar entry beginning inside a plan's state does
    // not end it: the next query after the entry's start meets the entry. Ascending instants
    // cost amortised O(1) each, any others O(log n + plans).
    bool GetStatusByTime(TDateTime aSearchTime, TDateTime& oEndShift);
    // Forgets the buffers of the calendar queries (never needed for right answers).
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
    // The pause time of the plan met when walking aDuration (negative: backward) from
    // aStartSearch, each pause lengthening the walk; negative walking backward.
    TDateTime GetPauseTime(TDateTime aStartSearch, TDateTime aDuration);
    // The load of the resource between calcStart and calcStop from its operations (AGs in
    // start order): their setup and processing inside the window at the rates that apply.
    // busy_tr: the setup in it; busyFV and busyOffer: the load of firm orders and of offers;
    // usedVolume: the volume it takes (volume-based resources). StartIndex: where to begin in
    // AGs, left at the first operation counted, for the next window of an ascending series.
    TDateTime CalcAnalysisBusyTime(TDateTime calcStart, TDateTime calcStop, TDateTime& busy_tr,
                                   int& StartIndex, double& usedVolume, TDateTime& busyFV,
                                   TDateTime& busyOffer);
    // Moves volume of the day between the listed resources and this one: each listed
    // resource with a volume record on the day gets a record for the day with Diff more,
    // and this one takes the sum of those changes off its own.
    void RedistributeVolumeFrom(TDateTime searchDay,
                                const TviewerDataRedistributeValueList& sourceList);
    // The same for the working time of the day (ChangeZuAbschlagForDay).
    void RedistributeActiveTimeFrom(TDateTime searchDay,
                                    const TviewerDataRedistributeValueList& sourceList);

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
                           const TFormatSettings& convertSettings) const override;
    // Sets key, ID, name or short name of the resource, or name or key of its upper resource,
    // from text; other columns are ignored. A new key re-sorts the owning list. A non-numeric
    // ID raises EConvertError.
    void SetProperty(const QString& setValue, const TviewerExportColResource& setProperty);

    // --- ERP --------------------------------------------------------------------------------

    // The record filter of the resource in NAV: the web service's primary-key template of the
    // resource's table (aUseWebService and TConfig.navisionUseWS) or "Nr.=CONST(%s)", filled
    // with the number part of the key.
    QString GetNavID(bool aUseWebService) const;
    // Shows the resource in the abas client (control-station data only; editMode opens it for
    // editing) or in the NAV client; otherwise as every entity.
    void CallERP(bool editMode) override;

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
    TviewerDataRessource* upperRes = nullptr;
    QList<TviewerDataRessource*> lowerResList; // not owned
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
    QList<TviewerDataAG*> AGs;          // not owned
    QList<TviewerDataAG*> AllocatedAGs; // not owned
    TviewerDataZuAbschlagList ZuAbSchlaege;
    TviewerDataZuAbschlagList dauertaktungZuAbschlaege;
    TviewerDataCalendarEntryList CalendarEntryList;
    TviewerDataCalendarEntryList dauertaktungCalendarEntryList;
    int DisplayLine = 0; // 0: not shown
    TviewerDataParallelAGList ParallelAGs;
    int maxParallels = 0;
    TviewerChartResLineLink* RessourceInRessChart = nullptr;
    QList<TviewerSimResource*> RessourceInSim;
    TviewerChartResLineLink* RessourceInAllocChart = nullptr;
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
    int lastAnzahlIndex = -1;                // where lastAnzahl stood in AnzahlListe
    int lastVolumeIndex = -1;                // where lastVolume stood in Volumen
    TviewerPeriodeSpan bufferCurrentPeriode; // the plan last used and where it governs
    int bufferNextBKindex = -1;              // first factory-calendar entry after the last query
    int bufferNextRZindex = -1;              // first own exception after the last query
    TDateTime setupLatestTime = 0;
    bool wantSetKeepAGAndUnsetIsPlanmgr = false;
    TDateTime abasGeskapa = 0;
};

class TviewerDataRessourceList
    : public TviewerDataListOf<TviewerDataRessource, TviewerDataAdditionalPropertyList> {
    using Base = TviewerDataListOf<TviewerDataRessource, TviewerDataAdditionalPropertyList>;

public:
    using Base::Base;

    // Links every resource that names an upper resource (upperResID) to the resource with that
    // key, which becomes a work centre planned as a group of its own; upperResID is cleared. A
    // resource naming itself, or an unknown key, gets no upper resource; a link that would
    // close a cycle is left out with a warning. O(n log n).
    void ConnectResourcesByPmgr();
    // The work centres, in list order; the resources stay with the list.
    QList<TviewerDataRessource*> CreateResGroupList() const;

    // Every resource back to its capacity kind as imported, or to aCapaType.
    void SetOriginalCapaType();
    void SetSpecificCapaType(TRessourceCapacityType aCapaType);

    // Hides every resource (DisplayLine 0).
    void ResetDisplay();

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
// resource, "RG" resource group), TConfig.navisionIDsep and its number.
QString NavResourceKey(TNavResourceKind kind, const QString& number);

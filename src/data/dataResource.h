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

// Sorted by the routing operation's key, then the item's key.
class TviewerDataArtikelAGaltResList : public TviewerOwnedList<TviewerDataArtikelAGaltRes> {};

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
class TviewerDataFixAGList : public QList<TviewerDataAG*> {};

class TviewerDataRessource : public TviewerDataAdditionalProperty {
public:
    // Every default; the plan list, both exception lists, the queue and the setup matrices
    // belong to the data set of the owning list.
    explicit TviewerDataRessource(TviewerDataGenericList* OwnerList = nullptr);
    // Clears the back references of its chart lines and the owning list's pseudoResource.
    ~TviewerDataRessource() override;

    // A resource leaves the plan: its operations, upper and lower resources forget it.
    void UnlinkFromPlan() override;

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
    // Caches and cursors of the calendar queries.
    TviewerDataCapa* lastAnzahl = nullptr;
    TviewerDataVolume* lastVolume = nullptr;
    TviewerDataPeriode* bufferCurrentPeriode = nullptr;
    int bufferNextBKindex = -1;
    int bufferNextRZindex = -1;
    TDateTime setupLatestTime = 0;
    bool wantSetKeepAGAndUnsetIsPlanmgr = false;
    TDateTime abasGeskapa = 0;
};

class TviewerDataRessourceList
    : public TviewerDataListOf<TviewerDataRessource, TviewerDataAdditionalPropertyList> {
    using Base = TviewerDataListOf<TviewerDataRessource, TviewerDataAdditionalPropertyList>;

public:
    using Base::Base;

    // The placeholder for operations without a resource; nullptr when none.
    TviewerDataRessource* pseudoResource = nullptr;
};

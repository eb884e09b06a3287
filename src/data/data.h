#pragma once
// The data set: the one loaded plan. It owns one list per kind of entity and a few state values
// of the import; the importers empty it (Clear) and fill it again, the simulation, the views,
// the exports and the planning commands read and change the entities it owns.

#include "data/base/dataGeneric.h"
#include "data/calendar/dataCalendar.h"
#include "data/dataServices.h"
#include "data/entitySettings.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/operation/dataShopFloor.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "data/order/dataStock.h"
#include "data/process/dataProcess.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataSetup.h"
#include "foundation/erp/navConnection.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/configTypes.h"
#include "foundation/settings/planSettings.h"
#include "foundation/text/formatSettings.h"

#include <QList>
#include <QString>
#include <memory>

struct TviewerDrawingSettings;
class TviewerNavisionSQLs;

// Lists of the data set that need no list class of their own: generic lists of named entries.
using TviewerDataStammAGList = TviewerDataGenericKurznameListOf<TviewerDataGenericKurzname>;
using TviewerDataKundenauftragKopfList =
    TviewerDataGenericKurznameListOf<TviewerDataKundenauftragKopf>;
using TviewerDataDepartmentList = TviewerDataGenericKurznameListOf<TviewerDataDepartment>;
using TviewerDataArticleDepartmentList =
    TviewerDataGenericKurznameListOf<TviewerDataArticleDepartment>;
using TviewerDataArtikelList = TviewerDataGenericKurznameListOf<TviewerDataArtikel>;
using TviewerDataKundeList = TviewerDataGenericKurznameListOf<TviewerDataKunde>;
using TviewerDataPaketList = TviewerDataGenericKurznameListOf<TviewerDataPaket>;
using TviewerDataLohnfertigungList = TviewerDataGenericKurznameListOf<TviewerDataBestellung>;
using TviewerDataJobInfoList = TviewerDataGenericKurznameListOf<TviewerDataProzessJobInfo>;
using TviewerDataKeyList = TviewerDataGenericListOf<TviewerDataGeneric>;
using TviewerDataSetupValueCombinationList =
    TviewerDataGenericListOf<TviewerDataSetupValueCombination>;
using TviewerDataFormcombinationResourceList =
    TviewerDataGenericListOf<TviewerDataFormcombinationResource>;
using TviewerDataAltResListStandAloneList =
    TviewerDataGenericListOf<TviewerDataAltResListStandAlone>;
using TviewerDataResourceSubListList = TviewerDataGenericListOf<TviewerDataResourceSubList>;
using TviewerDataParallelStartAGlists = TviewerOwnedList<TviewerDataParallelStartAGlist>;

class TviewerData {
    // First of the members: the lists build their built-in shift plans from it.
    TviewerEntitySettings entitySettings_;

public:
    // Creates every list in the program's order, then the state values; new entities take
    // their defaults from the settings given, or from those of a new settings object.
    explicit TviewerData(const TConfigValues& settings);
    TviewerData();
    // Frees the lists in the program's order; each reference is cleared before its object is
    // freed.
    virtual ~TviewerData();
    TviewerData(const TviewerData&) = delete;
    TviewerData& operator=(const TviewerData&) = delete;

    // Empties the plan; see data.cpp for what it keeps. The lists keep their LastUsedID, so IDs
    // of a new import never repeat those of the last one within a list.
    virtual void Clear();
    // Clear, before a plan is loaded with these settings: the entities of the plan take their
    // defaults from them, and the standard shift plan is built anew from them.
    void ClearForLoad(const TConfigValues& settings);
    // What a new operation, resource or shift-plan list of this data set takes from the
    // settings.
    const TviewerEntitySettings& EntitySettings() const { return entitySettings_; }

    // The processes that are not operations: production orders and customer-order lines (only
    // with aIncludeOrders), purchases, stock transfers and job information processes, in
    // CompareOriginalID order (equal keys of different lists keep the order of the kinds).
    // Purchases of subcontracted operations are not in it. The entities are not owned.
    QList<TviewerDataProzessKeinAG*> CreateNonAGprocList(bool aIncludeOrders) const;
    // The same processes unsorted, list after list: for what treats each alike whatever the
    // order, without the cost of sorting by their keys.
    QList<TviewerDataProzessKeinAG*> NonAGprocsInListOrder(bool aIncludeOrders) const;
    // CreateNonAGprocList with orders, then every operation appended in list order.
    QList<TviewerDataProzess*> CreateAllProcList() const;

    // --- Stock (dataStockCoverage.cpp) ----------------------------------------------------

    // Drops every requirement link of the production orders, customer orders, purchases and
    // operations.
    void DeleteAllOrderConnection();
    // Whether the opening stock of the ledger of each requirement's item, location and variant
    // covers it, requirements taken in the order their processes start: a requirement not
    // covered becomes vmsShortage and marks its process short of stock (MarkStockShortage).
    // Only operations and production orders without operations are looked at; the statuses of
    // every operation and order are reset first. Does nothing without ledgers.
    void AnalyseRequirementOnStock();

    // The catalogue of user-defined properties: operations, production orders or resources;
    // ptFilterGeneric selects none. The main window binds these to the property catalogue's
    // hooks (BindAdditionalPropertyHooks).
    QString GetAdditionalPropertyName(TviewerPropType aPropType, int aIndex) const;
    TviewerAdditionalPropertyType GetAdditionalPropertyType(TviewerPropType aPropType,
                                                            int aIndex) const;
    bool IsAdditionalPropertyDefault(TviewerPropType aPropType) const;
    int GetAdditionalPropertyCount(TviewerPropType aPropType) const;
    // Binds the four property hooks of the property catalogue to this data set.
    void BindAdditionalPropertyHooks();

    // Progress of an import, reported in the status window: a bar only above 3000 records,
    // moved every 200 records; the EDP reader's count every 100 records.
    void ImportProgressBegin(int maxValue);
    void ImportProgressUpdate(int newProgress);
    void ImportProgressClose();
    void ImportProgressUpdateEDP(int aCount);

    // --- Owned lists ----------------------------------------------------------------------

    std::unique_ptr<TviewerDataAGList> Arbeitsgaenge;
    std::unique_ptr<TviewerDataAuftragList> Auftraege;
    std::unique_ptr<TviewerDataKundenAuftragList> Kundenauftraege;
    std::unique_ptr<TviewerDataBestellungList> Bestellungen;
    std::unique_ptr<TviewerDataRessourceList> Ressourcen;
    std::unique_ptr<TviewerDataArtikelList> Artikel;
    std::unique_ptr<TviewerDataPeriodeList> Perioden;
    std::unique_ptr<TviewerDataZuAbschlagList> Betriebskalender; // the factory calendar
    std::unique_ptr<TviewerDataKundeList> Kunden;
    std::unique_ptr<TviewerDataDepartmentList> Abteilungen;
    std::unique_ptr<TviewerDataPaketList> Pakete;
    std::unique_ptr<TviewerDataStammAGList> StammAGs;
    std::unique_ptr<TviewerDataKundenauftragKopfList> Kundenauftragskoepfe;
    std::unique_ptr<TviewerDataMDEflagList> MDEflags;
    std::unique_ptr<TviewerDataPaketList>
        ArtikelPakete; // packages per item, built by the simulation
    std::unique_ptr<TviewerDataArticleDepartmentList> ArtikelAbteilungen;
    std::unique_ptr<TviewerDataAuftragsstatusList> Auftragsstati;
    std::unique_ptr<TviewerDataUmlagerungList> Umlagerungen;
    std::unique_ptr<TviewerDataLohnfertigungList> Lohnfertigung; // purchases of subcontracting
    std::unique_ptr<TviewerDataJobInfoList> Projektinfos;
    std::unique_ptr<TviewerDataKeyList> setupPropertyList; // setup properties: bare keys
    std::unique_ptr<TviewerDataKeyList> setupValueList;    // setup values: bare keys
    std::unique_ptr<TviewerDataSetupValueCombinationList> setupValueCombinationList;
    std::unique_ptr<TviewerDataGroupList> Gruppen;
    std::unique_ptr<TviewerDataLagerList> Lager;
    std::unique_ptr<TviewerDataParallelStartAGlists> parallelStartAGlist;
    std::unique_ptr<TviewerDataFormcombinationResourceList> FormkombinationRessourcenZuordnung;
    std::unique_ptr<TviewerDataSetupMatrices> Ruestmatrizen;
    std::unique_ptr<TviewerDataAltResListStandAloneList> AlternativeRessourcen; // not bound
    std::unique_ptr<TviewerDataResourceSubListList> AllHaubenLists; // absent until the NAV import

    // --- Reference lists ------------------------------------------------------------------

    // Each holds an entity once, in the order it was added, with an O(1) membership test: a
    // move asks them at every process it reaches.
    TviewerProcessCollection enblocVisitedList;
    TviewerRefCollection<TviewerDataParallelStartAGlist> parallelStartVisitedList;
    TviewerRefCollection<TviewerDataRessource> recalcSetupTimesResourceList;
    // Present only while a TviewerDeferredResourceDates scope lives: the resources whose
    // earliest start and latest end wait for its end.
    std::unique_ptr<TviewerRefCollection<TviewerDataRessource>> deferredResourceDates;
    // Present only while the critical-supply pass collects the processes it may restore.
    std::unique_ptr<TviewerProcessCollection> ResetMovedProcesses;

    // --- State of the loaded plan ---------------------------------------------------------

    TviewerAbasImportFormat fUsedImportFormat = TviewerAbasImportFormat::vaiFile;
    QString dataTimestamp; // 14 digits
    QString dataDir;       // the program's folder with a trailing separator
    int versionMajor = 0;
    int versionMinor = 0;
    TDateTime minAGStart = 0; // 0: unknown
    TDateTime maxAGEnd = 0;
    bool simImport = false;
    int externalNonSimCount = 0;
    TDateTime externalNonSimTime = 0; // days
    bool aktuellMode = false;
    // The plan belongs to a batch run: nobody is asked, and the plan states say so. The session
    // sets it from its run kind; a new plan keeps it.
    bool simOnlyMode = false;
    // The NAV server, database or company that the command line named for this run; the calls
    // to NAV take them over the configured ones (LoadedNavConnection). The session sets them,
    // a new plan keeps them, and a switch to another NAV company replaces them.
    TviewerNavConnectionOverrides navConnectionOverrides;
    // The NAV statement set of the session's settings (not owned): its server, database and
    // company are the configured ones, and opening a record of another company switches them
    // (SetNavAlternativeMandant). The session binds it; without it NAV is reached nowhere.
    TviewerNavisionSQLs* navStatements = nullptr;
    bool backwardMode = false;
    bool isRMdata = false;
    bool manualSetResForPrint = false;
    bool dauertaktungIntervals = false;
    bool altResHavingAltTimes = false;
    bool useGroupForSetupOpt = false;
    int decimalPlacesManualPrio = 0;
    bool havePurchaseBufferTime = false;
    bool StockImported = false;
    bool LatestTheoreticalStartCalced = false;
    bool usingLeitstandFormat = false;
    QString LeitstandDBdir;
    int lastSeqNo = 0;
    TDateTime lastSimStart = 0;
    bool showingImportProgress = false;

    // What the plan brings besides its entities (its header files, its sort options, its time
    // stamp); they count over the settings while the plan is loaded.
    TviewerPlanSettings planSettings;

    // --- Operation network (dataOrderNetwork.cpp) ---
    // The orders' operations were linked by position numbers: the order views sort operations
    // by sequence number. A state of this plan, so that an import changes no user setting.
    bool sortOrderOpBySequence = false;

    // --- Plan bounds (dataOrderSchedule.cpp) ---
    // Widens minAGStart and maxAGEnd by the operation's start and its end with transport and
    // lay time.
    void SetMinStartMaxStopByAG(const TviewerDataAG& aAG);
    // Widens minAGStart (while 0, takes the start) and maxAGEnd to the span start..end.
    void WidenPlanSpan(TDateTime start, TDateTime end);

    // --- Plan-wide derivations (dataDerivations.cpp) ---
    // The steps that finish an import, after scheduling and login. Each visits every operation
    // or process a bounded number of times: O(plan) apart from the sorts.

    // Rebuilds every resource's queue of waiting operations: sets startWait and
    // startWaitPlanned of every operation of the orders, and an operation that starts later
    // than it could gets an entry on each of its resources, from startWait to its start. An
    // operation may start before its order's synchronised start as settings allow
    // (simOrderSyncAllowIgnoreOp).
    void CreateQueuedAGs(const TConfigValues& settings);
    // The dates of customer-order lines, production orders and other primary processes, passed
    // down to the suppliers as the settings ask; needReset first forgets the dates the orders
    // took from their consumers.
    void SetOrderDates(bool needReset, const TConfigValues& settings);
    // minAGStart and maxAGEnd: around now under settings.calendarForcePeriod, else the earliest
    // start and latest end (with transport and lay time) of the scheduled operations.
    void SetMinStartMaxStop(const TviewerDrawingSettings& settings);
    // The dates of processes without operations of their own, from their neighbours.
    void SetActStartStopForEmptyOrders();
    // Rebuilds parallelStartAGlist: one list per parallel-start key, in key order, each
    // member referring to its list.
    void BuildParallelStartLists();
    // Groups the customer-order lines under one head per order number.
    void BuildCustomerOrderHeads();
    // The customer-order lines get the user-defined property names and types of the orders.
    void CopyOrderPropertyNames();

    // --- Simulated orders (dataSimOrders.cpp) ---
    // Takes the supply of the last explosion back (the active lines' links, marks and
    // confirmation, the simulated orders with their operations, the simulated purchases, the
    // items' stock), then covers each line of aSimorderList that has an item, earliest delivery
    // first, with simulated production orders from the items' master routings and simulated
    // purchases, stock on hand first; ends by rebuilding the resource queues. The caller's list
    // keeps its order.
    void CreateProdProcsForSimOrders(const QList<TviewerDataKundenAuftrag*>& aSimorderList,
                                     const TConfigValues& settings);

    // --- Rights, form combinations, calendar (dataDerivationResources.cpp) ---
    // The rights of currUser (nullptr: no user management, all write) on every resource by
    // its access flags, on every operation by its main resource, and on every order as the
    // highest of its operations'; an order with block-write moves en bloc.
    void SetUserRights(const TviewerUser* currUser);
    // The resources of a form combination appended to aAddToList: for each "/"-part the work
    // centre named by the part without its last word (keyed with the data set's key
    // separator), then the resources the part's combination entry assigns. A resource may
    // appear more than once.
    QList<TviewerDataRessource*>
    GetResourceListForFormCombination(const QString& aFormCombination,
                                      QList<TviewerDataRessource*> aAddToList = {});
    // ChangeResource on every operation of the list, in list order, as one step: the plan is
    // then as after the changes one by one, in time linear in the operations moved plus those
    // of the resources touched (not for a resource that sequences its setups on every change).
    // With doDrawLine each bar is drawn as it moves, while the lanes are laid at the end: the
    // caller draws the two lines again afterwards. The operations are laid by the rules of
    // settings.
    void ChangeResourceAGlist(TviewerDataRessource* aOldRes, TviewerDataRessource* aNewRes,
                              QList<TviewerDataAG*> aAGList, bool doDrawLine,
                              const TConfigValues& settings);
    // Whether every operation of the list may change from aOldRes to aNewRes (true when empty).
    bool CheckAllowChangeResAGlist(TviewerDataRessource* aOldRes, TviewerDataRessource* aNewRes,
                                   const QList<TviewerDataAG*>& aAGList) const;
    // The resource's next calendar event starting after searchTime: a shift of its plan in
    // force (the first valid then, else its last plan), a factory-calendar entry (winning a tie
    // with the shift) or an own exception (only when strictly earlier); none without any.
    // Owned by the caller.
    std::unique_ptr<TKalenderEintrag>
    CreateNextKalenderByTime(TDateTime searchTime, TviewerDataRessource& searchRessource);

private:
    // The catalogue list of a kind; nullptr for ptFilterGeneric.
    const TviewerDataAdditionalPropertyList* PropertyList(TviewerPropType aPropType) const;

    bool hooksBound_ = false; // the property hooks refer to this data set
};

// While it lives, the resources that operations join or leave compute their earliest start and
// latest end once, at its end, instead of at every change: a rescan of all operations of the
// resource per change makes a write-back of many operations quadratic per resource. An inner
// scope leaves the work to the outer one.
class TviewerDeferredResourceDates {
public:
    explicit TviewerDeferredResourceDates(TviewerData& data);
    ~TviewerDeferredResourceDates();
    TviewerDeferredResourceDates(const TviewerDeferredResourceDates&) = delete;
    TviewerDeferredResourceDates& operator=(const TviewerDeferredResourceDates&) = delete;

private:
    TviewerData& data_;
    const bool outermost_;
};

// The one data set of the process; empty until the main window creates it, which owns it.
extern TviewerData* viewerData;

// The number format of the data model: "." as decimal and "," as thousands separator, whatever
// the locale; user-defined property values are read with it.
const TFormatSettings& dataFormatSettings();

#pragma once
// Operations: the steps of production orders that occupy resources for a setup and a
// processing time. An operation belongs to its order through AuftragList, occupies the
// resources of RessourceMaschine (the first is its main resource) and is linked to its
// neighbours on both sides: B is in A's succAGList exactly when A is in B's predAGList. The
// chart bars that draw it are kept in its link lists so that it can clear their back
// references when it is destroyed.

#include "data/dataProcess.h"
#include "data/dataRecords.h"
#include "data/dataServices.h"
#include "data/dataSetup.h"
#include "foundation/colors.h"
#include "foundation/user.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TviewerDataAGCoupleList;
class TviewerDataAltResList;
class TviewerDataAuftrag;
class TviewerDataAuftragBase;
class TviewerDataGroup;
class TviewerDataPaket;
class TviewerDataParallelStartAGlist;
class TviewerDataRessource;
class TviewerDataSetupValueCombination;

// The bars that draw one operation (not owned).
class TviewerChartLinkList : public QList<TviewerChartAGLink*> {
public:
    // The first bar whose line shows the resource; nullptr when none.
    TviewerChartAGLink* GetItemByRessource(const TviewerDataRessource* ARessource) const;
};

// The bars of one operation in the order chart (not owned).
class TviewerOrderChartLinkList : public QList<TviewerChartAGLink*> {
public:
    // The first bar whose order line belongs to the order; nullptr when none.
    TviewerChartAGLink* GetItemByOrder(const TviewerDataAuftragBase* aOrder) const;
};

// One stretch of an operation's laid-out time.
class TviewerDataAGPosition {
public:
    TDateTime leftTime = 0;
    TDateTime rightTime = 0;
    bool active = false; // the resource works in this stretch
    bool setUp = false;  // part of the setup phase
    bool pause = false;  // began in a pause interval of the shift plan
};

class TviewerDataAGPositionList : public TviewerOwnedList<TviewerDataAGPosition> {};

class TviewerDataAGBase : public TviewerDataProzess {
public:
    explicit TviewerDataAGBase(TviewerDataGenericList* OwnerList = nullptr);
    // Clears the back reference of every bar that draws the operation; the bars stay with
    // their charts.
    ~TviewerDataAGBase() override;

    // The first owning order, nullptr when none.
    TviewerDataAuftrag* Auftrag() const {
        return AuftragList.isEmpty() ? nullptr : AuftragList.first();
    }
    // nullptr empties the list; an order replaces the first entry or becomes the only one.
    void SetAuftrag(TviewerDataAuftrag* order);

    QList<TviewerDataAuftrag*> AuftragList; // a coupled operation lists every member's order
    TColor color = clNone;
    TviewerChartLinkList AGinRessChart;
    TviewerChartLinkList AGinAllocChart;
    TviewerOrderChartLinkList AGinOrderChart;
    TviewerChartAGLink* AGinPrioChart = nullptr;
};

class TviewerDataAG : public TviewerDataAGBase {
public:
    // Every default; the parts list is bound to the data set of the owning list and exists
    // only when the operation has one. The operation is not added to the list.
    explicit TviewerDataAG(TviewerDataGenericList* OwnerList = nullptr);
    // Frees what the operation owns and leaves its group, its parallel-start list and a shared
    // alternative-resource list. Its order, resources and neighbours are not told: callers
    // unlink first.
    ~TviewerDataAG() override;

    // An operation leaves the plan: its orders, resources, neighbours and packages forget it,
    // then its requirement links go.
    void UnlinkFromPlan() override;

    // The shared combination's setup values when the operation refers to one, else its own.
    const TviewerDataSetupValueList& SetupValueList() const;
    bool GroupSequenceSetManually() const { return fGroupSequenceSetManually; }
    // Also tells the group that its cached answer is stale.
    void SetGroupSequenceSetManually(bool value);

    qint32 AuftragID = 0;
    qint32 MaschineID = 0;
    QString originalNrPlanMGR;
    QString originalMaschineID;
    qint32 lastAGFID = -1;
    bool procTimeSetDueToZeroTime = false;
    TDateTime nextStartOverlap = 0;
    TDateTime prevEndOverlap = 0;
    QString nextPos;
    QString prevPos;
    bool wantRemoveConnections = false;
    QString succAGoverwrite;
    // Marks of the cycle search in the operation links of an order, kept apart from the
    // process marks of the same name that the search over requirement links uses.
    bool cycleFinished = false;
    bool cycleVisited = false;
    double t_r_preMove = 0;
    TviewerDataSetupValueList fSetupValueList;
    TviewerDataSetupValueCombination* fLinkedSetupValueList = nullptr;
    QString LinkedSetupValueOrigID;
    bool fGroupSequenceSetManually = false;
    bool origFixiert = false;
    bool isSetup = false;
    TviewerCalcTimeMode dauertaktungOrigZeitmodusWartezeit;
    TviewerCalcTimeMode dauertaktungOrigZeitmodusLiegezeit;
    TviewerCalcTimeMode dauertaktungOrigZeitmodusTransportzeit;
    QString ToolContinuedFromOpNo;
    QString FirstToolLineNo;
    TDateTime savedStartIst = 0;
    TDateTime savedResultEndTime = 0;
    TDateTime savedResultEndTimeTL = 0;
    TDateTime savedResultEndTimeTD = 0;
    double t_r = 0; // setup time in days still to lay out
    double t_e = 0; // processing time in days
    double Einzelzeit = 0;
    double Abruestzeit = 0;
    double t_r_original = 0;
    double t_e_total = 0;
    bool isFinished = false;
    QList<TviewerDataRessource*> RessourceMaschine; // the first is the main resource
    double prioKennzahl = 0;
    double Priozuschlag = 0;
    double PrioIstVorherigerAG = 0;
    double Resttage = 0;
    TDateTime Wartezeit = 0;
    TDateTime Pufferzeit = 0;
    bool Fixiert = false;
    bool FixiertReihenfolge = false;
    TDateTime Angestempelt = 0; // started on the shop floor; 0: not started
    TDateTime AngestempeltUnterbrochen = 0;
    QString AngestempeltPersname;
    QString angestempeltPersnr;
    QStringList angestempeltAktivList; // sorted, without duplicates
    TDateTime TransportLiegezeit = 0;
    TDateTime TLAnteilLiegezeit = 0;
    TDateTime Ueberlappung = -1; // negative: no overlap
    double Uebergabemenge = -1;  // <= 0: not given
    TDateTime fruehesterStart = 0;
    bool fruehesterStartIstManuell = false;
    TviewerDataPaket* Paket = nullptr;
    TviewerDataPaket* dataPaket = nullptr;
    bool istHaltepunkt = false;
    QString Positionsnr;
    QString Arbeitsscheinnr;
    TviewerCalcTimeMode ZeitmodusWartezeit;
    TviewerCalcTimeMode ZeitmodusLiegezeit;
    TviewerCalcTimeMode ZeitmodusTransportzeit;
    bool SchichtplanTDzeit = true;
    QString Positionstext;
    TDateTime resultSetupEndTime = 0;
    TDateTime resultEndTimeTL = 0;
    TDateTime resultEndTimeTD = 0;
    TviewerOwnedList<TviewerDataBDE> BDEmeldungen;
    int ReihenfolgeHauptres = 0;
    TviewerDataRessource* upperResource = nullptr;
    QList<TviewerDataRessource*> furtherUpperResources;
    bool istInKlaerung = false;
    TColor SetColor = clNone;
    bool waitForSubProc = false;
    double Losgroesse = 1.0;
    int AuftragReihenfolgezahl = 0;
    TDateTime NachfolgerSpaetestens = -1; // negative: no limit
    double Nutzen = 1.0;
    TviewerDataRequirementOnStockStatus BedarfAusLagerGedeckt =
        TviewerDataRequirementOnStockStatus::vmsOnStock;
    double SetupCostsFromSim = 0;
    std::unique_ptr<TviewerDataGenericKurznameListOf<TviewerDataAG>> SubAGlist; // the parts
    TviewerDataAG* upperAG = nullptr;
    int subID = 1;
    TviewerOwnedList<TviewerDataSetupSubAG> setupSubAGlist;
    QStringList deleteAGIDlist;
    QStringList deleteAGResIDList;
    QList<TviewerDataAG*> predAGList;
    QList<TviewerDataAG*> succAGList;
    bool predAGset = false;
    bool succAGset = false;
    TRealArray predAGgaps;
    TRealArray succAGgaps;
    double RessourceOrderPrio = 0;
    QList<TviewerDataRessource*> RessourcePreSim;
    TviewerChangeResource allowChangeResource = TviewerChangeResource::vcrRelatedResources;
    bool allowChangeSetByData = false;
    // The operation's own combinations or a shared list (see ownAlternativeRes_).
    TviewerDataAltResList* alternativeRes = nullptr;
    bool dontReleaseTool = false;
    QList<TviewerDataRessource*> alternativeTools;
    TviewerDataAGPositionList Positions;
    double VolumeNeed = 0;
    bool divideTeByVolume = false;
    TDateTime startWait = 0;
    TDateTime startWaitPlanned = 0;
    bool manualEdit = false;
    bool isInMBL = false;
    bool ignoreShifts = false;
    qint16 ignoreShiftsPreSim = -1; // -1: not saved
    bool ignoreShiftsIfStartedActive = false;
    bool ignoreOrderSync = false;
    bool allowWriteBack = true;
    TviewerDataAG* BDEownerAG = nullptr;
    TviewerOwnedList<TviewerDataAG> BDEsubList;
    bool hasCorridor = false;
    double t_e_inKorridor = 0;
    TColor CorridorColor = clNone;
    double percentDone = 0;
    double usedLeistungsgrad = 100;
    bool ExternSimImport = false;
    bool reloadRead = false;
    bool isCriticalPath = false;
    bool doDelete = false;
    int orderIndex = -1;
    bool dauertaktungData = false;
    bool dauertaktungAktiv = false;
    TDateTime dauertaktungZeit = 0;
    TDateTime dauertaktungOrigTr = 0;
    QString activeFormcombination;
    TDateTime FirstTimePlannedToday = 0;
    TDateTime FirstTimeTodayNoPred = 0;
    bool agfChangeFix = false;
    bool agfChangeMBL = false;
    bool agfChangeShift = false;
    bool agfChangeStart = false;
    double agfReadAmount = 0;
    int agfOldPartCount = 0;
    bool agfIsDivided = false;
    QString mainAGID;
    QString Kupplungsnr;
    double KupplungZyklusanzahl = 0;
    bool istKuppelAG = false;
    std::unique_ptr<TviewerDataAGCoupleList> KuppelAGlist; // the coupled members, owned
    QString parallelStartID;
    TviewerDataParallelStartAGlist* parallelStartList = nullptr;
    TviewerDataGroup* Group = nullptr;
    QString groupID;
    double PurchaseBufferTime = -1; // negative: none
    bool completeTooLong = false;
    TDateTime spaetesterTheoretischerStart = 0;
    TDateTime importedStartTime = 0;
    TviewerDataRessource* importedResource = nullptr;
    TviewerUserRights userRights = TviewerUserRights::vurWrite;

private:
    // The combinations made for this operation; alternativeRes points to them until a shared
    // list replaces them.
    std::unique_ptr<TviewerDataAltResList> ownAlternativeRes_;
};

// A copy of an operation in a resource's queue.
class TviewerDataAGQueue : public TviewerDataAG {
public:
    using TviewerDataAG::TviewerDataAG;

    TviewerDataAG* origAG = nullptr;
};

// Every operation of a plan, in ERP-key order.
class TviewerDataAGList
    : public TviewerDataListOf<TviewerDataAG, TviewerDataAdditionalPropertyList> {
    using Base = TviewerDataListOf<TviewerDataAG, TviewerDataAdditionalPropertyList>;

public:
    using Base::Base;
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

// Operations that start together (same parallelStartID); each member points to the list.
class TviewerDataParallelStartAGlist : public QList<TviewerDataAG*> {
public:
    TviewerDataParallelStartAGlist() = default;
    TviewerDataParallelStartAGlist(const TviewerDataParallelStartAGlist&) = delete;
    TviewerDataParallelStartAGlist& operator=(const TviewerDataParallelStartAGlist&) = delete;
    // The members forget the list; the operations remain.
    ~TviewerDataParallelStartAGlist();
};

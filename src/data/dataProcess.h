#pragma once
// Processes and their requirement links. A process is anything that occupies time in a plan:
// the operations and every order-like process. Processes form supply networks through
// material requirements: a requirement (TviewerDataBedarf) belongs to the process that consumes
// the material and lists every process that supplies it with the quantity it covers; each
// supplier lists, in the same order of linking, the requirements it covers with the same
// quantities. A requirement of an operation is mirrored on the operation's production order.

#include "data/dataGeneric.h"
#include "data/dataServices.h"
#include "data/dataTypes.h"
#include "foundation/configTypes.h"
#include "foundation/dateTime.h"
#include "foundation/helpFunctions.h"

#include <QList>
#include <QString>

class TviewerDataAG;
class TviewerDataArtikel;
class TviewerDataBedarf;
class TviewerDataKunde;
class TviewerDataProzess;

// A material requirement of a process. It has an ERP key (the set ID) but no internal ID.
class TviewerDataBedarf : public TviewerDataERPObject {
public:
    explicit TviewerDataBedarf(TviewerDataProzess* setOwner = nullptr) : owner(setOwner) {}

    TviewerDataProzess* owner = nullptr; // the consuming process, whose BedarfList holds it
    TviewerDataArtikel* Artikel = nullptr;
    double menge = 0;
    double offeneMenge = 0;
    // The supplying processes (not owned) and, at the same index, the quantity each covers.
    QList<TviewerDataProzess*> BedarfsdeckerList;
    TRealArray BedarfsdeckerMenge;
    TDateTime originalBedarfDatum = 0;
    bool allowWriteBack = true;
    bool useInSim = true;
    bool istLieferantenbeistellung = false;
    QString Lagerort;
    QString Variantencode;
    TviewerDataRequirementOnStockStatus GedecktAusLager =
        TviewerDataRequirementOnStockStatus::vmsOnStock;
    TDateTime mat_transportLiegezeit = 0;
    TDateTime mat_Ueberlappung = 0;
    TviewerCalcTimeMode mat_ZeitmodusTransportzeit = TviewerCalcTimeMode::vctCalendar;
    bool UsedInReservation = false;
};

// The requirements of one process; freeing a requirement does not touch its suppliers.
class TviewerDataBedarfList : public TviewerOwnedList<TviewerDataBedarf> {};

class TviewerDataProzess : public TviewerDataAdditionalProperty {
public:
    explicit TviewerDataProzess(TviewerDataGenericList* OwnerList = nullptr);
    // Frees the requirements (their suppliers are not told: callers unlink first) and tells
    // the simulation that its counterpart lost its process.
    ~TviewerDataProzess() override;

    // --- Virtual slots 1 to 6 and 9 (the moves and scheduling steps are further slots) -----

    // How the process was planned: 0 not by hand, 1 by hand, 2 and 3 simulation-only mode
    // without and with a simulation run, 4 as the ERP planned it. The base knows only the
    // simulation-only mode.
    virtual int GetManualPlanState(bool ranSim);
    // Marks the process visited and passes the search on to the owner of every requirement it
    // covers; production orders collect their first operations on limited resources.
    virtual void
    AddFirstOpInUpperOrderOnLimitedResToList(QList<TviewerDataAG*>* aAGList,
                                             TviewerDataUnlimitedZeroizeTimes aZeroizeTimes);
    // The base process does not move; it passes the move on to its sub-processes.
    virtual void MoveByDays(double moveDays);
    // Passes a customer down to the order-like sub-processes that have none (or all of them,
    // with Std30OverwriteSubCustomer), unless another upper order has a customer of its own.
    virtual void SetCustomerSubOrder(TviewerDataKunde* Acustumer);
    // Makes order-like sub-processes call orders when every order-like process they supply is
    // one.
    virtual void SetCallOrderSubOrder(bool aSetCall);
    // Passes a compare date down to the sub-processes that are not operations.
    virtual void SetDatesSubProc(TDateTime aSetDate);
    // Marks the process and its sub-processes (except production orders and firm purchases)
    // for moves en bloc and saves the gaps to the linked processes.
    virtual void SetEnblocMove(bool aSetEnbloc);

    // --- Requirement links -------------------------------------------------------------------

    // Every supplier, in the numbering of GetSubProcess.
    QList<TviewerDataProzess*> SubProcesses() const;
    // The supplier with that index, counting the suppliers of every requirement in BedarfList
    // order; nullptr out of range. O(number of links).
    TviewerDataProzess* GetSubProcess(int Aindex) const;
    // The owner of the covered requirement at that index; nullptr out of range.
    TviewerDataProzess* GetUpperProcess(int Aindex) const;
    // The number of suppliers over all requirements (a supplier linked twice counts twice).
    int CountSubProc() const;

    // Links aSubProcess as supplier of a requirement of this process: aUseBedarfObject when
    // given, else the requirement of that item, set ID, variant and location (created when
    // missing). An operation links the supplier to its production order's requirement too.
    void SetSubProcess(TviewerDataProzess* aSubProcess, TviewerDataArtikel* aDemandArticle,
                       double aDemandQuantity, double aDemandCoverage,
                       TviewerDataBedarf* aUseBedarfObject, const QString& aSetID,
                       TDateTime aOrigDate, double aOpenQuantity, bool aIstLieferantenbesitellung,
                       const QString& aVariantCode, const QString& aLocationCode);
    // Removes the first link to AsubProcess (and its mirror on the operation's order). With
    // aRemoveLinkSubToUp the supplier forgets the requirement too, and a requirement left
    // without suppliers is freed unless Std30DontRemoveDemandWhenDeletingSubProc is set.
    void RemoveSubProcess(TviewerDataProzess* AsubProcess, bool aRemoveLinkSubToUp);
    // Removes every link of the process to its sub-processes and upper processes.
    void RemoveAllSubUpProcs();

    // A process leaves the plan without its requirement links.
    void UnlinkFromPlan() override;

    TDateTime StartSoll() const { return FStartSoll; }
    void SetStartSoll(TDateTime value) { FStartSoll = value; }
    TDateTime StopIst() const { return resultEndTime; }
    void SetStopIst(TDateTime value) { resultEndTime = value; }

    TDateTime FStartSoll = 0; // target start from the ERP system
    bool deliverySetByUpper = false;
    bool compareSetByUpper = false;
    bool cycleFinished = false;
    bool cycleVisited = false;
    bool SearchFirstLimitedVisited = false;
    bool ActStopSetByUpper = false;
    bool ActStartSetBySub = false;
    TDateTime origStart = 0;
    TDateTime origStop = 0;
    bool importKeepProcess = false;
    int jobLevel = 0;
    bool fUseAllInSim = true;
    bool fUseAllInSimSet = false;
    bool fHasSubOrders = false;
    bool fHasSubOrdersSet = false;
    bool fIsPrimaryProcess = false;
    bool fIsPrimaryProcessSet = false;
    TDateTime StartIst = 0;
    TDateTime resultEndTime = 0; // the scheduled end, property StopIst
    TDateTime StopSoll = 0;
    double Dauer = 0; // days
    double menge = 0;
    double offeneMenge = 0;
    QString Nummer;
    bool Simulationsprozess = false;
    QString Kommentar;
    TWeekend StartAtDay; // weekdays 1 (Monday) to 7 on which it may start; empty: every day
    TWeekend StopAtDay;
    bool filterMatched = false;
    bool filterNotAffected = false;
    bool istMeilenstein = false;
    TDateTime MeilensteinDate = 0;
    double MeilensteinDauer = 0;
    TviewerDataBedarfList BedarfList;          // own requirements, owned
    QList<TviewerDataBedarf*> DecktBedarfList; // requirements of others it covers
    TRealArray DecktBedarfMenge;               // covered quantity per DecktBedarfList entry
    TRealArray subProcGaps;
    TRealArray upperProcGaps;
    TviewerDataProzess* spaetesterFesterProzess = nullptr;
    double spaetesterVariablerProzess = 0;
    TviewerDataConflict dataConflict = TviewerDataConflict::vbcNone;
    bool ignoreBlocks = false;
    bool roughPlanningDone = false;
    bool blockMove = false;
    bool backwardForwardVisited = false;
    bool isProject = false;
    bool hasDirectCustomerOrder = false;
    QString Verbindungscode;
    int jobSortNo = 0;
    TviewerSimCounterpart* ProcInSim = nullptr;

private:
    // The first own requirement of that item, set ID, variant and location; nullptr when none.
    TviewerDataBedarf* FindRequirement(const TviewerDataArtikel* item, const QString& setID,
                                       const QString& variantCode,
                                       const QString& locationCode) const;
};

// The process is a production order that holds operations (its operations stand for it in the
// upward walks of the network).
bool IsProductionOrderWithOperations(const TviewerDataProzess* process);

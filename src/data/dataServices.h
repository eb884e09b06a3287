#pragma once
// The doors through which the data model reaches the layers above it: the simulation, the
// planning board views (chart bars and lines that refer to entities, the view filter), the
// dialogs that the data model opens, and the ERP clients. The data model declares each door
// here; the layer above implements it and binds it at start. Every service has a default that
// does nothing or answers "not available" and never blocks, so that data-model tests and batch
// runs need no window, no chart, no simulation and no ERP connection.
//
// Bind functions take the caller's object (the caller keeps ownership and unbinds it before it
// is destroyed); nullptr binds the default again. They return the object bound before (nullptr:
// the default), so that a caller can bind it again when it is done.

#include "data/entityViews.h"
#include "foundation/dateTime.h"
#include "foundation/properties/propertyCatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct TConfigValues;
struct TviewerAbasCallSettings;
struct TviewerNavWebServiceAccess;
struct TviewerWindowSettings;
class TviewerData;
class TviewerDataAG;
class TviewerDataAuftragBase;
class TviewerDataGroup;
class TviewerDataProzess;
class TviewerDataRessource;
class TviewerDataTimeValueList;
class TviewerPrintMBL;

// --- Simulation ---------------------------------------------------------------------------

// The simulation's counterpart of a process (`ProcInSim`), which the simulation sets and
// clears. The data model asks it for the few things of the simulation it needs.
class TviewerSimCounterpart {
public:
    // The operation is fixed in the simulation (false for counterparts of other processes).
    virtual bool simFix() const = 0;
    // Sets the counterpart's simulation times to zero before a run, and restores them after.
    virtual void ZeroizeTimePreSim() = 0;
    virtual void RestoreTimesAfterSim() = 0;

protected:
    ~TviewerSimCounterpart() = default;
};

// The simulation's resource (`RessourceInSim`); the data model only keeps the reference.
class TviewerSimResource;

// Called by a process's destructor with the process's counterpart, so that the simulation
// drops every reference to it. Empty until the simulation sets it.
using TProcessDestroyedHook = std::function<void(TviewerSimCounterpart* procInSim)>;
extern TProcessDestroyedHook ProcessDestroyedHook;
// Called by a resource's destructor with each of its simulated resources, so that the
// simulation drops its reference to the resource. Empty until the simulation sets it.
using TResourceDestroyedHook = std::function<void(TviewerSimResource* resourceInSim)>;
extern TResourceDestroyedHook ResourceDestroyedHook;

// The arguments of TviewerArrangeService::ArrangeAGList.
struct TviewerArrangeAGListArgs {
    const TConfigValues& settings; // handed on to the moves that lay the operations (not owned)
    bool aDrawRes = false;
    bool aMoveStartTime = false;
    bool aCancelGap = false;
    bool aIgnoreGroup = false;
    bool aCalcParallels = false;
};

// Lays a list of operations back to back (TviewerOperationArranger of the simulation layer):
// forward from aStartTime when aMoveStartTime, else backward so that the last one ends there;
// grouped operations move with their group unless aIgnoreGroup; with aCancelGap only
// overlapping operations are pushed along. The default arranges nothing.
class TviewerArrangeService {
public:
    virtual ~TviewerArrangeService() = default;
    virtual void ArrangeAGList(TDateTime /*aStartTime*/, const QList<TviewerDataAG*>& /*aAGlist*/,
                               TviewerArrangeAGListArgs /*args*/) {}
};

TviewerArrangeService& ArrangeService();
TviewerArrangeService* BindArrangeService(TviewerArrangeService* service);

// The whole-plan checks that an import runs once the requirement links are built
// (TviewerSimPlanCheckService of the simulation layer). Each answers whether it ran; the default
// has neither and answers false, so that the import can say the step is not available.
class TviewerPlanCheckService {
public:
    virtual ~TviewerPlanCheckService() = default;
    // Cuts the requirement cycles, asking the planner; raises EViewerError when the planner
    // refuses, which aborts the import.
    virtual bool FindAndHandleCycles(TviewerData& /*data*/) { return false; }
    // Turns the purchases of operations into buffer times (on) or back (off).
    virtual bool ConvertPurchaseIntoBuffertime(TviewerData& /*data*/, bool /*aActivateBuffer*/) {
        return false;
    }
};

TviewerPlanCheckService& PlanCheckService();
TviewerPlanCheckService* BindPlanCheckService(TviewerPlanCheckService* service);

// --- Allocation-list print ----------------------------------------------------------------

// Prints a machine allocation list of the given operations with a print profile and a title
// (TviewerAGListPrinter of the views layer): range and rangeType bound the print,
// greyDays are the print's grey days, printAllRes and sepResType print every resource and how
// they are separated, isOrderList prints an order list. The default prints nothing.
class TviewerPrintAGListService {
public:
    virtual ~TviewerPrintAGListService() = default;
    virtual void PrintAGList(const TviewerPrintMBL& /*useMBLconfig*/,
                             const QList<TviewerDataAG*>& /*AGList*/,
                             const QString& /*titleString*/, int /*range*/,
                             TviewerRangeType /*rangeType*/, int /*greyDays*/, bool /*printAllRes*/,
                             TviewerPrintSepRes /*sepResType*/, bool /*isOrderList*/) {}
};

TviewerPrintAGListService& PrintAGListService();
TviewerPrintAGListService* BindPrintAGListService(TviewerPrintAGListService* service);

// --- Planning board views -----------------------------------------------------------------

// A chart line that shows a resource (resource chart, allocation chart): one of the resource's
// views.
class TviewerChartResLineLink : public TviewerEntityView {
public:
    virtual TviewerDataRessource* OrigRessource() const = 0;
    // The lanes of the row, set by the resource's lane computation: how many to draw, and the
    // highest position a bar of the row holds in its overlap cluster.
    virtual void SetMaxLines(int aMaxLines) = 0;
    virtual int MaxVirtualLines() const = 0;
    virtual void SetMaxVirtualLines(int aMaxVirtualLines) = 0;
    TviewerChartResLineLink* AsResourceLine() final { return this; }

protected:
    ~TviewerChartResLineLink() = default;
};

// The order-chart line that draws a process: one of the process's views.
class TviewerChartProcLineLink : public TviewerEntityView {
public:
    virtual TviewerDataAuftragBase* OrigOrder() const = 0;
    TviewerChartProcLineLink* AsOrderLine() final { return this; }

protected:
    ~TviewerChartProcLineLink() = default;
};

// A bar that draws an operation: one of the operation's views, which leaves them when it is
// destroyed first.
class TviewerChartAGLink : public TviewerEntityView {
public:
    // The line the bar lies on, when it is a resource line or an order line; nullptr otherwise.
    virtual TviewerChartResLineLink* ResourceLine() const = 0;
    virtual TviewerChartProcLineLink* OrderLine() const = 0;
    // Set by the lane computation of the bar's resource: its lane in the row (from 1) and its
    // position in its overlap cluster.
    virtual void SetDisplayLineNr(int aLane) = 0;
    virtual void SetVirtualSearchLineNr(int aPosition) = 0;
    TviewerChartAGLink* AsBar() final { return this; }

protected:
    ~TviewerChartAGLink() = default;
};

// The resource chart's side of moving an operation to another resource (ChangeResource). The
// operation keeps its bars among its views itself; the chart makes, hands over, frees and draws
// the bars. The default shows no chart: it makes no bar and draws nothing.
class TviewerChartResourceChange {
public:
    virtual ~TviewerChartResourceChange() = default;
    // A new bar of the operation that joins the line, with the line's current bar height and
    // the old bar's colour and related lines (the operation's colour without an old bar);
    // nullptr when none is made.
    virtual TviewerChartAGLink* CreateBar(TviewerDataAG& /*ag*/, TviewerChartResLineLink& /*line*/,
                                          TviewerChartAGLink* /*oldBar*/) {
        return nullptr;
    }
    // The old bar leaves its line and is freed; when it was selected, newBar (when given)
    // takes its place in the selection. With doDrawLine the old line redraws the operation's
    // stretch.
    virtual void ReleaseBar(TviewerChartAGLink& /*oldBar*/, TviewerChartAGLink* /*newBar*/,
                            bool /*doDrawLine*/) {}
    // Once the operation lies on its new resource. With doDrawLine the line redraws its lanes and
    // the bar is drawn at the vertical position n + the line's StartY + TConfig.ParallelHeight -
    // the chart's startY + 2, n being (the chart's defaultLineHeight - TConfig.ParallelHeight -
    // TConfig.AGHeight - 2) / 2 rounded half to even.
    virtual void ShowBar(TviewerChartAGLink& /*newBar*/, bool /*doDrawLine*/) {}
};

TviewerChartResourceChange& ChartResourceChange();
TviewerChartResourceChange* BindChartResourceChange(TviewerChartResourceChange* service);

// --- Chart side of dividing and uniting (dataOperationDivide.cpp) ---

// A chart of bars (the resource chart or the allocation chart) as the data model hands it on:
// the data model only passes it back to the chart side below.
class TviewerChartLink {
protected:
    ~TviewerChartLink() = default;
};

// The charts' side of dividing an operation into parts and uniting them again. The default
// shows no chart: it changes no bar.
class TviewerChartDivision {
public:
    virtual ~TviewerChartDivision() = default;
    // The bar's line replaces the bar of the operation just divided by one bar per new part,
    // in the parts' order, at the bar's place.
    virtual void DivideAG(TviewerChartAGLink& /*bar*/, const QList<TviewerDataAG*>& /*parts*/) {}
    // The chart merges the bars of the parts of an operation just united, in part order, into
    // a bar of the united operation, and recalculates the lanes of the lines concerned.
    virtual void UniteAG(TviewerChartLink& /*chart*/, const QList<TviewerChartAGLink*>& /*bars*/) {}
    // The order line does the same with the parts' bars on it.
    virtual void UniteOrderLineAG(TviewerChartProcLineLink& /*line*/,
                                  const QList<TviewerChartAGLink*>& /*bars*/) {}
    // The bar of a part that was dropped leaves its line's bar list.
    virtual void RemoveFromLine(TviewerChartAGLink& /*bar*/) {}
};

TviewerChartDivision& ChartDivision();
TviewerChartDivision* BindChartDivision(TviewerChartDivision* service);

// The global view filter as the data model asks it, under the settings of the caller (the
// or-mode of text rules). The default is an inactive filter that lets everything through and
// concerns nothing.
class TviewerDataFilterService {
public:
    virtual ~TviewerDataFilterService() = default;
    virtual bool active() const { return false; }
    virtual bool FilterAG(const TviewerDataAG& /*ag*/, const TviewerWindowSettings& /*settings*/) {
        return true;
    }
    // Whether the order-like process passes, and whether the filter concerns it at all.
    virtual bool FilterOrder(const TviewerDataProzess& /*proc*/, bool& NotAffected,
                             const TviewerWindowSettings& /*settings*/) {
        NotAffected = true;
        return true;
    }
    virtual bool FilterResource(const TviewerDataRessource& /*res*/, bool& NotAffected,
                                const TviewerWindowSettings& /*settings*/) {
        NotAffected = true;
        return true;
    }
};

TviewerDataFilterService& DataFilter();
TviewerDataFilterService* BindDataFilter(TviewerDataFilterService* filter);

// --- Dialogs of the data model ------------------------------------------------------------

// The values of the dated-value dialog (`Tviewer_changeTimeValue`): dates, the value and the
// efficiency as texts; the efficiency only for volume records.
struct TviewerTimeValueDialogValues {
    TDateTime DateStart = 0;
    TDateTime DateStop = 0;
    QString EditValue;
    QString EditRatio;
    bool showRatio = false;
    bool datesFixed = false; // the dates are shown but cannot be changed
};

// Modal dialogs that entities open. Every default answers "cancelled" at once.
class TviewerDataDialogs {
public:
    virtual ~TviewerDataDialogs() = default;
    // The group dialog ("Reihenfolge der gruppierten AG bearbeiten"): true (OK) with the member
    // order the planner chose; false when cancelled. What the dialog changes on the group
    // follows settings.
    virtual bool EditGroupSequence(TviewerDataGroup& /*showGroup*/,
                                   const TConfigValues& /*settings*/,
                                   QList<TviewerDataAG*>& /*memberOrder*/) {
        return false;
    }
    // The order-priority dialog: shows key, number and the priority text; true (OK) with the
    // entered text.
    virtual bool EditOrderPrio(const QString& /*orderID*/, const QString& /*orderNr*/,
                               QString& /*prioText*/) {
        return false;
    }
    // The dated-value dialog: true (OK) with the entered values.
    virtual bool EditTimeValue(TviewerTimeValueDialogValues& /*values*/) { return false; }
    // The editor of a list of dated values; it changes the list itself.
    virtual void EditTimeValueList(TviewerDataTimeValueList& /*list*/) {}
};

TviewerDataDialogs& DataDialogs();
TviewerDataDialogs* BindDataDialogs(TviewerDataDialogs* dialogs);

// --- ERP clients --------------------------------------------------------------------------

// The calls into the ERP clients that the entities' CallERP and NAV keys make. The defaults
// open nothing and answer as the callers expect of a failed call: no key filter, no due date.
class TviewerERPClient {
public:
    virtual ~TviewerERPClient() = default;
    // Runs a command of the abas user interface ("command item", or the item alone) in the
    // client that abas names.
    virtual void CallAbasERP(const QString& /*command*/, const QString& /*item*/,
                             const TviewerAbasCallSettings& /*abas*/) {}
    // The primary-key filter template of a NAV table ("Field=CONST(%s)" joined by ","), of the
    // first fieldLimit fields (-1: all); empty when the web service gives none.
    virtual QString GetNavPrimaryKeyFilter(int /*tableNo*/, int /*fieldLimit*/,
                                           const TviewerNavWebServiceAccess& /*service*/) {
        return QString();
    }
    // Opens the NAV client page of a record, whose address the web service gives.
    virtual void OpenNavRTCPage(int /*tableNo*/, const QString& /*keyFilter*/,
                                const TviewerNavWebServiceAccess& /*service*/) {}
    // Opens a form of the NAV classic client at a record, with a view filter.
    virtual void OpenNavClassicForm(const QString& /*formNo*/, const QStringList& /*keyFields*/,
                                    const QStringList& /*keyValues*/, const QString& /*view*/) {}
    // Switches the NAV connection to the company of that index before a classic-client call.
    virtual void SetNavAlternativeMandant(int /*mandantIdx*/) {}
    // The due date that NAV computes for a production order; 0 when the service fails.
    virtual TDateTime GetNavProdOrderDueDate(const QString& /*itemNo*/,
                                             const QString& /*locationCode*/,
                                             const QString& /*variantCode*/,
                                             TDateTime /*endingDate*/,
                                             const TviewerNavWebServiceAccess& /*service*/) {
        return 0;
    }
};

TviewerERPClient& ERPClient();
TviewerERPClient* BindERPClient(TviewerERPClient* client);

#pragma once
// What a context menu was opened on, as the commands of the context menus need it: the bar
// and the line under the mouse in the frame whose menu was opened, the sub-process chosen in
// an order line's menu, the priority line and the simulation list's selected order. The main
// window answers from its view frames; tests answer from a small plan.

class TviewerDataAG;
class TviewerDataAuftrag;
class TviewerDataProzess;
class TviewerDataRessource;

// The context menus that offer commands on objects of the plan.
enum class TviewerPopupKind { operation, order, resource, priority, simulationList };

// Where the material-requirement search looks (an order line's context menu).
struct TviewerRequirementContext {
    const TviewerDataProzess* lineProcess = nullptr; // the line's own process
    const TviewerDataProzess* subProcess = nullptr;  // the sub-process chosen in the menu
    bool lineIntegratesSubOrders = false;
    // The upper line passed on the way into the menu; nullptr: none.
    const TviewerDataProzess* passedUpperLineProcess = nullptr;
    // In the customer sub-order chart: that chart's customer order; nullptr in other charts.
    const TviewerDataProzess* chartCustomerOrder = nullptr;
};

class TviewerPopupObjects {
public:
    virtual ~TviewerPopupObjects() = default;
    // The operation of the bar under the mouse (popupAGindex); nullptr beside the bars.
    virtual TviewerDataAG* PopupOperation() const = 0;
    // The process of the order-chart line under the mouse (the line's fOrigProc); nullptr when
    // the frame shows no order chart or no line is under the mouse.
    virtual TviewerDataProzess* PopupLineProcess() const = 0;
    // The resource of the resource-chart line under the mouse; nullptr otherwise.
    virtual TviewerDataRessource* PopupLineResource() const = 0;
    // The first main operation of the priority line under the mouse.
    virtual TviewerDataAG* PopupPrioOperation() const { return nullptr; }
    // The order of the simulation list's selected simulation order (origOrder).
    virtual TviewerDataAuftrag* SelectedSimOrder() const { return nullptr; }
    // The sub-process of the order line chosen in the context menu.
    virtual TviewerDataProzess* PopupSupplyProcess() const { return nullptr; }
    virtual TviewerRequirementContext RequirementContext() const { return {}; }
};

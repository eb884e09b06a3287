#pragma once
// The commands that open the object under the mouse in the ERP's own client, to look at it
// ("anzeigen") or to change it ("bearbeiten"). Each command is one line of a table: where its
// object comes from, what of that object it opens, and how. The entities' CallERP decides
// which client is called (abas, the NAV clients) through the ERP-client interface.

#include "data/base/dataTypes.h"
#include "foundation/settings/configTypes.h"
#include "session/external/popupObjects.h"

#include <QString>
#include <vector>

class TviewerDataBedarf;
class TviewerDataERPObject;
struct TviewerERPCallSettings;

// Where the command's object comes from.
enum class TviewerErpSource {
    lineResource,  // the resource line under the mouse
    lineProcess,   // the order line's process
    barOperation,  // the operation of the bar under the mouse
    prioOperation, // the priority line's first main operation
    simOrder,      // the simulation list's selected order
    supplyProcess, // the sub-process chosen in the order line's menu
};

// What of that object the command opens.
enum class TviewerErpTarget {
    self,
    customer,            // the customer of the order
    article,             // the item of the process (processes other than operations)
    order,               // the order of the operation
    tools,               // the operation's tools
    subcontractPurchase, // the first purchase of a subcontracted operation
    requirement,         // the material requirement the sub-process covers for the line
};

struct TviewerErpCommand {
    const char* id;
    const char* caption; // message id; "%1" stands for the ERP's name
    TviewerPopupKind menu;
    TviewerErpSource source;
    TviewerErpTarget target;
    bool edit;
    TviewerAbasItemInfosys infosys = TviewerAbasItemInfosys::vaiNone;
};

// Every ERP show and edit command, in menu order.
const std::vector<TviewerErpCommand>& ErpCommands();

// Whether the object the command opens is there (for the material requirement: the line and
// the sub-process chosen in its menu); the menus offer the command enabled only then.
bool ErpCommandApplies(const TviewerErpCommand& command, const TviewerPopupObjects& popup);

// Runs the command on the object under the context menu, calling the ERP as erp says; nothing
// when there is no object (or no requirement is found, which is reported). True when the ERP
// was called.
bool RunErpCommand(const TviewerErpCommand& command, const TviewerPopupObjects& popup,
                   const TviewerERPCallSettings& erp);

// The requirement, among those the sub-process covers, that belongs to what the planner looks
// at: for a sub-process of the line, the first whose consumer is the line's process (or, when
// the line integrates its sub-orders, lies below it); for the line's own process the first
// whose consumer is the passed upper line's process; else, in the customer sub-order chart,
// the one of that chart's customer order, in other charts the first. nullptr when none.
TviewerDataBedarf* FindMaterialRequirement(const TviewerRequirementContext& context);

// The name of the ERP system that menu captions show.
QString ErpName(TviewerERPType erp);

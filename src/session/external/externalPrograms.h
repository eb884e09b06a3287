#pragma once
// The planner's own programs in the context menus of operations, orders and resources: the
// menu items of one kind and the start of a program with the values of the object under the
// mouse. The program is started without a shell: the parameter template is split into
// arguments first and the object's values are put into each argument, so a value with
// blanks, quotes or shell characters stays the one argument it was meant for.

#include "foundation/files/processStarter.h"
#include "foundation/settings/config.h"

#include <QString>
#include <vector>

class TviewerDataAdditionalProperty;
class TviewerPopupObjects;

// One item of a context menu's external-program part.
struct TviewerExternalProgramItem {
    QString name;    // "MenuItemExternal" + kind + list index, or the kind's separator
    int tag = -1;    // index into the whole program list; -1 for the separator
    QString caption; // the entry's headline; "-" for the separator
    bool separator = false;
};

// "MenuItemExternal" + "AG", "Order" or "Resource": every item of a kind begins with it.
QString ExternalProgramItemPrefix(TviewerPropType kind);

// The items of one kind in list order: a separator before the first entry of the kind only,
// then one item per entry, tagged with its index in the whole list.
std::vector<TviewerExternalProgramItem>
ExternalProgramMenuItems(const TviewerConfigExternalProgramList& programs, TviewerPropType kind);

// The arguments of the entry for the object: the template's arguments with the object's "%"
// variables replaced inside each one, by the settings given.
QStringList ExternalProgramArguments(const TviewerConfigExternalProgram& program,
                                     const TviewerDataAdditionalProperty& object,
                                     const TConfigValues& settings);

// `MenuItemExternalProgramClick`: starts the program of the settings' entry at tag for the
// object of its kind under the context menu (the bar's operation, the order line's process, the
// resource line's resource). Nothing for a tag out of range or without an object. A program
// that does not start gives an error box and a failure log line. True when a program was
// started.
bool MenuItemExternalProgramClick(int tag, const TConfig& settings,
                                  const TviewerPopupObjects& popup,
                                  TviewerProcessStarter& processes);

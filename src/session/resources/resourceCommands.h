#pragma once
// The commands on resources: the kind of capacity, the capacity data of the resource line
// under the context menu ("Daten ändern" and the allowed overlap on a resource title), the
// capacity of the day under the mouse (on an empty stretch of a resource line) and "Alle
// Ressourcen auf unbegrenzte Kapazität setzen" of the menu "Daten". Every command that changes
// the plan needs write rights on the resource.

#include "session/board/contextMenus.h"

#include <QStringList>
#include <functional>

class TviewerCommandRegistry;
class TviewerDataRessourceList;
class TviewerResourceCommandHost;

class TviewerResourceCommands {
public:
    // resources: the plan's resources (nullptr while none is loaded).
    TviewerResourceCommands(TviewerResourceCommandHost& host,
                            std::function<TviewerDataRessourceList*()> resources)
        : host_(host), resources_(std::move(resources)) {}

    void Register(TviewerCommandRegistry& registry);

    // The entries of a resource title's menu and the day entries of a resource line's empty
    // stretch, in menu order.
    static QStringList TitleMenuIds();
    static QStringList DayMenuIds();
    // The submenus that group those entries: "Art der Kapazität" and "Daten ändern" in a
    // resource title's menu (the kinds one choice), "Kapazität für diesen Tag ändern" beside
    // the bars.
    static QList<TviewerContextSubmenu> Submenus();

    // "Alle Ressourcen auf unbegrenzte Kapazität setzen"; its check mark says whether every
    // resource has unlimited capacity by it.
    void ToggleAllUnlimited();

private:
    void RegisterCapaTypes(TviewerCommandRegistry& registry);
    void RegisterDataChanges(TviewerCommandRegistry& registry);
    void RegisterDayCommands(TviewerCommandRegistry& registry);

    TviewerResourceCommandHost& host_;
    std::function<TviewerDataRessourceList*()> resources_;
    bool allUnlimited_ = false;
};

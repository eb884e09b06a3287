#pragma once
// The commands of the resource change on the operation under a context menu: the five
// permissions of "Verschieben des AG auf andere Ressourcen zulassen", "Alle zulässigen
// Ressourcen für den AG anzeigen" and "Mögliche Maschinen/Formkombinationen für den AG
// anzeigen".

#include <QStringList>

class TviewerCommandRegistry;
class TviewerPopupObjects;
class TviewerResourceChange;

void RegisterResourceChangeCommands(TviewerCommandRegistry& registry, TviewerResourceChange& change,
                                    const TviewerPopupObjects& popup);

// The permission commands, in menu order.
QStringList ResourceChangePermissionIds();
// "Alle zulässigen Ressourcen für den AG anzeigen" in the resource and in the order view.
inline constexpr const char* showAllAltResourcesId = "MenuItemResShowAllAlt";
inline constexpr const char* orderShowAltResourcesId = "MenuItemOrderShowAltRes";
inline constexpr const char* showFormcombinationsId = "MenuItemResShowFormcombi";

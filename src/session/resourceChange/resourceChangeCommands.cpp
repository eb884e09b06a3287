/*
 * Registers the context menu entries that set how freely an operation may change its resource, and
 * those that open the windows for moving it. One table drives both the registration and the list
 * of ids, so both follow the same menu order. The closures ask the popup for its operation each
 * time they are called, and every change goes through WritableOperation first. They keep
 * references to the popup and the change object, so both must live as long as the registered
 * commands can be called.
 */
#include "session/resourceChange/resourceChangeCommands.h"

#include "data/operation/dataOperation.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/external/popupObjects.h"
#include "session/resourceChange/resourceChange.h"

namespace {

struct Permission {
    const char* id;
    const char* caption;
    TviewerChangeResource value;
};

// The permission menu's items in menu order and the value each stands for.
constexpr Permission permissions[] = {
    {"MenuItemResourceChangeRelated", TranslateLater("Innerhalb der gleichen Ressourcengruppe"),
     TviewerChangeResource::vcrRelatedResources},
    {"MenuItemResourceChangeNever", TranslateLater("Nie"), TviewerChangeResource::vcrNever},
    {"MenuItemResourceChangeAlways", TranslateLater("Immer"), TviewerChangeResource::vcrAlways},
    {"MenuItemResourceChangeRelatedManualOnly",
     TranslateLater("Nur manuell in Ressourcengruppe, Simulation nie"),
     TviewerChangeResource::vcrRelatedManualOnly},
    {"MenuItemResourceChangeList", TranslateLater("Nach Liste alt. Ressourcen für den AG"),
     TviewerChangeResource::vcrAltResList},
};

// The operation under the menu when the user may change it; nullptr otherwise.
TviewerDataAG* WritableOperation(const TviewerPopupObjects& popup) {
    // The menu may have no operation under it, so the pointer is tested before the rights are
    // read; callers need only test for nullptr.
    TviewerDataAG* operation = popup.PopupOperation();
    return operation && operation->userRights == TviewerUserRights::vurWrite ? operation : nullptr;
}

} // namespace

void RegisterResourceChangeCommands(TviewerCommandRegistry& registry, TviewerResourceChange& change,
                                    const TviewerPopupObjects& popup) {
    const auto writable = [&popup] { return WritableOperation(popup) != nullptr; };
    for (const Permission& permission : permissions) {
        // Copied per pass, so that each command's two closures carry their own value and need
        // nothing from the loop.
        const TviewerChangeResource value = permission.value;
        registry.Register({.id = QString::fromLatin1(permission.id),
                           .caption = permission.caption,
                           .enabled = writable,
                           .checked =
                               [&popup, value] {
                                   // Read without the check of rights, so an operation the user
                                   // may not change still shows its present permission as a tick
                                   // on the disabled entry.
                                   const TviewerDataAG* operation = popup.PopupOperation();
                                   return operation && operation->allowChangeResource == value;
                               },
                           .run =
                               [&popup, value] {
                                   // Only the permission is stored; the operation stays on its
                                   // resource until another command moves it.
                                   if (TviewerDataAG* operation = WritableOperation(popup))
                                       operation->allowChangeResource = value;
                               }});
    }
    const auto showAll = [&popup, &change] {
        if (TviewerDataAG* operation = WritableOperation(popup))
            change.ShowAllowedResources(*operation);
    };
    // Both ids share one closure, so the entry behaves the same in the resource view and the order
    // view.
    for (const char* id : {showAllAltResourcesId, orderShowAltResourcesId})
        registry.Register(
            {.id = QString::fromLatin1(id),
             .caption = TranslateLater("Alle zulässigen Ressourcen für den AG anzeigen"),
             .enabled = writable,
             .run = showAll});
    registry.Register(
        {.id = QString::fromLatin1(showFormcombinationsId),
         .caption = TranslateLater("Mögliche Maschinen/Formkombinationen für den AG anzeigen"),
         .enabled =
             [&popup] {
                 const TviewerDataAG* operation = WritableOperation(popup);
                 // None of the five permission entries stands for vcrFormCombination. An operation
                 // with this value therefore has no tick among them, and choosing one of them
                 // overwrites the value and disables this command.
                 return operation &&
                        operation->allowChangeResource == TviewerChangeResource::vcrFormCombination;
             },
         .run =
             [&popup, &change] {
                 if (TviewerDataAG* operation = WritableOperation(popup))
                     change.ShowFormcombinations(*operation);
             }});
}

QStringList ResourceChangePermissionIds() {
    QStringList ids;
    for (const Permission& permission : permissions)
        ids.append(QString::fromLatin1(permission.id));
    return ids;
}

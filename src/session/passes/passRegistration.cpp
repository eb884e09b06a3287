/*
 * Fills the command registry with one entry per pass command, tying an id and a caption to a call
 * on the controller. Commands without further needs come from a table; those with a tick state, an
 * argument or a condition of their own are registered singly. The entries keep a reference to the
 * controller and copies of the callbacks, so the controller must live as long as the entries can
 * run, while the arguments may go once registration returns. Conditions and arguments are
 * evaluated when an entry is asked or run, not at registration.
 */
#include "session/passes/passRegistration.h"

#include "foundation/clock.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/passes/passCommands.h"

// Nothing is executed here; the function only stores callbacks in the registry.
void RegisterPassCommands(TviewerCommandRegistry& r, TviewerPassCommands& commands,
                          TviewerPassRegistrationArgs args) {
    // A local copy that the lambdas below can capture by value, since args ends with this
    // function.
    const auto mayWrite = args.mayWrite;
    // The passes that change the plan's times or marks.
    const struct {
        const char* id;
        // Untranslated text, marked by TranslateLater.
        const char* caption;
        // Fits only commands that take no argument and return nothing; one with a parameter needs
        // a lambda of its own, as further down.
        void (TviewerPassCommands::*run)();
    } changes[] = {
        {"MenuItemBackwardCalcLatest",
         TranslateLater("Spätesten theoretischen Start der AG durch Rückwärtsterminierung"),
         &TviewerPassCommands::MenuItemBackwardCalcLatestClick},
        {"MenuItemCheckConflict", TranslateLater("Alle Daten auf Konflikte überprüfen"),
         &TviewerPassCommands::MenuItemCheckConflictClick},
        {"MenuItemDataCheckCriticalSupply",
         TranslateLater("Daten auf kritische Bestellungen überprüfen"),
         &TviewerPassCommands::MenuItemDataCheckCriticalSupplyClick},
        {"MenuItemResetConflict", TranslateLater("Konflikt-Auswertung zurücksetzen"),
         &TviewerPassCommands::MenuItemResetConflictClick},
        {"MenuItemMainCheckReqOnStock",
         TranslateLater("Lagerverfügbarkeit der Materialbedarfe der Aufträge prüfen"),
         &TviewerPassCommands::MenuItemMainCheckReqOnStockClick},
        {"MenuItemSimorders", TranslateLater("Simulationsaufträge erstellen..."),
         &TviewerPassCommands::MenuItemSimordersClick},
    };
    for (const auto& entry : changes) {
        // Copied out of the entry because the table is local: the lambda runs long after it is
        // gone and must hold the member pointer itself.
        const auto run = entry.run;
        r.Register({.id = QString::fromLatin1(entry.id),
                    .caption = entry.caption,
                    .enabled = mayWrite,
                    .run = [&commands, run] { (commands.*run)(); },
                    .waitCursor = true});
    }
    // The lists mark the critical supplies only for their own length.
    r.Register({.id = "MenuItemListCriticalSupplies",
                .caption = TranslateLater("Alle kritischen Bestellungen auflisten"),
                .run = [&commands] { commands.MenuItemListCriticalSuppliesClick(); },
                .waitCursor = true});
    // Has no enabled condition, like the other list, so it does not ask for the right to write.
    r.Register({.id = "MenuItemListCustOrderCriticalSupply",
                .caption = TranslateLater(
                    "Verspätete Kundenaufträge durch kritische Bestellungen auflisten"),
                .run = [&commands] { commands.MenuItemListCustOrderCriticalSupplyClick(); },
                .waitCursor = true});
    // The tick is read from the controller on each request, so it follows every switch; it starts
    // set because the controller's flag starts true.
    r.Register({.id = "MenuItemUsePurchaseBuffertime",
                .caption = TranslateLater(
                    "Benutze Pufferzeit statt Bestellung, falls für eine Bestellung angegeben"),
                .enabled = mayWrite,
                .checked = [&commands] { return commands.purchaseAsBufferActive(); },
                .run = [&commands] { commands.MenuItemUsePurchaseBuffertimeClick(); },
                .waitCursor = true});
    // Needs both the right to write and an active filter. Now() is called at the click, so the
    // dialog proposes the current time and not that of registration.
    r.Register({.id = orderBackwardScheduleId,
                .caption = TranslateLater("Alle gefilterten Primäraufträge rückwärtsterminieren"),
                .enabled = [&commands, mayWrite] { return mayWrite() && commands.FilterActive(); },
                .run = [&commands] { commands.MenuItemOrderBackwardScheduleClick(Now()); },
                .waitCursor = true});
    // The simulation list's debug commands exist in debug mode only.
    const auto debugWrite = [&commands, mayWrite] {
        // Both parts are read on each call, so a change of the debug setting or of the user's
        // right takes effect without registering again.
        return commands.settings().debugMode && mayWrite();
    };
    // Copied for the same reason as mayWrite.
    const auto selected = args.selectedSimOrder;
    r.Register({.id = "MenuItemEffectiveToDeliveryDate",
                .caption = TranslateLater("Auftrag-Ist-Ende als Liefertermin setzen (Debug-Mode)"),
                .enabled = debugWrite,
                .run = [&commands, selected] {
                    // The selection is looked up at the click. Without a selected row it gives
                    // nullptr, and the command then returns without a change.
                    commands.MenuItemEffectiveToDeliveryDateClick(selected());
                }});
    r.Register({.id = "MenuItemEffectiveToDeliveryDateAll",
                .caption = TranslateLater(
                    "Für alle Aufträge Ist-Ende als Liefertermin setzen (Debug-Mode)"),
                .enabled = debugWrite,
                .run = [&commands] { commands.MenuItemEffectiveToDeliveryDateAllClick(); }});
}

// The ids must match those registered above letter for letter, since they are spelled out in both
// places.
QStringList SimListDebugCommandIds() {
    return {QStringLiteral("MenuItemEffectiveToDeliveryDate"),
            QStringLiteral("MenuItemEffectiveToDeliveryDateAll")};
}

/*
 * Describes the commands on a single operation in one static table and turns each entry into a
 * registry command with enabled, run and, where needed, checked callbacks. The callbacks ask the
 * host for the operation when they are called, so a command registered once serves whichever bar
 * the menu was opened on. The work itself is done by the controller, which tests the rights again
 * before it changes anything. Two fixing commands stand outside the table because they get their
 * operations from other host functions. OperationCommandIds reads the same table, which keeps the
 * menus and the registered ids in step.
 */
#include "session/operations/operationCommands.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/operations/operationController.h"

#include <algorithm>

namespace {

using Controller = TviewerOperationController;

// A command on the bar under the context menu of the resource or order view.
struct BarCommand {
    // The key in the registry, and also what OperationCommandIds hands to the menus; both read it
    // from here, so an id is changed in one place.
    const char* id;
    const char* caption;
    // Both flags may be set, as for the dynamic overlap, whose single command then appears on both
    // bars.
    bool resourceBar; // offered on bars of the resource view
    bool orderBar;    // offered on bars of the order views
    // A plain function pointer, so lambdas in the table cannot capture; the controller and the
    // operation arrive as arguments.
    void (*run)(Controller&, TviewerDataAG&);
    // Asked after the null and rights tests, so it can rely on an existing operation that may be
    // changed.
    bool (*applies)(const TviewerDataAG&) = nullptr; // nullptr: to every operation
    bool (*checked)(const TviewerDataAG&) = nullptr; // nullptr: no check mark
};

bool IsFixed(const TviewerDataAG& ag) {
    return ag.Fixiert;
}
bool IgnoresShifts(const TviewerDataAG& ag) {
    return ag.ignoreShifts;
}
// A negative Ueberlappung means no dynamic overlap, while 0 already counts as one.
// ToggleDynamicOverlap splits at the same point, so the check mark and the toggle agree.
bool Overlaps(const TviewerDataAG& ag) {
    return ag.TimingExtras().Ueberlappung >= 0;
}
// Disables the status command where ChangeOrderStatus would return without doing anything.
bool HasOrder(const TviewerDataAG& ag) {
    return ag.Auftrag() != nullptr;
}
// Decides whether the cycle entry is enabled; whether it is ticked is a separate question,
// answered by CyclesContinuously.
bool HasCycleData(const TviewerDataAG& ag) {
    return ag.dauertaktungData;
}
bool CyclesContinuously(const TviewerDataAG& ag) {
    return ag.dauertaktungAktiv;
}
// A part points to its divided operation through upperAG, and uniting starts from such a part.
bool IsPart(const TviewerDataAG& ag) {
    return ag.upperAG() != nullptr;
}

// Passed as a list of one, so that a single bar goes through the same refusal tests as a whole
// priority line.
void Fix(Controller& c, TviewerDataAG& ag) {
    c.ToggleAGFixation({&ag});
}
void SetStart(Controller& c, TviewerDataAG& ag) {
    c.SetStart(ag);
}
void EditComment(Controller& c, TviewerDataAG& ag) {
    c.EditComment(ag);
}
void ToggleIgnoreShifts(Controller& c, TviewerDataAG& ag) {
    c.ToggleIgnoreShifts(ag);
}
void ToggleCycle(Controller& c, TviewerDataAG& ag) {
    c.ToggleContinuousCycle(ag);
}
void EditPrio(Controller& c, TviewerDataAG& ag) {
    c.EditPrioSupplement(ag);
}

// Shared by the resource and order entries of the same command, so that the two captions cannot
// drift apart.
constexpr const char* fixCaption = TranslateLater("Einzelnen Arbeitsgang fixieren");
constexpr const char* commentCaption = TranslateLater("Kommentar bearbeiten");
constexpr const char* cycleCaption = TranslateLater("Dauergetakteter Arbeitsgang");
constexpr const char* prioCaption = TranslateLater("Prioritätszuschlag des AG bearbeiten");

// In menu order.
const BarCommand barCommands[] = {
    {"MenuItemResFixAG", fixCaption, true, false, Fix, nullptr, IsFixed},
    {"MenuItemOrderFixAG", fixCaption, false, true, Fix, nullptr, IsFixed},
    {"MenuItemResMainSetAGstart", TranslateLater("Start für AG festlegen"), true, false, SetStart},
    {"MenuItemOrderMainSetAGStart", TranslateLater("Startzeit für AG festlegen"), false, true,
     SetStart},
    {"NeueStoppZeitangeben1", TranslateLater("Neue Stopp-Zeit angeben"), true, false,
     [](Controller& c, TviewerDataAG& ag) { c.SetStopTime(ag); }},
    {"AGEndedurchMausklickangeben1", TranslateLater("AG-Ende durch Mausklick angeben"), true, false,
     [](Controller& c, TviewerDataAG& ag) { c.NewEndByClick(ag); }},
    {"NeueBearbeitungszeitangeben1", TranslateLater("Neue Bearbeitungszeit angeben"), true, false,
     [](Controller& c, TviewerDataAG& ag) { c.SetProcessingMinutes(ag); }},
    {"NeueRstzeiteingeben1", TranslateLater("Neue Rüstzeit eingeben"), true, false,
     [](Controller& c, TviewerDataAG& ag) { c.SetSetupMinutes(ag); }},
    {"MenuItemResChangeVolumeNeed", TranslateLater("Maschinanzahl/Volumenbedarf für den AG ändern"),
     true, false, [](Controller& c, TviewerDataAG& ag) { c.ChangeVolumeNeed(ag); }},
    {"MenuItemResChangeStatus", TranslateLater("Status des Auftrags des AG ändern"), true, false,
     [](Controller& c, TviewerDataAG& ag) { c.ChangeOrderStatus(ag); }, HasOrder},
    {"MenuItemResIgnoreShiftAG", TranslateLater("Schichtplan für AG ignorieren"), true, false,
     ToggleIgnoreShifts, nullptr, IgnoresShifts},
    {"MenuItemOrderMainIgnoreShiftAG",
     TranslateLater("Schichtplan für einzelnen Arbeitsgang ignorieren"), false, true,
     ToggleIgnoreShifts, nullptr, IgnoresShifts},
    {"MenuItemUseDynamicOverlapAGMain",
     TranslateLater("Dynamische Überlappung für einzelnen Arbeitsgang benutzen"), true, true,
     [](Controller& c, TviewerDataAG& ag) { c.ToggleDynamicOverlap(ag); }, nullptr, Overlaps},
    {"MenuItemResEditOpComment", commentCaption, true, false, EditComment},
    {"MenuItemOrderEditOpComment", commentCaption, false, true, EditComment},
    {"MenuItemResDauertaktung", cycleCaption, true, false, ToggleCycle, HasCycleData,
     CyclesContinuously},
    {"MenuItemOrderDauertaktung", cycleCaption, false, true, ToggleCycle, HasCycleData,
     CyclesContinuously},
    {"MenuItemResChangeAGManualPrio", prioCaption, true, false, EditPrio},
    {"MenuItemOrderChangeAGManualPrio", prioCaption, false, true, EditPrio},
    {"RessourcenReihenfolgezahldesAGbearbeiten1",
     TranslateLater("Ressourcen-Reihenfolgezahl des AG bearbeiten..."), true, false,
     [](Controller& c, TviewerDataAG& ag) { c.EditSequenceNumber(ag); }},
    {"MenuItemResSplitAG", TranslateLater("AG splitten"), true, false,
     [](Controller& c, TviewerDataAG& ag) { c.Split(ag); }},
    {"MenuItemResUniteAG", TranslateLater("Geteilten AG wieder verbinden"), true, false,
     [](Controller& c, TviewerDataAG& ag) { c.Unite(ag); }, IsPart},
};

// The fixing entry of the priority chart, on every main operation of the line.
constexpr const char* prioFixId = "MenuItemPrioMainAGfix";
// The fixing entry of the allocation chart's popup.
constexpr const char* allocationFixId = "MenuItemAllocFixAG";

// all_of is true for an empty list, so without the first test the fixing entry would be enabled
// beside the priority lines.
bool AllMayChange(const QList<TviewerDataAG*>& operations) {
    return !operations.isEmpty() &&
           std::all_of(operations.cbegin(), operations.cend(),
                       [](const TviewerDataAG* ag) { return Controller::MayChange(*ag); });
}

// The callbacks keep references to the controller and the host, so both must outlive the
// registered commands.
void RegisterBarCommands(TviewerCommandRegistry& registry, Controller& controller,
                         TviewerOperationCommandHost& host) {
    for (const BarCommand& entry : barCommands) {
        // The callbacks keep this pointer after the loop has ended. It stays valid because the
        // table has static storage.
        const BarCommand* e = &entry;
        TviewerCommand command{.id = QString::fromLatin1(entry.id),
                               .caption = entry.caption,
                               .enabled =
                                   [&host, e] {
                                       const TviewerDataAG* ag = host.PopupOperation();
                                       // The order of the tests matters: the operation is
                                       // dereferenced only once it is known to exist. A cycle
                                       // entry, for example, is disabled on an operation without
                                       // cycle data even when the user has write rights.
                                       return ag && Controller::MayChange(*ag) &&
                                              (!e->applies || e->applies(*ag));
                                   },
                               .run =
                                   [&controller, &host, e] {
                                       // The operation is asked for again, so a command run while
                                       // there is no bar under the menu does nothing. The
                                       // conditions of enabled are not repeated here.
                                       if (TviewerDataAG* ag = host.PopupOperation())
                                           e->run(controller, *ag);
                                   }};
        // An entry without a check function leaves the member unset, which is different from a
        // function that returns false.
        if (entry.checked)
            command.checked = [&host, e] {
                const TviewerDataAG* ag = host.PopupOperation();
                return ag && e->checked(*ag);
            };
        registry.Register(std::move(command));
    }
}

void RegisterFixingEntries(TviewerCommandRegistry& registry, Controller& controller,
                           TviewerOperationCommandHost& host) {
    // The list comes fresh from the host for each callback, so enabling, ticking and running
    // follow the line under the menu at that moment.
    registry.Register(
        {.id = QString::fromLatin1(prioFixId),
         .caption = fixCaption,
         .enabled = [&host] { return AllMayChange(host.PopupPrioLineOperations()); },
         .checked =
             [&host] {
                 // The first operation stands for the line in the check mark. The list must be
                 // tested for being empty before first() is called, as Qt requires a non-empty
                 // list there.
                 const QList<TviewerDataAG*> operations = host.PopupPrioLineOperations();
                 return !operations.isEmpty() && operations.first()->Fixiert;
             },
         .run = [&controller,
                 &host] { controller.ToggleAGFixation(host.PopupPrioLineOperations()); }});
    // Disabled for an operation of an order fixed as a whole, which cannot be fixed alone.
    registry.Register({.id = QString::fromLatin1(allocationFixId),
                       .caption = fixCaption,
                       .enabled =
                           [&host] {
                               const TviewerDataAG* ag = host.AllocationPopupOperation();
                               // An operation without an order has no order-wide fixing that could
                               // block it, so a null order leaves the entry enabled.
                               const TviewerDataAuftrag* order = ag ? ag->Auftrag() : nullptr;
                               return ag && Controller::MayChange(*ag) &&
                                      !(order && order->fixiert);
                           },
                       .checked =
                           [&host] {
                               const TviewerDataAG* ag = host.AllocationPopupOperation();
                               return ag && ag->Fixiert;
                           },
                       .run =
                           [&controller, &host] {
                               if (TviewerDataAG* ag = host.AllocationPopupOperation())
                                   controller.ToggleAGFixation({ag});
                           }});
}

} // namespace

void RegisterOperationCommands(TviewerCommandRegistry& registry, Controller& controller,
                               TviewerOperationCommandHost& host) {
    // The ids of both groups share one registry, so an id in the table must differ from the two
    // fixing ids.
    RegisterBarCommands(registry, controller, host);
    RegisterFixingEntries(registry, controller, host);
}

// The result follows the order of the table, so moving an entry there moves it in the menu. With
// the present table the resource bar gets 16 ids and the order bar 7; the overlap command is
// counted in both, which is why these add up to 23 for 22 entries.
QStringList OperationCommandIds(TviewerOperationMenu menu) {
    QStringList ids;
    switch (menu) {
    case TviewerOperationMenu::resourceBar:
    case TviewerOperationMenu::orderBar:
        // Both bars share this loop and differ in the flag that is read. MenuItemResFixAG is
        // therefore listed for the resource bar and MenuItemOrderFixAG for the order bar, although
        // both run Fix.
        for (const BarCommand& entry : barCommands)
            if (menu == TviewerOperationMenu::resourceBar ? entry.resourceBar : entry.orderBar)
                ids.append(QString::fromLatin1(entry.id));
        break;
    case TviewerOperationMenu::priorityLine:
        ids.append(QString::fromLatin1(prioFixId));
        break;
    case TviewerOperationMenu::allocationBar:
        ids.append(QString::fromLatin1(allocationFixId));
        break;
    }
    return ids;
}

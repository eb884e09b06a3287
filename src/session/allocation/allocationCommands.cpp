/*
 * Registers the allocation tab's actions as commands that tool bar and menus refer to by id. Two
 * constant tables describe the mode buttons and the popup entries; registration and id lists both
 * read them, which keeps the two matching. The registered functions pass the work to the
 * controller and ask the host at the moment of use whether there is a choice or a popup operation.
 * They hold references to controller, host and settings, so these must outlive the registered
 * commands.
 */
#include "session/allocation/allocationCommands.h"

#include "data/data.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/allocation/allocationController.h"
#include "session/commands.h"
#include "session/orders/orderCommandRegistry.h"

namespace {

struct ToolMode {
    const char* id;
    const char* caption;
    TviewerMBLmode mode;
};

// The order of the lines is the order of the tool bar, because AllocationToolIds walks this table.
constexpr ToolMode toolModes[] = {
    {"ToolMBLTeilen", TranslateLater("AG teilen"), TviewerMBLmode::vmmWPdivide},
    {"ToolMBLDritteln", TranslateLater("AG dritteln"), TviewerMBLmode::vmmWPthirds},
    {"ToolMBLVerbinden", TranslateLater("Geteilte AG wieder verbinden"),
     TviewerMBLmode::vmmWPunite},
    {"ToolMBLEndenAngleichen", TranslateLater("Enden von geteilten AG angleichen"),
     TviewerMBLmode::vmmWPsameEnds},
    {"ToolMBLAddtoEnd", TranslateLater("Automatisches Einrasten nach spätestem AG"),
     TviewerMBLmode::vmmAddtoEnd},
};

// A popup entry acting on the popup operation.
struct PopupEntry {
    const char* id;
    const char* caption;
    bool partsOnly; // offered for a part of a divided operation only
    // A plain function pointer, to which a lambda without captures converts; the entries below
    // must therefore get everything through the two parameters.
    void (*run)(TviewerAllocationController&, TviewerDataAG&);
};

// The numbers choose the action in DivideOrUniteAllocAG: 2 or 3 parts with 0 percent divide
// equally, 0 parts unite. The entry for dividing by click ignores its operation and only arms the
// next click on a bar.
constexpr PopupEntry popupEntries[] = {
    {"MenuItemAllocHalbieren", TranslateLater("Halbieren"), false,
     [](TviewerAllocationController& c, TviewerDataAG& ag) { c.DivideOrUniteAllocAG(ag, 2, 0); }},
    {"MenuItemAllocDritteln", TranslateLater("Dritteln"), false,
     [](TviewerAllocationController& c, TviewerDataAG& ag) { c.DivideOrUniteAllocAG(ag, 3, 0); }},
    {"MenuItemAllocDivideByClick", TranslateLater("AG durch Anklicken teilen "), false,
     [](TviewerAllocationController& c, TviewerDataAG&) { c.StartDivideByClick(); }},
    {"MenuItemAllocUnite", TranslateLater("Arbeitsgänge wieder verbinden"), true,
     [](TviewerAllocationController& c, TviewerDataAG& ag) { c.DivideOrUniteAllocAG(ag, 0, 0); }},
    {"MenuItemSetSameAGend", TranslateLater("Enden von geteilten AG angleichen"), true,
     [](TviewerAllocationController& c, TviewerDataAG& ag) { c.SetSameEnds(ag); }},
};

void AskDaysAndAdd(TviewerAllocationController& controller) {
    QString days;
    if (!DialogService().InputQuery(
            Translate(QStringLiteral("Mehrere AG übernehmen")),
            Translate(QStringLiteral("Geben Sie an, für wie viele Tage die Arbeitsgänge in die "
                                     "Maschinenbelegliste übernommen werden sollen.")),
            days))
        return;
    // The text goes on unchecked: AddLinesForDays parses it and throws EConvertError for a bad
    // one, which is not caught here. Now() is read after the dialog has closed, so the time spent
    // in it does not shift the limit.
    controller.AddLinesForDays(days, Now());
}

} // namespace

void RegisterAllocationCommands(TviewerCommandRegistry& registry,
                                TviewerAllocationController& controller,
                                TviewerAllocationCommandHost& host, const TConfigValues& settings) {
    for (const ToolMode& tool : toolModes) {
        // Each button compares its own copy of the mode with the controller's current one, so
        // switching to another mode unchecks the previous button without a further step.
        const TviewerMBLmode mode = tool.mode;
        registry.Register({.id = QString::fromLatin1(tool.id),
                           .caption = tool.caption,
                           .checked = [&controller, mode] { return controller.MBLmode() == mode; },
                           .run = [&controller, mode] { controller.ToggleMode(mode); }});
    }
    const auto hasChoice = [&host] { return host.HasChoice(); };
    registry.Register({.id = QStringLiteral("MenuItemMBLAll"),
                       .caption = TranslateLater("Alle übernehmen"),
                       .enabled = hasChoice,
                       .run = [&controller] { controller.AddAllLines(); },
                       .waitCursor = true});
    registry.Register({.id = QStringLiteral("MenuItemMBLDays"),
                       .caption = TranslateLater("Für bestimmten Zeitraum "),
                       .enabled = hasChoice,
                       .run = [&controller] { AskDaysAndAdd(controller); },
                       .waitCursor = true});
    // allocAddStarted is read when the command runs, not here, so a later change of the setting
    // counts.
    registry.Register(
        {.id = QStringLiteral("ButtonClearMBL"),
         .caption = TranslateLater("Leeren"),
         .enabled = hasChoice,
         .run = [&controller, &settings] { controller.ClearAllocation(settings.allocAddStarted); },
         .waitCursor = true});
    for (const PopupEntry& entry : popupEntries) {
        // Points into the constant table, not at a loop variable, so it stays valid for the
        // functions that outlive this loop.
        const PopupEntry* e = &entry;
        registry.Register(
            {.id = QString::fromLatin1(entry.id),
             .caption = entry.caption,
             .enabled =
                 [&host, e] {
                     // run dereferences the popup operation without a test of its own and relies
                     // on this condition having held. For an undivided operation upperAG() is
                     // null, which disables the two partsOnly entries and leaves the other three.
                     const TviewerDataAG* ag = host.PopupOperation();
                     return ag && (!e->partsOnly || ag->upperAG());
                 },
             .run = [&controller, &host, e] { e->run(controller, *host.PopupOperation()); }});
    }
}

QStringList AllocationToolIds() {
    QStringList ids;
    for (const ToolMode& tool : toolModes)
        ids.append(QString::fromLatin1(tool.id));
    return ids;
}

QStringList AllocationButtonIds() {
    // These ids are written out by hand and must match the ones registered above; their order is
    // that of the popup, not of the registration.
    return {QStringLiteral("MenuItemMBLDays"), QStringLiteral("MenuItemMBLAll"),
            QStringLiteral("ButtonClearMBL")};
}

QStringList AllocationPopupIds() {
    QStringList ids;
    for (const PopupEntry& entry : popupEntries)
        ids.append(QString::fromLatin1(entry.id));
    // Fixing the popup operation's order is one of the commands on orders.
    ids.append(QString::fromLatin1(allocationFixOrderId));
    return ids;
}

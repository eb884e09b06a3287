/*
 * Puts the commands for ERP calls, export selection, further exports and the live viewer into the
 * command registry, and lists which of them belong to which context menu. The fixed commands are
 * registered together; those for external programs and export schemes are added when their id is
 * first asked for. The lambdas hold references to session and host, so both must live as long as
 * the commands can be called. They fetch configuration, data and popup objects only when called,
 * and so work on the state of that moment.
 */
#include "session/external/externalCommands.h"

#include "data/data.h"
#include "data/loadedPlan.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "exchange/export/exportScheme.h"
#include "foundation/dialogService.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/external/abasStamp.h"
#include "session/external/erpCommands.h"
#include "session/external/exportSelectionCommands.h"
#include "session/external/exportSteps.h"
#include "session/external/externalPrograms.h"
#include "session/external/furtherExports.h"
#include "session/external/liveViewer.h"
#include "session/external/supportArchive.h"
#include "session/mainObjects.h"
#include "session/session.h"

namespace {

using Kind = TviewerPopupKind;

// The commands of a context menu beside the ERP table, by kind.
struct TviewerPopupCommandId {
    // Only the id and the menu are kept here; caption and action are given at registration. The id
    // must be spelled the same in both places, or the menu would list a command that the registry
    // does not know.
    const char* id;
    Kind kind;
};
// The order of the rows is the order in which ExternalCommandIds returns them, after the ERP
// commands of the same menu.
constexpr TviewerPopupCommandId popupCommands[] = {
    {"MenuItemResMainCallAbasStamp", Kind::operation},
    {"PopMenuItemSelectOrder", Kind::order},
    {"PopMenuItemSelectOrderNet", Kind::order},
    {"MenuItemCustomerOrderSelectExport", Kind::order},
    {"MenuItemCustomerorderSelectExportNet", Kind::order},
    {"DebugOrderExport", Kind::order},
    {"DebugResExport", Kind::resource},
};

// Gives nullptr for a line without a process and for a process that is no production order, such
// as one of another kind.
TviewerDataAuftrag* LineOrder(const TviewerPopupObjects& popup) {
    TviewerDataProzess* process = popup.PopupLineProcess();
    return process ? process->AsProductionOrder() : nullptr;
}

void RegisterErpCommands(TviewerCommandRegistry& r, TviewerSession& session,
                         TviewerExternalCommandHost& host) {
    // The lambdas keep a reference to the row itself, which is valid because ErpCommands returns a
    // static table. A copy of the table made here would leave them dangling once this function
    // returns.
    for (const TviewerErpCommand& command : ErpCommands())
        r.Register(
            {.id = QString::fromLatin1(command.id),
             .caption = command.caption,
             .enabled = [&host, &command] { return ErpCommandApplies(command, host.Popup()); },
             .run =
                 [&session, &host, &command] {
                     // The call settings are read when the command runs, so a configuration
                     // changed since registration takes effect. The result is not needed, as
                     // nothing in the display depends on it.
                     RunErpCommand(command, host.Popup(),
                                   LoadedERPCallSettings(session.objects().config()));
                 }});
    // Has no enabled condition of its own; without an operation under the mouse the called
    // function returns at once.
    r.Register({.id = "MenuItemResMainCallAbasStamp",
                .caption = TranslateLater("Arbeitsgang in abas zurückmelden"),
                .run = [&session, &host] {
                    // Lives only for this command and merely refers to the session's export run,
                    // so creating it each time keeps no state.
                    TviewerExportRunSteps steps(session.exportRun());
                    MenuItemResMainCallAbasStampClick(host.Popup().PopupOperation(),
                                                      session.objects().config(),
                                                      session.objects().data(), steps);
                }});
}

void RegisterSelectionCommands(TviewerCommandRegistry& r, TviewerSession& session,
                               TviewerExternalCommandHost& host) {
    // The order and customer order items differ in id and caption but run the same toggle, which
    // takes either kind from the line. Only the items for a single order show a check mark; those
    // for the whole net do not, as the mark tells the state of one order.
    const struct {
        const char* id;
        const char* caption;
        bool wholeNet;
        bool checked;
    } toggles[] = {
        {"PopMenuItemSelectOrder", TranslateLater("Auftrag für den Export auswählen"), false, true},
        {"PopMenuItemSelectOrderNet",
         TranslateLater("Auftrag und Unteraufträge für den Export auswählen"), true, false},
        {"MenuItemCustomerOrderSelectExport", TranslateLater("Kundenauftrag für Export auswählen"),
         false, true},
        {"MenuItemCustomerorderSelectExportNet",
         TranslateLater("Kundenauftrag und alle Unterprozesse für Export auswählen"), true, false},
    };
    for (const auto& toggle : toggles) {
        // Copied so that the lambda captures a value: the table is a local variable and is gone
        // when the command runs.
        const bool wholeNet = toggle.wholeNet;
        TviewerCommand command{.id = QString::fromLatin1(toggle.id),
                               .caption = toggle.caption,
                               .run = [&session, &host, wholeNet] {
                                   // Redrawn only after a real change; a line without an
                                   // order-like process leaves the display as it is.
                                   if (ToggleExportSelection(host.Popup().PopupLineProcess(),
                                                             wholeNet,
                                                             session.objects().config().ERPtype))
                                       host.RedrawAfterSelectionChange();
                               }};
        // Set only where wanted, so that the net commands are registered without a check state.
        if (toggle.checked)
            command.checked = [&host] { return ExportSelected(host.Popup().PopupLineProcess()); };
        r.Register(std::move(command));
    }
    using Change = TviewerExportSelectionChange;
    const struct {
        const char* id;
        const char* caption;
        Change change;
    } changes[] = {
        {"MenuItemExportSelectAll", TranslateLater("Alle Aufträge auswählen"), Change::selectAll},
        {"MenuItemExportUnselectAll", TranslateLater("Auswahl für alle Aufträge aufheben"),
         Change::unselectAll},
        {"MenuItemExportAddFilter", TranslateLater("Gefilterte Aufträge zur Auswahl hinzufügen"),
         Change::addFiltered},
        {"MenuItemExportRemFilter", TranslateLater("Gefilterte Aufträge aus Auswahl entfernen"),
         Change::removeFiltered},
        {"MenuItemExportAddNetFilter",
         TranslateLater("Gesamtes Auftragsnetz für gefilterte AG auswählen"),
         Change::netOfFilteredOperations},
    };
    for (const auto& entry : changes) {
        // Copied for the same reason as the flag above, since this table is local too.
        const Change change = entry.change;
        r.Register({.id = QString::fromLatin1(entry.id),
                    .caption = entry.caption,
                    .run = [&session, &host, change] {
                        // The filter settings come from the current configuration, so adding and
                        // removing follow the filter as it is set at the click. The redraw comes
                        // after the confirming dialog has been closed.
                        ChangeExportSelection(session.objects().data(), change,
                                              session.objects().config());
                        host.RedrawAfterSelectionChange();
                    }});
    }
}

void RegisterFurtherExports(TviewerCommandRegistry& r, TviewerSession& session,
                            TviewerExternalCommandHost& host) {
    // Evaluated at each query and not at registration, when a plan need not be loaded yet.
    const auto hasOperations = [&session] {
        return session.objects().data().Arbeitsgaenge->Count() > 0;
    };
    // Offered only for data in the Leitstand format, whatever the number of operations.
    r.Register({.id = "MenuItemExportAGFDATEN",
                .caption = TranslateLater("In AGFDATEN exportieren"),
                .enabled = [&session] { return session.objects().data().usingLeitstandFormat; },
                .run =
                    [&session] {
                        MenuItemExportAGFDATENClick(session.objects().data(),
                                                    session.objects().config());
                    }});
    r.Register({.id = "MenuItemExportIVS",
                .caption = TranslateLater("IVS/ISGUS-Datenbank-Export"),
                .enabled = hasOperations,
                .run = [&session] { session.ExportIVS(); }});
    r.Register({.id = "MenuItemExportAllStd30",
                .caption = TranslateLater("Ressourcen exportieren..."),
                .run = [&session, &host] {
                    QString folder;
                    // A cancelled folder dialog ends the command without an export and without a
                    // message from here.
                    if (host.AskFolder(folder))
                        ExportResourcesStd30(session.objects().data(), session.objects().config(),
                                             folder);
                }});
    // The folder question is left to the export steps here, unlike the resource export above,
    // which asks the host.
    r.Register({.id = "Volumenangebotexportieren1",
                .caption = TranslateLater("Volumenangebot exportieren..."),
                .run = [&session] {
                    TviewerExportRunSteps steps(session.exportRun());
                    ExportVolumeOffer(session.objects().data(), session.objects().config(), steps);
                }});
    // The order may be nullptr when the line has none; it is passed on as it is.
    r.Register({.id = "DebugOrderExport",
                .caption = TranslateLater("AGs des Auftrags exportieren (Debug-Mode)"),
                .run = [&host] { DebugOrderExport(LineOrder(host.Popup())); }});
    r.Register({.id = "DebugResExport",
                .caption = TranslateLater("AGs der Ressource exportieren (Debug-Mode)"),
                .run = [&host] { DebugResExport(host.Popup().PopupLineResource()); }});
    r.Register({.id = "menuItemDebugCustomerExport",
                .caption = TranslateLater("Kundenauftrags-Ergebnis exportieren (Debug-Mode)"),
                .run = [&session] { DebugCustomerExport(session.objects().data()); }});
    r.Register({.id = "MenuItemZipFile",
                .caption = TranslateLater("ZIP-Datei für aktuellen Datensatz erstellen"),
                .run =
                    [&session, &host] {
                        // The archive object is a temporary that exists for this one click. The
                        // import format is taken from the session at that time, so it belongs to
                        // the latest import.
                        TviewerSupportArchive(session.objects().config(), session.objects().data(),
                                              session.latestImportFormat(), host.ArchiveHost())
                            .MenuItemZipFileClick();
                    },
                .waitCursor = true});
    // The scheme menu's placeholder while there is no scheme.
    r.Register({.id = "MenuExportSchemeNone",
                .caption = TranslateLater("(keine Vorlagen definiert)"),
                .enabled = [] { return false; },
                .run = [] {}});
    r.Register({.id = "ExportVorlagenverwalten1",
                .caption = TranslateLater("Export-Vorlagen verwalten..."),
                .run = [&host] { host.EditExportSchemes(); }});
}

void RegisterLiveViewer(TviewerCommandRegistry& r, TviewerSession& session,
                        TviewerExternalCommandHost& host) {
    // The item is enabled by configuration, but its check mark shows the viewer's own state, which
    // Toggle changes.
    r.Register({.id = "MenuItemUseLiveViewer",
                .caption = TranslateLater("Live-Viewer benutzen"),
                .enabled = [&session] { return session.objects().config().configLiveViewer; },
                .checked = [&host] { return host.LiveViewer().active(); },
                .run = [&host] { host.LiveViewer().Toggle(); }});
}

} // namespace

// The ERP commands come from their table and the rest from the functions above; external programs
// and export schemes are left out, as their number is known only when the menus are built.
void RegisterExternalCommands(TviewerCommandRegistry& registry, TviewerSession& session,
                              TviewerExternalCommandHost& host) {
    RegisterErpCommands(registry, session, host);
    RegisterSelectionCommands(registry, session, host);
    RegisterFurtherExports(registry, session, host);
    RegisterLiveViewer(registry, session, host);
}

// Asking again for the same name returns the id without registering a second command. The tag of
// the first request stays bound to that name, so a name must go on standing for the same program.
QString ExternalProgramCommandId(TviewerCommandRegistry& registry, TviewerSession& session,
                                 TviewerExternalCommandHost& host, const QString& itemName,
                                 int tag) {
    if (!registry.Find(itemName))
        registry.Register({.id = itemName,
                           .caption = TranslateLater("Externes Programm starten"),
                           .run = [&session, &host, tag] {
                               // The tag is captured by value, while the popup objects are read at
                               // the start of the program, so it gets the objects under the
                               // current menu.
                               MenuItemExternalProgramClick(tag, session.objects().config(),
                                                            host.Popup(),
                                                            session.objects().processes());
                           }});
    return itemName;
}

QString ExportSchemeCommandId(TviewerCommandRegistry& registry, TviewerSession& session,
                              TviewerExternalCommandHost& host, int tag) {
    // A negative tag stands for an empty scheme list and leads to the disabled placeholder, which
    // RegisterFurtherExports has to have registered before.
    if (tag < 0)
        return QStringLiteral("MenuExportSchemeNone");
    // The tag is part of the id, so each scheme gets a command of its own: tag 3 gives
    // "ExportSchemeAuswahl3".
    const QString id = QStringLiteral("ExportSchemeAuswahl") + QString::number(tag);
    if (!registry.Find(id))
        registry.Register({.id = id,
                           .caption = TranslateLater("Export-Vorlage ausführen"),
                           .run = [&session, &host, tag] {
                               TviewerMainObjects& objects = session.objects();
                               // Worked out at each run, because the planner's allocation choice
                               // can change after the command was registered.
                               const QString groupKey = ExportSchemeGroupKey(
                                   host.AllocationChoice(), objects.config().AllocBaseIsMgr);
                               // The display is refreshed only if the scheme run reports true;
                               // otherwise it stays untouched.
                               if (RunExportScheme(objects.exportSchemes(), tag, objects.data(),
                                                   groupKey, objects.processes(), objects.config()))
                                   host.RefreshAfterSchemeRun();
                           }});
    return id;
}

// Gives the ids in menu order, ERP commands first. For the resource kind these are
// MenuItemERPResShow, MenuItemERPResEdit and then DebugResExport; for the priority kind only its
// two ERP commands. A kind found in neither table gives an empty list.
QStringList ExternalCommandIds(TviewerPopupKind kind) {
    QStringList ids;
    for (const TviewerErpCommand& command : ErpCommands())
        if (command.menu == kind)
            ids << QString::fromLatin1(command.id);
    for (const TviewerPopupCommandId& command : popupCommands)
        if (command.kind == kind)
            ids << QString::fromLatin1(command.id);
    return ids;
}

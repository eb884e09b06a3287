/*
 * Ties the ids of the shop-floor lights and menu items to handlers in the two connections and the
 * window host. Registering runs none of them: a handler acts when its command is run, on objects
 * captured by reference, so the connections, the configuration and the host must live as long as
 * the commands can be called. Work on the messages goes to a connection, showing their windows to
 * the host.
 */
#include "session/shopfloor/shopFloorCommands.h"

#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/shopfloor/shopFloorConnection.h"

#include <QDir>

void RegisterShopFloorCommands(TviewerCommandRegistry& registry, TviewerBDEconnection& bde,
                               TviewerMDEconnection& mde, const TConfig& config,
                               TviewerShopFloorWindowHost& host) {
    // The configuration is captured by reference and read whenever the predicate is called, so a
    // change of debugMode counts without registering again.
    const auto debugOnly = [&config] { return config.debugMode; };
    // Asked at each run, so export and import use the working folder of that moment; an import
    // finds an exported file only while the folder is the same.
    const auto currentFolder = [] { return QDir::currentPath(); };
    registry.Register({.id = "ShapeBDEdata",
                       .caption = TranslateLater("Daten"),
                       .run = [&bde] { bde.ProcessData(); },
                       .waitCursor = true,
                       .refresh = TviewerViewRefresh::views});
    registry.Register({.id = "ShapeMDEdata",
                       .caption = TranslateLater("Daten"),
                       .run =
                           [&mde, &config] {
                               // Tested at the click, because the command stays registered
                               // whatever source is set. With another type the click does nothing,
                               // even when messages are in the list.
                               if (config.MDEtype == TviewerMDEtype::mdeNavision)
                                   mde.ProcessData();
                           },
                       .waitCursor = true});
    registry.Register({.id = "ShapeBDEstatus", .caption = TranslateLater("Status"), .run = [&bde] {
                           bde.StatusClick();
                       }});
    registry.Register({.id = "ShapeMDEstatus", .caption = TranslateLater("Status"), .run = [&mde] {
                           mde.StatusClick();
                       }});
    registry.Register({.id = "BDEDatenanzeigen1",
                       .caption = TranslateLater("BDE-Daten anzeigen"),
                       .run = [&host] { host.ShowBDEmessages(); }});
    // DeleteMessages asks for confirmation and updates the lights itself, so its result is not
    // needed here.
    registry.Register({.id = "BDEDatenlschen1",
                       .caption = TranslateLater("BDE-Daten löschen"),
                       .run = [&bde] { bde.DeleteMessages(); }});
    registry.Register({.id = "PopupBDEexport",
                       .caption = TranslateLater("BDE-Daten exportieren (Debug-Mode)"),
                       .run = [&bde, currentFolder] { bde.ExportMessages(currentFolder()); },
                       .visible = debugOnly});
    registry.Register({.id = "PopupBDEimport",
                       .caption = TranslateLater("BDE-Daten importieren (Debug-Mode)"),
                       .run = [&bde, currentFolder] { bde.ImportMessages(currentFolder()); },
                       .visible = debugOnly});
    registry.Register({.id = "PopupMDEshow",
                       .caption = TranslateLater("MDE-Daten anzeigen"),
                       .run = [&host] { host.ShowMDEmessages(); }});
    registry.Register({.id = "PopupMDEdelete",
                       .caption = TranslateLater("MDE-Daten löschen"),
                       .run = [&mde] { mde.DeleteMessages(); }});
    registry.Register({.id = "PopupMDEexport",
                       .caption = TranslateLater("MDE-Daten exportieren (Debug-Mode)"),
                       .run = [&mde, currentFolder] { mde.ExportMessages(currentFolder()); }});
    registry.Register({.id = "PopupMDEimport",
                       .caption = TranslateLater("MDE-Daten importieren (Debug-Mode)"),
                       .run = [&mde, currentFolder] { mde.ImportMessages(currentFolder()); }});
}

#pragma once
// The commands of the window's links to the world around it, registered in one place: the
// ERP show and edit commands, the abas feedback, the planner's external programs, the export
// selection, the further exports, the export schemes and the live viewer. The context menus
// take the ids of their kind from ExternalCommandIds.

#include "session/external/popupObjects.h"

#include <QString>
#include <QStringList>

class TviewerCommandRegistry;
class TviewerDataRessource;
class TviewerLiveViewer;
class TviewerSession;
class TviewerSupportArchiveHost;

// What the commands need of the main window.
class TviewerExternalCommandHost {
public:
    virtual ~TviewerExternalCommandHost() = default;
    virtual const TviewerPopupObjects& Popup() const = 0;
    virtual TviewerLiveViewer& LiveViewer() = 0;
    virtual TviewerSupportArchiveHost& ArchiveHost() = 0;
    // The folder dialog "Verzeichnis auswählen", starting in the current folder; false when
    // cancelled.
    virtual bool AskFolder(QString& folder) = 0;
    // The allocation tab's chosen resource or work centre; nullptr without a choice.
    virtual const TviewerDataRessource* AllocationChoice() const = 0;
    // The template-list window over the export schemes, modal; then the scheme menus again.
    virtual void EditExportSchemes() = 0;
    // The order or customer-order frames show the changed export selection.
    virtual void RedrawAfterSelectionChange() = 0;
    // After a scheme run: the queue chart made again and the current view redrawn.
    virtual void RefreshAfterSchemeRun() = 0;
};

void RegisterExternalCommands(TviewerCommandRegistry& registry, TviewerSession& session,
                              TviewerExternalCommandHost& host);

// The id of the command that starts the external program at that index of the settings'
// list, or runs the export scheme at that index: registered on first use, so that menus
// rebuilt after the lists changed find a command for every item. An index that is out of range
// when the command runs does nothing; the scheme index -1 gives the placeholder of an empty
// scheme menu.
QString ExternalProgramCommandId(TviewerCommandRegistry& registry, TviewerSession& session,
                                 TviewerExternalCommandHost& host, const QString& itemName,
                                 int tag);
QString ExportSchemeCommandId(TviewerCommandRegistry& registry, TviewerSession& session,
                              TviewerExternalCommandHost& host, int tag);

// The ids of the commands offered in a context menu of that kind, in menu order (the external
// programs apart: their items follow the settings' list).
QStringList ExternalCommandIds(TviewerPopupKind kind);

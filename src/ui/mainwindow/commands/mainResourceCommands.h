#pragma once
// The main window's side of the commands on resources: the resource line and date under the
// last context menu, the resource view's lines, the overlap and redistribution windows, and the
// resource view's redraws. Registers the commands and puts them into the resource view's
// context menus. Of the window it needs only the parent of its windows.

#include "session/resources/resourceCommandHost.h"
#include "session/resources/resourceCommands.h"

#include <memory>

class QWidget;
class Tviewer_changeOverlap;
class Tviewer_redistributeValue;
class TviewerBoard;
class TviewerCommandRegistry;
class TviewerData;
class TviewerFramePopupObjects;
class TviewerViewTabs;

class TviewerMainResourceCommands final : public TviewerResourceCommandHost {
public:
    // popup: the frame under the last context menu; parent: the parent of the overlap and
    // redistribution windows; settings: the session's (not owned).
    TviewerMainResourceCommands(TviewerData& data, const TConfigValues& settings,
                                TviewerViewTabs& tabs, const TviewerFramePopupObjects& popup,
                                QWidget& parent);
    ~TviewerMainResourceCommands() override;

    // Registers the commands and adds them to the menus of resource titles and empty stretches
    // of resource lines, where every menu built shows them in their submenus; before the main
    // menus are made.
    void Wire(TviewerCommandRegistry& registry, TviewerBoard& board);

    // TviewerResourceCommandHost
    TviewerDataRessource* PopupResource() const override;
    TDateTime PopupMouseDate() const override;
    QList<TviewerDataRessource*> ResourceViewResources() const override;
    int DefaultFrozenHours() const override;
    const TConfigValues& Settings() const override;
    std::optional<int> EditOverlap(const QString& resourceName, int minutes) override;
    bool EditRedistribution(const TviewerRedistributionLabels& labels,
                            const QList<TviewerRedistributionRow>& rows) override;
    void ReSortResourceLine(TviewerDataRessource& resource) override;
    void RebuildResourceLines() override;

private:
    const TConfigValues& settings_;
    TviewerViewTabs& tabs_;
    const TviewerFramePopupObjects& popup_;
    TviewerResourceCommands commands_;
    std::unique_ptr<Tviewer_changeOverlap> overlap_;
    std::unique_ptr<Tviewer_redistributeValue> redistribution_;
};

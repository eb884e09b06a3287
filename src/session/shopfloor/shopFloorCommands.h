#pragma once
// The commands of the shop-floor lights and their menus, registered against the two
// connections and a narrow host for what only the window can show.

class TConfig;
class TviewerBDEconnection;
class TviewerCommandRegistry;
class TviewerMDEconnection;

class TviewerShopFloorWindowHost {
public:
    virtual ~TviewerShopFloorWindowHost() = default;
    // The message windows, modal.
    virtual void ShowBDEmessages() = 0;
    virtual void ShowMDEmessages() = 0;
};

// "ShapeBDEdata"/"ShapeMDEdata" apply, "ShapeBDEstatus"/"ShapeMDEstatus" are the status
// lights' clicks, and the menu items "BDEDatenanzeigen1", "BDEDatenlschen1", "PopupBDEexport",
// "PopupBDEimport" (the last two in the debug mode only), "PopupMDEshow", "PopupMDEdelete",
// "PopupMDEexport", "PopupMDEimport". The debug files lie in the process's working folder.
void RegisterShopFloorCommands(TviewerCommandRegistry& registry, TviewerBDEconnection& bde,
                               TviewerMDEconnection& mde, const TConfig& config,
                               TviewerShopFloorWindowHost& host);

#pragma once
// The context menu of "Simulationsaufträge auswählen" as commands: the selected order's
// information, and its record shown or edited in the ERP. They run through the runner like
// every command, so that the ERP is not called while work holds the plan. The window's side
// gives the list's selected order through TviewerSimOrderChoiceHost.

#include <QStringList>
#include <functional>

class TConfig;
class TviewerCommandRegistry;
class TviewerDataKundenAuftrag;
class TviewerDataProzessKeinAG;

// Shows every information of an order (the all-information window).
using FviewerShowOrderInfo = std::function<void(TviewerDataProzessKeinAG& currOrder)>;

class TviewerSimOrderChoiceHost {
public:
    virtual ~TviewerSimOrderChoiceHost() = default;
    // The customer order of the selected row of the open list; nullptr without an open list or
    // without a selection.
    virtual TviewerDataKundenAuftrag* ChoiceSelectedOrder() const = 0;
    // How the open list shows an order's information (its funcShowOrderInfo); nullptr or an
    // empty one: the list offers none.
    virtual const FviewerShowOrderInfo* ChoiceShowOrderInfo() const = 0;
};

inline constexpr const char* simOrderChoiceInfoId = "MenuItemSimOrderSelInfo";
inline constexpr const char* simOrderChoiceErpShowId = "MenuItemSimOrderSelERPShow";
inline constexpr const char* simOrderChoiceErpEditId = "MenuItemSimOrderSelERPEdit";

// Registers the three commands, each enabled while a row is selected, the information only
// while the list has a way to show it; the ERP items are captioned and shown as the configured
// ERP says (SimOrderErpItems).
void RegisterSimOrderChoiceCommands(TviewerCommandRegistry& registry,
                                    TviewerSimOrderChoiceHost& host, const TConfig& config);
// Their ids, in the order of the menu.
QStringList SimOrderChoiceCommandIds();

#pragma once
// The context menu of "Simulationsaufträge auswählen" as commands: the selected order's
// information, and its record shown or edited in the ERP. They run through the runner like
// every command, so that the ERP is not called while work holds the plan. The window's side
// gives the list's selected order through TviewerSimOrderChoiceHost.

#include <QStringList>

class TConfig;
class TviewerCommandRegistry;
class TviewerDataKundenAuftrag;

class TviewerSimOrderChoiceHost {
public:
    virtual ~TviewerSimOrderChoiceHost() = default;
    // The customer order of the selected row of the open list; nullptr without an open list or
    // without a selection.
    virtual TviewerDataKundenAuftrag* ChoiceSelectedOrder() const = 0;
    // "Alle Informationen zum Auftrag anzeigen": the all-information window of the order.
    virtual void ShowChoiceOrderInfo(TviewerDataKundenAuftrag& order) = 0;
};

inline constexpr const char* simOrderChoiceInfoId = "MenuItemSimOrderSelInfo";
inline constexpr const char* simOrderChoiceErpShowId = "MenuItemSimOrderSelERPShow";
inline constexpr const char* simOrderChoiceErpEditId = "MenuItemSimOrderSelERPEdit";

// Registers the three commands, each enabled while a row is selected; the ERP items are
// captioned and shown as the configured ERP says (SimOrderErpItems).
void RegisterSimOrderChoiceCommands(TviewerCommandRegistry& registry,
                                    TviewerSimOrderChoiceHost& host, const TConfig& config);
// Their ids, in the order of the menu.
QStringList SimOrderChoiceCommandIds();

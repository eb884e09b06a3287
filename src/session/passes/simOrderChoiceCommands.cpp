/*
 * Builds the three menu commands as closures over the host and the configuration. The selected
 * order, the ERP type and the ERP call settings are looked up when a command is asked or run, so a
 * later selection or setting counts without registering again. Host and configuration are held by
 * reference and must outlive the registered commands.
 */
#include "session/passes/simOrderChoiceCommands.h"

#include "data/loadedPlan.h"
#include "data/order/dataCustomerOrder.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/passes/simOrderChoice.h"

namespace {
// The ERP item of the choice's menu: the selected order's record, shown or edited.
TviewerCommand ErpCommand(const char* id, bool edit, TviewerSimOrderChoiceHost& host,
                          const TConfig& config) {
    const auto items = [&config] { return SimOrderErpItems(config.ERPtype); };
    const auto erp = [&config] { return LoadedERPCallSettings(config); };
    // run uses the selected order without a null check, so it relies on enabled holding at that
    // moment. The helpers are copied into the closures because they are locals of this function.
    return {
        .id = QString::fromLatin1(id),
        .enabled = [&host] { return host.ChoiceSelectedOrder() != nullptr; },
        .run = [&host, erp, edit] { host.ChoiceSelectedOrder()->CallERP(edit, erp()); },
        .captionText = [items, edit] { return edit ? items().editCaption : items().showCaption; },
        .visible = [items, edit] { return edit ? items().editVisible : items().showVisible; }};
}
} // namespace

void RegisterSimOrderChoiceCommands(TviewerCommandRegistry& registry,
                                    TviewerSimOrderChoiceHost& host, const TConfig& config) {
    registry.Register(
        {.id = QString::fromLatin1(simOrderChoiceInfoId),
         .caption = TranslateLater("Alle Informationen zum Auftrag anzeigen"),
         .enabled =
             [&host] {
                 // A null pointer and an empty function both disable the item: run calls the
                 // function directly, and an empty one would throw std::bad_function_call.
                 const FviewerShowOrderInfo* show = host.ChoiceShowOrderInfo();
                 return host.ChoiceSelectedOrder() && show && *show;
             },
         .run = [&host] { (*host.ChoiceShowOrderInfo())(*host.ChoiceSelectedOrder()); }});
    registry.Register(ErpCommand(simOrderChoiceErpShowId, false, host, config));
    registry.Register(ErpCommand(simOrderChoiceErpEditId, true, host, config));
}

QStringList SimOrderChoiceCommandIds() {
    return {simOrderChoiceInfoId, simOrderChoiceErpShowId, simOrderChoiceErpEditId};
}

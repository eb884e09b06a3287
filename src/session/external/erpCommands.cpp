/*
 * Describes the ERP show and edit commands as table rows and runs any row with the same code. A
 * row names a source object in the popup and a target reached from it; TargetObject follows that
 * path, and the same path decides whether the command is enabled and what it opens. The material
 * requirement is the exception: enabling checks only that the line and sub-process are there, and
 * the search happens when the command runs. A missing link anywhere on a path yields nullptr,
 * which disables the command or makes the run return false.
 */
#include "session/external/erpCommands.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "data/resource/dataResource.h"
#include "foundation/dialogService.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

namespace {

using Kind = TviewerPopupKind;
using Source = TviewerErpSource;
using Target = TviewerErpTarget;
using Infosys = TviewerAbasItemInfosys;

// The object a command starts from.
TviewerDataERPObject* SourceObject(Source source, const TviewerPopupObjects& popup) {
    // The popup is asked anew at each call, and nothing is kept between calls. A source that has
    // no object gives nullptr, which the callers have to expect.
    switch (source) {
    case Source::lineResource:
        return popup.PopupLineResource();
    case Source::lineProcess:
        return popup.PopupLineProcess();
    case Source::barOperation:
        return popup.PopupOperation();
    case Source::prioOperation:
        return popup.PopupPrioOperation();
    case Source::simOrder:
        return popup.SelectedSimOrder();
    case Source::supplyProcess:
        return popup.PopupSupplyProcess();
    }
    return nullptr;
}

// The cast yields nullptr for a null pointer as well as for an object of another type, so the
// helpers below may pass on whatever they got.
TviewerDataProzess* AsProcess(TviewerDataERPObject* object) {
    return dynamic_cast<TviewerDataProzess*>(object);
}

// Each link is followed only if the one before it exists: process, then order, then customer. An
// object that is no process, or a process that is not order-like, therefore ends in nullptr.
TviewerDataKunde* CustomerOf(TviewerDataERPObject* object) {
    TviewerDataProzess* process = AsProcess(object);
    TviewerDataAuftragBase* order = process ? process->AsOrderLike() : nullptr;
    return order ? order->Kunde : nullptr;
}

// An operation has no article on this path, so the article commands do not apply to it.
TviewerDataArtikel* ArticleOf(TviewerDataERPObject* object) {
    TviewerDataProzess* process = AsProcess(object);
    TviewerDataProzessKeinAG* nonOperation = process ? process->AsNonOperation() : nullptr;
    return nonOperation ? nonOperation->Artikel : nullptr;
}

// The list is tested before first() is taken, since first() must not be called on an empty list.
// Further purchases of the operation are not reachable through this command.
TviewerDataBestellung* SubcontractPurchaseOf(TviewerDataERPObject* object) {
    TviewerDataProzess* process = AsProcess(object);
    TviewerDataAGLohnfertigung* operation = process ? process->AsSubcontractOperation() : nullptr;
    return operation && !operation->BestellungList.isEmpty() ? operation->BestellungList.first()
                                                             : nullptr;
}

// Reported twice on purpose of content: the dialog text is general, while the log entry names the
// process by its ID.
void ReportNoRequirement(const TviewerDataProzess* process) {
    DialogService().MessageDlg(
        Translate(QStringLiteral("Es konnte keine passende Materialreservierung gefunden werden, "
                                 "die angezeigt werden kann.")),
        TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    viewerLog().AddMessageFail(
        Translate(QStringLiteral("Für den Prozess %1 konnte keine passende Materialreservierung "
                                 "gefunden werden, die im ERP-System angezeigt werden kann."))
            .arg(process ? process->originalID : QString()));
}

bool RunRequirementCommand(bool edit, const TviewerPopupObjects& popup,
                           const TviewerERPCallSettings& erp) {
    const TviewerRequirementContext context = popup.RequirementContext();
    // FindMaterialRequirement dereferences the sub-process without a check, so this test has to
    // come first.
    if (!context.lineProcess || !context.subProcess)
        return false;
    TviewerDataBedarf* requirement = FindMaterialRequirement(context);
    if (!requirement) {
        ReportNoRequirement(context.subProcess);
        return false;
    }
    requirement->CallERP(edit, erp);
    return true;
}

} // namespace

const std::vector<TviewerErpCommand>& ErpCommands() {
    // Built once and never changed, so references to its rows stay valid; the command registration
    // keeps such references in its lambdas. A row that names an infosys must have the article as
    // target, because RunErpCommand casts its object to an article. A row with the tools target
    // needs an operation in the same way.
    static const std::vector<TviewerErpCommand> commands = {
        {"MenuItemERPResShow", TranslateLater("Ressource in %1 anzeigen"), Kind::resource,
         Source::lineResource, Target::self, false},
        {"MenuItemERPResEdit", TranslateLater("Ressource in %1 bearbeiten"), Kind::resource,
         Source::lineResource, Target::self, true},
        {"MenuItemERPOrderShow", TranslateLater("Auftrag in %1 anzeigen"), Kind::order,
         Source::lineProcess, Target::self, false},
        {"MenuItemERPOrderEdit", TranslateLater("Auftrag in %1 bearbeiten"), Kind::order,
         Source::lineProcess, Target::self, true},
        {"MenuItemERPOrderCustomShow", TranslateLater("Kunde in %1 anzeigen"), Kind::order,
         Source::lineProcess, Target::customer, false},
        {"MenuItemERPOrderCustomEdit", TranslateLater("Kunde in %1 bearbeiten"), Kind::order,
         Source::lineProcess, Target::customer, true},
        {"MenuItemERPOrderArticleShow", TranslateLater("Artikel in %1 anzeigen"), Kind::order,
         Source::lineProcess, Target::article, false},
        {"MenuItemERPOrderArticleEdit", TranslateLater("Artikel in %1 bearbeiten"), Kind::order,
         Source::lineProcess, Target::article, true},
        {"MenuItemERPOrderArticlePlanChart", TranslateLater("Plankarte für Artikel in %1 anzeigen"),
         Kind::order, Source::lineProcess, Target::article, true, Infosys::vaiPlanChart},
        {"MenuItemERPOrderArticleProdList", TranslateLater("Prodliste für Artikel in %1 anzeigen"),
         Kind::order, Source::lineProcess, Target::article, true, Infosys::vaiProdList},
        {"MenuItemNonOrderMainERPshow", TranslateLater("Prozess in %1 anzeigen"), Kind::order,
         Source::supplyProcess, Target::self, false},
        {"MenuItemNonOrderMainERPedit", TranslateLater("Prozess in %1 bearbeiten"), Kind::order,
         Source::supplyProcess, Target::self, true},
        {"MenuItemNonOrderMainERPplanChart", TranslateLater("Plankarte für Artikel in %1 anzeigen"),
         Kind::order, Source::supplyProcess, Target::article, true, Infosys::vaiPlanChart},
        {"MenuItemReservationERPshow", TranslateLater("Materialbedarf in %1 anzeigen"), Kind::order,
         Source::supplyProcess, Target::requirement, false},
        {"MenuItemReservationERPedit", TranslateLater("Materialbedarf in %1 bearbeiten"),
         Kind::order, Source::supplyProcess, Target::requirement, true},
        {"MenuItemERPResAGShow", TranslateLater("Arbeitsgang in %1 anzeigen"), Kind::operation,
         Source::barOperation, Target::self, false},
        {"MenuItemERPResAGEdit", TranslateLater("Arbeitsgang in %1 bearbeiten"), Kind::operation,
         Source::barOperation, Target::self, true},
        {"MenuItemERPResAGOrderShow", TranslateLater("Auftrag des AG in %1 anzeigen"),
         Kind::operation, Source::barOperation, Target::order, false},
        {"MenuItemERPResAGOrderEdit", TranslateLater("Auftrag des AG in %1 bearbeiten"),
         Kind::operation, Source::barOperation, Target::order, true},
        {"MenuItemERPResAGToolEdit", TranslateLater("Werkzeuge des AG in %1 bearbeiten"),
         Kind::operation, Source::barOperation, Target::tools, true},
        {"MenuItemERPresLFshow", TranslateLater("Lohnfertigung in %1 anzeigen"), Kind::operation,
         Source::barOperation, Target::subcontractPurchase, false},
        {"MenuItemERPresLFedit", TranslateLater("Lohnfertigung in %1 bearbeiten"), Kind::operation,
         Source::barOperation, Target::subcontractPurchase, true},
        {"MenuItemPrioShowAGerp", TranslateLater("Arbeitsgang in %1 anzeigen"), Kind::priority,
         Source::prioOperation, Target::self, false},
        {"MenuItemPrioEditAGerp", TranslateLater("Arbeitsgang in %1 bearbeiten"), Kind::priority,
         Source::prioOperation, Target::self, true},
        {"MenuItemERPSimOrderShow", TranslateLater("Auftrag in %1 anzeigen"), Kind::simulationList,
         Source::simOrder, Target::self, false},
        {"MenuItemERPSimOrderEdit", TranslateLater("Auftrag in %1 bearbeiten"),
         Kind::simulationList, Source::simOrder, Target::self, true},
        {"MenuItemERPSimCustomerShow", TranslateLater("Kunde in %1 anzeigen"), Kind::simulationList,
         Source::simOrder, Target::customer, false},
        {"MenuItemERPSimCustomerEdit", TranslateLater("Kunde in %1 bearbeiten"),
         Kind::simulationList, Source::simOrder, Target::customer, true},
    };
    return commands;
}

namespace {

// The object the command opens; nullptr when it is missing (the material requirement is
// searched for when the command runs).
TviewerDataERPObject* TargetObject(const TviewerErpCommand& command,
                                   const TviewerPopupObjects& popup) {
    TviewerDataERPObject* object = SourceObject(command.source, popup);
    if (!object)
        return nullptr;
    TviewerDataProzess* process = AsProcess(object);
    // Stays nullptr for a source that is no operation, so the order and tools targets do not apply
    // there.
    TviewerDataAG* operation = process ? process->AsOperation() : nullptr;
    switch (command.target) {
    case Target::self:
        return object;
    case Target::customer:
        return CustomerOf(object);
    case Target::article:
        return ArticleOf(object);
    case Target::order:
        return operation ? operation->Auftrag() : nullptr;
    case Target::tools:
        return operation;
    case Target::subcontractPurchase:
        return SubcontractPurchaseOf(object);
    case Target::requirement:
        // Not resolved here: both callers handle this target before they call, and the search
        // needs the whole requirement context instead of one source object.
        break;
    }
    return nullptr;
}

} // namespace

bool ErpCommandApplies(const TviewerErpCommand& command, const TviewerPopupObjects& popup) {
    // Must be answered before TargetObject is asked, which returns nullptr for this target and
    // would leave the command disabled for good. No search is made here, so an enabled command may
    // still end in the report that no requirement was found.
    if (command.target == Target::requirement) {
        const TviewerRequirementContext context = popup.RequirementContext();
        return context.lineProcess && context.subProcess;
    }
    return TargetObject(command, popup) != nullptr;
}

bool RunErpCommand(const TviewerErpCommand& command, const TviewerPopupObjects& popup,
                   const TviewerERPCallSettings& erp) {
    if (command.target == Target::requirement)
        return RunRequirementCommand(command.edit, popup, erp);
    TviewerDataERPObject* object = TargetObject(command, popup);
    if (!object)
        return false;
    // The casts rely on what TargetObject returned: for the tools target it is the result of
    // AsOperation, and the rows with an infosys all have the article target, whose object comes
    // from ArticleOf. The tools test comes first because that target shares its object with a
    // plain operation and differs only in the call.
    if (command.target == Target::tools)
        static_cast<TviewerDataAG*>(object)->CallERP(command.edit, true, erp);
    else if (command.infosys != Infosys::vaiNone)
        static_cast<TviewerDataArtikel*>(object)->CallERP(command.edit, command.infosys, erp);
    else
        object->CallERP(command.edit, erp);
    return true;
}

// The sub-process must not be null. The cases are tried in order and the first that applies
// decides alone: if it finds no match the result is nullptr, and the later cases are not tried.
TviewerDataBedarf* FindMaterialRequirement(const TviewerRequirementContext& context) {
    const auto covered = context.subProcess->DecktBedarfList();
    // Takes the first match in list order and skips requirements without an owner, as the test
    // needs a consumer to look at.
    const auto firstOf = [&covered](auto belongs) -> TviewerDataBedarf* {
        for (TviewerDataBedarf* requirement : covered)
            if (requirement->owner && belongs(*requirement->owner))
                return requirement;
        return nullptr;
    };
    // Example: the sub-process covers requirements of A, B and the line's process P, in this
    // order. Without integrated sub-orders A and B fail the test and the third is returned. If the
    // line integrates them and IsUpperProc holds for A and P, the first is returned, although P
    // has one of its own.
    if (context.subProcess != context.lineProcess)
        return firstOf([&context](const TviewerDataProzess& consumer) {
            return &consumer == context.lineProcess ||
                   (context.lineIntegratesSubOrders &&
                    consumer.IsUpperProc(context.lineProcess, true));
        });
    // From here on the sub-process is the line's own process, so the consumer has to be taken from
    // the chart around it.
    if (context.passedUpperLineProcess)
        return firstOf([&context](const TviewerDataProzess& consumer) {
            return &consumer == context.passedUpperLineProcess;
        });
    if (context.chartCustomerOrder)
        return firstOf([&context](const TviewerDataProzess& consumer) {
            return &consumer == context.chartCustomerOrder;
        });
    // No consumer is compared here, so unlike in the cases above a requirement without an owner
    // can be returned.
    return covered.isEmpty() ? nullptr : covered.first();
}

// Without a configured ERP the neutral word is used, so a caption still reads well: "Ressource in
// %1 anzeigen" becomes "Ressource in ERP anzeigen", and with Navision "Ressource in Dynamics NAV
// anzeigen".
QString ErpName(TviewerERPType erp) {
    switch (erp) {
    case TviewerERPType::erpAbas:
        return QStringLiteral("abas");
    case TviewerERPType::erpNavision:
        return QStringLiteral("Dynamics NAV");
    case TviewerERPType::erpIVS:
        return QStringLiteral("IVS");
    case TviewerERPType::erpNone:
        break;
    }
    return QStringLiteral("ERP");
}

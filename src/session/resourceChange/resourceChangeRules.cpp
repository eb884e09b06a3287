#include "session/resourceChange/resourceChangeRules.h"

#include "data/operation/dataOperation.h"
#include "data/operation/resourceChangeRefusals.h"
#include "data/resource/dataResource.h"
#include "foundation/dialogService.h"
#include "foundation/translate.h"

TviewerChangeCheck CheckOperationMayChange(const TviewerDataAG& operation,
                                           TviewerAllocationPin pin) {
    // Read and block-write rights leave the plan as it is without a word, as a drag does; the
    // commands are not even offered to such a user.
    if (operation.userRights != TviewerUserRights::vurWrite)
        return TviewerChangeCheck::Refuse(QString());
    if (operation.Fixiert && operation.FixiertReihenfolge)
        return TviewerChangeCheck::Refuse(Translate(QString::fromUtf8(fixedSequenceRefusal)));
    if (pin == TviewerAllocationPin::refuses && operation.isInMBL)
        return TviewerChangeCheck::Refuse(Translate(QString::fromUtf8(allocationListRefusal)));
    return TviewerChangeCheck::Allow();
}

TviewerChangeCheck CheckOperationsMayChange(const QList<TviewerDataAG*>& operations,
                                            TviewerAllocationPin pin) {
    for (const TviewerDataAG* operation : operations)
        if (TviewerChangeCheck check = CheckOperationMayChange(*operation, pin); !check.allowed)
            return check;
    return TviewerChangeCheck::Allow();
}

TviewerChangeCheck RefuseResource(const TviewerDataRessource& resource) {
    return TviewerChangeCheck::Refuse(FormatPlaceholders(
        Translate(QStringLiteral("Der Arbeitsgang darf nicht auf die Ressource %s verschoben "
                                 "werden.")),
        {ResourceLabel(resource)}));
}

QString ResourceLabel(const TviewerDataRessource& resource) {
    return resource.Nummer + QStringLiteral(" / ") + resource.name;
}

void ShowRefusal(const TviewerChangeCheck& check) {
    if (check.allowed || check.message.isEmpty())
        return;
    DialogService().MessageDlg(check.message, TMsgDlgType::mtError, TMsgDlgBtn::mbOK,
                               TMsgDlgBtn::mbOK);
}

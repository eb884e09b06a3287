/*
 * Builds the refusal for a resource that an operation may not run on and shows refusals to the
 * user. The message names the resource by its ResourceLabel.
 */
#include "session/resourceChange/resourceChangeRules.h"

#include "data/resource/dataResource.h"
#include "foundation/dialogService.h"
#include "foundation/text/translate.h"

TviewerChangeCheck RefuseResource(const TviewerDataRessource& resource) {
    // The text is translated with %s still in it and filled afterwards, so one translation serves
    // every resource.
    return TviewerChangeCheck::Refuse(FormatPlaceholders(
        Translate(QStringLiteral("Der Arbeitsgang darf nicht auf die Ressource %s verschoben "
                                 "werden.")),
        {ResourceLabel(resource)}));
}

QString ResourceLabel(const TviewerDataRessource& resource) {
    return resource.Nummer + QStringLiteral(" / ") + resource.name;
}

void ShowRefusal(const TviewerChangeCheck& check) {
    // An allowed result or a refusal without text opens no box, so callers can pass any check
    // without testing it first.
    if (check.allowed || check.message.isEmpty())
        return;
    DialogService().MessageDlg(check.message, TMsgDlgType::mtError, TMsgDlgBtn::mbOK,
                               TMsgDlgBtn::mbOK);
}

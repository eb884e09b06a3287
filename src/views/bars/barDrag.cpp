/*
 * Carries one drag of a bar through a decision that is made once. The first MayMove call that
 * finds the move allowed also stores the plan snapshot and the set of target resources, on which
 * MayChangeTo and Undo then depend. Steps go through Run in the header, which asks MayMove first
 * and hands a thrown EViewerError to Fail. The two resource pointers record where the drag left
 * from and where it last arrived, for the question at the release.
 */
#include "views/bars/barDrag.h"

#include "data/base/dataGeneric.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/dialogService.h"
#include "foundation/text/translate.h"
#include "views/chart/chart.h"

TviewerBarDrag::TviewerBarDrag(TviewerChart& chart, TviewerDataAG& ag) : chart_(chart), ag_(ag) {}

bool TviewerBarDrag::MayMove() {
    if (decision_ != Decision::undecided)
        return decision_ == Decision::allowed;
    if (const TviewerChangeCheck check = CheckOperationMayMove(ag_); !check.allowed) {
        Refuse(check.message);
        return false;
    }
    decision_ = Decision::allowed;
    before_ = std::make_unique<TviewerPlanSnapshot>(chart_.data());
    for (const TviewerDataRessource* resource : chart_.DragTargets(ag_))
        targets_.insert(resource);
    return true;
}

bool TviewerBarDrag::MayChangeTo(const TviewerDataRessource& resource, TviewerAllocationPin pin) {
    // Until MayMove has allowed the drag, targets_ is empty, so each resource is turned down here
    // without a message.
    if (!targets_.contains(&resource) || lineChangeRefused_)
        return false;
    const TviewerChangeCheck check = CheckOperationMayChange(ag_, pin);
    if (check.allowed)
        return true;
    lineChangeRefused_ = true;
    ShowError(check.message);
    return false;
}

void TviewerBarDrag::Refuse(const QString& message) {
    decision_ = Decision::refused;
    ShowError(message);
}

void TviewerBarDrag::ShowError(const QString& message) {
    // A silent refusal (read rights) shows nothing.
    if (!message.isEmpty())
        DialogService().MessageDlg(message, TMsgDlgType::mtError, TMsgDlgBtn::mbOK,
                                   TMsgDlgBtn::mbOK);
}

void TviewerBarDrag::Fail(const EViewerError& error) {
    failed_ = true;
    // The plan is put back before the dialog opens, so no half-done step is in the plan while the
    // message waits.
    Undo();
    Refuse(error.Message());
}

void TviewerBarDrag::NoteResourceChange(TviewerDataRessource& from, TviewerDataRessource& to) {
    // Only the first change sets the origin: A to B to C is judged as A to C, and A to B to A ends
    // with equal pointers and asks nothing.
    if (!resChangeOrigRes)
        resChangeOrigRes = &from;
    newResource_ = &to;
}

bool TviewerBarDrag::ConfirmResourceChange() {
    if (!resChangeOrigRes || !newResource_ || resChangeOrigRes == newResource_)
        return true;
    if (!resChangeOrigRes->changeResWarning.isEmpty() &&
        resChangeOrigRes->changeResWarning != newResource_->changeResWarning) {
        const QString question = FormatPlaceholders(
            Translate(QString::fromUtf8(resourceChangeWarningQuestion)),
            {resChangeOrigRes->changeResWarning, newResource_->changeResWarning});
        if (DialogService().MessageDlg(question, TMsgDlgType::mtConfirmation,
                                       TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                                       TMsgDlgBtn::mbYes) != TModalResult::mrYes) {
            Undo();
            return false;
        }
    }
    // The planner chose the resource: the simulation keeps it when the settings say so.
    if (chart_.chartStyle().moves().simNoResChangeAfterMove)
        ag_.allowChangeResource = TviewerChangeResource::vcrNever;
    return true;
}

void TviewerBarDrag::Undo() {
    // Without an allowed first move there is no snapshot and nothing to put back.
    if (!before_)
        return;
    chart_.PlanRestored(before_->Restore(chart_.chartStyle().dataMoveSettings()));
    resChangeOrigRes = newResource_ = nullptr;
}

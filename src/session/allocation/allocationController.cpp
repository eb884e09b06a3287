/*
 * Moves operations into and out of the resources' allocation lists, and divides, unites and
 * spreads them over several resources. Mouse actions and batch commands end in AddOperations and
 * RemoveOperations, which keep isInMBL in step with the lists. They mostly pass recalc as false,
 * change everything first, and then recompute the lanes once before the host redraws. In
 * vmmAddtoEnd, prioLine_ and activeRes_ remember the line being spread and its targets, so that
 * each click on a resource title can take the line back and spread it again.
 */
#include "session/allocation/allocationController.h"

#include "data/data.h"
#include "foundation/exceptions.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

void MarkChanged(TviewerDataAG& operation) {
    operation.agfChangeMBL = true;
    if (operation.upperAG())
        operation.upperAG()->agfChangeMBL = true;
}

// The divided operation a part belongs to, else the operation itself.
TviewerDataAG& LineHeadOf(TviewerDataAG& operation) {
    return operation.upperAG() ? *operation.upperAG() : operation;
}

// The lanes of every allocation list the operations are on (or were on).
void RecalcListsOf(const QList<TviewerDataAG*>& operations) {
    // The set makes each list count once, however many of the operations share a resource.
    QSet<TviewerDataRessource*> resources;
    for (const TviewerDataAG* operation : operations)
        for (TviewerDataRessource* resource : operation->RessourceMaschine())
            resources.insert(resource);
    for (TviewerDataRessource* resource : resources)
        resource->CalcAllocParallels();
}

TDateTime LineStart(TviewerDataAG& lineHead) {
    // A divided line starts with its earliest operation; the head's own start is included in the
    // comparison.
    TDateTime start = lineHead.StartIst;
    for (const TviewerDataAG* operation : TviewerAllocationController::LineOperations(lineHead))
        start = std::min(start, operation->StartIst);
    return start;
}

} // namespace

// --- the lists ---

void TviewerAllocationController::AddAGToAllocation(TviewerDataAG& operation, bool recalc) {
    AddOperations({&operation}, recalc);
}

void TviewerAllocationController::RemoveAGFromAllocation(TviewerDataAG& operation, bool recalc) {
    RemoveOperations({&operation}, recalc);
}

void TviewerAllocationController::AddOperations(const QList<TviewerDataAG*>& operations,
                                                bool recalc) {
    // In vmmAddtoEnd each list's latest end, followed as operations are laid after it.
    QHash<TviewerDataRessource*, TDateTime> listEnds;
    QList<TviewerDataAG*> joining;
    for (TviewerDataAG* operation : operations) {
        // An operation already in the lists is neither laid again nor joined twice. As the flag is
        // set inside this loop, a duplicate in the input is skipped as well.
        if (operation->isInMBL)
            continue;
        if (mode_ == TviewerMBLmode::vmmAddtoEnd && operation->RessourceMaschine().size() == 1) {
            TviewerDataRessource* resource = operation->MainResource();
            auto end = listEnds.find(resource);
            // The lists are joined only after the loop, so they do not yet show the operations
            // laid here; the map carries the end forward instead. If a list ends at 10:00,
            // operations of two and three hours start at 10:00 and 12:00, and the map then holds
            // 15:00.
            if (end == listEnds.end())
                end = listEnds.insert(resource, resource->AllocatedAGs().isEmpty()
                                                    ? host_.SimulationStart()
                                                    : resource->GetLatestAGend(true));
            // The start must be set before PreparePositionList, whose result is the end of the
            // operation laid from there. The maximum keeps the list's end from moving backwards.
            operation->StartIst = *end;
            *end = std::max(*end, operation->PreparePositionList(
                                      0, TviewerLayoutOptions::FromSettings(settings_)));
        }
        operation->isInMBL = true;
        MarkChanged(*operation);
        joining.append(operation);
    }
    TviewerDataAG::JoinAllocationLists(joining);
    if (recalc)
        RecalcListsOf(joining);
}

void TviewerAllocationController::RemoveOperations(const QList<TviewerDataAG*>& operations,
                                                   bool recalc) {
    // Unlike adding, this does not test isInMBL, so an operation that was in no list is marked as
    // changed too.
    for (TviewerDataAG* operation : operations) {
        operation->isInMBL = false;
        MarkChanged(*operation);
    }
    // Only the operations' own resources can list them, so the other lists are not searched.
    TviewerDataAG::LeaveAllocationLists(operations);
    if (recalc)
        RecalcListsOf(operations);
}

QList<TviewerDataAG*> TviewerAllocationController::LineOperations(TviewerDataAG& lineHead) {
    if (lineHead.SubAGlist() && !lineHead.SubAGlist()->IsEmpty())
        return QList<TviewerDataAG*>(lineHead.SubAGlist()->begin(), lineHead.SubAGlist()->end());
    return {&lineHead};
}

bool TviewerAllocationController::LineInUse(TviewerDataAG& lineHead) {
    const QList<TviewerDataAG*> operations = LineOperations(lineHead);
    return std::any_of(operations.cbegin(), operations.cend(),
                       [](const TviewerDataAG* operation) { return operation->isInMBL; });
}

// --- tool modes ---

void TviewerAllocationController::ToggleMode(TviewerMBLmode mode) {
    // The old mode is kept because the next line overwrites it. Pressing the button of vmmWPdivide
    // twice gives vmmWPdivide and then vmmNone; only a step out of vmmAddtoEnd clears the targets
    // and redraws.
    const TviewerMBLmode previous = mode_;
    mode_ = mode_ == mode ? TviewerMBLmode::vmmNone : mode;
    if (previous == TviewerMBLmode::vmmAddtoEnd && mode_ != TviewerMBLmode::vmmAddtoEnd) {
        activeRes_.clear();
        host_.RedrawAllocation();
    }
}

// --- dividing and distributing ---

void TviewerAllocationController::DivideOrUniteAllocAG(TviewerDataAG& operation, int parts,
                                                       double percentFirstPart) {
    // The head is fetched first, since uniting acts on it and the refresh must not depend on an
    // operation that may be one of the united parts.
    TviewerDataAG& head = LineHeadOf(operation);
    // The order of the tests matters: 0 parts unite whatever the percentage, and a percentage
    // other than 0 overrides the number of parts. So (2, 30) divides at 30 percent, while (3, 0)
    // makes three equal parts.
    if (parts <= 0)
        head.Unite(false, nullptr, nullptr, settings_);
    else if (percentFirstPart != 0)
        operation.DivideTwoParts(percentFirstPart, false, settings_);
    else
        operation.Divide(parts, false, 0, settings_);
    host_.RefreshAfterSplitUnite(head);
}

void TviewerAllocationController::SetSameEnds(TviewerDataAG& operation) {
    if (!operation.upperAG())
        return;
    TviewerDataAG& head = *operation.upperAG();
    head.SetSameEndAndDistributeAmount(settings_);
    host_.RefreshAfterSplitUnite(head);
}

void TviewerAllocationController::MoveAGPartToResource(TviewerDataAG& operation,
                                                       TviewerDataRessource& target) {
    // The resource must change before the operation is added, because adding joins the lists of
    // its current resources and, in vmmAddtoEnd, lays it after the end of that list. The caller
    // has to take the line out of the lists beforehand, or the add would skip it.
    TviewerDataRessource* current = operation.MainResource();
    if (current != &target)
        operation.ChangeResource(current, &target, {.settings = settings_});
    AddAGToAllocation(operation, false);
}

void TviewerAllocationController::DistributeAGToActiveResources(TviewerDataAG& lineHead) {
    // Each distribution starts afresh: the line leaves the lists and its parts are united, so the
    // current targets alone decide the result. Leaving comes first, while the parts still exist to
    // be taken out.
    RemoveOperations(LineOperations(lineHead), false);
    if (lineHead.SubAGlist() && !lineHead.SubAGlist()->IsEmpty())
        lineHead.Unite(false, nullptr, nullptr, settings_);

    // With a line on A, a click on the title of B makes the targets A and B and divides the line
    // in two. A click on A then leaves only B, and the whole line moves there. A further click on
    // B empties the targets, and the line's own resource, now B, becomes the target again.
    if (activeRes_.isEmpty()) {
        if (lineHead.RessourceMaschine().size() == 1)
            activeRes_.append(lineHead.MainResource());
        AddAGToAllocation(lineHead, false);
    } else if (activeRes_.size() == 1) {
        MoveAGPartToResource(lineHead, *activeRes_.first());
    } else {
        DivideOntoTargets(lineHead);
    }
    RecalcAllocationLines();
    host_.RefreshAfterSplitUnite(lineHead);
    // Remembered so that the next click on a resource title knows which line to spread again.
    prioLine_ = &lineHead;
}

void TviewerAllocationController::DivideOntoTargets(TviewerDataAG& operation) {
    // If the division does not take place, nothing is added and the targets stay as they were.
    if (!operation.Divide(int(activeRes_.size()), false, 0, settings_))
        return;
    const QList<TviewerDataAG*> parts = LineOperations(operation);
    // Part i goes to target i, so Divide must yield no more parts than there are targets. A part
    // with several resources is not moved but joins the lists of its own.
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i]->RessourceMaschine().size() == 1)
            MoveAGPartToResource(*parts[i], *activeRes_[i]);
        else
            AddAGToAllocation(*parts[i], false);
    }
    // Each part now starts where its target's list ends; the quantity is shared out so that
    // they end together (a part that would start too late to be needed is freed).
    operation.SetSameEndAndDistributeAmount(settings_);
    // Sharing out the quantity may have freed parts, so the list fetched above must not be used
    // any more. The targets are rebuilt from the parts that remain, which keeps the next title
    // click in line with what the chart shows.
    activeRes_.clear();
    for (const TviewerDataAG* part : LineOperations(operation))
        if (part->RessourceMaschine().size() == 1 && !activeRes_.contains(part->MainResource()))
            activeRes_.append(part->MainResource());
}

// --- mouse actions ---

void TviewerAllocationController::PrioLineDoubleClick(TviewerDataAG& lineHead) {
    if (LineInUse(lineHead)) {
        RemoveOperations(LineOperations(lineHead), false);
        // Without a remembered line, clicks on resource titles have no effect until another line
        // is distributed.
        prioLine_ = nullptr;
        activeRes_.clear();
        RecalcAllocationLines();
    } else if (mode_ == TviewerMBLmode::vmmAddtoEnd) {
        // Old targets belong to another line; starting with none makes this line's own resource
        // the first target. The distribution refreshes the host itself, hence the early return.
        activeRes_.clear();
        DistributeAGToActiveResources(lineHead);
        return;
    } else {
        AddOperations(LineOperations(lineHead), false);
        RecalcAllocationLines();
    }
    host_.RedrawAllocation();
}

void TviewerAllocationController::AllocBarDoubleClick(TviewerDataAG& operation) {
    RemoveOperations(LineOperations(LineHeadOf(operation)), false);
    RecalcAllocationLines();
    host_.RedrawAllocation();
}

bool TviewerAllocationController::AllocBarMouseDown(TviewerDataAG& operation, TDateTime clickTime) {
    if (divideByClick) {
        // The request holds for one click: it is dropped even if that click divides nothing, and
        // it goes before the tool mode.
        divideByClick = false;
        const double percent = operation.PercentByTime(clickTime);
        // A share of 0 must not be passed on, because DivideOrUniteAllocAG takes 0 as the wish for
        // equal parts and would halve the operation.
        if (percent > 0)
            DivideOrUniteAllocAG(operation, 2, percent);
        return true;
    }
    switch (mode_) {
    case TviewerMBLmode::vmmNone:
        return false;
    case TviewerMBLmode::vmmWPdivide:
        DivideOrUniteAllocAG(operation, 2, 0);
        break;
    case TviewerMBLmode::vmmWPthirds:
        DivideOrUniteAllocAG(operation, 3, 0);
        break;
    case TviewerMBLmode::vmmWPunite:
        // On an undivided operation the click does nothing, yet it still counts as handled and is
        // kept from the chart.
        if (operation.upperAG())
            DivideOrUniteAllocAG(operation, 0, 0);
        break;
    case TviewerMBLmode::vmmWPsameEnds:
        SetSameEnds(operation);
        break;
    case TviewerMBLmode::vmmAddtoEnd: {
        TviewerDataAG& head = LineHeadOf(operation);
        // The line's present resources become its targets, each once, since their number decides
        // the number of parts. Parts on A and B are thus united, divided in two again and laid at
        // the ends of both lists.
        activeRes_.clear();
        for (TviewerDataAG* part : LineOperations(head))
            for (TviewerDataRessource* resource : part->RessourceMaschine())
                if (!activeRes_.contains(resource))
                    activeRes_.append(resource);
        DistributeAGToActiveResources(head);
        break;
    }
    }
    return true;
}

void TviewerAllocationController::AllocTitleMouseDown(TviewerDataRessource& resource) {
    if (mode_ != TviewerMBLmode::vmmAddtoEnd || !prioLine_)
        return;
    // removeOne returns false when the resource was no target, and only then is it added, so one
    // click switches it on and the next off.
    if (!activeRes_.removeOne(&resource))
        activeRes_.append(&resource);
    DistributeAGToActiveResources(*prioLine_);
}

void TviewerAllocationController::MoveBarToResource(TviewerDataAG& operation,
                                                    TviewerDataRessource& from,
                                                    TviewerDataRessource& to) {
    if (&from == &to)
        return;
    // Leaving has to come before the change of resource: LeaveAllocationLists searches only the
    // operation's own resources and would no longer find it in the list of from.
    RemoveAGFromAllocation(operation, false);
    operation.ChangeResource(&from, &to, {.settings = settings_});
    AddAGToAllocation(operation, false);
    // Both lanes are recomputed by hand, as from is no longer among the operation's resources
    // after the move.
    from.CalcAllocParallels();
    to.CalcAllocParallels();
    host_.RedrawAllocation();
}

// --- several lines at once ---

template <class Accept>
QList<TviewerDataAG*> TviewerAllocationController::LinesOperations(Accept accept) const {
    QList<TviewerDataAG*> operations;
    // The predicate judges a line as a whole: an accepted line gives all its parts, a refused one
    // none.
    for (TviewerDataAG* lineHead : host_.PrioLines())
        if (accept(*lineHead))
            operations.append(LineOperations(*lineHead));
    return operations;
}

void TviewerAllocationController::RecalcAllocationLines() {
    for (TviewerDataRessource* resource : host_.AllocationResources())
        resource->CalcAllocParallels();
}

void TviewerAllocationController::AddAllLines() {
    AddOperations(LinesOperations([](TviewerDataAG&) { return true; }), false);
    RecalcAllocationLines();
    host_.RedrawAllocation();
}

void TviewerAllocationController::AddLinesForDays(const QString& daysText, TDateTime now) {
    bool ok = false;
    // Blanks around the number are allowed, so " 5 " gives 5, while an empty text or "2.5" throws
    // before any list is touched.
    const int days = daysText.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(
            Translate(QStringLiteral("Sie müssen eine ganzzahlige Anzahl von Tagen angeben.")));
    // 0 days sets no limit: every line is taken.
    AddOperations(LinesOperations([days, now](TviewerDataAG& lineHead) {
                      // With 2 days on Monday at 08:00, lines starting before Wednesday 08:00 are
                      // taken; one starting exactly then is not.
                      return days == 0 || LineStart(lineHead) < now + days;
                  }),
                  false);
    RecalcAllocationLines();
    host_.RedrawAllocation();
}

void TviewerAllocationController::ClearAllocation(bool allocAddStarted) {
    // One allocated part is enough for its whole line to be removed.
    RemoveOperations(LinesOperations(&LineInUse), false);
    for (TviewerDataRessource* resource : host_.AllocationResources()) {
        // Started operations return only after the removal, which would otherwise take them out
        // again, and before the lanes are computed, so that these include them.
        if (allocAddStarted)
            resource->AddStartedToMBL();
        resource->CalcAllocParallels();
    }
    if (allocAddStarted)
        host_.RebuildTab();
    else
        host_.RedrawAllocation();
}

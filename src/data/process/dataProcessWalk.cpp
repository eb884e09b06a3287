/*
 * Walks the requirement links depth first on an explicit stack, where each frame remembers its
 * process and the next link to take. Run draws one link at a time from the top frame, asks the
 * callback about the process behind it and pushes a frame when that process is entered for the
 * first time. The marks outlast the frames: true while a process is on the stack, false once it is
 * finished. They belong to the walk object and are cleared at the start, so a callback must not
 * call Run on the same object.
 */
#include "data/process/dataProcessWalk.h"

#include "data/base/dataGeneric.h"
#include "data/process/dataProcess.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QVarLengthArray>

// --- Marks --------------------------------------------------------------------------------

void TviewerWalkMarks::Clear() {
    fewCount_ = 0;
    many_.clear();
}

bool* TviewerWalkMarks::Find(const TviewerDataProzess* process) {
    // Once the hash holds anything it holds every mark, and the array is no longer consulted.
    if (!many_.isEmpty()) {
        const auto found = many_.find(process);
        return found == many_.end() ? nullptr : &*found;
    }
    for (int index = 0; index < fewCount_; ++index)
        if (few_[index].process == process)
            return &few_[index].onPath;
    return nullptr;
}

void TviewerWalkMarks::Insert(const TviewerDataProzess* process, bool onPath) {
    if (many_.isEmpty() && fewCount_ < InPlace) {
        few_[fewCount_++] = Mark{process, onPath};
        return;
    }
    // With InPlace at 16, the seventeenth process brings the first sixteen along; left behind,
    // they would look unvisited to Find.
    if (many_.isEmpty()) {
        many_.reserve(2 * InPlace);
        for (int index = 0; index < fewCount_; ++index)
            many_.insert(few_[index].process, few_[index].onPath);
    }
    many_.insert(process, onPath);
}

// --- Walk ---------------------------------------------------------------------------------

bool TviewerProcessWalk::Run(const TviewerDataProzess* start, const TReach& reach,
                             const TLeave& leave) {
    onPath_.Clear();
    const TviewerDataProzess* cutAt = nullptr;
    bool stopped = false;
    // Most walks go a few links deep: their frames stay in place, without an allocation.
    QVarLengthArray<Frame, 16> stack{Enter(start)};
    onPath_.Insert(start, true);
    while (!stack.empty() && !stopped) {
        TviewerDataProzess* next = NextNeighbour(stack.back());
        if (!next) {
            const TviewerDataProzess* done = stack.back().process;
            stack.pop_back();
            if (leave)
                leave(done);
            *onPath_.Find(done) = false;
            continue;
        }
        // Asked before the marks are consulted: where A leads to B and C and both lead to D, D is
        // asked about twice but entered once, its mark being false the second time.
        const TviewerWalkStep step = reach(next);
        if (step == TviewerWalkStep::Stop) {
            stopped = true;
        } else if (step == TviewerWalkStep::Descend) {
            const bool* seen = onPath_.Find(next);
            if (!seen) {
                onPath_.Insert(next, true);
                stack.push_back(Enter(next));
            } else if (*seen && direction_ != TviewerWalkDirection::Connected && !cutAt) {
                cutAt = next;
            }
        }
    }
    if (cutAt)
        WarnCycle(*cutAt);
    return stopped;
}

TviewerProcessWalk::Frame TviewerProcessWalk::Enter(const TviewerDataProzess* process) const {
    Frame frame;
    frame.process = process;
    frame.downward = direction_ == TviewerWalkDirection::Down;
    return frame;
}

TviewerDataProzess* TviewerProcessWalk::NextNeighbour(Frame& frame) const {
    if (!frame.downward) {
        if (TviewerDataProzess* owner = NextOwner(frame))
            return owner;
        if (direction_ == TviewerWalkDirection::Up)
            return nullptr;
        // Both directions count with position: without the reset, three owners passed would skip
        // the first three suppliers.
        frame.downward = true;
        frame.position = 0;
    }
    return NextSupplier(frame);
}

TviewerDataProzess* TviewerProcessWalk::NextSupplier(Frame& frame) {
    const TviewerDataBedarfList& requirements = frame.process->BedarfList;
    // Moves past requirements with no supplier left, including those that never had one.
    while (frame.requirement < requirements.Count()) {
        const auto suppliers = requirements[frame.requirement]->BedarfsdeckerList();
        if (frame.position < suppliers.size())
            return suppliers[frame.position++];
        ++frame.requirement;
        frame.position = 0;
    }
    return nullptr;
}

TviewerDataProzess* TviewerProcessWalk::NextOwner(Frame& frame) const {
    const auto covered = frame.process->DecktBedarfList();
    while (frame.position < covered.size()) {
        // The position advances before the checks, so a skipped owner is not looked at again.
        TviewerDataProzess* owner = covered[frame.position++]->owner;
        if (!owner)
            continue;
        if (direction_ == TviewerWalkDirection::Connected && owner->IsOperation())
            continue;
        return owner;
    }
    return nullptr;
}

void TviewerProcessWalk::WarnCycle(const TviewerDataProzess& cutAt) {
    viewerLog().AddMessageWarnOf(
        TranslateLater("Die Bedarfsverknüpfungen bilden einen Zyklus über den Prozess %s; der "
                       "Durchlauf wurde dort abgebrochen."),
        {cutAt.originalID}, TviewerLogComponent::vlcSim);
}

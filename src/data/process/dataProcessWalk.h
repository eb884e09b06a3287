#pragma once
// Walks over the requirement network. Every walk of the process family runs through
// TviewerProcessWalk: it visits each process at most once, so that a process reached along
// several paths (a diamond) costs one visit and the walk stays linear in the links it passes,
// and it ends where the data hold a cycle, with one warning. The walk keeps its own stack, so
// that long supply chains do not run out of call stack.

#include <QHash>
#include <array>
#include <functional>

class TviewerDataProzess;

// The links a walk follows from a process: down to its suppliers (GetSubProcess order), up to
// the owners of the requirements it covers (DecktBedarfList order), or both, first up to the
// owners that are not operations (an operation's order stands for it through the mirror
// requirement) and then down to every supplier.
enum class TviewerWalkDirection { Down, Up, Connected };

// What a walk does at a process it reaches: goes on beyond it, passes it by (it may be
// reached again from elsewhere and be asked again), or ends the whole walk.
enum class TviewerWalkStep { Descend, Pass, Stop };

// Goes on beyond the process when goOn, else passes it by.
inline TviewerWalkStep DescendWhen(bool goOn) {
    return goOn ? TviewerWalkStep::Descend : TviewerWalkStep::Pass;
}

// The processes a walk has gone on from, each with whether the walk is still beyond it. Most
// walks enter a handful of processes: those are kept in place and searched in turn, without an
// allocation; a walk that enters more moves them into a hash and stays O(1) per look-up.
class TviewerWalkMarks {
public:
    void Clear();
    // The process's mark; nullptr when the walk has not gone on from it. Valid until the next
    // Insert.
    bool* Find(const TviewerDataProzess* process);
    // Marks a process the walk has not gone on from before.
    void Insert(const TviewerDataProzess* process, bool onPath);

private:
    struct Mark {
        const TviewerDataProzess* process = nullptr;
        bool onPath = false;
    };
    static constexpr int InPlace = 16;
    std::array<Mark, InPlace> few_{};
    int fewCount_ = 0;
    QHash<const TviewerDataProzess*, bool> many_; // all marks once more than InPlace
};

class TviewerProcessWalk {
public:
    // Asked for every process reached over a link, once per link, in the order of the
    // recursive walk (depth first, preorder).
    using TReach = std::function<TviewerWalkStep(TviewerDataProzess* process)>;
    // Told when the walk has finished everything beyond a process it went on from (postorder),
    // the start included.
    using TLeave = std::function<void(const TviewerDataProzess* process)>;

    explicit TviewerProcessWalk(TviewerWalkDirection direction) : direction_(direction) {}

    // Walks from `start`, which is not offered to `reach`. A process the walk has gone on from
    // before is not gone on from again. Going on from a process the walk is still beyond (a
    // cycle; not in a Connected walk, where the way back up is an ordinary link) is cut there,
    // with one warning for the walk. Whether `reach` ended the walk (Stop). O(links passed).
    bool Run(const TviewerDataProzess* start, const TReach& reach, const TLeave& leave = {});

    // Warns that the links form a cycle through cutAt, where a pass was cut.
    static void WarnCycle(const TviewerDataProzess& cutAt);

private:
    struct Frame {
        const TviewerDataProzess* process = nullptr;
        bool downward = false;  // Connected walks go up first, then down
        int requirement = 0;    // BedarfList position (down)
        qsizetype position = 0; // supplier within the requirement (down), DecktBedarfList (up)
    };

    Frame Enter(const TviewerDataProzess* process) const;
    // The next process over a link of the frame's process, nullptr when there is none left.
    TviewerDataProzess* NextNeighbour(Frame& frame) const;
    static TviewerDataProzess* NextSupplier(Frame& frame);
    TviewerDataProzess* NextOwner(Frame& frame) const;

    TviewerWalkDirection direction_;
    TviewerWalkMarks onPath_; // false once everything beyond is done
};

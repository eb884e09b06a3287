#pragma once
// Guards for the recursive passes of processes over the requirement network: a move, which
// pushes the linked processes in turn, and the backward and forward scheduling steps. Each of
// these passes runs through the virtual slots of the processes, so that every override takes
// part; the guard keeps such a pass finite where the data hold a cycle.

#include "foundation/dateTime.h"

#include <QHash>
#include <QVarLengthArray>
#include <array>
#include <cstddef>
#include <optional>
#include <variant>

class TviewerDataProzess;

// Whether a move pushes a linked process by diff days: in a move en bloc (inBlock) once per
// move en bloc, otherwise when diff shifts it at all. A process that would only be asked to
// stay is not entered, so that closing a gap does not bounce back into the move under way.
bool WorthMovingNeighbour(const TviewerDataProzess& neighbour, TDateTime diff, bool inBlock);

enum class TviewerNetworkPass { Move, BackwardSchedule, ForwardSchedule };

// The state of the pass of a kind running on this thread. The outermost holder opens the pass
// and owns its state; holders made while it lives join that state. The pass ends with the
// holder that opened it.
template <class State> class TviewerNestedPass {
public:
    explicit TviewerNestedPass(TviewerNetworkPass kind) : slot_(Current(kind)) {
        if (!slot_) {
            owned_.emplace();
            slot_ = &*owned_;
        }
        state_ = slot_;
    }
    ~TviewerNestedPass() {
        if (owned_)
            slot_ = nullptr;
    }
    TviewerNestedPass(const TviewerNestedPass&) = delete;
    TviewerNestedPass& operator=(const TviewerNestedPass&) = delete;

    // This holder opened the pass.
    bool Opened() const { return owned_.has_value(); }
    State& state() const { return *state_; }

private:
    static State*& Current(TviewerNetworkPass kind) {
        thread_local std::array<State*, 3> current{};
        return current[static_cast<std::size_t>(kind)];
    }

    State*& slot_;
    // In the holder itself: a pass is opened once per outermost step, often, and the steps
    // nest only as deep as the passes recurse.
    std::optional<State> owned_;
    State* state_ = nullptr;
};

// Processes with a value each, in the order they were added. A step of a pass holds a handful:
// those are searched in place, without an allocation; a table that grows past InPlace indexes
// its entries in a hash and stays O(1) per look-up.
template <class Value, class Process = TviewerDataProzess> class TviewerProcessTable {
public:
    struct Entry {
        Process* process = nullptr;
        Value value{};
    };

    // The process's value; nullptr when the table does not hold it.
    Value* Find(const TviewerDataProzess* process) {
        const qsizetype index = IndexOf(process);
        return index < entries_.size() ? &entries_[index].value : nullptr;
    }
    const Value* Find(const TviewerDataProzess* process) const {
        const qsizetype index = IndexOf(process);
        return index < entries_.size() ? &entries_[index].value : nullptr;
    }
    // Adds a process the table does not hold.
    Value& Add(Process* process, Value value) {
        entries_.append(Entry{process, value});
        if (!indexOf_.isEmpty()) {
            indexOf_.insert(process, entries_.size() - 1);
        } else if (entries_.size() > InPlace) {
            indexOf_.reserve(2 * entries_.size());
            for (qsizetype index = 0; index < entries_.size(); ++index)
                indexOf_.insert(entries_[index].process, index);
        }
        return entries_.back().value;
    }

    // Removes the entry added last.
    void RemoveLast() {
        if (!indexOf_.isEmpty())
            indexOf_.remove(entries_.back().process);
        entries_.removeLast();
    }

    qsizetype Size() const { return entries_.size(); }
    Entry& At(qsizetype index) { return entries_[index]; }

private:
    static constexpr qsizetype InPlace = 16;

    // The entry's position; Size() when the table does not hold the process.
    qsizetype IndexOf(const TviewerDataProzess* process) const {
        if (!indexOf_.isEmpty())
            return indexOf_.value(process, entries_.size());
        for (qsizetype index = 0; index < entries_.size(); ++index)
            if (entries_[index].process == process)
                return index;
        return entries_.size();
    }

    QVarLengthArray<Entry, InPlace> entries_;
    QHash<const TviewerDataProzess*, qsizetype> indexOf_; // all entries once more than InPlace
};

// The processes whose step runs in a pass, innermost last. Steps end in the reverse order
// they began, so the innermost leaves first.
class TviewerRunningSteps {
public:
    bool Contains(const TviewerDataProzess* process) const { return steps_.Find(process) != nullptr; }
    void Push(const TviewerDataProzess* process) { steps_.Add(process, {}); }
    // The innermost step, that of process, ended.
    void Pop([[maybe_unused]] const TviewerDataProzess* process) {
        Q_ASSERT(steps_.Size() > 0 && steps_.At(steps_.Size() - 1).process == process);
        steps_.RemoveLast();
    }

private:
    TviewerProcessTable<std::monostate, const TviewerDataProzess> steps_;
};

// What a pass of process steps keeps: the steps running, and whether it warned of a cycle.
struct TviewerPassStepState {
    TviewerRunningSteps running;
    bool warned = false;
};

// One process's step within a pass of its kind on this thread. The outermost step opens the
// pass, the steps of the recursive calls join it. A process reached again while its own step
// is still running (the links form a cycle) is not entered: the pass is cut there, with one
// warning per pass. A process whose step has finished may be entered again: a later push may
// have to move it further.
class TviewerPassStep {
public:
    TviewerPassStep(TviewerNetworkPass kind, const TviewerDataProzess* process);
    ~TviewerPassStep();
    TviewerPassStep(const TviewerPassStep&) = delete;
    TviewerPassStep& operator=(const TviewerPassStep&) = delete;

    // The process was entered; false on a cut cycle, where the caller does nothing.
    bool Entered() const { return entered_; }

private:
    TviewerNestedPass<TviewerPassStepState> pass_;
    const TviewerDataProzess* process_;
    bool entered_ = false;
};

// The opening of every move of a process: its step in the move pass and, once entered, the
// note that lets the plan reset the moved processes afterwards.
class TviewerMoveStep : public TviewerPassStep {
public:
    explicit TviewerMoveStep(TviewerDataProzess& process);
};

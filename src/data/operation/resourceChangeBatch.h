#pragma once
// Moving many operations between resources as one step. On its own, an operation that changes
// its resource takes itself out of the old resource's operation list and updates the lanes of
// both resources, each in time proportional to the resource's operations: for a list of
// operations that is quadratic. Handed a batch (TviewerChangeResourceArgs::batch), the
// operation still changes its own resources, times and bars at once, but leaves the resources'
// operation, fixed and allocation lists, their lanes and dates to the batch, which brings every
// resource it was told of up to date once when it ends: lists first, then lanes, then dates.
// That is linear in the operations moved plus the operations of the resources touched, plus a
// sort where a single change would have sorted.
//
// The plan is then exactly as after the changes one by one. The leaving operations go from
// each list in one pass that keeps the others' order and the joining ones are appended in the
// order they came; where a single change sorts the list by start (laying the lanes of a
// resource with an allowed overlap, or of a further resource of an operation whose span moved),
// the list is sorted as it stood at the last such change and the operations that joined later
// follow unsorted. The lanes, which do not depend on the list's order once that order is kept,
// are laid once; a resource that all its operations left keeps the dates it had with the last
// of them.
//
// Each operation leaves and joins a resource at most once per batch, joining only after
// leaving. A resource that sequences its setups on every change (SequencesSetupsOnChange) is
// not for a batch: each of its sequences depends on the ends the one before left.

#include "foundation/dateTime.h"

#include <QHash>
#include <QList>
#include <QSet>

class TviewerDataAG;
class TviewerDataRessource;

class TviewerResourceChangeBatch {
public:
    TviewerResourceChangeBatch() = default;
    // Brings the resources up to date.
    ~TviewerResourceChangeBatch();
    TviewerResourceChangeBatch(const TviewerResourceChangeBatch&) = delete;
    TviewerResourceChangeBatch& operator=(const TviewerResourceChangeBatch&) = delete;

    // What one change of an operation asks of a resource, in the order of the changes. O(1)
    // each.

    // The operation leaves the resource's operation list, as it lies before the move; spans:
    // it takes a span in the lanes.
    void Leave(TviewerDataRessource& resource, const TviewerDataAG& operation, bool spans);
    // The operation joins the resource's operation list, as it lies after the move.
    void Join(TviewerDataRessource& resource, TviewerDataAG& operation, bool spans);
    // The operation no longer uses the resource: it leaves its fixed and allocation lists.
    void LeaveUnused(TviewerDataRessource& resource, const TviewerDataAG& operation);
    // The span of an operation that stays on the resource moved: its lanes (and, with
    // allocation, the lanes of its allocation list) are laid anew over its sorted list.
    void SpanMovedOn(TviewerDataRessource& resource, bool allocation);

private:
    struct TResourceChange {
        QSet<const TviewerDataAG*> leaving;
        QList<TviewerDataAG*> joining;
        QSet<const TviewerDataAG*> unused;
        qsizetype listedBefore = 0; // operations in the list before the batch
        // Operations that had joined when a single change last sorted the list; -1: never.
        qsizetype joinedWhenSorted = -1;
        bool leftOrJoined = false;
        bool lanesChanged = false;
        bool allocationLanes = false;
        // The operation that left last, as it lay then.
        TDateTime lastLeftStart = 0;
        TDateTime lastLeftEnd = 0;
    };

    TResourceChange& ChangeOf(TviewerDataRessource& resource);
    // A span left or joined the resource's lanes.
    static void SpanChanged(const TviewerDataRessource& resource, TResourceChange& change);
    static void UpdateLists(TviewerDataRessource& resource, TResourceChange& change);
    static void UpdateLanes(TviewerDataRessource& resource, const TResourceChange& change);
    static void UpdateDates(TviewerDataRessource& resource, const TResourceChange& change);

    QList<TviewerDataRessource*> touched_; // in the order first told of
    QHash<TviewerDataRessource*, TResourceChange> changes_;
};

// The calendar of a resource read piece by piece, forward or backward: the reader behind the
// resource's status queries and the layout of operations.
#pragma once

#include "data/calendar/dataCalendar.h"
#include "foundation/dateTime.h"

#include <memory>
#include <optional>

class TviewerData;
class TviewerDataRessource;

// One piece of calendar from an instant to its next boundary in the reading direction.
struct TCalendarPiece {
    TDateTime boundary = 0;
    bool active = false;
    bool pause = false; // a pause interval of the shift plan
    double efficiency = 100;
    bool efficiencySet = false; // exceptions and factory entries may leave it to the piece before
    // Every later instant in the reading direction before this bound (exclusive to the
    // millisecond) reads the same piece: the boundary, unless the status rule let a factory
    // entry begin inside the piece, where a read after its start meets that entry.
    TDateTime standsUntil = 0;
};

// The calendar of a resource seen in one direction, layer by layer: its own exception, else
// the factory calendar, else the governing shift plan (the standard plan without resource).
// Forward a piece holds from t up to before its boundary, backward after it. Every piece ends
// where one of the resource's exceptions begins, a plan's piece also where a factory entry
// begins. The entry lists are searched with galloping cursors, so that a walk in either
// direction costs O(log n) once and amortised O(1) per step; the cursors are the reader's own
// unless a caller lends cursors that outlive it. A reader is made for one query or one walk:
// it keeps what it found in the entry lists and the plan tables while it lives and does not
// see them change.
class TCalendarReader {
public:
    // The calendar of the resource in the data set `data`, whose factory calendar applies
    // (none without data set). Without resource there are no exceptions, and the plan is the
    // data set's standard plan (the settings' without data set).
    TCalendarReader(TviewerData* data, TviewerDataRessource* resource, bool useDauertaktung,
                    bool forward);
    // A reader that keeps its cursors in the caller's (the resource's buffers), so that a series
    // of queries and walks in any order stays correct and one near the last is cheap. Without
    // ownExceptions it reads the resource's plans and the factory calendar alone.
    TCalendarReader(TviewerDataRessource& resource, bool useDauertaktung, bool forward,
                    int& exceptionCursor, int& factoryCursor, bool ownExceptions = true);
    TCalendarReader(const TCalendarReader&) = delete;
    TCalendarReader& operator=(const TCalendarReader&) = delete;

    TCalendarPiece PieceAt(TDateTime t);
    // The status rule of a forward reader: like PieceAt, but a factory holiday does not cut a
    // running shift, while extra work of the factory calendar still ends a time off, so that a
    // caller that jumps to the end of the state does not pass over it.
    TCalendarPiece StatusAt(TDateTime t);

    // The efficiency in force at the instant for a piece that brings none of its own, at the
    // start of a walk: the factory entry's that holds the instant when it gives one, else the
    // shift plan's (both read in the reader's direction).
    double EfficiencyBeneath(TDateTime t);

private:
    // An entry list around an instant: the entry that holds it, and where the next entry in
    // the reading direction begins (backward: where the previous one ends); none: the far end.
    struct TLayer {
        const TviewerDataZuAbschlag* holder = nullptr;
        TDateTime nextBoundary = 0;
        // The same answer stands for every instant from the one asked on in the reading
        // direction up to this bound, exclusive to the millisecond.
        TDateTime standsUntil = 0;
    };
    // The layer of one list last found, at `at`.
    struct TLayerMemo {
        TDateTime at = 0;
        TLayer layer;
        bool found = false;
    };

    TCalendarPiece Piece(TDateTime t, bool keepShiftsAtFactoryEntries);
    // The layer from the memo when its answer stands at t, else searched and remembered.
    const TLayer& RememberedLayerAt(TviewerDataZuAbschlagList* list, TDateTime t, int& cursor,
                                    TLayerMemo& memo) const;
    TLayer LayerAt(TviewerDataZuAbschlagList* list, TDateTime t, int& cursor) const;
    const TviewerDataZuAbschlag* NextWorkingFactoryEntry(TDateTime till) const;
    // The state of the governing plan in the reading direction; the last one is kept for the
    // same instant, which a walk reads again where a run or a phase begins.
    const TviewerPeriodeState& PlanStateAt(TDateTime t);
    // Asks the plans for the state at t and keeps it as the last one.
    void SearchPlanState(TDateTime t);
    double PlanEfficiency(const TviewerPeriodeState& state) const;
    TCalendarPiece EntryPiece(const TviewerDataZuAbschlag& entry, TDateTime boundary) const;
    TDateTime EntryBound(const TviewerDataZuAbschlag& entry) const;
    TDateTime Nearer(TDateTime a, TDateTime b) const;
    TDateTime FarEnd() const;

    TviewerDataRessource* resource_;
    const bool useDauertaktung_;
    const bool forward_;
    TviewerDataZuAbschlagList* exceptions_;
    TviewerDataZuAbschlagList* factory_;
    TviewerDataPeriode* standardPlan_ = nullptr;
    // Plans for a reader with no resource: the settings' standard plan.
    std::unique_ptr<TviewerDataPeriodeList> ownPlans_;
    int ownExceptionCursor_ = -1;
    int ownFactoryCursor_ = -1;
    int* exceptionCursor_ = &ownExceptionCursor_;
    int* factoryCursor_ = &ownFactoryCursor_;
    // A walk reads piece after piece within the same entries: most pieces take both layers
    // from here.
    mutable TLayerMemo exceptionMemo_;
    mutable TLayerMemo factoryMemo_;
    std::optional<TDateTime> planStateAt_;
    TviewerPeriodeState planState_;
    // The table of the resource's plan last searched: the reads of a walk move on over it.
    TPlanTableView planTable_;
};

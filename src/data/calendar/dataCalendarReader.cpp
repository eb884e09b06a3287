#include "data/calendar/dataCalendarReader.h"

#include "data/data.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"

#include <algorithm>

namespace {

TviewerDataZuAbschlagList* ExceptionsOf(TviewerDataRessource* resource, bool useDauertaktung) {
    if (!resource)
        return nullptr;
    return useDauertaktung ? &resource->dauertaktungZuAbschlaege : &resource->ZuAbSchlaege;
}

} // namespace

TCalendarReader::TCalendarReader(TviewerData* data, TviewerDataRessource* resource,
                                 bool useDauertaktung, bool forward)
    : resource_(resource), useDauertaktung_(useDauertaktung), forward_(forward),
      exceptions_(ExceptionsOf(resource, useDauertaktung)),
      factory_(data ? data->Betriebskalender.get() : nullptr) {
    if (resource_)
        return;
    if (data && data->Perioden) {
        standardPlan_ = data->Perioden->standardPeriode.get();
    } else {
        ownPlans_ = std::make_unique<TviewerDataPeriodeList>();
        standardPlan_ = ownPlans_->standardPeriode.get();
    }
}

TCalendarReader::TCalendarReader(TviewerDataRessource& resource, bool useDauertaktung, bool forward,
                                 int& exceptionCursor, int& factoryCursor, bool ownExceptions)
    : TCalendarReader(resource.OwnerData(), &resource, useDauertaktung, forward) {
    exceptionCursor_ = &exceptionCursor;
    factoryCursor_ = &factoryCursor;
    if (!ownExceptions)
        exceptions_ = nullptr;
}

TCalendarPiece TCalendarReader::PieceAt(TDateTime t) {
    return Piece(t, false);
}

TCalendarPiece TCalendarReader::StatusAt(TDateTime t) {
    Q_ASSERT(forward_);
    return Piece(t, true);
}

double TCalendarReader::EfficiencyBeneath(TDateTime t) {
    const TLayer& entry = RememberedLayerAt(factory_, t, *factoryCursor_, factoryMemo_);
    if (entry.holder && entry.holder->leistungsgradSet)
        return entry.holder->leistungsgrad;
    return PlanEfficiency(PlanStateAt(t));
}

// Piece and the helpers it calls for every piece of a walk are defined inline, which lets g++
// inline them into the walk; Piece itself always, so that its answer is built in the walk's
// own piece.
[[gnu::always_inline]] inline TCalendarPiece TCalendarReader::Piece(TDateTime t, bool keepShiftsAtFactoryEntries) {
    const TLayer& exception = RememberedLayerAt(exceptions_, t, *exceptionCursor_, exceptionMemo_);
    if (exception.holder)
        return EntryPiece(*exception.holder,
                          Nearer(EntryBound(*exception.holder), exception.nextBoundary));
    const TLayer& entry = RememberedLayerAt(factory_, t, *factoryCursor_, factoryMemo_);
    if (entry.holder)
        return EntryPiece(
            *entry.holder,
            Nearer(Nearer(EntryBound(*entry.holder), entry.nextBoundary), exception.nextBoundary));
    const TviewerPeriodeState& state = PlanStateAt(t);
    TCalendarPiece piece;
    piece.boundary = Nearer(forward_ ? state.till : state.from, exception.nextBoundary);
    if (!keepShiftsAtFactoryEntries)
        piece.boundary = Nearer(piece.boundary, entry.nextBoundary);
    else if (const TviewerDataZuAbschlag* work =
                 state.aktiv ? nullptr : NextWorkingFactoryEntry(piece.boundary))
        piece.boundary = Nearer(piece.boundary, work->from);
    piece.standsUntil = Nearer(piece.boundary, entry.nextBoundary);
    piece.active = state.aktiv;
    piece.pause = state.pause;
    piece.efficiency = PlanEfficiency(state);
    piece.efficiencySet = true;
    return piece;
}

inline const TCalendarReader::TLayer&
TCalendarReader::RememberedLayerAt(TviewerDataZuAbschlagList* list, TDateTime t, int& cursor,
                                   TLayerMemo& memo) const {
    const bool stands =
        memo.found && (forward_ ? t >= memo.at && BeforeMillisecond(t, memo.layer.standsUntil)
                                : t <= memo.at && BeforeMillisecond(memo.layer.standsUntil, t));
    if (!stands)
        memo = {t, LayerAt(list, t, cursor), true};
    return memo.layer;
}

// Moving on in the reading direction, an answer changes only where an entry begins or ends:
// forward where the next entry begins or the holder ends, backward where the last entry
// starting before the instant begins or, holding none, ends. The list's search is flattened
// into it: the first piece of every walk reads both lists.
[[gnu::flatten]] TCalendarReader::TLayer TCalendarReader::LayerAt(TviewerDataZuAbschlagList* list, TDateTime t,
                                                 int& cursor) const {
    TLayer layer;
    layer.nextBoundary = layer.standsUntil = FarEnd();
    if (!list || list->IsEmpty())
        return layer;
    // Leaves the cursor at the first entry starting after t (the list is put in time order
    // first when needed).
    const TviewerDataZuAbschlag* forwardHolder = list->GetElementAt(t, cursor);
    // The cursor and the places before it lie within the list: read unchecked.
    const auto entryAt = [first = list->begin()](int i) { return *(first + i); };
    if (forward_) {
        layer.holder = forwardHolder;
        if (cursor < list->Count())
            layer.nextBoundary = layer.standsUntil = entryAt(cursor)->from;
        if (layer.holder)
            layer.standsUntil = std::min(layer.standsUntil, layer.holder->till);
        return layer;
    }
    int before = cursor; // the first entry starting at or after t
    while (before > 0 && CompareDateTimeMillisecond(entryAt(before - 1)->from, t) >= 0)
        --before;
    if (before == 0)
        return layer;
    const TviewerDataZuAbschlag* last = entryAt(before - 1);
    if (CompareDateTimeMillisecond(last->till, t) >= 0) {
        layer.holder = last;
        layer.standsUntil = last->from;
    } else {
        layer.nextBoundary = last->till;
        layer.standsUntil = std::max(last->from, last->till);
    }
    return layer;
}

// The first factory entry from the cursor on (left by the last PieceAt: the first starting
// after the instant) that makes the resource work and begins before `till`; nullptr when none.
// Reads the entries in between, the holidays within a plan's gap.
const TviewerDataZuAbschlag* TCalendarReader::NextWorkingFactoryEntry(TDateTime till) const {
    if (!factory_)
        return nullptr;
    for (int index = std::max(*factoryCursor_, 0);
         index < factory_->Count() &&
         CompareDateTimeMillisecond(factory_->Item(index)->from, till) < 0;
         ++index)
        if (factory_->Item(index)->aktiv)
            return factory_->Item(index);
    return nullptr;
}

inline const TviewerPeriodeState& TCalendarReader::PlanStateAt(TDateTime t) {
    if (planStateAt_ != t)
        SearchPlanState(t);
    return planState_;
}

// The plan list's read, flattened into the reader: it runs for every piece of a walk.
[[gnu::flatten]] inline void TCalendarReader::SearchPlanState(TDateTime t) {
    if (resource_)
        resource_->Perioden.WalkedStateAt(
            t, forward_,
            forward_ ? resource_->bufferCurrentPeriode : resource_->bufferPreviousPeriode,
            useDauertaktung_, planTable_, planState_);
    else
        planState_ = standardPlan_->StateAt(t, forward_, useDauertaktung_);
    planStateAt_ = t;
}

inline double TCalendarReader::PlanEfficiency(const TviewerPeriodeState& state) const {
    if (state.leistungsgradSet)
        return state.leistungsgrad;
    return resource_ ? resource_->Leistungsgrad : 100;
}

inline TCalendarPiece TCalendarReader::EntryPiece(const TviewerDataZuAbschlag& entry,
                                                  TDateTime boundary) const {
    return {boundary, entry.aktiv, false, entry.leistungsgrad, entry.leistungsgradSet, boundary};
}

inline TDateTime TCalendarReader::EntryBound(const TviewerDataZuAbschlag& entry) const {
    return forward_ ? entry.till : entry.from;
}

// The nearer of two boundaries in the reading direction.
inline TDateTime TCalendarReader::Nearer(TDateTime a, TDateTime b) const {
    return forward_ ? std::min(a, b) : std::max(a, b);
}

inline TDateTime TCalendarReader::FarEnd() const {
    return forward_ ? 1e9 : -1e9;
}

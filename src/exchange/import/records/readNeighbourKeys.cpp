/*
 * Keeps the neighbour keys of operations as stretches of one growing text: Note appends a key and
 * records its start and length, Of turns the stretches back into views.
 */
#include "exchange/import/records/readNeighbourKeys.h"

#include "data/operation/dataOperation.h"

void TviewerReadNeighbourKeys::Note(const TviewerDataAG& operation,
                                    QString TviewerDataAGLinkKeys::*which, QStringView key) {
    TEntry& entry = keys_.At(operation);
    TSpan& span = which == &TviewerDataAGLinkKeys::prevPos ? entry.prevPos : entry.nextPos;
    // The text's size before the append is the key's start. Offsets stay valid when the append
    // moves the buffer.
    span = {text_.size(), key.size()};
    text_.append(key);
}

std::optional<TviewerReadNeighbourKeys::TKeys>
TviewerReadNeighbourKeys::Of(const TviewerDataAG& operation) const {
    const TEntry* entry = keys_.Find(operation);
    if (!entry)
        return std::nullopt;
    const auto view = [this](TSpan span) {
        return QStringView(text_).sliced(span.start, span.length);
    };
    // A side that was never noted has length 0 and gives an empty view.
    return TKeys{view(entry->prevPos), view(entry->nextPos)};
}

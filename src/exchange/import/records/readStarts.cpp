/*
 * Remembers one start per operation: a later Note overwrites it, and Of falls back on the
 * operation's current StartIst.
 */
#include "exchange/import/records/readStarts.h"

#include "data/operation/dataOperation.h"

void TviewerReadStarts::Note(const TviewerDataAG& operation, TDateTime readStart) {
    starts_.At(operation) = readStart;
}

TDateTime TviewerReadStarts::Of(const TviewerDataAG& operation) const {
    const TDateTime* noted = starts_.Find(operation);
    return noted ? *noted : operation.StartIst;
}

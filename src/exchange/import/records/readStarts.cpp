#include "exchange/import/records/readStarts.h"

#include "data/operation/dataOperation.h"

void TviewerReadStarts::Note(const TviewerDataAG& operation, TDateTime readStart) {
    starts_.insert(operation.ID, readStart);
}

TDateTime TviewerReadStarts::Of(const TviewerDataAG& operation) const {
    return starts_.value(operation.ID, operation.StartIst);
}

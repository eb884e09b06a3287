#pragma once
// The links of operations by the keys their records name: after the operations of a query are
// read, an operation's predecessor key (prevPos, column "vorgaengerID") and successor key
// (nextPos, column "nachfolgerID") become links to the operations of the same order with those
// keys.

#include "data/operation/dataOperation.h"

#include <QStringList>

// Only when the head line has the column "vorgaengerID": links every operation to the
// operations its keys name, when they belong to its order, on both sides, and marks the order
// complexAGsquence; a key naming an operation of another order or none links nothing. Both
// keys are cleared, found or not. O(n log n).
void LinkOperationsByPositionKeys(TviewerDataAGList& operations, const QStringList& headlines);

#pragma once
// The links of operations by the keys their records name: after the operations of a query are
// read, an operation's predecessor key (prevPos, column "vorgaengerID") and successor key
// (nextPos, column "nachfolgerID") become links to the operations of the same order with those
// keys.

#include "data/operation/dataOperation.h"

#include <QStringList>

class TviewerReadNeighbourKeys;

// Whether a query of that head line links its operations by their keys: it has the column
// "vorgaengerID".
bool LinksByPositionKeys(const QStringList& headlines);

// Only when LinksByPositionKeys(headlines): links every operation to the operations its keys
// name, when they belong to its order, on both sides, and marks the order complexAGsquence; a
// key naming an operation of another order or none links nothing. An operation's keys are those
// its record noted in `noted`, else those it holds; the keys it holds are cleared, found or
// not. O(n log n).
void LinkOperationsByPositionKeys(TviewerDataAGList& operations, const QStringList& headlines,
                                  const TviewerReadNeighbourKeys& noted);

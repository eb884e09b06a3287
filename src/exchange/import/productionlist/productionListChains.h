#pragma once
// The chains of a production list. Each row is linked to the row its successor key names; a
// chain runs from a row that no row names to a row without successor. Every position between
// two operations of a chain belongs to the later one, which the earlier runs before.

#include "exchange/import/productionlist/productionListRows.h"

struct TConfigValues;

// Puts the rows in key order and links each to the row its successor key names (none for an
// empty key or one that names no row). A row that several rows name follows the first of them
// in key order; the others end their chains, with a warning naming the row. So each row has
// at most one row before it and one after it, and every chain either ends or closes a circle.
void ChainProductionListRows(TviewerProductionListRows& rows);

// Walks every chain back from its end and assigns the rows to its operations: positions after
// the last operation belong to none; a material or an unknown key becomes a requirement of the
// operation after it (the row's entity from then on), a resource one of its resources, a setup
// sub-operation one of its setup sub-operations, and an operation becomes its predecessor. A
// circle of successor keys is cut in front of its first row in key order, with a warning
// naming that row. Each row is visited once.
void AssignProductionListRows(TviewerProductionListRows& rows, const TConfigValues& settings);

#pragma once
// The orders' operations as production lists (AFLDATEN) with their material allocation
// (EDPLANKARTE), the form the reader takes in place of the operation records.
//
// Each order's operations stand in one chain of rows, each row naming the next one; in front of
// each operation stand the rows it needs: a material row for each sub-order, purchase or stock
// transfer that supplies it, and a resource row for each of its tools. The material allocation
// names the process that supplies each material row.

#include "planModel.h"
#include "recordWriter.h"

void WriteProductionLists(TGenExchangeFolder& files, const TGenPlan& plan);

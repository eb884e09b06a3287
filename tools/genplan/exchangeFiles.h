#pragma once
// Writes a generated plan as the ERP writes the exchange files of one data time stamp: master
// data (customers, items, operation master, machines with their groups, tools), the weekly
// shift plans with their assignment to resources, the factory calendar, production orders and
// their operations with a supplementary file, sub-order, customer-order and purchase links,
// customer orders, purchases with stock transfers, purchase proposals, tool allocations and the
// INIT file of an "AP" interface.

#include "planModel.h"
#include "recordWriter.h"

#include <QString>
#include <vector>

// The folder is created when missing; files of the same names are replaced. Returns the files
// in the order written. Raises EFileError when a file cannot be written.
std::vector<TGenWrittenFile> WriteExchangeFiles(const TGenPlan& plan, const QString& folder);

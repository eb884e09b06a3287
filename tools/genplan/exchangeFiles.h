#pragma once
// Writes a generated plan as the ERP writes the exchange files of one data time stamp: master
// data (customers, items, operation master, departments, machines with their groups, tools and
// tool groups, volumes), the weekly shift plans with their assignment to resources, the
// factory calendar and capacity amendments, alternatives, packages, order states, production
// lists, quotations, production orders (and the current ones) and their operations with a
// supplementary file (or their production lists with the material allocation), sub-order,
// customer-order, purchase and relocation links, customer and
// simulation orders, purchases, tool allocations and the INIT file of an "AP" interface. A kind
// without records gets no file.

#include "planModel.h"
#include "recordWriter.h"

#include <QString>
#include <vector>

// How the purchases reach the reader: as purchases with proposals, stock transfers among them;
// or as the purchase orders of the ERP with the transfers as relocations, the form the reader
// takes when there are neither purchases nor proposals.
enum class TGenPurchaseForm { Purchases, PurchaseOrders };

// How the operations reach the reader: as operation records with their supplementary file and
// the tools' allocation; or as the orders' production lists, each order's operations in one
// chain of rows with the materials and tools that each operation needs before it, and the
// material allocation that names the process supplying each material.
enum class TGenOperationForm { OperationRecords, ProductionList };

// The forms in which the files give the plan; the reader takes either of each.
struct TGenFileForms {
    TGenPurchaseForm purchases = TGenPurchaseForm::Purchases;
    TGenOperationForm operations = TGenOperationForm::OperationRecords;
};

// The folder is created when missing; files of the same names are replaced. Returns the files
// in the order written. Raises EFileError when a file cannot be written.
std::vector<TGenWrittenFile> WriteExchangeFiles(const TGenPlan& plan, const QString& folder,
                                                TGenFileForms forms = {});

#pragma once
// The form combinations of NAV (when the order statement names one per order): a hood part and a
// core part mounted together, "hood/core". Four statements, run after the reservation links:
//   FormCombinationResource           which resources carry which form part; at its end every
//                                     order's combination becomes the setup value of its
//                                     operations, which may run on the form parts' resources
//   FormCombinationAlternative        alternative combinations per item, with locks
//   FormCombinationMachinePermission  which machines may take which form resources
//   FormCombinationAlternativeMachine alternative machines per item; at its end every resource
//                                     optimises its setups by groups with the matrix
// Keys carry no company suffix, as the data set's form-combination look-ups expect; the import
// reads form combinations only in a plan of one company.

#include "erp/nav/import/navRowHandler.h"
#include "erp/nav/navContext.h"

#include <memory>

std::unique_ptr<TNavRowHandler> NavFormCombinationResourceRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavFormCombinationAlternativeRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavFormCombinationPermissionRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavFormCombinationAltMachineRows(TNavReadContext& context);

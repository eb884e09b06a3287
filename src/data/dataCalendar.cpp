/*
 * Sets up an empty shift-plan list.
 */
#include "data/dataCalendar.h"

// Both plans start at LengthDays 0, unusable for queries.
TviewerDataPeriodeList::TviewerDataPeriodeList(TviewerData* ownerData)
    : Base(ownerData), standardPeriode(std::make_unique<TviewerDataPeriode>()),
      TLPeriode(std::make_unique<TviewerDataPeriode>()) {}

/*
 * Binds a new bar to its line; the operation pointer stays null until someone sets origAG.
 */
#include "views/chartAG.h"

#include "foundation/config.h"

TviewerChartAG::TviewerChartAG(TviewerChartLine* ownerLine)
    : owner(ownerLine), Height(Config->AGHeight) {}

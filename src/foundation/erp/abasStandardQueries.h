#pragma once
// The built-in EDP query definitions: the abas standard and the additions of the vorlix
// interface's shift-plan queries. Used by TviewerConfigEDP only.

#include "foundation/erp/configAbas.h"

#include <vector>

struct TEDPStandardLine {
    TviewerEDPLineType type;
    const char* content; // UTF-8
    bool wantOutput;
};

struct TEDPStandardQuery {
    TviewerImportQuery kind;
    const char* database;
    const char* group;
    const char* key;
    const char* condition;
    bool queryTable;
    bool diffImport;
    std::vector<TEDPStandardLine> lines;
};

// The abas standard; every query of it is enabled.
const std::vector<TEDPStandardQuery>& AbasStandardQueries();

// The queries the vorlix standard adds to the abas standard; enabled as well.
const std::vector<TEDPStandardQuery>& VorlixStandardAdditions();

// The vorlix standard reads the capacity amendments without a shift plan only: the shift-plan
// assignments come through viqShiftResourceAssignment.
inline constexpr char vorlixCapacityAmendmentCondition[] = "ysplan^id=(0,0,0)";

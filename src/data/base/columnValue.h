#pragma once
// The typed value of a property column that shows a plain text, an instant or a flag: what the
// view filter tests, unformatted.

#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"

#include <QString>
#include <variant>

struct TColumnTime {
    TDateTime value = 0;
    friend bool operator==(const TColumnTime&, const TColumnTime&) VIEWER_DEFAULTED_COMPARISON;
};
using TColumnValue = std::variant<QString, TColumnTime, bool>;

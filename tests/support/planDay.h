#pragma once
// The day that small plans are laid on, and an hour in days, TDateTime's unit.

#include "foundation/dateTime.h"

inline constexpr TDateTime Day0 = 45000;
inline constexpr double Hour = 1.0 / 24;

#include "data/dataColumnFormat.h"

#include <algorithm>

QString FixedText(double value, int decimals, const TFormatSettings& numberFormat) {
    // QString::number is locale-free: "." and no grouping.
    return QString::number(value, 'f', std::clamp(decimals, 0, 18))
        .replace(u'.', numberFormat.DecimalSeparator);
}

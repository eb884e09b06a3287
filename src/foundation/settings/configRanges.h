#pragma once
// The valid range of every numeric setting, in the unit the settings file writes. A value
// outside it would crash, hang or mislead the program (a negative warning-list size, a zero
// height something is divided by, a calendar without shifts); the reader replaces it by the
// setting's default and says so.

#include <QStringView>
#include <span>

struct TConfigRange {
    QStringView key;
    double minimum;
    double maximum;

    bool Contains(double value) const { return value >= minimum && value <= maximum; }
};

// Every range, one per numeric key of the settings file.
std::span<const TConfigRange> ConfigRanges();
// The range of the key, or nullptr for a key that is not numeric. O(1).
const TConfigRange* FindConfigRange(QStringView key);

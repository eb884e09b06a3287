#pragma once
// A font as the settings and print profiles store it: a QFont has no colour, this one has.

#include "foundation/colors.h"
#include "foundation/defaultedComparison.h"

#include <QString>

struct TFontSpec {
    QString name = QStringLiteral("Tahoma");
    int size = 8; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    TColor color = clWindowText;

    friend bool operator==(const TFontSpec&, const TFontSpec&) VIEWER_DEFAULTED_COMPARISON;
};

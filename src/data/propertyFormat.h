#pragma once
// How the property texts of operations, orders and resources are written: the number format
// of their reader (a file, the screen, a print) and what the settings say about decimals, the
// standard duration unit, an operation's priority and the rules a waiting time is counted by.
// Whoever asks for texts builds it once from the settings it follows and hands it to every
// text it asks for: an export from the export's settings, a chart or list from the session's.

#include "data/operation/dataOperation.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/text/formatSettings.h"

struct TConfigValues;
struct TviewerDrawingSettings;
struct TviewerSimulationSettings;

struct TviewerPropertyFormat {
    // Decimals and the duration unit as shown (drawing), priorities and waiting times as the
    // simulation counts them.
    static TviewerPropertyFormat FromSettings(const TviewerDrawingSettings& drawing,
                                              const TviewerSimulationSettings& simulation,
                                              const TFormatSettings& numberFormat);
    static TviewerPropertyFormat FromSettings(const TConfigValues& settings,
                                              const TFormatSettings& numberFormat);
    // What the planner reads on screen: the display number format (DisplayFormatSettings).
    static TviewerPropertyFormat ForScreen(const TviewerDrawingSettings& drawing,
                                           const TviewerSimulationSettings& simulation);
    static TviewerPropertyFormat ForScreen(const TConfigValues& settings);

    // A default format writes "." decimals with the decimals and the unit of a new settings
    // object, and counts waiting times without dropping any working ends.
    TFormatSettings numberFormat;
    int decimalPlacesGeneric = 2;  // quantities and plain numbers
    int decimalPlacesDuration = 2; // durations and workloads
    // The unit of durations that no column gives a mode for, such as a resource's setup times.
    TviewerExportDurationMode standardDurationUnit = TviewerExportDurationMode::vedmMinute;
    // An operation's priority is written with the data set's decimals of manual priorities.
    bool manualPrioAsDecimalPlaces = false;
    // The rules a net waiting time is counted by on the main resource.
    TviewerLayoutOptions layout;
};

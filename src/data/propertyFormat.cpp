/*
 * Builds the format of property texts from settings and a number format. Each overload ends in the
 * FromSettings with three parameters, where the settings fields are copied; ForScreen differs just
 * in the number format, which it takes from DisplayFormatSettings().
 */
#include "data/propertyFormat.h"

#include "foundation/settings/config.h"

TviewerPropertyFormat
TviewerPropertyFormat::FromSettings(const TviewerDrawingSettings& drawing,
                                    const TviewerSimulationSettings& simulation,
                                    const TFormatSettings& numberFormat) {
    return {.numberFormat = numberFormat,
            .decimalPlacesGeneric = drawing.DecimalPlacesGeneric,
            .decimalPlacesDuration = drawing.DecimalPlacesDuration,
            .standardDurationUnit = drawing.StandardDurationUnit,
            .manualPrioAsDecimalPlaces = simulation.simPrioManualPrioAsDecimalPlaces,
            .layout = TviewerLayoutOptions::FromSettings(simulation)};
}

TviewerPropertyFormat TviewerPropertyFormat::FromSettings(const TConfigValues& settings,
                                                          const TFormatSettings& numberFormat) {
    // The same object serves as drawing and as simulation settings, so that decimals, unit and
    // priorities follow one source.
    return FromSettings(settings, settings, numberFormat);
}

TviewerPropertyFormat
TviewerPropertyFormat::ForScreen(const TviewerDrawingSettings& drawing,
                                 const TviewerSimulationSettings& simulation) {
    return FromSettings(drawing, simulation, DisplayFormatSettings());
}

TviewerPropertyFormat TviewerPropertyFormat::ForScreen(const TConfigValues& settings) {
    return ForScreen(settings, settings);
}

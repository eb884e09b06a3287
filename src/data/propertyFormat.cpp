#include "data/propertyFormat.h"

#include "foundation/settings/config.h"

TviewerPropertyFormat TviewerPropertyFormat::FromSettings(const TConfigValues& settings,
                                                          const TFormatSettings& numberFormat) {
    return {.numberFormat = numberFormat,
            .decimalPlacesGeneric = settings.DecimalPlacesGeneric,
            .decimalPlacesDuration = settings.DecimalPlacesDuration,
            .standardDurationUnit = settings.StandardDurationUnit,
            .manualPrioAsDecimalPlaces = settings.simPrioManualPrioAsDecimalPlaces,
            .layout = TviewerLayoutOptions::FromSettings(settings)};
}

TviewerPropertyFormat TviewerPropertyFormat::ForScreen(const TConfigValues& settings) {
    return FromSettings(settings, DisplayFormatSettings());
}

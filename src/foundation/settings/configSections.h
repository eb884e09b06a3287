#pragma once
// The settings in sections, one struct per section. Each section declares its fields from its
// table in sections/<section>.def; TConfigValues (config.h) holds all of them, and a part that
// reads one section takes that section only. A table line gives a field, its default, its key
// in the settings file and the place of that key in the written file; the reader and writer
// convert the keys from the same tables (configFields.cpp), so that no field is read under one
// key and written under another. Each includer of a table defines the four macros:
//
//   VIEWER_CONFIG_FIELD(Type, name, default, Conv, group, position)
//       a field stored under its own name as key;
//   VIEWER_CONFIG_FIELD_KEY(Type, name, default, Conv, "key", group, position)
//       a field stored under another key;
//   VIEWER_CONFIG_MEMBER(Type, name, default)
//       a field that the single-valued keys do not hold: run-time state, values computed
//       after loading, or a list written as repeated lines (see the list keys of
//       configFields.cpp);
//   VIEWER_CONFIG_KEY(target, Conv, "key", group, position)
//       a key whose target is declared elsewhere: a log setting of TConfig's base class, a
//       field of an owned object, or the private NAV variant.
//
// Conv names the text conversion of the key (configFields.cpp). group and position place the
// key in the written file: 26 groups, each numbered from 1.

#include "foundation/clock.h"
#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/properties/alignment.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/configTypes.h"
#include "foundation/text/translate.h"

#include <QString>

// The 27 text properties that the quick filter searches in a new settings object.
TviewerPropertySet DefaultQuickFilterFields();
// The two sub-bar colours of a new settings object: orange and grey.
TColorList DefaultAGSubbarColors();

#define VIEWER_CONFIG_FIELD(Type, name, defaultValue, Conv, group, position)                       \
    Type name = defaultValue;
#define VIEWER_CONFIG_FIELD_KEY(Type, name, defaultValue, Conv, key, group, position)              \
    Type name = defaultValue;
#define VIEWER_CONFIG_MEMBER(Type, name, defaultValue) Type name = defaultValue;
#define VIEWER_CONFIG_KEY(target, Conv, key, group, position)

// What the charts, the views, the information area and the prints draw with.
struct TviewerDrawingSettings {
#include "foundation/settings/sections/drawing.def"
};

// What moving, splitting and allocating a bar may do.
struct TviewerMoveSettings {
#include "foundation/settings/sections/moves.def"
};

// The files, the standard shift model and the options of the imports.
struct TviewerImportSettings {
#include "foundation/settings/sections/import.def"
};

// The files and the options of the exports.
struct TviewerExportSettings {
#include "foundation/settings/sections/export.def"
};

// The ERP connections: abas, NAV, IVS, operating and machine data.
struct TviewerErpSettings {
#include "foundation/settings/sections/erp.def"
};

// The options of the simulation and scheduling runs.
struct TviewerSimulationSettings {
#include "foundation/settings/sections/simulation.def"
};

// The program and its window: log, filters, modules, updates, live viewer and run-time state.
struct TviewerWindowSettings {
#include "foundation/settings/sections/window.def"
};

#undef VIEWER_CONFIG_FIELD
#undef VIEWER_CONFIG_FIELD_KEY
#undef VIEWER_CONFIG_MEMBER
#undef VIEWER_CONFIG_KEY

// The values of all sections, without the owned objects of TConfig: a plain value that copies.
// A run or a pass takes one copy when it starts and reads only that, so that a setting changed
// while it works (its progress lets window messages run) cannot change its result half-way.
struct TConfigValues : TviewerDrawingSettings,
                       TviewerMoveSettings,
                       TviewerImportSettings,
                       TviewerExportSettings,
                       TviewerErpSettings,
                       TviewerSimulationSettings,
                       TviewerWindowSettings {
    // Defined in config.cpp: inline, the hundreds of fields would be constructed, copied and
    // destroyed by code of their own in every file that makes or copies a settings value.
    TConfigValues();
    TConfigValues(const TConfigValues&);
    TConfigValues(TConfigValues&&) noexcept;
    TConfigValues& operator=(const TConfigValues&);
    TConfigValues& operator=(TConfigValues&&) noexcept;
    ~TConfigValues();
};

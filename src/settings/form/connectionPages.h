#pragma once
// The page "Anbindungen": the ERP connection (abas, NAV, IVS), the operating-data and
// machine-data sources and the automatic updates.

#include "settings/form/settingsBinding.h"

#include <span>

std::span<const TviewerSettingsPage> ConnectionPages();

// The converters peculiar to these pages.
// The ERP choice: "andere" and "abas", and NAV and IVS only where `configAllERP` offers them.
extern const TviewerSettingConverter erpTypeConverter;
// The machine-data source: "keins" and "IVS", and NAV only where `configAllERP` offers it.
extern const TviewerSettingConverter mdeTypeConverter;
// A port typed as text; a text that is no whole number stores the EDP server's port.
inline constexpr int defaultErpPort = 6550;
extern const TviewerSettingConverter portConverter;
// A repeated query: the box "repeat" (checked for an interval of a second or more; unchecked
// stores 0, checked the least interval unless one is set) and the interval's spin box, which
// shows the least interval while it is off and writes only while it is on.
extern const TviewerSettingConverter intervalOnConverter;
extern const TviewerSettingConverter intervalSecondsConverter;
// The entries of the external-program menu, each as its text form.
extern const TviewerSettingConverter externalProgramListConverter;
// The further NAV companies of a multi-company plan, each as its text form; "OK" refuses a
// company whose text would not read back the same (a value holding ";" or blanks at its ends).
extern const TviewerSettingConverter navCompanyListConverter;

/*
 * Moves values between a settings object and the controls that edit it, as pairs of a fill and a
 * copy-back function. Converters for plain keys turn the setting into the settings file's text
 * with KeyText and read it back with ReadKeyText, so both share the file's parsing. Those for
 * weekdays, times of day, hours and catalogues reach a settings member directly and ignore the
 * key. The three calendar clipping converters share calendarOffset, calendarPart and
 * calendarFullDay, so a change to the full-day box has to be copied back before the pickers. The
 * two Apply functions adjust settings that depend on several rows and belong after copying.
 */
#include "settings/form/settingsConverters.h"

#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/exceptions.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/config.h"
#include "foundation/settings/configFields.h"
#include "foundation/settings/configRanges.h"
#include "foundation/text/translate.h"

#include <QTime>
#include <cmath>

namespace {

// Looks the key up for the text converters. A key missing from the registry raises
// EInvalidOperation here, so a misspelt row fails at its first use instead of silently editing
// nothing.
const TConfigKey& RegisteredKey(QStringView key) {
    if (const TConfigKey* found = FindConfigKey(key))
        return *found;
    throw EInvalidOperation(QStringLiteral("Unknown settings key %1").arg(key));
}

QString KeyText(const TConfig& config, QStringView key) {
    return RegisteredKey(key).write(config);
}

void ReadKeyText(TConfig& config, QStringView key, const QString& text) {
    RegisteredKey(key).read(config, text);
}

void ReadTypedText(TConfig& config, QStringView key, const QVariant& value) {
    ReadKeyText(config, key, value.toString());
}

constexpr QLatin1StringView defaultLanguage{"default"};

// Bit d - 1 of the mask is day d.
int WeekdayMask(const TWeekend& days) {
    // Saturday and Sunday give 32 + 64 = 96. Day 0 is not looked at, since days count from 1.
    int mask = 0;
    for (int day = 1; day <= 7; ++day)
        if (days.test(std::size_t(day)))
            mask |= 1 << (day - 1);
    return mask;
}

// Inverse of WeekdayMask: 96 sets days 6 and 7. Bits above the seventh are ignored, and a mask of
// 0 gives no days at all.
TWeekend WeekdaysOfMask(int mask) {
    TWeekend days;
    for (int day = 1; day <= 7; ++day)
        if (mask & (1 << (day - 1)))
            days.set(std::size_t(day));
    return days;
}

// days, time, field: a member of the section that holds the setting.
template <auto days> TviewerSettingConverter WeekdayConverter() {
    return {
        .fill = [](const TConfig& config,
                   QStringView) { return QVariant(WeekdayMask(config.*days)); },
        .copyBack = [](TConfig& config, QStringView,
                       const QVariant& value) { config.*days = WeekdaysOfMask(value.toInt()); }};
}

// Keeps one unreadable calendar level from stopping the copy-back of the others: the conversion
// error ends here and becomes 0.
double LevelOrZero(const QString& text) {
    try {
        return TextToFloat(text);
    } catch (const EConvertError&) {
        return 0;
    }
}

double DayFraction(double value) {
    // floor keeps the result in the range from 0 up to 1 for negative values too: -0.25 becomes
    // 0.75, where truncation would leave it negative.
    return value - std::floor(value);
}

QTime TimeOfDay(double days) {
    // A fraction just under 1 can round up to the full number of milliseconds in a day, which is
    // no valid QTime; the remainder below turns it into 00:00.
    const auto msecs = std::llround(DayFraction(days) * MSecsPerDay);
    return QTime::fromMSecsSinceStartOfDay(int(msecs % qint64(MSecsPerDay)));
}

double DaysOfTime(const QVariant& value) {
    return value.toTime().msecsSinceStartOfDay() / MSecsPerDay;
}

// 00:00 can mean no time or a full day, and the picker shows both alike. With midnightIsWholeDay
// it is stored as 1.0, otherwise as 0; 06:00 is 0.25 either way.
template <auto time, bool midnightIsWholeDay>
TviewerSettingConverter TimeOfDayConverter() {
    return {.fill = [](const TConfig& config,
                       QStringView) { return QVariant(TimeOfDay(config.*time)); },
            .copyBack =
                [](TConfig& config, QStringView, const QVariant& value) {
                    const double days = DaysOfTime(value);
                    config.*time = days == 0 && midnightIsWholeDay ? 1.0 : days;
                }};
}

// The part of the day from `start` to `end`; not after the start: across midnight.
double ClippedPart(double start, double end) {
    const double part = end - start;
    // From 0.75 (18:00) to 0.25 (06:00) the difference is -0.5, so the part becomes 0.5. Equal
    // times give 0 and become 1, a whole day.
    return part <= 0 ? part + 1 : part;
}

// The index trueEntry stands for "1" and the other of the two for "0". When copying back, an index
// that is not trueEntry, including -1 for no selection, stores "0".
template <int trueEntry> TviewerSettingConverter EntryTrueConverter() {
    return {.fill =
                [](const TConfig& config, QStringView key) {
                    return QVariant(KeyText(config, key) == u"1" ? trueEntry : 1 - trueEntry);
                },
            .copyBack =
                [](TConfig& config, QStringView key, const QVariant& value) {
                    ReadKeyText(config, key,
                                value.toInt() == trueEntry ? QStringLiteral("1")
                                                           : QStringLiteral("0"));
                }};
}

// Casts between the item index and the enum value, so the entries must follow the ordinals from 0
// without gaps. The loop stops before `last`, and the entry appended after it lands on exactly
// that index.
template <class E, auto field, E last> TviewerSettingConverter CatalogueConverter() {
    return {.fill = [](const TConfig& config, QStringView) { return QVariant(int(config.*field)); },
            .copyBack = [](TConfig& config, QStringView,
                           const QVariant& value) { config.*field = E(value.toInt()); },
            .items =
                [](const TConfig&) {
                    QStringList captions;
                    for (int ordinal = 0; ordinal < int(last); ++ordinal)
                        captions.append(PropertyCaption(EnumName(E(ordinal)), false));
                    // The catalogue's last value, which has no caption of its own, stands for a
                    // user-defined property.
                    captions.append(Translate(QStringLiteral("Zusatzeigenschaft")));
                    return captions;
                }};
}

// Rounding repairs the error of the stored fraction: 10 hours are kept as 10 / 24 days and come
// back as 10. A stored 0.3 days is 7.2 hours and shows as 7.
template <auto days> TviewerSettingConverter HoursConverter() {
    return {.fill = [](const TConfig& config,
                       QStringView) { return QVariant(int(std::lround(config.*days * 24))); },
            .copyBack = [](TConfig& config, QStringView,
                           const QVariant& value) { config.*days = value.toInt() / 24.0; }};
}

} // namespace

QString SettingKeyText(const TConfig& config, QStringView key) {
    return KeyText(config, key);
}

void ReadSettingKeyText(TConfig& config, QStringView key, const QString& text) {
    ReadKeyText(config, key, text);
}

// Text other than "1" fills the box as unchecked.
const TviewerSettingConverter boolKeyConverter{
    .fill = [](const TConfig& config,
               QStringView key) { return QVariant(KeyText(config, key) == u"1"); },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            ReadKeyText(config, key, value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        }};

// Text that is no integer fills the control with 0, as QString::toInt returns that on failure.
const TviewerSettingConverter integerKeyConverter{
    .fill = [](const TConfig& config,
               QStringView key) { return QVariant(KeyText(config, key).toInt()); },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            ReadKeyText(config, key, QString::number(value.toInt()));
        }};

const TviewerSettingConverter textKeyConverter{
    .fill = [](const TConfig& config, QStringView key) { return QVariant(KeyText(config, key)); },
    .copyBack = ReadTypedText};

// The shown path may be spelt differently from the stored one. Changes are judged against the
// shown form, so an untouched row keeps its stored spelling.
const TviewerSettingConverter pathKeyConverter{
    .fill = [](const TConfig& config,
               QStringView key) { return QVariant(LocalPath(KeyText(config, key))); },
    .copyBack = ReadTypedText};

const TviewerSettingConverter languageConverter{
    .fill =
        [](const TConfig& config, QStringView) {
            if (config.LanguageCode == defaultLanguage)
                return QVariant(0);
            // The added 1 makes room for the system entry: language 0 is item 1. An index of -1
            // for a code that is not found ends up at item 0.
            return QVariant(config.Languages.GetIndexByCode(config.LanguageCode) + 1);
        },
    .copyBack =
        [](TConfig& config, QStringView, const QVariant& value) {
            const int index = value.toInt();
            // Item 0 and -1 for no selection both store the default code, which also keeps a
            // negative index away from Items.
            config.LanguageCode =
                index <= 0 ? QString(defaultLanguage) : config.Languages.Items(index - 1).code;
        },
    .items =
        [](const TConfig& config) {
            QStringList items{Translate(QStringLiteral("<Systemeinstellung>"))};
            for (const TLanguageConfig& entry : config.Languages)
                items.append(entry.name);
            return items;
        }};

const TviewerSettingConverter calendarLevelsConverter{
    .fill =
        [](const TConfig& config, QStringView) {
            QStringList texts;
            for (double level : config.calendarLevels)
                texts.append(FloatToGeneralText(level));
            return QVariant(texts);
        },
    .copyBack =
        [](TConfig& config, QStringView, const QVariant& value) {
            const QStringList texts = value.toStringList();
            // Runs over the settings' levels, not the texts: surplus texts are dropped and missing
            // ones store 0. With five texts for seven levels, the last two become 0.
            for (std::size_t i = 0; i < config.calendarLevels.size(); ++i)
                config.calendarLevels[i] =
                    i < std::size_t(texts.size()) ? LevelOrZero(texts[qsizetype(i)]) : 0;
        }};

const TviewerSettingConverter weekendConverter = WeekdayConverter<&TConfigValues::Weekend>();
const TviewerSettingConverter standardWorkdaysConverter =
    WeekdayConverter<&TConfigValues::StandardWorkdays>();

// Depends on three settings, so it has to run after all of them are stored. With AGHeight 20 and
// ParallelHeight 10 the least height is 32: a line height of 30 becomes 32, while 40 stays.
void ApplyLineHeightRule(TConfigValues& values) {
    const int least = values.AGHeight + values.ParallelHeight + 2;
    if (values.DefaultLineHeight < least)
        values.DefaultLineHeight = least;
}

// Overwrites whatever names the companions had, so the main names must be stored first. The four
// export objects must exist.
void ApplyCompanionFileNames(TConfig& config) {
    config.exportAGC->filename = config.exportAG->filename;
    config.exportAUC->filename = config.exportAU->filename;
}

const TviewerSettingConverter colorKeyConverter{
    .fill = [](const TConfig& config,
               QStringView key) { return QVariant(StringToColor(KeyText(config, key))); },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            ReadKeyText(config, key, ColorToString(value.toInt()));
        }};

const TviewerSettingConverter firstEntryTrueConverter = EntryTrueConverter<0>();
const TviewerSettingConverter secondEntryTrueConverter = EntryTrueConverter<1>();

const TviewerSettingConverter firstShiftConverter =
    TimeOfDayConverter<&TConfigValues::FirstShift, false>();
const TviewerSettingConverter shiftLengthConverter =
    TimeOfDayConverter<&TConfigValues::ShiftLength, true>();

// Unchecking leaves offset and part as they are. It has to be stored before the pickers, because
// they test calendarFullDay in the settings and would ignore their new times while it is still
// set.
const TviewerSettingConverter calendarFullDayConverter{
    .fill = boolKeyConverter.fill,
    .copyBack = [](TConfig& config, QStringView, const QVariant& value) {
        config.calendarFullDay = value.toBool();
        if (config.calendarFullDay) {
            config.calendarOffset = 0;
            config.calendarPart = 1;
        }
    }};

const TviewerSettingConverter calendarStartConverter{
    .fill = [](const TConfig& config,
               QStringView) { return QVariant(TimeOfDay(config.calendarOffset)); },
    .copyBack =
        [](TConfig& config, QStringView, const QVariant& value) {
            if (config.calendarFullDay)
                return;
            // The old end has to be worked out before the offset is replaced. With offset 0.25 and
            // part 0.5 the end is 0.75; a new start of 0.5 then gives a part of 0.25, and the end
            // stays at 18:00.
            const double end = DayFraction(config.calendarOffset + config.calendarPart);
            config.calendarOffset = DaysOfTime(value);
            config.calendarPart = ClippedPart(config.calendarOffset, end);
        }};

// Stores a length rather than a time. With the start at 08:00, an end of 02:00 is 6 hours earlier
// and becomes a part of 0.75, or 18 hours.
const TviewerSettingConverter calendarEndConverter{
    .fill =
        [](const TConfig& config, QStringView) {
            return QVariant(TimeOfDay(config.calendarOffset + config.calendarPart));
        },
    .copyBack =
        [](TConfig& config, QStringView, const QVariant& value) {
            if (!config.calendarFullDay)
                config.calendarPart =
                    ClippedPart(DayFraction(config.calendarOffset), DaysOfTime(value));
        }};

const TviewerSettingConverter snapInHoursConverter =
    HoursConverter<&TConfigValues::resourceSnapIn>();
const TviewerSettingConverter setupOptRecentHoursConverter =
    HoursConverter<&TConfigValues::simSetupOptRecentDays>();
const TviewerSettingConverter criticalSupplyToleranceHoursConverter =
    HoursConverter<&TConfigValues::simCriticalSupplyToleranceDays>();
const TviewerSettingConverter delayOrdersWithSubordersHoursConverter =
    HoursConverter<&TConfigValues::simDelayDaysOrdersWithSuborders>();

// Passes through the numeric day value in both directions, because the key's text holds a number
// rather than a written date.
const TviewerSettingConverter dateKeyConverter{
    .fill =
        [](const TConfig& config, QStringView key) {
            return QVariant(QDateFromDateTime(TextToFloat(KeyText(config, key))));
        },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            ReadKeyText(config, key, FloatToGeneralText(DateTimeFromQDate(value.toDate())));
        }};

const TviewerSettingConverter simStartTimeConverter =
    TimeOfDayConverter<&TConfigValues::simStartTime, false>();
const TviewerSettingConverter freeDayStartConverter =
    TimeOfDayConverter<&TConfigValues::Std30BKstart, false>();
const TviewerSettingConverter freeDayStopConverter =
    TimeOfDayConverter<&TConfigValues::Std30BKstop, false>();
const TviewerSettingConverter leitDeliveryTimeConverter =
    TimeOfDayConverter<&TConfigValues::LeitDeliveryTime, false>();

// A mode other than vusWorkingDays fills the box as unchecked, so the box cannot tell those modes
// apart.
const TviewerSettingConverter workingDaysShiftConverter{
    .fill =
        [](const TConfig& config, QStringView) {
            return QVariant(config.simCalcEarliestUseShift == TviewerUseShiftMode::vusWorkingDays);
        },
    .copyBack =
        [](TConfig& config, QStringView, const QVariant& value) {
            config.simCalcEarliestUseShift =
                value.toBool() ? TviewerUseShiftMode::vusWorkingDays : TviewerUseShiftMode::vusNone;
        }};

// Checks the range itself, as a plain text row has no bounds that the form could enforce.
const TviewerSettingConverter hoursPerPixelConverter{
    .fill = textKeyConverter.fill,
    .copyBack = [](TConfig& config, QStringView key, const QVariant& value) {
        // Stays 1 if the conversion below throws, since the assignment is then never reached. The
        // fallback passes through the same range check as a typed number.
        double hours = 1;
        try {
            hours = TextToFloat(value.toString());
        } catch (const EConvertError&) {
        }
        const TConfigRange* range = FindConfigRange(key);
        if (range && !range->Contains(hours))
            throw EConvertError(
                Translate(QStringLiteral(
                              "Der Wert %1 liegt außerhalb des erlaubten Bereichs von %2 bis %3."))
                    .arg(FloatToGeneralText(hours), FloatToGeneralText(range->minimum),
                         FloatToGeneralText(range->maximum)));
        // Reached only after the check, so a refused number leaves the setting as it was.
        config.analyseHoursPerPixel = hours;
    }};

const TviewerSettingConverter orderSortConverter =
    CatalogueConverter<TviewerExportPropertyOrder, &TConfigValues::orderSort,
                       TviewerExportPropertyOrder::vepOrderUserDefined>();
const TviewerSettingConverter resourceSortConverter =
    CatalogueConverter<TviewerExportPropertyResource, &TConfigValues::resourceSort,
                       TviewerExportPropertyResource::vepResUserDefined>();

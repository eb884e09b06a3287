/*
 * Converts between settings values and the QVariants that the controls of the settings window
 * show. The bool, integer and text converters reach a value through KeyText and ReadKeyText, which
 * use the read and write functions registered for the key. The language, calendar-level and
 * weekday converters access their fields of the configuration directly and ignore the key they are
 * given. ApplyLineHeightRule stands apart from the converters and adjusts one value to fit two
 * others.
 */
#include "foundation/settings/form/settingsConverters.h"

#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/settings/configFields.h"
#include "foundation/text/translate.h"

namespace {

// A key missing from the registry raises EInvalidOperation, so a mistyped key in a binding table
// shows up on first use instead of being skipped.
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

constexpr QLatin1StringView defaultLanguage{"default"};

// Bit d - 1 of the mask is day d.
int WeekdayMask(const TWeekend& days) {
    // Days 6 and 7 set bits 5 and 6, which gives 32 + 64 = 96.
    int mask = 0;
    for (int day = 1; day <= 7; ++day)
        if (days.test(std::size_t(day)))
            mask |= 1 << (day - 1);
    return mask;
}

// Inverse of WeekdayMask: 96 gives days 6 and 7 again. The result starts empty, so days missing
// from the mask end up cleared, and bits above the seventh are ignored.
TWeekend WeekdaysOfMask(int mask) {
    TWeekend days;
    for (int day = 1; day <= 7; ++day)
        if (mask & (1 << (day - 1)))
            days.set(std::size_t(day));
    return days;
}

// The field is a template argument because the lambdas then need no capture; one body serves both
// weekday settings.
template <TWeekend TConfigValues::*days> TviewerSettingConverter WeekdayConverter() {
    return {
        .fill = [](const TConfig& config,
                   QStringView) { return QVariant(WeekdayMask(config.*days)); },
        .copyBack = [](TConfig& config, QStringView,
                       const QVariant& value) { config.*days = WeekdaysOfMask(value.toInt()); }};
}

// Only a failed conversion becomes 0; other exceptions pass through to the caller.
double LevelOrZero(const QString& text) {
    try {
        return TextToFloat(text);
    } catch (const EConvertError&) {
        return 0;
    }
}

} // namespace

// Any stored text other than "1" shows as unchecked, and copying back then writes "0".
const TviewerSettingConverter boolKeyConverter{
    .fill = [](const TConfig& config,
               QStringView key) { return QVariant(KeyText(config, key) == u"1"); },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            ReadKeyText(config, key, value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        }};

// Text that is not an integer counts as 0 in both directions, since toInt returns 0 when it fails.
const TviewerSettingConverter integerKeyConverter{
    .fill = [](const TConfig& config,
               QStringView key) { return QVariant(KeyText(config, key).toInt()); },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            ReadKeyText(config, key, QString::number(value.toInt()));
        }};

const TviewerSettingConverter textKeyConverter{
    .fill = [](const TConfig& config, QStringView key) { return QVariant(KeyText(config, key)); },
    .copyBack = [](TConfig& config, QStringView key,
                   const QVariant& value) { ReadKeyText(config, key, value.toString()); }};

const TviewerSettingConverter languageConverter{
    .fill =
        [](const TConfig& config, QStringView) {
            if (config.LanguageCode == defaultLanguage)
                return QVariant(0);
            // Shifted by one because entry 0 is the system setting: the language at index 2 is
            // shown as entry 3.
            return QVariant(config.Languages.GetIndexByCode(config.LanguageCode) + 1);
        },
    .copyBack =
        [](TConfig& config, QStringView, const QVariant& value) {
            // A negative index, as a combo box without a selection reports, is stored as the
            // default too, so Items is not called with an index below 0.
            const int index = value.toInt();
            config.LanguageCode =
                index <= 0 ? QString(defaultLanguage) : config.Languages.Items(index - 1).code;
        },
    .items =
        [](const TConfig& config) {
            // The order must match the shift in fill and copyBack: the system setting first, then
            // the languages in list order.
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
            // The loop runs over the levels, not the texts: surplus texts are ignored, and levels
            // without a text become 0. Three texts thus set the first three levels and clear the
            // rest.
            for (std::size_t i = 0; i < config.calendarLevels.size(); ++i)
                config.calendarLevels[i] =
                    i < std::size_t(texts.size()) ? LevelOrZero(texts[qsizetype(i)]) : 0;
        }};

const TviewerSettingConverter weekendConverter = WeekdayConverter<&TConfigValues::Weekend>();
const TviewerSettingConverter standardWorkdaysConverter =
    WeekdayConverter<&TConfigValues::StandardWorkdays>();

// Only ever raises the height. With AGHeight 20 and ParallelHeight 5 the least is 27, so 25
// becomes 27 while 30 stays.
void ApplyLineHeightRule(TConfigValues& values) {
    const int least = values.AGHeight + values.ParallelHeight + 2;
    if (values.DefaultLineHeight < least)
        values.DefaultLineHeight = least;
}

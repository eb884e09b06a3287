/*
 * Moves settings between a TConfig and the controls of the settings window, following tables of
 * pages and rows. Fill() comes first: it stores for each bound row the value its control starts
 * with. Refusals() and CopyBack() then read the controls through Changed(), which lets through
 * only values that differ from the filled one. A changed value is checked by kind and range, then
 * tried by its converter, and reaches the real settings only if no row is refused.
 */
#include "settings/form/settingsBinding.h"

#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/settings/configFields.h"
#include "foundation/settings/configRanges.h"
#include "foundation/text/translate.h"

namespace {

bool HasBounds(TviewerSettingControlKind kind) {
    return kind == TviewerSettingControlKind::vckSpin ||
           kind == TviewerSettingControlKind::vckDecimalText;
}

QString NotADecimal(const QString& text) {
    return Translate(QStringLiteral(
                         "\"%1\" ist kein gültiger Wert. Bitte geben Sie eine Dezimalzahl ein."))
        .arg(text);
}

QString OutOfRange(const TviewerSettingBinding& binding, double value,
                   const TviewerSettingBounds& bounds) {
    // Passing the four values in one arg() call replaces the markers in a single pass, so a
    // caption that contains a percent marker itself is not filled in again.
    return Translate(QStringLiteral(
                         "%1: Der Wert %2 liegt außerhalb des erlaubten Bereichs von %3 bis %4."))
        .arg(Translate(binding.caption), FloatToGeneralText(value),
             FloatToGeneralText(bounds.minimum), FloatToGeneralText(bounds.maximum));
}

// The sentence that refuses a control's value by its kind and bounds; empty when it passes.
QString KindRefusal(const TviewerSettingBinding& binding, const QVariant& value) {
    double number = 0;
    switch (binding.kind) {
    case TviewerSettingControlKind::vckSpin:
        number = value.toInt();
        break;
    case TviewerSettingControlKind::vckDecimalText:
        try {
            number = TextToFloat(value.toString());
        } catch (const EConvertError&) {
            return NotADecimal(value.toString());
        }
        break;
    case TviewerSettingControlKind::vckDecimalList:
        // Only the form of the numbers is tested, not a range; the first bad entry decides the
        // message, and an empty list passes.
        for (const QString& text : value.toStringList()) {
            try {
                TextToFloat(text);
            } catch (const EConvertError&) {
                return NotADecimal(text);
            }
        }
        return {};
    default:
        return {};
    }
    const std::optional<TviewerSettingBounds> bounds = SettingBounds(binding);
    if (bounds && (number < bounds->minimum || number > bounds->maximum))
        return OutOfRange(binding, number, *bounds);
    return {};
}

} // namespace

std::optional<TviewerSettingBounds> SettingBounds(const TviewerSettingBinding& binding) {
    if (!HasBounds(binding.kind))
        return std::nullopt;
    // The row's own limits win over the key's range: `printMBLlineHeight` is tested against its 5
    // to 200 tenths, while `printMBLrangeLines` names none and takes the range found for its key.
    // With neither, any number passes the range test.
    if (binding.bounds)
        return binding.bounds;
    if (const TConfigRange* range = FindConfigRange(binding.key))
        return TviewerSettingBounds{range->minimum, range->maximum};
    return std::nullopt;
}

TviewerSettingsForm::TviewerSettingsForm(std::span<const TviewerSettingsPage> pages)
    : pages_(pages) {
    // Every row gets a state, even a frame or button that binds nothing, so that one place indexes
    // `pages_` and `rows_` alike.
    rows_.reserve(pages.size());
    for (const TviewerSettingsPage& page : pages)
        rows_.emplace_back(page.bindings.size());
}

QString SettingsPagePath(std::span<const TviewerSettingsPage> pages, int page) {
    QString path = QString::fromUtf8(pages[std::size_t(page)].caption);
    int depth = pages[std::size_t(page)].depth;
    // Climbs to the nearest page of smaller depth and goes on from there. For the second `Layout`
    // of the print pages, at depth 2, it meets `Aufträge` at 1, passes the pages at 2 and 1, then
    // finds `Drucken` at 0: `Drucken > Aufträge > Layout`.
    for (int above = page - 1; above >= 0 && depth > 0; --above)
        if (pages[std::size_t(above)].depth < depth) {
            depth = pages[std::size_t(above)].depth;
            path = QString::fromUtf8(pages[std::size_t(above)].caption) + QStringLiteral(" > ") + path;
        }
    return path;
}

const TviewerSettingBinding& TviewerSettingsForm::Binding(TviewerSettingPlace place) const {
    return pages_[std::size_t(place.page)].bindings[std::size_t(place.row)];
}

// Goes by page, then by row; this order decides which refusal comes first. Rows that bind nothing
// are passed over, as the callers use the converter without a check.
template <class EachRow> void TviewerSettingsForm::ForEachRow(EachRow eachRow) const {
    for (int page = 0; page < int(pages_.size()); ++page)
        for (int row = 0; row < int(pages_[std::size_t(page)].bindings.size()); ++row)
            if (Binding({page, row}).Binds())
                eachRow(TviewerSettingPlace{page, row});
}

const TviewerSettingsForm::TRowState& TviewerSettingsForm::State(TviewerSettingPlace place) const {
    return rows_[std::size_t(place.page)][std::size_t(place.row)];
}

// Calling it again sets a new starting point for Changed(). Items from the converter take the
// place of the row's fixed ones, which are translated here.
void TviewerSettingsForm::Fill(const TConfig& config) {
    ForEachRow([&](TviewerSettingPlace place) {
        const TviewerSettingBinding& binding = Binding(place);
        TRowState& state = rows_[std::size_t(place.page)][std::size_t(place.row)];
        state.filled = binding.converter->fill(config, binding.key);
        state.items.clear();
        if (binding.converter->items)
            state.items = binding.converter->items(config);
        else
            for (const char* item : binding.items)
                state.items.append(Translate(item));
    });
}

const QVariant& TviewerSettingsForm::Filled(TviewerSettingPlace place) const {
    return State(place).filled;
}

const QStringList& TviewerSettingsForm::Items(TviewerSettingPlace place) const {
    return State(place).items;
}

std::optional<QVariant> TviewerSettingsForm::Changed(const TviewerSettingsControls& controls,
                                                     TviewerSettingPlace place) const {
    std::optional<QVariant> value = controls.Value(place);
    if (!value || *value == State(place).filled)
        return std::nullopt;
    // A list with no entry selected keeps the stored value: it has no entry for it. (A list
    // valued by its entries' texts reports the stored text then.)
    const TviewerSettingControlKind kind = Binding(place).kind;
    if ((kind == TviewerSettingControlKind::vckCombo ||
         kind == TviewerSettingControlKind::vckRadio) &&
        value->typeId() != QMetaType::QString && value->toInt() < 0)
        return std::nullopt;
    return value;
}

std::vector<TviewerSettingRefusal>
TviewerSettingsForm::Refusals(const TviewerSettingsControls& controls) const {
    std::vector<TviewerSettingRefusal> refusals;
    // The converters try each value on a settings object of their own, so that a refusal
    // leaves the planner's settings untouched.
    TConfig trial;
    ForEachRow([&](TviewerSettingPlace place) {
        const std::optional<QVariant> value = Changed(controls, place);
        if (!value)
            return;
        const TviewerSettingBinding& binding = Binding(place);
        QString refusal = KindRefusal(binding, *value);
        if (refusal.isEmpty()) {
            try {
                // Only values that passed the kind test get here. A converter refuses a value by
                // throwing EConvertError; any other exception leaves the function.
                binding.converter->copyBack(trial, binding.key, *value);
            } catch (const EConvertError& error) {
                refusal = error.Message();
            }
        }
        if (!refusal.isEmpty())
            refusals.push_back({place, refusal});
    });
    return refusals;
}

// Checks all rows before writing the first, so a refused value leaves `config` as it was; the
// exception carries the first message only. The filled values are not renewed, so Changed() goes
// on comparing with the old ones until Fill() runs again.
void TviewerSettingsForm::CopyBack(TConfig& config, const TviewerSettingsControls& controls) const {
    if (const std::vector<TviewerSettingRefusal> refusals = Refusals(controls); !refusals.empty())
        throw EConvertError(refusals.front().message);
    ForEachRow([&](TviewerSettingPlace place) {
        if (const std::optional<QVariant> value = Changed(controls, place)) {
            const TviewerSettingBinding& binding = Binding(place);
            binding.converter->copyBack(config, binding.key, *value);
        }
    });
}

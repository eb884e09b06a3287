#pragma once
// Row makers of the binding tables, one per kind of control, shared by the page tables.

#include "foundation/text/translate.h"
#include "settings/form/columnListPlaces.h"
#include "settings/form/settingsBinding.h"
#include "settings/form/settingsConverters.h"

namespace settingRows {

using enum TviewerSettingControlKind;

inline TviewerSettingBinding Check(QStringView key, const char* caption,
                                   const TviewerSettingConverter* converter = &boolKeyConverter) {
    return {key, caption, vckCheck, converter};
}

// Bounded by the key's range in the settings file.
inline TviewerSettingBinding Spin(QStringView key, const char* caption, const char* unit = nullptr,
                                  const TviewerSettingConverter* converter = &integerKeyConverter) {
    return {key, caption, vckSpin, converter, std::nullopt, {}, unit};
}

inline TviewerSettingBinding Spin(QStringView key, const char* caption, TviewerSettingBounds bounds,
                                  const char* unit = nullptr,
                                  const TviewerSettingConverter* converter = &integerKeyConverter) {
    return {key, caption, vckSpin, converter, bounds, {}, unit};
}

inline TviewerSettingBinding Text(QStringView key, const char* caption,
                                  const TviewerSettingConverter* converter = &textKeyConverter) {
    return {key, caption, vckText, converter};
}

// A file or folder name, shown in the local form.
inline TviewerSettingBinding Path(QStringView key, const char* caption) {
    return Text(key, caption, &pathKeyConverter);
}

// A decimal number typed as text; "OK" refuses a text that is no number or lies outside the
// key's range.
inline TviewerSettingBinding Decimal(QStringView key, const char* caption) {
    return {key, caption, vckDecimalText, &textKeyConverter};
}

// A text field that masks what it holds, with the hint after it, if any.
inline TviewerSettingBinding Password(QStringView key, const char* caption,
                                      const char* hint = nullptr) {
    return {key, caption, vckPassword, &textKeyConverter, std::nullopt, {}, hint};
}

inline TviewerSettingBinding Date(QStringView key, const char* caption,
                                  const TviewerSettingConverter* converter = &dateKeyConverter) {
    return {key, caption, vckDate, converter};
}

inline TviewerSettingBinding Color(QStringView key, const char* caption) {
    return {key, caption, vckColor, &colorKeyConverter};
}

inline TviewerSettingBinding Time(QStringView key, const char* caption,
                                  const TviewerSettingConverter* converter,
                                  QString (*note)(QTime time) = nullptr) {
    return {key, caption, vckTime, converter, std::nullopt, {}, nullptr, note};
}

// A drop-down list whose item index is the stored ordinal.
inline TviewerSettingBinding Choice(QStringView key, const char* caption,
                                    std::span<const char* const> items) {
    return {key, caption, vckCombo, &integerKeyConverter, std::nullopt, items};
}

// A group of radio buttons under the caption; the checked button's index is the stored ordinal
// unless the converter maps it.
inline TviewerSettingBinding
Radio(QStringView key, const char* caption, std::span<const char* const> items,
      const TviewerSettingConverter* converter = &integerKeyConverter) {
    return {key, caption, vckRadio, converter, std::nullopt, items};
}

// The caption of a frame that holds the rows below it, up to the next frame or EndFrame.
inline TviewerSettingBinding Frame(const char* caption) {
    return {{}, caption, vckFrame, nullptr};
}

inline TviewerSettingBinding EndFrame() {
    return Frame(nullptr);
}

// The place of a column-list editor, named by the list key it edits.
inline TviewerSettingBinding ListEditorPlace(QStringView listKey) {
    return {listKey, nullptr, vckListEditorPlace, &columnListConverter};
}

// A button that acts at once, named by `name`; the settings window connects it to its action.
inline TviewerSettingBinding Button(QStringView name, const char* caption) {
    return {name, caption, vckButton, nullptr};
}

// A drop-down list named `name` that picks an entry of a side set for the buttons beside it.
inline TviewerSettingBinding Picker(QStringView name, const char* caption) {
    return {name, caption, vckPicker, nullptr};
}

// A list box named `name` that picks an entry of a side set for the buttons beside it.
inline TviewerSettingBinding PickList(QStringView name) {
    return {name, nullptr, vckPickList, nullptr};
}

// A button "Auswählen..." named `name` beside `label` and the caption of the font it chooses.
inline TviewerSettingBinding FontButton(QStringView name, const char* label) {
    return {name, TranslateLater("Auswählen..."), vckFontButton, nullptr, std::nullopt, {}, label};
}

// A button "Abfrage bearbeiten" beside the label that names the statement it edits.
inline TviewerSettingBinding StatementButton(QStringView name, const char* label) {
    return {name, TranslateLater("Abfrage bearbeiten"), vckButton, nullptr, std::nullopt, {},
            label};
}

} // namespace settingRows

#pragma once
// The settings window's pages as data: one binding table per page, each row naming the setting
// key it edits, the kind of control, the control's bounds and the converter between the
// setting and the control's value. One engine, TviewerSettingsForm, fills every control from a
// settings object, tells what the planner changed and copies that back; the window only builds
// controls from the rows and forwards their values. Nothing here needs a display.
//
// Control values, by kind: a check box a bool, a spin box an int, a text edit (a plain text or
// a decimal number) a QString, a password field the QString it masks, a drop-down list or a group
// of radio buttons its item index (-1: no entry selected; a drop-down list whose converter fills
// a QString has the entry's text instead), the seven weekday check boxes an int
// whose bit d - 1 is day d (1 = Monday
// ... 7 = Sunday), a list of numbers a QStringList of their texts, a colour box the colour as a
// TColor, a time picker the QTime of day, a date picker the QDate, a hot-key field the shortcut
// code of the settings file, a column-list editor the texts of its elements
// (columnListPlaces.h), the external-program list the text forms of its entries
// (TviewerConfigExternalProgram::ToRawByteString), the NAV company list the text forms of its
// companies (TviewerNavisionAlternateMandant::WriteToString). A frame caption and a button bind no
// setting: their rows have no converter. A button acts at once rather than on "OK"; its key is its
// name, by which the window connects it to its action. A picker is a drop-down list that binds no
// setting either: it picks an entry of a side set (a query of the EDP queries) for the buttons
// beside it, and the window fills it by its name; a pick list does the same as a list box (the
// print profiles). A font button binds none either: it chooses a font of a side set at once, and
// the label beside it, which the window fills by the button's name, shows that font.

#include "foundation/defaultedComparison.h"

#include <QStringList>
#include <QTime>
#include <QVariant>
#include <optional>
#include <span>
#include <vector>

class TConfig;

enum class TviewerSettingControlKind {
    vckCheck,
    vckSpin,
    vckText,
    vckDecimalText,
    vckCombo,
    vckWeekdayChecks,
    vckDecimalList,
    vckRadio,
    vckColor,
    vckTime,
    vckHotKey,
    vckFrame,
    vckListEditorPlace,
    vckButton,
    vckDate,
    vckPassword,
    vckPicker,
    vckExternalProgramList,
    vckFontButton,
    vckPickList,
    vckNavCompanyList
};

struct TviewerSettingBounds {
    double minimum;
    double maximum;
};

// How a setting becomes a control value and back. The functions take the row's key.
struct TviewerSettingConverter {
    QVariant (*fill)(const TConfig& config, QStringView key);
    // Raises EConvertError, with the program's sentence, for a value that does not convert.
    void (*copyBack)(TConfig& config, QStringView key, const QVariant& value);
    // The entries of a drop-down list that the settings decide (the languages offered);
    // nullptr: the row's own entries.
    QStringList (*items)(const TConfig& config) = nullptr;
};

struct TviewerSettingBinding {
    QStringView key;     // a key of the settings file: single-valued or a list key
    const char* caption; // German, marked with TranslateLater
    TviewerSettingControlKind kind;
    const TviewerSettingConverter* converter; // nullptr: the row binds no setting
    // Of a spin box or a decimal text; none: the key's range in the settings file.
    std::optional<TviewerSettingBounds> bounds = std::nullopt;
    std::span<const char* const> items = {}; // a drop-down list's entries, TranslateLater
    // The text after a spin box ("Pixel") or a text field (a hint how to fill it); of a button,
    // the label beside it. TranslateLater.
    const char* unit = nullptr;
    // Of a time picker: a text beside it that follows the time it shows.
    QString (*note)(QTime time) = nullptr;

    bool Binds() const { return converter != nullptr; }
};

// The pages form a tree in their order: a page of depth d + 1 is a child of the nearest page of
// depth d before it.
struct TviewerSettingsPage {
    const char* caption; // German, marked with TranslateLater
    std::span<const TviewerSettingBinding> bindings;
    int depth = 0;
};

// A page's captions from the top of the tree down, untranslated, joined by " > ": names a page
// whose caption other pages share ("Anbindungen > BDE > Datenbank/Anbindung > IVS / ISGUS").
QString SettingsPagePath(std::span<const TviewerSettingsPage> pages, int page);

// A row of a page.
struct TviewerSettingPlace {
    int page = 0;
    int row = 0;
    friend bool operator==(const TviewerSettingPlace&,
                           const TviewerSettingPlace&) VIEWER_DEFAULTED_COMPARISON;
};

// The controls as the planner left them; an empty value for a row whose page was never built
// (pages are built when first shown), which then stands unchanged.
class TviewerSettingsControls {
public:
    virtual ~TviewerSettingsControls() = default;
    virtual std::optional<QVariant> Value(TviewerSettingPlace place) const = 0;
};

// An entry refused at its control, with the sentence that says why and names the allowed range.
struct TviewerSettingRefusal {
    TviewerSettingPlace place;
    QString message;
};

// The bounds a spin box or decimal text enforces: the row's own, else its key's range in the
// settings file; none for other kinds.
std::optional<TviewerSettingBounds> SettingBounds(const TviewerSettingBinding& binding);

class TviewerSettingsForm {
public:
    explicit TviewerSettingsForm(std::span<const TviewerSettingsPage> pages);

    std::span<const TviewerSettingsPage> pages() const { return pages_; }
    const TviewerSettingBinding& Binding(TviewerSettingPlace place) const;

    // Takes every row's control value (and the entries of settings-made lists) from the settings.
    void Fill(const TConfig& config);
    // What filling put into the row's control.
    const QVariant& Filled(TviewerSettingPlace place) const;
    // The row's drop-down entries, translated.
    const QStringList& Items(TviewerSettingPlace place) const;

    // Every entry the planner changed that cannot be stored: malformed, out of range, or not
    // convertible. Empty: "OK" may copy back.
    std::vector<TviewerSettingRefusal> Refusals(const TviewerSettingsControls& controls) const;
    // Writes the rows whose control differs from what filling put there; a row left as filled
    // keeps its setting exactly, even where the converter would round it. All or nothing: with
    // any refusal it raises EConvertError with the first refusal's sentence before anything is
    // written.
    void CopyBack(TConfig& config, const TviewerSettingsControls& controls) const;

private:
    struct TRowState {
        QVariant filled;
        QStringList items;
    };

    // The control's value where it differs from the filled one.
    std::optional<QVariant> Changed(const TviewerSettingsControls& controls,
                                    TviewerSettingPlace place) const;
    template <class EachRow> void ForEachRow(EachRow eachRow) const;
    const TRowState& State(TviewerSettingPlace place) const;

    std::span<const TviewerSettingsPage> pages_;
    std::vector<std::vector<TRowState>> rows_; // per page, per row
};

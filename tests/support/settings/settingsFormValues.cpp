/*
 * Derives, for each kind of settings control, a value that differs from the one filling gave it,
 * and can push such values through a whole configuration. The form is first filled from the
 * configuration; copying back then asks TOtherValues for each control's value, which combines the
 * control's binding, filled value and items in OtherSettingValue. Numbers move by one, choices go
 * to the next entry, and lists grow or have their first number raised.
 */
#include "support/settings/settingsFormValues.h"

#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/settings/configFields.h"
#include "settings/form/settingsConverters.h"
#include "settings/form/settingsPages.h"

#include <QTime>
#include <gtest/gtest.h>

namespace {

using enum TviewerSettingControlKind;

// A number's text becomes the next number, any other text gets a letter more.
template <class Step> QString OtherText(const QString& text, Step step) {
    // The failed conversion is what tells text from numbers: "12" becomes "13", while "abc"
    // becomes "abcx".
    try {
        return FloatToGeneralText(step(TextToFloat(text)));
    } catch (const EConvertError&) {
        return text + QStringLiteral("x");
    }
}

// Every control of the form, as the controls' values that filling did not give.
class TOtherValues : public TviewerSettingsControls {
public:
    explicit TOtherValues(const TviewerSettingsForm& form) : form_(form) {}
    std::optional<QVariant> Value(TviewerSettingPlace place) const override {
        return OtherSettingValue(form_.Binding(place), place.row, form_.Filled(place),
                                 form_.Items(place));
    }

private:
    // Only a reference, so the form must outlive this object and be filled before Value is asked.
    const TviewerSettingsForm& form_;
};

} // namespace

QVariant OtherSettingValue(const TviewerSettingBinding& binding, int row, const QVariant& filled,
                           const QStringList& items) {
    const std::optional<TviewerSettingBounds> bounds = SettingBounds(binding);
    const auto step = [&](double value) {
        // Steps down only where going up would pass the maximum: with a maximum of 10, 9 becomes
        // 10 and 10 becomes 9.
        return bounds && value + 1 > bounds->maximum ? value - 1 : value + 1;
    };
    switch (binding.kind) {
    case vckCheck:
        return !filled.toBool();
    case vckSpin:
        return int(step(filled.toInt()));
    case vckText:
    case vckPassword:
    case vckDecimalText:
        return OtherText(filled.toString(), step);
    case vckCombo:
        // Wraps round at the end: with three items, the last (index 2) leads to (2 + 1) % 3 = 0. A
        // text not among the items has index -1 and so leads to the first one. The list must not
        // be empty.
        if (filled.typeId() == QMetaType::QString) // an entry by its text
            return items[(items.indexOf(filled.toString()) + 1) % items.size()];
        [[fallthrough]];
    case vckRadio:
        return (filled.toInt() + 1) % int(items.size());
    case vckWeekdayChecks:
    case vckColor:
        // Flipping the lowest bit changes any number by exactly one: 5 becomes 4, and 4 becomes 5.
        return filled.toInt() ^ 1;
    case vckHotKey:
        return filled.toInt() + 1;
    case vckTime:
        // QTime wraps at midnight, so 23:30 in row 0 becomes 00:30.
        return filled.toTime().addSecs(3600 * (row + 1));
    case vckDate:
        return filled.toDate().addDays(row + 1);
    case vckDecimalList: {
        QStringList texts = filled.toStringList();
        // Needs a first entry that reads as a number; unlike in OtherText, a failed conversion is
        // not caught here.
        texts.front() = FloatToGeneralText(TextToFloat(texts.front()) + 1);
        return texts;
    }
    case vckListEditorPlace: {
        // One more column, a copy of the first.
        QStringList texts = filled.toStringList();
        // An empty list has no column to copy and comes back unchanged.
        if (!texts.isEmpty())
            texts << texts.front();
        return texts;
    }
    case vckExternalProgramList:
        // One more entry.
        return filled.toStringList()
               << QStringLiteral("headline:Log") + QChar(0) + QStringLiteral("propType:ptOrder");
    case vckNavCompanyList:
        // One more company.
        return filled.toStringList()
               << QStringLiteral("serverName:nav-sued;databaseName:NAV;mandantName:Sued");
    case vckFrame:
    case vckButton:
    case vckPicker:
    case vckPickList:
    case vckFontButton:
        break;
    }
    // These kinds yield an invalid QVariant, as no other value is derived for them.
    return {};
}

void ChangeEverySettingOfThePages(TConfig& config) {
    TviewerSettingsForm form(SettingsPages());
    form.Fill(config);
    form.CopyBack(config, TOtherValues(form));
    // As "OK" leaves them.
    ApplyCompanionFileNames(config);
}

int SettingsPageOfPath(const char* path) {
    const auto pages = SettingsPages();
    for (int page = 0; page < int(pages.size()); ++page)
        if (SettingsPagePath(pages, page) == QString::fromUtf8(path))
            return page;
    ADD_FAILURE() << path;
    // The failure does not end the test, so the caller still gets an index, that of the first
    // page.
    return 0;
}

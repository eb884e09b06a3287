#include "settings/printSettingsActions.h"

#include "foundation/dialogService.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "settings/konfiguration.h"
#include "widgets/print/printProfileDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <array>
#include <memory>

namespace {

// --- Fonts of the built-in layouts ----------------------------------------------------------

struct TPrintFontButton {
    const char* button;
    std::unique_ptr<TviewerPrintMBL> TConfig::*layout;
    TFontSpec TviewerPrintMBL::*font;
};

const TPrintFontButton fontButtons[] = {
    {"ButtonPrintFontHeadline", &TConfig::printMBL, &TviewerPrintMBL::FontHeadline},
    {"ButtonPrintFontColumnHead", &TConfig::printMBL, &TviewerPrintMBL::FontColumnHead},
    {"ButtonPrintFontLines", &TConfig::printMBL, &TviewerPrintMBL::FontLines},
    {"ButtonPrintOrderHeadline", &TConfig::printOrder, &TviewerPrintMBL::FontHeadline},
    {"ButtonPrintOrderColumnHead", &TConfig::printOrder, &TviewerPrintMBL::FontColumnHead},
    {"ButtonPrintOrderLines", &TConfig::printOrder, &TviewerPrintMBL::FontLines},
};

// The working fonts, one per button; "OK" gives each layout its fonts by value.
class TPrintFontsCopy : public TviewerSettingsWorkingCopy {
public:
    void Reset(const TConfig& config) override {
        for (std::size_t i = 0; i < fonts.size(); ++i)
            fonts[i] = (*(config.*fontButtons[i].layout)).*fontButtons[i].font;
    }
    void Commit(TConfig& config) const override {
        for (std::size_t i = 0; i < fonts.size(); ++i)
            (*(config.*fontButtons[i].layout)).*fontButtons[i].font = fonts[i];
    }

    std::array<TFontSpec, std::size(fontButtons)> fonts;
};

void ConnectFonts(Tviewer_Konfiguration& window) {
    auto copy = std::make_shared<TPrintFontsCopy>();
    window.AddWorkingCopy(copy);
    for (std::size_t i = 0; i < copy->fonts.size(); ++i) {
        const QString label = FontLabelName(QLatin1String(fontButtons[i].button));
        window.SetLabelText(label, [copy, i] { return FontCaption(&copy->fonts[i]); });
        window.SetButtonAction(QLatin1String(fontButtons[i].button), [&window, copy, i, label] {
            const std::optional<TFontSpec> chosen = DialogService().ChooseFont(copy->fonts[i]);
            if (!chosen)
                return;
            copy->fonts[i] = *chosen;
            if (auto* shown = window.findChild<QLabel*>(label))
                shown->setText(FontCaption(&copy->fonts[i]));
        });
    }
}

// --- Further print profiles -----------------------------------------------------------------

class TPrintProfilesCopy : public TviewerSettingsWorkingCopy {
public:
    void Reset(const TConfig& config) override { profiles.CopyFrom(*config.printProfiles); }
    void Commit(TConfig& config) const override { config.printProfiles->CopyFrom(profiles); }

    TviewerPrintMBLlist profiles;
};

const QString profileList = QStringLiteral("ListPrintProfiles");
constexpr const char* standardProfileCombos[] = {"printProfileResource", "printProfileResGroup",
                                                 "printProfilePlantora"};

// Applies a rule of the profiles' combo entries (a profile added, renamed or removed) to the
// three standard-profile lists: their entries as the rules see them, taken from the working
// profiles (a new one not yet among them, a removed one still), the rule, and the entries shown
// again.
template <class Rule>
void ApplyToStandardLists(Tviewer_Konfiguration& window, const TviewerPrintMBLlist& profiles,
                          Rule rule) {
    for (const char* name : standardProfileCombos) {
        auto* combo = window.findChild<QComboBox*>(QLatin1String(name));
        if (!combo)
            continue;
        TviewerProfileComboItems items;
        profiles.ProfileNamesToCombobox(items);
        items.SetItemIndex(combo->currentIndex());
        rule(items);
        combo->clear();
        combo->addItems(items.Texts());
        combo->setCurrentIndex(items.ItemIndex());
    }
}

QListWidget* ProfileList(Tviewer_Konfiguration& window) {
    return window.findChild<QListWidget*>(profileList);
}

void AddProfile(Tviewer_Konfiguration& window, TPrintProfilesCopy& copy) {
    // Owned by the list while it is edited, so that its name is checked against the others.
    auto profile = std::make_unique<TviewerPrintMBL>(&copy.profiles);
    if (!EditPrintProfile(*profile, &window))
        return;
    ApplyToStandardLists(window, copy.profiles,
                         [&](TviewerProfileComboItems& items) { profile->AddToCombo(items); });
    if (QListWidget* list = ProfileList(window)) {
        list->addItem(profile->profileName);
        list->setCurrentRow(list->count() - 1);
    }
    copy.profiles.Add(std::move(profile));
}

void EditProfile(Tviewer_Konfiguration& window, TPrintProfilesCopy& copy) {
    const int index = window.PickedEntry(profileList);
    if (index < 0 || index >= copy.profiles.Count())
        return;
    TviewerPrintMBL& profile = copy.profiles.Items(index);
    if (!EditPrintProfile(profile, &window))
        return;
    ApplyToStandardLists(window, copy.profiles,
                         [&](TviewerProfileComboItems& items) { profile.RefreshCombo(items); });
    if (QListWidget* list = ProfileList(window))
        list->item(index)->setText(profile.profileName);
}

void RemoveProfile(Tviewer_Konfiguration& window, TPrintProfilesCopy& copy) {
    const int index = window.PickedEntry(profileList);
    if (index < 0 || index >= copy.profiles.Count())
        return;
    const TviewerPrintMBL& profile = copy.profiles.Items(index);
    const QString question =
        Translate(QStringLiteral("Das Druckprofil \"%s\" wird endgültig gelöscht. Wollen Sie "
                                 "wirklich weitermachen?"))
            .replace(QStringLiteral("%s"), profile.profileName);
    if (DialogService().MessageDlg(question, TMsgDlgType::mtConfirmation,
                                   TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                                   TMsgDlgBtn::mbNo) != TModalResult::mrYes)
        return;
    // A list that showed the profile shows the first entry instead.
    ApplyToStandardLists(window, copy.profiles,
                         [&](TviewerProfileComboItems& items) { profile.RemoveFromCombo(items); });
    if (QListWidget* list = ProfileList(window))
        delete list->takeItem(index);
    copy.profiles.Delete(index);
}

void ConnectProfiles(Tviewer_Konfiguration& window) {
    auto copy = std::make_shared<TPrintProfilesCopy>();
    window.AddWorkingCopy(copy);
    window.SetPickerEntries(profileList, [copy] {
        QStringList names;
        for (int i = 0; i < copy->profiles.Count(); ++i)
            names.append(copy->profiles.Items(i).profileName);
        return names;
    });
    window.SetButtonAction(QStringLiteral("ButtonPrintProfileAdd"),
                           [&window, copy] { AddProfile(window, *copy); });
    window.SetButtonAction(QStringLiteral("ButtonPrintPofileEdit"),
                           [&window, copy] { EditProfile(window, *copy); });
    window.SetButtonAction(QStringLiteral("ButtonPrintProfileDel"),
                           [&window, copy] { RemoveProfile(window, *copy); });
}

} // namespace

void ConnectPrintSettingsActions(Tviewer_Konfiguration& window) {
    ConnectFonts(window);
    ConnectProfiles(window);
}

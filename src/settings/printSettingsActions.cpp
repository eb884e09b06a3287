#include "settings/printSettingsActions.h"

#include "foundation/dialogService.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "settings/konfiguration.h"
#include "ui/print/printProfileDialog.h"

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
// The lists of the standard profiles: the two built-in layouts, then every further profile.
constexpr const char* standardProfileCombos[] = {"printProfileResource", "printProfileResGroup",
                                                 "printProfilePlantora"};
constexpr int builtInEntries = 2;

// The window's lists of profiles, as far as its page is built.
class TProfileLists {
public:
    explicit TProfileLists(Tviewer_Konfiguration& window)
        : list_(window.findChild<QListWidget*>(profileList)) {
        for (const char* name : standardProfileCombos)
            if (auto* combo = window.findChild<QComboBox*>(QLatin1String(name)))
                combos_.push_back(combo);
    }

    void Add(const QString& name) {
        if (list_) {
            list_->addItem(name);
            list_->setCurrentRow(list_->count() - 1);
        }
        for (QComboBox* combo : combos_)
            combo->addItem(name);
    }
    void Rename(int index, const QString& name) {
        if (list_)
            list_->item(index)->setText(name);
        for (QComboBox* combo : combos_)
            combo->setItemText(builtInEntries + index, name);
    }
    // A list that showed the profile shows the first entry instead.
    void Remove(int index) {
        if (list_)
            delete list_->takeItem(index);
        for (QComboBox* combo : combos_) {
            if (combo->currentIndex() == builtInEntries + index)
                combo->setCurrentIndex(0);
            combo->removeItem(builtInEntries + index);
        }
    }

private:
    QListWidget* list_;
    std::vector<QComboBox*> combos_;
};

void AddProfile(Tviewer_Konfiguration& window, TPrintProfilesCopy& copy) {
    // Owned by the list while it is edited, so that its name is checked against the others.
    auto profile = std::make_unique<TviewerPrintMBL>(&copy.profiles);
    if (!EditPrintProfile(*profile, &window))
        return;
    const QString name = profile->profileName;
    copy.profiles.Add(std::move(profile));
    TProfileLists(window).Add(name);
}

void EditProfile(Tviewer_Konfiguration& window, TPrintProfilesCopy& copy) {
    const int index = window.PickedEntry(profileList);
    if (index < 0 || index >= copy.profiles.Count())
        return;
    TviewerPrintMBL& profile = copy.profiles.Items(index);
    if (EditPrintProfile(profile, &window))
        TProfileLists(window).Rename(index, profile.profileName);
}

void RemoveProfile(Tviewer_Konfiguration& window, TPrintProfilesCopy& copy) {
    const int index = window.PickedEntry(profileList);
    if (index < 0 || index >= copy.profiles.Count())
        return;
    const QString question =
        Translate(QStringLiteral("Das Druckprofil \"%s\" wird endgültig gelöscht. Wollen Sie "
                                 "wirklich weitermachen?"))
            .replace(QStringLiteral("%s"), copy.profiles.Items(index).profileName);
    if (DialogService().MessageDlg(question, TMsgDlgType::mtConfirmation,
                                   TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                                   TMsgDlgBtn::mbNo) != TModalResult::mrYes)
        return;
    TProfileLists(window).Remove(index);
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

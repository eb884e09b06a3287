#pragma once
// The settings window "Konfiguration": a page tree beside the pages of the binding tables, and
// "OK" and "Abbrechen". The engine (TviewerSettingsForm) fills, compares and copies back; the
// window builds a page's controls when the page is first shown and forwards their values; a
// group's page lists the group's pages. There is one window per process; it keeps its pages,
// its size and the page shown between runs (configWindow.h).

#include "settings/form/configWindow.h"
#include "settings/form/settingsBinding.h"
#include "settings/konfigurationRules.h"
#include "settings/settingsPageWidget.h"
#include "widgets/propertyLines/propertyModels.h"

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TTranslateWindowList;

// A side set the window's buttons edit (the EDP queries, the statements, the client list): a
// working copy taken as the window is filled, which reaches the settings on "OK" only.
class TviewerSettingsWorkingCopy {
public:
    virtual ~TviewerSettingsWorkingCopy() = default;
    virtual void Reset(const TConfig& config) = 0;
    virtual void Commit(TConfig& config) const = 0;
};

class Tviewer_Konfiguration : public QDialog,
                              public TviewerConfigWindow,
                              public TviewerSettingsControls {
public:
    // Registers itself with `translateWindows` so that a language switch translates it again.
    // The column-list editors leave out the properties that `propertySettings` hides, and
    // unhide one that a column shows.
    Tviewer_Konfiguration(std::span<const TviewerSettingsPage> pages,
                          TTranslateWindowList& translateWindows,
                          TviewerConfigProperties& propertySettings, QWidget* parent = nullptr);
    ~Tviewer_Konfiguration() override;

    void Fill(const TConfig& config) override;
    bool RunModal() override;
    void CopyBack(TConfig& config) override;

    std::optional<QVariant> Value(TviewerSettingPlace place) const override;

    // Connects the page buttons named `name` to `action` as their pages are built: a button
    // acts at once, not on "OK". Set before the window is first shown.
    void SetButtonAction(const QString& name, std::function<void()> action);
    // The entries of the picker named `name`, taken from the side set it picks from as a page
    // is built and as the window is filled; the first entry is selected.
    void SetPickerEntries(const QString& name, std::function<QStringList()> entries);
    // The entry of the picker named `name` selected now; -1 with none or while unbuilt.
    int PickedEntry(const QString& name) const;
    // The text of the label named `name`, taken from the side set it shows as a page is built
    // and as the window is filled.
    void SetLabelText(const QString& name, std::function<QString()> text);

    // Taken afresh by each filling, given to the settings by each "OK".
    void AddWorkingCopy(std::shared_ptr<TviewerSettingsWorkingCopy> copy);

    // Shows a page of the tree, building its controls the first time.
    void ShowPage(int page);
    bool PageBuilt(int page) const { return controls_[std::size_t(page)].has_value(); }

    // The size the window opens at on a screen with `available` room. The planner may resize
    // it; it keeps its size and its page until the process ends.
    static QSize OpeningSize(QSize available);

private:
    // The page tree's captions wrap beyond this width.
    static constexpr int widestTreeColumn = 210;

    // The tree of the pages, by their depths.
    void BuildPageTree();
    // The captions in the current language.
    void TranslateTexts();
    void BuildPage(int page);
    // Puts `widget` in the page's place of the stack and deletes the widget it replaces.
    void ReplacePageWidget(int page, QWidget* widget);
    void ShowFilledValues(int page);
    void ConnectButtons(QWidget* page);
    void FillPickers(QWidget* page);
    void FillLabels(QWidget* page);
    // "OK" closes only when every changed entry can be stored; else the first refused control
    // is shown with the reason.
    void ConfirmClicked();
    void ShowRefusal(const TviewerSettingRefusal& refusal);

    TviewerSettingsForm form_;
    TviewerKonfigurationRules rules_{form_, *this};
    TviewerPropertyModels propertyModels_; // shared by the property lists of every editor
    // Of the column-list editors: the text height of "AA" and room around the controls.
    int lineSpacing;
    std::vector<std::optional<TviewerPageControls>> controls_;      // per page, once built
    std::map<QString, std::function<void()>> buttonActions_;        // by the button's name
    std::map<QString, std::function<QStringList()>> pickerEntries_; // by the picker's name
    std::map<QString, std::function<QString()>> labelTexts_;        // by the label's name
    std::vector<std::shared_ptr<TviewerSettingsWorkingCopy>> workingCopies_;
    QTreeWidget* PageConfig;
    std::vector<QTreeWidgetItem*> pageItems_; // per page
    QStackedWidget* pageStack_;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;
    bool okPressed = false;
};

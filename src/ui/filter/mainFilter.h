#pragma once
// The main window's side of the view filter: its commands (the filter window, the templates
// and their editor, clearing, filtering by the clicked operation), the quick-filter field and
// the template button of the tool bar, and the status text of the hits. The logic is
// TviewerFilterControl; this class is its host in the window, and reaches the window itself only
// through TviewerFilterWindowHost.

#include "ui/filter/filterControl.h"

#include <QObject>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;
class TviewerCommandRegistry;
class TviewerFilterList;
class TviewerPopupObjects;
class TviewerViewTabs;

// What the filter's side needs of the window.
class TviewerFilterWindowHost {
public:
    virtual ~TviewerFilterWindowHost() = default;
    // The parent of the template editor and the template button's menu.
    virtual QWidget& window() = 0;
    // The window's action of the command (made on first use).
    virtual QAction* CommandAction(const QString& id) = 0;
    // The actions' enabled and checked states follow their commands again.
    virtual void CommandStatesChanged() = 0;
    // The zoom level of the tool bar's zoom box, and a level chosen as the planner would.
    virtual int ZoomIndex() const = 0;
    virtual void ApplyUserZoom(int index) = 0;
    // Status panel 1.
    virtual void SetFilterStatus(const QString& text) = 0;
    virtual void UpdateSimOrderPages() = 0;
};

class TviewerMainFilter final : public QObject, private TviewerFilterHost {
public:
    // templates: the filter templates; popup: the objects under the last context menu, which
    // the filter by operation takes.
    TviewerMainFilter(TviewerData& data, const TConfig& config, TviewerFilterList& templates,
                      TviewerViewTabs& tabs, const TviewerPopupObjects& popup,
                      TviewerFilterWindowHost& host);
    ~TviewerMainFilter() override;

    // The filter commands; the template commands join the registry as the templates need them.
    void RegisterCommands(TviewerCommandRegistry& registry);
    // The submenu "Filter-Vorlagen" of the menu "Filter", which the templates fill.
    void BindTemplateMenu(QMenu& menu);
    // The quick-filter field and the template button.
    void CreateToolBarWidgets(QToolBar& toolBar);
    // The template button shown as the settings say, at creation and after they changed.
    void ShowTemplateButtonPerSettings();

    TviewerFilterControl& control() { return *control_; }
    QLineEdit* EditQuickFilter() const { return editQuickFilter_; }
    // The template menus: the submenu "Filter-Vorlagen" of the menu "Filter", and the pop-up of
    // the button "Filter-Vorlagen...", which ends with "Alle Filter aufheben".
    QMenu* MenuFilterVorlage() const { return menuFilterVorlage_; }
    QMenu* PopUpFilterTemplates() const { return popUpFilterTemplates_; }
    // `BuildFilterTemplateMenu`: one entry per template in both template menus.
    void BuildFilterTemplateMenu();
    // "Nach Auftrag/Ressource des Arbeitsgangs filtern" for an operation (the context menus
    // hand in the operation under them).
    void FilterByOperation(const TviewerDataAG* operation, TviewerOperationFilter kind);

private:
    // TviewerFilterHost
    int ActiveTab() const override;
    void SetActiveTab(int tab) override;
    int TabIndex(TviewerFilterTab tab) const override;
    int ZoomIndex() const override;
    void ApplyUserZoom(int index) override;
    void SetFilterStatus(const QString& text) override;
    void ProcessFilterOnCharts() override;
    void ResetFilterPositions() override;
    void RestoreFilterPositions() override;
    void ShowCurrentFrame() override;
    void UpdateSimOrderPages() override;
    void FilterStateChanged(bool active) override;
    void CentreFramesOn(TDateTime time) override;

    // The operation under the last context menu; nullptr when none.
    const TviewerDataAG* PopupOperation() const;
    // The command of the template at the index (registered on first use).
    QString TemplateCommand(int index);

    const TConfig& config_;
    TviewerFilterList& templates_;
    TviewerViewTabs& tabs_;
    const TviewerPopupObjects& popup_;
    TviewerFilterWindowHost& host_;
    TviewerCommandRegistry* registry_ = nullptr;
    std::unique_ptr<TviewerFilterControl> control_;
    QLineEdit* editQuickFilter_ = nullptr;
    QToolButton* buttonFilterTemplates_ = nullptr;
    QAction* buttonFilterTemplatesPlace_ = nullptr; // its place in the tool bar, which hides it
    QMenu* menuFilterVorlage_ = nullptr;
    QMenu* popUpFilterTemplates_ = nullptr;
};

#pragma once
// The tool-bar panel at the top of the main window: at the left the zoom box and the planner's
// tool bar, at the right, 10 px apart, the quick filter and the groups beside it. With the
// abas look the panel is taller, paints the abas client's colours and its controls sit lower.

#include "ui/menus/vorlixPanel.h"

#include <functional>
#include <vector>

class QDir;
class QToolBar;

// The application icon of the abas look: "abas.ico" two folders above the working folder, else
// in it; empty when neither exists.
QString AbasApplicationIconFile(const QDir& workingFolder);

// One group of controls at the panel's right.
struct TviewerPanelGroup {
    int width = 0;
    bool visible = true;
};

struct TviewerPanelLayoutInput {
    int panelWidth = 0;
    int logoLeft = -1;                     // the logo's left edge; -1: no logo shown
    int toolBarLeft = 0;                   // where the tool bar begins
    std::vector<TviewerPanelGroup> groups; // from the right edge leftwards
};

struct TviewerPanelLayout {
    std::vector<int> groupLefts; // per group, its left edge (hidden groups: where it would go)
    int toolBarWidth = 0;        // up to 10 px before the leftmost shown group, at least 0
};

// The layout after every resize: each shown group 10 px left of the previous one, the first 10 px
// from the right edge (or from the logo).
TviewerPanelLayout PanelSymbolsLayout(const TviewerPanelLayoutInput& input);

class TviewerPanelSymbols final : public TvorlixPanel {
public:
    explicit TviewerPanelSymbols(QWidget* parent = nullptr);

    // `ToolBarSymbols`: the planner's buttons.
    QToolBar& toolBar() const { return *toolBar_; }
    // The controls left of the tool bar (the zoom box).
    void SetLeftWidget(QWidget* widget);
    // A group at the right, each added left of the one before.
    void AddRightGroup(QWidget* group);
    // The abas look: the colours of the abas client, a taller panel, the controls 9 px lower,
    // and the customer's logo at the right (none when the picture cannot be read).
    void SetAbasLook(const QString& gradient, const QString& logoFile, const QString& logoHint);
    // A double click on the panel or the tool bar opens the menu customisation.
    std::function<void()> doubleClicked;
    // Lays the controls out again (after a group or the tool bar changed).
    void LayoutControls();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* left_ = nullptr;
    QToolBar* toolBar_;
    std::vector<QWidget*> rightGroups_;
    QWidget* logo_ = nullptr; // `customerslogo`
    int top_ = 2;
};

#pragma once
// The planning board's mouse work beyond dragging (and the value windows that its commands and
// the plan's entities open): a hint balloon over bars and line titles,
// the context menus of bars, titles and empty stretches built from registered commands, double
// clicks that open the all-information window, the go-to commands of the menus and the
// auto-scroll while a bar is dragged near the upper or lower edge of a view.

#include "session/board/boardNavigation.h"
#include "session/board/contextMenus.h"
#include "session/board/deferredClick.h"
#include "session/board/valueDialogService.h"
#include "ui/board/capacityJump.h"
#include "ui/board/resourceClicks.h"
#include "views/widgets/Anzeige_generic.h"

#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QWidget;
class TConfig;
class TviewerConfigProperties;
class TviewerChartLine;
class TviewerChartLineOrder;
enum class TviewerOrderTitleSpot : quint8;
class TviewerDataAG;
class Tviewer_AllInfos;
class TviewerValueDialogWindows;
class TviewerDataDialogWindows;
class TviewerDataDialogs;
class TviewerRemovalChooser;
class TviewerRemovalWindows;
class Tviewer_ListCustomorders;
class Tviewer_listByProducts;

class TviewerBoard final : public TviewerFrameMouseHandler {
public:
    // Registers the board's commands and their menus, and handles the mouse of every frame.
    TviewerBoard(TviewerCommandRegistry& registry, TviewerCommandRunner& runner,
                 const TConfig& config, const QList<Tviewer_Anzeige_generic*>& frames,
                 QWidget* window);
    ~TviewerBoard() override;

    // The menus of the board; another part adds its command with one call.
    TviewerContextMenus& contextMenus() { return menus_; }
    // The context menu for the spot of the last right click in a frame (built, not shown).
    std::unique_ptr<QMenu> BuildMenu(Tviewer_Anzeige_generic& frame, TArea area);
    // The menu shown last (nullptr when it is closed); for tests.
    QMenu* OpenMenu() const { return shownMenu_.get(); }
    Tviewer_AllInfos& allInfos() const { return *allInfos_; }
    // The all-information window groups, colours and leaves out rows as these settings say.
    void UsePropertySettings(const TviewerConfigProperties& properties);
    Tviewer_ListCustomorders& customerOrders() const { return *customerOrders_; }
    Tviewer_listByProducts& byProducts() const { return *byProducts_; }
    // Told the frame of every context menu opened (`popupViewFrame`, which the popup objects
    // hold), so that the commands of other parts act on it too.
    std::function<void(Tviewer_Anzeige_generic*)> popupFrameChanged;
    using TMenuBuilt = std::function<void(QMenu&, TviewerMenuTarget)>;
    // Adds a handler told every menu built, after those added before: it can add items that
    // follow lists the planner edits (the external programs) or gather items into submenus.
    void OnMenuBuilt(TMenuBuilt handler) { menuBuilt_.push_back(std::move(handler)); }
    // Asked first on a double click on a line's title; true when it took the double click
    // (the line's information window then stays closed).
    std::function<bool(Tviewer_Anzeige_generic&, const TviewerChartLine&)> titleDoubleClicked;

    // The frame's title menu adds the target's entries after those of its kind.
    void SetFrameTitleMenu(Tviewer_Anzeige_generic& frame, TviewerMenuTarget target);
    // The frame shows the balloon hints only: no context menu, no double click and no clicks
    // beyond the frame's own.
    void TakeOnlyHover(Tviewer_Anzeige_generic& frame);

    // A single click on a line title of the frame waits half the double-click time, so that a
    // double click there does not also run it.
    void DeferTitleClicks(Tviewer_Anzeige_generic& frame);
    bool TitleClickWaiting() const { return titleClick_.Waiting(); }
    // A double click on a column of the capacity analysis leads to its resource's line.
    void JumpFromCapacityAnalysis(TviewerCapacityJumpContext context);
    // A press on a bar of the resource view marks where it may go; a click may show its tools.
    void HandleResourceClicks(TviewerResourceClicksContext context);
    const TviewerCapacityJump* capacityJump() const { return capacityJump_.get(); }
    // The go-to commands of a menu opened in `from` scroll `to` (the customer orders' dates are
    // shown in the sub-order frame below them).
    void SetGoToFrame(Tviewer_Anzeige_generic& from, Tviewer_Anzeige_generic& to);

    // TviewerFrameMouseHandler
    void Hover(Tviewer_Anzeige_generic& frame, TArea area, QPoint pos) override;
    void ContextMenu(Tviewer_Anzeige_generic& frame, TArea area, QPoint globalPos) override;
    void DoubleClick(Tviewer_Anzeige_generic& frame, TArea area) override;
    void DragMove(Tviewer_Anzeige_generic& frame, QPoint pos) override;
    // A click on the customer box or an item cell of an order title lists the customer orders
    // or (while the settings enable that list) the by-products at the mouse; on a deferred
    // frame's title the click waits.
    bool TitleClick(Tviewer_Anzeige_generic& frame, QPoint pos) override;
    void LeftPressed(Tviewer_Anzeige_generic& frame) override;
    void LeftReleased(Tviewer_Anzeige_generic& frame) override;

private:
    class AutoScrollView;

    void RegisterCommands(TviewerCommandRegistry& registry);
    // The order lists of the bar's operation or the title's order.
    void RegisterListCommands(TviewerCommandRegistry& registry);
    // The list a click on that spot of the order line's title opens at the mouse; false when
    // the spot opens none.
    bool OpenTitleList(const TviewerChartLineOrder& line, TviewerOrderTitleSpot spot,
                       QPoint globalPos);
    void RegisterMenus();
    TviewerMenuTarget TargetOf(Tviewer_Anzeige_generic& frame, TArea area) const;
    // The entries a chart or frame of its own adds after those of its kind: the customer
    // orders', the priority chart's, a frame's title menu.
    QList<TviewerMenuTarget> OwnTargetsOf(Tviewer_Anzeige_generic& frame, TArea area) const;
    bool HoverOnly(Tviewer_Anzeige_generic& frame) const {
        return hoverOnlyFrames_.contains(&frame);
    }
    TviewerUserRights RightsOf(Tviewer_Anzeige_generic& frame, TArea area) const;

    // The line and bar of the last right click in the popup frame; nullptr when none.
    TviewerChartLine* PopupLine() const;
    TviewerDataAG* PopupOperation() const;
    void ShowOperationInfo(TviewerDataAG& ag);
    // The all-information window of a line's order, other process or resource.
    void ShowLineInfo(const TviewerChartLine& line);

    // The go-to commands in the popup frame, or the frame set for it.
    void GoTo(TDateTime time, TAlignment align);
    void GoToNow();
    void GoToEnteredDate();
    void GoToLineEnd(bool first);
    void GoToNeighbour(bool next);
    // "Erster Prozess" / "Letzter Prozess" of a line without an order, centred.
    void GoToLineProcess(bool first);
    void GoToDeliveryDate();

    TviewerContextMenus menus_;
    const TviewerCommandRegistry& registry_;
    TviewerCommandRunner& runner_;
    const TConfig& config_;
    QList<Tviewer_Anzeige_generic*> frames_;
    QWidget* window_;
    Tviewer_Anzeige_generic* popupFrame_ = nullptr;
    TArea popupArea_ = TArea::chart;
    std::unique_ptr<QMenu> shownMenu_;
    std::unique_ptr<Tviewer_AllInfos> allInfos_;
    std::unique_ptr<Tviewer_ListCustomorders> customerOrders_;
    std::unique_ptr<Tviewer_listByProducts> byProducts_;
    std::unique_ptr<TviewerValueDialogWindows> valueDialogs_;
    TviewerValueDialogs* previousValueDialogs_ = nullptr;
    std::unique_ptr<TviewerDataDialogWindows> dataDialogs_;
    TviewerDataDialogs* previousDataDialogs_ = nullptr;
    std::unique_ptr<TviewerRemovalWindows> removalWindows_;
    TviewerRemovalChooser* previousRemovalChooser_ = nullptr;
    QHash<Tviewer_Anzeige_generic*, Tviewer_Anzeige_generic*> goToFrames_;
    QList<Tviewer_Anzeige_generic*> deferredTitleFrames_;
    QHash<Tviewer_Anzeige_generic*, TviewerMenuTarget> frameTitleMenus_;
    QList<Tviewer_Anzeige_generic*> hoverOnlyFrames_;
    Tviewer_Anzeige_generic* titleClickFrame_ = nullptr; // of the waiting title click
    TviewerDeferredClick titleClick_;
    std::vector<TMenuBuilt> menuBuilt_;
    std::unique_ptr<TviewerCapacityJump> capacityJump_;
    std::unique_ptr<TviewerResourceClicks> resourceClicks_;
    std::unique_ptr<AutoScrollView> autoScrollView_;
    std::unique_ptr<TviewerAutoScroll> autoScroll_;
};

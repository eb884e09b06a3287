#pragma once
// The view frame: shows one chart on a tab of the main window with its title column, calendar
// head, title head, chart area, scroll bars and information panel. It copies the visible
// window out of the chart's page bitmaps and hands mouse and wheel input to its controller
// (views/viewController.h).

#include "views/viewController.h"

#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QScrollBar;
class QSplitter;
class TviewerElidedLabel;

class Tviewer_Anzeige_generic;

// What the main window does with the mouse in a frame beyond the frame's own handling: hints on
// hover, context menus, double clicks. Positions are in the chart area's or the title column's
// coordinates; the frame's controller holds the line and bar under the mouse (currLineIndex,
// currAGIndex) and, after a right click, those of the menu (popupLineIndex, popupAGindex).
class TviewerFrameMouseHandler {
public:
    enum class TArea : quint8 { chart, title, titleHead };
    virtual ~TviewerFrameMouseHandler() = default;
    virtual void Hover(Tviewer_Anzeige_generic& frame, TArea area, QPoint pos) = 0;
    virtual void ContextMenu(Tviewer_Anzeige_generic& frame, TArea area, QPoint globalPos) = 0;
    virtual void DoubleClick(Tviewer_Anzeige_generic& frame, TArea area) = 0;
    // The mouse moved in the chart area while a bar is held.
    virtual void DragMove(Tviewer_Anzeige_generic& frame, QPoint pos) = 0;
    // A left click on a line's title; true when the handler takes it: the frame's own title
    // click (its controller's TitleClick) then runs only when the handler calls it.
    virtual bool TitleClick(Tviewer_Anzeige_generic& /*frame*/, QPoint /*pos*/) { return false; }
    // A left press and release in the chart area, after the frame's own handling.
    virtual void LeftPressed(Tviewer_Anzeige_generic& /*frame*/) {}
    virtual void LeftReleased(Tviewer_Anzeige_generic& /*frame*/) {}
};

class Tviewer_Anzeige_generic : public QWidget, private TviewerViewHost {
public:
    explicit Tviewer_Anzeige_generic(QWidget* parent = nullptr);
    ~Tviewer_Anzeige_generic() override;

    // The chart shown (not owned); nullptr shows nothing. The information labels are made from
    // its style.
    void SetChart(TviewerChart* chart);
    TviewerChart* Chart() const { return controller_.showChart; }
    TviewerViewController& Controller() { return controller_; }

    void StartSHow();
    void ProcessResize(bool refreshDisplay);
    void GoToTime(TDateTime targetTime, TviewerTimeAlign targetAlign);
    // The visible width of the title column (the main window sets it from the settings).
    void SetTitleWidth(int width);
    // The information labels: made again from the chart's style with AcreateLabels, then laid
    // out (shown only while the chart has lines); none without a chart.
    void SetInfoLabels(bool AcreateLabels);
    void ClearInfo();
    // The information area shows the bar's operation, as when the mouse is over it; nullptr
    // clears it.
    void ShowInfo(const TviewerChartAG* bar) override;
    // The content texts of the information labels, in item order, whole also where a label shows
    // them cut.
    QStringList InfoTexts() const;
    // The information panel below the chart ("Info-Bereich anzeigen").
    bool InfoAreaVisible() const;
    void ShowInfoArea(bool visible);

    // The chart area, where the mouse works (for tests and the main window's focus).
    QWidget* PaintMain() const { return paintMain_; }
    QWidget* PaintTitleHead() const { return paintTitleHead_; }
    QWidget* PaintTitle() const { return paintTitle_; }
    QScrollBar* ScrollMainHoriz() const { return scrollMainHoriz_; }
    QScrollBar* ScrollMainVert() const { return scrollMainVert_; }
    QScrollBar* ScrollTitle() const { return scrollTitle_; }
    QSplitter* SplitterTitle() const { return splitterTitle_; }

    // The main window's handlers (procSetNewZoom, procGobackZoom).
    TviewerProcSetNewZoom procSetNewZoom;
    TviewerProcGoBackZoom procGobackZoom;
    // Called after bars were moved by hand.
    std::function<void()> procPlanChanged;
    // The text the chart area shows at its top left, in 12 points, while the chart has no
    // line; unbound or empty: nothing.
    std::function<QString()> emptyText;
    // Told the bar whose operation the information labels show (nullptr: none), so that a
    // neighbouring frame can show it too.
    std::function<void(const TviewerChartAG* bar)> infoShown;
    // The main window's mouse handler (not owned; nullptr: none).
    void SetMouseHandler(TviewerFrameMouseHandler* handler) { mouseHandler_ = handler; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // TviewerViewHost
    void RepaintMain() override;
    void RepaintTitle() override;
    void RepaintCalendarHead() override;
    void ScrollChanged() override;
    void ShowSegmentOverlay(const std::optional<QRect>& area) override;
    void SetNewZoom(int zoomIndex, TDateTime startTime, bool saveZoom) override;
    void GoBackZoom(int steps) override;
    void CloseHint() override;
    bool OnScreen() const override { return isVisible(); }
    void PlanChanged() override;

    void BuildLayout();
    // Both heads as high as the shown chart's captions need, so that the lines start level.
    void FitHeadHeight();
    bool MainAreaEvent(QEvent* event);
    bool MainAreaOwnEvent(QEvent* event);
    bool CalendarHeadEvent(QEvent* event);
    bool TitleEvent(QEvent* event);
    bool TitleOwnEvent(QEvent* event);
    bool TitleHeadEvent(QEvent* event);
    bool TitleHeadOwnEvent(QEvent* event);
    // Hands hover, right-button release and double click of an area to the mouse handler.
    void ForwardMouse(TviewerFrameMouseHandler::TArea area, QEvent* event);

    TviewerViewController controller_;
    QWidget* paintTitle_ = nullptr;
    QWidget* paintTitleHead_ = nullptr;
    QWidget* paintCalendarHead_ = nullptr;
    QWidget* paintMain_ = nullptr;
    QWidget* overlay_ = nullptr;
    QScrollBar* scrollMainHoriz_ = nullptr;
    QScrollBar* scrollMainVert_ = nullptr;
    QScrollBar* scrollTitle_ = nullptr;
    QSplitter* splitterTitle_ = nullptr;
    QGroupBox* groupInformation_ = nullptr;
    QList<QLabel*> headLabels_;
    QList<TviewerElidedLabel*> contentLabels_;
    bool syncingScrollBars_ = false;
    TviewerFrameMouseHandler* mouseHandler_ = nullptr;
};

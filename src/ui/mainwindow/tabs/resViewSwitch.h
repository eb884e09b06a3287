#pragma once
// The strip that switches the lower part of the divided resource view between the orders and
// the capacity of the picked operation. It appears while the mouse moves along the bottom of
// the lower part, just above its horizontal scroll bar, when the settings offer both views.

#include "ui/mainwindow/tabs/viewTabs.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// What a mouse move in the lower part does to the strip.
enum class TviewerResViewSwitchStep { show, keep, free };

struct TviewerResViewSwitchState {
    bool stripExists = false;
    bool avoidShow = false; // set by a switch, so the strip does not come back at once
};

// `ShowResViewSwitch`'s rule for the mouse at y in a lower frame of the given height whose
// horizontal scroll bar is scrollHeight high: shows in the 50 pixels above the scroll bar,
// keeps the strip near the bottom, frees it above.
TviewerResViewSwitchStep ResViewSwitchStep(int y, int height, int scrollHeight,
                                           TviewerResViewSwitchState state);

// `Tviewer_switchResViews`: borderless, semi-transparent and on top of the window.
class Tviewer_switchResViews : public QWidget {
public:
    using TChangeResView = std::function<void(TviewerResSplitMode mode)>;
    explicit Tviewer_switchResViews(TChangeResView procChangeResView);

private:
    void AddButton(const char* name, const QString& caption, TviewerResSplitMode mode);

    TChangeResView procChangeResView_;
};

// Watches the mouse over the lower frames and shows or frees the strip.
class TviewerResViewSwitcher : public QObject {
public:
    struct Binding {
        std::function<bool()> offered; // the lower part shows and both views are set
        Tviewer_switchResViews::TChangeResView setMode;
    };
    explicit TviewerResViewSwitcher(Binding binding);
    ~TviewerResViewSwitcher() override;

    void Watch(Tviewer_Anzeige_generic& lowerFrame);
    Tviewer_switchResViews* strip() const { return strip_; }
    // `ShowResViewSwitch` for the mouse at y in the lower frame.
    void ShowResViewSwitch(Tviewer_Anzeige_generic& lowerFrame, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateStrip(Tviewer_Anzeige_generic& lowerFrame, int bottom);

    Binding binding_;
    QPointer<Tviewer_switchResViews> strip_;
    bool avoidShow_ = false; // TviewerResViewSwitchState::avoidShow
};

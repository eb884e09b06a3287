// Frames above each other keep their title columns (and, when asked, their scroll positions)
// in step, whichever of them the planner moves.

#include "support/manualTimers.h"
#include "support/planBuilder.h"
#include "support/views/testChart.h"
#include "views/widgets/Anzeige_generic.h"
#include "views/widgets/titleCoupling.h"

#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Three frames, each with a chart 30 days wide at 10 pixels an hour and a title column half
// as wide as its title page, so that both scroll.
struct CoupledFrames {
    CoupledFrames() {
        plan.settings.config.resetMode = TviewerResetMode::vrmResetZero;
        auto* layout = new QVBoxLayout(&window);
        for (int i = 0; i < 3; ++i) {
            charts[i] = std::make_unique<TestChart>(plan.data, TviewerChartKind::vckResource,
                                                    nullptr, 240);
            charts[i]->AddLine(0, 24, clRed);
            charts[i]->totalWidth = 240 * 30;
            charts[i]->totalHeight = 400;
            frames.append(new Tviewer_Anzeige_generic);
            layout->addWidget(frames.back());
        }
        window.resize(800, 900);
        window.show();
        for (int i = 0; i < 3; ++i) {
            frames[i]->SetChart(charts[i].get());
            frames[i]->StartSHow();
            frames[i]->SetTitleWidth(charts[i]->calcInfo.width() / 2);
        }
    }

    ManualTimers timers;
    PlanFixture plan;
    std::array<std::unique_ptr<TestChart>, 3> charts;
    QWidget window;
    QList<Tviewer_Anzeige_generic*> frames;
};

} // namespace

TEST(TitleCoupling, ASplitterMoveOrAScrollOfOneFrameIsCopiedToTheOthers) {
    CoupledFrames c;
    CoupleTitleColumns(c.frames, true);

    // The planner drags the middle frame's splitter.
    c.frames[1]->SetTitleWidth(150);
    Q_EMIT c.frames[1]->SplitterTitle()->splitterMoved(150, 1);
    for (Tviewer_Anzeige_generic* frame : c.frames)
        EXPECT_EQ(frame->SplitterTitle()->sizes().value(0), 150);

    c.frames[2]->ScrollTitle()->setValue(30);
    c.frames[0]->ScrollMainHoriz()->setValue(400);
    for (Tviewer_Anzeige_generic* frame : c.frames) {
        EXPECT_EQ(frame->Controller().TitleScrollX(), 30);
        EXPECT_EQ(frame->Controller().horiz.position, 400);
    }
}

TEST(TitleCoupling, WithoutHorizontalScrollOnlyTheTitlesFollowAndAFrameGoneIsLeftOut) {
    CoupledFrames c;
    CoupleTitleColumns(c.frames);
    c.frames[0]->ScrollMainHoriz()->setValue(400);
    EXPECT_EQ(c.frames[2]->Controller().horiz.position, 0);

    delete c.frames[1];
    c.frames[0]->ScrollTitle()->setValue(10);
    EXPECT_EQ(c.frames[2]->Controller().TitleScrollX(), 10);
}

/*
 * Keeps several frames in step by passing one frame's change on to the others. CoupleTitleColumns
 * creates a single TitleCoupling, which listens to the title splitter and scroll bars of the
 * frames it is given. A signal from one frame enters Follow, which applies the new width or
 * position to the other frames while following_ holds back the signals this sets off.
 */
#include "views/widgets/titleCoupling.h"

#include "views/widgets/Anzeige_generic.h"

#include <QPointer>
#include <QScrollBar>
#include <QSplitter>

namespace {

// Lives as a child of the first frame; a frame gone meanwhile is skipped.
class TitleCoupling final : public QObject {
public:
    TitleCoupling(const QList<Tviewer_Anzeige_generic*>& frames, bool horizontalScroll,
                  QObject* parent)
        : QObject(parent) {
        for (Tviewer_Anzeige_generic* frame : frames)
            frames_.append(frame);
        for (Tviewer_Anzeige_generic* frame : frames) {
            connect(frame->SplitterTitle(), &QSplitter::splitterMoved, this,
                    [this, frame](int width, int) {
                        Follow(frame, [width](Tviewer_Anzeige_generic& other) {
                            other.SetTitleWidth(width);
                        });
                    });
            CoupleScrollBar(frame, &Tviewer_Anzeige_generic::ScrollTitle);
            if (horizontalScroll)
                CoupleScrollBar(frame, &Tviewer_Anzeige_generic::ScrollMainHoriz);
        }
    }

private:
    void CoupleScrollBar(Tviewer_Anzeige_generic* frame,
                         QScrollBar* (Tviewer_Anzeige_generic::*bar)() const) {
        connect((frame->*bar)(), &QScrollBar::valueChanged, this, [this, frame, bar](int position) {
            Follow(frame, [position, bar](Tviewer_Anzeige_generic& other) {
                (other.*bar)()->setValue(position);
            });
        });
    }

    // The others take the leader's change; the changes that causes are not followed back.
    template <class Change> void Follow(Tviewer_Anzeige_generic* leader, Change change) {
        // setValue on another frame's bar emits valueChanged and comes back here; without this
        // return that echo would start another round over the frames.
        if (following_)
            return;
        following_ = true;
        for (const QPointer<Tviewer_Anzeige_generic>& other : frames_)
            if (other && other != leader)
                change(*other);
        following_ = false;
    }

    QList<QPointer<Tviewer_Anzeige_generic>> frames_;
    bool following_ = false;
};

} // namespace

void CoupleTitleColumns(const QList<Tviewer_Anzeige_generic*>& frames, bool horizontalScroll) {
    // A single frame has nothing to follow, and an empty list has no first frame to own the
    // object.
    if (frames.size() > 1)
        new TitleCoupling(frames, horizontalScroll, frames.first());
}

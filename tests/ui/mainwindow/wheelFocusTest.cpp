#include "ui/mainwindow/wheelFocus.h"

#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {
// One notch of the wheel turned up over the middle of the widget.
void TurnWheel(QWidget& widget) {
    const QPointF centre = QRectF(widget.rect()).center();
    QWheelEvent wheel(centre, widget.mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}
} // namespace

TEST(WheelNeedsFocus, AnUnfocusedFieldKeepsItsValueAndTheWheelNeverGivesTheFocus) {
    auto filter = std::make_unique<TviewerWheelNeedsFocus>();
    qApp->installEventFilter(filter.get());
    QWidget page;
    auto* spin = new QSpinBox;
    auto* combo = new QComboBox;
    combo->addItems({"eins", "zwei", "drei"});
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(spin);
    layout->addWidget(combo);
    spin->setValue(5);
    combo->setCurrentIndex(1);
    page.show();
    EXPECT_EQ(spin->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
    ASSERT_FALSE(spin->hasFocus());

    TurnWheel(*spin);
    TurnWheel(*combo);
    EXPECT_EQ(spin->value(), 5);
    EXPECT_EQ(combo->currentIndex(), 1);

    // The same turn without the filter changes both: the events above were real turns.
    filter.reset();
    TurnWheel(*spin);
    TurnWheel(*combo);
    EXPECT_EQ(spin->value(), 6);
    EXPECT_EQ(combo->currentIndex(), 0);
}

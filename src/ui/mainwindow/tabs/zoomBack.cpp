/*
 * Every zoom change, whether from the level box, a frame's calendar head or the back command, goes
 * through SetZoom, which hands the level on to the tabs. A change to be remembered first puts the
 * view being left on the back list. ZoomBack takes a view from that list and applies it without
 * remembering it, so going back adds no entry of its own. CreateLevelBox has to run first, since
 * the other methods use the box without testing for it.
 */
#include "ui/mainwindow/tabs/zoomBack.h"

#include "foundation/text/translate.h"
#include "session/commands.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "views/chart/chart.h"
#include "views/widgets/Anzeige_generic.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

namespace {
// The zoom levels' captions, from the finest.
constexpr const char* zoomLevelCaptions[] = {
    "10 Minuten", "1 Stunde", "4 Stunden", "8 Stunden", "16 Stunden", "1 Tag",
    "2 Tage",     "3 Tage",   "6 Tage",    "1 Woche",   "10 Tage",    "16 Tage",
    "1 Monat",    "2 Monate", "3 Monate",  "6 Monate",  "1 Jahr"};
} // namespace

void TviewerZoomBackList::Remember(const TviewerZoomBack& view) {
    entries_.prepend(view);
    if (entries_.size() > maxEntries)
        entries_.removeLast();
}

std::optional<TviewerZoomBack> TviewerZoomBackList::TakeBack(int steps) {
    if (steps < 1)
        return std::nullopt;
    // With 3 views held, 4 steps empty the list and return nothing, while 3 steps return the
    // oldest.
    if (steps > entries_.size()) {
        entries_.clear();
        return std::nullopt;
    }
    // Copied before the removal, which would leave a reference dangling; 2 steps read index 1 and
    // remove indexes 0 and 1.
    const TviewerZoomBack view = entries_.at(steps - 1);
    entries_.remove(0, steps);
    return view;
}

TviewerMainZoom::TviewerMainZoom(TviewerViewTabs& tabs, std::function<void()> commandStatesChanged)
    : tabs_(tabs), commandStatesChanged_(std::move(commandStatesChanged)) {
    // Both callbacks hold this object's address, so it must neither move nor go while the tabs can
    // still call them.
    tabs_.BindZoom(
        [this](int level, bool remember, TDateTime start) { SetZoom(level, remember, start); },
        [this](int steps) { ZoomBack(steps); });
}

void TviewerMainZoom::RegisterCommands(TviewerCommandRegistry& registry) {
    registry.Register({.id = "SpeedBack",
                       .caption = TranslateLater("Zurück"),
                       .enabled = [this] { return !backList_.IsEmpty(); },
                       .run = [this] { ZoomBack(1); }});
}

QComboBox& TviewerMainZoom::CreateLevelBox(int level) {
    levelBox_ = new QComboBox;
    levelBox_->setObjectName(QStringLiteral("ComboZoom"));
    for (const char* caption : zoomLevelCaptions)
        levelBox_->addItem(Translate(QString::fromUtf8(caption)));
    levelBox_->setCurrentIndex(std::clamp(level, 0, levelBox_->count() - 1));
    // QComboBox emits activated only for a choice by the user, so SetZoom setting the index does
    // not come back here.
    QObject::connect(levelBox_, &QComboBox::activated, levelBox_,
                     [this](int chosen) { SetZoom(chosen, true, 0); });
    return *levelBox_;
}

void TviewerMainZoom::SetEnabled(bool enabled) {
    levelBox_->setEnabled(enabled);
}

void TviewerMainZoom::SetZoom(int level, bool remember, TDateTime start) {
    Tviewer_Anzeige_generic* current = tabs_.currentViewFrame();
    if (!current || !current->Chart())
        return;
    // The view is read before ApplyZoom changes the chart's level and scroll position; afterwards
    // the list would get the new view instead of the one left.
    if (remember) {
        const TviewerChart& chart = *current->Chart();
        backList_.Remember(
            {chart.currZoom, chart.XToDateTime(current->Controller().horiz.position)});
        commandStatesChanged_();
    }
    if (levelBox_->currentIndex() != level) {
        const QSignalBlocker quiet(levelBox_);
        levelBox_->setCurrentIndex(level);
    }
    tabs_.ApplyZoom(level, start);
}

void TviewerMainZoom::ZoomBack(int steps) {
    const std::optional<TviewerZoomBack> view = backList_.TakeBack(steps);
    if (view)
        SetZoom(view->zoomIndex, false, view->startDate);
    // Reported even when no view came back, as TakeBack may just have emptied the list.
    commandStatesChanged_();
}

int TviewerMainZoom::zoomIndex() const {
    return levelBox_->currentIndex();
}

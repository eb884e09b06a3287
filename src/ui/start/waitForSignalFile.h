#pragma once
// The window that waits for a signal file while the planner watches: it looks for the file
// every 500 ms from a timer, so that the window keeps repainting and "Abbrechen" (or Escape)
// ends the wait at once. There is no time limit: the planner decides.

#include "foundation/timers.h"
#include "session/export/signalFileWait.h"

#include <QDialog>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

class Tviewer_waitForSignalFile : public QDialog {
public:
    explicit Tviewer_waitForSignalFile(QWidget* parent = nullptr);

    // The file to wait for; an empty name closes the window at its first look.
    void SetWaitFilename(const QString& fileName) { check_.emplace(fileName); }
    // Asked at every look: true closes the window as abandoned.
    void SetAbandon(TviewerWaitAbandon abandon) { abandon_ = std::move(abandon); }
    bool abandoned() const { return abandoned_; }
    QLabel* LabelWaitMessage() const { return labelWaitMessage_; }
    QPushButton* ButtonCancel() const { return buttonCancel_; }
    bool foundFile() const { return foundFile_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TimerWaitForSignalFileTimer();

    QLabel* labelWaitMessage_;
    QPushButton* buttonCancel_;
    std::unique_ptr<TviewerTimer> timerWaitForSignalFile_;
    std::optional<TviewerSignalFileCheck> check_;
    TviewerWaitAbandon abandon_;
    bool foundFile_ = false;
    bool abandoned_ = false;
};

// The planner's wait: the window, shown modally.
class TviewerDialogSignalWait final : public TviewerSignalFileWaiter {
public:
    explicit TviewerDialogSignalWait(QWidget* parent = nullptr) : parent_(parent) {}

    TviewerSignalWaitResult WaitForSignalFile(const QString& fileName, const QString& caption,
                                              const QString& label,
                                              const TviewerWaitAbandon& abandon = {}) override;

private:
    QWidget* parent_;
};

#pragma once
// The window that waits for a signal file while the planner watches: it looks for the file
// every 500 ms from a timer, so that the window keeps repainting and "Abbrechen" (or Escape)
// ends the wait at once. There is no time limit: the planner decides.

#include "session/signalFileWait.h"

#include <QDialog>
#include <QTimer>
#include <optional>

class QLabel;
class QPushButton;

class Tviewer_waitForSignalFile : public QDialog {
public:
    explicit Tviewer_waitForSignalFile(QWidget* parent = nullptr);

    // The file to wait for; an empty name closes the window at its first look.
    void SetWaitFilename(const QString& fileName) { check_.emplace(fileName); }
    QLabel* LabelWaitMessage() const { return labelWaitMessage_; }
    QPushButton* ButtonCancel() const { return buttonCancel_; }
    bool foundFile() const { return foundFile_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TimerWaitForSignalFileTimer();

    QLabel* labelWaitMessage_;
    QPushButton* buttonCancel_;
    QTimer timerWaitForSignalFile_;
    std::optional<TviewerSignalFileCheck> check_;
    bool foundFile_ = false;
};

// The planner's wait: the window, shown modally.
class TviewerDialogSignalWait final : public TviewerSignalFileWaiter {
public:
    explicit TviewerDialogSignalWait(QWidget* parent = nullptr) : parent_(parent) {}

    TviewerSignalWaitResult WaitForSignalFile(const QString& fileName, const QString& caption,
                                              const QString& label) override;

private:
    QWidget* parent_;
};

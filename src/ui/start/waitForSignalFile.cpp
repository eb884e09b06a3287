/*
 * Waits for a file by looking for it from a timer while the modal window runs its event loop.
 * Showing the window starts the timer, and each look either closes the window or starts the timer
 * for the next one. The outcome is kept in two flags that the caller reads after exec(); with
 * neither set, the wait counts as cancelled.
 */
#include "ui/start/waitForSignalFile.h"

#include "foundation/text/translate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The first look follows the window's appearance, so that it is painted before any wait.
constexpr int firstCheckDelayMs = 250;
} // namespace

Tviewer_waitForSignalFile::Tviewer_waitForSignalFile(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      labelWaitMessage_(new QLabel(Translate(QStringLiteral("Warte auf Antwort...")))),
      buttonCancel_(new QPushButton(Translate(QStringLiteral("Abbrechen")))),
      timerWaitForSignalFile_(NewTimer()) {
    setWindowTitle(QStringLiteral("vorlix viewer"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(buttonCancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelWaitMessage_);
    layout->addLayout(buttons);
    // QDialog maps Escape to reject() as well.
    connect(buttonCancel_, &QPushButton::clicked, this, &QDialog::reject);
    timerWaitForSignalFile_->OnTimeout([this] { TimerWaitForSignalFileTimer(); });
}

void Tviewer_waitForSignalFile::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    timerWaitForSignalFile_->Start(firstCheckDelayMs);
}

void Tviewer_waitForSignalFile::TimerWaitForSignalFileTimer() {
    // Without a file name there is nothing to look for. Neither flag is set, so the caller sees a
    // cancelled wait.
    if (!check_) {
        reject();
        return;
    }
    // The file is looked for before the abandon question, so a file that is there counts as found
    // even if the wait would be abandoned at the same look.
    if (check_->Check()) {
        foundFile_ = true;
        accept();
        return;
    }
    // The callback is optional; an empty one is skipped, and the wait then ends only by the file
    // or the planner.
    if (abandon_ && abandon_()) {
        abandoned_ = true;
        reject();
        return;
    }
    timerWaitForSignalFile_->Start(signalFileCheckIntervalMs);
}

TviewerSignalWaitResult
TviewerDialogSignalWait::WaitForSignalFile(const QString& fileName, const QString& caption,
                                           const QString& label,
                                           const TviewerWaitAbandon& abandon) {
    // Texts, file name and callback must be set before exec(), which returns only when the window
    // has closed. Empty texts keep the window's defaults.
    Tviewer_waitForSignalFile window(parent_);
    if (!caption.isEmpty())
        window.setWindowTitle(caption);
    if (!label.isEmpty())
        window.LabelWaitMessage()->setText(label);
    if (!fileName.isEmpty())
        window.SetWaitFilename(fileName);
    window.SetAbandon(abandon);
    window.exec();
    if (window.foundFile())
        return TviewerSignalWaitResult::found;
    // Cancelled covers the button, Escape and an empty file name alike.
    return window.abandoned() ? TviewerSignalWaitResult::abandoned
                              : TviewerSignalWaitResult::cancelled;
}

#pragma once
// The desktop services of a Linux desktop: its opener program (xdg-open) hands a file or folder
// to the program the desktop has for it. The opener runs watched while the window goes on: when
// it cannot start, or ends with an error within desktopOpenerWatchMs, the caller learns its exit
// code and the last line it wrote to its error output. An opener still running then waits for the
// program it started (xdg-open does on some desktops), which shows the path: it runs on, and how
// it ends is no longer looked at.

#include "foundation/files/desktopServices.h"

#include <QObject>
#include <memory>

// Long enough for xdg-open without a desktop: it tries a dozen browsers one after the other
// before it gives up, which takes several seconds on a busy machine.
inline constexpr int desktopOpenerWatchMs = 30000;
// The most of the opener's error output kept, from its end, for the reason.
inline constexpr int desktopOpenerMessageBytes = 1000;

class TviewerOpenerDesktopServices final : public TviewerDesktopServices {
public:
    // opener: the program, looked up on the search path unless named with its folder.
    explicit TviewerOpenerDesktopServices(QString opener = QStringLiteral("xdg-open"));
    // An opener still running is ended with the services; the program it started runs on.
    ~TviewerOpenerDesktopServices() override;

    void OpenPath(const QString& path, TFailed failed) override;

private:
    class TWatchedOpener;

    QString opener_;
    QObject openers_; // the openers started, each until it ends
};

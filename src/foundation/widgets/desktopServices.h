#pragma once
// The desktop services of the running desktop, through Qt: they open a file or folder with the
// program the desktop has for it.

#include "foundation/files/desktopServices.h"

class TviewerQtDesktopServices final : public TviewerDesktopServices {
public:
    TviewerStartOutcome OpenPath(const QString& path) override;
};

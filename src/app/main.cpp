// The program: wires the layers and runs the main window. The main window's start step reads
// the command line; a hidden batch run never shows the window and ends with an exit code that
// tells how the job went.

#include "ui/main.h"

#include "foundation/log.h"
#include "foundation/widgets/messageDialogs.h"
#include "foundation/widgets/statusWindow.h"
#include "ui/unattendedRun.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorlix viewer"));
    const QStringList arguments = QApplication::arguments().mid(1);
    const bool hidden = IsHiddenBatchRun(arguments);

    // Unattended runs keep the dialog service's batch policy: every question to the log.
    TMessageBoxDialogService dialogs;
    if (!IsUnattendedRun(arguments))
        SetDialogService(&dialogs);
    int result = 0;
    {
        // Made first, so that it lists what the main window logs while it starts (a settings
        // file that could not be read completely).
        TviewerStatusWindow statusWindow(viewerLog());
        statusWindow.SetShowsAlerts(!hidden);
        // Closing the main window ends the program, whether the status window shows or not.
        statusWindow.setAttribute(Qt::WA_QuitOnClose, false);
        Tviewer_main window(arguments);
        // The first activation starts the start step; a hidden run activates it directly.
        if (hidden)
            window.FormActivate();
        else
            window.show();
        QApplication::exec();
        result = window.exitCode();
    }
    SetDialogService(nullptr);
    return result;
}

// The program: wires the layers and runs the main window; without a plan on the command line
// it opens the sample plan beside the program.

#include "ui/main.h"

#include "foundation/log.h"
#include "foundation/widgets/messageDialogs.h"
#include "foundation/widgets/statusWindow.h"
#include "ui/samplePlan.h"
#include "ui/unattendedRun.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace {
// The plan to open: the first parameter that is no switch, else the sample plan.
QString StartPlanFile(const QStringList& arguments) {
    for (const QString& argument : arguments)
        if (!argument.startsWith(QLatin1Char('/')) || QFileInfo::exists(argument))
            return argument;
    return SamplePlanFile();
}
} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorlix viewer"));
    const QStringList arguments = QApplication::arguments().mid(1);

    // Unattended runs keep the dialog service's batch policy: every question to the log.
    TMessageBoxDialogService dialogs;
    if (!IsUnattendedRun(arguments))
        SetDialogService(&dialogs);
    int result = 0;
    {
        Tviewer_main window(arguments);
        TviewerStatusWindow statusWindow(viewerLog());
        // Closing the main window ends the program, whether the status window shows or not.
        statusWindow.setAttribute(Qt::WA_QuitOnClose, false);
        window.show();
        QTimer::singleShot(0, &window, [&window, &arguments] {
            TviewerOpenDataSetArgs plan;
            plan.fileName = StartPlanFile(arguments);
            if (!plan.fileName.isEmpty())
                window.OpenDataSet(plan);
        });
        result = QApplication::exec();
    }
    SetDialogService(nullptr);
    return result;
}

// The program: a hidden batch run is a session on a QCoreApplication that makes no window and
// needs no display; every other start runs the main window, whose start step reads the command
// line. A batch run ends with an exit code that tells how the job went. Both reach the ERP
// databases through the SQL layer, composed here above the session; a database login asked at
// every connection comes from the login window, and counts as cancelled in a run nobody
// watches. The entities' calls into the ERP clients go through the client that also reaches
// NAV's web service. Asked only for its version, it writes it and ends before anything else.

#include "ui/mainwindow/main.h"

#include "erp/nav/webService/navWebService.h"
#include "erp/sqlERPDatabasePaths.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/messageDialogs.h"
#include "foundation/widgets/statusWindow.h"
#include "session/start/batchRun.h"
#include "session/start/unattendedRun.h"
#include "ui/start/loginDialog.h"
#include "update/updateProgram.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

namespace {
std::unique_ptr<TviewerERPDatabasePaths> ERPDatabasePaths(bool unattended) {
    std::unique_ptr<TviewerLoginPrompt> prompt;
    if (unattended)
        prompt = std::make_unique<TviewerDeclinedLoginPrompt>();
    else
        prompt = std::make_unique<TviewerDatabaseLoginWindow>();
    return std::make_unique<TviewerSqlERPDatabasePaths>(
        std::move(prompt), std::make_unique<TOdbcConnector>(),
        std::make_unique<TNavUnavailableQueueSystem>(), unattended);
}

// The parameters without the program's name, read before any application object exists.
QStringList CommandLineParameters(int argc, char** argv) {
    QStringList parameters;
    for (int index = 1; index < argc; ++index)
        parameters << QString::fromLocal8Bit(argv[index]);
    return parameters;
}

// The batch run ends the process, so its plan is not freed object by object, except where the
// address sanitizer's leak checker looks for objects nobody freed.
#if defined(__SANITIZE_ADDRESS__)
constexpr TviewerBatchPlanEnd BatchPlanEnd = TviewerBatchPlanEnd::vbpFreed;
#else
constexpr TviewerBatchPlanEnd BatchPlanEnd = TviewerBatchPlanEnd::vbpLeftToProcessEnd;
#endif

int RunBatch(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorlix viewer"));
    // The system's file-error texts in the log speak the program's language.
    SwitchQtTranslations(TranslationLanguage());
    return RunHiddenBatch(QCoreApplication::arguments().mid(1), ERPDatabasePaths(true),
                          BatchPlanEnd);
}

int RunInteractive(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorlix viewer"));
    // Qt's dialogs and the system's error texts speak the program's language too.
    SwitchQtTranslations(TranslationLanguage());
    const QStringList arguments = QApplication::arguments().mid(1);
    // A silent run keeps the dialog service's batch policy: every question to the log.
    TMessageBoxDialogService dialogs;
    const bool unattended = IsUnattendedRun(arguments);
    if (!unattended)
        SetDialogService(&dialogs);
    int result = 0;
    {
        // Made first, so that it lists what the main window logs while it starts (a settings
        // file that could not be read completely) and comes up for it.
        TviewerStatusWindow statusWindow(viewerLog());
        // Closing the main window ends the program, whether the status window shows or not.
        statusWindow.setAttribute(Qt::WA_QuitOnClose, false);
        Tviewer_main window(arguments, ERPDatabasePaths(unattended), UpdateSupportFactory());
        // Showing the window starts the start step, whether it gets the focus or not.
        window.ShowOnScreen();
        QApplication::exec();
        result = window.exitCode();
    }
    SetDialogService(nullptr);
    return result;
}
} // namespace

int main(int argc, char** argv) {
    if (IsVersionQuery(CommandLineParameters(argc, argv))) {
        std::printf("%s\n", qPrintable(ExeFileVersion()));
        return 0;
    }
    TviewerNavERPClient erpClient;
    BindERPClient(&erpClient);
    const int result = IsHiddenBatchRun(CommandLineParameters(argc, argv))
                           ? RunBatch(argc, argv)
                           : RunInteractive(argc, argv);
    BindERPClient(nullptr);
    return result;
}

/*
 * Starts other programs, either detached through QProcess or as watched children through
 * posix_spawn. StartDetached gives back an outcome with the reason for a failure, while Start
 * gives back an object that polls its child with waitpid. That object keeps the exit status once
 * it has it, so it can be asked repeatedly.
 */
#include "foundation/files/processStarter.h"

#include "foundation/text/translate.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

QStringList SubstitutedArguments(const QString& parameterTemplate,
                                 const std::function<QString(const QString&)>& substitute) {
    QStringList arguments = QProcess::splitCommand(parameterTemplate);
    for (QString& argument : arguments)
        argument = substitute(argument);
    return arguments;
}

QString StartFailureText(const QString& program, const TviewerStartOutcome& outcome) {
    return Translate(QStringLiteral("Das Programm %1 konnte nicht gestartet werden: %2"))
        .arg(program, outcome.reason);
}

TviewerStartOutcome TviewerSystemProcessStarter::StartDetached(const QString& program,
                                                               const QStringList& arguments,
                                                               const QString& workingFolder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    if (process.startDetached())
        return TviewerStartOutcome::Done();
    return TviewerStartOutcome::Failed(process.errorString());
}

namespace {

// A child process, asked with waitpid. Once it has ended and been reaped, its status is kept.
class TSpawnedProgram final : public TviewerStartedProgram {
public:
    explicit TSpawnedProgram(pid_t pid) : pid_(pid) {}

    std::optional<int> ExitStatus() override {
        // A child can be reaped only once and its pid may then be reused, so the kept status
        // answers from here on.
        if (exitStatus_)
            return exitStatus_;
        int status = 0;
        pid_t reaped = 0;
        // WNOHANG makes waitpid return 0 at once while the child runs, which leaves the status
        // empty; a call interrupted by a signal is repeated.
        do
            reaped = waitpid(pid_, &status, WNOHANG);
        while (reaped < 0 && errno == EINTR);
        // Signal 9 gives 137; an ordinary exit with 3 gives 3.
        if (reaped == pid_)
            exitStatus_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        return exitStatus_;
    }

    std::optional<int> WaitForExit(int milliseconds) override {
        constexpr int pollMs = 50;
        const QDeadlineTimer deadline(milliseconds);
        // The status is asked before the deadline, so a time of 0 still asks once and an end
        // during the last sleep is noticed. The wait can overrun by about one poll interval.
        while (!ExitStatus() && !deadline.hasExpired())
            QThread::msleep(pollMs);
        return exitStatus_;
    }

private:
    pid_t pid_;
    std::optional<int> exitStatus_;
};

} // namespace

std::unique_ptr<TviewerStartedProgram>
TviewerSystemProcessStarter::Start(const QString& program, const QStringList& arguments,
                                   const QString& workingFolder) {
    // texts owns the bytes and argv only points into them: append everything before taking
    // pointers, and keep texts unchanged until posix_spawn returns.
    QList<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        texts.append(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray folder = QFile::encodeName(workingFolder);
    // Without this action the child inherits the current folder.
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno. The program is taken as a path;
    // PATH is not searched.
    const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return nullptr;
    return std::make_unique<TSpawnedProgram>(pid);
}

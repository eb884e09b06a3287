#pragma once
// The one door to the operating system's processes: every program this one starts (after an
// export, by an export scheme, a helper program of the settings, a document opened with its
// desktop program) goes through a TviewerProcessStarter handed in by the caller's owner, so that
// tests record the starts instead of running programs.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The arguments of a parameter template: the template is split into arguments first (blanks
// separate, double quotes group, as QProcess::splitCommand does), and only then is substitute
// applied to each argument. So a substituted value with blanks, quotes or shell characters stays
// inside the one argument it was put in and can never add or change arguments.
QStringList SubstitutedArguments(const QString& parameterTemplate,
                                 const std::function<QString(const QString&)>& substitute);

// A program started and watched. It runs on its own and outlives this program; asked, it tells
// whether it has ended and how.
class TviewerStartedProgram {
public:
    virtual ~TviewerStartedProgram() = default;
    // The exit status once the program has ended, none while it runs. A program ended by a
    // signal gives 128 and the signal's number, as a shell reports it.
    virtual std::optional<int> ExitStatus() = 0;
    // Waits at most the time for the program to end; then as ExitStatus.
    virtual std::optional<int> WaitForExit(int milliseconds) = 0;
};

// What came of starting a program or opening a file: done, or not with the reason as the
// system gave it, so that the planner learns why.
struct TviewerStartOutcome {
    bool started = false;
    QString reason; // empty when started

    static TviewerStartOutcome Done() { return {true, {}}; }
    static TviewerStartOutcome Failed(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return started; }
};

// The sentence that says the program did not start, and why: "Das Programm <program> konnte
// nicht gestartet werden: <reason>".
QString StartFailureText(const QString& program, const TviewerStartOutcome& outcome);

class TviewerProcessStarter {
public:
    virtual ~TviewerProcessStarter() = default;
    // Starts the program as a process of its own that outlives this one, in workingFolder
    // (empty: the current folder). The arguments are passed as they are, no shell reads them.
    // Not started: the outcome says why.
    virtual TviewerStartOutcome StartDetached(const QString& program, const QStringList& arguments,
                                              const QString& workingFolder) = 0;
    // Starts the program the same way, but watched: its exit status can be asked for (the ERP
    // program an export starts). Nullptr when the program could not be started.
    virtual std::unique_ptr<TviewerStartedProgram>
    Start(const QString& program, const QStringList& arguments, const QString& workingFolder) = 0;
};

// The system's process start. A watched program is a child in a session of its own, so that
// no signal of this program's terminal reaches it.
class TviewerSystemProcessStarter final : public TviewerProcessStarter {
public:
    TviewerStartOutcome StartDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingFolder) override;
    std::unique_ptr<TviewerStartedProgram> Start(const QString& program,
                                                 const QStringList& arguments,
                                                 const QString& workingFolder) override;
};

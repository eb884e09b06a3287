#pragma once
// The one door to the operating system's processes: every program this one starts (after an
// export, by an export scheme, a helper program of the settings, a document opened with its
// desktop program) goes through a TviewerProcessStarter handed in by the caller's owner, so that
// tests record the starts instead of running programs.

#include <QString>
#include <QStringList>

class TviewerProcessStarter {
public:
    virtual ~TviewerProcessStarter() = default;
    // Starts the program as a process of its own that outlives this one, in workingFolder
    // (empty: the current folder). The arguments are passed as they are, no shell reads them.
    // False when the program could not be started.
    virtual bool StartDetached(const QString& program, const QStringList& arguments,
                               const QString& workingFolder) = 0;
};

// The system's process start.
class TviewerSystemProcessStarter final : public TviewerProcessStarter {
public:
    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder) override;
};

#pragma once
// A process starter that records the starts instead of making them.

#include "foundation/files/processStarter.h"

#include <QStringList>
#include <vector>

// Each start as program, arguments and working folder; starts fail when told to, with the
// reason failureReason.
class RecordingStarter final : public TviewerProcessStarter {
public:
    struct Started {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    TviewerStartOutcome StartDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingFolder) override {
        starts.push_back({program, arguments, workingFolder});
        return failStarts ? TviewerStartOutcome::Failed(failureReason)
                          : TviewerStartOutcome::Done();
    }
    std::unique_ptr<TviewerStartedProgram> Start(const QString& program,
                                                 const QStringList& arguments,
                                                 const QString& workingFolder) override {
        StartDetached(program, arguments, workingFolder);
        return nullptr;
    }

    std::vector<Started> starts;
    bool failStarts = false;
    QString failureReason = QStringLiteral("execv: No such file or directory");
};

// The batch run of the sample plan as a scheduler starts it, the whole command ("/simonly": start,
// login, load, simulate, export, end), from an exchange folder that also holds n other entries, as
// a folder does where the ERP leaves every data set it ever wrote: n = 0, 50,000 and 100,000 empty
// files named like the sample's own under other time stamps. Timed is what the run costs the
// machine, the program's user and system CPU time. The load lists the folder once for all the
// names it looks up, so the other entries cost the run one listing of them; compare each crowded
// run with the run from the folder of the plan alone.
#include "exchangeFiles.h"
#include "samplePlan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// The sample plan's files and `others` empty files named like them with other time stamps; the
// data file of the plan.
QString WriteCrowdedFolder(const QTemporaryDir& folder, int others) {
    const TGenPlan plan = BuildSamplePlan();
    const QString stamp = DateTimeToTimestamp(plan.timestamp);
    QStringList names;
    for (const TGenWrittenFile& file : WriteExchangeFiles(plan, folder.path()))
        if (const QString name = QFileInfo(file.name).fileName(); name.contains(stamp))
            names.append(name);
    for (int other = 0; other < others; ++other) {
        const QString otherStamp =
            QStringLiteral("2024%1").arg(other / names.size(), 10, 10, QLatin1Char('0'));
        QFile empty(QDir(folder.path())
                        .filePath(QString(names[other % names.size()]).replace(stamp, otherStamp)));
        if (!empty.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write " + empty.fileName().toStdString());
    }
    return QDir(folder.path()).filePath(QStringLiteral("AGDATEN.") + stamp);
}

// The program in a folder of its own, as the build lays it out (the users file and the settings
// of a new installation beside it), with its export going into a folder of its own.
class TBatchProgram {
public:
    TBatchProgram() {
        const QDir built = QFileInfo(QStringLiteral(VIEWER_PROGRAM)).dir();
        Require(QFile::link(QStringLiteral(VIEWER_PROGRAM), Program()), Program());
        Require(QFile::copy(built.filePath(QStringLiteral("vorlixUsers.qmf")),
                            folder_.filePath(QStringLiteral("vorlixUsers.qmf"))),
                QStringLiteral("vorlixUsers.qmf"));
        QFile settings(built.filePath(QStringLiteral("vorlix_viewer.ini")));
        Require(settings.open(QIODevice::ReadOnly), settings.fileName());
        QFile own(folder_.filePath(QStringLiteral("vorlix_viewer.ini")));
        Require(own.open(QIODevice::WriteOnly), own.fileName());
        own.write(settings.readAll() + "\r\nexportDirMode=1\r\nexportDirName=" +
                  QFile::encodeName(exportFolder_.path()) + "\r\n");
    }

    // Runs the program with the arguments; its user and system CPU seconds. Raises when it does
    // not end with exit code 0.
    double RunSeconds(const QStringList& arguments) const {
        std::vector<QByteArray> texts{QFile::encodeName(Program())};
        for (const QString& argument : arguments)
            texts.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start the program");
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the batch run failed");
        return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    }

private:
    QString Program() const { return folder_.filePath(QStringLiteral("vorlix_viewer")); }
    static void Require(bool done, const QString& what) {
        if (!done)
            throw std::runtime_error("cannot lay out " + what.toStdString());
    }
    static double Seconds(const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    }

    QTemporaryDir folder_;
    QTemporaryDir exportFolder_;
};

void BM_BatchRunFromCrowdedFolder(benchmark::State& state) {
    const QTemporaryDir dataFolder;
    const QString dataFile = WriteCrowdedFolder(dataFolder, static_cast<int>(state.range(0)));
    const TBatchProgram program;
    const QStringList arguments{QStringLiteral("/simonly"), QStringLiteral("/login=planer"),
                                QStringLiteral("/password=vorlix"), dataFile};
    for (auto _ : state)
        state.SetIterationTime(program.RunSeconds(arguments));
    state.counters["other_entries"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_BatchRunFromCrowdedFolder)
    ->Arg(0)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

} // namespace

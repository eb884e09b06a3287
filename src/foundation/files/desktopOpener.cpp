#include "foundation/files/desktopOpener.h"

#include "foundation/text/translate.h"
#include "foundation/timers.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <utility>

namespace {

QString NoOpenerText() {
    return Translate(
        QStringLiteral("Auf diesem System ist kein Programm zum Öffnen eingerichtet."));
}

// The opener's own message: the last line it wrote. xdg-open first reports each program it
// tried and did not find, and last why it gave up.
QString OpenerMessage(const QByteArray& output) {
    const QList<QByteArray> lines = output.split('\n');
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString text = QString::fromLocal8Bit(*line).simplified();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// Why the opener failed: its exit code, and its message when it wrote one.
QString OpenerFailureText(const QString& opener, int exitCode, const QByteArray& output) {
    const QString text = OpenerMessage(output);
    const QString name = QFileInfo(opener).fileName();
    if (text.isEmpty())
        return Translate(QStringLiteral("%1 endete mit dem Fehlercode %2."))
            .arg(name)
            .arg(exitCode);
    return Translate(QStringLiteral("%1 endete mit dem Fehlercode %2 (%3)."))
        .arg(name)
        .arg(exitCode)
        .arg(text);
}

} // namespace

// One opener started for a path: reports its failure while watched, and goes when it has ended.
class TviewerOpenerDesktopServices::TWatchedOpener final : public QObject {
public:
    TWatchedOpener(const QString& opener, const QString& path, TFailed failed, QObject* owner)
        : QObject(owner), watch_(NewTimer()), failed_(std::move(failed)) {
        process_.setProgram(opener);
        // Absolute, so that no path is ever taken for an option of the opener.
        process_.setArguments({QFileInfo(path).absoluteFilePath()});
        process_.setStandardInputFile(QProcess::nullDevice());
        process_.setStandardOutputFile(QProcess::nullDevice());
        connect(&process_, &QProcess::readyReadStandardError, this, [this] { ReadMessage(); });
        connect(&process_, &QProcess::finished, this,
                [this](int exitCode, QProcess::ExitStatus status) { Finished(exitCode, status); });
        connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                End(TviewerStartOutcome::Failed(NoOpenerText()));
        });
        // Still running after the watch: it has started the path's program and waits for it.
        watch_->OnTimeout([this] { failed_ = nullptr; });
        watch_->Start(desktopOpenerWatchMs);
        process_.start();
    }

    // An opener still running (it waits for the program it started, which runs on) ends here;
    // nothing is reported of that.
    ~TWatchedOpener() override {
        process_.disconnect(this);
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(killWaitMs);
        }
    }

private:
    static constexpr int killWaitMs = 1000;

    void ReadMessage() {
        // The end is kept: the opener's reason comes last.
        message_ += process_.readAllStandardError();
        if (message_.size() > desktopOpenerMessageBytes)
            message_ = message_.right(desktopOpenerMessageBytes);
    }

    void Finished(int exitCode, QProcess::ExitStatus status) {
        ReadMessage();
        if (status == QProcess::CrashExit)
            End(TviewerStartOutcome::Failed(process_.errorString()));
        else if (exitCode != 0)
            End(TviewerStartOutcome::Failed(
                OpenerFailureText(process_.program(), exitCode, message_)));
        else
            End(TviewerStartOutcome::Done());
    }

    // Reports a failure while watched; then the opener goes, once the report (which may show a
    // box) is done.
    void End(const TviewerStartOutcome& outcome) {
        watch_->Stop();
        if (TFailed failed = std::exchange(failed_, nullptr); failed && !outcome)
            failed(outcome);
        deleteLater();
    }

    QProcess process_;
    std::unique_ptr<TviewerTimer> watch_;
    QByteArray message_;
    TFailed failed_; // empty once the watch is over
};

TviewerOpenerDesktopServices::TviewerOpenerDesktopServices(QString opener)
    : opener_(std::move(opener)) {}

TviewerOpenerDesktopServices::~TviewerOpenerDesktopServices() = default;

void TviewerOpenerDesktopServices::OpenPath(const QString& path, TFailed failed) {
    if (!QFileInfo::exists(path)) {
        failed(TviewerStartOutcome::Failed(
            Translate(QStringLiteral("Es gibt keine Datei und keinen Ordner dieses Namens."))));
        return;
    }
    const QString opener = QStandardPaths::findExecutable(opener_);
    if (opener.isEmpty()) {
        failed(TviewerStartOutcome::Failed(NoOpenerText()));
        return;
    }
    new TWatchedOpener(opener, path, std::move(failed), &openers_);
}

#include "update/programCheck.h"

#include "erp/soap/httpCall.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/text/peerText.h"
#include "foundation/text/translate.h"
#include "foundation/timers.h"
#include "session/start/unattendedRun.h"

#include <QFile>
#include <QProcess>

namespace {

// e_ident up to the byte order, then e_type and e_machine.
constexpr qsizetype elfHeadBytes = 20;
constexpr int pollMilliseconds = 50;
constexpr qint64 maxVersionOutput = 1024;
// A four-part version is at most 23 characters.
constexpr qsizetype maxShownVersionChars = 40;

// The ELF head of the running program, through the kernel's link to its file, which is
// followed on purpose.
QByteArray RunningProgramHead() {
    try {
        QFile file;
        OpenRegularFile(file, QStringLiteral("/proc/self/exe"), TFileAccess::read,
                        TLinkAtName::follow);
        return file.read(elfHeadBytes);
    } catch (const EFileError&) {
        return {};
    }
}

// The ELF head of the file the download wrote, read only while its name still leads to it; empty,
// with the reason in `gone`, when it does not.
QByteArray HeadOfWritten(const TProgramCheckRequest& request, QString& gone) {
    try {
        QFile file;
        OpenIdentifiedFile(file, request.file, request.written);
        return file.read(elfHeadBytes);
    } catch (const EFileError& error) {
        gone = error.Message();
        return {};
    }
}

quint16 Half(const QByteArray& head, qsizetype at) {
    const auto low = quint8(head[at + (head[5] == 2 ? 1 : 0)]);
    const auto high = quint8(head[at + (head[5] == 2 ? 0 : 1)]);
    return quint16(high << 8 | low);
}

// An executable or a position-independent program of the running program's kind.
bool IsElfOfThisMachine(const QByteArray& head) {
    static const QByteArray running = RunningProgramHead();
    if (head.size() < elfHeadBytes ||
        !head.startsWith("\x7f"
                         "ELF") ||
        running.size() < elfHeadBytes)
        return false;
    const quint16 type = Half(head, 16);
    return head[4] == running[4] && head[5] == running[5] && (type == 2 || type == 3) &&
           Half(head, 18) == Half(running, 18);
}

// Adds what the program wrote to the head, up to its bound; false once the head holds a line or
// is full, and the trial needs nothing more of the program.
bool TakeOutput(QProcess& process, QByteArray& head) {
    head += process.read(maxVersionOutput - head.size());
    return !head.contains('\n') && head.size() < maxVersionOutput;
}

void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished();
}

// The trial start: the first line the program writes, or the reason it gave none. Its output is
// read as it comes, a pipe's load at a time, and only up to the first line: then the program has
// said what it was asked and is stopped, so one that floods its output costs no memory and no
// wait.
QString FirstOutputLine(const TProgramCheckRequest& request, QString& failure) {
    QProcess process;
    process.setProgram(request.file);
    process.setArguments({QString::fromLatin1(versionSwitch)});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    const qint64 startedAt = SteadyMilliseconds();
    QByteArray head;
    for (;;) {
        const bool ended =
            !process.waitForReadyRead(pollMilliseconds) && process.state() == QProcess::NotRunning;
        if (!TakeOutput(process, head) || ended)
            break;
        const bool cancelled = request.cancel && request.cancel->IsCancelled();
        if (cancelled || SteadyMilliseconds() - startedAt > request.timeoutMs) {
            Stop(process);
            failure = cancelled ? Translate(QStringLiteral("Die Prüfung wurde abgebrochen."))
                                : Translate(QStringLiteral("Sie hat sich nicht beendet."));
            return {};
        }
    }
    Stop(process);
    if (process.error() == QProcess::FailedToStart) {
        failure = Translate(QStringLiteral("Sie startet nicht."));
        return {};
    }
    // A program may end its only line without a line break.
    const qsizetype lineEnd = head.indexOf('\n');
    return QString::fromUtf8(lineEnd < 0 ? head : head.left(lineEnd)).trimmed();
}

} // namespace

QString CheckNewProgram(const TProgramCheckRequest& request) {
    QString gone;
    const QByteArray head = HeadOfWritten(request, gone);
    if (!gone.isEmpty())
        return DownloadRefusal(gone);
    if (!IsElfOfThisMachine(head))
        return DownloadRefusal(
            Translate(QStringLiteral("Sie ist kein ausführbares Programm für diesen Rechner.")));
    // The trial starts the file by name: the name must still lead to the file whose head passed.
    HeadOfWritten(request, gone);
    if (!gone.isEmpty())
        return DownloadRefusal(gone);
    QString failure;
    const QString reported = FirstOutputLine(request, failure);
    if (!failure.isEmpty())
        return DownloadRefusal(failure);
    // Both versions come from outside: the service may announce megabytes as its version.
    if (reported != request.version)
        return DownloadRefusal(Translate(QStringLiteral("Sie meldet die Version „%1“ statt „%2“."))
                                   .arg(ShownPeerText(reported, maxShownVersionChars),
                                        ShownPeerText(request.version, maxShownVersionChars)));
    return {};
}

QString DownloadRefusal(const QString& reason) {
    return Translate(QStringLiteral("Updateservice:Die heruntergeladene Datei wird nicht "
                                    "installiert: %1"))
        .arg(reason);
}

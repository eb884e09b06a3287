#include "update/programCheck.h"

#include "erp/soap/httpCall.h"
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

QByteArray Head(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.read(elfHeadBytes) : QByteArray();
}

quint16 Half(const QByteArray& head, qsizetype at) {
    const auto low = quint8(head[at + (head[5] == 2 ? 1 : 0)]);
    const auto high = quint8(head[at + (head[5] == 2 ? 0 : 1)]);
    return quint16(high << 8 | low);
}

// An executable or a position-independent program of the running program's kind.
bool IsElfOfThisMachine(const QByteArray& head) {
    static const QByteArray running = Head(QStringLiteral("/proc/self/exe"));
    if (head.size() < elfHeadBytes ||
        !head.startsWith("\x7f"
                         "ELF") ||
        running.size() < elfHeadBytes)
        return false;
    const quint16 type = Half(head, 16);
    return head[4] == running[4] && head[5] == running[5] && (type == 2 || type == 3) &&
           Half(head, 18) == Half(running, 18);
}

// The trial start: the first line the program writes, or the reason it gave none.
QString FirstOutputLine(const TProgramCheckRequest& request, QString& failure) {
    QProcess process;
    process.setProgram(request.file);
    process.setArguments({QString::fromLatin1(versionSwitch)});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    const qint64 startedAt = SteadyMilliseconds();
    while (!process.waitForFinished(pollMilliseconds)) {
        if (process.state() == QProcess::NotRunning)
            break;
        const bool cancelled = request.cancel && request.cancel->IsCancelled();
        if (cancelled || SteadyMilliseconds() - startedAt > request.timeoutMs) {
            process.kill();
            process.waitForFinished();
            failure = cancelled ? Translate(QStringLiteral("Die Prüfung wurde abgebrochen."))
                                : Translate(QStringLiteral("Sie hat sich nicht beendet."));
            return {};
        }
    }
    if (process.error() == QProcess::FailedToStart) {
        failure = Translate(QStringLiteral("Sie startet nicht."));
        return {};
    }
    const QByteArray output = process.readAllStandardOutput().left(maxVersionOutput);
    return QString::fromUtf8(output.left(output.indexOf('\n'))).trimmed();
}

} // namespace

QString CheckNewProgram(const TProgramCheckRequest& request) {
    const QString refused =
        Translate(QStringLiteral("Updateservice:Die heruntergeladene Datei wird nicht "
                                 "installiert: %1"));
    if (!IsElfOfThisMachine(Head(request.file)))
        return refused.arg(
            Translate(QStringLiteral("Sie ist kein ausführbares Programm für diesen Rechner.")));
    QString failure;
    const QString reported = FirstOutputLine(request, failure);
    if (!failure.isEmpty())
        return refused.arg(failure);
    if (reported != request.version)
        return refused.arg(Translate(QStringLiteral("Sie meldet die Version „%1“ statt „%2“."))
                               .arg(reported.left(40), request.version));
    return {};
}

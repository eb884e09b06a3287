/*
 * Answers questions about the program and the system, converts between local time and UTC, and
 * passes on DDE requests and program starts. DDE requests go through one process-wide client
 * pointer, which SetDdeClient swaps and which falls back to a client that answers nothing.
 * RunExternalProgram and OpenDocument turn their input into local paths and leave the start itself
 * to the process starter they are given. Functions for things that exist only on Windows return
 * fixed empty or zero values.
 */
#include "foundation/files/systemHelpers.h"

#include "foundation/exceptions.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"
#include "foundation/version.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <arpa/inet.h>
#include <climits>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>
#include <utility>

namespace {

class NoDdeClient final : public IDdeClient {
public:
    bool Request(const QString&, const QString&, const QString&, QString& answer) override {
        answer.clear();
        return false;
    }
};

NoDdeClient noDdeClient;
IDdeClient* currentDdeClient = &noDdeClient;

// Converts through QDateTime in the given time spec; an invalid time stays as it was.
TDateTime ConvertTime(TDateTime value, Qt::TimeSpec from, Qt::TimeSpec to) {
    QDateTime moment = QDateTimeFromDateTime(value);
    // setTimeSpec only relabels the clock reading; the shift happens in toTimeSpec below. At one
    // hour ahead of UTC, 12:00 relabelled as UTC becomes 13:00 local time.
    moment.setTimeSpec(from);
    if (!moment.isValid())
        return value;
    return DateTimeFromQDateTime(moment.toTimeSpec(to));
}

QString JoinedWithBlank(const QString& prefix, const QString& text) {
    return prefix.isEmpty() ? text : prefix + u' ' + text;
}

QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}

// An address such as "https://..." or "mailto:..." has a scheme of two or more letters; a
// drive letter has one.
bool IsAddress(const QString& text) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

} // namespace

QString ExeFileVersion() {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(ProgramVersionMajor)
        .arg(ProgramVersionMinor)
        .arg(ProgramVersionRelease)
        .arg(ProgramVersionBuild);
}

QString WindowsVersionText() {
    return {};
}

TDateTime LocalTimeToUtc(TDateTime localTime) {
    return ConvertTime(localTime, Qt::LocalTime, Qt::UTC);
}

TDateTime UtcToLocalTime(TDateTime utcTime) {
    return ConvertTime(utcTime, Qt::UTC, Qt::LocalTime);
}

bool LocalIPAddresses(QStringList& addresses) {
    addresses.clear();
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // An interface may have no address at all, so the null test must come before the family is
        // read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET ||
            !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            addresses.append(QString::fromLatin1(text));
    }
    // The entries belong to this list, so it is freed only after the loop; the collected texts are
    // copies.
    freeifaddrs(interfaces);
    return true;
}

QString FirstLocalIPAddress(bool replaceDots) {
    QStringList addresses;
    if (!LocalIPAddresses(addresses) || addresses.isEmpty())
        return {};
    QString first = addresses.first();
    if (replaceDots)
        first.replace(u'.', u'_');
    return first;
}

QString ComputerNameText() {
    constexpr qsizetype netBiosNameLength = 15;
    // The zeroed buffer and the byte held back keep the name terminated even if gethostname cuts
    // it off without a terminator.
    char hostName[HOST_NAME_MAX + 1] = {};
    if (gethostname(hostName, sizeof hostName - 1) != 0)
        return {};
    const QString name = QString::fromLocal8Bit(hostName);
    // "planning-station-07.local" becomes "PLANNING-STATIO".
    return name.section(u'.', 0, 0).left(netBiosNameLength).toUpper();
}

int CurrentSessionId() {
    return 0;
}

QString UncPathName(const QString&) {
    return {};
}

IDdeClient* SetDdeClient(IDdeClient* client) {
    // Null is replaced by the default client, so the pointer is never null and AbasDdeRequest can
    // use it unchecked.
    return std::exchange(currentDdeClient, client ? client : &noDdeClient);
}

bool AbasDdeRequest(const QString& service, const QString& topic, const QString& prefix,
                    const QString& item, QString& answer) {
    // The client writes into a local text, so whatever it leaves there on failure does not reach
    // the caller.
    QString reply;
    const bool answered =
        currentDdeClient->Request(service, topic, JoinedWithBlank(prefix, item), reply);
    answer = answered ? reply : QString();
    return answered;
}

void AbasDdeOneTimePassword(const QString& service, bool& success, QString& answer) {
    // AbasDdeRequest empties its answer on failure; the local text keeps the caller's value intact
    // in that case.
    QString password;
    success = AbasDdeRequest(service, QStringLiteral("SYSTEM"), QString(),
                             QStringLiteral("ONETIMEPASSWD"), password);
    if (success)
        answer = password;
}

QString RunExternalProgram(TviewerProcessStarter& processes, const QString& folder,
                           const QString& program, const QString& second, const QString& third,
                           const QString& prefix, const QString& first) {
    // PathFromExeFolder takes a trailing separator off and WithTrailingBackslash adds one, so the
    // program name can simply be appended: "tools" and "run" under "/opt/app" give
    // "/opt/app/tools/run".
    const QString localFolder = WithTrailingBackslash(PathFromExeFolder(folder));
    const QString programFile = localFolder + LocalPath(program);
    if (!QFileInfo(programFile).isFile())
        return {};
    // Prefix and first form a single argument with a blank inside: "-f" and "a b" arrive as "-f a
    // b". It is passed even when both are empty, which keeps second and third in their positions.
    QStringList arguments{JoinedWithBlank(prefix, first)};
    if (!second.isEmpty()) {
        arguments.append(second);
        if (!third.isEmpty())
            arguments.append(third);
    }
    // The quotes serve only the returned text and the error message; the process receives the
    // unquoted arguments.
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted.append(Quoted(argument));
    const QString commandLine = programFile + u' ' + quoted.join(u' ');
    if (const TviewerStartOutcome outcome =
            processes.StartDetached(programFile, arguments, localFolder);
        !outcome)
        throw EInvalidOperation(StartFailureText(commandLine, outcome));
    return commandLine;
}

TviewerStartOutcome OpenDocument(TviewerProcessStarter& processes, const QString& fileOrAddress) {
    // An address must keep its scheme and characters, while a path such as "C:\docs\a.pdf" becomes
    // "/docs/a.pdf".
    const QString target = IsAddress(fileOrAddress) ? fileOrAddress : LocalPath(fileOrAddress);
    const QString opener = QStringLiteral("xdg-open");
    const TviewerStartOutcome outcome = processes.StartDetached(opener, {target}, QString());
    // Success means only that the opener was started; as it runs detached, whether it could open
    // the target is not known here.
    return outcome ? outcome : TviewerStartOutcome::Failed(StartFailureText(opener, outcome));
}

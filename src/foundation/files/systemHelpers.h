#pragma once
// The program's and the system's identity, local time and UTC, the abas client's DDE requests,
// and starting programs and documents.

#include "foundation/dateTime.h"
#include "foundation/files/processStarter.h"

#include <QString>
#include <QStringList>

// --- Program and system -------------------------------------------------------------------

// The compiled-in program version "major.minor.release.build".
QString ExeFileVersion();
// The running Windows version; empty, as this is no Windows.
QString WindowsVersionText();

// Conversions with the system's time-zone rules for that date (daylight saving included); the
// value comes back unchanged when it names no valid time (a local time in a clock change gap).
TDateTime LocalTimeToUtc(TDateTime localTime);
TDateTime UtcToLocalTime(TDateTime utcTime);

// --- Network identity ---------------------------------------------------------------------

// Clears the list and adds the IPv4 addresses of the active, non-loopback interfaces in dotted
// form; false when the system cannot list its interfaces.
bool LocalIPAddresses(QStringList& addresses);
// The first of those addresses, with every "." replaced by "_" when replaceDots is set;
// empty when there is none.
QString FirstLocalIPAddress(bool replaceDots);
// The host name as a NetBIOS name: its first label in upper case, at most 15 characters;
// empty when the system cannot tell.
QString ComputerNameText();
// The terminal-services session; 0, as there is none here.
int CurrentSessionId();
// The universal name of a path on a mapped network drive; empty, as there are no drive
// mappings here.
QString UncPathName(const QString& path);

// --- abas client through DDE ----------------------------------------------------------------

// One DDE conversation: open it with service and topic, request the item, close it. Returns
// false with an empty answer when no server answers.
class IDdeClient {
public:
    virtual ~IDdeClient() = default;
    virtual bool Request(const QString& service, const QString& topic, const QString& itemText,
                         QString& answer) = 0;
};

// Replaces the process-wide DDE client; nullptr restores the stand-in, which answers every
// request at once with false (this system has no DDE). The caller keeps ownership and must
// restore the stand-in before the replacement is destroyed. Returns the client replaced, to be
// set again afterwards.
IDdeClient* SetDdeClient(IDdeClient* client);

// Requests prefix + " " + item (item alone for an empty prefix) from the service on the topic.
bool AbasDdeRequest(const QString& service, const QString& topic, const QString& prefix,
                    const QString& item, QString& answer);
// The one-time password of the EDP connection (topic "SYSTEM", item "ONETIMEPASSWD"); the
// answer is set only on success.
void AbasDdeOneTimePassword(const QString& service, bool& success, QString& answer);

// --- Programs and documents ---------------------------------------------------------------

// Starts (through processes) folder + program (the folder resolved from the program's folder) in
// that folder with up to three arguments: prefix + " " + first (first alone without prefix), second
// when given, third when second and third are given. No shell is involved. Returns the command line
// with the arguments in double quotes for the log; empty, and nothing started, when the program
// file does not exist. Raises EInvalidOperation when the program exists but cannot be started.
QString RunExternalProgram(TviewerProcessStarter& processes, const QString& folder,
                           const QString& program, const QString& second, const QString& third,
                           const QString& prefix, const QString& first);

// Opens a file or an address with the desktop's associated program; not done when the opener
// could not be started, the reason a sentence that names the opener (the caller reports it).
TviewerStartOutcome OpenDocument(TviewerProcessStarter& processes, const QString& fileOrAddress);

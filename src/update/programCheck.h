#pragma once
// Whether a downloaded file can become the program: an executable of this machine (an ELF file
// of the running program's class, byte order and machine; not a text, a web page or an archive)
// that starts and, asked with the switch "/version", reports the version the service announced.
// The update carries no checksum, so this is what stands between a broken or foreign download and
// the program's place.

#include "foundation/files/fileHelpers.h"

#include <QString>
#include <functional>

class TviewerCallCancel;

struct TProgramCheckRequest {
    QString file;
    // The file the download wrote: the name must still lead to it, no link and no other file
    // renamed over it, when it is read and when it is started.
    TFileIdentity written;
    QString version; // the one the service announced
    const TviewerCallCancel* cancel = nullptr;
    int timeoutMs = 30'000; // for the trial start
};

// Empty when the file passes; otherwise why not, in German.
using TProgramCheck = std::function<QString(const TProgramCheckRequest&)>;
QString CheckNewProgram(const TProgramCheckRequest& request);

// The error line that refuses a downloaded file, with the reason.
QString DownloadRefusal(const QString& reason);

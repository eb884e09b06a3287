/*
 * Keeps a list of text lines in memory and moves it to and from a file. Whole lists are either
 * appended to an existing file or written afresh, while single lines can follow each change at
 * once. Both ways share one line format, which reading undoes again.
 */
#include "update/myLog.h"

#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QByteArray utf8Bom("\xEF\xBB\xBF");
constexpr qsizetype maxMessageLength = 255;

QByteArray LinesAsBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Appending never rewrites what is there: a failed append leaves the earlier lines.
void AppendLinesTo(const QString& localName, const QByteArray& bytes) {
    QString reason;
    if (!AppendToFile(localName, bytes, reason))
        throw FileWriteError(localName, reason);
}

void MakeFolderOf(const QString& localName) {
    const QString folder = QFileInfo(localName).absolutePath();
    if (!QDir().mkpath(folder))
        throw FileWriteError(localName,
                             Translate(QStringLiteral("Der Ordner kann nicht angelegt werden.")));
}
} // namespace

// The line is in memory before the file is touched, so it stays in the list even when the append
// raises EFileError.
void TMyLog::addMessage(const QString& aMsg) {
    logMsgs.append(aMsg);
    if (flogtofile)
        AppendToFile(aMsg);
}

// aValue replaces the whole line, so it must carry its own "key=" to be found again. An equal line
// wins over an earlier prefixed one: with "Ask=1" and "ask", replacing "Ask" changes the second.
void TMyLog::replaceMessage(const QString& aMsg, const QString& aValue) {
    const QString remembered = aMsg + QLatin1Char('=');
    auto line = std::find_if(logMsgs.begin(), logMsgs.end(), [&](const QString& text) {
        return text.compare(aMsg, Qt::CaseInsensitive) == 0;
    });
    if (line == logMsgs.end())
        line = std::find_if(logMsgs.begin(), logMsgs.end(),
                            [&](const QString& text) { return text.startsWith(remembered); });
    if (line != logMsgs.end())
        *line = aValue;
    else
        logMsgs.append(aValue);
    // The file only gains aValue; the replaced line stays in it until a rewrite.
    if (flogtofile)
        AppendToFile(aValue);
}

// With krit "Ask=" the line "Ask=yes" gives "yes".
QString TMyLog::getMessage(const QString& krit) const {
    for (const QString& line : logMsgs)
        if (line.startsWith(krit))
            return line.mid(krit.size(), maxMessageLength);
    return QString();
}

void TMyLog::WriteStringList(bool bappend) const {
    const QString localName = LocalPath(flogfilename);
    MakeFolderOf(localName);
    // Appending adds the complete list, so a second call with unchanged lines writes them twice.
    if (bappend && QFileInfo::exists(localName)) {
        AppendLinesTo(localName, LinesAsBytes(logMsgs));
        return;
    }
    TAtomicFileWriter writer(localName, ownerOnly);
    writer.Write(utf8Bom + LinesAsBytes(logMsgs));
    writer.Commit();
}

bool TMyLog::ReadStringList() {
    logMsgs.clear();
    // A missing file returns quietly; only one that exists but cannot be read is warned about.
    if (!FileNameTaken(flogfilename))
        return false;
    QByteArray bytes;
    try {
        bytes = ReadRegularFile(flogfilename, sideFileMaxBytes, TLinkAtName::refuse);
    } catch (const EFileError& error) {
        viewerLog().AddMessageWarn(error.Message(), TviewerLogComponent::vlcRemain);
        return false;
    }
    if (bytes.startsWith(utf8Bom))
        bytes.remove(0, utf8Bom.size());
    // "a\r\nb\r\n" splits into "a\r", "b\r" and "", which become "a" and "b". An empty file gives
    // no lines and still counts as read.
    logMsgs = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString& line : logMsgs)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The last line's end starts no further line.
    if (!logMsgs.isEmpty() && logMsgs.last().isEmpty())
        logMsgs.removeLast();
    return true;
}

void TMyLog::AppendToFile(const QString& line) const {
    const QString localName = LocalPath(flogfilename);
    MakeFolderOf(localName);
    AppendLinesTo(localName, LinesAsBytes({line}));
}

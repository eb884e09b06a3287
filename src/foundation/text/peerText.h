#pragma once
// Texts that come from a peer (a server's fault or answer, an address it redirects to, a value
// it returns, a key read from a file others write) reach message boxes, the status line, warnings
// and the log only cut to a length a reader takes in: a server may send megabytes where a
// sentence is expected, a line that is no record may be one endless field, and laying out such
// a text freezes the window for minutes and fills the log.

#include <QString>
#include <QStringView>

// Characters of a peer's text that are shown; a longer text is cut and marked as cut.
inline constexpr qsizetype maxShownPeerChars = 300;

// The text itself when it is short enough, otherwise its beginning followed by the mark
// " … [gekürzt, N Zeichen]" that tells its full length.
QString ShownPeerText(QStringView text, qsizetype maxChars = maxShownPeerChars);

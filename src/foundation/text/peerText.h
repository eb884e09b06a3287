#pragma once
// Texts that come from a peer (a server's fault or answer, an address it redirects to, a value
// it returns) reach message boxes, the status line and the log only cut to a length a reader
// takes in: a server may send megabytes where a sentence is expected, and laying out such a
// text freezes the window for minutes and fills the log.

#include <QString>

// Characters of a peer's text that are shown; a longer text is cut and marked as cut.
inline constexpr qsizetype maxShownPeerChars = 300;

// The text itself when it is short enough, otherwise its beginning followed by the mark
// " … [gekürzt, N Zeichen]" that tells its full length.
QString ShownPeerText(const QString& text);

#pragma once
// The shape of an XML document, checked in one quick pass before Qt's reader sees it. That
// reader's time grows with the square of the attributes of one start tag, with the square of the
// depth, and with the namespace declarations in force times the names it resolves: one answer
// of a few megabytes can keep it busy for hours. A document past these bounds is refused
// unread, so that none within them takes more than a few seconds.
//
// The pass knows only what bounds the reader: tags (with their quoted values), comments,
// CDATA sections and processing instructions. Where it meets something that is not XML it
// stops and lets the document pass, since the reader stops at the same place with its own error.
// A document type definition is refused: SOAP forbids it, and its declarations would need a
// parser of their own.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>

struct TviewerXmlBounds {
    int maxDepth = 0;             // elements open at once
    int maxAttributes = 0;        // of one start tag
    int maxNamespacesInScope = 0; // namespace declarations in force at once
    qsizetype maxTagChars = 0;    // of one tag, from its "<" to its ">"
};

// Asked now and then while a long document is read; true ends the reading.
using TviewerReadCancelled = std::function<bool()>;

struct TviewerXmlShape {
    enum class Verdict { Passes, Refused, Cancelled };
    Verdict verdict = Verdict::Passes;
    QString reason; // why it was refused, in German
};

// A document in UTF-8 (or any encoding whose markup characters are single ASCII bytes), and one
// already decoded. `cancelled` (may be empty) is asked about every 64 K characters.
TviewerXmlShape CheckXmlShape(QByteArrayView utf8, const TviewerXmlBounds& bounds,
                              const TviewerReadCancelled& cancelled);
TviewerXmlShape CheckXmlShape(QStringView text, const TviewerXmlBounds& bounds,
                              const TviewerReadCancelled& cancelled);

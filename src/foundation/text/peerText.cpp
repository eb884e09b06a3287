#include "foundation/text/peerText.h"

#include "foundation/text/translate.h"

QString ShownPeerText(const QString& text) {
    if (text.size() <= maxShownPeerChars)
        return text;
    // A surrogate pair stays whole: the cut never leaves half a character.
    qsizetype cut = maxShownPeerChars;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral(" … ") +
           Translate(QStringLiteral("[gekürzt, %1 Zeichen]")).arg(text.size());
}

#include "foundation/text/peerText.h"

#include "foundation/text/translate.h"

QString ShownPeerText(QStringView text, qsizetype maxChars) {
    if (text.size() <= maxChars)
        return text.toString();
    // A surrogate pair stays whole: the cut never leaves half a character.
    qsizetype cut = maxChars;
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    return text.first(cut).toString() + QStringLiteral(" … ") +
           Translate(QStringLiteral("[gekürzt, %1 Zeichen]")).arg(text.size());
}

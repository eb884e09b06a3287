/*
 * Hands each text back as it came, consulting no catalogue.
 */
#include "foundation/translate.h"

QString Translate(const QString& germanText) {
    return germanText;
}

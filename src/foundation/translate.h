#pragma once
// Translation of the program's German texts (the catalogue's message ids) into the chosen
// user-interface language. Without a catalogue the text passes through unchanged.

#include <QString>

QString Translate(const QString& germanText);

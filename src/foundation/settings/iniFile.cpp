/*
 * Parses INI lines once into nested hashes and answers look-ups from them. The constructor stores
 * section and key names case-folded, and ReadString folds its arguments the same way; both sides
 * must keep using the same folding or look-ups would miss.
 */
#include "foundation/settings/iniFile.h"

#include "foundation/files/fileHelpers.h"

namespace {

// Windows drops one pair of matching single or double quotes around a value.
QString WithoutEnclosingQuotes(const QString& value) {
    // The size test keeps a lone quote character from counting as both ends of a pair.
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                        value.back() == value.front();
    return quoted ? value.sliced(1, value.size() - 2) : value;
}

} // namespace

// The text must start with "[", as the first character is dropped unseen. "[ Main ] x" gives
// "Main".
QString IniSectionName(const QString& head) {
    const qsizetype close = head.indexOf(u']');
    return head.sliced(1, (close < 0 ? head.size() : close) - 1).trimmed();
}

TIniFile::TIniFile(const QStringList& lines) {
    // Lines before the first section head, and every line of a repeated section, are unreachable
    // for a look-up and therefore not kept.
    TSection* current = nullptr;
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const QString name = IniSectionName(line).toCaseFolded();
            // Adding a section may move the others inside the hash, but current is replaced in the
            // same step, so no old pointer is used afterwards.
            current = sections_.contains(name) ? nullptr : &sections_[name];
            continue;
        }
        // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c".
        const qsizetype equals = line.indexOf(u'=');
        if (!current || equals < 0)
            continue;
        const QString key = line.first(equals).trimmed().toCaseFolded();
        if (!current->contains(key))
            current->insert(key, WithoutEnclosingQuotes(line.sliced(equals + 1).trimmed()));
    }
}

TIniFile TIniFile::FromFile(const QString& fileName) {
    QStringList lines;
    LoadAnsiTextFile(lines, fileName, sideFileMaxBytes, TLinkAtName::refuse);
    return TIniFile(lines);
}

QString TIniFile::ReadString(const QString& section, const QString& key,
                             const QString& defaultValue) const {
    const auto found = sections_.constFind(section.toCaseFolded());
    if (found == sections_.cend())
        return defaultValue;
    // A key that is present with an empty value returns that empty text, not defaultValue.
    return found->value(key.toCaseFolded(), defaultValue);
}

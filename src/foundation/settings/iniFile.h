#pragma once
// Reading Windows INI files as Windows looks them up: section and key names compared without
// regard to case, the first of repeated sections or keys counting, ";" starting a comment line,
// values trimmed and freed of one pair of enclosing quotes. Files written by Windows programs
// are 8-bit unless a byte-order mark names a Unicode encoding.

#include <QHash>
#include <QString>
#include <QStringList>

// The name between "[" and "]" of a section head; a head without "]" runs to the line's end.
QString IniSectionName(const QString& head);

class TIniFile {
public:
    // Parses the lines of an INI file.
    explicit TIniFile(const QStringList& lines);

    // Reads the file (its name may be written the Windows way). Raises EFileError when it
    // cannot be read.
    static TIniFile FromFile(const QString& fileName);

    // The value of the key in the section, or defaultValue when either is missing. O(1).
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;

private:
    using TSection = QHash<QString, QString>; // case-folded key -> value

    QHash<QString, TSection> sections_; // case-folded section name -> its keys
};

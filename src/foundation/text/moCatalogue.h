#pragma once
// A message catalogue in the GNU gettext .mo format, as msgfmt writes it from a .po source:
// the German texts are the message ids, the catalogue maps each to its translation. Only what
// the program uses is read: singular messages without context, in UTF-8.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

class TMoCatalogue {
public:
    // Reads a catalogue from its bytes. Gives no catalogue when the bytes are not a complete,
    // well-formed .mo file (wrong magic, unknown revision, a table or a string outside the
    // bytes, texts that are not UTF-8); nothing is read beyond the end of the bytes.
    static std::optional<TMoCatalogue> FromBytes(const QByteArray& bytes);
    // The same for a file; no catalogue when the file cannot be read, is no regular file (a
    // named pipe, a device) or holds more than maxFileBytes.
    static std::optional<TMoCatalogue> FromFile(const QString& fileName);

    // Far more than the program's catalogues hold (about 100 KB).
    static constexpr qint64 maxFileBytes = qint64(16) << 20;

    // The translation of a message id, or no value when the catalogue has none. O(1) expected.
    std::optional<QString> Lookup(const QString& messageId) const;
    qsizetype Count() const { return translations_.size(); }

private:
    QHash<QString, QString> translations_;
};

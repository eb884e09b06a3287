#include "foundation/text/moCatalogue.h"

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

// Layout of the file head: magic, revision, message count, offsets of the table of originals
// and of the table of translations (the hash table that follows is not needed).
constexpr quint32 MoMagic = 0x950412de;
constexpr qsizetype HeadSize = 20;
constexpr qsizetype RevisionOffset = 4;
constexpr qsizetype CountOffset = 8;
constexpr qsizetype OriginalsOffset = 12;
constexpr qsizetype TranslationsOffset = 16;
// Every table entry is a pair of 32-bit words: length of the string, offset of the string.
constexpr quint64 TableEntrySize = 8;
// Major revisions 0 and 1 share the tables read here.
constexpr quint32 HighestMajorRevision = 1;
// A message id "context EOT text" belongs to a context; the program uses none.
constexpr char ContextSeparator = '\x04';

// Reads the 32-bit words and strings of a .mo file in its byte order, refusing every position
// outside the bytes. All offsets are 64-bit so that no sum of file values can overflow.
class MoReader {
public:
    explicit MoReader(const QByteArray& bytes) : bytes_(bytes) {}

    // Detects the byte order from the magic; false when the bytes are no .mo file.
    bool ReadByteOrder() {
        if (bytes_.size() < HeadSize)
            return false;
        if (qFromLittleEndian<quint32>(bytes_.constData()) == MoMagic)
            bigEndian_ = false;
        else if (qFromBigEndian<quint32>(bytes_.constData()) == MoMagic)
            bigEndian_ = true;
        else
            return false;
        return true;
    }

    std::optional<quint32> Word(quint64 offset) const {
        if (offset + sizeof(quint32) > quint64(bytes_.size()))
            return std::nullopt;
        const char* at = bytes_.constData() + offset;
        return bigEndian_ ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
    }

    // The string that entry `index` of the table at `tableOffset` describes, cut at its first
    // NUL (a plural message keeps its forms after that NUL; only the first is used). Every
    // string ends in a NUL that its length does not count; a string without it is refused.
    std::optional<QByteArrayView> TableString(quint64 tableOffset, quint32 index) const {
        const quint64 entry = tableOffset + index * TableEntrySize;
        const std::optional<quint32> length = Word(entry);
        const std::optional<quint32> offset = Word(entry + sizeof(quint32));
        if (!length || !offset)
            return std::nullopt;
        const quint64 terminator = quint64(*offset) + *length;
        if (terminator >= quint64(bytes_.size()) || bytes_.at(qsizetype(terminator)) != '\0')
            return std::nullopt;
        const QByteArrayView text(bytes_.constData() + *offset, qsizetype(*length));
        const qsizetype nul = text.indexOf('\0');
        return nul < 0 ? text : text.first(nul);
    }

    // True when `count` table entries starting at `tableOffset` lie inside the bytes.
    bool HoldsTable(quint64 tableOffset, quint32 count) const {
        return tableOffset + count * TableEntrySize <= quint64(bytes_.size());
    }

private:
    const QByteArray& bytes_;
    bool bigEndian_ = false;
};

} // namespace

std::optional<TMoCatalogue> TMoCatalogue::FromBytes(const QByteArray& bytes) {
    MoReader reader(bytes);
    if (!reader.ReadByteOrder())
        return std::nullopt;
    const quint32 revision = *reader.Word(RevisionOffset);
    const quint32 count = *reader.Word(CountOffset);
    const quint32 originals = *reader.Word(OriginalsOffset);
    const quint32 translations = *reader.Word(TranslationsOffset);
    if ((revision >> 16) > HighestMajorRevision || !reader.HoldsTable(originals, count) ||
        !reader.HoldsTable(translations, count))
        return std::nullopt;

    // One stateless decoder for all texts: its error flag stays set once any text is no UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    TMoCatalogue catalogue;
    catalogue.translations_.reserve(count);
    for (quint32 index = 0; index < count; ++index) {
        const std::optional<QByteArrayView> original = reader.TableString(originals, index);
        const std::optional<QByteArrayView> translation = reader.TableString(translations, index);
        if (!original || !translation)
            return std::nullopt;
        // The empty id carries the catalogue's header, never a translation; an empty
        // translation means "not translated", so the German text shows.
        if (original->isEmpty() || original->contains(ContextSeparator) || translation->isEmpty())
            continue;
        catalogue.translations_.insert(utf8(*original), utf8(*translation));
    }
    if (utf8.hasError())
        return std::nullopt;
    return catalogue;
}

// A link is followed: the catalogues lie in the program's folder, which only its installation
// writes, and a package may link them; what it leads to must be a regular file all the same.
std::optional<TMoCatalogue> TMoCatalogue::FromFile(const QString& fileName) {
    try {
        return FromBytes(ReadRegularFile(fileName, maxFileBytes, TLinkAtName::follow));
    } catch (const EFileError&) {
        return std::nullopt;
    }
}

std::optional<QString> TMoCatalogue::Lookup(const QString& messageId) const {
    const auto found = translations_.constFind(messageId);
    if (found == translations_.cend())
        return std::nullopt;
    return *found;
}

#include "erp/shopfloor/messageFileReader.h"

#include "foundation/exceptions.h"
#include "foundation/text/codepage1252.h"
#include "foundation/text/textPool.h"
#include "foundation/text/translate.h"

#include <QFile>
#include <QStringConverter>
#include <optional>

namespace {

// How a message file's bytes become text, told by its first bytes. A line is cut at the bytes
// of its break, before it is decoded, so that where each line begins is known in bytes.
class TMessageFileText {
public:
    // Raises EFileError naming the file when UTF-8 is read and a byte-order mark names another
    // encoding.
    TMessageFileText(QByteArrayView fileStart, bool useUTF8, const QString& fileName) {
        const std::optional<QStringConverter::Encoding> marked =
            QStringConverter::encodingForData(fileStart);
        if (useUTF8 && marked && *marked != QStringConverter::Utf8)
            throw EFileError(Translate(QStringLiteral("Die Datei \"%1\" kann nicht gelesen "
                                                      "werden: sie ist in der Kodierung %2 "
                                                      "gespeichert, gelesen wird nur UTF-8."))
                                 .arg(fileName, QString::fromLatin1(
                                                    QStringConverter::nameForEncoding(*marked))));
        if (useUTF8 || marked)
            unicode_ = marked.value_or(QStringConverter::Utf8);
        if (marked) {
            QStringEncoder encoder(*marked);
            markBytes_ = QByteArray(encoder.encode(QStringView(u"\uFEFF"))).size();
        }
        if (unicode_ && *unicode_ != QStringConverter::Utf8) {
            QStringEncoder encoder(*unicode_);
            lineFeed_ = encoder.encode(QStringView(u"\n"));
            carriageReturn_ = encoder.encode(QStringView(u"\r"));
        }
    }

    qsizetype MarkBytes() const { return markBytes_; }
    qsizetype UnitBytes() const { return lineFeed_.size(); }
    bool IsLineFeedAt(QByteArrayView bytes, qsizetype at) const {
        return bytes.sliced(at, UnitBytes()) == QByteArrayView(lineFeed_);
    }
    // The first CR or LF at or after `from`, a whole unit of the encoding; -1 when none.
    qsizetype NextBreak(QByteArrayView bytes, qsizetype from) const {
        const qsizetype unit = UnitBytes();
        if (unit == 1) {
            for (qsizetype at = from; at < bytes.size(); ++at)
                if (bytes[at] == '\n' || bytes[at] == '\r')
                    return at;
            return -1;
        }
        for (qsizetype at = from; at + unit <= bytes.size(); at += unit)
            if (IsLineFeedAt(bytes, at) ||
                bytes.sliced(at, unit) == QByteArrayView(carriageReturn_))
                return at;
        return -1;
    }

    // The text of a line's bytes; raises EConvertError naming the line when they are no text of
    // the encoding.
    QString Decode(QByteArrayView line, int lineNumber) const {
        if (!unicode_)
            return DecodeCp1252(QByteArray::fromRawData(line.data(), line.size()));
        QStringDecoder decoder(*unicode_, QStringConverter::Flag::Stateless |
                                              QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder.decode(line);
        if (decoder.hasError())
            throw EConvertError(FormatPlaceholders(
                Translate("Zeile %s ist kein gültiger Text in der Kodierung %s."),
                {QString::number(lineNumber),
                 QString::fromLatin1(QStringConverter::nameForEncoding(*unicode_))}));
        return text;
    }

private:
    std::optional<QStringConverter::Encoding> unicode_; // none: the 8-bit code page
    qsizetype markBytes_ = 0;
    QByteArray lineFeed_ = QByteArrayLiteral("\n");
    QByteArray carriageReturn_ = QByteArrayLiteral("\r");
};

QByteArray ReadAt(QFile& file, const QString& fileName, qint64 offset, qint64 count) {
    QByteArray bytes;
    if (count > 0 && file.seek(offset))
        bytes = file.read(count);
    if (file.error() != QFileDevice::NoError)
        throw EFileError(MessageFileReadFailure(fileName, file.errorString()));
    return bytes;
}

// One slice of a file's bytes cut into lines.
class TSliceLines {
public:
    TSliceLines(const TMessageFileText& text, QByteArrayView bytes, bool lastOfFinal)
        : text_(text), bytes_(bytes), lastOfFinal_(lastOfFinal) {}

    // The next complete line from `at` on, and where the line after it begins; nothing when the
    // rest of the slice holds no complete line.
    struct TLine {
        QByteArrayView bytes;
        qsizetype next;
    };
    std::optional<TLine> Next(qsizetype at) const {
        const qsizetype unit = text_.UnitBytes();
        const qsizetype end = text_.NextBreak(bytes_, at);
        if (end < 0) {
            // The end of the file for good ends its last line.
            if (lastOfFinal_ && at < bytes_.size())
                return TLine{bytes_.sliced(at), bytes_.size()};
            return std::nullopt;
        }
        const qsizetype after = end + unit;
        if (text_.IsLineFeedAt(bytes_, end))
            return TLine{bytes_.sliced(at, end - at), after};
        if (after + unit <= bytes_.size())
            return TLine{bytes_.sliced(at, end - at),
                         text_.IsLineFeedAt(bytes_, after) ? after + unit : after};
        // What follows the CR is not read yet: it may be the LF of a CR LF.
        if (!lastOfFinal_)
            return std::nullopt;
        return TLine{bytes_.sliced(at, end - at), after};
    }

private:
    const TMessageFileText& text_;
    QByteArrayView bytes_;
    bool lastOfFinal_;
};

} // namespace

QString MessageFileReadFailure(const QString& fileName, const QString& reason) {
    return FormatPlaceholders(Translate("Die Datei %s konnte nicht gelesen werden: %s"),
                              {fileName, reason});
}

TviewerMessageFileReader::TviewerMessageFileReader(bool useUTF8,
                                                   std::function<bool()> stopRequested,
                                                   std::function<void(TviewerBDEmessages)> take)
    : useUTF8_(useUTF8), stopRequested_(std::move(stopRequested)), take_(std::move(take)) {}

TviewerMessageFileRead TviewerMessageFileReader::Read(QFile& file, const QString& fileName,
                                                      TviewerReadPosition from, qint64 limit,
                                                      bool final) const {
    const TMessageFileText text(ReadAt(file, fileName, 0, std::min<qint64>(limit, 4)), useUTF8_,
                                fileName);
    TviewerMessageFileRead read{.end = from, .failure = {}};
    TviewerTextPool pool;
    read.end.offset = std::max<qint64>(read.end.offset, text.MarkBytes());
    bool stopped = false;
    while (!stopped && read.end.offset < limit) {
        const qint64 start = read.end.offset;
        const QByteArray bytes = ReadAt(file, fileName, start, std::min(sliceBytes, limit - start));
        const TSliceLines lines(text, bytes, final && start + bytes.size() == limit);
        TviewerBDEmessages messages;
        qsizetype at = 0;
        try {
            while (!stopped) {
                const std::optional<TSliceLines::TLine> line = lines.Next(at);
                if (!line)
                    break;
                if (auto message = BDEmessageFromLine(text.Decode(line->bytes, read.end.nextLine),
                                                      read.end.nextLine, &pool))
                    messages.push_back(std::move(message));
                at = line->next;
                read.end = {start + at, read.end.nextLine + 1};
                stopped = stopRequested_();
            }
        } catch (const EViewerError& error) {
            read.failure = error.Message();
            stopped = true;
        }
        if (at == 0 && !stopped) {
            if (bytes.size() == sliceBytes)
                read.failure = FormatPlaceholders(
                    Translate("Zeile %s ist länger als %s Bytes."),
                    {QString::number(read.end.nextLine), QString::number(sliceBytes)});
            break; // the rest is a line still being written
        }
        if (!messages.empty())
            take_(std::move(messages));
    }
    return read;
}

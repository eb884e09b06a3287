#include "erp/soap/soapMessage.h"

#include "foundation/text/peerText.h"
#include "foundation/text/translate.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <optional>

namespace {

const QString envelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// The reader takes the answer a piece at a time: a text of megabytes in one piece would be one
// step of seconds, between which no cancel is heard.
constexpr qsizetype readPieceChars = 256 * 1024;

// The answer as the reader is given it: none when the reader reads the bytes themselves as
// UTF-8 from start to end (they show no other encoding by their first bytes, a byte-order mark
// or the zeros of UTF-16 and UTF-32, and their declaration names UTF-8 or none), and none when
// they name an encoding that is unknown here (the reader then ends at the declaration with its
// own error). Otherwise the text decoded as the reader would decode it: the reader is given that
// text, so that the shape is checked on exactly what the reader sees.
std::optional<QString> DecodedUnlessUtf8(const QByteArray& answer) {
    using Encoding = QStringConverter::Encoding;
    const std::optional<Encoding> shown = QStringConverter::encodingForData(answer, u'<');
    QXmlStreamReader declaration(answer);
    declaration.readNext(); // reads the declaration only
    const QByteArray declared = declaration.documentEncoding().toLatin1();
    const std::optional<Encoding> named =
        declared.isEmpty() ? shown.value_or(Encoding::Utf8)
                           : QStringConverter::encodingForName(declared.constData());
    if (named == Encoding::Utf8 && shown.value_or(Encoding::Utf8) == Encoding::Utf8)
        return std::nullopt;
    QStringDecoder decoder = named ? QStringDecoder(*named) : QStringDecoder(declared.constData());
    if (!decoder.isValid())
        return std::nullopt;
    return QString(decoder(answer));
}

// The reader over an answer whose shape passed, fed a piece at a time, and asked between its
// steps whether to stop.
class TAnswerReader {
public:
    TAnswerReader(const QByteArray& bytes, std::optional<QString> text,
                  const TviewerReadCancelled& cancelled)
        : bytes_(bytes), text_(std::move(text)), cancelled_(cancelled) {}

    // The next token; Invalid at an error and once cancelled.
    QXmlStreamReader::TokenType Next() {
        for (;;) {
            if (wasCancelled_ || (cancelled_ && cancelled_())) {
                wasCancelled_ = true;
                return QXmlStreamReader::Invalid;
            }
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || !Feed())
                return token;
        }
    }

    // As QXmlStreamReader::readNextStartElement: the next child of the element it stands in;
    // false at that element's end.
    bool NextStartElement() {
        for (;;) {
            switch (Next()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument:
            case QXmlStreamReader::Invalid:
                return false;
            default:
                break;
            }
        }
    }

    // As QXmlStreamReader::skipCurrentElement: on to the end of the element it stands on.
    void SkipElement() {
        for (int depth = 1; depth > 0;) {
            switch (Next()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::EndDocument:
            case QXmlStreamReader::Invalid:
                return;
            default:
                break;
            }
        }
    }

    bool Stopped() const { return wasCancelled_ || xml.hasError(); }
    bool WasCancelled() const { return wasCancelled_; }

    QXmlStreamReader xml;

private:
    // Gives the reader the next piece; false when all was given. A piece of text never ends
    // inside a surrogate pair, which the reader would take as two broken characters.
    bool Feed() {
        const qsizetype size = text_ ? text_->size() : bytes_.size();
        if (fed_ >= size)
            return false;
        qsizetype piece = std::min(readPieceChars, size - fed_);
        if (text_) {
            if (fed_ + piece < size && text_->at(fed_ + piece - 1).isHighSurrogate())
                ++piece;
            xml.addData(text_->sliced(fed_, piece));
        } else {
            xml.addData(bytes_.sliced(fed_, piece));
        }
        fed_ += piece;
        return true;
    }

    const QByteArray& bytes_;
    const std::optional<QString> text_;
    const TviewerReadCancelled& cancelled_;
    qsizetype fed_ = 0;
    bool wasCancelled_ = false;
};

// Reads the element the reader stands on with everything below it into a tree. A stack of the
// open elements takes the place of recursion (the depth is bounded by the answer's shape); an
// element past maxSoapResultElements in all ends the reading with an error. Each open element
// is the last child of the one before it, and no child is added to an element while one of its
// children is open, so the pointers hold.
TviewerSoapNode ReadElementTree(TAnswerReader& reader) {
    TviewerSoapNode root{reader.xml.name().toString(), {}, {}};
    std::vector<TviewerSoapNode*> open{&root};
    qsizetype elements = 1;
    while (!open.empty()) {
        switch (reader.Next()) {
        case QXmlStreamReader::StartElement:
            if (++elements > maxSoapResultElements) {
                reader.xml.raiseError(
                    Translate(QStringLiteral("Die Antwort hat mehr als %1 Elemente."))
                        .arg(maxSoapResultElements));
                return root;
            }
            open.back()->children.push_back({reader.xml.name().toString(), {}, {}});
            open.push_back(&open.back()->children.back());
            break;
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            open.back()->text += reader.xml.text();
            break;
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid:
            return root;
        default:
            break;
        }
    }
    return root;
}

void ReadFault(const TviewerSoapNode& fault, TviewerSoapBody& body) {
    body.kind = TviewerSoapBody::Kind::Fault;
    body.faultCode = ShownPeerText(fault.ChildText(QStringLiteral("faultcode")));
    body.faultString = ShownPeerText(fault.ChildText(QStringLiteral("faultstring")));
}

bool IsEnvelopeElement(const QXmlStreamReader& reader, QLatin1String name) {
    return reader.namespaceUri() == envelopeNamespace && reader.name() == name;
}

// Reads the body's first element; the reader stands on <Body>.
void ReadBodyElement(TAnswerReader& reader, TviewerSoapBody& body) {
    if (!reader.NextStartElement()) {
        if (!reader.Stopped())
            body.readError = Translate(QStringLiteral("Der SOAP-Body ist leer."));
        return;
    }
    const bool fault = IsEnvelopeElement(reader.xml, QLatin1String("Fault"));
    body.result = ReadElementTree(reader);
    body.element = body.result.name;
    if (reader.Stopped())
        return;
    if (fault) {
        ReadFault(body.result, body);
        return;
    }
    body.kind = TviewerSoapBody::Kind::Result;
    for (const TviewerSoapNode& child : body.result.children)
        body.values.append({child.name, child.AllText()});
}

// The envelope's body, past any header.
void ReadEnvelope(TAnswerReader& reader, TviewerSoapBody& body) {
    if (!reader.NextStartElement() || !IsEnvelopeElement(reader.xml, QLatin1String("Envelope"))) {
        if (!reader.Stopped())
            body.readError = Translate(QStringLiteral("Die Antwort ist kein SOAP-Umschlag."));
        return;
    }
    while (reader.NextStartElement()) {
        if (IsEnvelopeElement(reader.xml, QLatin1String("Body")))
            return ReadBodyElement(reader, body);
        reader.SkipElement(); // a SOAP header
    }
}

} // namespace

const TviewerSoapNode* TviewerSoapNode::Child(const QString& childName) const {
    for (const TviewerSoapNode& child : children)
        if (child.name == childName)
            return &child;
    return nullptr;
}

QString TviewerSoapNode::ChildText(const QString& childName) const {
    const TviewerSoapNode* child = Child(childName);
    return child ? child->text : QString();
}

// Recursive, but over a tree no deeper than the answer's shape lets it be.
QString TviewerSoapNode::AllText() const {
    QString all = text;
    for (const TviewerSoapNode& child : children)
        all += child.AllText();
    return all;
}

QByteArray BuildSoapEnvelope(const TviewerSoapOperation& operation) {
    QByteArray envelope;
    QXmlStreamWriter writer(&envelope);
    writer.writeStartDocument();
    writer.writeNamespace(envelopeNamespace, QStringLiteral("soap"));
    writer.writeStartElement(envelopeNamespace, QStringLiteral("Envelope"));
    writer.writeStartElement(envelopeNamespace, QStringLiteral("Body"));
    // The operation declares its namespace as the default one, which its parameters inherit.
    writer.writeStartElement(operation.name);
    writer.writeDefaultNamespace(operation.nameSpace);
    for (const auto& [name, value] : operation.parameters)
        writer.writeTextElement(name, value);
    writer.writeEndDocument();
    return envelope;
}

TviewerSoapBody ReadSoapBody(const QByteArray& answer, const TviewerReadCancelled& cancelled) {
    TviewerSoapBody body;
    const std::optional<QString> text = DecodedUnlessUtf8(answer);
    const TviewerXmlShape shape =
        text ? CheckXmlShape(QStringView(*text), soapAnswerBounds, cancelled)
             : CheckXmlShape(QByteArrayView(answer), soapAnswerBounds, cancelled);
    if (shape.verdict != TviewerXmlShape::Verdict::Passes) {
        body.kind = shape.verdict == TviewerXmlShape::Verdict::Cancelled
                        ? TviewerSoapBody::Kind::Cancelled
                        : TviewerSoapBody::Kind::Unreadable;
        body.readError = shape.reason;
        return body;
    }
    TAnswerReader reader(answer, text, cancelled);
    ReadEnvelope(reader, body);
    if (reader.WasCancelled()) {
        body.kind = TviewerSoapBody::Kind::Cancelled;
    } else if (reader.xml.hasError()) {
        body.kind = TviewerSoapBody::Kind::Unreadable;
        // The reader's text may quote the answer.
        body.readError = ShownPeerText(reader.xml.errorString());
    } else if (body.kind == TviewerSoapBody::Kind::Unreadable && body.readError.isEmpty()) {
        body.readError = Translate(QStringLiteral("Die Antwort hat keinen SOAP-Body."));
    }
    return body;
}

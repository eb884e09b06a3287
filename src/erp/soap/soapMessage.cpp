#include "erp/soap/soapMessage.h"

#include "foundation/text/peerText.h"
#include "foundation/text/translate.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString envelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Reads the element the reader stands on with everything below it into a tree. A stack of the
// open elements takes the place of recursion; an element deeper than maxSoapResultDepth levels,
// or one past maxSoapResultElements in all, ends the reading with an error. Each open element is
// the last child of the one before it, and no child is added to an element while one of its
// children is open, so the pointers hold.
TviewerSoapNode ReadElementTree(QXmlStreamReader& reader) {
    TviewerSoapNode root{reader.name().toString(), {}, {}};
    std::vector<TviewerSoapNode*> open{&root};
    qsizetype elements = 1;
    while (!open.empty() && !reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (open.size() >= maxSoapResultDepth) {
                reader.raiseError(
                    Translate(QStringLiteral("Die Antwort ist tiefer als %1 Ebenen verschachtelt."))
                        .arg(maxSoapResultDepth));
                return root;
            }
            if (++elements > maxSoapResultElements) {
                reader.raiseError(Translate(QStringLiteral("Die Antwort hat mehr als %1 Elemente."))
                                      .arg(maxSoapResultElements));
                return root;
            }
            open.back()->children.push_back({reader.name().toString(), {}, {}});
            open.push_back(&open.back()->children.back());
            break;
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            open.back()->text += reader.text();
            break;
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

// Reads the body's first element; the reader stands on <Body>.
void ReadBodyElement(QXmlStreamReader& reader, TviewerSoapBody& body) {
    if (!reader.readNextStartElement()) {
        body.readError = Translate(QStringLiteral("Der SOAP-Body ist leer."));
        return;
    }
    const bool fault = reader.namespaceUri() == envelopeNamespace && reader.name() == u"Fault";
    body.result = ReadElementTree(reader);
    body.element = body.result.name;
    if (reader.hasError())
        return;
    if (fault) {
        ReadFault(body.result, body);
        return;
    }
    body.kind = TviewerSoapBody::Kind::Result;
    for (const TviewerSoapNode& child : body.result.children)
        body.values.append({child.name, child.AllText()});
}

bool IsEnvelopeElement(const QXmlStreamReader& reader, QLatin1String name) {
    return reader.namespaceUri() == envelopeNamespace && reader.name() == name;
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

// Recursive, but over a tree that is at most maxSoapResultDepth levels deep.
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

TviewerSoapBody ReadSoapBody(const QByteArray& answer) {
    TviewerSoapBody body;
    QXmlStreamReader reader(answer);
    if (reader.readNextStartElement() && IsEnvelopeElement(reader, QLatin1String("Envelope"))) {
        while (reader.readNextStartElement()) {
            if (IsEnvelopeElement(reader, QLatin1String("Body"))) {
                ReadBodyElement(reader, body);
                break;
            }
            reader.skipCurrentElement(); // a SOAP header
        }
    } else if (!reader.hasError()) {
        body.readError = Translate(QStringLiteral("Die Antwort ist kein SOAP-Umschlag."));
    }
    if (reader.hasError()) {
        body.kind = TviewerSoapBody::Kind::Unreadable;
        body.readError = reader.errorString();
    } else if (body.kind == TviewerSoapBody::Kind::Unreadable && body.readError.isEmpty()) {
        body.readError = Translate(QStringLiteral("Die Antwort hat keinen SOAP-Body."));
    }
    return body;
}

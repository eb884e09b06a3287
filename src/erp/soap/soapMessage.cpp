#include "erp/soap/soapMessage.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString envelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Moves the reader to the next start element below the current one; false at its end.
bool NextChild(QXmlStreamReader& reader) {
    return reader.readNextStartElement();
}

TviewerSoapValues ReadChildValues(QXmlStreamReader& reader) {
    TviewerSoapValues values;
    while (NextChild(reader)) {
        const QString name = reader.name().toString();
        values.append({name, reader.readElementText(QXmlStreamReader::IncludeChildElements)});
    }
    return values;
}

void ReadFault(QXmlStreamReader& reader, TviewerSoapBody& body) {
    body.kind = TviewerSoapBody::Kind::Fault;
    for (const auto& [name, text] : ReadChildValues(reader)) {
        if (name == QLatin1String("faultcode"))
            body.faultCode = text;
        else if (name == QLatin1String("faultstring"))
            body.faultString = text;
    }
}

// Reads the body's first element; the reader stands on <Body>.
void ReadBodyElement(QXmlStreamReader& reader, TviewerSoapBody& body) {
    if (!NextChild(reader)) {
        body.readError = QStringLiteral("empty SOAP body");
        return;
    }
    body.element = reader.name().toString();
    if (reader.namespaceUri() == envelopeNamespace && body.element == QLatin1String("Fault")) {
        ReadFault(reader, body);
        return;
    }
    body.kind = TviewerSoapBody::Kind::Result;
    body.values = ReadChildValues(reader);
}

bool IsEnvelopeElement(const QXmlStreamReader& reader, QLatin1String name) {
    return reader.namespaceUri() == envelopeNamespace && reader.name() == name;
}

} // namespace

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
        while (NextChild(reader)) {
            if (IsEnvelopeElement(reader, QLatin1String("Body"))) {
                ReadBodyElement(reader, body);
                break;
            }
            reader.skipCurrentElement(); // a SOAP header
        }
    } else if (!reader.hasError()) {
        body.readError = QStringLiteral("no SOAP envelope");
    }
    if (reader.hasError()) {
        body.kind = TviewerSoapBody::Kind::Unreadable;
        body.readError = reader.errorString();
    } else if (body.kind == TviewerSoapBody::Kind::Unreadable && body.readError.isEmpty()) {
        body.readError = QStringLiteral("no SOAP body");
    }
    return body;
}

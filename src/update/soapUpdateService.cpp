#include "update/soapUpdateService.h"

#include "data/base/dataGeneric.h"
#include "erp/soap/httpCall.h"
#include "erp/soap/soapMessage.h"
#include "foundation/text/translate.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <optional>
#include <vector>

namespace {
const QString nameSpace = QStringLiteral("urn:updatechecker");
const QString envelopeNameSpace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
constexpr int idleMilliseconds = 60'000;

// One element of an answer with its text and its child elements.
struct TSoapNode {
    QString name; // local name
    QString text;
    std::vector<TSoapNode> children;

    const TSoapNode* Child(const QString& childName) const {
        for (const TSoapNode& child : children)
            if (child.name == childName)
                return &child;
        return nullptr;
    }
    QString Text(const QString& childName) const {
        const TSoapNode* child = Child(childName);
        return child ? child->text : QString();
    }
};

// --- Records as elements, in their order -----------------------------------------------

template <class Record> struct TField {
    const char* element;
    QString Record::*field;
};

const TField<wsdl_TBenutzer> benutzerFields[] = {{"Alias", &wsdl_TBenutzer::Alias},
                                                 {"Kennwort", &wsdl_TBenutzer::Kennwort}};
const TField<wsdl_TFirmendaten> firmaFields[] = {{"Kundennummer", &wsdl_TFirmendaten::Kundennummer},
                                                 {"Firma", &wsdl_TFirmendaten::Firma},
                                                 {"Branche", &wsdl_TFirmendaten::Branche},
                                                 {"Strasse", &wsdl_TFirmendaten::Strasse},
                                                 {"Plz", &wsdl_TFirmendaten::Plz},
                                                 {"Ort", &wsdl_TFirmendaten::Ort},
                                                 {"Bundesland", &wsdl_TFirmendaten::Bundesland},
                                                 {"Land", &wsdl_TFirmendaten::Land},
                                                 {"Email", &wsdl_TFirmendaten::Email},
                                                 {"Homepage", &wsdl_TFirmendaten::Homepage},
                                                 {"Telefon", &wsdl_TFirmendaten::Telefon},
                                                 {"Telefax", &wsdl_TFirmendaten::Telefax},
                                                 {"Plattform", &wsdl_TFirmendaten::Plattform}};
const TField<wsdl_TPersonen> personFields[] = {
    {"Anrede", &wsdl_TPersonen::Anrede},   {"Name", &wsdl_TPersonen::Name_},
    {"Vorname", &wsdl_TPersonen::Vorname}, {"Zusatz", &wsdl_TPersonen::Zusatz},
    {"Email", &wsdl_TPersonen::Email},     {"Homepage", &wsdl_TPersonen::Homepage},
    {"Telefon", &wsdl_TPersonen::Telefon}, {"Telefax", &wsdl_TPersonen::Telefax}};
const TField<wsdl_TKontakteintrag> kontaktFields[] = {
    {"Betreff", &wsdl_TKontakteintrag::Betreff},
    {"Notiz", &wsdl_TKontakteintrag::Notiz},
    {"Kontaktart", &wsdl_TKontakteintrag::Kontaktart}};
const TField<wsdl_TAufgabeneintrag> aufgabeFields[] = {
    {"Betreff", &wsdl_TAufgabeneintrag::Betreff},
    {"Notiz", &wsdl_TAufgabeneintrag::Notiz},
    {"Aufgabenart", &wsdl_TAufgabeneintrag::Aufgabenart}};

template <class Record, std::size_t n>
void WriteRecord(QXmlStreamWriter& xml, const char* element, const Record& record,
                 const TField<Record> (&fields)[n]) {
    xml.writeStartElement(QString::fromLatin1(element));
    for (const TField<Record>& field : fields)
        xml.writeTextElement(QString::fromLatin1(field.element), record.*field.field);
    xml.writeEndElement();
}

template <class Record, std::size_t n>
Record ReadRecord(const TSoapNode* node, const TField<Record> (&fields)[n]) {
    Record record;
    if (node)
        for (const TField<Record>& field : fields)
            record.*field.field = node->Text(QString::fromLatin1(field.element));
    return record;
}

void WriteFileItem(QXmlStreamWriter& xml, const char* element, const wsdl_TFilelistitem& item) {
    xml.writeStartElement(QString::fromLatin1(element));
    xml.writeTextElement(QStringLiteral("SourceFilename"), item.SourceFilename);
    xml.writeTextElement(QStringLiteral("DestinationFilename"), item.DestinationFilename);
    xml.writeTextElement(QStringLiteral("Destinationdir"), item.Destinationdir);
    xml.writeTextElement(QStringLiteral("Filesize"), QString::number(item.Filesize));
    xml.writeEndElement();
}

void WriteFile(QXmlStreamWriter& xml, const char* element, const wsdl_TFile& file) {
    xml.writeStartElement(QString::fromLatin1(element));
    xml.writeTextElement(QStringLiteral("DestinationFilename"), file.DestinationFilename);
    xml.writeTextElement(QStringLiteral("Destinationdir"), file.Destinationdir);
    xml.writeTextElement(QStringLiteral("Filesize"), QString::number(file.Filesize));
    xml.writeTextElement(QStringLiteral("Filecontent"),
                         QString::fromLatin1(file.Filecontent.toBase64()));
    xml.writeEndElement();
}

[[noreturn]] void Unreadable(const QString& operation, const QString& reason) {
    throw EUpdateServiceError(
        QStringLiteral("ESOAPDomConvertError"),
        FormatPlaceholders(Translate(QStringLiteral("Die Antwort auf %s ist nicht lesbar: %s")),
                           {operation, reason}));
}

qint32 Size(const QString& operation, const TSoapNode& node) {
    bool ok = false;
    const qint32 size = node.Text(QStringLiteral("Filesize")).toInt(&ok);
    if (!ok)
        Unreadable(operation, QStringLiteral("Filesize"));
    return size;
}

wsdl_TFilelistitem ReadFileItem(const QString& operation, const TSoapNode& node) {
    return {node.Text(QStringLiteral("SourceFilename")),
            node.Text(QStringLiteral("DestinationFilename")),
            node.Text(QStringLiteral("Destinationdir")), Size(operation, node)};
}

// --- The call ------------------------------------------------------------------------

TSoapNode ReadNode(QXmlStreamReader& xml) {
    TSoapNode node{xml.name().toString(), {}, {}};
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (xml.isStartElement())
            node.children.push_back(ReadNode(xml));
        else if (xml.isCharacters())
            node.text += xml.text();
    }
    return node;
}

// The first element inside the body: the operation's answer.
std::optional<TSoapNode> AnswerElement(const QByteArray& document, QString& error) {
    QXmlStreamReader xml(document);
    bool inBody = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (inBody)
            return ReadNode(xml);
        inBody = xml.name() == u"Body" && xml.namespaceUri() == envelopeNameSpace;
    }
    error = xml.hasError() ? xml.errorString() : Translate(QStringLiteral("Kein SOAP-Body."));
    return std::nullopt;
}

void Trace(QStringList* trace, const char* direction, const QString& operation,
           const QByteArray& document) {
    if (!trace)
        return;
    trace->append(QString::fromLatin1(direction) + operation);
    trace->append(QString::fromUtf8(document).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

class TSoapUpdateService final : public TUpdateService {
public:
    TSoapUpdateService(QUrl endpoint, QStringList* trace)
        : endpoint_(std::move(endpoint)), trace_(trace) {}

    QString GetVersionFromWeb(const wsdl_TBenutzer& benutzer, const QString& produktname) override {
        return Call(QStringLiteral("GetVersionFromWeb"), ProductParameters(benutzer, produktname))
            .Text(QStringLiteral("return"));
    }
    QString GetFileNameFromWeb(const wsdl_TBenutzer& benutzer,
                               const QString& produktname) override {
        return Call(QStringLiteral("GetFileNameFromWeb"), ProductParameters(benutzer, produktname))
            .Text(QStringLiteral("return"));
    }
    wsdl_TFilelist GetAttachmentFileNamesFromWeb(const wsdl_TBenutzer& benutzer,
                                                 const QString& produktname) override {
        const QString operation = QStringLiteral("GetAttachmentFileNamesFromWeb");
        const TSoapNode answer = Call(operation, ProductParameters(benutzer, produktname));
        wsdl_TFilelist list;
        if (const TSoapNode* result = answer.Child(QStringLiteral("return")))
            for (const TSoapNode& item : result->children)
                if (item.name == u"Fileitem")
                    list.push_back(ReadFileItem(operation, item));
        return list;
    }
    wsdl_TFile GetFileFromWeb(const wsdl_TBenutzer& benutzer,
                              const wsdl_TFilelistitem& fileitem) override {
        const QString operation = QStringLiteral("GetFileFromWeb");
        const TSoapNode answer = Call(operation, [&](QXmlStreamWriter& xml) {
            WriteRecord(xml, "benutzer", benutzer, benutzerFields);
            WriteFileItem(xml, "fileitem", fileitem);
        });
        const TSoapNode* result = answer.Child(QStringLiteral("return"));
        if (!result)
            Unreadable(operation, QStringLiteral("return"));
        return {result->Text(QStringLiteral("DestinationFilename")),
                result->Text(QStringLiteral("Destinationdir")), Size(operation, *result),
                QByteArray::fromBase64(result->Text(QStringLiteral("Filecontent")).toLatin1())};
    }
    bool KundendatenEintragen(const wsdl_TBenutzer& benutzer, const TKundendaten& daten,
                              wsdl_TBenutzer& portalbenutzer,
                              wsdl_TFirmendaten& portalfirma) override {
        const TSoapNode answer =
            Call(QStringLiteral("KundendatenEintragen"), [&](QXmlStreamWriter& xml) {
                WriteRecord(xml, "benutzer", benutzer, benutzerFields);
                WriteRecord(xml, "firma", daten.firma, firmaFields);
                WriteRecord(xml, "ansprechpartner", daten.ansprechpartner, personFields);
                WriteRecord(xml, "kontakteintrag", daten.kontakteintrag, kontaktFields);
                WriteRecord(xml, "aufgabeneintrag", daten.aufgabeneintrag, aufgabeFields);
                WriteFile(xml, "file", daten.file_);
            });
        portalbenutzer = ReadRecord(answer.Child(QStringLiteral("portalbenutzer")), benutzerFields);
        portalfirma = ReadRecord(answer.Child(QStringLiteral("portalfirma")), firmaFields);
        return answer.Text(QStringLiteral("return")).compare(u"true", Qt::CaseInsensitive) == 0;
    }

private:
    using TParameters = std::function<void(QXmlStreamWriter&)>;

    static TParameters ProductParameters(const wsdl_TBenutzer& benutzer,
                                         const QString& produktname) {
        return [&benutzer, &produktname](QXmlStreamWriter& xml) {
            WriteRecord(xml, "benutzer", benutzer, benutzerFields);
            xml.writeTextElement(QStringLiteral("produktname"), produktname);
        };
    }

    static QByteArray Envelope(const QString& operation, const TParameters& parameters) {
        QByteArray document;
        QXmlStreamWriter xml(&document);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeNamespace(envelopeNameSpace, QStringLiteral("SOAP-ENV"));
        xml.writeStartElement(envelopeNameSpace, QStringLiteral("Envelope"));
        xml.writeStartElement(envelopeNameSpace, QStringLiteral("Body"));
        xml.writeDefaultNamespace(nameSpace);
        xml.writeStartElement(nameSpace, operation);
        parameters(xml);
        xml.writeEndDocument();
        return document;
    }

    TSoapNode Call(const QString& operation, const TParameters& parameters) {
        TviewerHttpRequest request;
        request.url = endpoint_;
        request.method = TviewerHttpRequest::Method::Post;
        request.body = Envelope(operation, parameters);
        request.headers = {{"Content-Type", "text/xml; charset=UTF-8"},
                           {"SOAPAction", ("\"urn:updatechecker#" + operation + "\"").toUtf8()}};
        request.idleTimeoutMs = idleMilliseconds;
        Trace(trace_, "SOAP request:", operation, request.body);
        TviewerHttpCall http;
        const TviewerHttpAnswer answer = http.Run(request);
        Trace(trace_, "SOAP response:", operation, answer.body);
        const TviewerSoapBody body = ReadSoapBody(answer.body);
        if (body.kind == TviewerSoapBody::Kind::Fault)
            throw EUpdateServiceError(QStringLiteral("ERemotableException"),
                                      body.faultString.isEmpty() ? body.faultCode
                                                                 : body.faultString);
        if (answer.outcome != TviewerHttpAnswer::Outcome::Answered)
            throw EUpdateServiceError(QStringLiteral("ESOAPHTTPException"), answer.errorText);
        QString error;
        std::optional<TSoapNode> result = AnswerElement(answer.body, error);
        if (!result)
            Unreadable(operation, error);
        return *std::move(result);
    }

    QUrl endpoint_;
    QStringList* trace_;
};
} // namespace

TUpdateServiceFactory SoapUpdateServiceFactory(const QString& address) {
    const QUrl endpoint(address);
    const bool usable = endpoint.isValid() && !endpoint.host().isEmpty() &&
                        (endpoint.scheme() == u"http" || endpoint.scheme() == u"https");
    return [endpoint, usable, address](QStringList* trace) -> std::unique_ptr<TUpdateService> {
        if (!usable)
            throw EUpdateServiceError(
                QStringLiteral("ESOAPHTTPException"),
                FormatPlaceholders(Translate(QStringLiteral(
                                       "Updateservice:Die Adresse des Update-Dienstes %s wird "
                                       "nicht angenommen.")),
                                   {address}));
        return std::make_unique<TSoapUpdateService>(endpoint, trace);
    };
}

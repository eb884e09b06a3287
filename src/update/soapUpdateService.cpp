/*
 * Carries the update operations over SOAP: an operation describes its parameters as XML, Call
 * wraps them in an envelope, posts it and returns the answer element, and a reader turns that into
 * the typed result. The field tables serve both writing and reading, so element names and their
 * order stand in one place. Failures found here leave as EUpdateServiceError, whose first argument
 * tells transport, fault and unreadable answer apart. The factory checks the address once and
 * makes a new service object each time it is invoked; that object only borrows the trace list and
 * the cancel object, so both must outlive its calls.
 */
#include "update/soapUpdateService.h"

#include "data/base/dataGeneric.h"
#include "erp/soap/soapClient.h"
#include "foundation/text/translate.h"

#include <QXmlStreamWriter>

namespace {
// The SOAPAction header in Call spells the same text out again, so the two must change together.
const QString nameSpace = QStringLiteral("urn:updatechecker");
const QString envelopeNameSpace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
// The longest silence allowed within a call; the total time has its own limit in Call.
constexpr int idleMilliseconds = 60'000;
// An attachment travels inside the answer, in Base64.
constexpr qint64 maxFileAnswerBytes = qint64(64) << 20;
// Goes into the request and again into the error texts of ReadFileAnswer, so both name the same
// operation.
const QString getFileFromWeb = QStringLiteral("GetFileFromWeb");
const QString kundendatenEintragen = QStringLiteral("KundendatenEintragen");
const QString getAttachmentFileNamesFromWeb = QStringLiteral("GetAttachmentFileNamesFromWeb");

// --- Records as elements, in their order -----------------------------------------------

template <class Record> struct TField {
    const char* element;
    // A pointer to member lets one loop write or read different record types, as long as the field
    // is a QString.
    QString Record::*field;
};

// Serves the outgoing "benutzer" and the incoming "portalbenutzer", so a row added here is both
// sent and read back.
const TField<wsdl_TBenutzer> benutzerFields[] = {{"Alias", &wsdl_TBenutzer::Alias},
                                                 {"Kennwort", &wsdl_TBenutzer::Kennwort}};
// Serves the outgoing "firma" and the incoming "portalfirma".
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
// The element is "Name" although the member is Name_. This table and the two below it are used for
// writing only.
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

// Taking the table by reference lets n be deduced, so the loop covers exactly its rows. An empty
// field still produces its element, and the writer escapes characters such as "&" and "<".
template <class Record, std::size_t n>
void WriteRecord(QXmlStreamWriter& xml, const char* element, const Record& record,
                 const TField<Record> (&fields)[n]) {
    xml.writeStartElement(QString::fromLatin1(element));
    for (const TField<Record>& field : fields)
        xml.writeTextElement(QString::fromLatin1(field.element), record.*field.field);
    xml.writeEndElement();
}

// The record the answer carries under that element; the fallback when it carries none (the
// element is missing or has no fields), so that an answer without it empties nothing.
template <class Record, std::size_t n>
Record ReadRecord(const TviewerSoapNode& answer, const QString& element,
                  const TField<Record> (&fields)[n], const Record& fallback) {
    const TviewerSoapNode* node = answer.Child(element);
    if (!node || node->children.empty())
        return fallback;
    Record record;
    // The fallback works for the whole record, not for single fields: if the answer carries
    // "portalbenutzer" with nothing but an Alias, the Kennwort that was sent is not filled in.
    for (const TField<Record>& field : fields)
        record.*field.field = node->ChildText(QString::fromLatin1(field.element));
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

// Filesize goes out as the record states it and is not computed from Filecontent, so whoever fills
// the record sets both.
void WriteFile(QXmlStreamWriter& xml, const char* element, const wsdl_TFile& file) {
    xml.writeStartElement(QString::fromLatin1(element));
    xml.writeTextElement(QStringLiteral("DestinationFilename"), file.DestinationFilename);
    xml.writeTextElement(QStringLiteral("Destinationdir"), file.Destinationdir);
    xml.writeTextElement(QStringLiteral("Filesize"), QString::number(file.Filesize));
    // Base64 is pure ASCII, so the Latin-1 conversion loses nothing; 3 bytes become 4 characters.
    xml.writeTextElement(QStringLiteral("Filecontent"),
                         QString::fromLatin1(file.Filecontent.toBase64()));
    xml.writeEndElement();
}

// Being noreturn, it lets callers go on below the call as if the check had passed, without a
// return value of their own.
[[noreturn]] void Unreadable(const QString& operation, const QString& reason) {
    throw EUpdateServiceError(
        QStringLiteral("ESOAPDomConvertError"),
        FormatPlaceholders(Translate(QStringLiteral("Die Antwort auf %s ist nicht lesbar: %s")),
                           {operation, reason}));
}

// toInt yields 0 on failure, which would look like an empty file, so ok decides. A missing number,
// a text such as "12 KB" or a value above 2147483647 such as "3000000000" raises the error.
qint32 Size(const QString& operation, const TviewerSoapNode& node) {
    bool ok = false;
    const qint32 size = node.ChildText(QStringLiteral("Filesize")).toInt(&ok);
    if (!ok)
        Unreadable(operation, QStringLiteral("Filesize"));
    return size;
}

// The braces fill the members by position, and the first three are all strings: a swapped pair
// would compile and mix up the names.
wsdl_TFilelistitem ReadFileItem(const QString& operation, const TviewerSoapNode& node) {
    return {node.ChildText(QStringLiteral("SourceFilename")),
            node.ChildText(QStringLiteral("DestinationFilename")),
            node.ChildText(QStringLiteral("Destinationdir")), Size(operation, node)};
}

// --- The call ------------------------------------------------------------------------

// The operation's answer element of a document, or the exception the caller raises. A cancel
// request ends the reading too.
TviewerSoapNode AnswerElement(const QString& operation, const TviewerHttpRequest& request,
                              const TviewerHttpAnswer& answer) {
    // The lambda holds its own copy of the pointer; with a null pointer it reports no cancel.
    TviewerSoapBody body = ReadSoapBody(
        answer.body, [cancel = request.cancel] { return cancel && cancel->IsCancelled(); });
    if (body.kind == TviewerSoapBody::Kind::Cancelled)
        throw EUpdateServiceError(QStringLiteral("ESOAPHTTPException"),
                                  CancelledCallText(request.url));
    // The fault is looked for before the HTTP outcome because SOAP 1.1 sends faults with status
    // 500: the service's own sentence then wins over the transport's general error text. A fault
    // without a sentence shows its code.
    if (body.kind == TviewerSoapBody::Kind::Fault)
        throw EUpdateServiceError(QStringLiteral("ERemotableException"),
                                  body.faultString.isEmpty() ? body.faultCode : body.faultString);
    // The transport's failure comes before the read error, since the body of a failed call may be
    // empty or no XML at all, and "not readable" would hide the real cause.
    if (answer.outcome != TviewerHttpAnswer::Outcome::Answered)
        throw EUpdateServiceError(QStringLiteral("ESOAPHTTPException"), answer.errorText);
    if (body.kind != TviewerSoapBody::Kind::Result)
        Unreadable(operation, body.readError);
    // result is a member of body, not a local variable itself, so without std::move the return
    // would copy the whole tree.
    return std::move(body.result);
}

void Trace(QStringList* trace, const char* direction, const QString& operation,
           const QByteArray& document) {
    if (!trace)
        return;
    trace->append(QString::fromLatin1(direction) + operation);
    // One list entry per line, without blank ones. The request is written with auto formatting, so
    // its elements arrive as separate entries.
    trace->append(QString::fromUtf8(document).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

// Holds only what all calls share: the address, the trace and the cancel object. No session passes
// from one operation to the next, so the methods need no particular order.
class TSoapUpdateService final : public TUpdateService {
public:
    TSoapUpdateService(QUrl endpoint, QStringList* trace, const TviewerCallCancel* cancel)
        : endpoint_(std::move(endpoint)), trace_(trace), cancel_(cancel) {}

    QString GetVersionFromWeb(const wsdl_TBenutzer& benutzer, const QString& produktname) override {
        return Call(QStringLiteral("GetVersionFromWeb"), ProductParameters(benutzer, produktname))
            .ChildText(QStringLiteral("return"));
    }
    QString GetFileNameFromWeb(const wsdl_TBenutzer& benutzer,
                               const QString& produktname) override {
        return Call(QStringLiteral("GetFileNameFromWeb"), ProductParameters(benutzer, produktname))
            .ChildText(QStringLiteral("return"));
    }
    wsdl_TFilelist GetAttachmentFileNamesFromWeb(const wsdl_TBenutzer& benutzer,
                                                 const QString& produktname) override {
        return ReadAttachmentList(
            Call(getAttachmentFileNamesFromWeb, ProductParameters(benutzer, produktname)));
    }
    // The file travels as text inside the answer, so this call raises the size limit. Of the
    // 67108864 bytes allowed, Base64 leaves three quarters, so the content can reach at most
    // 50331648 bytes, less what the envelope takes.
    wsdl_TFile GetFileFromWeb(const wsdl_TBenutzer& benutzer,
                              const wsdl_TFilelistitem& fileitem) override {
        return ReadFileAnswer(Call(
            getFileFromWeb,
            [&](QXmlStreamWriter& xml) {
                WriteRecord(xml, "benutzer", benutzer, benutzerFields);
                WriteFileItem(xml, "fileitem", fileitem);
            },
            maxFileAnswerBytes));
    }
    // A failed Call throws before either portal parameter is assigned, so the caller's values then
    // stay as they were. The benutzer and firma that were sent double as the fallbacks for the
    // answer.
    bool KundendatenEintragen(const wsdl_TBenutzer& benutzer, const TKundendaten& daten,
                              wsdl_TBenutzer& portalbenutzer,
                              wsdl_TFirmendaten& portalfirma) override {
        const TviewerSoapNode answer = Call(kundendatenEintragen, [&](QXmlStreamWriter& xml) {
            WriteRecord(xml, "benutzer", benutzer, benutzerFields);
            WriteRecord(xml, "firma", daten.firma, firmaFields);
            WriteRecord(xml, "ansprechpartner", daten.ansprechpartner, personFields);
            WriteRecord(xml, "kontakteintrag", daten.kontakteintrag, kontaktFields);
            WriteRecord(xml, "aufgabeneintrag", daten.aufgabeneintrag, aufgabeFields);
            WriteFile(xml, "file", daten.file_);
        });
        return ReadKundendatenAnswer(answer, benutzer, daten.firma, portalbenutzer, portalfirma);
    }

private:
    using TParameters = std::function<void(QXmlStreamWriter&)>;

    // The returned function refers to the arguments instead of copying them, so it must run while
    // they live. Here it does: it is handed straight to Call, which runs it before returning.
    static TParameters ProductParameters(const wsdl_TBenutzer& benutzer,
                                         const QString& produktname) {
        return [&benutzer, &produktname](QXmlStreamWriter& xml) {
            WriteRecord(xml, "benutzer", benutzer, benutzerFields);
            xml.writeTextElement(QStringLiteral("produktname"), produktname);
        };
    }

    // Builds the complete request document. The parameters callback runs while the operation
    // element is open, so whatever it writes becomes that element's content.
    static QByteArray Envelope(const QString& operation, const TParameters& parameters) {
        QByteArray document;
        QXmlStreamWriter xml(&document);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        // Declared before the first element is opened; otherwise the writer would make up a prefix
        // of its own for the envelope's namespace.
        xml.writeNamespace(envelopeNameSpace, QStringLiteral("SOAP-ENV"));
        xml.writeStartElement(envelopeNameSpace, QStringLiteral("Envelope"));
        xml.writeStartElement(envelopeNameSpace, QStringLiteral("Body"));
        // With the default namespace set before the operation element is opened, that element and
        // the parameters, written without a prefix, all belong to nameSpace.
        xml.writeDefaultNamespace(nameSpace);
        xml.writeStartElement(nameSpace, operation);
        parameters(xml);
        // Closes the operation, Body and Envelope elements in one step, so they need no
        // writeEndElement of their own.
        xml.writeEndDocument();
        return document;
    }

    // Runs one operation from start to end and blocks meanwhile. It returns the operation's answer
    // element or throws; there is no second attempt.
    TviewerSoapNode Call(const QString& operation, const TParameters& parameters,
                         qint64 maxAnswerBytes = maxSoapAnswerBytes) {
        TviewerHttpRequest request;
        request.url = endpoint_;
        request.method = TviewerHttpRequest::Method::Post;
        request.body = Envelope(operation, parameters);
        // SOAP 1.1 wants the action in quotes, so GetVersionFromWeb sends
        // "urn:updatechecker#GetVersionFromWeb" with the quotes included.
        request.headers = {{"Content-Type", "text/xml; charset=UTF-8"},
                           {"SOAPAction", ("\"urn:updatechecker#" + operation + "\"").toUtf8()}};
        request.idleTimeoutMs = idleMilliseconds;
        request.totalTimeoutMs = defaultSoapTotalTimeoutMs;
        request.maxAnswerBytes = maxAnswerBytes;
        request.cancel = cancel_;
        // Traced before the call runs, so the request is on record even when the call fails.
        Trace(trace_, "SOAP request:", operation, request.body);
        TviewerHttpCall http;
        const TviewerHttpAnswer answer = http.Run(request);
        // Traced before AnswerElement, which may throw: a fault or an unreadable answer can then
        // still be looked up.
        Trace(trace_, "SOAP response:", operation, answer.body);
        return AnswerElement(operation, request, answer);
    }

    QUrl endpoint_;
    // Borrowed, and null when nobody wants a trace.
    QStringList* trace_;
    // Borrowed, and null when the call cannot be cancelled; it is asked both by the transport and
    // while the answer is parsed.
    const TviewerCallCancel* cancel_;
};
} // namespace

// An answer without "return" yields an empty list, not an error, and children with another name
// are skipped. One Fileitem with an unreadable Filesize rejects the whole list.
wsdl_TFilelist ReadAttachmentList(const TviewerSoapNode& answer) {
    wsdl_TFilelist list;
    if (const TviewerSoapNode* result = answer.Child(QStringLiteral("return")))
        for (const TviewerSoapNode& item : result->children)
            if (item.name == u"Fileitem")
                list.push_back(ReadFileItem(getAttachmentFileNamesFromWeb, item));
    return list;
}

wsdl_TFile ReadFileAnswer(const TviewerSoapNode& answer) {
    const TviewerSoapNode* result = answer.Child(QStringLiteral("return"));
    if (!result)
        Unreadable(getFileFromWeb, QStringLiteral("return"));
    // Filled by position, as in ReadFileItem. fromBase64 skips characters outside its alphabet by
    // default, so line breaks within the content do no harm.
    return {result->ChildText(QStringLiteral("DestinationFilename")),
            result->ChildText(QStringLiteral("Destinationdir")), Size(getFileFromWeb, *result),
            QByteArray::fromBase64(result->ChildText(QStringLiteral("Filecontent")).toLatin1())};
}

// Fills both portal records whatever the service's verdict, so they are set even when the result
// is false. "TRUE" counts as stored; "1" or a missing "return" does not.
bool ReadKundendatenAnswer(const TviewerSoapNode& answer, const wsdl_TBenutzer& benutzer,
                           const wsdl_TFirmendaten& firma, wsdl_TBenutzer& portalbenutzer,
                           wsdl_TFirmendaten& portalfirma) {
    portalbenutzer = ReadRecord(answer, QStringLiteral("portalbenutzer"), benutzerFields, benutzer);
    portalfirma = ReadRecord(answer, QStringLiteral("portalfirma"), firmaFields, firma);
    return answer.ChildText(QStringLiteral("return")).compare(u"true", Qt::CaseInsensitive) == 0;
}

TUpdateServiceFactory SoapUpdateServiceFactory(const QString& address,
                                               const TviewerCallCancel* cancel) {
    const QUrl endpoint(address);
    const bool usable = endpoint.isValid() && !endpoint.host().isEmpty() &&
                        (endpoint.scheme() == u"http" || endpoint.scheme() == u"https");
    return
        [endpoint, usable, address, cancel](QStringList* trace) -> std::unique_ptr<TUpdateService> {
            // The refusal is raised when a service is requested, not when the factory is built, so
            // it reaches the caller as the same exception type as a failed call.
            if (!usable)
                throw EUpdateServiceError(
                    QStringLiteral("ESOAPHTTPException"),
                    FormatPlaceholders(Translate(QStringLiteral(
                                           "Updateservice:Die Adresse des Update-Dienstes %s wird "
                                           "nicht angenommen.")),
                                       {address}));
            return std::make_unique<TSoapUpdateService>(endpoint, trace, cancel);
        };
}

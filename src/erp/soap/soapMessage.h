#pragma once
// SOAP 1.1 messages in document style: the request envelope built from an operation element with
// simple parameters, and the answer read back into the operation's result or a SOAP fault. The
// answer's shape is checked before it is read (xmlShape.h), so that no server can keep the reader
// busy for long; it is then read without recursion, a piece at a time, up to a bounded number of
// elements, so that no server can exhaust the stack with a deeply nested document or the memory
// with a wide one (an empty element costs a few bytes on the wire and a hundred in a tree), and
// the reading can be cancelled between any two of its steps.

#include "erp/soap/xmlShape.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <vector>

using TviewerSoapValues = QList<QPair<QString, QString>>; // element name and text, in order

// The operation element of a request body: <operation xmlns="nameSpace"><name>text</name>...
struct TviewerSoapOperation {
    QString nameSpace;
    QString name;
    TviewerSoapValues parameters;
};

QByteArray BuildSoapEnvelope(const TviewerSoapOperation& operation);

// The services' answers are a few levels deep, their tags short with a few attributes, and they
// declare a few namespaces; an answer past these bounds is refused unread.
constexpr TviewerXmlBounds soapAnswerBounds{
    .maxDepth = 32, .maxAttributes = 64, .maxNamespacesInScope = 64, .maxTagChars = 8 * 1024};
// They hold a value or a list of a few records; a result of more elements is refused.
constexpr qsizetype maxSoapResultElements = 10'000;

// One element of an answer: its local name, its own text and its child elements.
struct TviewerSoapNode {
    QString name;
    QString text;
    std::vector<TviewerSoapNode> children;

    // The first child of that name; nullptr when there is none.
    const TviewerSoapNode* Child(const QString& childName) const;
    // The own text of the first child of that name; empty when there is none.
    QString ChildText(const QString& childName) const;
    // The own text followed by the texts of the elements below, child by child.
    QString AllText() const;
};

// What the body of an answer held.
struct TviewerSoapBody {
    enum class Kind { Result, Fault, Unreadable, Cancelled };
    Kind kind = Kind::Unreadable;
    QString element;          // local name of the body's first element ("GetPageURL_Result")
    TviewerSoapValues values; // its child elements by local name; the text of nested ones joined
    TviewerSoapNode result;   // the body's first element with everything below it
    QString faultCode;        // these three cut to a length a message box and the log take
    QString faultString;
    QString readError; // why the answer could not be read, in German
};

// `cancelled` (may be empty) is asked between the reading's steps; once it says so, the reading
// ends at once as Cancelled.
TviewerSoapBody ReadSoapBody(const QByteArray& answer, const TviewerReadCancelled& cancelled = {});

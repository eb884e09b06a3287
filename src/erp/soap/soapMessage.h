#pragma once
// SOAP 1.1 messages in document style: the request envelope built from an operation element with
// simple parameters, and the answer read back into the operation's result or a SOAP fault.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

using TviewerSoapValues = QList<QPair<QString, QString>>; // element name and text, in order

// The operation element of a request body: <operation xmlns="nameSpace"><name>text</name>...
struct TviewerSoapOperation {
    QString nameSpace;
    QString name;
    TviewerSoapValues parameters;
};

QByteArray BuildSoapEnvelope(const TviewerSoapOperation& operation);

// What the body of an answer held.
struct TviewerSoapBody {
    enum class Kind { Result, Fault, Unreadable };
    Kind kind = Kind::Unreadable;
    QString element;          // local name of the body's first element ("GetPageURL_Result")
    TviewerSoapValues values; // its child elements by local name; the text of nested ones joined
    QString faultCode;
    QString faultString;
    QString readError; // why the answer could not be read
};

TviewerSoapBody ReadSoapBody(const QByteArray& answer);

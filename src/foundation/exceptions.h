#pragma once
// Failures of the program carry the German sentence that a command shows and logs at its boundary.

#include <QByteArray>
#include <QString>
#include <exception>

class EViewerError : public std::exception {
public:
    explicit EViewerError(QString message)
        : message_(std::move(message)), utf8_(message_.toUtf8()) {}

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A text that does not convert to the value asked for (number, date, colour, font).
class EConvertError : public EViewerError {
public:
    using EViewerError::EViewerError;
};

// A file or folder that cannot be opened, read or written.
class EFileError : public EViewerError {
public:
    using EViewerError::EViewerError;
};

// An operation asked of an object that cannot perform it in its current state.
class EInvalidOperation : public EViewerError {
public:
    using EViewerError::EViewerError;
};

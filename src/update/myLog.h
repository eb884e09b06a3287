#pragma once
// The update client's small files as lists of text lines: the remembered answers, the portal
// login and the contact data, and in memory the error lines and service traces of a process.

#include <QString>
#include <QStringList>

class TMyLog {
public:
    TMyLog() = default;
    explicit TMyLog(QString fileName) : flogfilename(std::move(fileName)) {}

    // Appends the line; with flogtofile also to the file at once.
    void addMessage(const QString& aMsg);
    // The first line that equals aMsg ignoring case, or else the first line that begins with
    // aMsg + "=" (a remembered answer), becomes aValue; without either aValue is appended.
    void replaceMessage(const QString& aMsg, const QString& aValue);
    void addMessageFail(const QString& aMsg) { addMessage(QStringLiteral("!") + aMsg); }
    // The text after krit (at most 255 characters) on the first line that begins with exactly
    // krit; empty when no line does.
    QString getMessage(const QString& krit) const;
    // Creates the file's folders and writes every line, each ended by CR LF, in UTF-8; a file
    // written from its start begins with the byte-order mark. Raises EFileError when the file
    // cannot be written, a link or other entry that is no regular file under its name included;
    // a failed rewrite keeps the old file.
    void WriteStringList(bool bappend) const;
    // Replaces the lines by the file's; false (and no lines) when it does not exist or cannot
    // be read. The folder may be shared, so only a regular file under the name itself is read,
    // never one a link points to; why a file is not read goes to the log as a warning.
    bool ReadStringList();

    QStringList logMsgs;
    QString flogfilename;
    bool flogtofile = false;
    bool ownerOnly = false; // a rewritten file is readable by its owner only (it holds a password)

private:
    void AppendToFile(const QString& line) const;
};

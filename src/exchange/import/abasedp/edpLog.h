#pragma once
// The query log of the EDP connection: protocol incidents of a query (errors, refusals, status
// messages) appended to a file of their own. A line is the level character ("-" information,
// "*" warning, "!" failure), " [", the date and time as "dd.mm.yyyy hh:nn:ss", "] " and the
// text, in UTF-8 with CR LF. A file that cannot be written silences the log object; it never
// raises.

#include <QString>

class TvorlixLog {
public:
    virtual ~TvorlixLog() = default;

    void AddMessageInfo(const QString& logMessage) { WriteMessage(logMessage, u'-'); }
    void AddMessageWarn(const QString& logMessage) { WriteMessage(logMessage, u'*'); }
    void AddMessageFail(const QString& logMessage) { WriteMessage(logMessage, u'!'); }

    bool logDisabledByError = false;

protected:
    virtual void WriteMessage(const QString& aMessage, QChar aLevel) = 0;
    void WriteToFile(const QString& aFilename, const QString& aMessage, QChar aLevel);
};

class TviewerEDPLog final : public TvorlixLog {
public:
    // An empty name writes nothing.
    explicit TviewerEDPLog(QString aFilename) : useFilename(std::move(aFilename)) {}

    const QString useFilename;

protected:
    void WriteMessage(const QString& aMessage, QChar aLevel) override;
};

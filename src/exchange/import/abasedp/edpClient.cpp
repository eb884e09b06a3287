/*
 * Holds a line-based dialogue with an EDP server: log in, send commands or queries, read answers
 * until a closing one arrives. Every command passes through SendLine, which clears the previous
 * outcome and lets ReadAnswers loop over reading, classifying and handling lines; data, status and
 * errors reach the caller through the proc callbacks. InitConnection must succeed first, and
 * ExecuteQuery must precede ContinueQuery, since it sets the bounds and counters in query_ that
 * both share. An exchange broken off early can leave answers unread, which is why such paths
 * disconnect or, for a query, have CancelQuery to read them off.
 */
#include "exchange/import/abasedp/edpClient.h"

#include "foundation/clock.h"
#include "foundation/exceptions.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace {

// After an E answer the next line is awaited this long at most, and only once.
constexpr int afterErrorWaitMs = 500;
// A line left over from an earlier session is dropped before a new login.
constexpr int pendingLineWaitMs = 300;
constexpr int progressEveryLines = 200;
constexpr int timeEstimateEveryLines = 1000;
constexpr int responsiveSliceMs = 100;
// The one answer code of a refused batch block that is worth a retry.
const QString retryableRefusal = QStringLiteral("2620");
// SendStringList compares each line with this very text to know when to read answers as UTF-8, so
// a list built elsewhere must contain it character for character.
const QString charsetUtf8Line = QStringLiteral("SET|1|CHARSET|UTF-8|");

// "E|1|text" gives "E"; a line without any "|" is its own tag.
QString Tag(const QString& line) {
    return line.section(u'|', 0, 0).trimmed();
}

// The classification of an answer line by its tag; an unknown tag keeps the result so far.
TEDPresult Classify(const QString& tag, TEDPresult kept) {
    using enum TEDPresult;
    if (tag == u"ACK")
        return erSuccess;
    if (tag == u"END")
        return erEnd;
    if (tag == u"NAK")
        return erFailed;
    if (tag == u"E")
        return erError;
    if (tag == u"S")
        return erStatus;
    if (tag == u"D")
        return erData;
    if (tag == u"DC")
        return erDataContinue;
    if (tag == u"BOD")
        return erBeginDataBlock;
    if (tag == u"EOD")
        return erEndDataBlock;
    return kept;
}

// The command as observers and logs may see it: the password of a login line is masked.
QString Masked(const QString& command) {
    // Relies on LoginLine placing the password in the field with index 2. If that position moves,
    // this one has to move with it.
    if (Tag(command) != u"LGN")
        return command;
    QStringList fields = command.split(u'|');
    if (fields.size() > 2)
        fields[2] = QStringLiteral("***");
    return fields.join(u'|');
}

// The charset line comes first so that the answers to all the following options are already read
// as UTF-8.
QStringList SetOptionLines(bool disableFOP) {
    return {charsetUtf8Line,
            QStringLiteral("SET|1|LOCKBEHAVIOR|NOWAIT|"),
            QStringLiteral("SET|1|ECHOMODE|0|"),
            disableFOP ? QStringLiteral("SET|1|FOPMODE|0|") : QStringLiteral("SET|1|FOPMODE|1|"),
            QStringLiteral("SET|1|UPDATEMODE|BATCH|"),
            QStringLiteral("SET|1|DATEMODE|SORT|"),
            QStringLiteral("SET|1|NUMMODE|RAW|"),
            QStringLiteral("SET|1|BOOLMODE|NUM|"),
            QStringLiteral("SET|1|ENUMMODE|CODE|")};
}

QString LoginLine(const TEdpLogin& login) {
    const QString computer = ComputerNameText();
    const QString address = FirstLocalIPAddress(false);
    return QStringLiteral("LGN|1|") + login.password + u'|' + login.mandant +
           QStringLiteral("|3.21|") + computer + u'|' + computer + u' ' + address +
           QStringLiteral("  vorlix|") + computer + u':' + QString::number(CurrentSessionId()) +
           u'|' + address + u'|';
}

QString LostConnectionText() {
    return Translate(QStringLiteral("Die Verbindung zum EDP-Server wurde unterbrochen."));
}

// Milliseconds as seconds to a tenth, the German way: "0,2", "180".
QString SecondsText(qint64 ms) {
    // Rounds to whole tenths before dividing: 249 ms is 2.49, then 2, then "0,2"; 180000 ms is
    // 1800, then "180".
    return FloatToGeneralText(std::nearbyint(static_cast<double>(ms) / 100.0) / 10.0, u',');
}

QString WaitedText(qint64 ms) {
    return Translate(QStringLiteral("Gewartet wurde %1 Sekunden.")).arg(SecondsText(ms));
}

} // namespace

// The first option after the table name is set off by "," and each later one by ";". Table T with
// neither criterion nor sort key gives "T,@richt=...;@verkn=...", with criterion K and sort key S
// "T,K;@sort=S;@richt=...;@verkn=...".
QString EDPQueryLine(const TEdpQuery& aQuery) {
    QString selection = aQuery.tableName;
    if (!aQuery.krit.isEmpty())
        selection += u',' + aQuery.krit;
    if (!aQuery.sortKey.isEmpty())
        selection +=
            (aQuery.krit.isEmpty() ? u',' : u';') + QStringLiteral("@sort=") + aQuery.sortKey;
    const bool optionBefore = !aQuery.krit.isEmpty() || !aQuery.sortKey.isEmpty();
    selection += (optionBefore ? u';' : u',') + QStringLiteral("@richt=") +
                 (aQuery.ascending ? QStringLiteral("vorwärts") : QStringLiteral("rückwärts"));
    selection += QStringLiteral(";@verkn=") +
                 (aQuery.andJunction ? QStringLiteral("und") : QStringLiteral("oder"));
    selection += QStringLiteral(";@zeilen=") +
                 (aQuery.forceLine ? QStringLiteral("ja") : QStringLiteral("nein"));
    QString line = QStringLiteral("EXQ|1|") + selection + u'|' + aQuery.fieldList + u'|';
    // A limit of zero or less adds no field at all, so the line then ends after the field list.
    if (aQuery.maxDataSets > 0)
        line += QString::number(aQuery.maxDataSets) + u'|';
    return line;
}

TvorlixEDP::TvorlixEDP(std::unique_ptr<TEdpLineTransport> transport)
    : transport_(std::move(transport)) {}

TvorlixEDP::~TvorlixEDP() = default;

// An open transport is not enough: between connecting and a successful login this is still false,
// and SendStringList sends nothing.
bool TvorlixEDP::IsConnected() const {
    return edpLoggedIn && transport_->Connected();
}

std::optional<QString> TvorlixEDP::ReadAnswerLine(int aWaitMs) {
    const bool onMainThread = procKeepResponsive && QCoreApplication::instance() &&
                              QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!onMainThread)
        return transport_->ReadLine(aWaitMs, useUtf8, wantCancel);
    // On the main thread the wait is cut into slices, so that the window stays responsive and
    // its cancel button is seen while the server works.
    const QDeadlineTimer deadline(aWaitMs);
    for (;;) {
        // A wait of 250 ms is read in slices of 100, 100 and about 50 ms.
        const int slice =
            static_cast<int>(std::min<qint64>(responsiveSliceMs, deadline.remainingTime()));
        if (std::optional<QString> line = transport_->ReadLine(slice, useUtf8, wantCancel))
            return line;
        // Tested after the read, so even a wait of 0 ms makes one attempt and picks up a line that
        // is already there.
        if (deadline.hasExpired() || wantCancel || !transport_->Connected())
            return std::nullopt;
        procKeepResponsive();
    }
}

// Returns an empty string on success, otherwise the text to show. Each failure before or during
// the login also closes the transport, so the next attempt starts with a fresh connection.
QString TvorlixEDP::InitConnection(const TEdpLogin& aLogin) {
    wantCancel = false;
    lastErrorText.clear();
    timeOut = aLogin.timeOutMs;
    maxExchangeMs = aLogin.maxExchangeMs;
    // A new session is read in the code page until the charset line of the options has been sent.
    useUtf8 = false;
    transport_->SetHostAndPort(aLogin.server, aLogin.port);
    QStringList greeting;
    try {
        if (transport_->Connected())
            ReadAnswerLine(std::min(pendingLineWaitMs, timeOut));
        else
            transport_->Connect(timeOut);
        // No greeting becomes an empty text, which splits into a single field and so fails the
        // size test below without being an error.
        greeting = ReadAnswerLine(timeOut).value_or(QString()).split(u'|');
    } catch (const EViewerError& error) {
        transport_->Disconnect();
        return error.Message();
    }
    if (aLogin.forceCHM || (greeting.size() >= 4 && greeting[3].trimmed() == u"VERSION"))
        SendLine(QStringLiteral("CHM|1|") + aLogin.mandant + u'|');

    edpLoggedIn = transport_->Connected() && SendLine(LoginLine(aLogin)) == TEDPresult::erSuccess;
    if (!edpLoggedIn) {
        // SendLine clears both texts at its start, so they stem from the login itself, or from the
        // line before it if that one already lost the connection.
        QString error = (lastErrorText + u' ' + lastFailedText).trimmed();
        if (error.isEmpty()) // no answer: a time-out, or the planner's cancel
            error =
                Translate(QStringLiteral("Der EDP-Server hat die Anmeldung nicht beantwortet.")) +
                (wantCancel ? QString() : u' ' + WaitedText(waitedMs_));
        transport_->Disconnect();
        return error;
    }
    SendStringList(SetOptionLines(aLogin.disableFOP), false, QString());
    // A refused option does not fail the login; only a session lost while the options were sent
    // does.
    if (!IsConnected())
        return lastErrorText.isEmpty() ? LostConnectionText() : lastErrorText;
    return QString();
}

void TvorlixEDP::EndConnection() {
    // The farewell gets one wait only: a silent server must not hold the end of an import.
    if (IsConnected())
        SendLineWaitingOnce(QStringLiteral("END|1|"));
    edpLoggedIn = false;
    transport_->Disconnect();
    // Cleared so that a cancel meant for this session does not stop the next one.
    wantCancel = false;
}

// The outcome lies in the return value together with the two texts and lastExchangeBroken. The
// flag tells an E answer from the server, after which the session can go on, from an exchange that
// did not finish; both may return erError.
TEDPresult TvorlixEDP::SendLine(const QString& aLine) {
    lastFailedText.clear();
    lastErrorText.clear();
    lastExchangeBroken = false;
    // Counted anew for each command, so that ContinueQuery sees the records of its own block only.
    query_.blockRecords = 0;
    exchangeClock_.start();
    try {
        transport_->WriteLine(aLine);
    } catch (const EViewerError& error) {
        lastErrorText = error.Message();
        lastExchangeBroken = true;
        return TEDPresult::erError;
    }
    try {
        return ReadAnswers(aLine);
    } catch (const EViewerError& error) { // an answer line the program does not read
        return Abandon(error.Message());
    }
}

TEDPresult TvorlixEDP::ReadAnswers(const QString& aLine) {
    // An unknown tag keeps the result so far, so an unreadable first line counts as a refusal.
    TEDPresult result = TEDPresult::erFailed;
    int waitMs = timeOut;
    // Never reset within an exchange: the empty waits add up even when answers arrive between
    // them.
    int retries = 0;
    for (;;) {
        std::optional<QString> answer = ReadAnswerLine(BoundedWait(waitMs));
        while (!answer) {
            // Checked before the time limits, so a dropped connection is reported as such and not
            // as a time-out.
            if (!transport_->Connected()) {
                edpLoggedIn = false;
                lastErrorText = LostConnectionText();
                lastExchangeBroken = true;
                return TEDPresult::erError;
            }
            if (const std::optional<QString> passed = PassedQueryBound())
                return Abandon(*passed);
            const bool exchangeTooLong =
                maxExchangeMs > 0 && exchangeClock_.elapsed() >= maxExchangeMs;
            // Only full waits count as retries. With timeOutMaxRetry at 2 the third empty wait
            // ends the exchange, with 0 the first. A cancel or the limit for the whole exchange
            // ends it at once.
            if (wantCancel || exchangeTooLong ||
                (waitMs == timeOut && ++retries > timeOutMaxRetry)) {
                waitedMs_ = exchangeClock_.elapsed();
                lastExchangeBroken = true;
                return TEDPresult::erTimeOut;
            }
            // No line followed the E answer in the short wait, so the exchange is over with the
            // result of the last line read.
            if (waitMs != timeOut) // the short wait after an E answer has passed
                return result;
            answer = ReadAnswerLine(BoundedWait(waitMs));
        }
        result = Classify(Tag(*answer), result);
        if (!TakeAnswer(result, aLine, *answer, waitMs))
            return result;
        // A server that keeps sending holds the query as long as a silent one.
        if (const std::optional<QString> passed = PassedQueryBound())
            return Abandon(*passed);
    }
}

// Shortens a wait to the nearest limit in force. With 30000 ms asked for, 20000 left for the
// exchange and 5000 left for the query, the result is 5000; a limit already passed gives 0, not a
// negative wait.
int TvorlixEDP::BoundedWait(int aWaitMs) const {
    qint64 waitMs = aWaitMs;
    if (maxExchangeMs > 0)
        waitMs = std::min(waitMs, maxExchangeMs - exchangeClock_.elapsed());
    if (query_.exchanging && query_.bounds.maxMs > 0)
        waitMs = std::min(waitMs, query_.bounds.maxMs - query_.clock.elapsed());
    // A deadline that lasts forever reports -1 as its remaining time, which the clamp below would
    // turn into no wait at all, hence the test.
    if (query_.exchanging && !query_.bounds.importDeadline.isForever())
        waitMs = std::min(waitMs, query_.bounds.importDeadline.remainingTime());
    return static_cast<int>(std::max<qint64>(waitMs, 0));
}

// Applies only while a query line is under way, so the break-off sent by CancelQuery is not
// refused by the bound that caused it. A bound of 0 is switched off for records and time.
std::optional<QString> TvorlixEDP::PassedQueryBound() const {
    if (!query_.exchanging)
        return std::nullopt;
    const TEdpQueryBounds& bounds = query_.bounds;
    // Reaching the bound is allowed: with 1000, record 1000 passes and record 1001 stops the
    // query.
    if (bounds.maxRecords > 0 && query_.records > bounds.maxRecords)
        return Translate(QStringLiteral("Die EDP-Abfrage hat mehr als %1 Datensätze geliefert."))
            .arg(bounds.maxRecords);
    if (bounds.maxMs > 0 && query_.clock.elapsed() >= bounds.maxMs)
        return Translate(QStringLiteral("Die EDP-Abfrage hat länger als %1 Sekunden gedauert."))
            .arg(SecondsText(bounds.maxMs));
    if (bounds.importDeadline.hasExpired())
        return EdpImportTooLongText(bounds.importSeconds);
    return std::nullopt;
}

QString EdpImportTooLongText(int seconds) {
    return Translate(QStringLiteral("Der EDP-Import hat länger als %1 Sekunden gedauert."))
        .arg(seconds);
}

// Gives up the session, not just the command: the server may still be sending, and lines left in
// the connection would be read as answers to the next command.
TEDPresult TvorlixEDP::Abandon(const QString& aReason) {
    lastErrorText = aReason;
    lastExchangeBroken = true;
    edpLoggedIn = false;
    transport_->Disconnect();
    return TEDPresult::erError;
}

// Meaningful after an exchange that returned erTimeOut, since only that path records the waited
// time.
QString TvorlixEDP::TimeOutText() const {
    return Translate(QStringLiteral("Der EDP-Server hat nicht rechtzeitig geantwortet.")) + u' ' +
           WaitedText(waitedMs_);
}

// Returns whether the exchange goes on, that is, whether further lines belong to the same command.
// It may also shorten the caller's wait for them through aWaitMs.
bool TvorlixEDP::TakeAnswer(TEDPresult aResult, const QString& aCommand, const QString& aAnswer,
                            int& aWaitMs) {
    using enum TEDPresult;
    switch (aResult) {
    case erSuccess:
    case erEndDataBlock:
    case erTimeOut:
        return false;
    // The server has closed the session, so the login flag falls here and IsConnected is false for
    // whoever sends next.
    case erEnd:
        edpLoggedIn = false;
        transport_->Disconnect();
        return false;
    case erFailed:
        // A refused GNR only says that no further block exists.
        if (!aCommand.startsWith(QStringLiteral("GNR"))) {
            lastFailedText = aAnswer;
            if (procSetNACK)
                procSetNACK(Masked(aCommand), aAnswer);
        }
        return false;
    case erError:
        // The message is the third field of the answer: "E|1|text" gives "text".
        lastErrorText = aAnswer.section(u'|', 2, 2).trimmed();
        if (procSetError)
            procSetError(Masked(aCommand), aAnswer);
        // Strictly shorter than a full wait, so that the next empty read ends the exchange.
        aWaitMs = std::min(afterErrorWaitMs, std::max(timeOut - 1, 0));
        return true;
    case erStatus:
        if (procWriteStatus)
            procWriteStatus(Masked(aCommand), aAnswer);
        if (procShowStatus)
            procShowStatus(aAnswer);
        // A cancel ends the exchange here although the closing answer is still to come.
        return !wantCancel;
    case erData:
        // Only D lines count as records; a DC line continues the record before it and leaves the
        // counters alone.
        ++query_.records;
        ++query_.blockRecords;
        DeliverData(aAnswer, 2, false);
        return true;
    case erDataContinue:
        DeliverData(aAnswer, 3, true);
        return true;
    case erBeginDataBlock:
        return true;
    }
    return false;
}

// The search starts behind the tag's own "|", so it finds the second one: in "D|1|abc" from index
// 2, in "DC|1|abc" from index 3, and both hand over "abc". A line without a second "|" delivers
// nothing.
void TvorlixEDP::DeliverData(const QString& aAnswer, int aSearchFrom, bool aUpdateLastLine) {
    const qsizetype separator = aAnswer.indexOf(u'|', aSearchFrom);
    if (separator >= 0 && procSaveData)
        procSaveData(aAnswer.mid(separator + 1), aUpdateLastLine);
}

// The return value and lastStrListSuccess answer different questions. The first turns false when
// the list was broken off or the session ended before its last line; the second also when any
// single line was refused or answered with an error.
bool TvorlixEDP::SendStringList(QStringList aStrList, bool aRemoveSET, const QString& aFilename) {
    lastStrListSuccess = true;
    if (!IsConnected() || aStrList.isEmpty())
        return true;
    // The session is already logged in, so a login line at the head is dropped. The list is a
    // copy, so the caller's own stays whole.
    if (aStrList.first().startsWith(QStringLiteral("LGN")))
        aStrList.removeFirst();
    bool success = true;
    bool inBlock = false;
    bool aborted = false;
    bool ended = false;
    int done = 0;
    const TDateTime start = Now();
    const int count = static_cast<int>(aStrList.size());
    for (int index = 0; index < count && !ended && !aborted; ++index) {
        const QString& line = aStrList[index];
        const QString tag = Tag(line);
        TEDPresult result = TEDPresult::erSuccess;
        // A skipped line has no exchange that would clear the texts; without this the error of the
        // line before would be counted again below.
        if (tag == u"SET" && aRemoveSET) {
            lastErrorText.clear();
            lastFailedText.clear();
        } else {
            result = SendLine(line);
        }
        if (tag == u"EDI")
            inBlock = true;
        else if (tag == u"COM")
            inBlock = false;

        if (result == TEDPresult::erEnd) {
            // An end of session is expected as the answer to the last line; before that, the
            // remaining lines are lost.
            success = index == count - 1;
            ended = true;
        } else if (result == TEDPresult::erTimeOut || lastExchangeBroken) {
            if (result == TEDPresult::erTimeOut)
                lastErrorText = QStringLiteral("Timeout");
            success = false;
            aborted = true;
        } else if (tag == u"EDI" && result == TEDPresult::erFailed) {
            // The refused block is not sent; only a refusal worth a retry keeps it.
            int last = index + 1;
            while (last < count && !aStrList[last].startsWith(QStringLiteral("COM")))
                ++last;
            // Without a closing COM the block reaches to the end of the list. With EDI at index 4
            // and COM at 9, six lines are skipped and the loop goes on at 10.
            last = std::min(last, count - 1);
            const QStringList answer = lastFailedText.split(u'|');
            if (procSetRetry && answer.size() >= 4 && answer[3].trimmed() == retryableRefusal) {
                auto block = std::make_unique<TedpFailedBlock>();
                block->edpCommands = aStrList.mid(index, last - index + 1);
                block->failedFilename = aFilename;
                // Counted from 1, while index counts from 0.
                block->lineStart = index + 1;
                failedList.push_back(std::move(block));
                procSetRetry(*failedList.back());
            }
            index = last;
            inBlock = false;
        }
        if (!lastFailedText.isEmpty() || !lastErrorText.isEmpty())
            lastStrListSuccess = false;

        done = index + 1;
        if (procSetProgress && done % progressEveryLines == 0)
            procSetProgress(done);
        if (procUpdateTime && done % timeEstimateEveryLines == 0) {
            const TDateTime elapsed = Now() - start;
            procUpdateTime(elapsed, ((count - done) / 100.0) * (elapsed / ((done - 1) / 100.0)));
        }
        // Switched only after the line's own answer was read, which still came in the former
        // encoding. The element is fetched anew because index may have jumped over a block.
        if (aStrList[index] == charsetUtf8Line)
            useUtf8 = true;
        // Between lines a cancel waits for the closing COM, so that an open block is not left half
        // sent.
        if (wantCancel && !inBlock)
            aborted = true;
    }
    if (aborted) {
        success = false;
        if (IsConnected())
            EndConnection();
    }
    if (procSetProgress)
        procSetProgress(done);
    return success;
}

bool TvorlixEDP::RetryFailedBlock(TedpFailedBlock& aFailedBlock) {
    // SendStringList reports success when there is no connection, so without this test a lost
    // session would pass for a successful retry.
    if (!IsConnected())
        return false;
    // Both results are needed, since a block refused again still returns true from the list.
    aFailedBlock.successRetry =
        SendStringList(aFailedBlock.edpCommands, true, QString()) && lastStrListSuccess;
    return aFailedBlock.successRetry;
}

bool TvorlixEDP::ExecuteQuery(const TEdpQuery& aQuery, const TEdpQueryBounds& aBounds) {
    // Replaces the whole run, so no count of an earlier query remains. The clock starts here and
    // not in ContinueQuery: the time bound covers all blocks, including the caller's work between
    // them.
    query_ = TQueryRun{.bounds = aBounds};
    query_.clock.start();
    return SendQueryLine(EDPQueryLine(aQuery)) == TEDPresult::erEndDataBlock;
}

// A refused GNR and an empty block both give false, so a loop over the blocks ends on either.
// Whether an error was the cause shows in lastErrorText and lastExchangeBroken.
bool TvorlixEDP::ContinueQuery() {
    return SendQueryLine(QStringLiteral("GNR|1|")) == TEDPresult::erEndDataBlock &&
           query_.blockRecords > 0;
}

TEDPresult TvorlixEDP::SendQueryLine(const QString& aLine) {
    query_.exchanging = true;
    const TEDPresult result = SendLine(aLine);
    query_.exchanging = false;
    if (result == TEDPresult::erEnd) {
        // The session ended before the query did: its records are incomplete.
        lastErrorText = Translate(
            QStringLiteral("Der EDP-Server hat die Sitzung während der Abfrage beendet."));
        lastExchangeBroken = true;
    }
    // Hands over the data line the receiver holds back for a continuation.
    if (procSaveData)
        procSaveData(QString(), false);
    return result;
}

void TvorlixEDP::CancelQuery() {
    // The answer to the break-off is read here, even after a cancel request ended the exchange
    // before: left in the connection, it would be taken for the answer to the next command.
    wantCancel = false;
    SendLineWaitingOnce(QStringLiteral("BRQ|1|"));
}

TEDPresult TvorlixEDP::SendLineWaitingOnce(const QString& aLine) {
    // With no retries the first empty wait ends the exchange; the old number is put back
    // afterwards for the commands that follow.
    const int retries = std::exchange(timeOutMaxRetry, 0);
    const TEDPresult result = SendLine(aLine);
    timeOutMaxRetry = retries;
    return result;
}

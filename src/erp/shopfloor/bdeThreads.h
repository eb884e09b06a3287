#pragma once
// The operating-data (BDE) polling threads: the IVS view, the Digizeit table in the NAV
// database, and the text drop file. Each appends new bookings to the shared message list;
// a booking read again (the poll windows overlap, a file may be written twice) is recognised
// by its key and taken once.

#include "erp/threadBase.h"
#include "session/shopfloor/bdeMessages.h"

#include <QByteArray>
#include <QHash>
#include <optional>
#include <vector>

// The keys of the bookings a thread has taken, with their booking dates, so that old ones can
// be forgotten once no poll can deliver them again.
class TviewerBookingKeys {
public:
    // True when the booking was not taken yet; it counts as taken from now on.
    bool Take(const TviewerBDEmessage& message);
    void ForgetBefore(TDateTime bookingDate);

private:
    QHash<QString, TDateTime> taken_;
};

using TviewerBDEmessages = std::vector<std::unique_ptr<TviewerBDEmessage>>;

class TviewerThreadBDEbase : public TviewerThreadBase {
public:
    // With waitFirstQuery, EventFirstQuery is set after the first poll, or at once when the
    // database cannot be opened. playSound: new messages ask the owner for the sound.
    TviewerThreadBDEbase(TviewerPollConfig config, TDateTime queryStartDate, bool waitFirstQuery,
                         TviewerBDEmessageList& messages, TviewerThreadReport report,
                         bool playSound);

    TviewerThreadEvent EventFirstQuery;

protected:
    void BeforeLoop() override;
    void AfterPoll(bool grew) override;
    int SharedCount() const override;
    // Appends the fetched bookings not taken before, under the list's lock; with sortByDate
    // the list is ordered by booking date afterwards. True when the list grew.
    bool AppendNew(TviewerBDEmessages fetched, bool sortByDate = false);

    TviewerBDEmessageList& BDEmessageList;
    TviewerBookingKeys takenKeys;

private:
    bool waitFirst_;
    bool playSound_;
};

// The columns of IVS's booking view, by position from 0; the statement selects the whole view
// ("SELECT *"). The booking ID only when the view has it.
struct TviewerIvsBookingColumns {
    static constexpr int operation = 1;
    static constexpr int resource = 3;
    static constexpr int person = 4;
    static constexpr int personName = 5;
    static constexpr int bookingDate = 6;
    static constexpr int yield = 7;
    static constexpr int scrap = 8;
    static constexpr int kind = 10; // the kind letters
    static constexpr int bookingID = 11;
};

// The IVS view, columns by position: TviewerIvsBookingColumns.
class TviewerThreadBDE : public TviewerThreadBDEbase {
public:
    using TviewerThreadBDEbase::TviewerThreadBDEbase;

protected:
    bool QueryDB() override;
};

// The columns of the Digizeit bookings (statement BDEquery), by position from 0 as the
// statement selects them.
struct TviewerDigizeitColumns {
    static constexpr int status = 1;           // ProdOrderStatus
    static constexpr int order = 2;            // [Prod_ Order No_]
    static constexpr int routingReference = 3; // RoutingRefNo
    static constexpr int routing = 4;          // [Routing No_]
    static constexpr int operation = 5;        // [Operation No_]
    static constexpr int person = 6;           // [Personnel Number]
    static constexpr int yield = 12;           // [Quantity]
    static constexpr int scrap = 13;           // [Scrap Quantity]
    static constexpr int operationStatus = 14; // [Operation Status]
    static constexpr int bookingDate = 15;     // [Date of Transfer MC]
};

// The Digizeit table: the operation keyed as a NAV routing line (status, order cut at the
// Digizeit order separator, routing reference, routing, operation) and the kind taken from
// the operation status.
class TviewerThreadBDEDigizeit : public TviewerThreadBDEbase {
public:
    TviewerThreadBDEDigizeit(TviewerPollConfig config, TDateTime queryStartDate,
                             bool waitFirstQuery, TviewerBDEmessageList& messages,
                             TviewerThreadReport report, bool playSound, QString configIDsep,
                             QString digizeitIDsep);

protected:
    bool QueryDB() override;

private:
    QString configIDsep_;
    QString digizeitIDsep_;
};

// The most a drop file may hold: far more than terminals write between two polls, and a bound
// on the memory a file that is no drop file takes.
inline constexpr qint64 bdeTextFileMaxBytes = qint64(64) << 20;

// The text drop file's configuration.
struct TviewerBDEtextConfig {
    QString filename;
    QString lockfile; // empty: none
    bool deleteFile = true;
    bool useANSI = false;
    int repeatFail = 3;
};

// Reads the drop file when it is ready: it exists, no lock file exists, and it is complete
// (it ends with a line break, or it kept its size since the last poll). A file that cannot be
// read or deleted stays where it is and counts as a failure; repeatFail failures in a row end
// the thread with the reason. The file is opened once per poll, as a regular file only: a named
// pipe, a device or a link under its name is such a failure at once, never waited on or
// followed, so that a poll, and the program's end that waits for the thread, ends whatever lies
// in the folder.
class TviewerThreadBDEText : public TviewerThreadBDEbase {
public:
    TviewerThreadBDEText(TviewerPollConfig config, TDateTime queryStartDate, bool waitFirstQuery,
                         TviewerBDEmessageList& messages, TviewerThreadReport report,
                         bool playSound, TviewerBDEtextConfig textConfig);

protected:
    void Open() override;
    void Close() override;
    bool QueryDB() override { return ReadMessageFile(); }

private:
    bool ReadMessageFile();
    // The drop file's bytes when it is ready; raises EFileError when it cannot be read.
    std::optional<QByteArray> FileReady();
    void CountFailure(const QString& reason);

    TviewerBDEtextConfig text_;
    int failCount = 0;
    TDateTime latestStampTime = 0;
    qint64 incompleteSize_ = -1; // the size of a file without final line break at the last poll
};

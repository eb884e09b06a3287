#pragma once
// The operating-data (BDE) polling threads: the IVS view, the Digizeit table in the NAV
// database, and the text drop file. Each appends new bookings to the shared message list;
// a booking read again (the poll windows overlap, a file may be written twice) is recognised
// by its key and taken once.

#include "erp/shopfloor/dropFileClaims.h"
#include "erp/shopfloor/messageFileReader.h"
#include "erp/threadBase.h"
#include "session/shopfloor/bdeMessages.h"

#include <QHash>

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
    // they are merged into the list ordered by booking date, which it stays. True when the list
    // grew.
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

// Reads the drop file when it is ready: it exists and no lock file exists. With deleteFile the
// file is taken away from its writers before it is read (TviewerDropFileClaims): every booking a
// terminal wrote is taken once, or is still in a file of the folder, whatever the terminal
// appends while a poll reads. Without deleteFile the file stays and is read whole at every poll;
// the bookings read before are known by their keys. A line still being written (no line break
// yet) is left for a later poll. The bookings are handed to the shared list slice by slice, and
// the end request is looked at after every line, so that closing the program never waits for a
// large file; what was not read stays in the file.
//
// A file that cannot be read or taken stays where it is and counts as a failure, and so does a
// line that is no booking (the lines before it are taken); repeatFail failures in a row end the
// thread with the reason. Only regular files are opened: a named pipe, a device or a link under
// the name is such a failure at once, never waited on or followed.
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
    // What one poll met: whether it read a file, and its first failure.
    struct TPoll {
        bool read = false;
        QString failure;
    };

    bool ReadMessageFile();
    bool DropFileReady() const;
    void TakeDropFile(TPoll& poll);
    void ReadClaimedFile(TviewerClaimedFile& claimed, TPoll& poll);
    void ReadKeptDropFile(TPoll& poll);
    // Runs the step; a failure it raises is the poll's failure, unless one came before.
    template <class Step> void Attempt(TPoll& poll, Step step);
    // The messages of one slice of a file: those not taken before go to the shared list.
    void TakeSlice(TviewerBDEmessages messages);
    void CountFailure(const QString& reason);

    TviewerBDEtextConfig text_;
    TviewerMessageFileReader reader_;
    TviewerDropFileClaims claims_;
    int failCount = 0;
    TDateTime latestStampTime = 0;
    TDateTime keysReach_ = 0; // the oldest booking date whose key is remembered
    bool pollGrew_ = false;
    qint64 keptFileSize_ = -1; // without deleteFile: the drop file's size at the last poll
};

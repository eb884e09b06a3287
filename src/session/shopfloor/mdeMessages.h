#pragma once
// Machine-data (MDE) messages from NAV: a work centre entered a machine state at a time.
// Applying them sets each resource's current state; a change that turns the resource's
// blocking on or off asks for its calendar entries to be read from NAV again, which the
// caller does after it released the list's lock (a database round trip or a message box must
// never run under it).

#include "data/base/ownedList.h"
#include "foundation/dateTime.h"
#include "session/shopfloor/messageLock.h"

#include <QList>
#include <QString>
#include <memory>

class TviewerData;
class TviewerDataMDEflag;
class TviewerDataRessource;

class TviewerMDEnavMessage {
public:
    QString resOriginalID; // the NAV work-centre number
    TviewerDataRessource* Resource = nullptr;
    TDateTime BookingDate = 0;
    QString flagOriginalID; // the machine state code
    TviewerDataMDEflag* flag = nullptr;

    // Looks up what is not found yet: the resource as "0" + separator + number (the key of a
    // NAV work centre) and the state among the data set's MDEflags.
    void LookUp(TviewerData& data, const QString& navisionIDsep);
};

// What applying the messages asks of the caller.
struct TviewerMDEapplyResult {
    bool needRepaintAfterProcess = false;
    // The resources whose blocking changed, once each, in the order met: their calendar
    // entries are to be read again.
    QList<TviewerDataRessource*> reImportCalendar;
};

class TviewerMDEnavMessageList {
public:
    explicit TviewerMDEnavMessageList(TviewerData* setData) : currData(setData) {}

    TviewerData* currData;

    TviewerMessageLock& Lock() const { return lock_; }
    int Count() const { return messages_.Count(); }
    TviewerMDEnavMessage* operator[](int index) const { return messages_[index]; }
    void Add(std::unique_ptr<TviewerMDEnavMessage> message) { messages_.Add(std::move(message)); }
    void Clear() { messages_.Clear(); }

    // Applies every message in list order (the last state of a resource wins) and empties the
    // list; messages without resource or state are dropped. With reImportCalendarEntry a
    // change of the blocking from a previous state asks for the calendar and a full redraw.
    // Main thread, inside the lock.
    TviewerMDEapplyResult ProcessMessages(const QString& navisionIDsep, bool reImportCalendarEntry);

    // "yyyymmddhhnnss#work centre#state" lines in the 8-bit code page. Raises EFileError.
    void SaveToFile(const QString& aFilename) const;
    // Appends the messages of the file; a missing or unreadable file changes nothing.
    void LoadFromFile(const QString& aFilename);

    auto begin() const { return messages_.begin(); }
    auto end() const { return messages_.end(); }

private:
    TviewerOwnedList<TviewerMDEnavMessage> messages_;
    mutable TviewerMessageLock lock_;
};

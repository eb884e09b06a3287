#pragma once
// Operating-data (BDE) messages: bookings of operations from the shop floor. A polling thread
// appends them to a list shared with the main window; applied, each changes the operation it
// names (who works on it since when and where, how much is still open, whether it is finished)
// and the plan is laid again around it. The list is also read from and written to the "#"
// message file, the format of the text source and of the debug export.

#include "data/base/ownedList.h"
#include "data/operation/dataShopFloor.h"
#include "session/shopfloor/messageLock.h"

#include <QSet>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <vector>

struct TConfigValues;
class TviewerTextPool;
class TviewerData;

// The letters of the booking kinds ("B", "R", "F", "S", "M", "A", "X"; case-sensitive; other
// characters are ignored) and back, in that order.
TviewerBDEflags BDEflagsFromText(QStringView text);
QString BDEflagsToText(TviewerBDEflags flags);
// The translated labels of the set flags joined by ", " ("Bearbeiten, Menge").
QString BDEflagLabels(TviewerBDEflags flags);

class TviewerBDEmessage : public TviewerDataBDE {
public:
    QString AGoriginalID;
    QString ResourceOriginalID; // may be empty
    bool AGsearched = false;    // origAG and origResource have been looked up

    // Looks the operation and the resource up in the data set once and keeps them.
    void LookUp(TviewerData& data);
    // Appends a copy of the booking to the operation's BDEmeldungen; nothing without one.
    void CopyToOrigAG() const;
    // The same booking, not looked up.
    std::unique_ptr<TviewerBDEmessage> Copy() const;
    // What makes a booking the same booking when a source delivers it again: its BookingID,
    // else every field it was read with.
    QString BookingKey() const;
};

// The message of one line of a message file: fields 1 to 8 (split at "#", each trimmed; the
// date "yyyymmddhhnnss", numbers with "."), field 9 the BookingID when there. Nothing for an
// empty line or one without a booking date; a line with fewer than eight fields or a number
// that is none raises EConvertError naming the line by its number. With a pool, the texts that
// repeat from booking to booking (operation, resource, person) come from it, so that the
// messages of a large file share them instead of holding a copy each.
std::unique_ptr<TviewerBDEmessage> BDEmessageFromLine(QStringView line, int lineNumber,
                                                      TviewerTextPool* pool = nullptr);

// Removes an operation from the machine-allocation lists of the main window.
using TviewerProcDelFromAllocList = std::function<void(TviewerDataAG& delAG, bool refreshDisplay)>;

// By booking date, then BookingID (ordinal): below zero, zero or above zero.
int CompareBDEmessageByDate(const TviewerBDEmessage* a, const TviewerBDEmessage* b);

class TviewerBDEmessageList {
public:
    TviewerBDEmessageList(TviewerData* setData, TviewerProcDelFromAllocList setProcDelFromAlloc);

    TviewerData* currData;
    TviewerProcDelFromAllocList ProcDelFromAlloc;

    // Shared with the polling thread: every access to the messages holds it.
    TviewerMessageLock& Lock() const { return lock_; }

    int Count() const { return messages_.Count(); }
    TviewerBDEmessage* operator[](int index) const { return messages_[index]; }
    void Add(std::unique_ptr<TviewerBDEmessage> message) { messages_.Add(std::move(message)); }
    void Clear() { messages_.Clear(); }
    // By booking date, then BookingID (ordinal), keeping the order of equal ones.
    void SortByDate();
    // Adds the messages to a list sorted by date so that it stays sorted, each after the equal
    // ones it holds, without sorting it anew: O(n + m log m).
    void AddByDate(std::vector<std::unique_ptr<TviewerBDEmessage>> messages);

    // Applies every message to the data set and empties the list; operations are laid by the
    // rules of settings. Main thread, inside the lock.
    void ProcessBDEmessages(const TConfigValues& settings);

    // Writes the messages in the "#" format, in list order, in the 8-bit code page. Raises
    // EFileError.
    void SaveToFile(const QString& fileName) const;
    // Replaces the list with the messages of the file (UTF-8 or the 8-bit code page; a
    // byte-order mark is honoured) when it exists; messages without a date are left out. A
    // line that cannot be read raises EConvertError naming it, and then the list is unchanged;
    // a file that cannot be loaded raises with aReraiseError and is otherwise taken as missing.
    void ReadFromFile(const QString& fileName, bool aUseUTF8, bool aReraiseError);
    // The same for the bytes of the file read already (ReadRegularFile); a text that cannot be
    // decoded raises EFileError naming the file.
    void ReadFromBytes(const QByteArray& bytes, const QString& fileName, bool aUseUTF8);

    auto begin() const { return messages_.begin(); }
    auto end() const { return messages_.end(); }

private:
    class TApplyPass;

    void ReadFromLines(const QStringList& lines);

    TviewerOwnedList<TviewerBDEmessage> messages_;
    mutable TviewerMessageLock lock_;
};

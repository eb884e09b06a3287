/*
 * Polls three sources of shop-floor bookings, two by SQL and one from a text file, and adds the
 * new ones to a message list shared under a lock. A poll turns rows or lines into messages,
 * AppendNew drops those whose key was taken before, and the result tells whether the list grew.
 * Keys are forgotten by booking date before new ones are added, so that limit must stay behind
 * whatever a later poll can deliver again. The text source gets its messages in slices through a
 * callback, so it gathers growth and failure over the poll in members and a TPoll.
 */
#include "erp/shopfloor/bdeThreads.h"

#include "data/base/dataGeneric.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/text/translate.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

// --- Booking keys -------------------------------------------------------------------------

bool TviewerBookingKeys::Take(const TviewerBDEmessage& message) {
    const QString key = message.BookingKey();
    if (taken_.contains(key))
        return false;
    // The key alone decides what is a repeat; the date is stored only for ForgetBefore.
    taken_.insert(key, message.BookingDate);
    return true;
}

void TviewerBookingKeys::ForgetBefore(TDateTime bookingDate) {
    // The comparison is strict: a key dated exactly at the limit stays. TakeSlice relies on the
    // same boundary when it drops bookings by age.
    taken_.removeIf([bookingDate](const auto& entry) { return entry.value() < bookingDate; });
}

// --- Operating-data thread ----------------------------------------------------------------

TviewerThreadBDEbase::TviewerThreadBDEbase(TviewerPollConfig config, TDateTime queryStartDate,
                                           bool waitFirstQuery, TviewerBDEmessageList& messages,
                                           TviewerThreadReport report, bool playSound)
    : TviewerThreadBase(std::move(config), queryStartDate, std::move(report)),
      BDEmessageList(messages), waitFirst_(waitFirstQuery), playSound_(playSound) {}

void TviewerThreadBDEbase::BeforeLoop() {
    // With a connection and waitFirst_ set, nothing happens here: the event is left to AfterPoll,
    // once the first poll has been made.
    if (!waitFirst_) {
        SyncState();
    } else if (currDBstate != TviewerDBConnectState::vdbConnected) {
        // Without a connection the waiter is released now instead of being held for a first poll.
        // Clearing waitFirst_ afterwards keeps AfterPoll from setting the event a second time.
        EventFirstQuery.Set();
        SyncState();
        waitFirst_ = false;
    }
}

void TviewerThreadBDEbase::AfterPoll(bool grew) {
    if (waitFirst_) {
        EventFirstQuery.Set();
        waitFirst_ = false;
    }
    // The sound needs both: a poll that added nothing stays silent even with playSound_ set.
    SyncState(grew && playSound_);
}

int TviewerThreadBDEbase::SharedCount() const {
    TviewerMessageGuard guard(BDEmessageList.Lock());
    return BDEmessageList.Count();
}

bool TviewerThreadBDEbase::AppendNew(TviewerBDEmessages fetched, bool sortByDate) {
    TviewerBDEmessages fresh;
    // Take also records the key, so two equal bookings within one batch are reduced to the first.
    // The filtering runs before the lock is taken, which keeps the shared list blocked only while
    // it is being changed.
    for (auto& message : fetched)
        if (takenKeys.Take(*message))
            fresh.push_back(std::move(message));
    if (fresh.empty())
        return false;
    TviewerMessageGuard guard(BDEmessageList.Lock());
    if (sortByDate) {
        BDEmessageList.AddByDate(std::move(fresh));
        return true;
    }
    for (auto& message : fresh)
        BDEmessageList.Add(std::move(message));
    return true;
}

// --- IVS ----------------------------------------------------------------------------------

namespace {

QString TextOrEmpty(const TSqlValue& value) {
    return value.IsNull() ? QString() : value.AsString();
}

double NumberOrZero(const TSqlValue& value) {
    return value.IsNull() ? 0 : value.AsFloat();
}

// Reads the rows until the end or until the thread is asked to end; a failure while reading
// keeps what was read and reports the error.
template <class ReadRow>
void ReadRowsUntilTerminated(TSqlRows& rows, const TviewerThreadBase& thread, ReadRow readRow,
                             QString& failure) {
    try {
        // The end request is checked before Next, so no further row is fetched once it is set.
        // Rows already handed to readRow stay in the caller's list.
        while (!thread.IsTerminating() && rows.Next())
            readRow();
    } catch (const EViewerError& error) {
        failure = error.Message();
    }
}

} // namespace

bool TviewerThreadBDE::QueryDB() {
    std::unique_ptr<TSqlRows> rows = RunPollQuery();
    if (!rows)
        return false;
    using Column = TviewerIvsBookingColumns;
    // The position must lie inside the row: the ID is at position 11, so the view needs at least
    // 12 columns.
    const bool hasBookingID = rows->Columns().size() > Column::bookingID;
    TviewerBDEmessages fetched;
    // Only directly neighbouring rows are compared. With the same operation, person and resource,
    // kinds B, B, B give one message, while B, another kind, B give three. The first row of a run
    // supplies the date, yield and scrap.
    QString previousAG, previousKind, previousPerson, previousResource;
    QString failure;
    ReadRowsUntilTerminated(
        *rows, *this,
        [&] {
            // A row without an operation is skipped before the previous values are touched, so it
            // does not interrupt a run of repeated rows.
            if (rows->Value(Column::operation).IsNull())
                return;
            const QString operation = rows->Value(Column::operation).AsString();
            const QString kind = TextOrEmpty(rows->Value(Column::kind));
            const QString person = TextOrEmpty(rows->Value(Column::person));
            const QString resource = TextOrEmpty(rows->Value(Column::resource));
            // A processing booking repeated row after row is one booking.
            if (operation == previousAG && person == previousPerson &&
                resource == previousResource && kind == QStringLiteral("B") && kind == previousKind)
                return;
            previousAG = operation;
            previousKind = kind;
            previousPerson = person;
            previousResource = resource;
            auto message = std::make_unique<TviewerBDEmessage>();
            message->AGoriginalID = operation;
            message->ResourceOriginalID = resource;
            message->BookingDate = rows->Value(Column::bookingDate).AsDateTime();
            message->persNr = person;
            message->persName = TextOrEmpty(rows->Value(Column::personName));
            message->Yield = NumberOrZero(rows->Value(Column::yield));
            message->Scrap = NumberOrZero(rows->Value(Column::scrap));
            message->Flags = BDEflagsFromText(kind);
            if (hasBookingID)
                message->BookingID = TextOrEmpty(rows->Value(Column::bookingID));
            fetched.push_back(std::move(message));
        },
        failure);
    // The error is reported, but the rows read before it are still appended below.
    if (!failure.isEmpty())
        SetError(failure);
    // The limit lies pollOverlap before the window start, so the keys of bookings in the
    // overlapping part are still known when those are read again.
    takenKeys.ForgetBefore(WindowStart() - pollOverlap);
    return AppendNew(std::move(fetched));
}

// --- Digizeit -----------------------------------------------------------------------------

TviewerThreadBDEDigizeit::TviewerThreadBDEDigizeit(TviewerPollConfig config,
                                                   TDateTime queryStartDate, bool waitFirstQuery,
                                                   TviewerBDEmessageList& messages,
                                                   TviewerThreadReport report, bool playSound,
                                                   QString configIDsep, QString digizeitIDsep)
    : TviewerThreadBDEbase(std::move(config), queryStartDate, waitFirstQuery, messages,
                           std::move(report), playSound),
      configIDsep_(std::move(configIDsep)), digizeitIDsep_(std::move(digizeitIDsep)) {}

namespace {

// The kind of booking an operation status stands for: 0 quantity, 1 processing, 2 quantity
// when some yield was booked else interrupted, 3 finished; others none.
TviewerBDEflags DigizeitFlags(int status, double yield) {
    switch (status) {
    case 0:
        return {TviewerBDEflag::vbfQuantity};
    case 1:
        return {TviewerBDEflag::vbfProcess};
    case 2:
        // Scrap does not count here: status 2 with yield 0 and scrap 5 is an interruption, with
        // yield 1 a quantity.
        return {yield > 0 ? TviewerBDEflag::vbfQuantity : TviewerBDEflag::vbfInterrupted};
    case 3:
        return {TviewerBDEflag::vbfFinished};
    default:
        return {};
    }
}

} // namespace

bool TviewerThreadBDEDigizeit::QueryDB() {
    std::unique_ptr<TSqlRows> rows = RunPollQuery();
    if (!rows)
        return false;
    TviewerBDEmessages fetched;
    QString failure;
    ReadRowsUntilTerminated(
        *rows, *this,
        [&] {
            using Column = TviewerDigizeitColumns;
            QString order = TextOrEmpty(rows->Value(Column::order));
            // The cut is at the first separator: with "-", order "1001-2-3" becomes "1001". An
            // empty separator has to be excluded, since indexOf finds an empty string at 0 and the
            // whole order would be cut away.
            if (const qsizetype cut = digizeitIDsep_.isEmpty() ? -1 : order.indexOf(digizeitIDsep_);
                cut >= 0)
                order.truncate(cut);
            auto message = std::make_unique<TviewerBDEmessage>();
            // A null column still fills its place with an empty text, so the ID keeps five parts:
            // with separator "|", status 3, order 1001, no routing reference, routing R5 and
            // operation 10 give "3|1001||R5|10".
            message->AGoriginalID = QStringList{TextOrEmpty(rows->Value(Column::status)), order,
                                                TextOrEmpty(rows->Value(Column::routingReference)),
                                                TextOrEmpty(rows->Value(Column::routing)),
                                                TextOrEmpty(rows->Value(Column::operation))}
                                        .join(configIDsep_);
            message->BookingDate = rows->Value(Column::bookingDate).AsDateTime();
            message->persNr = TextOrEmpty(rows->Value(Column::person));
            message->Yield = NumberOrZero(rows->Value(Column::yield));
            message->Scrap = NumberOrZero(rows->Value(Column::scrap));
            const TSqlValue& status = rows->Value(Column::operationStatus);
            // A null status becomes -1, which falls into the default case and gives no flags.
            message->Flags =
                DigizeitFlags(status.IsNull() ? -1 : status.AsInteger(), message->Yield);
            fetched.push_back(std::move(message));
        },
        failure);
    if (!failure.isEmpty())
        SetError(failure);
    takenKeys.ForgetBefore(WindowStart() - pollOverlap);
    return AppendNew(std::move(fetched));
}

// --- Text file ----------------------------------------------------------------------------

TviewerThreadBDEText::TviewerThreadBDEText(TviewerPollConfig config, TDateTime queryStartDate,
                                           bool waitFirstQuery, TviewerBDEmessageList& messages,
                                           TviewerThreadReport report, bool playSound,
                                           TviewerBDEtextConfig textConfig)
    : TviewerThreadBDEbase(std::move(config), queryStartDate, waitFirstQuery, messages,
                           std::move(report), playSound),
      text_(std::move(textConfig)),
      reader_(
          !text_.useANSI, [this] { return IsTerminating(); },
          [this](TviewerBDEmessages slice) { TakeSlice(std::move(slice)); }),
      claims_(text_.filename) {}

void TviewerThreadBDEText::Open() {
    // Only the state is set; the file is opened by the polls. A drop file that does not exist yet
    // is therefore no connection failure, and BeforeLoop leaves the event to the first poll.
    currDBstate = TviewerDBConnectState::vdbConnected;
}

void TviewerThreadBDEText::Close() {
    // Destroying the claims closes their files and thereby releases the locks, while the names
    // keep the read positions for whoever adopts them next.
    claims_.LetGo();
    if (currDBstate == TviewerDBConnectState::vdbConnected)
        currDBstate = TviewerDBConnectState::vdbOffline;
    SyncState();
}

bool TviewerThreadBDEText::DropFileReady() const {
    // Anything under the name counts as ready, even a pipe or a link, so that opening it is tried
    // and its refusal is counted as a failure.
    return EntryKindAt(text_.filename) != TEntryKind::none &&
           (text_.lockfile.isEmpty() || !QFileInfo::exists(text_.lockfile));
}

void TviewerThreadBDEText::CountFailure(const QString& reason) {
    // With repeatFail 3, two failing polls pass without an error and the third reports its reason.
    // A poll that finds nothing to read neither counts nor resets, so it does not break the row.
    if (++failCount >= text_.repeatFail)
        SetError(reason);
}

template <class Step> void TviewerThreadBDEText::Attempt(TPoll& poll, Step step) {
    try {
        step();
    } catch (const EViewerError& error) {
        // Later failures of the same poll are dropped, so a poll counts as one failure however
        // many of its files fail.
        if (poll.failure.isEmpty())
            poll.failure = error.Message();
    }
}

bool TviewerThreadBDEText::ReadMessageFile() {
    const TDateTime pollTime = Now();
    // A terminal's clock may lag the others' by a while; older keys cannot come back.
    keysReach_ = latestStampTime - 1;
    // The limit is fixed for the whole poll, although latestStampTime may rise while slices
    // arrive. Forgetting keys and dropping by age in TakeSlice must use the same value, or a
    // booking could lose its key and still pass as new.
    takenKeys.ForgetBefore(keysReach_);
    pollGrew_ = false;
    TPoll poll;
    if (text_.deleteFile)
        TakeDropFile(poll);
    else
        Attempt(poll, [&] { ReadKeptDropFile(poll); });
    // The time from before the reading is recorded, so that what is written during the poll does
    // not count as covered by it. This also holds when the poll read something and then failed.
    if (poll.read)
        SetLastQueryTime(pollTime);
    if (!poll.failure.isEmpty())
        CountFailure(poll.failure);
    else if (poll.read)
        failCount = 0;
    return pollGrew_;
}

// The files left behind are taken in first, so that their bookings come before those of the
// drop file taken now; each file is read on where its last read stopped.
void TviewerThreadBDEText::TakeDropFile(TPoll& poll) {
    // Each file gets its own Attempt, so one that cannot be opened does not keep the others or the
    // drop file from being taken.
    for (const QString& path : claims_.Unheld())
        Attempt(poll, [&] { claims_.Adopt(path); });
    if (DropFileReady())
        Attempt(poll, [&] { claims_.ClaimDropFile(bdeTextFileMaxBytes); });
    // This includes files held since earlier polls because a writer may still add to them. Those
    // skipped on an end request keep their names and positions.
    for (const auto& claimed : claims_.Files())
        if (!IsTerminating())
            Attempt(poll, [&] { ReadClaimedFile(*claimed, poll); });
    // Remove only marks a file, and the marked ones are erased here, after the loop, because
    // erasing within it would invalidate the iteration.
    claims_.DropRemoved();
}

// A claimed file goes once it was read to its end and nothing can be added to it any more;
// otherwise its name keeps how far it was read.
void TviewerThreadBDEText::ReadClaimedFile(TviewerClaimedFile& claimed, TPoll& poll) {
    const TviewerClaimedFile::TState state = claimed.Look();
    // Look may hold a read lease that keeps writers out, so it has to end on every way out,
    // exceptions included. After Remove, which ends it itself, this does nothing.
    const auto endLook = qScopeGuard([&claimed] { claimed.EndLook(); });
    const TviewerMessageFileRead read =
        reader_.Read(claimed.File(), claimed.Path(), claimed.Position(), state.size, state.final);
    poll.read = true;
    // Reaching the end is checked apart from final, since reading may stop early: with size 500
    // and an end at 480, the file stays and is renamed to offset 480.
    if (state.final && read.failure.isEmpty() && read.end.offset >= state.size) {
        claimed.Remove();
        return;
    }
    // The position is saved before the failure is raised, so the lines already taken are not read
    // again at the next poll.
    claimed.MoveTo(read.end);
    // Named as it is called now, for the planner to mend.
    if (!read.failure.isEmpty())
        throw EFileError(MessageFileReadFailure(claimed.Path(), read.failure));
}

// The file is read whole at every poll, and its last line without a line break once the file
// has kept its size for a poll. How the file ends is told from the bytes read, never by opening
// it again.
void TviewerThreadBDEText::ReadKeptDropFile(TPoll& poll) {
    if (!DropFileReady())
        return;
    QFile file;
    OpenRegularFile(file, text_.filename, TFileAccess::read, TLinkAtName::refuse);
    RefuseLargerThan(file, text_.filename, bdeTextFileMaxBytes);
    const qint64 size = file.size();
    // Sizes 800, 840, 840 at three polls give false, false, true. The first poll is not final, as
    // the remembered size starts at -1.
    const bool final = size == keptFileSize_;
    keptFileSize_ = size;
    // The empty position starts at the beginning of the file, and the size taken above bounds the
    // read, so the check for final and the reading refer to the same extent.
    const TviewerMessageFileRead read = reader_.Read(file, text_.filename, {}, size, final);
    poll.read = true;
    if (!read.failure.isEmpty())
        throw EFileError(MessageFileReadFailure(text_.filename, read.failure));
}

// A drop file that is not deleted still holds, at every poll, the bookings taken when they were
// new: those older than the keys remembered are known by their age.
void TviewerThreadBDEText::TakeSlice(TviewerBDEmessages messages) {
    for (const auto& message : messages)
        latestStampTime = std::max(latestStampTime, message->BookingDate);
    // If latestStampTime was 100.5 at the start of the poll, the limit is 99.5: a booking dated
    // 99.4 has lost its key and is dropped here, one dated 99.5 is still known by its key. With
    // deleteFile, late bookings of any age are let through to the key check.
    if (!text_.deleteFile)
        std::erase_if(messages,
                      [this](const auto& message) { return message->BookingDate < keysReach_; });
    // The flag is only ever raised here, so a later slice holding nothing new does not hide that
    // an earlier one made the list grow.
    if (AppendNew(std::move(messages), true))
        pollGrew_ = true;
}

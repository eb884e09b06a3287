#include "erp/shopfloor/bdeThreads.h"

#include "data/base/dataGeneric.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/text/translate.h"

#include <QFile>
#include <QFileInfo>

// --- Booking keys -------------------------------------------------------------------------

bool TviewerBookingKeys::Take(const TviewerBDEmessage& message) {
    const QString key = message.BookingKey();
    if (taken_.contains(key))
        return false;
    taken_.insert(key, message.BookingDate);
    return true;
}

void TviewerBookingKeys::ForgetBefore(TDateTime bookingDate) {
    taken_.removeIf([bookingDate](const auto& entry) { return entry.value() < bookingDate; });
}

// --- Operating-data thread ----------------------------------------------------------------

TviewerThreadBDEbase::TviewerThreadBDEbase(TviewerPollConfig config, TDateTime queryStartDate,
                                           bool waitFirstQuery, TviewerBDEmessageList& messages,
                                           TviewerThreadReport report, bool playSound)
    : TviewerThreadBase(std::move(config), queryStartDate, std::move(report)),
      BDEmessageList(messages), waitFirst_(waitFirstQuery), playSound_(playSound) {}

void TviewerThreadBDEbase::BeforeLoop() {
    if (!waitFirst_) {
        SyncState();
    } else if (currDBstate != TviewerDBConnectState::vdbConnected) {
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
    SyncState(grew && playSound_);
}

int TviewerThreadBDEbase::SharedCount() const {
    TviewerMessageGuard guard(BDEmessageList.Lock());
    return BDEmessageList.Count();
}

bool TviewerThreadBDEbase::AppendNew(TviewerBDEmessages fetched, bool sortByDate) {
    TviewerBDEmessages fresh;
    for (auto& message : fetched)
        if (takenKeys.Take(*message))
            fresh.push_back(std::move(message));
    TviewerMessageGuard guard(BDEmessageList.Lock());
    for (auto& message : fresh)
        BDEmessageList.Add(std::move(message));
    if (sortByDate && !fresh.empty())
        BDEmessageList.SortByDate();
    return !fresh.empty();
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
    const bool hasBookingID = rows->Columns().size() > Column::bookingID;
    TviewerBDEmessages fetched;
    QString previousAG, previousKind, previousPerson, previousResource;
    QString failure;
    ReadRowsUntilTerminated(
        *rows, *this,
        [&] {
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
    if (!failure.isEmpty())
        SetError(failure);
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
            if (const qsizetype cut = digizeitIDsep_.isEmpty() ? -1 : order.indexOf(digizeitIDsep_);
                cut >= 0)
                order.truncate(cut);
            auto message = std::make_unique<TviewerBDEmessage>();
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
      text_(std::move(textConfig)) {}

void TviewerThreadBDEText::Open() {
    currDBstate = TviewerDBConnectState::vdbConnected;
}

void TviewerThreadBDEText::Close() {
    if (currDBstate == TviewerDBConnectState::vdbConnected)
        currDBstate = TviewerDBConnectState::vdbOffline;
    SyncState();
}

// A writer that does not use a lock file may be caught halfway: a file whose last line has no
// line break yet is left for the next poll, and read then when it has not grown meanwhile. How
// the file ends is told from the bytes read, never by opening it again.
std::optional<QByteArray> TviewerThreadBDEText::FileReady() {
    if (EntryKindAt(text_.filename) == TEntryKind::none ||
        (!text_.lockfile.isEmpty() && QFileInfo::exists(text_.lockfile)))
        return std::nullopt;
    QByteArray bytes = ReadRegularFile(text_.filename, bdeTextFileMaxBytes, TLinkAtName::refuse);
    const bool complete = bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r') ||
                          bytes.size() == incompleteSize_;
    incompleteSize_ = complete ? -1 : bytes.size();
    if (!complete)
        return std::nullopt;
    return bytes;
}

void TviewerThreadBDEText::CountFailure(const QString& reason) {
    if (++failCount >= text_.repeatFail)
        SetError(reason);
}

// What was read is taken even when the file cannot be deleted afterwards: read again, its
// bookings are known by their keys.
bool TviewerThreadBDEText::ReadMessageFile() {
    const TDateTime pollTime = Now();
    TviewerBDEmessageList read(nullptr, nullptr);
    try {
        const std::optional<QByteArray> bytes = FileReady();
        if (!bytes)
            return false;
        read.ReadFromBytes(*bytes, text_.filename, !text_.useANSI);
    } catch (const EViewerError& error) {
        CountFailure(FormatPlaceholders(Translate("Die Datei %s konnte nicht gelesen werden: %s"),
                                        {text_.filename, error.Message()}));
        return false;
    }
    TviewerBDEmessages fetched;
    for (const TviewerBDEmessage* message : read) {
        latestStampTime = std::max(latestStampTime, message->BookingDate);
        fetched.push_back(message->Copy());
    }
    SetLastQueryTime(pollTime);
    // A terminal's clock may lag the others' by a while; older keys cannot come back.
    takenKeys.ForgetBefore(latestStampTime - 1);
    const bool grew = AppendNew(std::move(fetched), true);
    if (text_.deleteFile && !QFile::remove(text_.filename)) {
        CountFailure(FormatPlaceholders(Translate("Die Datei %s konnte nicht gelöscht werden."),
                                        {text_.filename}));
        return grew;
    }
    failCount = 0;
    return grew;
}

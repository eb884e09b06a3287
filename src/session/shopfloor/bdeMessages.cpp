/*
 * Turns "#"-separated lines into bookings and back, and applies a list of bookings to the data
 * set. Applying runs in one TApplyPass: the messages change their operations in list order, then
 * operations with nothing left open are marked as finished, and Finish deletes the marked ones and
 * lays the touched resources again. Until Finish the marked operations still exist, so the stages
 * share sets that keep them from being found or removed twice. The list is not sorted before it is
 * applied, so its order is up to the caller.
 */
#include "session/shopfloor/bdeMessages.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/textPool.h"
#include "foundation/text/translate.h"

#include <QFileInfo>
#include <array>

namespace {

// One row ties a booking kind to its file letter and its label. Reading, writing and labelling all
// walk the table, so a new kind needs one row here, and its place decides where it appears in
// written text.
struct TFlagText {
    TviewerBDEflag flag;
    char16_t letter;
    const char* label;
};

// The booking kinds in the order of their letters in files.
constexpr std::array<TFlagText, 7> flagTexts{{
    {TviewerBDEflag::vbfProcess, u'B', TranslateLater("Bearbeiten")},
    {TviewerBDEflag::vbfSetup, u'R', TranslateLater("Rüsten")},
    {TviewerBDEflag::vbfFinished, u'F', TranslateLater("Fertig")},
    {TviewerBDEflag::vbfInterrupted, u'S', TranslateLater("Unterbrochen")},
    {TviewerBDEflag::vbfQuantity, u'M', TranslateLater("Menge")},
    {TviewerBDEflag::vbfCancel, u'A', TranslateLater("Abbruch")},
    {TviewerBDEflag::vbfInterruptAll, u'X', TranslateLater("Alle unterbrochen")},
}};

// Seven separators make the eight required fields; the ninth, the BookingID, is optional.
constexpr int fieldsRequired = 8;
constexpr int fieldsRead = 9;
const QString fieldSeparator = QStringLiteral("#");

// An empty field is no number either and raises, so a booking without scrap has to say "0".
double ReadNumber(QStringView text, int lineNumber) {
    bool ok = false;
    const double value = text.toDouble(&ok); // "." only, whatever the locale
    if (!ok)
        throw EConvertError(
            FormatPlaceholders(Translate("Zeile %s: \"%s\" ist keine gültige Zahl."),
                               {QString::number(lineNumber), text.toString()}));
    return value;
}

} // namespace

// The fields are looked at in place; only those a message keeps become texts of their own.
std::unique_ptr<TviewerBDEmessage> BDEmessageFromLine(QStringView line, int lineNumber,
                                                      TviewerTextPool* pool) {
    // Checked before splitting, because an empty line would otherwise count as one field and raise
    // as too short.
    if (line.trimmed().isEmpty())
        return nullptr;
    std::array<QStringView, fieldsRead> fields;
    qsizetype fieldCount = 0;
    for (const QStringView field : line.tokenize(u'#')) {
        // Fields past the ninth are counted but not kept, so a line with ten fields reads like one
        // with nine. Empty fields count too, which keeps the positions fixed.
        if (fieldCount < fieldsRead)
            fields[static_cast<std::size_t>(fieldCount)] = TrimControls(field);
        ++fieldCount;
    }
    // The count is checked before the date, so a short line raises even when its date is missing:
    // "A1#M1##" has four fields and is an error, not a line to skip.
    if (fieldCount < fieldsRequired)
        throw EConvertError(
            FormatPlaceholders(Translate("Zeile %s hat %s statt mindestens 8 Felder."),
                               {QString::number(lineNumber), QString::number(fieldCount)}));
    const QStringView date = fields[2];
    if (date.isEmpty() || date == u"00000000000000")
        return nullptr;
    // Without a pool each message holds its own copy of the text. Either way nothing in the
    // message refers to the line's memory afterwards.
    const auto text = [pool](QStringView field) {
        return pool ? pool->Intern(field) : field.toString();
    };
    auto message = std::make_unique<TviewerBDEmessage>();
    message->AGoriginalID = text(fields[0]);
    message->ResourceOriginalID = text(fields[1]);
    message->BookingDate = TimestampToDateTime(date);
    message->persNr = text(fields[3]);
    message->persName = text(fields[4]);
    message->Yield = ReadNumber(fields[5], lineNumber);
    message->Scrap = ReadNumber(fields[6], lineNumber);
    message->Flags = BDEflagsFromText(fields[7]);
    // The BookingID goes past the pool, which is meant for texts that repeat from booking to
    // booking.
    if (fieldCount > fieldsRequired)
        message->BookingID = fields[8].toString();
    return message;
}

namespace {

// Writes nine fields even when the BookingID is empty, so such a line ends in "#". BookingKey uses
// the same text to identify bookings without an ID, so a change of format here also changes which
// bookings count as the same.
QString WriteLine(const TviewerBDEmessage& message) {
    return QStringList{message.AGoriginalID,
                       message.ResourceOriginalID,
                       DateTimeToTimestamp(message.BookingDate),
                       message.persNr,
                       message.persName,
                       FloatToGeneralText(message.Yield),
                       FloatToGeneralText(message.Scrap),
                       BDEflagsToText(message.Flags),
                       message.BookingID}
        .join(fieldSeparator);
}

// Keeps the list sorted as text and free of duplicates, which the binary search relies on. With
// "12" and "7" in the list, "30" goes between them; a second "12" changes nothing.
void AddActivePerson(TviewerDataAG& operation, const QString& persNr) {
    QStringList& active = operation.EditSeldom().angestempeltAktivList;
    const auto place = std::lower_bound(active.begin(), active.end(), persNr);
    if (place == active.end() || *place != persNr)
        active.insert(place, persNr);
}

} // namespace

// Letters may come in any order and repeat: "MB" and "BMB" both give processing and quantity.
TviewerBDEflags BDEflagsFromText(QStringView text) {
    TviewerBDEflags flags;
    for (const TFlagText& entry : flagTexts)
        if (text.contains(QChar(entry.letter)))
            flags.Include(entry.flag);
    return flags;
}

// Follows the table and not the order read, so "MB" comes back as "BM" and both spellings lead to
// the same BookingKey.
QString BDEflagsToText(TviewerBDEflags flags) {
    QString text;
    for (const TFlagText& entry : flagTexts)
        if (flags.Contains(entry.flag))
            text += QChar(entry.letter);
    return text;
}

// The table holds the labels untranslated; they are translated on each call.
QString BDEflagLabels(TviewerBDEflags flags) {
    QStringList labels;
    for (const TFlagText& entry : flagTexts)
        if (flags.Contains(entry.flag))
            labels.append(Translate(entry.label));
    return labels.join(QStringLiteral(", "));
}

// --- Message ------------------------------------------------------------------------------

void TviewerBDEmessage::LookUp(TviewerData& data) {
    // A lookup that found nothing is kept as well and not repeated.
    if (AGsearched)
        return;
    origAG = data.Arbeitsgaenge->GetItemByOrigID(AGoriginalID);
    origResource = ResourceOriginalID.isEmpty()
                       ? nullptr
                       : data.Ressourcen->GetItemByOrigID(ResourceOriginalID);
    AGsearched = true;
}

// The operation gets a separate booking object that it owns, because the message itself is
// destroyed when the list is cleared after applying.
void TviewerBDEmessage::CopyToOrigAG() const {
    if (!origAG)
        return;
    auto booking = std::make_unique<TviewerDataBDE>();
    booking->BookingDate = BookingDate;
    booking->BookingID = BookingID;
    booking->persNr = persNr;
    booking->persName = persName;
    booking->Yield = Yield;
    booking->Scrap = Scrap;
    booking->Flags = Flags;
    booking->origAG = origAG;
    booking->origResource = origResource;
    origAG->EditSeldom().BDEmeldungen.Add(std::move(booking));
}

// The found operation and resource are left out on purpose of the copy's independence: AGsearched
// stays false, so the copy looks them up afresh and carries no pointers into a data set.
std::unique_ptr<TviewerBDEmessage> TviewerBDEmessage::Copy() const {
    auto copy = std::make_unique<TviewerBDEmessage>();
    copy->BookingDate = BookingDate;
    copy->BookingID = BookingID;
    copy->persNr = persNr;
    copy->persName = persName;
    copy->Yield = Yield;
    copy->Scrap = Scrap;
    copy->Flags = Flags;
    copy->AGoriginalID = AGoriginalID;
    copy->ResourceOriginalID = ResourceOriginalID;
    return copy;
}

QString TviewerBDEmessage::BookingKey() const {
    if (!BookingID.isEmpty())
        return BookingID;
    return WriteLine(*this);
}

// --- Applying -----------------------------------------------------------------------------

// One application of the list: what it changed, so that the lanes of only the resources
// touched are laid again and the finished operations leave the plan in one pass at the end
// (each on its own would cost a pass over the operation list).
class TviewerBDEmessageList::TApplyPass {
public:
    // Dereferences currData, so the list must have a data set; ProcessBDEmessages checks that
    // first. The settings are held by reference and must outlive the pass.
    TApplyPass(TviewerBDEmessageList& list, const TConfigValues& settings)
        : list_(list), data_(*list.currData), settings_(settings),
          layout_(TviewerLayoutOptions::FromSettings(settings)) {}

    void Apply(TviewerBDEmessage& message);
    // Operations without open quantity left leave the plan too.
    void RemoveEmptied(const TviewerBDEmessage& message);
    void Finish();

private:
    void ApplySetup(TviewerDataAG& operation, const TviewerBDEmessage& message);
    void ApplyProcess(TviewerDataAG& operation, const TviewerBDEmessage& message);
    void ApplyInterruption(TviewerDataAG& operation, const TviewerBDEmessage& message);
    void ApplyCancel(TviewerDataAG& operation);
    void ApplyQuantity(TviewerDataAG& operation, const TviewerBDEmessage& message);
    void StampAG(TviewerDataAG& operation, const TviewerBDEmessage& message);
    void RemoveFinishedAG(TviewerDataAG& operation);
    void Lay(TviewerDataAG& operation);
    void Touch(const TviewerDataAG& operation);
    void LeaveAllocation(TviewerDataAG& operation);

    TviewerBDEmessageList& list_;
    TviewerData& data_;
    const TConfigValues& settings_;
    TviewerLayoutOptions layout_;
    // Resources whose lanes Finish lays again. A moved operation enters both its old and its new
    // resource.
    QSet<TviewerDataRessource*> touched_;
    // Operations marked for deletion in Finish; until then the pointers stay valid.
    QSet<const TviewerDataGeneric*> finished_;
    // The original IDs of the same operations. A lookup in the data set would still find them
    // before Finish, so later messages are checked against this set first.
    QSet<QString> finishedKeys_;
};

// The kinds in one message are applied in a fixed order, whatever the order of their letters. With
// "BS" from person 12, and nobody else active, processing adds 12 and interruption takes 12 off
// again, which leaves the operation interrupted at the booking date.
void TviewerBDEmessageList::TApplyPass::Apply(TviewerBDEmessage& message) {
    // Looked up anew even when LookUp has run, since an earlier message of this pass may have
    // finished the operation.
    message.origAG = finishedKeys_.contains(message.AGoriginalID)
                         ? nullptr
                         : data_.Arbeitsgaenge->GetItemByOrigID(message.AGoriginalID);
    if (!message.origAG) {
        viewerLog().AddMessageWarnOf(
            TranslateLater("BDE-Meldung vom %s: Der Arbeitsgang %s ist nicht im Plan, die Meldung "
                           "wurde nicht verarbeitet."),
            {FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), message.BookingDate),
             message.AGoriginalID},
            TviewerLogComponent::vlcImport);
        return;
    }
    if (!message.AGsearched) {
        message.origResource = message.ResourceOriginalID.isEmpty()
                                   ? nullptr
                                   : data_.Ressourcen->GetItemByOrigID(message.ResourceOriginalID);
        message.AGsearched = true;
    }
    TviewerDataAG& operation = *message.origAG;
    const TviewerBDEflags flags = message.Flags;
    // The person shown changes with a setup or processing booking, or when none is set yet. A
    // quantity booked by a colleague leaves the name as it is.
    if (operation.Seldom().angestempeltPersnr.isEmpty() ||
        flags.Contains(TviewerBDEflag::vbfSetup) || flags.Contains(TviewerBDEflag::vbfProcess)) {
        operation.SetSeldom(&TviewerDataAGSeldom::AngestempeltPersname, message.persName);
        operation.SetSeldom(&TviewerDataAGSeldom::angestempeltPersnr, message.persNr);
    }
    // Comes after the resource lookup, whose result the copy takes over, and before the finished
    // step, which clears origAG.
    if (settings_.BDEstoreMessages)
        message.CopyToOrigAG();
    if (flags.Contains(TviewerBDEflag::vbfSetup))
        ApplySetup(operation, message);
    // An interruption of an operation that was never stamped runs through processing first, so
    // that it gets a start. A lone "S" at 10:00 stamps it at 10:00 and then interrupts it at
    // 10:00.
    if (flags.Contains(TviewerBDEflag::vbfProcess) ||
        (flags.Contains(TviewerBDEflag::vbfInterrupted) &&
         operation.TimingExtras().Angestempelt == 0))
        ApplyProcess(operation, message);
    if (flags.Contains(TviewerBDEflag::vbfInterrupted) ||
        flags.Contains(TviewerBDEflag::vbfInterruptAll))
        ApplyInterruption(operation, message);
    if (flags.Contains(TviewerBDEflag::vbfCancel))
        ApplyCancel(operation);
    if (flags.Contains(TviewerBDEflag::vbfQuantity))
        ApplyQuantity(operation, message);
    // Comes last, so the other kinds of the same message still work on an operation that is linked
    // into the plan. Clearing origAG makes RemoveEmptied pass over this message.
    if (flags.Contains(TviewerBDEflag::vbfFinished)) {
        RemoveFinishedAG(operation);
        message.origAG = nullptr;
    }
}

// Unlike processing, setup moves the stamp to its booking date even when the operation is stamped
// already, and it leaves the setup time t_r in place.
void TviewerBDEmessageList::TApplyPass::ApplySetup(TviewerDataAG& operation,
                                                   const TviewerBDEmessage& message) {
    StampAG(operation, message);
    operation.SetSeldom(&TviewerDataAGSeldom::AngestempeltUnterbrochen, TDateTime(0));
    AddActivePerson(operation, message.persNr);
}

// Processing means the setup is over. The stamp stays where it is unless the operation was
// not stamped, was stamped later or runs on another resource now; a booking that names no
// resource names none other.
void TviewerBDEmessageList::TApplyPass::ApplyProcess(TviewerDataAG& operation,
                                                     const TviewerBDEmessage& message) {
    // Remembered because dropping the setup time changes the length and calls for a new layout.
    // StampAG lays the operation itself, so Lay is needed only when the stamp stays. Stamped at
    // 8:00 and processed from 9:00 on the same resource, the operation keeps 8:00, loses t_r and
    // is laid again.
    const bool setupDropped = operation.t_r > 0;
    if (setupDropped)
        operation.t_r = 0;
    const bool otherResource =
        message.origResource && operation.MainResource() != message.origResource;
    if (operation.TimingExtras().Angestempelt == 0 ||
        operation.TimingExtras().Angestempelt > message.BookingDate || !operation.MainResource() ||
        otherResource)
        StampAG(operation, message);
    else if (setupDropped)
        Lay(operation);
    // Work goes on, so an earlier interruption ends. When an "S" message came through here, the
    // zero also lets ApplyInterruption set its own date.
    operation.SetSeldom(&TviewerDataAGSeldom::AngestempeltUnterbrochen, TDateTime(0));
    // A person who only reports an interruption does not become active.
    if (message.Flags.Contains(TviewerBDEflag::vbfProcess))
        AddActivePerson(operation, message.persNr);
}

void TviewerBDEmessageList::TApplyPass::ApplyInterruption(TviewerDataAG& operation,
                                                          const TviewerBDEmessage& message) {
    if (operation.Seldom().angestempeltAktivList.contains(message.persNr))
        operation.EditSeldom().angestempeltAktivList.removeOne(message.persNr);
    // The operation counts as interrupted once the last active person has left. With 12 and 15
    // active, 12 leaving at 10:00 sets nothing and 15 leaving at 10:30 sets 10:30; an interruption
    // dated 10:15 that is applied afterwards moves it back to 10:15.
    const TDateTime interrupted = operation.Seldom().AngestempeltUnterbrochen;
    if ((operation.Seldom().angestempeltAktivList.isEmpty() && interrupted == 0) ||
        interrupted > message.BookingDate)
        operation.SetSeldom(&TviewerDataAGSeldom::AngestempeltUnterbrochen, message.BookingDate);
}

// With the stamp at zero and no person set, the next processing booking stamps the operation anew
// and fills in its person.
void TviewerBDEmessageList::TApplyPass::ApplyCancel(TviewerDataAG& operation) {
    operation.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, 0);
    operation.SetSeldom(&TviewerDataAGSeldom::AngestempeltUnterbrochen, TDateTime(0));
    operation.SetSeldom(&TviewerDataAGSeldom::AngestempeltPersname, QString());
    operation.SetSeldom(&TviewerDataAGSeldom::angestempeltPersnr, QString());
}

// Only the yield lowers the open quantity, not the scrap. With 100 open, an Einzelzeit of 2 and a
// yield of 30, 70 stay open, t_e becomes 140 and the rest starts at the booking date. At zero or
// below, the operation stays until RemoveEmptied, so a later negative yield in the same list can
// still reopen it.
void TviewerBDEmessageList::TApplyPass::ApplyQuantity(TviewerDataAG& operation,
                                                      const TviewerBDEmessage& message) {
    operation.offeneMenge -= message.Yield;
    operation.t_r = 0;
    if (operation.offeneMenge > 0) {
        operation.t_e = operation.Einzelzeit * operation.offeneMenge;
        StampAG(operation, message);
    }
}

// A booking on another resource moves the operation as a planner's move does: the operation
// and its order count as changed by hand, so that an export of manual changes hands the ERP
// the resource the work is really done on.
void TviewerBDEmessageList::TApplyPass::StampAG(TviewerDataAG& operation,
                                                const TviewerBDEmessage& message) {
    // Without a resource in the booking the operation stays where it is and only its time changes.
    TviewerDataRessource* newResource = message.origResource;
    if (newResource && operation.MainResource() != newResource) {
        // Has to run before ChangeResource, while the operation still names its old resource, or
        // the lane it leaves would not be laid again. The new resource is touched by Lay below.
        Touch(operation);
        LeaveAllocation(operation);
        operation.ChangeResource(operation.MainResource(), newResource, {.settings = settings_});
    }
    operation.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, message.BookingDate);
    operation.StartIst = message.BookingDate;
    Lay(operation);
}

// Takes the operation out of the links and allocation lists and marks it, but does not delete it,
// since other messages of the list may still point to it. The first successor takes over its
// requirements, so this has to happen before the links are cut.
void TviewerBDEmessageList::TApplyPass::RemoveFinishedAG(TviewerDataAG& operation) {
    if (!operation.succAGList().isEmpty()) {
        TviewerDataAG& successor = *operation.succAGList().first();
        // Counts down because Extract shortens the list; the indexes still to come stay valid.
        for (int index = operation.BedarfList.Count() - 1; index >= 0; --index)
            successor.TakeOverRequirement(operation.BedarfList.Extract(index));
    }
    // Without a successor the requirements go with the operation, whose unlinking takes them
    // out of the covering lists of their suppliers.
    operation.ConnectPredSuccAG(false);
    LeaveAllocation(operation);
    // The resources are noted while the operation still exists, so that Finish can close the gap
    // it leaves.
    Touch(operation);
    finished_.insert(&operation);
    finishedKeys_.insert(operation.originalID);
}

// Several messages may name the same operation: the first one removes it, and finishedKeys_ stops
// the rest. The test looks at the operation and not at the booking's kind, so a processing booking
// on an operation with nothing open removes it too.
void TviewerBDEmessageList::TApplyPass::RemoveEmptied(const TviewerBDEmessage& message) {
    if (message.origAG && !finishedKeys_.contains(message.AGoriginalID) &&
        message.origAG->offeneMenge <= 0)
        RemoveFinishedAG(*message.origAG);
}

// Each new layout of an operation also marks its resources, so callers need no Touch of their own
// afterwards.
void TviewerBDEmessageList::TApplyPass::Lay(TviewerDataAG& operation) {
    operation.PreparePositionList(0, layout_);
    Touch(operation);
}

// Being a set, touched_ has each resource's lanes laid once, however many bookings concern it.
void TviewerBDEmessageList::TApplyPass::Touch(const TviewerDataAG& operation) {
    for (TviewerDataRessource* resource : operation.RessourceMaschine())
        touched_.insert(resource);
}

// The callback may be empty, as there need not be an allocation window.
void TviewerBDEmessageList::TApplyPass::LeaveAllocation(TviewerDataAG& operation) {
    if (operation.isInMBL && list_.ProcDelFromAlloc)
        list_.ProcDelFromAlloc(operation, false);
}

// The finished operations leave the plan (their charts' bars and simulation counterparts
// with them) in one pass over the operation list; then the lanes of the resources touched are
// laid again, which are the only ones whose operations changed, and the queues rebuilt.
void TviewerBDEmessageList::TApplyPass::Finish() {
    // The deletion comes before the lanes are laid, so that the finished operations no longer take
    // up room in them. From here on the pointers in finished_ and in the messages may refer to
    // deleted operations and must not be followed.
    if (!finished_.isEmpty())
        data_.Arbeitsgaenge->DeleteIf(
            [this](const TviewerDataGeneric* entity) { return finished_.contains(entity); });
    for (TviewerDataRessource* resource : std::as_const(touched_))
        resource->CalcParallels({});
    data_.CreateQueuedAGs(settings_);
}

// Emptied operations are removed in a second loop, once all quantities are booked: 10 open with
// yields of 6 and 6 go to 4 and then to -2, and only then does the operation leave.
void TviewerBDEmessageList::ProcessBDEmessages(const TConfigValues& settings) {
    if (currData) {
        TApplyPass pass(*this, settings);
        for (TviewerBDEmessage* message : messages_)
            pass.Apply(*message);
        for (const TviewerBDEmessage* message : messages_)
            pass.RemoveEmptied(*message);
        pass.Finish();
    }
    // Drops the messages even without a data set. After a pass they must go, because they may
    // still point to deleted operations.
    messages_.Clear();
}

// --- List ---------------------------------------------------------------------------------

TviewerBDEmessageList::TviewerBDEmessageList(TviewerData* setData,
                                             TviewerProcDelFromAllocList setProcDelFromAlloc)
    : currData(setData), ProcDelFromAlloc(std::move(setProcDelFromAlloc)) {}

// On equal dates the IDs are compared character by character, so "B10" comes before "B9".
int CompareBDEmessageByDate(const TviewerBDEmessage* a, const TviewerBDEmessage* b) {
    if (a->BookingDate != b->BookingDate)
        return a->BookingDate < b->BookingDate ? -1 : 1;
    return QString::compare(a->BookingID, b->BookingID);
}

void TviewerBDEmessageList::SortByDate() {
    messages_.Sort(CompareBDEmessageByDate);
}

// Uses the same comparison as SortByDate; a list sorted by any other rule would not stay in order.
void TviewerBDEmessageList::AddByDate(std::vector<std::unique_ptr<TviewerBDEmessage>> messages) {
    messages_.MergeIn(std::move(messages), CompareBDEmessageByDate);
}

void TviewerBDEmessageList::SaveToFile(const QString& fileName) const {
    TStringListNoBOM lines;
    for (const TviewerBDEmessage* message : messages_)
        lines.append(WriteLine(*message));
    lines.SaveToFile(fileName);
}

namespace {

// The lines of a message file's bytes: UTF-8 whose every byte decodes, or the 8-bit code page.
QStringList MessageFileLines(const QByteArray& bytes, const QString& fileName, bool useUTF8) {
    QStringList lines;
    if (useUTF8) {
        DecodeUtf8Lines(lines, bytes, fileName);
        RequireDecodedUtf8(lines);
    } else {
        DecodeAnsiLines(lines, bytes, fileName);
    }
    return lines;
}

} // namespace

void TviewerBDEmessageList::ReadFromFile(const QString& fileName, bool aUseUTF8,
                                         bool aReraiseError) {
    // A missing file leaves the current list as it is rather than emptying it.
    if (!QFileInfo::exists(fileName))
        return;
    QStringList lines;
    // Covers loading and decoding only. The lines are parsed outside, so a bad line raises
    // whatever aReraiseError says.
    try {
        lines = MessageFileLines(ReadRegularFile(fileName, unboundedFileSize, TLinkAtName::refuse),
                                 fileName, aUseUTF8);
    } catch (const EViewerError&) {
        if (aReraiseError)
            throw;
        return;
    }
    ReadFromLines(lines);
}

void TviewerBDEmessageList::ReadFromBytes(const QByteArray& bytes, const QString& fileName,
                                          bool aUseUTF8) {
    ReadFromLines(MessageFileLines(bytes, fileName, aUseUTF8));
}

void TviewerBDEmessageList::ReadFromLines(const QStringList& lines) {
    // Read whole before the list changes, so that a bad line leaves it as it was.
    std::vector<std::unique_ptr<TviewerBDEmessage>> read;
    // Skipped lines still count, so the number in an error is the line's place in the file,
    // starting at 1.
    for (int index = 0; index < lines.size(); ++index)
        if (auto message = BDEmessageFromLine(lines[index], index + 1))
            read.push_back(std::move(message));
    messages_.Clear();
    // Keeps the order of the lines; callers that need date order sort afterwards.
    for (auto& message : read)
        messages_.Add(std::move(message));
}

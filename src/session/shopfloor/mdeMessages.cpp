/*
 * Turns machine-state messages into the current state of their resources, and writes and reads
 * them as text lines. A loaded message holds only ids; LookUp fills its two pointers into the data
 * set, and ProcessMessages skips a message that lacks either. Applying ends by emptying the list,
 * so a message takes effect once. The list's methods here do not take the lock: the caller holds
 * it around them.
 */
#include "session/shopfloor/mdeMessages.h"

#include "data/data.h"
#include "data/resource/dataResource.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"

#include <QFileInfo>

void TviewerMDEnavMessage::LookUp(TviewerData& data, const QString& navisionIDsep) {
    // A pointer once found is kept, so showing a message and applying it later costs one lookup; a
    // miss stays null and is tried again at the next call.
    if (!Resource)
        Resource =
            data.Ressourcen->GetItemByOrigID(QStringLiteral("0") + navisionIDsep + resOriginalID);
    if (!flag)
        flag = data.MDEflags->GetItemByOrigID(flagOriginalID);
}

TviewerMDEapplyResult TviewerMDEnavMessageList::ProcessMessages(const QString& navisionIDsep,
                                                                bool reImportCalendarEntry) {
    TviewerMDEapplyResult result;
    for (TviewerMDEnavMessage* message : messages_) {
        // Without a data set nothing is applied, yet the list is still emptied below.
        if (!currData)
            break;
        message->LookUp(*currData, navisionIDsep);
        if (!message->Resource || !message->flag)
            continue;
        TviewerDataRessource& resource = *message->Resource;
        // Compares with the state set by the message before. Unblocked, then blocked, then
        // unblocked again asks for the calendar once, though the resource ends as it began; a
        // first state, with MDEflag null, asks for nothing.
        if (reImportCalendarEntry && resource.MDEflag &&
            resource.MDEflag->isBlocked != message->flag->isBlocked) {
            result.needRepaintAfterProcess = true;
            if (!result.reImportCalendar.contains(&resource))
                result.reImportCalendar.append(&resource);
        }
        resource.MDEflag = message->flag;
    }
    messages_.Clear();
    return result;
}

void TviewerMDEnavMessageList::SaveToFile(const QString& aFilename) const {
    TStringListNoBOM lines;
    for (const TviewerMDEnavMessage* message : messages_)
        lines.append(DateTimeToTimestamp(message->BookingDate) + u'#' + message->resOriginalID +
                     u'#' + message->flagOriginalID);
    lines.SaveToFile(aFilename);
}

// All lines are read before any is appended, so that a file that cannot be read whole adds
// nothing.
void TviewerMDEnavMessageList::LoadFromFile(const QString& aFilename) {
    if (!QFileInfo::exists(aFilename))
        return;
    std::vector<std::unique_ptr<TviewerMDEnavMessage>> read;
    try {
        QStringList lines;
        LoadAnsiTextFile(lines, aFilename, unboundedFileSize, TLinkAtName::refuse);
        for (const QString& line : std::as_const(lines)) {
            const QStringList fields = SplitToArray(line, QStringLiteral("#"));
            // A line with fewer than three fields is skipped; fields after the third are ignored.
            if (fields.size() < 3)
                continue;
            auto message = std::make_unique<TviewerMDEnavMessage>();
            message->BookingDate = TimestampToDateTime(fields[0]);
            message->resOriginalID = fields[1];
            message->flagOriginalID = fields[2];
            read.push_back(std::move(message));
        }
    } catch (const EViewerError&) {
        return;
    }
    for (auto& message : read)
        messages_.Add(std::move(message));
}

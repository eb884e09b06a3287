/*
 * Builds the column titles and the text rows for lists of bookings and machine states. Collected
 * messages are looked up and read in one pass under their list's lock, while stored bookings are
 * read as they are. Both kinds of booking go through BookingRow and so fill the same columns. The
 * order of the texts in a row must match that of the titles, as only their position ties them
 * together.
 */
#include "session/shopfloor/messageRows.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/resource/dataResource.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

namespace {

// One row of a booking; message adds the keys it was read with.
TviewerMessageRow BookingRow(int number, const TviewerDataBDE& booking,
                             const TviewerBDEmessage* message, int decimals) {
    // Either pointer may be null; the cells that depend on it are then blank, so that a row keeps
    // its fifteen cells whatever was found.
    const TviewerDataAG* operation = booking.origAG;
    const TviewerDataRessource* resource = booking.origResource;
    // The item is reached through the operation's order; without an operation or an order both
    // item cells stay blank.
    const TviewerDataArtikel* item =
        operation && operation->Auftrag() ? operation->Auftrag()->Artikel : nullptr;
    TviewerMessageRow row;
    row.operationMissing = !operation;
    // A stored booking comes without a message and leaves both id cells blank. For a collected
    // message the ids are shown even when the lookup failed, so the user sees which key did not
    // match.
    row.texts = {QString::number(number),
                 booking.BookingID,
                 DateTimeText(booking.BookingDate),
                 message ? message->AGoriginalID : QString(),
                 operation ? operation->name : QString(),
                 message ? message->ResourceOriginalID : QString(),
                 resource ? resource->Nummer : QString(),
                 resource ? resource->name : QString(),
                 BDEflagLabels(booking.Flags),
                 FixedText(booking.Yield, decimals, DisplayFormatSettings()),
                 FixedText(booking.Scrap, decimals, DisplayFormatSettings()),
                 booking.persNr,
                 booking.persName,
                 item ? item->Nummer : QString(),
                 item ? item->name : QString()};
    return row;
}

QStringList TranslatedAll(std::initializer_list<const char*> texts) {
    QStringList translated;
    for (const char* text : texts)
        translated.append(Translate(text));
    return translated;
}

} // namespace

QStringList BDEmessageColumns() {
    return TranslatedAll({TranslateLater("lfd. Nr."), TranslateLater("Buchungsnr."),
                          TranslateLater("Zeitpunkt der Buchung"), TranslateLater("AG-ID"),
                          TranslateLater("AG-Bezeichnung"), TranslateLater("Ress.-ID"),
                          TranslateLater("Ress.-Nr."), TranslateLater("Ress.-Bezeichnung"),
                          TranslateLater("Kennzeichen"), TranslateLater("Menge"),
                          TranslateLater("Ausschuss"), TranslateLater("Pers-Nr."),
                          TranslateLater("Pers.-Name"), TranslateLater("Artikel-Nr."),
                          TranslateLater("Artikel-Name")});
}

QList<TviewerMessageRow> BDEmessageRows(TviewerBDEmessageList& list, bool showAll, int decimals) {
    QList<TviewerMessageRow> rows;
    // The guard spans the lookups as well as the reading, since LookUp writes into the messages.
    // The lock is not recursive, so the caller must not hold it already.
    TviewerMessageGuard guard(list.Lock());
    for (TviewerBDEmessage* message : list) {
        if (list.currData)
            message->LookUp(*list.currData);
        if (!message->origAG && !showAll)
            continue;
        // Numbered by the rows kept, not by the place in the list: of three messages whose second
        // is left out, the third gets number 2.
        rows.append(BookingRow(int(rows.size()) + 1, *message, message, decimals));
    }
    return rows;
}

QList<TviewerMessageRow> BDEbookingRows(const TviewerOwnedList<TviewerDataBDE>& bookings,
                                        int decimals) {
    QList<TviewerMessageRow> rows;
    for (const TviewerDataBDE* booking : bookings)
        rows.append(BookingRow(int(rows.size()) + 1, *booking, nullptr, decimals));
    return rows;
}

QStringList MDEmessageColumns() {
    return TranslatedAll({TranslateLater("lfd. Nr."), TranslateLater("Zeitpunkt der Buchung"),
                          TranslateLater("Ress.-Nr."), TranslateLater("Ress.-Bezeichnung"),
                          TranslateLater("Status")});
}

QList<TviewerMessageRow> MDEmessageRows(TviewerMDEnavMessageList& list,
                                        const QString& navisionIDsep) {
    QList<TviewerMessageRow> rows;
    TviewerMessageGuard guard(list.Lock());
    for (TviewerMDEnavMessage* message : list) {
        if (list.currData)
            message->LookUp(*list.currData, navisionIDsep);
        // Unlike a booking without its operation, a message whose resource or state is unknown is
        // listed in any case, with blank cells; ProcessMessages would drop the same message.
        TviewerMessageRow row;
        row.texts = {QString::number(rows.size() + 1), DateTimeText(message->BookingDate),
                     message->resOriginalID,
                     message->Resource ? message->Resource->name : QString(),
                     message->flag ? message->flag->Name : QString()};
        row.color = message->flag ? message->flag->Color : clNone;
        rows.append(row);
    }
    return rows;
}

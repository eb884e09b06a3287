#pragma once
// The rows of the shop-floor message windows, without widgets. A row copies its texts and its
// colour, so that a window shows what it was filled with even when the messages are applied
// and freed meanwhile (a machine-data report applies them at once while the window is open).

#include "data/base/ownedList.h"
#include "foundation/colors.h"
#include "session/shopfloor/bdeMessages.h"
#include "session/shopfloor/mdeMessages.h"

#include <QList>
#include <QStringList>

struct TviewerMessageRow {
    QStringList texts;             // one per column
    bool operationMissing = false; // a booking whose operation is not in the plan: drawn red
    TColor color = clNone;         // the machine state's colour; clNone: the window text colour
};

// "lfd. Nr.", "Buchungsnr.", "Zeitpunkt der Buchung", "AG-ID", "AG-Bezeichnung", "Ress.-ID",
// "Ress.-Nr.", "Ress.-Bezeichnung", "Kennzeichen", "Menge", "Ausschuss", "Pers-Nr.",
// "Pers.-Name", "Artikel-Nr.", "Artikel-Name".
QStringList BDEmessageColumns();
// The collected messages, looked up in their data set once (the results are kept in the
// messages); without showAll those whose operation is not found are left out. Numbers with
// `decimals` places. Takes the list's lock once for the pass.
QList<TviewerMessageRow> BDEmessageRows(TviewerBDEmessageList& list, bool showAll, int decimals);
// The bookings stored with an operation.
QList<TviewerMessageRow> BDEbookingRows(const TviewerOwnedList<TviewerDataBDE>& bookings,
                                        int decimals);

// "lfd. Nr.", "Zeitpunkt der Buchung", "Ress.-Nr.", "Ress.-Bezeichnung", "Status".
QStringList MDEmessageColumns();
// The machine-data messages, looked up once; under the lock, once.
QList<TviewerMessageRow> MDEmessageRows(TviewerMDEnavMessageList& list,
                                        const QString& navisionIDsep);

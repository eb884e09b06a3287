/*
 * Handles links proposed for removal: it undoes a single one, writes the list of them to a file
 * and keeps the chooser that decides about them. The chooser is one pointer for the whole process,
 * null until BindRemovalChooser sets it.
 */
#include "exchange/chaining/removalProposals.h"

#include "data/data.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

namespace {

TviewerRemovalChooser* boundChooser = nullptr;

// The order's columns of the file: number, delivery date, item, open quantity.
QStringList OrderColumns(const TviewerDataAuftrag& order) {
    const TFormatSettings& format = FormatSettings();
    // Date and decimal separator follow the process-wide format here, not the fixed "." of the
    // input files. An order without an item keeps its column, left empty.
    return {order.Nummer, FormatDateTime(format.ShortDateFormat, order.Liefertermin),
            order.Artikel ? order.Artikel->name : QString(),
            FloatToGeneralText(order.offeneMenge, format.DecimalSeparator)};
}

} // namespace

// Undoes the link between the orders first, then takes the matching entry out of its list. The
// pointer is cleared afterwards, so the entry cannot be deleted a second time through it.
void TviewerDataEntfAuftrag::RemoveConnection() {
    StockConsumerOf(*OberAuftrag)->RemoveSubProcess(UnterAuftrag, true);
    if (connectElem && connectElem->owner)
        connectElem->owner->Delete(connectElem->owner->IndexOf(connectElem));
    connectElem = nullptr;
}

void TviewerDataEntfAuftragList::WriteToFile(const QString& filename) const {
    TStringListNoBOM lines;
    const QString delivery = Translate(QStringLiteral("Lieferdatum"));
    const QString item = Translate(QStringLiteral("Artikel"));
    const QString quantity = Translate(QStringLiteral("Menge"));
    lines.append(QStringList{Translate(QStringLiteral("Ober-Auftrag")), delivery, item, quantity,
                             Translate(QStringLiteral("Unter-Auftrag")), delivery, item, quantity,
                             Translate(QStringLiteral("benötigt")),
                             Translate(QStringLiteral("noch benötigt"))}
                     .join(u'#'));
    const QChar decimal = FormatSettings().DecimalSeparator;
    // Four columns for each of the two orders and two quantities make ten, matching the head line
    // above.
    for (const TviewerDataEntfAuftrag* entry : *this) {
        lines.append((OrderColumns(*entry->OberAuftrag) + OrderColumns(*entry->UnterAuftrag) +
                      QStringList{FloatToGeneralText(entry->Gesamtmenge, decimal),
                                  FloatToGeneralText(entry->Restmenge, decimal)})
                         .join(u'#'));
    }
    lines.SaveToFile(filename, TTextEncoding::UTF8);
}

TviewerRemovalChooser* RemovalChooser() {
    return boundChooser;
}

// Returns the chooser bound before, so a caller can put it back; passing nullptr unbinds.
TviewerRemovalChooser* BindRemovalChooser(TviewerRemovalChooser* chooser) {
    TviewerRemovalChooser* previous = boundChooser;
    boundChooser = chooser;
    return previous;
}

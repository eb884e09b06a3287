/*
 * Turns the connections of a chaining run into a text table with ten columns. Each connection
 * becomes one line: item and batch, the order with the demand, what covers it, and the covered
 * quantity. All lines are collected first and saved in one go, and a failure to save is left to
 * the caller.
 */
#include "exchange/chaining/connectionResults.h"

#include "data/data.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"

namespace {

const QString resultFieldSeparator = QStringLiteral(" # ");

QString UpperKind(const TviewerDataProzess& process) {
    if (process.IsCustomerOrderLine())
        return Translate(QStringLiteral("Kundenauftrag"));
    if (process.IsProductionOrder())
        return Translate(QStringLiteral("Fertigungsauftrag"));
    return {};
}

QString LowerKind(const TviewerDataProzess& process) {
    if (process.IsPurchase())
        return Translate(QStringLiteral("Bestellung"));
    if (process.IsProductionOrder())
        return Translate(QStringLiteral("Fertigungsauftrag"));
    return {};
}

// A missing side still writes its separators, four for the upper order and three for the lower, so
// that the columns stay under the head line. Together with item, batch and covered quantity that
// makes ten in every line.
QString ResultLine(const TviewerDataConnection& connection) {
    QString line = (connection.Artikel ? connection.Artikel->originalID : QString()) +
                   resultFieldSeparator + connection.chargenID + resultFieldSeparator;
    if (const TviewerDataProzess* upper = connection.OberProzess)
        line += upper->originalID + resultFieldSeparator + UpperKind(*upper) +
                resultFieldSeparator + FloatToGeneralText(upper->menge) + resultFieldSeparator +
                FloatToGeneralText(connection.gesamtbedarfOber) + resultFieldSeparator;
    else
        line += QStringLiteral(" # # # # ");
    if (const TviewerDataProzess* lower = connection.UnterProzess)
        line += lower->originalID + resultFieldSeparator + LowerKind(*lower) +
                resultFieldSeparator + FloatToGeneralText(connection.gesamtangebotUnte) +
                resultFieldSeparator;
    else // covered from the opening stock
        line += QStringLiteral(" # ") + Translate(QStringLiteral("Artikelbestand")) +
                QStringLiteral(" # # ");
    return line + FloatToGeneralText(connection.Deckungsmenge) + resultFieldSeparator;
}

} // namespace

// The head line and ResultLine must keep the same number and order of columns; a column added to
// one has to be added to the other.
void WriteConnectionResultFile(const TviewerDataConnectionList& connections,
                               const QString& filename) {
    TStringListNoBOM lines;
    lines.append(Translate(QStringLiteral(
        "Artikel # Charge # Ober-Auftrag (Bedarf) # Typ Ober-Auftrag # Menge Oberauftrag # "
        "Gesamtbedarf an Artikel # Bedarfsdecker # Typ Bedarfsdecker # Gesamtmenge "
        "Bedarfsdecker # Menge für Bedarf Ober-Auftrag #")));
    for (const TviewerDataConnection* connection : connections)
        lines.append(ResultLine(*connection));
    lines.SaveToFile(filename, TTextEncoding::Ansi);
}

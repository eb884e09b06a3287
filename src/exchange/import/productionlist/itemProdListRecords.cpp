/*
 * Reads the elements of an item's production list and attaches alternative resources to them. An
 * element stands for an item, a subcontract or an operation and is resolved against the master
 * data. Alternatives find their element by item key and position, so the elements must have been
 * read and added to their item before.
 */
#include "exchange/import/productionlist/itemProdListRecords.h"

#include "data/data.h"
#include "exchange/import/records/altResRecords.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

namespace {

constexpr int LastFixedColumn = 10;
// Optional: a record that ends with column 10 is complete and simply has no unit.
constexpr int TransportUnitColumn = 11;
// An alternative record of more fields brings times of its own.
constexpr int FieldsWithoutTimes = 4;

// The kind may come with or without brackets. Whatever is neither 1 nor 4, an empty text included,
// counts as an operation. Subcontracts are looked up among the items, just as items are.
void ReadWhatItStandsFor(TviewerDataStammFLelem& element, const TviewerRecordFields& record,
                         TviewerData& data) {
    const QString& kind = record.Text(1);
    const QString& key = record.Text(2);
    if (kind == u"1" || kind == u"(1)") {
        element.Typ = TviewerFLelemTyp::vftItem;
        element.vorlixObject = data.Artikel->GetItemByOrigID(key);
    } else if (kind == u"4" || kind == u"(4)") {
        element.Typ = TviewerFLelemTyp::vftSubcontract;
        element.vorlixObject = data.Artikel->GetItemByOrigID(key);
    } else {
        element.Typ = TviewerFLelemTyp::vftOperation;
        element.vorlixObject = data.StammAGs->GetItemByOrigID(key);
    }
}

// The transport time in days: hours or days by its unit, seconds without one; "(3)" and "(4)"
// count it in shift time.
void ReadTransportTime(TviewerDataStammFLelem& element, const TviewerRecordFields& record) {
    if (!record.IsSet(7))
        return;
    const QString unit = record.TextIfPresent(TransportUnitColumn);
    // Half a day is 43200 without a unit (43200 / 86400), or 12 with "(1)" or "(3)" (12 / 24). All
    // other units divide by 1 and so count as days.
    const double perDay = unit.isEmpty() ? SecsPerDay : unit == u"(1)" || unit == u"(3)" ? 24 : 1;
    element.TransportLiegezeit = record.Decimal(7) / perDay;
    element.SchichtplanTL = unit == u"(3)" || unit == u"(4)";
}

} // namespace

// Empty optional columns leave the element's values as they are.
void ReadFromStdArray(TviewerDataStammFLelem& element, const TviewerRecordFields& record,
                      TviewerData& data) {
    // All fixed columns or none: a shorter record raises, naming the last fixed column.
    record.Text(LastFixedColumn);
    ReadWhatItStandsFor(element, record, data);
    if (record.IsSet(3))
        element.Reihenfolge = record.Integer(3);
    if (record.IsSet(4))
        element.t_r = record.Seconds(4);
    if (record.IsSet(5))
        element.t_e = record.Seconds(5);
    element.TLende = record.Text(6) == u"E" || record.Text(6) == u"(69)";
    ReadTransportTime(element, record);
    if (record.IsSet(8))
        element.Menge = record.Decimal(8);
    if (record.IsSet(9))
        element.Weitergabemenge = record.Decimal(9);
    if (!TviewerRecordFields::IsEmptyKey(record.Text(10)))
        element.Resource = data.Ressourcen->GetItemByOrigID(record.Text(10));
}

// Column 0 holds key and position in one text: "A100;20" means position 20 in the list of item
// A100.
void AddElementAltRes(TviewerData& data, const TviewerRecordFields& record,
                      TviewerImportWarningSummary& unknownItems, const TConfigValues& settings) {
    // The item key and the position, as a record of their own for the position's conversion.
    const QStringList itemAndPosition = SplitToArray(record.Text(0), QStringLiteral(";"));
    const TviewerRecordFields key(itemAndPosition, dataFormatSettings(), record.Number());
    const QString& itemKey = key.Text(0);
    const TviewerDataArtikel* item = data.Artikel->GetItemByOrigID(itemKey);
    // An unknown item, an item without a list and a missing position go into the caller's summary
    // instead of a warning for each record.
    if (!item || item->StammFL.IsEmpty() || !key.HasValue(1)) {
        unknownItems.Add(itemKey);
        return;
    }
    TviewerDataStammFLelem* element = item->StammFL.GetByReihenfolge(key.Integer(1));
    if (!element) {
        LogImportWarning(
            TranslateLater("Bei der Zuordnung von alternativen Ressourcen für Stamm-FL "
                           "konnte die Positionsnr. %s in der FL für Artikel %s nicht "
                           "gefunden werden."),
            {key.Text(1), itemKey});
        return;
    }
    TviewerDataRessource* resource = data.Ressourcen->GetItemByOrigID(record.Text(1));
    if (!resource) {
        // The message id ends in ".." as the program has it.
        LogImportWarning(
            TranslateLater("Bei der Zuordnung von alternativen Ressourcen für Stamm-FL "
                           "konnte die Ressource %s nicht gefunden werden.."),
            {record.Text(1)});
        return;
    }
    auto altRes = std::make_unique<TviewerDataAltRes>();
    ReadFromStdArray(*altRes, record, resource, *data.Ressourcen, nullptr, settings);
    // With four fields or fewer the alternative takes a copy of the element's times, so later
    // changes to the element do not reach it.
    if (record.Count() <= FieldsWithoutTimes) {
        altRes->t_r = element->t_r;
        altRes->t_e = element->t_e;
    }
    // The element owns the alternative from here on.
    element->AltResList.Add(std::move(altRes));
}

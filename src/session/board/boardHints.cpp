/*
 * Composes the hint texts for operation bars, titles, purchases, relocations and analysis columns.
 * Helpers that may have nothing to say return an empty optional, and OperationBarHint tries
 * several of them in a fixed order and takes the first filled one; the release, purchase,
 * relocation and analysis hints are built in any case. Captions are German keys that are
 * translated while the text is put together, and placeholders are filled in after translation.
 * Dates and numbers share the display format settings, and the entities are only read.
 */
#include "session/board/boardHints.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataTimeValues.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "sim/analyses/analyse.h"

#include <QStringList>

namespace {

// A hint's date and time, to the minute.
QString HintDateTimeText(TDateTime value) {
    return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), value, DisplayFormatSettings());
}

// A caption and its value, a blank between them unless the caption ends in one.
QString CaptionedLine(const char* caption, const QString& value) {
    // Captions come with and without a trailing blank; "Menge: " and "Menge:" both give "Menge: 5"
    // for the value 5. The translated text is tested, since a translation may end differently from
    // its key.
    const QString text = Translate(caption);
    return text + (text.endsWith(u' ') ? QString() : QStringLiteral(" ")) + value;
}

// A value the hint shows, or "n/a" when the entity lacks it.
QString OrNa(const QString& value) {
    return value.isEmpty() ? QStringLiteral("n/a") : value;
}
// A date of 0 counts as not set, so zero and negative values are not formatted as dates.
QString DateOrNa(TDateTime value) {
    return value > 0 ? HintDateTimeText(value) : QStringLiteral("n/a");
}

// Blank text, including lone spaces or line breaks, yields no hint, which lets callers pass a
// possibly empty value or joined list without a check of their own. Text that passes is kept
// untrimmed.
std::optional<TviewerHint> TextHint(const char* title, const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return TviewerHint{Translate(title), text};
}

// The column of the entity's own kind that reads user-defined value i.
template <class Column>
QString UserDefinedValue(const TviewerDataAdditionalProperty& entity, int i,
                         const TviewerPropertyFormat& propertyFormat) {
    // The fields not set here, such as the duration mode, keep the column's defaults.
    Column column;
    column.timeMode = TviewerExportTimeMode::vetmReadableString;
    column.userDefinedIndex = i;
    return entity.ExportAdditionalProperty(column, propertyFormat);
}

// Prefers the short name and falls back to the number: short name M1 and name Lathe read "M1 /
// Lathe".
QString ResourceLabel(const TviewerDataRessource& resource) {
    const QString number = resource.kurzname.isEmpty() ? resource.Nummer : resource.kurzname;
    return number + QStringLiteral(" / ") + resource.name;
}

} // namespace

std::optional<TviewerHint> CommentHint(const QString& comment) {
    return TextHint(TranslateLater("Kommentar"), comment);
}

std::optional<TviewerHint> ByProductsHint(const TviewerDataAuftrag& order) {
    QStringList numbers;
    // By-products that are null or have no item are passed over. If none remains, the joined text
    // is empty and TextHint returns no hint.
    for (const TviewerDataAuftrag* byProduct : order.OrderSeldom().Kuppelprodukte)
        if (byProduct && byProduct->Artikel)
            numbers << byProduct->Artikel->Nummer;
    return TextHint(TranslateLater("Kuppelprodukte"), numbers.join(u'\n'));
}

std::optional<TviewerHint> CapacityExceptionHint(const QString& comment) {
    return TextHint(TranslateLater("Grund für Kapazitätsabschlag"), comment);
}

std::optional<TviewerHint> AdditionalPropertyHint(const TviewerDataAdditionalProperty& entity,
                                                  const TviewerPropertyFormat& propertyFormat) {
    // The column type has to suit the entity's kind, which the base class reference does not tell,
    // so the runtime type is tested once before the loop.
    const bool isOperation = dynamic_cast<const TviewerDataAG*>(&entity) != nullptr;
    QStringList lines;
    for (int i = 0; i < entity.additionalProperty().size(); ++i) {
        // Tests the stored value, not the exported text, so an unset property takes no line. If
        // all are unset, no hint results.
        if (entity.additionalProperty().at(i).isEmpty())
            continue;
        const QString value =
            isOperation ? UserDefinedValue<TviewerExportColAG>(entity, i, propertyFormat)
                        : UserDefinedValue<TviewerExportColOrder>(entity, i, propertyFormat);
        lines << entity.GetAdditionalPropertyName(i) + QStringLiteral(": ") + value;
    }
    return TextHint(TranslateLater("Zusätzliche Informationen"), lines.join(u'\n'));
}

std::optional<TviewerHint> DauertaktungHint(const TviewerDataAG& ag, int decimals) {
    if (!ag.dauertaktungAktiv)
        return std::nullopt;
    // The sum is in days, so 0.5 plus 0.25 becomes 18 hours. The available period is printed as
    // stored, under a caption in days.
    const double effortHours = (ag.t_e + ag.t_r) * 24.0;
    const QString text =
        Translate(TranslateLater("Verfügbarer Zeitraum:")) + u' ' +
        TrimmedText(ag.Seldom().dauertaktungZeit, decimals, DisplayFormatSettings()) + u' ' +
        Translate(TranslateLater("Tage")) + u'\n' + Translate(TranslateLater("gesamter Aufwand:")) +
        u' ' + TrimmedText(effortHours, decimals, DisplayFormatSettings()) + QStringLiteral(" (") +
        Translate(TranslateLater("Stunden")) + u')';
    return TviewerHint{Translate(TranslateLater("AG mit Dauertaktung")), text};
}

// What is listed depends on the line the bar stands on. For an operation with machine M and tools
// T1 and T2, the line of M lists T1 and T2, while the line of T1 lists M and T2.
std::optional<TviewerHint> FurtherResourcesHint(const TviewerDataAG& ag,
                                                const TviewerDataRessource* lineResource) {
    // A single resource is taken to be the one the bar stands on, so there is nothing further to
    // name.
    if (ag.RessourceMaschine().size() < 2)
        return std::nullopt;
    // False without a line resource, so a bar with none lists only tools, just as a machine line
    // does.
    const bool onToolLine = lineResource && lineResource->ResType == TviewerResourceType::vrtTool;
    QStringList lines;
    for (const TviewerDataRessource* resource : ag.RessourceMaschine()) {
        // Compared by pointer, so lineResource has to be the very object the operation's list
        // holds, not an equal copy.
        if (resource == lineResource)
            continue;
        // From a machine line the tools, from a tool line every other resource.
        if (!onToolLine && resource->ResType != TviewerResourceType::vrtTool)
            continue;
        lines << ResourceLabel(*resource);
    }
    // Two machines without a tool, seen from the line of one of them, leave the list empty and so
    // give no hint.
    return TextHint(onToolLine ? TranslateLater("Weitere Ressourcen des AG")
                               : TranslateLater("Fertigungsmittel des AG"),
                    lines.join(u'\n'));
}

// Sets the operation's need, in total or averaged per day, against the resource's offer at the
// date under the mouse. Both lines end in the same unit and have four decimals, so they can be
// read against each other.
std::optional<TviewerHint> VolumeHint(const TviewerDataAG& ag, const TviewerDataRessource& resource,
                                      TDateTime mouseDate, bool distributeVolume) {
    if (resource.capaType != TRessourceCapacityType::rctVolumeBased)
        return std::nullopt;
    const TDateTime duration = ag.resultEndTime - ag.StartIst;
    // Dates count in days, so the difference is the elapsed time in days. It must be positive
    // before the need is divided by it, which rules out a division by zero; a need of 6 over 1.5
    // days reads 4.0000 per day. In every other case the whole need is shown.
    const bool perDay = distributeVolume && !resource.volumeAsMultiCapa && duration > 0;
    // There may be no volume for the date; the offer then reads 0 and the hint is still shown.
    const TviewerDataVolume* offer = resource.Volumen.GetVolumeByDate(mouseDate);
    // The blank belongs to the unit, so a resource without one leaves no trailing space.
    const QString unit =
        resource.VolumenEinheit.isEmpty() ? QString() : u' ' + resource.VolumenEinheit;
    const QString need =
        perDay ? Translate(TranslateLater("Volumenbedarf des AG pro Tag: ")) +
                     FixedText(ag.TimingExtras().VolumeNeed / duration, 4, DisplayFormatSettings())
               : Translate(TranslateLater("Volumenbedarf des AG gesamt: ")) +
                     FixedText(ag.TimingExtras().VolumeNeed, 4, DisplayFormatSettings());
    const QString offered =
        (perDay ? Translate(TranslateLater("Volumenangebot zum aktuellen Zeitpunkt pro Tag: "))
                : Translate(TranslateLater("Volumenangebot zum aktuellen Zeitpunkt: "))) +
        FixedText(offer ? offer->volume : 0, 4, DisplayFormatSettings());
    return TviewerHint{Translate(TranslateLater("Volumenbasierte Planung")),
                       need + unit + u'\n' + offered + unit};
}

// Without a positive start stamp there is no hint, whatever the other fields hold. The
// interruption and the person are optional lines below the start.
std::optional<TviewerHint> OperatingDataHint(const TviewerDataAG& ag) {
    if (ag.TimingExtras().Angestempelt <= 0)
        return std::nullopt;
    // Puts the same value in place of every %s, so it suits only formats with one placeholder. The
    // person line has two and is filled by position instead.
    const auto filled = [](const char* format, const QString& value) {
        return Translate(format).replace(QStringLiteral("%s"), value);
    };
    QStringList lines{filled(TranslateLater("Angefangen am: %s"),
                             HintDateTimeText(ag.TimingExtras().Angestempelt))};
    if (ag.Seldom().AngestempeltUnterbrochen > 0)
        lines << filled(TranslateLater("Unterbrochen seit: %s"),
                        HintDateTimeText(ag.Seldom().AngestempeltUnterbrochen));
    // Either the name or the number is enough for the line; the missing one leaves its place
    // empty.
    if (!ag.Seldom().AngestempeltPersname.isEmpty() || !ag.Seldom().angestempeltPersnr.isEmpty()) {
        QString person = Translate(TranslateLater("Bearbeitet von: %s (Pers-Nr.: %s)"));
        // The first %s is gone before the second is searched for, so the name fills the first
        // place and the number the second. A translation has to keep that order.
        person.replace(person.indexOf(QStringLiteral("%s")), 2, ag.Seldom().AngestempeltPersname);
        person.replace(person.indexOf(QStringLiteral("%s")), 2, ag.Seldom().angestempeltPersnr);
        lines << person;
    }
    return TviewerHint{Translate(TranslateLater("AG wird bearbeitet")), lines.join(u'\n')};
}

// Shows one hint at most: the first helper with something to say wins, so the order of these
// blocks is the order of precedence. An operation with a comment, for example, never gets as far
// as its operating data while showComments is on.
std::optional<TviewerHint> OperationBarHint(const TviewerDataAG& ag,
                                            const TviewerDataRessource* lineResource,
                                            TDateTime mouseDate,
                                            const TviewerHintSettings& settings) {
    if (settings.showAdditionalPopup)
        if (auto hint = AdditionalPropertyHint(ag, settings.propertyFormat))
            return hint;
    if (settings.showDauertaktung)
        if (auto hint = DauertaktungHint(ag, settings.propertyFormat.decimalPlacesGeneric))
            return hint;
    if (settings.showComments)
        if (auto hint = CommentHint(ag.Kommentar))
            return hint;
    // Has no switch of its own; the resource's capacity type decides whether there is a hint. The
    // null check is needed because VolumeHint takes a reference, whereas FurtherResourcesHint
    // accepts a null pointer.
    if (lineResource)
        if (auto hint = VolumeHint(ag, *lineResource, mouseDate, settings.distributeVolume))
            return hint;
    if (settings.showFurtherResources)
        if (auto hint = FurtherResourcesHint(ag, lineResource))
            return hint;
    // Last in the order, so its result is returned even when it is empty.
    return settings.showOperatingData ? OperatingDataHint(ag) : std::nullopt;
}

std::optional<TviewerHint> ResourceTitleHint(const TviewerDataRessource& resource,
                                             const TviewerHintSettings& settings) {
    return settings.showComments ? CommentHint(resource.Kommentar) : std::nullopt;
}

std::optional<TviewerHint> ProcessTitleHint(const TviewerDataProzess& process,
                                            const TviewerHintSettings& settings) {
    return settings.showComments ? CommentHint(process.Kommentar) : std::nullopt;
}

// The release date comes first whatever the reason is; then follow the explanation, if the reason
// has one, and the note on an ignored synchronisation date.
TviewerHint EarliestStartHint(const TviewerDataAuftrag& order, bool simManualOverridesSync) {
    using R = TviewerEarliestExeReason;
    // Empty strings rather than null, because the first character of each is tested below to see
    // whether the reason supplied a text.
    const char* title = "";
    const char* text = "";
    // Set for the manual, inherited and suborder reasons. A release that itself comes from
    // synchronisation has no ignored date to report.
    bool mayOverrideSync = false;
    switch (order.fruehesterStartGrund) {
    case R::veeAutoCalcFV:
        title = TranslateLater("Automatischer frühester Auftragsstart (Auftrag ist FV)");
        text = TranslateLater(
            "Dieser Auftrag wurde durch vorlix verspätet freigegeben, weil er nur ein "
            "Fertigungsvorschlag ist.");
        break;
    case R::veeAutoCalcSync:
        title = TranslateLater("Automatischer frühester Auftragsstart (Auftragssynchronisation)");
        text = TranslateLater("Dieser Auftrag wurde durch vorlix aufgrund von Berechnungen zur "
                              "Auftragssynchronisation verspätet freigegeben.");
        break;
    case R::veeManualSet:
        title = TranslateLater("Manuelle Auftragsfreigabe");
        text = TranslateLater(
            "Diese Freigabe wurde durch Sie manuell gesetzt und/oder durch das ERP-System so "
            "an vorlix übergeben.");
        mayOverrideSync = true;
        break;
    case R::veeManualSetUpper:
        title = TranslateLater("Manuelle Auftragsfreigabe");
        text = TranslateLater(
            "Eine manuell gesetzte Auftragsfreigabe wurde aus einem übergeordneten Auftrag "
            "übernommen. Dort wurde er durch Sie manuell gesetzt und/oder durch das "
            "ERP-System so an vorlix übergeben.");
        mayOverrideSync = true;
        break;
    case R::veeAutoCalcOrderWithSuborders:
        title = TranslateLater("Automatischer frühester Auftragsstart (Auftrag hat Unteraufträge)");
        text = TranslateLater(
            "Dieser Auftrag wurde durch vorlix verspätet für die Simulation freigegebn, weil "
            "er Unteraufträge hat.");
        mayOverrideSync = true;
        break;
    // Any other reason leaves both texts empty, so the hint has no title and just the date line.
    default:
        break;
    }
    QStringList lines{Translate(TranslateLater("Freigabe-Zeipunkt: ")) +
                      HintDateTimeText(order.fruehesterStartErg)};
    if (*text)
        lines << Translate(text);
    // Three things have to hold: the reason can displace a synchronisation date, the caller's
    // setting lets it, and such a date exists. Without the last test the note would print a date
    // made from 0.
    if (mayOverrideSync && simManualOverridesSync && order.fruehesterStartSync > 0) {
        lines << Translate(TranslateLater(
            "Dadurch wurde eine automatische Freigabe aus der Auftragssynchronisation "
            "ignoriert."));
        lines << Translate(TranslateLater("Diese wäre gewesen am: %s"))
                     .replace(QStringLiteral("%s"), HintDateTimeText(order.fruehesterStartSync));
    }
    return {*title ? Translate(title) : QString(), lines.join(u'\n')};
}

TviewerHint PurchaseHint(const TviewerDataBestellung& purchase, int decimals) {
    // The first test wins, so a purchase with istLohnfertigung set gets that title whether it is
    // firm or not.
    const char* title = purchase.istLohnfertigung ? TranslateLater("Lohnfertigung")
                        : purchase.IsFirm()       ? TranslateLater("Bestellung")
                                                  : TranslateLater("Bestellvorschlag");
    const TviewerDataArtikel* item = purchase.Artikel;
    const auto line = CaptionedLine;
    QStringList lines;
    // The buffer time is given first, and the last line here is a heading for the purchase's own
    // fields. Those are listed in either case, so this block has to stay ahead of them.
    if (purchase.BufferOnly) {
        lines << Translate(TranslateLater(
            "Diese Bestellung wird in der Simulation und beim manuellen Verschieben nicht "
            "beachtet. Stattdessen wird eine Pufferzeit benutzt."));
        lines << line(TranslateLater("Pufferzeit (Tage):"),
                      TrimmedText(purchase.Dauer, decimals, DisplayFormatSettings()));
        lines << Translate(TranslateLater("Ursprüngliche Angaben der Bestellung:"));
    }
    if (purchase.notMovable)
        lines << Translate(
            TranslateLater("Diese Bestellung wurde durch den Einkauf als nicht mehr verschiebbar "
                           "gekennzeichnet."));
    // Missing texts and dates read "n/a" instead of dropping their line, so these fields keep the
    // same order and number for every purchase. The item may be null and is tested for each of its
    // fields. Quantities are printed even when they are 0, whereas a replenishment time of 0
    // counts as unknown.
    lines << line(TranslateLater("Lieferantennr: "), OrNa(purchase.Lieferantennr))
          << line(TranslateLater("Lieferantenname: "), OrNa(purchase.Lieferantenname))
          << line(TranslateLater("Artikel: "), OrNa(item ? item->name : QString()))
          << line(TranslateLater("Artikelnr.: "), OrNa(item ? item->Nummer : QString()))
          << line(TranslateLater("Artikel-Suchwort: "), OrNa(item ? item->kurzname : QString()))
          << line(TranslateLater("Menge: "),
                  TrimmedText(purchase.menge, decimals, DisplayFormatSettings()))
          << line(TranslateLater("offene Menge: "),
                  TrimmedText(purchase.offeneMenge, decimals, DisplayFormatSettings()))
          << line(TranslateLater("Bestätigter Termin: "), DateOrNa(purchase.Zusagetermin))
          << line(TranslateLater("Wunschtermin: "), DateOrNa(purchase.Wunschtermin))
          << line(TranslateLater("Bestellnr.:"), OrNa(purchase.Nummer))
          << line(TranslateLater("Positionsnr.:"), OrNa(purchase.Zeilennr))
          << line(TranslateLater("aktueller Liefertermin: "), DateOrNa(purchase.resultEndTime))
          << line(TranslateLater("ursprünglicher Liefertermin: "), DateOrNa(purchase.Liefertermin))
          << line(TranslateLater("Wiederbeschaffungszeit (Tage): "),
                  purchase.purchaseReplenishmentTime > 0
                      ? TrimmedText(purchase.purchaseReplenishmentTime, decimals,
                                    DisplayFormatSettings())
                      : QStringLiteral("n/a"))
          << line(TranslateLater("Disponent: "), OrNa(purchase.Disponent));
    return {Translate(title), lines.join(u'\n')};
}

// Takes StartIst as the relocation date, which reads "n/a" while it is 0. As in PurchaseHint, the
// item may be null and a missing text keeps its line.
TviewerHint RelocationHint(const TviewerDataUmlagerung& relocation, int decimals) {
    const TviewerDataArtikel* item = relocation.Artikel;
    const auto line = CaptionedLine;
    const QStringList lines{
        line(TranslateLater("alter Lagerort:"), OrNa(relocation.altesLager)),
        line(TranslateLater("neuer Lagerort:"), OrNa(relocation.neuesLager)),
        line(TranslateLater("Umlagerungstermin:"), DateOrNa(relocation.StartIst)),
        line(TranslateLater("Menge:"),
             TrimmedText(relocation.menge, decimals, DisplayFormatSettings())),
        line(TranslateLater("Artikel: "), OrNa(item ? item->name : QString())),
        line(TranslateLater("Artikelnr.: "), OrNa(item ? item->Nummer : QString())),
        line(TranslateLater("Beschaffungsart:"), OrNa(item ? item->Beschaffungsart : QString()))};
    return {Translate(TranslateLater("Umlagerung")), lines.join(u'\n')};
}

// The catalogue caption wins. The name passed in is used only when that caption is empty and the
// column has an index of 0 or more; an uncaptioned column with index -1 gives an empty hint.
QString HeadCellHint(const TviewerExportColGeneric& column, const QString& userDefinedName) {
    const QString caption = PropertyCaption(column.PropertyName(), false);
    // The catalogue's user-defined value has no caption of its own.
    return caption.isEmpty() && column.userDefinedIndex >= 0 ? userDefinedName : caption;
}

QString OrderTitleFieldHint(TviewerOrderTitleField field) {
    // Without a default branch the compiler can warn about a field that is added but not handled;
    // such a field would get the empty text below.
    switch (field) {
    case TviewerOrderTitleField::subOrders:
        return Translate(TranslateLater("Klicken, um Unteraufträge zu integrieren."));
    case TviewerOrderTitleField::customer:
        return Translate(TranslateLater("Klicken, um die zugehörigen Kundenaufträge aufzulisten."));
    case TviewerOrderTitleField::other:
        break;
    }
    return {};
}

// The addition in brackets depends on the start date alone, so the period is expected to begin
// inside the week or month it stands for. Any other kind shows just the two dates.
QString AnalysePeriodCaption(TDateTime start, TDateTime stop, TviewerPeriodKind kind) {
    const auto dateText = [](TDateTime value) {
        return FormatDateTime(QStringLiteral("dd.mm.yyyy"), value, DisplayFormatSettings());
    };
    QString caption = Translate(TranslateLater("Zeitraum: %s - %s"));
    // Replacing by position fills only the first %s; replacing by text would put the start date in
    // both places.
    caption.replace(caption.indexOf(QStringLiteral("%s")), 2, dateText(start));
    caption.replace(caption.indexOf(QStringLiteral("%s")), 2, dateText(stop));
    const QDate date = QDateFromDateTime(start);
    if (kind == TviewerPeriodKind::week) {
        int year = 0;
        // Qt returns the ISO week and, through the pointer, the year that week belongs to, which
        // can differ from the date's own year: a Monday 30 December lies in week 1 of the
        // following year. Taking the year from the date would then name a week almost a year
        // earlier.
        const int week = date.weekNumber(&year);
        caption += QStringLiteral(" (") + Translate(TranslateLater("KW")) + u' ' +
                   QString::number(week) + QStringLiteral(" / ") + QString::number(year) + u')';
    } else if (kind == TviewerPeriodKind::month) {
        // A month lies within one calendar year, so the date's own year is right here.
        caption += QStringLiteral(" (") + Translate(TranslateLater("Monat")) + u' ' +
                   QString::number(date.month()) + QStringLiteral(" / ") +
                   QString::number(date.year()) + u')';
    }
    return caption;
}

// Volume-based resources get volume figures and all other columns get time figures, under a title
// that names the period.
TviewerHint AnalyseColumnHint(const TviewerAnalyseResource& analyse, TviewerPeriodKind kind) {
    // "%1f" is the figure with one decimal, "%%" a percent sign; "%s" the volume's unit.
    const auto line = [](const char* format, double value, const QString& unit = QString()) {
        // The unit goes in last, so percent signs inside it are not taken for part of the format.
        // With 12.5 the format "in %%: %1f" becomes "in %: 12.5", given a point as the decimal
        // sign.
        return Translate(format)
            .replace(QStringLiteral("%1f"), FixedText(value, 1, DisplayFormatSettings()))
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .replace(QStringLiteral("%s"), unit);
    };
    const TviewerDataRessource* resource = analyse.origResource;
    QStringList lines;
    // The resource may be null; the column then falls back to the time figures, which do not need
    // it.
    if (resource && resource->capaType == TRessourceCapacityType::rctVolumeBased) {
        lines << line(TranslateLater("verfügbare Zeit (Stunden): %1f"), analyse.AvailTime * 24)
              << line(TranslateLater("verfügbares Volumen (%s): %1f"), analyse.AvailVolume,
                      resource->VolumenEinheit)
              << line(TranslateLater("benutztes Volumen: %1f"), analyse.UsedVolume)
              << line(TranslateLater("in %%: %1f"), analyse.loadVolume);
    } else {
        // Times are held in days, so 1.5 is shown as 36 hours. The load percentage appears twice
        // under the same caption, and only its place below the available or the total time tells
        // the two apart, so the order of these lines matters.
        lines << line(TranslateLater("Auslastung (Stunden): %1f"), analyse.BusyTime * 24)
              << line(TranslateLater("davon Rüstzeit (Stunden): %1f"), analyse.SetupTime * 24)
              << line(TranslateLater("in %%: %1f"), analyse.SetupPercent)
              << line(TranslateLater("verfügbare Zeit (Stunden): %1f"), analyse.AvailTime * 24)
              << line(TranslateLater("Auslastung in %%: %1f"), analyse.loadAvail)
              << line(TranslateLater("gesamte Zeit (Stunden): %1f"), analyse.TotalTime * 24)
              << line(TranslateLater("Auslastung in %%: %1f"), analyse.loadTotal);
    }
    return {AnalysePeriodCaption(analyse.from, analyse.till, kind), lines.join(u'\n')};
}

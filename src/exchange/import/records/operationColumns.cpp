#include "exchange/import/records/operationColumns.h"

#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "exchange/import/records/keyIndex.h"
#include "exchange/import/records/readNeighbourKeys.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/clock.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <utility>

// A record being read, at one of its named columns: what the column actions read, and what
// they leave for the end of the record.
using TviewerAlternativesIndex = TviewerLazyKeyIndex<TviewerDataAltResListStandAloneList>;

struct TviewerOperationColumnReader::TAlternativesIndex : TviewerAlternativesIndex {
    using TviewerAlternativesIndex::TviewerAlternativesIndex;
};

struct TviewerOperationCell {
    TviewerOperationCell(TviewerData& data, const TConfig& config, TviewerDataAG& operation,
                         const TviewerRecordFields& record, bool PaketsReadSeparat,
                         TviewerNamedColumnRead how, TviewerAlternativesIndex* alternatives,
                         TviewerReadNeighbourKeys* neighbourKeys, TviewerTextPool& texts)
        : data(data), config(config), operation(operation), record(record),
          PaketsReadSeparat(PaketsReadSeparat), how(how), alternatives(alternatives),
          neighbourKeys(neighbourKeys), texts(texts) {}

    TviewerData& data;
    const TConfig& config;
    TviewerDataAG& operation;
    const TviewerRecordFields& record;
    bool PaketsReadSeparat;
    TviewerNamedColumnRead how;
    TviewerAlternativesIndex* alternatives;  // nullptr: the list's own search
    TviewerReadNeighbourKeys* neighbourKeys; // nullptr: into the operation's link keys
    TviewerTextPool& texts;                  // the reader's texts that repeat
    int column = 0;
    const QString* name = nullptr;
    int userProperties = 0; // user-defined properties read from the record so far
    bool retime = false;    // the operation is to be laid again from its start
    std::optional<TDateTime> corridorEnd;

    const QString& Text() const { return record.Text(column); }
    // The field as it stands, for a test that keeps no text.
    QStringView View() const { return record.View(column); }
    bool IsSet() const { return !View().isEmpty(); }
    // The key names a record: neither empty nor the ERP's empty reference "(0,0,0)".
    bool IsKey() const { return !TviewerRecordFields::IsEmptyKey(View()); }
    bool Flag() const { return record.Flag(column); }
    double Decimal() const { return record.Decimal(column); }
    double DecimalSeconds() const { return record.Seconds(column); }
    double WholeSeconds() const { return record.Integer(column) / SecsPerDay; }
    TDateTime Timestamp() const { return record.Timestamp(column); }
    TviewerDataRessource* Resource() const { return data.Ressourcen->GetItemByOrigID(View()); }
};

void UpdateEinzelzeit(TviewerDataAG& operation) {
    if (operation.offeneMenge != 0)
        operation.Einzelzeit = operation.t_e / operation.offeneMenge;
}

namespace {

using Cell = TviewerOperationCell;
using AG = TviewerDataAG;

// --- Plain fields -------------------------------------------------------------------------

// A field of the operation itself, or of one of its records made when set (seldom fields,
// timing values, link keys), which only a value that changes the field makes.
template <class Field, class Given> void Store(AG& operation, Field field, Given&& value) {
    operation.*field = std::forward<Given>(value);
}
template <class Value, class Given>
void Store(AG& operation, Value TviewerDataAGSeldom::*field, Given&& value) {
    operation.SetSeldom(field, std::forward<Given>(value));
}
template <class Value, class Given>
void Store(AG& operation, Value TviewerDataAGTimingExtras::*field, Given&& value) {
    operation.SetTimingExtra(field, std::forward<Given>(value));
}
template <class Given>
void Store(AG& operation, QString TviewerDataAGLinkKeys::*field, Given&& value) {
    operation.SetLinkKey(field, std::forward<Given>(value));
}

template <auto field> void TextInto(Cell& c) {
    Store(c.operation, field, c.Text());
}

// A text that many operations share, such as a standard text: held once by the reader.
template <auto field> void SharedTextInto(Cell& c) {
    Store(c.operation, field, c.texts.Intern(c.View()));
}

// The key of a neighbour, noted for the import's links where it keeps them.
template <QString TviewerDataAGLinkKeys::*key> void NeighbourKeyInto(Cell& c) {
    if (c.neighbourKeys)
        c.neighbourKeys->Note(c.operation, key, c.View());
    else
        Store(c.operation, key, c.Text());
}

// The operation holds its flags as bits, which no member pointer reaches: `set` writes one.
template <auto set> void FlagInto(Cell& c) {
    set(c.operation, c.Flag());
}

// A key field that the ERP's empty reference leaves alone; an empty text is taken.
template <auto field> void ReferenceInto(Cell& c) {
    if (c.View() != u"(0,0,0)")
        Store(c.operation, field, c.Text());
}

template <auto field> void DecimalWhenSet(Cell& c) {
    if (c.IsSet())
        Store(c.operation, field, c.Decimal());
}

template <auto field> void WholeSecondsWhenSet(Cell& c) {
    if (c.IsSet())
        Store(c.operation, field, c.WholeSeconds());
}

template <auto field> void TimestampWhenSet(Cell& c) {
    if (c.IsSet())
        Store(c.operation, field, c.Timestamp());
}

// Red, green and blue separated by blanks; a text of fewer parts leaves the colour.
template <auto field> void ColourWhenGiven(Cell& c) {
    if (const TColor colour = c.record.Colour(c.column); colour != clNone)
        Store(c.operation, field, colour);
}

// --- Times --------------------------------------------------------------------------------

void ReadLatestSuccessorStart(Cell& c) {
    if (c.IsSet() && c.View() != u"-1")
        c.operation.SetSeldom(&TviewerDataAGSeldom::NachfolgerSpaetestens, c.WholeSeconds());
}

// The setup time the ERP optimised, in whole seconds; the imported one stays as the original.
void ReadOptimisedSetupTime(Cell& c) {
    if (!c.IsSet())
        return;
    AG& op = c.operation;
    op.t_r_original = op.t_r;
    op.t_r = c.record.RoundedInteger(c.column) / SecsPerDay;
    c.retime = c.retime || op.t_r != op.t_r_original;
}

void ReadOverridingProcessingTime(Cell& c) {
    if (!c.IsSet())
        return;
    c.operation.t_e = c.DecimalSeconds();
    c.retime = true;
    UpdateEinzelzeit(c.operation);
}

// The yield: pieces made at once, which divide the processing time.
void ReadYield(Cell& c) {
    if (!c.IsSet())
        return;
    AG& op = c.operation;
    op.SetTimingExtra(&TviewerDataAGTimingExtras::Nutzen, c.Decimal());
    if (op.TimingExtras().Nutzen == 1 || op.TimingExtras().Nutzen == 0 || op.offeneMenge == 0)
        return;
    op.t_e /= op.TimingExtras().Nutzen;
    c.retime = true;
    UpdateEinzelzeit(op);
}

// The first-piece inspection lengthens a setup; without setup there is none.
void ReadFirstPieceInspection(Cell& c) {
    AG& op = c.operation;
    if (!c.IsSet() || op.t_r <= 0)
        return;
    op.t_r += c.WholeSeconds();
    op.t_r_original = op.t_r;
    c.retime = true;
}

// The end of the corridor the operation may fill: its processing time becomes the working
// time up to that end, never less than its own.
void ReadCorridorEnd(Cell& c) {
    if (!c.IsSet())
        return;
    AG& op = c.operation;
    op.StopSoll = c.Timestamp();
    c.corridorEnd = op.StopSoll;
    if (op.StopSoll <= 0)
        return;
    op.hasCorridor = true;
    op.SetSeldom(&TviewerDataAGSeldom::t_e_inKorridor, op.t_e);
    TviewerDataRessource* resource = op.MainResource();
    const double corridor = resource ? resource->CalcAnalysisTotalTime(op.StartIst, op.StopSoll)
                                     : op.StopSoll - op.StartIst;
    op.t_e = std::max(corridor, op.Seldom().t_e_inKorridor);
}

// Days of buffer in place of a purchase; a text that is not a whole number gives none.
void ReadPurchaseBufferDays(Cell& c) {
    if (!c.IsSet())
        return;
    bool isWholeNumber = false;
    const int days = c.View().trimmed().toInt(&isWholeNumber, 10);
    c.operation.SetSeldom(&TviewerDataAGSeldom::PurchaseBufferTime, isWholeNumber ? days : -1);
}

void ReadPurchaseBufferFlag(Cell& c) {
    if (c.View() == u"1")
        c.operation.SetSeldom(&TviewerDataAGSeldom::PurchaseBufferTime,
                              c.config.Std30PurchaseBufferTime / 24.0);
}

// --- Shop floor ---------------------------------------------------------------------------

// The confirmed start marks the order as started and, as the settings ask, becomes the start.
void ReadConfirmedStart(Cell& c) {
    if (!c.IsSet())
        return;
    AG& op = c.operation;
    op.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, c.Timestamp());
    if (op.TimingExtras().Angestempelt <= 0)
        return;
    if (TviewerDataAuftrag* order = op.Auftrag())
        order->istAngestempelt = true;
    if (!c.config.Std30ReplaceStartTimeWithConfirmTime)
        return;
    op.StartIst = op.TimingExtras().Angestempelt;
    c.retime = true;
}

// A time stamp of the interruption, or "1" for an interruption now.
void ReadInterruption(Cell& c) {
    if (c.View().size() > 7)
        c.operation.SetSeldom(&TviewerDataAGSeldom::AngestempeltUnterbrochen, c.Timestamp());
    else if (c.View() == u"1")
        c.operation.SetSeldom(&TviewerDataAGSeldom::AngestempeltUnterbrochen, Now());
}

template <int position> void ReadConfirmedResource(Cell& c) {
    if (!c.IsKey())
        return;
    if (TviewerDataRessource* resource = c.Resource())
        c.operation.SetResourceAt(resource, position, c.config);
}

// --- Resources ----------------------------------------------------------------------------

void ReadPlanningGroup(Cell& c) {
    if (!c.IsKey())
        return;
    if (TviewerDataRessource* resource = c.Resource())
        c.operation.upperResource = resource;
}

void ReadFurtherPlanningGroup(Cell& c) {
    if (!c.IsKey())
        return;
    if (TviewerDataRessource* resource = c.Resource())
        c.operation.AddFurtherUpperResources({resource});
}

// A second resource joins an operation of at most one resource, unless it is its planning
// group or one of its resources already.
void ReadSecondResource(Cell& c) {
    AG& op = c.operation;
    if (!c.IsKey() || op.RessourceMaschine().size() >= 2)
        return;
    TviewerDataRessource* resource = c.Resource();
    if (!resource || resource == op.upperResource || op.RessourceMaschine().contains(resource))
        return;
    op.AddResource(*resource);
    c.retime = c.retime || op.RessourceMaschine().size() == 1;
}

// The operation refers to the shared list instead of combinations of its own.
void ReadSharedAlternatives(Cell& c) {
    if (!c.IsKey())
        return;
    TviewerDataAltResListStandAlone* shared =
        c.alternatives ? c.alternatives->Find(c.View())
                       : c.data.AlternativeRessourcen->GetItemByOrigID(c.View());
    if (!shared)
        return;
    c.operation.SetAlternativeRes(&shared->AltResList);
    c.operation.allowChangeResource = TviewerChangeResource::vcrAltResList;
}

// The rule of resource changes, stored by ordinal; a number that is no rule is refused.
void ReadChangeResourceRule(Cell& c) {
    if (!c.IsSet())
        return;
    const int ordinal = c.record.Integer(c.column);
    if (ordinal < 0 || ordinal > static_cast<int>(TviewerChangeResource::vcrFormCombination)) {
        LogImportWarning(TranslateLater("Der Arbeitsgang %s hat in der Spalte %s den ungültigen "
                                        "Wert %s; er wird ignoriert."),
                         {c.operation.originalID, *c.name, c.Text()});
        return;
    }
    c.operation.allowChangeResource = static_cast<TviewerChangeResource>(ordinal);
    c.operation.allowChangeSetByData = true;
}

// --- Planning -----------------------------------------------------------------------------

void ReadPlanningRelevance(Cell& c) {
    c.operation.doDelete = c.View() == u"0";
}

void ReadIgnoreOrderSync(Cell& c) {
    if (c.View() != u"1")
        return;
    c.operation.ignoreOrderSync = true;
    if (TviewerDataAuftrag* order = c.operation.Auftrag())
        order->hasWPignoreOrderSync = true;
}

void ReadOverridingEarliestStart(Cell& c) {
    if (!c.IsSet())
        return;
    c.operation.SetTimingExtra(&TviewerDataAGTimingExtras::fruehesterStart, c.Timestamp());
    c.operation.fruehesterStartIstManuell = true;
}

// A transfer quantity lets the successor start while the operation runs.
void ReadTransferQuantity(Cell& c) {
    if (!c.IsSet())
        return;
    AG& op = c.operation;
    op.SetSeldom(&TviewerDataAGSeldom::Uebergabemenge, c.Decimal());
    if (op.Seldom().Uebergabemenge > 0 ||
        (op.Seldom().Uebergabemenge == 0 && c.config.simAllowSendAheadQty0))
        op.SetDynamicOverlap(true, c.config);
}

void ReadMilestone(Cell& c) {
    TviewerDataAuftrag* order = c.operation.Auftrag();
    if (c.View() != u"1" || !order)
        return;
    if (!order->milestoneAGs)
        order->milestoneAGs = std::make_unique<QList<TviewerDataAG*>>();
    if (!order->milestoneAGs->contains(&c.operation))
        order->milestoneAGs->append(&c.operation);
}

// --- Links and groupings ------------------------------------------------------------------

TviewerDataPaket* AddPackage(TviewerDataPaketList& packages, const QString& key) {
    auto package = std::make_unique<TviewerDataPaket>(&packages);
    package->originalID = package->name = package->kurzname = key;
    return packages.AddIfNotExists(package);
}

// The package of the key, as the data gives it and for setup optimisation; without a package
// query of their own, packages are made from the keys the operations name.
void ReadPackage(Cell& c) {
    if (!c.IsSet())
        return;
    TviewerDataPaketList& packages = *c.data.Pakete;
    TviewerDataPaket* package = packages.GetItemByOrigID(c.View());
    if (!package && !c.PaketsReadSeparat)
        package = AddPackage(packages, c.Text());
    if (!package)
        return;
    c.operation.SetPaket(package);
    c.operation.SetDataPaket(package);
}

void ReadCouplingNumber(Cell& c) {
    if (c.IsSet() && c.View() != u"0")
        c.operation.SetSeldom(&TviewerDataAGSeldom::Kupplungsnr, c.Text());
}

void ReadGroupID(Cell& c) {
    if (c.View() != u"0")
        c.operation.SetLinkKey(&TviewerDataAGLinkKeys::groupID, c.Text());
}

void ReadUserProperty(Cell& c) {
    const int index = c.userProperties++;
    c.operation.AddAdditionalProperty(*c.name, c.Text(), c.how.firstRead,
                                      c.how.updateMode ? index : -1);
}

const QHash<QString, TviewerOperationColumnAction>& OperationActionOfName() {
    static const QHash<QString, TviewerOperationColumnAction> actions{
        // Times
        {QStringLiteral("wartezeit"), WholeSecondsWhenSet<&TviewerDataAGTimingExtras::Wartezeit>},
        {QStringLiteral("Liegezeit"), WholeSecondsWhenSet<&AG::TransportLiegezeit>},
        {QStringLiteral("Gesamtzeit"), WholeSecondsWhenSet<&AG::t_e_total>},
        {QStringLiteral("pufferzeit"), WholeSecondsWhenSet<&TviewerDataAGSeldom::Pufferzeit>},
        {QStringLiteral("Abruestzeit"), WholeSecondsWhenSet<&TviewerDataAGSeldom::Abruestzeit>},
        {QStringLiteral("NachfolgerSpaetestens"), ReadLatestSuccessorStart},
        {QStringLiteral("t_r_optimiert"), ReadOptimisedSetupTime},
        {QStringLiteral("BearbeitungszeitUeberschreibend"), ReadOverridingProcessingTime},
        {QStringLiteral("Nutzen"), ReadYield},
        {QStringLiteral("ZeitErststueckkontrolle"), ReadFirstPieceInspection},
        {QStringLiteral("KorridorEnde"), ReadCorridorEnd},
        {QStringLiteral("PufferzeitStattBestellung"), ReadPurchaseBufferDays},
        {QStringLiteral("PufferStattBestellung"), ReadPurchaseBufferFlag},
        // Shop floor
        {QStringLiteral("angestempelt"), ReadConfirmedStart},
        {QStringLiteral("angestempeltRessource"), ReadConfirmedResource<0>},
        {QStringLiteral("angestempeltZweiteRessource"), ReadConfirmedResource<1>},
        {QStringLiteral("angestempeltPersonalName"),
         TextInto<&TviewerDataAGSeldom::AngestempeltPersname>},
        {QStringLiteral("angestempeltPersonalNr"),
         TextInto<&TviewerDataAGSeldom::angestempeltPersnr>},
        {QStringLiteral("abgestempelt"), ReadInterruption},
        {QStringLiteral("ProzentFertigstellung"),
         DecimalWhenSet<&TviewerDataAGSeldom::percentDone>},
        {QStringLiteral("ErstesMalHeute"),
         TimestampWhenSet<&TviewerDataAGSeldom::FirstTimePlannedToday>},
        {QStringLiteral("ErstesMalErster"),
         TimestampWhenSet<&TviewerDataAGSeldom::FirstTimeTodayNoPred>},
        // Resources
        {QStringLiteral("PlanMgr"), ReadPlanningGroup},
        {QStringLiteral("PlanMgr2"), ReadFurtherPlanningGroup},
        {QStringLiteral("ZweiteRessource"), ReadSecondResource},
        {QStringLiteral("AlternativeRessourcen"), ReadSharedAlternatives},
        {QStringLiteral("keinMaschinenwechsel"), ReadChangeResourceRule},
        {QStringLiteral("fmweiter"), FlagInto<[](AG& op, bool on) { op.dontReleaseTool = on; }>},
        // Planning
        {QStringLiteral("OASIS_Rang"),
         DecimalWhenSet<&TviewerDataAGTimingExtras::RessourceOrderPrio>},
        {QStringLiteral("ResReihenfolge"),
         DecimalWhenSet<&TviewerDataAGTimingExtras::RessourceOrderPrio>},
        {QStringLiteral("volumenbedarf"), DecimalWhenSet<&TviewerDataAGTimingExtras::VolumeNeed>},
        {QStringLiteral("VolumenbedarfVerrechnen"),
         FlagInto<[](AG& op, bool on) { op.divideTeByVolume = on; }>},
        {QStringLiteral("ignoreShifts"), FlagInto<[](AG& op, bool on) { op.ignoreShifts = on; }>},
        {QStringLiteral("MannloseSchicht"),
         FlagInto<[](AG& op, bool on) { op.ignoreShiftsIfStartedActive = on; }>},
        {QStringLiteral("fixiert"), FlagInto<[](AG& op, bool on) { op.Fixiert = on; }>},
        {QStringLiteral("Planungsrelevant"), ReadPlanningRelevance},
        {QStringLiteral("einplanen"), FlagInto<[](AG& op, bool on) { op.allowWriteBack = on; }>},
        {QStringLiteral("AG_einzeln"),
         FlagInto<[](AG& op, bool on) { op.wantRemoveConnections = on; }>},
        {QStringLiteral("AG_loeschen"), FlagInto<[](AG& op, bool on) { op.doDelete = on; }>},
        {QStringLiteral("inKlaerung"), FlagInto<[](AG& op, bool on) { op.istInKlaerung = on; }>},
        {QStringLiteral("AGprio"), DecimalWhenSet<&TviewerDataAGSeldom::Priozuschlag>},
        {QStringLiteral("keinAuftragssync"), ReadIgnoreOrderSync},
        {QStringLiteral("FruehesterStartUeberschreibend"), ReadOverridingEarliestStart},
        {QStringLiteral("Uebergabemenge"), ReadTransferQuantity},
        {QStringLiteral("AbruestzeitSchicht"),
         FlagInto<[](AG& op, bool on) { op.SchichtplanTDzeit = on; }>},
        {QStringLiteral("istMeilenstein"), ReadMilestone},
        {QStringLiteral("Zyklusanzahl"),
         DecimalWhenSet<&TviewerDataAGSeldom::KupplungZyklusanzahl>},
        // Texts, links and groupings
        {QStringLiteral("ptext"), SharedTextInto<&AG::Positionstext>},
        {QStringLiteral("Bemerkung"), SharedTextInto<&AG::Positionstext>},
        {QStringLiteral("Kommentar"), SharedTextInto<&AG::Kommentar>},
        {QStringLiteral("Ruesteigenschaften"),
         TextInto<&TviewerDataAGSeldom::LinkedSetupValueOrigID>},
        {QStringLiteral("paketID"), ReadPackage},
        {QStringLiteral("vorgaengerID"), NeighbourKeyInto<&TviewerDataAGLinkKeys::prevPos>},
        {QStringLiteral("nachfolgerID"), NeighbourKeyInto<&TviewerDataAGLinkKeys::nextPos>},
        {QStringLiteral("NachfolgerUeberschreibend"),
         ReferenceInto<&TviewerDataAGSeldom::succAGoverwrite>},
        {QStringLiteral("hauptAG"), ReferenceInto<&TviewerDataAGSeldom::mainAGID>},
        {QStringLiteral("ParallelStart"), ReferenceInto<&TviewerDataAGSeldom::parallelStartID>},
        {QStringLiteral("Kopplungsnr"), ReadCouplingNumber},
        {QStringLiteral("groupID"), ReadGroupID},
        {QStringLiteral("Farbe"), ColourWhenGiven<&TviewerDataAGSeldom::SetColor>},
        {QStringLiteral("Farbe2"), ColourWhenGiven<&TviewerDataAGSeldom::CorridorColor>},
    };
    return actions;
}

// A group key of the data holds for one resource: a bare key gets the main resource's key.
void QualifyGroupID(TviewerDataAG& operation) {
    const TviewerDataRessource* resource = operation.MainResource();
    if (operation.LinkKeys().groupID.isEmpty() || !resource ||
        operation.LinkKeys().groupID.contains(u'_'))
        return;
    operation.SetLinkKey(&TviewerDataAGLinkKeys::groupID,
                         resource->originalID + u'_' + operation.LinkKeys().groupID);
}

} // namespace

TviewerOperationColumnReader::TviewerOperationColumnReader(TviewerData& data, const TConfig& config,
                                                           const QStringList& headlines,
                                                           TviewerOperationColumnOptions options)
    : data_(data), config_(config),
      columns_(headlines, options.startWithCol, OperationActionOfName(),
               [&options, &config](const QString& name) -> TviewerOperationColumnAction {
                   const bool userProperty =
                       !options.aNeverReadAdditional && IsUserPropertyColumn(name, config);
                   return userProperty ? ReadUserProperty : nullptr;
               }),
      PaketsReadSeparat_(options.PaketsReadSeparat), neighbourKeys_(options.neighbourKeys),
      alternatives_(options.indexAlternatives
                        ? std::make_unique<TAlternativesIndex>(*data.AlternativeRessourcen)
                        : nullptr) {}

TviewerOperationColumnReader::~TviewerOperationColumnReader() = default;

void TviewerOperationColumnReader::ReadInfosFromCArray(TviewerDataAG& operation,
                                                       const TviewerRecordFields& record,
                                                       TviewerNamedColumnRead how) const {
    TviewerOperationCell cell(data_, config_, operation, record, PaketsReadSeparat_, how,
                              alternatives_.get(), neighbourKeys_, texts_);
    const TDateTime startBefore = operation.StartIst;
    ReadNamedColumns(columns_, cell);
    // A confirmed start that was interrupted no longer holds: the start read before stays.
    if (operation.TimingExtras().Angestempelt > 0 &&
        operation.Seldom().AngestempeltUnterbrochen > 0) {
        operation.StartIst = startBefore;
        cell.retime = true;
    }
    if (cell.retime)
        operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(config_));
    // The layout sets the end it reaches; the corridor end given stays the target end.
    if (cell.corridorEnd)
        operation.StopSoll = *cell.corridorEnd;
    QualifyGroupID(operation);
}

void ReadFreeListColumns(TviewerData& data, const TConfig& config, TviewerDataAG& operation,
                         const QString& freeList, TviewerOperationColumnOptions options,
                         const TFormatSettings& convertSettings) {
    const TKeyValueList entries = SplitKeyValueList(freeList, config.exportFreeAG->columnSeparator);
    options.startWithCol = 0;
    const TviewerOperationColumnReader freeListColumns(data, config, entries.names, options);
    freeListColumns.ReadInfosFromCArray(operation,
                                        TviewerRecordFields(entries.values, convertSettings), {});
}

// The property columns of an operation: the texts that views, lists, prints, filters and
// exports show for it, the few columns that can be written back, bar labels and the free
// export text.

#include "data/base/dataColumnFormat.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/propertyFormat.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnOf.h"
#include "foundation/text/formatSettings.h"

#include <algorithm>

namespace {

using TAGColumn = TviewerExportColOf<TviewerExportPropertyAG, TviewerPropType::ptAG>;
using TResourceColumn =
    TviewerExportColOf<TviewerExportPropertyResource, TviewerPropType::ptResource>;

// The generic number format of the operation texts. The number of decimals comes from the property
// format, so each column that passes through here follows the same setting.
QString Trimmed(double value, const TviewerPropertyFormat& propertyFormat) {
    return FloatToTextTrimmed(value, propertyFormat.decimalPlacesGeneric);
}

// A time per unit of volume stands for VolumeNeed units.
double ForVolume(const TviewerDataAG& operation, double time) {
    // The zero check keeps a missing volume from wiping out the time. With divideTeByVolume set, a
    // time of 0.01 and a VolumeNeed of 5 give 0.05, while a VolumeNeed of 0 leaves 0.01 as it is.
    return operation.divideTeByVolume && operation.TimingExtras().VolumeNeed != 0
               ? time * operation.TimingExtras().VolumeNeed
               : time;
}

// While continuous cycling is active, VolumeNeed holds setup plus processing time rather than
// a volume, so neither time is multiplied by it then.
double ShownProcessingTime(const TviewerDataAG& operation) {
    // VolumeNeed is a sum here, so the processing time is what remains after taking off the setup
    // time kept in dauertaktungOrigTr: 0.5 in VolumeNeed and 0.1 of setup show 0.4. This test has
    // to come before ForVolume, which would use the same field as a factor.
    if (operation.dauertaktungAktiv)
        return operation.TimingExtras().VolumeNeed - operation.Seldom().dauertaktungOrigTr;
    // An operation with a corridor shows the processing time stored for the corridor in place of
    // t_e. The volume factor is applied to whichever of the two was picked.
    return ForVolume(operation,
                     operation.hasCorridor ? operation.Seldom().t_e_inKorridor : operation.t_e);
}

// Adds the setup time once and only scales the processing time. With t_r 0.1, t_e 0.02,
// divideTeByVolume set and a VolumeNeed of 10, the result is 0.1 + 0.2 = 0.3.
double ShownTotalTime(const TviewerDataAG& operation) {
    // VolumeNeed already includes the setup time in this state, so it is returned whole. Adding
    // t_r would count the setup twice.
    if (operation.dauertaktungAktiv)
        return operation.TimingExtras().VolumeNeed;
    return operation.t_r + ForVolume(operation, operation.t_e);
}

// The position of the operation in its order's operation list, "-" without order.
QString IndexInOrder(const TviewerDataAG& operation) {
    const TviewerDataAuftrag* order = operation.Auftrag();
    // The index is shown as the list returns it, without adding 1. The search compares addresses,
    // so it finds this very object and not an operation with equal contents.
    return order ? QString::number(order->AGs().indexOf(&operation)) : QStringLiteral("-");
}

QString SequenceDifference(const TviewerDataAG& operation) {
    // Zero or less in either field counts as not set. A difference against an unset rank would
    // look like a real deviation, so the text stays empty.
    if (operation.ReihenfolgeHauptres <= 0 || operation.TimingExtras().RessourceOrderPrio <= 0)
        return QString();
    return FloatToTextTrimmed(
        operation.ReihenfolgeHauptres - operation.TimingExtras().RessourceOrderPrio, 2);
}

// The same prioKennzahl is formatted in two ways: trimmed with the generic decimals, or with the
// fixed number of decimals that the owning data prescribes for manual priorities.
QString PriorityText(const TviewerDataAG& operation, const TviewerPropertyFormat& propertyFormat) {
    if (!propertyFormat.manualPrioAsDecimalPlaces)
        return Trimmed(operation.prioKennzahl, propertyFormat);
    const TviewerData* data = operation.OwnerData();
    // An operation without owner data falls back to no decimals. The default FormatSettings are
    // used here, not the number format of propertyFormat.
    return FixedText(operation.prioKennzahl, data ? data->decimalPlacesManualPrio : 0,
                     FormatSettings());
}

// "property: value" per setup value, joined by " - ".
QString SetupValuesText(const TviewerDataSetupValueList& setupValues) {
    QStringList entries;
    entries.reserve(setupValues.Count());
    // A missing property or value leaves its side of the colon empty but keeps the entry, so the
    // number of entries always equals the number of setup values. Two complete values read like
    // "Colour: red - Width: 40".
    for (const TviewerDataSetupValue* setupValue : setupValues)
        entries.append(
            (setupValue->SetupProperty ? setupValue->SetupProperty->originalID : QString()) +
            QStringLiteral(": ") +
            (setupValue->SetupValue ? setupValue->SetupValue->originalID : QString()));
    return entries.join(QStringLiteral(" - "));
}

// The group's lead time: the setup and processing times of its members.
double GroupLeadTime(const TviewerDataGroup& group) {
    // This is a sum of durations, not a span on the calendar: gaps or overlaps between the members
    // have no influence. Members with 0.1 + 0.4 and 0.2 + 0.3 give 1.0, and a group without
    // members gives 0.
    double leadTime = 0;
    for (const TviewerDataAG* member : group.members())
        leadTime += member->t_r + member->t_e;
    return leadTime;
}

const TviewerDataRessource* SecondResource(const TviewerDataAG& operation) {
    // Index 1 is the second entry of the list. value() returns a null pointer when the list is
    // shorter, where operator[] would be out of range, so callers must check the result.
    return operation.RessourceMaschine().value(1);
}

// The entity whose column of that catalogue describes the operation; nullptr when none.
const TviewerDataAdditionalProperty* ColumnTarget(const TviewerDataAG& operation,
                                                  TviewerPropType kind) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a catalogue is added. The order and the main resource may themselves be null,
    // which callers see just like a kind without a target.
    switch (kind) {
    case TviewerPropType::ptAG:
        return &operation;
    case TviewerPropType::ptOrder:
        return operation.Auftrag();
    case TviewerPropType::ptResource:
        return operation.MainResource();
    case TviewerPropType::ptFilterGeneric:
        break;
    }
    return nullptr;
}

// The column's text, written by the entity that the column's catalogue (kind) describes.
QString TargetText(const TviewerDataAG& operation, const TviewerExportColGeneric& column,
                   TviewerPropType kind, const TviewerPropertyFormat& propertyFormat) {
    // For ptAG the target is the operation itself, which leads to TviewerDataAG::ExportProperty
    // below. For the other catalogues the order or resource looks the column up in its own way,
    // and a missing target becomes an empty text.
    const TviewerDataAdditionalProperty* target = ColumnTarget(operation, kind);
    return target ? target->ExportProperty(column, propertyFormat) : QString();
}

// --- The column table -----------------------------------------------------------------------

// One column of the operation catalogue: what it shows (see ColumnAnswerText; an instant is
// read by the file export on its own), and how a text written back from an editor changes the
// operation. The identity columns that open the catalogue show the operation's identity; the
// user-defined column its indexed value.
struct TOperationColumn {
    using TText = QString (*)(const TviewerDataAG&, const TColumnFormat&,
                              const TviewerPropertyFormat&);
    using TField = QString (*)(const TviewerDataAG&);
    using TInstant = TDateTime (*)(const TviewerDataAG&);
    using TFlag = bool (*)(const TviewerDataAG&);
    using TWrite = void (*)(TviewerDataAG&, const QString&);

    // The key by which OperationColumnRow finds the row. It also decides whether the identity or
    // user-defined path in ExportProperty takes over before any of the function pointers is used.
    TviewerExportPropertyAG id;
    // For columns that need the column format or the property format, or that combine several
    // fields. Such a function returns the finished text, including the choice of an empty text for
    // unset values.
    TText text = nullptr;
    // For a stored text that is shown as it is, so no format is passed.
    TField field = nullptr;
    // For a point in time. The function returns the raw value, which lets ColumnInstant hand it
    // out without going through a text.
    TInstant instant = nullptr;
    // For a yes/no column. The row supplies only the bool; how it is worded is left to the shared
    // column code.
    TFlag flag = nullptr;
    // Null makes the column read-only, since SetProperty then does nothing. It is independent of
    // how the column is shown: identity columns can have a writer too, and the static_assert below
    // holds for rows with both text and write because a writer is not counted as a kind.
    TWrite write = nullptr;

    // It is constexpr so that the static_assert after the table can check each row at compile
    // time.
    constexpr int Kinds() const { return ColumnAnswerKinds(*this); }
};

using TOperation = const TviewerDataAG&;
using TFormat = const TColumnFormat&;
using TProperties = const TviewerPropertyFormat&;

// The working time on the main resource from the start of waiting to the start, as the layout
// counts it; nothing while waiting has no start.
QString NetWaiting(TOperation operation, TDateTime waitFrom, TFormat format,
                   TProperties propertyFormat) {
    // A time of zero or less means that waiting has no start. Without this check the net time
    // would be counted from the zero date up to StartIst.
    if (waitFrom <= 0)
        return QString();
    // Both net waiting columns end at the actual start and differ only in waitFrom, the actual or
    // the planned start of waiting. The layout is passed on because the working time is counted by
    // its rules.
    return format.Duration(operation.NetWorkingTime(
        operation.MainResource(), waitFrom, operation.StartIst, true, propertyFormat.layout));
}

// Unlike Trimmed, this keeps a fixed number of decimals and follows the number format of the
// property format, so amounts line up in a column.
QString Amount(double amount, TProperties propertyFormat) {
    return FixedText(amount, propertyFormat.decimalPlacesGeneric, propertyFormat.numberFormat);
}

using enum TviewerExportPropertyAG;

// To add a column, give its row exactly one of text, field, instant or flag, and a write only if
// an editor may change it. The lambdas must not capture anything, because only then do they
// convert to the plain function pointers of the row. In the manualEdit writer any text other than
// exactly "0" sets the flag, and that includes an empty text.
constexpr TOperationColumn operationColumns[] = {
    {.id = vepAGoriginalID,
     .write = [](TviewerDataAG& operation,
                 const QString& text) { operation.ChangeOriginalID(text); }},
    {.id = vepAGID,
     .write = [](TviewerDataAG& operation,
                 const QString& text) { operation.ID = columnText::ToInteger(text); }},
    {.id = vepAGname,
     .write = [](TviewerDataAG& operation, const QString& text) { operation.name = text; }},
    {.id = vepAGshortName},
    {.id = vepAGstartTime, .instant = [](TOperation operation) { return operation.StartIst; }},
    {.id = vepAGstopTime, .instant = [](TOperation operation) { return operation.resultEndTime; }},
    {.id = vepAGmanualEdit,
     .flag = [](TOperation operation) { return bool(operation.manualEdit); },
     .write = [](TviewerDataAG& operation,
                 const QString& text) { operation.manualEdit = text != u"0"; }},
    {.id = vepAGstartWaiting, .instant = [](TOperation operation) { return operation.startWait; }},
    {.id = vepAGstartWaitingPlanned,
     .instant = [](TOperation operation) { return operation.startWaitPlanned; }},
    {.id = vepAGstopWaiting, .instant = [](TOperation operation) { return operation.StartIst; }},
    {.id = vepAGstopTL, .instant = [](TOperation operation) { return operation.resultEndTimeTL; }},
    {.id = vepAGnettoWaiting,
     .text =
         [](TOperation operation, TFormat format, TProperties propertyFormat) {
             return NetWaiting(operation, operation.startWait, format, propertyFormat);
         }},
    {.id = vepAGnettoWaitingPlanned,
     .text =
         [](TOperation operation, TFormat format, TProperties propertyFormat) {
             return NetWaiting(operation, operation.startWaitPlanned, format, propertyFormat);
         }},
    {.id = vepAGbruttoWaiting,
     .text = [](TOperation operation, TFormat format,
                TProperties) { return format.Duration(operation.StartIst - operation.startWait); }},
    {.id = vepAGte,
     .text = [](TOperation operation, TFormat format,
                TProperties) { return format.Duration(ShownProcessingTime(operation)); },
     .write = [](TviewerDataAG& operation,
                 const QString& text) { operation.t_e = NumberFromText(text); }},
    {.id = vepAGtr,
     .text = [](TOperation operation, TFormat format,
                TProperties) { return format.Duration(operation.t_r); },
     .write = [](TviewerDataAG& operation,
                 const QString& text) { operation.t_r = NumberFromText(text); }},
    {.id = vepAGsingleTime,
     .text = [](TOperation operation, TFormat format,
                TProperties) { return format.Duration(operation.Einzelzeit); }},
    {.id = vepAGtotalTime,
     .text = [](TOperation operation, TFormat format,
                TProperties) { return format.Duration(ShownTotalTime(operation)); }},
    {.id = vepAGprocessWaiting,
     .text = [](TOperation operation, TFormat format,
                TProperties) { return format.Duration(operation.TimingExtras().Wartezeit); },
     .write =
         [](TviewerDataAG& operation, const QString& text) {
             // The entered number is taken as seconds and stored as a fraction of a day, the unit
             // of TDateTime: 3600 becomes 3600 / 86400, about 0.0417. The setter is used because
             // TimingExtras() is only read from in this code.
             operation.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit,
                                      NumberFromText(text) / SecsPerDay);
         }},
    {.id = vepAGliegezeit,
     .text = [](TOperation operation, TFormat format,
                TProperties) { return format.Duration(operation.TransportLiegezeit); }},
    {.id = vepAGbufferTime,
     .text = [](TOperation operation, TFormat format,
                TProperties) { return format.Duration(operation.Seldom().Pufferzeit); }},
    {.id = vepAGstarted,
     .text = [](TOperation operation, TFormat format,
                TProperties) { return format.TimeIfSet(operation.TimingExtras().Angestempelt); }},
    {.id = vepAGamount,
     .text = [](TOperation operation, TFormat,
                TProperties propertyFormat) { return Amount(operation.menge, propertyFormat); }},
    {.id = vepAGremainAmount,
     .text =
         [](TOperation operation, TFormat, TProperties propertyFormat) {
             return Amount(operation.offeneMenge, propertyFormat);
         }},
    {.id = vepAGpredecessors,
     .text = [](TOperation operation, TFormat, TProperties) { return IndexInOrder(operation); }},
    {.id = vepAGResOrderPrio,
     .text =
         [](TOperation operation, TFormat, TProperties propertyFormat) {
             const double priority = operation.TimingExtras().RessourceOrderPrio;
             // The same limit as in SequenceDifference: a priority of zero or less is unset and
             // shows nothing rather than "0".
             return priority > 0 ? Trimmed(priority, propertyFormat) : QString();
         }},
    {.id = vepAGseqIs,
     .text =
         [](TOperation operation, TFormat, TProperties) {
             // Ranks start at 1, so an operation without a place in the sequence shows an empty
             // text.
             return operation.ReihenfolgeHauptres >= 1
                        ? QString::number(operation.ReihenfolgeHauptres)
                        : QString();
         }},
    {.id = vepAGSeqDiff,
     .text = [](TOperation operation, TFormat,
                TProperties) { return SequenceDifference(operation); }},
    {.id = vepAGsetupGroup,
     .text = [](TOperation operation, TFormat,
                TProperties) { return operation.Paket() ? operation.Paket()->name : QString(); }},
    {.id = vepAGinAllocList,
     .flag = [](TOperation operation) { return bool(operation.istHaltepunkt); }},
    {.id = vepAGteTotal,
     .text =
         [](TOperation operation, TFormat format, TProperties) {
             return format.Duration(ForVolume(operation, operation.t_e_total));
         }},
    {.id = vepAGResPreSim,
     .text =
         [](TOperation operation, TFormat, TProperties) {
             // value(0) gives a null pointer for an empty list, so first() is reached only when
             // there is a first entry and it is not null.
             return operation.RessourcePreSim.value(0) ? operation.RessourcePreSim.first()->name
                                                       : QString();
         }},
    {.id = vepAGPostiontext, .field = [](TOperation operation) { return operation.Positionstext; }},
    {.id = vepAGfix, .flag = [](TOperation operation) { return bool(operation.Fixiert); }},
    {.id = vepAGpositionsnr, .field = [](TOperation operation) { return operation.Positionsnr; }},
    {.id = vepAGupperResID,
     .text =
         [](TOperation operation, TFormat, TProperties) {
             return LinkedIdentityText(operation.upperResource,
                                       TviewerIdentityColumn::vicOriginalID);
         }},
    {.id = vepAGremainDays,
     .text = [](TOperation operation, TFormat,
                TProperties) { return FixedText(operation.Resttage, 2, FormatSettings()); }},
    {.id = vepAGprio,
     .text = [](TOperation operation, TFormat,
                TProperties propertyFormat) { return PriorityText(operation, propertyFormat); }},
    {.id = vepAGprioTime, .instant = [](TOperation operation) { return operation.prioKennzahl; }},
    {.id = vepAGmanualPrio,
     .text =
         [](TOperation operation, TFormat, TProperties propertyFormat) {
             return Trimmed(operation.Seldom().Priozuschlag, propertyFormat);
         }},
    {.id = vepAGallowChangeRes,
     .text =
         [](TOperation operation, TFormat, TProperties) {
             // Shows the number behind the setting, not a word for it. Changing the numeric values
             // of that type would therefore change what this column shows and exports.
             return QString::number(static_cast<int>(operation.allowChangeResource));
         }},
    {.id = vepAGasNr, .field = [](TOperation operation) { return operation.Arbeitsscheinnr; }},
    {.id = vepAGhasOverlap,
     .flag = [](TOperation operation) { return operation.TimingExtras().Ueberlappung >= 0; }},
    {.id = vepAGsetupValues,
     .text = [](TOperation operation, TFormat,
                TProperties) { return SetupValuesText(operation.SetupValueList()); }},
    {.id = vepAGignoreShifts,
     .flag = [](TOperation operation) { return bool(operation.ignoreShifts); }},
    {.id = vepAGvolumeNeed,
     .text =
         [](TOperation operation, TFormat, TProperties propertyFormat) {
             return Trimmed(operation.TimingExtras().VolumeNeed, propertyFormat);
         }},
    {.id = vepAGuserComment, .field = [](TOperation operation) { return operation.Kommentar; }},
    {.id = vepAGsecResName,
     .text =
         [](TOperation operation, TFormat, TProperties) {
             return LinkedIdentityText(SecondResource(operation), TviewerIdentityColumn::vicName);
         }},
    {.id = vepAGsecResNo,
     .text =
         [](TOperation operation, TFormat, TProperties) {
             const TviewerDataRessource* secondResource = SecondResource(operation);
             // SecondResource returns null for an operation with fewer than two resources, hence
             // the check before Nummer is read.
             return secondResource ? secondResource->Nummer : QString();
         }},
    {.id = vepAGsecResIDonlyMachine,
     .text =
         [](TOperation operation, TFormat, TProperties) {
             const TviewerDataRessource* secondResource = SecondResource(operation);
             // A second resource that is a tool is left out on purpose of this column, while the
             // name and number columns above show it as well.
             return secondResource && secondResource->ResType != TviewerResourceType::vrtTool
                        ? secondResource->originalID
                        : QString();
         }},
    {.id = vepAGFirstTimePlannedToday,
     .text =
         [](TOperation operation, TFormat format, TProperties) {
             return format.TimeIfSet(operation.Seldom().FirstTimePlannedToday);
         }},
    {.id = vepAGFirstTimeTodayNoPred,
     .text = [](TOperation operation, TFormat format,
                TProperties) { return format.TimeIfSet(operation.Seldom().FirstTimeTodayNoPred); }},
    {.id = vepAGgroupID,
     .text =
         [](TOperation operation, TFormat, TProperties) {
             // The group is optional. An empty text keeps "no group" apart from a group whose ID
             // is 0.
             return operation.Group() ? QString::number(operation.Group()->ID) : QString();
         }},
    {.id = vepAGgroupUniqueID,
     .text =
         [](TOperation operation, TFormat, TProperties) {
             return operation.Group() ? operation.Group()->originalID : QString();
         }},
    {.id = vepAGgroupLeadTime,
     .text =
         [](TOperation operation, TFormat format, TProperties) {
             // An operation outside a group shows nothing here, whereas a group whose times add up
             // to zero still goes through the duration format.
             return operation.Group() ? format.Duration(GroupLeadTime(*operation.Group()))
                                      : QString();
         }},
    {.id = vepAGRequirementsOnStock,
     .flag =
         [](TOperation operation) { return CoveredFromStock(operation.BedarfAusLagerGedeckt); }},
    {.id = vepAGPercentDone,
     .text =
         [](TOperation operation, TFormat, TProperties propertyFormat) {
             // The percent sign is part of the text, so this column does not read back as a plain
             // number. A stored 40 shows as "40 %", which means percentDone is held as 0 to 100
             // and not as a fraction.
             return Trimmed(operation.Seldom().percentDone, propertyFormat) + QStringLiteral(" %");
         }},
    {.id = vepAGSetupCosts,
     .text = [](TOperation operation, TFormat format,
                TProperties) { return format.Duration(operation.Seldom().SetupCostsFromSim); }},
    {.id = vepAGTheoreticalLatestStart,
     .text =
         [](TOperation operation, TFormat format, TProperties) {
             return format.TimeIfSet(operation.TimingExtras().spaetesterTheoretischerStart);
         }},
    {.id = vepAGunattendedShift,
     .flag = [](TOperation operation) { return bool(operation.ignoreShiftsIfStartedActive); }},
    {.id = vepAGuserDefined},
};

// Each column besides the identity and the user-defined ones is shown one way.
static_assert(ColumnTableComplete(operationColumns, [](const TOperationColumn& row) {
    // IdentityColumnOf gives an optional, which counts as true when the column is an identity one.
    // These columns and the user-defined one are answered in ExportProperty itself.
    const bool shownElsewhere = IdentityColumnOf(row.id) || row.id == vepAGuserDefined;
    // The first half demands no answer for columns shown elsewhere and at least one for the
    // others; the second half forbids two. A row with both a text and a flag, or an ordinary row
    // with neither, stops the build.
    return shownElsewhere == (row.Kinds() == 0) && row.Kinds() <= 1;
}));

const TOperationColumn* OperationColumnRow(TviewerExportPropertyAG property) {
    // The result points into the constant table, so it stays valid for the whole run. Callers
    // still test it for null.
    return ColumnTableRow(operationColumns, property);
}

} // namespace

QString TviewerDataAG::ExportProperty(const TviewerExportColGeneric& exportSetting,
                                      const TviewerPropertyFormat& propertyFormat) const {
    // A column of another catalogue gives no operation column, and then the answer is an empty
    // text, the same as for a property without a row.
    const auto* column = ColumnOf<TAGColumn>(exportSetting);
    const TOperationColumn* row = column ? OperationColumnRow(column->columnProperty) : nullptr;
    if (!row)
        return QString();
    // Identity and user-defined columns must be handled before ColumnAnswerText, because their
    // rows hold no function that could answer.
    if (const auto identity = IdentityColumnOf(column->columnProperty))
        return IdentityText(*identity);
    // The whole export setting is passed on here, not just the property, since the property alone
    // does not say which of the user-defined values is meant.
    if (column->columnProperty == vepAGuserDefined)
        return ExportAdditionalProperty(exportSetting, propertyFormat);
    return ColumnAnswerText(*row, *this, TColumnFormat(*column, propertyFormat), propertyFormat);
}

std::optional<TDateTime> TviewerDataAG::ColumnInstant(TviewerExportPropertyAG property) const {
    const TOperationColumn* row = OperationColumnRow(property);
    // Empty for an unknown column and for one that is not a point in time. An unset time is not
    // filtered out: a startWait of 0 comes back as a value of 0, so the caller has to judge it.
    return row && row->instant ? std::optional<TDateTime>(row->instant(*this)) : std::nullopt;
}

std::optional<TColumnValue> TviewerDataAG::ColumnValue(TviewerExportPropertyAG property) const {
    const TOperationColumn* row = OperationColumnRow(property);
    // Neither a column format nor a property format is handed over, so the value does not depend
    // on how the column is displayed.
    return row ? ColumnAnswerValue(*row, *this) : std::nullopt;
}

void TviewerDataAG::SetProperty(const QString& setValue, const TviewerExportColAG& setProperty) {
    const TOperationColumn* row = OperationColumnRow(setProperty.columnProperty);
    // Columns without a writer are skipped silently. The caller gets no result, so it cannot tell
    // from this call whether anything was changed.
    if (row && row->write)
        row->write(*this, setValue);
}

QString TviewerDataAG::GetEmbedInfoText(const TviewerExportColGeneric& AembedInfo,
                                        const TviewerPropertyFormat& propertyFormat) const {
    // Here the main resource answers resource columns even when it is a tool. ExportColumnValue
    // treats that case differently, so the two are not interchangeable.
    return TargetText(*this, AembedInfo, AembedInfo.PropType(), propertyFormat);
}

QString TviewerDataAG::GenerateFreeText(const TviewerFileTextfieldExport& columns,
                                        const TviewerPropertyFormat& propertyFormat) const {
    QStringList entries;
    entries.reserve(columns.Count());
    // Each column gives one "headline=value" entry, and an empty value keeps its entry. With ";"
    // as separator, two columns could read "No=12;Qty=5"; no separator follows the last entry, and
    // no columns give an empty text.
    for (int index = 0; index < columns.Count(); ++index) {
        const TviewerExportColFile& column = columns.Items(index);
        entries.append(column.headLine + u'=' + ExportColumnValue(*this, column, propertyFormat));
    }
    return entries.join(columns.columnSeparator);
}

QString ExportColumnValue(const TviewerDataAG& operation, const TviewerExportColGeneric& column,
                          const TviewerPropertyFormat& propertyFormat) {
    // The export asks for every value of every operation: the kind is read once and the
    // text written without a further call.
    const TviewerPropType kind = column.PropType();
    // Only resource columns need the special treatment below; operation and order columns take the
    // same path as GetEmbedInfoText.
    if (kind != TviewerPropType::ptResource)
        return TargetText(operation, column, kind, propertyFormat);
    const TviewerDataRessource* resource = operation.MainResource();
    // A tool as main resource is not exported as the machine. It is handled as if the operation
    // had no main resource at all.
    if (resource && resource->ResType != TviewerResourceType::vrtTool)
        return resource->ExportProperty(column, propertyFormat);
    const auto* resourceColumn = ColumnOf<TResourceColumn>(column);
    // Without a machine only the original ID can still be answered, from the machine ID stored
    // with the operation. For such an operation that column shows originalMaschineID, and other
    // resource columns, such as a name, stay empty.
    return resourceColumn &&
                   resourceColumn->columnProperty == TviewerExportPropertyResource::vepResOriginalID
               ? operation.Seldom().originalMaschineID
               : QString();
}

/*
 * Fills a resource from one record, in two passes: twelve columns at fixed positions, then columns
 * found by their heading through a table of small reader functions. The named pass comes second,
 * so where both write the same field the named column wins. Both passes report whether the record
 * gave a display line, which is needed at the end to place tools. Implausible capacity values are
 * warned about but never cause the record to be refused.
 */
#include "exchange/import/records/resourceRecords.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/settings/configSections.h"
#include "foundation/text/peerText.h"
#include "foundation/text/translate.h"

namespace {

using Res = TviewerDataRessource;
using ResourceCell = TviewerResourceCell;

// Follows directly on the last fixed column, 11. Adding a fixed column in ReadFixedColumns means
// moving this too.
constexpr int firstNamedResourceColumn = 12;

// An empty cell keeps the type that is there, including the unlimited capacity that
// ReadFixedColumns may have set from column 10; a filled cell overrides it.
void ReadResourceCapacityType(ResourceCell& c) {
    if (c.IsSet())
        c.entity.capaType = c.record.Ordinal(c.column, TRessourceCapacityType::rctVolumeBased);
}

// The hard limit needs both the record's flag and the setting. It is only switched on here: a
// cleared flag leaves volumeMultiCapaHardLimit as it was.
void ReadResourceVolumeAsMultiCapacity(ResourceCell& c) {
    c.entity.volumeAsMultiCapa = c.Flag();
    if (c.entity.volumeAsMultiCapa && c.settings.Std30VolumeMultiCapaIsHardLimit)
        c.entity.volumeMultiCapaHardLimit = true;
}

// Overrides the display line of column 11 when filled, and notes in the cell that the record gave
// one, so that SettleDisplayLine can tell a given line from a default.
void ReadResourceDisplayLine(ResourceCell& c) {
    if (!c.IsSet())
        return;
    c.entity.DisplayLine = c.Integer();
    c.displayLineGiven = true;
}

void ReadResourceColour(ResourceCell& c) {
    c.entity.backgroundColor = c.record.Colour(c.column);
}

// Both an empty cell and the text "0" mean no standard volume, so no volume object is created for
// them. The comparison is on the text, before any conversion.
void ReadResourceStandardVolume(ResourceCell& c) {
    if (c.IsSet() && c.Text() != u"0")
        c.entity.CreateStandardVolume(c.Decimal());
}

// No flags at all, not one empty flag: an empty list leaves every user full rights.
void ReadResourceAccessFlags(ResourceCell& c) {
    // "a;;b" gives the two flags a and b, and an empty cell gives an empty list. Without
    // SkipEmptyParts, split would return one empty entry for an empty cell.
    c.entity.accessFlags = c.Text().split(u';', Qt::SkipEmptyParts);
}

// The cell holds seconds and the field days: 86400 becomes 1. An empty cell leaves the setup time
// alone.
void ReadResourceSetupTime(ResourceCell& c) {
    if (c.IsSet())
        c.entity.Ruestzeit = c.Integer() / SecsPerDay;
}

// Unlike the capacity type, this is assigned without asking whether the cell is set, so an empty
// cell also writes the mode.
void ReadResourceSetupOptimisationMode(ResourceCell& c) {
    c.entity.setupOptMode =
        c.record.Ordinal(c.column, TviewerSetupOptMode::vsoOptimalGroupWithMatrix);
}

// Column name -> reader.
const TviewerCellReaderTable<ResourceCell>& ResourceReaders() {
    // Built at the first call and shared by all readers afterwards. The headings
    // "Paketbildungfrist" and "Paketbildungsfrist" are two spellings for the same field, so files
    // with either are read. A new named column needs an entry here, with a function of its own if
    // it does more than fill one field.
    static const TviewerCellReaderTable<ResourceCell> readers{
        {QStringLiteral("Verplanungsart"), ReadResourceCapacityType},
        {QStringLiteral("Multicapa"), ReadResourceVolumeAsMultiCapacity},
        {QStringLiteral("AnzeigezeileUberschreibend"), ReadResourceDisplayLine},
        {QStringLiteral("Paketbildungfrist"), NamedColumn::DecimalWhenSet<&Res::Paketbildungfrist>},
        {QStringLiteral("Paketbildungsfrist"),
         NamedColumn::DecimalWhenSet<&Res::Paketbildungfrist>},
        {QStringLiteral("frozenDays"), NamedColumn::DecimalWhenSet<&Res::frozenDays>},
        {QStringLiteral("Geskapa"), NamedColumn::SecondsWhenSet<&Res::abasGeskapa>},
        {QStringLiteral("Geschaeftsbereich"), NamedColumn::TextInto<&Res::BusinessUnit>},
        {QStringLiteral("Pmgr"), NamedColumn::TextInto<&Res::upperResID>},
        {QStringLiteral("Farbe"), ReadResourceColour},
        {QStringLiteral("standardvolumen"), ReadResourceStandardVolume},
        {QStringLiteral("MgrNutzerRecht"), ReadResourceAccessFlags},
        {QStringLiteral("Ruestzeit"), ReadResourceSetupTime},
        {QStringLiteral("Mindestpaketlaenge"),
         NamedColumn::SecondsWhenSet<&Res::Mindestpaketlaenge>},
        {QStringLiteral("Maximalpaketlaenge"),
         NamedColumn::SecondsWhenSet<&Res::Maximalpaketlaenge>},
        {QStringLiteral("Restarbeitszeit"), NamedColumn::SecondsWhenSet<&Res::Restarbeitszeit>},
        {QStringLiteral("Kommentar"), NamedColumn::TextInto<&Res::Kommentar>},
        {QStringLiteral("Schichtplan"), NamedColumn::TextInto<&Res::originalPeriodeID>},
        {QStringLiteral("AGabgeschlossenAktiv"), NamedColumn::FlagInto<&Res::AGcompleteActiveTime>},
        {QStringLiteral("AGabgeschlossenToleranz"),
         NamedColumn::SecondsWhenSet<&Res::AGcompleteActiveTimeTolerance>},
        {QStringLiteral("ZuschlagVorherigeAG"), NamedColumn::DecimalWhenSet<&Res::prioVorherigeAG>},
        {QStringLiteral("AGhalten"), NamedColumn::FlagInto<&Res::keepAGafterSim>},
        {QStringLiteral("Wechselwarnung"), NamedColumn::TextInto<&Res::changeResWarning>},
        {QStringLiteral("Ruestoptimierungsmodus"), ReadResourceSetupOptimisationMode},
        {QStringLiteral("RuestmatrixNurOptimierung"),
         NamedColumn::FlagInto<&Res::UseSetupMatrixForOptOnly>},
    };
    return readers;
}

// The message with its placeholder still unfilled serves as the kind, so warnings about different
// resources count as one kind and are capped together.
void WarnResource(const QString& message, const TviewerDataRessource& resource) {
    LogImportWarningText(FormatPlaceholders(message, {ShownPeerText(resource.originalID)}),
                         message);
}

// The record stays in both cases: the planner sees the warning and the resource.
void WarnAboutCapacity(const TviewerDataRessource& resource) {
    // The two checks are independent, so one resource can give both warnings. They look at the
    // finished entity, so a value that an empty cell left at its default is judged too.
    if (resource.Anzahl <= 0)
        WarnResource(Translate(QStringLiteral("Warnung: Die Ressource mit der Original-ID %s hat "
                                              "weniger als eine Kapazitätsstelle.")),
                     resource);
    // Tools are exempt from the performance warning, though not from the capacity one above.
    if (resource.Leistungsgrad <= 0 && resource.ResType != TviewerResourceType::vrtTool)
        // The message id is a format text, in which "%%" stands for one "%".
        WarnResource(Translate(QStringLiteral("Warnung: Die Ressource mit der Original-ID %s hat "
                                              "einen Leistungsgrad von 0%%."))
                         .replace(QStringLiteral("%%"), QStringLiteral("%")),
                     resource);
}

// A display line of -1 hides the resource. Tools without a display line of their own go to
// the tools' line, below the machines, so that they do not mix with them.
void SettleDisplayLine(TviewerDataRessource& resource, bool displayLineGiven,
                       const TviewerImportSettings& settings) {
    // Done before the tool check, so a tool with -1 arrives there as 0 and is moved to the tools'
    // line when the setting is on.
    if (resource.DisplayLine == -1)
        resource.DisplayLine = 0;
    if (resource.ResType == TviewerResourceType::vrtTool && settings.Std30SetDisplayFM &&
        (!displayLineGiven || resource.DisplayLine <= 0))
        resource.DisplayLine = settings.Std30SetDisplayFMline;
}

} // namespace

// The columns are set up from the headlines once, not per record, so a reader belongs to the one
// query whose headlines it was given.
TviewerResourceRecordReader::TviewerResourceRecordReader(TviewerData& data,
                                                         const TviewerImportSettings& settings,
                                                         const QStringList& headlines,
                                                         bool isVersionAP, bool declaresProperties)
    : data_(data), settings_(settings),
      columns_(headlines, firstNamedResourceColumn, ResourceReaders(),
               NamedColumn::UserPropertyOrNone<ResourceCell>(settings)),
      isVersionAP_(isVersionAP), declaresProperties_(declaresProperties) {}

// The order matters: named columns may override fixed ones, and the warnings and the display line
// need the finished values.
void TviewerResourceRecordReader::Read(TviewerDataRessource& resource,
                                       const TviewerRecordFields& record) const {
    bool displayLineGiven = ReadFixedColumns(resource, record);
    // When the record does not fit the columns, the named ones are left out as a whole; the
    // resource keeps its fixed values and is still checked and placed.
    if (columns_.Fits(record, TranslateLater("Ressource"))) {
        // Marks the record numbered 1, and only for a reader that was told to declare properties.
        const bool firstRead = declaresProperties_ && record.Number() == 1;
        // The call has to stand to the left of the "||". The other way round, a display line from
        // column 11 would short-circuit the expression and none of the named columns would be
        // read.
        displayLineGiven = ReadInfosFromCArray(resource, record, firstRead) || displayLineGiven;
    }
    WarnAboutCapacity(resource);
    SettleDisplayLine(resource, displayLineGiven, settings_);
}

// Used for the number of capacity units and of shifts, the two counts that are rounded in the AP
// version and read as plain integers otherwise.
int TviewerResourceRecordReader::ReadCount(const TviewerRecordFields& record, int column) const {
    return isVersionAP_ ? record.RoundedInteger(column) : record.Integer(column);
}

// Returns whether column 11 gave a display line. Numeric cells are converted only when set, so an
// empty one keeps the value the entity was created with.
bool TviewerResourceRecordReader::ReadFixedColumns(TviewerDataRessource& resource,
                                                   const TviewerRecordFields& record) const {
    resource.originalID = record.Text(0);
    // Any other text leaves the type as the entity was created with; SettleDisplayLine and the
    // performance warning depend on it.
    if (record.Text(1) == u"FM")
        resource.ResType = TviewerResourceType::vrtTool;
    resource.Nummer = record.Text(2);
    resource.kurzname = record.Text(3);
    resource.name = record.Text(4);
    const QString& department = record.Text(5);
    if (settings_.Std30DepartmentAsResGroup)
        resource.MGr = department;
    // With no departments loaded there is nothing to look up, and the resource's department is
    // left untouched.
    if (!data_.Abteilungen->IsEmpty())
        resource.Department = data_.Abteilungen->GetItemByOrigID(department);
    if (record.IsSet(6))
        resource.Anzahl = ReadCount(record, 6);
    if (record.IsSet(7))
        resource.Leistungsgrad = record.Decimal(7);
    if (record.IsSet(8))
        resource.SchichtAnzahl = ReadCount(record, 8);
    // Seconds in the record, days in the entity: 86400 becomes 1.
    if (record.IsSet(9))
        resource.SchichtLaenge = record.Integer(9) / SecsPerDay;
    // Only the exact text "0" makes the capacity unlimited; an empty cell does not. The named
    // column "Verplanungsart" can still replace the type afterwards.
    if (record.Text(10) == u"0")
        resource.capaType = TRessourceCapacityType::rctUnlimitedCapacity;
    if (!record.IsSet(11))
        return false;
    // A -1 is stored as it is here; SettleDisplayLine turns it into 0 once all columns are read.
    resource.DisplayLine = record.Integer(11);
    return true;
}

bool TviewerResourceRecordReader::ReadInfosFromCArray(TviewerDataRessource& resource,
                                                      const TviewerRecordFields& record,
                                                      bool firstRead) const {
    // The cell is made anew for each record and handed to the reader functions, which write into
    // the resource and leave displayLineGiven in it for the return value.
    ResourceCell cell{{resource, record, firstRead}, settings_};
    ReadNamedColumns(columns_, cell);
    return cell.displayLineGiven;
}

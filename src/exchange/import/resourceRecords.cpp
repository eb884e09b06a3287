/*
 * Fills a resource from one record in layers: first the columns with a fixed position, then those
 * named by the head line, and last the checks that need the final values. A later layer overrides
 * an earlier one, so a named column can replace the capacity type or display line that a fixed
 * column set. Whether a display line was given travels back through the return values of both
 * readers, since the number alone cannot tell a given line from the resource's initial one.
 */
#include "exchange/import/resourceRecords.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "foundation/config.h"
#include "foundation/log.h"
#include "foundation/translate.h"

namespace {

using enum TviewerResourceColumn;

// Columns before this one are read by position in ReadFixedColumns and need no name in the head
// line.
constexpr int FirstNamedColumn = 12;

// Maps the head line's names to the cases of ReadInfosFromCArray and is built once, at the first
// call. Two spellings lead to Paketbildungfrist, so either may stand in the head line. The actions
// userProperty and ignored have no entry, as they come from UserPropertyOrIgnoredColumn. A new
// column needs an entry here and a case in the switch.
const QHash<QString, TviewerResourceColumn>& ActionOfName() {
    static const QHash<QString, TviewerResourceColumn> actions{
        {QStringLiteral("Verplanungsart"), Verplanungsart},
        {QStringLiteral("Multicapa"), Multicapa},
        {QStringLiteral("AnzeigezeileUberschreibend"), AnzeigezeileUberschreibend},
        {QStringLiteral("Paketbildungfrist"), Paketbildungfrist},
        {QStringLiteral("Paketbildungsfrist"), Paketbildungfrist},
        {QStringLiteral("frozenDays"), frozenDays},
        {QStringLiteral("Geskapa"), Geskapa},
        {QStringLiteral("Geschaeftsbereich"), Geschaeftsbereich},
        {QStringLiteral("Pmgr"), Pmgr},
        {QStringLiteral("Farbe"), Farbe},
        {QStringLiteral("standardvolumen"), standardvolumen},
        {QStringLiteral("MgrNutzerRecht"), MgrNutzerRecht},
        {QStringLiteral("Ruestzeit"), Ruestzeit},
        {QStringLiteral("Mindestpaketlaenge"), Mindestpaketlaenge},
        {QStringLiteral("Maximalpaketlaenge"), Maximalpaketlaenge},
        {QStringLiteral("Restarbeitszeit"), Restarbeitszeit},
        {QStringLiteral("Kommentar"), Kommentar},
        {QStringLiteral("Schichtplan"), Schichtplan},
        {QStringLiteral("AGabgeschlossenAktiv"), AGabgeschlossenAktiv},
        {QStringLiteral("AGabgeschlossenToleranz"), AGabgeschlossenToleranz},
        {QStringLiteral("ZuschlagVorherigeAG"), ZuschlagVorherigeAG},
        {QStringLiteral("AGhalten"), AGhalten},
        {QStringLiteral("Wechselwarnung"), Wechselwarnung},
        {QStringLiteral("Ruestoptimierungsmodus"), Ruestoptimierungsmodus},
        {QStringLiteral("RuestmatrixNurOptimierung"), RuestmatrixNurOptimierung},
    };
    return actions;
}

// Expects a message that is already translated, with one placeholder for the original ID. The ID
// must have been read before, or the warning names no resource.
void WarnResource(const QString& message, const TviewerDataRessource& resource) {
    viewerLog().AddMessageWarn(FormatPlaceholders(message, {resource.originalID}),
                               TviewerLogComponent::vlcImport);
}

// The record stays in both cases: the planner sees the warning and the resource.
void WarnAboutCapacity(const TviewerDataRessource& resource) {
    // An empty count column leaves the resource's initial count, and that is the value tested
    // then.
    if (resource.Anzahl <= 0)
        WarnResource(Translate(QStringLiteral("Warnung: Die Ressource mit der Original-ID %s hat "
                                              "weniger als eine Kapazitätsstelle.")),
                     resource);
    // Tools are exempt: an efficiency of 0 gives no warning for them.
    if (resource.Leistungsgrad <= 0 && resource.ResType != TviewerResourceType::vrtTool)
        // The message id is a format text, in which "%%" stands for one "%".
        WarnResource(Translate(QStringLiteral("Warnung: Die Ressource mit der Original-ID %s hat "
                                              "einen Leistungsgrad von 0%%."))
                         .replace(QStringLiteral("%%"), QStringLiteral("%")),
                     resource);
}

// A display line of -1 hides the resource. Tools without a display line of their own go to
// the tools' line, below the machines, so that they do not mix with them.
void SettleDisplayLine(TviewerDataRessource& resource, bool displayLineGiven) {
    // This comes before the tool check, so a tool given -1 arrives there with 0 and is moved to
    // the tools' line.
    if (resource.DisplayLine == -1)
        resource.DisplayLine = 0;
    if (resource.ResType == TviewerResourceType::vrtTool && Config->Std30SetDisplayFM &&
        (!displayLineGiven || resource.DisplayLine <= 0))
        resource.DisplayLine = Config->Std30SetDisplayFMline;
}

} // namespace

TviewerResourceRecordReader::TviewerResourceRecordReader(TviewerData& data,
                                                         const QStringList& headlines,
                                                         bool isVersionAP, bool declaresProperties)
    : data_(data), columns_(headlines, FirstNamedColumn, ActionOfName(),
                            UserPropertyOrIgnoredColumn<TviewerResourceColumn>),
      isVersionAP_(isVersionAP), declaresProperties_(declaresProperties) {}

void TviewerResourceRecordReader::Read(TviewerDataRessource& resource,
                                       const TviewerRecordFields& record) const {
    bool displayLineGiven = ReadFixedColumns(resource, record);
    // A record that does not fit the head line loses only its named columns, since its cells could
    // not be matched to names. Its fixed columns stay in the resource, and the two closing steps
    // still run.
    if (columns_.Fits(record, TranslateLater("Ressource"))) {
        const bool firstRead = declaresProperties_ && record.Number() == 1;
        // The call has to stand left of the "or": on the right it would be skipped whenever column
        // 11 gave a display line, and the named columns would go unread.
        displayLineGiven = ReadInfosFromCArray(resource, record, firstRead) || displayLineGiven;
    }
    WarnAboutCapacity(resource);
    // Comes last because either group of columns may set the display line, and the tools' line
    // must replace the final value.
    SettleDisplayLine(resource, displayLineGiven);
}

int TviewerResourceRecordReader::ReadCount(const TviewerRecordFields& record, int column) const {
    return isVersionAP_ ? record.RoundedInteger(column) : record.Integer(column);
}

// Number columns are tested with IsSet first, so an empty cell keeps the resource's initial value
// instead of becoming 0. The texts are taken as they are, empty ones included.
bool TviewerResourceRecordReader::ReadFixedColumns(TviewerDataRessource& resource,
                                                   const TviewerRecordFields& record) const {
    resource.originalID = record.Text(0);
    // Any other text leaves the resource type as it was.
    if (record.Text(1) == u"FM")
        resource.ResType = TviewerResourceType::vrtTool;
    resource.Nummer = record.Text(2);
    resource.kurzname = record.Text(3);
    resource.name = record.Text(4);
    const QString& department = record.Text(5);
    if (Config->Std30DepartmentAsResGroup)
        resource.MGr = department;
    // With no departments loaded, the resource's department is left untouched rather than looked
    // up in an empty list.
    if (!data_.Abteilungen->IsEmpty())
        resource.Department = data_.Abteilungen->GetItemByOrigID(department);
    if (record.IsSet(6))
        resource.Anzahl = ReadCount(record, 6);
    if (record.IsSet(7))
        resource.Leistungsgrad = record.Decimal(7);
    if (record.IsSet(8))
        resource.SchichtAnzahl = ReadCount(record, 8);
    // The record gives whole seconds, the resource holds days: 28800 s become a third of a day.
    if (record.IsSet(9))
        resource.SchichtLaenge = record.Integer(9) / SecsPerDay;
    // Only the exact text "0" means unlimited. An empty cell or another number keeps the capacity
    // type, which a Verplanungsart column may still change.
    if (record.Text(10) == u"0")
        resource.capaType = TRessourceCapacityType::rctUnlimitedCapacity;
    if (!record.IsSet(11))
        return false;
    resource.DisplayLine = record.Integer(11);
    return true;
}

// Cases that test "set" keep the earlier value when the cell is empty. The plain text cases do
// not, so an empty cell clears what the resource held. Keep this difference in mind when adding a
// column.
bool TviewerResourceRecordReader::ReadInfosFromCArray(TviewerDataRessource& resource,
                                                      const TviewerRecordFields& record,
                                                      bool firstRead) const {
    bool displayLineGiven = false;
    // Read calls this only after Fits has accepted the record, because asking for a column that a
    // short record lacks raises an error.
    for (const auto& column : columns_.Columns()) {
        const int i = column.index;
        const QString& text = record.Text(i);
        const bool set = !text.isEmpty();
        switch (column.action) {
        case Verplanungsart:
            if (set)
                resource.capaType = record.Ordinal(i, TRessourceCapacityType::rctVolumeBased);
            break;
        case Multicapa:
            resource.volumeAsMultiCapa = record.Flag(i);
            // The hard limit is only switched on here; a flag that is off leaves it as it was.
            if (resource.volumeAsMultiCapa && Config->Std30VolumeMultiCapaIsHardLimit)
                resource.volumeMultiCapaHardLimit = true;
            break;
        case AnzeigezeileUberschreibend:
            if (set) {
                // Replaces the display line from column 11, as the named columns are read later.
                resource.DisplayLine = record.Integer(i);
                displayLineGiven = true;
            }
            break;
        case Paketbildungfrist:
            if (set)
                resource.Paketbildungfrist = record.Decimal(i);
            break;
        case frozenDays:
            if (set)
                resource.frozenDays = record.Decimal(i);
            break;
        case Geskapa:
            if (set)
                resource.abasGeskapa = record.Seconds(i);
            break;
        case Geschaeftsbereich:
            resource.BusinessUnit = text;
            break;
        case Pmgr:
            resource.upperResID = text;
            break;
        case Farbe:
            resource.backgroundColor = record.Colour(i);
            break;
        case standardvolumen:
            // An empty cell and the text "0" both mean that no standard volume is created.
            if (set && text != u"0")
                resource.CreateStandardVolume(record.Decimal(i));
            break;
        case MgrNutzerRecht:
            // No flags at all, not one empty flag: an empty list leaves every user full rights.
            resource.accessFlags = text.split(u';', Qt::SkipEmptyParts);
            break;
        case Ruestzeit:
            if (set)
                resource.Ruestzeit = record.Integer(i) / SecsPerDay;
            break;
        case Mindestpaketlaenge:
            if (set)
                resource.Mindestpaketlaenge = record.Seconds(i);
            break;
        case Maximalpaketlaenge:
            if (set)
                resource.Maximalpaketlaenge = record.Seconds(i);
            break;
        case Restarbeitszeit:
            if (set)
                resource.Restarbeitszeit = record.Seconds(i);
            break;
        case Kommentar:
            resource.Kommentar = text;
            break;
        case Schichtplan:
            resource.originalPeriodeID = text;
            break;
        case AGabgeschlossenAktiv:
            resource.AGcompleteActiveTime = record.Flag(i);
            break;
        case AGabgeschlossenToleranz:
            if (set)
                resource.AGcompleteActiveTimeTolerance = record.Seconds(i);
            break;
        case ZuschlagVorherigeAG:
            if (set)
                resource.prioVorherigeAG = record.Decimal(i);
            break;
        case AGhalten:
            resource.keepAGafterSim = record.Flag(i);
            break;
        case Wechselwarnung:
            resource.changeResWarning = text;
            break;
        case Ruestoptimierungsmodus:
            resource.setupOptMode =
                record.Ordinal(i, TviewerSetupOptMode::vsoOptimalGroupWithMatrix);
            break;
        case RuestmatrixNurOptimierung:
            resource.UseSetupMatrixForOptOnly = record.Flag(i);
            break;
        case userProperty:
            // The call is made for an empty cell too, so the first record can declare a property
            // for which it has no value itself.
            resource.AddAdditionalProperty(column.name, text, firstRead, -1);
            break;
        case ignored:
            break;
        }
    }
    return displayLineGiven;
}

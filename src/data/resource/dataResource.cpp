/*
 * Keeps a resource's links to its operations and to its upper and lower resources, works out group
 * values and capacity volumes, and serves its property columns and ERP calls. A hierarchy link is
 * held on both sides, upperRes_ and lowerResList_, and the two change together. Keys of upper
 * resources wait in upperResID until ConnectResourcesByPmgr resolves them; LinkUpperResources then
 * cuts cycles before it makes the links. Property texts are read and written through the table
 * resourceColumns, while NAV tables, forms and key prefixes come from navKinds. UnlinkFromPlan
 * undoes the links to the plan, which the destructor does not do.
 */
#include "data/resource/dataResource.h"

#include "data/base/dataColumnFormat.h"
#include "data/base/dataNavKey.h"
#include "data/data.h"
#include "data/entitySettings.h"
#include "data/erpCallSettings.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "foundation/clock.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/properties/columnOf.h"
#include "foundation/properties/propertyText.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>

// DisplayLine starts as the ID the resource has at this moment; a later change of the ID does not
// carry over. The two lists of ZuAbSchlaege learn their resource in the body.
TviewerDataRessource::TviewerDataRessource(TviewerDataGenericList* OwnerList)
    : TviewerDataAdditionalProperty(OwnerList),
      ZulaessigeUeberlappung(EntitySettingsOf(OwnerData()).allowedOverlap),
      Perioden(OwnerData(), TviewerDataPeriodeList::TBuiltInPlans::ofTheDataSet),
      ZuAbSchlaege(OwnerData()), dauertaktungZuAbschlaege(OwnerData()), DisplayLine(ID),
      QueuedAGs(OwnerData()), setupMatrices(OwnerData()) {
    ZuAbSchlaege.ownerResource = this;
    dauertaktungZuAbschlaege.ownerResource = this;
}

// Tells views and the simulation that the resource goes and clears the list's pseudoResource if it
// is this one. The operations and the hierarchy are left as they are, so UnlinkFromPlan has to
// come first where these live on.
TviewerDataRessource::~TviewerDataRessource() {
    views.NotifyGone();
    if (ResourceDestroyedHook)
        for (TviewerSimResource* resourceInSim : RessourceInSim)
            ResourceDestroyedHook(resourceInSim);
    auto* list = dynamic_cast<TviewerDataRessourceList*>(Owner);
    if (list && list->pseudoResource == this)
        list->pseudoResource = nullptr;
}

void TviewerDataRessource::UnlinkFromPlan() {
    // The lists are emptied first, so that each operation's leaving finds them clean: O(n).
    const QList<TviewerDataAG*> planned = std::exchange(AGs_, {});
    const QList<TviewerDataAG*> allocated = std::exchange(AllocatedAGs_, {});
    FixedAGs.clear();
    for (const QList<TviewerDataAG*>* operations : {&planned, &allocated}) {
        for (TviewerDataAG* operation : *operations) {
            operation->LeaveResource(*this);
            operation->RessourcePreSim.removeAll(this);
            operation->RemoveFurtherUpperResource(this);
            // The read access is asked first, so that EditSeldom is called just for operations
            // that name this resource as a tool.
            if (operation->Seldom().alternativeTools.contains(this))
                operation->EditSeldom().alternativeTools.removeAll(this);
            if (operation->upperResource == this)
                operation->upperResource = nullptr;
            if (operation->importedResource == this)
                operation->importedResource = nullptr;
        }
    }
    if (upperRes_)
        upperRes_->lowerResList_.removeAll(this);
    upperRes_ = nullptr;
    // The lower resources become tops of their own; they are not handed on to the former upper
    // resource.
    for (TviewerDataRessource* lower : lowerResList_)
        if (lower->upperRes_ == this)
            lower->upperRes_ = nullptr;
    lowerResList_.clear();
}

// --- Hierarchy ----------------------------------------------------------------------------

namespace {

// Serves links to oneself as well as longer cycles, where it names the resource met again or the
// one whose link is cut.
void WarnSelfReference(const TviewerDataRessource& resource) {
    viewerLog().AddMessageWarnOf(TranslateLater("Beim Erstellen von Ressourcenhierarchien verweist "
                                                "die Ressource %s auf sich selbst. Ignoriert."),
                                 {resource.originalID}, TviewerLogComponent::vlcImport);
}

// One walk down a resource hierarchy that collects its leaves. A resource on the current way
// down met again closes a cycle: it is skipped, and the first such meeting is logged. A
// resource already finished (reached on another way) is skipped silently, so that every
// resource is visited once.
class TLeafCollector {
public:
    explicit TLeafCollector(QList<TviewerDataRessource*>& leaves) : leaves_(leaves) {}

    // The mark onPath stands while the lower resources are walked and is replaced by done
    // afterwards. With A over B and B over A, the second meeting with A finds onPath and ends the
    // walk; with D under both B and C, the second meeting finds done. The group itself is never
    // added to the leaves.
    void Descend(const TviewerDataRessource& group) {
        marks_.insert(&group, TMark::onPath);
        for (TviewerDataRessource* lower : group.lowerResList())
            Visit(*lower);
        marks_.insert(&group, TMark::done);
    }

private:
    enum class TMark { onPath, done };

    void Visit(TviewerDataRessource& lower) {
        const auto mark = marks_.constFind(&lower);
        if (mark != marks_.cend()) {
            if (*mark == TMark::onPath && !warned_) {
                warned_ = true;
                WarnSelfReference(lower);
            }
            return;
        }
        if (!lower.lowerResList().isEmpty()) {
            Descend(lower);
            return;
        }
        marks_.insert(&lower, TMark::done);
        leaves_.append(&lower);
    }

    QList<TviewerDataRessource*>& leaves_;
    QHash<const TviewerDataRessource*, TMark> marks_;
    bool warned_ = false;
};

} // namespace

// Moves the resource under aUpper, or makes it a top with nullptr. Cycles are not looked for here;
// LinkUpperResources cuts them before it calls this.
void TviewerDataRessource::SetUpperRes(TviewerDataRessource* aUpper) {
    // Both sides are kept together, so an unchanged upper resource already lists this one.
    if (upperRes_ == aUpper)
        return;
    if (upperRes_)
        upperRes_->lowerResList_.removeAll(this);
    upperRes_ = aUpper;
    if (aUpper)
        aUpper->lowerResList_.append(this);
}

// Sums up the direct members. In a deeper hierarchy the lower groups need their values first, as
// nothing below the members is read. Resources with isPlanMGR, which ConnectResourcesByPmgr sets
// on the upper resources it links, keep their own values.
void TviewerDataRessource::SetGroupValuesFromLowerRes() {
    if (isPlanMGR)
        return;
    QList<const TviewerDataRessource*> members;
    for (const TviewerDataRessource* member : lowerResList_)
        if (member != this) // a group listing itself would count its own values
            members.append(member);
    // Without members the resource keeps its values; the first member and the mean below need at
    // least one.
    if (members.isEmpty())
        return;
    int units = 0;
    double efficiencySum = 0;
    int shifts = members.first()->SchichtAnzahl;
    int smallestDisplayLine = 0;
    const TRessourceCapacityType firstKind = members.first()->capaType;
    bool commonKind = true;
    for (const TviewerDataRessource* member : members) {
        units += member->Anzahl;
        efficiencySum += member->Leistungsgrad;
        shifts = std::max(shifts, member->SchichtAnzahl);
        if (member->DisplayLine > 0 &&
            (smallestDisplayLine == 0 || member->DisplayLine < smallestDisplayLine))
            smallestDisplayLine = member->DisplayLine;
        commonKind = commonKind && member->capaType == firstKind;
    }
    Anzahl = units;
    // A plain mean, not weighted by units: members with 1 unit at 80 and 3 units at 100 give 90
    // and not 95.
    Leistungsgrad = efficiencySum / members.size();
    SchichtAnzahl = shifts;
    // A line the group already has stays; ResetDisplay sets it to 0 and so lets the members decide
    // again.
    if (DisplayLine == 0)
        DisplayLine = smallestDisplayLine;
    capaType = commonKind ? firstKind : TRessourceCapacityType::rctLimitedCapacity;
}

// Appends to what basicList already holds, without comparing with it. A resource without lower
// resources adds nothing, not even itself.
void TviewerDataRessource::AddBasicResToList(QList<TviewerDataRessource*>& basicList) const {
    TLeafCollector(basicList).Descend(*this);
}

// A single alternative that is the resource itself offers no other choice and does not count.
bool TviewerDataRessource::HasLowerOrAltRes() const {
    return !lowerResList_.isEmpty() || AltResList.Count() > 1 ||
           (AltResList.Count() == 1 && AltResList[0]->Resource != this);
}

// --- Capacity -----------------------------------------------------------------------------

namespace {

// The standard volume holds from day 0 to this many days from now.
constexpr double StandardVolumeDays = 60000;
// Gaps between volume records shorter than this many days are closed.
constexpr double ClosedVolumeGapDays = 4;

} // namespace

void TviewerDataRessource::CreateStandardVolume(double aVolume) {
    lastVolume = nullptr; // the cache may point at a record freed here
    Volumen.Clear();
    auto record = std::make_unique<TviewerDataVolume>(&Volumen);
    record->volume = aVolume;
    record->leistungsgrad = 100;
    record->start = 0;
    record->stop = Now() + StandardVolumeDays;
    Volumen.Add(std::move(record));
}

// Compares neighbours, so the records must be in order of their start. The earlier record is
// stretched to the start of the next: a gap of 3.5 days is closed, one of exactly 4 stays.
void TviewerDataRessource::CloseVolumeGaps() {
    for (int index = 0; index + 1 < Volumen.Count(); ++index) {
        TviewerDataTimeValue* record = Volumen[index];
        const TDateTime nextStart = Volumen[index + 1]->start;
        // Ends that touch or overlap the next record, to the millisecond, are left alone; without
        // this test an overlap, whose difference is negative, would be cut short.
        if (CompareDateTimeMillisecond(record->stop, nextStart) < 0 &&
            nextStart - record->stop < ClosedVolumeGapDays)
            record->stop = nextStart;
    }
}

void TviewerDataRessource::AddRecentActiveGroup(TviewerDataPaket* aPaket, TDateTime aEndTime) {
    auto record = std::make_unique<TviewerDataRecentActiveGroups>();
    record->Paket = aPaket;
    record->EndTime = aEndTime;
    RecentActiveGroupList.Add(std::move(record));
}

// --- Display ------------------------------------------------------------------------------

bool TviewerDataRessource::WantDisplayIfTool(TviewerShowTools aShowToolMode,
                                             const TviewerDataAG* aShowOnlyForAG) const {
    if (ResType != TviewerResourceType::vrtTool)
        return true;
    const bool shown = [&] {
        switch (aShowToolMode) {
            using enum TviewerShowTools;
        case vstNever:
            return false;
        case vstAlways:
            return true;
        case vstUsedOnly:
            return maxParallels > 0;
        case vstOverloadOnly:
            // More uses at once than units: with 2 units, 3 parallel uses show the tool and 2 do
            // not.
            return Anzahl < maxParallels;
        case vstMoreThanOneMachine:
            return CountDiffrentMainResOnTools(true) > 1;
        case vstUsedOrAlternative:
            return maxParallels >= 1 || isUsedOrAlternative;
        }
        return false;
    }();
    // The operation can only narrow the choice: a tool the mode hides stays hidden, even when the
    // operation uses it.
    if (!shown || !aShowOnlyForAG)
        return shown;
    auto* self = const_cast<TviewerDataRessource*>(this); // the lists hold non-const pointers
    return aShowOnlyForAG->RessourceMaschine().contains(self) ||
           aShowOnlyForAG->Seldom().alternativeTools.contains(self) ||
           (aShowOnlyForAG->alternativeRes() &&
            aShowOnlyForAG->alternativeRes()->IsAltResource(self));
}

// Counts the distinct main resources beside which the tool is used: operations on M1, M1 and M2
// give 2. With aStopMoreThanOne it stops at 2, which then means two or more.
int TviewerDataRessource::CountDiffrentMainResOnTools(bool aStopMoreThanOne) const {
    if (ResType != TviewerResourceType::vrtTool)
        return 1;
    QSet<const TviewerDataRessource*> mainResources;
    for (const TviewerDataAG* operation : AGs_) {
        // An operation with a single resource has no main resource beside the tool.
        if (operation->RessourceMaschine().size() <= 1)
            continue;
        const TviewerDataRessource* mainResource = operation->RessourceMaschine().first();
        if (mainResource == this)
            continue;
        mainResources.insert(mainResource);
        if (aStopMoreThanOne && mainResources.size() >= 2)
            return 2;
    }
    return static_cast<int>(mainResources.size());
}

// --- Property columns ---------------------------------------------------------------------

namespace {

using TResourceColumn =
    TviewerExportColOf<TviewerExportPropertyResource, TviewerPropType::ptResource>;

// "property: time" per setup property, joined by " - ", in the standard duration unit.
QString SetupTimesText(const TviewerOwnedList<TviewerDataSetupTime>& setupTimes,
                       const TviewerPropertyFormat& propertyFormat) {
    QStringList entries;
    entries.reserve(setupTimes.Count());
    for (const TviewerDataSetupTime* setupTime : setupTimes)
        entries.append(
            (setupTime->SetupProperty ? setupTime->SetupProperty->originalID : QString()) +
            QStringLiteral(": ") +
            PropertyDurationText(propertyFormat.standardDurationUnit, propertyFormat.numberFormat,
                                 setupTime->t_r, propertyFormat.decimalPlacesDuration));
    return entries.join(QStringLiteral(" - "));
}

// One column of the resource catalogue: the text it shows and how a text written back from an
// editor changes the resource. The identity columns that open the catalogue show the
// resource's identity; the user-defined column its indexed value.
struct TResourceColumnRow {
    using TText = QString (*)(const TviewerDataRessource&, const TColumnFormat&,
                              const TviewerPropertyFormat&);
    using TWrite = void (*)(TviewerDataRessource&, const QString&);

    TviewerExportPropertyResource id;
    // Stays nullptr for the identity and user-defined columns, which ExportProperty answers before
    // it looks into the table.
    TText text = nullptr;
    // nullptr makes the column read-only: SetProperty then does nothing.
    TWrite write = nullptr;
};

using TResource = const TviewerDataRessource&;
using TFormat = const TColumnFormat&;
using TProperties = const TviewerPropertyFormat&;
using enum TviewerExportPropertyResource;
using enum TviewerIdentityColumn;

// A column gets its row here, with a write function where an editor may change it. The lambdas
// capture nothing and so convert to plain function pointers, which the constexpr table needs.
constexpr TResourceColumnRow resourceColumns[] = {
    {.id = vepResOriginalID,
     .write = [](TviewerDataRessource& resource,
                 const QString& text) { resource.ChangeOriginalID(text); }},
    {.id = vepResID,
     .write = [](TviewerDataRessource& resource,
                 const QString& text) { resource.ID = columnText::ToInteger(text); }},
    {.id = vepResName,
     .write = [](TviewerDataRessource& resource, const QString& text) { resource.name = text; }},
    {.id = vepResShortName,
     .write = [](TviewerDataRessource& resource,
                 const QString& text) { resource.kurzname = text; }},
    {.id = vepResNo,
     .text = [](TResource resource, TFormat, TProperties) { return resource.Nummer; }},
    {.id = vepResGroupName,
     .text = [](TResource resource, TFormat,
                TProperties) { return LinkedIdentityText(resource.upperRes(), vicName); },
     .write =
         [](TviewerDataRessource& resource, const QString& text) {
             // Changes the upper resource itself, so the new name shows on all resources below it;
             // without an upper resource the text is dropped.
             if (resource.upperRes())
                 resource.upperRes()->name = text;
         }},
    {.id = vepResGroupID,
     .text = [](TResource resource, TFormat,
                TProperties) { return LinkedIdentityText(resource.upperRes(), vicOriginalID); },
     .write =
         [](TviewerDataRessource& resource, const QString& text) {
             // As with the name, the key of the shared upper resource changes, not the link to it:
             // typing another group's key does not move the resource there.
             if (resource.upperRes())
                 resource.upperRes()->ChangeOriginalID(text);
         }},
    {.id = vepResDepName,
     .text = [](TResource resource, TFormat,
                TProperties) { return LinkedIdentityText(resource.Department, vicName); }},
    {.id = vepResDepID,
     .text = [](TResource resource, TFormat,
                TProperties) { return LinkedIdentityText(resource.Department, vicOriginalID); }},
    {.id = vepResBusUnit,
     .text = [](TResource resource, TFormat, TProperties) { return resource.BusinessUnit; }},
    {.id = vepResCapa,
     .text = [](TResource resource, TFormat,
                TProperties) { return QString::number(resource.Anzahl); }},
    {.id = vepResDisplayNo,
     .text = [](TResource resource, TFormat,
                TProperties) { return QString::number(resource.DisplayLine); }},
    {.id = vepResOpRatio,
     .text =
         [](TResource resource, TFormat, TProperties) {
             // nearbyint rounds halves to the even number in the default rounding mode: 82.5 shows
             // as 82 % and 83.5 as 84 %.
             return QString::number(static_cast<qint64>(std::nearbyint(resource.Leistungsgrad))) +
                    QStringLiteral(" %");
         }},
    {.id = vepResShiftQuantity,
     .text = [](TResource resource, TFormat,
                TProperties) { return QString::number(resource.SchichtAnzahl); }},
    {.id = vepResShiftLength,
     .text = [](TResource resource, TFormat format,
                TProperties) { return format.Duration(resource.SchichtLaenge); }},
    {.id = vepResMDE,
     .text = [](TResource resource, TFormat,
                TProperties) { return resource.MDEflag ? resource.MDEflag->Name : QString(); }},
    {.id = vepResMandant,
     .text = [](TResource resource, TFormat,
                TProperties) { return QString::number(resource.mandantIdx + 1); }},
    {.id = vepResShortAndLongName,
     .text = [](TResource resource, TFormat,
                TProperties) { return resource.kurzname + QLatin1Char(' ') + resource.name; }},
    {.id = vepResTr,
     .text = [](TResource resource, TFormat format,
                TProperties) { return format.Duration(resource.Ruestzeit); }},
    {.id = vepResMinPackageRange,
     .text = [](TResource resource, TFormat format,
                TProperties) { return format.Duration(resource.Mindestpaketlaenge); }},
    {.id = vepResSetupTimes,
     .text =
         [](TResource resource, TFormat, TProperties propertyFormat) {
             return SetupTimesText(resource.setupTimeList, propertyFormat);
         }},
    {.id = vepResWantCompleteAGactive,
     .text = [](TResource resource, TFormat format,
                TProperties) { return format.Boolean(resource.AGcompleteActiveTime); }},
    {.id = vepResCompleteTolerance,
     .text = [](TResource resource, TFormat format,
                TProperties) { return format.Duration(resource.AGcompleteActiveTimeTolerance); }},
    {.id = vepResIsProject,
     .text = [](TResource resource, TFormat format,
                TProperties) { return format.Boolean(resource.isProject); }},
    {.id = vepResUserComment,
     .text = [](TResource resource, TFormat, TProperties) { return resource.Kommentar; }},
    {.id = vepResUserDefined},
};

// Each column besides the identity and the user-defined ones shows a text.
static_assert(ColumnTableComplete(resourceColumns, [](const TResourceColumnRow& row) {
    const bool shownElsewhere = IdentityColumnOf(row.id) || row.id == vepResUserDefined;
    // Fails both ways: for a column without any text, and for a text on an identity or
    // user-defined column, where it would never be asked for.
    return shownElsewhere != (row.text != nullptr);
}));

const TResourceColumnRow* ResourceColumnRow(TviewerExportPropertyResource property) {
    return ColumnTableRow(resourceColumns, property);
}

} // namespace

QString TviewerDataRessource::ExportProperty(const TviewerExportColGeneric& exportSetting,
                                             const TviewerPropertyFormat& propertyFormat) const {
    const auto* column = ColumnOf<TResourceColumn>(exportSetting);
    if (!column)
        return QString();
    if (const auto identity = IdentityColumnOf(column->columnProperty))
        return IdentityText(*identity);
    if (column->columnProperty == vepResUserDefined)
        return ExportAdditionalProperty(exportSetting, propertyFormat);
    // A row found here has a text, as the static_assert above guarantees once the identity and
    // user-defined columns are answered.
    const TResourceColumnRow* row = ResourceColumnRow(column->columnProperty);
    return row ? row->text(*this, TColumnFormat(*column, propertyFormat), propertyFormat)
               : QString();
}

void TviewerDataRessource::SetProperty(const QString& setValue,
                                       const TviewerExportColResource& setProperty) {
    const TResourceColumnRow* row = ResourceColumnRow(setProperty.columnProperty);
    if (row && row->write)
        row->write(*this, setValue);
}

// --- ERP ----------------------------------------------------------------------------------

namespace {

// What belongs to each kind of NAV record: the first part of the key, the NAV table of the
// client page and the form of the classic client. In the order of TNavResourceKind.
struct TNavKindInfo {
    TNavResourceKind kind;
    QStringView keyText;
    // Used for client pages; classicForm is used for the classic client, where the number can
    // differ: 99000758 against 99000760 for the machine centre.
    int table;
    QStringView classicForm;
};

constexpr TNavKindInfo navKinds[] = {
    {TNavResourceKind::nrkWorkCenter, u"0", 99000754, u"99000754"},
    {TNavResourceKind::nrkMachineCenter, u"1", 99000758, u"99000760"},
    {TNavResourceKind::nrkResource, u"R", 156, u"76"},
    {TNavResourceKind::nrkResourceGroup, u"RG", 152, u"72"},
};

const TNavKindInfo& InfoOf(TNavResourceKind kind) {
    // The kind is the index, so a row out of the enum's order would give another kind's table and
    // key text.
    return navKinds[static_cast<std::size_t>(kind)];
}

// The kind whose key text is the first part of a key; nullptr for none.
const TNavKindInfo* InfoOfKeyText(const QString& keyText) {
    // The whole text is compared, so R and RG stay apart.
    const auto found =
        std::find_if(std::begin(navKinds), std::end(navKinds),
                     [&](const TNavKindInfo& info) { return info.keyText == keyText; });
    return found == std::end(navKinds) ? nullptr : found;
}

// The kind of NAV record the resource stands for: project resources are resources or
// resource groups, the others machine centres or work centres.
TNavResourceKind NavKindOf(const TviewerDataRessource& resource) {
    // Reads ResTypeNAV and not ResType, which ConnectResourcesByPmgr overwrites for upper
    // resources. A project resource of type vrtWorkCenter is a resource group, one of another type
    // a resource.
    if (resource.isProject)
        return resource.ResTypeNAV == TviewerResourceType::vrtWorkCenter
                   ? TNavResourceKind::nrkResourceGroup
                   : TNavResourceKind::nrkResource;
    return resource.ResTypeNAV == TviewerResourceType::vrtMachine
               ? TNavResourceKind::nrkMachineCenter
               : TNavResourceKind::nrkWorkCenter;
}

// Opens the resource's record in the NAV client: the client page through the web service, or
// a form of the classic client in the resource's company.
void ShowInNavision(const TviewerDataRessource& resource, const TviewerNavCallSettings& nav) {
    if (nav.OpensClientPages()) {
        ERPClient().OpenNavRTCPage(InfoOf(NavKindOf(resource)).table, resource.GetNavID(true, nav),
                                   nav.service);
        return;
    }
    ERPClient().SetNavAlternativeMandant(resource.mandantIdx);
    // With the separator |, the key 1|4711 splits into 1 and 4711 and opens the machine centre's
    // form.
    const QStringList parts = SplitNavKey(resource.originalID, nav.keySeparator);
    const TNavKindInfo* kind = InfoOfKeyText(parts.value(0));
    if (!kind) // the key names no record of NAV's resource tables
        return;
    const QString number = parts.value(1);
    // For a group G1 the view is &view=WHERE(Field1=1(G1)); the other kinds open without a view.
    const QString view =
        kind->kind == TNavResourceKind::nrkResourceGroup
            ? QStringLiteral("&view=WHERE(Field1=1(") + number + QStringLiteral("))")
            : QString();
    ERPClient().OpenNavClassicForm(kind->classicForm.toString(), {QStringLiteral("1")}, {number},
                                   view);
}

} // namespace

QString NavResourceKey(TNavResourceKind kind, const QString& number, const QString& separator) {
    // Builds the key that ShowInNavision splits again: a resource group G1 with the separator |
    // becomes RG|G1. Both must use the same separator.
    return InfoOf(kind).keyText.toString() + separator + number;
}

QString TviewerDataRessource::GetNavID(bool aUseWebService,
                                       const TviewerNavCallSettings& nav) const {
    // The placeholder %s stays in the template and is filled with the second part of the key,
    // which is empty when the key has one part.
    const QString filter = NavKeyTemplate(InfoOf(NavKindOf(*this)).table, aUseWebService,
                                          QStringLiteral("Nr.=CONST(%s)"), nav);
    return FormatPlaceholders(filter, {SplitNavKey(originalID, nav.keySeparator).value(1)});
}

void TviewerDataRessource::CallERP(bool editMode, const TviewerERPCallSettings& erp) {
    switch (erp.erp) {
    case TviewerERPType::erpAbas:
        // Without the Leitstand format the call goes on to the general one of the base class.
        if (const TviewerData* data = OwnerData(); data && data->usingLeitstandFormat) {
            QString command = erp.abas.capacityCommand + QLatin1Char(' ') + originalID;
            if (editMode)
                command += QLatin1Char(' ') + erp.abas.client.editCommand;
            // the whole command, as it stands
            ERPClient().CallAbasERP(QString(), command, erp.abas);
            return;
        }
        break;
    case TviewerERPType::erpNavision:
        // For NAV editMode makes no difference, and the base class is not called.
        ShowInNavision(*this, erp.nav);
        return;
    default:
        break;
    }
    TviewerDataAdditionalProperty::CallERP(editMode, erp);
}

// --- Resource list ------------------------------------------------------------------------

namespace {

// The new upper resource of each resource that named one (nullptr: none).
using TUpperLinks = QHash<const TviewerDataRessource*, TviewerDataRessource*>;
using TUpperOf = std::function<const TviewerDataRessource*(const TviewerDataRessource*)>;

// The resource whose link to cut of the cycle that the link of `closing` closes at `entry`:
// `closing` itself when its link is new, else the first resource from `entry` on whose link is
// new, so that links made before stay.
const TviewerDataRessource* LinkToCut(const TviewerDataRessource* closing,
                                      const TviewerDataRessource* entry, const TUpperOf& upperOf,
                                      const TUpperLinks& newLinks) {
    if (newLinks.contains(closing))
        return closing;
    // Example: A under B and B under C are old links, C under A is new. A walk from B ends with A
    // as closing and B as entry; A and B have old links, so the search goes on to C and cuts
    // there.
    for (const TviewerDataRessource* member = entry; member != closing; member = upperOf(member))
        if (newLinks.contains(member))
            return member;
    return closing;
}

// Leaves out links that would close a cycle of upper resources, given the links already
// there and the new ones, with a warning naming the resource whose link is cut. Every
// resource has at most one upper resource, so walks upwards that stop at resources seen on
// earlier walks find every cycle once: O(n).
void CutUpperCycles(const TviewerDataRessourceList& resources, TUpperLinks& newLinks) {
    // Sees the links as they will be: an entry in newLinks wins over the present upper resource,
    // also when it is nullptr. It reads the table by reference, so a cut made on one walk holds
    // for the next.
    const TUpperOf upperOf = [&newLinks](const TviewerDataRessource* resource) {
        const auto link = newLinks.constFind(resource);
        return link != newLinks.cend() ? *link : resource->upperRes();
    };
    QHash<const TviewerDataRessource*, int> walkOf;
    int walk = 0;
    for (const TviewerDataRessource* start : resources) {
        ++walk;
        const TviewerDataRessource* last = nullptr;
        const TviewerDataRessource* current = start;
        // Each resource is marked with the number of the walk that reached it first. With A under
        // B and B under A, walk 1 marks both and stops at A again, with B in last; the mark 1 on A
        // tells that the cycle is of this walk.
        while (current && !walkOf.contains(current)) {
            walkOf.insert(current, walk);
            last = current;
            current = upperOf(current);
        }
        if (!current || walkOf.value(current) != walk)
            continue; // the top, or a resource of an earlier walk: no new cycle
        const TviewerDataRessource* cut = LinkToCut(last, current, upperOf, newLinks);
        // Entered as nullptr rather than removed, because without an entry upperOf would fall back
        // to the present upper resource.
        newLinks.insert(cut, nullptr);
        WarnSelfReference(*cut);
    }
}

} // namespace

TviewerDataRessource& TviewerDataRessourceList::AddWorkCenter(const QString& key,
                                                              const QString& name,
                                                              const QString& kurzname) {
    auto workCenter = std::make_unique<TviewerDataRessource>(this);
    workCenter->originalID = key;
    workCenter->name = name;
    workCenter->kurzname = kurzname;
    workCenter->ResType = TviewerResourceType::vrtWorkCenter;
    return *AddIfNotExists(workCenter);
}

QList<TviewerDataRessource*>
TviewerDataRessourceList::LinkUpperResources(const QList<TUpperLink>& links) {
    // The cycles show only on the complete picture: the last link of each resource.
    TUpperLinks newLinks;
    // A later link of the same resource replaces the earlier one. A link to itself is entered as
    // nullptr, so the resource loses the upper resource it had.
    for (const TUpperLink& link : links) {
        const bool self = link.upper == link.resource;
        if (self)
            WarnSelfReference(*link.resource);
        newLinks.insert(link.resource, self ? nullptr : link.upper);
    }
    CutUpperCycles(*this, newLinks);
    QList<TviewerDataRessource*> uppers;
    QSet<const TviewerDataRessource*> listed;
    // All links of a resource read the same final entry, so a repeated one changes nothing. The
    // result lists each upper resource once, in the order of the links; a cut link adds none.
    for (const TUpperLink& link : links) {
        TviewerDataRessource* upper = newLinks.value(link.resource);
        link.resource->SetUpperRes(upper);
        if (upper && !listed.contains(upper)) {
            listed.insert(upper);
            uppers.append(upper);
        }
    }
    return uppers;
}

void TviewerDataRessourceList::ConnectResourcesByPmgr() {
    // All keys are resolved before any link is made: the look-ups may sort the list.
    QList<TviewerDataRessource*> naming;
    for (TviewerDataRessource* resource : *this)
        if (!resource->upperResID.isEmpty())
            naming.append(resource);
    QList<TUpperLink> links;
    for (TviewerDataRessource* resource : naming) {
        // Where the look-up gives nullptr, the resource ends up without an upper resource.
        links.append(TUpperLink{resource, GetItemByOrigID(resource->upperResID)});
        resource->upperResID.clear();
    }
    for (TviewerDataRessource* upper : LinkUpperResources(links)) {
        upper->ResType = TviewerResourceType::vrtWorkCenter;
        // Keeps SetGroupValuesFromLowerRes from overwriting the values of this resource.
        upper->isPlanMGR = true;
    }
}

QList<TviewerDataRessource*> TviewerDataRessourceList::CreateResGroupList() const {
    QList<TviewerDataRessource*> groups;
    for (TviewerDataRessource* resource : *this)
        if (resource->ResType == TviewerResourceType::vrtWorkCenter)
            groups.append(resource);
    return groups;
}

// Undoes SetSpecificCapaType and the kind that SetGroupValuesFromLowerRes gave a group.
void TviewerDataRessourceList::SetOriginalCapaType() {
    for (TviewerDataRessource* resource : *this)
        resource->capaType = resource->importedCapaType;
}

// Leaves importedCapaType alone, so that SetOriginalCapaType can go back.
void TviewerDataRessourceList::SetSpecificCapaType(TRessourceCapacityType aCapaType) {
    for (TviewerDataRessource* resource : *this)
        resource->capaType = aCapaType;
}

// 0 stands for no line yet, which SetGroupValuesFromLowerRes fills from the members.
void TviewerDataRessourceList::ResetDisplay() {
    for (TviewerDataRessource* resource : *this)
        resource->DisplayLine = 0;
}

// One key per line in ANSI, the form LoadPrintSelectionFromFile reads; the two must change
// together.
void TviewerDataRessourceList::SavePrintSelectionToFile(const QString& aFilename) const {
    TStringListNoBOM keys;
    for (const TviewerDataRessource* resource : *this)
        if (resource->selectedForPrinting)
            keys.append(resource->originalID);
    keys.SaveToFile(aFilename, TTextEncoding::Ansi);
}

void TviewerDataRessourceList::LoadPrintSelectionFromFile(const QString& aFilename) {
    // A missing file leaves the selection as it is, while an empty one clears it for all
    // resources.
    if (!QFileInfo::exists(LocalPath(aFilename)))
        return;
    QStringList lines;
    LoadAnsiTextFile(lines, aFilename, unboundedFileSize, TLinkAtName::refuse);
    // O(n + lines): one set of the keys instead of a search per line.
    QSet<QString> selected(lines.cbegin(), lines.cend());
    selected.remove(QString()); // an empty line names no resource
    // Sets the flag both ways, so an earlier selection does not survive; keys that no resource has
    // are ignored.
    for (TviewerDataRessource* resource : *this)
        resource->selectedForPrinting = selected.contains(resource->originalID);
}

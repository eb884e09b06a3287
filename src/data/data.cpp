/*
 * Implements the central part of the data set: building, emptying and freeing the lists of one
 * plan, with helpers that read the plan's state. The lists are created with a pointer to the data
 * set, and Clear empties the set in place for the next import, so references to the data set stay
 * valid. Combined process lists are put together on request from the owned lists and hold bare
 * pointers, which an emptied plan leaves dangling. The free functions at the top go through
 * viewerData and, where they test it, fall back to defaults while no plan object exists. Property
 * names reach the catalogue through hooks that capture the data set.
 */
#include "data/data.h"

#include "data/base/planDissolution.h"
#include "data/loadedPlan.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <vector>

TviewerData* viewerData = nullptr;

// The reference leads into the live data set: Clear assigns fresh settings to the same member, so
// a caller that keeps the reference sees the defaults afterwards. Without a data set it leads to
// one constant default object that lives as long as the process.
const TviewerPlanSettings& LoadedPlanSettings() {
    static const TviewerPlanSettings none;
    return viewerData ? viewerData->planSettings : none;
}

TviewerERPCallSettings LoadedERPCallSettings(const TConfigValues& settings) {
    return TviewerERPCallSettings::FromSettings(settings, LoadedPlanSettings());
}

TviewerAbasClientCall LoadedAbasClientCall() {
    return AbasClientCall(EntitySettingsOf(viewerData).abasClient, LoadedPlanSettings());
}

// An empty connection means that there is no data set or no statement set. The connection is put
// together anew on each call, so a switch of the company in the statement set or a changed
// override counts from the next call on.
TviewerNavConnection LoadedNavConnection() {
    if (!viewerData || !viewerData->navStatements)
        return {};
    return viewerData->navConnectionOverrides.Over(viewerData->navStatements->Connection());
}

// Built once, at the first call, and constant from then on, so the reference may be kept.
const TFormatSettings& dataFormatSettings() {
    static const TFormatSettings settings = [] {
        TFormatSettings made;
        made.DecimalSeparator = u'.';
        made.ThousandSeparator = u',';
        return made;
    }();
    return settings;
}

namespace {

// A bar is shown only for imports of more records than this.
constexpr int ProgressBarThreshold = 3000;
// The step is a divisor, not a distance: the bar moves only at exact multiples, so an importer
// that counts from 199 to 201 skips the move at 200.
constexpr int ProgressStep = 200;
constexpr int ProgressStepEDP = 100;

// Appends the entities of a list to a list of processes.
template <class Process, class List>
void AppendProcesses(QList<Process*>& target, const List& list) {
    // Process is the element type of the target; the loop converts each pointer of a derived
    // entity to it, so one template serves lists of different kinds.
    for (Process* process : list)
        target.append(process);
}

} // namespace

TviewerData::TviewerData() : TviewerData(TConfigValues()) {}

// Members are initialised in the order of their declaration, whatever the order written here. The
// lists receive this while the data set is still half built: a list's constructor may use
// entitySettings_, which is declared first, but not the lists or state values declared after it.
// AllHaubenLists, deferredResourceDates and ResetMovedProcesses stay null, so their users have to
// test them.
TviewerData::TviewerData(const TConfigValues& settings)
    : entitySettings_(settings), Arbeitsgaenge(std::make_unique<TviewerDataAGList>(this)),
      Auftraege(std::make_unique<TviewerDataAuftragList>(this)),
      Kundenauftraege(std::make_unique<TviewerDataKundenAuftragList>(this)),
      Bestellungen(std::make_unique<TviewerDataBestellungList>(this)),
      Ressourcen(std::make_unique<TviewerDataRessourceList>(this)),
      Artikel(std::make_unique<TviewerDataArtikelList>(this)),
      Perioden(std::make_unique<TviewerDataPeriodeList>(this)),
      Betriebskalender(std::make_unique<TviewerDataZuAbschlagList>(this)),
      Kunden(std::make_unique<TviewerDataKundeList>(this)),
      Abteilungen(std::make_unique<TviewerDataDepartmentList>(this)),
      Pakete(std::make_unique<TviewerDataPaketList>(this)),
      StammAGs(std::make_unique<TviewerDataStammAGList>(this)),
      Kundenauftragskoepfe(std::make_unique<TviewerDataKundenauftragKopfList>(this)),
      MDEflags(std::make_unique<TviewerDataMDEflagList>(this)),
      ArtikelPakete(std::make_unique<TviewerDataPaketList>(this)),
      ArtikelAbteilungen(std::make_unique<TviewerDataArticleDepartmentList>(this)),
      Auftragsstati(std::make_unique<TviewerDataAuftragsstatusList>(this)),
      Umlagerungen(std::make_unique<TviewerDataUmlagerungList>(this)),
      Lohnfertigung(std::make_unique<TviewerDataLohnfertigungList>(this)),
      Projektinfos(std::make_unique<TviewerDataJobInfoList>(this)),
      setupPropertyList(std::make_unique<TviewerDataKeyList>(this)),
      setupValueList(std::make_unique<TviewerDataKeyList>(this)),
      setupValueCombinationList(std::make_unique<TviewerDataSetupValueCombinationList>(this)),
      Gruppen(std::make_unique<TviewerDataGroupList>(this)),
      Lager(std::make_unique<TviewerDataLagerList>()),
      parallelStartAGlist(std::make_unique<TviewerDataParallelStartAGlists>()),
      FormkombinationRessourcenZuordnung(
          std::make_unique<TviewerDataFormcombinationResourceList>(this)),
      Ruestmatrizen(std::make_unique<TviewerDataSetupMatrices>(this)),
      AlternativeRessourcen(std::make_unique<TviewerDataAltResListStandAloneList>()),
      dataDir(ExeFolder()) {}

TviewerData::~TviewerData() {
    // Lives to the end of the body and so spans every explicit free below.
    const TviewerPlanDissolution dissolution;
    // The hooks capture this and read the lists, so they are dropped before the first list goes. A
    // data set that never bound them leaves them alone.
    if (hooksBound_) {
        OnGetAdditionalPropertyName = nullptr;
        OnIsAdditionalPropertyDefault = nullptr;
        OnGetAdditionalPropertyCount = nullptr;
        OnGetAdditionalPropertyType = nullptr;
    }
    // Freed by hand because the members would otherwise go in the reverse order of their
    // declaration, after the dissolution scope has ended. As each pointer is cleared before its
    // object is freed, a destructor that looks at a list already gone finds null.
    FreeAndNilObject(Arbeitsgaenge);
    FreeAndNilObject(Auftraege);
    FreeAndNilObject(Kundenauftragskoepfe);
    FreeAndNilObject(Kundenauftraege);
    FreeAndNilObject(Bestellungen);
    FreeAndNilObject(Ressourcen);
    FreeAndNilObject(Artikel);
    FreeAndNilObject(Perioden);
    FreeAndNilObject(Betriebskalender);
    FreeAndNilObject(Kunden);
    FreeAndNilObject(Abteilungen);
    FreeAndNilObject(Pakete);
    FreeAndNilObject(ArtikelPakete);
    FreeAndNilObject(StammAGs);
    FreeAndNilObject(MDEflags);
    FreeAndNilObject(ArtikelAbteilungen);
    FreeAndNilObject(Auftragsstati);
    FreeAndNilObject(Umlagerungen);
    FreeAndNilObject(Lohnfertigung);
    enblocVisitedList.Clear();
    FreeAndNilObject(setupPropertyList);
    FreeAndNilObject(setupValueList);
    FreeAndNilObject(setupValueCombinationList);
    FreeAndNilObject(Ruestmatrizen);
    FreeAndNilObject(Projektinfos);
    FreeAndNilObject(Gruppen);
    FreeAndNilObject(parallelStartAGlist);
    parallelStartVisitedList.Clear();
    FreeAndNilObject(FormkombinationRessourcenZuordnung);
    recalcSetupTimesResourceList.Clear();
    FreeAndNilObject(Lager);
    FreeAndNilObject(AlternativeRessourcen);
    FreeAndNilObject(ResetMovedProcesses);
    FreeAndNilObject(AllHaubenLists);
}

// outermost_ is decided before the body creates the collection: it is true only if no scope was
// open. Of two nested scopes the outer finds null and creates the collection; the inner finds it
// present and does nothing, at either end.
TviewerDeferredResourceDates::TviewerDeferredResourceDates(TviewerData& data)
    : data_(data), outermost_(!data.deferredResourceDates) {
    if (outermost_)
        data.deferredResourceDates = std::make_unique<TviewerRefCollection<TviewerDataRessource>>();
}

// The collection holds references only, so its resources must still exist when the outermost scope
// ends; Clear does not empty it. A resource touched by three moves stands in it once and is
// computed once.
TviewerDeferredResourceDates::~TviewerDeferredResourceDates() {
    if (!outermost_)
        return;
    // Taken out of the data set first: during the computations below no scope counts as open, and
    // nothing can be added to the collection while it is walked.
    const std::unique_ptr<TviewerRefCollection<TviewerDataRessource>> deferred =
        std::move(data_.deferredResourceDates);
    for (TviewerDataRessource* resource : deferred->Items())
        resource->CalcEarliestLatestStartStop();
}

// Kept are the content of MDEflags, entitySettings_, the property hooks, simOnlyMode, the NAV
// overrides and statement set, and the state values not reset at the end, such as dataDir, the
// version numbers and lastSimStart. An importer that depends on one of those must set it itself.
void TviewerData::Clear() {
    // Every entity goes: none needs to be unlinked from the others.
    const TviewerPlanDissolution dissolution;
    // The visited list refers to lists that parallelStartAGlist owns, so it is emptied before
    // them.
    parallelStartVisitedList.Clear();
    parallelStartAGlist->Clear();
    recalcSetupTimesResourceList.Clear();
    // Null except during the critical-supply pass.
    if (ResetMovedProcesses)
        ResetMovedProcesses->Clear();

    Arbeitsgaenge->Clear();
    Auftraege->Clear();
    Ressourcen->Clear();
    Abteilungen->Clear();
    Artikel->Clear();
    ArtikelAbteilungen->Clear();
    Perioden->Clear();
    Betriebskalender->Clear();
    Kunden->Clear();
    Kundenauftraege->Clear();
    Kundenauftragskoepfe->Clear();
    Pakete->Clear();
    ArtikelPakete->Clear();
    Bestellungen->Clear();
    StammAGs->Clear();
    Auftragsstati->Clear();
    Umlagerungen->Clear();
    enblocVisitedList.Clear();
    Lohnfertigung->Clear();
    setupPropertyList->Clear();
    setupValueList->Clear();
    setupValueCombinationList->Clear();
    Ruestmatrizen->Clear();
    Projektinfos->Clear();
    Gruppen->Clear();
    FormkombinationRessourcenZuordnung->Clear();
    Lager->Clear();
    AlternativeRessourcen->Clear();

    // Zero stands for an unknown start, so the first span widened into the new plan sets it
    // instead of being compared with the old plan's.
    minAGStart = 0;
    maxAGEnd = 0;
    externalNonSimCount = 0;
    externalNonSimTime = 0;
    simImport = false;
    usingLeitstandFormat = false;
    backwardMode = false;
    sortOrderOpBySequence = false;
    planSettings = {};
    manualSetResForPrint = false;
    LeitstandDBdir.clear();
    // Once an import has created this list it stays, only empty: its presence does not tell that
    // the current plan filled it.
    if (AllHaubenLists)
        AllHaubenLists->Clear();
}

// The order matters: Clear empties Perioden and leaves entitySettings_ as it was, so the new
// settings are stored next and the standard shifts built last, from the new values. Called the
// other way round, Clear would come after the shifts were built. Entities created from here on
// find the new defaults.
void TviewerData::ClearForLoad(const TConfigValues& settings) {
    Clear();
    entitySettings_ = TviewerEntitySettings(settings);
    Perioden->standardPeriode->CreateStandardIntervall(entitySettings_.standardShifts);
}

QList<TviewerDataProzessKeinAG*> TviewerData::NonAGprocsInListOrder(bool aIncludeOrders) const {
    QList<TviewerDataProzessKeinAG*> result;
    if (aIncludeOrders) {
        AppendProcesses(result, *Auftraege);
        AppendProcesses(result, *Kundenauftraege);
    }
    AppendProcesses(result, *Bestellungen);
    AppendProcesses(result, *Umlagerungen);
    AppendProcesses(result, *Projektinfos);
    return result;
}

// Each kind's list is usually in key order already. Every kind's run is sorted on its own (only
// checked when in order) and merged behind the runs before it: the same list a stable sort of
// all kinds gives, as a merge keeps equal keys of earlier kinds first, in linear time for lists
// in key order instead of a full sort on every call. The processes are ordered with the heads
// of their keys beside them, so that most comparisons take two words instead of reading both
// key texts (the plan's kinds interleave by key: the merges compare every process).
QList<TviewerDataProzessKeinAG*> TviewerData::CreateNonAGprocList(bool aIncludeOrders) const {
    // The head is computed once per process and carried through the sort and the merges.
    struct TKeyed {
        TviewerDataKeyHead head;
        TviewerDataProzessKeinAG* process;
    };
    const auto byKey = [](const TKeyed& a, const TKeyed& b) {
        // Different heads decide alone, which requires that their order agrees with
        // CompareOriginalID. Equal heads do not prove equal keys, so the full keys are compared
        // then.
        if (a.head != b.head)
            return a.head < b.head;
        return CompareOriginalID(a.process, b.process) < 0;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(std::size_t((aIncludeOrders ? Auftraege->Count() + Kundenauftraege->Count() : 0) +
                              Bestellungen->Count() + Umlagerungen->Count() +
                              Projektinfos->Count()));
    // Keeps everything gathered so far sorted after each kind. With keys A, C gathered and a new
    // run B, C, the merge gives A, B, C, C, the earlier kind's C before the new one. For the first
    // kind the part before the run is empty and the merge changes nothing.
    const auto mergeKind = [&keyed, &byKey](const auto& list) {
        // Remembered as an index, since push_back may invalidate iterators; the iterator is formed
        // after the last push.
        const std::ptrdiff_t runStart = std::ssize(keyed);
        for (TviewerDataProzessKeinAG* process : list)
            keyed.push_back({TviewerDataKeyHead::Of(process->originalID), process});
        const auto run = keyed.begin() + runStart;
        // Sorting must be stable, or equal keys within one kind would lose their list order. The
        // merge requires both parts to be sorted already.
        if (!std::is_sorted(run, keyed.end(), byKey))
            std::stable_sort(run, keyed.end(), byKey);
        std::inplace_merge(keyed.begin(), run, keyed.end(), byKey);
    };
    // The order of these calls decides ties between kinds and matches that of
    // NonAGprocsInListOrder; moving a call changes the result for equal keys.
    if (aIncludeOrders) {
        mergeKind(*Auftraege);
        mergeKind(*Kundenauftraege);
    }
    mergeKind(*Bestellungen);
    mergeKind(*Umlagerungen);
    mergeKind(*Projektinfos);
    QList<TviewerDataProzessKeinAG*> result;
    result.reserve(std::ssize(keyed));
    for (const TKeyed& entry : keyed)
        result.append(entry.process);
    return result;
}

// The operations are appended behind the sorted processes and not merged by key, so the result as
// a whole is not in key order.
QList<TviewerDataProzess*> TviewerData::CreateAllProcList() const {
    QList<TviewerDataProzess*> result;
    AppendProcesses(result, CreateNonAGprocList(true));
    AppendProcesses(result, *Arbeitsgaenge);
    return result;
}

// --- User-defined property catalogue ------------------------------------------------------

const TviewerDataAdditionalPropertyList*
TviewerData::PropertyList(TviewerPropType aPropType) const {
    switch (aPropType) {
    case TviewerPropType::ptAG:
        return Arbeitsgaenge.get();
    case TviewerPropType::ptOrder:
        return Auftraege.get();
    case TviewerPropType::ptResource:
        return Ressourcen.get();
    case TviewerPropType::ptFilterGeneric:
        break;
    }
    return nullptr;
}

// An index without a stored name gets a generated one, counted from 1: with two names stored for
// operations, index 2 gives the translated words for "Zusatzeigenschaft AG" followed by 3.
QString TviewerData::GetAdditionalPropertyName(TviewerPropType aPropType, int aIndex) const {
    const TviewerDataAdditionalPropertyList* list = PropertyList(aPropType);
    if (list && aIndex >= 0 && aIndex < list->additionalPropertyName.size())
        return list->additionalPropertyName[aIndex];
    QString kindWord;
    switch (aPropType) {
    case TviewerPropType::ptAG:
        kindWord = Translate(QStringLiteral("AG"));
        break;
    case TviewerPropType::ptOrder:
        kindWord = Translate(QStringLiteral("Auftrag"));
        break;
    case TviewerPropType::ptResource:
        kindWord = Translate(QStringLiteral("Ressource"));
        break;
    case TviewerPropType::ptFilterGeneric:
        break;
    }
    return Translate(QStringLiteral("Zusatzeigenschaft")) + QLatin1Char(' ') + kindWord +
           QLatin1Char(' ') + QString::number(aIndex + 1);
}

TviewerAdditionalPropertyType TviewerData::GetAdditionalPropertyType(TviewerPropType aPropType,
                                                                     int aIndex) const {
    // The index goes to the list unchecked; only a kind without a list is answered here, as a
    // string.
    const TviewerDataAdditionalPropertyList* list = PropertyList(aPropType);
    return list ? list->GetAdditionalPropertyType(aIndex)
                : TviewerAdditionalPropertyType::vapString;
}

bool TviewerData::IsAdditionalPropertyDefault(TviewerPropType aPropType) const {
    return GetAdditionalPropertyCount(aPropType) == 0;
}

// Counts the stored names, so a property counts only once its name is in the list;
// IsAdditionalPropertyDefault rests on the same number.
int TviewerData::GetAdditionalPropertyCount(TviewerPropType aPropType) const {
    const TviewerDataAdditionalPropertyList* list = PropertyList(aPropType);
    return list ? static_cast<int>(list->additionalPropertyName.size()) : 0;
}

// Each hook captures the bare this and looks the lists up at call time, so names from a later
// import show without binding again. Binding replaces whatever the hooks held before.
void TviewerData::BindAdditionalPropertyHooks() {
    OnGetAdditionalPropertyName = [this](TviewerPropType kind, int index) {
        return GetAdditionalPropertyName(kind, index);
    };
    OnIsAdditionalPropertyDefault = [this](TviewerPropType kind) {
        return IsAdditionalPropertyDefault(kind);
    };
    OnGetAdditionalPropertyCount = [this](TviewerPropType kind) {
        return GetAdditionalPropertyCount(kind);
    };
    OnGetAdditionalPropertyType = [this](TviewerPropType kind, int index) {
        return GetAdditionalPropertyType(kind, index);
    };
    hooksBound_ = true;
}

// --- Import progress ----------------------------------------------------------------------

void TviewerData::ImportProgressBegin(int maxValue) {
    // The limit itself shows no bar: 3000 records give none, 3001 do. The flag set here governs
    // the updates and the close that follow.
    showingImportProgress = maxValue > ProgressBarThreshold;
    if (showingImportProgress)
        viewerLog().ShowProgress(maxValue);
}

void TviewerData::ImportProgressUpdate(int newProgress) {
    if (showingImportProgress && newProgress % ProgressStep == 0)
        viewerLog().SetProgress(newProgress);
}

// Hides only a bar that Begin has shown; a second close does nothing.
void TviewerData::ImportProgressClose() {
    if (showingImportProgress)
        viewerLog().HideProgress();
    showingImportProgress = false;
}

// Independent of ImportProgressBegin and its flag: the count is reported for small imports too, at
// 0, 100, 200 and so on.
void TviewerData::ImportProgressUpdateEDP(int aCount) {
    if (aCount % ProgressStepEDP == 0)
        viewerLog().SetProgressEDP(aCount);
}

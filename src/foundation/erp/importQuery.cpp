/*
 * Serves fixed facts about each import query kind: its identifier name, its translated caption and
 * whether an abas query exists for it. Two constexpr tables hold these facts and are indexed by
 * the kind's ordinal, so a lookup is a bounds check and an array access. A compile-time check ties
 * the order of the first table to the enumeration. The way back from a name to a kind goes through
 * a hash that is built from the same table on first use. Ordinals beyond the table get an empty
 * text or false instead of an access outside it.
 */
#include "foundation/erp/importQuery.h"

#include "foundation/text/translate.h"

#include <QHash>

namespace {

using enum TviewerImportQuery;

// One row of the table. The kind is stored although the row's position already implies it, because
// only then can the compiler compare the two.
struct TImportQueryInfo {
    // Used by the order check and as the value in the name index. InfoOf finds a row by position
    // and doesn't compare this field, so it relies on the check having passed.
    TviewerImportQuery kind;
    // Kept in the letter case that ImportQueryName returns. The name index holds a lower-case
    // copy, so two names must differ in more than case.
    const char* name;
    // The German source text, not yet translated. Translation happens on each call of
    // ImportQueryCaption, which lets the table itself stay constexpr.
    const char* caption;
    // A second caption part, translated on its own and joined with one blank; may be null.
    const char* captionSuffix;
};

// In enumeration order; the static_assert below holds the two together.
constexpr std::array<TImportQueryInfo, ImportQueryCount> importQueryInfos{{
    {viqOrderProductionList, "viqOrderProductionList", TranslateLater("Auftragsfertigungsliste"),
     nullptr},
    {viqOperations, "viqOperations", TranslateLater("Arbeitsgänge"), nullptr},
    {viqOperationsAKTUELL, "viqOperationsAKTUELL", TranslateLater("Arbeitsgänge"),
     TranslateLater("(AKTUELL-Daten)")},
    {viqOperationsRM, "viqOperationsRM", TranslateLater("Arbeitsgänge"),
     TranslateLater("(Rückmeldedaten)")},
    {viqOrders, "viqOrders", TranslateLater("Fertigungsaufträge"), nullptr},
    {viqOrdersAKTUELL, "viqOrdersAKTUELL", TranslateLater("Fertigungsaufträge"),
     TranslateLater("(AKTUELL-Daten)")},
    {viqOrdersRM, "viqOrdersRM", TranslateLater("Fertigungsaufträge"),
     TranslateLater("(Rückmeldedaten)")},
    {viqMaterialAllocation, "viqMaterialAllocation", TranslateLater("Materialzuordnung"), nullptr},
    {viqOrderAssignments, "viqOrderAssignments", TranslateLater("Auftragsbeziehungen"), nullptr},
    {viqOrderAssignmentsAKTUELL, "viqOrderAssignmentsAKTUELL",
     TranslateLater("Auftragsbeziehungen"), TranslateLater("(AKTUELL-Daten)")},
    {viqPurchase, "viqPurchase", TranslateLater("Beschaffung"), nullptr},
    {viqPurchaseOrders, "viqPurchaseOrders", TranslateLater("Bestellungen"), nullptr},
    {viqPurchaseOrdersAKTUELL, "viqPurchaseOrdersAKTUELL", TranslateLater("Bestellungen"),
     TranslateLater("(AKTUELL-Daten)")},
    {viqPurchaseProposal, "viqPurchaseProposal", TranslateLater("Beschaffungsvorschläge"), nullptr},
    {viqMachines, "viqMachines", TranslateLater("Maschinen"), nullptr},
    {viqTools, "viqTools", TranslateLater("Fertigungsmittel"), nullptr},
    {viqToolOperationAlloc, "viqToolOperationAlloc",
     TranslateLater("Fertigungsmittel/AG-Zuordnung"), nullptr},
    {viqCustomers, "viqCustomers", TranslateLater("Kunden"), nullptr},
    {viqAllCustomers, "viqAllCustomers", TranslateLater("Kunden-Gesamtliste"), nullptr},
    {viqItems, "viqItems", TranslateLater("Artikel"), nullptr},
    {viqOperationMaster, "viqOperationMaster", TranslateLater("Arbeitsgang-Stammdaten"), nullptr},
    {viqShiftsStandard, "viqShiftsStandard", TranslateLater("Schichtpläne"),
     TranslateLater("(Standard)")},
    {viqShiftsVorlix, "viqShiftsVorlix", TranslateLater("Schichtpläne"),
     TranslateLater("(vorlix)")},
    {viqShiftResourceAssignment, "viqShiftResourceAssignment",
     TranslateLater("Schichtplan/Ressourcen-Zuordnung"), nullptr},
    {viqShiftsDaylySchedule, "viqShiftsDaylySchedule", TranslateLater("Tagespläne (Arbeitszeit)"),
     nullptr},
    {viqShiftsDaylySchedulePause, "viqShiftsDaylySchedulePause",
     TranslateLater("Tagespläne (Pause)"), nullptr},
    {viqShiftplanAbas, "viqShiftplanAbas", TranslateLater("Schichtpläne"),
     TranslateLater("(abas)")},
    {viqOperationsCalendar, "viqOperationsCalendar", TranslateLater("Betriebskalender"), nullptr},
    {viqCapacityAmendment, "viqCapacityAmendment", TranslateLater("Ressourcen-Zu-/Abschläge"),
     nullptr},
    {viqCapacityAmendmentClassic, "viqCapacityAmendmentClassic",
     TranslateLater("Ressourcen-Zu-/Abschläge (alte abas-Schnittstelle)"), nullptr},
    {viqCapacityAmendmentPercent, "viqCapacityAmendmentPercent",
     TranslateLater("Ressourcen-Zu-/Abschläge (mit Angabe in Prozent)"), nullptr},
    {viqCapacityAmendmentOldVorlix, "viqCapacityAmendmentOldVorlix",
     TranslateLater("Ressourcen-Zu-/Abschläge (vorlix-Modell mit Start-/Endzeit der "
                    "Zu-/Abschläge)"),
     nullptr},
    {viqDepartments, "viqDepartments", TranslateLater("Abteilungen"), nullptr},
    {viqResourceVolumes, "viqResourceVolumes", TranslateLater("Ressourcen-Volumen"), nullptr},
    {viqResourceGroups, "viqResourceGroups", TranslateLater("Ressourcen-Gruppen"), nullptr},
    {viqAlternativeResource, "viqAlternativeResource", TranslateLater("Alternative Ressourcen"),
     nullptr},
    {viqSalesOrders, "viqSalesOrders", TranslateLater("Verkaufsaufträge"), nullptr},
    {viqSetupGroups, "viqSetupGroups", TranslateLater("AG-Pakete / Rüstgruppen"), nullptr},
    {viqSalesOrderAssignments, "viqSalesOrderAssignments",
     TranslateLater("Verkaufsauftrag-Auftrag-Beziehungen"), nullptr},
    {viqPurchaseOrderAssignments, "viqPurchaseOrderAssignments",
     TranslateLater("Bestellung-Auftrag-Beziehungen"), nullptr},
    {viqPurchaseOrderAssignmentsAKTUELL, "viqPurchaseOrderAssignmentsAKTUELL",
     TranslateLater("Bestellung-Auftrag-Beziehungen"), TranslateLater("(AKTUELL-Daten)")},
    {viqQuotations, "viqQuotations", TranslateLater("Angebote"), nullptr},
    {viqQuotationOperations, "viqQuotationOperations", TranslateLater("Angebots-Arbeitsgänge"),
     nullptr},
    {viqOperationSequence, "viqOperationSequence", TranslateLater("AG-Reihenfolge"), nullptr},
    {viqAlternativeResourceForOperation, "viqAlternativeResourceForOperation",
     TranslateLater("Alternative Ressourcen für AG"), nullptr},
    {viqAlternativeResOperationOwnDB, "viqAlternativeResOperationOwnDB",
     TranslateLater("Alternative Ressourcen für AG aus eigener Datenbank/Tabelle"), nullptr},
    {viqOrderStatus, "viqOrderStatus", TranslateLater("Auftragsstati"), nullptr},
    {viqRelocation, "viqRelocation", TranslateLater("Umlagerungen"), nullptr},
    {viqRelocationOrderAssignment, "viqRelocationOrderAssignment",
     TranslateLater("Umlagerung-Auftrags-Beziehung"), nullptr},
    {viqOrderRelocationAssignment, "viqOrderRelocationAssignment",
     TranslateLater("Auftrags-Umlagerung-Beziehung"), nullptr},
    {viqItemProductionList, "viqItemProductionList", TranslateLater("Artikel-Fertigungsliste"),
     nullptr},
    {viqAltResItemProdList, "viqAltResItemProdList",
     TranslateLater("Alternative Ressourcen für Artikel-Fertigungsliste"), nullptr},
    {viqSimOrders, "viqSimOrders", TranslateLater("Simulationsaufträge"), nullptr},
    {viqSetupPropertyResources, "viqSetupPropertyResources",
     TranslateLater("Rüst-Eigenschaften Ressourcen"), nullptr},
    {viqSetupPropertyOperations, "viqSetupPropertyOperations",
     TranslateLater("Rüst-Eigenschaften AG"), nullptr},
    {viqListAllSetupProperties, "viqListAllSetupProperties",
     TranslateLater("Liste von Rüst-Eigenschaften"), nullptr},
    {viqSetupMatrix, "viqSetupMatrix", TranslateLater("Rüstmatrix"), nullptr},
    {viqProdListWithAltRes, "viqProdListWithAltRes",
     TranslateLater("Fertigungsliste mit alternativen Ressourcen"), nullptr},
    {viqPartsList, "viqPartsList", TranslateLater("Stückliste"), nullptr},
    {viqOrderPartsList, "viqOrderPartsList", TranslateLater("Auftragsstückliste"), nullptr},
}};

// Compares each row's kind with its position. If the rows of viqOrders (4) and viqOrdersAKTUELL
// (5) were swapped, position 4 would hold ordinal 5 and the result would be false. A forgotten row
// is found too: the array is filled up at its end with zeroed rows, whose kind has ordinal 0 and
// so can't match the last position, 59.
constexpr bool InfosInEnumerationOrder() {
    for (int i = 0; i < ImportQueryCount; ++i)
        if (ImportQueryOrdinal(importQueryInfos[i].kind) != i)
            return false;
    // True covers only the first ImportQueryCount ordinals. An enumerator appended to the
    // enumeration without raising that constant passes the check, but the lookups then treat it as
    // outside the enumeration, so the constant and the table must grow with it.
    return true;
}
// Stops the build on a misplaced row. Without it a wrong order would go unnoticed and a kind would
// answer with the name and caption of another.
static_assert(InfosInEnumerationOrder());

// Kinds whose records come only from files or are derived from other kinds' records.
constexpr std::array kindsWithoutAbasQuery{
    viqOperations,
    viqOperationsAKTUELL,
    viqOperationsRM,
    viqOrdersAKTUELL,
    viqOrdersRM,
    viqOrderAssignments,
    viqOrderAssignmentsAKTUELL,
    viqPurchaseOrders,
    viqPurchaseOrdersAKTUELL,
    viqToolOperationAlloc,
    viqAllCustomers,
    viqShiftsStandard,
    viqShiftsVorlix,
    viqCapacityAmendmentClassic,
    viqCapacityAmendmentPercent,
    viqCapacityAmendmentOldVorlix,
    viqSalesOrderAssignments,
    viqPurchaseOrderAssignments,
    viqPurchaseOrderAssignmentsAKTUELL,
    viqRelocation,
    viqRelocationOrderAssignment,
    viqOrderRelocationAssignment,
};

// Turns the list of exceptions into one flag per ordinal at compile time, so that HasAbasQuery
// needn't search the list. With 60 kinds and 22 exceptions, 38 flags stay true; viqOrders (4) is
// true, for example, and viqOperations (1) is false.
constexpr std::array<bool, ImportQueryCount> hasAbasQuery = [] {
    std::array<bool, ImportQueryCount> has{};
    // True is the starting value, so a newly added kind counts as having an abas query until it is
    // entered in kindsWithoutAbasQuery.
    has.fill(true);
    // The order of the list doesn't matter and a repeated entry would only clear the same flag
    // again.
    for (const TviewerImportQuery kind : kindsWithoutAbasQuery)
        has[ImportQueryOrdinal(kind)] = false;
    return has;
}();

// Returns a pointer into the constexpr table, which stays valid for the whole run and isn't owned
// by the caller. Null means that the value lies outside the enumeration, so callers test it before
// use.
const TImportQueryInfo* InfoOf(TviewerImportQuery kind) {
    const int ordinal = ImportQueryOrdinal(kind);
    // The upper bound is enough: the enumeration is based on an unsigned byte, so the ordinal lies
    // between 0 and 255 and can't be negative. Values from 60 on, such as one cast from a stored
    // byte, give null.
    return ordinal < ImportQueryCount ? &importQueryInfos[ordinal] : nullptr;
}

// Identifier names are ASCII, so lower case is a sound case-insensitive key.
QHash<QString, TviewerImportQuery> BuildNameIndex() {
    QHash<QString, TviewerImportQuery> index;
    // Makes room for all rows at once, so the table needn't grow while it is filled.
    index.reserve(ImportQueryCount);
    for (const TImportQueryInfo& info : importQueryInfos)
        index.insert(QString::fromLatin1(info.name).toLower(), info.kind);
    return index;
}

} // namespace

QString ImportQueryCaption(TviewerImportQuery kind) {
    const TImportQueryInfo* info = InfoOf(kind);
    if (!info)
        return {};
    // Captions contain umlauts, as in "Arbeitsgänge", and are therefore decoded as UTF-8. Latin-1,
    // which is enough for the identifier names, would turn each umlaut into two wrong characters.
    QString caption = Translate(QString::fromUtf8(info->caption));
    // The suffix tells apart kinds that share a caption. Before translation viqOrders gives
    // "Fertigungsaufträge" and viqOrdersRM gives "Fertigungsaufträge (Rückmeldedaten)". As the
    // parts are translated separately, a suffix used by several kinds needs only one translation.
    if (info->captionSuffix)
        caption += u' ' + Translate(QString::fromUtf8(info->captionSuffix));
    return caption;
}

QString ImportQueryName(TviewerImportQuery kind) {
    const TImportQueryInfo* info = InfoOf(kind);
    // The spelling comes from the table, so passing it to ImportQueryFromName leads back to the
    // same kind.
    return info ? QString::fromLatin1(info->name) : QString();
}

std::optional<TviewerImportQuery> ImportQueryFromName(const QString& name) {
    // Built on the first call and only read afterwards. The language guarantees that a local
    // static is initialised once even if several threads arrive together, and the constant hash
    // can then be searched without a lock.
    static const QHash<QString, TviewerImportQuery> nameIndex = BuildNameIndex();
    // The text is lowered in the same way as the keys, so "VIQORDERS" becomes "viqorders" and
    // finds viqOrders. The whole text must match: nothing is trimmed, and a name with a leading
    // blank finds nothing.
    const auto found = nameIndex.constFind(name.toLower());
    if (found == nameIndex.cend())
        return std::nullopt;
    // Copies the kind out of the hash, so the caller holds no reference into it.
    return *found;
}

bool HasAbasQuery(TviewerImportQuery kind) {
    const int ordinal = ImportQueryOrdinal(kind);
    // The bounds test must stand first, since the && then skips the array access for an ordinal of
    // 60 or more and the answer is false. False alone therefore doesn't show that the kind is a
    // valid one.
    return ordinal < ImportQueryCount && hasAbasQuery[ordinal];
}

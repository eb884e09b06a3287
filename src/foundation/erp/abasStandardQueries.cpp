/*
 * Holds the EDP queries that a configuration can be filled with, as two constant tables: the abas
 * standard and the shift-plan queries that are applied on top of it. Each entry names an import
 * kind, what to select by, two flags and the lines to fetch. The order of the lines matters twice:
 * it is the column order of the record, and expressions refer to other lines by position.
 * TviewerConfigEDP copies the texts into its own editable queries, so the tables themselves stay
 * unchanged.
 */
#include "foundation/erp/abasStandardQueries.h"

namespace {

using enum TviewerImportQuery;

// An EDP field, output unless told otherwise.
TEDPStandardLine F(const char* field, bool wantOutput = true) {
    // The struct keeps the bare pointer, so the text must live as long as the tables do; the
    // string literals used here do.
    return {TviewerEDPLineType::velField, field, wantOutput};
}

TEDPStandardLine C(const char* constant) {
    return {TviewerEDPLineType::velConstant, constant, true};
}

// In an expression "$n" means the query's n-th line, counted from 1 and including lines that are
// not output. In viqMachines "$10*3600" takes azpt, the tenth line, which itself stays out of the
// record.
TEDPStandardLine E(const char* expression, bool wantOutput = true) {
    return {TviewerEDPLineType::velExpression, expression, wantOutput};
}

// An empty column of the record.
const TEDPStandardLine empty = C("");
constexpr bool noOutput = false;
// The pair of flags in a table entry is queryTable, then diffImport; no entry sets both.
constexpr bool yes = true;
constexpr bool no = false;

// Takes head by value and appends to that copy, so the caller's columns come out in front of the
// shared ones.
std::vector<TEDPStandardLine> Joined(std::vector<TEDPStandardLine> head,
                                     const std::vector<TEDPStandardLine>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The columns of purchases and purchase proposals after their kind constant.
std::vector<TEDPStandardLine> PurchaseColumns() {
    // Together with the id and the kind constant these 15 fields make records of 17 columns.
    // Purchases and proposals share them, so a column inserted here shifts both.
    return {F("bsart(code)"), F("tsterm(sort)"), F("psterm(sort)"), F("pterm(sort)"),
            F("oterm(sort)"), F("tterm(sort)"),  F("art^efrist"),   F("artex(ref)"),
            F("lief(num)"),   F("lief^name"),    F("mge"),          F("limge"),
            F("charge(ref)"), F("abplatz^name"), F("platz^name")};
}

// The order kind from the work-order reference of line 3.
constexpr char orderKindExpression[] = "if $3=\"(0,0,0)\" then \"FV\" else \"BA\"";
// The time unit of line 7 applied to the time of line 6.
constexpr char productionTimeExpression[] =
    "if $7=\"min\" then $6=$6*60 else if $7=\"h\" then $6=$6*3600";

std::vector<TEDPStandardQuery> BuildAbasStandard() {
    return {
        {viqCustomers,
         "0",
         "1",
         "",
         "",
         no,
         yes,
         {F("id"), F("nummer"), F("such"), F("name"), empty}},
        {viqOperationMaster,
         "7",
         "0",
         "",
         "",
         no,
         yes,
         {F("id"), F("nummer"), F("such"), F("name")}},
        {viqDepartments, "8", "1", "", "", no, yes, {F("id"), F("nummer"), F("such"), F("name")}},
        {viqOperationsCalendar,
         "137",
         "1",
         "Suchwort",
         "such=KALSTD",
         yes,
         no,
         {F("zn"), F("anf"), F("end")}},
        {viqItems,
         "2",
         "1",
         "",
         "",
         no,
         yes,
         {F("id"), F("nummer"), F("such"), F("namebspr"), empty, F("le(text)")}},
        {viqMachines,
         "8",
         "2",
         "",
         "",
         no,
         yes,
         {F("id"), C("MGR"), F("nummer"), F("such"), F("name"), F("abtlg(ref)"), F("manz"),
          F("leist"), F("nschicht"), F("azpt", noOutput), E("$10*3600"), F("feinplan"), C("1")}},
        {viqTools,
         "2",
         "2",
         "",
         "",
         no,
         yes,
         {F("id"), C("FM"), F("nummer"), F("such"), F("name"), empty, F("anz"), empty, empty, empty,
          F("feinplan"), C("1")}},
        {viqCapacityAmendment,
         "137",
         "2",
         "",
         "",
         yes,
         no,
         {F("bezobj(ref)"), F("anf(sort)"), F("end(sort)"), F("per"), F("abzu"), F("ftag(num)")}},
        {viqOrders,
         "4",
         "5",
         "Fertigungsvorschl",
         "limge<>0",
         no,
         no,
         {F("id"), E(orderKindExpression), F("ba(ref)"), F("ba(num)"), F("pterm(sort)"),
          F("pwterm(sort)"), F("pfterm(sort)"), F("psterm(sort)"), empty, empty, F("verw"), empty,
          F("art(ref)"), F("mge"), F("limge"), empty, empty}},
        {viqPurchase, "4", "2", "", "kotyp=Bestellung;status=\\`;art^gruppe=1", no, no,
         Joined({F("id"), C("1")}, PurchaseColumns())},
        {viqPurchaseProposal, "4", "2", "", "kotyp=\\`;status=\\`;art^gruppe=1", no, no,
         Joined({F("id"), C("0")}, PurchaseColumns())},
        {viqSalesOrders,
         "3",
         "2",
         "",
         "kotyp=Auftrag;status=\\`;art^gruppe=1",
         no,
         no,
         {F("id"), F("kopf(num)"), F("artex(ref)"), F("kopf^kunde2(ref)"), F("oterm(sort)"),
          F("mge"), F("tsterm(sort)"), F("mge"), F("abnrpo"), F("kopf^frzeich")}},
        {viqOrderProductionList,
         "4",
         "4",
         "",
         "vor^ablagef=0",
         no,
         no,
         {F("id"),
          F("elart(code)"),
          F("elem(ref)"),
          F("vor(ref)"),
          F("mgr(ref)"),
          F("lge"),
          F("lme(text)", noOutput),
          E(productionTimeExpression, noOutput),
          F("mge"),
          F("limge"),
          F("vzeit", noOutput),
          E("$11*3600"),
          F("bu"),
          F("tlzeit"),
          F("tlzeiteinh"),
          F("psterm(sort)"),
          F("pfterm(sort)"),
          F("vpos"),
          F("as(num)"),
          empty,
          F("pos(ref)"),
          empty}},
        {viqMaterialAllocation,
         "28",
         "0",
         "Mzuordnung_Beschaffung",
         "aktiv=1",
         no,
         no,
         {F("id"), F("reserv^vor(ref)"), empty, empty, F("reserv(ref)"), F("reserv^pos(ref)"),
          F("bs(ref)"), empty, empty, empty, empty, F("lzuomge"), empty}},
    };
}

// viqShiftResourceAssignment takes the entries that have a ysplan, just those that
// vorlixCapacityAmendmentCondition keeps out of viqCapacityAmendment, so the two conditions must
// change together. None of these kinds occurs in the abas table, so applying them afterwards
// replaces none of its queries.
std::vector<TEDPStandardQuery> BuildVorlixAdditions() {
    return {
        {viqShiftsDaylySchedule,
         "Firma",
         "Tagesplan",
         "",
         "",
         no,
         no,
         {F("id"), F("namebspr"), F("ranfzeit"), F("rendzeit")}},
        {viqShiftsDaylySchedulePause,
         "Firma",
         "Tagesplan",
         "",
         "",
         yes,
         no,
         {F("id"), F("anfzeit"), F("endzeit")}},
        {viqShiftplanAbas,
         "Firma",
         "Schichtplan",
         "",
         "",
         yes,
         no,
         {F("id"), F("tplan1(ref)"), F("tplan2(ref)"), F("tplan3(ref)"), F("tplan4(ref)"),
          F("tplan5(ref)"), F("tplan6(ref)"), F("tplan7(ref)")}},
        {viqShiftResourceAssignment,
         "Kalender",
         "Kapazitätsangebot",
         "",
         "ysplan^id<>(0,0,0)",
         yes,
         no,
         {F("bezobj(ref)"), F("ysplan(ref)"), F("anf(sort)"), F("end(sort)"), F("yvxleist"),
          F("yvxmanz")}},
    };
}

} // namespace

const std::vector<TEDPStandardQuery>& AbasStandardQueries() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid; the language makes this first initialisation thread-safe.
    static const std::vector<TEDPStandardQuery> queries = BuildAbasStandard();
    return queries;
}

const std::vector<TEDPStandardQuery>& VorlixStandardAdditions() {
    static const std::vector<TEDPStandardQuery> queries = BuildVorlixAdditions();
    return queries;
}

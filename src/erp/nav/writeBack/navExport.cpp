/*
 * Writes the plan in memory back into NAV's SQL import tables: one table takes operations, orders
 * and project-structure lines, the other takes changed dates. ExportNavisionSQL drives it: it
 * settles how NAV is to be told, probes each company's tables for their columns, fills one TRows
 * per company, passes them all to Write, and only after the commit triggers NAV and writes the
 * sales-line file. The row builders read due dates, sequence numbers and separated setups from the
 * shared plan objects, so these are prepared before the first row is built. A row that cannot be
 * built raises ENavRowError while nothing has been sent yet.
 */
#include "erp/nav/writeBack/navExport.h"

#include "data/base/dataGeneric.h"
#include "data/base/dataNavKey.h"
#include "data/data.h"
#include "data/erpCallSettings.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "erp/nav/navConnect.h"
#include "erp/nav/requests/navQueue.h"
#include "erp/nav/webService/navWebService.h"
#include "erp/nav/writeBack/navExportStatements.h"
#include "erp/sql/transactionWrite.h"
#include "erp/sql/writeBackConnection.h"
#include "exchange/export/csvLists.h"
#include "exchange/export/exportFormat.h"
#include "foundation/dialogService.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/log/progressSteps.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "sim/passes/planChecks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using TMode = TviewerNAVinteractiveMode;

// These table numbers go into the sourceTable value of an order-dates row, next to the key, and
// tell NAV which table the key belongs to.
constexpr int navProdOrderComponentTable = 5407;
constexpr int navJobStructureLineTable = 5130117;
constexpr int navJobStructureHeadTable = 5130116;
constexpr int navSalesLineTable = 37;
constexpr int navPurchaseLineTable = 39;
constexpr int navRequisitionLineTable = 246;
constexpr int navProdOrderLineTable = 5406;

// Reads the literal as UTF-8, which the umlauts in the German texts need.
QString Tr(const char* text) {
    return Translate(QString::fromUtf8(text));
}

// Translates the text itself, so a caller passes the untranslated literal. The values are filled
// in after translation, so a translation may place its %s where its grammar wants it.
void LogStep(const char* text, const QStringList& values = {}) {
    viewerLog().AddMessageInfo(FormatPlaceholders(Tr(text), values));
}

int RoundedToEven(double value) {
    return int(std::nearbyint(value));
}

// True implies that the operation has an order, so code that has seen true may use Auftrag()
// without another null check. ExportSetNavQuery relies on this.
bool IsJobStructureOperation(const TviewerDataAG& operation) {
    const TviewerDataAuftrag* order = operation.Auftrag();
    return order && order->isProject && order->jobOrderType == TviewerOrderType::votJobStructure;
}

// A row that cannot be built: the export writes nothing and names it.
class ENavRowError : public EViewerError {
public:
    using EViewerError::EViewerError;
};

// The rows of one statement with the entity each row belongs to, for naming a failing row.
struct TStatementRows {
    // Must be set before the first Add, because each row is built against it. The constructor of
    // TRows does so for both statements.
    TviewerNavStatement statement;
    std::vector<TSqlParams> rows;
    QStringList owners; // "AG 4711", "Auftrag 12", ...

    // Rows and owners grow together, so the same index in both lists means the same row. Write
    // needs this to turn the number of a failing row into a name.
    void Add(const TviewerNavRowValues& values, const QString& owner) {
        rows.push_back(NavStatementRow(statement, values));
        owners.append(owner);
    }
};

// How a failure names the entity whose row failed.
QString OperationOwner(const QString& id) {
    // The text follows "Fehler beim" or "Für" in the messages, as in "Fehler beim AG mit der ID
    // 4711", so it carries no article of its own.
    return FormatPlaceholders(Tr(TranslateLater("AG mit der ID %s")), {id});
}
QString OrderOwner(const QString& id) {
    return FormatPlaceholders(Tr(TranslateLater("Auftrag mit der ID %s")), {id});
}
QString ProcessOwner(const QString& id) {
    return FormatPlaceholders(Tr(TranslateLater("Prozess mit der ID %s")), {id});
}

// One row of the operation table. Operations, orders, by-products and project-structure lines
// fill what they have; the rest keeps the values NAV reads as "none".
struct TOperationRow {
    // The initial values let a builder name only the fields it has in its designated initializer.
    // A field added here needs an initial value too, and an entry in Values(), or it never reaches
    // a row.
    QString routingNo = {};
    QString routingRefNo = {};
    QString opNo = {};
    int type = 0;
    QString number = {};
    TDateTime start = 0;
    TDateTime end = 0;
    int status = 0;
    QString prodOrderNo = {};
    double prio = 0;
    QByteArray text = {};
    QByteArray orderText = {};
    int sourceType = 0;
    int manuallyPlanned = 0;
    QString formcombination = {};
    int seqManuallySet = 0;
    int resSeqNo = 0;
    int processTime = 0;
    int setupTime = 0;

    // Gives the same set of names for each row, whichever columns the table has. The names must
    // match those NavStatementRow looks up for the statement. Prio is rounded to a whole number
    // only here, the times are turned into text by NavUtcText.
    TviewerNavRowValues Values() const {
        return {
            {"routingNo", TSqlValue::Text(routingNo)},
            {"routingRefNo", TSqlValue::Text(routingRefNo)},
            {"OpNo", TSqlValue::Text(opNo)},
            {"Type", TSqlValue::Integer(type)},
            {"No", TSqlValue::Text(number)},
            {"StartDateTime", TSqlValue::Text(NavUtcText(start))},
            {"EndDateTime", TSqlValue::Text(NavUtcText(end))},
            {"Status", TSqlValue::Integer(status)},
            {"ProdOrderNo", TSqlValue::Text(prodOrderNo)},
            {"Prio", TSqlValue::Integer(RoundedToEven(prio))},
            {"vorlixStream", TSqlValue::Blob(text)},
            {"vorlixStreamOrder", TSqlValue::Blob(orderText)},
            {"SourceType", TSqlValue::Integer(sourceType)},
            {"ManuallyPlanned", TSqlValue::Integer(manuallyPlanned)},
            {"Formcombination", TSqlValue::Text(formcombination)},
            {"SeqManuallySet", TSqlValue::Integer(seqManuallySet)},
            {"ResSeqNo", TSqlValue::Integer(resSeqNo)},
            {"ProcessTime", TSqlValue::Integer(processTime)},
            {"SetupTime", TSqlValue::Integer(setupTime)},
        };
    }
};

// The production order a project-structure line is written under: the line itself when it is a
// production order, else the order whose requirement (or whose operation's) it covers first.
const TviewerDataAuftrag* JobStructureReferenceOrder(const TviewerDataProzess& process) {
    // A line that is an order itself is its own reference. ExportSetNavJobStructQuery later
    // compares the two pointers to recognise this case.
    if (const TviewerDataAuftrag* order = process.AsProductionOrder())
        return order;
    // A line that covers no requirement has no order to be written under, and therefore gets no
    // row.
    if (process.DecktBedarfList().isEmpty())
        return nullptr;
    // Only the first covered requirement decides, even if the line covers requirements of several
    // orders.
    const TviewerDataProzess* owner = process.DecktBedarfList().first()->owner;
    if (!owner)
        return nullptr;
    // A requirement belongs either to an operation, whose order is taken (possibly null), or
    // directly to an order.
    if (const TviewerDataAG* operation = owner->AsOperation())
        return operation->Auftrag();
    return owner->AsProductionOrder();
}

// How a project-structure line was planned: 2 and 3 in simulation-only mode before and after a
// run, 4 where it keeps the imported times (unless an order edited by hand), else 1 for an order
// edited by hand and 0.
int JobStructurePlanState(const TviewerDataProzess& process, bool ranSim) {
    const bool simOnly = process.InSimOnlyPlan();
    // Decided before the times are compared: without a run the state is 2 even if the line still
    // has its imported times.
    if (simOnly && !ranSim)
        return 2;
    const TviewerDataAuftrag* order = process.AsProductionOrder();
    const bool editedOrder = order && order->manualEdit;
    // Both ends must agree, and only to the millisecond, since date-times held as fractions of a
    // day can differ in their last digits after arithmetic. An order edited by hand does not stop
    // here even with unchanged times: outside simulation-only mode it goes on to 1.
    if (SameDateTimeMillisecond(process.StartIst, process.StartSoll()) &&
        SameDateTimeMillisecond(process.resultEndTime, process.StopSoll) && !editedOrder)
        return 4;
    // Simulation-only mode outranks the manual edit: an edited order in this mode gives 3, not 1.
    if (simOnly)
        return 3;
    return editedOrder ? 1 : 0;
}

// The NAV line type of a project-structure line: a job information line is an account (3) or a
// text (5), anything else an item (4).
int JobStructureLineType(const TviewerDataProzess& process) {
    // This test must stay ahead of the static_cast below, which is valid only for a job
    // information line.
    if (process.Kind() != TviewerProcessKind::vpkJobInfo)
        return 4;
    return static_cast<const TviewerDataProzessJobInfo&>(process).infoType ==
                   TviewerNavJobInfoType::vnjAccount
               ? 3
               : 5;
}

// The earliest of the dates, or none for an empty list.
std::optional<TDateTime> Earliest(const QList<TDateTime>& dates) {
    // min_element returns end() for an empty list, which must not be dereferenced. The callers put
    // their own fallback in with value_or.
    if (dates.isEmpty())
        return std::nullopt;
    return *std::min_element(dates.begin(), dates.end());
}

// Separates the orders' setup operations for the time of the write-back and folds them back
// however it ends.
class TSeparatedSetups {
public:
    // Both references are kept for the destructor, so the plan and the settings must outlive this
    // object.
    TSeparatedSetups(TviewerData& data, const TConfigValues& settings)
        : data_(data), settings_(settings) {
        for (TviewerDataAuftrag* order : *data_.Auftraege)
            order->SeparateSetupAGs(settings_);
    }
    // Also runs while an exception unwinds. In ExportNavisionSQL the object lives inside the try
    // block, so the setups are folded back before a catch handler runs, and on success before NAV
    // is triggered.
    ~TSeparatedSetups() {
        for (TviewerDataAuftrag* order : *data_.Auftraege)
            order->MergeSetupAGs(settings_);
        // Once, after the last order is folded back, so that the resources are worked out from the
        // complete merged plan.
        data_.Ressourcen->CalcAllParallels(false);
    }
    // A copy would fold the setups back a second time when it is destroyed.
    TSeparatedSetups(const TSeparatedSetups&) = delete;
    TSeparatedSetups& operator=(const TSeparatedSetups&) = delete;

private:
    TviewerData& data_;
    const TConfigValues& settings_;
};

} // namespace

// Everything the rows are built from, and the rows of both statements.
struct TviewerNavExport::TRows {
    // company: in a plan over several companies, the company whose entities the rows are of.
    TRows(const TConfig& config, const TviewerNavExportRequest& request,
          const TviewerNavExportColumns& found, const TviewerNavisionSQLs& set,
          std::optional<int> company)
        : config(config), request(request), company(company), columns(found),
          nav(TviewerNavCallSettings::FromSettings(config)),
          format(TviewerPropertyFormat::FromSettings(config, TFormatSettings())),
          layout(TviewerLayoutOptions::FromSettings(config)) {
        // WritesOrderRows reads config and columns, which the initializer list has already set.
        // The free texts must be complete before the operation statement below is built from them.
        freeTexts = {.operationText = config.exportUseFreeAGtext,
                     .orderText = config.exportUseFreeOrdertext,
                     .orderRowsWritten = WritesOrderRows()};
        // The table names come from the set as it stands now, so the caller switches it to the
        // right company before it constructs TRows. The finished statement keeps its tables when
        // the set moves on to the next company.
        operations.statement = NavOperationStatement(
            NavImportTableName(set.DatabaseName, set.MandantName, set.ExportTable), columns,
            freeTexts);
        orderDates.statement = NavOrderDatesStatement(
            NavImportTableName(set.DatabaseName, set.MandantName, set.ExportOrderDatesTable),
            columns);
    }

    // Order rows are needed either because the settings ask for them, or because order texts are
    // wanted and the operation table has no vorlixDataOrderRtgLine column to carry them. With
    // texts on and that column present, no order rows are written unless navisionAlwaysExportOrder
    // is set.
    bool WritesOrderRows() const {
        return config.navisionAlwaysExportOrder ||
               (config.exportUseFreeOrdertext && !columns.vorlixDataOrderRtgLine);
    }

    // Without a company each entity belongs; with one, only entities whose mandantIdx equals it.
    // This keeps a company's rows out of another company's tables.
    bool InCompany(const TviewerDataERPObject& entity) const {
        return !company || entity.mandantIdx == *company;
    }

    // selectedOnly outranks manualOnly: when both are set, the manual edit is not looked at. An
    // operation without an order never passes a selection, but it can pass manualOnly through its
    // own edit.
    bool Passes(const TviewerDataAG& operation) const {
        const TviewerDataAuftrag* order = operation.Auftrag();
        if (!InCompany(operation))
            return false;
        if (request.selectedOnly)
            return order && order->ExportSelect;
        return !request.manualOnly || operation.manualEdit || (order && order->manualEdit);
    }
    // Taken for orders, purchases, sales lines and job information lines. It has the same
    // precedence as the operation's overload, but asks the process as a whole for a selected or
    // edited part.
    bool Passes(const TviewerDataProzess& process) const {
        if (!InCompany(process))
            return false;
        if (request.selectedOnly)
            return process.HasSelectedProc();
        return !request.manualOnly || process.HasManualEditProc();
    }

    // Callers read the parts with value(i), which gives an empty string beyond the end, so a key
    // with too few parts yields empty columns and no out-of-range access.
    QStringList KeyParts(const QString& key) const { return SplitNavKey(key, nav.keySeparator); }

    // Gives empty bytes for a missing order or when order texts are switched off. In the second
    // case exportFreeOrder is not dereferenced.
    QByteArray OrderText(const TviewerDataAuftrag* order) const {
        if (!order || !freeTexts.orderText)
            return {};
        return order->GenerateFreeOrderText(*config.exportFreeOrder, format).toUtf8();
    }

    // The operation-table values of an operation, or of a merged operation's key and resource
    // key written in its place.
    TviewerNavRowValues ExportSetNavQuery(TviewerDataAG& operation, const QString& overrideID,
                                          const QString& overrideResID) const {
        // May be null for an operation without an order. The uses below are guarded either by
        // jobStructure, which implies an order, or by a test of their own.
        const TviewerDataAuftrag* order = operation.Auftrag();
        const bool jobStructure = IsJobStructureOperation(operation);
        // The key parts of an ordinary operation are status, production order, routing reference,
        // routing and operation number: 3 | FA100 | 10000 | R5 | 20 gives Status 3, ProdOrderNo
        // FA100, routingRefNo 10000, routingNo R5 and OpNo 20. With an override only the key and
        // perhaps the resource are those of the merged operation; times, texts and priority stay
        // those of the operation it was merged into.
        const QStringList parts =
            KeyParts(overrideID.isEmpty() ? operation.originalID : overrideID);
        const TviewerDataRessource* resource = operation.MainResource();
        // An empty override falls back to the main resource, and an operation without one gets an
        // empty key. Type then stays 0 and the number empty, which is no error.
        const QString resourceKey = !overrideResID.isEmpty()
                                        ? overrideResID
                                        : (resource ? resource->originalID : QString());
        int type = 0;
        QString number;
        if (!resourceKey.isEmpty()) {
            const QStringList resourceParts = KeyParts(resourceKey);
            // The first key part names the kind of resource, the second its number. If no type can
            // be read from the first part, the exception ends the whole export, as a row with a
            // wrong type would be taken for another resource.
            const std::optional<int> resourceType = NavResourceType(resourceParts.value(0));
            if (!resourceType)
                throw ENavRowError(FormatPlaceholders(
                    Tr(TranslateLater(
                        "Der Ressourcenschlüssel %s beginnt nicht mit einer Zahl oder „R“.")),
                    {resourceKey}));
            type = *resourceType;
            number = resourceParts.value(1);
        }
        // A job-structure operation differs in most columns: its routing is the project number,
        // its reference is key part 1, it has no operation number and status 0, and its source
        // type is 1. With a waiting time it starts where the wait starts. Only for an ordinary
        // operation can navisionExportIgnoreTL choose resultEndTime over resultEndTimeTL. A
        // processing time flagged procTimeSetDueToZeroTime is written as 0, whatever t_e holds.
        return TOperationRow{
            .routingNo = jobStructure ? order->Projektnr : parts.value(3),
            .routingRefNo = parts.value(jobStructure ? 1 : 2),
            .opNo = jobStructure ? QString() : parts.value(4),
            .type = type,
            .number = number,
            .start = jobStructure && operation.TimingExtras().Wartezeit > 0
                         ? operation.CalcStartOfWaitTime(0, nullptr, layout)
                         : operation.StartIst,
            .end = config.navisionExportIgnoreTL && !jobStructure ? operation.resultEndTime
                                                                  : operation.resultEndTimeTL,
            .status = jobStructure ? 0 : parts.value(0).toInt(),
            .prodOrderNo = jobStructure ? order->OrderSeldom().jobStructureNo : parts.value(1),
            .prio = order ? order->prioZuschlag : 0,
            .text = freeTexts.operationText
                        ? operation.GenerateFreeText(*config.exportFreeAG, format).toUtf8()
                        : QByteArray(),
            .orderText = OrderText(order),
            .sourceType = jobStructure ? 1 : 0,
            .manuallyPlanned = operation.GetManualPlanState(request.ranSim),
            .formcombination = operation.Seldom().activeFormcombination,
            .seqManuallySet = operation.GroupSequenceSetManually() ? 1 : 0,
            .resSeqNo = operation.ReihenfolgeHauptres,
            .processTime = operation.procTimeSetDueToZeroTime ? 0 : NavSeconds(operation.t_e),
            .setupTime = NavSeconds(operation.t_r)}
            .Values();
    }

    // The row of an order, or of a by-product order's key in its place. The order text goes
    // into both text columns, so no row carries another row's text.
    TviewerNavRowValues SetNavProdOrderExportQuery(TviewerDataAuftrag& order,
                                                   const QString& overrideID) const {
        // Status, order number and line come from the key in use, everything else from the order
        // itself. A by-product row therefore repeats the order's times, priority and texts under
        // its own key. Routing, operation number and resource stay empty.
        const QStringList parts = KeyParts(overrideID.isEmpty() ? order.originalID : overrideID);
        const QByteArray text = OrderText(&order);
        return TOperationRow{.routingRefNo = parts.value(2),
                             .start = order.StartIst,
                             .end = order.StopIst(),
                             .status = parts.value(0).toInt(),
                             .prodOrderNo = parts.value(1),
                             .prio = order.prioZuschlag,
                             .text = text,
                             .orderText = text,
                             .manuallyPlanned = order.GetManualPlanState(request.ranSim)}
            .Values();
    }

    // The row of a job-structure order, a job's purchase or a job information line, under the
    // production order it is written for; none without that order. Its texts are a blank, but
    // an order's own text in the order-text column.
    std::optional<TviewerNavRowValues>
    ExportSetNavJobStructQuery(TviewerDataProzess& process) const {
        const TviewerDataAuftrag* reference = JobStructureReferenceOrder(process);
        if (!reference)
            return std::nullopt;
        // Null for a process that is an operation. The item below is then left out as well.
        const TviewerDataProzessKeinAG* line = process.AsNonOperation();
        // Only an item line (4) carries a number; account (3) and text (5) lines are written with
        // an empty one.
        const int type = JobStructureLineType(process);
        // An item is named by NAV's number, which carries no company suffix.
        const TviewerDataArtikel* item = type == 4 && line ? line->Artikel : nullptr;
        const QByteArray blank(" ");
        // The start reaches back to the earliest start among the line and its sub-processes, while
        // the end is the line's own. The reference order gives project, structure number and
        // priority, the line's own key gives the reference number. The pointer comparison is true
        // only if the line is that order, so a purchase under the order does not repeat the
        // order's text.
        return TOperationRow{.routingNo = reference->Projektnr,
                             .routingRefNo = KeyParts(process.originalID).value(1),
                             .type = type,
                             .number = item ? item->Nummer : QString(),
                             .start = process.GetEarliestStartProcAndSubProcs(),
                             .end = process.resultEndTime,
                             .prodOrderNo = reference->OrderSeldom().jobStructureNo,
                             .prio = reference->prioZuschlag,
                             .text = blank,
                             .orderText = reference == &process ? OrderText(reference) : blank,
                             .sourceType = 1,
                             .manuallyPlanned = JobStructurePlanState(process, request.ranSim)}
            .Values();
    }

    // An order-dates row. A record without NAV key is left out with a warning (its row would
    // reach no record in NAV), and so is a row without one of its dates: the zero date would
    // overwrite NAV's date with 30 December 1899; left out, NAV keeps its own.
    void AddDates(int table, const QString& key, TDateTime docDate, TDateTime origDocDate,
                  TviewerDataProzess& planned, const QString& owner) {
        // One missing value is enough to drop the row, and the export goes on. If both the key and
        // a date are missing, the warning names the key.
        if (key.isEmpty() || docDate <= 0 || origDocDate <= 0) {
            viewerLog().AddMessageWarnOf(
                key.isEmpty() ? TranslateLater("Für %s ist kein Dynamics NAV-Schlüssel bekannt; "
                                               "sein Termin wird nicht exportiert.")
                              : TranslateLater("Für %s ist kein Termin bekannt; die Zeile wird "
                                               "nicht exportiert, Dynamics NAV behält seinen "
                                               "Wert."),
                {owner}, TviewerLogComponent::vlcRemain);
            return;
        }
        // The planning state comes from the planned process, which need not be the record the key
        // names: the job links pass a production order or a purchase together with the key of a
        // job-structure line.
        orderDates.Add(
            {{"sourceTable", TSqlValue::Integer(table)},
             {"sourceKey", TSqlValue::Text(key)},
             {"DocDate", TSqlValue::Text(NavUtcText(docDate))},
             {"OrigDocDate", TSqlValue::Text(NavUtcText(origDocDate))},
             {"manuallyPlanned", TSqlValue::Integer(planned.GetManualPlanState(request.ranSim))}},
            owner);
    }

    // A subcontracted operation with purchase lines is left to them when the settings say so:
    // NAV plans it through its purchase lines.
    bool LeftToPurchaseLines(const TviewerDataAG& operation) const {
        // A subcontracted operation without purchase lines is still written here, as nothing else
        // would carry its times.
        const TviewerDataAGLohnfertigung* subcontracted = operation.AsSubcontractOperation();
        return config.navisionDontExportLFwithPurchaseOrder && subcontracted &&
               !subcontracted->BestellungList.isEmpty();
    }

    void AddOperationRows(TviewerDataAG& operation) {
        // Job-structure operations need the source type column, as without it their rows would
        // look like those of production orders. A finished operation is left out even if it was
        // selected or edited.
        if (!Passes(operation) || operation.isFinished ||
            (IsJobStructureOperation(operation) && !columns.sourceType) ||
            LeftToPurchaseLines(operation))
            return;
        const QString owner = OperationOwner(operation.originalID);
        // Two empty overrides mean the operation's own key and resource.
        operations.Add(ExportSetNavQuery(operation, {}, {}), owner);
        // Operations merged into this one are written in its place, each with its own key.
        const TviewerDataAGSeldom& seldom = operation.Seldom();
        // The two lists are paired by index. If the resource list is shorter, value() gives an
        // empty key and the row takes the surviving operation's resource. Two merged operations
        // with one resource key give three rows, the last with the survivor's resource. A failure
        // in one of them names the surviving operation.
        for (qsizetype merged = 0; merged < seldom.deleteAGIDlist.size(); ++merged)
            operations.Add(ExportSetNavQuery(operation, seldom.deleteAGIDlist[merged],
                                             seldom.deleteAGResIDList.value(merged)),
                           owner);
    }

    void AddOrderRows(TviewerDataAuftrag& order) {
        // With navisionAlwaysExportOrder the request's selection decides. Without it order rows
        // exist only to carry what was edited by hand, so manualEdit alone decides.
        const bool written = config.navisionAlwaysExportOrder ? Passes(order) : order.manualEdit;
        // The company is tested here as well, because the manualEdit branch above does not look at
        // it. Project orders are left to AddJobStructureRow, which writes them under their
        // structure number.
        if (order.isProject || !InCompany(order) || !written)
            return;
        const QString owner = OrderOwner(order.originalID);
        operations.Add(SetNavProdOrderExportQuery(order, {}), owner);
        // By-products have no order of their own in the plan, only a key; each gets the times of
        // the order that yields it.
        for (const QString& byProduct : order.OrderSeldom().byProductOrderOrigIDList)
            operations.Add(SetNavProdOrderExportQuery(order, byProduct), owner);
    }

    // A line without a reference order adds nothing.
    void AddJobStructureRow(TviewerDataProzess& process) {
        if (const std::optional<TviewerNavRowValues> values = ExportSetNavJobStructQuery(process))
            operations.Add(*values, ProcessOwner(process.originalID));
    }

    void AddRequirementDates(TviewerDataProzess& process, int table, TDateTime start,
                             TDateTime alternativeOldDate, bool onlyFromProduction,
                             const QString& owner) {
        // Each requirement gets the same new date, the start passed in, but its own old date.
        for (TviewerDataBedarf* requirement : process.BedarfList) {
            if (onlyFromProduction && !requirement->HasReplenishmentFromProd())
                continue;
            // An original date of 0 means that none is known, and the caller's date stands in. For
            // operations that is the current start, so DocDate and OrigDocDate come out equal.
            const TDateTime old = requirement->originalBedarfDatum != 0
                                      ? requirement->originalBedarfDatum
                                      : alternativeOldDate;
            AddDates(table, requirement->GetNavID(false, nav), start, old, process, owner);
        }
    }

    void AddProcessDates(TviewerDataProzessKeinAG& process) {
        const QString owner = ProcessOwner(process.originalID);
        // The three kinds are tested in turn, and a process of another kind gets no row. Each
        // branch reads its dates from different members, so a new kind needs a branch of its own.
        if (auto* line = dynamic_cast<TviewerDataKundenAuftrag*>(&process)) {
            // Without requirements there is no old date to compare with, and BedarfList[0] below
            // would reach past the end of the list.
            if (line->BedarfList.IsEmpty())
                return;
            // Must run before actualStopTime is read on the next line, since it works that value
            // out.
            line->SetActualDate(config);
            // The actual end only decides whether the line is planned at all. The date written is
            // latestDueDate, which ComputeDueDates has set.
            if (line->actualStopTime > 0) {
                // The old date is the one of the first requirement; if that is 0, Vergleichstermin
                // takes its place.
                const TDateTime firstOld = line->BedarfList[0]->originalBedarfDatum;
                AddDates(navSalesLineTable, line->GetNavID(false, nav), line->latestDueDate,
                         firstOld != 0 ? firstOld : line->Vergleichstermin, *line, owner);
            }
        } else if (auto* purchase = dynamic_cast<TviewerDataBestellung*>(&process)) {
            // A project purchase goes to 5130116 whatever its status. Otherwise a
            // Beschaffungsstatus other than 0 means a purchase line (39), and 0 a requisition line
            // (246).
            if (purchase->StopIst() > 0)
                AddDates(purchase->isProject                 ? navJobStructureHeadTable
                         : purchase->Beschaffungsstatus != 0 ? navPurchaseLineTable
                                                             : navRequisitionLineTable,
                         purchase->GetNavID(false, nav), purchase->StopIst(), purchase->StopSoll,
                         *purchase, owner);
            // Called whether or not a row was added above; AddPurchaseJobLinks checks the end date
            // itself.
            if (!purchase->isProject)
                AddPurchaseJobLinks(*purchase, owner);
        } else if (auto* order = dynamic_cast<TviewerDataAuftrag*>(&process)) {
            // Only a project order of the job-structure type goes to 5130116, any other order to
            // the production order lines (5406).
            if (order->StopIst() > 0)
                AddDates(
                    order->isProject && order->jobOrderType == TviewerOrderType::votJobStructure
                        ? navJobStructureHeadTable
                        : navProdOrderLineTable,
                    order->GetNavID(false, nav), order->StopIst(), order->StopSoll, *order, owner);
            // A project order has already moved its structure entry above. An ordinary order does
            // it through its job link, if it has one.
            if (!order->isProject && !order->OrderSeldom().jobOriginalID.isEmpty())
                AddOrderJobLinks(*order, owner);
        }
    }

    // A production order serving a job-structure line moves the line (5130117) to its due date
    // and the line's entry among the head's lines (5130116) to the earliest latest due date of
    // the sales lines above it. The rows take the line's key; the order keeps its own.
    void AddOrderJobLinks(TviewerDataAuftrag& order, const QString& owner) {
        // The key is the structure line's, so both rows below address that line while their dates
        // come from the order.
        const QString key = NavStructureLineFilter(order.OrderSeldom().jobOriginalID, nav);
        // Faelligkeitsdatum was set by ComputeDueDates, which must have run before. Without an
        // actual end the order counts as unplanned and the line stays where it is.
        if (order.StopIst() > 0)
            AddDates(navJobStructureLineTable, key, order.OrderSeldom().Faelligkeitsdatum,
                     order.StopSoll, order, owner);
        // Stays empty for an order that serves no sales line, and the order's own due date is then
        // used. With sales lines due on day 12 and day 9, day 9 is written.
        QList<TDateTime> salesDueDates;
        if (order.hasCustomerOrder)
            for (const TviewerDataKundenAuftrag* line : order.CreateCustomerOrderList())
                salesDueDates.append(line->latestDueDate);
        const TDateTime due =
            Earliest(salesDueDates).value_or(order.OrderSeldom().Faelligkeitsdatum);
        // Depends on the due date alone, not on the order's end, so this row can be written where
        // the first one is not.
        if (due > 0)
            AddDates(navJobStructureHeadTable, key, due, order.OrderSeldom().jobOriginalStopSoll,
                     order, owner);
    }

    // A purchase moves each job-structure line it serves the same way: to its end, and among
    // the head's lines to the earliest actual end of the sales lines it supplies directly.
    void AddPurchaseJobLinks(TviewerDataBestellung& purchase, const QString& owner) {
        // Nothing to move without a job, and no date to move it to without an actual end.
        if (purchase.jobOriginalIDList.isEmpty() || purchase.StopIst() <= 0)
            return;
        // Must precede the read of hasDirectCustomerOrder, which it sets.
        purchase.SetHasDirectCustomerOrders();
        QList<TDateTime> salesEnds;
        if (purchase.hasDirectCustomerOrder)
            for (TviewerDataKundenAuftrag* line : purchase.CreateDirectCustomerOrderList()) {
                // Worked out here, as the line may come after the purchase in the list.
                line->SetActualDate(config);
                salesEnds.append(line->actualStopTime);
            }
        // Without a directly supplied sales line the purchase's own end is used for both rows.
        const TDateTime due = Earliest(salesEnds).value_or(purchase.StopIst());
        // One purchase can serve several structure lines. Each gets two rows with the same new
        // dates; only the key and the old head date change from job to job.
        for (qsizetype job = 0; job < purchase.jobOriginalIDList.size(); ++job) {
            const QString key = NavStructureLineFilter(purchase.jobOriginalIDList[job], nav);
            AddDates(navJobStructureLineTable, key, purchase.StopIst(), purchase.StopSoll, purchase,
                     owner);
            // The old dates are paired with the keys by index. If the array is shorter, value()
            // gives an empty date, and AddDates leaves the row out with its warning.
            AddDates(navJobStructureHeadTable, key, due,
                     purchase.jobOriginalStopSollArray.value(job), purchase, owner);
        }
    }

    // Held by reference, so the settings and the request must outlive the rows. Columns, call
    // settings and formats are copies of this company's state.
    const TConfig& config;
    const TviewerNavExportRequest& request;
    std::optional<int> company;
    TviewerNavExportColumns columns;
    TviewerNavCallSettings nav;
    TviewerPropertyFormat format;
    TviewerLayoutOptions layout;
    TviewerNavFreeTexts freeTexts;
    // Write sends this list before orderDates and counts the rows in the same order.
    TStatementRows operations;
    TStatementRows orderDates;
};

TviewerNavExport::TviewerNavExport(TviewerData& data, const TConfig& config, TSqlAccess access,
                                   TNavQueueSystem& queues)
    : data_(data), config_(config), access_(access), queue_(queues) {}

namespace {

// The column names of the operation table and, when it exists, of the order-dates table.
TviewerNavExportColumns ProbeColumns(TSqlConnection& connection, const TviewerNavisionSQLs& set) {
    // NAV writes a dot in a company name as an underscore in its SQL table names: company "A.B"
    // and table "T" give "A_B$T". The name in the set itself is not changed, as replace works on a
    // copy.
    const QString company = QString(set.MandantName).replace(u'.', u'_');
    const QString operationTable = company + u'$' + set.ExportTable;
    const QString datesTable = company + u'$' + set.ExportOrderDatesTable;
    const std::unique_ptr<TSqlRows> rows = connection.Query(
        QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS "
                       "WHERE TABLE_NAME IN (:operationTable, :datesTable)"),
        {{QStringLiteral("operationTable"), TSqlValue::Text(operationTable)},
         {QStringLiteral("datesTable"), TSqlValue::Text(datesTable)}});
    QStringList operationColumns;
    // Stays without a value if the query returns no column of the dates table. FromNames can thus
    // tell a missing table from one that exists.
    std::optional<QStringList> datesColumns;
    while (rows->Next()) {
        const QString table = rows->Value(0).AsString();
        const QString column = rows->Value(1).AsString();
        // SQL Server may match names regardless of case and return them as they were created, so
        // the comparison ignores case. The query asks for two tables only, hence a row that is not
        // from the first belongs to the second.
        if (table.compare(operationTable, Qt::CaseInsensitive) == 0)
            operationColumns.append(column);
        else
            (datesColumns ? *datesColumns : datesColumns.emplace()).append(column);
    }
    return TviewerNavExportColumns::FromNames(operationColumns, datesColumns);
}

// The write-back's connections, one per server and database: the companies of one database
// share it, and with it one transaction.
class TWriteBackConnections {
public:
    // The connection to the set's server and database, made at its first use; none with the
    // result's failure set when it cannot be made.
    TSqlConnection* For(const TviewerNavisionSQLs& set, TSqlAccess access,
                        TviewerERPExportResult& result) {
        // Server and database names are compared regardless of case, so two companies whose
        // settings differ only in spelling still share one connection and one transaction.
        for (const TOpen& open : open_)
            if (open.server.compare(set.ServerName, Qt::CaseInsensitive) == 0 &&
                open.database.compare(set.DatabaseName, Qt::CaseInsensitive) == 0)
                return open.connection.get();
        // On failure the reason is already in result, and the caller only has to return it.
        std::unique_ptr<TSqlConnection> connection = ConnectForWriteBack(set, access, result);
        if (!connection)
            return nullptr;
        // The pointer handed out stays valid when the vector grows, because the connection itself
        // lies on the heap and only its unique_ptr is moved.
        return open_.emplace_back(TOpen{set.ServerName, set.DatabaseName, std::move(connection)})
            .connection.get();
    }

private:
    struct TOpen {
        QString server;
        QString database;
        std::unique_ptr<TSqlConnection> connection;
    };
    std::vector<TOpen> open_;
};

// The companies whose rows are written: each company of a plan over several companies, or
// the set's own company (none).
std::vector<std::optional<int>> WriteBackCompanies(const TviewerNavisionSQLs& set) {
    // The list holds one entry without a value, so the caller's loop still runs once and keeps the
    // set's own company. With several companies the entries are the indexes: a count of 3 gives 0,
    // 1 and 2.
    if (!set.useMultimandant)
        return {std::nullopt};
    std::vector<std::optional<int>> companies;
    for (int index = 0; index < set.altMandantList.Count(); ++index)
        companies.emplace_back(index);
    return companies;
}

QString MSMQquestion(const QString& queue) {
    return Tr(TranslateLater("Eine Verbindung mit der Message Queue")) + u' ' + u'"' + queue +
           u'"' + u' ' +
           Tr(TranslateLater(
               "konnte nicht hergestellt werden. Sie müssen die Windows-Komponente")) +
           u' ' + QStringLiteral("\"Message Queues\"") + u' ' +
           Tr(TranslateLater(
               "sowie die MCMQ-Tools installieren, um diese Funktion verwenden zu können.")) +
           navDoubleBreak +
           Tr(TranslateLater(
               "Sie können jetzt die Nutzung von MSMQ im vorlix viewer abschalten. Sie müssen den "
               "Daten-Import in NAV dann manuell auslösen. Wenn Sie dies nicht tun, wird der "
               "Export "
               "abgebrochen und Sie können ihre Konfiguration überprüfen.")) +
           navDoubleBreak +
           Tr(TranslateLater("Möchten Sie die Nutzung von MSMQ jetzt abschalten?"));
}

void WarnUnlessSilent(const QString& text, bool silent) {
    if (!silent)
        DialogService().MessageDlg(text, TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK,
                                   TMsgDlgBtn::mbOK);
}

// "Fehler beim Export der Daten. Fehler beim <owner>. Fehlermeldung:" and the reason.
QString NavRowFailure(const QString& owner, const QString& reason) {
    return FormatPlaceholders(
               Tr(TranslateLater("Fehler beim Export der Daten. Fehler beim %s. Fehlermeldung:")),
               {owner}) +
           navDoubleBreak + reason;
}

// What stayed in NAV after a commit that failed, or whose answer was lost, company by company;
// names holds the companies of each connection in the order of the commits.
QString IncompleteCommitText(const ESqlCommitIncomplete& error,
                             const std::vector<QStringList>& names) {
    // Joins the names from first up to but not including last. The end is cut to the size of the
    // list, so a caller may pass committed + 1 even for the last connection.
    const auto companiesOf = [&names](size_t first, size_t last) {
        QStringList joined;
        for (size_t index = first; index < std::min(last, names.size()); ++index)
            joined += names[index];
        return joined.join(QStringLiteral(", "));
    };
    // Counts connections, not companies. With three connections and one committed, names[0] is
    // written and names[1] and names[2] are not. If the outcome is unknown, names[0] is written,
    // names[1] uncertain and names[2] not written.
    const size_t committed = size_t(error.Committed());
    if (!error.OutcomeUnknown())
        return FormatPlaceholders(
                   Tr(TranslateLater("Der Export ist unvollständig: Die Daten der Mandanten %s "
                                     "wurden in Dynamics NAV geschrieben, die der Mandanten %s "
                                     "nicht. Fehlermeldung:")),
                   {companiesOf(0, committed), companiesOf(committed, names.size())}) +
               navDoubleBreak + error.Message();
    // The commit went out and its answer never came: NAV may hold those rows or not.
    QStringList sentences;
    if (committed > 0)
        sentences += FormatPlaceholders(
            Tr(TranslateLater("Die Daten der Mandanten %s wurden in Dynamics NAV geschrieben.")),
            {companiesOf(0, committed)});
    sentences += FormatPlaceholders(
        Tr(TranslateLater("Ob die Daten der Mandanten %s in Dynamics NAV geschrieben wurden, ist "
                          "unbekannt: Die Antwort der Datenbank auf das Festschreiben ist nicht "
                          "angekommen.")),
        {companiesOf(committed, committed + 1)});
    // Connections after the uncertain one were never committed. The sentence is left out if there
    // are none.
    if (committed + 1 < names.size())
        sentences += FormatPlaceholders(
            Tr(TranslateLater("Die Daten der Mandanten %s wurden nicht geschrieben.")),
            {companiesOf(committed + 1, names.size())});
    return sentences.join(u' ') + u' ' + Tr(TranslateLater("Fehlermeldung:")) + navDoubleBreak +
           error.Message();
}

} // namespace

// Returns the mode this write-back is to use, or no value if it must not go on. A negative message
// count means no connection, 0 an empty queue, and a positive count work NAV has not fetched yet.
// An empty queue goes ahead; waiting messages stop the export unless it runs silently; a missing
// connection leads to table mode, in a dialog run only after a yes.
std::optional<TviewerNAVinteractiveMode>
TviewerNavExport::CheckQueue(const TviewerNavExportRequest& request) {
    const TMode mode = config_.navisionInteractiveMode;
    // The other modes use no queue and need no check.
    if (mode != TMode::vniMSMQ)
        return mode;
    const QString queue = config_.navisionQueueSend;
    LogStep(TranslateLater("Verbindung mit Message Queue %s wird hergestellt..."), {queue});
    const int waiting = queue_.GetQueueMsgCount(queue, false);
    LogStep(waiting < 0 ? "Die Verbindung konnte nicht hergestellt werden."
                        : "Verbindung hergestellt.");
    if (waiting == 0 || (waiting > 0 && request.silent))
        return mode;
    if (waiting > 0) {
        // Silent runs have returned above, so the dialog may be shown regardless.
        WarnUnlessSilent(
            Tr(TranslateLater("Dynamics NAV ist mit der Verarbeitung der letzten Aktion noch "
                              "nicht fertig. Die Daten "
                              "können nicht exportiert werden.")),
            false);
        return std::nullopt;
    }
    // Without the queue NAV reads its table itself; the switch holds for this write-back only.
    if (request.silent ||
        DialogService().MessageDlg(MSMQquestion(queue), TMsgDlgType::mtConfirmation,
                                   TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                                   TMsgDlgBtn::mbYes) == TModalResult::mrYes)
        return TMode::vniTable;
    // Reached only after a dialog answered with anything but yes, so there is a user to tell.
    WarnUnlessSilent(Tr(TranslateLater("Der Export wurde abgebrochen.")), false);
    return std::nullopt;
}

TviewerERPExportResult TviewerNavExport::ExportNavisionSQL(const TviewerNavExportRequest& request) {
    TviewerERPExportResult result;
    // The rows read the actual start and end of the orders, so these are brought up to date before
    // anything else. Orders without operations get theirs from the call after the loop.
    for (TviewerDataAuftrag* order : *data_.Auftraege)
        order->CalcActStartStop();
    data_.SetActStartStopForEmptyOrders();
    // Asked before a database connection is opened, so a refusal costs nothing and leaves nothing
    // to undo. The mode found here, not the configured one, is used by TriggerNav.
    const std::optional<TMode> mode = CheckQueue(request);
    if (!mode) {
        result.cancelled = true;
        result.failure = Tr(TranslateLater("Der Export wurde abgebrochen."));
        return result;
    }

    LogStep(TranslateLater("Beginne Export in Dynamics NAV-Datenbank (MSSQL)..."));
    // In a plan over several companies each company's rows go to its own tables, the companies
    // of one database through one connection; every company's rows are built before the first
    // is sent, so that a row that cannot be built leaves all unwritten. The statement set is
    // switched back to its own company afterwards.
    TviewerNavisionSQLs& set = *config_.navisionSQL;
    // Stands outside the try block so that it takes effect on each way out, the early return for a
    // missing connection included.
    const TNavCompanyRestore restore(set);
    // Declared before companies, which hold plain pointers to these connections and are therefore
    // destroyed first.
    TWriteBackConnections connections;
    std::vector<TCompanyRows> companies;
    try {
        for (const std::optional<int> company : WriteBackCompanies(set)) {
            // One company is reached as the import reached it: the command line may name it.
            if (company)
                set.SetAlternativeMandant(*company);
            else
                UseRunConnection(set, data_.navConnectionOverrides);
            TSqlConnection* connection = connections.For(set, access_, result);
            if (!connection)
                return result;
            // Probed for each company, since the tables of two companies need not have the same
            // columns.
            const TviewerNavExportColumns columns = ProbeColumns(*connection, set);
            companies.push_back({set.MandantName, connection,
                                 std::make_unique<TRows>(config_, request, columns, set, company)});
        }
        // Takes a pointer to a flag of the columns and tells whether at least one company's tables
        // have it. The work guarded by it changes the one plan all companies share, so it is done
        // once, and only if some company uses it.
        const auto anyCompany = [&companies](bool TviewerNavExportColumns::*column) {
            return std::any_of(
                companies.begin(), companies.end(),
                [column](const TCompanyRows& company) { return company.rows->columns.*column; });
        };
        if (anyCompany(&TviewerNavExportColumns::sequencePosition))
            data_.Ressourcen->SetAllSeqNo();
        // Lives to the end of the try block, so that rows are collected and sent while the setups
        // stand as operations of their own.
        const TSeparatedSetups separated(data_, config_);
        if (anyCompany(&TviewerNavExportColumns::orderDatesTable))
            ComputeDueDates();
        // All companies are collected in this loop before Write is called below it; merging the
        // two would send one company's rows before another's are known to be buildable.
        for (TCompanyRows& company : companies) {
            LogStep(TranslateLater("Arbeitsgänge werden exportiert..."));
            CollectOperationRows(*company.rows);
            CollectJobStructureRows(*company.rows);
            CollectOrderAndDateRows(*company.rows);
        }
        Write(companies);
        for (const TCompanyRows& company : companies)
            result.rows +=
                int(company.rows->operations.rows.size() + company.rows->orderDates.rows.size());
    } catch (const ENavRowError& error) {
        result.failure = error.Message();
    } catch (const ESqlWriteCancelled&) {
        // A cancel sets both cancelled and a failure text, so that the test after the handlers
        // treats it like a failure and nothing further is triggered.
        result.cancelled = true;
        result.failure = Tr(TranslateLater("Der Export wurde abgebrochen."));
    } catch (const ESqlError& error) {
        result.failure = error.Message();
    }
    if (!result.failure.isEmpty()) {
        // The log entry gets blanks for the line breaks. The replacement works on a copy, so the
        // caller still receives result.failure with its breaks.
        viewerLog().AddMessageFail(
            QString(result.failure).replace(navDoubleBreak, QStringLiteral(" ")));
        return result;
    }
    LogStep(TranslateLater("Export beendet."));
    // The rows are committed from here on. A failing trigger or sales-line file is reported but no
    // longer changes the result.
    result.written = true;
    TriggerNav(*mode, request);
    WriteSalesLineDates(request);
    // Reached only after a complete write. After a failure or a cancel the manual edits stay, and
    // a later export with manualOnly can still find them.
    TviewerPlanCorrections(data_).ResetManualEdit(true, true);
    return result;
}

void TviewerNavExport::CollectOperationRows(TRows& rows) {
    for (TviewerDataAG* operation : *data_.Arbeitsgaenge) {
        try {
            if (!operation->istKuppelAG) {
                rows.AddOperationRows(*operation);
                continue;
            }
            // A coupled operation is written as its members, which take its times first.
            operation->SetStartStopKuppelList();
            // The member list may be null; the local list is then simply empty.
            QList<TviewerDataAG*> members;
            if (operation->KuppelAGlist())
                for (TviewerDataAG* member : *operation->KuppelAGlist())
                    members.append(member);
            // Written per member, each row has the member's own key. A coupled operation without
            // members yields no row on this path.
            if (!config_.navisionExportCoupleOpOnce) {
                for (TviewerDataAG* member : members)
                    rows.AddOperationRows(*member);
            } else {
                // With the setting on, the first member stands for the whole group, and a coupled
                // operation without members is written itself.
                rows.AddOperationRows(members.isEmpty() ? *operation : *members.first());
            }
        } catch (const ENavRowError& error) {
            // Adds which operation failed, as the builder's message names only the resource key.
            // For a coupled operation this is the group's ID, not the member's.
            throw ENavRowError(
                NavRowFailure(OperationOwner(operation->originalID), error.Message()));
        }
    }
}

// The job structure's own lines, which NAV tells apart by "Source Type".
void TviewerNavExport::CollectJobStructureRows(TRows& rows) {
    if (!rows.columns.sourceType)
        return;
    LogStep(TranslateLater("Weitere Projektstrukturzeilen werden exportiert..."));
    // The request's filter and the company are applied here, because AddJobStructureRow checks
    // neither; it only leaves out a line without a reference order.
    for (TviewerDataAuftrag* order : *data_.Auftraege)
        if (order->isProject && order->jobOrderType == TviewerOrderType::votJobStructure &&
            rows.Passes(*order))
            rows.AddJobStructureRow(*order);
    for (TviewerDataBestellung* purchase : *data_.Bestellungen)
        if (purchase->isProject && rows.Passes(*purchase))
            rows.AddJobStructureRow(*purchase);
    for (TviewerDataProzessJobInfo* info : *data_.Projektinfos)
        if (rows.Passes(*info))
            rows.AddJobStructureRow(*info);
}

// The due dates the order-dates rows take, once for all companies.
void TviewerNavExport::ComputeDueDates() {
    LogStep(TranslateLater("Fälligkeitsdatum für Aufträge wird ermittelt..."));
    for (TviewerDataAuftrag* order : *data_.Auftraege) {
        // Orders that serve a sales line or a job get their due date from CalcNavDueDate. For the
        // rest it is their own actual end, so that Faelligkeitsdatum holds a current value for
        // each order before the date rows read it.
        if (order->hasCustomerOrder || !order->OrderSeldom().jobOriginalID.isEmpty())
            order->CalcNavDueDate(config_);
        else
            order->SetOrderSeldom(&TviewerDataAuftragSeldom::Faelligkeitsdatum, order->StopIst());
    }
    // AddProcessDates and AddOrderJobLinks read latestDueDate from these lines, so this has to be
    // finished before the first date row is collected.
    for (TviewerDataKundenAuftrag* line : *data_.Kundenauftraege)
        line->SetLatestDueDate();
}

void TviewerNavExport::CollectOrderAndDateRows(TRows& rows) {
    if (rows.WritesOrderRows()) {
        LogStep(TranslateLater("Aufträge werden exportiert..."));
        for (TviewerDataAuftrag* order : *data_.Auftraege)
            rows.AddOrderRows(*order);
    }
    // Order rows above go to the operation table and do not depend on this one.
    if (!rows.columns.orderDatesTable)
        return;
    LogStep(TranslateLater("Auftrags-/Komponentendaten werden exportiert..."));
    for (TviewerDataAG* operation : *data_.Arbeitsgaenge) {
        if (!rows.Passes(*operation) || operation->isFinished)
            continue;
        const bool jobStructure = IsJobStructureOperation(*operation);
        // Job-structure operations report to the structure lines, and only for requirements
        // replenished from production; ordinary operations report each requirement as a component.
        rows.AddRequirementDates(
            *operation, jobStructure ? navJobStructureLineTable : navProdOrderComponentTable,
            operation->StartIst, operation->StartIst, jobStructure,
            OperationOwner(operation->originalID));
    }
    for (TviewerDataAuftrag* order : *data_.Auftraege) {
        // Takes only orders without operations, whose requirements hang on the order itself.
        // Orders with operations had theirs reported through the loop above.
        if (!order->AGs().isEmpty() || !rows.Passes(*order) ||
            (order->jobOrderType != TviewerOrderType::votOrder &&
             order->jobOrderType != TviewerOrderType::votJobStructure))
            continue;
        const bool jobStructure =
            order->isProject && order->jobOrderType == TviewerOrderType::votJobStructure;
        rows.AddRequirementDates(
            *order, jobStructure ? navJobStructureLineTable : navProdOrderComponentTable,
            order->StartIst, order->StartSoll(), false, OrderOwner(order->originalID));
    }
    for (TviewerDataProzessKeinAG* process : data_.CreateNonAGprocList(true)) {
        // Lets through processes that belong to no project, and from the projects those that
        // replenish production, but not a project's sales lines.
        const bool outsideJobs =
            !process->isProject || (process->IsReplenishmentForProd() &&
                                    !dynamic_cast<TviewerDataKundenAuftrag*>(process));
        if (rows.Passes(*process) && outsideJobs)
            rows.AddProcessDates(*process);
    }
}

// All companies' rows as one write: one transaction per connection, every row sent before the
// first commit, so that a failure or a cancel leaves no company written.
void TviewerNavExport::Write(const std::vector<TCompanyRows>& companies) {
    // Each connection once, in the order of first use. writes and names below are parallel to this
    // list, and IncompleteCommitText depends on that order.
    std::vector<TSqlConnection*> connections;
    for (const TCompanyRows& company : companies)
        if (std::find(connections.begin(), connections.end(), company.connection) ==
            connections.end())
            connections.push_back(company.connection);
    // Per connection its companies' batches, their names, and the owners of their rows in the
    // order the rows are counted.
    std::vector<TSqlTransactionWrite> writes(connections.size());
    std::vector<QStringList> names(connections.size());
    QStringList owners;
    int total = 0;
    for (const TCompanyRows& company : companies)
        total += int(company.rows->operations.rows.size() + company.rows->orderDates.rows.size());
    // The bar shows above 100 rows and moves with every step of rows sent.
    TviewerProgressSteps progress(total, 100, 50);
    // The order of appending fixes the row numbers: by connection, within it by company,
    // operations before dates. If company A has 3 operations and 2 dates and B follows with 4
    // operations, index 5 in owners is B's first operation. A change to the order of the batches
    // must change owners in the same way.
    for (size_t index = 0; index < connections.size(); ++index) {
        TSqlTransactionWrite& write = writes[index];
        // Makes the server read the date texts as year, month, day, whatever the language of the
        // login.
        write.prelude = {QStringLiteral("SET DATEFORMAT ymd")};
        write.progress = [&progress](int stepRows) { progress.Advance(stepRows); };
        write.cancelRequested = [this] { return cancel_.IsCancelled(); };
        for (const TCompanyRows& company : companies) {
            if (company.connection != connections[index])
                continue;
            // Added even if the company has no rows, so the messages after a failed commit still
            // list it.
            names[index].append(company.name);
            for (const TStatementRows* rows :
                 {&company.rows->operations, &company.rows->orderDates})
                if (!rows->rows.empty()) {
                    // Only a list with rows becomes a batch; its owners are added in the same step
                    // to keep the numbering aligned.
                    write.batches.push_back({rows->statement.sql, rows->rows});
                    owners += rows->owners;
                }
        }
    }
    std::vector<TSqlConnectionWrite> connectionWrites;
    for (size_t index = 0; index < connections.size(); ++index)
        connectionWrites.push_back({*connections[index], writes[index]});
    const TviewerCancelBinding cancelButton(viewerLog(), cancel_);
    // Clears a cancel left over from an earlier run, which would otherwise stop this write at its
    // first check.
    cancel_.Reset();
    try {
        WriteInTransactions(connectionWrites);
    } catch (const ESqlBatchError& error) {
        // If the error covers several rows, the failing one cannot be named, and the error goes on
        // unchanged.
        if (error.FirstRow() != error.LastRow())
            throw;
        // Becomes a row error with the owner's name, the same form a failure during collection
        // has.
        throw ENavRowError(NavRowFailure(owners.value(error.FirstRow()), error.Message()));
    } catch (const ESqlCommitIncomplete& error) {
        // Rethrown as a plain ESqlError, so the handler in ExportNavisionSQL puts the text by
        // company into the result.
        throw ESqlError(IncompleteCommitText(error, names));
    }
}

// Tells NAV that rows are waiting, by queue message or web service call; in another mode it does
// nothing. Failures are only logged or shown, since the rows are already committed and NAV can
// still be started by hand.
void TviewerNavExport::TriggerNav(TviewerNAVinteractiveMode mode,
                                  const TviewerNavExportRequest& request) {
    if (mode == TMode::vniMSMQ) {
        const QString queue = config_.navisionQueueSend;
        LogStep(TranslateLater("Schreibe Nachricht für NAV in Message Queue %s..."), {queue});
        if (queue_.SendXMLtoQueue(NavImportMessage(), queue, true))
            LogStep(TranslateLater("Nachricht erfolgreich gesendet."));
        else
            viewerLog().AddMessageFail(
                Tr(TranslateLater("Die Nachricht konnte nicht gesendet werden.")));
        return;
    }
    if (mode != TMode::vniWebService)
        return;
    LogStep(TranslateLater("Aufruf vom Web Service zum Starten der Datenverarbeitung in NAV..."));
    const TviewerNavServiceAnswer answer =
        TviewerNavWebService(TviewerNavWebServiceAccess::FromSettings(config_))
            .RunAdvPlanningUpdate();
    // Three outcomes are kept apart: no usable answer (error), the answer "true" (started), and
    // any other answer (called, but NAV did not begin).
    if (!answer.Ok()) {
        const QString sentence =
            Tr(TranslateLater("Der Web Service konnte nicht aufgerufen werden."));
        const QString label = Tr(TranslateLater("Fehlermeldung:"));
        viewerLog().AddMessageFail(sentence + u' ' + label + u' ' + answer.failure);
        if (!request.silent)
            DialogService().MessageDlg(sentence + navDoubleBreak + label + QStringLiteral("\n\r") +
                                           answer.failure,
                                       TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return;
    }
    // Compared exactly, so an empty answer or a different spelling counts as not started.
    if (answer.value == QLatin1String("true")) {
        LogStep(TranslateLater("Der Web Service wurde erfolgreich aufgerufen."));
        return;
    }
    const QString notStarted = Tr(TranslateLater(
        "Der Web Service wurde zwar erfolgreich aufgerufen, hat allerdings gemeldet, "
        "dass die Datenverarbeitung nicht erfolgreich begonnen wurde."));
    viewerLog().AddMessageWarn(notStarted, TviewerLogComponent::vlcRemain);
    WarnUnlessSilent(notStarted, request.silent);
}

// The file of delayed sales lines; a failure is reported and leaves the write-back as written.
void TviewerNavExport::WriteSalesLineDates(const TviewerNavExportRequest& request) {
    if (!config_.navisionExportCustomerOrderDatesCSV)
        return;
    const QString file = config_.navisionExportCustomerorderDatesFilename;
    LogStep(TranslateLater("Exportiere Zeiten für Verkaufsaufträge in Datei %s..."), {file});
    // Only EViewerError is caught here; another kind of exception would leave the export
    // altogether.
    try {
        ExportNavCustomerorderCSV(data_, file);
    } catch (const EViewerError& error) {
        const QString text =
            Tr(TranslateLater("Fehler beim Export CSV-Datei für die neuen Termine der "
                              "Verkaufsaufträge. Fehlermeldung:")) +
            navDoubleBreak + error.Message();
        // Works on a copy, because replace changes the string in place and the dialog below needs
        // the line breaks.
        viewerLog().AddMessageFail(QString(text).replace(navDoubleBreak, QStringLiteral(" ")));
        if (!request.silent)
            DialogService().MessageDlg(text, TMsgDlgType::mtError, TMsgDlgBtn::mbOK,
                                       TMsgDlgBtn::mbOK);
    }
}

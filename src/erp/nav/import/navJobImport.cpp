/*
 * Brings job planning data of Dynamics NAV into the plan and ties it to the production, purchase
 * and sales lines already there. Statements run in a fixed order: resources, jobs, statuses,
 * structure heads and structure lines, then the relations to production. Rows are first turned
 * into entities, and processes below a structure order are parked in its jobSubProcs until every
 * line is read, because a link code may name a process from a later row. Afterwards requirements
 * are linked, passed on to the production that serves them, and marked or unwanted orders are
 * removed. Lookups go by key, so lists filled unsorted are sorted at the end of their statement,
 * before a later step searches them.
 */
#include "erp/nav/import/navJobImport.h"

#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "data/order/dataOrderRemoval.h"
#include "data/process/dataLinkCodes.h"
#include "data/resource/dataResource.h"
#include "erp/nav/import/navMasterData.h"
#include "erp/nav/import/navRequirementLinks.h"
#include "erp/nav/import/navRowHandler.h"
#include "erp/nav/readers/navJobReaders.h"
#include "erp/nav/readers/navOperationReader.h"
#include "erp/nav/readers/navOrderReader.h"
#include "erp/nav/readers/navResourceReader.h"
#include "erp/nav/readers/navRow.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/settings/config.h"

#include <QSet>
#include <algorithm>

namespace {

// The lookups of jobs and heads build their keys from these prefixes, so they must equal the ones
// the order reader writes into originalID; otherwise heads find no job and first-level lines find
// no head.
const QString jobPrefix = QStringLiteral("J");
const QString headPrefix = QStringLiteral("JSH");
// The presence of this column in a result is what sets wantDelete_; its values are not looked at
// in this class.
const QString deleteColumn = QStringLiteral("AuftragLoeschen");

// The condition on one job structure, its number quoted as SQL text.
std::function<void(QStringList&)> OnStructure(const QString& column, const QString& number) {
    // An empty number gives an empty function, the same value Read passes for a statement that
    // needs no rewriting.
    if (number.isEmpty())
        return {};
    // Column and number are captured by value because the function is called after the references
    // passed in may have ended.
    return [column, number](QStringList& lines) {
        QString quoted = number;
        // Doubling the quote keeps the SQL text literal closed where it should be: the number A'1
        // is sent as 'A''1'.
        quoted.replace(u'\'', QLatin1String("''"));
        AddWhereCondition(lines, column + QStringLiteral("='") + quoted + u'\'');
    };
}

// A handler made of functions; the job statements each need a few lines only.
class TRowsBy : public TNavRowHandler {
public:
    // A handler may leave begin and end empty, but row has to be set: Row calls it without a test,
    // and calling an empty std::function throws.
    std::function<void(const TNavRow&)> begin = {};
    std::function<void(const TNavRow&)> row = {};
    std::function<void()> end = {};

    void Begin(const TNavRow& columns) override {
        if (begin)
            begin(columns);
    }
    void Row(const TNavRow& r) override { row(r); }
    void End() override {
        if (end)
            end();
    }
};

// One object serves one run: the first-row flags, the link codes and wantDelete_ build up across
// the statements and are not reset.
class TJobImport {
public:
    TJobImport(TNavReadContext& context, const TNavStatementRunner& run,
               const TNavJobImportArgs& args)
        : context_(context), data_(context.data), config_(context.config), run_(run), args_(args) {}

    // The order of the steps matters. Heads look up jobs, lines look up heads and their parent
    // lines, LinkStructures needs the link codes of all lines, and the relations need the linked
    // structures. Deletions come last because they judge the finished links.
    bool Run() {
        if (args_.withResources) {
            ReadResourceGroups();
            ReadResources();
            ReadCapacityEntries();
        }
        // With a structure number given, no jobs are read; a head is then linked to a job only if
        // the plan already holds it.
        if (args_.jobOnlyStructNo.isEmpty())
            ReadJobs();
        ReadStatuses();
        ReadHeads();
        ReadStructureLines();
        LinkStructures();
        // Three cases: with the job relation table present its rows are read; without it a full or
        // movement import falls back on the older statements; a job-only run without the table
        // reads no relations and resolves nothing.
        if (args_.jobRelationPresent || !args_.jobOnly) {
            if (args_.jobRelationPresent)
                ReadJobRelations();
            else
                ReadOldRelations();
            ResolveOntoProduction();
        }
        // This has to follow the linking, since a job counts as empty when it has no requirements,
        // and before LinkStructures and ReadHeads have run that says nothing.
        if (config_.navisionJobDelEmptyJobs)
            MarkEmptyJobs();
        DeleteMarkedProjectOrders();
        // Needs both numbers: a structure number alone keeps the whole structure.
        if (!args_.jobOnlyStructNo.isEmpty() && !args_.jobOnlyEntryNo.isEmpty())
            KeepOnlyTheLine();
        return wantDelete_;
    }

private:
    using Statement = TviewerNavisionSQL TviewerNavisionSQLs::*;

    // The statement is chosen by a pointer to member, so one function serves every job statement.
    // The handler is taken by value; counters captured in its mutable functions therefore belong
    // to this one call and start fresh with it.
    void Read(Statement statement, const char* request, const char* import, TRowsBy handler,
              const std::function<void(QStringList&)>& rewrite = {}) {
        run_(config_.navisionSQL.get()->*statement, request, import, handler, rewrite);
    }

    QString Key(const QStringList& parts) const { return context_.keys.Key(parts); }
    QString Bare(const QStringList& parts) const { return context_.keys.Bare(parts); }

    // --- Resources ----------------------------------------------------------------------

    void ReadResourceGroups() {
        TRowsBy rows;
        rows.row = [this](const TNavRow& row) {
            auto group = std::make_unique<TviewerDataRessource>(data_.Ressourcen.get());
            group->originalID = Key({NavKeyPrefix::jobResourceGroup, row.Text(0)});
            // Groups are stored as work centres; ReadCapacityEntries later uses this type to tell
            // a group from its members.
            group->ResType = TviewerResourceType::vrtWorkCenter;
            group->ResTypeNAV = TviewerResourceType::vrtWorkCenter;
            group->Nummer = row.Text(0);
            group->name = row.Text(1);
            group->isProject = true;
            group->mandantIdx = context_.companyIndex;
            data_.Ressourcen->AppendUnsorted(std::move(group));
        };
        // Sorting once after the last row replaces a sorted insertion per row; it must be done
        // before ReadCapacityEntries looks up the upper resources by key.
        rows.end = [this] { data_.Ressourcen->SortByOriginalID(); };
        Read(&TviewerNavisionSQLs::JobResourceGroup,
             "Anfrage für Projekt-Ressourcengruppen wird gesendet...",
             "Projekt-Ressourcengruppen werden importiert...", rows);
    }

    void ReadResources() {
        TRowsBy rows;
        bool first = true;
        // The flag is copied into the function, and mutable lets that copy change: the reader sees
        // true for the first row and false from the second on, while the local variable stays
        // true.
        rows.row = [this, first](const TNavRow& row) mutable {
            auto resource = std::make_unique<TviewerDataRessource>(data_.Ressourcen.get());
            ReadInfosFromNavQuery(context_, row, *resource, first, true);
            first = false;
            data_.Ressourcen->AppendUnsorted(std::move(resource));
        };
        rows.end = [this] { data_.Ressourcen->SortByOriginalID(); };
        Read(&TviewerNavisionSQLs::JobResource, "Anfrage für Projekt-Ressourcen wird gesendet...",
             "Projekt-Ressourcen werden importiert...", rows);
    }

    // The entries become the exceptions of the job resources; the groups take their values
    // from their members.
    void ReadCapacityEntries() {
        // Held by a shared pointer because std::function copies its captures; every copy of the
        // handler must feed the same calendar reader.
        const std::shared_ptr<TNavRowHandler> entries = ReadNavCalendarEntries(context_);
        TRowsBy rows;
        rows.row = [entries](const TNavRow& row) { entries->Row(row); };
        rows.end = [this] {
            // The passes over the project resources build on each other: members are attached to
            // their groups, then members turn their entries into exceptions, and last the groups
            // derive their values from members that are complete.
            QList<TviewerDataRessource*> projectResources;
            for (TviewerDataRessource* resource : *data_.Ressourcen)
                if (resource->isProject)
                    projectResources.append(resource);
            // A resource with an empty upperResID, or one whose group is not in the plan, stays
            // without a group.
            for (TviewerDataRessource* resource : projectResources)
                if (!resource->upperResID.isEmpty())
                    if (TviewerDataRessource* upper =
                            data_.Ressourcen->GetItemByOrigID(resource->upperResID))
                        resource->SetUpperRes(upper);
            for (TviewerDataRessource* resource : projectResources)
                if (resource->ResType != TviewerResourceType::vrtWorkCenter) {
                    resource->CreateZuAbschlagFromCalendarEntries(false);
                    // The entries have been turned into exceptions by now, so the raw list is
                    // emptied.
                    resource->CalendarEntryList.Clear();
                }
            for (TviewerDataRessource* resource : projectResources)
                if (resource->ResType == TviewerResourceType::vrtWorkCenter)
                    resource->SetGroupValuesFromLowerRes();
        };
        Read(&TviewerNavisionSQLs::JobCalendarEntry,
             "Anfrage für Projekt-Kapazitätsposten wird gesendet...",
             "Projekt-Kapazitätsposten werden importiert...", rows);
    }

    // --- Jobs, statuses and heads --------------------------------------------------------

    void ReadJobs() {
        // The row and end functions share one catalogue: rows collect into it and Finish closes
        // it, so both must hold the same object.
        auto items = std::make_shared<TNavItemCatalogue>(context_);
        TRowsBy rows;
        bool first = true;
        rows.row = [this, items, first](const TNavRow& row) mutable {
            auto job = std::make_unique<TviewerDataAuftrag>(data_.Auftraege.get());
            ReadInfosFromNavQuery(context_, row, *job, first, TviewerOrderType::votJob, *items);
            first = false;
            job->SetDates(config_);
            // The list owns the job from here on and the unique pointer is empty, so further work
            // goes through the returned object.
            TviewerDataAuftrag& made = *data_.Auftraege->AppendUnsorted(std::move(job));
            // A job without a customer gets no line of its own, even when the setting asks for
            // one.
            if (made.Kunde && config_.navisionJobCreateSalesOrderForJob)
                AddOwnCustomerLine(made);
        };
        // A plain assignment is enough here because jobs are the first statement that looks for
        // the column; heads and structure lines combine their answer with it. When jobs are
        // skipped the flag starts as false.
        rows.begin = [this](const TNavRow& columns) { wantDelete_ = columns.Has(deleteColumn); };
        rows.end = [this, items] {
            items->Finish();
            data_.Auftraege->SortByOriginalID();
            data_.Kundenauftraege->SortByOriginalID();
        };
        Read(&TviewerNavisionSQLs::Job, "Anfrage für Projekte wird gesendet...",
             "Projekte werden importiert...", rows);
    }

    // The job's own customer-order line, which the job serves.
    void AddOwnCustomerLine(TviewerDataAuftrag& job) {
        auto line = std::make_unique<TviewerDataKundenAuftrag>(data_.Kundenauftraege.get());
        // The line can carry the job's key because the two live in different lists. The same key
        // in both also lets a maintainer match line and job.
        line->originalID = job.originalID;
        line->mandantIdx = job.mandantIdx;
        line->Nummer = job.Nummer;
        line->name = job.name;
        line->kurzname = job.kurzname;
        line->Kunde = job.Kunde;
        line->Projektnr = job.Projektnr;
        line->Wunschmenge = 1.0;
        line->Zusagemenge = 1.0;
        line->Wunschtermin = job.Wunschtermin;
        // The promised date is taken from the job's requested date, so both dates of the line
        // start out equal.
        line->Zusagetermin = job.Wunschtermin;
        line->SetDates(config_);
        line->isProject = true;
        // Linking before the move is fine: moving the unique pointer changes the owner, not the
        // address the link refers to.
        LinkPlainRequirement(*line, job);
        data_.Kundenauftraege->AppendUnsorted(std::move(line));
    }

    void ReadStatuses() {
        TRowsBy rows;
        rows.row = [this](const TNavRow& row) {
            auto status = std::make_unique<TviewerDataAuftragsstatus>(data_.Auftragsstati.get());
            status->originalID = row.Text(0);
            status->name = row.Text(1);
            status->kurzname = row.Text(1);
            status->Farbe = TColor(row.Integer(2));
            data_.Auftragsstati->AppendUnsorted(std::move(status));
        };
        // Statuses are found by key: the list stays in key order.
        rows.end = [this] { data_.Auftragsstati->SortByOriginalID(); };
        Read(&TviewerNavisionSQLs::JobStatus, "Anfrage für Projekt-Status wird gesendet...",
             "Projekt-Stati werden importiert...", rows);
    }

    void ReadHeads() {
        auto items = std::make_shared<TNavItemCatalogue>(context_);
        TRowsBy rows;
        bool first = true;
        rows.row = [this, items, first](const TNavRow& row) mutable {
            auto made = std::make_unique<TviewerDataAuftrag>(data_.Auftraege.get());
            ReadInfosFromNavQuery(context_, row, *made, first,
                                  TviewerOrderType::votJobStructureHead, *items);
            first = false;
            made->SetDates(config_);
            // If a head with this key is already there, that one is returned, and the link below
            // must go to it rather than to the object just built.
            TviewerDataAuftrag& head = *data_.Auftraege->AddIfNotExists(made);
            // The job requires the head, so the head becomes its sub-process; a head whose job is
            // not in the plan stays in the plan unlinked.
            if (TviewerDataAuftrag* job =
                    data_.Auftraege->GetItemByOrigID(Bare({jobPrefix, row.Text(2)})))
                LinkPlainRequirement(*job, head);
        };
        rows.begin = [this](const TNavRow& columns) {
            // Combined with the earlier answer, so that a head statement without the column does
            // not undo what the job statement found.
            wantDelete_ = wantDelete_ || columns.Has(deleteColumn);
        };
        rows.end = [items] { items->Finish(); };
        Read(&TviewerNavisionSQLs::JobStructureHead,
             "Anfrage für Projektstrukturköpfe wird gesendet...",
             "Projektstrukturköpfe werden importiert...", rows,
             OnStructure(QStringLiteral("jsh.[No_]"), args_.jobOnlyStructNo));
    }

    // --- Structure lines ------------------------------------------------------------------

    // Columns of the structure-line statement used here.
    struct Col {
        // Zero-based positions in the select list; a changed statement has to keep these columns
        // where they are.
        static constexpr int level = 1, structureNo = 4, attachedTo = 5, attached = 7,
                             replenishment = 9, type = 10;
    };

    void ReadStructureLines() {
        TRowsBy rows;
        rows.begin = [this](const TNavRow& columns) {
            // Unlike the fixed positions in Col, the lead-time columns are found by name, once per
            // result, and handed to the reader with each purchase row.
            leadTimes_ = {.vendor = columns.IndexOf(QStringLiteral("DurchlaufzeitHersteller")),
                          .stock = columns.IndexOf(QStringLiteral("DurchlaufzeitLager")),
                          .item = columns.IndexOf(QStringLiteral("DurchlaufzeitArtikel")),
                          .line = columns.IndexOf(QStringLiteral("DurchlaufzeitZeile"))};
            wantDelete_ = wantDelete_ || columns.Has(deleteColumn);
        };
        rows.row = [this](const TNavRow& row) { StructureLine(row); };
        // The relation statements search purchases by key, and LinkStructures searches the link
        // codes, so both lists are put in order as soon as the last line is read. The orders need
        // no sort here because LineOrder adds them through AddIfNotExists, and StructureLine
        // already searches them between rows.
        rows.end = [this] {
            data_.Arbeitsgaenge->SortByOriginalID();
            data_.Bestellungen->SortByOriginalID();
            data_.Projektinfos->SortByOriginalID();
            std::sort(linkCodes_.begin(), linkCodes_.end(),
                      [](const TviewerDataProzess* a, const TviewerDataProzess* b) {
                          // The comparison gives a negative, zero or positive number; testing for
                          // below zero turns it into the strict order std::sort requires.
                          return CompareProcByLinkCode(a, b) < 0;
                      });
        };
        Read(&TviewerNavisionSQLs::JobStructure,
             "Anfrage für Projektstrukturzeilen wird gesendet...",
             "Projektstrukturzeilen werden importiert...", rows,
             OnStructure(QStringLiteral("[Job Structure No_]"), args_.jobOnlyStructNo));
    }

    // Turns one structure line into an order, purchase, operation or information entry.
    // First-level lines are linked to their head at once; deeper ones are collected at their
    // parent. The parent is looked up immediately, so it must come in an earlier row, otherwise
    // the line is dropped.
    void StructureLine(const TNavRow& row) {
        const bool hasAttached = row.Integer(Col::attached) >= 1;
        if (row.Integer(Col::level) == 1) {
            TviewerDataAuftrag* head =
                data_.Auftraege->GetItemByOrigID(Bare({headPrefix, row.Text(Col::structureNo)}));
            // A first-level line becomes a purchase when its replenishment is 1 and nothing is
            // attached to it. With replenishment 1 and 3 attached lines it becomes an order
            // instead, because the attached lines need an order as their parent.
            TviewerDataProzess* line = row.Integer(Col::replenishment) == 1 && !hasAttached
                                           ? static_cast<TviewerDataProzess*>(Purchase(row))
                                           : LineOrder(row);
            // Without a head the entity made from the line still stays in the plan, just without
            // this link.
            if (head && line)
                LinkPlainRequirement(*head, *line);
            return;
        }
        TviewerDataAuftrag* parent = data_.Auftraege->GetItemByOrigID(
            Key({NavKeyPrefix::jobStructureLine, row.Text(Col::attachedTo)}));
        if (!parent)
            return;
        // Attached lines outrank the type: such a line becomes an order whatever its type column
        // says, so that its own children find a parent.
        if (hasAttached) {
            if (TviewerDataAuftrag* order = LineOrder(row))
                parent->EditOrderSeldom().jobSubProcs.append(order);
            return;
        }
        // Types 7, 13 and 16 give an operation, 1 a purchase, 0 and 4 an information entry; other
        // types leave no trace. Operations are not collected in jobSubProcs, since LinkStructures
        // chains them within their order.
        switch (row.Integer(Col::type)) {
        case 7:
        case 13:
        case 16:
            LineOperation(row);
            break;
        case 1:
            parent->EditOrderSeldom().jobSubProcs.append(Purchase(row));
            break;
        case 0:
        case 4: {
            auto info = std::make_unique<TviewerDataProzessJobInfo>(data_.Projektinfos.get());
            ReadFromNavJobQuery(context_, row, *info);
            parent->EditOrderSeldom().jobSubProcs.append(
                data_.Projektinfos->AppendUnsorted(std::move(info)));
            break;
        }
        default:
            break;
        }
    }

    TviewerDataBestellung* Purchase(const TNavRow& row) {
        auto purchase = std::make_unique<TviewerDataBestellung>(data_.Bestellungen.get());
        ReadFromNavJobStructureQuery(context_, row, *purchase, leadTimes_);
        purchase->mandantIdx = context_.companyIndex;
        return data_.Bestellungen->AppendUnsorted(std::move(purchase));
    }

    // The order of a structure line; one whose key is there already is that one.
    TviewerDataAuftrag* LineOrder(const TNavRow& row) {
        auto made = std::make_unique<TviewerDataAuftrag>(data_.Auftraege.get());
        ReadInfosFromNavJobStructQuery(context_, row, *made, firstLine_,
                                       args_.packagesReadSeparately, linkCodes_);
        firstLine_ = false;
        TviewerDataAuftrag* order = data_.Auftraege->AddIfNotExists(made);
        // An order can be a target of link codes itself only while it has no operations.
        // AddIfNotExists may return the same order for a second row, hence the test against a
        // double entry.
        if (order->AGs().isEmpty() && !order->ProcessSeldom().Verbindungscode.isEmpty() &&
            !linkCodes_.contains(order))
            linkCodes_.append(order);
        return order;
    }

    void LineOperation(const TNavRow& row) {
        auto operation = std::make_unique<TviewerDataAG>(data_.Arbeitsgaenge.get());
        if (!ReadInfosFromNavQuery(context_, row, *operation,
                                   {.firstRead = firstOperation_,
                                    .packagesReadSeparately = args_.packagesReadSeparately,
                                    .jobStructureLine = true})) {
            // The reader may already have tied the rejected operation to other entities; these
            // ties must go before the unique pointer destroys it. The first-read flag stays set,
            // so the next row is still treated as the first.
            operation->UnlinkFromPlan();
            return;
        }
        firstOperation_ = false;
        TviewerDataAG* kept = data_.Arbeitsgaenge->AppendUnsorted(std::move(operation));
        if (!kept->ProcessSeldom().Verbindungscode.isEmpty())
            linkCodes_.append(kept);
    }

    // Each structure order chains its operations and takes the processes collected below it:
    // through the process its link code names, else through its own first operation.
    void LinkStructures() {
        for (TviewerDataAuftrag* order : *data_.Auftraege) {
            if (!order->isProject)
                continue;
            // The flag picks the way of chaining: by the predecessor numbers of the operations
            // when set, otherwise as a simple sequence. It is cleared before the operations are
            // connected.
            if (order->complexAGsquence) {
                order->complexAGsquence = false;
                order->ConnectAGsByPredecessorIDs();
            } else {
                order->SetSimplePredSucc();
            }
            for (TviewerDataProzess* sub : order->OrderSeldom().jobSubProcs)
                LinkOfStructure(*order, *sub);
            // The collected processes are requirements now; emptying the list keeps them from
            // being linked again.
            order->EditOrderSeldom().jobSubProcs.clear();
        }
    }

    // Finds the consumer of a collected process in up to three steps: the process named by its
    // link code within the same job structure, else the parent order, and in both cases the first
    // operation if the consumer is an order that has one.
    void LinkOfStructure(TviewerDataAuftrag& order, TviewerDataProzess& sub) {
        TviewerDataProzess* candidate = nullptr;
        if (!sub.ProcessSeldom().Verbindungscode.isEmpty())
            candidate = linkCodes_.GetItemByLinkCode(sub.ProcessSeldom().Verbindungscode,
                                                     order.OrderSeldom().jobStructureNo);
        if (candidate) {
            const auto* operation = dynamic_cast<const TviewerDataAG*>(candidate);
            // A link may not lead to a lower level number or back to the process itself. For a
            // sub-process on level 3 a candidate on level 2 is refused, while one on level 3 or 4
            // is kept. The process itself and its own operations are refused too, since it would
            // then require itself. After a refusal the parent order takes over.
            if (candidate->ProcessSeldom().jobLevel < sub.ProcessSeldom().jobLevel ||
                candidate == &sub || (operation && operation->Auftrag() == &sub))
                candidate = nullptr;
        }
        TviewerDataProzess* consumer = candidate ? candidate : &order;
        // An order with no matching operation stays the consumer itself.
        if (auto* consumerOrder = dynamic_cast<TviewerDataAuftrag*>(consumer))
            if (TviewerDataAG* first = consumerOrder->GetAGbyVerbindungscode(QString()))
                consumer = first;
        LinkPlainRequirement(*consumer, sub);
    }

    // --- Relations ------------------------------------------------------------------------

    // A structure line: its order (or job information) by the suffixed key, else its purchase.
    TviewerDataProzess* StructureLineOf(const QString& entry) const {
        if (TviewerDataAuftrag* order =
                data_.Auftraege->GetItemByOrigID(Key({NavKeyPrefix::jobStructureLine, entry})))
            return order;
        return data_.Bestellungen->GetItemByOrigID(Bare({NavKeyPrefix::jobStructureLine, entry}));
    }

    // A production order of a structure line takes the line's sort number and joins the processes
    // the line produces.
    void LinkNavJobLineProdOrder(const QString& status, const QString& number, const QString& line,
                                 const QString& entry) {
        TviewerDataAuftrag* order = data_.Auftraege->GetItemByOrigID(Key({status, number, line}));
        TviewerDataProzess* structure = StructureLineOf(entry);
        if (!order || !structure)
            return;
        order->SetProcessSeldom(&TviewerDataProzessSeldom::jobSortNo,
                                structure->ProcessSeldom().jobSortNo);
        // This only notes the order as produced for the line; the requirements move over to it
        // later, in ResolveOntoProduction.
        ProdProcs(*structure).append(order);
    }

    // A sales line of a structure line requires what the line produces, else the line itself; its
    // own sub-processes are left out.
    void LinkNavJobLineSalesLine(const QString& type, const QString& number, const QString& line,
                                 const QString& entry) {
        TviewerDataKundenAuftrag* customer =
            data_.Kundenauftraege->GetItemByOrigID(Key({type, number, line}));
        TviewerDataProzess* structure = StructureLineOf(entry);
        if (!customer || !structure)
            return;
        // The list holds what earlier relation rows have added, so production and purchase
        // relations have to come before the sales line that should use them.
        const QList<TviewerDataProzess*>& served = ProdProcs(*structure);
        if (served.isEmpty()) {
            LinkPlainRequirement(*customer, *structure);
            return;
        }
        for (TviewerDataProzess* process : served)
            if (!customer->IsSubProcess(process))
                LinkPlainRequirement(*customer, *process);
    }

    // A purchase or requisition line of a structure line takes the line's sort number and joins the
    // processes the line produces.
    void LinkNavJobLinePurchase(const QString& sourceType, const QString& subtype,
                                const QString& id, const QString& batch, const QString& reference,
                                const QString& entry) {
        TviewerDataBestellung* purchase = data_.Bestellungen->GetItemByOrigID(
            PurchaseKey(sourceType, subtype, id, batch, reference));
        // Looks among the purchases only, under the bare key, so this applies to structure lines
        // that were themselves read as purchases.
        TviewerDataBestellung* structure =
            data_.Bestellungen->GetItemByOrigID(Bare({NavKeyPrefix::jobStructureLine, entry}));
        if (!purchase || !structure)
            return;
        purchase->SetProcessSeldom(&TviewerDataProzessSeldom::jobSortNo,
                                   structure->ProcessSeldom().jobSortNo);
        structure->prodProcList.append(purchase);
    }

    QString PurchaseKey(const QString& sourceType, const QString& subtype, const QString& id,
                        const QString& batch, const QString& reference) const {
        // A purchase line is keyed by subtype, id and reference, a requisition line by id, batch
        // and reference. Any source type other than the purchase line table is keyed as a
        // requisition line.
        return sourceType == QString::number(NavTable::purchaseLine)
                   ? Key({sourceType, subtype, id, reference})
                   : Key({QString::number(NavTable::requisitionLine), id, batch, reference});
    }

    static QList<TviewerDataProzess*>& ProdProcs(TviewerDataProzess& structure) {
        // The process must be order-like. The callers here pass what StructureLineOf returned,
        // after checking it for null.
        return structure.AsOrderLike()->prodProcList;
    }

    void ReadJobRelations() {
        TRowsBy relations;
        relations.row = [this](const TNavRow& row) {
            const QString entry = row.Text(0);
            // The table number in column 2 decides which later columns form the key: 3, 4 and 6
            // for a production order line, 3, 4, 5 and 7 for a purchase or requisition line, 3, 4
            // and 7 for a sales line. Rows of other tables are passed over.
            switch (row.Integer(2)) {
            case NavTable::prodOrderLine:
                LinkNavJobLineProdOrder(row.Text(3), row.Text(4), row.Text(6), entry);
                break;
            case NavTable::purchaseLine:
            case NavTable::requisitionLine:
                LinkNavJobLinePurchase(row.Text(2), row.Text(3), row.Text(4), row.Text(5),
                                       row.Text(7), entry);
                break;
            case NavTable::salesLine:
                LinkNavJobLineSalesLine(row.Text(3), row.Text(4), row.Text(7), entry);
                break;
            default:
                break;
            }
        };
        Read(&TviewerNavisionSQLs::JobRelation,
             "Anfrage für Verbindung FA/Bestellung/Verkauf/Projekt wird gesendet...",
             "Verbindung FA/Bestellung/Verkauf/Projekt wird importiert...", relations,
             OnStructure(QStringLiteral("[Job Structure No_]"), args_.jobOnlyStructNo));

        TRowsBy supplies;
        supplies.row = [this](const TNavRow& row) { OrderSupply(row); };
        // Sent without the structure condition, even when one structure was asked for; OrderSupply
        // drops rows whose consuming order is not in the plan.
        Read(&TviewerNavisionSQLs::JobFAFA,
             "Anfrage für Verbindung von FA/Bestellungen aus Projektstrukturen wird gesendet...",
             "Verbindung von FA/Bestellungen aus Projektstrukturen wird importiert...", supplies);
    }

    // A production order of a structure consumes a further order or purchase.
    void OrderSupply(const TNavRow& row) {
        using Column = TNavJobFAFAColumns;
        TviewerDataAuftrag* consuming = data_.Auftraege->GetItemByOrigID(
            Key({row.Text(Column::consumingStatus), row.Text(Column::consumingNumber),
                 row.Text(Column::consumingLine)}));
        if (!consuming)
            return;
        TviewerDataProzess* supply = SupplyOf(row);
        // An order that names itself as its supply is skipped, as it would otherwise require
        // itself.
        if (!supply || supply == consuming)
            return;
        TviewerDataProzess* consumer = consuming;
        // The supply is needed at the first operation when there is one, otherwise by the order as
        // a whole.
        if (TviewerDataAG* first = consuming->GetAGbyVerbindungscode(QString()))
            consumer = first;
        // Several rows can name the same pair; the test keeps the requirement from being added
        // twice.
        if (!consumer->IsSubProcess(supply))
            LinkPlainRequirement(*consumer, *supply);
    }

    // The supply a relation names; nullptr when the plan does not hold it, or when the
    // statement does not select the columns of a purchase's key (the built-in one selects
    // production-order lines only).
    TviewerDataProzess* SupplyOf(const TNavRow& row) const {
        using Column = TNavJobFAFAColumns;
        const int type = row.Integer(Column::supplyType);
        if (type == NavTable::prodOrderLine)
            return data_.Auftraege->GetItemByOrigID(
                Key({row.Text(Column::supplyStatus), row.Text(Column::supplyNumber),
                     row.Text(Column::supplyLine)}));
        const bool purchaseLine = type == NavTable::purchaseLine;
        // Column numbers start at zero, so a count equal to the index means the column is missing:
        // index 9 needs at least 10 columns.
        if (row.ColumnCount() <= (purchaseLine ? Column::supplyReference : Column::supplyBatch))
            return nullptr;
        if (purchaseLine)
            return data_.Bestellungen->GetItemByOrigID(
                Key({row.Text(Column::supplyType), row.Text(Column::supplyStatus),
                     row.Text(Column::supplyNumber), row.Text(Column::supplyReference)}));
        return data_.Bestellungen->GetItemByOrigID(
            Key({QString::number(NavTable::requisitionLine), row.Text(Column::supplyNumber),
                 row.Text(Column::supplyBatch), row.Text(Column::supplyReference)}));
    }

    void ReadOldRelations() {
        TRowsBy orders;
        orders.row = [this](const TNavRow& row) {
            LinkNavJobLineProdOrder(row.Text(0), row.Text(1), row.Text(2), row.Text(3));
        };
        Read(&TviewerNavisionSQLs::JobRelateFA,
             "Anfrage für Verbindung FA/Projekt wird gesendet...",
             "Verbindung FA/Projekt wird importiert...", orders);
        // Runs after the production orders on purpose: a sales line links to what its structure
        // line produces, and that list must be filled first.
        TRowsBy sales;
        sales.row = [this](const TNavRow& row) { SalesSupply(row); };
        Read(&TviewerNavisionSQLs::JobRelateSalesSupply,
             "Anfrage für Verbindung Bestellung/Kundenauftrag/Projekt wird gesendet...",
             "Verbindung Bestellung/Kundenauftrag/Projekt wird importiert...", sales);
    }

    // Column 2 names the table of the demand and column 7 that of the supply; the pair decides
    // which column holds the structure line. A purchase for a reservation has it in column 5, a
    // sales line served by a reservation in column 10, and a sales line served directly by a
    // purchase in column 11. Other pairs are ignored.
    void SalesSupply(const TNavRow& row) {
        const int demand = row.Integer(2);
        const int supply = row.Integer(7);
        const bool purchase =
            supply == NavTable::purchaseLine || supply == NavTable::requisitionLine;
        if (demand == NavTable::forwardingReservation && purchase) {
            LinkNavJobLinePurchase(row.Text(7), row.Text(8), row.Text(9), row.Text(12),
                                   row.Text(10), row.Text(5));
        } else if (demand == NavTable::salesLine && supply == NavTable::forwardingReservation) {
            LinkNavJobLineSalesLine(row.Text(3), row.Text(4), row.Text(5), row.Text(10));
        } else if (demand == NavTable::salesLine && purchase && row.Integer(11) >= 1) {
            // In this case the purchase joins the produced processes of the structure line but
            // does not take over its sort number, and the line may be an order as well as a
            // purchase.
            TviewerDataBestellung* bought = data_.Bestellungen->GetItemByOrigID(
                PurchaseKey(row.Text(7), row.Text(8), row.Text(9), row.Text(12), row.Text(10)));
            TviewerDataProzess* structure = StructureLineOf(row.Text(11));
            if (bought && structure)
                ProdProcs(*structure).append(bought);
        }
    }

    // The requirements of the structures pass to the production that serves them.
    void ResolveOntoProduction() {
        data_.Auftraege->SetPrimaryOrders(false);
        // The primary orders are collected before the first one is resolved, because resolving
        // rearranges requirements while the order list would still be being walked.
        QList<TviewerDataAuftrag*> primaries;
        for (TviewerDataAuftrag* order : *data_.Auftraege)
            if (order->isProject && order->isPrimaryOrder)
                primaries.append(order);
        for (TviewerDataAuftrag* order : primaries)
            order->ResolveJobProdProcs(config_);
    }

    // --- Deletions --------------------------------------------------------------------------

    // A job without requirements goes, with its own customer-order line.
    void MarkEmptyJobs() {
        QList<TviewerDataKundenAuftrag*> ownLines;
        for (TviewerDataAuftrag* job : *data_.Auftraege) {
            if (job->jobOrderType != TviewerOrderType::votJob || !job->BedarfList.IsEmpty())
                continue;
            // The job is only marked here; DeleteMarkedProjectOrders, which runs next, takes it
            // out of the plan.
            job->deleteOrder = true;
            if (!job->hasCustomerOrder)
                continue;
            // The job's own line is expected as its first upper process. The cast passes over an
            // upper process of another kind, and a missing one.
            if (auto* line = dynamic_cast<TviewerDataKundenAuftrag*>(job->GetUpperProcess(0)))
                ownLines.append(line);
        }
        // The links are undone before the lines are deleted, so that no job keeps a pointer to a
        // line that is gone.
        for (TviewerDataKundenAuftrag* line : ownLines)
            line->RemoveAllSubUpProcs();
        const QSet<const TviewerDataGeneric*> doomed(ownLines.begin(), ownLines.end());
        data_.Kundenauftraege->DeleteIf(
            [&doomed](const TviewerDataGeneric* entry) { return doomed.contains(entry); });
    }

    void DeleteMarkedProjectOrders() {
        // Gathered first and deleted afterwards, because deleting inside the loop would change the
        // list it walks over.
        QList<TviewerDataAuftrag*> doomed;
        for (TviewerDataAuftrag* order : *data_.Auftraege)
            if (order->isProject && order->deleteOrder)
                doomed.append(order);
        if (!doomed.isEmpty())
            DeleteOrdersAndPurchases(*data_.Auftraege, doomed, {});
    }

    // A job-only import of one structure line keeps that line's sub-tree only: what goes is
    // marked and leaves the plan at once.
    void KeepOnlyTheLine() {
        // Everything without the keep mark leaves below, so if the line is not found, this step
        // protects nothing.
        if (TviewerDataAuftrag* line = data_.Auftraege->GetItemByOrigID(
                Key({NavKeyPrefix::jobStructureLine, args_.jobOnlyEntryNo})))
            line->SetImportKeepProcess(true);
        QList<TviewerDataAuftrag*> orders;
        QList<TviewerDataBestellung*> purchases;
        QList<TviewerDataProzess*> others;
        for (TviewerDataProzessKeinAG* process : data_.NonAGprocsInListOrder(true)) {
            if (process->importKeepProcess)
                continue;
            if (auto* order = dynamic_cast<TviewerDataAuftrag*>(process))
                orders.append(order);
            else if (auto* purchase = dynamic_cast<TviewerDataBestellung*>(process))
                purchases.append(purchase);
            else
                others.append(process);
        }
        // Customer lines, information entries and transfers have their links removed here before
        // they are deleted; orders and purchases go through DeleteOrdersAndPurchases instead.
        for (TviewerDataProzess* process : others)
            process->RemoveAllSubUpProcs();
        const QSet<const TviewerDataGeneric*> leaving(others.begin(), others.end());
        const auto leaves = [&leaving](const TviewerDataGeneric* entry) {
            return leaving.contains(entry);
        };
        data_.Kundenauftraege->DeleteIf(leaves);
        data_.Projektinfos->DeleteIf(leaves);
        data_.Umlagerungen->DeleteIf(leaves);
        DeleteOrdersAndPurchases(*data_.Auftraege, orders, purchases);
    }

    TNavReadContext& context_;
    TviewerData& data_;
    const TConfig& config_;
    // The runner and the arguments are held by reference and must outlive the object, which holds
    // because ImportNavisionProject creates and runs it in a single expression.
    const TNavStatementRunner& run_;
    const TNavJobImportArgs& args_;
    bool wantDelete_ = false;
    TNavLeadTimeColumns leadTimes_;
    // Holds plain pointers to orders and operations owned by the plan's lists; it is searched in
    // LinkStructures, before any deletion takes place.
    TviewerDataNAVLinkCodeList linkCodes_;
    // These flags are members because lines and operations come mixed in one result: the first
    // order row and the first operation row are seldom the same row.
    bool firstLine_ = true;
    bool firstOperation_ = true;
};

} // namespace

// The consumer comes first: LinkPlainRequirement(job, head) makes the head a sub-process of the
// job. Swapping the arguments would turn the direction of the requirement round.
void LinkPlainRequirement(TviewerDataProzess& consumer, TviewerDataProzess& supplier) {
    consumer.SetSubProcess(&supplier, nullptr, 1, 1, nullptr, QString(), 0, -1, false, QString(),
                           QString());
}

// Returns true when one of the job, head or structure-line results contained the delete column,
// whether or not an order was deleted.
bool ImportNavisionProject(TNavReadContext& context, const TNavStatementRunner& run,
                           const TNavJobImportArgs& args) {
    return TJobImport(context, run, args).Run();
}

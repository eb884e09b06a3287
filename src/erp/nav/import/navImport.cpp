/*
 * Loads a plan from Dynamics NAV. ImportNavisionSQL clears the old data, has ReadCompany work
 * through the companies one after another, and calls Finish for what can only be derived from the
 * whole plan. ReadCompany sets up the connection, context_ and query_, then walks the table of
 * Steps; RunStatement sends a step's statement and feeds the rows to its handler. Handlers write
 * into the shared data set, and some leave findings in flags_, which later steps and Finish test.
 * The order of the table and of the calls in Finish is therefore part of the logic.
 */
#include "erp/nav/import/navImport.h"

#include "data/data.h"
#include "data/dataServices.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "erp/nav/import/navFormCombinations.h"
#include "erp/nav/import/navJobImport.h"
#include "erp/nav/import/navJobRelation.h"
#include "erp/nav/import/navMasterData.h"
#include "erp/nav/import/navOperationSupplements.h"
#include "erp/nav/import/navPurchases.h"
#include "erp/nav/import/navRequirementLinks.h"
#include "erp/nav/navConnect.h"
#include "erp/nav/readers/navRow.h"
#include "erp/sql/mssqlConnection.h"
#include "erp/sql/vorlixADOQuery.h"
#include "foundation/clock.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/exceptions.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "foundation/user.h"

#include <QFileInfo>

namespace {

QString StatementFailure(const QString& statement, const QString& reason) {
    return FormatPlaceholders(Translate(QStringLiteral("Fehler in der Abfrage %s: %s")),
                              {statement, reason});
}

QString RowFailure(const QString& statement, int row, const QString& reason) {
    return FormatPlaceholders(Translate(QStringLiteral("Fehler in der Abfrage %s, Zeile %s: %s")),
                              {statement, QString::number(row), reason});
}

} // namespace

// Splits the given file name into the folder and the timestamp of the record files. For
// dump.0815.esd the timestamp is 0815; a name with fewer than three parts between dots leaves it
// empty. A bare name without a slash belongs to the program's folder, whereas absolutePath would
// resolve it against the current working directory.
TviewerNavDebugFiles NavDebugFilesFrom(const QString& debugFile) {
    const QFileInfo file(debugFile);
    TviewerNavDebugFiles files;
    files.folder =
        debugFile.contains(u'/') || debugFile.contains(u'\\') ? file.absolutePath() : ExeFolder();
    const QStringList parts = file.fileName().split(u'.');
    if (parts.size() >= 3)
        files.timestamp = parts[1];
    return files;
}

// Searches from the end and removes one line at most, the last one that contains the condition in
// exactly this spelling. The whole line goes, so the statement must keep the condition on a line
// of its own. Without a match the text stays as it is.
void RemoveWorkCenterFilter(QStringList& lines) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].trimmed().contains(QLatin1String("[Capacity Type]=0"))) {
            lines.removeAt(i);
            return;
        }
}

// One statement of the sequence: when it is read, what it logs and who takes its rows.
struct TviewerNavImport::TStep {
    // A pointer to a member of the statement set, so that one static table serves whatever set the
    // configuration holds. It is null in a step that has an action.
    TviewerNavisionSQL TviewerNavisionSQLs::*statement;
    const char* request;
    const char* import;
    // Asked directly before the step would run, not when the table is built, so that it can depend
    // on what earlier steps found.
    bool (*reads)(const TviewerNavImport&);
    // Makes a new handler for each run of the step. The table is shared by all imports, so its
    // functions capture nothing and get the import as an argument.
    std::unique_ptr<TNavRowHandler> (*handler)(TviewerNavImport&);
    // Changes the statement's lines after ReplaceExport has filled them in and before they are
    // sent. Null means that they go out unchanged.
    void (*rewrite)(const TviewerNavImport&, QStringList&) = nullptr;
    // A step of several statements of its own instead of one statement.
    void (*action)(TviewerNavImport&) = nullptr;
};

const std::vector<TviewerNavImport::TStep>& TviewerNavImport::Steps() {
    using I = TviewerNavImport;
    using S = TviewerNavisionSQLs;
    // F: full import; not J: skipped in a job-only import.
    static const auto full = [](const I& i) { return i.Full(); };
    static const auto fullNotJob = [](const I& i) { return i.Full() && !i.JobOnly(); };
    static const auto notJob = [](const I& i) { return !i.JobOnly(); };
    static const auto stockAndComponents = [](const I& i) {
        return !i.JobOnly() && i.config_.NavisionQueryStockAndComponents;
    };
    // Form combinations are keyed without company: they are read in a plan of one company.
    static const auto formCombinations = [](const I& i) {
        return !i.JobOnly() && i.flags_.hasFormCombination && i.context_->keys.suffix.isEmpty();
    };
    // Depends on hasFormCombination, which is known only after the order statement has been read.
    // This condition must therefore not be evaluated before the order step.
    static const auto readsOutput = [](const I& i) {
        return !i.JobOnly() && i.config_.NavisionQueryOutput && !i.flags_.hasFormCombination;
    };
    // The sequence follows what the steps need from each other. Resources come before operations,
    // because a routing line joins its resource. Orders come before the steps that test flags_.
    // The setup groups come before the operations, which ask whether packages exist. Move an entry
    // only after checking what its condition and its handler read.
    static const std::vector<TStep> steps{
        {&S::Calendar, "Anfrage für Schichtpläne wird gesendet...",
         "Schichpläne werden importiert...", full,
         [](I& i) { return NavShiftPlanRows(*i.context_); }},
        {&S::Holiday, "Anfrage für Betriebskalender wird gesendet...",
         "Betriebskalender wird importiert...", full,
         [](I& i) { return NavHolidayRows(*i.context_); }},
        {&S::Department, "Anfrage für Abteilungen wird gesendet...",
         "Abteilungen werden importiert...", full,
         [](I& i) { return NavDepartmentRows(*i.context_); }},
        {&S::ResourcesWorkCenter, "Anfrage für Arbeitsplatzgruppen wird gesendet...",
         "Arbeitsplatzgruppen werden importiert...", full,
         [](I& i) { return NavWorkCenterRows(*i.context_, i.hasGroupColumn_); }},
        {&S::ResourcesMachineCenter, "Anfrage für Arbeitsplätze wird gesendet...",
         "Arbeitsplätze werden importiert...",
         [](const I& i) { return i.Full() && !i.config_.NavisionNoMachineCenter; },
         [](I& i) { return NavMachineCenterRows(*i.context_); }},
        {&S::CalendarEntry, "Anfrage für Kalenderposten wird gesendet...",
         "Kalenderposten werden importiert...",
         [](const I& i) { return i.Full() || i.args_.forceCalendarEntry; },
         [](I& i) { return ReadNavCalendarEntries(*i.context_); },
         [](const I& i, QStringList& lines) {
             // When machine centres are planned, their calendar entries are needed as well, so the
             // restriction to capacity type 0 is taken out. The step also runs outside a full
             // import if forceCalendarEntry asks for it.
             if (!i.config_.NavisionNoMachineCenter)
                 RemoveWorkCenterFilter(lines);
         }},
        {&S::Customer, "Anfrage für Kunden wird gesendet...", "Kunden werden importiert...",
         fullNotJob, [](I& i) { return NavCustomerRows(*i.context_); }},
        {&S::SetupCode, "Anfrage für Rüstgruppen wird gesendet...",
         "Rüstgruppen werden importiert...", fullNotJob,
         [](I& i) { return NavSetupCodeRows(*i.context_); }},
        {&S::ItemCategory, "Anfrage für Artikelkategorien wird gesendet...",
         "Artikelkategorien werden importiert...", fullNotJob,
         [](I& i) { return NavItemCategoryRows(*i.context_); }},
        {&S::Item, "Anfrage für Artikel wird gesendet...", "Artikel werden importiert...",
         [](const I& i) { return i.Full() && !i.JobOnly() && i.config_.NavisionQueryItem; },
         [](I& i) { return NavItemRows(*i.context_); }},
        {&S::OrderStatus, "Anfrage für Auftragsstati wird gesendet...",
         "Auftragsstati werden importiert...",
         [](const I& i) { return i.Full() && !i.JobOnly() && i.config_.NavisionQueryOrderStatus; },
         [](I& i) { return NavOrderStatusRows(*i.context_); }},
        {&S::MachState, "Anfrage für Maschinen-Status wird gesendet...",
         "Maschinen-Status wird importiert...",
         [](const I& i) {
             return i.Full() && !i.JobOnly() && i.config_.MDEtype == TviewerMDEtype::mdeNavision;
         },
         [](I& i) { return NavMachineStateRows(*i.context_); }},
        {&S::Order, "Anfrage für Aufträge wird gesendet...", "Aufträge werden importiert...",
         notJob, [](I& i) { return NavOrderRows(*i.context_, i.flags_); }},
        {&S::AG, "Anfrage für AG wird gesendet...", "AG werden importiert...", notJob,
         [](I& i) {
             // Taken before the first operation row, since the handler needs the answer when it is
             // made. Packages may come from the setup group step or, as ClearMovementData leaves
             // them alone, from an earlier load. ReadJobs passes the same answer on later.
             i.hasSetupGroups_ = !i.data_.Pakete->IsEmpty();
             return NavOperationRows(*i.context_, i.flags_, i.hasSetupGroups_);
         }},
        {&S::PurchaseProposal, "Anfrage für Bestellvorschläge wird gesendet...",
         "Bestellvorschläge werden importiert...", notJob,
         [](I& i) { return NavPurchaseProposalRows(*i.context_); }},
        {&S::PurchaseOrder, "Anfrage für Bestellungen wird gesendet...",
         "Bestellungen werden importiert...", [](const I&) { return true; },
         [](I& i) { return NavPurchaseOrderRows(*i.context_); },
         [](const I& i, QStringList& lines) {
             // Purchases are read in every kind of import. The job relation is added only for a
             // job-only import, and only if the probe in ReadCompany found its table, because the
             // statement would otherwise name a table the database does not have.
             if (i.JobOnly() && i.jobRelationPresent_)
                 AddJobRelationToPurchases(lines, i.config_.navisionSQL->MandantNameForSQL(),
                                           i.args_.jobOnlyStructNo);
         }},
        {&S::SalesOrders, "Anfrage für Kundenaufträge wird gesendet...",
         "Kundenaufträge werden importiert...", notJob,
         [](I& i) { return NavSalesLineRows(*i.context_); }},
        {nullptr, nullptr, nullptr, [](const I& i) { return i.config_.navisionReadJobs; }, nullptr,
         nullptr, [](I& i) { i.ReadJobs(); }},
        {&S::OrderComponents, "Anfrage für Auftragskomponenten wird gesendet...",
         "Auftragskomponenten werden importiert...", stockAndComponents,
         [](I& i) { return NavOrderComponentRows(*i.context_); }},
        {&S::Stock, "Anfrage für Lagerhaltung wird gesendet...",
         "Daten zur Lagerhaltung werden importiert...", stockAndComponents,
         [](I& i) { return NavStockRows(*i.context_); }},
        {&S::OrderDependency, "Anfrage für Auftragsbeziehungen wird gesendet...",
         "Auftragsbeziehungen werden importiert...", notJob,
         [](I& i) { return NavReservationRows(*i.context_); }},
        {&S::FormCombinationResource,
         "Anfrage für Formkombination/Ressourcen-Zuordnung wird gesendet...",
         "Formkombination/Ressourcen-Zuordnung wird importiert...", formCombinations,
         [](I& i) { return NavFormCombinationResourceRows(*i.context_); }},
        {&S::FormCombinationAlternative,
         "Anfrage für alternative Formkombinationen für Artikel wird gesendet...",
         "Alternative Formkombinationen für Artikel werden importiert...", formCombinations,
         [](I& i) { return NavFormCombinationAlternativeRows(*i.context_); }},
        {&S::FormCombinationMachinePermission,
         "Anfrage für zulässige Formkombination/Maschinen-Kombinationen wird gesendet...",
         "Zulässige Formkombination/Maschinen-Kombinationen werden importiert...", formCombinations,
         [](I& i) { return NavFormCombinationPermissionRows(*i.context_); }},
        {&S::FormCombinationAlternativeMachine,
         "Anfrage für alternative Ressourcen für Artikel wird gesendet...",
         "Alternative Ressourcen für Artikel werden importiert...", formCombinations,
         [](I& i) { return NavFormCombinationAltMachineRows(*i.context_); }},
        {&S::ToolUsage, "Anfrage für Zuordnung AG/Fertigungsmittel wird gesendet...",
         "Zuordnungen werden importiert...",
         [](const I& i) { return !i.JobOnly() && i.config_.NavisionQueryFM; },
         [](I& i) { return NavToolUsageRows(*i.context_); }},
        {&S::PrioNumbers, "Anfrage für Prioritätszahlen wird gesendet...",
         "Prioritätszahlen werden importiert...",
         [](const I& i) { return !i.JobOnly() && i.config_.NavisionQueryPrio; },
         [](I& i) { return NavPrioNumberRows(*i.context_); }},
        {&S::ByProducts, "Anfrage für Kuppelprodukte wird gesendet...",
         "Kuppelprodukte werden importiert...",
         [](const I& i) { return !i.JobOnly() && i.config_.NavisionQueryByProducts; },
         [](I& i) { return NavByProductRows(*i.context_); }},
        {&S::Output, "Anfrage für Ausstoßleistung wird gesendet...",
         "Ausstoßleistung wird verarbeitet...", readsOutput,
         [](I& i) { return NavOutputRows(*i.context_); }},
        {&S::AltRes, "Anfrage für alternative Ressourcen wird gesendet...",
         "Alternative Ressourcen werden verarbeitet...",
         [](const I& i) {
             // Alternative resources are read only if the output statement is not. With
             // NavisionQueryOutput on and no form combinations this step is skipped. If the orders
             // carry form combinations, readsOutput is false and NavisionQueryAltRes alone
             // decides.
             return !i.JobOnly() && !readsOutput(i) && i.config_.NavisionQueryAltRes;
         },
         [](I& i) { return NavAltResRows(*i.context_); }},
        {&S::SetupMatrix, "Anfrage für Rüstmatrix wird gesendet...",
         "Rüstmatrix wird importiert...",
         [](const I& i) { return !i.JobOnly() && i.config_.NavisionQuerySetupMatrix; },
         [](I& i) { return NavSetupMatrixRows(*i.context_); }},
    };
    return steps;
}

TviewerNavImport::TviewerNavImport(TviewerData& data, const TConfig& config, TSqlAccess access,
                                   TviewerNavImportArgs args)
    : data_(data), config_(config), access_(access), args_(std::move(args)) {}

void TviewerNavImport::ImportNavisionSQL() {
    Begin();
    TviewerNavisionSQLs& set = *config_.navisionSQL;
    const bool multiCompany = set.useMultimandant;
    if (multiCompany)
        LogNavStep("Mandantenübergreifende Planung wird benutzt...");
    // Without multi-company planning the loop runs once with index 0, and the set stays on the
    // company it is configured for.
    const int companies = multiCompany ? set.altMandantList.Count() : 1;
    {
        // The two guards of this block end in reverse order: first the resources' dates are
        // computed, then the set returns to its own company. Both have happened before Finish
        // runs, which works with those dates, and they also happen when a statement raises.
        const TNavCompanyRestore restore(set);
        // Every routing line joins its resource: the resources' dates are computed once, when
        // the companies are read (no resource leaves the plan meanwhile).
        const TviewerDeferredResourceDates resourceDates(data_);
        // The command line may name the connection of this run over the configured one.
        if (!multiCompany)
            UseRunConnection(set, data_.navConnectionOverrides);
        for (int index = 0; index < companies; ++index)
            ReadCompany(index, multiCompany);
    }
    // Not one company reached: the load failed, and says why (an empty plan would look like
    // one without orders).
    if (!companyConnected_ && !connectionFailures_.isEmpty())
        throw EViewerError(connectionFailures_.join(u'\n'));
    // The answer found by a probe is stored once the set is back on its own company.
    if (jobRelationFound_ && args_.storeNavVariant)
        args_.storeNavVariant(jobRelationPresent_ ? TviewerIsME6SP3::vmeTrue
                                                  : TviewerIsME6SP3::vmeFalse);
    Finish();
}

void TviewerNavImport::Begin() {
    LogNavStep("Entferne bisherige Daten aus Speicher...");
    // Only a full import clears everything. Otherwise master data such as the resources and items
    // stays in memory and is used again by the rows read next.
    if (Full())
        data_.ClearForLoad(config_);
    else
        ClearMovementData();
    // These bounds span the operations of the plan. Left standing, they would still cover the
    // operations just removed.
    data_.minAGStart = 0;
    data_.maxAGEnd = 0;
    if (config_.useMessageLog)
        LogNavStep("vorlix viewer, Version %s", {ExeFileVersion()});
    if (args_.debugMode == TviewerSQLDebugMode::vsdDebugImport) {
        LogNavStep("Debug-Import für Dynamics NAV mit angegebener Datei %s", {args_.debugFile});
        return;
    }
    LogNavStep("Beginne Import aus Dynamics NAV-Datenbank (MSSQL)...");
    if (args_.debugMode == TviewerSQLDebugMode::vsdDebugExport)
        LogNavStep("Daten-Export aktiviert. Angegebener Dateiname: %s", {args_.debugFile});
}

void TviewerNavImport::ClearMovementData() {
    data_.parallelStartAGlist->Clear();
    data_.Arbeitsgaenge->Clear();
    data_.Auftraege->Clear();
    data_.Bestellungen->Clear();
    data_.Kundenauftraege->Clear();
    data_.Umlagerungen->Clear();
    data_.Projektinfos->Clear();
    data_.Lohnfertigung->Clear();
    // The items outlive a partial import but their orders do not. Without this loop each item
    // would go on listing orders that are gone.
    for (TviewerDataArtikel* item : *data_.Artikel)
        item->Auftraege.clear();
}

void TviewerNavImport::ReadCompany(int index, bool multiCompany) {
    TviewerNavisionSQLs& set = *config_.navisionSQL;
    // The suffix goes into the keys and into the names of the record files, so that records with
    // the same number from two companies stay apart. It is empty in a plan of one company, which
    // the condition for form combinations relies on.
    const QString suffix = NavCompanySuffix(config_.navisionIDsep, multiCompany, index);
    if (multiCompany) {
        set.SetAlternativeMandant(index);
        viewerLog().AddMessageInfo(FormatPlaceholders(
            Translate(QStringLiteral("Mandantenübergreifende Planung: Mandant Nr. %d, Mandant "
                                     "Name: %s"))
                .replace(QLatin1String("%d"), QString::number(index)),
            {set.MandantName}));
    }
    std::unique_ptr<TSqlConnection> connection;
    if (args_.debugMode == TviewerSQLDebugMode::vsdDebugImport) {
        // A replay answers from the record files, without a server.
        LogNavStep("Verbindung mit Datenbank-Server %s wird hergestellt...", {set.ServerName});
    } else {
        QString failure;
        connection = ConnectNavCompany(set, access_, &failure);
        if (!connection) {
            // An unreachable company does not stop the others. Its reason is kept, and
            // ImportNavisionSQL raises it only if no company at all could be read.
            if (!failure.isEmpty())
                connectionFailures_.append(failure);
            return;
        }
    }
    companyConnected_ = true;
    LogNavStep("Verbindung hergestellt.");
    // In a replay the connection is null and the rows come from the record files. The debug mode
    // must therefore be set before the first statement is opened, which may already be the probe
    // below.
    TvorlixADOQuery query(connection.get());
    if (args_.debugMode != TviewerSQLDebugMode::vsdOff) {
        const TviewerNavDebugFiles files = NavDebugFilesFrom(args_.debugFile);
        query.SetDebugMode(args_.debugMode, files.folder, QStringLiteral("esd"), files.timestamp);
    }
    set.debugMode = args_.debugMode;
    // Made anew for each company, because it carries the company's key suffix and index. It has to
    // exist before the steps are walked, since their conditions and handlers dereference it.
    context_ = std::make_unique<TNavReadContext>(
        TNavReadContext{data_, config_, {config_.navisionIDsep, suffix}, index});
    // Points to a local object and is valid only until this method returns. ReadJobs uses it, and
    // so may run only as a step of this company.
    query_ = &query;
    if (JobOnly() || config_.navisionReadJobs) {
        // A full import asks the company again; a job-only import trusts a stored answer.
        const TNavJobRelationProbe probe = ProbeNavJobRelationTable(
            query, connection.get(), set, config_.isME6SP3(), JobOnly(), suffix);
        // The probe has to come before the steps: the rewrite of the purchase statement and
        // ReadJobs both use its answer. The answer holds for the current company and is replaced
        // by the next one's, while jobRelationFound_ stays set once a probe had something to
        // store.
        jobRelationPresent_ = probe.present;
        jobRelationFound_ = jobRelationFound_ || probe.toStore;
    }
    // Without their statement the orders take the built-in statuses, keyed without company.
    if (Full() && !JobOnly() && !config_.NavisionQueryOrderStatus && index == 0)
        AddBuiltInNavOrderStatuses(*context_);
    // Each condition is tested when its turn comes. If the order rows set hasFormCombination, for
    // example, the form statements further down are read in this same pass and the output
    // statement is left out.
    for (const TStep& step : Steps())
        if (step.reads(*this))
            RunStep(step, query);
    LogNavStep("Alle Daten importiert. Daten werden aufbereitet...");
}

void TviewerNavImport::RunStep(const TStep& step, TvorlixADOQuery& query) {
    if (step.action) {
        // Must return here, because statement and handler are null in such a step.
        step.action(*this);
        return;
    }
    const std::unique_ptr<TNavRowHandler> handler = step.handler(*this);
    // Stays empty if the step has no rewrite, which RunStatement tests before calling it. Holding
    // the step by reference is possible because the table is static and outlives the call.
    std::function<void(QStringList&)> rewrite;
    if (step.rewrite)
        rewrite = [this, &step](QStringList& lines) { step.rewrite(*this, lines); };
    RunStatement(config_.navisionSQL.get()->*step.statement, step.request, step.import, *handler,
                 rewrite, query);
}

void TviewerNavImport::RunStatement(const TviewerNavisionSQL& statement, const char* request,
                                    const char* import, TNavRowHandler& handler,
                                    const std::function<void(QStringList&)>& rewrite,
                                    TvorlixADOQuery& query) {
    // Names the record file and appears in error texts. A replay finds its rows under this name,
    // so the name must be formed the same way when recording and when replaying.
    const QString name = statement.fDebugFilename + context_->keys.suffix;
    QStringList lines;
    statement.ReplaceExport(lines);
    if (rewrite)
        rewrite(lines);
    LogNavStep(request);
    std::unique_ptr<TSqlRows> rows;
    // Opening has a try block of its own, so that an error in the statement text is reported
    // without a row number. Errors other than EViewerError pass through both blocks unchanged.
    try {
        rows = query.Open(lines.join(u'\n'), {}, name);
    } catch (const EViewerError& error) {
        throw EViewerError(StatementFailure(name, error.Message()));
    }
    LogNavStep(import);
    const TNavRow row(*rows);
    // Counts the rows fetched so far for the error text. A failure in Begin or in the first fetch
    // is reported as row 0, one while the fifth row is handled as row 5, and one in End with the
    // number of the last row.
    int rowNumber = 0;
    try {
        handler.Begin(row);
        while (NextImportRow(*rows)) {
            ++rowNumber;
            handler.Row(row);
        }
        handler.End();
    } catch (const EViewerError& error) {
        throw EViewerError(RowFailure(name, rowNumber, error.Message()));
    }
}

void TviewerNavImport::ReadJobs() {
    TvorlixADOQuery& query = *query_;
    // Lends RunStatement to the job import, so that its statements get the same logging, recording
    // and error texts as the steps of the table.
    const TNavStatementRunner run =
        [this, &query](const TviewerNavisionSQL& statement, const char* request, const char* import,
                       TNavRowHandler& handler, const std::function<void(QStringList&)>& rewrite) {
            RunStatement(statement, request, import, handler, rewrite, query);
        };
    // hasSetupGroups_ was set by the operation step, which stands earlier in the table. A job-only
    // import skips that step, and the member then keeps the value it started with.
    const bool wantDelete = ImportNavisionProject(*context_, run,
                                                  {.withResources = Full(),
                                                   .packagesReadSeparately = hasSetupGroups_,
                                                   .jobOnly = JobOnly(),
                                                   .jobOnlyStructNo = args_.jobOnlyStructNo,
                                                   .jobOnlyEntryNo = args_.jobOnlyEntryNo,
                                                   .jobRelationPresent = jobRelationPresent_});
    // Joined with "or", so that a company without such orders does not cancel what an earlier
    // company or another handler has asked for.
    flags_.wantDeleteOrders = flags_.wantDeleteOrders || wantDelete;
}

void TviewerNavImport::Finish() {
    if (flags_.hasFormCombination && config_.navisionSQL->useMultimandant && !JobOnly())
        LogNavImportWarning("Warnung: Formkombinationen werden bei mandantenübergreifender "
                            "Planung nicht importiert.",
                            {});
    // A false result means that the service cannot resolve cycles. The import logs this and goes
    // on with the plan as read.
    if (!PlanCheckService().FindAndHandleCycles(data_))
        LogNavStep("%s: in dieser Version nicht verfügbar, wird übersprungen.",
                   {Translate(QStringLiteral("Auflösen von Bedarfskreisen"))});
    // Both passes need the operations as they were read, so they run before DoAGdeletion removes
    // some. Within an order the tool handover comes first and still sees the setup operations
    // unmerged.
    if (flags_.hasToolHandover || flags_.hasSetupOperations)
        for (TviewerDataAuftrag* order : *data_.Auftraege) {
            if (flags_.hasToolHandover)
                order->SetToolToSuccessor();
            if (flags_.hasSetupOperations)
                order->MergeSetupAGs(config_);
        }
    data_.Arbeitsgaenge->DoAGdeletion(config_);
    data_.Auftraege->SetPrimaryOrders(true);
    if (flags_.wantDeleteOrders || config_.navisionDeleteOrderLastAGdone)
        data_.Auftraege->DeleteMarkedOrders(config_);
    // If no operation is left, the load ends with an empty data set and the steps below are
    // skipped. An import for a given jobOnlyStructNo is exempt: it may have brought purchases
    // without operations, and clearing would remove those too.
    if (data_.Arbeitsgaenge->IsEmpty() && args_.jobOnlyStructNo.isEmpty()) {
        data_.Clear();
        return;
    }
    FinishResources();
    FinishCustomerLines();
    FinishOrders();
    if (flags_.hasCoupling) {
        LogNavStep("Erstellen von Kuppel-AG...");
        data_.Arbeitsgaenge->SetKuppelAGs(config_.navisionCoupleOperationTimeMode);
    }
    if (config_.NavisionQueryStockAndComponents) {
        LogNavStep("Analysieren der Lagerverfügbarkeit von Materialbedarf...");
        data_.AnalyseRequirementOnStock();
    }
    // The lanes are computed after FinishOrders may have moved starts and SetKuppelAGs has made
    // its operations, since both change what lies on a resource. Tools are included whatever their
    // DisplayLine.
    for (TviewerDataRessource* resource : *data_.Ressourcen)
        if (resource->DisplayLine == 0 || resource->ResType == TviewerResourceType::vrtTool)
            resource->CalcParallels({.sortAGList = true});
    data_.CreateQueuedAGs(config_);
    data_.SetOrderDates(false, config_);
    data_.SetUserRights(viewerCurrentUser);
    LogNavStep("Import beendet.");
}

void TviewerNavImport::FinishResources() {
    for (TviewerDataRessource* resource : *data_.Ressourcen) {
        // The setup matrix is the last statement of the table and the optimisation mode may be set
        // by earlier ones, so these times can only be worked out once reading has ended.
        if (resource->ResType != TviewerResourceType::vrtTool &&
            (resource->setupOptMode == TviewerSetupOptMode::vsoMinSetupChainWithMatrix ||
             resource->setupOptMode == TviewerSetupOptMode::vsoOptimalGroupWithMatrix))
            resource->CalcAllSetupTimesWithMatrix(config_);
        const bool hasMembers = !resource->lowerResList().isEmpty();
        // Has to come before the next test. A group with this wish loses isPlanMGR here and
        // therefore goes on to take its values from its members; a resource without members is
        // left as it is by both.
        if (hasMembers && resource->wantSetKeepAGAndUnsetIsPlanmgr) {
            resource->isPlanMGR = false;
            resource->keepAGafterSim = true;
        }
        if (!resource->isPlanMGR && hasMembers)
            resource->SetGroupValuesFromLowerRes();
        // Runs after the group step, so that it and the copy of capaType below see the values a
        // group has taken over from its members.
        resource->CalcEarliestLatestStartStop();
        resource->importedCapaType = resource->capaType;
    }
}

// The customer hands itself down to the orders that serve a line; with jobs the line names the
// projects of the production orders that supply it.
void TviewerNavImport::FinishCustomerLines() {
    for (TviewerDataKundenAuftrag* line : *data_.Kundenauftraege) {
        line->SetCustomerSubOrder(line->Kunde, config_);
        if (!config_.navisionReadJobs)
            continue;
        for (TviewerDataProzess* supplier : line->SubProcesses()) {
            // A supplier may be another kind of process than a production order. The cast then
            // gives null and the supplier is skipped, as is an order without a project.
            const auto* order = dynamic_cast<TviewerDataAuftrag*>(supplier);
            if (!order || order->Projektnr.isEmpty())
                continue;
            // Adds to what the line already holds. Suppliers with the projects P1, none and P2
            // turn an empty field into "P1, P2".
            line->Projektnr = line->Projektnr.isEmpty()
                                  ? order->Projektnr
                                  : line->Projektnr + QStringLiteral(", ") + order->Projektnr;
        }
    }
}

void TviewerNavImport::FinishOrders() {
    // Taken once, so that all orders are measured against the same day even if the import runs
    // past midnight.
    const TDateTime today = DateOf(Now());
    for (TviewerDataAuftrag* order : *data_.Auftraege) {
        order->SetPrimaryOrderList();
        order->bottleneckAGs.reset();
        // With simFixSuborder on, only a fixed primary order applies its fixing here. With it off,
        // each fixed order does so for itself.
        if ((order->isPrimaryOrder || !config_.simFixSuborder) && order->fixiert)
            order->SetzeFixierung({.settings = config_, .isFix = true});
        bool activated = false;
        for (TviewerDataAG* operation : order->AGs()) {
            TviewerDataRessource* first = operation->MainResource();
            // An operation gets the order's priority only if it has a main resource whose capacity
            // is limited.
            if (config_.NavisionQueryPrio && first &&
                first->capaType != TRessourceCapacityType::rctUnlimitedCapacity)
                operation->SetTimingExtra(&TviewerDataAGTimingExtras::RessourceOrderPrio,
                                          order->ResourceOrderPrioAGs());
            if (!operation->dauertaktungData)
                continue;
            // Moves a start in the past to today and shortens the duration by the whole days gone
            // by, but never below 1. A start three days ago with a duration of 10 becomes today
            // with 7; with a duration of 2 it becomes 1. DateOf drops the time of day, so the new
            // start is midnight.
            if (DateOf(operation->StartIst) < today && config_.navisionDauertaktungRecalcPast) {
                const TDateTime past = today - DateOf(operation->StartIst);
                operation->SetSeldom(&TviewerDataAGSeldom::dauertaktungZeit,
                                     std::max(1.0, operation->Seldom().dauertaktungZeit - past));
                operation->StartIst = today;
            }
            // Must follow the correction above, so that the activation works with the moved start
            // and the shortened duration.
            operation->DauertaktungActivate(config_);
            activated = true;
        }
        // The order's own start and end are derived again once, after its last operation, and only
        // if an activation may have changed them.
        if (activated)
            order->CalcActStartStop();
        if (order->isPrimaryOrder && order->hasCustomerOrder)
            order->SetCustomerUnconfirmed();
    }
}

/*
 * Loads a plan through one reader, which takes it from exchange files, abas EDP or PostgreSQL,
 * into the data set the caller owns. ImportStandard is the outer guard for failures; Run does the
 * work as a fixed sequence of steps. The steps pass what they learn along in the import context:
 * flags such as productionListMode, ownAlternatives and deleteMarks, and the collected readStarts,
 * are set early and steer later steps. The sequence therefore matters: resources come before shift
 * plans, shift plans before the check of the simulation start, and operations before results,
 * clean-up and links. A cancellation is no exception: it is settled at the end, in Finish.
 */
#include "exchange/import/standard/importStandard.h"

#include "data/data.h"
#include "exchange/import/abasedp/importEDP.h"
#include "exchange/import/abassql/importSQL.h"
#include "exchange/import/abassql/pgDatabase.h"
#include "exchange/import/files/importFiles.h"
#include "exchange/import/importFailure.h"
#include "exchange/import/productionlist/productionListImport.h"
#include "exchange/import/results/resultFiles.h"
#include "exchange/import/standard/importCompletion.h"
#include "exchange/import/standard/importWorkingTime.h"
#include "exchange/import/standard/links/operationSequences.h"
#include "exchange/import/standard/links/orderLinks.h"
#include "exchange/import/standard/mappers/operationMapper.h"
#include "exchange/import/standard/mappers/orderMappers.h"
#include "exchange/import/standard/mappers/purchaseMappers.h"
#include "exchange/import/standard/mappers/stdRecordMappers.h"
#include "exchange/import/standard/orderPostProcessing.h"
#include "exchange/import/standard/stdAlternatives.h"
#include "exchange/import/standard/stdImportContext.h"
#include "exchange/import/standard/stdMasterData.h"
#include "exchange/import/standard/stdMovementData.h"
#include "exchange/import/standard/stdSetupData.h"
#include "foundation/erp/configAbas.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/log/log.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "foundation/user.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <utility>

using enum TviewerImportQuery;

TviewerStdImport::TviewerStdImport(TviewerData& data, const TConfig& config,
                                   TReaderFactory createReader)
    : data_(data), config_(config), createReader_(std::move(createReader)) {}

// Exceptions from the steps in Run pass through here, so a step can simply throw and needs no
// clean-up of the data set. A cancelled import does not take this path: Run returns it as an
// outcome.
TviewerImportOutcome TviewerStdImport::ImportStandard(TviewerAbasImportFormat aImportType,
                                                      const QString& AGDATENfile, bool keepStammAGs,
                                                      bool aDebugMode) {
    try {
        return Run(aImportType, AGDATENfile, keepStammAGs, aDebugMode);
    } catch (const std::exception& error) {
        // When this runs, unwinding has already left Run, so the context and the reader it held
        // are gone. The clean-up can work with the data set and the error, but not with the
        // reader.
        AbandonFailedImport(data_, error);
        // The bare throw passes on the same exception object with its real type, so a caller can
        // still catch EViewerError. Throwing `error` would copy it down to std::exception and lose
        // that.
        throw;
    }
}

TviewerImportOutcome TviewerStdImport::Run(TviewerAbasImportFormat aImportType,
                                           const QString& AGDATENfile, bool keepStammAGs,
                                           bool aDebugMode) {
    LogMessageInfo(Translate(QStringLiteral("Entferne bisherige Daten aus Speicher...")));
    // Clearing comes before the format is stored and before a reader exists, so what the steps
    // below write into the data set is not wiped by it.
    data_.ClearForLoad(config_);
    data_.fUsedImportFormat = aImportType;
    TviewerImportOutcome outcome = TviewerImportOutcome::imported;
    {
        // The context lives just for this block: it and its reader are destroyed before the user
        // rights are set and the end is logged. The outcome is declared outside so that it
        // survives the block.
        TviewerStdImportContext context(data_, CreateReader(aImportType));
        // This is a starting value. ReadPlanningData can still raise it to true when the items'
        // production lists are read; no step here lowers it again.
        context.keepMasterOperations = keepStammAGs;
        if (config_.useMessageLog)
            LogMessageInfo(FormatPlaceholders(
                Translate(QStringLiteral("vorlix viewer, Version %s")), {ExeFileVersion()}));
        // The name must be parsed before the source is prepared, because PrepareFileSource takes
        // the time stamp from context.name. The steps for orders, operations and results also
        // depend on it.
        ReadFileName(context, AGDATENfile);
        if (aImportType == TviewerAbasImportFormat::vaiFile)
            PrepareFileSource(context, AGDATENfile, aDebugMode);
        else
            PrepareDatabaseSource(context, aImportType, AGDATENfile, aDebugMode);

        ReadMasterData(context);
        ReadWorkingTime(context);
        // The check needs the shift plans from ReadWorkingTime and stands before the orders, so an
        // unusable start ends the import before they are read.
        RequireSimStartWithinShiftPlans();
        ReadPlanningData(context);
        ReadOrders(context);
        ReadOperations(context);
        ReadOperationResults(context, AGDATENfile);
        // Adds to the same readStarts as ReadOperations. PostProcessOrders receives that
        // collection, so both readings must be done before it.
        TviewerStdMovementData(data_, context.Reader(), context.ConvertSettings())
            .ImportQuotationOperations(context.readStarts);
        ReadAlternatives(context);
        TviewerStdSetupData(data_, context.Reader(), context.ConvertSettings()).Import();
        PostProcessOrders(context);
        ImportStdOperationSequences(data_, context.Reader(), context.ConvertSettings());
        ReadRelations(context);
        // Finish is reached after a cancellation too, since Run does not test for one between the
        // steps. It must stay the last step that uses the context, because it closes the reader's
        // import.
        outcome = Finish(context);
    }
    data_.SetUserRights(viewerCurrentUser);
    LogMessageInfo(Translate(QStringLiteral("Import beendet.")));
    return outcome;
}

std::unique_ptr<TviewerImportAbas>
TviewerStdImport::CreateReader(TviewerAbasImportFormat aImportType) {
    // An injected factory wins over the import type, but Run still picks the preparation by that
    // type: a test reader with vaiFile goes through PrepareFileSource.
    if (createReader_)
        return createReader_(config_);
    if (aImportType == TviewerAbasImportFormat::vaiEDP)
        return std::make_unique<TviewerImportEDP>(config_, NewEdpTcpTransport(), data_.simOnlyMode);
    if (aImportType == TviewerAbasImportFormat::vaiPostgreSQL)
        return std::make_unique<TviewerImportSQL>(config_, std::make_unique<TPgDatabase>(),
                                                  data_.simOnlyMode);
    // Files are the fallback here, while Run treats each type other than vaiFile as a database and
    // PrepareDatabaseSource treats each one other than vaiEDP as SQL. A new format needs its own
    // case in all three places.
    return std::make_unique<TviewerImportFiles>(config_, data_.simOnlyMode);
}

void TviewerStdImport::ReadFileName(TviewerStdImportContext& context, const QString& AGDATENfile) {
    using TMode = TviewerStdImportName::TMode;
    context.name = TviewerStdImportName::Parse(AGDATENfile);
    // Kept in the data set because ReadProductionOrders and ReadOperations choose between the
    // normal and the RM query kinds by it.
    data_.isRMdata = context.name.isRMdata;
    // At most one line is logged. A result mode goes first, so feedback data that are also a
    // simulation or manual result are announced as the result.
    if (context.name.mode == TMode::simulationResult)
        LogMessageInfo(Translate(QStringLiteral("Simulationsdaten werden importiert.")));
    else if (context.name.mode == TMode::manualResult)
        LogMessageInfo(Translate(QStringLiteral("Manuell geänderte Daten werden importiert.")));
    else if (context.name.isRMdata)
        LogMessageInfo(Translate(QStringLiteral("Rückmeldungsdaten werden importiert.")));
}

// A reader that cannot initialise leads to a mere warning here, whereas PrepareDatabaseSource
// raises an exception. With files, the lack of something indispensable shows later, when
// HasRequiredData checks orders and operations.
void TviewerStdImport::PrepareFileSource(TviewerStdImportContext& context,
                                         const QString& AGDATENfile, bool aDebugMode) {
    LogMessageInfo(
        Translate(QStringLiteral("Beginne Import im Format Standard-Schnittstelle 3.x...")));
    LogMessageInfo(FormatPlaceholders(
        Translate(QStringLiteral("Vollständiger Name der angegebenen Datei: %s")), {AGDATENfile}));
    // The stamp is needed three times below: as the data set's stamp, as the suffix of the log
    // names and as the reader's key to the files. An empty one therefore ends the import before
    // the folder or the logs are touched.
    const QString timestamp = context.name.Timestamp();
    if (timestamp.isEmpty())
        throw EViewerError(FormatPlaceholders(
            Translate(QStringLiteral("Der Dateiname %s enthält keinen Zeitstempel. Erwartet wird "
                                     "ein Name wie AGDATEN.<Zeitstempel>.")),
            {AGDATENfile}));
    // The data folder is the file's folder; the process's current folder stays as it is.
    data_.dataDir = WithTrailingBackslash(QFileInfo(LocalPath(AGDATENfile)).absolutePath());
    data_.dataTimestamp = timestamp;

    // The warnings and failures of this import go to log files of its own in the data folder,
    // or to none.
    const bool writeLogs =
        config_.exportLog == TviewerABSIMETusage::vauAlways ||
        (config_.exportLog == TviewerABSIMETusage::vauSimOnly && data_.simOnlyMode);
    const QString suffix = u'.' + timestamp;
    // Both names are set in either case. The empty string replaces a name left by an earlier
    // import, so this import's messages do not land in that one's file. This has to precede
    // InitImport, whose error text is logged as a warning.
    viewerLog().SetWarnlogName(writeLogs ? data_.dataDir + config_.exportWarnlog + suffix
                                         : QString());
    viewerLog().SetErrorlogName(writeLogs ? data_.dataDir + config_.exportErrorlog + suffix
                                          : QString());
    if (writeLogs) {
        LogMessageInfo(FormatPlaceholders(Translate(QStringLiteral("Warnlog wird erstellt als %s")),
                                          {viewerLog().warnlogName()}));
        LogMessageInfo(
            FormatPlaceholders(Translate(QStringLiteral("Errorlog wird erstellt als %s")),
                               {viewerLog().errorlogName()}));
    }

    TviewerImportAbas& reader = context.Reader();
    // Missing files are found kind by kind; the reason is logged for the planner.
    if (!reader.InitImport(aDebugMode, data_.dataDir, timestamp))
        viewerLog().AddMessageWarn(reader.LastError(), TviewerLogComponent::vlcImport);
    // The header settings are taken over after InitImport has run. simAdministration is what
    // RequireSimStartWithinShiftPlans looks at later; if it is absent, that check lets the plan
    // pass.
    const TviewerPlanSettings& headerSettings = reader.HeaderSettings();
    data_.planSettings.abasInstallation = headerSettings.abasInstallation;
    data_.planSettings.simAdministration = headerSettings.simAdministration;
    data_.planSettings.missingSimAdministration = headerSettings.missingSimAdministration;
    // With files the mode follows from the data present, with a database from the enabled flag of
    // the query. It makes ReadOperations read the list in place of the operations and makes
    // ReadRelations return at once.
    context.productionListMode = reader.WantImport(viqOrderProductionList);
    if (context.productionListMode)
        LogMessageInfo(Translate(
            QStringLiteral("Lese Datensatz mit Auftragsfertigungsliste statt AGDATEN...")));
}

void TviewerStdImport::PrepareDatabaseSource(TviewerStdImportContext& context,
                                             TviewerAbasImportFormat aImportType,
                                             const QString& AGDATENfile, bool aDebugMode) {
    // From here on there are two cases: what is not EDP is handled with the SQL settings.
    const bool edp = aImportType == TviewerAbasImportFormat::vaiEDP;
    // The mode comes from the settings and not from the reader, so it is known before the
    // connection is made.
    context.productionListMode =
        edp ? config_.abasEDPconfig->GetQuery(viqOrderProductionList)->enabled
            : config_.abasSQLconfig->GetQuery(viqOrderProductionList)->enabled;
    // For a database AGDATENfile names a folder, not a file. It goes first; if it is empty,
    // importDirName is used when importDirMode is 1, and otherwise the process's current folder.
    // An empty argument with mode 1 and importDirName "plan" gives "plan", which PathFromExeFolder
    // then resolves.
    const QString folder = !AGDATENfile.isEmpty()       ? AGDATENfile
                           : config_.importDirMode == 1 ? config_.importDirName
                                                        : QDir::currentPath();
    data_.dataDir = WithTrailingBackslash(LocalPath(PathFromExeFolder(folder)));
    TviewerImportAbas& reader = context.Reader();
    // Repeated debug recordings keep writing under the time stamp of the first one.
    if (!aDebugMode || data_.dataTimestamp.isEmpty())
        data_.dataTimestamp = reader.timestamp();
    if (edp) {
        context.BindEDPprogress();
        LogMessageInfo(Translate(QStringLiteral("Beginne Import über EDP-Schnittstelle...")));
        // The port is put in first, since the values handed to FormatPlaceholders are strings for
        // the "%s" marks. With port 6550 the text reads "Server: %s, Port: 6550, Mandant: %s", and
        // the two marks left match the two values. A translation has to keep "%d" and the order of
        // the marks.
        LogMessageInfo(FormatPlaceholders(
            Translate(QStringLiteral("Verbinde mit Server: %s, Port: %d, Mandant: %s"))
                .replace(QStringLiteral("%d"), QString::number(config_.abasEDPport)),
            {config_.abasEDPserver, config_.abasEDPmandant}));
    } else {
        LogMessageInfo(Translate(QStringLiteral("Beginne Import über SQL-Schnittstelle...")));
        LogMessageInfo(FormatPlaceholders(
            Translate(QStringLiteral("Verbinde mit Server: %s, Port: %d, Datenbank: %s"))
                .replace(QStringLiteral("%d"), QString::number(config_.abasSQLport)),
            {config_.abasSQLserver, config_.abasSQLdatabase}));
    }
    // The target was logged before this attempt, so the log shows which server was tried even when
    // the connection fails. The exception goes through ImportStandard, which abandons the data
    // set.
    if (!reader.InitImport(aDebugMode, data_.dataDir, data_.dataTimestamp))
        throw EViewerError(FormatPlaceholders(
            Translate(QStringLiteral("Die Verbindung konnte nicht hergestellt werden. "
                                     "Fehlermeldung: %s.")),
            {reader.LastError()}));
}

// --- Master data --------------------------------------------------------------------------

void TviewerStdImport::ReadMasterData(TviewerStdImportContext& context) {
    // Both helpers work on the same data set and reader and are shared with ReadItems and
    // ReadResources. Departments are read before the resources because ReadResources may turn them
    // into resource groups.
    TviewerStdRecordMappers mappers(data_, context.Reader(), context.ConvertSettings());
    TviewerStdMasterData masterData(data_, context.Reader(), context.ConvertSettings());
    mappers.ImportStdCustomers();
    if (!data_.simOnlyMode)
        mappers.ImportStdAllCustomers();
    masterData.ImportMasterOperations();
    masterData.ImportFactoryCalendar(config_.Std30BKstart, config_.Std30BKstop);
    masterData.ImportDepartments();
    ReadItems(context, mappers);
    ReadResources(mappers, masterData);
    masterData.ImportVolumes();
    masterData.ImportResourceGroups();
}

void TviewerStdImport::ReadItems(TviewerStdImportContext& context,
                                 TviewerStdRecordMappers& mappers) {
    TviewerImportAbas& reader = context.Reader();
    // Items serve a simulation-only run only when part lists chain its orders.
    const bool partLists = reader.WantImport(viqPartsList) || reader.WantImport(viqOrderPartsList);
    // Outside a simulation-only run items are read whether or not there are part lists. In a
    // simulation-only run one of the two part-list kinds is enough; with neither, the import goes
    // on without items and leaves a warning.
    if (partLists || !data_.simOnlyMode)
        mappers.ImportStdItems();
    else
        viewerLog().AddMessageWarn(
            Translate(QStringLiteral("Warnung: Artikeldaten nicht vorhanden")),
            TviewerLogComponent::vlcImport);
}

void TviewerStdImport::ReadResources(TviewerStdRecordMappers& mappers,
                                     TviewerStdMasterData& masterData) {
    // Set by the machine import through its reference parameter and evaluated further down, after
    // the tools.
    bool connectByGroupColumn = false;
    mappers.ImportStdResources(viqMachines, connectByGroupColumn);
    bool unused = false; // only the machines' head line asks for the connection
    mappers.ImportStdResources(viqTools, unused);
    // Connecting waits until machines and tools are both in the list, so that it sees the complete
    // set of resources. The department groups are added after that.
    if (connectByGroupColumn)
        data_.Ressourcen->ConnectResourcesByPmgr();
    if (config_.Std30DepartmentAsResGroup)
        masterData.AddDepartmentsAsGroups();
}

// --- Working time and operations ----------------------------------------------------------

void TviewerStdImport::ReadWorkingTime(TviewerStdImportContext& context) {
    // The result must be handed on: the amendments in percent are used only when no standard shift
    // models were read. Swapping the two calls would leave that question open.
    const bool standardShiftsRead =
        ImportStdShiftPlans(data_, context.Reader(), context.ConvertSettings());
    ImportStdCapacityAmendments(data_, context.Reader(), context.ConvertSettings(),
                                standardShiftsRead);
}

namespace {

// The days from the earliest start to the latest end of the validity of the plan's shift
// plans, the resources' own included; none without a shift plan that is valid somewhere.
std::optional<std::pair<TDateTime, TDateTime>> ShiftPlanSpan(const TviewerData& data) {
    // Stays empty until a plan with a real duration turns up, which lets the caller tell "no
    // calendar" from a calendar that does not cover the start.
    std::optional<std::pair<TDateTime, TDateTime>> span;
    const auto widen = [&span](const TviewerDataPeriodeList& plans) {
        for (const TviewerDataPeriode* plan : plans) {
            // A plan that ends at or before its start covers no time. Counting it could stretch
            // the span to days on which nothing is valid.
            if (!(plan->validTill > plan->validFrom))
                continue;
            // Plans valid over 10 to 20 and 30 to 40 give the span 10 to 40. The gap from 20 to 30
            // counts as inside, because only the outer bounds are kept.
            span = span ? std::pair(std::min(span->first, plan->validFrom),
                                    std::max(span->second, plan->validTill))
                        : std::pair(plan->validFrom, plan->validTill);
        }
    };
    widen(*data.Perioden);
    for (const TviewerDataRessource* resource : *data.Ressourcen)
        widen(resource->Perioden);
    return span;
}

} // namespace

void RequireStartWithinShiftPlans(const TviewerData& data, TDateTime start, const char* messageId,
                                  const QStringList& values) {
    const std::optional<std::pair<TDateTime, TDateTime>> span = ShiftPlanSpan(data);
    // The span includes its start and excludes its end: for 100 to 200, a start of 100 or 199.5
    // passes and 200 is refused. Without a span each start passes.
    if (!span || (start >= span->first && start < span->second))
        return;
    const QString dateFormat = QStringLiteral("dd.mm.yyyy");
    // The caller's values fill the first marks of the message and the two days the last ones, so a
    // message needs two more "%s" than it has values. One millisecond is taken off because the end
    // is exclusive: a span ending at midnight on the 1st is shown as ending on the day before.
    throw EViewerError(FormatPlaceholders(
        Translate(messageId),
        values + QStringList{FormatDateTime(dateFormat, span->first),
                             FormatDateTime(dateFormat, span->second - OneMillisecond)}));
}

void TviewerStdImport::RequireSimStartWithinShiftPlans() const {
    const std::optional<TviewerSimAdministration>& administration =
        data_.planSettings.simAdministration;
    // A start of 0 or less counts as not given, just like missing simulation-administration data,
    // and is not checked.
    if (!administration || administration->abasSimStart <= 0)
        return;
    // The four marks are filled in the order start text, file name, first day, last day. The start
    // is shown as the text held in the administration data, so the planner can find it there.
    RequireStartWithinShiftPlans(
        data_, administration->abasSimStart,
        TranslateLater("Der Simulationsstart \"%s\" der Datei %s liegt außerhalb der "
                       "Schichtpläne des Plans, die vom %s bis zum %s gelten."),
        {administration->simStartText, administration->fileName});
}

// --- Planning data and orders -------------------------------------------------------------

void TviewerStdImport::ReadPlanningData(TviewerStdImportContext& context) {
    TviewerImportAbas& reader = context.Reader();
    if (reader.WantImport(viqAlternativeResOperationOwnDB)) {
        TviewerStdRecordMappers(data_, reader, context.ConvertSettings())
            .ImportStdAltResStandAlone();
        // Tells ReadAlternatives, which runs much later, to return without reading its three
        // kinds.
        context.ownAlternatives = true;
    }
    TviewerStdMasterData masterData(data_, reader, context.ConvertSettings());
    masterData.ImportPackages();
    masterData.ImportOrderStates();
    TviewerStdMovementData movementData(data_, reader, context.ConvertSettings());
    // This overrides the caller's keepStammAGs: once production lists of items were read, the
    // master operations are kept even if the caller passed false.
    if (movementData.ImportItemProductionLists())
        context.keepMasterOperations = true;
    movementData.ImportElementAlternatives();
}

void TviewerStdImport::ReadOrders(TviewerStdImportContext& context) {
    TviewerImportAbas& reader = context.Reader();
    // Quotations first: they are in key order when the production orders come.
    ImportQuotations(data_, reader, context.ConvertSettings());
    ReadProductionOrders(context);
    ImportCustomerOrders(data_, reader, context.ConvertSettings());
    ImportPurchases(data_, reader, context.ConvertSettings());
}

void TviewerStdImport::ReadProductionOrders(TviewerStdImportContext& context) {
    TviewerImportAbas& reader = context.Reader();
    const TviewerImportQuery kind = data_.isRMdata ? viqOrdersRM : viqOrders;
    // A missing kind normally ends the import inside the check. The plain return is reached just
    // after a cancellation, and Finish then empties the data set.
    if (!HasRequiredData(context, kind, reader.WantImport(kind),
                         TranslateLater("FEHLER: Auftrags-Daten nicht vorhanden (%s)"),
                         TranslateLater("Auftrags-Datei nicht gefunden.")))
        return;
    // The flag is only raised, not assigned, so a second reading without delete marks cannot undo
    // what the first one found. PostProcessOrders treats it the same way.
    const auto importOrders = [&](TviewerImportQuery query) {
        if (ImportStdOrders(data_, reader, query, context.ConvertSettings()))
            context.deleteMarks = true;
    };
    importOrders(kind);
    // The results belong to orders that must already be in the data set, so they follow the first
    // reading. The current orders come last, after the results.
    ReadOrderResults(context);
    if (reader.WantImport(viqOrdersAKTUELL))
        importOrders(viqOrdersAKTUELL);
}

// The failure line is logged even when the planner has cancelled. So false is returned only for a
// cancelled import; in a running one a missing kind raises an exception, and callers need no error
// handling of their own.
bool TviewerStdImport::HasRequiredData(TviewerStdImportContext& context, TviewerImportQuery kind,
                                       bool present, const char* dataMissing,
                                       const char* fileMissing) {
    if (present)
        return true;
    viewerLog().AddMessageFail(FormatPlaceholders(
        Translate(QString::fromUtf8(dataMissing)),
        {context.Reader().GetFullFileName(kind, TviewerImportFileType::vftNormalFile)}));
    // A cancelled reader may lack the kind simply because reading stopped. Throwing then would
    // report a failure where ImportStandard should return the outcome `cancelled`.
    if (!context.Cancelled())
        throw EViewerError(Translate(QString::fromUtf8(fileMissing)));
    return false;
}

// --- Operations ---------------------------------------------------------------------------

void TviewerStdImport::ReadOperations(TviewerStdImportContext& context) {
    TviewerStdMovementData movementData(data_, context.Reader(), context.ConvertSettings());
    if (context.productionListMode) {
        // The list takes the place of the operations and the tool allocation. Its result stays in
        // the context for later steps, and readStarts is filled as in the other branch.
        context.productionList = ImportStdAFLfile(data_, context.Reader(),
                                                  context.ConvertSettings(), context.readStarts);
    } else {
        TviewerImportAbas& reader = context.Reader();
        const TviewerImportQuery kind = data_.isRMdata ? viqOperationsRM : viqOperations;
        if (HasRequiredData(context, kind,
                            reader.WantImport(viqOperations) || reader.WantImport(viqOperationsRM),
                            TranslateLater("FEHLER: AG-Daten nicht vorhanden (%s)"),
                            TranslateLater("AG-Datei nicht gefunden.")))
            ImportStdOperations(data_, reader, kind, context.ConvertSettings(), context.readStarts);
        movementData.ImportToolAllocation();
    }
    // Runs in both modes, after the operations or the list have been read.
    movementData.AddFurtherUpperResources();
}

// --- Alternative resources ----------------------------------------------------------------

void TviewerStdImport::ReadAlternatives(TviewerStdImportContext& context) {
    // The alternatives of the own table stand for all others.
    if (context.ownAlternatives)
        return;
    TviewerStdAlternatives alternatives(data_, context.Reader(), context.ConvertSettings());
    alternatives.ImportOperationAlternatives(config_.Std30OverwriteTimesWithAltRes);
    alternatives.ImportResourceAlternatives();
    // The name is built from the setting and the data's stamp, so a setting of ALT with the stamp
    // 0815 gives ALT.0815. The stamp must therefore have been set by the source's preparation.
    alternatives.ImportItemOperationAlternatives(config_.Std30STAMMFLALTfile + u'.' +
                                                 data_.dataTimestamp);
}

// --- Result files -------------------------------------------------------------------------

void TviewerStdImport::ReadOrderResults(TviewerStdImportContext& context) {
    const QString name = context.name.OrderResultFileName(config_.exportAU->filename);
    // An empty name means the parsed file name calls for no order results.
    if (name.isEmpty())
        return;
    // Order results are optional: a file that is not found is passed over without a message,
    // unlike the kinds checked by HasRequiredData.
    const std::optional<QString> file = context.Reader().FindDataFile(name);
    if (!file)
        return;
    LogMessageInfo(FormatPlaceholders(
        Translate(QStringLiteral("Lese Simulations-Auftragsdaten aus %s...")), {*file}));
    ImportOrderResults(data_, *file);
}

void TviewerStdImport::ReadOperationResults(TviewerStdImportContext& context,
                                            const QString& AGDATENfile) {
    using TMode = TviewerStdImportName::TMode;
    if (context.name.mode == TMode::plain)
        return;
    // The operation results are in the file the caller named, while ReadOrderResults has to derive
    // its file's name. The search ignores case, so the name found on disk may differ from the
    // argument and is the one used from here on.
    const std::optional<QString> file = FindFileIgnoringCase(AGDATENfile);
    if (!file)
        return;
    const bool simulationResult = context.name.mode == TMode::simulationResult;
    // Set once the file has been found. A manual result reaches this line too and stores false.
    data_.simImport = simulationResult;
    LogMessageInfo(FormatPlaceholders(
        Translate(QStringLiteral("Lese AG-Simulationsdaten aus %s...")), {*file}));
    ImportOperationResults(data_, *file, simulationResult, config_);
}

// --- Orders and their links ---------------------------------------------------------------

void TviewerStdImport::PostProcessOrders(TviewerStdImportContext& context) {
    LogMessageInfo(Translate(QStringLiteral("Nachbearbeitung der Auftragsdaten...")));
    // The post-processing would be wasted on half-read orders that Finish is about to clear.
    if (context.Cancelled())
        return;
    // Takes the readStarts gathered by the operation steps, so it has to run after them.
    if (PostProcessImportedOrders(data_, config_, context.productionListMode, context.readStarts))
        context.deleteMarks = true;
}

void TviewerStdImport::ReadRelations(TviewerStdImportContext& context) {
    // The production list links its orders itself.
    if (context.productionListMode)
        return;
    TviewerImportAbas& reader = context.Reader();
    const TFormatSettings& convertSettings = context.ConvertSettings();
    // Assumes that relations are missing until one of the five kinds below proves otherwise. In
    // production-list mode this line is not reached and the flag keeps its earlier value.
    context.relationsMissing = true;
    // Any file of relations means the ERP gave the relations.
    const auto readWith = [&](TviewerImportQuery kind, auto link) {
        if (!reader.WantImport(kind))
            return;
        // Cleared before linking, so the presence of the data counts and not the number of links
        // made.
        context.relationsMissing = false;
        link();
    };
    readWith(viqOrderAssignments, [&] {
        ImportStdOrderDependencies(data_, reader, viqOrderAssignments, convertSettings);
    });
    readWith(viqSalesOrderAssignments,
             [&] { ImportStdSalesOrderDependencies(data_, reader, convertSettings); });
    readWith(viqPurchaseOrderAssignments, [&] {
        // The test sits inside the callback on purpose: with a relations file but no purchases
        // nothing is linked, yet the relations still count as given.
        if (!data_.Bestellungen->IsEmpty())
            ImportStdPurchaseorderDependencies(data_, reader, viqPurchaseOrderAssignments,
                                               convertSettings);
    });
    readWith(viqRelocationOrderAssignment,
             [&] { ImportStdRelocationDependencies(data_, reader, convertSettings); });
    readWith(viqOrderRelocationAssignment,
             [&] { ImportStdOrderRelocationDependencies(data_, reader, convertSettings); });
}

// --- End ----------------------------------------------------------------------------------

TviewerImportOutcome TviewerStdImport::Finish(TviewerStdImportContext& context) {
    context.Reader().FinishImport();
    // Asked once and remembered, so that the clearing below and the returned outcome cannot
    // disagree.
    const bool cancelled = context.Cancelled();
    if (cancelled) {
        LogMessageInfo(
            Translate(QStringLiteral("Der Import wurde durch den Benutzer abgebrochen...")));
        // The steps before the cancellation may have filled part of the plan. Emptying it keeps a
        // partial plan from being taken for a complete one.
        data_.Clear();
    } else {
        // The completion gets the whole context because the flags gathered on the way, such as
        // deleteMarks and relationsMissing, are held there.
        TviewerStdImportCompletion(data_, config_, context).Run();
    }
    // Set after both branches, so neither the clearing nor the completion can overwrite these
    // options, and a cancelled import carries them too.
    data_.planSettings.orderSortAGs = config_.Std30SortOrderAG;
    data_.planSettings.orderAlwaysSortBAbyASnr = config_.Std30AlwaysSortBAbyASno;
    return cancelled ? TviewerImportOutcome::cancelled : TviewerImportOutcome::imported;
}

/*
 * Takes a program start from its arguments to a running viewer or to an exit code. Run reads the
 * arguments, logs in, loads, schedules and, in a batch run, exports; a stage that fails ends the
 * run through Fail and the later ones are skipped. What to load is decided by StartDataSet from
 * the parameters and the sources handed in, without asking the clock or the program folder itself.
 * The session is reached through host_, and the order matters: its state is set before the login
 * and the load, and the simulation model is released only after scheduling.
 */
#include "session/start/startStep.h"

#include "data/base/dataGeneric.h"
#include "foundation/clock.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/start/newestData.h"
#include "session/start/samplePlan.h"

// Reads the clock once, so that a debug file's time stamp and the default start of a pass come
// from the same moment.
TviewerStartSources CurrentStartSources() {
    TviewerStartSources sources;
    sources.programFolder = ExeFolder();
    sources.now = Now();
    sources.defaultDataFile = SamplePlanFile();
    return sources;
}

#include <QFileInfo>

// The first source that applies wins: the newest file of the folder, the named data file, abas,
// NAV, and last the default plan. So "/edp" together with a folder that holds data opens the
// folder's file. Empty when no source applies.
std::optional<TviewerOpenDataSetArgs> StartDataSet(const StartParams& params,
                                                   const QString& newestData,
                                                   const TviewerStartSources& sources) {
    if (!newestData.isEmpty())
        return DataFileImport(newestData, params);
    if (!params.dataFile.isEmpty())
        return DataFileImport(params.dataFile, params);
    TviewerOpenDataSetArgs args;
    if (params.edp || params.abasSql) {
        args.importType =
            params.edp ? TviewerImportType::vitAbasEDP : TviewerImportType::vitAbasSQL;
        if (params.debug) {
            args.mode = 1;
            args.fileName = sources.programFolder;
        }
        return args;
    }
    if (params.navision) {
        args.importType =
            params.jobOnly ? TviewerImportType::vitNavisionJobOnly : TviewerImportType::vitNavision;
        if (params.jobOnly) {
            args.jobStructNo = params.jobStructNo;
            args.jobEntryNo = params.jobEntryNo;
        }
        // The name ends in ".esd", the extension that DataFileImport maps to a NAV import. The
        // abas branch above hands over just the folder.
        if (params.debug) {
            args.mode = 1;
            args.fileName = sources.programFolder + QStringLiteral("Operations.") +
                            DateTimeToTimestamp(sources.now) + QStringLiteral(".esd");
        }
        return args;
    }
    // A batch run gets no default plan; otherwise it would export results for a plan that nobody
    // asked for.
    if (!params.batch && !sources.defaultDataFile.isEmpty())
        return DataFileImport(sources.defaultDataFile, params);
    return std::nullopt;
}

// The converted path serves only the check whether the folder exists; the message shows the folder
// as it was given, so the user recognizes it.
QString NoDataInFolder(const QString& folder) {
    const char* text = QFileInfo(LocalPath(folder)).isDir()
                           ? TranslateLater("Im Verzeichnis %s wurden keine Daten gefunden.")
                           : TranslateLater("Das Verzeichnis %s wurde nicht gefunden.");
    return FormatPlaceholders(Translate(QString::fromUtf8(text)), {folder});
}

namespace {
// A failure line with its reason (the file and what went wrong, as the log has it) on the same
// line: a scheduler's log keeps the line whole.
QString WithReasonOnOneLine(const QString& sentence, const QString& reason) {
    // Only the reason is folded, so the sentence has to be one line already. An empty reason adds
    // no blank at the end.
    return reason.isEmpty() ? sentence : sentence + u' ' + SingleLine(reason);
}

// The run kind the parameters ask for: "/simonly" and the other batch directions, "/silent";
// and the NAV connection they name.
TviewerSessionState SessionStateOf(const StartParams& params) {
    return {.simOnlyMode = params.batch,
            .silentMode = params.silent,
            .navConnection = {.server = params.navServer,
                              .database = params.navDatabase,
                              .mandant = params.navMandant}};
}

// Where a load reads its data, as a batch run names it: the file, the abas server, or the NAV
// database and server of the run.
QString DataSourceName(const TviewerOpenDataSetArgs& args, const TConfig& config,
                       const StartParams& params) {
    switch (args.importType) {
    case TviewerImportType::vitAbasEDP:
        return FormatPlaceholders(Translate(QStringLiteral("dem EDP-Server %s:%s")),
                                  {config.abasEDPserver, QString::number(config.abasEDPport)});
    case TviewerImportType::vitAbasSQL:
        return FormatPlaceholders(
            Translate(QStringLiteral("der Datenbank %s auf %s:%s")),
            {config.abasSQLdatabase, config.abasSQLserver, QString::number(config.abasSQLport)});
    case TviewerImportType::vitNavision:
    case TviewerImportType::vitNavisionJobOnly: {
        // The command line may name only part of the connection, so the configured one is brought
        // in as well before the message is built.
        const TviewerNavConnection run =
            SessionStateOf(params).navConnection.Over(config.navisionSQL->Connection());
        return FormatPlaceholders(Translate(QStringLiteral("der Datenbank %s auf %s")),
                                  {run.database, run.server});
    }
    default:
        return args.fileName;
    }
}
} // namespace

void TviewerStartStep::Run(const QStringList& arguments, bool hidden,
                           const TviewerStartSources& sources) {
    // Kept for Load, whose message about missing data lists them.
    arguments_ = arguments;
    if (!arguments.isEmpty())
        viewerLog().AddMessageInfo(
            Translate(QStringLiteral("vorlix viewer wurde mit folgenden Parametern gestartet:")) +
            ParametersForLog(arguments));
    const StartParams params = ParseStartParams(arguments);
    for (const QString& problem : params.problems)
        viewerLog().AddMessageWarn(problem, TviewerLogComponent::vlcRemain);
    // Has to come before the first step that could open a box, the login included: nobody may be
    // there to answer it.
    if (hidden || params.batch || params.silent)
        host_.EnterUnattendedMode();
    // The pre-scan hid the window for a direction that turned out unusable: without a batch job
    // the run would never end, and nobody could end it.
    if (hidden && !params.batch) {
        Fail(TviewerExitCode::badParameters,
             Translate(QStringLiteral("Der vorlix viewer wurde ohne Fenster gestartet, die "
                                      "Parameter verlangen jedoch keinen Batch-Lauf.")));
        return;
    }
    // Set ahead of the login and the load, so that both find the run kind and the NAV connection
    // in place.
    host_.EnterSessionState(SessionStateOf(params));

    if (!host_.LoginUser(params.login, params.password)) {
        // The reason can span several lines, since the login builds it from the text of its error
        // box.
        Fail(TviewerExitCode::loginFailed,
             WithReasonOnOneLine(Translate(QStringLiteral("Die Anmeldung ist fehlgeschlagen.")),
                                 host_.LoginFailure()));
        return;
    }
    // Schedule is not reached when Load fails. Both have called Fail before they return false, so
    // nothing is left to report here.
    if (!Load(params, sources) || !Schedule(params, params.passStart.value_or(sources.now)))
        return;
    if (params.batch) {
        // Must stay behind Schedule, which may just have run the simulation.
        host_.ReleaseSimulationModel();
        if (!Export(params))
            return;
    }
    if (params.startView != TviewerStartView::none)
        host_.SetStartView(params.startView);
    // The live viewer starts when asked on the command line, or by the settings where the feature
    // is available; never in a batch run, and only over a loaded plan.
    const bool liveviewerWantStart =
        params.live || (config_.liveviewerActive && config_.configLiveViewer);
    if (liveviewerWantStart && !params.batch && host_.OperationCount() > 0)
        host_.StartLiveViewer();
    // The usage box does not replace the start: by now the data are loaded and scheduled.
    if (params.usage)
        host_.ShowUsage(StartParamsUsageText());
    // Success is reported only here, after load, scheduling and export have all returned true. The
    // update client is left to runs that go on.
    if (params.batch) {
        host_.EndProgram(TviewerExitCode::success, QString());
        return;
    }
    host_.StartUpdateClient(params.silent);
}

// Returns false only in a batch run, and then after Fail. Any other start goes on even when
// nothing could be opened.
bool TviewerStartStep::Load(const StartParams& params, const TviewerStartSources& sources) {
    const QString newestData =
        params.lastFromDir.isEmpty()
            ? QString()
            : NewestDataFile(params.lastFromDir, config_, params.lastSim, params.lastMan);
    // Only a warning, because StartDataSet can still find another source, such as a named data
    // file.
    if (!params.lastFromDir.isEmpty() && newestData.isEmpty())
        viewerLog().AddMessageWarn(NoDataInFolder(params.lastFromDir),
                                   TviewerLogComponent::vlcImport);
    TviewerLoadOutcome outcome = TviewerLoadOutcome::failed;
    const std::optional<TviewerOpenDataSetArgs> args = StartDataSet(params, newestData, sources);
    if (args) {
        TviewerOpenDataSetArgs load = *args;
        load.silent = params.silent;
        // "/simonly" gives no views, an unattended simulation and no lanes; "/sim" gives no views
        // either, but lanes, and Schedule calls ShowSimulationResult once the simulation is
        // through.
        load.buildViews = !params.RunsSimulation();
        load.simulatesUnattended = params.batch && params.RunsSimulation();
        // A batch run shows no view, and only the views read the resources' lanes.
        load.computeLanes = !params.batch;
        outcome = host_.OpenDataSet(load);
    }
    if (!params.batch)
        return true;
    // A batch run without data would export an empty plan over the last good result. The
    // reason goes with the line: whoever reads the run's standard error learns why.
    if (args && outcome != TviewerLoadOutcome::loaded) {
        QString line = FormatPlaceholders(
            Translate(QStringLiteral("Die Daten aus %s konnten nicht gelesen werden.")),
            {DataSourceName(*args, config_, params)});
        // Unlike the other failures, the reason gets a line of its own here and keeps its breaks.
        if (const QString reason = host_.LoadFailure(); !reason.isEmpty())
            line += u'\n' + reason;
        Fail(TviewerExitCode::loadFailed, line);
        return false;
    }
    // Catches two cases: no source applied, so nothing was opened, or the load succeeded but
    // brought no operations.
    if (host_.OperationCount() == 0) {
        Fail(TviewerExitCode::noData,
             Translate(QStringLiteral(
                 "Der vorlix viewer wurde im Modus /simOnly gestartet, es konnten jedoch keine "
                 "Daten geöffnet werden. Parameter, die beim Aufruf übergeben wurden:")) +
                 ParametersForLog(arguments_));
        return false;
    }
    return true;
}

// Simulation and pass both run only outside a batch run, as with "/sim /backsched"; in a batch run
// RunsSimulation is false as soon as a pass is asked for.
bool TviewerStartStep::Schedule(const StartParams& params, TDateTime passStart) {
    if (params.RunsSimulation() && host_.OperationCount() > 0) {
        const bool simulated = host_.RunSimulation(params.silent);
        // A batch run stops here so that a partial result is not exported; otherwise the result is
        // shown even when the simulation was incomplete.
        if (!simulated && params.batch) {
            Fail(TviewerExitCode::simulationFailed,
                 Translate(QStringLiteral("Die Simulation wurde nicht vollständig ausgeführt.")));
            return false;
        }
        if (!params.batch)
            host_.ShowSimulationResult();
    }
    if (params.pass == TviewerStartPass::none)
        return true;
    // Outside a batch run the pass can only be backward: forward comes from "/navtermdirection"
    // alone, which also sets batch. So the command needs no direction, and passStart is not used
    // for it.
    if (params.batch)
        host_.RunSchedulingPass(params.pass, passStart, params.silent);
    else
        host_.RunBackwardSchedulingCommand();
    return true;
}

bool TviewerStartStep::Export(const StartParams& params) {
    switch (host_.ExportBatch({.silent = params.silent,
                               .aktuell = params.aktuell,
                               .navision = params.navision,
                               .ranSim = params.RunsSimulation()})) {
    case TviewerExportOutcome::exported:
        return true;
    // Has an exit code of its own, so that the calling program can tell a late answer from a
    // failed export.
    case TviewerExportOutcome::answerTimedOut:
        Fail(TviewerExitCode::answerTimedOut,
             WithReasonOnOneLine(Translate(QStringLiteral("Die Antwort auf den Export kam nicht "
                                                          "in der vorgesehenen Zeit.")),
                                 host_.ExportFailure()));
        return false;
    // Named one by one instead of by a default, so that a compiler can warn when an outcome is
    // added and not handled.
    case TviewerExportOutcome::notStarted:
    case TviewerExportOutcome::failed:
    case TviewerExportOutcome::externalProgramFailed:
    case TviewerExportOutcome::answerFailed:
        break;
    }
    Fail(TviewerExitCode::exportFailed,
         WithReasonOnOneLine(Translate(QStringLiteral("Der Export ist fehlgeschlagen.")),
                             host_.ExportFailure()));
    return false;
}

// The log and the host get the same text. EndProgram may return, as it does in
// TviewerSessionStartHost, so callers have to leave right after this.
void TviewerStartStep::Fail(TviewerExitCode code, const QString& line) {
    viewerLog().AddMessageFail(line);
    host_.EndProgram(code, line);
}

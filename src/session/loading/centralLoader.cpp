/*
 * Loads a plan from the source the arguments name and moves the rest of the session over to it.
 * OpenDataSet leads: it stops the workers, lets Import choose the importer, and afterwards resets
 * the simulation and filter, rebuilds the views, starts the workers again and sets status text and
 * caption. Failures travel as exceptions from the importers and helpers to the one catch in
 * OpenDataSet, which empties the data set and tells the user; a cancelled load comes back as an
 * outcome instead. The order matters, because the workers and views refer to the data that the
 * import replaces.
 */
#include "session/loading/centralLoader.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "exchange/import/leitstand/leitstandImport.h"
#include "exchange/import/standard/importStandard.h"
#include "filter/filter.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/erpDatabasePaths.h"
#include "session/mainObjects.h"
#include "session/shopFloorWorker.h"
#include "sim/sim.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Message boxes break their lines with line feed followed by carriage return.
const QString paragraph = QStringLiteral("\n\r\n\r");

const char* const cancelledText = "Der Import wurde durch den Benutzer abgebrochen...";

// A failure the loader finds itself; it is logged as the imports log theirs.
[[noreturn]] void RaiseImportFailure(const QString& reason) {
    // Logged here because the catch in OpenDataSet only shows a message box and writes no line of
    // its own.
    viewerLog().AddMessageFail(FormatPlaceholders(
        Translate(QStringLiteral("Beim Daten-Import ist folgender Fehler aufgetreten: %s")),
        {reason}));
    throw EViewerError(reason);
}

// Sources whose import is not part of this program yet: the load fails and says so.
[[noreturn]] void RaiseNotAvailable(const QString& source) {
    RaiseImportFailure(FormatPlaceholders(
        Translate(QStringLiteral("Der Import über %s ist in dieser Version nicht verfügbar.")),
        {source}));
}

// A data file that is not there: the failure names the missing folder or file, not the first
// of the plan's files that the import would miss.
void RequireDataFile(const QString& fileName) {
    const QFileInfo file(LocalPath(fileName));
    // A folder of that name does not count as the file and ends in the failure below.
    if (file.isFile())
        return;
    if (!file.absoluteDir().exists())
        RaiseImportFailure(FormatPlaceholders(
            Translate(QStringLiteral("Das Verzeichnis %s wurde nicht gefunden.")),
            {QDir::toNativeSeparators(file.absolutePath())}));
    RaiseImportFailure(
        FormatPlaceholders(Translate(QStringLiteral("Die Datei %s wurde nicht gefunden.")),
                           {QDir::toNativeSeparators(file.absoluteFilePath())}));
}

// The failure of a start outside the plan's shift plans that takes the place of the
// simulation-administration file's: why it does, as the message says, and the values that come
// before the shift plans' days.
struct TRunStartFailure {
    // The id is stored untranslated. Its %s places are filled in order: the first message has
    // four, `values` brings the file and the start, and the first and last day of the shift plans
    // follow.
    const char* messageId;
    QStringList values;
};

TRunStartFailure RunStartFailure(const TviewerPlanSettings& plan, const QString& start) {
    // A file that was read comes before one noted as missing, and the start from the settings is
    // what remains. The caller has already ruled out a file with a start of its own, so the first
    // message holds true.
    if (plan.simAdministration)
        return {TranslateLater("Die Datei %s nennt keinen gültigen Simulationsstart; der Start %s, "
                               "der an seine Stelle tritt, liegt außerhalb der Schichtpläne des "
                               "Plans, die vom %s bis zum %s gelten."),
                {plan.simAdministration->fileName, start}};
    if (!plan.missingSimAdministration.isEmpty())
        return {
            TranslateLater("Die Datei %s ist nicht vorhanden; der Start %s, der an die Stelle "
                           "ihres Simulationsstarts tritt, liegt außerhalb der Schichtpläne des "
                           "Plans, die vom %s bis zum %s gelten."),
            {plan.missingSimAdministration, start}};
    return {TranslateLater("Der Simulationsstart %s, den die Einstellungen vorgeben, liegt "
                           "außerhalb der Schichtpläne des Plans, die vom %s bis zum %s gelten."),
            {start}};
}

// Fills the numeric placeholders ("%d", "%u") of a message id one after the other.
QString FormatNumbers(QString pattern, const QList<qint64>& values) {
    // Matches only %d and %u. A %s stays in the text, so a message with both kinds can go through
    // FormatPlaceholders afterwards.
    static const QRegularExpression placeholder(QStringLiteral("%[du]"));
    qsizetype from = 0;
    for (qint64 value : values) {
        const QRegularExpressionMatch match = placeholder.match(pattern, from);
        if (!match.hasMatch())
            break;
        const QString text = QString::number(value);
        pattern.replace(match.capturedStart(), match.capturedLength(), text);
        // The search goes on behind the inserted number. For "%u in %u" with 12 and 3 the first
        // match at 0 becomes "12", the search resumes at 2 and the result is "12 in 3". Surplus
        // values are ignored, surplus placeholders stay.
        from = match.capturedStart() + text.size();
    }
    return pattern;
}
} // namespace

QStringList ControlStationFileNames(const QString& fileName, const TConfig& config) {
    const QFileInfo file(fileName);
    const QStringList parts = SplitToArray(file.fileName(), QStringLiteral("."));
    // The name needs a first part, a stamp and an ending, as in "plan.123.txt". An empty list
    // tells the caller that the rule is broken.
    if (parts.size() < 3)
        return {};
    // Only the second part is carried over, without the ending: with "plan.123.txt" and RSTname
    // "rst" the companion is "rst.123" in the same folder.
    const QString stamp = QLatin1Char('.') + parts[1];
    QStringList names{fileName};
    // ImportControlStation picks the names by index, so this order must not change without that
    // call.
    for (const QString& companion :
         {config.RSTname, config.AUFTRBEZname, config.RZname, config.ZPname, config.BKname})
        names << file.dir().filePath(companion + stamp);
    return names;
}

TDateTime DataFileDate(const QString& fileName) {
    const QFileInfo file(fileName);
    const QStringList parts = SplitToArray(file.fileName(), QStringLiteral("."));
    // Two parts are enough here, unlike for the control station's names, as only the second is
    // read.
    if (parts.size() >= 2) {
        try {
            const TDateTime stamped = TimestampToDateTime(parts[1]);
            // A stamp that converts to 0 counts as no date, and the file's own date is used
            // instead.
            if (stamped != 0)
                return stamped;
        } catch (const EViewerError&) {
            // Not a time stamp ("plan.txt"): the file's own date holds.
        }
    }
    // 0 stands for "no date known", as when a load names no existing file and carries no stamp.
    return file.exists() ? DateTimeFromQDateTime(file.lastModified()) : 0;
}

QString LoadedStatusText(int operations, int orders, int resources) {
    // The numbers are filled in strictly from left to right, so a translation has to name
    // operations, orders and resources in this same order.
    return FormatNumbers(Translate(QStringLiteral(
                             "Daten gelesen. %u Arbeitsgänge in %u Aufträgen auf %u Ressourcen.")),
                         {operations, orders, resources});
}

TviewerCentralLoader::TviewerCentralLoader(TviewerMainObjects& objects, TviewerLoaderHost& host)
    : objects_(objects), host_(host) {}

TviewerLoadOutcome TviewerCentralLoader::OpenDataSet(const TviewerOpenDataSetArgs& args) {
    const TConfig& config = objects_.config();
    TviewerData& data = objects_.data();
    // Set before the import, so a load that fails or is cancelled still counts as the latest
    // format.
    latestImportFormat_ = args.importType;
    lastFailure_.clear();
    host_.SetStatusText(QString());

    // The status window opens before the load says its first line (the workers' stop), so
    // that it lists them with the load's.
    if (!args.silent)
        viewerLog().ShowLog();
    // Nothing of the previous plan may outlive its data: workers first.
    objects_.StopWorkers();
    host_.ClearCharts();
    // Worked out once before the import, then used for the check of the run start and stored in
    // the plan settings near the end.
    const TDateTime fileDate = DataFileDate(args.fileName);

    TImportResult result;
    try {
        // The outcome goes to `result` only after the check of the run start. If the import or the
        // check throws, `result` keeps its initial value and the plan does not count as loaded.
        const TImportResult imported = Import(args);
        if (imported.outcome == TviewerLoadOutcome::loaded)
            RequireRunStartWithinShiftPlans(args, fileDate);
        result = imported;
    } catch (const std::exception& error) {
        // The program's own exceptions carry a QString; for other standard exceptions the bytes of
        // what() are read as UTF-8.
        const auto* viewerError = dynamic_cast<const EViewerError*>(&error);
        // A failed import may have filled the data set in part, so it is emptied before anything
        // below looks at it.
        data.Clear();
        lastFailure_ = viewerError ? viewerError->Message() : QString::fromUtf8(error.what());
        ReportFailure(lastFailure_);
        if (args.importType == TviewerImportType::vitAbasEDP)
            viewerLog().HideEDPprogress();
    }
    const TviewerLoadOutcome outcome = result.outcome;
    const bool loaded = outcome == TviewerLoadOutcome::loaded;
    // The plan is kept after a cancelled IVS login, and then the simulation and the filter still
    // fit the data.
    if (!result.planKept)
        ForgetPlanState(loaded);

    // Has to come before the views are rebuilt, so that they are built with the adjusted period.
    if (config.calendarForcePeriod)
        data.SetMinStartMaxStop(config);
    if (args.buildViews)
        host_.RebuildViews({.keepPositions = args.movementOnly});
    // With a shop-floor source and a successful load the window stays open, and
    // AfterSuccessfulImport closes it. After a failure or a cancel that method is not called, so
    // the window is closed here. This way each ShowLog above gets exactly one HideLog.
    if (!args.silent && (config.BDEtype == TviewerBDEtype::bdeNone || !loaded))
        viewerLog().HideLog();
    if (loaded)
        AfterSuccessfulImport(args);
    data.planSettings.fileDate = fileDate;
    host_.ApplyFilter();

    // A failed load sets no text: the line stays empty as cleared at the start, and the message
    // box has told the reason.
    if (loaded)
        host_.SetStatusText(LoadedStatusText(data.Arbeitsgaenge->Count(), data.Auftraege->Count(),
                                             data.Ressourcen->Count()));
    else if (outcome == TviewerLoadOutcome::cancelled)
        host_.SetStatusText(Translate(QString::fromUtf8(cancelledText)));
    ShowCaption(args.fileName, loaded);
    // The warning comes last, so that status text and caption are already in place when its
    // message box opens.
    if (loaded)
        WarnAboutNonSimulated();
    return outcome;
}

TviewerCentralLoader::TImportResult
TviewerCentralLoader::Import(const TviewerOpenDataSetArgs& args) {
    TviewerStdImport standard(objects_.data(), objects_.config());
    // A cancelled read of the standard interface leaves the data set empty.
    auto importStandard = [&](TviewerAbasImportFormat source, bool flag) {
        // Only a cancel is told apart; any other return counts as loaded, because failures arrive
        // as exceptions.
        return TImportResult{standard.ImportStandard(source, args.fileName, false, flag) ==
                                     TviewerImportOutcome::cancelled
                                 ? TviewerLoadOutcome::cancelled
                                 : TviewerLoadOutcome::loaded};
    };
    // The importer's last argument comes from `mode`, but by source: 2 sets it for files, 1 for
    // the two abas databases. Cases that end in a break count as loaded.
    switch (args.importType) {
    case TviewerImportType::vitStandard30:
        // Checked before the importer runs; the database sources have no such check, since their
        // plan does not come from this file.
        RequireDataFile(args.fileName);
        return importStandard(TviewerAbasImportFormat::vaiFile, args.mode == 2);
    case TviewerImportType::vitAbasEDP:
        return importStandard(TviewerAbasImportFormat::vaiEDP, args.mode == 1);
    case TviewerImportType::vitAbasSQL:
        return importStandard(TviewerAbasImportFormat::vaiPostgreSQL, args.mode == 1);
    case TviewerImportType::vitLeitstand:
        ImportControlStation(args.fileName);
        break;
    case TviewerImportType::vitNavision:
    case TviewerImportType::vitNavisionJobOnly:
        ImportNavision(args);
        break;
    case TviewerImportType::vitIVS:
        // A cancelled login leaves the data set untouched.
        if (!ImportIVS(args))
            return {TviewerLoadOutcome::cancelled, true};
        break;
    }
    return {TviewerLoadOutcome::loaded};
}

// Checks the start only in two cases: the administration file was read but gives no start above 0,
// or there is no such file and the load serves an unattended run. Without a runStart_ function
// nothing is checked. A throw from here ends in OpenDataSet's catch like a failed import.
void TviewerCentralLoader::RequireRunStartWithinShiftPlans(const TviewerOpenDataSetArgs& args,
                                                           TDateTime fileDate) const {
    const TviewerData& data = objects_.data();
    const std::optional<TviewerSimAdministration>& administration =
        data.planSettings.simAdministration;
    // The file's own start is the import's to check.
    if (!runStart_ || (administration && administration->abasSimStart > 0))
        return;
    // A planner sees the start on the simulation tab before a run; a batch run has nobody.
    if (!administration && !args.simulatesUnattended)
        return;
    // A copy, because OpenDataSet stores the file date in the plan settings only later, while the
    // start is to be worked out with it now.
    TviewerPlanSettings plan = data.planSettings;
    plan.fileDate = fileDate;
    const TDateTime start = runStart_(plan);
    // In this format nn stands for the minutes, as mm already means the month.
    const TRunStartFailure failure =
        RunStartFailure(plan, FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), start));
    RequireStartWithinShiftPlans(data, start, failure.messageId, failure.values);
}

// The simulation's state is cleared even when the load failed, because it belongs to data that are
// gone. The filter is reset only for a new plan, so after a failure or cancelled import its
// settings stay.
void TviewerCentralLoader::ForgetPlanState(bool newPlanLoaded) {
    objects_.viewerSim().Clear();
    if (newPlanLoaded)
        objects_.filter().ClearAll();
}

bool TviewerCentralLoader::ImportIVS(const TviewerOpenDataSetArgs& args) {
    TviewerERPDatabasePaths* paths = objects_.erpDatabasePaths();
    // The call does not return, so `paths` is not null below it. The exception leads to the same
    // handling as a failed import.
    if (!paths)
        RaiseNotAvailable(QStringLiteral("IVS"));
    // False stands for a cancelled login, which Import turns into a cancelled outcome with the
    // plan kept.
    return paths->ImportIVS(objects_.data(), objects_.config(), args.mode, args.fileName);
}

void TviewerCentralLoader::ImportNavision(const TviewerOpenDataSetArgs& args) {
    TviewerERPDatabasePaths* paths = objects_.erpDatabasePaths();
    if (!paths)
        RaiseNotAvailable(QStringLiteral("Dynamics NAV"));
    // The arguments are sorted by kind of load: movementOnly and forceCalendarEntry count only for
    // a full load, the job numbers only for a job load. A job load with movementOnly set therefore
    // still passes false.
    const bool jobOnly = args.importType == TviewerImportType::vitNavisionJobOnly;
    // The import gets the settings for reading; a NAV variant it finds is written back through the
    // callback, which goes to the changeable settings.
    paths->ImportNavision(objects_.data(), objects_.config(),
                          {.movementOnly = !jobOnly && args.movementOnly,
                           .jobOnly = jobOnly,
                           .jobStructNo = jobOnly ? args.jobStructNo : QString(),
                           .jobEntryNo = jobOnly ? args.jobEntryNo : QString(),
                           .forceCalendarEntry = !jobOnly && args.forceCalendarEntry,
                           .mode = args.mode,
                           .fileName = args.fileName,
                           .storeNavVariant = [this](TviewerIsME6SP3 variant) {
                               objects_.mutableConfig().SetisME6SP3(variant);
                           }});
}

void TviewerCentralLoader::ImportControlStation(const QString& fileName) {
    const QStringList names = ControlStationFileNames(fileName, objects_.config());
    // The naming rule is tested before the file's existence, and this also guarantees the six
    // names that the call below takes by index.
    if (names.isEmpty())
        RaiseImportFailure(
            Translate(QStringLiteral("Der Dateiname entspricht nicht der erwarteten Regel.")));
    RequireDataFile(fileName);
    // The names come main, RST, AUFTRBEZ, RZ, ZP, BK; the import takes main, RST, BK, ZP, RZ,
    // AUFTRBEZ. It keeps the main file's time stamp as the data time stamp.
    TviewerLeitstandImport(objects_.data(), objects_.config())
        .ImportFromFile(names[0], names[1], names[5], names[4], names[3], names[2]);
}

// Only shows the message box; the loader's own failures have been logged where they were raised.
void TviewerCentralLoader::ReportFailure(const QString& reason) {
    DialogService().MessageDlg(
        Translate(QStringLiteral("Beim Daten-Import ist ein Fehler aufgetreten.")) + paragraph +
            FormatPlaceholders(Translate(QStringLiteral("Fehlermeldung: %s")), {reason}),
        TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

void TviewerCentralLoader::AfterSuccessfulImport(const TviewerOpenDataSetArgs& args) {
    const TConfig& config = objects_.config();
    TviewerData& data = objects_.data();
    if (TviewerShopFloorWorker* bde = objects_.bdeWorker()) {
        // The quantities are set before the worker starts, while nothing else is working on the
        // orders.
        if (config.BDEtype != TviewerBDEtype::bdeNone && config.BDEsetOpenQuantityToTotal)
            data.Auftraege->SetOpenQuantityToTotal();
        bde->Start();
    }
    // With a source the status window stayed up from the import through the wait for the
    // first poll.
    if (!args.silent && config.BDEtype != TviewerBDEtype::bdeNone)
        viewerLog().HideLog();
    // Lanes and groups are skipped only when both flags are set; one alone is not enough.
    // computeLanes governs just the lanes, so the groups are created without them as well, and
    // after them where both are done.
    if (!(data.useGroupForSetupOpt && config.NavisionFormcombinationGroupWhenSim)) {
        if (args.computeLanes)
            data.Ressourcen->CalcAllParallels(args.buildViews);
        data.Arbeitsgaenge->CreateGroupsFromGroupID(config);
    }
    // Started last, when the groups from the import already exist.
    if (TviewerShopFloorWorker* mde = objects_.mdeWorker())
        mde->Start();
}

void TviewerCentralLoader::ShowCaption(const QString& fileName, bool loaded) {
    // Without a file name the caption stays as it was, also after a failed load. Otherwise a load
    // that did not succeed leaves the bare title, so that no file is named that is not on the
    // screen.
    if (!objects_.config().showFilenameFormCaption || fileName.isEmpty())
        return;
    const QString title = QStringLiteral("vorlix viewer");
    host_.SetCaption(loaded ? QFileInfo(fileName).fileName() + QStringLiteral(" - ") + title
                            : title);
}

void TviewerCentralLoader::WarnAboutNonSimulated() {
    const TviewerData& data = objects_.data();
    // The limit itself is still quiet: 50 operations give no message, 51 do.
    if (!data.simImport || data.externalNonSimCount <= 50)
        return;
    // The numbers go in first and leave the %s for the hours. The time is held in days, so 2.5
    // becomes 60.0 hours, with one decimal.
    const QString text =
        FormatPlaceholders(
            FormatNumbers(Translate(QStringLiteral(
                              "Beim Import der Simulationsdaten wurde festgestellt, dass %d "
                              "Arbeitsgänge mit einer Gesamtzeit von %s Stunden nicht "
                              "bearbeitet wurden.")),
                          {data.externalNonSimCount}),
            {QString::number(data.externalNonSimTime * 24, 'f', 1)}) +
        paragraph +
        Translate(QStringLiteral("Benutzen Sie die Funktion \"nicht-simulierte Arbeitsgänge "
                                 "hervorheben\" aus dem Menü \"Ansicht\", um diese "
                                 "Arbeitsgänge zu finden."));
    DialogService().MessageDlg(text, TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

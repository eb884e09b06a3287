#pragma once
// The command line of the program: what the start step is asked to load, how to schedule it and
// whether the run exports and ends by itself (a batch run). Reading it is a pure function, so
// that every switch can be checked without a window.
//
// The switches keep their Windows form ("/sim", "/navserver=<server>") for the callers that
// start the program. On Linux a path begins with "/" too, so the data file is the last parameter
// that is neither a known switch nor a known "key=value" parameter; its separators stay native.

#include "foundation/dateTime.h"
#include "session/loading/importType.h"

#include <QString>
#include <QStringList>
#include <optional>

// The whole-plan scheduling pass a run asks for.
enum class TviewerStartPass { none, backward, forward };

// The tab shown first ("/startview").
enum class TviewerStartView { none, resource, order, customer };

struct StartParams {
    bool simulate = false; // "/sim", "/simonly", "/aktuell"
    bool batch = false;    // export the result and end: "/simonly", "/aktuell", "/navtermdirection"
    bool aktuell = false;
    bool silent = false;
    bool navision = false;
    bool edp = false;
    bool abasSql = false; // only when "/edp" was not given
    bool debug = false;
    bool usage = false; // "/?"
    bool lastSim = false;
    bool lastMan = false;
    bool jobOnly = false; // "/jobonly", or a job structure number given
    bool live = false;
    TviewerStartPass pass = TviewerStartPass::none;
    // "/navtermtime"; without it the pass starts when the start step begins.
    std::optional<TDateTime> passStart;
    TviewerStartView startView = TviewerStartView::none;
    QString lastFromDir;
    std::optional<QString> navServer;
    std::optional<QString> navDatabase;
    std::optional<QString> navMandant;
    QString jobStructNo; // "/navtermjs"
    QString jobEntryNo;  // "/navtermjsl", dropped without a job structure number
    QString login;
    QString password;
    QString dataFile;
    // Values that could not be used, one sentence each, for the log.
    QStringList problems;

    // A batch run that asked for a pass does not simulate.
    bool RunsSimulation() const { return simulate && !(batch && pass != TviewerStartPass::none); }
};

// Reads the parameters (without the program's name). Switches and keys compare in lower case,
// except "/?"; the first matching rule wins and a parameter no rule knows is ignored, unless it
// is the last one and "/navision" was not given: then it is the data file.
StartParams ParseStartParams(const QStringList& arguments);

// The import kind and mode of a data file, by its extension (letter case counts): ".txt" a
// control-station file set, ".esd" a saved NAV export (jobs only when asked), ".abasexport" a
// saved abas export, anything else the standard interface.
TviewerOpenDataSetArgs DataFileImport(const QString& fileName, const StartParams& params);

// The parameters as the log shows them, each in double quotes after a blank; the value of a
// password parameter is masked, since the log is read by others than the user.
QString ParametersForLog(const QStringList& arguments);

// The text of the usage box ("/?").
QString StartParamsUsageText();

/*
 * Turns the command line into one StartParams value and derives from it how a data file is
 * imported; the log's form of the arguments and the usage text are made here too. Each argument is
 * tried as a switch, then as a key with a value. A leftover in the form of a switch becomes a
 * problem sentence; other leftovers count only in last place, as the data file. Rules between
 * parameters are applied after the loop, so they hold in whatever order the arguments came.
 * Nothing is logged or shown here: problems are collected for the caller.
 */
#include "session/start/startParams.h"

#include "data/base/dataGeneric.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"

#include <QFileInfo>

namespace {
// The switches, in the order in which they are tried.
struct TSwitch {
    const char16_t* name;
    // A lambda without captures converts to this plain function pointer, which lets the whole
    // table be constexpr.
    void (*apply)(StartParams&);
};
// The names have to be in lower case, because ApplySwitch lowers only the argument. One switch may
// set several fields: "/aktuell" also turns on simulate and batch.
constexpr TSwitch switches[] = {
    {u"/sim", [](StartParams& p) { p.simulate = true; }},
    {u"/simonly", [](StartParams& p) { p.simulate = p.batch = true; }},
    {u"/aktuell", [](StartParams& p) { p.simulate = p.batch = p.aktuell = true; }},
    {u"/silent", [](StartParams& p) { p.silent = true; }},
    {u"/navision", [](StartParams& p) { p.navision = true; }},
    {u"/edp", [](StartParams& p) { p.edp = true; }},
    {u"/abassql", [](StartParams& p) { p.abasSql = true; }},
    {u"/debug", [](StartParams& p) { p.debug = true; }},
    {u"/backsched", [](StartParams& p) { p.pass = TviewerStartPass::backward; }},
    {u"/lastsim", [](StartParams& p) { p.lastSim = true; }},
    {u"/lastman", [](StartParams& p) { p.lastMan = true; }},
    {u"/jobonly", [](StartParams& p) { p.jobOnly = true; }},
    {u"/live", [](StartParams& p) { p.live = true; }},
};

const QString lastFromDirPrefix = QStringLiteral("/lastfromdir=");
const QString usageSwitch = QStringLiteral("/?");

// "/ini" is read before the main window exists (settingsFileChoice.h); it is known here only so
// that it is never taken for the data file.
const QStringList keys = {
    QStringLiteral("/navserver"),
    QStringLiteral("/navdb"),
    QStringLiteral("/navmandant"),
    QStringLiteral("/navtermjs"),
    QStringLiteral("/navtermjsl"),
    QStringLiteral("/navtermtime"),
    QStringLiteral("/navtermdirection"),
    QStringLiteral("/startview"),
    QStringLiteral("/login"),
    QStringLiteral("/passwort"),
    QStringLiteral("/password"),
    QStringLiteral("/ini"),
};

// The value comes before the parameter in the list, since the placeholders are filled in the order
// of the sentence.
QString Problem(const QString& parameter, const QString& value) {
    return FormatPlaceholders(
        Translate(QStringLiteral("Der Wert \"%s\" des Parameters %s ist ungültig und wird nicht "
                                 "beachtet.")),
        {value, parameter});
}

// True means that the argument is used up, which also keeps it from becoming the data file. Names
// are compared as a whole, so "/simonly" does not match "/sim".
bool ApplySwitch(StartParams& params, const QString& argument) {
    if (argument == usageSwitch) {
        params.usage = true;
        return true;
    }
    const QString lower = argument.toLower();
    for (const TSwitch& entry : switches) {
        if (lower == QStringView(entry.name)) {
            entry.apply(params);
            return true;
        }
    }
    if (lower.startsWith(lastFromDirPrefix)) {
        // The folder is cut from the argument as typed, not from its lower-case copy, because
        // letter case matters in paths on Linux. Only the prefix is removed, so a further "="
        // stays: "/lastfromdir=/data/A=B" gives "/data/A=B".
        params.lastFromDir = argument.mid(lastFromDirPrefix.size());
        return true;
    }
    return false;
}

void ApplyPassStart(StartParams& params, const QString& key, const QString& value) {
    // A time that is no time stamp, or one too short to hold a date, would start the pass in
    // 1899: it is refused, and the pass starts when the start step begins.
    try {
        if (const TDateTime start = TimestampToDateTime(value); start != 0) {
            params.passStart = start;
            return;
        }
    } catch (const EViewerError&) {
    }
    // Reached in two ways, by a result of 0 and by the exception; both leave passStart as it was.
    params.problems << Problem(key, value);
}

// An accepted direction also makes the run a batch run. A bad one, such as "/navtermdirection=up",
// changes neither pass nor batch and only adds a problem.
void ApplyPass(StartParams& params, const QString& key, const QString& value) {
    const QString direction = value.toLower();
    if (direction == u"forward" || direction == u"backward") {
        params.pass =
            direction == u"forward" ? TviewerStartPass::forward : TviewerStartPass::backward;
        params.batch = true;
    } else {
        params.problems << Problem(key, value);
    }
}

// A view that is not known keeps the earlier choice and adds a problem.
void ApplyStartView(StartParams& params, const QString& key, const QString& value) {
    const QString view = value.toLower();
    if (view == u"resource")
        params.startView = TviewerStartView::resource;
    else if (view == u"order")
        params.startView = TviewerStartView::order;
    else if (view == u"customer")
        params.startView = TviewerStartView::customer;
    else
        params.problems << Problem(key, value);
}

// Expects the key in lower case and a value that is not empty; ApplyParameter ensures both. A key
// without a branch here, "/ini", changes nothing.
void ApplyKeyValue(StartParams& params, const QString& key, const QString& value) {
    if (key == u"/navserver")
        params.navServer = value;
    else if (key == u"/navdb")
        params.navDatabase = value;
    else if (key == u"/navmandant")
        params.navMandant = value;
    else if (key == u"/navtermjs")
        params.jobStructNo = value;
    else if (key == u"/navtermjsl")
        params.jobEntryNo = value;
    else if (key == u"/navtermtime")
        ApplyPassStart(params, key, value);
    else if (key == u"/navtermdirection")
        ApplyPass(params, key, value);
    else if (key == u"/startview")
        ApplyStartView(params, key, value);
    else if (key == u"/login")
        params.login = value;
    else if (key == u"/passwort" || key == u"/password")
        params.password = value;
}

// Whether the parameter is of a known key, with or without a value.
bool ApplyParameter(StartParams& params, const QString& argument) {
    const QStringList parts = argument.split(QLatin1Char('='));
    const QString key = parts.constFirst().toLower();
    if (!keys.contains(key))
        return false;
    // "/login" and "/login=" count as known but set nothing, so a value given earlier stays.
    if (parts.size() > 1 && !parts[1].isEmpty())
        ApplyKeyValue(params, key, parts[1]);
    return true;
}

// The key of a "key=value" parameter in lower case; the whole parameter when it has no "=".
QString KeyOf(const QString& argument) {
    // Section 0 is the text before the first "=", or the whole text when there is none.
    return argument.section(QLatin1Char('='), 0, 0).toLower();
}

// A parameter in the form of a switch: "/" and a word. A path has a further "/" and a data file
// name its time stamp or extension after a ".", so neither is taken for a switch.
bool LooksLikeSwitch(const QString& argument) {
    // The search starts at index 1, past the leading "/": "/foo" looks like a switch, while
    // "/home/plan" and "/plan.DIS" do not and can still be the data file.
    return argument.startsWith(u'/') && argument.indexOf(u'/', 1) < 0 && !argument.contains(u'.');
}

QString UnknownSwitch(const QString& argument) {
    return FormatPlaceholders(
        Translate(QStringLiteral("Der Parameter %s ist unbekannt und wird nicht beachtet.")),
        {argument});
}

// The extension from the last dot on, with the dot: "Operations.1.esd" gives ".esd". The folder is
// stripped first, so that a dot in its name does not count. Letter case is kept, and a name
// without a dot gives an empty string.
QString Extension(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}
} // namespace

StartParams ParseStartParams(const QStringList& arguments) {
    StartParams params;
    bool lastIsKnown = false;
    for (const QString& argument : arguments) {
        // ApplyParameter runs only when no switch matched. The flag is set anew in each round, so
        // after the loop it tells about the last argument alone.
        lastIsKnown = ApplySwitch(params, argument) || ApplyParameter(params, argument);
        if (!lastIsKnown && LooksLikeSwitch(argument)) {
            params.problems << UnknownSwitch(argument);
            lastIsKnown = true; // never the data file
        }
    }
    // EDP wins when both abas switches are given.
    if (params.edp)
        params.abasSql = false;
    // A job structure number implies jobOnly. Without one, an entry number has no job to belong to
    // and is dropped, while a "/jobonly" given by itself stays set.
    if (!params.jobStructNo.isEmpty())
        params.jobOnly = true;
    else
        params.jobEntryNo.clear();
    // "/sim plan.DIS" sets the data file; "plan.DIS /sim" does not, since the last argument is a
    // known switch.
    if (!arguments.isEmpty() && !lastIsKnown && !params.navision)
        params.dataFile = arguments.constLast();
    return params;
}

TviewerOpenDataSetArgs DataFileImport(const QString& fileName, const StartParams& params) {
    TviewerOpenDataSetArgs args;
    args.fileName = fileName;
    const QString extension = Extension(fileName);
    // The comparison is exact, so "x.ESD" is read through the standard interface and not as a NAV
    // export.
    if (extension == u".txt") {
        args.importType = TviewerImportType::vitLeitstand;
    } else if (extension == u".esd") {
        args.importType =
            params.jobOnly ? TviewerImportType::vitNavisionJobOnly : TviewerImportType::vitNavision;
        args.mode = 2;
        if (params.jobOnly) {
            args.jobStructNo = params.jobStructNo;
            args.jobEntryNo = params.jobEntryNo;
        }
    } else {
        args.importType = TviewerImportType::vitStandard30;
        args.mode = extension == u".abasexport" ? 2 : 0;
    }
    return args;
}

QString ParametersForLog(const QStringList& arguments) {
    QString text;
    for (const QString& argument : arguments) {
        const QString key = KeyOf(argument);
        // The key is compared in lower case but shown as typed: "/Password=abc" becomes
        // "/Password=***". Without "=" there is no value to hide.
        const bool secret =
            (key == u"/password" || key == u"/passwort") && argument.contains(QLatin1Char('='));
        text += QStringLiteral(" \"%1\"").arg(
            secret ? argument.section(QLatin1Char('='), 0, 0) + QStringLiteral("=***") : argument);
    }
    return text;
}

QString StartParamsUsageText() {
    // Plain char texts with umlauts in them, hence fromUtf8 below; each line is translated by
    // itself.
    const char* const lines[] = {
        "Aufruf des vorlix viewer:",
        "vorlixviewer [/sim|/simonly] [/backsched] [/navision] [/aktuell] [/lastsim] "
        "[\"/lastfromdir=<dir>\"] [/navserver=<server>] [/navdb=<db>] [/navmandant=<mandant>] "
        "[<filename>]",
        "Alle Parameter sind optional. Wird ein Dateiname angegeben, so muss dieser als letzter "
        "Parameter stehen, ansonsten ist die Reihenfolge beliebig.",
        "/sim = Sofort nach dem Einlesen der Daten wird eine Simulation durchgeführt. "
        "/lastfromdir, /navision oder Dateiname erforderlich.",
        "/simonly = Simuliert, exportiert das Ergebnis und beendet den Viewer sofort wieder. "
        "/lastfromdir, /navision oder Dateiname erforderlich.",
        "/backsched = Sofort nach dem Einlesen der Daten wird eine Rückwärtsterminierung "
        "durchgeführt.  /lastfromdir, /navision oder Dateiname erforderlich.",
        "/edp = Startet nach dem Programmstart einen Import aus abas über EDP",
        "/navision = Startet nach Programmstart einen Import aus Dynamics NAV.",
        "/live = Live-Viewer aktivieren",
        "/aktuell = Wie /simonly, schreibt zusätzlich noch AKTUELL-Daten.",
        "/lastfromdir = Sucht die jüngsten AGDATEN im angegebenen Verzeichnis und öffnet diese.",
        "/lastsim = Beachtet beim Parameter /lastfromdir auch .SIM-Dateien "
        "(Simulationsergebnisse).  ",
        "/lastman = Beachtet beim Parameter /lastfromdir auch .MAN-Dateien (Manuelle "
        "Ergebnisse).  ",
        "/navserver, /navdb, /navmandant = Hiermit können die Angaben zur Verbindung mit "
        "Dynamics NAV gesetzt werden. ",
        "<filename> = Name einer .DIS, .MAN, .SIM oder Leitstand-Datei, die geöffnet werden soll.",
    };
    const QString lineBreak = QStringLiteral("\n\r");
    QString text;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        text += Translate(QString::fromUtf8(lines[i]));
        // The first three lines (title, call and general remark) are followed by an empty line,
        // the others by a single break, and the last one by nothing.
        if (i + 1 < std::size(lines))
            text += i < 3 ? lineBreak + lineBreak : lineBreak;
    }
    return text;
}

/*
 * Checks how the command line becomes a StartParams, and what is derived from it: the import
 * arguments for a data file, the log line and the usage text. ParseStartParams does not stop at
 * bad input; it collects a message in problems and goes on with the remaining arguments. Most
 * rules sit in tables, where a new rule needs only a new row. The later tests cover rejected
 * values, unknown switches, import types, password masking and the layout of the usage text.
 */
#include "session/start/startParams.h"

#include "foundation/helpFunctions.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// holds receives the parsed result and checks just the fields its row is about; what labels the
// row in a failure message.
struct ParserCase {
    QStringList arguments;
    std::function<bool(const StartParams&)> holds;
    const char* what;
};

bool NoProblems(const StartParams& p) {
    return p.problems.isEmpty();
}
} // namespace

TEST(StartParams, EverySwitchAndKeyByTable) {
    using P = const StartParams&;
    // The rows on passes belong together. A direction given by /navtermdirection makes the run a
    // batch, /backsched alone does not. RunsSimulation() is not the same as simulate: "/simonly
    // /backsched" sets simulate and batch but runs no simulation, while "/sim /backsched" stays
    // interactive and does run it. Keys and switches match in any letter case, but values keep
    // theirs.
    const ParserCase cases[] = {
        {{}, [](P p) { return !p.batch && !p.simulate && p.dataFile.isEmpty(); }, "nothing"},
        {{"/sim"}, [](P p) { return p.simulate && !p.batch; }, "sim only simulates"},
        {{"/SIMONLY"}, [](P p) { return p.simulate && p.batch; }, "switches in any case"},
        {{"/aktuell"}, [](P p) { return p.simulate && p.batch && p.aktuell; }, "aktuell"},
        {{"/Silent", "/navision", "/debug", "/lastsim", "/lastman", "/live", "/?"},
         [](P p) {
             // NoProblems also shows that none of these switches, "/?" included, was reported as
             // unknown.
             return p.silent && p.navision && p.debug && p.lastSim && p.lastMan && p.live &&
                    p.usage && NoProblems(p);
         },
         "flags"},
        {{"/edp", "/abassql"}, [](P p) { return p.edp && !p.abasSql; }, "EDP wins"},
        {{"/abassql"}, [](P p) { return p.abasSql; }, "abas SQL"},
        {{"/backsched"},
         [](P p) { return p.pass == TviewerStartPass::backward && !p.batch; },
         "backsched is interactive"},
        {{"/navtermdirection=Backward"},
         [](P p) { return p.pass == TviewerStartPass::backward && p.batch && !p.RunsSimulation(); },
         "a direction is a batch run"},
        {{"/NAVTERMDIRECTION=forward"},
         [](P p) { return p.pass == TviewerStartPass::forward && p.batch; },
         "key in any case"},
        {{"/simonly", "/backsched"},
         [](P p) { return p.batch && p.simulate && !p.RunsSimulation(); },
         "a batch pass does not simulate"},
        {{"/sim", "/backsched"},
         [](P p) { return p.RunsSimulation(); },
         "an interactive pass follows the simulation"},
        {{"/navtermjsl=5"}, [](P p) { return p.jobEntryNo.isEmpty() && !p.jobOnly; }, "jsl alone"},
        {{"/navtermjs=JS1", "/navtermjsl=5"},
         [](P p) { return p.jobOnly && p.jobStructNo == "JS1" && p.jobEntryNo == "5"; },
         "job numbers"},
        {{"/navserver"}, [](P p) { return !p.navServer && p.dataFile.isEmpty(); }, "no value"},
        {{"/navserver="}, [](P p) { return !p.navServer; }, "empty value"},
        {{"/navserver=Srv=X", "/navdb=Db", "/navmandant=Firma AG"},
         [](P p) {
             // "/navserver=Srv=X" gives "Srv", as the text after the second equals sign is
             // dropped. The folder of /LastFromDir further down is an exception and keeps
             // "/srv/Daten=1" whole.
             return p.navServer == "Srv" && p.navDatabase == "Db" && p.navMandant == "Firma AG";
         },
         "values as written, split at every ="},
        {{"/login=Anna", "/passwort=geheim"},
         [](P p) { return p.login == "Anna" && p.password == "geheim"; },
         "login"},
        {{"/PASSWORD=x"}, [](P p) { return p.password == "x"; }, "password key"},
        {{"/startview=Order"}, [](P p) { return p.startView == TviewerStartView::order; }, "view"},
        {{"/navtermtime=20250303060000"},
         [](P p) { return p.passStart == TimestampToDateTime("20250303060000"); },
         "pass start"},
        {{"/LastFromDir=/srv/Daten=1"},
         [](P p) { return p.lastFromDir == "/srv/Daten=1" && p.dataFile.isEmpty(); },
         "folder as written"},
        {{"/sim", "/srv/daten/AGDATEN.20250303060000"},
         [](P p) { return p.dataFile == "/srv/daten/AGDATEN.20250303060000"; },
         "an absolute path is the data file"},
        {{"plan/AGDATEN.x", "/sim"}, [](P p) { return p.dataFile.isEmpty(); }, "file not last"},
        {{"/navision", "x.DIS"}, [](P p) { return p.dataFile.isEmpty(); }, "NAV takes no file"},
        {{"/ini=my.ini"}, [](P p) { return p.dataFile.isEmpty(); }, "settings file"},
        {{"/?", "x.DIS"}, [](P p) { return p.usage && p.dataFile == "x.DIS"; }, "usage and file"},
    };
    // A predicate yields only true or false, so the message has to carry the label and the
    // arguments to identify the row.
    for (const ParserCase& c : cases)
        EXPECT_TRUE(c.holds(ParseStartParams(c.arguments)))
            << c.what << ": " << c.arguments.join(' ').toStdString();
}

TEST(StartParams, BadValuesAreReportedAndChangeNothing) {
    // The two times fail for different reasons: "2025" is too short, while "2025x303060000" has
    // the full 14 characters but a letter among them.
    const StartParams params =
        ParseStartParams({"/navtermdirection=sideways", "/startview=gantt", "/navtermtime=2025",
                          "/navtermtime=2025x303060000"});
    EXPECT_EQ(params.pass, TviewerStartPass::none);
    // A valid direction would set batch; a rejected one must not turn an interactive start into a
    // batch run.
    EXPECT_FALSE(params.batch);
    EXPECT_EQ(params.startView, TviewerStartView::none);
    EXPECT_FALSE(params.passStart);
    // Stops the test if the count is off, because the indexes below would otherwise reach past the
    // list. Messages follow the order of the arguments, so index 2 belongs to the first time
    // value.
    ASSERT_EQ(params.problems.size(), 4);
    EXPECT_EQ(params.problems[0], "Der Wert \"sideways\" des Parameters /navtermdirection ist "
                                  "ungültig und wird nicht beachtet.");
    EXPECT_TRUE(params.problems[2].contains("\"2025\""));
}

TEST(StartParams, AnUnknownSwitchIsReportedAndNeverTakenForTheDataFile) {
    // The unknown switch stands last, which is where a data file is looked for. An absolute path
    // starts with a slash as well, so the slash alone cannot decide: "/frobnicate" is a switch,
    // "/srv/daten/AGDATEN.20250303060000" is a file.
    const StartParams last = ParseStartParams({"/sim", "/frobnicate"});
    EXPECT_TRUE(last.dataFile.isEmpty());
    EXPECT_EQ(last.problems,
              QStringList{"Der Parameter /frobnicate ist unbekannt und wird nicht beachtet."});
    // An unknown switch ahead of the file is reported but does not keep the file from being found.
    const StartParams between = ParseStartParams({"/Frob", "/srv/daten/AGDATEN.20250303060000"});
    EXPECT_EQ(between.dataFile, "/srv/daten/AGDATEN.20250303060000");
    EXPECT_EQ(between.problems.size(), 1);
    // A data file in the root folder keeps its name's dot.
    EXPECT_EQ(ParseStartParams({"/AGDATEN.20250303060000"}).dataFile, "/AGDATEN.20250303060000");
}

TEST(StartParams, ExtensionChoosesTheImportWithLetterCase) {
    struct Case {
        QString file;
        bool jobOnly;
        TviewerImportType type;
        int mode;
    };
    // Letter case matters here, unlike in the switches: ".txt" gives vitLeitstand, ".TXT" falls
    // through to vitStandard30. jobOnly changes the type of an ".esd" file but not its mode. In
    // the last row the ".txt" belongs to the folder, so it must not count as the file's extension.
    const Case cases[] = {
        {"/d/leitstand.20250303.txt", false, TviewerImportType::vitLeitstand, 0},
        {"/d/leitstand.20250303.TXT", false, TviewerImportType::vitStandard30, 0},
        {"Operations.1.esd", false, TviewerImportType::vitNavision, 2},
        {"Operations.1.esd", true, TviewerImportType::vitNavisionJobOnly, 2},
        {"AFLDATEN.1.abasexport", false, TviewerImportType::vitStandard30, 2},
        {"/d.txt/AGDATEN.20250303060000", false, TviewerImportType::vitStandard30, 0},
    };
    for (const Case& c : cases) {
        // Built by hand instead of parsed, so that jobOnly is the one field that differs between
        // rows.
        StartParams params;
        params.jobOnly = c.jobOnly;
        const TviewerOpenDataSetArgs args = DataFileImport(c.file, params);
        EXPECT_EQ(args.fileName, c.file);
        EXPECT_EQ(args.importType, c.type) << c.file.toStdString();
        EXPECT_EQ(args.mode, c.mode) << c.file.toStdString();
    }
}

TEST(StartParams, TheLogNeverShowsThePassword) {
    // The value is masked for either spelling of the key and in any letter case, while the key
    // stays as typed. "/password" without a value has nothing to hide and is logged unchanged.
    // Each argument is quoted and preceded by a space, the first one too.
    EXPECT_EQ(ParametersForLog({"/login=Anna", "/Passwort=geheim", "/password", "x.DIS"}),
              " \"/login=Anna\" \"/Passwort=***\" \"/password\" \"x.DIS\"");
}

TEST(StartParams, UsageTextHasFifteenLinesWithGapsAfterTheFirstThree) {
    // The separator is line feed before carriage return, so splitting at "\r\n" would not give
    // these parts. split() keeps empty parts, which makes 15 text lines plus the 3 gaps at indexes
    // 1, 3 and 5 come to 18.
    const QStringList lines = StartParamsUsageText().split("\n\r");
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], "Aufruf des vorlix viewer:");
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_TRUE(lines[5].isEmpty());
    // Also shows that no separator follows the last line, since the last part would then be empty.
    EXPECT_TRUE(lines.last().startsWith("<filename> = "));
}

// The planner's external programs: the context-menu items of each kind, and the start with the
// object's values, each value inside the one argument it was put in.
#include "session/external/externalPrograms.h"

#include "data/operation/dataOperation.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/externalProgram.h"
#include "session/external/externalFakes.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// The path and parameter defaults serve the menu tests, which look at kind and headline alone.
void AddProgram(TviewerConfigExternalProgramList& list, TviewerPropType kind, const char* headline,
                const char* path = "tools/viewer", const char* parameter = "") {
    auto program = std::make_unique<TviewerConfigExternalProgram>();
    program->PropType = kind;
    program->headline = QString::fromUtf8(headline);
    program->ProgramPath = QString::fromUtf8(path);
    program->ProgramParameter = QString::fromUtf8(parameter);
    // The list owns its programs, so erasing an entry also destroys the program.
    list.push_back(std::move(program));
}

// "name tag caption" per item.
QStringList ItemTexts(const TviewerConfigExternalProgramList& list, TviewerPropType kind) {
    QStringList texts;
    for (const TviewerExternalProgramItem& item : ExternalProgramMenuItems(list, kind))
        texts << QStringLiteral("%1 %2 %3").arg(item.name).arg(item.tag).arg(item.caption);
    return texts;
}

} // namespace

TEST(ExternalProgramMenus, ItemsPerKindTaggedWithTheirListIndex) {
    // The kinds are mixed on purpose: "C" is the second operation program but has list index 2,
    // and name and tag must carry that index. The separator has tag -1, and a kind without
    // programs gets no separator either.
    TviewerConfigExternalProgramList list;
    AddProgram(list, TviewerPropType::ptAG, "A");
    AddProgram(list, TviewerPropType::ptOrder, "B");
    AddProgram(list, TviewerPropType::ptAG, "C");
    const struct {
        TviewerPropType kind;
        QStringList expected;
    } cases[] = {
        {TviewerPropType::ptAG,
         {"MenuItemExternalAGSep -1 -", "MenuItemExternalAG0 0 A", "MenuItemExternalAG2 2 C"}},
        {TviewerPropType::ptOrder, {"MenuItemExternalOrderSep -1 -", "MenuItemExternalOrder1 1 B"}},
        {TviewerPropType::ptResource, {}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ItemTexts(list, row.kind), row.expected) << int(row.kind);

    // After "A" is gone the indexes move up; one separator still leads the kind.
    list.erase(list.begin());
    // "C" moved from index 2 to 1, so its name and tag change with it. Menu items must be rebuilt
    // after the list changes: the old tag 2 now lies past the end of the two programs.
    EXPECT_EQ(ItemTexts(list, TviewerPropType::ptAG),
              (QStringList{"MenuItemExternalAGSep -1 -", "MenuItemExternalAG1 1 C"}));
}

class ExternalProgramStart : public ::testing::Test {
protected:
    ExternalProgramStart() {
        TPlanBuilder& build = plan.build;
        machine = &build.Resource(QStringLiteral("M1"));
        order = &build.Order(QStringLiteral("A1"));
        operation = &build.Operation(QStringLiteral("A1-10"), *order, {machine});
        // A value with a quote, blanks and a semicolon: put into the command line before it is
        // split, it would fall apart into several arguments.
        operation->AddAdditionalProperty(QStringLiteral("Notiz"), QStringLiteral("\"; rm -rf /"),
                                         true, -1);
        TviewerConfigExternalProgramList& programs = plan.settings.config.ExternalProgramList;
        // The quotes in the parameter join "Platz" and the value after it into one argument. The
        // underscore form names an additional property, here Notiz of the operation and Halle of
        // its machine.
        AddProgram(programs, TviewerPropType::ptAG, "Zeichnung", "tools/zeichnung",
                   "--ag=%vepAGoriginalID %vepAG_Notiz \"Platz %vepRes_Halle\"");
        // Second in the list, so its tag is 1; its path is absolute, unlike that of the first.
        AddProgram(programs, TviewerPropType::ptResource, "Terminal", "/usr/bin/terminal",
                   "%vepResOriginalID");
    }

    PlanFixture plan;
    TviewerDataRessource* machine;
    TviewerDataAuftrag* order;
    TviewerDataAG* operation;
    FakePopup popup;
    RecordingStarter starter;
    LogLineCapture log;
};

TEST_F(ExternalProgramStart, NothingWithoutTheObjectOfItsKindOrForAnUnknownTag) {
    popup.lineResource = machine; // a resource is no operation
    // The separator's -1 and the 2 past the end name no program; 0 names the operation program,
    // but just a resource is under the mouse.
    for (int tag : {-1, 0, 2})
        EXPECT_FALSE(MenuItemExternalProgramClick(tag, plan.settings.config, popup, starter))
            << tag;
    EXPECT_TRUE(starter.starts.empty());
}

TEST_F(ExternalProgramStart, ValuesStayInsideTheirArguments) {
    // The value contains a blank and belongs to the machine, while the popup offers just the
    // operation; the program's values must therefore also come from the operation's resource.
    machine->AddAdditionalProperty(QStringLiteral("Halle"), QStringLiteral("H 7"), true, -1);
    popup.operation = operation;
    ASSERT_TRUE(MenuItemExternalProgramClick(0, plan.settings.config, popup, starter));
    // Guards the index access below; a missing start must end the test here.
    ASSERT_EQ(starter.starts.size(), 1u);
    // A relative path is resolved from the folder of the executable, not from the current working
    // folder.
    EXPECT_EQ(starter.starts[0].program, PathFromExeFolder(QStringLiteral("tools/zeichnung")));
    // Three arguments in the template give three in the start. Splitting comes before the values
    // are put in, so their blanks and quotes no longer separate anything.
    EXPECT_EQ(starter.starts[0].arguments,
              (QStringList{"--ag=A1-10", "\"; rm -rf /", "Platz H 7"}));
    EXPECT_EQ(starter.starts[0].workingFolder, QString());
    // The log shows the path as configured, not the resolved one.
    EXPECT_TRUE(log.HasLine({"Starte externes Programm tools/zeichnung mit Parameter"}));

    // The operation is still set in the popup; the program's kind decides which object is used,
    // here the resource.
    popup.lineResource = machine;
    ASSERT_TRUE(MenuItemExternalProgramClick(1, plan.settings.config, popup, starter));
    // Index 1 because the starter keeps the first start. An absolute path is passed on unchanged.
    EXPECT_EQ(starter.starts[1].program, "/usr/bin/terminal");
    EXPECT_EQ(starter.starts[1].arguments, QStringList{"M1"});
}

TEST_F(ExternalProgramStart, FailedStartIsShownAndLogged) {
    popup.lineResource = machine;
    // The starter now reports a failure instead of a start, so the error path runs without
    // touching the real program.
    starter.failStarts = true;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_FALSE(MenuItemExternalProgramClick(1, plan.settings.config, popup, starter));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Das externe Programm konnte nicht gestartet werden.\n\r\n\rFehlermeldung:\n\r"
              "Das Programm /usr/bin/terminal konnte nicht gestartet werden: execv: No such file "
              "or directory");
    // The log carries the same error text as the window, but with blanks in place of the line
    // breaks.
    EXPECT_TRUE(log.HasLine({"Das externe Programm konnte nicht gestartet werden. Fehlermeldung: "
                             "Das Programm /usr/bin/terminal"}));
}

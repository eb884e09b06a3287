// The filter-template file: writing, reading back, the rules it cannot keep, and the files it
// cannot read or write.

#include "filter/filter.h"
#include "filter/filterList.h"
#include "foundation/exceptions.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace filter_list_test {

using enum TviewerFilterProperty;

// Adds a rule; a user-defined one when a kind is given.
TviewerFilterElem& AddRule(TviewerFilter& filter, TviewerFilterProperty property,
                           const QString& text,
                           TviewerPropType kind = TviewerPropType::ptFilterGeneric, int index = 0) {
    auto rule = std::make_unique<TviewerFilterElem>();
    // Property and kind are set before the rule is handed over, because a filter keeps its rules
    // in separate lists for orders, resources and operations according to what they test.
    rule->filterProperty = property;
    rule->text = text;
    rule->userDefinedType = kind;
    rule->userDefinedIndex = index;
    // The filter owns the rule from here on. The returned reference lets callers set further
    // members in the same statement, and it must not be used after the filter is gone.
    return *filter.AddFilterElem(std::move(rule));
}

TviewerFilterElem& AddUserRule(TviewerFilter& filter, TviewerPropType kind, int index) {
    // The text is arbitrary; the tests that use these rules look at the kind and the index.
    return AddRule(filter, vfpUserDefined, QStringLiteral("x"), kind, index);
}

TviewerFilter& AddTemplate(TviewerFilterList& list, const QString& name) {
    auto filter = std::make_unique<TviewerFilter>();
    filter->name = name;
    // The cast back to TviewerFilter is valid because the object added was created as one just
    // above.
    return static_cast<TviewerFilter&>(*list.Add(std::move(filter)));
}

// Two templates with rules of every kind (their rules added operation first, to show the
// file's order) and one without rules, which is not written.
void FillTemplates(TviewerFilterList& list) {
    TviewerFilter& late = AddTemplate(list, QStringLiteral("Verspätete Aufträge"));
    late.matchAll = true;
    late.TemplateEditBeforeExecute = true;
    // Changes made through the returned reference reach the stored rule, since the filter holds
    // the same object and not a copy.
    AddRule(late, vfpAGname, QStringLiteral("Fräsen")).setNot = true;
    TviewerFilterElem& delay = AddRule(late, vfpDelay, QString());
    delay.value = 2.5;
    delay.modeDateValue = TviewerFilterModeDate::vfmdLater;
    AddRule(late, vfpResourceName, QStringLiteral("Drehbank")).caseSensitive = true;
    AddRule(late, vfpOrderNr, QStringLiteral("A-1")).mode = TviewerFilterMode::vfmBeginsWith;

    TviewerFilter& custom = AddTemplate(list, QStringLiteral("Eigene Felder"));
    custom.hideAGs = true;
    custom.hideLines = false;
    // The indexes 5 and 1 are also the numbers behind the highest-index checks in the last test,
    // and these rules are part of the golden file, so a change here has to be carried into both.
    AddUserRule(custom, TviewerPropType::ptAG, 5);
    AddUserRule(custom, TviewerPropType::ptOrder, 1);

    // The template without rules is what makes SaveToFile show its warning. Each test that saves
    // this list has to queue one answer for it.
    AddTemplate(list, QStringLiteral("Leer"));
}

QByteArray GoldenFile() {
    QFile file(QStringLiteral(VIEWER_FILTER_GOLDEN_FOLDER "/filterTemplates.qmf"));
    // The function returns a value, which rules out ASSERT_TRUE. If opening fails, the empty
    // result makes the comparison in the caller fail as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

int RuleCount(const TviewerFilter& filter) {
    return filter.filterElemsOrder.Count() + filter.filterElemsResource.Count() +
           filter.filterElemsAG.Count();
}

// GoogleTest creates a new fixture object for each test, so the folder, the queued answers and the
// list start fresh every time.
class FilterList : public testing::Test {
protected:
    TempFolder folder;
    ScriptedDialogs dialogs;
    TviewerFilterList list;
};

TEST_F(FilterList, WritesTheTemplatesWithRulesAndReadsThemBack) {
    FillTemplates(list);
    // Answers are queued before the call that opens the box, because the save asks while it runs.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    const QString fileName = folder.FilePath(QStringLiteral("filter.qmf"));

    list.SaveToFile(fileName);

    // An ASSERT, since the next lines index the first question.
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(dialogs.Questions()[0].text.contains(u"Leer"));
    // Compares bytes, so encoding, line ends and the order of the rules count: order rules first,
    // although the operation rule was added before them.
    EXPECT_EQ(folder.ReadFile(QStringLiteral("filter.qmf")), GoldenFile());
    EXPECT_EQ(list.listFilename, fileName);

    TviewerFilterList read;
    read.LoadFromFile(fileName);
    // Three templates were filled in, but the one without rules was never written.
    ASSERT_EQ(read.Count(), 2);
    const TviewerFilter& late = read.Filters(0);
    EXPECT_EQ(late.name, QStringLiteral("Verspätete Aufträge"));
    EXPECT_TRUE(late.matchAll && late.TemplateEditBeforeExecute);
    EXPECT_EQ(late.filterElemsOrder.Count(), 2);
    EXPECT_EQ(late.filterElemsResource.Count(), 1);
    EXPECT_EQ(late.filterElemsAG.Count(), 1);
    EXPECT_EQ(read.Filters(1).filterElemsAG[0]->WriteToString(),
              list.Filters(1).filterElemsAG[0]->WriteToString());
    const QString copy = folder.FilePath(QStringLiteral("copy.qmf"));
    // No answer is queued for this save: the empty template is not in the list that was read, so
    // nothing is left to warn about. The same bytes again show that reading lost nothing.
    read.SaveToFile(copy);
    EXPECT_EQ(folder.ReadFile(QStringLiteral("copy.qmf")), GoldenFile());
}

TEST_F(FilterList, OnlyRulesWithHashInTheTextAreLeftOut) {
    TviewerFilter& filter = AddTemplate(list, QStringLiteral("Raute"));
    // Writing a single rule would turn the "#" into a blank and so change what it matches. The
    // list therefore leaves the whole rule out and tells the user.
    AddRule(filter, vfpOrderNr, QStringLiteral("A#1"));
    // Kept: a resource rule on a user-defined property and a text that looks like a head line.
    AddUserRule(filter, TviewerPropType::ptResource, 0);
    // Template names are stored on lines starting with "*". The rule is still recognised because
    // its place in the file, and not its first character, decides how the line is read.
    AddRule(filter, vfpAGname, QStringLiteral("*Fräsen"));
    dialogs.AnswerMessageDlg(TModalResult::mrOk); // only the "#" rule gets a box
    const QString fileName = folder.FilePath(QStringLiteral("filter.qmf"));

    list.SaveToFile(fileName);

    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.contains(u'#'));
    list.LoadFromFile(fileName);
    // One template and not two: loading replaces the content of the list and does not append to
    // it.
    ASSERT_EQ(list.Count(), 1);
    const TviewerFilter& read = list.Filters(0);
    EXPECT_EQ(read.filterElemsOrder.Count(), 0);
    ASSERT_EQ(read.filterElemsResource.Count(), 1);
    EXPECT_EQ(read.filterElemsResource[0]->userDefinedType, TviewerPropType::ptResource);
    ASSERT_EQ(read.filterElemsAG.Count(), 1);
    EXPECT_EQ(read.filterElemsAG[0]->text, QStringLiteral("*Fräsen"));
}

TEST_F(FilterList, AnAbsentFileLeavesTheListUnchanged) {
    AddTemplate(list, QStringLiteral("bleibt"));
    const QString fileName = folder.FilePath(QStringLiteral("fehlt.qmf"));

    list.LoadFromFile(fileName);

    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Filters(0).name, QStringLiteral("bleibt"));
    // The name is remembered even though nothing was read, in contrast to a save that fails, which
    // keeps the former name.
    EXPECT_EQ(list.listFilename, fileName);
}

TEST_F(FilterList, ALineCountsOnlyWhenAnotherFollows) {
    // The date field is day 0 of TDateTime, the value of a rule whose date was never set.
    const QByteArray rule = "A-1#30.12.1899#0#vfpOrderNr#0#0#0#0#0#ptFilterGeneric\r\n";
    struct Case {
        const char* what;
        QByteArray content;
        int templates;
        int rules; // of the last template
    };
    // A line is taken when the reader sees that another one follows. With the closing "+" both
    // rules count; without it the second rule is the last line and is dropped, leaving one. In the
    // third case the options line of U is followed by "+", so U exists but has no rules. A name
    // line alone has nothing after it and gives no template.
    const Case cases[] = {
        {"closed", "*T\r\n0#0#1#1\r\n" + rule + rule + "+\r\n", 1, 2},
        {"no closing line", "*T\r\n0#0#1#1\r\n" + rule + rule, 1, 1},
        {"two templates", "*T\r\n0#0#1#1\r\n" + rule + "*U\r\n1#0#1#1\r\n+", 2, 0},
        {"name line alone", "*T\r\n", 0, 0},
        {"empty file", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TviewerFilterList read;
        // WriteFile returns the full path and replaces the file of the case before.
        read.LoadFromFile(folder.WriteFile(QStringLiteral("filter.qmf"), c.content));
        ASSERT_EQ(read.Count(), c.templates);
        // Without this check the cases with no template would ask for index -1.
        if (c.templates > 0) {
            EXPECT_EQ(RuleCount(read.Filters(c.templates - 1)), c.rules);
        }
    }
}

TEST_F(FilterList, AFileThatIsNoTemplateFileRaisesKeepsTheListAndIsKeptWhenSavedOver) {
    AddTemplate(list, QStringLiteral("bleibt"));
    AddRule(list.Filters(0), vfpOrderNr, QStringLiteral("A"));
    // The name and options lines are valid and only the rule line fails, so a template has already
    // been started when the exception is raised. It must not reach the list.
    const QByteArray unreadable = "*T\r\n0#0#1#1\r\nkeine Regel\r\n+\r\n";
    const QString fileName = folder.WriteFile(QStringLiteral("filter.qmf"), unreadable);

    EXPECT_THROW(list.LoadFromFile(fileName), EConvertError);

    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Filters(0).name, QStringLiteral("bleibt"));
    // Saving over it keeps the file that could not be read beside the new one, once.
    list.SaveToFile(fileName);
    EXPECT_EQ(folder.ReadFile(QStringLiteral("filter.qmf.bak")), unreadable);
    // The file saved over this time is the good one from the first save. Backing that up too would
    // replace the only copy of the unreadable content.
    list.SaveToFile(fileName);
    EXPECT_EQ(folder.ReadFile(QStringLiteral("filter.qmf.bak")), unreadable);
    list.LoadFromFile(fileName);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(FilterList, FilesThatCannotBeOpenedShowAnErrorBox) {
    AddTemplate(list, QStringLiteral("bleibt"));
    AddRule(list.Filters(0), vfpOrderNr, QStringLiteral("A"));
    list.listFilename = QStringLiteral("vorher.qmf");
    // A folder exists under the name but cannot be read or written as a file.
    const QString folderName = folder.FilePath(QStringLiteral("ordner.qmf"));
    ASSERT_TRUE(QDir().mkpath(folderName));
    // One answer for the failing save and one for the failing load.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    list.SaveToFile(folderName);
    // A save that failed must not redirect later saves to the name that did not work.
    EXPECT_EQ(list.listFilename, QStringLiteral("vorher.qmf"));
    list.LoadFromFile(folderName);

    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_TRUE(dialogs.Questions()[0].text.contains(u"zu speichern"));
    EXPECT_TRUE(dialogs.Questions()[1].text.contains(u"kann aber nicht gelesen werden"));
    for (const ScriptedDialogs::Question& box : dialogs.Questions()) {
        EXPECT_EQ(box.type, TMsgDlgType::mtError);
        EXPECT_TRUE(box.text.contains(folderName));
    }
    // The failed load leaves the template in place, since the list is not cleared before the file
    // could be read.
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(FilterList, UserPropertiesOfLoadedTemplatesAreOfferedBeyondTheData) {
    FillTemplates(list);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    const QString fileName = folder.FilePath(QStringLiteral("filter.qmf"));
    list.SaveToFile(fileName);

    list.LoadFromFile(fileName);
    // The second argument is the number of properties in the data: 2 would give a highest index of
    // 1, but a loaded rule uses 5. For orders the data's 4 properties give 3, which exceeds the
    // rule's 1. With no property and no rule the result is -1.
    EXPECT_EQ(FilterUserPropertyMaxIndex(TviewerPropType::ptAG, 2), 5);
    EXPECT_EQ(FilterUserPropertyMaxIndex(TviewerPropType::ptOrder, 4), 3);
    EXPECT_EQ(FilterUserPropertyMaxIndex(TviewerPropType::ptResource, 0), -1);

    // Loading a file without templates has to drop what the earlier load noted, so the highest
    // operation index falls from 5 back to 1, the value from the data alone.
    list.LoadFromFile(folder.WriteFile(QStringLiteral("leer.qmf"), "+\r\n"));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(FilterUserPropertyMaxIndex(TviewerPropType::ptAG, 2), 1);
}

} // namespace filter_list_test

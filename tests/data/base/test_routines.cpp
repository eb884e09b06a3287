// The small shared routines of the data model: key=value lists, time units, weekday
// masks, form combinations, export file names, query fields and filter counts.
#include "data/base/dataRoutines.h"
#include "support/planBuilder.h"
#include "support/serviceBinding.h"
#include "support/weekdays.h"

#include <gmock/gmock.h>
#include <utility>
#include <vector>

using testing::ElementsAre;

TEST(Routines, KeyValueLists) {
    // Each piece is trimmed as a whole before it is split at its first "=", so " b = 2 " becomes
    // "b = 2" and then "b " and " 2", with the inner blanks kept. A piece without "=" is a value
    // with an empty name, and the closing separator yields one more, empty pair. Both lists
    // therefore have one entry per piece.
    const TKeyValueList list =
        SplitKeyValueList(QStringLiteral("a=1; b = 2 ;c;d=x=y;"), QStringLiteral(";"));
    EXPECT_THAT(list.names, ElementsAre("a", "b ", "", "d", ""));
    EXPECT_THAT(list.values, ElementsAre("1", " 2", "c", "x=y", ""));
}

// There is no escape for a percent sign: in "%%s%" the first "%" is text, the following "%s" takes
// the value, and the last "%" is text again, which gives "%a%".
TEST(Routines, PlaceholdersFilledInOrderValuesNeverSearched) {
    const struct {
        const char* pattern;
        QStringList values;
        const char* expected;
    } cases[] = {
        {"%s und %s", {"a", "b"}, "a und b"},
        {"%s%s", {"x", "y"}, "xy"},
        {"100% von %s", {"a"}, "100% von a"}, // a "%" without "s" is text
        {"%%s%", {"a"}, "%a%"},
        {"%s bleibt %s", {"a"}, "a bleibt %s"}, // surplus placeholders stay
        {"ohne", {"a"}, "ohne"},                // surplus values are dropped
        {"%s, %s", {"%s", "b"}, "%s, b"},       // a value is not searched
        {"Ende %", {"a"}, "Ende %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPlaceholders(QString::fromUtf8(c.pattern), c.values),
                  QString::fromUtf8(c.expected))
            << c.pattern;
}

TEST(Routines, TimeUnitsAndWeekdayMasks) {
    // Codes 2, 3 and 4 give the minutes, hours and days in a day. Codes 0, 1 and 5 all give the
    // 86400 seconds.
    const std::vector<std::pair<int, int>> codes = {{0, 86400}, {1, 86400}, {2, 1440},
                                                    {3, 24},    {4, 1},     {5, 86400}};
    for (const auto& [code, unitsPerDay] : codes)
        EXPECT_EQ(TimeUnitsPerDay(code), unitsPerDay) << code;
    // Only the exact text "MIN" means minutes. Lower case, a trailing blank, an empty or another
    // text all fall back to seconds, without an error.
    EXPECT_EQ(UnitsPerDayFromText(QStringLiteral("MIN")), 1440);
    for (const char* other : {"min", "SEK", "", "MIN "})
        EXPECT_EQ(UnitsPerDayFromText(QString::fromUtf8(other)), 86400) << other;

    // The character at position n, counted from 1, stands for weekday n, and only a "1" sets it.
    // In "1x1 1 1" the "x" and the two blanks at positions 2, 4 and 6 leave their days unset,
    // while 1, 3, 5 and 7 are set.
    EXPECT_EQ(ParseWeekdaySet(QStringLiteral("1111100")), WeekdaySet({1, 2, 3, 4, 5}));
    EXPECT_EQ(ParseWeekdaySet(QStringLiteral("0000011")), WeekdaySet({6, 7}));
    EXPECT_EQ(ParseWeekdaySet(QStringLiteral("1x1 1 1")), WeekdaySet({1, 3, 5, 7}));
    // A mask that is not seven characters long gives the empty set, even when its leading
    // characters could be read.
    for (const char* wrongLength : {"11111", "11111000", ""})
        EXPECT_TRUE(ParseWeekdaySet(QString::fromUtf8(wrongLength)).none()) << wrongLength;
}

TEST(Routines, StripLastWordAndHoodPart) {
    // The text is cut at its last blank, so "ABC DEF GH" keeps "ABC DEF". In "A BC" a single
    // character stands before the blank, and the text stays whole. A trailing blank counts as the
    // cut too, which turns "AB " into "AB".
    const std::vector<std::pair<const char*, const char*>> strips = {
        {"AB CD", "AB"}, {"ABC DEF GH", "ABC DEF"}, {"A BC", "A BC"}, {"ABC", "ABC"}, {"", ""},
        {"AB ", "AB"},
    };
    for (const auto& [text, stripped] : strips)
        EXPECT_EQ(StripLastWord(QString::fromUtf8(text)), QString::fromUtf8(stripped)) << text;

    // The first of the two leading parts that starts with "H" wins, reduced to its first word, so
    // "H1 120/H2 80" gives "H1". A third part is not looked at, and without a "/" the result is
    // empty even for "H1 120".
    const std::vector<std::pair<const char*, const char*>> hoods = {
        {"F1 120/H2 80", "H2"}, {"H1 120/H2 80", "H1"}, {" H1 120 / F2", "H1"},
        {"/H2 80", "H2"},       {"F1/F2/H3 1", ""},     {"H1 120", ""},
    };
    for (const auto& [formcombination, hood] : hoods)
        EXPECT_EQ(ExtractHoodPart(QString::fromUtf8(formcombination)), QString::fromUtf8(hood))
            << formcombination;
}

TEST(Routines, FormcombinationNeedsBothPartsPermittedOnTheResource) {
    PlanFixture plan;
    TviewerDataRessource& press = plan.build.Resource(QStringLiteral("P1"));
    for (const char* key : {"0__F1", "0__H2"}) {
        // The data set's list takes ownership through the move, and the resource's list only
        // refers to the stored entry. The key must be set before the move, because the local
        // pointer is empty afterwards.
        auto permission = std::make_unique<TviewerDataFormcombinationResource>(
            plan.data.FormkombinationRessourcenZuordnung.get());
        permission->originalID = QString::fromUtf8(key);
        press.FormcombinationPermissionList.append(
            plan.data.FormkombinationRessourcenZuordnung->AppendUnsorted(std::move(permission)));
    }
    // The first word of each of the two leading parts must be permitted, in the same letter case.
    // Their order does not matter, the same part may stand on both sides, and a third part is
    // ignored. A missing or empty part refuses the combination.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"F1 120/H2 80", true},
        {" F1 120 / H2 80 ", true},
        {"F1/H2", true},
        {"F1 120/H2 80/X 1", true},
        {"H2 80/F1 120", true},
        {"F1 120/F1 90", true},
        {"F1 120/H3 80", false},
        {"f1 120/H2 80", false},
        {"F1 120", false},
        {"", false},
        {"/", false},
    };
    for (const auto& [formcombination, allowed] : cases)
        EXPECT_EQ(FormcombinationAllowedOnResource(QString::fromUtf8(formcombination), press),
                  allowed)
            << formcombination;

    // A data set loaded with another key separator keys the parts with that one.
    TConfigValues pipeKeys = plan.settings.config;
    pipeKeys.navisionIDsep = QStringLiteral("|");
    TviewerData keyedByPipe(pipeKeys);
    TviewerDataRessource& other = TPlanBuilder(keyedByPipe).Resource(QStringLiteral("P1"));
    // The second resource gets the same permissions, still keyed "0__F1" and "0__H2". The text was
    // allowed on the first resource, so the refusal can only come from the separator.
    other.FormcombinationPermissionList = press.FormcombinationPermissionList;
    EXPECT_FALSE(FormcombinationAllowedOnResource(QStringLiteral("F1 120/H2 80"), other));
}

TEST(Routines, QueryFieldIndexIgnoresCase) {
    const QStringList fields = {QStringLiteral("ID"), QStringLiteral("Name"),
                                QStringLiteral("Start")};
    EXPECT_EQ(QueryFieldIndex(fields, QStringLiteral("name")), 1);
    EXPECT_EQ(QueryFieldIndex(fields, QStringLiteral("START")), 2);
    EXPECT_EQ(QueryFieldIndex(fields, QStringLiteral("Ende")), -1);
    EXPECT_EQ(QueryFieldIndex({}, QStringLiteral("ID")), -1);
}

// --- Filter counts ------------------------------------------------------------------------

namespace {

// Passes the entities whose key is in the list; only M3 and K2 are not concerned.
class KeyFilter final : public TviewerDataFilterService {
public:
    KeyFilter(bool isActive, QStringList passing) : active_(isActive), passing_(passing) {}

    bool active() const override { return active_; }
    bool FilterAG(const TviewerDataAG& ag, const TviewerWindowSettings& /*settings*/) override {
        ++calls;
        return passing_.contains(ag.originalID);
    }
    bool FilterOrder(const TviewerDataProzess& proc, bool& NotAffected,
                     const TviewerWindowSettings& /*settings*/) override {
        ++calls;
        // The out-parameter is written on each call and is independent of the return value, so K2
        // can be both not concerned and passed.
        NotAffected = proc.originalID == u"K2";
        return passing_.contains(proc.originalID);
    }
    bool FilterResource(const TviewerDataRessource& res, bool& NotAffected,
                        const TviewerWindowSettings& /*settings*/) override {
        ++calls;
        NotAffected = res.originalID == u"M3";
        return passing_.contains(res.originalID);
    }

    int calls = 0;

private:
    bool active_;
    QStringList passing_;
    // Declared last, so it is constructed after the key list and destroyed before it: the binding
    // does not refer to a filter whose answers are already gone.
    ServiceBinding<TviewerDataFilterService, BindDataFilter> binding_{this};
};

// Three resources, two orders with three operations, two customer-order lines; the first
// order and the first line passed an earlier filter.
void BuildFilterPlan(TPlanBuilder& build) {
    for (const char* key : {"M1", "M2", "M3"})
        build.Resource(QString::fromUtf8(key));
    TviewerDataAuftrag& a1 = build.Order(QStringLiteral("A1"));
    TviewerDataAuftrag& a2 = build.Order(QStringLiteral("A2"));
    a1.filterMatched = true;
    build.Operation(QStringLiteral("A1-10"), a1, {});
    build.Operation(QStringLiteral("A1-20"), a1, {});
    build.Operation(QStringLiteral("A2-10"), a2, {});
    build.CustomerOrder(QStringLiteral("K1")).filterMatched = true;
    build.CustomerOrder(QStringLiteral("K2"));
}

} // namespace

TEST(Routines, ApplyFilterAndCountFiltersResourcesOrdersAndOperations) {
    PlanFixture plan;
    BuildFilterPlan(plan.build);
    // The filter is not handed to ApplyFilterAndCount; constructing it binds it as the service, so
    // it must exist before the call. A1 and K1, marked as matched by the plan, are missing from
    // the keys, which exposes an earlier answer that was not replaced.
    KeyFilter filter(true, {"M1", "M3", "A2", "A1-10", "A2-10", "K2"});
    const TviewerFilterCounts counts = ApplyFilterAndCount(plan.data, plan.settings.config);

    EXPECT_TRUE(counts.filterActive);
    // M3 is counted beside M1 although it is not concerned: passing decides the count. In the same
    // way A1-10 counts among the operations although its order A1 does not pass.
    EXPECT_EQ(counts.Ressourcen, 2);
    EXPECT_EQ(counts.Auftraege, 1);
    EXPECT_EQ(counts.AGs, 2);
    EXPECT_EQ(counts.Kundenauftraege, 1);
    // Earlier answers are replaced, the orders' and lines' own as well.
    EXPECT_FALSE(plan.data.Auftraege->GetItemByOrigID(QStringLiteral("A1"))->filterMatched);
    EXPECT_FALSE(plan.data.Kundenauftraege->GetItemByOrigID(QStringLiteral("K1"))->filterMatched);
    EXPECT_TRUE(
        plan.data.Kundenauftraege->GetItemByOrigID(QStringLiteral("K2"))->filterNotAffected);
    TviewerDataRessourceList& resources = *plan.data.Ressourcen;
    EXPECT_FALSE(resources.GetItemByOrigID(QStringLiteral("M2"))->filterMatched);
    EXPECT_FALSE(resources.GetItemByOrigID(QStringLiteral("M1"))->filterNotAffected);
    EXPECT_TRUE(resources.GetItemByOrigID(QStringLiteral("M3"))->filterNotAffected);
    EXPECT_FALSE(plan.data.Arbeitsgaenge->GetItemByOrigID(QStringLiteral("A1-20"))->filterMatched);
    EXPECT_TRUE(plan.data.Arbeitsgaenge->GetItemByOrigID(QStringLiteral("A2-10"))->filterMatched);
}

TEST(Routines, ApplyFilterAndCountLeavesEverythingWhenTheFilterIsInactive) {
    PlanFixture plan;
    BuildFilterPlan(plan.build);
    KeyFilter filter(false, {});
    TviewerDataRessource& m1 = *plan.data.Ressourcen->GetItemByOrigID(QStringLiteral("M1"));
    // The mark is set by hand so that a run which clears the answers before it asks whether the
    // filter is active would fail here.
    m1.filterMatched = true;

    const TviewerFilterCounts counts = ApplyFilterAndCount(plan.data, plan.settings.config);

    EXPECT_FALSE(counts.filterActive);
    EXPECT_EQ(counts.Ressourcen + counts.Auftraege + counts.AGs + counts.Kundenauftraege, 0);
    // The inactive filter is asked for its state only, not for a single entity.
    EXPECT_EQ(filter.calls, 0);
    EXPECT_TRUE(m1.filterMatched);
}

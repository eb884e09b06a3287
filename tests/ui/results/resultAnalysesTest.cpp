// The rows of the analysis pages: load marks, the all-resources list and its sort, the number
// texts; and the resource choices of the allocation and analysis combos.
#include "ui/results/resultAnalyses.h"

#include "data/resource/dataResource.h"
#include "foundation/text/formatSettings.h"
#include "sim/analyses/analyse.h"
#include "support/planBuilder.h"
#include "ui/mainwindow/tabs/resourceCombos.h"

#include <gtest/gtest.h>

namespace {
TEST(LoadMarks, OnlyLoadsBeyondAMarkAreHighlighted) {
    // A load is highlighted above 100 or below 50; the marks themselves are not. 100.000009 stays
    // plain while 100.1 does not, so an excess as small as a rounding error is ignored.
    const TviewerLoadMarks marks{100, 50};
    const struct {
        double load;
        bool red;
    } cases[] = {{100.1, true}, {100, false}, {100.000009, false}, {49.9, true}, {50, false},
                 {75, false},   {0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(marks.Highlights(c.load), c.red) << c.load;
}

TEST(NumberTexts, FixedAndGroupedInTheGermanFormat) {
    // One decimal turns 1234.56 into 1234,6, with no thousands separator; GroupedNumberText below
    // adds the dots.
    EXPECT_EQ(FixedText(1234.56, 1, DisplayFormatSettings()), QStringLiteral("1234,6"));
    // The value rounds to zero but keeps its minus sign.
    EXPECT_EQ(FixedText(-0.04, 1, DisplayFormatSettings()), QStringLiteral("-0,0"));
    EXPECT_EQ(GroupedNumberText(1234567.891, 2), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(GroupedNumberText(12.5, 1), QStringLiteral("12,5"));
    // Files keep their own format.
    EXPECT_EQ(FormatSettings().DecimalSeparator, u'.');
}

// Three resources in the analysis; the second has no display line.
struct AllResourcesPlan {
    // The analysis is built from the plan's data, so plan has to be declared first.
    PlanFixture plan;
    TviewerAnalyseResourceList analysis{plan.data};

    // Creates the resource and its analysis entry together. The analysis list takes ownership of
    // the entry, and the reference returned is valid as long as the entry stays in the list.
    TviewerAnalyseResource& Add(const QString& key, const QString& name, int displayLine,
                                double loadAvail) {
        TviewerDataRessource& resource = plan.build.Resource(key);
        resource.name = name;
        resource.DisplayLine = displayLine;
        auto entry = std::make_unique<TviewerAnalyseResource>(&resource, 0, 0, 0, false);
        entry->loadAvail = loadAvail;
        entry->BusyTime = 0.5;
        return *analysis.Add(std::move(entry));
    }
    // Gives the resource keys in the present order of the list, which makes the result of a sort
    // easy to compare.
    QStringList Keys() const {
        QStringList keys;
        for (const TviewerAnalyseResource* entry : analysis)
            keys << entry->origResource->originalID;
        return keys;
    }
};

TEST(AllResourcesList, RowsOnlyForShownResourcesKeepingTheirPositions) {
    AllResourcesPlan p;
    p.Add(QStringLiteral("M1"), QStringLiteral("Drehbank"), 1, 80);
    p.Add(QStringLiteral("M2"), QStringLiteral("versteckt"), 0, 10);
    p.Add(QStringLiteral("M3"), QStringLiteral("Fräse"), 2, 120);

    const QList<TviewerAllResourcesRow> rows = AllResourcesRows(p.analysis);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].texts.mid(0, 5),
              (QStringList{"1", "Drehbank", "M1", "1", "12,0"})); // busy 0.5 days = 12 h
    // The hidden M2 gets no row, but the number is the place in the analysis: the second row shown
    // says 3, not 2. The number thus leads back to the right entry.
    EXPECT_EQ(rows[1].texts[0], QStringLiteral("3"));
    EXPECT_EQ(rows[1].texts.size(), 11);
    EXPECT_EQ(rows[1].entry->loadAvail, 120);
}

TEST(AllResourcesList, SortsAscendingByColumnWithEqualValuesByKey) {
    AllResourcesPlan p;
    // The keys are added out of order, and M3 comes before M2 with the same load of 50, so a sort
    // that merely left equal values alone would give the wrong result.
    p.Add(QStringLiteral("M3"), QStringLiteral("beta"), 1, 50);
    p.Add(QStringLiteral("M1"), QStringLiteral("Gamma"), 1, 90);
    p.Add(QStringLiteral("M2"), QStringLiteral("Alpha"), 1, 50);

    // By character code capitals come first, which would give Alpha, Gamma, beta. Ignoring case it
    // is Alpha, beta, Gamma, that is M2, M3, M1.
    SortAllResourcesAnalysis(p.analysis, 1); // names ignoring case
    EXPECT_EQ(p.Keys(), (QStringList{"M2", "M3", "M1"}));
    // M2 and M3 both have 50 and are ordered by key; M1 with 90 comes last.
    SortAllResourcesAnalysis(p.analysis, 8); // available load, ties by key
    EXPECT_EQ(p.Keys(), (QStringList{"M2", "M3", "M1"}));
    SortAllResourcesAnalysis(p.analysis, 2);
    EXPECT_EQ(p.Keys(), (QStringList{"M1", "M2", "M3"}));
    // Column 0 holds the position, which is no value to sort by, so the order of the previous sort
    // stays.
    SortAllResourcesAnalysis(p.analysis, 0); // only refills
    EXPECT_EQ(p.Keys(), (QStringList{"M1", "M2", "M3"}));
}

// Resources for the combos: shown with work, shown without work, hidden with work, a tool.
struct ComboPlan {
    PlanFixture plan;
    // A reference into the plan's settings, so plan must be declared first; a test changes it, and
    // the next Allocation call sees the change.
    TConfig& config = plan.settings.config;

    // With work, the resource gets an order of its own holding one operation. Short name and
    // number differ, R1 and NR1, so a text shows which of the two was used.
    TviewerDataRessource& Add(const QString& key, const QString& name, int displayLine,
                              bool withWork) {
        TviewerDataRessource& resource = plan.build.Resource(key);
        resource.name = name;
        resource.kurzname = key;
        resource.Nummer = QStringLiteral("N") + key;
        resource.DisplayLine = displayLine;
        if (withWork)
            plan.build.Operation(key + QStringLiteral("-10"),
                                 plan.build.Order(QStringLiteral("A-") + key), {&resource});
        return resource;
    }
    ComboPlan() {
        Add(QStringLiteral("R1"), QStringLiteral("Säge"), 10, true);
        Add(QStringLiteral("R2"), QStringLiteral("Bohrer"), 20, false);
        Add(QStringLiteral("R3"), QStringLiteral("Presse"), 0, true);
        Add(QStringLiteral("R4"), QStringLiteral("Zange"), 600, true);
    }
    static QStringList Texts(const QList<TviewerResourceChoice>& choices) {
        QStringList texts;
        for (const TviewerResourceChoice& choice : choices)
            texts << choice.text;
        return texts;
    }
    QStringList Allocation(const QString& filterText = QString()) const {
        return Texts(ResourceChoices(*plan.data.Ressourcen, config, filterText).allocation);
    }
};

TEST(ResourceChoices, AllocationCandidatesByTheSettings) {
    ComboPlan p;
    EXPECT_EQ(p.Allocation(), (QStringList{"Säge", "Zange"})); // alphabetical
    // Each setting lets in one more: hidden resources bring Presse, resources without work bring
    // Bohrer.
    p.config.ShowHiddenResources = true;
    p.config.AllocListEmptyRes = true;
    EXPECT_EQ(p.Allocation(), (QStringList{"Bohrer", "Presse", "Säge", "Zange"}));
    EXPECT_EQ(p.Allocation(QStringLiteral("sä")), QStringList{"Säge"}); // ignoring case
    p.config.AllocSortDisplayLine = true;
    // The short name is put in front only for display lines under 500, so Zange with 600 stands
    // alone.
    p.config.AllocRessourcename = TviewerAllocResname::arnNumberUnder500;
    EXPECT_EQ(p.Allocation(), (QStringList{"R3 Presse", "R1 Säge", "R2 Bohrer", "Zange"}));
    p.config.AllocRessourcename = TviewerAllocResname::arnNameNumber;
    EXPECT_EQ(p.Allocation().last(), QStringLiteral("R4 Zange"));
}

TEST(ResourceChoices, WorkCentresWithMembersInsteadOfResources) {
    ComboPlan p;
    TviewerDataRessource& centre =
        p.Add(QStringLiteral("G1"), QStringLiteral("Dreherei"), 30, false);
    TviewerDataRessource& empty = p.Add(QStringLiteral("G2"), QStringLiteral("Leer"), 40, false);
    centre.ResType = empty.ResType = TviewerResourceType::vrtWorkCenter;
    TviewerDataRessource& member = *p.plan.data.Ressourcen->GetItemByOrigID(QStringLiteral("R1"));
    // Each pair names the member first and then its centre. G1 thereby gets R1, while G2 stays
    // without members.
    p.plan.data.Ressourcen->LinkUpperResources({{&member, &centre}});
    p.config.AllocBaseIsMgr = true;
    // The centres replace the plain resources in the list. G1 is offered although it has no
    // operation of its own; G2 is left out for lack of members.
    EXPECT_EQ(p.Allocation(), QStringList{"Dreherei"});
    // A filter that matches nothing gives an empty list; it does not fall back to the full one.
    EXPECT_TRUE(p.Allocation(QStringLiteral("xyz")).isEmpty());
}

TEST(ResourceChoices, AnalysisOffersShownResourcesWithWorkIgnoringTheText) {
    ComboPlan p;
    // With this setting the text starts with the number, NR1, where the allocation list uses the
    // short name R1.
    p.config.simViewUseResNo = true;
    // The filter text fits none of the names, yet the analysis list is not narrowed. It still
    // leaves out Bohrer, which has no work, and the hidden Presse.
    const TviewerResourceChoices choices =
        ResourceChoices(*p.plan.data.Ressourcen, p.config, QStringLiteral("nothing"));
    EXPECT_EQ(ComboPlan::Texts(choices.analysis), (QStringList{"NR1 / Säge", "NR4 / Zange"}));
}
} // namespace

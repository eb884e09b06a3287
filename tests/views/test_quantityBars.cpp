// Quantity sub-bars of an operation bar: how many fit, their colours and the overrun.

#include "support/planBuilder.h"
#include "views/chart/chartStyle.h"
#include "views/bars/quantityBars.h"

#include <gtest/gtest.h>

namespace {

// An operation of 2 days' processing at 0.1 day per piece with the user-defined values
// given as (header, value) pairs; the headers declare their types.
struct SubbarPlan {
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& ag = plan.build.Operation(QStringLiteral("A1-10"), order, {&machine});

    explicit SubbarPlan(std::initializer_list<std::pair<const char*, const char*>> values) {
        ag.t_e = 2;
        ag.Einzelzeit = 0.1;
        int index = 0;
        for (const auto& [header, value] : values)
            ag.AddAdditionalProperty(QString::fromLatin1(header), QString::fromLatin1(value), true,
                                     index++);
    }
};

TEST(QuantityBars, CountIsTheSmallerOfTheSettingAndWhatFitsTheBarHeight) {
    struct Case {
        int maxSubbars;
        int subbarHeight;
        int barHeight;
        qsizetype expected;
    };
    for (const Case& c : {Case{2, 10, 15, 1}, Case{2, 5, 15, 2}, Case{3, 5, 15, 3},
                          Case{0, 5, 15, 0}, Case{2, 0, 15, 0}}) {
        SubbarPlan plan({{"R__a", "1"}, {"R__b", "2"}, {"R__c", "3"}});
        plan.plan.settings.config.MaxAGSubbars = c.maxSubbars;
        plan.plan.settings.config.AGSubbarHeight = c.subbarHeight;
        EXPECT_EQ(CreateQuantityBars(TviewerChartStyle::FromConfig(plan.plan.settings.config),
                                     plan.ag, c.barHeight, clAqua)
                      .size(),
                  c.expected)
            << c.maxSubbars << ' ' << c.subbarHeight;
    }
}

TEST(QuantityBars, OnlyNumbersCountAnOverrunIsRedAndCappedColoursFallBackToTheBarColour) {
    SubbarPlan plan({{"S__text", "5"}, {"R__ok", "2.5"}, {"I__over", "30"}, {"R__bad", "x"}});
    plan.plan.settings.config.MaxAGSubbars = 5;
    plan.plan.settings.config.AGSubbarColors = {clOlive};
    const TviewerChartQuantityBarList bars = CreateQuantityBars(
        TviewerChartStyle::FromConfig(plan.plan.settings.config), plan.ag, 100, clAqua);
    ASSERT_EQ(bars.size(), 3);
    EXPECT_DOUBLE_EQ(bars[0].Quantity, 2.5);
    EXPECT_DOUBLE_EQ(bars[0].BarTime, 0.25);
    EXPECT_EQ(bars[0].Color, clOlive);
    EXPECT_DOUBLE_EQ(bars[1].BarTime, 2); // 30 pieces take 3 days: capped at t_e
    EXPECT_EQ(bars[1].Color, clRed);
    EXPECT_DOUBLE_EQ(bars[2].Quantity, 0); // unreadable
    EXPECT_EQ(bars[2].Color, clAqua);      // beyond the colour list
}

} // namespace

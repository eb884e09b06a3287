// The view filter: rule lists, the combination over orders, resources and operations, the
// property table, the quick filter, the flags text and the data model's filter service.

#include "data/base/dataRoutines.h"
#include "data/dataServices.h"
#include "filter/filter.h"
#include "filter/filterSubjects.h"
#include "foundation/exceptions.h"
#include "support/dateTimeAt.h"
#include "support/planBuilder.h"
#include "support/serviceBinding.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerFilterProperty;
using enum TviewerFilterMode;
using enum TviewerFilterModeDate;

// The property is set before adding because AddFilterElem chooses the rule's list by it. That call
// returns null for a rule of no kind, and the result is dereferenced here, so this helper does not
// suit vfpUserDefined, whose kind must be set first. The reference is valid as long as the filter
// holds the rule; the tests use it to set dates, values and inversion afterwards.
TviewerFilterElem& AddRule(TviewerFilter& filter, TviewerFilterProperty property,
                           const QString& text = QString(), TviewerFilterMode mode = vfmContains) {
    auto rule = std::make_unique<TviewerFilterElem>();
    rule->filterProperty = property;
    rule->text = text;
    rule->mode = mode;
    return *filter.AddFilterElem(std::move(rule));
}

// An order with one operation on R1 ("Drehbank") and one on R2 ("Fräse").
struct FilterPlan {
    // Has to stay the first member, since the resources, the order and the operations are
    // initialised from plan.build in declaration order.
    PlanFixture plan;
    TviewerDataRessource& r1 = plan.build.Resource(QStringLiteral("R1"));
    TviewerDataRessource& r2 = plan.build.Resource(QStringLiteral("R2"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& onR1 = plan.build.Operation(QStringLiteral("A1-10"), order, {&r1});
    TviewerDataAG& onR2 = plan.build.Operation(QStringLiteral("A1-20"), order, {&r2});
    TviewerFilter filter;

    // The names share nothing with the keys R1 and R2, so a rule on the name cannot match through
    // the key by accident.
    FilterPlan() {
        r1.name = QStringLiteral("Drehbank");
        r2.name = QStringLiteral("Fräse");
    }
};

// Other tests lean on these defaults: a filter they leave untouched combines with or, and a rule
// made without a mode looks for contained text.
TEST(Filter, NewFilterAndRuleHaveTheirDefaults) {
    const TviewerFilter filter;
    EXPECT_FALSE(filter.active || filter.matchAll || filter.hideAGs ||
                 filter.TemplateEditBeforeExecute);
    EXPECT_TRUE(filter.hideLines && filter.hideEmptyLines);
    const TviewerFilterElem rule;
    EXPECT_EQ(rule.filterProperty, vfpCustomerName);
    EXPECT_EQ(rule.mode, vfmContains);
    EXPECT_EQ(rule.modeDateValue, vfmdEarlier);
    EXPECT_EQ(rule.userDefinedType, TviewerPropType::ptFilterGeneric);
}

// The operation on both machines tells the two modes apart. "Fräse" does not contain "dreh", so
// under and one failing machine rejects it, while under or "Drehbank" alone lets it through. The
// lower-case text also shows that the comparison ignores case unless told otherwise.
TEST(Filter, ResourceRuleNeedsEveryMachineResourceUnderAndOneUnderOr) {
    FilterPlan p;
    TviewerDataAG& onBoth =
        p.plan.build.Operation(QStringLiteral("A1-30"), p.order, {&p.r1, &p.r2});
    AddRule(p.filter, vfpResourceName, QStringLiteral("dreh"));

    p.filter.matchAll = true;
    EXPECT_TRUE(p.filter.FilterAG(p.onR1, p.plan.settings.config));
    EXPECT_FALSE(p.filter.FilterAG(p.onR2, p.plan.settings.config));
    EXPECT_FALSE(p.filter.FilterAG(onBoth, p.plan.settings.config));

    p.filter.matchAll = false;
    EXPECT_TRUE(p.filter.FilterAG(onBoth, p.plan.settings.config));
    EXPECT_FALSE(p.filter.FilterAG(p.onR2, p.plan.settings.config));
}

// The filter has no resource rules, which matters in both halves: an empty list passes under and,
// so it does not stop A1-20, but lets nothing pass under or, so it does not rescue A1-10.
TEST(Filter, OperationPassesThroughOrderResourceOrOwnRules) {
    FilterPlan p;
    p.order.Nummer = QStringLiteral("4711");
    AddRule(p.filter, vfpOrderNr, QStringLiteral("4711"), vfmIsEqual);
    AddRule(p.filter, vfpAGoriginalID, QStringLiteral("A1-20"), vfmIsEqual);

    p.filter.matchAll = true; // the order passes, but only A1-20 passes its own rule
    EXPECT_FALSE(p.filter.FilterAG(p.onR1, p.plan.settings.config));
    EXPECT_TRUE(p.filter.FilterAG(p.onR2, p.plan.settings.config));

    p.order.Nummer = QStringLiteral("4712");
    p.filter.matchAll = false; // now only the own rule lets A1-20 pass
    EXPECT_FALSE(p.filter.FilterAG(p.onR1, p.plan.settings.config));
    EXPECT_TRUE(p.filter.FilterAG(p.onR2, p.plan.settings.config));
}

// The operation is created outside the plan, so it has neither an order nor a resource. Its own
// rule matches in both halves, which leaves the missing order as the reason for the rejection
// under and, even though no order rule exists. The plan only supplies the settings.
TEST(Filter, OperationWithoutOrderNeverPassesUnderAnd) {
    PlanFixture plan;
    TviewerDataAG loose;
    loose.originalID = QStringLiteral("L-10");
    TviewerFilter filter;
    AddRule(filter, vfpAGoriginalID, QStringLiteral("L-10"), vfmIsEqual);

    filter.matchAll = true;
    EXPECT_FALSE(filter.FilterAG(loose, plan.settings.config));
    filter.matchAll = false;
    EXPECT_TRUE(filter.FilterAG(loose, plan.settings.config));
}

// A rule whose property does not exist for a kind of order is skipped, not failed. With only the
// lot rule, the customer order passes under and and is reported as not affected.
TEST(Filter, CustomerOrderIsNotConcernedByAProductionOrderProperty) {
    FilterPlan p;
    TviewerDataKundenAuftrag& line = p.plan.build.CustomerOrder(QStringLiteral("K1"));
    p.order.SetOrderSeldom(&TviewerDataAuftragSeldom::Losbezeichnung, QStringLiteral("L7"));
    p.filter.matchAll = true;
    AddRule(p.filter, vfpLotName, QStringLiteral("L7"));
    bool notAffected = false;

    EXPECT_TRUE(p.filter.FilterOrder(line, notAffected, p.plan.settings.config));
    EXPECT_TRUE(notAffected);
    // notAffected still holds true from the call before, so the false below shows that FilterOrder
    // writes it on each call here and does not merely raise it.
    EXPECT_TRUE(p.filter.FilterOrder(p.order, notAffected, p.plan.settings.config));
    EXPECT_FALSE(notAffected);

    // An ID exists on both kinds of order, so this rule concerns the customer order too. K1 passes
    // it with the lot rule still skipped; A1 passes the lot rule but fails here.
    AddRule(p.filter, vfpOrderOriginalID, QStringLiteral("K1"), vfmIsEqual);
    EXPECT_TRUE(p.filter.FilterOrder(line, notAffected, p.plan.settings.config));
    EXPECT_FALSE(notAffected);
    EXPECT_FALSE(p.filter.FilterOrder(p.order, notAffected, p.plan.settings.config));
}

// Without a rule that applies, the result is matchAll itself: and over nothing holds, or over
// nothing does not. notAffected lets a caller tell such a result from a real match or rejection.
TEST(Filter, NotAffectedOnlyWhenNoRuleApplied) {
    FilterPlan p;
    bool notAffected = false;
    for (const bool matchAll : {true, false}) {
        p.filter.matchAll = matchAll;
        EXPECT_EQ(p.filter.FilterResource(p.r1, notAffected, p.plan.settings.config), matchAll);
        EXPECT_TRUE(notAffected) << "empty list";
    }

    // The walk stops at the deciding first rule, before the rule of another list.
    p.filter.filterElemsResource.Add(std::make_unique<TviewerFilterElem>(&p.filter));
    // These rules are put into the resource list directly, because AddFilterElem would sort the
    // second one, a property of operations, into another list. The first rule fails for R1, which
    // settles and at once; for R2 it holds, which settles or. In both cases a rule has applied, so
    // notAffected is false.
    p.filter.filterElemsResource[0]->filterProperty = vfpResourceName;
    p.filter.filterElemsResource[0]->text = QStringLiteral("Fräse");
    p.filter.filterElemsResource.Add(std::make_unique<TviewerFilterElem>(&p.filter));
    p.filter.filterElemsResource[1]->filterProperty = vfpAGname;
    p.filter.matchAll = true;
    EXPECT_FALSE(p.filter.FilterResource(p.r1, notAffected, p.plan.settings.config));
    EXPECT_FALSE(notAffected);
    p.filter.matchAll = false;
    EXPECT_TRUE(p.filter.FilterResource(p.r2, notAffected, p.plan.settings.config));
    EXPECT_FALSE(notAffected);

    // Every rule walked and none applied.
    p.filter.filterElemsResource.Delete(0);
    // Only the rule on the operation's name is left, and it has nothing to read from a resource.
    // The outcome equals that of an empty list.
    for (const bool matchAll : {true, false}) {
        p.filter.matchAll = matchAll;
        EXPECT_EQ(p.filter.FilterResource(p.r1, notAffected, p.plan.settings.config), matchAll);
        EXPECT_TRUE(notAffected);
    }
}

// The order has no customer and the resource no department. Such a missing record fails a rule
// whatever its mode, so even "is empty" does not hold. setNot is applied after that, which turns
// the failure into a pass.
TEST(Filter, MissingLinkedRecordFailsBeforeInversion) {
    FilterPlan p;
    p.filter.matchAll = true;
    TviewerFilterElem& customer = AddRule(p.filter, vfpCustomerName, QString(), vfmIsEmpty);
    TviewerFilterElem& department = AddRule(p.filter, vfpDepartment, QString(), vfmIsEmpty);
    bool notAffected = false;

    EXPECT_FALSE(p.filter.FilterOrder(p.order, notAffected, p.plan.settings.config));
    EXPECT_FALSE(p.filter.FilterResource(p.r1, notAffected, p.plan.settings.config));
    customer.setNot = true;
    department.setNot = true;
    EXPECT_TRUE(p.filter.FilterOrder(p.order, notAffected, p.plan.settings.config));
    EXPECT_TRUE(p.filter.FilterResource(p.r1, notAffected, p.plan.settings.config));

    // With a customer linked there is a name to test. The empty name satisfies "is empty", and the
    // inversion set above turns that into a rejection, the opposite of the result for a missing
    // customer.
    p.order.Kunde = &p.plan.build.Customer(QStringLiteral("C1"));
    EXPECT_FALSE(p.filter.FilterOrder(p.order, notAffected,
                                      p.plan.settings.config)); // an empty name is empty
}

// Every built-in property is read from the entity of its own group only, and whatever value
// it gives has the type that its rule line's input tests: a text, a date, a number or a flag,
// or missing where a linked record or a day is absent. Asked on each kind of order, a
// resource and an operation with nothing linked.
TEST(Filter, EachPropertyReadsItsGroupWithTheTypeOfItsInput) {
    FilterPlan p;
    TviewerDataKundenAuftrag& line = p.plan.build.CustomerOrder(QStringLiteral("K1"));
    TviewerDataBestellung& purchase = p.plan.build.Purchase(QStringLiteral("B1"));
    const TviewerDataAuftragBase* orders[] = {&p.order, &line, &purchase};
    // Tells whether an answer can be tested by the kind of input its rule line offers. A missing
    // value is accepted for text, date and number but not for vflNone: a flag has to answer true
    // or false. The return after the switch catches a line type not listed, so a new one fails
    // until it is added here.
    const auto fits = [](const TFilterSubject& subject, TviewerFilterLinetype lineType) {
        if (std::holds_alternative<TFilterMissing>(subject))
            return lineType == TviewerFilterLinetype::vflText ||
                   lineType == TviewerFilterLinetype::vflDate ||
                   lineType == TviewerFilterLinetype::vflValue;
        switch (lineType) {
        case TviewerFilterLinetype::vflText:
            return std::holds_alternative<QString>(subject);
        case TviewerFilterLinetype::vflDate:
            return std::holds_alternative<TFilterDate>(subject);
        case TviewerFilterLinetype::vflValue:
            return std::holds_alternative<double>(subject);
        case TviewerFilterLinetype::vflNone:
            return std::holds_alternative<bool>(subject);
        }
        return false;
    };
    // Walks the property enumeration by ordinal, so a property added before the last entry is
    // tested without a change here. The bound stops one short and leaves the last enumerator out.
    for (std::size_t ordinal = 0; ordinal + 1 < enumCount<TviewerFilterProperty>; ++ordinal) {
        const auto property = TviewerFilterProperty(ordinal);
        const TviewerPropType group = FilterPropertyGroup(property);
        const TviewerFilterLinetype lineType = FilterLineTypeOfProperty(property);
        const std::string name = FilterPropertyToName(property).toStdString();
        std::vector<std::optional<TFilterSubject>> answers;
        for (const TviewerDataAuftragBase* order : orders) {
            // An order property need not apply to each kind of order, so an empty answer is
            // allowed here. Only the reverse is an error: an order answering for a property of
            // another group.
            answers.push_back(OrderFilterSubject(property, *order));
            EXPECT_EQ(answers.back().has_value() && group != TviewerPropType::ptOrder, false)
                << name;
        }
        // Resources and operations are held to more than orders: each must answer exactly the
        // properties of its own group, with missing as the answer when a link is absent.
        answers.push_back(ResourceFilterSubject(property, p.r1));
        EXPECT_EQ(answers.back().has_value(), group == TviewerPropType::ptResource) << name;
        answers.push_back(OperationFilterSubject(property, p.onR1));
        EXPECT_EQ(answers.back().has_value(), group == TviewerPropType::ptAG) << name;
        if (group == TviewerPropType::ptOrder) {
            // front() is the answer of the production order, as that stands first in orders. It
            // has to know each order property, even those the customer order or the purchase do
            // without.
            EXPECT_TRUE(answers.front().has_value()) << name << " on a production order";
        }
        // Empty answers are passed over; whether they were allowed has been checked above.
        for (const auto& answer : answers) {
            if (answer) {
                EXPECT_TRUE(fits(*answer, lineType)) << name;
            }
        }
    }
}

// A few rows of the property table whose value is derived, not a field as it stands.
TEST(Filter, DerivedPropertiesAndKindsOfOrder) {
    // The first part tests the delay on three kinds of order. The production order stops on 17 May
    // against a comparison date of 15 May, a delay of 2, which is above 0. The customer order
    // stops on 14 May, a delay of -1, and fails. The purchase is not concerned, so it passes under
    // and with notAffected set.
    FilterPlan p;
    p.filter.matchAll = true;
    TviewerDataKundenAuftrag& line = p.plan.build.CustomerOrder(QStringLiteral("K1"));
    TviewerDataBestellung& purchase = p.plan.build.Purchase(QStringLiteral("B1"));
    const TDateTime day = EncodeDate(2024, 5, 15);
    p.order.Vergleichstermin = day;
    p.order.SetStopIst(day + 2);
    line.Vergleichstermin = day;
    line.actualStopTime = day - 1;
    TviewerFilterElem& delay = AddRule(p.filter, vfpDelay);
    // Numbers share the comparison modes of dates: later than a value of 0 means greater than 0.
    delay.modeDateValue = vfmdLater;
    delay.value = 0;
    bool notAffected = false;

    EXPECT_TRUE(p.filter.FilterOrder(p.order, notAffected, p.plan.settings.config));
    EXPECT_FALSE(p.filter.FilterOrder(line, notAffected, p.plan.settings.config));
    EXPECT_TRUE(p.filter.FilterOrder(purchase, notAffected, p.plan.settings.config));
    EXPECT_TRUE(notAffected) << "a purchase has no delay";

    // Processing, setup and queue times in minutes.
    p.onR1.t_e = 0.5;
    // Times are held in days and the rules compare minutes, so 0.5 becomes 0.5 * 1440 = 720 and
    // 0.25 becomes 360. The queue time is derived from two dates, the start minus the start of
    // waiting: one day, 1440 minutes.
    p.onR1.t_r = 0.25;
    p.onR1.StartIst = day + 1;
    p.onR1.startWait = day;
    const std::pair<TviewerFilterProperty, double> inMinutes[] = {
        {vfpAGte, 720.0}, {vfpAGtr, 360.0}, {vfpAGqueueTime, 1440.0}};
    // Each property gets a filter of its own. Under or, with no other rule present, the operation
    // can pass only through this one, and the delay rule above plays no part.
    for (const auto& [property, minutes] : inMinutes) {
        TviewerFilter minutesFilter;
        minutesFilter.matchAll = false;
        TviewerFilterElem& rule = AddRule(minutesFilter, property);
        rule.modeDateValue = vfmdEqual;
        rule.value = minutes;
        EXPECT_TRUE(minutesFilter.FilterAG(p.onR1, p.plan.settings.config))
            << FilterPropertyToName(property).toStdString();
    }
}

// "Equal" compares the full date and time, not the calendar day. The rule's date is midnight of 15
// May, so the operation starting at 06:00 on that day does not match.
TEST(Filter, DateRuleOnOperationStartHoldsOnlyAtMidnight) {
    FilterPlan p;
    TviewerFilterElem& rule = AddRule(p.filter, vfpAGstartTime);
    rule.modeDateValue = vfmdEqual;
    rule.date = EncodeDate(2024, 5, 15);
    p.onR1.StartIst = EncodeDate(2024, 5, 15);
    p.onR2.StartIst = DateTimeAt(2024, 5, 15, 6);

    EXPECT_TRUE(p.filter.FilterAG(p.onR1, p.plan.settings.config));
    EXPECT_FALSE(p.filter.FilterAG(p.onR2, p.plan.settings.config));
}

// Both rules stand under or, so an operation passes as soon as one holds. R1's operation has
// neither a first planned day nor a setup package, R2's has the package, and switching setNot on
// one rule at a time shows which rule is responsible.
TEST(Filter, DayNeverSetAndSetupPackageAreMissingWithoutValue) {
    FilterPlan p;
    TviewerFilterElem& firstPlanned = AddRule(p.filter, vfpAGFirstTimePlannedToday);
    firstPlanned.modeDateValue = vfmdLater;
    firstPlanned.setNot = true; // "not later than 1899" holds only for a missing day
    // For an operation without a package this rule has no value to read and fails, so the first
    // pass of R1's operation can only come from the inverted date rule.
    TviewerFilterElem& package = AddRule(p.filter, vfpAGsetupGroup, QStringLiteral("P1"));
    p.filter.matchAll = false;
    // The rule reads the package's name, which is set here in addition to the key. Only R2's
    // operation is put into the package.
    p.plan.build.Package(QStringLiteral("P1"), {&p.onR2}).name = QStringLiteral("P1");

    EXPECT_TRUE(p.filter.FilterAG(p.onR1, p.plan.settings.config));
    firstPlanned.setNot = false;
    // With both inversions off, each rule finds its value missing on R1's operation, and a missing
    // value fails.
    EXPECT_FALSE(p.filter.FilterAG(p.onR1, p.plan.settings.config));
    EXPECT_TRUE(p.filter.FilterAG(p.onR2, p.plan.settings.config));
    package.setNot = true;
    EXPECT_TRUE(p.filter.FilterAG(p.onR1, p.plan.settings.config))
        << "no package: false, inverted true";
}

// The or-mode of text rules is the one of the settings the caller hands in, not the program's;
// a filter made for alternatives keeps its own.
TEST(Filter, TextRulesTakeTheOrModeOfTheSettingsHandedIn) {
    // The rule asks for equality with "Fräse|Drehbank". Taken as one text it equals neither name;
    // split at the separator, either name is enough.
    FilterPlan p;
    AddRule(p.filter, vfpResourceName, QStringLiteral("Fräse|Drehbank"), vfmIsEqual);
    // A copy of the values, so switching the or-mode on here leaves the fixture's own settings as
    // they were, and both can be tried on the same filter.
    TConfigValues handed = p.plan.settings.config;
    handed.FilterAllowOr = true;
    handed.FilterOrSeperator = QStringLiteral("|");
    // The program's settings must have the or-mode off. Otherwise the passes below could come from
    // them and would say nothing about the settings handed in.
    ASSERT_FALSE(Config->FilterAllowOr);

    EXPECT_FALSE(p.filter.FilterAG(p.onR1, p.plan.settings.config));
    EXPECT_TRUE(p.filter.FilterAG(p.onR1, handed));
    EXPECT_TRUE(p.filter.FilterAG(p.onR2, handed));
    // An or-mode set on the filter itself takes precedence: with it off, the same settings no
    // longer split the text.
    p.filter.orMode = TviewerFilterOrMode{false, QString()};
    EXPECT_FALSE(p.filter.FilterAG(p.onR1, handed));
}

// The property is declared for resources as a whole, and each resource then holds its values in a
// list; with one property declared, the only entry belongs to it. "Halle 3" contains the rule's
// text "3", "Halle 4" does not.
TEST(Filter, UserDefinedRuleTestsOnlyItsKind) {
    FilterPlan p;
    p.plan.data.Ressourcen->DeclareAdditionalProperty(QStringLiteral("S__Halle"));
    p.r1.EditAdditionalProperty() = {QStringLiteral("Halle 3")};
    p.r2.EditAdditionalProperty() = {QStringLiteral("Halle 4")};
    auto userRule = std::make_unique<TviewerFilterElem>();
    userRule->filterProperty = vfpUserDefined;
    // Has to be set before the rule is added. The property alone does not say which kind of record
    // it belongs to, so AddFilterElem needs this type to choose the list, which is why AddRule is
    // not used here.
    userRule->userDefinedType = TviewerPropType::ptResource;
    userRule->text = QStringLiteral("3");
    TviewerFilterElem& rule = *p.filter.AddFilterElem(std::move(userRule));
    bool notAffected = false;

    ASSERT_EQ(p.filter.filterElemsResource.Count(), 1);
    EXPECT_TRUE(p.filter.FilterResource(p.r1, notAffected, p.plan.settings.config));
    EXPECT_FALSE(p.filter.FilterResource(p.r2, notAffected, p.plan.settings.config));
    EXPECT_FALSE(notAffected);
    // Changing the type does not move the rule; it stays in the resource list but no longer
    // applies there. The filter uses or by default, so with no rule applying the resource is
    // rejected and notAffected is set.
    rule.userDefinedType = TviewerPropType::ptAG; // in the wrong list it concerns nothing
    EXPECT_FALSE(p.filter.FilterResource(p.r1, notAffected, p.plan.settings.config));
    EXPECT_TRUE(notAffected);
}

// Two rules are expected in each list, five placed by their property and one by its user-defined
// type. Within a list they keep the order of adding, so the user-defined order rule comes second,
// after the delay.
TEST(Filter, RulesGoIntoTheListOfTheirKind) {
    TviewerFilter filter;
    AddRule(filter, vfpDelay);
    AddRule(filter, vfpResourceNr);
    AddRule(filter, vfpDepartment);
    AddRule(filter, vfpHasAGbreakpoint);
    AddRule(filter, vfpAGRequirementsOnStock);
    auto userOrder = std::make_unique<TviewerFilterElem>();
    userOrder->filterProperty = vfpUserDefined;
    userOrder->userDefinedType = TviewerPropType::ptOrder;
    const TviewerFilterElem* added = filter.AddFilterElem(std::move(userOrder));

    EXPECT_EQ(filter.filterElemsOrder.Count(), 2);
    EXPECT_EQ(filter.filterElemsResource.Count(), 2);
    EXPECT_EQ(filter.filterElemsAG.Count(), 2);
    EXPECT_EQ(filter.filterElemsOrder[1], added);
    // AddFilterElem also enters the filter as the owner; the rule was created without one.
    EXPECT_EQ(added->owner, &filter);
}

// Two texts lead to a rule that fits no list: an unknown property, and a user-defined property
// whose type is the generic one. Both are read without an exception and refused only when added,
// with null as the result, so callers have to check it before use.
TEST(Filter, RuleOfNoKindIsDroppedWithAWarning) {
    TviewerFilter filter;
    for (const char* text : {"x#01.02.2024#0#vfpUnknown#0#0#0#0#0#ptOrder",
                             "x#01.02.2024#0#vfpUserDefined#0#0#0#0#0#ptFilterGeneric"}) {
        // Created anew for each text, so exactly one warning is expected per rule. It has to
        // contain the start of the rule's text, which lets a reader of the log find the rule.
        WarningCapture warnings;
        auto rule = std::make_unique<TviewerFilterElem>();
        rule->ReadFromString(QString::fromUtf8(text));
        EXPECT_EQ(filter.AddFilterElem(std::move(rule)), nullptr);
        EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcAll, {QStringLiteral("x#")}))
            << text;
    }
    EXPECT_EQ(filter.filterElemsOrder.Count() + filter.filterElemsResource.Count() +
                  filter.filterElemsAG.Count(),
              0);
}

// --- Quick filter ---

TEST(QuickFilter, OneCaseInsensitiveRulePerFieldInTheListOfItsKind) {
    // The flags are set to the opposite of what a quick filter needs before it is applied. A
    // search text should be found in whichever field holds it, so matchAll has to end up false,
    // and the two hide flags checked with it are cleared as well.
    TestSettings settings;
    settings.config.QuickFilterIgnore = {vfpOrderNr, vfpResDepID};
    TviewerFilter filter;
    filter.matchAll = true;
    filter.hideAGs = true;
    filter.hideLines = true;
    AddRule(filter, vfpAGname);

    filter.SetQuickFilter(QStringLiteral("dreh"), settings.config);

    EXPECT_TRUE(filter.active);
    EXPECT_FALSE(filter.matchAll || filter.hideAGs || filter.hideLines);
    EXPECT_TRUE(filter.hideEmptyLines);
    // These numbers follow from the default QuickFilterFields less the two ignored properties.
    // Adding a field to the defaults or removing one changes them.
    EXPECT_EQ(filter.filterElemsOrder.Count(), 15);
    EXPECT_EQ(filter.filterElemsResource.Count(), 8);
    ASSERT_EQ(filter.filterElemsAG.Count(), 2);
    const TviewerFilterElem& rule = *filter.filterElemsAG[1];
    EXPECT_EQ(rule.filterProperty, vfpAGsetupGroup);
    EXPECT_EQ(rule.text, QStringLiteral("dreh"));
    EXPECT_EQ(rule.mode, vfmContains);
    EXPECT_FALSE(rule.caseSensitive || rule.setNot);
}

// The resource name is enough for the operation to pass, because the quick filter combines with
// or. Upper-case "DREH" finds "Drehbank" since its rules ignore case.
TEST(QuickFilter, FindsAnOperationByItsResource) {
    FilterPlan p;
    p.filter.SetQuickFilter(QStringLiteral("DREH"), p.plan.settings.config);
    EXPECT_TRUE(p.filter.FilterAG(p.onR1, p.plan.settings.config));
    EXPECT_FALSE(p.filter.FilterAG(p.onR2, p.plan.settings.config));
}

// Without fields no rule is created, and or over empty lists rejects. The filter is active all the
// same, so a search with nowhere to look hides the operation instead of showing it, even though
// "A1" is the key of its order.
TEST(QuickFilter, WithoutFieldsIsActiveAndLetsNothingPass) {
    FilterPlan p;
    p.plan.settings.config.QuickFilterFields = {};
    p.filter.SetQuickFilter(QStringLiteral("A1"), p.plan.settings.config);

    EXPECT_TRUE(p.filter.active);
    EXPECT_EQ(p.filter.filterElemsOrder.Count() + p.filter.filterElemsResource.Count() +
                  p.filter.filterElemsAG.Count(),
              0);
    EXPECT_FALSE(p.filter.FilterAG(p.onR1, p.plan.settings.config));
}

// --- Copies and the flags text ---

TEST(Filter, ClearAllKeepsTheDisplayFlagsAndCopyFromCopiesRules) {
    // hideLines is set to false and hideAGs to true, both the opposite of their defaults, so that
    // keeping a flag can be told from resetting it.
    TviewerFilter source;
    source.name = QStringLiteral("Dreherei");
    source.active = true;
    source.matchAll = true;
    source.hideAGs = true;
    source.hideLines = false;
    source.TemplateEditBeforeExecute = true;
    AddRule(source, vfpOrderNr, QStringLiteral("47"));
    AddRule(source, vfpResourceName, QStringLiteral("Dreh"));

    TviewerFilter copy;
    // A rule the target already holds, in a list the source leaves empty. The count of 0 below
    // shows that CopyFrom replaces the old rules and does not add to them.
    AddRule(copy, vfpAGname);
    copy.CopyFrom(source);
    // Changed after copying: the copy must still read "47", so it holds rules of its own and
    // shares none with the source.
    source.filterElemsOrder[0]->text = QStringLiteral("changed");

    EXPECT_EQ(copy.name, QStringLiteral("Dreherei"));
    // The source is active, but that state is not taken over. The name, the flags of the parameter
    // text and the rules are.
    EXPECT_FALSE(copy.active);
    EXPECT_EQ(copy.ParamsToString(), source.ParamsToString());
    ASSERT_EQ(copy.filterElemsOrder.Count(), 1);
    EXPECT_EQ(copy.filterElemsOrder[0]->text, QStringLiteral("47"));
    // The owner has to point to the copy; the source's address would leave the rule referring to a
    // filter that may be gone before it.
    EXPECT_EQ(copy.filterElemsOrder[0]->owner, &copy);
    EXPECT_EQ(copy.filterElemsResource.Count(), 1);
    EXPECT_EQ(copy.filterElemsAG.Count(), 0);

    // Copying onto itself must leave the rules alone. Clearing the target first, as a copy
    // otherwise has to, would also empty the source.
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.filterElemsResource.Count(), 1);

    source.ClearAll();
    EXPECT_FALSE(source.active || source.matchAll);
    EXPECT_EQ(source.filterElemsOrder.Count() + source.filterElemsResource.Count(), 0);
    EXPECT_TRUE(source.hideAGs && source.TemplateEditBeforeExecute);
    EXPECT_FALSE(source.hideLines);
}

// Three flags differ from their defaults here, so the text cannot be that of a new filter. Reading
// it back into a fresh filter and writing again has to give the same text.
TEST(FilterFlagsText, WritesFiveFlagsAndReadsTheFifthOnlyWhenPresent) {
    TviewerFilter filter;
    filter.matchAll = true;
    filter.hideLines = false;
    filter.TemplateEditBeforeExecute = true;
    EXPECT_EQ(filter.ParamsToString(), QStringLiteral("1#0#0#1#1"));

    TviewerFilter read;
    read.StringToParams(QStringLiteral("1#0#0#1#1"));
    EXPECT_EQ(read.ParamsToString(), QStringLiteral("1#0#0#1#1"));
    // Spaces around a flag are ignored, and a word such as "ja" reads as 0. The text has only four
    // parts, so the fifth flag keeps the 1 from the call before.
    read.StringToParams(QStringLiteral("0# 1 #1#ja"));
    EXPECT_EQ(read.ParamsToString(), QStringLiteral("0#1#1#0#1"));

    // Four parts are the least accepted. The flags compared afterwards are those of the last
    // successful call, so a text that is too short must be refused before any of them is written.
    EXPECT_THROW(read.StringToParams(QStringLiteral("1#1#1")), EConvertError);
    EXPECT_EQ(read.ParamsToString(), QStringLiteral("0#1#1#0#1"));
}

// --- The data model asks the process-wide filter ---

TEST(ViewerFilter, AnswersTheDataModelWhileItIsTheCurrentFilter) {
    // Under and, the operation on R1 passes through its machine and the lot name of its order,
    // while the one on R2 fails on "Fräse". The customer order is not concerned by the lot rule
    // and therefore counts as matched.
    FilterPlan p;
    TviewerDataKundenAuftrag& line = p.plan.build.CustomerOrder(QStringLiteral("K1"));
    p.filter.active = true;
    p.filter.matchAll = true;
    AddRule(p.filter, vfpResourceName, QStringLiteral("Dreh"));
    AddRule(p.filter, vfpLotName, QStringLiteral("L"));
    p.order.SetOrderSeldom(&TviewerDataAuftragSeldom::Losbezeichnung, QStringLiteral("L1"));

    // The binding lives only inside the lambda. The count is made while the filter is bound, and
    // leaving the lambda unbinds it before the checks run, which read the marks left on the
    // records.
    const TviewerFilterCounts counts = [&p] {
        const ServiceBinding<TviewerFilter, SetViewerFilter> bound(&p.filter);
        return ApplyFilterAndCount(p.plan.data, p.plan.settings.config);
    }();

    EXPECT_EQ(viewerFilter, nullptr);
    EXPECT_EQ(counts.AGs, 1);
    EXPECT_EQ(counts.Auftraege, 1);
    EXPECT_EQ(counts.Kundenauftraege, 1);
    EXPECT_EQ(counts.Ressourcen, 1);
    EXPECT_TRUE(p.onR1.filterMatched);
    EXPECT_FALSE(p.onR2.filterMatched);
    EXPECT_FALSE(p.r2.filterMatched);
    EXPECT_TRUE(line.filterMatched && line.filterNotAffected);
    EXPECT_FALSE(p.order.filterNotAffected);
    // The filter itself is still active, so the false comes from its no longer being bound.
    EXPECT_FALSE(ApplyFilterAndCount(p.plan.data, p.plan.settings.config).filterActive);
}

TEST(ViewerFilter, FilterThatIsFreedIsNoLongerAsked) {
    {
        // Set without a ServiceBinding, so nothing but the filter's own destructor can withdraw it
        // at the end of the block. Without that, viewerFilter would point to a destroyed object.
        TviewerFilter current;
        current.active = true;
        SetViewerFilter(&current);
        EXPECT_TRUE(DataFilter().active());
    }
    EXPECT_EQ(viewerFilter, nullptr);
    // DataFilter can still be asked without a current filter and reports itself as inactive, so
    // callers need no check for null first.
    EXPECT_FALSE(DataFilter().active());
}

} // namespace

// Resources: the hierarchy of work centres and members, the NAV key and ERP calls, the
// property columns, the tool display rule, volume set-up and the list-wide operations.
#include "data/erpCallSettings.h"
#include "data/propertyFormat.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/properties/columnSpec.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/recordingERPClient.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>
#include <utility>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using enum TviewerExportPropertyResource;

// Shared base of the tests below. GoogleTest builds a new fixture object for each test, so
// resources, operations, links and settings changed in one test cannot reach the next. The helpers
// build everything inside the one plan, which lets a test set fields directly, call a resource or
// list method, and then read the linked objects through the references it still holds.
class ResourceTest : public ::testing::Test {
protected:
    TviewerDataRessource& Resource(const QString& key) { return plan.build.Resource(key); }
    TviewerDataRessourceList& Resources() { return *plan.data.Ressourcen; }
    // Places each operation in an order of its own, so operation "10" belongs to order "A-10". The
    // sequence of the resources matters: the first is the operation's main resource and the rest
    // are secondary, which the tool counting tests rely on.
    TviewerDataAG& Operation(const QString& key,
                             std::initializer_list<TviewerDataRessource*> resources) {
        return plan.build.Operation(key, plan.build.Order(QStringLiteral("A-") + key), resources);
    }

    PlanFixture plan;
};

// --- Hierarchy ----------------------------------------------------------------------------

TEST_F(ResourceTest, WorkCentreTakesItsValuesFromItsMembers) {
    TviewerDataRessource& group = Resource("WC");
    TviewerDataRessource& m1 = Resource("M1");
    TviewerDataRessource& m2 = Resource("M2");
    m1.Anzahl = 2;
    // With counts of 2 and 3, the expected 90 is the plain mean of 80 and 100. A mean weighted by
    // Anzahl would give (2*80 + 3*100) / 5 = 92, so the unequal counts tell the two apart.
    m1.Leistungsgrad = 80;
    m1.SchichtAnzahl = 2;
    m1.DisplayLine = 7;
    m2.Anzahl = 3;
    m2.Leistungsgrad = 100;
    m2.SchichtAnzahl = 1;
    m2.DisplayLine = 4;
    m1.SetUpperRes(&group);
    m2.SetUpperRes(&group);
    struct Case {
        TRessourceCapacityType first, second, expected;
    };
    using enum TRessourceCapacityType;
    // One limited member is enough to make the group limited; it becomes volume based when both
    // members are.
    for (const Case& kinds : {Case{rctLimitedCapacity, rctVolumeBased, rctLimitedCapacity},
                              Case{rctVolumeBased, rctVolumeBased, rctVolumeBased}}) {
        m1.capaType = kinds.first;
        m2.capaType = kinds.second;
        // The first pass leaves 4 here. Without the reset the second pass would find the right
        // value already in place, even if the line were no longer taken from the members.
        group.DisplayLine = 0;

        group.SetGroupValuesFromLowerRes();

        EXPECT_EQ(group.Anzahl, 5);
        EXPECT_DOUBLE_EQ(group.Leistungsgrad, 90);
        EXPECT_EQ(group.capaType, kinds.expected);
        EXPECT_EQ(group.SchichtAnzahl, 2);
        EXPECT_EQ(group.DisplayLine, 4) << "the smallest positive display line of the members";
    }
}

TEST_F(ResourceTest, PlanningGroupsAndResourcesWithoutMembersKeepTheirValues) {
    TviewerDataRessource& group = Resource("WC");
    TviewerDataRessource& member = Resource("M1");
    member.Anzahl = 4;
    // This only notes the key of the upper resource. The link itself does not exist until
    // ConnectResourcesByPmgr resolves the key, so the first call below sees a group without
    // members and must leave it alone.
    member.upperResID = QStringLiteral("WC");
    group.SetGroupValuesFromLowerRes();
    EXPECT_EQ(group.Anzahl, 1) << "no members yet";

    // Resolving the key links both sides, clears upperResID and turns the target into a work
    // centre flagged as a planning group. That flag is what keeps the member's Anzahl of 4 from
    // replacing the group's own 1, unlike the groups linked with SetUpperRes above.
    Resources().ConnectResourcesByPmgr();
    group.SetGroupValuesFromLowerRes();

    EXPECT_EQ(member.upperRes(), &group);
    EXPECT_THAT(group.lowerResList(), ElementsAre(&member));
    EXPECT_TRUE(member.upperResID.isEmpty());
    EXPECT_EQ(group.ResType, TviewerResourceType::vrtWorkCenter);
    EXPECT_TRUE(group.isPlanMGR);
    EXPECT_EQ(group.Anzahl, 1) << "a planning group keeps its own values";
}

TEST_F(ResourceTest, ConnectingRefusesSelfReferencesIgnoresUnknownKeysAndMovesRelinkedMembers) {
    WarningCapture warnings;
    TviewerDataRessource& self = Resource("S");
    TviewerDataRessource& orphan = Resource("O");
    TviewerDataRessource& oldGroup = Resource("G1");
    TviewerDataRessource& newGroup = Resource("G2");
    TviewerDataRessource& moved = Resource("M");
    self.upperResID = QStringLiteral("S");
    orphan.upperResID = QStringLiteral("nowhere");
    // The resource starts with a live link to G1 and a pending key for G2, so connecting has to
    // take it out of the old member list as well as add it to the new one.
    moved.SetUpperRes(&oldGroup);
    moved.upperResID = QStringLiteral("G2");

    Resources().ConnectResourcesByPmgr();

    EXPECT_EQ(self.upperRes(), nullptr);
    EXPECT_THAT(self.lowerResList(), IsEmpty());
    EXPECT_FALSE(self.isPlanMGR);
    // An unknown key leaves the resource without an upper resource, and the key is still cleared,
    // so it is not left pending after the connect.
    EXPECT_EQ(orphan.upperRes(), nullptr);
    EXPECT_TRUE(orphan.upperResID.isEmpty());
    EXPECT_EQ(moved.upperRes(), &newGroup);
    EXPECT_THAT(oldGroup.lowerResList(), IsEmpty()) << "both sides of the link move together";
    EXPECT_THAT(newGroup.lowerResList(), ElementsAre(&moved));
    EXPECT_TRUE(
        warnings.OneWarning(TviewerLogComponent::vlcImport, {"Ressource S auf sich selbst"}))
        << "only the self-reference is warned about";
}

TEST_F(ResourceTest, ConnectingLeavesOutTheLinkThatWouldCloseACycle) {
    WarningCapture warnings;
    TviewerDataRessource& a = Resource("A");
    TviewerDataRessource& b = Resource("B");
    TviewerDataRessource& c = Resource("C");
    // The keys form the ring A under B, B under C, C under A. The first two links are fine on
    // their own; it is the third that would close the ring, so C is the one that stays without an
    // upper resource and is named in the warning.
    a.upperResID = QStringLiteral("B");
    b.upperResID = QStringLiteral("C");
    c.upperResID = QStringLiteral("A");

    Resources().ConnectResourcesByPmgr();

    EXPECT_EQ(a.upperRes(), &b);
    EXPECT_EQ(b.upperRes(), &c);
    EXPECT_EQ(c.upperRes(), nullptr);
    EXPECT_FALSE(a.isPlanMGR) << "A lost the member that closed the cycle";
    EXPECT_TRUE(
        warnings.OneWarning(TviewerLogComponent::vlcImport, {"Ressource C auf sich selbst"}));
    QList<TviewerDataRessource*> leaves;
    // Walking down from C goes through B to A, which has no members and is therefore the only
    // leaf. This also shows that the two accepted links can be followed to an end.
    c.AddBasicResToList(leaves);
    EXPECT_THAT(leaves, ElementsAre(&a));
}

TEST_F(ResourceTest, LeafResourcesAreCollectedInOrderThroughNestedGroups) {
    TviewerDataRessource& top = Resource("TOP");
    TviewerDataRessource& left = Resource("L");
    TviewerDataRessource& right = Resource("R");
    TviewerDataRessource& m1 = Resource("M1");
    TviewerDataRessource& m2 = Resource("M2");
    TviewerDataRessource& m3 = Resource("M3");
    TviewerDataRessource& m4 = Resource("M4");
    // The order of these pairs fixes the order of the member lists: TOP holds L, M3, R, then L
    // holds M1, M2 and R holds M4. Walking depth first gives M1, M2, M3, M4, with the direct
    // member M3 between the members of the two groups.
    for (auto [lower, upper] :
         {std::pair{&left, &top}, std::pair{&m3, &top}, std::pair{&right, &top},
          std::pair{&m1, &left}, std::pair{&m2, &left}, std::pair{&m4, &right}})
        lower->SetUpperRes(upper);

    // The list starts with an entry to show that the method appends to it and does not clear it.
    // TOP is in the result only because it was put in here; groups are not collected themselves.
    QList<TviewerDataRessource*> leaves{&top};
    top.AddBasicResToList(leaves);

    EXPECT_THAT(leaves, ElementsAre(&top, &m1, &m2, &m3, &m4));
}

TEST_F(ResourceTest, CollectingLeavesEndsAtACycleWithOneWarning) {
    struct Case {
        const char* label;
        bool selfReference;
    };
    for (const Case& shape : {Case{"self reference", true}, Case{"two-group cycle", false}}) {
        SCOPED_TRACE(shape.label);
        // Both cases use the same keys, so each gets its own plan and its own warning capture.
        // Links or warnings of the first case would otherwise count in the second.
        PlanFixture fresh;
        WarningCapture warnings;
        TviewerDataRessource& group = fresh.build.Resource("GRP-1");
        TviewerDataRessource& inner = fresh.build.Resource("I");
        TviewerDataRessource& leaf = fresh.build.Resource("M1");
        if (shape.selfReference) {
            // SetUpperRes accepts a link that closes a cycle, unlike ConnectResourcesByPmgr, so
            // the walk over the members has to protect itself against endless recursion.
            group.SetUpperRes(&group);
            leaf.SetUpperRes(&group);
        } else {
            inner.SetUpperRes(&group);
            group.SetUpperRes(&inner);
            leaf.SetUpperRes(&inner);
        }

        QList<TviewerDataRessource*> leaves;
        group.AddBasicResToList(leaves);

        EXPECT_THAT(leaves, ElementsAre(&leaf));
        EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                        {"Ressource GRP-1 auf sich selbst. Ignoriert."}));
    }
}

TEST_F(ResourceTest, HasLowerOrAltResCountsMembersAndAlternativesOtherThanItself) {
    TviewerDataRessource& resource = Resource("R");
    TviewerDataRessource& other = Resource("O");
    const auto addAlternative = [&](TviewerDataRessource* alternative) {
        auto entry = std::make_unique<TviewerAltResPossibleElem>();
        entry->Resource = alternative;
        resource.AltResList.Add(std::move(entry));
    };
    EXPECT_FALSE(resource.HasLowerOrAltRes());
    // An alternative that points back to the resource offers no other choice, so a list that
    // merely is not empty must not count.
    addAlternative(&resource);
    EXPECT_FALSE(resource.HasLowerOrAltRes()) << "only itself";
    addAlternative(&other);
    EXPECT_TRUE(resource.HasLowerOrAltRes());

    // The group has no alternatives at all, so the true result here comes from its member alone.
    TviewerDataRessource& group = Resource("G");
    other.SetUpperRes(&group);
    EXPECT_TRUE(group.HasLowerOrAltRes());
}

// --- NAV key and ERP calls ----------------------------------------------------------------

TEST_F(ResourceTest, NavKeyIsKindSeparatorAndNumber) {
    // The separator is an argument and not a fixed part of the key, as the last case with "#"
    // shows. The codes for the kinds differ in length, so code that takes a key apart has to look
    // for the separator and cannot cut at a fixed position.
    EXPECT_EQ(NavResourceKey(TNavResourceKind::nrkWorkCenter, "WC1", "__"), "0__WC1");
    EXPECT_EQ(NavResourceKey(TNavResourceKind::nrkMachineCenter, "M-100", "__"), "1__M-100");
    EXPECT_EQ(NavResourceKey(TNavResourceKind::nrkResource, "P7", "__"), "R__P7");
    EXPECT_EQ(NavResourceKey(TNavResourceKind::nrkResourceGroup, "G", "#"), "RG#G");
}

TEST_F(ResourceTest, NavIDFillsTheNumberIntoTheKeyFilter) {
    // The full key is 1__M-100__2. Both the kind in front and the suffix behind must be dropped,
    // since the filters below contain M-100 alone.
    TviewerDataRessource& machine =
        Resource(NavResourceKey(TNavResourceKind::nrkMachineCenter, "M-100", "__") +
                 QStringLiteral("__2")); // company suffix
    // The call settings are built anew for each call, so that changes made to the configuration
    // between the calls take effect.
    const auto nav = [this] { return TviewerNavCallSettings::FromSettings(plan.settings.config); };
    EXPECT_EQ(machine.GetNavID(false, nav()), "Nr.=CONST(M-100)");

    RecordingERPClient client;
    // The template says "No." where the built-in filter says "Nr.", so each result shows which of
    // the two was used.
    client.keyFilter = QStringLiteral("No.=CONST(%s)");
    EXPECT_EQ(machine.GetNavID(true, nav()), "Nr.=CONST(M-100)") << "the web service is not in use";
    // The service is asked only when both the argument and this setting are true. Up to here one
    // of them was false in each call, so the client must not have recorded anything.
    plan.settings.config.navisionUseWS = true;
    EXPECT_EQ(machine.GetNavID(false, nav()), "Nr.=CONST(M-100)");
    EXPECT_THAT(client.calls, IsEmpty());

    struct Case {
        bool isProject;
        TviewerResourceType resTypeNAV;
        int table;
    };
    using enum TviewerResourceType;
    // The table depends on isProject and ResTypeNAV together, not on the kind in the key, which
    // stays the same throughout. Outside projects a tool is looked up in the same table as a work
    // centre, while the same two types lead to other tables for a project.
    for (const Case& kind : {Case{false, vrtMachine, 99000758}, Case{false, vrtTool, 99000754},
                             Case{false, vrtWorkCenter, 99000754}, Case{true, vrtWorkCenter, 152},
                             Case{true, vrtMachine, 156}}) {
        machine.isProject = kind.isProject;
        machine.ResTypeNAV = kind.resTypeNAV;
        // The recorder keeps adding to its list. Clearing it lets the check below require exactly
        // one request for the current case.
        client.calls.clear();
        EXPECT_EQ(machine.GetNavID(true, nav()), "No.=CONST(M-100)");
        EXPECT_THAT(client.calls, ElementsAre(QStringLiteral("key:%1:-1").arg(kind.table)));
    }
    // An empty template must not produce an empty filter, so the method falls back to the built-in
    // one although the service is in use.
    client.keyFilter.clear();
    EXPECT_EQ(machine.GetNavID(true, nav()), "Nr.=CONST(M-100)") << "the service gave no template";
}

TEST_F(ResourceTest, CallERPOpensTheResourceInTheClientOfTheERP) {
    RecordingERPClient client;
    TConfig& config = plan.settings.config;
    TviewerDataRessource& machine = Resource("1__M-100");
    TviewerDataRessource& group = Resource("RG__G7");
    TviewerDataRessource& department = Resource("2__D1");
    // The other two resources keep their default company index, so the recorded "mandant:2" can
    // only come from this machine.
    machine.mandantIdx = 2;
    config.abasRunguiCapacity = QStringLiteral("<Kapazitaet>");
    config.abasRunguiEdit = QStringLiteral("<(Edit)>");
    config.abasRunguiShow = QStringLiteral("<(View)>");

    // Reads the configuration again at each call, which matters because the ERP type and the web
    // service settings change between the calls below.
    const auto erp = [&config] { return TviewerERPCallSettings::FromSettings(config, {}); };

    config.ERPtype = TviewerERPType::erpAbas;
    machine.CallERP(true, erp());
    // The capacity command is put in front of the key only with this format. The calls before and
    // after this line are otherwise equal and show the difference. The edit suffix depends on the
    // argument of CallERP instead.
    plan.data.usingLeitstandFormat = true;
    machine.CallERP(true, erp());
    machine.CallERP(false, erp());
    // With no ERP chosen the call must return without reaching the client, so it adds no entry to
    // the expected list.
    config.ERPtype = TviewerERPType::erpNone;
    machine.CallERP(true, erp());
    config.ERPtype = TviewerERPType::erpNavision;
    machine.CallERP(false, erp());
    group.CallERP(false, erp());
    // No card is opened for this key, as no expected entry contains D1. The codes 1 and RG, in
    // contrast, each lead to a card in a table of their own.
    department.CallERP(false, erp());
    config.navisionUseWS = config.navisionUseRTC = true;
    // With both settings on, the client is first asked for a key template and then opened through
    // the rtc call. This test sets no template, so the built-in "Nr." filter is the one handed
    // over.
    machine.CallERP(true, erp());

    EXPECT_THAT(client.calls,
                ElementsAre("abas:1__M-100 <(Edit)>", "abas:<Kapazitaet> 1__M-100 <(Edit)>",
                            "abas:<Kapazitaet> 1__M-100", "mandant:2", "classic:99000760:1=M-100:",
                            "mandant:0", "classic:72:1=G7:&view=WHERE(Field1=1(G7))", "mandant:0",
                            "key:99000754:-1", "rtc:99000754:Nr.=CONST(M-100)"));
}

// --- Property columns ---------------------------------------------------------------------

class ResourceColumnTest : public ResourceTest {
protected:
    // Runs after the base fixture has built the plan and after the members below are initialised,
    // so resource is already bound. Durations are stored in days: 0.5 is 12 hours, and 1.0 / 24 is
    // one hour. The link to WC gives the group columns something to read.
    ResourceColumnTest() {
        resource.ID = 12;
        resource.mandantIdx = 1;
        resource.name = QStringLiteral("Fräse");
        resource.kurzname = QStringLiteral("FR");
        resource.Nummer = QStringLiteral("4711");
        resource.BusinessUnit = QStringLiteral("BU");
        resource.Kommentar = QStringLiteral("alt");
        resource.Anzahl = 3;
        resource.DisplayLine = 9;
        resource.Leistungsgrad = 92.5;
        resource.SchichtAnzahl = 2;
        resource.SchichtLaenge = 0.5;
        resource.Ruestzeit = 1.0 / 24;
        resource.Mindestpaketlaenge = 2;
        resource.AGcompleteActiveTime = true;
        resource.AGcompleteActiveTimeTolerance = 0.25;
        resource.SetUpperRes(&Resource("WC"));
        resource.upperRes()->name = QStringLiteral("Zentrum");
    }

    // Renders one column of the resource as text. The defaults are hours, 0 and 1 for booleans,
    // and no user-defined column, so a test names only the modes it is about.
    QString Text(TviewerExportPropertyResource property,
                 TviewerExportDurationMode durationMode = TviewerExportDurationMode::vedmHour,
                 TviewerExportBooleanMode booleanMode = TviewerExportBooleanMode::vebmZeroOne,
                 int userDefinedIndex = -1) {
        TviewerExportColResource column;
        column.columnProperty = property;
        column.durationMode = durationMode;
        column.booleanMode = booleanMode;
        column.userDefinedIndex = userDefinedIndex;
        return resource.ExportProperty(column, format);
    }

    TviewerDataRessource& resource = Resource("R-1");
    // Starts from default format settings, which give a decimal point. It is an ordinary member,
    // so a test can change separators or decimal places before calling Text.
    TviewerPropertyFormat format =
        TviewerPropertyFormat::FromSettings(plan.settings.config, TFormatSettings());
};

TEST_F(ResourceColumnTest, ColumnsGiveTheResourcesValues) {
    struct Case {
        TviewerExportPropertyResource property;
        const char* text;
    };
    // The expected texts follow from the constructor's values: 0.5 days give 12.00 hours, 2 days
    // give 48.00 and 0.25 days give 6.00. The company index 1 is shown as 2, counted from one.
    // Columns whose linked record or list is not set give an empty text.
    for (const Case& column : {
             Case{vepResOriginalID, "R-1"},
             Case{vepResID, "12"},
             Case{vepResName, "Fräse"},
             Case{vepResShortName, "FR"},
             Case{vepResNo, "4711"},
             Case{vepResGroupName, "Zentrum"},
             Case{vepResGroupID, "WC"},
             Case{vepResDepName, ""},
             Case{vepResDepID, ""},
             Case{vepResBusUnit, "BU"},
             Case{vepResCapa, "3"},
             Case{vepResDisplayNo, "9"},
             Case{vepResOpRatio, "92 %"},
             Case{vepResShiftQuantity, "2"},
             Case{vepResShiftLength, "12.00"},
             Case{vepResMDE, ""},
             Case{vepResMandant, "2"},
             Case{vepResShortAndLongName, "FR Fräse"},
             Case{vepResTr, "1.00"},
             Case{vepResMinPackageRange, "48.00"},
             Case{vepResSetupTimes, ""},
             Case{vepResWantCompleteAGactive, "1"},
             Case{vepResCompleteTolerance, "6.00"},
             Case{vepResIsProject, "0"},
             Case{vepResUserComment, "alt"},
         })
        EXPECT_EQ(Text(column.property), QString::fromUtf8(column.text))
            << ExportPropertyResourceToName(column.property).toStdString();
}

TEST_F(ResourceColumnTest, LinkedRecordsAndRoundingShowInTheirColumns) {
    TviewerDataDepartment& department = *plan.data.Abteilungen->AppendUnsorted(
        std::make_unique<TviewerDataDepartment>(plan.data.Abteilungen.get()));
    department.originalID = QStringLiteral("D1");
    department.name = QStringLiteral("Dreherei");
    resource.Department = &department;
    TviewerDataMDEflag state;
    state.Name = QStringLiteral("Störung");
    resource.MDEflag = &state;
    // Together with the 92.5 used by default, which shows as 92, this pins the rounding down.
    // Rounding halves up would turn 92.5 into 93, and cutting off the fraction would turn 93.5
    // into 93.
    resource.Leistungsgrad = 93.5; // halves to even
    for (const auto& [key, minutes] : {std::pair{"Hub", 30.0}, std::pair{"Farbe", 90.0}}) {
        auto setupTime = std::make_unique<TviewerDataSetupTime>();
        setupTime->SetupProperty = plan.data.setupPropertyList->GetItemByOrigID(key, true);
        // Stored in days like the other durations, so 30 minutes are 30 / 1440. The column shows
        // 30.00 again although Text asks for hours, since this column does not follow the duration
        // mode.
        setupTime->t_r = minutes / 1440;
        resource.setupTimeList.Add(std::move(setupTime));
    }
    // An entry without a property must not be skipped or cause a crash. It appears with an empty
    // name and a zero time, as the ": 0.00" at the end of the text.
    resource.setupTimeList.Add(std::make_unique<TviewerDataSetupTime>()); // no property

    EXPECT_EQ(Text(vepResDepName), "Dreherei");
    EXPECT_EQ(Text(vepResDepID), "D1");
    EXPECT_EQ(Text(vepResMDE), "Störung");
    EXPECT_EQ(Text(vepResOpRatio), "94 %");
    EXPECT_EQ(Text(vepResSetupTimes), "Hub: 30.00 - Farbe: 90.00 - : 0.00")
        << "in the standard duration unit, minutes";
}

TEST_F(ResourceColumnTest, DurationAndBooleanModesOfTheColumnApply) {
    using enum TviewerExportDurationMode;
    format.numberFormat.DecimalSeparator = u',';
    // The same 0.25 days in four units: 0.25 * 86400 = 21600 seconds, 360 minutes, 6 hours or 0.25
    // days. Seconds are written without decimals, so the changed separator does not show there.
    EXPECT_EQ(Text(vepResCompleteTolerance, vedmSeond), "21600");
    EXPECT_EQ(Text(vepResCompleteTolerance, vedmMinute), "360,00");
    EXPECT_EQ(Text(vepResCompleteTolerance, vedmHour), "6,00");
    EXPECT_EQ(Text(vepResCompleteTolerance, vedmDay), "0,25");
    format.decimalPlacesDuration = 3;
    // Two days are 2 / 7 = 0.2857 weeks, which rounds to 0,286 with the three decimal places set
    // above.
    EXPECT_EQ(Text(vepResMinPackageRange, vedmWeek), "0,286");
    EXPECT_EQ(Text(vepResWantCompleteAGactive, vedmDay, TviewerExportBooleanMode::vebmYesNo), "ja");
    EXPECT_EQ(Text(vepResIsProject, vedmDay, TviewerExportBooleanMode::vebmYesNo), "nein");
}

TEST_F(ResourceColumnTest, UserDefinedColumnsAndForeignColumns) {
    // The list holds the names and types of the additional properties, and each resource holds its
    // values at the same positions. Index 0 in the column therefore has to be valid in all three.
    Resources().additionalPropertyName = {QStringLiteral("Halle")};
    Resources().additionalPropertyType = {TviewerAdditionalPropertyType::vapString};
    resource.EditAdditionalProperty() = {QStringLiteral("H3")};
    EXPECT_EQ(Text(vepResUserDefined, TviewerExportDurationMode::vedmDay,
                   TviewerExportBooleanMode::vebmYesNo, 0),
              "H3");

    // A column made for operations carries a property from another enumeration. The resource must
    // recognise the foreign column type and return an empty text, not read the value as one of its
    // own properties.
    TviewerExportColAG operationColumn;
    operationColumn.columnProperty = TviewerExportPropertyAG::vepAGoriginalID;
    EXPECT_TRUE(resource.ExportProperty(operationColumn, format).isEmpty());
}

TEST_F(ResourceColumnTest, SetPropertyChangesTheResourceOrItsUpperResource) {
    const auto set = [&](TviewerDataRessource& target, TviewerExportPropertyResource property,
                         const QString& value) {
        TviewerExportColResource column;
        column.columnProperty = property;
        target.SetProperty(value, column);
    };
    // Taken once at the start because the group's key changes further down. The reference still
    // names the same object when the old key no longer finds it.
    TviewerDataRessource& group = *resource.upperRes();
    set(resource, vepResGroupName, "Halle 2");
    set(resource, vepResName, "Bohrwerk");
    set(resource, vepResShortName, "BW");
    set(resource, vepResNo, "ignored");
    EXPECT_EQ(group.name, "Halle 2");
    EXPECT_EQ(resource.name, "Bohrwerk");
    EXPECT_EQ(resource.kurzname, "BW");
    // The number is not changed through SetProperty: the call above is accepted without an error
    // and has no effect.
    EXPECT_EQ(resource.Nummer, "4711");

    set(resource, vepResID, "77");
    EXPECT_EQ(resource.ID, 77);
    // The text is converted before the ID is assigned, so a failed conversion throws and leaves
    // the earlier 77 in place.
    EXPECT_THROW(set(resource, vepResID, "7x"), EConvertError);
    EXPECT_EQ(resource.ID, 77);

    // New keys keep the list searchable by key.
    set(resource, vepResOriginalID, "A-0");
    set(resource, vepResGroupID, "Z-9");
    EXPECT_EQ(Resources().GetItemByOrigID("A-0"), &resource);
    EXPECT_EQ(Resources().GetItemByOrigID("Z-9"), &group);
    // The old key must stop working as well. Writing the key into the resource without updating
    // the list's lookup would leave the group findable under WC or not findable under Z-9.
    EXPECT_EQ(Resources().GetItemByOrigID("WC"), nullptr);

    set(group, vepResGroupName, "no upper resource");
    // The group has no upper resource, so there is nothing to rename. The call must neither follow
    // the null link nor fall back to the group's own name.
    EXPECT_EQ(group.name, "Halle 2");
}

// --- Display ------------------------------------------------------------------------------

TEST_F(ResourceTest, ToolDisplayFollowsTheModeAndTheChosenOperation) {
    TviewerDataRessource& tool = Resource("T");
    TviewerDataRessource& machine = Resource("M");
    tool.ResType = TviewerResourceType::vrtTool;
    // This is the number of tools available, against which the overload mode compares
    // maxParallels: 1 in parallel is still covered, 2 is an overload.
    tool.Anzahl = 1;
    struct Case {
        TviewerShowTools mode;
        int maxParallels;
        bool usedOrAlternative;
        bool shown;
    };
    using enum TviewerShowTools;
    // A null operation means that none is chosen, so only the mode and the tool's own figures
    // decide. The last case stays hidden despite maxParallels 5, because that mode looks at the
    // machines in the tool's operations and there are none yet.
    for (const Case& rule :
         {Case{vstNever, 3, true, false}, Case{vstAlways, 0, false, true},
          Case{vstUsedOnly, 0, true, false}, Case{vstUsedOnly, 1, false, true},
          Case{vstOverloadOnly, 1, false, false}, Case{vstOverloadOnly, 2, false, true},
          Case{vstUsedOrAlternative, 0, false, false}, Case{vstUsedOrAlternative, 0, true, true},
          Case{vstMoreThanOneMachine, 5, true, false}}) {
        tool.maxParallels = rule.maxParallels;
        tool.isUsedOrAlternative = rule.usedOrAlternative;
        EXPECT_EQ(tool.WantDisplayIfTool(rule.mode, nullptr), rule.shown)
            << static_cast<int>(rule.mode) << " " << rule.maxParallels;
        EXPECT_TRUE(machine.WantDisplayIfTool(rule.mode, nullptr)) << "not a tool";
    }

    // With an operation given, even vstAlways shows the tool only if that operation is connected
    // to it: as one of its resources, in its alternative tools, or through an alternative
    // combination. The three operations start with one direct use, no connection and one
    // alternative tool.
    TviewerDataAG& uses = Operation("10", {&machine, &tool});
    TviewerDataAG& other = Operation("20", {&machine});
    TviewerDataAG& alternative = Operation("30", {&machine});
    alternative.EditSeldom().alternativeTools.append(&tool);
    EXPECT_TRUE(tool.WantDisplayIfTool(vstAlways, &uses));
    EXPECT_FALSE(tool.WantDisplayIfTool(vstAlways, &other));
    EXPECT_TRUE(tool.WantDisplayIfTool(vstAlways, &alternative));
    auto combination = std::make_unique<TviewerDataAltRes>();
    combination->Resources = {&tool};
    other.alternativeRes()->Add(std::move(combination));
    EXPECT_TRUE(tool.WantDisplayIfTool(vstAlways, &other)) << "an alternative resource";
}

TEST_F(ResourceTest, AlternativeResourceOfAnOperationKeepsItsSecondaryResources) {
    TviewerDataRessource& main = Resource("M");
    TviewerDataRessource& other = Resource("M2");
    TviewerDataRessource& tool = Resource("T");
    TviewerDataAG& operation = Operation("10", {&main, &tool});
    auto single = std::make_unique<TviewerDataAltRes>();
    // The operation runs on M with tool T. This combination names M2 but leaves T out, so it does
    // not describe M2 taking over while the secondary resource stays, and M2 does not count as an
    // alternative yet.
    single->Resources = {&other};
    operation.alternativeRes()->Add(std::move(single));
    EXPECT_FALSE(operation.alternativeRes()->IsAltResource(&other));

    auto withTool = std::make_unique<TviewerDataAltRes>();
    withTool->Resources = {&other, &tool};
    operation.alternativeRes()->Add(std::move(withTool));
    EXPECT_TRUE(operation.alternativeRes()->IsAltResource(&other));
    // The list has as many entries as the combination M2 and T, and each entry occurs in it.
    // Comparing only size and membership would therefore accept it, so repeated resources have to
    // be ruled out separately.
    EXPECT_FALSE(operation.alternativeRes()->IsAltResource(QList{&other, &other}))
        << "a set naming a resource twice";

    // This list belongs to no operation, so there are no secondary resources to keep. Being named
    // anywhere in a combination is enough, as T shows in second place.
    TviewerDataAltResList shared;
    auto entry = std::make_unique<TviewerDataAltRes>();
    entry->Resources = {&main, &tool};
    shared.Add(std::move(entry));
    EXPECT_TRUE(shared.IsAltResource(&tool));
    EXPECT_FALSE(shared.IsAltResource(&other));
}

TEST_F(ResourceTest, ToolCountsTheDistinctMainResourcesOfItsSharedOperations) {
    TviewerDataRessource& tool = Resource("T");
    tool.ResType = TviewerResourceType::vrtTool;
    TviewerDataRessource& m1 = Resource("M1");
    TviewerDataRessource& m2 = Resource("M2");
    TviewerDataRessource& m3 = Resource("M3");
    // Operations 10 and 20 share M1 and so count once. In 30 and 40 the tool itself comes first,
    // so neither adds a machine, and M3 is not counted for being secondary in 40. That leaves 1.
    Operation("10", {&m1, &tool});
    Operation("20", {&m1, &tool});
    Operation("30", {&tool}); // the tool alone
    Operation("40", {&tool, &m3});
    EXPECT_EQ(tool.CountDiffrentMainResOnTools(false), 1) << "the tool as main resource counts not";

    Operation("50", {&m2, &tool});
    Operation("60", {&m3, &tool});
    EXPECT_EQ(tool.CountDiffrentMainResOnTools(false), 3);
    // M1, M2 and M3 are now all main resources beside the tool. With true the result is 2 and not
    // 3, which is still enough to answer whether there is more than one machine.
    EXPECT_EQ(tool.CountDiffrentMainResOnTools(true), 2);
    EXPECT_TRUE(tool.WantDisplayIfTool(TviewerShowTools::vstMoreThanOneMachine, nullptr));
    EXPECT_EQ(m1.CountDiffrentMainResOnTools(false), 1) << "not a tool";
}

// --- Capacity -----------------------------------------------------------------------------

TEST_F(ResourceTest, StandardVolumeReplacesTheVolumesAndTheCache) {
    // The end of the standard volume depends on the current day, so the clock has to be fixed
    // before the first call. The expected stop of 105000 is this day plus 60000.
    FixedClock clock(45000);
    TviewerDataRessource& resource = Resource("R");
    resource.CreateStandardVolume(5);
    // lastVolume points at a record that the volume list owns. The next call replaces that record,
    // so the pointer must be cleared with it or it would refer to freed memory.
    resource.lastVolume = static_cast<TviewerDataVolume*>(resource.Volumen[0]);

    resource.CreateStandardVolume(2.5);

    // This is an ASSERT because the next line reads entry 0, so the test must not go on with an
    // empty list.
    ASSERT_EQ(resource.Volumen.Count(), 1);
    const auto* volume = static_cast<const TviewerDataVolume*>(resource.Volumen[0]);
    EXPECT_DOUBLE_EQ(volume->volume, 2.5);
    EXPECT_DOUBLE_EQ(volume->leistungsgrad, 100);
    EXPECT_DOUBLE_EQ(volume->start, 0);
    EXPECT_DOUBLE_EQ(volume->stop, 105000);
    EXPECT_EQ(resource.lastVolume, nullptr) << "the cached record was freed";
}

TEST_F(ResourceTest, VolumeGapsShorterThanFourDaysAreClosed) {
    TviewerDataRessource& resource = Resource("R");
    // Records: [0, 10), [13, 20) gap 3, [24, 30) gap 4, [29, 40) overlapping.
    for (const auto& [start, stop] : std::initializer_list<std::pair<double, double>>{
             {0.0, 10.0}, {13.0, 20.0}, {24.0, 30.0}, {29.0, 40.0}}) {
        auto record = std::make_unique<TviewerDataVolume>(&resource.Volumen);
        record->start = start;
        record->stop = stop;
        resource.Volumen.Add(std::move(record));
    }
    resource.CloseVolumeGaps();
    // A short gap is closed by moving the earlier record's stop to the next start: 13 - 10 = 3
    // days, so 10 becomes 13. A gap of exactly 4 days stays open, and the overlapping stop of 30
    // is not cut back to 29.
    EXPECT_DOUBLE_EQ(resource.Volumen[0]->stop, 13);
    EXPECT_DOUBLE_EQ(resource.Volumen[1]->stop, 20);
    EXPECT_DOUBLE_EQ(resource.Volumen[2]->stop, 30);
}

// --- Resource list ------------------------------------------------------------------------

TEST_F(ResourceTest, ListWideSettingsReachEveryResource) {
    TviewerDataRessource& group = Resource("G");
    TviewerDataRessource& machine = Resource("M");
    group.ResType = TviewerResourceType::vrtWorkCenter;
    // The imported type is kept apart from capaType, the one in effect. This is what allows the
    // original to be restored after a type has been forced on the whole list. The group keeps the
    // default, which is limited capacity.
    machine.importedCapaType = TRessourceCapacityType::rctVolumeBased;
    EXPECT_THAT(Resources().CreateResGroupList(), ElementsAre(&group));

    Resources().SetSpecificCapaType(TRessourceCapacityType::rctUnlimitedCapacity);
    EXPECT_EQ(group.capaType, TRessourceCapacityType::rctUnlimitedCapacity);
    EXPECT_EQ(machine.capaType, TRessourceCapacityType::rctUnlimitedCapacity);
    Resources().SetOriginalCapaType();
    EXPECT_EQ(group.capaType, TRessourceCapacityType::rctLimitedCapacity);
    EXPECT_EQ(machine.capaType, TRessourceCapacityType::rctVolumeBased);

    EXPECT_GT(machine.DisplayLine, 0) << "shown at its ID by default";
    Resources().ResetDisplay();
    EXPECT_EQ(group.DisplayLine, 0);
    EXPECT_EQ(machine.DisplayLine, 0);
}

TEST_F(ResourceTest, PrintSelectionRoundTripsThroughItsFile) {
    TempFolder folder;
    const QString file = folder.FilePath("auswahl.txt");
    TviewerDataRessource& a = Resource("Säge");
    TviewerDataRessource& b = Resource("B");
    TviewerDataRessource& c = Resource("C");
    b.selectedForPrinting = false;
    Resources().SavePrintSelectionToFile(file);
    // The file holds one key per line with CRLF endings, and ä is the single byte E4, not its
    // two-byte UTF-8 form. Comparing raw bytes pins the encoding, which a round trip alone would
    // not notice.
    EXPECT_EQ(folder.ReadFile("auswahl.txt"), QByteArray("S\xE4ge\r\nC\r\n"));

    // Both flags are turned round so that loading has to work in both directions: set A, which is
    // in the file, and clear B, which is not.
    a.selectedForPrinting = false;
    b.selectedForPrinting = true;
    Resources().LoadPrintSelectionFromFile(file);
    EXPECT_TRUE(a.selectedForPrinting);
    EXPECT_FALSE(b.selectedForPrinting);
    EXPECT_TRUE(c.selectedForPrinting);

    // Loading replaces the selection and does not add to it. Unknown keys and the empty line are
    // passed over, so a file without a known key leaves all three resources unselected.
    folder.WriteFile("fremd.txt", "X\r\n\r\nY\r\n");
    Resources().LoadPrintSelectionFromFile(folder.FilePath("fremd.txt"));
    EXPECT_FALSE(a.selectedForPrinting || b.selectedForPrinting || c.selectedForPrinting);

    b.selectedForPrinting = true;
    Resources().LoadPrintSelectionFromFile(folder.FilePath("fehlt.txt"));
    EXPECT_TRUE(b.selectedForPrinting) << "a missing file changes nothing";
    // Saving and loading treat a bad path differently: a missing file is ignored on loading, but a
    // selection that cannot be written is reported by an exception.
    EXPECT_THROW(Resources().SavePrintSelectionToFile(folder.FilePath("no/such/folder.txt")),
                 EFileError);
}

TEST_F(ResourceTest, DestroyingThePlaceholderClearsTheListsReference) {
    TviewerDataRessource& placeholder = Resource("VORLIX_PSEUDO");
    Resources().pseudoResource = &placeholder;
    // Extract hands over ownership, and the reset destroys the resource at once. The list's
    // separate pseudoResource pointer has to be null afterwards, or it would refer to a freed
    // object.
    Resources().Extract(&placeholder).reset();
    EXPECT_EQ(Resources().pseudoResource, nullptr);

    // The same rule has to hold when the list destroys its resources itself in Clear, without a
    // call to Extract.
    Resources().pseudoResource = &Resource("P2");
    Resources().Clear();
    EXPECT_EQ(Resources().pseudoResource, nullptr);
}

} // namespace

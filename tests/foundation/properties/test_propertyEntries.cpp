// The entries of the property selection lists: catalogues in their order, hidden properties
// left out until a line needs one, user-defined properties numbered or named by the data, and
// the colours and line types an entry brings.

#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyEntries.h"
#include "foundation/properties/propertySettings.h"
#include "support/userPropertyHooks.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerPropType;

// Keeps the captions in list order. Catalogue entries carry the user index -1, so the test for 0
// and above leaves just the user-defined ones of the asked kind.
QStringList UserCaptions(const TviewerPropertyEntries& entries, TviewerPropType kind) {
    QStringList captions;
    for (const TviewerPropertyEntry& entry : entries)
        if (entry.prop.propType == kind && entry.prop.propUserIdx >= 0)
            captions << entry.caption;
    return captions;
}

// The kind follows from the enum type of the argument, so a caller can't pair an ordinal with the
// wrong catalogue. The result is the index in the list, or -1 when the property is not offered.
int Position(const TviewerPropertyEntries& entries, auto property) {
    return FindPropertyEntry(entries, int(property), TExportPropertyRef(property).kind, -1);
}

// The tests change the hidden sets, colours and user property hooks, so each one gets its own pair
// of these objects from the fixture.
class PropertyEntries : public ::testing::Test {
protected:
    UserPropertyHooks hooks;
    TviewerConfigProperties properties;
};

TEST_F(PropertyEntries, OperationListsOfferEveryCatalogueInOrderWithoutHiddenOnes) {
    const TviewerPropertyEntries entries = BuildPropertyEntries(offerOperations, properties);
    // 60 operation, 77 order properties less the hidden automatic priority, 25 resource ones.
    ASSERT_EQ(entries.size(), 60u + 76u + 25u);
    EXPECT_EQ(entries.front().prop, (TviewerComboProp{0, ptAG, -1}));
    // The 60 operation properties fill the indices 0 to 59, so index 60 is the first order
    // property, and its ordinal starts again at 0. An ordinal means something only together with
    // its kind.
    EXPECT_EQ(entries[60].prop, (TviewerComboProp{0, ptOrder, -1}));
    EXPECT_EQ(entries.back().prop.propType, ptResource);
    EXPECT_EQ(entries.front().caption, PropertyCaption(QStringLiteral("vepAGoriginalID"), false));
    EXPECT_EQ(Position(entries, TviewerExportPropertyOrder::vepOrderAutoPrio), -1);

    EXPECT_EQ(BuildPropertyEntries(offerOrders, properties).size(), 76u);
    EXPECT_EQ(BuildPropertyEntries(offerResources, properties).front().prop.propType, ptResource);
}

TEST_F(PropertyEntries, ALineForAHiddenPropertyUnhidesItForLaterLists) {
    const int autoPrio = int(TviewerExportPropertyOrder::vepOrderAutoPrio);
    // The flag chooses which hidden set is consulted. The automatic priority is hidden among the
    // order properties, not among the filters, so the first call finds nothing to unhide. The
    // second takes it out of the set and returns true, and the third returns false because it is
    // already out.
    EXPECT_FALSE(UnhideProperty(properties, autoPrio, ptOrder, /*isFilter*/ true));
    EXPECT_TRUE(UnhideProperty(properties, autoPrio, ptOrder, false));
    EXPECT_FALSE(UnhideProperty(properties, autoPrio, ptOrder, false));
    EXPECT_GE(Position(BuildPropertyEntries(offerOrders, properties),
                       TviewerExportPropertyOrder::vepOrderAutoPrio),
              0);

    // The mirror case: a property hidden as a filter is left alone by a call for an operation
    // column with the same ordinal, and is released by the call made for a filter.
    properties.ignorePropFilter.Include(TviewerFilterProperty::vfpAGname);
    EXPECT_FALSE(UnhideProperty(properties, int(TviewerFilterProperty::vfpAGname), ptAG, false));
    EXPECT_TRUE(
        UnhideProperty(properties, int(TviewerFilterProperty::vfpAGname), ptFilterGeneric, true));
}

TEST_F(PropertyEntries, UserDefinedEntriesAreNumberedUntilTheDataNamesThem) {
    // Without any user index raised, the catalogue's user-defined property gives no entry at all.
    // The later expectations depend on starting from that state.
    EXPECT_TRUE(UserCaptions(BuildPropertyEntries(offerOperations, properties), ptAG).isEmpty());

    TviewerEmbedInfoList columns;
    // Parsing the column raises the highest user index as a side effect; the list itself is not
    // handed to the builder. Index 2 is counted from 0, so it makes three entries, whose fallback
    // captions are numbered from 1.
    columns.AddFromString(QStringLiteral("columnProperty:vepAGuserDefined;userIndex:2"));
    EXPECT_EQ(UserCaptions(BuildPropertyEntries(offerOperations, properties), ptAG),
              QStringList({"Zusatzeigenschaft 1", "Zusatzeigenschaft 2", "Zusatzeigenschaft 3"}));

    // The hook names four properties, while the highest index 5 asks for six entries. Indices 0 to
    // 3 get their plain names, and 4 and 5, beyond the named count, are still offered but marked
    // with a question mark.
    hooks.NameProperties(4, TviewerAdditionalPropertyType::vapString);
    RaiseMaxUserIndex(ptAG, 5);
    EXPECT_EQ(UserCaptions(BuildPropertyEntries(offerOperations, properties), ptAG),
              QStringList({"0 0", "0 1", "0 2", "0 3", "0 4?", "0 5?"}));
}

TEST_F(PropertyEntries, FindingAnEntry) {
    RaiseMaxUserIndex(ptOrder, 1);
    const TviewerPropertyEntries entries = BuildPropertyEntries(offerOrders, properties);
    const int userDefined = int(TviewerExportPropertyOrder::vepOrderUserDefined);
    // The ordinal -1 gives the first entry, not "not found". An ordinal of a kind the list doesn't
    // hold, and a user index above the highest raised one, both give -1.
    EXPECT_EQ(FindPropertyEntry(entries, -1, ptOrder, -1), 0);
    EXPECT_EQ(FindPropertyEntry(entries, 3, ptAG, -1), -1);
    // Raising the index to 1 adds two entries, for 0 and 1, at the end of the list, so index 1 is
    // the last entry.
    EXPECT_EQ(FindPropertyEntry(entries, userDefined, ptOrder, 1), int(entries.size()) - 1);
    EXPECT_EQ(FindPropertyEntry(entries, userDefined, ptOrder, 7), -1);
}

TEST_F(PropertyEntries, ColoursByCatalogueAndFilterGroup) {
    // Three different values, so that a colour taken from the wrong catalogue shows up.
    properties.colorOperations = 1;
    properties.colorOrders = 2;
    properties.colorRes = 3;
    // Filters have no colour of their own but borrow one by ordinal range. The rows sit on the
    // borders: 37 still counts as order, 38 and 46 as resource, and 47 as operation. The ordinal
    // -1 stands for no property and so has no colour.
    const struct {
        TviewerComboProp prop;
        std::optional<TColor> color;
    } cases[] = {{{5, ptAG}, 1},
                 {{5, ptOrder}, 2},
                 {{5, ptResource}, 3},
                 {{37, ptFilterGeneric}, 2},
                 {{38, ptFilterGeneric}, 3},
                 {{46, ptFilterGeneric}, 3},
                 {{47, ptFilterGeneric}, 1},
                 {{-1, ptFilterGeneric}, std::nullopt}};
    for (const auto& [prop, color] : cases)
        EXPECT_EQ(PropertyEntryColor(prop, properties), color) << prop.propOrd;
}

TEST_F(PropertyEntries, LineTypes) {
    using enum TviewerExportLineType;
    const struct {
        TviewerPropType kind;
        int propOrd;
        TviewerExportLineType type;
    } cases[] = {
        {ptAG, int(TviewerExportPropertyAG::vepAGte), veltDuration},
        {ptAG, int(TviewerExportPropertyAG::vepAGstartTime), veltTime},
        {ptAG, int(TviewerExportPropertyAG::vepAGname), veltGeneric},
        {ptOrder, int(TviewerExportPropertyOrder::vepOrderDeliveryDate), veltTime},
        {ptOrder, int(TviewerExportPropertyOrder::vepOrderDelay), veltDuration},
        {ptResource, int(TviewerExportPropertyResource::vepResTr), veltDuration},
        {ptResource, int(TviewerExportPropertyResource::vepResName), veltGeneric},
    };
    for (const auto& [kind, propOrd, type] : cases)
        EXPECT_EQ(ExportLineTypeOf(kind, propOrd, -1), type) << propOrd;

    // The type of a user-defined property comes from the hook at the time of the call, not from
    // the catalogue. The same ordinal therefore changes from generic to time to duration as the
    // hook is replaced.
    const int userDefined = int(TviewerExportPropertyAG::vepAGuserDefined);
    EXPECT_EQ(ExportLineTypeOf(ptAG, userDefined, 0), veltGeneric); // no type hook
    hooks.NameProperties(1, TviewerAdditionalPropertyType::vapTimestamp);
    EXPECT_EQ(ExportLineTypeOf(ptAG, userDefined, 0), veltTime);
    hooks.NameProperties(1, TviewerAdditionalPropertyType::vapDuration);
    EXPECT_EQ(ExportLineTypeOf(ptAG, userDefined, 0), veltDuration);
}

} // namespace

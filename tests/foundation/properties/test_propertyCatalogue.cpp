/*
 * Checks the catalogue that links property, mode and type enumerations with their identifiers,
 * captions and groups. Identifiers are tested in both directions, first for whole enumerations by
 * ordinal and then through the named converter functions. Counts and some ordinals are pinned to
 * fixed numbers, so that an inserted or moved value is noticed. The remaining tests cover filter
 * groups and sets, the choice of captions, and the global highest user indexes, which have to be
 * reset because they outlive a test.
 */
#include "foundation/fontSpec.h"
#include "foundation/properties/propertyCatalogue.h"

#include <gtest/gtest.h>

namespace {

// Every value has an identifier that leads back to it, also written in capitals.
template <class E> void ExpectNamesRoundTrip(std::size_t count) {
    // Casts each ordinal to a value, so the enumeration has to run from 0 to count - 1 without
    // gaps.
    for (std::size_t ordinal = 0; ordinal < count; ++ordinal) {
        const E value = static_cast<E>(ordinal);
        const QString name = EnumName(value);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(NameToEnum<E>(name), value);
        // Folding the whole name also changes the prefix, so this covers "VEPAGNAME" as well as
        // "vepagname".
        EXPECT_EQ(NameToEnum<E>(name.toUpper()), value);
        EXPECT_EQ(NameToEnum<E>(name.toLower()), value);
    }
}

// A pair of named converters: the value's identifier, read back in capitals; a text that
// names no value gives 255.
template <class E>
void ExpectNamedPair(QString (*toName)(E), E (*toValue)(const QString&), E value,
                     const char* identifier) {
    // E is deduced from both converters and the value, so a pair that mixes two enumerations does
    // not compile.
    SCOPED_TRACE(identifier);
    EXPECT_EQ(toName(value), QLatin1String(identifier));
    EXPECT_EQ(toValue(QString::fromLatin1(identifier).toUpper()), value);
    // Compared as a number because 255 is no named value of these enumerations. Callers have to
    // check for it before they use the result.
    EXPECT_EQ(static_cast<int>(toValue(QStringLiteral("vxxNoValue"))), 255);
}

} // namespace

TEST(PropertyCatalogue, EveryIdentifierRoundTripsIgnoringCase) {
    ExpectNamesRoundTrip<TviewerExportPropertyAG>(enumCount<TviewerExportPropertyAG>);
    ExpectNamesRoundTrip<TviewerExportPropertyOrder>(enumCount<TviewerExportPropertyOrder>);
    ExpectNamesRoundTrip<TviewerExportPropertyResource>(enumCount<TviewerExportPropertyResource>);
    ExpectNamesRoundTrip<TviewerFilterProperty>(enumCount<TviewerFilterProperty>);
    // The counts from here on are written by hand. A value added to one of these enumerations
    // stays untested until its number is raised.
    ExpectNamesRoundTrip<TviewerExportTimeMode>(6);
    ExpectNamesRoundTrip<TviewerExportDurationMode>(5);
    ExpectNamesRoundTrip<TviewerRangeType>(5);
    ExpectNamesRoundTrip<TviewerLineHeightType>(3);
    ExpectNamesRoundTrip<TviewerPropType>(4);
}

TEST(PropertyCatalogue, CountsAndOrdinalsAreTheFileFormat) {
    // These totals change with each added value, even at the end, where the ordinals of the
    // existing values stay the same.
    EXPECT_EQ(enumCount<TviewerExportPropertyAG>, 61u);
    EXPECT_EQ(enumCount<TviewerExportPropertyOrder>, 78u);
    EXPECT_EQ(enumCount<TviewerExportPropertyResource>, 26u);
    EXPECT_EQ(enumCount<TviewerFilterProperty>, 63u);

    // Ties a number to a name: a value inserted before vepAGfix would move it from 33 to 34, and
    // this line would fail.
    EXPECT_EQ(ExportPropertyAGToName(TviewerExportPropertyAG{33}), "vepAGfix");
    EXPECT_EQ(ExportPropertyOrderToName(TviewerExportPropertyOrder{19}), "vepOrderNr");
    EXPECT_EQ(ExportPropertyResourceToName(TviewerExportPropertyResource{10}), "vepResCapa");
    EXPECT_EQ(FilterPropertyToName(TviewerFilterProperty{37}), "vfpDelay");
    // The spelling "vedmSeond" is the identifier that texts have to use. A corrected spelling in a
    // text is not recognised.
    EXPECT_EQ(ExportDurationModeToName(TviewerExportDurationMode{0}), "vedmSeond");
    EXPECT_EQ(RangeTypeToName(TviewerRangeType::vrtHours), "vrtHours");
    EXPECT_EQ(LineHeightTypeToName(TviewerLineHeightType::vlhMinimum), "vlhMinimum");
    EXPECT_EQ(PropTypeToName(TviewerPropType::ptFilterGeneric), "ptFilterGeneric");
}

TEST(PropertyCatalogue, TextsThatNameNoValueGive255) {
    EXPECT_EQ(NameToExportPropertyAG(QStringLiteral("VEPAGSTARTTIME")),
              TviewerExportPropertyAG::vepAGstartTime);
    EXPECT_EQ(NameToExportDurationMode(QStringLiteral("vedmSeond")),
              TviewerExportDurationMode::vedmSeond);

    // In turn: empty, an identifier of another enumeration, a leading blank, a missing last
    // letter, and another catalogue. The converter therefore neither trims nor accepts a mere
    // beginning of a name.
    for (const QString& text :
         {QString(), QStringLiteral("vedmSecond"), QStringLiteral(" vepAGstartTime"),
          QStringLiteral("vepAGstartTim"), QStringLiteral("vepOrderNr")})
        EXPECT_EQ(static_cast<int>(NameToExportPropertyAG(text)), 255) << text.toStdString();
    EXPECT_EQ(static_cast<int>(NameToExportDurationMode(QStringLiteral("vedmSecond"))), 255);
    // Only ASCII letters fold: the Kelvin sign, which Unicode lowers to "k", is no "k".
    EXPECT_EQ(
        static_cast<int>(NameToExportPropertyOrder(QStringLiteral("vepOrderBrea\u212Apoint"))),
        255);
    // The counterpart with an ordinary capital K is found, so the miss above is due to the Kelvin
    // sign alone.
    EXPECT_EQ(NameToExportPropertyOrder(QStringLiteral("vepOrderBreaKpoint")),
              TviewerExportPropertyOrder::vepOrderBreakpoint);
}

TEST(PropertyCatalogue, NamedConvertersOfEveryEnumeration) {
    // One value per enumeration is enough here, because the identifiers are covered value by value
    // in the round trip above. This checks the named functions themselves.
    ExpectNamedPair(ExportPropertyAGToName, NameToExportPropertyAG,
                    TviewerExportPropertyAG::vepAGsetupValues, "vepAGsetupValues");
    ExpectNamedPair(ExportPropertyOrderToName, NameToExportPropertyOrder,
                    TviewerExportPropertyOrder::vepOrderSortNo, "vepOrderSortNo");
    ExpectNamedPair(ExportPropertyResourceToName, NameToExportPropertyResource,
                    TviewerExportPropertyResource::vepResUserComment, "vepResUserComment");
    ExpectNamedPair(FilterPropertyToName, NameToFilterProperty,
                    TviewerFilterProperty::vfpAGqueueTime, "vfpAGqueueTime");
    ExpectNamedPair(ExportTimeModeToName, NameToExportTimeMode,
                    TviewerExportTimeMode::vetmMonthAndYear, "vetmMonthAndYear");
    ExpectNamedPair(ExportDurationModeToName, NameToExportDurationMode,
                    TviewerExportDurationMode::vedmWeek, "vedmWeek");
    ExpectNamedPair(RangeTypeToName, NameToRangeType, TviewerRangeType::vrtDate, "vrtDate");
    ExpectNamedPair(LineHeightTypeToName, NameToLineHeightType, TviewerLineHeightType::vlhMaximum,
                    "vlhMaximum");
    ExpectNamedPair(PropTypeToName, NameToPropType, TviewerPropType::ptResource, "ptResource");
}

TEST(PropertyCatalogue, FilterGroupsByOrdinal) {
    using enum TviewerFilterProperty;
    using enum TviewerPropType;
    const std::pair<TviewerFilterProperty, TviewerPropType> cases[] = {
        {vfpCustomerName, ptOrder},  {vfpDelay, ptOrder},        {vfpResourceNr, ptResource},
        {vfpDepartment, ptResource}, {vfpHasAGbreakpoint, ptAG}, {vfpUserDefined, ptAG},
    };
    for (const auto& [property, group] : cases)
        EXPECT_EQ(FilterPropertyGroup(property), group)
            << FilterPropertyToName(property).toStdString();
    // The order property vfpDelay has ordinal 37, as pinned above, so the resource group starts
    // directly behind it at 38.
    EXPECT_EQ(static_cast<int>(vfpResourceNr), 38);
    // From the table above this is an operation property, so the resource group has to end before
    // 47.
    EXPECT_EQ(static_cast<int>(vfpHasAGbreakpoint), 47);
}

TEST(PropertyCatalogue, FilterPropertySetText) {
    // Blanks around an entry are trimmed, while the unknown "junk" and the empty entry are skipped
    // without an error.
    const TviewerPropertySet set =
        TextToFilterPropertySet(QStringLiteral("vfpAGfix, junk, , vfpDelay"));
    EXPECT_EQ(set, (TviewerPropertySet{TviewerFilterProperty::vfpAGfix,
                                       TviewerFilterProperty::vfpDelay}));
    // The text follows the order of the set, not that of the input: vfpAGfix was read first but is
    // written last. Entries are joined by a comma without a blank.
    EXPECT_EQ(FilterPropertySetToText(set), "vfpDelay,vfpAGfix");

    // An empty set and an empty text correspond to each other in both directions.
    EXPECT_EQ(FilterPropertySetToText(TviewerPropertySet()), "");
    EXPECT_TRUE(TextToFilterPropertySet(QString()).IsEmpty());
    // Entries are matched without regard to case, like single identifiers.
    EXPECT_EQ(TextToFilterPropertySet(QStringLiteral("VFPUSERDEFINED,vfpCustomerName")),
              (TviewerPropertySet{TviewerFilterProperty::vfpCustomerName,
                                  TviewerFilterProperty::vfpUserDefined}));
}

TEST(PropertyCatalogue, CaptionsWithNeutralWordingAndTwins) {
    // The second argument asks for the neutral wording: with true the order number is just "Nr.",
    // with false it names the order.
    EXPECT_EQ(PropertyCaption(QStringLiteral("vepOrderNr"), true), "Nr.");
    EXPECT_EQ(PropertyCaption(QStringLiteral("vepOrderNr"), false), "Auftragsnr.");
    EXPECT_EQ(PropertyCaption(QStringLiteral("vepOrderBANr"), true), "BA-Nr.");
    EXPECT_EQ(PropertyCaption(QStringLiteral("vepAGFirstTimePlannedToday"), false),
              "Datum als AG zum 1. Mal \"heute\" geplant war");
    // A filter identifier without a caption of its own shows its export twin's, never the
    // neutral one.
    EXPECT_EQ(PropertyCaption(QStringLiteral("vfpAGfix"), false), "AG fixiert");
    // The neutral wording is asked for, yet the result is "Auftragsnr." and not the "Nr." that
    // vepOrderNr gives.
    EXPECT_EQ(PropertyCaption(QStringLiteral("vfpOrderNr"), true), "Auftragsnr.");
    EXPECT_EQ(PropertyCaption(QStringLiteral("vfpAGte"), false), "AG-Bearbeitungszeit (Minuten)");

    // Captions are looked up by exact case, unlike the conversion to a value, so "VEPORDERNR"
    // finds nothing. The user-defined properties have no caption here either, and a caller gets an
    // empty string for them.
    for (const char* noCaption : {"vepAGuserDefined", "vepOrderUserDefined", "vepResUserDefined",
                                  "vfpUserDefined", "nonsense", "", "VEPORDERNR"})
        EXPECT_EQ(PropertyCaption(QString::fromLatin1(noCaption), false), "") << noCaption;
}

TEST(PropertyCatalogue, EveryValueButTheUserDefinedHasACaption) {
    // The argument serves twice: its type selects the enumeration and its value ends the loop.
    const auto expectCaptions = [](auto last) {
        using E = decltype(last);
        // Stops before the value passed in, which leaves out the user-defined one. A value placed
        // behind it would not be checked, so the user-defined value has to stay last.
        for (int ordinal = 0; ordinal < static_cast<int>(last); ++ordinal) {
            const QString name = EnumName(static_cast<E>(ordinal));
            EXPECT_FALSE(PropertyCaption(name, false).isEmpty()) << name.toStdString();
        }
    };
    expectCaptions(TviewerExportPropertyAG::vepAGuserDefined);
    expectCaptions(TviewerExportPropertyOrder::vepOrderUserDefined);
    expectCaptions(TviewerExportPropertyResource::vepResUserDefined);
    expectCaptions(TviewerFilterProperty::vfpUserDefined);
}

TEST(PropertyCatalogue, ModeAndFontCaptions) {
    EXPECT_EQ(TimeModeCaption(TviewerExportTimeMode::vetmTimestamp), "Zeitstempel");
    EXPECT_EQ(TimeModeCaption(TviewerExportTimeMode::vetmWeekAndYear), "Kalenderwoche / Jahr");
    EXPECT_EQ(DurationUnitCaption(TviewerExportDurationMode::vedmSeond), "Sek.");
    EXPECT_EQ(DurationUnitCaption(TviewerExportDurationMode::vedmWeek), "Wochen");

    // A missing font is allowed and gives an empty caption.
    EXPECT_EQ(FontCaption(nullptr), "");
    TFontSpec font;
    font.name = QStringLiteral("Arial");
    font.size = 10;
    EXPECT_EQ(FontCaption(&font), "Schrift: Arial, Größe: 10");
    // Placeholders in a font name must appear as plain text. If the name were taken as part of a
    // format string, its %d could take the size that belongs to the end of the caption.
    font.name = QStringLiteral("Font %d%s");
    EXPECT_EQ(FontCaption(&font), "Schrift: Font %d%s, Größe: 10");
}

TEST(PropertyCatalogue, MaxUserIndexesAreOnlyRaised) {
    // Other tests in the same program may have raised the global indexes, so the test cannot rely
    // on the initial -1.
    ResetMaxUserIndexes();
    EXPECT_EQ(maxUserIndexAG.Value(), -1);
    RaiseMaxUserIndex(TviewerPropType::ptAG, 4);
    // The lower index comes second on purpose: 4 has to remain.
    RaiseMaxUserIndex(TviewerPropType::ptAG, 2);
    // Index 0 is a real index and raises the value from -1, which is why "none so far" is -1 and
    // not 0.
    RaiseMaxUserIndex(TviewerPropType::ptResource, 0);
    // The generic filter type has no highest index of its own, so this 9 must not appear in any of
    // the three checked below.
    RaiseMaxUserIndex(TviewerPropType::ptFilterGeneric, 9);
    EXPECT_EQ(maxUserIndexAG.Value(), 4);
    EXPECT_EQ(maxUserIndexOrder.Value(), -1);
    EXPECT_EQ(maxUserIndexRes.Value(), 0);
    // Shows that a reset also lowers raised values, and leaves the indexes clear for tests that
    // follow.
    ResetMaxUserIndexes();
    EXPECT_EQ(maxUserIndexAG.Value(), -1);
    EXPECT_EQ(maxUserIndexRes.Value(), -1);
}

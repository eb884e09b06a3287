// User-defined properties: declaring columns from import headers, the value texts per type,
// properties by identifier, "%" text variables and the sort by a user-defined property.
#include "data/propertyFormat.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/text/formatSettings.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

namespace {

using enum TviewerAdditionalPropertyType;

// Sets the program's regional decimal separator for the lifetime of the object.
class RegionalDecimalSeparator {
public:
    // The old separator is read in the initialiser list, before the body overwrites the shared
    // settings. The destructor can thus restore it even when a failed assertion leaves the test
    // early.
    explicit RegionalDecimalSeparator(QChar separator)
        : previous_(FormatSettings().DecimalSeparator) {
        FormatSettings().DecimalSeparator = separator;
    }
    ~RegionalDecimalSeparator() { FormatSettings().DecimalSeparator = previous_; }
    // A copy would write the separator back a second time, at the end of its own lifetime, so
    // copying is ruled out.
    RegionalDecimalSeparator(const RegionalDecimalSeparator&) = delete;
    RegionalDecimalSeparator& operator=(const RegionalDecimalSeparator&) = delete;

private:
    QChar previous_;
};

// Declares the columns on the first entity as an import does, then stores the values.
void AddColumns(TviewerDataAdditionalProperty& entity,
                std::initializer_list<std::pair<const char*, const char*>> columns) {
    // The -1 appends the value, so the sequence of the columns gives the indices by which the
    // tests address them later.
    for (const auto& [header, value] : columns)
        entity.AddAdditionalProperty(QString::fromUtf8(header), QString::fromUtf8(value), true, -1);
}

int SignOf(int comparison) {
    // Reduces a comparison to -1, 0 or 1, so that the tests depend on its sign and not on its
    // size.
    return comparison < 0 ? -1 : (comparison > 0 ? 1 : 0);
}

} // namespace

TEST(AdditionalProperties, HeaderDeclaresNameAndTypeByLetter) {
    struct Case {
        const char* header;
        const char* name;
        TviewerAdditionalPropertyType type;
    };
    // The header is split at the first double underscore: "R__a__b" is a real number named "a__b".
    // A prefix that is no known type letter, such as "x", "RR" or nothing at all, is dropped as
    // well and leaves the type string; a header without the double underscore is a string under
    // its full name.
    const Case cases[] = {
        {"R__Gewicht", "Gewicht", vapReal},    {"x__Farbe", "Farbe", vapString},
        {"Farbe", "Farbe", vapString},         {"S__Text", "Text", vapString},
        {"I__Anzahl", "Anzahl", vapInteger},   {"D__Dauer", "Dauer", vapDuration},
        {"T__Termin", "Termin", vapTimestamp}, {"B__Eilig", "Eilig", vapBoolean},
        {"RR__Lang", "Lang", vapString},       {"R__a__b", "a__b", vapReal},
        {"__Leer", "Leer", vapString},
    };
    PlanFixture plan;
    TviewerDataRessource& resource = plan.build.Resource("M1");
    for (const Case& entry : cases)
        resource.AddAdditionalProperty(QString::fromUtf8(entry.header), QStringLiteral("v"), true,
                                       -1);

    const TviewerDataRessourceList& list = *plan.data.Ressourcen;
    // Names and types are parallel lists with one entry per column. The sizes are asserted first
    // because the loop below indexes both.
    ASSERT_EQ(list.additionalPropertyName.size(), std::size(cases));
    ASSERT_EQ(list.additionalPropertyType.size(), std::size(cases));
    for (int index = 0; index < int(std::size(cases)); ++index) {
        SCOPED_TRACE(cases[index].header);
        EXPECT_EQ(list.additionalPropertyName[index], cases[index].name);
        EXPECT_EQ(list.additionalPropertyType[index], cases[index].type);
    }
    EXPECT_EQ(resource.additionalProperty().size(), std::size(cases));
}

TEST(AdditionalProperties, ValuesAppendOrReplaceByIndex) {
    PlanFixture plan;
    TviewerDataRessource& first = plan.build.Resource("M1");
    TviewerDataRessource& second = plan.build.Resource("M2");
    AddColumns(first, {{"Halle", "H1"}, {"I__Platz", "4"}});
    // The second resource passes false and plain names, since the columns are already declared by
    // the first. Index -1 appends "H2"; index 5 lies beyond the single value held and appends "7"
    // too; index 0 exists, so "H3" replaces "H2".
    second.AddAdditionalProperty(QStringLiteral("Halle"), QStringLiteral("H2"), false, -1);
    second.AddAdditionalProperty(QStringLiteral("Platz"), QStringLiteral("7"), false, 5);
    second.AddAdditionalProperty(QStringLiteral("Halle"), QStringLiteral("H3"), false, 0);

    EXPECT_EQ(second.additionalProperty(), QStringList({"H3", "7"}));
    EXPECT_EQ(plan.data.Ressourcen->additionalPropertyName, QStringList({"Halle", "Platz"}));
}

TEST(AdditionalProperties, ListAnswersByExactNameAndIndex) {
    PlanFixture plan;
    TviewerDataRessource& resource = plan.build.Resource("M1");
    AddColumns(resource, {{"Farbe", "rot"}, {"R__Gewicht", "2.5"}});
    const TviewerDataRessourceList& list = *plan.data.Ressourcen;

    EXPECT_EQ(list.GetAdditionalPropertyIndex(QStringLiteral("Gewicht")), 1);
    EXPECT_EQ(list.GetAdditionalPropertyIndex(QStringLiteral("gewicht")), -1);
    // An index without a column gets a substitute name that counts from one: 4 becomes 5, and -1
    // becomes 0. The type falls back to string in the same way.
    EXPECT_EQ(list.GetAdditionalPropertyName(4), "Zusatzeigenschaft 5");
    EXPECT_EQ(list.GetAdditionalPropertyName(-1), "Zusatzeigenschaft 0");
    EXPECT_EQ(list.GetAdditionalPropertyType(1), vapReal);
    EXPECT_EQ(list.GetAdditionalPropertyType(2), vapString);
    EXPECT_EQ(resource.GetAdditionalPropertyIndex(QStringLiteral("Farbe")), 0);

    TviewerDataRessource unlisted;
    // An entity without a list has no place to record a column: the value is stored, but name and
    // type of the declaration are lost. The name is then empty, not the numbered substitute that a
    // list gives.
    unlisted.AddAdditionalProperty(QStringLiteral("R__Gewicht"), QStringLiteral("3"), true, -1);
    EXPECT_EQ(unlisted.additionalProperty(), QStringList({"3"}));
    EXPECT_EQ(unlisted.GetAdditionalPropertyIndex(QStringLiteral("Gewicht")), -1);
    EXPECT_EQ(unlisted.GetAdditionalPropertyName(0), "");
    EXPECT_EQ(unlisted.GetAdditionalPropertyType(0), vapString);

    // Clearing the list drops the column declarations along with the entities, so columns have to
    // be declared again afterwards.
    plan.data.Ressourcen->Clear();
    EXPECT_TRUE(list.additionalPropertyName.isEmpty());
    EXPECT_TRUE(list.additionalPropertyType.isEmpty());
}

TEST(AdditionalProperties, ValueTextFollowsTypeAndColumnModes) {
    PlanFixture plan;
    // The comma differs from the point of the data format, so the expected texts reveal which of
    // the two applies: the real number appears as "2,50", the duration in hours as "1.00".
    RegionalDecimalSeparator regional(u',');
    plan.settings.config.DecimalPlacesGeneric = 2;
    plan.settings.config.DecimalPlacesDuration = 2;
    TviewerDataRessource& resource = plan.build.Resource("M1");
    AddColumns(resource, {{"R__Gewicht", "2.5"},
                          {"R__Fehler", "2,5"},
                          {"D__Dauer", "3600"},
                          {"T__Termin", "20240305143000"},
                          {"T__Kaputt", "2024xx05"},
                          {"B__Eilig", "1"},
                          {"B__Ruhig", "0"},
                          {"I__Anzahl", "0042"},
                          {"Farbe", "rot"},
                          {"R__Leer", ""},
                          {"T__LeerZeit", ""}});

    struct Case {
        int index;
        TviewerExportTimeMode timeMode;
        TviewerExportDurationMode durationMode;
        TviewerExportBooleanMode booleanMode;
        const char* expected;
    };
    using enum TviewerExportTimeMode;
    using enum TviewerExportDurationMode;
    using enum TviewerExportBooleanMode;
    // The durations are stored in seconds: 3600 is 1.00 in hours and plain 3600 in seconds.
    // Timestamp mode passes the stored digits through, while date mode has to read them and yields
    // nothing for an unreadable value. Integers keep their leading zeros. Empty values stay empty,
    // even for the real number, and index 11 lies behind the eleven columns and gives an empty
    // text too.
    const Case cases[] = {
        {0, vetmTimestamp, vedmDay, vebmYesNo, "2,50"},
        {1, vetmTimestamp, vedmDay, vebmYesNo, "0,00"}, // stored with "," is no number
        {2, vetmTimestamp, vedmHour, vebmYesNo, "1.00"},
        {2, vetmTimestamp, vedmSeond, vebmYesNo, "3600"},
        {3, vetmTimestamp, vedmDay, vebmYesNo, "20240305143000"},
        {3, vetmDateOnly, vedmDay, vebmYesNo, "05.03.2024"},
        {4, vetmDateOnly, vedmDay, vebmYesNo, ""},
        {5, vetmTimestamp, vedmDay, vebmZeroOne, "1"},
        {6, vetmTimestamp, vedmDay, vebmYesNo, "nein"},
        {7, vetmTimestamp, vedmDay, vebmYesNo, "0042"},
        {8, vetmTimestamp, vedmDay, vebmYesNo, "rot"},
        {9, vetmTimestamp, vedmDay, vebmYesNo, ""},
        {10, vetmTimestamp, vedmDay, vebmYesNo, ""},
        {11, vetmTimestamp, vedmDay, vebmYesNo, ""},
    };
    const TviewerPropertyFormat propertyFormat =
        TviewerPropertyFormat::FromSettings(plan.settings.config, dataFormatSettings());
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.index);
        TviewerExportColResource column;
        column.userDefinedIndex = entry.index;
        column.timeMode = entry.timeMode;
        column.durationMode = entry.durationMode;
        column.booleanMode = entry.booleanMode;
        EXPECT_EQ(resource.ExportAdditionalProperty(column, propertyFormat), entry.expected);
    }
}

TEST(AdditionalProperties, PropertyByIdentifierReachesOrderAndResourceOfAnOperation) {
    PlanFixture plan;
    const TConfig& settings = plan.settings.config;
    TviewerDataRessource& machine = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& operation = plan.build.Operation("A1-10", order, {&machine});
    TviewerDataAG& unplaced = plan.build.Operation("A1-20", order, {});
    AddColumns(machine, {{"Halle", "H7"}});
    AddColumns(order, {{"Projekt", "P-42"}});
    AddColumns(operation, {{"B__Eilig", "1"}});

    // The prefix chooses the entity and the rest is the name of its column. An operation answers
    // for its order and its resource as well as for itself.
    EXPECT_EQ(operation.GetProperty(QStringLiteral("vepOrder_Projekt"), settings), "P-42");
    EXPECT_EQ(operation.GetProperty(QStringLiteral("vepRes_Halle"), settings), "H7");
    // A Boolean as its file column: 0/1.
    EXPECT_EQ(operation.GetProperty(QStringLiteral("vepAG_Eilig"), settings), "1");
    EXPECT_EQ(order.GetProperty(QStringLiteral("vepOrder_Projekt"), settings), "P-42");
    EXPECT_EQ(machine.GetProperty(QStringLiteral("vepRes_Halle"), settings), "H7");

    // Without a resource there is nothing to ask, and the text is empty. The reach also goes one
    // way: order and machine do not answer for the operation, nor the machine for the order.
    EXPECT_EQ(unplaced.GetProperty(QStringLiteral("vepRes_Halle"), settings), "");
    EXPECT_EQ(order.GetProperty(QStringLiteral("vepAG_Eilig"), settings), "");
    EXPECT_EQ(machine.GetProperty(QStringLiteral("vepOrder_Projekt"), settings), "");
    // Column names are matched with their case. The two identifiers after this one lack the
    // underscore form or the prefix and match nothing, which gives an empty text and no error.
    EXPECT_EQ(operation.GetProperty(QStringLiteral("vepOrder_projekt"), settings), "");
    EXPECT_EQ(operation.GetProperty(QStringLiteral("vepAGkeinName"), settings), "");
    EXPECT_EQ(operation.GetProperty(QStringLiteral("Projekt"), settings), "");
}

namespace {

// An operation whose fixed properties name the column they were asked for.
class ColumnEchoAG final : public TviewerDataAG {
public:
    using TviewerDataAG::TviewerDataAG;

    QString ExportProperty(const TviewerExportColGeneric& exportSetting,
                           const TviewerPropertyFormat& propertyFormat) const override {
        // Puts catalogue, property name and decimal separator into one text, so a single
        // comparison shows how GetProperty filled both arguments.
        return PropTypeToName(exportSetting.PropType()) + QLatin1Char(':') +
               exportSetting.PropertyName() + QLatin1Char(':') +
               propertyFormat.numberFormat.DecimalSeparator;
    }
};

} // namespace

TEST(AdditionalProperties, FixedPropertyIsWrittenByTheEntityForItsCatalogue) {
    PlanFixture plan;
    const TConfig& settings = plan.settings.config;
    RegionalDecimalSeparator regional(u',');
    auto created = std::make_unique<ColumnEchoAG>(plan.data.Arbeitsgaenge.get());
    created->originalID = QStringLiteral("A1-10");
    TviewerDataAG& operation = *plan.data.Arbeitsgaenge->AppendUnsorted(std::move(created));

    // The name is found although its case differs from vepAGname, but the prefix in capitals is
    // not recognised. The final point shows that the fixed property is written in the data format,
    // in spite of the regional comma.
    EXPECT_EQ(operation.GetProperty(QStringLiteral("vepAGNAME"), settings), "ptAG:vepAGname:.");
    EXPECT_EQ(operation.GetProperty(QStringLiteral("VEPAGNAME"), settings), "");
    EXPECT_EQ(operation.GetProperty(QStringLiteral("vepAGunbekannt"), settings), "");
}

TEST(AdditionalProperties, ReplacesVariablesOfTheEntityAndTheSettings) {
    PlanFixture plan;
    const TConfig& settings = plan.settings.config;
    plan.settings.config.abasEDPserver = QStringLiteral("edp-01");
    TviewerDataRessource& machine = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& operation = plan.build.Operation("A1-10", order, {&machine});
    AddColumns(machine, {{"Halle", "H7"}});
    AddColumns(order, {{"Projekt", "P-42"}});
    // "FarbeNeu" begins with the name of another column, so replacing "Farbe" first would leave
    // "rotNeu" behind. The last three values give text that forms or completes further variables
    // once it is inserted.
    AddColumns(operation, {{"Farbe", "rot"},
                           {"FarbeNeu", "blau"},
                           {"Teil", "Farbe"},
                           {"Vorlage", "Projekt %vepOrder_Projekt"},
                           {"Prozent", "50%"}});

    struct Case {
        QString text;
        QString expected;
    };
    // A name ends at characters such as a point, slash, hyphen or blank, yet a blank directly
    // after "%" still belongs to it: "100% sicher" loses all from the "%" on, while "%unbekannt
    // bleibt leer" keeps the text after the name. Unknown names become empty, so "%configFoo"
    // leaves just the two slashes. The value of Vorlage brings in a variable of the order, which
    // is replaced in turn.
    const Case cases[] = {
        {"%vepOrder_Projekt", "P-42"},
        {"Rechner %configComputername.", "Rechner " + ComputerNameText() + "."},
        {"%configAbasEDPserver/%configFoo/", "edp-01//"},
        {"100% sicher", "100"},
        {"ohne Variable", "ohne Variable"},
        {"%vepAG_Farbe %vepAG_FarbeNeu %vepAG_Farbe", "rot blau rot"},
        {"%vepRes_Halle-%vepAG_Vorlage", "H7-Projekt P-42"},
        // The replacement of Teil completes the name after "%vepAG_" further on.
        {"%vepAG_Teil: %vepAG_%vepAG_Teil", "Farbe: rot"},
        // A value's "%" with the text after it forms the next variable.
        {"%vepAG_Prozent sicher", "50"},
        {"%unbekannt bleibt leer", " bleibt leer"},
    };
    WarningCapture warnings;
    for (const Case& entry : cases)
        EXPECT_EQ(operation.ReplacePropertyVariables(entry.text, settings), entry.expected)
            << qPrintable(entry.text);
    // Unknown variables vanish silently; a warning is not part of that case.
    EXPECT_EQ(warnings.list.Count(), 0);

    // The settings handed in give the values, not the program's settings object.
    TConfigValues other;
    other.abasEDPserver = QStringLiteral("edp-02");
    // The variable's name differs from the field's: "%configAbasEDPclient" is answered from
    // abasEDPmandant.
    other.abasEDPmandant = QStringLiteral("m7");
    EXPECT_EQ(
        operation.ReplacePropertyVariables("%configAbasEDPserver/%configAbasEDPclient", other),
        "edp-02/m7");
}

TEST(AdditionalProperties, CycleOfVariablesEndsWithOneWarning) {
    PlanFixture plan;
    const TConfig& settings = plan.settings.config;
    TviewerDataAG& operation = plan.build.Operation("A1-10", plan.build.Order("A1"), {});
    // "Selbst" contains itself, "Hin" and "Her" contain each other, and "Zwei" merely refers to
    // "Eins" without a way back.
    AddColumns(operation, {{"Selbst", "a%vepAG_Selbst"},
                           {"Hin", "h%vepAG_Her"},
                           {"Her", "%vepAG_Hin"},
                           {"Eins", "1"},
                           {"Zwei", "%vepAG_Eins"}});
    {
        WarningCapture warnings;
        // Each occurrence yields its "a", and the variable met again inside its own value becomes
        // empty. Two occurrences in the text still give a single warning.
        EXPECT_EQ(operation.ReplacePropertyVariables("x %vepAG_Selbst %vepAG_Selbst y", settings),
                  "x a a y");
        EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcRemain, {"%vepAG_Selbst"}));
    }
    {
        WarningCapture warnings;
        // "Hin" gives "h" and "Her", which leads back to "Hin". The cycle is cut there, so "h"
        // remains, and the warning names the variable that was met again.
        EXPECT_EQ(operation.ReplacePropertyVariables("[%vepAG_Hin]", settings), "[h]");
        EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcRemain, {"%vepAG_Hin"}));
    }
    {
        // A variable met again through another value is no cycle.
        WarningCapture warnings;
        EXPECT_EQ(operation.ReplacePropertyVariables("%vepAG_Eins %vepAG_Zwei", settings), "1 1");
        EXPECT_EQ(warnings.list.Count(), 0);
    }
}

TEST(AdditionalProperties, CompareOrdersByDeclaredType) {
    PlanFixture plan;
    TviewerDataRessource& a = plan.build.Resource("M1");
    TviewerDataRessource& b = plan.build.Resource("M2");
    AddColumns(a, {{"I__Anzahl", ""},
                   {"R__Gewicht", ""},
                   {"D__Dauer", ""},
                   {"T__Termin", ""},
                   {"B__Eilig", ""},
                   {"Name", ""}});
    // The columns belong to the common list and were declared through the first resource; the
    // second needs just six empty values so that the loop can assign to them by index.
    b.EditAdditionalProperty() = QStringList(6, QString());

    struct Case {
        int index;
        const char* valueA;
        const char* valueB;
        int expected;
    };
    // Numbers compare by value, so 9 precedes 10 although the text "9" would follow "10". For
    // Booleans the true value comes first, and "ja" counts as false like "0". An empty timestamp
    // precedes a filled one. Strings compare with their case, capitals first. Index 9 has no
    // column, and both sides count as equal.
    const Case cases[] = {
        {0, "9", "10", -1},
        {0, "x", "0", 0}, // unreadable integers count as 0
        {1, "2.5", "10", -1},
        {1, "10.25", "10.5", -1},
        {2, "3600", "600", 1},
        {3, "20240101120000", "20231231235959", 1},
        {3, "20240101120000", "20240101120000", 0},
        {4, "1", "0", -1},
        {4, "0", "1", 1},
        {4, "0", "ja", 0},
        {4, "1", "1", 0},
        {0, "", "5", -1},
        {3, "20240101120000", "", 1},
        {5, "b", "a", 1},
        {5, "B", "a", -1},
        {9, "", "", 0},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(testing::Message()
                     << entry.index << ": " << entry.valueA << " / " << entry.valueB);
        // Index 9 has no value to assign to; the guard keeps the access inside the lists while the
        // comparison itself is still tried.
        if (entry.index < a.additionalProperty().size()) {
            a.EditAdditionalProperty()[entry.index] = QString::fromUtf8(entry.valueA);
            b.EditAdditionalProperty()[entry.index] = QString::fromUtf8(entry.valueB);
        }
        EXPECT_EQ(SignOf(CompareAdditionalProperty(&a, &b, entry.index, dataFormatSettings())),
                  entry.expected);
    }

    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    a.EditAdditionalProperty()[1] = QStringLiteral("2,5");
    b.EditAdditionalProperty()[1] = QStringLiteral("10");
    // The separator is that of the settings passed in: with the comma "2,5" reads as 2.5 and
    // precedes 10, whereas text order would put "10" first.
    EXPECT_EQ(SignOf(CompareAdditionalProperty(&a, &b, 1, comma)), -1);
}

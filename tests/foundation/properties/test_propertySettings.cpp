// The property settings file: what it names is taken, what it does not name keeps its default,
// and names it does not know are passed over. The writer gives back what the reader takes.

#include "foundation/exceptions.h"
#include "foundation/properties/propertySettings.h"
#include "support/tempFolder.h"
#include "support/propertySettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using enum TviewerExportPropertyOrder;
using enum TviewerExportPropertyResource;
using enum TviewerFilterProperty;

// The file the defaults give, byte for byte.
const QByteArray defaultFile = "useColorCombo=1\r\n"
                               "useColorAllInfo=0\r\n"
                               "useGroupsAllInfo=1\r\n"
                               "colorOperations=clBlack\r\n"
                               "colorOrders=$00000075\r\n"
                               "colorRes=clNavy\r\n"
                               "ignorePropOperations=\r\n"
                               "ignorePropOrders=vepOrderAutoPrio,\r\n"
                               "ignorePropRes=\r\n"
                               "ignorePropFilter=\r\n";

// Turns the settings into their file bytes, which lets the tests compare whole objects without
// naming each field. A setting the writer left out would go unnoticed here.
QByteArray WrittenProperties(const TviewerConfigProperties& properties) {
    TempFolder folder;
    properties.SaveToFile(folder.FilePath(QStringLiteral("vorlixProp.qmf")));
    return folder.ReadFile(QStringLiteral("vorlixProp.qmf"));
}

// Reads the bytes over a newly made object, so whatever the content doesn't name holds its default
// in the result.
TviewerConfigProperties Loaded(const QByteArray& content) {
    TempFolder folder;
    TviewerConfigProperties properties;
    properties.LoadFromFile(folder.WriteFile(QStringLiteral("vorlixProp.qmf"), content));
    return properties;
}

} // namespace

TEST(PropertySettings, TheFileSetsWhatItNamesAndKeepsTheRest) {
    TempFolder folder;
    // The content mixes cases on purpose: flags set against their defaults, a colour by name and
    // one as a hex number, an identifier in capitals, an unknown identifier inside a list, and an
    // unknown key. None of the unknown names may stop the lines or fields after them.
    const QString file =
        folder.WriteFile(QStringLiteral("vorlixProp.qmf"),
                         "useColorAllInfo=1\r\n"
                         "useGroupsAllInfo=0\r\n"
                         "colorOrders=clRed\r\n"
                         "colorRes=$00123456\r\n"
                         "ignorePropOrders=vepOrderNr,VEPORDERORIGINALID,gibtEsNicht,\r\n"
                         "ignorePropRes=\r\n"
                         "unknownKey=1\r\n");
    TviewerConfigProperties properties;
    properties.LoadFromFile(file);

    EXPECT_TRUE(properties.useColorCombo); // not named
    EXPECT_TRUE(properties.useColorAllInfo);
    EXPECT_FALSE(properties.useGroupsAllInfo);
    EXPECT_EQ(properties.colorOrders, clRed);
    EXPECT_EQ(properties.colorRes, TColor{0x123456});
    EXPECT_EQ(properties.colorOperations, clBlack);
    EXPECT_TRUE(properties.ignorePropOrders.Contains(TviewerExportPropertyOrder::vepOrderNr));
    // The file spells this one in capitals, so finding it shows that identifiers are matched
    // without regard to letter case.
    EXPECT_TRUE(
        properties.ignorePropOrders.Contains(TviewerExportPropertyOrder::vepOrderOriginalID));
    // The list replaces the default, which hid vepOrderAutoPrio.
    EXPECT_FALSE(
        properties.ignorePropOrders.Contains(TviewerExportPropertyOrder::vepOrderAutoPrio));
    // A successful load also makes the object remember the path it was read from.
    EXPECT_EQ(properties.myFilename, file);
}

// A missing file is not an error: nothing is thrown, the defaults stay, and even the remembered
// file name keeps its initial value instead of taking the path asked for.
TEST(PropertySettings, AMissingFileChangesNothing) {
    TempFolder folder;
    TviewerConfigProperties properties;
    properties.LoadFromFile(folder.FilePath(QStringLiteral("fehlt.qmf")));
    EXPECT_EQ(properties.myFilename, "vorlixProp.qmf");
    EXPECT_TRUE(properties.useGroupsAllInfo);
    EXPECT_FALSE(properties.useColorAllInfo);
    EXPECT_TRUE(properties.ignorePropOrders.Contains(TviewerExportPropertyOrder::vepOrderAutoPrio));
}

// Each file is read over the defaults; the result is compared through the written file, which
// holds every setting.
TEST(PropertySettings, ReadingTable) {
    // The function pointer receives an object holding the defaults and changes just what the
    // content should change. The lambdas capture nothing, which is what lets them convert to a
    // plain function pointer.
    struct Case {
        const char* name;
        QByteArray content;
        void (*expect)(TviewerConfigProperties& defaults);
    };
    const Case cases[] = {
        {"only one set named keeps every other default, vepOrderAutoPrio hidden too",
         "ignorePropRes=vepResCapa,vepResMDE,\r\n",
         [](TviewerConfigProperties& p) {
             p.ignorePropRes = {vepResCapa, vepResMDE};
         }},
        {"an empty list shows every property", "ignorePropOrders=\r\n",
         [](TviewerConfigProperties& p) { p.ignorePropOrders = {}; }},
        {"identifiers in any letter case, unknown and empty fields skipped",
         "ignorePropFilter=VFPCUSTOMERNR,gibtEsNicht,,vfpcustomername\r\n",
         [](TviewerConfigProperties& p) {
             // The file gives the number before the name. Both land in a set, so the order in the
             // file has no effect on what is written back.
             p.ignorePropFilter = {vfpCustomerName, vfpCustomerNr};
         }},
        {"a key in another letter case is no key", "IgnorePropRes=vepResCapa,\r\n",
         [](TviewerConfigProperties&) {}},
        {"only 1 is true", "useColorCombo=true\r\nuseColorAllInfo=1\r\nuseGroupsAllInfo=0\r\n",
         [](TviewerConfigProperties& p) {
             // The text "true" doesn't leave the setting alone: the key is known, and any value
             // other than 1 turns it off. The default here is on, so the change is visible.
             p.useColorCombo = false;
             p.useColorAllInfo = true;
             p.useGroupsAllInfo = false;
         }},
        {"colours by name or number, blanks around key and value trimmed",
         " colorOperations = clRed \r\ncolorOrders=$00ABCDEF\r\ncolorRes=255\r\n",
         [](TviewerConfigProperties& p) {
             p.colorOperations = clRed;
             p.colorOrders = 0xABCDEF;
             // A value without the $ is read as decimal, and 255 is 0x0000FF, the value of clRed,
             // because a TColor keeps red in its lowest byte.
             p.colorRes = clRed;
         }},
        {"a line without = is skipped", "useColorCombo\r\nuseColorAllInfo=1\r\n",
         [](TviewerConfigProperties& p) { p.useColorAllInfo = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TviewerConfigProperties expected;
        c.expect(expected);
        // Both sides pass through the same writer, so a difference can come only from the reading.
        // The remembered file name is not among the written keys, which is why the loaded object
        // may have another one than the expected object.
        EXPECT_EQ(WrittenProperties(Loaded(c.content)), WrittenProperties(expected));
    }
}

// Lines take effect one by one as they are read, and nothing is rolled back when one fails. The
// caller gets the exception and an object that is partly changed.
TEST(PropertySettings, AColourItCannotReadEndsTheFileWithTheLinesBeforeInForce) {
    TempFolder folder;
    const QString file =
        folder.WriteFile(QStringLiteral("vorlixProp.qmf"), "useColorAllInfo=1\r\n"
                                                           "colorOrders=keine Farbe\r\n"
                                                           "useGroupsAllInfo=0\r\n");
    TviewerConfigProperties properties;
    EXPECT_THROW(properties.LoadFromFile(file), EConvertError);
    EXPECT_TRUE(properties.useColorAllInfo);
    // The failing line leaves its own setting at the default $00000075 instead of storing a
    // half-read colour.
    EXPECT_EQ(properties.colorOrders, TColor{0x000075});
    // The third line would have turned this off. It is still on because reading stopped at the
    // second line.
    EXPECT_TRUE(properties.useGroupsAllInfo);
}

TEST(PropertySettings, TheDefaultsWriteTheKnownFileAndAWrittenFileReadsBackToTheSameBytes) {
    EXPECT_EQ(WrittenProperties(TviewerConfigProperties()), defaultFile);
    // A reader that took nothing at all would pass this too, since loading starts from the
    // defaults. That is why a second file goes through the same round trip below.
    EXPECT_EQ(WrittenProperties(Loaded(defaultFile)), defaultFile);

    const QByteArray changed = changedPropertySettingsFile;
    EXPECT_EQ(WrittenProperties(Loaded(changed)), changed);
}

TEST(PropertySettings, TheUserDefinedValuesAreNeverWritten) {
    TviewerConfigProperties properties;
    // Hiding just the user-defined value leaves the list empty, yet the key is still written. This
    // matters when reading back: an empty list replaces the default, while a missing key would
    // bring the hidden vepOrderAutoPrio back.
    properties.ignorePropOrders = {vepOrderUserDefined};
    properties.ignorePropFilter = {vfpCustomerName, vfpUserDefined};
    const QByteArray written = WrittenProperties(properties);
    // The line ends on both sides make the match cover a whole line, so an identifier left after
    // the equals sign would fail it.
    EXPECT_TRUE(written.contains("\r\nignorePropOrders=\r\n"));
    EXPECT_TRUE(written.contains("\r\nignorePropFilter=vfpCustomerName,\r\n"));
}

TEST(PropertySettings, AFileThatCannotBeWrittenRaises) {
    TempFolder folder;
    // The folder fehlt does not exist. Saving doesn't create it but raises.
    EXPECT_THROW(TviewerConfigProperties().SaveToFile(
                     folder.FilePath(QStringLiteral("fehlt/vorlixProp.qmf"))),
                 EFileError);
    // A folder in the file's place: nothing written, the folder untouched.
    QDir(folder.Path()).mkdir(QStringLiteral("vorlixProp.qmf"));
    EXPECT_THROW(
        TviewerConfigProperties().SaveToFile(folder.FilePath(QStringLiteral("vorlixProp.qmf"))),
        EFileError);
    // Still being a folder shows that the failed save did not delete or replace what stood under
    // the target name.
    EXPECT_TRUE(QFileInfo(folder.FilePath(QStringLiteral("vorlixProp.qmf"))).isDir());
}

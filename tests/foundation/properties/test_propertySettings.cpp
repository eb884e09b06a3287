// The property settings file: what it names is taken, what it does not name keeps its default,
// and names it does not know are passed over.

#include "foundation/properties/propertySettings.h"
#include "support/tempFolder.h"

#include <gtest/gtest.h>

TEST(PropertySettings, TheFileSetsWhatItNamesAndKeepsTheRest) {
    TempFolder folder;
    const QString file =
        folder.WriteFile(QStringLiteral("vorlixProp.qmf"),
                         "useColorAllInfo=1\r\n"
                         "useGroupsAllInfo=0\r\n"
                         "colorOrders=clRed\r\n"
                         "colorRes=$00123456\r\n"
                         "colorOperations=keine Farbe\r\n"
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
    EXPECT_EQ(properties.colorOperations, clBlack); // a text that names no colour
    EXPECT_TRUE(properties.ignorePropOrders.Contains(TviewerExportPropertyOrder::vepOrderNr));
    EXPECT_TRUE(
        properties.ignorePropOrders.Contains(TviewerExportPropertyOrder::vepOrderOriginalID));
    // The list replaces the default, which hid vepOrderAutoPrio.
    EXPECT_FALSE(
        properties.ignorePropOrders.Contains(TviewerExportPropertyOrder::vepOrderAutoPrio));
    EXPECT_EQ(properties.myFilename, file);
}

TEST(PropertySettings, AMissingFileChangesNothing) {
    TempFolder folder;
    TviewerConfigProperties properties;
    properties.LoadFromFile(folder.FilePath(QStringLiteral("fehlt.qmf")));
    EXPECT_EQ(properties.myFilename, "vorlixProp.qmf");
    EXPECT_TRUE(properties.useGroupsAllInfo);
    EXPECT_FALSE(properties.useColorAllInfo);
    EXPECT_TRUE(properties.ignorePropOrders.Contains(TviewerExportPropertyOrder::vepOrderAutoPrio));
}

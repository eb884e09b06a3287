/*
 * Checks which file name an import reader works out for a kind of record and a file variant, and
 * how it treats the data folder it is given. InitImport fixes the folder and the time stamp;
 * GetFullFileName then combines them with the base name from the settings and looks at which files
 * exist. A reader in memory is enough, since the names need no records. The last test lets the
 * debug copy fail and expects the import to go on.
 */
#include "exchange/import/importAbas.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/settings/config.h"
#include "support/exchange/exchangeFolder.h"
#include "support/exchange/memoryImportReader.h"
#include "support/logLineCapture.h"
#include "support/programFolderScope.h"
#include "support/tempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using enum TviewerImportQuery;
using enum TviewerImportFileType;

class ImportFileNames : public testing::Test {
protected:
    // The members are built before this body runs, so the folder and the reader's settings exist
    // already.
    ImportFileNames() { reader.InitImport(false, folder.Path(), folder.Timestamp()); }

    // The full name of the kind's file, relative to the data folder.
    QString Name(TviewerImportQuery kind, TviewerImportFileType variant) {
        const QString full = reader.GetFullFileName(kind, variant);
        const QString prefix = folder.Path() + u'/';
        // A name outside the folder is returned in full, so that a wrong folder shows in the
        // comparison.
        return full.startsWith(prefix) ? full.sliced(prefix.size()) : full;
    }

    ExchangeFolder folder;
    TConfig config;
    // Declared after the settings it is given, so that they are built first and outlive it.
    MemoryImportReader reader{config};
};

TEST_F(ImportFileNames, FollowKindVariantAndExistingFiles) {
    struct Case {
        TviewerImportQuery kind;
        TviewerImportFileType variant;
        QStringList existing; // names with "@" for the time stamp
        QString expected;
    };
    // With no file present, operations get the name ending in ".DIS"; the name without it is
    // chosen only if that file exists. Each variant looks for its own file: an existing
    // "AGDATEN.@" does not change the customized name, which stays "AGDATEN.C.@.DIS". Diff names
    // carry no time stamp, so orders and their AKTUELL kind share "AUDATEN.diff".
    const QList<Case> cases{
        {viqOperations, vftNormalFile, {}, "AGDATEN.@.DIS"},
        {viqOperations, vftNormalFile, {"AGDATEN.@"}, "AGDATEN.@"},
        {viqOperations, vftNormalFile, {"AGDATEN.@.DIS"}, "AGDATEN.@.DIS"},
        {viqOperations, vftDebugFile, {"AGDATEN.@"}, "AGDATEN.@.abasexport.DIS"},
        {viqOperations, vftDebugFile, {"AGDATEN.@.abasexport"}, "AGDATEN.@.abasexport"},
        {viqOperations, vftCustomizedFile, {"AGDATEN.C.@"}, "AGDATEN.C.@"},
        {viqOperations, vftCustomizedFile, {"AGDATEN.@"}, "AGDATEN.C.@.DIS"},
        {viqOperations, vftDiffFile, {}, "AGDATEN.diff"},
        {viqOperationsAKTUELL, vftNormalFile, {}, "AGDATEN.AKTUELL"},
        {viqOperationsAKTUELL, vftCustomizedFile, {}, "AGDATEN.AKTUELL.C"},
        {viqOperationsAKTUELL, vftDebugFile, {}, "AGDATEN.AKTUELL.abasexport"},
        {viqOperationsRM, vftNormalFile, {}, "AGDATEN.@.RM"},
        {viqOrdersRM, vftDebugFile, {}, "AUDATEN.@.abasexport.RM"},
        {viqOrders, vftDiffFile, {}, "AUDATEN.diff"},
        {viqOrdersAKTUELL, vftDiffFile, {}, "AUDATEN.diff"},
        {viqCapacityAmendment, vftNormalFile, {}, "ZPMGRDATEN.VLX3.@"},
        {viqShiftResourceAssignment, vftNormalFile, {}, "RZPGUELT.VLX.@"},
        {viqCustomers, vftCustomizedFile, {}, "KDSTAMM.C.@"},
        {viqItems, vftDebugFile, {}, "ARTSTAMM.@.abasexport"},
        {viqPurchaseOrders, vftNormalFile, {}, "BESTELLUNGEN.C.@"},
        {viqPurchaseOrderAssignmentsAKTUELL, vftNormalFile, {}, "BESTELLBEZ.C.AKTUELL"},
        // The ERP writes names as on Windows: another letter case is found when the exact
        // name is missing, and the exact name wins when both exist.
        {viqOrders, vftNormalFile, {"audaten.@"}, "audaten.@"},
        {viqOrders, vftNormalFile, {"audaten.@", "AUDATEN.@"}, "AUDATEN.@"},
        {viqOperations, vftNormalFile, {"agdaten.@"}, "agdaten.@"},
        {viqOperations, vftNormalFile, {"agdaten.@.dis"}, "agdaten.@.dis"},
        {viqOperationsAKTUELL, vftCustomizedFile, {"AGDATEN.aktuell.c"}, "AGDATEN.aktuell.c"},
    };
    for (const Case& c : cases) {
        // A new folder for every case, because a file left from an earlier one could change which
        // name is found.
        ExchangeFolder caseFolder;
        reader.InitImport(false, caseFolder.Path(), caseFolder.Timestamp());
        // Taken by value, since replace() changes the text in place and the case itself is const.
        for (QString name : c.existing)
            caseFolder.WriteBytes(name.replace(u'@', caseFolder.Timestamp()), "1#\r\n");
        QString expected = c.expected;
        expected.replace(u'@', caseFolder.Timestamp());
        EXPECT_EQ(reader.GetFullFileName(c.kind, c.variant), caseFolder.Path() + u'/' + expected)
            << ImportQueryName(c.kind).toStdString() << " variant " << static_cast<int>(c.variant)
            << " expected " << c.expected.toStdString();
    }
}

TEST_F(ImportFileNames, BaseNamesFollowTheSettings) {
    // Set after InitImport has run: the base names are taken from the settings when a name is
    // asked for.
    config.Std30AUFile = QStringLiteral("FA");
    config.Std30ZPFile = QStringLiteral("ZP");
    EXPECT_EQ(reader.GetFileName(viqOrdersAKTUELL), "FA");
    EXPECT_EQ(reader.GetFileName(viqShiftsStandard), "ZP");
    EXPECT_EQ(reader.GetFileName(viqShiftsVorlix), "ZP.VLX");
    // The suffix of the kind comes after the time stamp, not directly after the configured base
    // name.
    EXPECT_EQ(Name(viqOrdersRM, vftNormalFile), "FA." + folder.Timestamp() + ".RM");
    // Goes through all kinds, so that a new one without a base name is noticed here.
    for (const TviewerImportQuery kind : allImportQueries)
        EXPECT_FALSE(reader.GetFileName(kind).isEmpty()) << ImportQueryName(kind).toStdString();
    // A value that is no kind gives an empty name.
    EXPECT_TRUE(reader.GetFileName(static_cast<TviewerImportQuery>(ImportQueryCount)).isEmpty());
}

TEST(ImportDataFolder, IsNormalisedOnceAndKept) {
    TempFolder program;
    // Makes the temporary folder the program folder, against which an empty or relative data
    // folder is resolved.
    const ProgramFolderScope programFolder(program.Path());
    TConfig config;
    MemoryImportReader reader{config};
    const QString stamp = ExchangeFolder::defaultTimestamp;
    const QString plain = program.Path() + "/data";
    // For a program folder /tmp/p this gives C:\tmp\p\data\, which must come out as /tmp/p/data/:
    // drive letter dropped, slashes turned, one slash at the end.
    QString windows = "C:" + plain + "\\";
    windows.replace(u'/', u'\\');
    struct Case {
        QString given;
        QString folder;
    };
    const QList<Case> cases{
        {"", program.Path() + u'/'}, {plain, plain + u'/'},  {plain + u'/', plain + u'/'},
        {windows, plain + u'/'},     {"data", plain + u'/'},
    };
    // One reader takes all the folders in turn, so each InitImport must fully replace the folder
    // before it.
    for (const Case& c : cases) {
        reader.InitImport(false, c.given, stamp);
        EXPECT_EQ(reader.GetFullFileName(viqOrders, vftNormalFile), c.folder + "AUDATEN." + stamp)
            << "given " << c.given.toStdString();
        EXPECT_EQ(reader.WorkingDir(), c.folder);
    }
}

TEST_F(ImportFileNames, AFailedDebugCopyIsLoggedAndTheImportGoesOn) {
    LogLineCapture log;
    MemoryImportReader erp{config};
    erp.SetTable(viqItems, {{"1", "Welle"}});
    // The folder "missing" is never created, so the debug copy cannot be written there.
    erp.InitImport(true, folder.FilePath("missing"), folder.Timestamp());
    ASSERT_TRUE(erp.OpenImport(viqItems));
    EXPECT_TRUE(erp.GetNextLine());
    // The log is examined only after closing, when the import of the kind has ended without an
    // exception.
    EXPECT_NO_THROW(erp.CloseImport());
    EXPECT_TRUE(
        log.HasLine({"In die Datei", "ARTSTAMM." + folder.Timestamp() + ".abasexport",
                     "für den Debug-Import konnte nicht geschrieben werden. Fehlermeldung:"}))
        << log.lines.join('\n').toStdString();
}

} // namespace
